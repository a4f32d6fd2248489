// A human side's deployment and a turn of orders, driven through the null system layer with
// scripted clicks and keys: units are placed behind the deployment line, then one moves, fires
// and the turn ends; bad input on both screens changes nothing and never stops them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "datakit/interface_shapes.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/orders/mission_plot.hpp"
#include "game/shell/graphics_assets.hpp"
#include "tests/game/orders/orders_screen_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using namespace orders_screen_fixture;

TEST_F(PlayerTurnTest, StartEdgesStackEachSideDownItsColumnFacingTheEnemy) {
  gScenario.SideMapEdge[0] = 1;
  gScenario.SideMapEdge[1] = 0;
  PlaceForcesOnStartEdges(-1);
  EXPECT_EQ(+gLoc[kTank].X, 28);
  EXPECT_EQ(+gLoc[kTank].Y, 1);
  EXPECT_EQ(+gLoc[kRifles].X, 28);
  EXPECT_EQ(+gLoc[kRifles].Y, 2);
  EXPECT_EQ(+gLoc[kEnemy].X, 1);
  EXPECT_EQ(+gLoc[kEnemy].Y, 1);
  EXPECT_EQ(+gLoc[kEnemy].Heading, 0);
  EXPECT_EQ(+gLoc[kTank].Heading, 3);
  EXPECT_EQ(+gUnit[kEnemy].DugIn, 1);  // side 1 defends
  EXPECT_EQ(+gLoc[kTank].Hidden, 1);
  // A side with more units than rows goes round to row 1 again.
  for (int unit = 3; unit < 32; ++unit) Make(unit, 1, 0, false);
  gUnitCount = 32;
  PlaceForcesOnStartEdges(-1);
  EXPECT_EQ(+gLoc[30].Y, 28);  // units 0, 1 kept their hexes; 3..30 take rows 1..28
  EXPECT_EQ(+gLoc[31].Y, 1);
}

TEST_F(PlayerTurnTest, CampaignPlacementWithdrawsBadlyDamagedCoreUnits) {
  gUnit[kTank].CoreUnit = 1;
  gUnit[kTank].Cost = 100;
  gUnit[kTank].Damage = 100;
  gUnit[kRifles].CoreUnit = 1;
  gUnit[kRifles].Cost = 100;
  gUnit[kRifles].Damage = 60;
  PlaceSideOnStartEdge(0);
  EXPECT_EQ(+gUnit[kTank].OffMapUnit, 1);
  EXPECT_EQ(+gLoc[kTank].X, -1);
  EXPECT_EQ(+gLoc[kRifles].X, 1);
  EXPECT_EQ(+gUnit[kRifles].OffMap, 0);
}

TEST_F(PlayerTurnTest, DeploymentPlacesUnitsBehindTheLineOnly) {
  EXPECT_EQ(DeploymentLineX(0), 9);  // 15 less 40% of 15 for an attacker
  EXPECT_EQ(DeploymentLineX(1), 15);
  Deploy();
  EXPECT_EQ(+gDeploying, 0);
  EXPECT_EQ(+gLoc[kTank].X, 5);
  EXPECT_EQ(+gLoc[kTank].Y, 5);
  EXPECT_EQ(+gLoc[kRifles].X, 6);
  EXPECT_EQ(+gLoc[kRifles].Y, 6);
  EXPECT_EQ(+gLoc[kEnemy].X, 28);  // the other side is not touched
}

TEST_F(PlayerTurnTest, AStoredDeploymentLineIsKeptInsideTheMap) {
  gCampNum = 3;
  for (int stored : {500, -40, 159}) {
    gScenario.DeployLineX[0] = static_cast<std::int16_t>(stored);
    const int line = DeploymentLineX(0);
    EXPECT_GE(line, 1) << stored;
    EXPECT_LE(line, gMaxX - 2) << stored;
  }
}

// A defender's foot HQ deployed on its infantry line: the roll that sends members back 3 hexes
// instead of 2 is drawn for the HQ too (which always goes back 2), before the roll that shifts it
// a row up or down.
TEST_F(PlayerTurnTest, TheInfantryLineDrawsTheHqsPullBackRoll) {
  gScenario.SideMission[1] = 3;
  gForm[1].FormationInUse = 1;
  gForm[1].FormationHq = kEnemy;
  gUnit[kEnemy].FormationIndex = 1;
  gUnit[kEnemy].FormationPlace = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    gMapCursorX = 15;
    gMapCursorY = 10;
    // The draws the line makes for a lone HQ: the line's own roll, the pull-back roll, the row
    // shift roll and, when that is above 40, the direction.
    SeedRandom(seed);
    const bool line = RandomBelow(99) < 91;
    RandomBelow(99);
    int y = 10;
    if (RandomBelow(99) > 40) y += RandomBelow(99) < 51 ? 1 : -1;
    const std::uint64_t after = GetRandomState();
    SeedRandom(seed);
    ASSERT_EQ(DeployInfantryLine(1), line);
    if (!line) continue;
    EXPECT_EQ(GetRandomState(), after);
    EXPECT_EQ(+gLoc[kEnemy].X, 17);  // 2 back toward side 1's edge at high x
    EXPECT_EQ(+gLoc[kEnemy].Y, y);
  }
}

