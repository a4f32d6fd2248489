// The end-of-turn spotting refresh of a big battle: 500 against 500 units on a 160 x 200 map of
// hills, woods, buildings and smoke, every unit asked whom it sees (mode 3). Beside it, the same
// sight-line traces the pass makes, replayed alone: the floor the pass cannot go below.
//
// The traces are caught by linking with --wrap on TraceLineOfSight's (mangled) symbol: the pass
// calls the wrapper below, which notes the arguments while recording and otherwise only passes the
// call on.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"
#include "game/rules/spotting.hpp"

namespace {

struct Trace {
  int x1, y1, x2, y2, h1, h2, points;
  bool scaled;
};
bool g_recording = false;
std::vector<Trace> g_traces;

}  // namespace

// TraceLineOfSight(int, int, int, int, int, int, int, bool), and the wrapper the link puts in its
// place.
extern "C" int __real__Z16TraceLineOfSightiiiiiiib(int x1, int y1, int x2, int y2, int height1,
                                                   int height2, int points, bool scaled);
extern "C" int __wrap__Z16TraceLineOfSightiiiiiiib(int x1, int y1, int x2, int y2, int height1,
                                                   int height2, int points, bool scaled) {
  if (g_recording) g_traces.push_back({x1, y1, x2, y2, height1, height2, points, scaled});
  return __real__Z16TraceLineOfSightiiiiiiib(x1, y1, x2, y2, height1, height2, points, scaled);
}

