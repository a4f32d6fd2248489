// Hex path searches across a 160 x 200 battlefield of woods, towns and rivers: the longest paths
// the search finds and many short ones, beside a plain breadth-first search over the same
// passable hexes as the floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hex_path.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"

namespace {

namespace hf = hex_flag;

// Times the game's path search and a plain breadth-first search over the same trips on one
// generated battlefield. Field builds the map in the game's globals and picks a long and a short
// set of trips; Floor then copies which hexes can be entered into its own table. Both are made on
// first use and shared by the benchmarks, so the map must not be changed between them.
struct Trip {
  std::int16_t x0, y0, x1, y1;
};

// The far_ counters cover pairs at least 60 hexes apart. longest_steps is the length of the first
// trip in longest, or 0 when no path was found.
struct Battlefield {
  std::vector<Trip> longest;
  std::vector<Trip> shortest;
  int longest_steps = 0;
  int far_tried = 0;  // far-apart pairs tried, and of them joined
  int far_joined = 0;
  int far_reachable = 0;  // of them joined by the breadth-first search
};

// Off-map hexes are dropped here, so woods and rivers can run over the edge without checks of
// their own. Flags are replaced, not merged: the last feature painted on a hex wins.
void SetHex(int x, int y, std::uint32_t flags, int ground = 0) {
  if (x < 0 || x >= gMaxX || y < 0 || y >= gMaxY) return;
  gBlock[x][y].HexFlags = flags;
  gBlock[x][y].GroundHeight = static_cast<std::int16_t>(ground);
}

// The one-hex border never counts as land. Trip ends and the floor's passable table both use this
// test, so they agree on where the mover can stand.
bool IsLand(int x, int y) {
  return x > 0 && x < gMaxX - 1 && y > 0 && y < gMaxY - 1 &&
         GetHexMoveCost(x, y, 0, 0) < kImpassableCost;
}

// Paints in layers, later ones over earlier: open ground, woods, towns, rivers, road. The road
// therefore replaces river hexes where it crosses them. Adding or moving a draw from rng changes
// everything generated after it, trips included.
void BuildMap(std::mt19937& rng) {
  ResetGameGlobals();
  // Signed fields filled with 0xFF bytes read as -1, so entries not placed below do not appear to
  // stand at (0, 0). This has to follow the reset.
  std::memset(static_cast<void*>(gLoc), 0xFF, sizeof gLoc);
  gMaxX = 160;
  gMaxY = 200;
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      gTerrain[x][y] = 1;
      SetHex(x, y, rng() % 5 == 0 ? hf::kField : 0, static_cast<int>(rng() % 4));
    }
  }
  // Woods.
  for (int i = 0; i < 140; ++i) {
    const int cx = static_cast<int>(rng() % 160);
    const int cy = static_cast<int>(rng() % 200);
    const int r = 2 + static_cast<int>(rng() % 5);
    for (int x = cx - r; x <= cx + r; ++x) {
      for (int y = cy - r; y <= cy + r; ++y) {
        // The distance test trims the square to a patch reaching r hexes from its centre, with r
        // from 2 to 6.
        if (HexDistance(cx, cy, x, y) <= r) SetHex(x, y, hf::kTrees, 1);
      }
    }
  }
  // Towns: streets every third row and column, stone and wooden buildings between.
  for (int i = 0; i < 12; ++i) {
    const int tx = 5 + static_cast<int>(rng() % 140);
    const int ty = 5 + static_cast<int>(rng() % 180);
    for (int x = tx; x < tx + 12; ++x) {
      for (int y = ty; y < ty + 12; ++y) {
        // Streets fall on offsets 0, 3, 6 and 9 both ways, leaving 2 x 2 blocks between: offset
        // (4, 5) is a building, (4, 6) a street.
        const bool street = (x - tx) % 3 == 0 || (y - ty) % 3 == 0;
        SetHex(x, y,
               street           ? hf::kPavedRoad
               : rng() % 2 == 0 ? hf::kStoneBuilding
                                : hf::kWoodenBuilding);
      }
    }
  }
  // Rivers winding from the top edge to the bottom, with bridges and fords.
  for (int river = 0; river < 3; ++river) {
    int x = 30 + river * 50 + static_cast<int>(rng() % 10);
    for (int y = 0; y < gMaxY; ++y) {
      x += static_cast<int>(rng() % 3) - 1;
      for (int w = 0; w < 2; ++w) {
        // Bridges come on rows 7, 38, 69 and so on, fords on rows 11, 34, 57 and so on; both span
        // the river's two-hex width.
        if (y % 31 == 7) {
          SetHex(x + w, y, hf::kWater | hf::kWoodenBridge | hf::kSecondaryRoad, -2);
        } else if (y % 23 == 11) {
          SetHex(x + w, y, hf::kFord, -1);
        } else {
          SetHex(x + w, y, hf::kWater, -2);
        }
      }
    }
  }
  // A long road across.
  for (int x = 1; x < gMaxX - 1; ++x) SetHex(x, 100 + (x / 20) % 3, hf::kSecondaryRoad);
  // Units of both sides; the mover is a tracked vehicle of the computer's side.
  gComputerSide = 0;
  gActiveSide = 0;
  for (int u = 0; u < 400; ++u) {
    UnitRec& unit = gUnit[u];
    unit.InPlay = 1;
    unit.Side = static_cast<std::uint8_t>(u % 2);
    unit.UnitClass = 10;
    unit.MoveClass = u == 0 ? 3 : 0;
    unit.IsVehicle = u == 0 ? 1 : 0;
    unit.Speed = 10;
    unit.CarriedBy = -1;
    gLoc[u].X = static_cast<std::int16_t>(1 + rng() % 158);
    gLoc[u].Y = static_cast<std::int16_t>(1 + rng() % 198);
    gLoc[u].Owner = unit.Side;
    gLoc[u].Hidden = 0;
  }
  gUnitCount = 400;
  // Comes after the placing loop so that it works from the units' final positions.
  BuildOccupancyMap(0);
}

