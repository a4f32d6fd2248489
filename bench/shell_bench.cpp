// The screen toolkit's per-frame work: presenting a frame (main pane to screen buffer, then the
// palette conversion of the system layer's window) and a screen full of text.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/font.hpp"
#include "platform/sal/sal.hpp"

namespace {

std::vector<std::uint8_t> TestFont() {
  gfx8::FontDesc desc;
  desc.lineHeight = 12;
  desc.backgroundIndex = 1;
  desc.firstCharacter = 32;
  for (int c = 32; c < 128; ++c) {
    gfx8::FontGlyph g;
    g.width = 7;
    g.advance = 8;
    g.pixels.assign(7 * 12, 1);
    for (std::size_t i = 0; i < g.pixels.size(); i += 3) g.pixels[i] = 9;
    desc.glyphs.push_back(g);
  }
  return gfx8::EncodeFont(desc);
}

void SetUpScreen(int width, int height) {
  gfx8::ResetBuffersAndPanes();
  ResetPanesAndText();
  gConfiguredScreenWidth = width;
  gConfiguredScreenHeight = height;
  gFullScreen = 1;
  gScreenSizeMode = 2;
  gDesktopWidth = width;
  gDesktopHeight = height;
  ComputeScreenLayout(0);
  CreateDrawingBuffers();
}

void BM_PresentFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  SetUpScreen(width, height);
  sal::SalUseBackend(sal::MakeNullBackend());
  sal::SalStartUp("bench", nullptr);
  gfx8::SetPresentHook([](const gfx8::BufferView& v) {
    sal::SalPresent(v.pixels, v.width, v.height, v.width);
  });
  for (auto _ : state) PresentScreen();
  state.SetItemsProcessed(state.iterations() * width * height);
  gfx8::SetPresentHook({});
  sal::SalShutDown();
}
BENCHMARK(BM_PresentFrame)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

void BM_ScreenOfText(benchmark::State& state) {
  SetUpScreen(640, 480);
  std::vector<std::uint8_t> font = TestFont();
  SetFont(gfx8::FontBytes(font));
  BuildTextColourTables(1);
  gCurPane = kPaneScreen;
  for (auto _ : state) {
    for (int line = 0; line < 40; ++line) {
      PrintAt(0, line * 12, "Line %02d: the enemy is spotted moving along the ridge road", line);
    }
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_ScreenOfText)->Unit(benchmark::kMicrosecond);

}  // namespace
