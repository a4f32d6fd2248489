// The occupancy map and the hex path search, against a plain Dijkstra over every hex.
#include "game/rules/hex_path.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "tests/game/moves/moves_fixture.hpp"

namespace {

namespace hf = hex_flag;

bool IsInterior(int x, int y) {
  return x > 0 && x < gMaxX - 1 && y > 0 && y < gMaxY - 1;
}

// The cheapest total cost from the start to every interior hex (INT_MAX unreached), pricing each
// hex as the search does.
std::vector<int> ReferenceCosts(int unit, int x0, int y0, bool mech_roads) {
  std::vector<int> cost(static_cast<std::size_t>(gMaxX * gMaxY), INT_MAX);
  using Entry = std::pair<int, int>;  // cost, hex index
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  cost[static_cast<std::size_t>(x0 * gMaxY + y0)] = 0;
  queue.emplace(0, x0 * gMaxY + y0);
  while (!queue.empty()) {
    const auto [c, index] = queue.top();
    queue.pop();
    if (c != cost[static_cast<std::size_t>(index)]) continue;
    const int x = index / gMaxY;
    const int y = index % gMaxY;
    for (int d = 0; d < 6; ++d) {
      int nx = 0;
      int ny = 0;
      StepHex(d, 1, x, y, &nx, &ny);
      if (!IsInterior(nx, ny)) continue;
      int step = GetHexMoveCost(nx, ny, static_cast<std::int16_t>(unit), 0);
      if (mech_roads && (gBlock[nx][ny].HexFlags & (hf::kSecondaryRoad | hf::kPavedRoad)) != 0) {
        ++step;
      }
      const auto n = static_cast<std::size_t>(nx * gMaxY + ny);
      if (c + step < cost[n]) {
        cost[n] = c + step;
        queue.emplace(c + step, nx * gMaxY + ny);
      }
    }
  }
  return cost;
}

// The search step by step as the rules state it, on a sorted array kept by InsertPathNode and
// plain grids; fills `path` goal first. The fast search must give the same paths, ties included.
int LiteralSearch(int unit, int budget, int x0, int y0, int x1, int y1,
                  std::vector<std::pair<int, int>>* path, bool mech_roads = false) {
  std::vector<int> grid(static_cast<std::size_t>(kMapWidthMax * kMapHeightMax), -1);
  std::vector<int> dir(grid.size(), 0);
  const auto at = [](int x, int y) { return static_cast<std::size_t>(x * kMapHeightMax + y); };
  std::vector<PathNode> list(kOpenListCapacity);
  const auto s = [](int v) { return static_cast<std::int16_t>(v); };
  std::int16_t count = InsertPathNode(s(x0), s(y0), 0, 0, s(budget), list.data());
  BuildOccupancyMap(gActiveSide);
  for (int taken = 0; count > 0 && taken < kMaxNodesTaken; ++taken) {
    const PathNode node = list[static_cast<std::size_t>(--count)];
    const int x = node.x;
    const int y = node.y;
    const int b = node.budget;
    if (grid[at(x, y)] > b) continue;
    grid[at(x, y)] = b;
    dir[at(x, y)] = node.direction;
    if (x == x1 && y == y1) break;
    for (int d = 0; d < 6; ++d) {
      int nx = 0;
      int ny = 0;
      StepHex(d, 1, x, y, &nx, &ny);
      if (!IsInterior(nx, ny)) continue;
      int nb = b - GetHexMoveCost(nx, ny, s(unit), 0);
      if (mech_roads && (gBlock[nx][ny].HexFlags & (hf::kSecondaryRoad | hf::kPavedRoad)) != 0) {
        --nb;
      }
      if (grid[at(nx, ny)] >= nb) continue;
      grid[at(nx, ny)] = nb;
      if (count > kOpenListLimit) return -1;
      count = InsertPathNode(s(nx), s(ny), s(d), count, s(nb), list.data());
    }
  }
  if (grid[at(x1, y1)] < 0) return -1;
  path->clear();
  for (int x = x1, y = y1; x != x0 || y != y0;) {
    path->emplace_back(x, y);
    StepHex(WrapDirection(dir[at(x, y)] + 3), 1, x, y, &x, &y);
  }
  return std::min(static_cast<int>(path->size()), kPathCapacity);
}

// The steps of gPath walk from next to the start to the goal, one hex at a time, and their costs
// add up to the total returned.
int CheckedPathCost(int steps, int unit, int x0, int y0, int x1, int y1, bool mech_roads) {
  EXPECT_EQ(static_cast<int>(gPath[0].x), x1);
  EXPECT_EQ(static_cast<int>(gPath[0].y), y1);
  EXPECT_EQ(HexDistance(gPath[steps - 1].x, gPath[steps - 1].y, x0, y0), 1);
  int total = 0;
  for (int i = 0; i < steps; ++i) {
    const int x = gPath[i].x;
    const int y = gPath[i].y;
    EXPECT_TRUE(IsInterior(x, y)) << "step " << i << " on the map border";
    if (i + 1 < steps) {
      EXPECT_EQ(HexDistance(x, y, gPath[i + 1].x, gPath[i + 1].y), 1);
    }
    total += GetHexMoveCost(x, y, static_cast<std::int16_t>(unit), 0);
    if (mech_roads && (gBlock[x][y].HexFlags & (hf::kSecondaryRoad | hf::kPavedRoad)) != 0) {
      ++total;
    }
  }
  return total;
}

// The search on plain int arguments.
std::int16_t Find(bool mech_roads, int unit, int budget, int x0, int y0, int x1, int y1) {
  const auto s = [](int v) { return static_cast<std::int16_t>(v); };
  return mech_roads ? FindHexPathWithBudget(s(unit), s(budget), s(x0), s(y0), s(x1), s(y1))
                    : FindHexPath(s(unit), s(budget), s(x0), s(y0), s(x1), s(y1));
}

class HexPathTest : public ::testing::Test {
 protected:
  void SetUp() override { moves_test::ResetMap(20, 20); }
};

TEST_F(HexPathTest, AgreesWithDijkstraOnRandomMaps) {
  std::mt19937 rng(1234);
  const std::uint32_t terrain[] = {0,
                                   0,
                                   hf::kField,
                                   hf::kTrees,
                                   hf::kRough,
                                   hf::kSecondaryRoad,
                                   hf::kPavedRoad,
                                   hf::kStoneBuilding,
                                   hf::kSwamp,
                                   hf::kWater,
                                   hf::kImpassable,
                                   hf::kMud | hf::kSlope};
  int found = 0;
  int refused = 0;
  for (int map = 0; map < 60; ++map) {
    const int width = 8 + static_cast<int>(rng() % 9);
    const int height = 8 + static_cast<int>(rng() % 9);
    moves_test::ResetMap(width, height);
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) {
        const std::uint32_t f = terrain[rng() % std::size(terrain)];
        gBlock[x][y].HexFlags = f;
        gBlock[x][y].GroundHeight = static_cast<std::int16_t>(f == hf::kWater ? -2 : rng() % 3);
        if (rng() % 25 == 0) gWire[x][y] = 1;
        if (rng() % 40 == 0) gTerrain[x][y] = 0;
      }
    }
    const int move_class = map % 3 == 0 ? 0 : 3;
    const int x0 = 1 + static_cast<int>(rng() % static_cast<unsigned>(width - 2));
    const int y0 = 1 + static_cast<int>(rng() % static_cast<unsigned>(height - 2));
    moves_test::PlaceUnit(0, 0, 10, move_class, x0, y0);
    for (int other = 1; other < 12; ++other) {
      moves_test::PlaceUnit(other, other % 2, 10, 0, 1 + static_cast<int>(rng() % (width - 2)),
                            1 + static_cast<int>(rng() % (height - 2)));
    }
    const bool mech_roads = map % 4 == 1;
    gMech = mech_roads ? 1 : 0;  // side 0's byte
    BuildOccupancyMap(gActiveSide);
    const std::vector<int> best = ReferenceCosts(0, x0, y0, mech_roads);
    for (int trial = 0; trial < 12; ++trial) {
      const int x1 = 1 + static_cast<int>(rng() % static_cast<unsigned>(width - 2));
      const int y1 = 1 + static_cast<int>(rng() % static_cast<unsigned>(height - 2));
      if (HexDistance(x0, y0, x1, y1) <= 1) continue;
      const int budget = trial % 2 == 0 ? 32000 : 10 + static_cast<int>(rng() % 60);
      const std::int16_t steps = Find(mech_roads, 0, budget, x0, y0, x1, y1);
      const int want = best[static_cast<std::size_t>(x1 * height + y1)];
      SCOPED_TRACE(testing::Message() << "map " << map << " from " << x0 << "," << y0 << " to "
                                      << x1 << "," << y1 << " budget " << budget);
      if (want > budget) {
        EXPECT_EQ(steps, -1);
        ++refused;
        continue;
      }
      ASSERT_GE(steps, 2);
      EXPECT_EQ(CheckedPathCost(steps, 0, x0, y0, x1, y1, mech_roads), want);
      ++found;
    }
  }
  // Both outcomes were exercised.
  EXPECT_GT(found, 100);
  EXPECT_GT(refused, 50);
}