// The floor: breadth-first search over the hexes the mover can enter, stopping at the goal.
struct Floor {
  // Worked out once in the constructor, so the map must exist before a Floor is made and searches
  // do not pay for move costs.
  std::uint8_t passable[kMapWidthMax][kMapHeightMax] = {};
  std::uint8_t seen[kMapWidthMax][kMapHeightMax] = {};
  // One slot per hex is enough, because seen is marked when a hex is queued and keeps it from
  // being queued twice.
  HexPoint queue[kMapWidthMax * kMapHeightMax] = {};

  Floor() {
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) passable[x][y] = IsLand(x, y) ? 1 : 0;
    }
  }

  // Kept out of line, so that a profiler can count its instructions apart from the set-up.
  [[gnu::noinline]] int Search(const Trip& t) {
    std::memset(seen, 0, sizeof seen);
    int head = 0;
    int tail = 0;
    queue[tail++] = HexPoint{t.x0, t.y0};
    seen[t.x0][t.y0] = 1;
    while (head < tail) {
      const HexPoint p = queue[head++];
      // The result is the number of hexes taken off the queue, not the path length. It is 1 when
      // start and goal are the same, so success is always above 0.
      if (p.x == t.x1 && p.y == t.y1) return head;
      for (int d = 0; d < 6; ++d) {
        int nx = 0;
        int ny = 0;
        StepHex(d, 1, p.x, p.y, &nx, &ny);
        if (nx <= 0 || nx >= gMaxX - 1 || ny <= 0 || ny >= gMaxY - 1) continue;
        if (seen[nx][ny] != 0 || passable[nx][ny] == 0) continue;
        seen[nx][ny] = 1;
        queue[tail++] = HexPoint{static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny)};
      }
    }
    return -1;
  }
};