TEST_F(PlayerTurnTest, FormationDeploysRoundTheClampedCursor) {
  gForm[0].FormationInUse = 1;
  gForm[0].FormationHq = kTank;
  gMapCursorX = 0;
  gMapCursorY = 0;
  PlaceForcesOnStartEdges(-1);
  DeployFormationAroundCursor(0);
  for (int unit : {kTank, kRifles}) {
    EXPECT_GE(+gLoc[unit].X, 2);
    EXPECT_LE(+gLoc[unit].X, gMaxX - 3);
    EXPECT_GE(+gLoc[unit].Y, 2);
    EXPECT_LE(+gLoc[unit].Y, gMaxY - 3);
  }
}

TEST_F(PlayerTurnTest, ATurnOfOrdersMovesFiresAndEnds) {
  Deploy();
  gScenario.CurrentTurn = 1;
  MoveMapObject(kEnemy, 12, 5);
  gLoc[kEnemy].Hidden = 0;
  ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
  std::vector<sal::ScriptedMessage> script;
  ClickHex(script, 7, 5);   // move the tank two hexes
  ClickHex(script, 12, 5);  // fire at the enemy
  Press(script, 'q');
  Press(script, 'y');
  sal::SalScriptInput(script);
  const int enemy_men = gUnit[kEnemy].Men;
  RunOrdersPhase(0);
  EXPECT_EQ(+gOrdersPhaseDone, 1);
  EXPECT_EQ(+gOrdersOutcome, 1);
  EXPECT_EQ(+gPlayerQuit, 0);
  EXPECT_EQ(+gLoc[kTank].X, 7);
  EXPECT_EQ(+gLoc[kTank].Y, 5);
  EXPECT_GT(+gUnit[kTank].MovePointsUsed, 0);
  EXPECT_EQ(+gUnit[kTank].Target, kEnemy);
  // The fire order reached the fire resolution, which handed its shots at the men on.
  bool fired_at_enemy = false;
  for (const auto& call : fire_order_stand_ins::Get().calls) {
    fired_at_enemy |= call.route == "men" && call.firer == kTank && call.target == kEnemy;
  }
  EXPECT_TRUE(fired_at_enemy);
  EXPECT_EQ(+gUnit[kEnemy].Men, enemy_men);
  // The end of the side's turn carries half the unused shots over.
  EXPECT_EQ(ResetSideShotCounters(0), 2);
  EXPECT_EQ(+gUnit[kTank].ShotsUsed, 0);
}

// The hex-pick of the mission screen answers with the hex a test sets (the screen itself has its
// own tests); without one the player leaves it with ESC.
int g_pickX = -1;
int g_pickY = -1;

}  // namespace

std::int16_t RunMissionPlotScreen(std::int16_t unit, std::int16_t mode) {
  if (mode != 0 || g_pickX < 0 || unit < 0 || unit >= kMaxUnits) return 2000;
  gUnit[unit].TargetX = static_cast<std::uint8_t>(g_pickX);
  gUnit[unit].TargetY = static_cast<std::uint8_t>(g_pickY);
  return static_cast<std::int16_t>(HexDistance(gLoc[unit].X, gLoc[unit].Y, g_pickX, g_pickY));
}