namespace {

constexpr int kUnitsPerSide = 500;

// Rolling ground with hills, woods in patches, villages and drifting smoke.
void BuildBattlefield() {
  ResetGameGlobals();
  std::memset(static_cast<void*>(gLoc), 0xFF, sizeof gLoc);
  gMaxX = kMapWidthMax;
  gMaxY = kMapHeightMax;
  gScenario.Visibility = 20;
  gScenario.CurrentTurn = 3;
  gPref[20] = gPref[21] = 100;
  gPref[35] = 1;
  SeedRandom(11);
  for (int x = 0; x < kMapWidthMax; ++x) {
    for (int y = 0; y < kMapHeightMax; ++y) {
      BlockRec& hex = gBlock[x][y];
      hex = BlockRec{};
      // Hills every 40 columns and 50 rows, up to 40 high.
      const int hx = x % 40 - 20, hy = y % 50 - 25;
      const int hill = 40 - (hx * hx + hy * hy) / 8;
      hex.GroundHeight = static_cast<std::int16_t>(hill > 0 ? hill : 0);
      const bool woods = ((x / 6) * 7 + (y / 5) * 3) % 5 == 0 && RandomBelow(4) != 0;
      const bool village = (x % 32 < 4) && (y % 45 < 4);
      if (woods) {
        hex.HexFlags = hex_flag::kTrees;
        hex.ObstacleHeight = 8;
        hex.Density = 4;
      } else if (village) {
        hex.HexFlags = RandomBelow(2) != 0 ? hex_flag::kStoneBuilding : hex_flag::kWoodenBuilding;
        hex.ObstacleHeight = 12;
        hex.Density = 10;
      }
      if (RandomBelow(100) < 3) hex.SmokeLevel = static_cast<std::uint8_t>(20 + RandomBelow(60));
    }
  }
}

// Two forces of 500 in overlapping bands across the map: tanks, carriers, trucks, infantry,
// observers with long sight, a few helicopters and aircraft; some dug in, some moved, some fired.
void PlaceForces() {
  static constexpr int kClasses[] = {13, 25, 27, 1, 1, 67, 4, 6, 63, 59, 53, 44};
  gUnitCount = 2 * kUnitsPerSide;
  for (int unit = 0; unit < 2 * kUnitsPerSide; ++unit) {
    const int side = unit % 2;
    const int cls = kClasses[RandomBelow(static_cast<std::int16_t>(std::size(kClasses)))];
    const int x = 1 + RandomBelow(kMapWidthMax - 2);
    const int y = (side == 0 ? 50 : 90) + RandomBelow(60);
    UnitRec& u = gUnit[unit];
    u = UnitRec{};
    u.InPlay = 1;
    u.Side = static_cast<std::uint8_t>(side);
    u.UnitClass = static_cast<std::uint8_t>(cls);
    u.Men = static_cast<std::uint8_t>(2 + RandomBelow(8));
    u.Experience = static_cast<std::uint8_t>(50 + RandomBelow(50));
    u.UnitSize = static_cast<std::uint8_t>(1 + RandomBelow(5));
    u.CarriedBy = -1;
    u.FirstPassenger = -1;
    u.Status = static_cast<std::uint8_t>(RandomBelow(10) == 0 ? 1 : 0);
    u.DugIn = static_cast<std::uint8_t>(RandomBelow(4) == 0);
    u.HexesMoved = static_cast<std::uint8_t>(RandomBelow(3) == 0 ? RandomBelow(8) : 0);
    u.ShotsUsed = static_cast<std::uint8_t>(RandomBelow(3) == 0 ? RandomBelow(4) : 0);
    u.SightRange = static_cast<std::uint8_t>(cls == 63 || cls == 59 ? 40 : 0);
    u.FireControl = static_cast<std::uint8_t>(cls == 59 ? 100 : 20);
    u.IsVehicle = static_cast<std::uint8_t>(cls == 13 || cls == 25 || cls == 27 || cls == 59);
    u.Facing = static_cast<std::int16_t>(side == 0 ? 60 + RandomBelow(60) : 240 + RandomBelow(60));
    u.TurretFacing = u.Facing;
    for (int object : {unit, 2221 + unit, 4221 + unit}) {
      LocRec& loc = gLoc[object];
      loc.X = static_cast<std::int16_t>(x);
      loc.Y = static_cast<std::int16_t>(y);
      loc.Hidden = 1;
      loc.Owner = static_cast<std::int16_t>(side);
      loc.Altitude = 0;
      loc.SecondSprite = static_cast<std::int16_t>(cls == 13 || cls == 59 ? 5 : -1);
    }
    if (cls == 53 || cls == 44) {
      u.IsAircraft = 1;
      u.AltitudeMode = 1;
      gLoc[unit].Altitude = static_cast<std::int16_t>(cls == 44 ? 200 : 60);
    }
  }
}

struct HiddenFlags {
  std::vector<std::uint8_t> flags;
  void Save() {
    flags.clear();
    for (int unit = 0; unit < kMaxUnits; ++unit) {
      for (int object : {unit, 2221 + unit, 4221 + unit}) flags.push_back(gLoc[object].Hidden);
    }
  }
  void Restore() const {
    std::size_t k = 0;
    for (int unit = 0; unit < kMaxUnits; ++unit) {
      for (int object : {unit, 2221 + unit, 4221 + unit}) gLoc[object].Hidden = flags[k++];
    }
  }
};

// The end-of-side-turn refresh: every unit in play with men, on the map, Ready or Pinned.
void SpottingPass() {
  RefreshSpotting(nullptr);
}

HiddenFlags g_start;

void SetUpBattle() {
  BuildBattlefield();
  PlaceForces();
  // Moving units count as having moved last turn from the first pass on; settle that first.
  SpottingPass();
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    for (int object : {unit, 2221 + unit, 4221 + unit}) gLoc[object].Hidden = 1;
  }
  g_start.Save();
  g_traces.clear();
  g_recording = true;
  SpottingPass();
  g_recording = false;
}

void BM_SpottingPass500v500(benchmark::State& state) {
  SetUpBattle();
  long seen = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g_start.Restore();
    state.ResumeTiming();
    SpottingPass();
  }
  for (int i = 0; i < kMaxUnits * kMaxUnits; ++i) seen += gLosList[i];
  state.counters["traces"] = static_cast<double>(g_traces.size());
  state.counters["seen_pairs"] = static_cast<double>(seen);
}
BENCHMARK(BM_SpottingPass500v500)->Unit(benchmark::kMillisecond);

// The same traces alone, in the order the pass made them.
void BM_SpottingPassTracesOnly(benchmark::State& state) {
  SetUpBattle();
  for (auto _ : state) {
    int sum = 0;
    for (const Trace& t : g_traces) {
      sum += __real__Z16TraceLineOfSightiiiiiiib(t.x1, t.y1, t.x2, t.y2, t.h1, t.h2, t.points,
                                                 t.scaled);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["traces"] = static_cast<double>(g_traces.size());
}
BENCHMARK(BM_SpottingPassTracesOnly)->Unit(benchmark::kMillisecond);

}  // namespace