TEST_F(HexPathTest, GivesTheSamePathsAsTheStepByStepSearch) {
  // Few price levels, so that many routes tie.
  std::mt19937 rng(99);
  const std::uint32_t terrain[] = {0, 0, 0, hf::kSecondaryRoad, hf::kField, hf::kWater};
  int compared = 0;
  // The last maps with a mover of class 7, to whom clear ground costs nothing: long runs of nodes
  // of one budget, taken first in first out.
  for (int map = 0; map < 50; ++map) {
    moves_test::ResetMap(18, 18);
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) {
        const std::uint32_t f = terrain[rng() % std::size(terrain)];
        gBlock[x][y].HexFlags = f;
        gBlock[x][y].GroundHeight = static_cast<std::int16_t>(f == hf::kWater ? -2 : 0);
      }
    }
    moves_test::PlaceUnit(0, 0, 10, map < 40 ? 0 : 7, 1 + static_cast<int>(rng() % 16),
                          1 + static_cast<int>(rng() % 16));
    const int x0 = gLoc[0].X;
    const int y0 = gLoc[0].Y;
    for (int trial = 0; trial < 10; ++trial) {
      const int x1 = 1 + static_cast<int>(rng() % 16);
      const int y1 = 1 + static_cast<int>(rng() % 16);
      if (HexDistance(x0, y0, x1, y1) <= 1) continue;
      const int budget = trial % 3 == 0 ? 32000 : 8 + static_cast<int>(rng() % 40);
      std::vector<std::pair<int, int>> want;
      const int want_steps = LiteralSearch(0, budget, x0, y0, x1, y1, &want);
      const int steps = Find(false, 0, budget, x0, y0, x1, y1);
      SCOPED_TRACE(testing::Message() << "map " << map << " trial " << trial);
      ASSERT_EQ(steps, want_steps);
      for (int i = 0; i < steps; ++i) {
        EXPECT_EQ(static_cast<int>(gPath[i].x), want[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(static_cast<int>(gPath[i].y), want[static_cast<std::size_t>(i)].second);
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 300);
}

TEST_F(HexPathTest, GivesTheSamePathsAsTheStepByStepSearchOnALargeMap) {
  // A full-size map of patches of every price, rivers, units and a few hexes without terrain
  // (queued at a low budget, so that long searches overflow the open list); far and near trips of
  // foot and tracked movers, with and without the mechanised road extra.
  std::mt19937 rng(2024);
  moves_test::ResetMap(kMapWidthMax, kMapHeightMax);
  const std::uint32_t terrain[] = {0,          0,          hf::kField,         hf::kTrees,
                                   hf::kRough, hf::kSwamp, hf::kSecondaryRoad, hf::kPavedRoad,
                                   hf::kWater, hf::kMud,   hf::kStoneBuilding, hf::kImpassable};
  for (int x = 0; x < gMaxX; x += 4) {
    for (int y = 0; y < gMaxY; y += 4) {
      const std::uint32_t f = terrain[rng() % std::size(terrain)];
      for (int i = 0; i < 16; ++i) {
        gBlock[x + i / 4][y + i % 4].HexFlags = f;
        gBlock[x + i / 4][y + i % 4].GroundHeight =
            static_cast<std::int16_t>(f == hf::kWater ? -2 : rng() % 3);
      }
    }
  }
  for (int i = 0; i < 200; ++i) gTerrain[rng() % kMapWidthMax][rng() % kMapHeightMax] = 0;
  for (int u = 2; u < 60; ++u) {
    moves_test::PlaceUnit(u, u % 2, 10, 0, 1 + static_cast<int>(rng() % (kMapWidthMax - 2)),
                          1 + static_cast<int>(rng() % (kMapHeightMax - 2)));
  }
  gMech = 1;  // side 0 is mechanised
  int compared = 0;
  int given_up = 0;
  for (int trial = 0; trial < 24; ++trial) {
    const int unit = trial % 2;
    moves_test::PlaceUnit(unit, 0, 10, unit == 0 ? 0 : 3,
                          1 + static_cast<int>(rng() % (kMapWidthMax - 2)),
                          1 + static_cast<int>(rng() % (kMapHeightMax - 2)));
    const int x0 = gLoc[unit].X;
    const int y0 = gLoc[unit].Y;
    const int reach = trial % 3 == 0 ? 150 : 12;
    const int x1 =
        std::clamp(x0 + static_cast<int>(rng() % (2 * reach + 1)) - reach, 1, kMapWidthMax - 2);
    const int y1 =
        std::clamp(y0 + static_cast<int>(rng() % (2 * reach + 1)) - reach, 1, kMapHeightMax - 2);
    if (HexDistance(x0, y0, x1, y1) <= 1) continue;
    const bool mech_roads = trial % 4 < 2;
    const int budget = trial % 5 == 0 ? 3000 : 32000;
    std::vector<std::pair<int, int>> want;
    const int want_steps = LiteralSearch(unit, budget, x0, y0, x1, y1, &want, mech_roads);
    const int steps = Find(mech_roads, unit, budget, x0, y0, x1, y1);
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    ASSERT_EQ(steps, want_steps);
    if (steps < 0) ++given_up;
    for (int i = 0; i < steps && i < kPathCapacity; ++i) {
      EXPECT_EQ(static_cast<int>(gPath[i].x), want[static_cast<std::size_t>(i)].first);
      EXPECT_EQ(static_cast<int>(gPath[i].y), want[static_cast<std::size_t>(i)].second);
    }
    ++compared;
  }
  EXPECT_GT(compared, 20);
  EXPECT_GT(given_up, 0);
}

// Nothing of one search is carried into the next: after the map changes under a path (in the same
// turn), the next search prices the new map, as the step-by-step search does.
TEST_F(HexPathTest, ASearchAfterTheMapChangesSeesTheChange) {
  struct Change {
    const char* name;
    void (*apply)(int x, int y);  // on a hex of the first path (the bridge, or one on this bank)
    bool leaves;                  // the new path keeps off that hex
    bool bridge = false;
  };
  const Change changes[] = {
      {"units move onto it",
       [](int x, int y) {
         for (int u = 5; u < 9; ++u) moves_test::PlaceUnit(u, 1, 10, 0, x, y);
       },
       true},
      {"the crowd beside the road moves off",
       [](int, int) {
         for (int u = 5; u < 9; ++u) gLoc[u].X = 1;
       },
       false},
      {"the bridge is blown",
       [](int x, int y) {
         gBlock[x][y].HexFlags = hf::kWater;
         gRoad[x][y] = -1;
       },
       true, true},
      {"a shell hole", [](int x, int y) { gBlock[x][y].HexFlags |= hf::kCrater; }, false},
      {"mines are found", [](int x, int y) { gMineDetect[x][y] = 1; }, true},
      {"wire is laid", [](int x, int y) { gWire[x][y] = 1; }, true},
      {"a charge is seen", [](int x, int y) { moves_test::PlaceUnit(9, 1, 134, 0, x, y); }, true},
      {"smoke drifts over it", [](int x, int y) { gBlock[x][y].SmokeLevel = 80; }, false},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    // A river down column 9 with a bridge on row 10 and a ford on row 3; the unit of the
    // computer's side crosses it from west to east, past a crowd on a hex of row 9.
    moves_test::ResetMap(20, 20);
    gComputerSide = 0;
    for (int y = 0; y < gMaxY; ++y) {
      gBlock[9][y].HexFlags = hf::kWater;
      gBlock[9][y].GroundHeight = -2;
    }
    gBlock[9][10].HexFlags = hf::kWater | hf::kWoodenBridge | hf::kSecondaryRoad;
    gBlock[9][3].HexFlags = hf::kFord;
    gBlock[9][3].GroundHeight = -1;
    moves_test::PlaceUnit(0, 0, 10, 0, 3, 10);
    for (int u = 5; u < 9; ++u) moves_test::PlaceUnit(u, 1, 10, 0, 6, 9);
    const int first = FindHexPath(0, 32000, 3, 10, 15, 10);
    ASSERT_GT(first, 2);
    bool on_bridge = false;
    for (int i = 0; i < first; ++i) on_bridge = on_bridge || (gPath[i].x == 9 && gPath[i].y == 10);
    ASSERT_TRUE(on_bridge) << "the first path crosses by the bridge";
    int x = 9;
    int y = 10;
    if (!change.bridge) {
      for (int i = 0; i < first; ++i) {
        if (gPath[i].x < 9 && gPath[i].x > 4) {
          x = gPath[i].x;
          y = gPath[i].y;
        }
      }
    }
    change.apply(x, y);
    std::vector<std::pair<int, int>> want;
    const int want_steps = LiteralSearch(0, 32000, 3, 10, 15, 10, &want);
    const int steps = FindHexPath(0, 32000, 3, 10, 15, 10);
    ASSERT_EQ(steps, want_steps);
    bool through = false;
    for (int i = 0; i < steps; ++i) {
      EXPECT_EQ(static_cast<int>(gPath[i].x), want[static_cast<std::size_t>(i)].first);
      EXPECT_EQ(static_cast<int>(gPath[i].y), want[static_cast<std::size_t>(i)].second);
      through = through || (gPath[i].x == x && gPath[i].y == y);
    }
    if (change.leaves) {
      EXPECT_FALSE(through) << "the new path keeps off the changed hex";
    }
  }
}

// A unit's search asked again gives the answer again only while everything that answer follows
// from is as it was. A corridor along row 5 (the rest has no terrain, kept out by the budget),
// and a budget of exactly the corridor's price: each change makes some hex or every hex dearer
// (a hex the search only looked at, a setting, the mover's record or place), so the fresh answer
// is "no path" where a remembered one would still be the corridor.
TEST_F(HexPathTest, ASearchAskedAgainSeesEveryChangeOfWhatItsAnswerFollowsFrom) {
  struct Change {
    const char* name;
    void (*setup)();  // before the first search
    void (*apply)();
    bool mech_roads = false;
  };
  const auto roads = [] {
    for (int x = 1; x < gMaxX - 1; ++x) gBlock[x][5].HexFlags = hf::kSecondaryRoad;
  };
  // Slopes up from the ground of the mover's own hex, (2, 12), which is not on the corridor.
  const auto slopes = [] {
    for (int x = 1; x < gMaxX - 1; ++x) {
      gBlock[x][5].HexFlags = hf::kSlope;
      gBlock[x][5].GroundHeight = 1;
    }
    gBlock[2][12].GroundHeight = 1;
    gLoc[0].Y = 12;
  };
  const Change changes[] = {
      {"a unit steps onto the corridor", [] {}, [] { moves_test::PlaceUnit(5, 1, 10, 0, 8, 5); }},
      {"wire is laid", [] {}, [] { gWire[8][5] = 1; }},
      {"mines are found", [] {}, [] { gMineDetect[8][5] = 1; }},
      {"a shell hole", [] {}, [] { gBlock[8][5].HexFlags |= hf::kCrater; }},
      {"the ground loses its terrain", [] {}, [] { gTerrain[8][5] = 0; }},
      {"the ground is flooded", [] {}, [] { gTerId[8][5] = 40; }},
      {"dragon's teeth against a tracked mover", [] { gUnit[0].MoveClass = 3; },
       [] { gDragon[8][5] = 1; }},
      {"the mover is pinned", [] {}, [] { gUnit[0].Status = kStatusPinned; }},
      {"the swimmer has used its swimming",
       [] {
         gTerId[8][5] = 40;
         gUnit[0].SwimSpeed = 4;
       },
       [] { gUnit[0].MovePointsUsed = 4; }},
      {"winter sets in", [] {}, [] { gScenario.TerrainSeason = 2; }},
      {"the computer takes the mover's side, whose units pay more on crowded hexes",
       [] {
         for (int u = 5; u < 9; ++u) moves_test::PlaceUnit(u, 1, 10, 0, 8, 5);
       },
       [] { gComputerSide = 0; }},
      {"an enemy charge on the corridor is seen",
       [] {
         gComputerSide = 0;
         moves_test::PlaceUnit(6, 1, 134, 0, 8, 5);
         gLoc[6].Hidden = 1;
       },
       [] { gLoc[6].Hidden = 0; }},
      {"the side turns to defence and minds its own mines", [] { gMine[8][5] = 1; },
       [] { gScenario.SideMission[0] = 3; }},
      {"the side is mechanised", roads, [] { gMech = 1; }, true},
      {"the mechanised side's turn",
       [] {
         for (int x = 1; x < gMaxX - 1; ++x) gBlock[x][5].HexFlags = hf::kSecondaryRoad;
         gActiveSide = 1;
         gMech = 1;  // side 0's byte
       },
       [] { gActiveSide = 0; }, true},
      {"the mover's own hex sinks below the slopes", slopes,
       [] { gBlock[2][12].GroundHeight = 0; }},
      {"the mover stands on a lower hex", slopes, [] { gLoc[0].X = 3; }},
      {"the play area shrinks under the way round",
       [] {
         // The corridor turns back along row 8 through column 17; the goal is on row 8.
         for (int y = 5; y <= 8; ++y) gTerrain[17][y] = 1;
         for (int x = 1; x < 18; ++x) gTerrain[x][8] = 1;
       },
       [] { gMaxX = 18; }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    moves_test::ResetMap(20, 20);
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) gTerrain[x][y] = y == 5 ? 1 : 0;
    }
    moves_test::PlaceUnit(0, 0, 10, 0, 2, 5);
    moves_test::PlaceUnit(1, 0, 10, 0, 3, 5);  // asks for another path in between
    change.setup();
    const bool turned = gTerrain[17][8] != 0;
    const int x1 = turned ? 2 : 14;
    const int y1 = turned ? 8 : 5;
    // The road extra of the reference searches: the road rule, in a mechanised side's turn.
    const auto extra = [&change] {
      std::uint8_t mechanised[2];
      std::memcpy(mechanised, &gMech, sizeof mechanised);
      return change.mech_roads && mechanised[gActiveSide & 1] != 0;
    };
    BuildOccupancyMap(gActiveSide);
    const int budget = ReferenceCosts(0, 2, 5, extra())[static_cast<std::size_t>(x1 * gMaxY + y1)];
    ASSERT_LT(budget, 1000);
    std::vector<std::pair<int, int>> want;
    const int steps = LiteralSearch(0, budget, 2, 5, x1, y1, &want, extra());
    ASSERT_GE(steps, 12);
    ASSERT_EQ(Find(change.mech_roads, 0, budget, 2, 5, x1, y1), steps);
    // Asked again after another unit's path, the answer and its steps come back.
    ASSERT_GE(Find(false, 1, 32000, 3, 5, 12, 5), 2);
    ASSERT_EQ(Find(change.mech_roads, 0, budget, 2, 5, x1, y1), steps);
    for (int i = 0; i < steps; ++i) {
      EXPECT_EQ(static_cast<int>(gPath[i].x), want[static_cast<std::size_t>(i)].first);
      EXPECT_EQ(static_cast<int>(gPath[i].y), want[static_cast<std::size_t>(i)].second);
    }
    change.apply();
    ASSERT_EQ(LiteralSearch(0, budget, 2, 5, x1, y1, &want, extra()), -1)
        << "the change makes the corridor dearer";
    EXPECT_EQ(Find(change.mech_roads, 0, budget, 2, 5, x1, y1), -1);
  }
}

TEST_F(HexPathTest, SameHexAndNeighbours) {
  moves_test::PlaceUnit(0, 0, 10, 0, 5, 5);
  gPath[0] = PathStepRec{7, 7, 0};
  EXPECT_EQ(FindHexPath(0, 32000, 5, 5, 5, 5), 0);
  EXPECT_EQ(static_cast<int>(gPath[0].x), 7) << "the path is left as it was";

  // An adjacent goal is entered whatever the budget, unless it is impassable: then there is no
  // path even though a detour exists.
  EXPECT_EQ(FindHexPath(0, 1, 5, 5, 6, 5), 1);
  EXPECT_EQ(static_cast<int>(gPath[0].x), 6);
  EXPECT_EQ(static_cast<int>(gPath[0].y), 5);
  gTerrain[6][5] = 0;
  EXPECT_EQ(FindHexPath(0, 32000, 5, 5, 6, 5), -1);
  // Two hexes away the detour around it is found.
  EXPECT_GE(FindHexPath(0, 32000, 5, 5, 7, 5), 2);
}

TEST_F(HexPathTest, ABudgetCrossesOneImpassableHexButNotTwo) {
  // A corridor along row 5; everything else has no terrain.
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) gTerrain[x][y] = y == 5 ? 1 : 0;
  }
  moves_test::PlaceUnit(0, 0, 10, 0, 2, 5);
  gTerrain[8][5] = 0;
  EXPECT_EQ(FindHexPath(0, 32000, 2, 5, 14, 5), 12);
  EXPECT_EQ(CheckedPathCost(12, 0, 2, 5, 14, 5, false), 11 * 2 + kImpassableCost);
  gTerrain[9][5] = 0;
  EXPECT_EQ(FindHexPath(0, 32000, 2, 5, 14, 5), -1);
}

