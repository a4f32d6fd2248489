// A picture of the kit's sample battle, written beside the test as a PNG for a person to look at:
// the map drawn by the game from the kit's terrain and unit pictures, with both sides' forces as
// the game's purchase and deployment placed them and the objective flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bench/map_scene.hpp"
#include "datakit/oob_content.hpp"
#include "datakit/sample_battle.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(KitBattlePicture, TheSampleBattleOnTheMap) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(map_scene::StartGraphics(dir.path(), 640, 480, &error)) << error;
  const std::filesystem::path previous_root = files::GameRoot();
  files::SetGameRoot(dir.path());
  std::filesystem::create_directories(dir / "game data/oobs");
  for (int nation : {11, 12}) {
    ASSERT_TRUE(WriteKitOob(nation, dir / "game data/oobs", &error)) << error;
  }
  BuildKitSampleBattle(kFlowSide0Turn);
  int units = 0;
  for (int u = 0; u < kMaxUnits; ++u) units += gUnit[u].InPlay == 1 ? 1 : 0;
  EXPECT_GT(units, 20);
  // Both sides shown.
  for (int u = 0; u < kMaxUnits; ++u) gLoc[u].Hidden = 0;
  gShowAllObjects = 1;
  const std::filesystem::path out = KIT_PICTURES_DIR;
  std::filesystem::create_directories(out);
  // The whole field, then a closer look round the first objective.
  SetZoomLevel(0);
  CentreMapOn(gMaxX / 2, gMaxY / 2, 0, 0);
  RedrawMap(0, 0);
  EXPECT_TRUE(WriteScreenPng((out / "sample_battle.png").string(), &error)) << error;
  SetZoomLevel(3);
  CentreMapOn(gScenario.ObjectiveX[0], gScenario.ObjectiveY[0], 0, 0);
  RedrawMap(0, 0);
  EXPECT_TRUE(WriteScreenPng((out / "sample_battle_objective.png").string(), &error)) << error;
  files::SetGameRoot(previous_root);
  map_scene::StopGraphics();
}

// The map screens' sheets side by side: the review surround (action-menu frame 12), the widened
// side panel (frame 1), the kill ribbons and badges, and the first face of every picture button.
TEST(KitBattlePicture, TheMapScreenSheets) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(map_scene::StartGraphics(dir.path(), 1024, 768, &error)) << error;
  PaneHandle screen = gPane[kPaneScreen];
  ASSERT_NE(screen, nullptr);
  gfx8::Fill(screen, 0);
  gfx8::DrawFrame(screen, gActMenu, 12, 0, 0);
  gfx8::DrawFrame(screen, gActMenu, 1, 700, 0);
  for (int f : {4, 5, 10}) gfx8::DrawFrame(screen, gActMenu, f, 660, 60 + 14 * f);
  for (int f = 6; f <= 9; ++f) gfx8::DrawFrame(screen, gActMenu, f, 660 + 36 * (f - 6), 300);
  ASSERT_TRUE(UseScreenShapeFile("newbut.shp"));
  const ShapeHandle buttons = CurrentScreenShape();
  int x = 0, y = 490;
  for (int frame = 0; frame < 1100; frame += 5) {
    if ((gfx8::FrameSize(buttons, frame) >> 16) <= 1) continue;
    gfx8::DrawFrame(screen, buttons, frame, x, y);
    x += 32;
    if (x + 32 > 1024) x = 0, y += 30;
  }
  const std::filesystem::path out = KIT_PICTURES_DIR;
  std::filesystem::create_directories(out);
  EXPECT_TRUE(WriteScreenPng((out / "map_screen_sheets.png").string(), &error)) << error;
  map_scene::StopGraphics();
}

}  // namespace
