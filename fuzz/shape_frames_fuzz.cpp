// Shape files as the game draws them: frame counts and extents in both index orders, plain,
// translated and scaled-and-rotated draws into a pane that the frames overhang, and make-frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/shape_frames.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const gfx8::BufferHandle buffer = gfx8::CreateBuffer(48, 40);
  static gfx8::PaneRec pane{buffer, -6, 4, 40, 60};
  static std::vector<std::uint8_t> work(64 * 1024);
  static const bool tableSelected = [] {
    std::uint8_t table[256];
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i ^ 0x55);
    gfx8::SelectTranslationTable(table);
    return true;
  }();
  (void)tableSelected;
  const gfx8::ShapeBytes shape(data, size);
  const int count = gfx8::FrameCount(shape);
  for (int i = 0; i < count && i < 8; ++i) {
    gfx8::FrameSize(shape, i);
    gfx8::FrameExtent(shape, i);
    gfx8::DrawFrame(&pane, shape, i, i * 5 - 8, -3);
    gfx8::DrawFrameTranslated(&pane, shape, i, 30, 20 - i);
    const int angle = static_cast<int>(size % 3600);
    gfx8::DrawFrameScaledRotated(&pane, shape, i, 20, 20, work, angle, -40000 - i * 9000, 70000,
                                 i & 1);
  }
  const std::int32_t bytes = gfx8::MakeFrameFromPane(&pane, 7, 50, 30, {});
  if (bytes > 0) {
    std::vector<std::uint8_t> record(static_cast<std::size_t>(bytes));
    if (gfx8::MakeFrameFromPane(&pane, 7, 50, 30, record) != bytes) __builtin_trap();
  }
  return 0;
}