namespace {

// Area fire (key z) at the hex beside the tank: the round is fired at that hex. A tank that had
// ranged in on an enemy unit starts counting its rounds afresh at the new hex, so the rounds it
// fired at the unit do not use up the salvo of the hex; more orders at the same hex go on counting.
TEST_F(PlayerTurnTest, AreaFireAtTheNextHexFiresAtItAndCountsItsOwnRounds) {
  struct Case {
    const char* what;
    char key;    // z area fire, x direct smoke
    int target;  // before the order
    int targetX, targetY;
    int rangingShots;  // before the order
    int rangingAfter;
  };
  const Case cases[] = {
      {"a tank that has not fired", 'z', -1, 0, 0, 0, 0},
      {"a tank ranged in on the enemy", 'z', kEnemy, 0, 0, 6, 0},
      {"a tank already firing at that hex", 'z', 1004, 5, 4, 2, 2},
      {"a tank that fired at another hex", 'z', 1004, 9, 9, 5, 0},
      {"a tank that laid smoke on that hex", 'z', 1003, 5, 4, 5, 0},
      {"smoke from a tank ranged in on the enemy", 'x', kEnemy, 0, 0, 6, 0},
      {"smoke from a tank already smoking that hex", 'x', 1003, 5, 4, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Deploy();
    gScenario.CurrentTurn = 1;
    MoveMapObject(kEnemy, 12, 5);
    gLoc[kEnemy].Hidden = 0;
    ASSERT_EQ(+gLoc[kTank].X, 5);
    ASSERT_EQ(+gLoc[kTank].Y, 5);
    UnitRec& tank = gUnit[kTank];
    tank.Target = static_cast<std::int16_t>(c.target);
    tank.TargetX = static_cast<std::uint8_t>(c.targetX);
    tank.TargetY = static_cast<std::uint8_t>(c.targetY);
    tank.RangingShots = static_cast<std::uint8_t>(c.rangingShots);
    tank.SmokeRounds = 5;
    ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
    Messages script;
    g_pickX = 5;  // the hex beside the tank
    g_pickY = 4;
    Press(script, c.key);
    Press(script, 'q');
    Press(script, 'y');
    sal::SalScriptInput(script);
    fire_order_stand_ins::Reset();
    RunOrdersPhase(0);
    g_pickX = g_pickY = -1;
    bool fired = false;
    for (const auto& call : fire_order_stand_ins::Get().calls) {
      fired |= call.route == (c.key == 'z' ? "artillery" : "smoke") && call.firer == kTank &&
               call.slot == 0 && call.target == 5 * 1000 + 4;
    }
    EXPECT_TRUE(fired);
    EXPECT_EQ(+tank.Target, c.key == 'z' ? 1004 : 1003);
    EXPECT_EQ(+tank.RangingShots, c.rangingAfter);
  }
}

TEST_F(PlayerTurnTest, AfterAPlacementTheCursorMarksTheNextUnitThePanelNames) {
  PlaceForcesOnStartEdges(-1);
  ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
  Messages script;
  ClickHex(script, 5, 5);  // the tank; the rifles come next
  Press(script, 'q');
  sal::SalScriptInput(script);
  RunDeploymentPhase(0);
  ASSERT_EQ(+gLoc[kTank].X, 5);
  EXPECT_EQ(+gMapCursorX, +gLoc[kRifles].X);
  EXPECT_EQ(+gMapCursorY, +gLoc[kRifles].Y);
}

TEST_F(PlayerTurnTest, AfterAMoveThePanelShowsTheMovesLeft) {
  Deploy();
  gScenario.CurrentTurn = 1;
  MoveMapObject(kEnemy, 12, 5);
  gLoc[kEnemy].Hidden = 0;
  ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
  Messages script;
  ClickHex(script, 7, 5);                                    // the tank moves two hexes
  script.insert(script.end(), 200, sal::ScriptedMessage{});  // while the move plays out
  Press(script, 'q');
  Press(script, 'y');
  sal::SalScriptInput(script);
  g_printed.clear();
  RunOrdersPhase(0);
  ASSERT_EQ(+gLoc[kTank].X, 7);
  const UnitRec& tank = gUnit[kTank];
  ASSERT_GT(+tank.MovePointsUsed, 0);
  // The panel drawn after the move, before the end of the turn is asked, shows what is left.
  char left[32];
  std::snprintf(left, sizeof left, "MOVES: %d :", tank.Speed - tank.MovePointsUsed);
  std::string last;
  for (const std::string& text : g_printed) {
    if (text.find("end your turn") != std::string::npos) break;
    if (text.rfind("MOVES:", 0) == 0) last = text;
  }
  EXPECT_EQ(last, left);
}

TEST_F(PlayerTurnTest, BadInputOnTheOrdersScreenChangesNothing) {
  Deploy();
  gScenario.CurrentTurn = 1;
  ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
  std::vector<sal::ScriptedMessage> script;
  ClickScreen(script, 300, 470);  // the message bar
  ClickScreen(script, 636, 300);  // the side panel between buttons
  for (char c : {'k', '~', '9', '7', '1', '2'}) Press(script, c);
  Escape(script);
  Press(script, 'w');  // no target: refused
  Press(script, 'q');
  Press(script, 'n');  // do not end the turn after all
  Press(script, '/');
  Press(script, 'y');  // end the game
  sal::SalScriptInput(script);
  RunOrdersPhase(0);
  EXPECT_EQ(+gLoc[kTank].X, 5);
  EXPECT_EQ(+gLoc[kTank].Y, 5);
  EXPECT_EQ(+gUnit[kTank].MovePointsUsed, 0);
  EXPECT_EQ(+gOrdersOutcome, 0);
  EXPECT_EQ(+gPlayerQuit, 1);
  EXPECT_EQ(+gScenario.CurrentTurn, 99);
  EXPECT_EQ(+gForcedResult, 0);  // the debug keys are off
  EXPECT_TRUE(Printed("Unit has no direct fire target selected! .."));
}

TEST_F(PlayerTurnTest, DebugKeysAreIgnoredInAnEmailGame) {
  Deploy();
  gScenario.CurrentTurn = 1;
  gCheatOn = 1;
  std::snprintf(gEmail.Password[0], sizeof gEmail.Password[0], "#");
  ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
  std::vector<sal::ScriptedMessage> script;
  Press(script, '1');  // would force a result outside e-mail games
  Press(script, 'q');
  Press(script, 'y');
  sal::SalScriptInput(script);
  RunOrdersPhase(0);
  EXPECT_EQ(+gForcedResult, 0);
  EXPECT_EQ(+gOrdersOutcome, 1);
  EXPECT_EQ(+gScenario.BattleFlowState, 4);  // the other side's turn
}

TEST_F(PlayerTurnTest, BadInputOnTheDeploymentScreenIsIgnored) {
  PlaceForcesOnStartEdges(-1);
  ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
  std::vector<sal::ScriptedMessage> script;
  ClickScreen(script, 300, 470);
  Escape(script);
  for (char c : {'k', '~', '9', '!'}) Press(script, c);
  ClickHex(script, 0, 0);  // the map border
  Press(script, 'q');
  sal::SalScriptInput(script);
  RunDeploymentPhase(0);
  RunDeploymentPhase(7);  // not a side: returns at once
  EXPECT_EQ(+gLoc[kTank].X, 1);
  EXPECT_EQ(+gLoc[kTank].Y, 1);
  EXPECT_EQ(+gScenario.DeployLineX[0], 0);
}

// The right edges of the DEPLOY panel's three text buttons drawn on a frame of the sheet, taken
// while the screen runs (-1 for a button missing or drawn without the sheet).
int g_text_button_right[3];
void RecordPanelTextButtons() {
  const int ids[3] = {197, 100, 221};
  for (int i = 0; i < 3; ++i) {
    const ButtonRec* b = FindButton(&gScreenMenu, ids[i]);
    g_text_button_right[i] = b != nullptr && !b->shape.empty() ? b->x1 : -1;
  }
}

TEST_F(PlayerTurnTest, TheDeployPanelsTextButtonsStayInsideThePanel) {
  // With the kit's button sheet, "Preferences", "Unit View" and "Rally Hex" stand on their
  // frame, inside the side panel, and still answer their keys.
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteKitInterfaceShapes(dir.path(), &error)) << error;
  const std::vector<std::uint8_t> sheet =
      test_support::ReadBytes(dir.path() / "game data" / "graphics" / "menubut1.shp");
  ASSERT_FALSE(sheet.empty());
  gMenuBut1 = ShapeHandle(sheet);
  PlaceForcesOnStartEdges(-1);
  ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
  g_text_button_right[0] = g_text_button_right[1] = g_text_button_right[2] = -1;
  gPressHook = RecordPanelTextButtons;
  std::vector<sal::ScriptedMessage> script;
  Press(script, '}');  // Unit View
  Press(script, 'q');
  sal::SalScriptInput(script);
  RunDeploymentPhase(0);
  gPressHook = nullptr;
  gMenuBut1 = {};
  const int panel_width = gPaneRect[kPaneSide].x1 - gPaneRect[kPaneSide].x0 + 1;
  for (int right : g_text_button_right) {
    EXPECT_GT(right, 18);
    EXPECT_LE(right, panel_width);
  }
}

// The orders screen's three text buttons, taken while the screen runs: left and right edges.
int g_orders_text_left[3], g_orders_text_right[3];
void RecordOrdersTextButtons() {
  const int ids[3] = {201, 202, 221};
  for (int i = 0; i < 3; ++i) {
    const ButtonRec* b = FindButton(&gScreenMenu, ids[i]);
    g_orders_text_left[i] = b != nullptr ? b->x0 : -1;
    g_orders_text_right[i] = b != nullptr ? b->x1 : -1;
  }
}

TEST_F(PlayerTurnTest, TheOrdersPanelsTextButtonsStandCentredInsideThePanel) {
  Deploy();
  gScenario.CurrentTurn = 1;
  ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
  gPressHook = RecordOrdersTextButtons;
  std::vector<sal::ScriptedMessage> script;
  Press(script, '}');  // Unit View
  Press(script, 'q');
  Press(script, 'y');
  sal::SalScriptInput(script);
  RunOrdersPhase(0);
  gPressHook = nullptr;
  const int panel_width = gPaneRect[kPaneSide].x1 - gPaneRect[kPaneSide].x0 + 1;
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(g_orders_text_left[i], 0) << i;
    EXPECT_LE(g_orders_text_right[i], panel_width) << i;
    EXPECT_LE(std::abs(g_orders_text_left[i] - (panel_width - g_orders_text_right[i])), 1) << i;
  }
}

