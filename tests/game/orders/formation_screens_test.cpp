// The HQ menu, the formation details, the company and cross-attach screens, the BUILD screen and
// the experience pass after a battle, driven with scripted keys and clicks.
#include <gtest/gtest.h>

#include "game/data/battle_regions.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/orders/build_screen.hpp"
#include "game/orders/formation_browser.hpp"
#include "game/orders/formation_info.hpp"
#include "game/orders/unit_experience.hpp"
#include "game/orders/unit_info_screen.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/screen_present.hpp"
#include "tests/game/orders/orders_screen_fixture.hpp"
#include "tests/game/orders/orders_screens_stand_ins.hpp"

namespace {

using namespace orders_screen_fixture;

class FormationScreensTest : public PlayerTurnTest {
 protected:
  void SetUp() override {
    PlayerTurnTest::SetUp();
    // The screens choose among the start-up fonts: all of them are the test font here.
    gFont1 = gFont2 = gStdFont = gFontV1 = gCurFont;
    orders_screens_stand_ins::Reset();
    gActiveSide = 0;
    gScenario.CurrentTurn = 0;
    // Formation 0: a company, its HQ the tank; formation 2: a platoon under it, led by the
    // rifles; formation 1: the enemy.
    Form(0, 0, 1, kTank, -1, "Alpha");
    Form(2, 0, 0, kRifles, kTank, "Bravo");
    Form(1, 1, 0, kEnemy, -1, "Enemy");
    gUnit[kRifles].FormationIndex = 2;
    gUnit[kRifles].FormationPlace = 0;
    gUnit[kTank].FormationPlace = 0;
    for (int unit : {kTank, kRifles, kEnemy}) {
      gUnit[unit].LeaderIndex = static_cast<std::int16_t>(unit);
      gLeader[unit].LeaderInUse = 1;
      gLeader[unit].RankSet = gUnit[unit].Side;
      std::snprintf(gLeader[unit].LeaderName, sizeof gLeader[unit].LeaderName, "Leader%d", unit);
    }
  }
  void TearDown() override {
    gFont1 = gFont2 = gStdFont = gFontV1 = FontHandle{};
    PlayerTurnTest::TearDown();
  }
  static void Form(int f, int side, int level, int hq, int higher, const char* name) {
    FormRec& form = gForm[f];
    form.FormationInUse = 1;
    form.FormationSide = static_cast<std::int16_t>(side);
    form.CommandLevel = static_cast<std::uint8_t>(level);
    form.FormationHq = static_cast<std::int16_t>(hq);
    // The higher HQ unit; the top formation's is its own HQ.
    form.FormationLeader = static_cast<std::int16_t>(higher >= 0 ? higher : hq);
    // The OOB formation number, here numbered like the enemy unit so that reading it as the
    // higher HQ unit shows.
    form.HigherHq = kEnemy;
    form.Designation = static_cast<std::int16_t>(f);
    std::snprintf(form.Name, sizeof form.Name, "%s", name);
  }
  // A point of the centred 640 x 480 layout on the screen.
  static void ClickLayout(std::vector<sal::ScriptedMessage>& script, int x, int y) {
    std::int32_t cx = 0, cy = 0;
    GetCentringOffsets(&cx, &cy);
    ClickScreen(script, cx + x, cy + y);
  }
  static bool PrintedAt(const std::string& text, int x) {
    std::int32_t cx = 0, cy = 0;
    GetCentringOffsets(&cx, &cy);
    for (const Drawn& d : g_drawn) {
      if (d.text.find(text) != std::string::npos && d.x == cx + x) return true;
    }
    return false;
  }
};

TEST_F(FormationScreensTest, ABrowserOpenedPastTheLastFormationSelectsTheFirstUnit) {
  gSelectedUnit = 7;
  EXPECT_EQ(ShowFormationBrowser(400), 0);
  EXPECT_EQ(gSelectedUnit, kTank);
  gActiveSide = 1;
  EXPECT_EQ(ShowFormationBrowser(1000), 1);
  EXPECT_EQ(gSelectedUnit, kEnemy);
  EXPECT_TRUE(g_printed.empty());  // no screen
}

TEST_F(FormationScreensTest, TheBrowserHandsAFormationToTheComputerAndPicksAUnit) {
  std::vector<sal::ScriptedMessage> script;
  Press(script, 'h');            // the first HQ row: formation 0 to the computer
  ClickLayout(script, 508, 50);  // the rifles' line, below the tank's and a formation gap
  Escape(script);
  sal::SalScriptInput(script);
  EXPECT_EQ(ShowFormationBrowser(0), 2);
  EXPECT_EQ(+gFormCon[0], 1);
  EXPECT_EQ(gSelectedUnit, kRifles);
  EXPECT_TRUE(Printed("FORMATION C (Platoon)"));
  EXPECT_TRUE(Printed("Commanded by A Company"));
  EXPECT_TRUE(Printed("Formations : 2"));
  // Back to human control with the row's other key.
  script.clear();
  Press(script, 'c');
  Press(script, 'x');  // means nothing here
  Escape(script);
  sal::SalScriptInput(script);
  EXPECT_EQ(ShowFormationBrowser(0), 0);
  EXPECT_EQ(+gFormCon[0], 0);
  EXPECT_EQ(gSelectedUnit, -1);
}

TEST_F(FormationScreensTest, FightersAndOffMapGunsTakeNoOrdersFromTheBrowser) {
  gUnit[kTank].UnitClass = 10;  // off-map artillery leads formation 0
  std::vector<sal::ScriptedMessage> script;
  Press(script, 'h');
  Press(script, 'w');  // no way-point screen: the ESC after it leaves the browser
  Escape(script);
  Escape(script);
  sal::SalScriptInput(script);
  ShowFormationBrowser(0);
  EXPECT_EQ(+gFormCon[0], 0);
  EXPECT_FALSE(Printed("MOVE CURSOR TO WAY-POINT"));
}

TEST_F(FormationScreensTest, AFormationWhoseHqIsOutOfActionHasNoHqRow) {
  gUnit[kTank].Status = kStatusDestroyed;
  std::vector<sal::ScriptedMessage> script;
  Press(script, 'h');  // now the platoon's row is the first
  Escape(script);
  sal::SalScriptInput(script);
  ShowFormationBrowser(0);
  EXPECT_EQ(+gFormCon[0], 0);
  EXPECT_EQ(+gFormCon[2], 1);
  EXPECT_TRUE(PrintedAt("KO", 485));  // its units are still listed
}

TEST_F(FormationScreensTest, PagingForwardNeverStaysOnTheSamePage) {
  // Two formations of 30 units each: the second does not fit below the first.
  for (int unit = 3; unit < 60; ++unit) {
    Make(unit, 1, 0, false);
    gUnit[unit].FormationIndex = unit < 30 ? 0 : 2;
    gUnit[unit].FormationPlace = static_cast<std::uint8_t>(unit % 30);
  }
  gUnitCount = 60;
  std::vector<sal::ScriptedMessage> script;
  ClickLayout(script, 490, 447);  // Next
  Escape(script);
  sal::SalScriptInput(script);
  g_drawn.clear();
  ShowFormationBrowser(0);
  EXPECT_TRUE(Printed("Next"));
  // The second page lists the platoon's units, which the first could not.
  bool listed = false;
  for (const Drawn& d : g_drawn) listed |= d.text.find("C> Unit 45") != std::string::npos;
  EXPECT_TRUE(listed);
}

TEST_F(FormationScreensTest, EditorPromptsRefuseCancelledAndOutOfRangeAnswers) {
  gEditorMode = 1;
  gForm[0].ReactionTurn = 5;
  gForm[0].CommandLevel = 1;
  struct Case {
    const char* typed;
    int reaction;
    int level;
  };
  for (const Case& c : {Case{"300\r", 5, 1}, Case{"\x1b", 5, 1}, Case{"12\r", 12, 1}}) {
    std::vector<sal::ScriptedMessage> script;
    ClickLayout(script, 272, 403);  // REACTION
    if (c.typed[0] == '\x1b') {
      script.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});
      script.push_back({});
    } else {
      Type(script, c.typed);
    }
    ClickLayout(script, 272, 383);  // FIX CMD
    script.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});
    script.push_back({});
    Escape(script);
    sal::SalScriptInput(script);
    ShowFormationBrowser(0);
    EXPECT_EQ(+gForm[0].ReactionTurn, c.reaction) << c.typed;
    EXPECT_EQ(+gForm[0].CommandLevel, c.level) << c.typed;
  }
  gEditorMode = 0;
}

