// The editor's start-up keys and arrow keys, the main menu's date buttons, and the MAP GENERATOR
// screen's value rules and season button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/orders/map_editor/generator_screen.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "mapeditor/main_menu.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"
#include "tests/mapeditor/editor_fixture.hpp"

namespace {

using editor_fixture::EditorTest;

class MenuTest : public EditorTest {};

TEST_F(MenuTest, MonthsAndYearsWrapToTheOtherEnd) {
  struct Case {
    int month, year, monthStep, yearStep, month2, year2;
  };
  // A step past either end lands on the opposite end and carries nothing over: year 115 plus 10
  // gives 46, not 50 or so, and 46 minus 10 gives 120. A month step from 12 to 1 leaves the year
  // alone.
  for (const Case c :
       {Case{1, 80, -1, 0, 12, 80}, Case{12, 80, 1, 0, 1, 80}, Case{5, 46, 0, -1, 5, 120},
        Case{5, 46, 0, -10, 5, 120}, Case{5, 120, 0, 1, 5, 46}, Case{5, 115, 0, 10, 5, 46},
        Case{5, 99, 0, 1, 5, 100}}) {
    gScenario.BattleMonth = static_cast<std::uint8_t>(c.month);
    gScenario.BattleYear = static_cast<std::uint8_t>(c.year);
    if (c.monthStep != 0) StepEditorMonth(c.monthStep);
    if (c.yearStep != 0) StepEditorYear(c.yearStep);
    EXPECT_EQ(gScenario.BattleMonth, c.month2) << c.month << "/" << c.year;
    EXPECT_EQ(gScenario.BattleYear, c.year2) << c.month << "/" << c.year;
  }
}

// The limits differ by button, so one common clamp would break some of them: button 8 raises -3 to
// 0, while 17 and 18 keep negative values.
TEST_F(MenuTest, GeneratorValuesAreStoredByEachButtonsRule) {
  MapGeneratorValues v{};
  LoadMapGeneratorValues(v);
  struct Case {
    int id;
    std::int32_t typed;
    int stored;
  };
  // Some buttons write to the values record and others straight to globals, so the lambda knows
  // where to look. The default result matches no expected value, which makes an unlisted id fail.
  auto stored = [&](int id) -> int {
    switch (id) {
      case 9:
        return gRoadCode;
      case 12:
        return v.MaxHillHeight;
      case 13:
        return v.HillBaseSize;
      case 8:
        return v.Urbanisation;
      case 17:
        return v.Rough;
      case 18:
        return gFieldsLevel;
      case 24:
        return gTerrainModCode;
      default:
        return -12345;
    }
  };
  // Button 9 stores -5 as 255 but limits 9 to 5; button 13 lifts 0 to 1, and button 18 cuts 1200
  // to 999.
  for (const Case c : {Case{9, -5, 255}, Case{9, 9, 5}, Case{9, 3, 3}, Case{12, 20, 15},
                       Case{13, 0, 1}, Case{8, -3, 0}, Case{8, 5000, 999}, Case{17, -4, -4},
                       Case{18, -7, -7}, Case{18, 1200, 999}, Case{24, 9, 7}}) {
    StoreMapGeneratorValue(v, c.id, c.typed);
    EXPECT_EQ(stored(c.id), c.stored) << "button " << c.id << " typed " << c.typed;
  }
  StoreMapGeneratorValue(v, 27, 1);
  EXPECT_EQ(v.Arid, 1);
  // Arid and savannah exclude each other, so switching savannah on clears arid. The value 7 does
  // not count as on and stores 0.
  StoreMapGeneratorValue(v, 28, 1);
  EXPECT_EQ(v.Savannah, 1);
  EXPECT_EQ(v.Arid, 0);
  StoreMapGeneratorValue(v, 28, 7);
  EXPECT_EQ(v.Savannah, 0);
}

TEST_F(MenuTest, WinterWritesTheClimateByteAndGeneratesWithoutAridOrSavannah) {
  gScenario.RegionId = 62;
  SetMapGeneratorSeason(2, 0);
  EXPECT_EQ(gScenario.TerrainSeason, 2);
  EXPECT_EQ(gBattleRegion[62].Climate, 99);
  MapGeneratorValues v{};
  LoadMapGeneratorValues(v);
  // Both flags are set by hand here, past the button rule, to show that generating in winter drops
  // them itself.
  v.Arid = 1;
  v.Savannah = 1;
  GenerateFromValues(v);
  EXPECT_EQ(gSavedModifiers.Arid, 0);
  EXPECT_EQ(gSavedModifiers.Savannah, 0);
  // The second argument selects the jungle variant, which sets theme 3 along with the jungle flag.
  SetMapGeneratorSeason(1, 1);
  EXPECT_EQ(gScenario.TerrainTheme, 3);
  EXPECT_EQ(gJungle, 1);
  SetMapGeneratorSeason(7, 0);  // no such season: nothing changes
  EXPECT_EQ(gScenario.TerrainSeason, 1);
}

// The main menu's buttons as the first pass drew them, and its pane's place on the screen.
struct ShownButton {
  // Holds copies of the button fields, so the checks can run after the menu has ended without
  // touching its list.
  int id, x0, y0, x1, y1;
  bool centred;
  ButtonDrawHook hook;
};
// The window procedure is a plain function and cannot capture test variables, so it shares these
// globals with the test, which resets them for each screen size.
std::vector<ShownButton> g_shown;
int g_paneX = 0, g_paneY = 0, g_messages = 0;

// Takes the menu as drawn at the second message, then clicks the middle of EXIT where it shows; a
// menu still running a few messages later is stopped by taking the system layer down.
std::intptr_t ClickExitOfShownMenu(std::uint32_t message, std::uintptr_t w, std::intptr_t l) {
  // The first message comes in the pump step before the first pass draws.
  if (++g_messages == 2) {
    // Labels are skipped, since the checks concern the buttons.
    for (const ButtonRec* b = gScreenMenu.first; b != nullptr; b = b->next) {
      if (b->state == kButtonLabel) continue;
      g_shown.push_back({b->id, b->x0, b->y0, b->x1, b->y1, b->centred != 0, b->drawHook});
      if (b->id == 2) {
        // Button places are relative to the pane, while a click carries screen coordinates. At 800
        // x 600 the pane starts at (80, 60), so a button edge at x 270 shows at x 350.
        sal::SalPostMessage(
            sal::kWmLButtonDown, 0,
            sal::PackPoint(g_paneX + (b->x0 + b->x1) / 2, g_paneY + (b->y0 + b->y1) / 2));
      }
    }
  } else if (g_messages > 5) {
    // From the sixth message on the click has evidently not worked; stopping the system layer ends
    // the loop, and the test sees that as a failure instead of hanging.
    sal::SalShutDown();
  }
  // Passing everything on keeps the editor's normal handling, without which the posted click would
  // have no effect.
  return EditorWindowProc(message, w, l);
}

// At each screen size the main menu stands centred, its season label centred on its button like
// the others, "Edit map" inside the background's framed well below the glass (y 296 to 336) and
// not across its edge, EXIT under the well; a click on EXIT where it shows ends the menu.
TEST_F(MenuTest, TheMainMenuLaysItsButtonsClearOfTheWellAndEndsOnAClickOnExit) {
  for (const auto& size : {std::pair{640, 480}, {800, 600}, {1024, 768}}) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    gConfiguredScreenWidth = gDesktopWidth = size.first;
    gConfiguredScreenHeight = gDesktopHeight = size.second;
    ComputeScreenLayout(0);
    CreateDrawingBuffers();
    // The menu pane is 640 x 480 and centred: its corner is (0, 0), (80, 60) and (192, 144) for
    // the three sizes.
    g_paneX = (size.first - 640) / 2;
    g_paneY = (size.second - 480) / 2;
    g_shown.clear();
    g_messages = 0;
    sal::SalSetWindowProc(ClickExitOfShownMenu);
    // Eight harmless mouse moves keep the menu's loop supplied with messages, enough to reach both
    // the second one, which takes the picture, and the sixth, which stops a stuck menu.
    sal::SalScriptInput(std::vector<sal::ScriptedMessage>(8, {sal::kWmMouseMove, 0, 0}));
    RunMapEditorMainMenu();
    EXPECT_TRUE(sal::SalIsUp()) << "the click on EXIT did not end the menu";
    if (!sal::SalIsUp()) {
      // The emergency stop took the layer down; start it again so the remaining sizes can still be
      // tested.
      ASSERT_TRUE(sal::SalStartUp("map editor", nullptr));
    }
    sal::SalSetWindowProc(EditorWindowProc);
    sal::SalScriptInput({});
    EXPECT_EQ(gPane[kPaneScreen]->x0, g_paneX);
    EXPECT_EQ(gPane[kPaneScreen]->y0, g_paneY);

    // Returns a pointer into the recorded list, good until the list changes, or null for a button
    // that was not drawn.
    auto find = [](int id) -> const ShownButton* {
      for (const ShownButton& b : g_shown) {
        if (b.id == id) return &b;
      }
      return nullptr;
    };
    const ShownButton* season = nullptr;
    // The season button's id depends on the season, so whichever of the three was drawn is taken.
    for (int id : {10, 11, 12}) {
      if (find(id) != nullptr) season = find(id);
    }
    ASSERT_NE(season, nullptr);
    EXPECT_TRUE(season->centred);
    EXPECT_EQ(season->hook, &UseTextColourScheme1);
    const ShownButton* edit = find(1);
    const ShownButton* exit = find(2);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_GE(edit->y0, 296);
    EXPECT_LE(edit->y1, 336);
    EXPECT_GE(exit->y0, 336);
    // EXIT stands one 40-pixel row below "Edit map", which places it under the well.
    EXPECT_EQ(exit->y0 - edit->y0, 40);
    for (const auto& [id, y] : {std::pair{3, 120}, {22, 250}}) {
      ASSERT_NE(find(id), nullptr) << id;
      EXPECT_EQ(find(id)->y0, y) << id;
    }
    for (int id : {1, 2, 3, 22, season->id}) EXPECT_EQ(find(id)->x0, 270) << id;
  }
  // The graphics are shared by the whole test program, so return to the 800 x 600 they were
  // started with and rebuild layout and buffers in the same order as above.
  gConfiguredScreenWidth = gDesktopWidth = 800;
  gConfiguredScreenHeight = gDesktopHeight = 600;
  ComputeScreenLayout(0);
  CreateDrawingBuffers();
}