TEST_F(PlayerTurnTest, GameLengthIsClampedBeforeItIsStored) {
  gMapSetupAllowed = 1;
  struct Case {
    const char* typed;
    int length;
  };
  for (const Case& c : {Case{"300\r", 90}, Case{"256\r", 90}, Case{"0\r", 1}, Case{"12\r", 12}}) {
    gScenario.BattleLength = 20;
    std::vector<sal::ScriptedMessage> script;
    Press(script, '.');
    for (const char* p = c.typed; *p != 0; ++p) {
      script.push_back({sal::kWmChar, static_cast<unsigned char>(*p), 0});
      script.push_back({});
    }
    Press(script, 'q');
    sal::SalScriptInput(script);
    RunDeploymentPhase(2);
    EXPECT_EQ(+gScenario.BattleLength, c.length) << c.typed;
  }
  // ESC at the prompt changes nothing.
  gScenario.BattleLength = 20;
  std::vector<sal::ScriptedMessage> script;
  Press(script, '.');
  script.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});
  script.push_back({});
  Press(script, 'q');
  sal::SalScriptInput(script);
  RunDeploymentPhase(2);
  EXPECT_EQ(+gScenario.BattleLength, 20);
}

TEST_F(PlayerTurnTest, TheUnitPanelShowsShotsRangeAndMoves) {
  PlaceForcesOnStartEdges(-1);
  gScenario.CurrentTurn = 2;
  gRangeUnits = 0;
  gUnit[kTank].FireRange = 12;
  gUnit[kTank].MovePointsUsed = 40;  // overspent but may still move
  g_printed.clear();
  DrawUnitPanel(kTank, 0);
  DrawTurnStatusLine();
  EXPECT_TRUE(Printed("RANGE: 600 yards"));
  EXPECT_TRUE(Printed("MOVES: 0 :"));
  EXPECT_TRUE(Printed("ENEMY SEEN: 0"));
  EXPECT_TRUE(Printed(" Turn 2 "));
  gUnit[kTank].Target = 1001;
  g_printed.clear();
  DrawUnitPanel(kTank, 0);
  EXPECT_TRUE(Printed("SHOTS: X:-:-:-"));
  // A hidden enemy shows nothing; before the battle no shots show.
  g_printed.clear();
  DrawUnitPanel(kEnemy, 0);
  EXPECT_FALSE(Printed("Unit 2"));
  gScenario.CurrentTurn = 0;
  g_printed.clear();
  DrawUnitPanel(kTank, 0);
  EXPECT_FALSE(Printed("SHOTS"));
}

