// A picture of a sample battle as side 0 sees it after the battle start and a spotting pass of
// its units: side 1's units that some unit of side 0 sees are drawn, the others stay hidden. A
// second picture shows every unit, for comparison. Both are written as PNGs beside the test for a
// person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/map_scene.hpp"
#include "datakit/unit_icons.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/screen_present.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(SpottingPicture, SideZeroSeesSomeEnemiesAndNotOthers) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(map_scene::StartGraphics(dir.path(), 800, 600, &error)) << error;
  map_scene::FillBusyMap(48, 36, 0);
  // Woods and buildings block sight; nothing else on the map but the units.
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      BlockRec& b = gBlock[x][y];
      if ((b.HexFlags & hex_flag::kTrees) != 0) {
        b.ObstacleHeight = 8;
        b.Density = 5;
      } else if ((b.HexFlags & hex_flag::kStoneBuilding) != 0) {
        b.Density = 10;
      }
    }
  }
  for (int object = 0; object < loc_slot::kCount; ++object) gLoc[object].X = gLoc[object].Y = -1;
  // Side 0 along the west, looking east; side 1 in the open, in and behind the woods, and far off.
  struct Placing {
    int side, unit_class, icon, x, y;
  };
  const Placing force[] = {
      {0, 13, kit_icon::kMediumTank, 10, 8},     {0, 1, kit_icon::kInfantry, 11, 12},
      {0, 13, kit_icon::kMediumTank, 10, 16},    {0, 1, kit_icon::kInfantry, 12, 20},
      {0, 13, kit_icon::kMediumTank, 11, 24},    {0, 1, kit_icon::kInfantry, 10, 28},
      {1, 13, kit_icon::kMediumTank, 19, 22},    {1, 27, kit_icon::kTruck, 20, 26},
      {1, 13, kit_icon::kMediumTank, 18, 29},    {1, 1, kit_icon::kInfantry, 17, 24},
      {1, 1, kit_icon::kInfantry, 19, 11},       {1, 1, kit_icon::kInfantry, 21, 14},
      {1, 13, kit_icon::kMediumTank, 23, 9},     {1, 13, kit_icon::kMediumTank, 26, 12},
      {1, 27, kit_icon::kTruck, 27, 16},         {1, 13, kit_icon::kMediumTank, 36, 22},
      {1, 1, kit_icon::kMachineGunTeam, 38, 27}, {1, 13, kit_icon::kMediumTank, 40, 10},
  };
  gUnitCount = 0;
  for (const Placing& p : force) {
    const int unit = gUnitCount++;
    UnitRec& u = gUnit[unit];
    u = UnitRec{};
    u.InPlay = 1;
    u.Side = static_cast<std::uint8_t>(p.side);
    u.UnitClass = static_cast<std::uint8_t>(p.unit_class);
    u.Icon = static_cast<std::int16_t>(p.icon);
    u.Men = 5;
    u.Experience = 70;
    u.UnitSize = 3;
    u.CarriedBy = u.FirstPassenger = u.FormationIndex = -1;
    u.IsVehicle = static_cast<std::uint8_t>(p.unit_class != 1);
    u.Facing = u.TurretFacing = static_cast<std::int16_t>(p.side == 0 ? 0 : 180);
    std::snprintf(u.Name, sizeof u.Name, "Unit %d", unit);
    gLoc[unit] = LocRec{};
    MoveMapObject(unit, p.x, p.y);
    gLoc[unit].Owner = static_cast<std::int16_t>(p.side);
    SetUnitMapIcons(p.side, unit);
  }
  gScenario.Visibility = 12;
  gScenario.CurrentTurn = 1;
  gPref[20] = gPref[21] = 100;
  gPref[35] = 1;

  PrepareBattleSpottingAndAircraft();
  for (int unit = 0; unit < gUnitCount; ++unit) {
    if (gUnit[unit].Side == 0) UpdateSpotting(static_cast<std::int16_t>(unit), 3, 0);
  }
  int seen = 0, hidden = 0;
  for (int unit = 0; unit < gUnitCount; ++unit) {
    if (gUnit[unit].Side != 1) continue;
    (gLoc[unit].Hidden != 0 ? hidden : seen) += 1;
    // A revealed enemy is one that some unit of side 0 sees.
    bool seen_by_someone = false;
    for (int o = 0; o < gUnitCount; ++o) {
      seen_by_someone = seen_by_someone || (gUnit[o].Side == 0 && gLosList[o * 1000 + unit] == 1);
    }
    EXPECT_EQ(gLoc[unit].Hidden == 0, seen_by_someone) << unit;
  }
  EXPECT_GE(seen, 3);
  EXPECT_GE(hidden, 3);

  const std::filesystem::path out = SPOTTING_PICTURES_DIR;
  std::filesystem::create_directories(out);
  SetZoomLevel(1);
  CentreMapOn(20, gMaxY / 2, 0, 0);
  RedrawMap(0, 0);
  EXPECT_TRUE(WriteScreenPng((out / "spotting_side0_view.png").string(), &error)) << error;
  for (int unit = 0; unit < gUnitCount; ++unit) gLoc[unit].Hidden = 0;
  RedrawMap(0, 0);
  EXPECT_TRUE(WriteScreenPng((out / "spotting_all_units.png").string(), &error)) << error;
  map_scene::StopGraphics();
}

}  // namespace
