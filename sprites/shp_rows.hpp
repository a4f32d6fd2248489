// The row codes of an SHP image record, read one run at a time.
//
// Every reader of image rows (the editor's decoders, the record measure, the game's graphics
// library that draws frames into panes) walks the codes through ShpRowReader, so the code rules
// live in one place:
//
//   0              end of row
//   1, n           n transparent pixels
//   odd 3..255     c >> 1 literal pixels follow, one palette index each
//   even 2..254, v c >> 1 pixels of palette index v
//
// The reader never reads outside `file`: a code read past the end is an end of row, a count or
// repeat value past the end is 0 or transparent (255), and literal pixels past the end are
// transparent.
#pragma once

#include <cstdint>
#include <span>

#include "sprites/shp_format.hpp"

namespace sprites {

struct ShpRun {
  enum class Kind { kEndOfRow, kTransparent, kLiteral, kRepeat };
  Kind kind = Kind::kEndOfRow;
  int count = 0;                         // pixels the run covers
  std::uint8_t value = 0;                // kRepeat: the palette index
  const std::uint8_t* pixels = nullptr;  // kLiteral: the first `available` pixels
  int available = 0;                     // kLiteral: pixels present in the file

  // Pixel i (0 <= i < count) of a literal or repeat run; 255 for a transparent run and for
  // literal pixels past the end of the file.
  std::uint8_t Pixel(int i) const {
    if (kind == Kind::kRepeat) return value;
    if (kind == Kind::kLiteral && i < available) return pixels[i];
    return kTransparentIndex;
  }
};

class ShpRowReader {
 public:
  // Reads from `position` (an offset into `file`; outside the file reads as its end).
  ShpRowReader(std::span<const std::uint8_t> file, std::int64_t position);

  // The next run; kEndOfRow for code 0 and at the end of the file.
  ShpRun Next();

  bool AtEnd() const { return pos_ >= size_; }
  std::int64_t position() const { return pos_; }

 private:
  std::span<const std::uint8_t> file_;
  std::int64_t size_;
  std::int64_t pos_;
};

}  // namespace sprites