TEST_F(PlayerTurnTest, TheRangeScreenClampsTypedRangesAndTakesFractionsOfTheMaximum) {
  PlaceForcesOnStartEdges(-1);
  gScenario.CurrentTurn = 1;
  gActiveSide = 0;
  struct Case {
    std::vector<char> keys;
    int range;
  };
  gWeaponCache[1].Range = 3;
  const Case cases[] = {
      {{'e', '3', '0', '0', '\r'}, 200},  // typed above 255
      {{'e', '2', '5', '0', '\r'}, 250},
      {{'q'}, 0},  // a quarter of 3
      {{'m'}, 3},
      {{'7'}, 7},
  };
  for (const Case& c : cases) {
    gUnit[kTank].FireRange = 5;
    std::vector<sal::ScriptedMessage> script;
    Press(script, c.keys[0]);
    for (std::size_t i = 1; i < c.keys.size(); ++i) {
      script.push_back({sal::kWmChar, static_cast<unsigned char>(c.keys[i]), 0});
      script.push_back({});
    }
    sal::SalScriptInput(script);
    RunRangeScreen(kTank);
    EXPECT_EQ(+gUnit[kTank].FireRange, c.range) << c.keys[0];
  }
  // ESC leaves the range as it was; a unit without weapons still has a maximum of 2.
  gUnit[kTank].FireRange = 5;
  std::vector<sal::ScriptedMessage> script;
  Escape(script);
  sal::SalScriptInput(script);
  RunRangeScreen(kTank);
  EXPECT_EQ(+gUnit[kTank].FireRange, 5);
  script.clear();
  Press(script, 'm');
  sal::SalScriptInput(script);
  RunRangeScreen(kRifles);
  EXPECT_EQ(+gUnit[kRifles].FireRange, 2);
}

TEST_F(PlayerTurnTest, TheTargetScreenSelectsTheNearestEnemyAndRaisesTheRange) {
  PlaceForcesOnStartEdges(-1);
  gScenario.CurrentTurn = 1;
  gActiveSide = 0;
  MoveMapObject(kTank, 5, 5);
  MoveMapObject(kEnemy, 11, 5);
  Make(3, 1, 1, false);
  gUnitCount = 4;
  MoveMapObject(3, 8, 5);
  gLoc[kEnemy].Hidden = gLoc[3].Hidden = 0;
  gUnit[kTank].FireRange = 1;
  UpdateSpotting(kTank, 3, 1);
  gHitChanceDisplay = 1;
  BuildTargetList(kTank);
  gHitChanceDisplay = 0;
  EXPECT_EQ(gTargetList[0], 3);  // nearest first
  EXPECT_EQ(gTargetList[1], kEnemy);
  EXPECT_EQ(gTargetList[2], -1);
  std::vector<sal::ScriptedMessage> script;
  Press(script, 'n');  // the farther one
  Press(script, 't');
  sal::SalScriptInput(script);
  RunTargetScreen(kTank, -1);
  EXPECT_EQ(+gUnit[kTank].Target, kEnemy);
  EXPECT_EQ(+gUnit[kTank].FireRange, 7);  // its range plus 1
  // ESC leaves the target alone.
  script.clear();
  Escape(script);
  sal::SalScriptInput(script);
  RunTargetScreen(kTank, kEnemy);
  EXPECT_EQ(+gUnit[kTank].Target, kEnemy);
}

// Where a caption was last drawn, for a click on it.
std::intptr_t At(const char* caption) {
  for (auto it = g_drawn.rbegin(); it != g_drawn.rend(); ++it) {
    if (it->text == caption) return sal::PackPoint(it->x + 2, it->y + 2);
  }
  ADD_FAILURE() << caption << " was not drawn";
  return sal::PackPoint(0, 0);
}