TEST_F(FormationScreensTest, TheInformationColumnShowsDeadLeadersAndCutsLongLists) {
  gForm[0].FormationLeader = -1;
  for (int f = 3; f < 40; ++f) Form(f, 0, 0, kRifles, kTank, "Platoon");
  gCurPane = kPaneScreen;
  DrawFormationInfo(0, -1);
  EXPECT_TRUE(Printed("<<Leader Dead!>>"));
  EXPECT_TRUE(Printed("FORMATION A (Company HQ)"));
  EXPECT_TRUE(Printed("(+ more not listed)"));
  EXPECT_FALSE(Printed("AN - Platoon"));  // formation 39 is never reached
}

TEST_F(FormationScreensTest, RosterStateMarksReadTheUnitsCondition) {
  struct Case {
    int status, speed, damage, cls;
    const char* mark;
  };
  const Case cases[] = {
      {kStatusAbandoned, 30, 0, 13, "AB"},
      {kStatusDestroyed, 30, 0, 13, "KO"},
      {0, 0, 0, 13, "IM"},
      {0, 0, 7, 1, "-7"},
      {0, 30, 12, 13, "12"},
      {0, 30, 0, 13, "--"},
  };
  gCurPane = kPaneScreen;
  for (const Case& c : cases) {
    gUnit[kTank].Status = static_cast<std::uint8_t>(c.status);
    gUnit[kTank].Speed = static_cast<std::uint8_t>(c.speed);
    gUnit[kTank].Damage = static_cast<std::uint8_t>(c.damage);
    gUnit[kTank].UnitClass = static_cast<std::uint8_t>(c.cls);
    g_printed.clear();
    SetTextCursor(0, 100);
    DrawRosterUnitState(kTank);
    ASSERT_FALSE(g_printed.empty());
    EXPECT_EQ(g_printed.front(), c.mark) << c.mark;
  }
  DrawRosterUnitState(-1);
  DrawRosterUnitState(1000);
}

