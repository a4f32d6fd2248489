// Redrawing the tactical map: a full map view of a busy 160 x 200 battlefield (terrain, woods,
// a village, smoke, labels and 600 units in stacks) at every zoom level, on the design screen and
// on a desktop-sized one. The zoom caches are built before timing starts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/map_scene.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"

namespace {

void BM_RedrawMap(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const int level = static_cast<int>(state.range(2));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("brix_map_bench_" + std::to_string(width));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);  // caches of an earlier run are not timed away
  std::string error;
  if (!map_scene::StartGraphics(folder, width, height, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  map_scene::FillBusyMap(160, 200, 600);
  SetZoomLevel(level);
  CentreMapOn(80, 100, 0, 0);
  RedrawMap(0, 0);  // builds the level's caches
  for (auto _ : state) RedrawMap(0, 0);
  state.counters["hexes"] = static_cast<double>(gViewColumns) * gViewRows;
  map_scene::StopGraphics();
}

void ZoomLevels(benchmark::internal::Benchmark* b) {
  for (const auto& [w, h] : {std::pair{640, 480}, std::pair{1920, 1080}}) {
    for (int level = 0; level < 6; ++level) b->Args({w, h, level});
  }
}

BENCHMARK(BM_RedrawMap)->Apply(ZoomLevels)->Unit(benchmark::kMicrosecond);

}  // namespace
