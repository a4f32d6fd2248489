// The map generator: reproducible maps, invariants over sizes, climates and map types, the
// painters' and tracers' rules, and the guards against endless searches and off-map columns.
#include "game/mapgen/map_generator.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/data/terrain_kinds.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/mapgen/painters.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/waits.hpp"
#include "tests/game/mapgen/mapgen_stand_ins.hpp"

namespace {

using namespace hexflag;

// Starts each test from reset globals, a fresh memory pool and a 60 by 50 summer map. The river
// and beach requests, the campaign state and the editor mode are set by hand because the
// generator's course depends on them, and a test that wants one of them turns it on after this.
class MapGen : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    ASSERT_TRUE(InitMemoryPool(4 << 20));
    mapgen_stand_ins::Reset();
    gEditorMode = 0;
    gWideRiver = 0;
    gBeach = 0;
    gCampNum = 0;
    gCamp = 0;
    gPresetRiverWidth = -1;
    gRiverCrossingRequest = 0;
    gBeachLandingRequest = 0;
    gGroundGroup = 1;
    gMaxX = 60;
    gMaxY = 50;
    gScenario.TerrainSeason = 1;
    gScenario.BattleMonth = 6;
    gScenario.TerrainTheme = 2;
    gScenario.RegionId = 0;
    SetRegionLevels(0);
  }
  // This also runs after a test that has freed the pool itself, so FreeMemoryPool has to accept a
  // second call.
  void TearDown() override { FreeMemoryPool(); }

  // Writes the feature levels of one region record and leaves its other fields, such as
  // ExtraTurns, as they were. A test that generates for another region has to call this for that
  // region too, as the climate test does.
  static void SetRegionLevels(int region) {
    BattleRegionRec& r = gBattleRegion[region];
    r.RoadCode = 2;
    r.TerrainModCode = 6;
    r.RiverTrees = 10;
    r.RiverMarsh = 5;
    r.RiverMud = 5;
    r.RiverRough = 20;
    r.Lakes = 3;
    r.Marsh = 3;
    r.Mud = 2;
    r.Orchards = 2;
  }

  // A blank map of the ground group with every layer empty.
  static void BlankMap(int width, int height) {
    // The size has to be in place before ClearMap, which gives the border of the current map its
    // look and finds that border from gMaxX and gMaxY.
    gMaxX = width;
    gMaxY = height;
    ClearMap();
    ResetObjectivesAndStreamSectors();
  }
};

// Folds the seven layer tables and the scenario record into one number, byte by byte with xor and
// multiply, so the place of a value counts as well as the value. The tables are taken whole, so a
// stray write beyond the map in use changes the result too.
std::uint64_t MapHash() {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  mix(gTerrain, sizeof gTerrain);
  mix(gTerId, sizeof gTerId);
  mix(gRiver, sizeof gRiver);
  mix(gRoad, sizeof gRoad);
  mix(gPaved, sizeof gPaved);
  mix(gField, sizeof gField);
  mix(gBlock, sizeof gBlock);
  mix(&gScenario, sizeof gScenario);
  return h;
}

TEST_F(MapGen, TheSameSeedGivesTheSameMapAndAnotherSeedAnother) {
  gMaxX = 100;
  gMaxY = 80;
  SeedRandom(99);
  GenerateMapForRegion(0);
  const std::uint64_t first = MapHash();
  // The first run has moved the random sequence on, so the seed must be set again. The second run
  // also starts from the tables the first one left, so equal hashes show that nothing of the old
  // map leaks into the new one.
  SeedRandom(99);
  GenerateMapForRegion(0);
  EXPECT_EQ(MapHash(), first);
  SeedRandom(100);
  GenerateMapForRegion(0);
  EXPECT_NE(MapHash(), first);
}