TEST_F(FormationScreensTest, ACorePlatoonIsAttachedOnlyToACoreCompany) {
  Form(3, 0, 1, 3, -1, "Charlie");  // a support company
  Form(4, 0, 1, 4, -1, "Delta");    // a core company
  Make(3, 55, 0, false);
  Make(4, 55, 0, false);
  gUnit[3].FormationIndex = 3;
  gUnit[4].FormationIndex = 4;
  gUnit[4].CoreUnit = 1;
  gUnit[kRifles].CoreUnit = 1;
  gUnitCount = 5;
  std::vector<sal::ScriptedMessage> script;
  ClickLayout(script, 352, 437);  // Assign to this CHQ: the first company listed
  sal::SalScriptInput(script);
  EXPECT_EQ(CrossAttachPlatoon(2, kRifles, 0, 0), 0);
  EXPECT_EQ(+gForm[2].FormationLeader, 4);
  EXPECT_EQ(+gForm[2].HigherHq, kEnemy);  // the OOB formation number is kept
  EXPECT_TRUE(Printed("Cross Attaching Core Platoon C"));
  EXPECT_TRUE(Printed("C Platoon Assigned To E Company"));
  EXPECT_FALSE(Printed(" D Co - Charlie"));
  // A support platoon may go to either; CANCEL changes nothing and answers 1, ESC answers 0.
  gUnit[kRifles].CoreUnit = 0;
  script.clear();
  ClickLayout(script, 87, 422);
  sal::SalScriptInput(script);
  EXPECT_EQ(CrossAttachPlatoon(2, kRifles, 4, 0), 1);
  EXPECT_TRUE(Printed(" D Co - Charlie"));
  script.clear();
  Escape(script);
  sal::SalScriptInput(script);
  EXPECT_EQ(CrossAttachPlatoon(2, kRifles, 4, 0), 0);
  EXPECT_EQ(+gForm[2].FormationLeader, 4);
  EXPECT_EQ(CrossAttachPlatoon(-1, kRifles, 4, 0), 0);
  EXPECT_EQ(CrossAttachPlatoon(400, kRifles, 4, 0), 0);
}

