#include "sprites/shp_reader.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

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
  PutU32(bytes + 8, static_cast<std::uint32_t>(h.left));
  PutU32(bytes + 12, static_cast<std::uint32_t>(h.top));
  PutU32(bytes + 16, static_cast<std::uint32_t>(h.right));
  PutU32(bytes + 20, static_cast<std::uint32_t>(h.bottom));
}

namespace {

// A read cursor with end-of-file semantics: a byte read past the end gives -1.
class ByteCursor {
 public:
  ByteCursor(Bytes file, std::int64_t position) : file_(file), pos_(position) {}
  int Next() {
    if (pos_ < 0 || pos_ >= static_cast<std::int64_t>(file_.size())) {
      pos_ = std::max<std::int64_t>(pos_, static_cast<std::int64_t>(file_.size()));
      return -1;
    }
    return file_[static_cast<std::size_t>(pos_++)];
  }
  bool AtEnd() const { return pos_ < 0 || pos_ >= static_cast<std::int64_t>(file_.size()); }
  std::int64_t position() const { return pos_; }

 private:
  Bytes file_;
  std::int64_t pos_;
};

// A pixel byte read at the end of the file is transparent.
std::uint8_t PixelOrTransparent(int value) {
  return value < 0 ? kTransparentIndex : static_cast<std::uint8_t>(value);
}

// Decodes one code and its bytes at the cursor; false at end of row (code 0 or end of file).
bool DecodeCode(ByteCursor& in, std::int64_t row, ShpImageBuffer& buffer) {
  int code = in.Next();
  if (code <= 0) return false;
  if (code == 1) {
    int n = in.Next();
    for (int i = 0; i < n; ++i) buffer.PutBufferPixel(row, kTransparentIndex);
  } else if (code & 1) {
    for (int i = 0; i < (code >> 1); ++i) buffer.PutBufferPixel(row, PixelOrTransparent(in.Next()));
  } else {
    std::uint8_t value = PixelOrTransparent(in.Next());
    for (int i = 0; i < (code >> 1); ++i) buffer.PutBufferPixel(row, value);
  }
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
    range.last = static_cast<std::int64_t>(header.bottom) - static_cast<std::int64_t>(header.top);
  }
  return range;
}

void DecodeShpImage(Bytes file, std::int64_t recordOffset, const ShpImageHeader& header,
                    ShpImageBuffer& buffer) {
  const ShpRowRange rows = ShpDecodedRows(header);
  const std::int64_t startColumn = header.left >= 0 ? header.left : 0;
  const std::int64_t lastRow = std::min<std::int64_t>(rows.last, kBufferRows - 1);
  ByteCursor in(file, recordOffset + static_cast<std::int64_t>(kShpHeaderSize));
  buffer.SetColumn(startColumn);
  std::int64_t row = rows.first;
  // Rows past the end of the file or the buffer would store nothing, so decoding ends there.
  while (row <= lastRow && !in.AtEnd()) {
    if (!DecodeCode(in, row, buffer)) {
      ++row;
      buffer.SetColumn(startColumn);
    }
  }
}

ShpRawSize DecodeShpImageRaw(Bytes file, std::int64_t recordOffset, std::int64_t stopOffset,
                             ShpImageBuffer& buffer) {
  ShpRawSize size;
  std::int64_t width = 0;
  std::int64_t row = 0;
  ByteCursor in(file, recordOffset + static_cast<std::int64_t>(kShpHeaderSize));
  buffer.SetColumn(0);
  if (recordOffset < 0) return size;
  while (!in.AtEnd()) {
    if (!DecodeCode(in, row, buffer)) {
      ++row;
      buffer.SetColumn(0);
    }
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
  const auto size = static_cast<std::int64_t>(file.size());
  std::int64_t pos = recordOffset + static_cast<std::int64_t>(kShpHeaderSize);
  for (std::int64_t row = 0; row < rows.count() && pos < size; ++row) {
    while (pos < size) {
      int code = file[static_cast<std::size_t>(pos++)];
      if (code == 0) break;
      if (code == 1 || (code & 1) == 0) {
        pos += 1;
      } else {
        pos += code >> 1;
      }
    }
  }
  return std::min(pos, size) - recordOffset;
}

}  // namespace sprites
