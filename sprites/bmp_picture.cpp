/*
 * Converts between 24-bit bitmap files in memory and RgbPicture, and turns a decoded SHP image
 * into a picture. ReadBmp24 checks the headers, the size and the data length before it allocates
 * the picture or touches a pixel. EncodeBmp24 writes the plain 54-byte header form, which
 * ReadBmp24 accepts for pictures within the buffer size. Both get their row stride from
 * BmpRowLength.
 */
#include "sprites/bmp_picture.hpp"

#include <algorithm>
#include <cstdlib>

namespace sprites {

namespace {
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kDataOffset = kFileHeaderSize + kInfoHeaderSize;
}  // namespace

// Adding 3 before the whole division rounds up. Width 5 gives 15 bytes, (15 + 3) / 4 = 4, so 16
// bytes are stored.
std::size_t BmpRowLength(int width) {
  return (3 * static_cast<std::size_t>(width) + 3) / 4 * 4;
}

BmpReadResult ReadBmp24(std::span<const std::uint8_t> file) {
  // The status starts as kNotBitmap, so the early returns below report that without setting it.
  BmpReadResult result;
  if (file.size() < kDataOffset || file[0] != 'B' || file[1] != 'M') return result;
  const std::uint32_t dataOffset = GetU32(file.data() + 10);
  const std::uint32_t infoSize = GetU32(file.data() + 14);
  // The size test above guarantees at least 54 bytes, so the subtraction cannot wrap.
  if (infoSize < kInfoHeaderSize || infoSize > file.size() - kFileHeaderSize) return result;
  const std::int32_t width = GetI32(file.data() + 18);
  const std::int32_t storedHeight = GetI32(file.data() + 22);
  const std::uint16_t planes = GetU16(file.data() + 26);
  const std::uint16_t bits = GetU16(file.data() + 28);
  const std::uint32_t compression = GetU32(file.data() + 30);
  if (planes != 1 || bits != 24 || compression != 0) {
    result.status = BmpStatus::kNot24Bit;
    return result;
  }
  const bool topDown = storedHeight < 0;
  // Widened to 64 bits first, because the lowest 32-bit value has no positive counterpart in 32
  // bits.
  const std::int64_t height = std::llabs(static_cast<std::int64_t>(storedHeight));
  if (width < 1 || width > kBufferColumns || height < 1 || height > kBufferRows) {
    result.status = BmpStatus::kBadSize;
    return result;
  }
  const std::size_t rowLength = BmpRowLength(width);
  // The offset is compared first. Otherwise file.size() - dataOffset could wrap to a huge value
  // and let a short file through.
  if (dataOffset > file.size() ||
      rowLength * static_cast<std::size_t>(height) > file.size() - dataOffset) {
    result.status = BmpStatus::kTruncated;
    return result;
  }
  const int h = static_cast<int>(height);
  result.picture = RgbPicture(width, h);
  for (int r = 0; r < h; ++r) {
    // In a bottom-up file of 10 rows, picture row 0 is stored row 9.
    const std::size_t stored =
        topDown ? static_cast<std::size_t>(r) : static_cast<std::size_t>(h - 1 - r);
    const std::uint8_t* p = file.data() + dataOffset + stored * rowLength;
    for (int c = 0; c < width; ++c, p += 3) result.picture.Set(c, r, Rgb{p[2], p[1], p[0]});
  }
  result.status = BmpStatus::kOk;
  return result;
}

std::vector<std::uint8_t> EncodeBmp24(const RgbPicture& picture) {
  const std::size_t rowLength = BmpRowLength(picture.width);
  const std::size_t imageSize = rowLength * static_cast<std::size_t>(picture.height);
  // The zero fill also supplies the header fields not written below, compression among them, and
  // the padding at the end of each row.
  std::vector<std::uint8_t> out(kDataOffset + imageSize, 0);
  std::uint8_t* h = out.data();
  h[0] = 'B';
  h[1] = 'M';
  PutU32(h + 2, static_cast<std::uint32_t>(imageSize + kDataOffset));
  PutU32(h + 10, kDataOffset);
  PutU32(h + 14, kInfoHeaderSize);
  PutU32(h + 18, static_cast<std::uint32_t>(picture.width));
  // A positive height declares the rows bottom-up, which the loop below must match.
  PutU32(h + 22, static_cast<std::uint32_t>(picture.height));
  PutU16(h + 26, 1);
  PutU16(h + 28, 24);
  PutU32(h + 34, static_cast<std::uint32_t>(imageSize));
  for (int r = 0; r < picture.height; ++r) {
    std::uint8_t* p =
        out.data() + kDataOffset + static_cast<std::size_t>(picture.height - 1 - r) * rowLength;
    for (int c = 0; c < picture.width; ++c, p += 3) {
      const Rgb colour = picture.At(c, r);
      p[0] = colour.blue;
      p[1] = colour.green;
      p[2] = colour.red;
    }
  }
  return out;
}

RgbPicture ShpImageToPicture(const ShpImageBuffer& buffer, const ShpImageHeader& header,
                             const Palette& palette) {
  // The header holds last indices, so the size is one more. A last column of 838 gives the full
  // 839 columns, and anything beyond is cut.
  const int width = std::min<int>(header.lastColumn + 1, kBufferColumns);
  const int height = std::min<int>(header.lastRow + 1, kBufferRows);
  RgbPicture picture(width, height);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const std::uint8_t index = buffer.At(c, r);
      picture.Set(c, r, index == kTransparentIndex ? kKeyColour : palette[index]);
    }
  }
  return picture;
}

}  // namespace sprites
