// Generating a 160 x 200 map for each climate, beside the floor of one pass that writes every hex
// of such a map.
#include <benchmark/benchmark.h>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/random.hpp"
#include "game/mapgen/map_generator.hpp"
#include "tests/game/mapgen/mapgen_stand_ins.hpp"

namespace {

struct Climate {
  int region;
  int season;
  int month;
  int theme;
};

constexpr Climate kClimates[] = {
    {0, 1, 7, 2},    // temperate summer (Northern Europe)
    {45, 2, 1, 2},   // winter steppe (Russia)
    {142, 0, 6, 0},  // desert (Tobruk)
    {76, 1, 8, 3},   // jungle (Burma)
    {56, 1, 4, 2},   // city (Berlin)
};

void SetUpMap(const Climate& c) {
  ResetGameGlobals();
  InitMemoryPool(4 << 20);
  mapgen_stand_ins::Reset();
  BattleRegionRec& r = gBattleRegion[c.region];
  r.RoadCode = 2;
  r.TerrainModCode = 6;
  r.RiverTrees = 10;
  r.Lakes = 3;
  r.Marsh = 3;
  r.Orchards = 2;
  gFeatureChance = 50;
  gMaxX = 160;
  gMaxY = 200;
  gScenario.RegionId = static_cast<std::int16_t>(c.region);
  gScenario.TerrainSeason = static_cast<std::uint8_t>(c.season);
  gScenario.BattleMonth = static_cast<std::uint8_t>(c.month);
  gScenario.TerrainTheme = static_cast<std::uint8_t>(c.theme);
}

void BM_GenerateMap(benchmark::State& state) {
  const Climate& c = kClimates[state.range(0)];
  SetUpMap(c);
  std::uint32_t seed = 1;
  for (auto _ : state) {
    SeedRandom(seed++);
    GenerateMapForRegion(0);
    benchmark::DoNotOptimize(gTerrain[80][100]);
  }
  FreeMemoryPool();
}
BENCHMARK(BM_GenerateMap)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->ArgNames({"climate"})
    ->Unit(benchmark::kMillisecond);

// The floor: every hex of the map written once (ground graphic, kind, overlays and record).
void BM_WriteEveryHex(benchmark::State& state) {
  gMaxX = 160;
  gMaxY = 200;
  for (auto _ : state) {
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) {
        gTerrain[x][y] = static_cast<std::int16_t>(RandomBelow(35) + 31);
        gTerId[x][y] = 1;
        gRiver[x][y] = gRoad[x][y] = gPaved[x][y] = gField[x][y] = -1;
        gBlock[x][y] = BlockRec{};
      }
    }
    benchmark::DoNotOptimize(gTerrain[80][100]);
  }
}
BENCHMARK(BM_WriteEveryHex)->Unit(benchmark::kMillisecond);

}  // namespace