// What every generated map must satisfy.
void CheckInvariants(const std::string& label) {
  SCOPED_TRACE(label);
  int outside = 0;
  for (int x = 0; x < kMapWidthMax; ++x) {
    for (int y = 0; y < kMapHeightMax; ++y) {
      const BlockRec& b = gBlock[x][y];
      if (x < gMaxX && y < gMaxY) continue;
      // Nothing is painted beyond the map in use.
      if (gRiver[x][y] != -1 || gRoad[x][y] != -1 || gPaved[x][y] != -1 || gField[x][y] != -1 ||
          b.HexFlags != 0 || b.GroundHeight != 0 || gCityMark[x][y] != 0) {
        ++outside;
      }
    }
  }
  EXPECT_EQ(outside, 0);
  int badKinds = 0;
  int borderBuildings = 0;
  int looseStreams = 0;
  int looseRoads = 0;
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      const BlockRec& b = gBlock[x][y];
      // This check covers the border as well, which still needs a valid kind and graphic; the
      // tests for loose lines further down are for inner hexes.
      if (gTerId[x][y] < 0 || gTerId[x][y] >= 550 || gTerrain[x][y] < 0) ++badKinds;
      const bool inner = !IsOutsidePlayArea(x, y);
      if (!inner && (b.HexFlags & kBuilding) != 0) ++borderBuildings;
      if (!inner) continue;
      // Looks for a hex that a line could join among the six neighbours. Leaving the play area is
      // tested first, so the tables are not read with a coordinate off the map. Ground below zero
      // counts as water even without the flag, but just for callers that ask for kWater.
      auto neighbourHas = [&](std::uint32_t flags, bool withRiver) {
        for (int d = 0; d < 6; ++d) {
          int nx = 0;
          int ny = 0;
          StepHex(d, 1, x, y, &nx, &ny);
          if (IsOutsidePlayArea(nx, ny)) return true;  // lines run off the map
          if ((gBlock[nx][ny].HexFlags & flags) != 0) return true;
          if (withRiver && gRiver[nx][ny] >= 0) return true;
          if (gBlock[nx][ny].GroundHeight < 0 && (flags & kWater) != 0) return true;
        }
        return false;
      };
      // A stream may end in water or beside a hex that has a river graphic but no stream flag, so
      // withRiver is true here and false for roads.
      if ((b.HexFlags & kStream) != 0 && !neighbourHas(kStream | kWater, true)) ++looseStreams;
      if ((b.HexFlags & (kRoad | kPaved)) != 0 &&
          !neighbourHas(kRoad | kPaved | kBridge | kRail | kWater, false)) {
        ++looseRoads;
        // Lists the six neighbours in direction order as flags/kind/height for the failure
        // message. The indices are in range: had a neighbour been outside the play area,
        // neighbourHas would have returned true and this branch would not run.
        std::string n;
        for (int d = 0; d < 6; ++d) {
          int nx = 0;
          int ny = 0;
          StepHex(d, 1, x, y, &nx, &ny);
          n += ' ';
          n += std::to_string(+gBlock[nx][ny].HexFlags);
          n += '/';
          n += std::to_string(gTerId[nx][ny]);
          n += '/';
          n += std::to_string(+gBlock[nx][ny].GroundHeight);
        }
        ADD_FAILURE() << "loose road " << x << "," << y << " flags " << +b.HexFlags << " kind "
                      << gTerId[x][y] << " road " << gRoad[x][y] << " paved " << gPaved[x][y]
                      << " h " << +b.GroundHeight << " n:" << n;
      }
    }
  }
  EXPECT_EQ(badKinds, 0);
  EXPECT_EQ(borderBuildings, 0);
  EXPECT_EQ(looseStreams, 0);
  EXPECT_EQ(looseRoads, 0);
  for (int i = 0; i < 21; ++i) {
    // An X of 222 marks an objective that was not placed, so its Y means nothing and is not
    // checked.
    if (gScenario.ObjectiveX[i] == 222) continue;
    EXPECT_FALSE(IsOutsidePlayArea(gScenario.ObjectiveX[i], gScenario.ObjectiveY[i]))
        << "objective " << i;
  }
}

struct Climate {
  const char* name;
  int region;
  int season;
  int month;
  int theme;
  int mapType;  // 0 ordinary, 1 river crossing, 2 beach landing, 3 streams widened lengthwise
};

TEST_F(MapGen, EveryClimateAndSizeGivesASoundMapWithoutEndlessSearches) {
  const Climate climates[] = {
      {"summer plains", 0, 1, 7, 2, 0},
      {"winter steppe", 45, 2, 1, 2, 0},
      {"late autumn", 9, 2, 11, 2, 0},
      {"desert", 142, 0, 6, 0, 0},
      {"red desert", 20, 0, 8, 0, 0},
      {"jungle", 76, 1, 8, 3, 0},
      {"city", 56, 1, 4, 2, 0},
      {"stalingrad", 42, 2, 12, 2, 0},
      {"river crossing", 136, 1, 5, 2, 1},
      {"beach landing", 100, 1, 2, 3, 2},
      {"lengthwise river", 137, 2, 2, 2, 3},
      {"mountains", 239, 1, 1, 2, 0},
  };
  // 20 is the smallest side and 160 by 200 the largest map that the generator accepts. The two
  // strips pair the smallest side with the largest, where a search for a free spot has the least
  // room.
  const int sizes[][2] = {{20, 20},   {39, 25},  {45, 60}, {100, 80},
                          {160, 200}, {160, 20}, {20, 200}};
  // The seed goes up by one for each map, 12 climates by 7 sizes, so a failing label gives its
  // seed: jungle at 39x25 is the second size of the sixth climate, 5 * 7 + 2 = 37.
  int seed = 1;
  for (const Climate& c : climates) {
    for (const auto& size : sizes) {
      mapgen_stand_ins::Reset();
      SetRegionLevels(c.region);
      gFeatureChance = 50;
      // Size, season and theme are set again for each map because generation can change them:
      // sizes are brought into range and a climate code overwrites the season and theme.
      gMaxX = size[0];
      gMaxY = size[1];
      gScenario.RegionId = static_cast<std::int16_t>(c.region);
      gScenario.TerrainSeason = static_cast<std::uint8_t>(c.season);
      gScenario.BattleMonth = static_cast<std::uint8_t>(c.month);
      gScenario.TerrainTheme = static_cast<std::uint8_t>(c.theme);
      gScenario.SideMission[0] = 3;
      gScenario.SideMission[1] = 1;
      gWideRiver = 0;
      gBeach = 0;
      gCampNum = 1;  // a campaign picks the river width without asking
      if (c.mapType == 1) gRiverCrossingRequest = 1;
      if (c.mapType == 2) gBeachLandingRequest = 1;
      if (c.mapType == 3) {
        gRiverCrossingRequest = 1;
        gRandomRiver = 1;
      }
      SeedRandom(static_cast<std::uint32_t>(seed++));
      GenerateMapForRegion(0);
      CheckInvariants(std::string(c.name) + " " + std::to_string(size[0]) + "x" +
                      std::to_string(size[1]));
      if (c.mapType == 2) {
        EXPECT_EQ(gBeach, 1) << c.name;
      }
    }
  }
}

