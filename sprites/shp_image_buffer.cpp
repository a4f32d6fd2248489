/*
 * Holds a fixed grid of palette indices that decoders fill through a moving column cursor. They
 * set the column at the start of each row, then put pixels one by one. Clearing the pixels and
 * resetting the counters are separate steps, and neither moves the cursor.
 */
#include "sprites/shp_image_buffer.hpp"

#include <algorithm>

namespace sprites {

namespace {
constexpr std::size_t kPixelCount = static_cast<std::size_t>(kBufferColumns) * kBufferRows;

bool Inside(std::int64_t column, std::int64_t row) {
  return column >= 0 && column < kBufferColumns && row >= 0 && row < kBufferRows;
}
}  // namespace

ShpImageBuffer::ShpImageBuffer() : pixels_(kPixelCount, kTransparentIndex) {}

void ShpImageBuffer::ClearImageBuffer() {
  std::fill(pixels_.begin(), pixels_.end(), kTransparentIndex);
}

void ShpImageBuffer::ResetCounters() {
  columns_ = 0;
  rows_ = 0;
}

void ShpImageBuffer::PutBufferPixel(std::int64_t row, std::uint8_t index) {
  if (Inside(column_, row)) {
    pixels_[static_cast<std::size_t>(column_ * kBufferRows + row)] = index;
    columns_ = std::max(columns_, static_cast<int>(column_) + 1);
    rows_ = std::max(rows_, static_cast<int>(row) + 1);
  }
  // The cursor moves even when the pixel was dropped, so later pixels keep their true columns and
  // DecodeShpImageRaw can measure widths beyond the buffer.
  ++column_;
}

void ShpImageBuffer::Set(int column, int row, std::uint8_t index) {
  if (Inside(column, row)) {
    pixels_[static_cast<std::size_t>(column) * kBufferRows + static_cast<std::size_t>(row)] = index;
  }
}

std::uint8_t ShpImageBuffer::At(std::int64_t column, std::int64_t row) const {
  if (!Inside(column, row)) return kTransparentIndex;
  return pixels_[static_cast<std::size_t>(column * kBufferRows + row)];
}

}  // namespace sprites