TEST_F(MenuTest, HeldArrowKeysLeaveOneScrollStep) {
  // The counters are global and survive between tests, so they are cleared both before and after.
  for (int& c : gArrowCount) c = 0;
  // Key repeat sends many key-down messages; the count stays at 1 so that the map does not scroll
  // on after the key is released. Once the step is used up, the next message sets it again.
  for (int i = 0; i < 5; ++i) EditorWindowProc(sal::kWmKeyDown, sal::kVkRight, 0);
  EXPECT_EQ(gArrowCount[kArrowRight], 1);
  EXPECT_EQ(gLastKey, sal::kVkRight & 0xFF);
  gArrowCount[kArrowRight] = 0;
  EditorWindowProc(sal::kWmKeyDown, sal::kVkRight, 0);
  EXPECT_EQ(gArrowCount[kArrowRight], 1);
  for (int& c : gArrowCount) c = 0;
}

TEST_F(MenuTest, TheEditorReadsItsOwnGameKeys) {
  const std::filesystem::path ini = files::Resolve("game data/BRIXGAME.INI");
  std::filesystem::create_directories(ini.parent_path());
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is read.
  std::ofstream(ini) << "[game]\nVTBScenarioYear=47\nScrollSpeed=900\nVTBPlayer0=3\n";
  // The folder has to be set before the settings are read from it.
  gGameFolder = files::GameRoot().string();
  ReadEditorGameSettings();
  EXPECT_EQ(gScenario.BattleYear, 49);
  // 900 is cut to 100. The file has no sensitivity and no second player, so 10 and 11 are what
  // missing keys leave.
  EXPECT_EQ(gGameSettings.scroll_speed, 100);
  EXPECT_EQ(gGameSettings.scroll_sensitivity, 10);
  EXPECT_EQ(gScenario.SideNation[0], 3);
  EXPECT_EQ(gScenario.SideNation[1], 11);
  // The game root is shared by the tests, so the settings file must not stay behind for the next
  // one.
  std::filesystem::remove(ini);
}

TEST_F(MenuTest, MapWidthAndHeightPreferencesOutsideTheirRangeGiveTheLargestMap) {
  struct Case {
    int width, height, x, y;
  };
  // Too small is treated like too large: 10 x 10 gives 160 x 200, not the smallest map, while 80 x
  // 60 is kept as it is.
  for (const Case c : {Case{10, 10, 160, 200}, Case{170, 210, 160, 200}, Case{80, 60, 80, 60}}) {
    gPref[pref::kMapWidth] = static_cast<std::int16_t>(c.width);
    gPref[pref::kMapHeight] = static_cast<std::int16_t>(c.height);
    InitStartMapAndHeader();
    EXPECT_EQ(gMaxX, c.x);
    EXPECT_EQ(gMaxY, c.y);
  }
  gMaxX = 60;
  gMaxY = 50;
}

}  // namespace
