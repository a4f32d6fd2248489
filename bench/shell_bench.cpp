// The screen toolkit's per-frame work: presenting a frame (main pane to screen buffer, then the
// palette conversion of the system layer's window) and a screen full of text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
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

// The palette conversion of one frame into a 32-bit picture, as the window's back end does into
// its texture.
void ConvertFrame(const std::uint8_t* pixels, int width, int height, int pitch,
                  const sal::Palette& palette, std::uint32_t* out) {
  std::uint32_t lut[256];
  for (int i = 0; i < 256; ++i) {
    const sal::Rgb& c = palette[static_cast<std::size_t>(i)];
    lut[i] = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
  }
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    std::uint32_t* dst = out + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) dst[x] = lut[src[x]];
  }
}

// A back end that does what the window's does with a frame: converts it into a texture.
class ConvertingBackend : public sal::Backend {
 public:
  bool StartUp(const std::string&) override { return true; }
  bool CreateMainWindow(const sal::WindowClass&) override { return true; }
  void CollectEvents() override {}
  void ApplyOptions(int, int) override {}
  bool SetDisplayMode(int, int, bool) override { return true; }
  bool Present(const std::uint8_t* pixels, int width, int height, int pitch,
               const sal::Palette& palette) override {
    texture_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    ConvertFrame(pixels, width, height, pitch, palette, texture_.data());
    return true;
  }
  void ShutDown() override {}
  void DesktopSize(int& width, int& height) override {
    width = 1920;
    height = 1080;
  }

 private:
  std::vector<std::uint32_t> texture_;
};

// A frame shown: the main pane through the graphics library and the system layer into a
// back end that converts it through the palette, as the window's does.
void BM_PresentFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  SetUpScreen(width, height);
  sal::SalUseBackend(std::make_unique<ConvertingBackend>());
  sal::SalStartUp("bench", nullptr);
  gfx8::SetPresentHook(
      [](const gfx8::BufferView& v) { sal::SalPresent(v.pixels, v.width, v.height, v.width); });
  for (auto _ : state) PresentScreen();
  state.SetItemsProcessed(state.iterations() * width * height);
  gfx8::SetPresentHook({});
  sal::SalShutDown();
}
BENCHMARK(BM_PresentFrame)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// The floor: the palette conversion alone of a frame of the same size.
void BM_PaletteConversionFloor(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7);
  std::vector<std::uint32_t> texture(frame.size());
  sal::Palette palette{};
  for (int i = 0; i < 256; ++i) {
    palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), 0,
                                            static_cast<std::uint8_t>(255 - i)};
  }
  for (auto _ : state) {
    ConvertFrame(frame.data(), width, height, width, palette, texture.data());
    benchmark::DoNotOptimize(texture.data());
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_PaletteConversionFloor)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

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