TEST_F(PlayerTurnTest, TheInformationScreenSwitchesWeaponsAndFliesHelicopters) {
  PlaceForcesOnStartEdges(-1);
  gActiveSide = 0;
  gScenario.CurrentTurn = 1;
  Make(3, 53, 0, true);
  gUnitCount = 4;
  MoveMapObject(3, 5, 5);
  UnitRec& heli = gUnit[3];
  heli.IsAircraft = 1;
  heli.Speed = 16;
  heli.MovePointsUsed = 4;  // 12 left
  gUnit[kTank].WeaponActive[0] = 1;
  // A first look, left at once, shows where the buttons are.
  std::vector<sal::ScriptedMessage> script;
  Escape(script);
  sal::SalScriptInput(script);
  EXPECT_FALSE(ShowUnitInfoScreen(kTank));
  const std::intptr_t gun = At("Gun");
  script.clear();
  script.insert(script.end(), 3, sal::ScriptedMessage{});
  script.push_back({sal::kWmMouseMove, 0, gun});
  script.push_back({sal::kWmLButtonDown, 0, gun});
  Escape(script);
  sal::SalScriptInput(script);
  EXPECT_FALSE(ShowUnitInfoScreen(kTank));
  EXPECT_EQ(+gUnit[kTank].WeaponActive[0], 0);
  // The helicopter climbs to low altitude for half its speed.
  g_drawn.clear();
  script.clear();
  Escape(script);
  sal::SalScriptInput(script);
  ShowUnitInfoScreen(3);
  const std::intptr_t up = At("+");
  script.clear();
  script.insert(script.end(), 3, sal::ScriptedMessage{});
  script.push_back({sal::kWmMouseMove, 0, up});
  script.push_back({sal::kWmLButtonDown, 0, up});
  Escape(script);
  sal::SalScriptInput(script);
  EXPECT_TRUE(ShowUnitInfoScreen(3));
  EXPECT_EQ(+heli.AltitudeMode, 1);
  EXPECT_EQ(+heli.MovePointsUsed, 12);
  // With 4 points left it cannot climb higher.
  script.clear();
  script.insert(script.end(), 3, sal::ScriptedMessage{});
  script.push_back({sal::kWmMouseMove, 0, up});
  script.push_back({sal::kWmLButtonDown, 0, up});
  Escape(script);
  sal::SalScriptInput(script);
  ShowUnitInfoScreen(3);
  EXPECT_EQ(+heli.AltitudeMode, 1);
  // Landing in trees is refused and costs nothing.
  gBlock[5][5].HexFlags |= hex_flag::kTrees;
  const std::intptr_t down = At("-");
  script.clear();
  script.insert(script.end(), 3, sal::ScriptedMessage{});
  script.push_back({sal::kWmMouseMove, 0, down});
  script.push_back({sal::kWmLButtonDown, 0, down});
  Escape(script);
  sal::SalScriptInput(script);
  ShowUnitInfoScreen(3);
  EXPECT_EQ(+heli.AltitudeMode, 1);
  EXPECT_EQ(+heli.MovePointsUsed, 12);
  EXPECT_TRUE(Printed("<<<YOU CANNOT LAND HERE>>>"));
}

TEST_F(PlayerTurnTest, TakingCoverNeedsTwoMovementPointsUnlessForced) {
  PlaceForcesOnStartEdges(-1);
  gUnit[kRifles].Speed = 10;
  gUnit[kRifles].MovePointsUsed = 9;
  gUnit[kRifles].Target = kEnemy;
  TakeCover(kRifles, 0);
  EXPECT_TRUE(Printed("Unit 1 has insufficient MP"));
  EXPECT_EQ(+gUnit[kRifles].Target, kEnemy);
  TakeCover(kTank, 1);  // vehicles never take cover
  EXPECT_FALSE(Printed("Unit 0 takes cover"));
}

