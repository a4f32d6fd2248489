// A battle's place from set-up to map: the region pick chooses the place of the battle's date and
// nations, the mission summary names it, and the map generator receives its modifiers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/forces/battle_location.hpp"
#include "game/forces/region_choice.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "tests/game/campaign/kit_screen_fixture.hpp"

namespace {

std::vector<std::string> g_printed;

class BattlePlace : public kit_screen::KitScreenTest {
 protected:
  static void SetUpTestSuite() { WriteKit(); }
  static void TearDownTestSuite() { ForgetKit(); }

  void SetUp() override {
    StartScreen("battle place");
    ASSERT_FALSE(HasFatalFailure());
    UseKitPalette();
    ResetGameGlobals();
    gEditorMode = 0;
    gCamp = 0;
    gCampNum = 0;
    gWaterConditions = 0;
    gSettlementChoice = -1;
    gScenario.BattleLocationIndex = 999;
    gScenario.SideNation[0] = 12;  // U.S.Army
    gScenario.SideNation[1] = 11;  // Russia
    gScenario.SideMission[0] = 0;
    gScenario.SideMission[1] = 3;
    gScenario.BattleMonth = 6;
    gScenario.BattleYear = 85;
    g_printed.clear();
    SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
      g_printed.push_back(text != nullptr ? text : "");
    });
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    StopScreen();
  }
};

// The first seed from 1 on which the location choice of the battle gives a named town or city.
std::uint32_t SeedOfANamedTown() {
  for (std::uint32_t seed = 1; seed < 100000; ++seed) {
    SeedRandom(seed);
    ChooseBattleLocation(85, 6, 12, 11);
    if (gSettlementSize >= 5 && gLocationName[0] != '\0') return seed;
  }
  ADD_FAILURE() << "no seed gives a town";
  return 1;
}

TEST_F(BattlePlace, AUsArmyBattleAgainstRussiaIn1985IsFoughtInGermany) {
  const std::uint32_t seed = SeedOfANamedTown();
  // What the location choice alone gives on that seed.
  SeedRandom(seed);
  const int region = ChooseBattleLocation(85, 6, 12, 11);
  const std::string place = gLocationName;
  const int settlement = gSettlementSize;
  const int road = gRoadOverride;
  // A place of the central German front (or a town of it), never the Russian home region.
  EXPECT_TRUE(region == 9 || region == 38 || region == 63 || region == 35 || region == 227 ||
              region == 66 || region == 235 || region == 239)
      << region;

  SeedRandom(seed);
  PickBattleRegion();
  EXPECT_EQ(gScenario.RegionId, region);
  EXPECT_EQ(std::string(gScenario.BattleLocation), place);
  EXPECT_STREQ(gLocationName, "");
  EXPECT_EQ(gSettlementSize, settlement);
  // The mission summary names the place.
  EXPECT_NE(std::find(g_printed.begin(), g_printed.end(), place + " "), g_printed.end());
  const std::filesystem::path out = BATTLE_PLACE_PICTURES_DIR;
  std::filesystem::create_directories(out);
  std::string error;
  EXPECT_TRUE(WriteScreenPng((out / "mission_summary.png").string(), &error)) << error;

  // The map generator takes the place's modifiers: its settlement as the urbanisation level.
  gMaxX = 60;
  gMaxY = 50;
  GenerateMapForRegion(0);
  EXPECT_EQ(gSavedModifiers.SettlementSize, settlement);
  EXPECT_EQ(gSavedModifiers.RoadOverride, road);
  EXPECT_EQ(std::string(gSavedModifiers.LocationName), place);
  EXPECT_GE(gUrbanLevel, settlement);
  EXPECT_EQ(gSettlementSize, 0);  // consumed by the generation
}

}  // namespace
