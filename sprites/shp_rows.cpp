/*
 * Splits row codes into runs, moving the position past each code and its operands, so callers
 * simply call Next until a row ends.
 */
#include "sprites/shp_rows.hpp"

#include <algorithm>

namespace sprites {

ShpRowReader::ShpRowReader(std::span<const std::uint8_t> file, std::int64_t position)
    : file_(file), size_(static_cast<std::int64_t>(file.size())), pos_(position) {
  if (pos_ < 0 || pos_ > size_) pos_ = size_;
}

ShpRun ShpRowReader::Next() {
  ShpRun run;
  if (AtEnd()) return run;
  const int code = file_[static_cast<std::size_t>(pos_++)];
  if (code == 0) return run;
  if (code == 1) {
    run.kind = ShpRun::Kind::kTransparent;
    run.count = AtEnd() ? 0 : file_[static_cast<std::size_t>(pos_++)];
  } else if (code & 1) {
    run.kind = ShpRun::Kind::kLiteral;
    run.count = code >> 1;
    run.pixels = file_.data() + pos_;
    // A cut literal run keeps its full count: code 9 with 2 bytes left gives count 4 and available
    // 2, and Pixel returns 255 for the rest.
    run.available = static_cast<int>(std::min<std::int64_t>(run.count, size_ - pos_));
    pos_ += run.available;
  } else {
    run.kind = ShpRun::Kind::kRepeat;
    run.count = code >> 1;
    run.value = AtEnd() ? kTransparentIndex : file_[static_cast<std::size_t>(pos_++)];
  }
  return run;
}

}  // namespace sprites
