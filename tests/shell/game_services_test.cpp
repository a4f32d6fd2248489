// The game's one installer of the rules' screen hooks and the save container's services.
#include "game/program/game_services.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/computer_reactions.hpp"
#include "game/ai/computer_turn.hpp"
#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/shell/animations.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/battle_screen_hooks.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/map_view.hpp"
#include "tests/shell/toolkit_fixture.hpp"

namespace {

// Keeps the pane beside the text, so a test can check where a line was printed as well as what it
// said. It is global because the draw hook captures nothing.
std::vector<std::pair<std::string, PaneHandle>> g_printed;

// The installers write to global tables that other tests in the same program share. Two of those
// tables are copied and put back whole; the screen hooks are emptied instead, so nothing installed
// here stays behind.
class GameServicesTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // Copied before a test touches them, since the tests overwrite both tables, first with empty
    // or default ones and then through the installer.
    kept_ = gDataServices;
    kept_computer_ = gComputerHooks;
    g_printed.clear();
    SetTextDrawHook([](PaneHandle pane, int, int, TextColourTable, const char* text) {
      // Null text is stored as an empty string, so the draw still counts as a print.
      g_printed.emplace_back(text != nullptr ? text : "", pane);
    });
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    RemoveBattleScreenHooks();
    gComputerTurnScreen = ComputerTurnScreen{};
    gArtilleryScreenHooks = ArtilleryScreenHooks{};
    gDataServices = kept_;
    gComputerHooks = kept_computer_;
    ToolkitTest::TearDown();
  }
  DataServices kept_;
  ComputerHooks kept_computer_;
};

TEST_F(GameServicesTest, EveryHookAndServiceIsInstalled) {
  // Starts from an empty table, so an entry found set afterwards must come from the installer and
  // not from earlier set-up.
  gDataServices = DataServices{};
  InstallGameServices();
  EXPECT_NE(gBattleMessageHook, nullptr);
  EXPECT_NE(gBattleScreenHooks.AnimateShot, nullptr);
  EXPECT_NE(gHoverServices.PrintHexTerrain, nullptr);
  EXPECT_NE(gHoverServices.GunsightOnUnit, nullptr);
  EXPECT_NE(gComputerTurnScreen.show_panel, nullptr);
  EXPECT_NE(gComputerTurnScreen.pump, nullptr);
  EXPECT_NE(gComputerTurnScreen.show_message, nullptr);
  EXPECT_NE(gComputerTurnScreen.screen_key, nullptr);
  // The three hooks can share a loop because they have the same type, which the braced list
  // requires.
  for (auto hook : {gArtilleryScreenHooks.PrepareScreen, gArtilleryScreenHooks.StopAnimations,
                    gArtilleryScreenHooks.RunAnimations}) {
    EXPECT_NE(hook, nullptr);
  }
  EXPECT_NE(gArtilleryScreenHooks.CentreMapOn, nullptr);
  EXPECT_NE(gArtilleryScreenHooks.AnimateExplosion, nullptr);
  EXPECT_NE(gArtilleryScreenHooks.SetFrameHooks, nullptr);
  EXPECT_NE(gDataServices.RebuildUnitCaches, nullptr);
  EXPECT_NE(gDataServices.RepairFormationsAndLeaders, nullptr);
  EXPECT_NE(gDataServices.AssignSideUniformSets, nullptr);
  EXPECT_NE(gDataServices.ResetAllOpFireFilters, nullptr);
  EXPECT_NE(gDataServices.ClearMap, nullptr);
  EXPECT_NE(gDataServices.DeleteSideUnits, nullptr);
  // A data service already in place is kept.
  static int cleared = 0;
  // The counter is static so that a lambda without captures can reach it. Had the second install
  // replaced this entry, the call below would run another routine and the count would stay 0.
  gDataServices.ClearMap = [] { ++cleared; };
  InstallGameServices();
  gDataServices.ClearMap();
  EXPECT_EQ(cleared, 1);
  // The save container asks the battle flow's bytes who plays a side.
  ASSERT_NE(gDataServices.IsSideComputer, nullptr);
  // The two sides get opposite values, so a service that gave one fixed answer would fail one of
  // the checks.
  gSideIsComputer[0] = 0;
  gSideIsComputer[1] = 1;
  EXPECT_FALSE(gDataServices.IsSideComputer(0));
  EXPECT_TRUE(gDataServices.IsSideComputer(1));
}

