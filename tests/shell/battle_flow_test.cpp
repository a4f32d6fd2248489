// The battle flow's states and hand-overs, with stand-ins for the screens and turns it calls.
#include "game/flow/battle_flow.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datakit/battle_sheet.hpp"
#include "datakit/menu_screens.hpp"
#include "game/ai/computer_purchase_wrapper.hpp"
#include "game/ai/computer_turn.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/save_container.hpp"
#include "game/data/setup_state.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/headquarters_purchase.hpp"
#include "game/forces/region_choice.hpp"
#include "game/forces/unit_list_panel.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/mapgen/objectives.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_markers.hpp"
#include "game/shell/phase_menus.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/sal/sal.hpp"
#include "tests/shell/flow_screen_fixture.hpp"
#include "tests/shell/flow_stand_ins.hpp"
#include "tests/support/temp_dir.hpp"

using flow_stand_ins::Calls;
using flow_stand_ins::gLog;

namespace {

// What the stand-in turn and deployment menus answer: false once `failAt` calls were made.
int g_menuCalls = 0;
// Zero-based number of the one RunTurnMenu call that answers false; -1 matches no call. The test
// is for equality, so calls after the failing one succeed again.
int g_turnMenuFailAt = -1;
bool g_deployMenuResult = true;
// The value of gAllowed each side had when its computer purchase began, kept because the flow may
// change gAllowed afterwards.
std::int32_t g_allowedAtPurchase[2] = {};

// Entries have the form "name number", which the tests compare word for word. Routines without a
// side log -1, and some log the flow state instead.
void Log(const std::string& name, int side) {
  gLog.push_back(name + " " + std::to_string(side));
}

}  // namespace

// The flow's own menus and the scoring stand in here: their screens have tests of their own.
__attribute__((weak)) bool RunTurnMenu(int side) {
  Log("RunTurnMenu", side);
  // The counter advances on failing calls too. A failing menu returns before the orders phase, so
  // no gOnOrdersPhase hook runs for it.
  if (g_menuCalls++ == g_turnMenuFailAt) return false;
  RunOrdersPhase(static_cast<std::int16_t>(side));
  return true;
}
__attribute__((weak)) bool RunDeployMenu(int side) {
  Log("RunDeployMenu", side);
  return g_deployMenuResult;
}
// Logs the flow state in place of a side, so a test can tell in which state the flow asked for the
// score.
__attribute__((weak)) void ScoreBattle() {
  Log("ScoreBattle", gScenario.BattleFlowState);
}
__attribute__((weak)) void ShowBattleReport() {
  Log("ShowBattleReport", gScenario.BattleFlowState);
}
__attribute__((weak)) void BuyHeadquartersFormation(int side) {
  Log("BuyHeadquartersFormation", side);
}
// Notes the allowance before spending half of it: with 26000 allowed, gSpent becomes 13000. The
// mask keeps the index within the two entries.
__attribute__((weak)) void PurchaseComputerForce(int side) {
  Log("PurchaseComputerForce", side);
  g_allowedAtPurchase[side & 1] = gAllowed;
  gSpent = gAllowed / 2;
}
__attribute__((weak)) int DrawUnitListPanel(int, int, int, int, int) {
  return -1;
}
__attribute__((weak)) void PickBattleRegion() {
  Log("PickBattleRegion", -1);
  gScenario.Visibility = 3;  // the flow keeps the set-up's visibility
}
__attribute__((weak)) void GenerateMapForRegion(std::uint8_t) {
  Log("GenerateMapForRegion", -1);
}
// A fixed 2, so that the battle length expected of a new battle depends only on the flow's own
// random draws.
__attribute__((weak)) std::int16_t ComputeExtraBattleTurns(int) {
  return 2;
}
__attribute__((weak)) void DeleteSideUnits(int side) {
  Log("DeleteSideUnits", side);
}
__attribute__((weak)) void DeleteSideFormations(int side) {
  Log("DeleteSideFormations", side);
}
__attribute__((weak)) void PrepareBattleSpottingAndAircraft() {
  Log("PrepareBattleSpottingAndAircraft", -1);
}
__attribute__((weak)) void EntrenchSideUnits(std::int16_t side) {
  Log("EntrenchSideUnits", side);
}
__attribute__((weak)) bool RunMapLoadList() {
  Log("RunMapLoadList", -1);
  return true;
}
__attribute__((weak)) void PlaceVictoryObjectives() {
  Log("PlaceVictoryObjectives", -1);
}