TEST_F(PlayerTurnTest, TheWeaponsSheetShowsTheTypeFromTheOobImage) {
  namespace L = oob_layout;
  std::memset(gOobImage, 0, sizeof gOobImage);
  auto name = [](std::size_t base, int entry, const char* text) {
    std::memcpy(&gOobImage[L::Entry(base, entry, L::kNameSize)], text, std::strlen(text));
  };
  const int tank = 5;
  name(L::kUnitName, tank, "Panzer");
  gOobImage[L::Entry(L::kUnitClass, tank)] = 13;
  gOobImage[L::Entry(L::kUnitWeapons, tank, 4) + 0] = 7;
  gOobImage[L::Entry(L::kUnitWeapons, tank, 4) + 1] = 8;
  name(L::kWeaponName, 7, "Cannon");
  name(L::kWeaponName, 8, "MG");
  gOobImage[L::Entry(L::kUnitRounds, tank, 8) + 0] = 11;  // slot 1 HE
  gOobImage[L::Entry(L::kUnitRounds, tank, 8) + 1] = 22;  // slot 1 AP
  gOobImage[L::Entry(L::kUnitSabotRounds, tank)] = 33;
  gOobImage[L::Entry(L::kUnitHeatRounds, tank)] = 44;
  gOobImage[L::Entry(L::kUnitSpeed, tank)] = 12;
  gOobImage[L::Entry(L::kUnitSwimSpeed, tank)] = 4;
  gOobImage[L::Entry(L::kUnitFirstYear, tank)] = 85;
  gOobImage[L::Entry(L::kUnitLastYear, tank)] = 105;
  gOobImage[L::Entry(L::kUnitFirstMonth, tank)] = 1;
  gOobImage[L::Entry(L::kUnitLastMonth, tank)] = 12;
  gCurPane = kPaneScreen;
  g_printed.clear();
  gInEncyclopaedia = 1;
  ShowUnitWeaponsScreen(tank, -1, 0);
  gInEncyclopaedia = 0;
  EXPECT_TRUE(Printed("Panzer"));
  EXPECT_TRUE(Printed(" 33"));
  EXPECT_TRUE(Printed(" 44 "));
  EXPECT_TRUE(Printed("      : Amphibious"));
  EXPECT_TRUE(Printed("Available Jan 1985 to Dec 2005"));
  // The second slot has no sabot or HEAT column; an empty slot is a dash.
  int sabot_lines = 0;
  for (const std::string& p : g_printed) sabot_lines += p == " 33" ? 1 : 0;
  EXPECT_EQ(sabot_lines, 1);
  EXPECT_TRUE(Printed("  -  "));
  // The hover line's weapons service draws the same sheet.
  InstallOrdersHoverServices();
  ASSERT_NE(gHoverServices.ShowUnitWeapons, nullptr);
  g_printed.clear();
  gHoverServices.ShowUnitWeapons(kPaneScreen, tank);
  EXPECT_TRUE(Printed("Panzer"));
  gHoverServices = HoverServices{};
}

TEST_F(PlayerTurnTest, TheHoverLineNamesTheTerrainOfAHex) {
  struct Case {
    std::uint32_t flags;
    int height;
    const char* words;
  };
  const Case cases[] = {
      {hex_flag::kTrees | hex_flag::kClear, 0, "Trees  "},
      {hex_flag::kWater, -1, "Shallow Water "},
      {hex_flag::kWater, -3, "Deep Water "},
      {hex_flag::kStoneBridge | hex_flag::kRailway, 0, "S. Rail Bridge "},
      {hex_flag::kSecondaryRoad | hex_flag::kTrench, 0, "Trench "},
      {0, 0, "Clear  "},
  };
  gCurPane = kPaneScreen;
  gPaved[4][4] = -1;  // no paved graphics
  for (const Case& c : cases) {
    gBlock[4][4].HexFlags = c.flags;
    gBlock[4][4].GroundHeight = static_cast<std::int16_t>(c.height);
    g_printed.clear();
    PrintHexTerrain(4, 4);
    EXPECT_TRUE(Printed(c.words)) << c.words;
  }
  gScenario.ObjectiveX[0] = 4;
  gScenario.ObjectiveY[0] = 4;
  gScenario.ObjectiveValue[0] = 25;
  g_printed.clear();
  PrintHexTerrain(4, 4);
  EXPECT_TRUE(Printed("Value 25"));
  PrintHexTerrain(-1, 500);  // off the map: nothing, no crash
}

TEST_F(PlayerTurnTest, PriorityHexAllowanceFollowsStancesAndObservers) {
  gScenario.SideMission[0] = 0;  // Assault against Defend
  gScenario.SideMission[1] = 3;
  gScenario.BattleYear = 75;
  for (int unit : {3, 4}) {
    Make(unit, 63, 0, false);
  }
  gUnitCount = 5;
  EXPECT_EQ(GetPriorityHexAllowance(0), 9);  // 5 + 2 observers x (1 + 1)
  gScenario.SideMission[1] = 0;              // a meeting engagement, no observers on side 1
  EXPECT_EQ(GetPriorityHexAllowance(1), 1);
  gEditorMode = 1;
  EXPECT_EQ(GetPriorityHexAllowance(1), 10);
  gEditorMode = 0;
  EXPECT_EQ(GetPriorityHexAllowance(7), 0);
  // Toggling marks, then frees; with the one allowed entry in use another hex is refused.
  gMapCursorX = 4;
  gMapCursorY = 6;
  TogglePriorityHex(1);
  EXPECT_TRUE(IsPriorityHex(1, 4, 6));
  gMapCursorX = 5;
  TogglePriorityHex(1);
  EXPECT_FALSE(IsPriorityHex(1, 5, 6));
  gMapCursorX = 4;
  TogglePriorityHex(1);
  EXPECT_FALSE(IsPriorityHex(1, 4, 6));
}

