// Reading SHP files held whole in memory.
//
// Every function here is fed outside data: offsets and counts from the file are checked against
// the bytes there are, and a read past the end behaves as the end of the file (row data that
// ends early ends its rows, missing pixels are transparent). Nothing reads outside `file` and
// nothing writes outside the image buffer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sprites/palette.hpp"
#include "sprites/shp_format.hpp"
#include "sprites/shp_image_buffer.hpp"

namespace sprites {

using Bytes = std::span<const std::uint8_t>;

struct ShpIndex {
  char version[4] = {0, 0, 0, 0};
  ShpIndexOrder order = ShpIndexOrder::kRecordFirst;
  std::uint32_t imageCount = 0;        // as stored in the file
  std::vector<ShpIndexEntry> entries;  // record offset first, whatever the file's order
};

enum class ShpIndexStatus {
  kOk,
  kTooShort,       // fewer than the 8 bytes of version text and count
  kTooManyImages,  // the count exceeds the limit; no entries were read
  kIndexPastEnd,   // the index runs past the end of the file
};

struct ShpIndexResult {
  ShpIndexStatus status = ShpIndexStatus::kTooShort;
  ShpIndex index;
  bool ok() const { return status == ShpIndexStatus::kOk; }
};

// kRecordSecond for files whose version text is "01.1" (the game's zoom caches), else
// kRecordFirst.
ShpIndexOrder DetectShpIndexOrder(Bytes file);

// Reads the version text, the count and the index. `order` defaults to the detected one.
ShpIndexResult ReadShpIndex(Bytes file, std::uint32_t maxImages = kMaxShpImages);
ShpIndexResult ReadShpIndex(Bytes file, ShpIndexOrder order, std::uint32_t maxImages);

// ReadShpImageHeader: the 24 header bytes at `recordOffset`. False (and `header` untouched)
// when they do not lie wholly inside the file.
bool ReadShpImageHeader(Bytes file, std::int64_t recordOffset, ShpImageHeader& header);

// The box ranges the editor accepts: left -100..641 and top -100..481.
bool ShpHeaderAccepted(const ShpImageHeader& header);

// ReadShpPalette: `palette` becomes all black, then takes the block's entries, each component
// x 4 with the low 8 bits kept. Entries past the end of the file are not read.
void ReadShpPalette(Bytes file, std::int64_t paletteOffset, Palette& palette);

// The rows a header's box decodes into: top..bottom, or 0..bottom + |top| when top is negative.
struct ShpRowRange {
  std::int64_t first = 0;
  std::int64_t last = -1;
  std::int64_t count() const { return last >= first ? last - first + 1 : 0; }
};
ShpRowRange ShpDecodedRows(const ShpImageHeader& header);

// DecodeShpImage: decodes the rows of the record at `recordOffset` into `buffer` from column
// left (0 when negative). Decoding stops once the file ends or the rows leave the buffer.
void DecodeShpImage(Bytes file, std::int64_t recordOffset, const ShpImageHeader& header,
                    ShpImageBuffer& buffer);

// DecodeShpImageRaw: decodes the rows without regard to the header's box, from column 0 and
// row 0, until the file ends or, when `stopOffset` is not negative, the read position reaches it
// (the next record starts there, so none of its bytes is taken as a code).
struct ShpRawSize {
  int width = 0;   // the largest column reached
  int height = 0;  // the number of rows ended
};
ShpRawSize DecodeShpImageRaw(Bytes file, std::int64_t recordOffset, std::int64_t stopOffset,
                             ShpImageBuffer& buffer);

// Length of the record at `recordOffset`: the 24 header bytes plus its rows parsed by their
// codes, cut at the end of the file. 0 when the header is not inside the file.
std::int64_t MeasureShpRecord(Bytes file, std::int64_t recordOffset);

}  // namespace sprites