TEST_F(FormationScreensTest, CrossAttachingIsOfferedOnlyBeforeTheBattle) {
  std::vector<sal::ScriptedMessage> script;
  Escape(script);
  sal::SalScriptInput(script);
  ShowCompanyDetails(2, 0);
  EXPECT_TRUE(Printed("STRUCTURE OF A COMPANY"));
  EXPECT_TRUE(Printed("Cross-Attach Platoon"));
  gScenario.CurrentTurn = 1;
  g_printed.clear();
  script.clear();
  Escape(script);
  sal::SalScriptInput(script);
  ShowCompanyDetails(2, 0);
  EXPECT_TRUE(Printed("STRUCTURE OF A COMPANY"));
  EXPECT_FALSE(Printed("Cross-Attach Platoon"));
  gForm[0].FormationLeader = -1;
  script.clear();
  Escape(script);
  sal::SalScriptInput(script);
  ShowCompanyDetails(0, 0);
  EXPECT_TRUE(Printed("Commander : DEAD!"));
  ShowCompanyDetails(-3, 0);  // nothing to show
}

TEST_F(FormationScreensTest, RepairingAnHqHandsTheLeaderToPlaceZero) {
  Make(3, 1, 0, false);
  gUnit[3].FormationIndex = 2;
  gUnit[3].FormationPlace = 0;
  gUnit[3].LeaderIndex = 40;
  gUnitCount = 4;
  gUnit[kRifles].FormationPlace = 2;
  RepairFormationHq(2);
  EXPECT_EQ(+gForm[2].FormationHq, 3);
  EXPECT_EQ(+gUnit[3].LeaderIndex, kRifles);
  EXPECT_EQ(+gUnit[kRifles].LeaderIndex, 40);
  RepairFormationHq(2);  // already in place 0: nothing
  EXPECT_EQ(+gForm[2].FormationHq, 3);
  RepairFormationHq(-1);
  RepairFormationHq(400);
}

TEST_F(FormationScreensTest, ShortStatusAddsTheReinforcementTurn) {
  gUnit[kRifles].ReinforcementTurn = 7;
  EXPECT_STREQ(FormatUnitStatusShort(kRifles, 1), "Ready,R[07]");
  EXPECT_STREQ(FormatUnitStatusShort(kRifles, 0), "Ready");
  gUnit[kTank].Speed = 0;
  EXPECT_STREQ(FormatUnitStatusShort(kTank, 1), "Immobilised");
  gUnit[kTank].CarriedBy = 1;
  EXPECT_STREQ(FormatUnitStatusShort(kTank, 1), "Passenger");
  EXPECT_STREQ(FormatUnitStatusShort(-1, 1), "");
}

// The BUILD screen on side 0's half (edge 0, line 15 of 30).
class BuildScreenTest : public FormationScreensTest {
 protected:
  void SetUp() override {
    FormationScreensTest::SetUp();
    for (int s = loc_slot::kDragonTeeth; s < loc_slot::kMinefield + 1000; ++s) {
      gLoc[s].X = gLoc[s].Y = -1;
    }
    gMineBuy2[0] = 10;
    ViewAt(5, 5);
    gMapCursorX = 5;
    gMapCursorY = 5;
  }
  void Run(const std::string& keys) {
    std::vector<sal::ScriptedMessage> script;
    for (char c : keys) {
      if (c == '\r') {
        script.insert(script.end(), 3, sal::ScriptedMessage{});
        script.push_back({sal::kWmKeyDown, 13, 0});
      } else {
        Press(script, c);
      }
    }
    Escape(script);
    sal::SalScriptInput(script);
    RunBuildScreen();
  }
  static int ObjectAt(int first, int count, int x, int y) {
    for (int s = first; s < first + count; ++s) {
      if (gLoc[s].X == x && gLoc[s].Y == y) return s;
    }
    return -1;
  }
};

