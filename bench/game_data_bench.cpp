// Benchmarks of the game data model: hex distance, line of sight and the memory pool.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/random.hpp"

namespace {

struct HexPair {
  int x1, y1, x2, y2;
};

std::vector<HexPair> RandomPairs(int count, int margin) {
  std::vector<HexPair> pairs;
  SeedRandom(2024);
  auto coord = [&](int size) { return margin + RandomBelowInt(size - 2 * margin); };
  for (int i = 0; i < count; ++i) {
    pairs.push_back(
        {coord(kMapWidthMax), coord(kMapHeightMax), coord(kMapWidthMax), coord(kMapHeightMax)});
  }
  return pairs;
}

// A full 160 x 200 map with rolling ground, woods, buildings and some smoke.
void BuildMap() {
  ResetGameGlobals();
  gMaxX = kMapWidthMax;
  gMaxY = kMapHeightMax;
  SeedRandom(7);
  for (int x = 0; x < kMapWidthMax; ++x) {
    for (int y = 0; y < kMapHeightMax; ++y) {
      BlockRec& hex = gBlock[x][y];
      hex.GroundHeight = static_cast<std::int16_t>(((x / 20 + y / 25) % 4) * 10 + RandomBelow(2));
      int roll = RandomBelow(100);
      if (roll < 15) {
        hex.ObstacleHeight = 8;  // trees
        hex.Density = 4;
      } else if (roll < 18) {
        hex.ObstacleHeight = 12;  // building
        hex.Density = 10;
      }
      if (RandomBelow(100) < 2) hex.SmokeLevel = 40;
    }
  }
}

void BM_HexDistance(benchmark::State& state) {
  std::vector<HexPair> pairs = RandomPairs(4096, 0);
  std::size_t i = 0;
  for (auto _ : state) {
    const HexPair& p = pairs[i++ & 4095];
    benchmark::DoNotOptimize(HexDistance(p.x1, p.y1, p.x2, p.y2));
  }
  // Beside BM_TraceLineOfSightPerHexStep: the ratio of the two items_per_second is the cost of
  // one hex step of a sight line in hex distances.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HexDistance);

// Every hex of a 160 x 200 map against one unit's hex: the work of one spotting sweep.
void BM_HexDistanceWholeMap(benchmark::State& state) {
  for (auto _ : state) {
    int sum = 0;
    for (int x = 0; x < kMapWidthMax; ++x) {
      for (int y = 0; y < kMapHeightMax; ++y) sum += HexDistance(80, 100, x, y);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kMapWidthMax * kMapHeightMax);
}
BENCHMARK(BM_HexDistanceWholeMap);

void BM_TraceLineOfSightCornerToCorner(benchmark::State& state) {
  BuildMap();
  // Eyes high above the ground so the whole line is walked both ways.
  for (auto _ : state) {
    benchmark::DoNotOptimize(TraceLineOfSight(1, 1, 158, 198, 200, 200, 30000, false));
  }
}
BENCHMARK(BM_TraceLineOfSightCornerToCorner);

void BM_TraceLineOfSightRandomPairs(benchmark::State& state) {
  BuildMap();
  std::vector<HexPair> pairs = RandomPairs(4096, 1);
  std::size_t i = 0;
  for (auto _ : state) {
    const HexPair& p = pairs[i++ & 4095];
    int h1 = gBlock[p.x1][p.y1].GroundHeight + 3;
    int h2 = gBlock[p.x2][p.y2].GroundHeight + 3;
    benchmark::DoNotOptimize(TraceLineOfSight(p.x1, p.y1, p.x2, p.y2, h1, h2, 60, false));
  }
}
BENCHMARK(BM_TraceLineOfSightRandomPairs);

// Clear sight lines of every length across the map, each walked both ways to the end: items are
// hex steps (twice the hex distance per trace), so items_per_second compares with
// BM_HexDistance.
void BM_TraceLineOfSightPerHexStep(benchmark::State& state) {
  BuildMap();
  std::vector<HexPair> pairs = RandomPairs(4096, 1);
  long steps_per_round = 0;
  for (const HexPair& p : pairs) steps_per_round += 2L * HexDistance(p.x1, p.y1, p.x2, p.y2);
  long steps = 0;
  for (auto _ : state) {
    int sum = 0;
    for (const HexPair& p : pairs) {
      sum += TraceLineOfSight(p.x1, p.y1, p.x2, p.y2, 200, 200, 30000, false);
    }
    benchmark::DoNotOptimize(sum);
    steps += steps_per_round;
  }
  state.SetItemsProcessed(steps);
}
BENCHMARK(BM_TraceLineOfSightPerHexStep);

// A pool holding 1000 live blocks of 16 bytes to 64 KiB: each step frees one and takes another.
void BM_PoolChurn(benchmark::State& state) {
  FreeMemoryPool();
  if (!InitMemoryPool(40000000)) {
    state.SkipWithError("pool refused");
    return;
  }
  SeedRandom(99);
  std::vector<void*> live(1000);
  for (void*& p : live) p = PoolAlloc(16 + RandomBelowInt(65536));
  for (auto _ : state) {
    void*& slot = live[static_cast<std::size_t>(RandomBelowInt(1000))];
    slot = PoolFree(slot);
    slot = PoolAlloc(16 + RandomBelowInt(65536));
    benchmark::DoNotOptimize(slot);
  }
  FreeMemoryPool();
}
BENCHMARK(BM_PoolChurn);

}  // namespace
