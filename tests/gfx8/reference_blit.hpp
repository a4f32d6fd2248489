// A slow, plainly correct draw of a shape frame, one run and one pixel at a time through the
// sprite library's row reader. The graphics library's blit must put exactly the same pixels.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "sprites/shp_reader.hpp"
#include "sprites/shp_rows.hpp"

namespace gfx8_test {

inline void ReferenceDrawFrame(gfx8::PaneRec* pane, gfx8::ShapeBytes shape, int frame, int x, int y,
                               const std::uint8_t* table) {
  using sprites::kTransparentIndex;
  const int count = gfx8::FrameCount(shape);
  if (frame < 0 || frame >= count) return;
  // Eight-byte index entries follow an eight-byte file header, so frame 1's entry is at 16; which
  // of its two words holds the record offset depends on the index order.
  const std::uint8_t* entry = shape.data() + 8 + 8 * static_cast<std::size_t>(frame);
  const bool second = sprites::DetectShpIndexOrder(shape) == sprites::ShpIndexOrder::kRecordSecond;
  const std::int64_t record = sprites::GetI32(second ? entry + 4 : entry);
  sprites::ShpImageHeader h{};
  if (!sprites::ReadShpImageHeader(shape, record, h)) return;
  const std::uint32_t extent = gfx8::FrameExtent(shape, frame);
  const std::int64_t ew = extent >> 16, eh = extent & 0xffff;
  const sprites::ShpRowRange rows = sprites::ShpDecodedRows(h);
  const gfx8::ClipRect clip = gfx8::PaneClip(pane);
  if (clip.empty()) return;
  sprites::ShpRowReader in(shape, record + static_cast<std::int64_t>(sprites::kShpHeaderSize));
  // Rows past the extent are dropped, and the loop also ends early when the data runs out.
  const std::int64_t lastRow = std::min(rows.last, eh - 1);
  for (std::int64_t row = rows.first; row <= lastRow && !in.AtEnd(); ++row) {
    // A box with a negative left edge still starts at column 0: left = -2 puts its first pixel at
    // 0.
    std::int64_t column = std::max<std::int64_t>(h.left, 0);
    for (sprites::ShpRun run = in.Next(); run.kind != sprites::ShpRun::Kind::kEndOfRow;
         run = in.Next()) {
      for (int i = 0; i < run.count && run.kind != sprites::ShpRun::Kind::kTransparent; ++i) {
        const std::int64_t c = column + i;
        const std::int64_t bx = clip.originX + x + c, by = clip.originY + y + row;
        if (c >= ew || !clip.Contains(bx, by)) continue;
        std::uint8_t p = run.Pixel(i);
        if (p == kTransparentIndex) continue;
        // Transparency is tested on both sides of the table: a transparent source is never looked
        // up, and a colour mapped to transparent leaves the old pixel.
        if (table) p = table[p];
        if (p != kTransparentIndex) *clip.At(bx, by) = p;
      }
      // Advances by the whole run, transparent or clipped, so later runs keep their columns.
      column += run.count;
    }
  }
}

}  // namespace gfx8_test
