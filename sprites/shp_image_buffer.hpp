// The editor's image buffer: 839 columns x 649 rows of palette indices, 255 transparent.
//
// Pixels are stored column after column (pixel (column, row) at column x 649 + row). A write
// cursor holds the current column; PutBufferPixel stores at (current column, row) and advances
// it. Pixels that fall outside the buffer are dropped, so a corrupt record can never write past
// it; the two counters (largest column and row written, plus one) count only stored pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "sprites/shp_format.hpp"

namespace sprites {

class ShpImageBuffer {
 public:
  ShpImageBuffer();

  // Every pixel becomes 255. Counters and cursor are kept.
  void ClearImageBuffer();
  void ResetCounters();

  void SetColumn(std::int64_t column) { column_ = column; }
  std::int64_t column() const { return column_; }

  // Stores at (current column, row) when inside, then advances the column.
  void PutBufferPixel(std::int64_t row, std::uint8_t index);

  // Stores one pixel without touching the cursor or the counters; outside is ignored.
  void Set(int column, int row, std::uint8_t index);

  // The pixel at (column, row); 255 outside the buffer.
  std::uint8_t At(std::int64_t column, std::int64_t row) const;

  int columnsWritten() const { return columns_; }
  int rowsWritten() const { return rows_; }

 private:
  std::vector<std::uint8_t> pixels_;
  std::int64_t column_ = 0;
  int columns_ = 0;
  int rows_ = 0;
};

}  // namespace sprites