TEST_F(MapGen, MapSizesBeyondTheTablesAreBroughtIntoRange) {
  gMaxX = 1000;
  gMaxY = -5;
  SeedRandom(3);
  GenerateMapForRegion(0);
  // Width is held to 20 to 160 and height to 20 to 200. The globals themselves are corrected, so
  // code that loops to gMaxX afterwards uses the size that was really generated.
  EXPECT_EQ(gMaxX, 160);
  EXPECT_EQ(gMaxY, 20);
  CheckInvariants("clamped");
  gMaxX = 3;
  gMaxY = 500;
  GenerateMapForRegion(0);
  EXPECT_EQ(gMaxX, 20);
  EXPECT_EQ(gMaxY, 200);
}

TEST_F(MapGen, UrbanisationAndTreesScaleWithTheMapSize) {
  struct Case {
    int width, height, urbanisation, level;
  };
  // The level passed in is kept on a small map and raised on larger ones: 2 stays 2 at 60 by 50
  // but becomes 3 at 100 by 120, and 6 becomes 14 at 160 by 200.
  const Case cases[] = {{160, 200, 6, 14}, {100, 120, 2, 3}, {60, 50, 2, 2}, {120, 140, 7, 11}};
  for (const Case& c : cases) {
    gMaxX = c.width;
    gMaxY = c.height;
    SeedRandom(5);
    GenerateRandomMap(0, 0, static_cast<std::int16_t>(c.urbanisation), 0, 1, 1, 0, 0);
    EXPECT_EQ(gUrbanLevel, c.level) << c.width << "x" << c.height;
  }
}

TEST_F(MapGen, ClimateCodesSetSeasonAndThemeAndAreUsedUp) {
  gClimateCode = 96;
  // Season and theme start at 0, so the 1 and 2 expected below can come from nowhere but the
  // climate code.
  gScenario.TerrainSeason = 0;
  gScenario.TerrainTheme = 0;
  gArid = 1;
  SeedRandom(2);
  GenerateRandomMap(0, 0, 0, 0, 1, 1, 0, 0);
  EXPECT_EQ(gScenario.TerrainSeason, 1);
  EXPECT_EQ(gScenario.TerrainTheme, 2);
  EXPECT_EQ(gClimateCode, 0);
  EXPECT_EQ(gArid, 0);
  // The cleared value of the road override is -1, unlike the other modifiers here, which go back
  // to 0. What the generator used up stays readable in gSavedModifiers.
  EXPECT_EQ(gRoadOverride, -1);
  EXPECT_EQ(gSavedModifiers.ClimateCode, 96);
  EXPECT_EQ(gSavedModifiers.Arid, 1);
}

TEST_F(MapGen, ClearMapClearsTheWholeTableAndGivesTheBorderItsLook) {
  gMaxX = 40;
  gMaxY = 40;
  // Hex 150,190 lies far beyond the 40 by 40 map. A clear that stopped at gMaxX and gMaxY would
  // leave this road in the table, where a later, larger map would show it.
  gRoad[150][190] = 7;
  gBlock[150][190].HexFlags = kRoad;
  gLoc[2000].X = 5;
  ClearMap();
  EXPECT_EQ(gRoad[150][190], -1);
  EXPECT_EQ(+gBlock[150][190].HexFlags, 0u);
  EXPECT_EQ(gTerId[150][190], gGroundGroup);
  EXPECT_EQ(gLoc[2000].X, -1);
  // A graphic number is set * 250 + piece, so the division gives the set. Border hexes take the
  // set of kind 47 whatever the ground is.
  EXPECT_EQ(gTerrain[0][10] / 250, gTerrainKind[47].set);
  EXPECT_EQ(gEdge[0][10].Count, 0);
}

TEST_F(MapGen, BorderHexesKeepTheKindOfTheHexInside) {
  BlankMap(40, 40);
  // Kind and graphic part ways on the border: gTerId copies the inner neighbour, here 3, while
  // gTerrain keeps the border's own set.
  gTerId[1][10] = 3;
  ResetMapBorder();
  EXPECT_EQ(gTerId[0][10], 3);
  EXPECT_EQ(gTerrain[0][10] / 250, gTerrainKind[47].set);
}

TEST_F(MapGen, BuildingGraphicsAreClassifiedAndRemoved) {
  BlankMap(40, 40);
  // All but the last split as set * 250 + piece: 6279 is piece 29 of set 25 and gives 1, 6280 is
  // piece 30 and gives 2. 6500 is piece 0 of set 26, which is no building, and -1 is an empty
  // layer.
  const int cases[][2] = {{6279, 1}, {6280, 2}, {6500, 0}, {6250, 1}, {-1, 0}};
  for (const auto& c : cases) {
    gPaved[5][5] = static_cast<std::int16_t>(c[0]);
    EXPECT_EQ(ClassifyBuildingGraphic(5, 5), c[1]) << c[0];
  }
  // Both building flags go at once and the tree flag stays. The obstacle height still falls to 0,
  // so it is not recomputed for the trees that remain.
  gBlock[6][6].HexFlags = kStone | kWooden | kTrees;
  gBlock[6][6].ObstacleHeight = 20;
  gPaved[6][6] = 7000;
  RemoveBuildingAtHex(6, 6);
  EXPECT_EQ(+gBlock[6][6].HexFlags, kTrees);
  EXPECT_EQ(+gBlock[6][6].ObstacleHeight, 0);
  EXPECT_EQ(gPaved[6][6], -1);
}

