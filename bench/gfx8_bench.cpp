// Benchmarks of the 8-bit graphics library: a whole screen covered with shape frames, drawn
// plainly and scaled and rotated (as the map draws units), at 640 x 480 and 1920 x 1080.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "sprites/shp_writer.hpp"

namespace {

// Both benchmarks step by half of this, 24 pixels, so neighbouring frames overlap and an inner
// pixel lies under four frame squares.
constexpr int kFrameSide = 48;

// One 48 x 48 frame like a unit picture: a disc of shaded colours with a barrel, transparent
// around it.
const std::vector<std::uint8_t>& UnitShape() {
  // Built on the first call and then kept; both benchmarks fetch it before their loop, so encoding
  // the shape is not timed.
  static const std::vector<std::uint8_t> shape = [] {
    sprites::ShpWriterImage image;
    image.pixels = sprites::IndexedImage(kFrameSide, kFrameSide);
    for (int y = 0; y < kFrameSide; ++y) {
      for (int x = 0; x < kFrameSide; ++x) {
        const int dx = x - kFrameSide / 2, dy = y - kFrameSide / 2;
        if (dx * dx + dy * dy < 20 * 20) {
          // The remainder keeps the shades within colours 16 to 55.
          image.pixels.Set(x, y, static_cast<std::uint8_t>(16 + (x + y) % 40));
        } else if (dy >= -2 && dy <= 2 && dx > 0) {
          // Only pixels outside the disc get here, so the barrel is the stub at x 44 to 47 in rows
          // 22 to 26.
          image.pixels.Set(x, y, 8);
        }
      }
    }
    return sprites::BuildShpFile({image}).bytes;
  }();
  return shape;
}

struct Screen {
  gfx8::BufferHandle buffer;
  gfx8::PaneRec pane;
  Screen(int width, int height) : buffer(gfx8::CreateBuffer(width, height)) {
    // The pane's right and bottom edges are inclusive: a width of 640 ends at 639.
    pane = {buffer, 0, 0, width - 1, height - 1};
  }
  ~Screen() { gfx8::DestroyBuffer(buffer); }
};

void BM_ScreenOfPlainFrames(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Screen screen(width, height);
  const auto& shape = UnitShape();
  std::int64_t frames = 0;
  for (auto _ : state) {
    // Starting at -24 makes the outer frames hang over the edges, so clipping is part of the work.
    // At 640 x 480 this gives 21 rows of 28 frames, 588 in all.
    for (int y = -kFrameSide / 2; y < height; y += kFrameSide / 2) {
      for (int x = -kFrameSide / 2; x < width; x += kFrameSide / 2) {
        gfx8::DrawFrame(&screen.pane, shape, 0, x, y);
        ++frames;
      }
    }
    benchmark::DoNotOptimize(gfx8::GetBufferView(screen.buffer).pixels);
  }
  state.SetItemsProcessed(frames);
}

void BM_ScreenOfScaledRotatedFrames(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Screen screen(width, height);
  const auto& shape = UnitShape();
  // One byte per frame pixel, allocated once so that the loop does not time the allocation.
  std::vector<std::uint8_t> work(kFrameSide * kFrameSide);
  std::int64_t frames = 0;
  for (auto _ : state) {
    // Starts afresh in each iteration, so every pass draws the same sequence of angles.
    int angle = 0;
    for (int y = 0; y < height + kFrameSide / 2; y += kFrameSide / 2) {
      for (int x = 0; x < width + kFrameSide / 2; x += kFrameSide / 2) {
        // Steps of 370 modulo 3600 run through 360 different angles before one repeats.
        angle = (angle + 370) % 3600;
        // Angles strictly between 900 and 2700 are drawn mirrored: the first frame, at 370, is
        // not, the third, at 1110, is.
        const std::int32_t xScale = angle > 900 && angle < 2700 ? -65536 : 65536;
        gfx8::DrawFrameScaledRotated(&screen.pane, shape, 0, x, y, work, angle, xScale, 65536, 0);
        ++frames;
      }
    }
    benchmark::DoNotOptimize(gfx8::GetBufferView(screen.buffer).pixels);
  }
  state.SetItemsProcessed(frames);
}

}  // namespace

BENCHMARK(BM_ScreenOfPlainFrames)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenOfScaledRotatedFrames)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