namespace {

// Sets up a three-turn designed scenario with one ready unit for each side, in a temporary game
// directory. Tests choose who plays with SetComputer, set the starting flow state, call
// RunBattleFlow and then check the log, the globals or the saved file.
class BattleFlowTest : public flow_screen_fixture::FlowScreenTest {
 protected:
  // The base fixture goes first. After it, the globals that steer the flow are put back, since
  // they would otherwise carry over from one test to the next.
  void SetUp() override {
    FlowScreenTest::SetUp();
    std::filesystem::create_directories(dir_ / "Saved Games");
    std::filesystem::create_directories(dir_ / "PBEM Games");
    // Whether passwords are set decides between PBEM and hot-seat play when both sides are human,
    // so each test begins with none.
    ClearPbemPasswords();
    // The lowest hashing cost keeps tests that set passwords quick; TearDown puts the interactive
    // cost back.
    gPasswordHashCost = PasswordHashCost::kMinimum;
    gPbemState = {};
    InitCounterStore();
    flow_stand_ins::Reset();
    g_menuCalls = 0;
    g_turnMenuFailAt = -1;
    g_deployMenuResult = true;
    gTurnMenuRequest = 0;
    gOrdersOutcome = 0;
    gOrdersPhaseDone = 0;
    gGameExited = 0;
    gScreenSettings.cheat_on = false;
    gMaxX = 40;
    gMaxY = 30;
    // Reload reads slot 1, so the flow has to save into the same slot.
    gCurrentSaveSlot = 1;
    gScenario.ScenarioBattle = 1;  // a designed scenario: it ends after its last turn
    gScenario.BattleLength = 3;
    // Clears everything first; the two air sortie entries then get -1, because 0 would be a chosen
    // level and not "no preference".
    for (std::int16_t& p : gPref) p = 0;
    gPref[pref::kAirSorties] = gPref[pref::kAirSorties + 1] = -1;
    // Both sides need a unit in the battle: a side with none and no objective counts as broken,
    // and the battle would end at the first check.
    PlaceUnit(0, 0, 5, 5);
    PlaceUnit(1, 1, 20, 20);
  }
  void TearDown() override {
    ClearPbemPasswords();
    gPasswordHashCost = PasswordHashCost::kInteractive;
    FlowScreenTest::TearDown();
  }

  // Places a ready unit and raises gUnitCount to cover it, never lowering it. A position of -1, -1
  // stands for a unit waiting off the map.
  static void PlaceUnit(int u, int side, int x, int y) {
    gUnit[u].InPlay = 1;
    gUnit[u].Side = static_cast<std::uint8_t>(side);
    gUnit[u].Status = kStatusReady;
    gLoc[u].X = static_cast<std::int16_t>(x);
    gLoc[u].Y = static_cast<std::int16_t>(y);
    gLoc[u].Owner = static_cast<std::int16_t>(side);
    gUnitCount = static_cast<std::int16_t>(std::max<int>(gUnitCount, u + 1));
  }
  // 0 or 1 makes that side the computer's, 3 makes both, and 2 leaves both to human players.
  static void SetComputer(int computerSide) {
    gComputerSide = static_cast<std::int16_t>(computerSide);
    gSideIsComputer[0] = computerSide == 0 || computerSide == 3;
    gSideIsComputer[1] = computerSide == 1 || computerSide == 3;
  }
  // The 16-bit word holds one flag byte for each side, side 0 at the lower address. Only the named
  // side's byte is written.
  static void SetCompByte(std::int16_t& word, int side, bool on) {
    reinterpret_cast<std::uint8_t*>(&word)[side] = on ? 1 : 0;
  }
  // Loads the slot's file of the kind into the globals, as the main menu does before the flow.
  static void Reload(int kind) {
    // Wiped before loading, so that the scenario values checked afterwards can only have come from
    // the file.
    gScenario = ScenarioRec{};
    // A failed ASSERT leaves only this helper; the calling test goes on and its own checks fail as
    // well.
    ASSERT_TRUE(LoadGameFile(static_cast<std::int16_t>(kind), 1, 0,
                             kind == kSavePbemGame ? &gPbemBlockList : nullptr));
  }
  bool FileExists(const char* name) const { return std::filesystem::exists(dir_ / name); }