TEST_F(MapGen, RandomRoadHexInARowStaysInsideTheRow) {
  BlankMap(40, 40);
  EXPECT_EQ(PickRandomRoadHexInRow(10), -1);
  // The row is the first index. Hexes 0 and 38 are both passed over, although 38 is still inside
  // the play area of a map 40 high, so the paved hex at 37 is the single candidate.
  gBlock[10][0].HexFlags = kRoad;
  gBlock[10][38].HexFlags = kRoad;
  gBlock[10][37].HexFlags = kPaved;
  EXPECT_EQ(PickRandomRoadHexInRow(10), 37);
  gBlock[10][12].HexFlags = kWoodBridge;
  // A wooden bridge counts as road too. With two candidates the pick is random, and twenty seeds
  // give a wrong hex a fair chance to turn up.
  for (int seed = 0; seed < 20; ++seed) {
    SeedRandom(static_cast<std::uint32_t>(seed));
    const int y = PickRandomRoadHexInRow(10);
    EXPECT_TRUE(y == 12 || y == 37) << y;
  }
  EXPECT_EQ(PickRandomRoadHexInRow(-1), -1);
  EXPECT_EQ(PickRandomRoadHexInRow(500), -1);
}

TEST_F(MapGen, PaintersFollowTheLevelOfTheHex) {
  BlankMap(40, 40);
  gBlock[5][5].GroundHeight = 35;
  PaintFieldHex(55, 5, 5);
  EXPECT_EQ(gTerId[5][5], 186);
  // The field painter rewrites the height as well as the kind, from 35 to 31, so code that paints
  // a field must not count on the old height.
  EXPECT_EQ(+gBlock[5][5].GroundHeight, 31);
  EXPECT_EQ(+gBlock[5][5].HexFlags, kField);
  gBlock[6][6].GroundHeight = 40;
  PaintRoughHex(6, 6, 5);
  EXPECT_EQ(gTerId[6][6], 69);
  EXPECT_NE(+gBlock[6][6].HexFlags & kRough, 0u);
  gBlock[7][7].GroundHeight = 170;
  PaintMudHex(7, 7);
  EXPECT_EQ(gTerId[7][7], 261);
  // Water is left alone by the level-graded painters, swamp, marsh and grass.
  gBlock[8][8].GroundHeight = -3;
  gTerId[8][8] = 40;
  gBlock[8][8].HexFlags = kWater;
  // The painters run one after another on the same hex, so once one of them has changed it, the
  // checks for those after it fail as well.
  for (auto paint : {PaintMudHex, PaintSandHex, PaintImpassableHex, PaintSwampHex, PaintMarshHex,
                     PaintHighGrassHex, PaintMudOrSandHex}) {
    paint(8, 8);
    EXPECT_EQ(gTerId[8][8], 40);
    EXPECT_EQ(+gBlock[8][8].GroundHeight, -3);
  }
  // Off the map nothing is painted.
  PaintRoughHex(-1, 5, 5);
  // PaintFieldHex takes its extra value first and the hex after it, so the hex here is 200,5,
  // while PaintRoughHex takes the hex first. These calls have nothing to compare; they pass by
  // returning without touching memory outside the tables.
  PaintFieldHex(9, 200, 5);
  PaintLakeHex(5, 500);
}

TEST_F(MapGen, SummerGroundFollowsTheMonth) {
  // Each row is month, theme and expected ground group. Theme 2 turns to group 383 in March and
  // December and keeps 1 in April; theme 3 keeps 1 even in February.
  const int cases[][3] = {{3, 2, 383}, {4, 2, 1}, {12, 2, 383}, {2, 3, 1}};
  for (const auto& c : cases) {
    // ApplySummerTheme writes this global, so without the reset a row that expects 1 would see the
    // 383 of the row before.
    gGroundGroup = 1;
    gScenario.TerrainSeason = 1;
    gScenario.BattleMonth = static_cast<std::uint8_t>(c[0]);
    gScenario.TerrainTheme = static_cast<std::uint8_t>(c[1]);
    ApplySummerTheme();
    EXPECT_EQ(gGroundGroup, c[2]) << "month " << c[0];
  }
}

TEST_F(MapGen, HillSpotsAndBaseSizeZero) {
  BlankMap(40, 40);
  gBlock[5][5].GroundHeight = 5;
  gBlock[6][6].GroundHeight = 6;
  // The last argument is not itself the height compared: with 3, a height of 5 still passes and 6
  // does not, so the limit lies between them.
  EXPECT_TRUE(IsBelowHeight(5, 5, 3));
  EXPECT_FALSE(IsBelowHeight(6, 6, 3));
  EXPECT_TRUE(IsBelowHeight(6, 6, 20));
  // A region with a hill base size of 0 still raises hills, one level high at most here.
  SeedRandom(4);
  RaiseHills(2, 1, 0);
  int hills = 0;
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      EXPECT_LE(+gBlock[x][y].GroundHeight, 10);
      hills += gBlock[x][y].GroundHeight == 10;
    }
  }
  EXPECT_GT(hills, 0);
  // Heights beyond the 15 levels of the ground are held to them.
  SeedRandom(5);
  // The map is not blanked first, so these hills are raised on ground that already has some, and
  // the limit has to hold for the sum.
  RaiseHills(2, 500, 40000);
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) EXPECT_LE(+gBlock[x][y].GroundHeight, 160);
  }
}

