/*
 * Parses the index, headers, palettes and row data of a file held in memory. A caller takes a
 * record offset from ReadShpIndex, reads the header there and hands both to DecodeShpImage. The
 * two decoders and MeasureShpRecord all walk the codes through ShpRowReader but stop on different
 * limits: the box and buffer, a stop offset, or the number of rows. The decoders neither clear the
 * buffer nor reset its counters, so earlier content stays wherever no pixel is put.
 */
#include "sprites/shp_reader.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#include "sprites/shp_rows.hpp"

namespace sprites {

ShpImageHeader UnpackShpImageHeader(const std::uint8_t* bytes) {
  ShpImageHeader h{};
  h.lastRow = GetU16(bytes);
  h.lastColumn = GetU16(bytes + 2);
  h.xOffset = GetU16(bytes + 4);
  h.yOffset = GetU16(bytes + 6);
  h.left = GetI32(bytes + 8);
  h.top = GetI32(bytes + 12);
  h.right = GetI32(bytes + 16);
  h.bottom = GetI32(bytes + 20);
  return h;
}

void PackShpImageHeader(const ShpImageHeader& h, std::uint8_t* bytes) {
  PutU16(bytes, h.lastRow);
  PutU16(bytes + 2, h.lastColumn);
  PutU16(bytes + 4, h.xOffset);
  PutU16(bytes + 6, h.yOffset);
  // Negative bounds survive the cast: -1 is stored as four FF bytes, and GetI32 turns them back
  // into -1.
  PutU32(bytes + 8, static_cast<std::uint32_t>(h.left));
  PutU32(bytes + 12, static_cast<std::uint32_t>(h.top));
  PutU32(bytes + 16, static_cast<std::uint32_t>(h.right));
  PutU32(bytes + 20, static_cast<std::uint32_t>(h.bottom));
}

namespace {

// Puts one run at the buffer's cursor; false at end of row (code 0 or end of file).
bool DecodeRun(ShpRowReader& in, std::int64_t row, ShpImageBuffer& buffer) {
  const ShpRun run = in.Next();
  if (run.kind == ShpRun::Kind::kEndOfRow) return false;
  // Transparent runs are put too, as 255, so they overwrite old pixels and move the cursor.
  for (int i = 0; i < run.count; ++i) buffer.PutBufferPixel(row, run.Pixel(i));
  return true;
}

}  // namespace

ShpIndexOrder DetectShpIndexOrder(Bytes file) {
  if (file.size() >= 4 && std::memcmp(file.data(), kZoomCacheVersion, 4) == 0) {
    return ShpIndexOrder::kRecordSecond;
  }
  return ShpIndexOrder::kRecordFirst;
}

ShpIndexResult ReadShpIndex(Bytes file, std::uint32_t maxImages) {
  return ReadShpIndex(file, DetectShpIndexOrder(file), maxImages);
}

ShpIndexResult ReadShpIndex(Bytes file, ShpIndexOrder order, std::uint32_t maxImages) {
  ShpIndexResult result;
  if (file.size() < sizeof(ShpFile)) return result;
  std::memcpy(result.index.version, file.data(), 4);
  result.index.order = order;
  result.index.imageCount = GetU32(file.data() + 4);
  // The limit is tested before the entries are allocated, so a corrupt count cannot ask for a huge
  // table. The version and count stay in the result for the caller.
  if (result.index.imageCount > maxImages) {
    result.status = ShpIndexStatus::kTooManyImages;
    return result;
  }
  std::uint64_t end = ShpIndexEnd(result.index.imageCount);
  if (end > file.size()) {
    result.status = ShpIndexStatus::kIndexPastEnd;
    return result;
  }
  result.index.entries.resize(result.index.imageCount);
  for (std::uint32_t i = 0; i < result.index.imageCount; ++i) {
    const std::uint8_t* p = file.data() + 8 + 8 * static_cast<std::size_t>(i);
    std::int32_t first = GetI32(p);
    std::int32_t second = GetI32(p + 4);
    if (order == ShpIndexOrder::kRecordFirst) {
      result.index.entries[i] = {first, second};
    } else {
      // Swapped entries are normalised here, with palette offset 0 meaning no palette block, so
      // later code can ignore the file's order.
      result.index.entries[i] = {second, 0};
    }
  }
  result.status = ShpIndexStatus::kOk;
  return result;
}

bool ReadShpImageHeader(Bytes file, std::int64_t recordOffset, ShpImageHeader& header) {
  if (recordOffset < 0 || recordOffset + static_cast<std::int64_t>(kShpHeaderSize) >
                              static_cast<std::int64_t>(file.size())) {
    return false;
  }
  header = UnpackShpImageHeader(file.data() + recordOffset);
  return true;
}

bool ShpHeaderAccepted(const ShpImageHeader& header) {
  return header.left >= -100 && header.left <= 641 && header.top >= -100 && header.top <= 481;
}

void ReadShpPalette(Bytes file, std::int64_t paletteOffset, Palette& palette) {
  palette.fill(Rgb{});
  const auto size = static_cast<std::int64_t>(file.size());
  if (paletteOffset < 0 || paletteOffset + 4 > size) return;
  // The count is read as signed, so one above 2147483647 turns negative and no entry is read.
  // Otherwise it is cut to the whole entries present: 10 bytes after the count hold 2.
  std::int64_t count = GetI32(file.data() + paletteOffset);
  std::int64_t available = (size - paletteOffset - 4) / 4;
  count = std::min(count, available);
  const std::uint8_t* p = file.data() + paletteOffset + 4;
  for (std::int64_t i = 0; i < count; ++i, p += 4) {
    palette[p[0]] = Rgb{static_cast<std::uint8_t>(p[1] * 4), static_cast<std::uint8_t>(p[2] * 4),
                        static_cast<std::uint8_t>(p[3] * 4)};
  }
}

ShpRowRange ShpDecodedRows(const ShpImageHeader& header) {
  ShpRowRange range;
  if (header.top >= 0) {
    range.first = header.top;
    range.last = header.bottom;
  } else {
    range.first = 0;
    // The box is shifted down to start at row 0 with its height kept: top -3 and bottom 10 give
    // rows 0..13. The 64-bit subtraction cannot overflow.
    range.last = static_cast<std::int64_t>(header.bottom) - static_cast<std::int64_t>(header.top);
  }
  return range;
}

void DecodeShpImage(Bytes file, std::int64_t recordOffset, const ShpImageHeader& header,
                    ShpImageBuffer& buffer) {
  const ShpRowRange rows = ShpDecodedRows(header);
  const std::int64_t startColumn = header.left >= 0 ? header.left : 0;
  const std::int64_t lastRow = std::min<std::int64_t>(rows.last, kBufferRows - 1);
  ShpRowReader in(file, recordOffset + static_cast<std::int64_t>(kShpHeaderSize));
  buffer.SetColumn(startColumn);
  std::int64_t row = rows.first;
  // Rows past the end of the file or the buffer would store nothing, so decoding ends there.
  while (row <= lastRow && !in.AtEnd()) {
    if (!DecodeRun(in, row, buffer)) {
      ++row;
      // Each row's codes start at the box's left edge, not at column 0, so the cursor returns
      // there.
      buffer.SetColumn(startColumn);
    }
  }
}

ShpRawSize DecodeShpImageRaw(Bytes file, std::int64_t recordOffset, std::int64_t stopOffset,
                             ShpImageBuffer& buffer) {
  ShpRawSize size;
  std::int64_t width = 0;
  std::int64_t row = 0;
  ShpRowReader in(file, recordOffset + static_cast<std::int64_t>(kShpHeaderSize));
  buffer.SetColumn(0);
  // An offset from -24 to -1 would still give the reader a position inside the file, so negative
  // offsets are refused here.
  if (recordOffset < 0) return size;
  while (!in.AtEnd()) {
    if (!DecodeRun(in, row, buffer)) {
      ++row;
      buffer.SetColumn(0);
    }
    // The cursor is sampled after every run, because the end of a row sets it back to 0. A last
    // row cut off before its end code adds to the width but not to the height.
    width = std::max(width, buffer.column());
    if (stopOffset >= 0 && in.position() >= stopOffset) break;
  }
  constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
  size.width = static_cast<int>(std::min(width, kIntMax));
  size.height = static_cast<int>(std::min(row, kIntMax));
  return size;
}

std::int64_t MeasureShpRecord(Bytes file, std::int64_t recordOffset) {
  ShpImageHeader header{};
  if (!ReadShpImageHeader(file, recordOffset, header)) return 0;
  const ShpRowRange rows = ShpDecodedRows(header);
  ShpRowReader in(file, recordOffset + static_cast<std::int64_t>(kShpHeaderSize));
  for (std::int64_t row = 0; row < rows.count() && !in.AtEnd(); ++row) {
    // Next reports an end of row at the end of the file, so this loop also ends on cut data.
    while (in.Next().kind != ShpRun::Kind::kEndOfRow) {
    }
  }
  return in.position() - recordOffset;
}

}  // namespace sprites