  // Declared before the guard that points to it: members are destroyed in reverse order, so the
  // sink outlives its registration.
  msgbox::RecordingSink sink_;
  msgbox::ScopedSink scoped_{&sink_};
};

TEST_F(BattleFlowTest, ComputerAgainstComputerPlaysEveryTurnToTheScore) {
  SetComputer(3);
  gScenario.BattleFlowState = kFlowSide0Turn;
  RunBattleFlow();

  // The opening: spotting and bombardment of both sides, then both sides' first end of turn.
  const std::vector<std::string> opening(gLog.begin(), gLog.begin() + 7);
  EXPECT_EQ(opening, (std::vector<std::string>{"PrepareBattleSpottingAndAircraft -1",
                                               "PlanComputerBombardment 0", "RunSpottingFlights 0",
                                               "PlanComputerBombardment 1", "RunSpottingFlights 1",
                                               "EndSideTurn 0", "EndSideTurn 1"}));
  EXPECT_TRUE(Calls("RunTurnMenu").empty());
  // Turns 1 to 3 for both sides; in turn 4 side 0 moves, the test ends the battle before side 1.
  EXPECT_EQ(Calls("RunComputerTurn 0").size(), 4u);
  // One fewer than side 0, as the battle ends within turn 4 between the two sides' moves.
  EXPECT_EQ(Calls("RunComputerTurn 1").size(), 3u);
  EXPECT_EQ(Calls("EndSideTurn 0").size(), 4u);  // the opening's and turns 1 to 3
  EXPECT_EQ(Calls("ScoreBattle"), (std::vector<std::string>{"ScoreBattle 5"}));
  EXPECT_EQ(gScenario.BattleFlowState, kFlowScored);
}

TEST_F(BattleFlowTest, ABattleNeverDrivesAtTheObjectivesOfTheBattleBeforeIt) {
  // The computer's objective hexes are not saved; a started or resumed battle chooses its own.
  SetComputer(3);
  gScenario.BattleFlowState = kFlowSide0Turn;
  // Leftovers that would show as sums of 18 and 24 if the flow did not clear them.
  gAiObjectiveX[0] = gAiObjectiveY[0] = 9;
  gAiObjectiveX[1] = gAiObjectiveY[1] = 12;
  // Static, so that the hook can reach it without a capture; it therefore outlives the test and is
  // emptied before use.
  static std::vector<int> seen;
  seen.clear();
  flow_stand_ins::gOnComputerTurn = [](int side) {
    if (gScenario.CurrentTurn == 1) seen.push_back(gAiObjectiveX[side] + gAiObjectiveY[side]);
  };
  RunBattleFlow();
  // One entry for each side's first turn; later turns are ignored because the computer may by then
  // have chosen objectives.
  EXPECT_EQ(seen, (std::vector<int>{0, 0}));
}

TEST_F(BattleFlowTest, ABattleOpensWithoutTheShotsOfTheBattleBeforeIt) {
  // The ammunition of the last shot of an earlier battle of the same run is in no save: a battle
  // opened after it starts as one resumed from a save does, without it.
  SetComputer(3);
  gScenario.BattleFlowState = kFlowSide0Turn;
  // The three leftovers add up to 13, and none is negative, so a sum of 0 means that all of them
  // were cleared.
  gShotAmmo = 1;
  gLastAmmoKind = 3;
  gLastShotRange = 9;
  static std::vector<int> seen;
  seen.clear();
  flow_stand_ins::gOnComputerTurn = [](int) {
    if (gScenario.CurrentTurn == 1) seen.push_back(gShotAmmo + gLastAmmoKind + gLastShotRange);
  };
  RunBattleFlow();
  EXPECT_EQ(seen, (std::vector<int>{0, 0}));
}

TEST_F(BattleFlowTest, AKeyDuringAComputerTurnBringsUpTheNextMenu) {
  SetComputer(3);
  gScenario.BattleFlowState = kFlowSide0Turn;
  flow_stand_ins::gOnComputerTurn = [](int side) {
    // Raised during side 0's move in turn 2, so the first menu the flow can still show is side
    // 1's, in the same turn.
    if (side == 0 && gScenario.CurrentTurn == 2) gTurnMenuRequest = 1;
  };
  g_turnMenuFailAt = 0;  // the player leaves at the menu
  RunBattleFlow();
  EXPECT_EQ(Calls("RunTurnMenu"), (std::vector<std::string>{"RunTurnMenu 1"}));
  EXPECT_EQ(gScenario.CurrentTurn, 2);
  // The state stays at the turn that was interrupted and the battle is not scored.
  EXPECT_EQ(gScenario.BattleFlowState, kFlowSide1Turn);
  EXPECT_TRUE(Calls("ScoreBattle").empty());
}

TEST_F(BattleFlowTest, AHumanSideGetsItsMenuAndTheComputerSideNone) {
  SetComputer(1);
  gScenario.BattleFlowState = kFlowSide0Turn;
  RunBattleFlow();
  // Turns 1 to 3 and turn 4, which side 0 still begins before the end-of-battle test stops the
  // flow.
  EXPECT_EQ(Calls("RunTurnMenu 0").size(), 4u);
  EXPECT_TRUE(Calls("RunTurnMenu 1").empty());
  EXPECT_EQ(Calls("RunOrdersPhase 0").size(), 4u);
  // The human side's housekeeping runs through the computer's turn as well.
  EXPECT_EQ(Calls("RunComputerTurn 0").size(), 4u);
  EXPECT_EQ(gScenario.BattleFlowState, kFlowScored);
}

TEST_F(BattleFlowTest, ExitGameInTheTurnMenuEndsAndScoresTheBattle) {
  SetComputer(1);
  gScenario.BattleFlowState = kFlowSide0Turn;
  flow_stand_ins::gOnOrdersPhase = [](int) {
    // 99 lies far past the battle length of 3, so the turn counts as over and the flow goes to the
    // scoring.
    if (gScenario.CurrentTurn == 2) gScenario.CurrentTurn = 99;
  };
  RunBattleFlow();
  EXPECT_EQ(Calls("RunComputerTurn 0").size(), 1u);  // turn 2 was never played
  EXPECT_EQ(Calls("ScoreBattle"), (std::vector<std::string>{"ScoreBattle 5"}));
}

TEST_F(BattleFlowTest, ThreeWrongPasswordsInATurnMenuChangeNothing) {
  // Two human sides with passwords make this a PBEM game.
  SetComputer(2);
  ASSERT_TRUE(SetPbemPassword(0, "alpha"));
  ASSERT_TRUE(SetPbemPassword(1, "bravo"));
  gScenario.BattleFlowState = kFlowSide0Turn;
  gScenario.CurrentTurn = 3;
  // The first menu call answers false, which is how the flow learns that the password was not
  // given.
  g_turnMenuFailAt = 0;
  RunBattleFlow();
  EXPECT_EQ(gScenario.BattleFlowState, kFlowSide0Turn);
  EXPECT_EQ(gScenario.CurrentTurn, 3);
  EXPECT_TRUE(Calls("EndSideTurn").empty());
  // A file written here would have handed the turn on without its player.
  EXPECT_FALSE(FileExists("PBEM Games/VtEml001.dat"));
}

TEST_F(BattleFlowTest, AFailedPasswordSkipsNoDeploymentAndSavesNothing) {
  SetComputer(2);
  ASSERT_TRUE(SetPbemPassword(0, "alpha"));
  ASSERT_TRUE(SetPbemPassword(1, "bravo"));
  // Both deployment states are tried, since each could move the flow on by itself. The state must
  // come out as it went in, so the same deployment is asked for again.
  for (std::uint8_t state : {kFlowDeploySide1, kFlowDeploySide0}) {
    gScenario.BattleFlowState = state;
    g_deployMenuResult = false;
    RunBattleFlow();
    EXPECT_EQ(gScenario.BattleFlowState, state);
    EXPECT_FALSE(FileExists("PBEM Games/VtEml001.dat"));
  }
}

TEST_F(BattleFlowTest, PbemTurnsSaveAndHandOverAtTheRightState) {
  SetComputer(2);
  ASSERT_TRUE(SetPbemPassword(0, "alpha"));
  ASSERT_TRUE(SetPbemPassword(1, "bravo"));
  gScenario.BattleFlowState = kFlowSide0Turn;
  // Ending a PBEM turn, the orders phase hands the game to the other side.
  flow_stand_ins::gOnOrdersPhase = [](int side) {
    gScenario.BattleFlowState = side == 0 ? kFlowSide1Turn : kFlowSide0Turn;
  };
  RunBattleFlow();
  EXPECT_EQ(Calls("RunTurnMenu"), (std::vector<std::string>{"RunTurnMenu 0"}));
  // Side 1's turn must not start in this run: the flow saves and returns once the state has passed
  // to the other player.
  EXPECT_EQ(Calls("EndSideTurn 0").size(), 2u);  // the opening's and the turn's
  Reload(kSavePbemGame);
  EXPECT_EQ(gScenario.BattleFlowState, kFlowSide1Turn);
  EXPECT_EQ(gScenario.CurrentTurn, 1);
  EXPECT_EQ(gPbemState.Saves[0], 1);

  // Player 2 opens the file and plays side 1's turn: the file comes back for turn 2.
  gLog.clear();
  // Carries on from the globals Reload has just filled. The opening is not played again, so side
  // 1's own end of turn is the only one logged.
  RunBattleFlow();
  EXPECT_EQ(Calls("RunTurnMenu"), (std::vector<std::string>{"RunTurnMenu 1"}));
  EXPECT_EQ(Calls("EndSideTurn"), (std::vector<std::string>{"EndSideTurn 1"}));
  Reload(kSavePbemGame);
  EXPECT_EQ(gScenario.BattleFlowState, kFlowSide0Turn);
  // The turn number goes up only after side 1 has played: the file side 0 sent still said turn 1.
  EXPECT_EQ(gScenario.CurrentTurn, 2);
}

TEST_F(BattleFlowTest, AnUnfinishedPbemTurnIsSavedWithoutEndingIt) {
  SetComputer(2);
  ASSERT_TRUE(SetPbemPassword(0, "alpha"));
  ASSERT_TRUE(SetPbemPassword(1, "bravo"));
  gScenario.BattleFlowState = kFlowSide0Turn;
  gScenario.CurrentTurn = 2;
  // Unlike the hook of the hand-over test, this one leaves the flow state alone, so the turn is
  // not finished.
  flow_stand_ins::gOnOrdersPhase = [](int) { gOrdersOutcome = 0; };
  RunBattleFlow();
  EXPECT_TRUE(Calls("EndSideTurn").empty());
  EXPECT_TRUE(Calls("RunComputerTurn").empty());
  Reload(kSavePbemGame);
  // The file still names side 0, so opening it resumes the same turn.
  EXPECT_EQ(gScenario.BattleFlowState, kFlowSide0Turn);
}

TEST_F(BattleFlowTest, APbemBattleEndingAfterSideTwoIsScoredThenShowsItsReport) {
  SetComputer(2);
  ASSERT_TRUE(SetPbemPassword(0, "alpha"));
  ASSERT_TRUE(SetPbemPassword(1, "bravo"));
  gScenario.BattleFlowState = kFlowSide1Turn;
  gScenario.CurrentTurn = 3;
  // Destroys side 0's only unit. With no objective held, the end-of-battle test then finds that
  // side broken.
  flow_stand_ins::gOnOrdersPhase = [](int) { gUnit[0].Status = kStatusDestroyed; };
  RunBattleFlow();
  EXPECT_EQ(Calls("ScoreBattle"), (std::vector<std::string>{"ScoreBattle 9"}));
  Reload(kSavePbemGame);
  EXPECT_EQ(gScenario.BattleFlowState, kFlowPbemScored0);
  // The saved turn lies past the battle length, so the file cannot be played on.
  EXPECT_EQ(gScenario.CurrentTurn, 99);

  // The second run opens the saved file: it shows the report and must not score the battle again.
  gLog.clear();
  RunBattleFlow();
  EXPECT_EQ(gLog, (std::vector<std::string>{"ShowBattleReport 8"}));
}

TEST_F(BattleFlowTest, HotSeatSavesAfterSideTwoDeploysAndResumesWithSideOne) {
  SetComputer(2);
  gScenario.BattleFlowState = kFlowBuySide1;
  // Input for the save list: a click at height 89 picks the slot, and Enter confirms it.
  Script({Click(340, 70 + 14 + 5), Key('\r')});  // the players save into slot 1
  RunBattleFlow();
  EXPECT_EQ(gLog, (std::vector<std::string>{"BuyHeadquartersFormation 1", "RunBuyUnitsScreen 1",
                                            "PlaceForcesOnStartEdges -1", "RunDeployMenu 1"}));
  // Nothing left over means that the save list did open and took both inputs.
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  Reload(kSaveGame);
  EXPECT_EQ(gScenario.BattleFlowState, kFlowPlaceForces);

  // The second run starts from the loaded save and, with side 1 already deployed, asks only side 0
  // to deploy.
  gLog.clear();
  // No turn menu ran before the save, so the count is still 0: side 0's menu is call 0 and
  // succeeds, side 1's is call 1 and fails.
  g_turnMenuFailAt = 1;  // the players stop at side 1's first menu
  RunBattleFlow();
  const std::vector<std::string> start(gLog.begin(), gLog.begin() + 4);
  EXPECT_EQ(start,
            (std::vector<std::string>{"PlaceForcesOnStartEdges -1", "PlaceForcesOnStartEdges -1",
                                      "RunDeployMenu 0", "PrepareBattleSpottingAndAircraft -1"}));
  EXPECT_EQ(Calls("RunTurnMenu"), (std::vector<std::string>{"RunTurnMenu 0", "RunTurnMenu 1"}));
  EXPECT_EQ(gScenario.BattleFlowState, kFlowSide1Turn);
}

TEST_F(BattleFlowTest, SideTwoGetsItsStanceShareOfWhatSideOneSpent) {
  struct Case {
    int stance0, stance1;
    std::int32_t allowed;
  };
  // The share applies to the 1000 points side 0 spent, not to its 1500 allowed: stances 0 against
  // 3 give 36 percent, or 360, and 1 against 0 give 278 percent, or 2780.
  const Case cases[] = {{0, 3, 360}, {0, 2, 500}, {1, 0, 2780}, {1, 1, 1000}, {3, 1, 2000}};
  for (const Case& c : cases) {
    flow_stand_ins::Reset();
    g_menuCalls = 0;
    // With the count reset, the first turn menu of each round fails and the flow stops soon after
    // the purchase under test.
    g_turnMenuFailAt = 0;
    SetComputer(1);
    SetCompByte(gCompBuy, 1, true);
    gScenario.SideMission[0] = static_cast<std::uint8_t>(c.stance0);
    gScenario.SideMission[1] = static_cast<std::uint8_t>(c.stance1);
    gScenario.BattleFlowState = kFlowBuySide1;
    gScenario.CurrentTurn = 0;
    gAllowed = 1500;
    gSpent = 1000;
    RunBattleFlow();
    EXPECT_EQ(g_allowedAtPurchase[1], c.allowed) << c.stance0 << " " << c.stance1;
  }
}

TEST_F(BattleFlowTest, ANewBattleBuysBothSidesAndDeploysThemInOrder) {
  SetComputer(1);
  gSide0BuyMode = 0;  // the computer buys side 0 too
  SetCompByte(gCompBuy, 1, true);
  SetCompByte(gCompDeploy, 1, true);
  gScenario.SideMission[0] = 3;  // Defend: at most 26000 points
  gScenario.BattleYear = 80;
  gScenario.Visibility = 12;
  // Above the 26000 limit of side 0's stance, so the allowance checked below shows the limit and
  // not the preference.
  gPref[pref::kBattlePoints] = 30000;
  gScenario.BattleFlowState = kFlowNewBattle;
  g_turnMenuFailAt = 0;
  RunBattleFlow();
  EXPECT_EQ(g_allowedAtPurchase[0], 26000);
  EXPECT_EQ(gScenario.Visibility, 12);
  // Each draw gives 0 to 3, so the shortest battle is 15 + 0 + 0 + 2 = 17 turns and the longest 15
  // + 3 + 3 + 2 = 23.
  EXPECT_GE(gScenario.BattleLength, 17);  // 15 + two draws below 4 + the region's 2
  EXPECT_LE(gScenario.BattleLength, 23);
  const std::vector<std::string> expected = {
      "DeleteSideFormations 0",  "DeleteSideUnits 0",          "DeleteSideFormations 1",
      "DeleteSideUnits 1",       "RunBattleSetupScreen -1",    "AssignMapEdges -1",
      "PickBattleRegion -1",     "GenerateMapForRegion -1",    "PurchaseComputerForce 0",
      "PurchaseComputerForce 1", "PlaceForcesOnStartEdges -1", "AutoDeploySide 1",
      "RunDeployMenu 0"};
  // The entrenchment that follows is the map markers' real routine, which logs nothing.
  ASSERT_GE(gLog.size(), expected.size());
  // Only the first 13 entries are compared, because the flow goes on to the battle's opening and
  // logs more.
  EXPECT_EQ(std::vector<std::string>(gLog.begin(), gLog.begin() + 13), expected);
  EXPECT_EQ(gScenario.BattleFlowState, kFlowSide0Turn);
}

TEST_F(BattleFlowTest, ACancelledSetUpOrPurchaseEndsTheFlow) {
  SetComputer(1);
  gScenario.BattleFlowState = kFlowNewBattle;
  // Sends side 0's purchase to the buying screen, where a result of 0 means that the player
  // cancelled.
  gSide0BuyMode = 2;
  flow_stand_ins::gBuyResult = 0;
  RunBattleFlow();
  // Turn 100 marks the flow as ended, while the state remains at the new battle.
  EXPECT_EQ(gScenario.CurrentTurn, 100);
  EXPECT_EQ(gScenario.BattleFlowState, kFlowNewBattle);
  EXPECT_EQ(Calls("RunBuyUnitsScreen"), (std::vector<std::string>{"RunBuyUnitsScreen 0"}));
  EXPECT_TRUE(Calls("RunDeployMenu").empty());
}

TEST_F(BattleFlowTest, APbemScenarioStartIsSavedAsTheFirstTurn) {
  SetComputer(2);
  ASSERT_TRUE(SetPbemPassword(0, "alpha"));
  gScenario.BattleFlowState = kFlowPbemFirstSave;
  RunBattleFlow();
  EXPECT_TRUE(gLog.empty());
  Reload(kSavePbemGame);
  // The file opens with side 1's purchase, so the other player is the next to act.
  EXPECT_EQ(gScenario.BattleFlowState, kFlowBuySide1);
}

// The end-of-battle test.
TEST_F(BattleFlowTest, TheBattleEndsWhenASideIsBrokenWithoutObjectives) {
  // Turn 2 of 3, so the length rule cannot end the battle and the results below come from the
  // broken-side rule.
  gScenario.CurrentTurn = 2;
  EXPECT_EQ(CheckBattleContinues(), 1);

  gUnit[1].Status = kStatusDestroyed;  // side 1 lost everything
  EXPECT_EQ(CheckBattleContinues(), 0);
  // The check also records which side is broken, beyond its return value.
  EXPECT_EQ(gForceBroken[1], 1);

  gScenario.ObjectiveOwner[0] = 1;  // an objective keeps it in the battle
  gScenario.ObjectiveValue[0] = 20;
  EXPECT_EQ(CheckBattleContinues(), 1);

  // Side 1 has no units either but still owns the objective, so side 0 is the one that ends the
  // battle.
  gUnitCount = 0;  // no units at all: side 0 is broken and holds nothing
  gScenario.ObjectiveOwner[0] = 1;
  EXPECT_EQ(CheckBattleContinues(), 0);
  EXPECT_EQ(gForceBroken[0], 1);
}

TEST_F(BattleFlowTest, ADueReinforcementKeepsTheBattleGoingUntilTheLastTurn) {
  gUnit[1].Status = kStatusDestroyed;
  PlaceUnit(2, 1, -1, -1);  // waiting off the map
  // Due after the current turn 2, so side 1 stays in the battle without a unit on the map. In turn
  // 3 the arrival no longer lies ahead and the side counts as broken.
  gUnit[2].ReinforcementTurn = 3;
  gScenario.CurrentTurn = 2;
  EXPECT_EQ(CheckBattleContinues(), 1);
  gScenario.CurrentTurn = 3;  // the last turn
  EXPECT_EQ(CheckBattleContinues(), 0);
}

TEST_F(BattleFlowTest, TheLengthRuleDependsOnTheKindOfBattle) {
  gScenario.CurrentTurn = 3;
  EXPECT_EQ(CheckBattleContinues(), 1);  // a scenario plays its last turn
  gScenario.CurrentTurn = 4;
  EXPECT_EQ(CheckBattleContinues(), 0);

  // One password is enough for the check to use the PBEM rule.
  ASSERT_TRUE(SetPbemPassword(0, "alpha"));  // PBEM: on while the turn is not the length
  gScenario.CurrentTurn = 3;
  EXPECT_EQ(CheckBattleContinues(), 0);
  gScenario.CurrentTurn = 4;
  EXPECT_EQ(CheckBattleContinues(), 1);
  // Without this the PBEM rule would still apply to the generated battles below.
  ClearPbemPasswords();

  // A generated battle may run one more turn: in 25 of 99 draws.
  gScenario.ScenarioBattle = 0;
  int extended = 0;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    // Set again in each round, because an extension raises it to 4 and the next round would then
    // no longer be at its last turn.
    gScenario.BattleLength = 3;
    gScenario.CurrentTurn = 3;
    SeedRandom(seed);
    // Makes the draw in advance, then seeds again so that the check gets the same number. This
    // holds only while the check's first draw is RandomBelow(99), whose values run from 0 to 98.
    const bool expected = RandomBelow(99) < 25;
    SeedRandom(seed);
    EXPECT_EQ(CheckBattleContinues(), 1);
    EXPECT_EQ(gScenario.BattleLength, expected ? 4 : 3) << seed;
    extended += expected ? 1 : 0;
  }
  // Makes sure that at least one seed extended the battle, so the loop did test both outcomes.
  EXPECT_GT(extended, 0);
}

TEST_F(BattleFlowTest, AirControlPreferencesSetTheLevelsOutsideCampaigns) {
  gScenario.BattleYear = 85;
  gScenario.Visibility = 40;
  gScenario.SideNation[0] = 12;
  gScenario.SideNation[1] = 11;
  // Only side 0 gets a fixed level; side 1 keeps -1 and its level is rolled.
  gPref[pref::kAirSorties] = 2;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    RollAirControl();
    // gAirControl packs one level for each side into a byte, side 0 first. The preference holds
    // whatever the seed.
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(&gAirControl)[0], 2);
    EXPECT_LE(reinterpret_cast<std::uint8_t*>(&gAirControl)[1], 24);
  }
  // A nation without air power never gets air control by its own roll.
  gPref[pref::kAirSorties] = -1;
  gScenario.SideNation[0] = gScenario.SideNation[1] = 72;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    RollAirControl();
    // Compares the whole word, so both sides' levels have to be 0.
    EXPECT_EQ(gAirControl, 0);
  }
}

}  // namespace