TEST_F(MapGen, LineChooserJoinsNeighboursAndKeepsTheLastValueOtherwise) {
  BlankMap(40, 40);
  int arm = 0;
  // No matching piece: the value of the last neighbour looked at (direction 5).
  int lx = 0;
  int ly = 0;
  StepHex(5, 1, 10, 10, &lx, &ly);
  // Neither 1234 nor 999 is a piece the chooser can join. The directions are looked at in order up
  // to 5, so 1234 outlasts the 999 found earlier, and an arm of 99 tells the caller that nothing
  // fitted.
  gRiver[lx][ly] = 1234;
  gRiver[11][10] = 999;
  EXPECT_EQ(ChooseRiverGraphic(10, 10, &arm), 1234);
  EXPECT_EQ(arm, 99);
  gRiver[lx][ly] = -1;
  // A straight east-west piece east of the hex joins it with a straight piece.
  gRiver[11][10] = static_cast<std::int16_t>(GetClimateFeatureSprite(133));
  EXPECT_EQ(ChooseRiverGraphic(10, 10, &arm), GetClimateFeatureSprite(133));
  // Arm 3 points away from the neighbour at 11,10, so the line runs on through the hex.
  EXPECT_EQ(arm, 3);
  // A hedgerow chooser on water gives nothing.
  gBlock[20][20].GroundHeight = -3;
  EXPECT_EQ(ChooseHedgerowGraphic(20, 20, &arm), -1);
}

TEST_F(MapGen, RoadPiecesOnTheEdgeRowsAndCrossingsMerge) {
  BlankMap(40, 40);
  int arm = 0;
  // A single road neighbour gives a straight piece through the hex on that axis.
  gRoad[11][12] = static_cast<std::int16_t>(GetSet24Sprite(936));
  EXPECT_EQ(ChooseRoadGraphic(10, 12, &arm), GetSet24Sprite(936));
  EXPECT_EQ(arm, 3);
  gRoad[11][12] = -1;
  // Two straight pieces share one hex, one in the road layer and one in the field layer. Combining
  // them puts the crossing, 953, in the road layer and empties the field layer, so the second
  // piece is not drawn over it.
  gRoad[12][12] = static_cast<std::int16_t>(GetSet24Sprite(936));
  gField[12][12] = static_cast<std::int16_t>(GetSet24Sprite(952));
  CombineRoadPiecesAtHex(12, 12);
  EXPECT_EQ(gRoad[12][12], GetSet24Sprite(953));
  EXPECT_EQ(gField[12][12], -1);
}

TEST_F(MapGen, RoadPiecesJoinTheSameWayInsideTheMapAndOnItsFirstColumn) {
  BlankMap(40, 40);
  // A straight piece through each direction (listing the arm toward the hex in the middle).
  const int straight[6] = {936, 952, 937, 936, 952, 937};
  using Chooser = std::int16_t (*)(int, int, int*);
  // One kind of line: its chooser, the layer that holds it, and how far its pieces lie from the
  // plain road pieces. Road, rail and tram share gRoad and are told apart by this offset alone, so
  // a straight rail piece is the road piece plus 8250.
  struct Family {
    Chooser choose;
    HexLayer16* layer;
    int offset;
  };
  const Family families[] = {{ChooseRoadGraphic, &gRoad, 0},
                             {ChoosePavedRoadGraphic, &gPaved, 52},
                             {ChooseRailGraphic, &gRoad, 8250},
                             {ChooseTramGraphic, &gRoad, 8302}};
  // Bit d of directions puts a straight piece in the neighbour in direction d and a clear bit
  // empties that neighbour, so a call with 0 wipes the surroundings. Row 21 is well inside the
  // map, which leaves a negative column as the one case to skip.
  const auto surround = [&](const Family& f, int x, int y, int directions) {
    for (int d = 0; d < 6; ++d) {
      int nx = 0;
      int ny = 0;
      StepHex(d, 1, x, y, &nx, &ny);
      if (nx < 0) continue;
      (*f.layer)[nx][ny] = static_cast<std::int16_t>(
          (directions >> d & 1) != 0 ? GetSet24Sprite(straight[d]) + f.offset : -1);
    }
  };
  for (const Family& f : families) {
    // Direction 3 leaves the map from the first column; every set of the other five.
    for (int directions = 0; directions < 64; ++directions) {
      // Skipping the sets with bit 3 leaves 32 of the 64, the ones that the first column can also
      // hold.
      if ((directions & 8) != 0) continue;
      surround(f, 20, 21, directions);
      int insideArm = 0;
      const std::int16_t inside = f.choose(20, 21, &insideArm);
      // The pieces around the inner hex are wiped before the edge hex is tried, and those around
      // the edge hex before the next set, because three of the families read the same layer.
      surround(f, 20, 21, 0);
      surround(f, 0, 21, directions);
      int edgeArm = 0;
      EXPECT_EQ(f.choose(0, 21, &edgeArm), inside) << f.offset << " " << directions;
      EXPECT_EQ(edgeArm, insideArm) << f.offset << " " << directions;
      surround(f, 0, 21, 0);
    }
  }
  // What some neighbourhoods give: a crossing, a junction of three, a straight piece.
  const struct {
    int directions;
    int code;
  } cases[] = {{0b101101, 938}, {0b001011, 949}, {0b001001, 936}, {0b000001, 936}};
  // 0b101101 sets directions 0, 2, 3 and 5 and gives the crossing 938; 0b001011 sets 0, 1 and 3
  // and gives the junction 949. A single neighbour, 0b000001, gives the same straight piece as
  // neighbours at both ends, 0b001001.
  for (const auto& c : cases) {
    surround(families[0], 20, 21, c.directions);
    int arm = 0;
    EXPECT_EQ(ChooseRoadGraphic(20, 21, &arm), GetSet24Sprite(c.code)) << c.directions;
    surround(families[0], 20, 21, 0);
  }
}