TEST_F(HexPathTest, AMechanisedSidePaysMoreOnRoads) {
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) gTerrain[x][y] = y == 5 ? 1 : 0;
  }
  for (int x = 2; x <= 8; ++x) gBlock[x][5].HexFlags = hf::kSecondaryRoad;
  moves_test::PlaceUnit(0, 0, 10, 0, 2, 5);
  gActiveSide = 0;
  gMech = 1;  // side 0 is mechanised
  EXPECT_EQ(FindHexPath(0, 10, 2, 5, 8, 5), 6);
  EXPECT_EQ(FindHexPathWithBudget(0, 10, 2, 5, 8, 5), -1);
  EXPECT_EQ(FindHexPathWithBudget(0, 12, 2, 5, 8, 5), 6);
  gActiveSide = 1;
  EXPECT_EQ(FindHexPathWithBudget(0, 10, 2, 5, 8, 5), 6);
}

TEST_F(HexPathTest, ALongPathKeepsThe260StepsNearestTheGoal) {
  // A snake of corridors on rows 1, 4, 7 ... joined at alternate ends by two-hex gaps; the rows
  // between are walls without terrain, two thick so that no budget crosses them.
  moves_test::ResetMap(60, 40);
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      const int band = (y - 2) / 3;  // the wall rows 2 and 3 form band 0
      const bool corridor = y % 3 == 1;
      const bool gap = band % 2 == 0 ? x >= gMaxX - 3 : x <= 2;
      gTerrain[x][y] = corridor || gap ? 1 : 0;
    }
  }
  moves_test::PlaceUnit(0, 0, 10, 0, 1, 1);
  const int x1 = 57;
  const int y1 = 37;
  // A budget below one wall's price keeps the walls out of the open list (with 32000 every wall
  // hex next to the corridors would be queued and the list would overflow).
  const std::int16_t steps = FindHexPath(0, 5000, 1, 1, x1, y1);
  ASSERT_EQ(steps, kPathCapacity);
  EXPECT_EQ(static_cast<int>(gPath[0].x), x1);
  EXPECT_EQ(static_cast<int>(gPath[0].y), y1);
  for (int i = 0; i + 1 < kPathCapacity; ++i) {
    EXPECT_EQ(HexDistance(gPath[i].x, gPath[i].y, gPath[i + 1].x, gPath[i + 1].y), 1);
  }
  EXPECT_GT(HexDistance(gPath[kPathCapacity - 1].x, gPath[kPathCapacity - 1].y, 1, 1), 1);
}

