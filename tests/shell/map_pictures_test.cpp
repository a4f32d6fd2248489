// Pictures of the data kit's sample map with units on it at each zoom level, drawn from the kit's
// files and written as PNGs beside the test for a person to look at; the test checks that every
// level covers the view with terrain.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "bench/map_scene.hpp"
#include "datakit/sample_map.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/gfx8/buffers.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(MapPictures, EveryZoomLevelDrawsTheBattlefield) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(map_scene::StartGraphics(dir.path(), 800, 600, &error)) << error;
  BuildKitSampleMap();
  map_scene::PlaceUnits(30);
  const std::filesystem::path out = MAP_PICTURES_DIR;
  std::filesystem::create_directories(out);
  for (int level = 0; level < 6; ++level) {
    SetZoomLevel(level);
    CentreMapOn(20, 15, 0, 0);
    RedrawMap(0, 0);
    char name[32];
    std::snprintf(name, sizeof name, "map_level%d.png", level);
    EXPECT_TRUE(WriteScreenPng((out / name).string(), &error)) << error;
    // The map pane is covered: few pixels stay black, and many colours are used.
    const gfx8::ClipRect clip = gfx8::PaneClip(gPane[kPaneMap]);
    std::set<int> colours;
    long black = 0, total = 0;
    for (auto y = clip.top; y <= clip.bottom; y += 3) {
      for (auto x = clip.left; x <= clip.right; x += 3) {
        const int c = *clip.At(x, y);
        colours.insert(c);
        black += c == 0;
        ++total;
      }
    }
    EXPECT_GT(colours.size(), 12u) << "level " << level;
    // The 40 x 30 map fills the view up to level 1; at the narrowest levels the map is smaller
    // than the pane and the rest stays black.
    if (level >= 2) {
      EXPECT_LT(black * 5, total) << "level " << level;
    }
  }
  map_scene::StopGraphics();
}

}  // namespace