// The road pass as it reads plainly: at every road hex, the piece of the hex and of each road
// neighbour is chosen afresh and written at once.
void ChooseEveryPieceAtEveryVisit() {
  using Chooser = std::int16_t (*)(int, int, int*);
  // Chooses for a hex and then for its neighbours, if they carry flag and nothing of without.
  // Paved road leaves built-on hexes alone because buildings keep their graphics in gPaved, and
  // rail leaves road hexes alone because both write gRoad.
  const auto update = [](int x, int y, Chooser choose, HexLayer16& layer, std::uint32_t flag,
                         std::uint32_t without) {
    const auto is = [&](int hx, int hy) {
      const std::uint32_t f = gBlock[hx][hy].HexFlags;
      return (f & flag) != 0 && (f & without) == 0;
    };
    if (!is(x, y)) return;
    int arm = 0;
    std::int16_t g = choose(x, y, &arm);
    // A result of -1 means no piece was found, and the old one is kept rather than erased.
    if (g != -1) layer[x][y] = g;
    for (int d = 0; d < 6; ++d) {
      int nx = 0;
      int ny = 0;
      StepHex(d, 1, x, y, &nx, &ny);
      // IsOnMap has to come first, since the second test reads gBlock. Border hexes are on the
      // map, so they are updated here as neighbours although the main loop does not visit them.
      if (!IsOnMap(nx, ny) || !is(nx, ny)) continue;
      g = choose(nx, ny, &arm);
      if (g != -1) layer[nx][ny] = g;
    }
  };
  // The order is part of the result: a chooser reads the pieces around a hex, and those may have
  // been written a moment ago. Swapping the loops or the three updates would give another map.
  for (int x = 1; x <= gMaxX - 2; ++x) {
    for (int y = 1; y <= gMaxY - 2; ++y) {
      update(x, y, ChoosePavedRoadGraphic, gPaved, kPaved, kBuilding);
      update(x, y, ChooseRoadGraphic, gRoad, kRoad, 0);
      update(x, y, ChooseRailGraphic, gRoad, kRail, kRoad);
    }
  }
}

TEST_F(MapGen, RoadPassWritesWhatChoosingEveryPieceAtEveryVisitWrites) {
  // Dense random road, paved road and railway hexes (some on water, some built on) with random
  // pieces of every family in the layers: the pass does not settle on such ground, so each
  // piece written depends on the order of the choices before it. Two passes in a row, with
  // pieces changed between them, as the town builder runs them.
  std::mt19937 rng(8);
  const int sizes[][2] = {{12, 9}, {40, 31}, {160, 200}};
  // The mixed entries reach the exclusions: paved ground with a building must be skipped by the
  // paved update, and rail on a road hex by the rail update.
  const std::uint32_t flags[] = {
      0, kPaved, kRoad, kRail, kRoad | kRail, kPaved | kRoad, kPaved | kBuilding, kRail | kPaved};
  const int first = GetSet24Sprite(936);
  const auto piece = [&]() -> std::int16_t {
    // About a third of the hexes get no piece, so flags and graphics often disagree and the
    // choosers meet gaps too.
    if (rng() % 3 == 0) return -1;
    const int offsets[] = {0, 52, 8250};
    return static_cast<std::int16_t>(first + offsets[rng() % 3] + static_cast<int>(rng() % 102));
  };
  for (const auto& size : sizes) {
    BlankMap(size[0], size[1]);
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) {
        BlockRec& b = gBlock[x][y];
        b.HexFlags = flags[rng() % std::size(flags)];
        b.GroundHeight = static_cast<std::int16_t>(rng() % 9 == 0 ? -2 : 3);
        gRoad[x][y] = piece();
        gPaved[x][y] = piece();
        gField[x][y] = piece();
      }
    }
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<std::int16_t> road(&gRoad[0][0], &gRoad[0][0] + kMapWidthMax * kMapHeightMax);
      std::vector<std::int16_t> paved(&gPaved[0][0], &gPaved[0][0] + kMapWidthMax * kMapHeightMax);
      ChooseEveryPieceAtEveryVisit();
      std::vector<std::int16_t> wantRoad(&gRoad[0][0], &gRoad[0][0] + kMapWidthMax * kMapHeightMax);
      std::vector<std::int16_t> wantPaved(&gPaved[0][0],
                                          &gPaved[0][0] + kMapWidthMax * kMapHeightMax);
      // The plain pass has just overwritten both layers, so the saved copies go back before the
      // real pass runs; both then start from the same ground.
      std::copy(road.begin(), road.end(), &gRoad[0][0]);
      std::copy(paved.begin(), paved.end(), &gPaved[0][0]);
      UpdateRoadAndRailGraphics();
      for (int x = 0; x < gMaxX; ++x) {
        for (int y = 0; y < gMaxY; ++y) {
          // The copies are flat but keep the full table's layout, so a column is kMapHeightMax
          // entries long even when the map in use is lower.
          const std::size_t i = static_cast<std::size_t>(x * kMapHeightMax + y);
          ASSERT_EQ(gRoad[x][y], wantRoad[i])
              << size[0] << "x" << size[1] << " pass " << pass << " at " << x << "," << y;
          ASSERT_EQ(gPaved[x][y], wantPaved[i])
              << size[0] << "x" << size[1] << " pass " << pass << " at " << x << "," << y;
        }
      }
      // Changes up to one hex in eight between the passes, so results that the real pass had
      // carried over from its first run would show up as wrong in the second.
      for (int i = 0; i < gMaxX * gMaxY / 8; ++i) {
        const auto x = static_cast<int>(rng() % static_cast<unsigned>(gMaxX));
        const auto y = static_cast<int>(rng() % static_cast<unsigned>(gMaxY));
        gRoad[x][y] = piece();
        gPaved[x][y] = piece();
      }
    }
  }
}