TEST_F(BuildScreenTest, NothingIsBuiltBeforeABuildHexIsChosen) {
  Run("adtw");
  EXPECT_EQ(gMineBuy2[0], 10);
  EXPECT_EQ(ObjectAt(loc_slot::kMinefield, 1000, 5, 5), -1);
}

TEST_F(BuildScreenTest, MinefieldsGrowInBatchesOfTenUpToForty) {
  Run("6aaaaa");  // the cursor steps to (6, 5); the fifth batch is refused
  const int x = gMapCursorX, y = gMapCursorY;
  const int slot = ObjectAt(loc_slot::kMinefield, 1000, x, y);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(+gLoc[slot].Overlay, 40);
  EXPECT_EQ(+gLoc[slot].Sprite, 1429);
  EXPECT_EQ(+gLoc[slot].Hidden, 1);
  EXPECT_EQ(gMineBuy2[0], 6);
  EXPECT_EQ(+gMine[x][y], 1);
  EXPECT_TRUE(Printed("Build Points 6"));
  // Wire refuses the mined hex; taking the batches back refunds them and clears the hex.
  gMapCursorX = 5;
  gMapCursorY = 5;
  Run("6wssss");
  EXPECT_EQ(gMineBuy2[0], 10);
  EXPECT_EQ(+gMine[x][y], 0);
  EXPECT_EQ(+gWire[x][y], 0);
  EXPECT_EQ(+gLoc[slot].X, -1);
}

TEST_F(BuildScreenTest, HexesBeyondTheBuildLineTakeAndGiveNothing) {
  gMapCursorX = 20;
  Run("6adwt");
  EXPECT_EQ(gMineBuy2[0], 10);
  gScenario.SideMapEdge[0] = 1;  // the other half is now the side's own
  gMapCursorX = 20;
  Run("6a");
  EXPECT_EQ(gMineBuy2[0], 9);
}

TEST_F(BuildScreenTest, WireAndDragonsTeethTakeTheirHexes) {
  gBlock[6][5].HexFlags = hex_flag::kStoneBuilding;
  Run("6d");
  EXPECT_EQ(+gDragon[6][5], 1);
  EXPECT_EQ(+gBlock[6][5].HexFlags, hex_flag::kSlope);  // the building is gone
  const int teeth = ObjectAt(loc_slot::kDragonTeeth, 200, 6, 5);
  ASSERT_GE(teeth, 0);
  EXPECT_TRUE(+gLoc[teeth].Sprite == 1421 || +gLoc[teeth].Sprite == 1422);
  gMapCursorX = 5;
  gMapCursorY = 5;
  Run("8w");  // (5, 4)
  EXPECT_EQ(+gWire[5][4], 1);
  const int wire = ObjectAt(loc_slot::kMinefield, 1000, 5, 4);
  ASSERT_GE(wire, 0);
  EXPECT_EQ(+gLoc[wire].Sprite, 1491);
  EXPECT_TRUE(+gLoc[wire].Overlay == 1004 || +gLoc[wire].Overlay == 1005);
  EXPECT_EQ(gMineBuy2[0], 8);
  gMapCursorX = 5;
  gMapCursorY = 5;
  Run("8a");  // no minefield on wire
  EXPECT_EQ(gMineBuy2[0], 8);
  gMapCursorX = 5;
  gMapCursorY = 5;
  Run("8r");
  EXPECT_EQ(+gWire[5][4], 0);
  EXPECT_EQ(gMineBuy2[0], 9);
  // Water without a crossing takes nothing.
  gBlock[5][4].HexFlags = hex_flag::kWater;
  gMapCursorX = 5;
  gMapCursorY = 5;
  Run("8wad");
  EXPECT_EQ(gMineBuy2[0], 9);
}

