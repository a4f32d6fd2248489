// The editor's start-up keys and arrow keys, the main menu's date buttons, and the MAP GENERATOR
// screen's value rules and season button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/campaign/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/mapgen/generator_screen.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/shell/input_state.hpp"
#include "mapeditor/main_menu.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/mapeditor/editor_fixture.hpp"

namespace {

using editor_fixture::EditorTest;

class MenuTest : public EditorTest {};

TEST_F(MenuTest, MonthsAndYearsWrapToTheOtherEnd) {
  struct Case {
    int month, year, monthStep, yearStep, month2, year2;
  };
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

TEST_F(MenuTest, GeneratorValuesAreStoredByEachButtonsRule) {
  MapGeneratorValues v{};
  LoadMapGeneratorValues(v);
  struct Case {
    int id;
    std::int32_t typed;
    int stored;
  };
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
  for (const Case c : {Case{9, -5, 255}, Case{9, 9, 5}, Case{9, 3, 3}, Case{12, 20, 15},
                       Case{13, 0, 1}, Case{8, -3, 0}, Case{8, 5000, 999}, Case{17, -4, -4},
                       Case{18, -7, -7}, Case{18, 1200, 999}, Case{24, 9, 7}}) {
    StoreMapGeneratorValue(v, c.id, c.typed);
    EXPECT_EQ(stored(c.id), c.stored) << "button " << c.id << " typed " << c.typed;
  }
  StoreMapGeneratorValue(v, 27, 1);
  EXPECT_EQ(v.Arid, 1);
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
  v.Arid = 1;
  v.Savannah = 1;
  GenerateFromValues(v);
  EXPECT_EQ(gSavedModifiers.Arid, 0);
  EXPECT_EQ(gSavedModifiers.Savannah, 0);
  SetMapGeneratorSeason(1, 1);
  EXPECT_EQ(gScenario.TerrainTheme, 3);
  EXPECT_EQ(gJungle, 1);
  SetMapGeneratorSeason(7, 0);  // no such season: nothing changes
  EXPECT_EQ(gScenario.TerrainSeason, 1);
}

TEST_F(MenuTest, HeldArrowKeysLeaveOneScrollStep) {
  for (int& c : gArrowCount) c = 0;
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
  std::ofstream(ini) << "[game]\nVTBScenarioYear=47\nScrollSpeed=900\nVTBPlayer0=3\n";
  gGameFolder = files::GameRoot().string();
  ReadEditorGameSettings();
  EXPECT_EQ(gScenario.BattleYear, 49);
  EXPECT_EQ(gGameSettings.scroll_speed, 100);
  EXPECT_EQ(gGameSettings.scroll_sensitivity, 10);
  EXPECT_EQ(gScenario.SideNation[0], 3);
  EXPECT_EQ(gScenario.SideNation[1], 11);
  std::filesystem::remove(ini);
}

TEST_F(MenuTest, MapWidthAndHeightPreferencesOutsideTheirRangeGiveTheLargestMap) {
  struct Case {
    int width, height, x, y;
  };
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