TEST_F(MapGen, TracedLinesStayOnTheMapAndHangTogether) {
  for (int seed = 0; seed < 30; ++seed) {
    BlankMap(50, 40);
    SeedRandom(static_cast<std::uint32_t>(seed));
    // Adding 1 keeps the ends within 1 to 48 and 1 to 38, the play area of a 50 by 40 map. The
    // roads come after the river, so they have to cope with the water they cross.
    const int x0 = RandomBelow(48) + 1;
    const int y0 = RandomBelow(38) + 1;
    const int x1 = RandomBelow(48) + 1;
    const int y1 = RandomBelow(38) + 1;
    TraceRiverLine(x0, y0, x1, y1, -1);
    TracePavedRoadLine(x1, 1, x0, 38, -1);
    TraceRoadLine(1, y0, 48, y1, -1);
    CheckInvariants("seed " + std::to_string(seed));
  }
}

TEST_F(MapGen, TrenchLinesSpendTheBuildBudget) {
  BlankMap(40, 40);
  gActiveSide = 0;
  gMineBuy2[0] = 3;
  // The ends are ten hexes apart but the budget is 3, so the line breaks off early. The budget
  // stops at 0 and does not go below it; with nothing to spend, even the first hex gets no trench.
  EXPECT_EQ(TraceTrenchLine(5, 5, 15, 5, -1), -1);
  EXPECT_EQ(gMineBuy2[0], 0);
  gMineBuy2[0] = 0;
  EXPECT_EQ(TraceTrenchLine(5, 10, 15, 10, -1), -1);
  EXPECT_EQ(+gBlock[5][10].HexFlags & kTrench, 0u);
}

TEST_F(MapGen, CityBlockSearchEndsOnAMapWithoutPavedGround) {
  BlankMap(60, 60);
  gScenario.ObjectiveX[0] = 222;  // no objective placed, no paved graphic anywhere
  SeedRandom(1);
  // The return of this call is the main check: a search that waited for a paved hex or an
  // objective would go on for good.
  LayCityBlocks(7);
  int marked = 0;
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) marked += gCityMark[x][y];
  }
  EXPECT_EQ(marked, 0);
}

TEST_F(MapGen, TownsAreNotFoundedOnUnplacedObjectivesOrBeyondANarrowMap) {
  for (int seed = 0; seed < 60; ++seed) {
    BlankMap(40, 40);
    ResetObjectivesAndStreamSectors();
    // 222 is more than the 160 columns of the largest map, so a town founded at such an X would
    // write outside the tables.
    for (int i = 0; i < 21; ++i) gScenario.ObjectiveX[i] = 222;
    gScenario.SideMission[0] = 3;
    gScenario.SideMission[1] = 1;
    gUrbanLevel = 5;
    SeedRandom(static_cast<std::uint32_t>(seed));
    PlaceTowns();
    CheckInvariants("seed " + std::to_string(seed));
  }
}

TEST_F(MapGen, BuildingFlagsFollowTheGraphics) {
  BlankMap(40, 40);
  // 29 and 30 are the two sides of the split between stone and wooden pieces, the same split at
  // which ClassifyBuildingGraphic goes from 1 to 2.
  gPaved[10][11] = static_cast<std::int16_t>(29 * 250 + 29);
  gPaved[20][21] = static_cast<std::int16_t>(29 * 250 + 30);
  gBlock[30][30].HexFlags = kStone;  // a flag without a graphic is cleared
  gBlock[30][30].ObstacleHeight = 20;
  RebuildBuildingFlags();
  EXPECT_EQ(+gBlock[10][11].HexFlags & kBuilding, kStone);
  EXPECT_EQ(+gBlock[20][21].HexFlags & kBuilding, kWooden);
  EXPECT_EQ(+gBlock[30][30].HexFlags & kBuilding, 0u);
  EXPECT_EQ(+gBlock[30][30].ObstacleHeight, 0);
  // Without the memory pool nothing changes.
  FreeMemoryPool();
  gBlock[30][30].HexFlags = kStone;
  // The stone flag survives although the hex has no graphic. The rebuild gives up before it clears
  // anything, so flags are not lost when there is no memory to work in.
  RebuildBuildingFlags();
  EXPECT_EQ(+gBlock[30][30].HexFlags, kStone);
}

TEST_F(MapGen, BeachLandingLeavesSeaAtDepthThreeAndTheFlagSet) {
  BlankMap(60, 40);
  gScenario.SideMission[0] = 2;
  gScenario.SideMission[1] = 3;
  SeedRandom(8);
  LayBeach(-1);
  EXPECT_EQ(gBeach, 1);
  int sea = 0;
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      EXPECT_GE(+gBlock[x][y].GroundHeight, -3);
      sea += gTerId[x][y] == 40;
    }
  }
  // The sea must cover more than 60 * 38 / 3 = 760 hexes, so a thin strip of water along one side
  // would not pass.
  EXPECT_GT(sea, 60 * 38 / 3);
}

