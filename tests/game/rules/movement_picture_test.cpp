// A picture of a tank driven step by step across a sample map: after every step it stands one hex
// further along, and the map after its last step is written as a PNG beside the test for a person
// to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/map_scene.hpp"
#include "datakit/unit_icons.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/preferences_file.hpp"
#include "game/rules/movement_step.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "tests/game/rules/move_test_stand_ins.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Fills a busy 48 by 36 map, prices each hex from its terrain flags, puts one tank at (6, 18) and
// calls MoveUnitStep toward (30, 14) until a step is refused, the goal is reached or 40 steps are
// made. Each step is checked against the cost grid and the distance left. Graphics are started
// before the map is filled and stopped only after the picture is written.
TEST(MovementPicture, TankDrivesAlongItsPath) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(map_scene::StartGraphics(dir.path(), 800, 600, &error)) << error;
  map_scene::FillBusyMap(48, 36, 0);
  // Parks each marker slot off the map, so that no leftover position shows up in the picture.
  for (int object = 0; object < loc_slot::kCount; ++object) gLoc[object].X = gLoc[object].Y = -1;
  // Open ground costs 2, roads 1, water and buildings are barred.
  move_test::Reset(2);
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      const std::uint32_t f = gBlock[x][y].HexFlags;
      // Roads are tested first, so a hex that has both a road and water costs 1 and stays open.
      if ((f & (hex_flag::kSecondaryRoad | hex_flag::kPavedRoad)) != 0) {
        move_test::Get().cost[x][y] = 1;
      } else if ((f & (hex_flag::kWater | hex_flag::kStoneBuilding | hex_flag::kWoodenBuilding)) !=
                 0) {
        move_test::Get().cost[x][y] = 19999;
      }
      gMine[x][y] = gWire[x][y] = gDragon[x][y] = 0;
    }
  }
  gDelaysEnabled = 0;
  gPref[pref::kAnimation] = 0;
  gPref[pref::kBreakdowns] = 0;
  gComputerSide = 2;
  gScenario.Visibility = 10;
  gUnitCount = 1;
  UnitRec& u = gUnit[0];
  u = UnitRec{};
  u.InPlay = 1;
  u.UnitClass = 13;
  u.Icon = kit_icon::kMediumTank;
  u.Men = 4;
  u.UnitSize = 3;
  u.Speed = 60;
  u.MoveClass = 3;
  u.IsVehicle = 1;
  u.CarriedBy = u.FirstPassenger = u.FormationIndex = u.Target = -1;
  u.PullBackDirection = 9;
  std::snprintf(u.Name, sizeof u.Name, "Tank");
  gLoc[0] = LocRec{};
  MoveMapObject(0, 6, 18);
  SetUnitMapIcons(0, 0);

  const int goal_x = 30, goal_y = 14;
  int steps = 0;
  int distance = HexDistance(6, 18, goal_x, goal_y);
  while (steps < 40 && MoveUnitStep(goal_x, goal_y, 0, 1, 0, 1, 0) == 1) {
    ++steps;
    const int now = HexDistance(gLoc[0].X, gLoc[0].Y, goal_x, goal_y);
    // The bound is the distance after the previous step, not at the start, so the tank may drift
    // one hex away per step while going round barred ground.
    EXPECT_LE(now, distance + 1) << steps;
    EXPECT_LT(move_test::Get().cost[gLoc[0].X][gLoc[0].Y], 19999);
    distance = now;
    if (now == 0) break;
  }
  // The goal need not be reached; eight steps are enough for a useful picture.
  EXPECT_GE(steps, 8);
  EXPECT_EQ(+gUnit[0].HexesMoved, steps);

  const std::filesystem::path out = MOVEMENT_PICTURES_DIR;
  std::filesystem::create_directories(out);
  SetZoomLevel(1);
  CentreMapOn(gLoc[0].X, gLoc[0].Y, 0, 0);
  RedrawMap(0, 0);
  EXPECT_TRUE(WriteScreenPng((out / "movement_last_step.png").string(), &error)) << error;
  map_scene::StopGraphics();
}

}  // namespace
