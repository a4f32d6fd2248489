// Victory objectives: the three patterns, values and owners, and placements that stay on the map
// whatever its size and water.
#include "game/mapgen/objectives.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/startup.hpp"
#include "tests/game/fakes.hpp"

namespace {

// Places objectives on a 60 by 50 map whose sides start from edges 0 and 1. The height matters to
// the expected values: at 50 the size bonus is 8, which is the 8 in sums such as 8 + 150.
class Objectives : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    fakes::Reset();
    // Placement draws random numbers, so a fixed seed makes each run repeat.
    SeedRandom(3);
    gMaxX = 60;
    gMaxY = 50;
    gGameSettings.shotgun_percent = 50;
    gScenario.SideMapEdge[0] = 0;
    gScenario.SideMapEdge[1] = 1;
  }
  // Tests push this percentage to 0 and 101, so the usual 50 is put back for whatever runs next.
  void TearDown() override { gGameSettings.shotgun_percent = 50; }

  static void Missions(int m0, int m1) {
    gScenario.SideMission[0] = static_cast<std::uint8_t>(m0);
    gScenario.SideMission[1] = static_cast<std::uint8_t>(m1);
  }
  // Checks the 21 objectives against a free border one hex wide: on a map 20 wide, columns run
  // from 0 to 19 and an objective may stand on 1 to 18.
  static void ExpectAllOnTheMap() {
    for (int i = 0; i < 21; ++i) {
      ASSERT_GE(gScenario.ObjectiveX[i], 1) << i;
      ASSERT_LE(gScenario.ObjectiveX[i], gMaxX - 2) << i << " of " << gMaxX;
      ASSERT_GE(gScenario.ObjectiveY[i], 1) << i;
      ASSERT_LE(gScenario.ObjectiveY[i], gMaxY - 2) << i << " of " << gMaxY;
    }
  }
  static int HexDistanceOf(int a, int b) {
    return HexDistance(gScenario.ObjectiveX[a], gScenario.ObjectiveY[a], gScenario.ObjectiveX[b],
                       gScenario.ObjectiveY[b]);
  }
  // Floods whole columns, both ends included, down to the largest map height, so the result does
  // not depend on gMaxY.
  static void FillWater(int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
      for (int y = 0; y < kMapHeightMax; ++y) gBlock[x][y].HexFlags = hex_flag::kWater;
    }
  }
};

TEST_F(Objectives, SizeBonusByMapHeight) {
  // The bonus belongs to exact heights: 30 gives 3, but 35 gives 0 and not a value in between.
  const int cases[][2] = {{20, 0},   {30, 3}, {50, 8}, {100, 20}, {150, 33},
                          {200, 45}, {35, 0}, {10, 0}, {210, 0}};
  for (const auto& c : cases) {
    gMaxY = c[0];
    EXPECT_EQ(ObjectiveSizeBonus(), c[1]) << c[0];
  }
}

TEST_F(Objectives, PriorityHexesAreEmptied) {
  // The fill with 7 makes untouched slots show up, as no byte of an emptied slot has that value.
  std::memset(gPri, 7, sizeof gPri);
  Missions(0, 3);
  PlaceVictoryObjectives();
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 10; ++slot) {
      const std::uint8_t free_slot[6] = {0, 0, 222, 0, 222, 0};
      EXPECT_EQ(std::memcmp(gPri[side][slot], free_slot, 6), 0);
    }
  }
}

TEST_F(Objectives, AttackAndDefenceValuesAndOwners) {
  gGameSettings.shotgun_percent = 101;  // always scattered
  Missions(0, 3);                       // side 1 defends
  gScenario.ObjectiveValue[4] = 180;    // already worth more: kept
  PlaceVictoryObjectives();
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(gScenario.ObjectiveOwner[i], 1);
    const int v = gScenario.ObjectiveValue[i];
    if (i == 4) {
      EXPECT_EQ(v, 180);
    } else {
      EXPECT_TRUE(v == 8 + 150 || v == 8 + 200) << v;
    }
  }
  // A delaying defender: values from 100.
  std::memset(gScenario.ObjectiveValue, 0, sizeof gScenario.ObjectiveValue);
  // The values of the first run had to be cleared because a higher value is kept: an old 158 would
  // stay where 108 is due.
  gScenario.ObjectiveValue[2] = 120;
  Missions(2, 1);  // side 1 advances: side 0 defends by delay
  PlaceVictoryObjectives();
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(gScenario.ObjectiveOwner[i], 0);
    const int v = gScenario.ObjectiveValue[i];
    if (i == 2) {
      EXPECT_EQ(v, 120);
    } else {
      EXPECT_TRUE(v == 8 + 100 || v == 8 + 150) << v;
    }
  }
}