TEST_F(PlayerTurnTest, TheRosterPicksAUnitThatCanStillTakeOrders) {
  gForm[0].FormationInUse = 1;
  gForm[0].FormationSide = 0;
  PlaceForcesOnStartEdges(-1);
  gScenario.CurrentTurn = 1;
  gUnit[kRifles].Status = kStatusAbandoned;
  std::vector<sal::ScriptedMessage> script;
  Escape(script);
  sal::SalScriptInput(script);
  EXPECT_EQ(ShowUnitRoster(0, 1), -1);
  EXPECT_TRUE(Printed("Unit 0"));
  EXPECT_TRUE(Printed("Unit 1"));
  EXPECT_FALSE(Printed("Unit 2"));  // the other side's
  // Outside a campaign no line carries the support mark.
  EXPECT_FALSE(Printed("  A0    s"));
  // A click on the abandoned unit does nothing; one on the tank picks it.
  const std::intptr_t rifles = At("  A1     ");
  const std::intptr_t tank = At("  A0     ");
  script.clear();
  for (std::intptr_t where : {rifles, tank}) {
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back({sal::kWmMouseMove, 0, where});
    script.push_back({sal::kWmLButtonDown, 0, where});
  }
  Escape(script);  // never waits for ever
  sal::SalScriptInput(script);
  EXPECT_EQ(ShowUnitRoster(0, 1), kTank);
  EXPECT_EQ(ShowUnitRoster(5, 1), -1);  // not a side
  // In a campaign the units that are not core are marked as support.
  gCamp = 2;
  script.clear();
  Escape(script);
  sal::SalScriptInput(script);
  EXPECT_EQ(ShowUnitRoster(0, 1), -1);
  EXPECT_TRUE(Printed("  A0    s"));
  gCamp = 0;
}

TEST_F(PlayerTurnTest, AnObserverHandsItsTargetToAFreeNlosLauncher) {
  PlaceForcesOnStartEdges(-1);
  gScenario.CurrentTurn = 1;
  gActiveSide = 0;
  Make(3, 63, 0, false);  // observer
  Make(4, 13, 0, true);   // launcher
  gUnitCount = 5;
  MoveMapObject(3, 5, 5);
  MoveMapObject(4, 3, 5);
  MoveMapObject(kEnemy, 12, 5);
  gLoc[kEnemy].Hidden = 0;
  // Without a launcher that can fire there is nothing to do.
  EXPECT_EQ(RunNlosTargetScreen(3), -2);
  EXPECT_TRUE(Printed("No Free NLOS Firers!"));
  WeaponCacheRec& missile = gWeaponCache[2];
  missile = gWeaponCache[1];
  missile.WeaponClass = 27;
  gUnit[4].WeaponCacheIndex[0] = 2;
  gUnit[4].WeaponActive[0] = 1;
  gUnit[4].Ammo[0][1] = 4;
  gUnit[4].RateOfFire = 2;
  std::vector<sal::ScriptedMessage> script;
  Press(script, 'n');  // one target: it stays
  Press(script, 'f');
  sal::SalScriptInput(script);
  // The script holds no way out but the fire button: the screen closes after the launch.
  EXPECT_EQ(RunNlosTargetScreen(3), kEnemy);
  EXPECT_EQ(+gAttackRunMode, 0);
  EXPECT_TRUE(Printed("Accuracy"));
  // Hidden enemies and demolition charges are never targets.
  gLoc[kEnemy].Hidden = 1;
  EXPECT_EQ(RunNlosTargetScreen(3), -1);
  EXPECT_TRUE(Printed("NO TARGETS "));
}

TEST_F(PlayerTurnTest, WayPointsAreSetOnTheInnerMapAndCleared) {
  gForm[0].FormationInUse = 1;
  gForm[0].FormationSide = 0;
  gForm[0].FormationHq = kTank;
  PlaceForcesOnStartEdges(-1);
  MoveMapObject(kTank, 5, 5);
  for (int i = 0; i < 125; ++i) gWay[0].Point[i] = WayPoint{-1, -1};
  gActiveSide = 0;
  ViewAt(5, 5);
  // Enter sets a point on the cursor hex; "k" moves ten columns; "j" stops at column 0, where no
  // point can be set.
  std::vector<sal::ScriptedMessage> script;
  Press(script, '\r');
  Press(script, 'k');
  Press(script, '\r');
  Press(script, 'j');
  Press(script, 'j');
  Press(script, '\r');
  Press(script, 'q');
  sal::SalScriptInput(script);
  RunWaypointScreen(0);
  EXPECT_EQ(+gWay[0].Point[0].X, 5);
  EXPECT_EQ(+gWay[0].Point[0].Y, 5);
  EXPECT_EQ(+gWay[0].Point[1].X, 15);
  EXPECT_EQ(+gWay[0].Point[2].X, -1);  // column 0 takes no point
  EXPECT_TRUE(Printed("MOVE CURSOR TO WAY-POINT 3"));
  // A gap in the route: the next point goes after the last valid one.
  gWay[0].Point[5] = WayPoint{8, 8};
  EXPECT_EQ(DrawFormationWaypoints(5, 5, 0), 6);
  // Clearing starts the route again at point 0.
  // (The opening draws the route twice and pumps meanwhile: the key waits a few steps more.)
  script.assign(8, sal::ScriptedMessage{});
  Press(script, 'c');
  Press(script, 'q');
  sal::SalScriptInput(script);
  RunWaypointScreen(0);
  EXPECT_EQ(+gWay[0].Point[0].X, -1);
  EXPECT_EQ(+gWay[0].Point[5].X, -1);
  EXPECT_EQ(DrawFormationWaypoints(5, 5, 0), 0);
  EXPECT_EQ(DrawFormationWaypoints(5, 5, 400), 0);  // not a formation
}

}  // namespace