TEST_F(BuildScreenTest, ATrenchIsLaidBetweenTwoPicksAndRemovedForAPoint) {
  Run("6t\r\r");  // the same hex twice: a one-hex trench
  EXPECT_NE(+gBlock[6][5].HexFlags & hex_flag::kTrench, 0u);
  EXPECT_EQ(gMineBuy2[0], 9);
  gMapCursorX = 5;
  gMapCursorY = 5;
  Run("6y");
  EXPECT_EQ(+gBlock[6][5].HexFlags & hex_flag::kTrench, 0u);
  EXPECT_EQ(+gRiver[6][5], -1);
  EXPECT_EQ(gMineBuy2[0], 10);
  // Without points the trench button does nothing.
  gMineBuy2[0] = 0;
  gMapCursorX = 5;
  gMapCursorY = 5;
  Run("6t\r\r");
  EXPECT_EQ(+gBlock[6][5].HexFlags & hex_flag::kTrench, 0u);
}

// The experience pass after a campaign battle.
class ExperienceTest : public FormationScreensTest {
 protected:
  void SetUp() override {
    FormationScreensTest::SetUp();
    for (int unit : {kTank, kRifles}) gUnit[unit].CoreUnit = 1;
  }
};

TEST_F(ExperienceTest, StepsStopAtTheirLimitAndAtTheTop) {
  gUnit[kTank].Experience = 90;  // pays double; seven steps from 90, then the rest is lost
  gUnitExp[kTank] = 60000;
  gUnit[kRifles].Experience = 139;
  gUnitExp[kRifles] = 60000;
  ApplyPostBattleExperience();
  EXPECT_EQ(+gUnit[kTank].Experience, 97);
  EXPECT_EQ(gUnitExp[kTank], 0);
  EXPECT_EQ(+gUnit[kRifles].Experience, 140);
  EXPECT_EQ(orders_screens_stand_ins::gCalls.refreshes, 1);
}

TEST_F(ExperienceTest, AFullAccumulatorStopsInsteadOfWrapping) {
  gUnit[kRifles].Experience = 139;
  gUnitExp[kRifles] = 65535;  // the battle's award cannot carry it past the top
  ApplyPostBattleExperience();
  EXPECT_EQ(+gUnit[kRifles].Experience, 140);
  EXPECT_EQ(gUnitExp[kRifles], 65535 - 2 * 139);  // a double price from 90 up
}

TEST_F(ExperienceTest, AUnitReachingFiftyShowsItsSheet) {
  gUnit[kRifles].Experience = 49;
  gUnitExp[kRifles] = 49;
  ApplyPostBattleExperience();
  EXPECT_GE(+gUnit[kRifles].Experience, 50);
  ASSERT_FALSE(orders_screens_stand_ins::gCalls.improved.empty());
  EXPECT_EQ(orders_screens_stand_ins::gCalls.improved.front(), kRifles);
}

TEST_F(ExperienceTest, MoraleStaysWithinItsBoundsAndOtherUnitsAreLeftAlone) {
  struct Case {
    int morale, experience, damage, men;
  };
  const Case cases[] = {{95, 30, 0, 9}, {20, 10, 50, 0}, {90, 130, 0, 4}, {60, 80, 9, 2}};
  for (const Case& c : cases) {
    gUnit[kRifles].Morale = static_cast<std::uint8_t>(c.morale);
    gUnit[kRifles].Experience = static_cast<std::uint8_t>(c.experience);
    gUnit[kRifles].Damage = static_cast<std::uint8_t>(c.damage);
    gUnit[kRifles].Men = static_cast<std::uint8_t>(c.men);
    gUnit[kRifles].Status = kStatusAbandoned;  // no experience steps
    gUnit[kEnemy].Morale = 99;
    gUnit[kTank].CoreUnit = 0;
    gUnit[kTank].Morale = 3;
    ApplyPostBattleExperience();
    const int m = gUnit[kRifles].Morale;
    EXPECT_GE(m, 25) << c.morale;
    EXPECT_LE(m, 95) << c.morale;
    EXPECT_LE(m, c.experience + 20) << c.morale;
    EXPECT_EQ(+gUnit[kEnemy].Morale, 99);
    EXPECT_EQ(+gUnit[kTank].Morale, 3);
  }
}