TEST_F(HexPathTest, BadEndpointsAndUnits) {
  moves_test::PlaceUnit(0, 0, 10, 0, 5, 5);
  EXPECT_EQ(FindHexPath(0, 32000, 5, 5, 0, 5), -1) << "the border";
  EXPECT_EQ(Find(false, 0, 32000, 5, 5, gMaxX - 1, 5), -1);
  EXPECT_EQ(FindHexPath(0, 32000, -1, -1, 8, 8), -1) << "a unit off the map";
  EXPECT_EQ(FindHexPath(0, 32000, 5, 5, 300, 5), -1);
  EXPECT_EQ(FindHexPath(0, 32000, 5, 5, 8, -300), -1);
  EXPECT_EQ(FindHexPath(-1, 32000, 5, 5, 8, 8), -1);
  EXPECT_EQ(FindHexPath(1000, 32000, 5, 5, 8, 8), -1);
  EXPECT_EQ(FindHexPath(0, -5, 5, 5, 8, 8), -1) << "a negative budget";
}

TEST_F(HexPathTest, InsertPathNodeKeepsBudgetsAscendingAndEqualsInInsertionOrder) {
  PathNode list[8] = {};
  std::int16_t count = 0;
  const std::int16_t budgets[] = {5, 3, 9, 5, 5, 1};
  for (std::int16_t i = 0; i < 6; ++i) count = InsertPathNode(i, 0, 0, count, budgets[i], list);
  ASSERT_EQ(count, 6);
  const int order[] = {5, 1, 4, 3, 0, 2};  // x of each entry: later equals go first
  for (int i = 0; i < 6; ++i) EXPECT_EQ(static_cast<int>(list[i].x), order[i]) << i;
  EXPECT_EQ(static_cast<int>(list[5].budget), 9);
}

