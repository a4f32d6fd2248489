// Pictures of generated maps for several regions and seasons, drawn by the map view at a near and
// a far zoom level and written as PNGs beside the test for a person to look at. The test checks
// that each picture covers the map pane with terrain.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "bench/map_scene.hpp"
#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/random.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/gfx8/buffers.hpp"
#include "tests/game/mapgen/mapgen_stand_ins.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

struct Picture {
  const char* name;
  int region;
  int season;
  int month;
  int theme;
  int width;
  int height;
};

constexpr Picture kPictures[] = {
    {"normandy_summer", 62, 1, 7, 2, 80, 60}, {"ardennes_winter", 66, 2, 12, 2, 100, 80},
    {"tobruk_desert", 142, 0, 6, 0, 80, 60},  {"burma_jungle", 76, 1, 8, 3, 80, 60},
    {"berlin_city", 56, 1, 4, 2, 100, 80},    {"cassino_autumn", 239, 1, 10, 2, 80, 60},
};

TEST(GeneratedMapPictures, RegionsAndSeasonsDrawAsBattleMaps) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(map_scene::StartGraphics(dir.path(), 800, 600, &error)) << error;
  InitMemoryPool(8 << 20);
  const std::filesystem::path out = MAP_PICTURES_DIR;
  std::filesystem::create_directories(out);
  for (const Picture& p : kPictures) {
    mapgen_stand_ins::Reset();
    gBattleRegion[p.region].RoadCode = 2;
    gBattleRegion[p.region].RiverTrees = 10;
    gBattleRegion[p.region].Lakes = 3;
    gFeatureChance = 60;
    gMaxX = p.width;
    gMaxY = p.height;
    gScenario.RegionId = static_cast<std::int16_t>(p.region);
    gScenario.TerrainSeason = static_cast<std::uint8_t>(p.season);
    gScenario.BattleMonth = static_cast<std::uint8_t>(p.month);
    gScenario.TerrainTheme = static_cast<std::uint8_t>(p.theme);
    SeedRandom(1234);
    GenerateMapForRegion(0);
    for (int level : {1, 4}) {
      SetZoomLevel(level);
      CentreMapOn(gMaxX / 2, gMaxY / 2, 0, 2);
      RedrawMap(0, 2);
      char name[64];
      std::snprintf(name, sizeof name, "%s_zoom%d.png", p.name, level);
      EXPECT_TRUE(WriteScreenPng((out / name).string(), &error)) << error;
      const gfx8::ClipRect clip = gfx8::PaneClip(gPane[kPaneMap]);
      // The map covers the pane (few pixels stay black) and is drawn in more than one colour
      // (a snowfield has few).
      std::set<int> colours;
      long black = 0;
      long total = 0;
      for (auto y = clip.top; y <= clip.bottom; y += 3) {
        for (auto x = clip.left; x <= clip.right; x += 3) {
          const int c = *clip.At(x, y);
          colours.insert(c);
          black += c == 0;
          ++total;
        }
      }
      EXPECT_GT(colours.size(), 2u) << name;
      EXPECT_LT(black * 20, total) << name;
    }
  }
  FreeMemoryPool();
  map_scene::StopGraphics();
}

}  // namespace
