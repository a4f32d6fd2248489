// Building one terrain zoom set: a full-size set of 60 hex pictures scaled into the work area
// twice (sizes, then records), the cache image assembled and written to disk. The 50 ms pauses
// the game makes between frames are switched off: what is measured is the work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/memory_pool.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/terrain_cache.hpp"
#include "game/shell/waits.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/buffers.hpp"
#include "sprites/shp_writer.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kSet = 12;
constexpr int kFrames = 60;

// A 52 x 56 hex of grass-like noise, transparent outside the hex.
sprites::IndexedImage HexPicture(int frame) {
  sprites::IndexedImage image(52, 56);
  for (int y = 0; y < 56; ++y) {
    const int inset = y < 13 ? (13 - y) * 2 : y > 43 ? (y - 43) * 2 : 0;
    for (int x = inset; x < 52 - inset; ++x) {
      image.Set(x, y, static_cast<std::uint8_t>(64 + (x * 5 + y * 11 + frame * 3) % 24));
    }
  }
  return image;
}

void BM_BuildTerrainZoomSet(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  const fs::path root = fs::temp_directory_path() / ("brix_terrain_bench_" + std::to_string(zoom));
  fs::remove_all(root);
  fs::create_directories(root / "Game Data" / "Graphics");
  const fs::path previousRoot = files::GameRoot();
  files::SetGameRoot(root);
  std::vector<sprites::ShpWriterImage> images;
  for (int i = 0; i < kFrames; ++i) images.push_back({HexPicture(i), 0, 0, {}, 256});
  char name[32];
  std::snprintf(name, sizeof name, "ter%02dz4.shp", kSet);
  std::string error;
  if (!sprites::WriteShpFile(root / "Game Data" / "Graphics" / name, images, error)) {
    state.SkipWithError(error.c_str());
    return;
  }

  gfx8::ResetBuffersAndPanes();
  ResetPanesAndText();
  gConfiguredScreenWidth = 1024;  // level 5 needs a screen wider than 640
  gConfiguredScreenHeight = 768;
  gFullScreen = 1;
  gScreenSizeMode = 0;
  ComputeScreenLayout(0);
  CreateDrawingBuffers();
  InitMemoryPool(40000000);
  InitShapeResourceCache();
  gDelaysEnabled = 0;
  SetZoomLevel(zoom);
  std::snprintf(name, sizeof name, "ter%02dz%d.shp", kSet, zoom);
  const fs::path written = root / "Game Data" / "Graphics" / name;

  for (auto _ : state) {
    state.PauseTiming();
    gTerrainCache[zoom][kSet] = PoolFree(gTerrainCache[zoom][kSet]);
    fs::remove(written);
    state.ResumeTiming();
    if (!BuildTerrainShapeCache(kSet)) {
      state.SkipWithError("the set was not built");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kFrames);

  gDelaysEnabled = 1;
  FreeResourceCache();
  FreeMemoryPool();
  gPoolOutOfMemoryCallback = nullptr;
  DestroyPanesAndBuffers();
  files::SetGameRoot(previousRoot);
  fs::remove_all(root);
}
BENCHMARK(BM_BuildTerrainZoomSet)->Arg(0)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