// Until the computer player installs its table the rules see no reaction and no enemy; the services
// installer hands every entry to the computer player's own routine.
TEST_F(GameServicesTest, TheComputerPlayersHooksGoFromQuietDefaultsToItsRoutines) {
  gComputerHooks = DefaultComputerHooks();
  // Begins at 7 so that the -1 below proves the default routine wrote to it. The range 999 comes
  // back together with that -1 when there is no enemy, and a null pointer is accepted in place of
  // the variable.
  std::int16_t enemy = 7;
  EXPECT_EQ(gComputerHooks.nearest_visible_enemy(0, &enemy), 999);
  EXPECT_EQ(enemy, -1);
  EXPECT_EQ(gComputerHooks.nearest_visible_enemy(0, nullptr), 999);
  EXPECT_EQ(gComputerHooks.nearest_enemy_range(0), 999);
  EXPECT_EQ(gComputerHooks.score_vehicles_near_unit(0, 1, 1), 0);
  EXPECT_FALSE(gComputerHooks.has_anti_radiation_missile(0));
  // Nothing is checked after these two calls; the test only needs the default entries to be
  // callable and to return.
  gComputerHooks.call_artillery_on_hex(1, 1, 75, 0);
  gComputerHooks.poll_turn_keys();

  InstallGameServices();
  // Compares addresses, not behaviour. Both sides name the same symbol, so the check holds
  // whichever definition of the routine was linked.
  EXPECT_EQ(gComputerHooks.call_artillery_on_hex, &CallComputerArtilleryOnHex);
  EXPECT_EQ(gComputerHooks.score_vehicles_near_unit, &ScoreVehiclesNearUnit);
  EXPECT_EQ(gComputerHooks.has_anti_radiation_missile, &HasAntiRadiationMissile);
  EXPECT_EQ(gComputerHooks.nearest_enemy_range, &GetNearestEnemyRange);
  EXPECT_EQ(gComputerHooks.nearest_visible_enemy, &FindNearestVisibleEnemy);
  EXPECT_EQ(gComputerHooks.poll_turn_keys, &PollComputerTurnKeys);
}

TEST_F(GameServicesTest, TheComputerTurnPrintsOnTheMessagePaneAndZoomsRoundTheLevels) {
  InstallComputerTurnScreen();
  // With -1 for the unit the message is still printed, and it must be the last text drawn.
  gComputerTurnScreen.show_message(-1, "Delay Length 2");
  ASSERT_FALSE(g_printed.empty());
  EXPECT_EQ(g_printed.back().first, "Delay Length 2");
  EXPECT_EQ(g_printed.back().second, gPane[kPaneMessage]);
  // A unit number outside the table centres nothing and is not read.
  gComputerTurnScreen.show_message(5000, "x");
  EXPECT_EQ(g_printed.back().first, "x");

  // Round the levels; a 640-pixel screen has no level 5.
  SetZoomLevel(3);
  // From level 3 the three presses give 4, 0 and 1, so the second one is the step that wraps.
  gComputerTurnScreen.screen_key('z');
  EXPECT_EQ(gZoomLevel, 4);
  gComputerTurnScreen.screen_key('z');
  EXPECT_EQ(gZoomLevel, 0);
  gComputerTurnScreen.screen_key('z');
  EXPECT_EQ(gZoomLevel, 1);
}

TEST_F(GameServicesTest, AnExplosionOutOfViewQueuesNothing) {
  InstallArtilleryScreenHooks();
  // Negative in both coordinates, so it lies off the map as well as out of view.
  gArtilleryScreenHooks.AnimateExplosion(-5, -5, 1513, 1, 0);
  // The row is the first one in view, so only the column can rule this one out. Columns in view
  // run from gViewOriginX to gViewOriginX + gViewColumns - 1, which puts this hex four past the
  // last; taking it from the view keeps that true at any zoom.
  gArtilleryScreenHooks.AnimateExplosion(gViewOriginX + gViewColumns + 3, gViewOriginY, 1513, 1, 0);
  EXPECT_EQ(ActiveAnimationCount(), 0);
}

}  // namespace
