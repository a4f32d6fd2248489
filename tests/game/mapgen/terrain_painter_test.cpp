// The terrain painter at a hex: the edit tools' codes, the hexes they leave alone, the trench
// budget and the area fill.
#include <gtest/gtest.h>

#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/random.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/mapgen/painters.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/preferences_screen.hpp"
#include "tests/game/mapgen/mapgen_stand_ins.hpp"

namespace {

using namespace hexflag;

class TerrainPainter : public ::testing::Test {
 protected:
  // Runs before each test. A failed ASSERT_TRUE here is fatal, so gtest skips the test body rather
  // than running it without a pool. Tests depend on these values: summer season 1 and month 6,
  // editor off, and a 30 by 30 map whose last column is 29.
  void SetUp() override {
    ResetGameGlobals();
    ASSERT_TRUE(InitMemoryPool(1 << 20));
    mapgen_stand_ins::Reset();
    gEditorMode = 0;
    gGroundGroup = 1;
    gScenario.TerrainSeason = 1;
    gScenario.BattleMonth = 6;
    gScenario.TerrainTheme = 2;
    gMaxX = 30;
    gMaxY = 30;
    ClearMap();
    // A fixed seed makes the painter's random draws repeat from run to run.
    SeedRandom(11);
  }
  void TearDown() override { FreeMemoryPool(); }
};

// Folds the terrain arrays and the raw bytes of the block record into one number, so a change to
// any of them shows up as a different value. The casts to 16 bits turn an empty -1 into 65535.
// Only compare values taken within one run.
std::uint64_t HexState(int x, int y) {
  std::uint64_t h = static_cast<std::uint16_t>(gTerrain[x][y]);
  for (int v : {gTerId[x][y], gRiver[x][y], gRoad[x][y], gPaved[x][y], gField[x][y]}) {
    h = h * 1000003u + static_cast<std::uint16_t>(v);
  }
  BlockRec b = gBlock[x][y];
  std::uint8_t bytes[sizeof b];
  std::memcpy(bytes, &b, sizeof b);
  for (std::uint8_t c : bytes) h = h * 131u + c;
  return h;
}

TEST_F(TerrainPainter, BorderHexesAndUnknownCodesChangeNothing) {
  const std::uint64_t border = HexState(0, 10);
  const std::uint64_t far = HexState(29, 10);
  const std::uint64_t inner = HexState(10, 10);
  for (int code = 0; code <= 90; ++code) {
    PaintTerrainAtHex(0, 10, code);
    PaintTerrainAtHex(29, 10, code);
    // Row 500 is far outside the 30 rows, so the painter has to turn the call away before it
    // touches the map.
    PaintTerrainAtHex(10, 500, code);
  }
  // These codes go to an inner hex, so it is the code and not the position that makes the painter
  // do nothing.
  for (int code : {0, 6, 20, 25, 26, 27, 35, 75, 87, -1, 1000}) PaintTerrainAtHex(10, 10, code);
  EXPECT_EQ(HexState(0, 10), border);
  EXPECT_EQ(HexState(29, 10), far);
  EXPECT_EQ(HexState(10, 10), inner);
}

TEST_F(TerrainPainter, TreesAndOrchardsAvoidLinesBuildingsAndWater) {
  // Each flag stands alone on the hex. The field is not reset between rounds, so one wrongly
  // planted tree would fail the later rounds too.
  for (std::uint32_t flag : {kRoad, kPaved, kWoodBridge, kStoneBridge, kStone, kWater, kStream}) {
    gBlock[10][10].HexFlags = flag;
    PaintTerrainAtHex(10, 10, 13);
    PaintTerrainAtHex(10, 10, 48);
    EXPECT_EQ(gField[10][10], -1) << flag;
  }
  gBlock[10][10].HexFlags = 0;
  // With the flags cleared the same code does plant, which shows that the refusals above came from
  // the flags.
  PaintTerrainAtHex(10, 10, 13);
  EXPECT_NE(gField[10][10], -1);
  // The unary plus yields a plain integer, so the macro compares and prints a number instead of
  // binding to the record's field.
  EXPECT_NE(+gBlock[10][10].HexFlags & kTrees, 0u);
}

TEST_F(TerrainPainter, RoadOnWaterBecomesABridgeAndKeepsItsValues) {
  PaintTerrainAtHex(10, 10, 12);
  EXPECT_EQ(+gBlock[10][10].HexFlags, kWater);
  EXPECT_EQ(+gBlock[10][10].GroundHeight, -3);
  // Marks the water hex with values that the bridge must leave as they are.
  gBlock[10][10].ObstacleHeight = 3;
  gBlock[10][10].Density = 7;
  PaintTerrainAtHex(10, 10, 14);
  EXPECT_NE(+gBlock[10][10].HexFlags & kWoodBridge, 0u);
  EXPECT_EQ(+gBlock[10][10].HexFlags & kRoad, 0u);
  EXPECT_EQ(+gBlock[10][10].ObstacleHeight, 3);
  EXPECT_EQ(+gBlock[10][10].Density, 7);
  PaintTerrainAtHex(12, 12, 14);
  EXPECT_NE(+gBlock[12][12].HexFlags & kRoad, 0u);
}

TEST_F(TerrainPainter, ThickIceOnlyInDeepWinter) {
  gLoc[5000].X = 10;
  gLoc[5000].Y = 10;
  const std::int16_t kind = gTerId[10][10];
  PaintTerrainAtHex(10, 10, 74);
  // The location on the hex is taken off the map even though the ice itself is refused and the
  // terrain stays.
  EXPECT_EQ(gLoc[5000].X, -1);
  EXPECT_EQ(gTerId[10][10], kind);
  gScenario.TerrainSeason = 2;
  gScenario.BattleMonth = 2;
  PaintTerrainAtHex(10, 10, 74);
  EXPECT_EQ(gTerId[10][10], 431);
  EXPECT_EQ(+gBlock[10][10].GroundHeight, -2);
}

TEST_F(TerrainPainter, TrenchesNeedTheBuildBudgetOutsideTheEditor) {
  gActiveSide = 1;
  gMineBuy2[1] = 0;
  PaintTerrainAtHex(10, 10, 56);
  EXPECT_EQ(+gBlock[10][10].HexFlags & kTrench, 0u);
  // A trench costs one unit of the active side's budget, so 2 becomes 1.
  gMineBuy2[1] = 2;
  PaintTerrainAtHex(10, 10, 56);
  EXPECT_EQ(+gBlock[10][10].HexFlags, kTrench);
  EXPECT_EQ(gMineBuy2[1], 1);
  gEditorMode = 1;
  gMineBuy2[1] = 0;
  PaintTerrainAtHex(12, 12, 56);
  EXPECT_EQ(+gBlock[12][12].HexFlags, kTrench);
  gEditorMode = 0;
}

TEST_F(TerrainPainter, HillsAndHighGroundTakeTheirLevel) {
  PaintTerrainAtHex(10, 10, 29);
  EXPECT_EQ(gTerId[10][10], 4);
  EXPECT_EQ(+gBlock[10][10].GroundHeight, 30);
  PaintTerrainAtHex(11, 11, 47);
  EXPECT_EQ(gTerId[11][11], 68);
  EXPECT_EQ(+gBlock[11][11].GroundHeight, 150);
  PaintTerrainAtHex(12, 12, 51);  // paddy: height cut to a multiple of 10
  EXPECT_EQ(+gBlock[12][12].GroundHeight % 10, 0);
  EXPECT_EQ(+gBlock[12][12].Density, 5);
}

TEST_F(TerrainPainter, AreaFillCoversTheRadiusAndNothingForZeroOrNegative) {
  auto countWater = [] {
    int n = 0;
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) n += gTerId[x][y] == 40;
    }
    return n;
  };
  PaintTerrainInRadius(10, 10, 12, 1);
  EXPECT_EQ(countWater(), 1);
  // Radius 1 is the centre alone and radius 2 adds its six neighbours: 1 + 7 = 8.
  PaintTerrainInRadius(20, 20, 12, 2);
  EXPECT_EQ(countWater(), 8);
  PaintTerrainInRadius(5, 5, 12, 0);
  PaintTerrainInRadius(5, 5, 12, -1);
  EXPECT_EQ(countWater(), 8);
}

TEST_F(TerrainPainter, MapTextNeedsAFreeLabel) {
  // A non-zero first character marks a label as taken. With all of them taken the search returns
  // 100, and clearing label 7 makes it the only free one.
  for (auto& row : gMapText) row[0] = 'x';
  PaintTerrainAtHex(10, 10, 54);
  EXPECT_EQ(gBlock[10][10].MapLabel, 0);
  EXPECT_EQ(FindFreeMapTextSlot(), 100);
  gMapText[7][0] = 0;
  EXPECT_EQ(FindFreeMapTextSlot(), 7);
}

}  // namespace
