// The scenario editor's set-up screen driven by scripted clicks: from the main menu to the
// scenario backed up on leaving, the date and visibility bounds, the map sides, the terrain
// button, the region picked again after a new nation, and the refusals.
#include "game/forces/scenario_editor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "datakit/interface_shapes.hpp"
#include "datakit/palette_file.hpp"
#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/save_container.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/orders/scenario_editor/scenario_editor_actions.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/palette_entries.hpp"
#include "tests/game/forces/kit_palette.hpp"
#include "tests/game/forces/scened_stand_ins.hpp"
#include "tests/shell/flow_screen_fixture.hpp"

namespace {

namespace fs = std::filesystem;

struct At {
  int x, y;
};
// Click positions of the editor's controls (a few pixels inside each).
constexpr At kExit{450, 425};
constexpr At kName{450, 355};
constexpr At kLockOrFree{57, 390};
constexpr At kSwapOrTourney{57, 425};
constexpr At kTerrain{57, 345};
constexpr At kDeploy1{238, 390};
constexpr At kPreviousYear{566, 317};
constexpr At kNextDecade{554, 305};
constexpr At kVisibilityUp{327, 315};
constexpr At kVisibilityDown{327, 327};
constexpr At kIsraelFlag{460, 157};
constexpr At kCanadaFlag{325, 41};
constexpr At kFranceFlag{190, 41};
constexpr At kPlayer2Flag{365, 315};
constexpr At kAssaultByPlayer1{380, 295};
constexpr At kTimedObjectives{430, 275};
constexpr At kEditMap{60, 323};
// The main menu's EDITOR and EXIT.
constexpr At kMenuEditor{464, 386};
constexpr At kMenuExit{464, 418};

class ScenarioEditorTest : public flow_screen_fixture::FlowScreenTest {
 protected:
  void SetUp() override {
    FlowScreenTest::SetUp();
    gDelaysEnabled = 0;
    previous_folder_ = gGameFolder;
    gGameFolder = dir_.path().string();
    gPref[pref::kMapWidth] = 40;
    gPref[pref::kMapHeight] = 30;
    WriteSettings(12, 7, 6, 85);  // U.S.Army and GB, June 1985
    gEditorMode = 1;
    scened_stand_ins::calls() = {};
    ASSERT_FALSE(menubut1_.empty());
    gMenuBut1 = ShapeHandle(menubut1_);
  }
  // The kit's button sheets, made once: the map and timed-objective buttons stand on
  // menubut1.shp.
  static void SetUpTestSuite() {
    FlowScreenTest::SetUpTestSuite();
    const test_support::TempDir kit;
    std::string error;
    ASSERT_TRUE(WriteKitInterfaceShapes(kit.path(), &error)) << error;
    menubut1_ = files::ReadWholeFile(kit.path() / "game data/graphics/menubut1.shp", 1 << 22).bytes;
  }
  void TearDown() override {
    gEditorMode = 0;
    gDelaysEnabled = 1;
    gGameFolder = previous_folder_;
    gMenuBut1 = {};
    FlowScreenTest::TearDown();
  }
  // The nations and date the editor reads from the configuration.
  void WriteSettings(int nation0, int nation1, int month, int year) {
    const std::string text = "[game]\nVTBPlayer0=" + std::to_string(nation0) +
                             "\nVTBPlayer1=" + std::to_string(nation1) +
                             "\nVTBScenarioMonth=" + std::to_string(month) +
                             "\nVTBScenarioYear=" + std::to_string(year) + "\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    ASSERT_TRUE(files::WriteFileAtomic(dir_.path() / "game data/Brixgame.ini", bytes).ok);
  }
  // Clicks the controls in turn, then EXIT, and runs the editor.
  static void Run(const std::vector<At>& clicks,
                  const std::vector<sal::ScriptedMessage>& tail = {}) {
    std::vector<sal::ScriptedMessage> script;
    for (const At& c : clicks) script.push_back(Click(c.x, c.y));
    script.insert(script.end(), tail.begin(), tail.end());
    script.push_back(Click(kExit.x, kExit.y));
    Script(script);
    RunScenarioEditorSetup();
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  }
  fs::path Backup(const char* extension) const {
    return dir_.path() / "scenarios" / (std::string("vtscn999") + extension);
  }
  std::string previous_folder_;
  static inline std::vector<std::uint8_t> menubut1_;
  static bool Printed(const std::string& text) {
    for (const std::string& t : texts()) {
      if (t.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(ScenarioEditorTest, EditorFromTheMainMenuBacksTheScenarioUpWhenItCloses) {
  gEditorMode = 0;
  std::vector<sal::ScriptedMessage> script = {Click(kMenuEditor.x, kMenuEditor.y),
                                              Click(kName.x, kName.y)};
  for (char c : std::string("Hill 204 north of the river crossing\r")) script.push_back(Key(c));
  script.push_back(Click(kVisibilityUp.x, kVisibilityUp.y));
  script.push_back(Click(kExit.x, kExit.y));
  script.push_back(Click(kMenuExit.x, kMenuExit.y));
  Script(script);
  RunMainMenu();
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_TRUE(Printed("Backing up Scenario to Auto-Save Slot no. 999"));
  // The editor mode and the view of both sides' objects end with the editor.
  EXPECT_EQ(gEditorMode, 0);
  EXPECT_EQ(gShowAllObjects, 0);

  ASSERT_TRUE(fs::exists(Backup(".dat")));
  ReadScenarioComment(kAutosaveScenarioSlot);
  EXPECT_STREQ(gScenarioComment, "AUTOSAVED SCENARIO");
  // The file holds the scenario as the editor left it: named (30 characters kept), stored
  // before the first turn as a designed scenario.
  gScenario = ScenarioRec{};
  ASSERT_TRUE(LoadGameFile(kSaveScenario, kAutosaveScenarioSlot, 0, nullptr));
  EXPECT_STREQ(gScenario.BattleLocation, "Hill 204 north of the river cr");
  EXPECT_EQ(gScenario.CurrentTurn, 0);
  EXPECT_EQ(gScenario.BattleFlowState, 3);
  EXPECT_EQ(gScenario.ScenarioBattle, 1);
  EXPECT_EQ(gScenario.Visibility, 71);
  EXPECT_EQ(gScenario.BattleLength, 27);
}

// The main menu's wide minimum button width is its own: the screens it opens (and the BUY UNITS
// screen, whose text buttons stand 99 pixels apart) draw their buttons at their own widths.
TEST_F(ScenarioEditorTest, TheMainMenusButtonWidthStaysWithTheMainMenu) {
  gEditorMode = 0;
  static int g_widest = -1;
  g_widest = -1;
  SetFrameHook([](int) {
    if (gEditorMode != 0) g_widest = std::max<int>(g_widest, gMinButtonWidth);
  });
  Script({Click(kMenuEditor.x, kMenuEditor.y), Click(kExit.x, kExit.y),
          Click(kMenuExit.x, kMenuExit.y)});
  RunMainMenu();
  SetFrameHook(nullptr);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_EQ(g_widest, 0);
}

TEST_F(ScenarioEditorTest, EntryStateAndWhatLeavingRestores) {
  gScenario.TimedObjectiveValue = 12;
  gScenario.ObjectiveX[5] = 33;
  gMineBuy2[1] = 4;
  Run({});
  EXPECT_EQ(gScenario.SideMission[0], 1);
  EXPECT_EQ(gScenario.SideMission[1], 1);
  EXPECT_EQ(gScenario.TimedObjectiveValue, 0);
  EXPECT_EQ(gScenario.ObjectiveX[5], 0);
  EXPECT_EQ(gMineBuy2[1], 0);
  EXPECT_EQ(gCompBuy, 0x0100);
  EXPECT_EQ(gCompDeploy, 0x0100);
  EXPECT_EQ(gComputerSide, 1);
  EXPECT_EQ(gEmail.PlayerControlSet, 1);
  EXPECT_EQ(gMaxX, 40);
  EXPECT_EQ(gMaxY, 200);  // whatever the preference says
  EXPECT_EQ(gMapSidesLocked, 0);
  EXPECT_EQ(gScenario.ScenarioBattle, 0);
  // With no units at all the back-up is still written.
  EXPECT_EQ(CountUnits(-1), 0);
  EXPECT_TRUE(fs::exists(Backup(".dat")));
  EXPECT_TRUE(fs::exists(Backup(".cmt")));
}

TEST_F(ScenarioEditorTest, DatesWrapVisibilityStopsAtNinetyTimedObjectivesStepByThree) {
  struct Case {
    int month, year;
    std::vector<At> clicks;
    int want_year;
  };
  const Case cases[] = {
      {1, 46, {kPreviousYear}, 125},
      {6, 120, {kNextDecade}, 46},
      {6, 85, {kNextDecade, kPreviousYear}, 94},
  };
  for (const Case& c : cases) {
    WriteSettings(12, 7, c.month, c.year);
    Run(c.clicks);
    EXPECT_EQ(gScenario.BattleYear, c.want_year) << c.year;
  }
  Run({kTimedObjectives, kTimedObjectives});
  EXPECT_EQ(gScenario.TimedObjectiveValue, 6);
  Run(std::vector<At>(25, kVisibilityUp));
  EXPECT_EQ(gScenario.Visibility, 90);
  Run(std::vector<At>(3, kVisibilityDown));
  EXPECT_EQ(gScenario.Visibility, 67);
}

TEST_F(ScenarioEditorTest, MapSidesSwapOnlyWhileFreeAndTerrainCycles) {
  // Swap exchanges the edges and locks them; a second press of the same place is Tourney, and
  // unlocking lets the sides be swapped back.
  Run({});
  const int edge0 = gScenario.SideMapEdge[0];
  Run({kSwapOrTourney});
  EXPECT_EQ(gScenario.SideMapEdge[0], 1 - edge0);
  EXPECT_EQ(gScenario.SideMapEdge[1], edge0);
  Run({kSwapOrTourney, kLockOrFree, kSwapOrTourney});
  EXPECT_EQ(gScenario.SideMapEdge[0], edge0) << "swapped twice";
  EXPECT_EQ(gMapSidesLocked, 0);  // cleared on leaving

  // The terrain button starts on summer and runs desert, winter, summer.
  const int seasons[] = {0, 2, 1, 0};
  for (int presses = 1; presses <= 4; ++presses) {
    Run(std::vector<At>(static_cast<std::size_t>(presses), kTerrain));
    EXPECT_EQ(gScenario.TerrainSeason, seasons[presses - 1]) << presses;
  }
}

TEST_F(ScenarioEditorTest, ANewNationPicksTheRegionAgainExceptIsraelAndFrance) {
  struct Case {
    std::vector<At> clicks;
    bool picked_again;
    int nation0, nation1;
  };
  const Case cases[] = {
      {{kIsraelFlag}, false, 4, 7},
      {{kPlayer2Flag, kFranceFlag}, false, 12, 6},
      {{kCanadaFlag}, true, 30, 7},
      {{kAssaultByPlayer1}, false, 12, 7},
  };
  for (const Case& c : cases) {
    gSavedModifiers.Savannah = 7;  // the pick again clears the generator's kept copy
    Run(c.clicks);
    EXPECT_EQ(gSavedModifiers.Savannah == 0, c.picked_again) << c.nation0;
    EXPECT_EQ(gScenario.SideNation[0], c.nation0);
    EXPECT_EQ(gScenario.SideNation[1], c.nation1);
  }
  EXPECT_EQ(gScenario.SideMission[0], 0);
  EXPECT_EQ(gScenario.SideMission[1], 3);
}

TEST_F(ScenarioEditorTest, EditOpensTheMapEditScreenWithoutDesertGroundInWinter) {
  Run({kEditMap});
  EXPECT_EQ(scened_stand_ins::calls().map_edit_screen, 1);
  // Winter: the generator's kept savannah flag is cleared before the map edit screen opens.
  gSavedModifiers.Savannah = 1;
  Run({kTerrain, kTerrain, kEditMap});
  EXPECT_EQ(scened_stand_ins::calls().map_edit_screen, 2);
  EXPECT_EQ(gSavedModifiers.Savannah, 0);
}

TEST_F(ScenarioEditorTest, DeployingASideWithoutUnitsOnlyTellsSo) {
  Run({kDeploy1});
  EXPECT_TRUE(Printed("You cannot deploy this player until you buy him some troops!"));
  EXPECT_EQ(CountUnits(-1), 0);
}

TEST_F(ScenarioEditorTest, AFailedBackUpWritesNoComment) {
  // A file where the scenarios folder should be: the save fails, the editor still leaves.
  fs::remove_all(dir_.path() / "scenarios");
  ASSERT_TRUE(files::WriteFileAtomic(dir_.path() / "scenarios", std::vector<std::uint8_t>{1}).ok);
  Run({});
  EXPECT_FALSE(fs::exists(Backup(".cmt")));
  EXPECT_EQ(gMaxY, 200);
}

TEST_F(ScenarioEditorTest, PictureOfTheScreen) {
  UseKitPalette();
  // The screen as it stands when the back-up notice goes up over it.
  SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
    if (text == nullptr || std::strstr(text, "Backing up") == nullptr) return;
    const fs::path out = SCENARIO_EDITOR_PICTURES_DIR;
    fs::create_directories(out);
    std::string error;
    EXPECT_TRUE(WriteScreenPng((out / "scenario_editor.png").string(), &error)) << error;
  });
  gScenario.TimedObjectiveValue = 9;
  Run({kSwapOrTourney, kTerrain, kAssaultByPlayer1, kCanadaFlag});
  EXPECT_TRUE(fs::exists(fs::path(SCENARIO_EDITOR_PICTURES_DIR) / "scenario_editor.png"));
}

}  // namespace