// The fixed seed gives the same map on every run. Callers reach this before their timed loops, so
// the building is not measured.
Battlefield& Field() {
  static Battlefield field = [] {
    Battlefield f;
    std::mt19937 rng(77);
    BuildMap(rng);
    const auto land_hex = [&](std::int16_t* x, std::int16_t* y) {
      do {
        *x = static_cast<std::int16_t>(1 + rng() % 158);
        *y = static_cast<std::int16_t>(1 + rng() % 198);
      } while (!IsLand(*x, *y));
    };
    // The longest trips: the 20 longest paths found among far-apart pairs of hexes (the open list
    // gives up on some of them); many short trips of 2 to 10 hexes.
    std::vector<std::pair<int, Trip>> found;
    // A separate Floor, because TheFloor calls Field and would re-enter this static while it is
    // still being initialised. It is on the heap because its tables cover the largest map.
    auto reach = std::make_unique<Floor>();
    for (int attempt = 0; attempt < 400; ++attempt) {
      Trip t{};
      land_hex(&t.x0, &t.y0);
      land_hex(&t.x1, &t.y1);
      // Pairs that are too close use up an attempt without being counted, so far_tried can be
      // below 400.
      if (HexDistance(t.x0, t.y0, t.x1, t.y1) < 60) continue;
      const int steps = FindHexPath(0, 32000, t.x0, t.y0, t.x1, t.y1);
      ++f.far_tried;
      if (reach->Search(t) > 0) ++f.far_reachable;
      if (steps > 0) found.emplace_back(steps, t);
      if (steps > 0) ++f.far_joined;
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < found.size() && i < 20; ++i) f.longest.push_back(found[i].second);
    f.longest_steps = found.empty() ? 0 : found.front().first;
    while (f.shortest.size() < 500) {
      Trip t{};
      land_hex(&t.x0, &t.y0);
      // Offsets run from -8 to 8. The goal may fall off the map or on a blocked hex, which IsLand
      // rejects below; whether a path joins the two ends is not checked.
      t.x1 = static_cast<std::int16_t>(t.x0 + static_cast<int>(rng() % 17) - 8);
      t.y1 = static_cast<std::int16_t>(t.y0 + static_cast<int>(rng() % 17) - 8);
      const int d = HexDistance(t.x0, t.y0, t.x1, t.y1);
      if (d < 2 || d > 10 || !IsLand(t.x1, t.y1)) continue;
      f.shortest.push_back(t);
    }
    return f;
  }();
  return field;
}

// Field must run first, since the Floor constructor reads the map it builds. The object is kept
// until the process ends.
Floor& TheFloor() {
  static Floor* floor = [] {
    Field();
    return new Floor();
  }();
  return *floor;
}

const std::vector<Trip>& Trips(int kind) {
  return kind == 0 ? Field().longest : Field().shortest;
}

void BM_FindHexPath(benchmark::State& state) {
  const std::vector<Trip>& trips = Trips(static_cast<int>(state.range(0)));
  std::int64_t found = 0;
  for (auto _ : state) {
    for (const Trip& t : trips) {
      // The trips were chosen with FindHexPath but are timed with the budget variant, so the found
      // counter shows how many this one joins.
      const std::int16_t steps = FindHexPathWithBudget(0, 32000, t.x0, t.y0, t.x1, t.y1);
      found += steps > 0 ? 1 : 0;
      benchmark::DoNotOptimize(steps);
    }
  }
  // found adds up over all iterations; dividing by them gives the paths found in one pass over the
  // trips.
  state.counters["found"] =
      benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
  state.counters["trips"] = static_cast<double>(trips.size());
  state.counters["longest_steps"] = Field().longest_steps;
  state.counters["far_joined"] = Field().far_joined;
  state.counters["far_tried"] = Field().far_tried;
  state.counters["far_reachable"] = Field().far_reachable;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(trips.size()));
}
BENCHMARK(BM_FindHexPath)->Arg(0)->Arg(1)->ArgNames({"short"})->Unit(benchmark::kMicrosecond);

void BM_BreadthFirstFloor(benchmark::State& state) {
  const std::vector<Trip>& trips = Trips(static_cast<int>(state.range(0)));
  Floor& floor = TheFloor();
  std::int64_t found = 0;
  for (auto _ : state) {
    for (const Trip& t : trips) {
      const int taken = floor.Search(t);
      found += taken > 0 ? 1 : 0;
      benchmark::DoNotOptimize(taken);
    }
  }
  state.counters["found"] =
      benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(trips.size()));
}
BENCHMARK(BM_BreadthFirstFloor)->Arg(0)->Arg(1)->ArgNames({"short"})->Unit(benchmark::kMicrosecond);

}  // namespace
