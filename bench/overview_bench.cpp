// The overview map of a full-size battlefield: one colour per hex through the whole colour rule,
// the window copy, the view rectangle and the unit marks.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/data/globals.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/gfx8/buffers.hpp"

namespace {

// Times DrawOverviewMap on a full map whose heights, flags and terrain ids are worked out from x
// and y alone, so repeated runs draw the same picture. The screen layout and drawing buffers are
// set up first, then the globals are reset and the map, units and view filled in. Only the drawing
// call sits inside the timed loop.
void BM_DrawOverviewMap(benchmark::State& state) {
  gfx8::ResetBuffersAndPanes();
  ResetPanesAndText();
  gConfiguredScreenWidth = 640;
  gConfiguredScreenHeight = 480;
  gFullScreen = 1;
  gScreenSizeMode = 0;
  ComputeScreenLayout(0);
  CreateDrawingBuffers();
  ResetGameGlobals();
  gMaxX = 160;
  gMaxY = 200;
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      gBlock[x][y].GroundHeight = static_cast<std::int16_t>((x * 7 + y * 3) % 160);
      // One hex in five gets a single bit between 0x1000 and 0x80000: at (1, 2) the sum 31 + 34 =
      // 65 divides by 5, so the flag is 0x1000 << 1 = 0x2000.
      gBlock[x][y].HexFlags = (x * 31 + y * 17) % 5 == 0 ? 0x1000u << (x % 8) : 0u;
      gTerId[x][y] = static_cast<std::int16_t>((x + y) % 500);
    }
  }
  gUnitCount = 400;
  for (int u = 0; u < gUnitCount; ++u) {
    gUnit[u].InPlay = 1;
    gUnit[u].Side = static_cast<std::uint8_t>(u % 2);
    gLoc[u].X = static_cast<std::int16_t>(u * 13 % 160);
    gLoc[u].Y = static_cast<std::int16_t>(u * 7 % 200);
  }
  gViewOriginX = 40;
  gViewOriginY = 60;
  gViewColumns = 9;
  gViewRows = 9;
  gOverviewWindowX = 30;
  gOverviewWindowY = 50;
  gGameStateInitialised = 1;
  for (auto _ : state) DrawOverviewMap(0, 0);
  state.SetItemsProcessed(state.iterations() * 160 * 200);
  gGameStateInitialised = 0;
  DestroyPanesAndBuffers();
}
BENCHMARK(BM_DrawOverviewMap)->Unit(benchmark::kMicrosecond);

}  // namespace