// Each formation's commander is the leader of its own HQ unit: the platoon's promotion goes to its
// rifles' leader, not to the company commander above it, who is promoted once, for the company.
TEST_F(ExperienceTest, LeadersImproveAndFormationLeadersArePromoted) {
  gLeader[kEnemy].RallyRating = 10;
  gLeadExp[kEnemy][0] = 30;   // a side 1 leader in use gains too
  gLeader[kTank].Rank = 2;    // the first formation's leader below 5: made rank 6
  gLeader[kRifles].Rank = 3;  // another formation's leader at 3: promoted by one
  gScenario.ResultTallies[0] = 2;
  gFormCon[2] = 1;
  ApplyPostBattleExperience();
  EXPECT_GT(+gLeader[kEnemy].RallyRating, 10);
  EXPECT_EQ(+gLeader[kTank].Rank, 6);
  EXPECT_EQ(+gLeader[kRifles].Rank, 4);
  EXPECT_EQ(+gScenario.ResultTallies[12], 1);  // side 0's decisive victories
  EXPECT_EQ(+gFormCon[2], 0);
  const auto& sheets = orders_screens_stand_ins::gCalls.leader_sheets;
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0], std::make_pair(int{kTank}, 2));
  EXPECT_EQ(sheets[1], std::make_pair(int{kRifles}, 1));
  EXPECT_LE(+gLeader[kTank].PromotionPoints, 110);
  EXPECT_EQ(+gForm[2].FormationLeader, kTank);  // the platoon's higher HQ is left as it was
}

TEST_F(ExperienceTest, ClearingAPaneRectangleKeepsColourZeroAndStaysInside) {
  gfx8::Fill(gPane[kPaneScreen], 7);
  ClearPaneRect(kPaneScreen, 10, 10, 12, 11);
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneScreen], 10, 10), 0);
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneScreen], 12, 11), 0);
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneScreen], 13, 11), 7);
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneScreen], 10, 12), 7);
  ClearPaneRect(kPaneScreen, -50, -50, 100000, 3);  // clipped, no crash
  ClearPaneRect(99, 0, 0, 5, 5);
  PresentMainPane();
}

}  // namespace

namespace {

TEST_F(FormationScreensTest, TheOrdersScreenOpensItsOtherScreensByKey) {
  Deploy();
  gScenario.CurrentTurn = 1;
  gUnit[kTank].Facing = 90;
  gLoc[kTank].Heading = 0;
  ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
  orders_screens_stand_ins::gCalls.rally_hex_result = kRifles;
  std::vector<sal::ScriptedMessage> script;
  Press(script, 'e');  // the encyclopaedia
  Press(script, '1');  // the e-mail banner, waiting for a key
  Press(script, 'h');  // the HQ menu, left at once
  Escape(script);
  Press(script, 'v');  // replay: declined
  Press(script, 'n');
  Press(script, '^');  // the rally hex screen hands back the rifles
  Press(script, 'q');
  Press(script, 'y');
  sal::SalScriptInput(script);
  RunOrdersPhase(0);
  const auto& calls = orders_screens_stand_ins::gCalls;
  EXPECT_EQ(calls.encyclopaedia, 1);
  EXPECT_EQ(calls.banners, 1);  // the first redraw's
  EXPECT_EQ(calls.banner_waits, 1);
  EXPECT_EQ(calls.rally_hex, 1);
  EXPECT_TRUE(Printed("FORMATION A (Company HQ)"));
  EXPECT_TRUE(Printed("Replay last player's Turn? (Y/N)"));
  EXPECT_EQ(gSelectedUnit, kRifles);
  EXPECT_EQ(gSelectedFormation, 2);  // the rifles' platoon
}

TEST_F(FormationScreensTest, TheDebugKeysTakeTheBannerAndReverseKeys) {
  Deploy();
  gScenario.CurrentTurn = 1;
  gCheatOn = 1;
  ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
  const int x = gLoc[kTank].X, y = gLoc[kTank].Y;
  std::vector<sal::ScriptedMessage> script;
  Press(script, '8');  // the debug remount, not the reverse
  Press(script, '1');  // forces result 1 and ends the phase
  sal::SalScriptInput(script);
  RunOrdersPhase(0);
  EXPECT_EQ(orders_screens_stand_ins::gCalls.banner_waits, 0);
  EXPECT_EQ(+gForcedResult, 1);
  EXPECT_EQ(+gLoc[kTank].X, x);
  EXPECT_EQ(+gLoc[kTank].Y, y);
  gCheatOn = 0;
}

}  // namespace