TEST_F(HexPathTest, OccupancyCountsUnitsInThePlayArea) {
  moves_test::PlaceUnit(0, 0, 10, 0, 4, 4);
  moves_test::PlaceUnit(1, 1, 10, 0, 4, 4).Status = kStatusDestroyed;
  moves_test::PlaceUnit(2, 1, 10, 0, 0, 4);    // on the border
  moves_test::PlaceUnit(3, 1, 10, 0, -1, -1);  // off the map
  gComputerSide = 1;
  BuildOccupancyMap(0);
  EXPECT_EQ(gOccupancy[4][4], 2);
  EXPECT_EQ(gOccupancy[0][4], 0);
  BuildOccupancyMap(1);
  EXPECT_EQ(gOccupancy[4][4], 3) << "a wreck of the computer's side counts twice";
  gComputerSide = 0;
  BuildOccupancyMap(1);
  EXPECT_EQ(gOccupancy[4][4], 2);

  // More units than a byte holds stay at 255.
  for (int u = 0; u < 300; ++u) moves_test::PlaceUnit(u, 0, 10, 0, 6, 6);
  BuildOccupancyMap(0);
  EXPECT_EQ(gOccupancy[6][6], 255);
}

TEST_F(HexPathTest, SpreadCrowdedHexesMovesTheFirstUnitsToDryNeighbours) {
  gBlock[6][5].HexFlags = hf::kWater;  // direction 0 of (5, 5)
  for (int u = 0; u < 4; ++u) moves_test::PlaceUnit(u, 0, 10, 0, 5, 5);
  gUnit[0].CarriedBy = 3;  // carried units stay with their carrier
  moves_test::PlaceUnit(4, 1, 10, 0, 5, 5);
  SpreadCrowdedHexes(0);
  EXPECT_EQ(static_cast<int>(gLoc[0].X), 5);
  int x = 0;
  int y = 0;
  StepHex(1, 1, 5, 5, &x, &y);
  EXPECT_EQ(static_cast<int>(gLoc[1].X), x) << "the water of direction 0 is skipped";
  EXPECT_EQ(static_cast<int>(gLoc[1].Y), y);
  EXPECT_EQ(static_cast<int>(gLoc[2].X), x);
  EXPECT_EQ(static_cast<int>(gLoc[3].X), x) << "units leave until the hex holds 2";
  EXPECT_EQ(static_cast<int>(gLoc[4].X), 5) << "the other side's unit stays";
}

}  // namespace