TEST_F(Objectives, ScatterChanceOfTheConfiguration) {
  // With 0 no battle is scattered: the clusters put objectives 1..6 next to objective 0.
  gGameSettings.shotgun_percent = 0;
  Missions(0, 3);
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    SeedRandom(seed);
    PlaceVictoryObjectives();
    for (int j = 1; j <= 6; ++j) {
      // Six hexes is the widest gap allowed between objective 0 and its cluster, whichever seed is
      // used.
      EXPECT_LE(HexDistanceOf(0, j), 6) << seed;
    }
  }
  // With 101 every one is, and no objective stays on the centre column.
  gGameSettings.shotgun_percent = 101;
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    SeedRandom(seed);
    PlaceVictoryObjectives();
    for (int i = 0; i < 21; ++i) EXPECT_NE(gScenario.ObjectiveX[i], gMaxX / 2) << seed;
  }
}

TEST_F(Objectives, MeetingEngagements) {
  Missions(1, 1);
  gGameSettings.shotgun_percent = 0;  // centre clusters
  PlaceVictoryObjectives();
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(gScenario.ObjectiveValue[i], 8 + 45);
    // With both sides advancing there is no defender to own the objectives, so the owner is 2,
    // neither side 0 nor side 1.
    EXPECT_EQ(gScenario.ObjectiveOwner[i], 2);
  }
  ExpectAllOnTheMap();
  gGameSettings.shotgun_percent = 101;  // the spread pattern
  // No clearing is needed before this run: the old 53 is below the lowest new value, 8 + 75 = 83.
  PlaceVictoryObjectives();
  EXPECT_EQ(gScenario.ObjectiveValue[0], 8 + 200);
  EXPECT_EQ(gScenario.ObjectiveOwner[0], 2);
  for (int i : {1, 2}) {
    EXPECT_EQ(gScenario.ObjectiveValue[i], 8 + 175);
    EXPECT_EQ(gScenario.ObjectiveOwner[i], 0);
  }
  EXPECT_EQ(gScenario.ObjectiveValue[3], 8 + 210);
  EXPECT_EQ(gScenario.ObjectiveOwner[6], 1);
  for (int i = 7; i < 21; ++i) {
    const int v = gScenario.ObjectiveValue[i];
    EXPECT_TRUE(v == 8 + 75 || v == 8 + 100) << v;
  }
  ExpectAllOnTheMap();
}

TEST_F(Objectives, PlacementsStayOnNarrowAndWetMaps) {
  struct Map {
    int width, height, water_from, water_to;
  };
  // The last two numbers are the first and last water column. The first and fifth maps are water
  // from edge to edge, so a placement cannot count on finding land.
  const Map maps[] = {{20, 20, 0, 19},  {20, 20, 1, 10}, {30, 200, 20, 29},
                      {160, 200, 0, 0}, {40, 40, 0, 39}, {25, 60, 5, 24}};
  for (const Map& m : maps) {
    ResetGameGlobals();
    gMaxX = m.width;
    gMaxY = m.height;
    // The water goes on after the reset and the size; FillWater sets the flag and does not drain
    // other columns.
    FillWater(m.water_from, m.water_to);
    for (int pattern = 0; pattern < 4; ++pattern) {
      for (std::uint32_t seed = 0; seed < 25; ++seed) {
        SeedRandom(seed);
        // Patterns 0 and 1 are meeting engagements, 2 and 3 an attack on a defender; the even ones
        // are clustered and the odd ones scattered.
        gGameSettings.shotgun_percent = pattern % 2 == 0 ? 0 : 101;
        Missions(pattern < 2 ? 1 : 0, pattern < 2 ? 1 : 3);
        // The sides swap edges with each seed but stay on different ones: seed 4 gives 0 and 1,
        // seed 5 gives 1 and 0.
        gScenario.SideMapEdge[0] = static_cast<std::uint8_t>(seed % 2);
        gScenario.SideMapEdge[1] = static_cast<std::uint8_t>(1 - seed % 2);
        gComputerSide = static_cast<std::int16_t>(seed % 4);
        PlaceVictoryObjectives();
        ExpectAllOnTheMap();
      }
    }
  }
}

}  // namespace