namespace {

TEST_F(FormationScreensTest, TheDeployScreenOpensTheHqMenuTheBuildScreenAndTheLoadQuestion) {
  PlaceForcesOnStartEdges(-1);
  gMineBuy2[0] = 3;
  ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
  orders_screens_stand_ins::gCalls.rally_hex_result = kRifles;
  std::vector<sal::ScriptedMessage> script;
  Press(script, 'h');  // the HQ menu
  Escape(script);
  Press(script, 'x');  // the BUILD screen
  Press(script, 'q');
  Press(script, 'd');  // load or unload all: unload
  Press(script, 'u');
  Press(script, 'd');  // ESC at the question does nothing
  Escape(script);
  Press(script, '^');  // the rally hex
  Press(script, 'q');
  sal::SalScriptInput(script);
  RunDeploymentPhase(0);
  EXPECT_TRUE(Printed("FORMATION A (Company HQ)"));
  EXPECT_TRUE(Printed("MOVE CURSOR TO BUILD HEX"));
  EXPECT_TRUE(Printed("Build Points 3"));
  EXPECT_TRUE(Printed("[L]oad all or [U]nload all? L/U      Press Esc to cancel"));
  EXPECT_TRUE(Printed("Unloading all transports, please wait..."));
  EXPECT_EQ(orders_screens_stand_ins::gCalls.rally_hex, 1);
  EXPECT_EQ(+gDeploying, 0);
}

TEST_F(FormationScreensTest, TheEditorChangesAUnitsTypeAndKeepsItsRatings) {
  PlaceForcesOnStartEdges(-1);
  gEditorMode = 1;
  gUnit[kTank].Experience = 77;
  gUnit[kTank].Morale = 66;
  ViewAt(gLoc[kTank].X, gLoc[kTank].Y);
  std::vector<sal::ScriptedMessage> script;
  Press(script, 'r');
  Press(script, 'q');
  sal::SalScriptInput(script);
  RunDeploymentPhase(0);
  gEditorMode = 0;
  ASSERT_EQ(orders_screens_stand_ins::gCalls.changed_units.size(), 1u);
  EXPECT_EQ(orders_screens_stand_ins::gCalls.changed_units[0], kTank);
  EXPECT_EQ(+gUnit[kTank].Experience, 77);
  EXPECT_EQ(+gUnit[kTank].Morale, 66);
  // Outside the editor the key means nothing.
  script.clear();
  Press(script, 'r');
  Press(script, 'q');
  sal::SalScriptInput(script);
  RunDeploymentPhase(0);
  EXPECT_EQ(orders_screens_stand_ins::gCalls.changed_units.size(), 1u);
}

TEST_F(FormationScreensTest, ACancelledRegionPromptKeepsTheMap) {
  gMapSetupAllowed = 1;
  gScenario.RegionId = 17;
  std::vector<sal::ScriptedMessage> script;
  Press(script, ',');
  script.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});
  script.push_back({});
  Press(script, 'q');
  sal::SalScriptInput(script);
  RunDeploymentPhase(2);
  EXPECT_EQ(gScenario.RegionId, 17);
  EXPECT_FALSE(Printed("using Vt Brix map location ID"));
  // A number past the table is taken as its last region, and the map is made for it.
  script.clear();
  Press(script, ',');
  Type(script, "300\r");
  Press(script, 'q');
  sal::SalScriptInput(script);
  RunDeploymentPhase(2);
  EXPECT_EQ(gScenario.RegionId, 250);
  EXPECT_TRUE(Printed("using Vt Brix map location ID 250"));
  EXPECT_STREQ(gScenario.BattleLocation, RegionName(250));
  gMapSetupAllowed = 0;
}

}  // namespace