TEST_F(MapGen, WidthZeroRiverLeavesBanksButNoOpenWater) {
  BlankMap(60, 40);
  SeedRandom(9);
  TraceRiverLine(30, 0, 30, 39, -1);
  // Cleared just before the call, so the values checked below are the work of WidenRivers and not
  // of the tracing.
  gWideRiver = 0;
  WidenRivers(1);
  EXPECT_EQ(gWideRiver, 0);
  int water = 0;
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) water += gTerId[x][y] == 40;
  }
  EXPECT_EQ(water, 0);
  // Works on the river already banked by the first call, since the map is not blanked in between.
  WidenRivers(4);
  EXPECT_EQ(gWideRiver, 1);
}

TEST_F(MapGen, ExtraBattleTurnsBySizeMissionAndLength) {
  gMaxX = 100;
  gMaxY = 80;
  gScenario.BattleLength = 25;
  gScenario.SideMission[0] = 0;
  gScenario.SideMission[1] = 1;
  EXPECT_EQ(ComputeExtraBattleTurns(500), 2);  // size 5, halved
  gScenario.BattleLength = 84;
  gWideRiver = 1;
  gBattleRegion[3].ExtraTurns = 20;
  // The region's 20 turns alone would take a battle of 84 to 104. The sum is held to 85, which
  // leaves 85 - 84 = 1.
  EXPECT_EQ(ComputeExtraBattleTurns(3), 1);  // never beyond 85
}

TEST_F(MapGen, FeatureChanceOutsideItsRangeCountsAsNone) {
  // A value out of range falls to 0 and not to the nearest limit, so 101 does not become 100.
  SetFeatureChance(101);
  EXPECT_EQ(gFeatureChance, 0);
  SetFeatureChance(-1);
  EXPECT_EQ(gFeatureChance, 0);
  SetFeatureChance(40);
  EXPECT_EQ(gFeatureChance, 40);
}

}  // namespace

namespace {

// Reduces the map to its river: the record of region 136 and the feature levels are zeroed, so the
// water and stream hexes counted come from the river itself. The base SetUp has to run first,
// because it resets the globals that are set here.
class RiverWidth : public MapGen {
 protected:
  void SetUp() override {
    MapGen::SetUp();
    gDelaysEnabled = 0;  // the narrow-map message waits; tests do not
    BattleRegionRec& r = gBattleRegion[136];
    r = BattleRegionRec{};
    gScenario.RegionId = 136;
    gCampNum = 0;
    gLakesLevel = gMarshLevel = gMudLevel = gOrchardsLevel = 0;
    gRiverTreesLevel = gRiverMarshLevel = gRiverMudLevel = gRiverRoughLevel = 0;
    gRoadCode = 0;
    gTerrainModCode = 0;
    gFieldsLevel = 0;
  }
  void TearDown() override {
    // The switch is global, so it goes back on for whatever test runs next.
    gDelaysEnabled = 1;
    MapGen::TearDown();
  }
  // A river-crossing map of the width with the river alone (no streams, ponds or lakes).
  static void Generate(int width) {
    gMaxX = width;
    gMaxY = 40;
    gRiverCrossingRequest = 1;
    // The seed is the same for each call, so two maps of one width differ by the settings the test
    // changed and their counts can be compared.
    SeedRandom(21);
    GenerateRandomMap(0, 0, 0, 0, 1, 1, 0, 0);
  }
  // Counts open water, kind 40, when water is true and hexes with the stream flag otherwise. A
  // widened river moves from the second count to the first.
  static int Count(bool water) {
    int n = 0;
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) {
        n += water ? gTerId[x][y] == 40 : (gBlock[x][y].HexFlags & kStream) != 0;
      }
    }
    return n;
  }
};

TEST_F(RiverWidth, APresetWidthWidensTheRiverOnce) {
  gPresetRiverWidth = 0;
  Generate(60);
  EXPECT_EQ(Count(true), 0);  // width 0: banks, no open water
  // Even at width 0 the stream line is gone, replaced by the banks, so neither count finds it.
  EXPECT_EQ(Count(false), 0);
  gPresetRiverWidth = 4;
  Generate(60);
  EXPECT_GT(Count(true), 0);
  // Widths above 2 always lose their bridges: no water hex keeps one.
  int bridged_water = 0;
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      const std::uint32_t f = gBlock[x][y].HexFlags;
      bridged_water += (f & kWater) != 0 && (f & kBridge) != 0;
    }
  }
  EXPECT_EQ(bridged_water, 0);
}

TEST_F(RiverWidth, NarrowMapsHaveTheirWidthSetAndTheEditorAsksNothing) {
  Generate(39);
  const int narrow = Count(true);
  EXPECT_GT(narrow, 0);
  gPresetRiverWidth = 9;
  Generate(39);
  // Size and seed match the run before, so the extra water comes from the preset of 9, which wins
  // over the width a narrow map would get by itself.
  EXPECT_GT(Count(true), narrow);
  gPresetRiverWidth = -1;
  gEditorMode = 1;  // a river-crossing map regenerated in the scenario editor
  gWideRiver = 1;
  Generate(45);
  EXPECT_GT(Count(false), 0);  // the river stays a stream line
  EXPECT_EQ(Count(true), 0);
  gEditorMode = 0;
}

}  // namespace
