/*
 * Turns the bytes of a Windows icon or cursor file into top-down RGBA pixels. Decoding checks the
 * directory, the first entry, the bitmap header and the total size of the colour and mask rows
 * before it copies a pixel, so the loops can index without checks of their own. The result is
 * built in a local image and moved out at the end, so a failed call leaves the caller's image as
 * it was.
 */
#include "platform/sal/icon_file.hpp"

#include <cstddef>
#include <utility>

namespace sal {

namespace {

// Little-endian read without a bounds check: the caller must know that at + 1 lies inside the
// span.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return U16(b, at) | (U16(b, at + 2) << 16);
}

// Returns false so that a failed check can report and leave in one statement; error may be null.
bool Fail(std::string* error, const char* why) {
  if (error != nullptr) *error = why;
  return false;
}

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;

}  // namespace

bool DecodeIconFile(std::span<const std::uint8_t> bytes, IconImage* image, std::string* error) {
  if (bytes.size() < kDirectorySize + kEntrySize) return Fail(error, "the file is too short");
  const std::uint32_t type = U16(bytes, 2);
  if (U16(bytes, 0) != 0 || (type != 1 && type != 2) || U16(bytes, 4) == 0) {
    return Fail(error, "not an icon or cursor file");
  }
  const std::size_t entry = kDirectorySize;
  const std::uint32_t size = U32(bytes, entry + 8);
  const std::uint32_t offset = U32(bytes, entry + 12);
  // Testing offset first keeps the subtraction from wrapping below zero. Adding offset and size
  // instead could wrap in 32 bits and let a bad entry through.
  if (offset > bytes.size() || size > bytes.size() - offset || size < kInfoHeaderSize) {
    return Fail(error, "the image lies outside the file");
  }
  const std::span<const std::uint8_t> data = bytes.subspan(offset, size);
  if (U32(data, 0) != kInfoHeaderSize) return Fail(error, "the image is not a bitmap");
  const auto width = static_cast<std::int32_t>(U32(data, 4));
  // The stored height counts colour rows and mask rows together: a 32-pixel-high icon stores 64.
  // Negative heights fail the range check below.
  const auto doubled = static_cast<std::int32_t>(U32(data, 8));
  const std::uint32_t bits = U16(data, 14);
  const std::uint32_t compression = U32(data, 16);
  if (width < 1 || width > kMaxIconSide || doubled < 2 || doubled > 2 * kMaxIconSide ||
      doubled % 2 != 0) {
    return Fail(error, "the image size is out of range");
  }
  if ((bits != 32 && bits != 24) || compression != 0) {
    return Fail(error, "only 24 and 32-bit images are read");
  }
  const int height = doubled / 2;
  // Rows are padded to whole 32-bit words: 17 pixels of 24 bits are 408 bits, which take 52 bytes,
  // and their mask row takes 4.
  const std::size_t colourStride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  const std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  const std::size_t colourAt = kInfoHeaderSize;
  const std::size_t maskAt = colourAt + colourStride * static_cast<std::size_t>(height);
  const std::size_t needed = maskAt + maskStride * static_cast<std::size_t>(height);
  if (needed > data.size()) return Fail(error, "the image is cut short");

  IconImage out;
  out.width = width;
  out.height = height;
  // Only cursors keep a hotspot in these entry fields. It is clamped to the last column and row so
  // that it stays inside the image.
  if (type == 2) {
    out.hotspotX = static_cast<int>(U16(bytes, entry + 4));
    out.hotspotY = static_cast<int>(U16(bytes, entry + 6));
    if (out.hotspotX >= width) out.hotspotX = width - 1;
    if (out.hotspotY >= height) out.hotspotY = height - 1;
  }
  out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Bitmap rows run bottom to top.
    const std::size_t row = colourAt + colourStride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x) * (bits / 8);
      std::uint8_t* px = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // Bitmap pixels are stored blue, green, red, so the first and third bytes change places.
      px[0] = data[at + 2];
      px[1] = data[at + 1];
      px[2] = data[at];
      px[3] = bits == 32 ? data[at + 3] : 255;
      anyAlpha = anyAlpha || (bits == 32 && px[3] != 0);
    }
  }
  // Without alpha values the mask says which pixels show (a set bit is transparent).
  if (!anyAlpha || bits == 24) {
    for (int y = 0; y < height; ++y) {
      const std::size_t row = maskAt + maskStride * static_cast<std::size_t>(height - 1 - y);
      for (int x = 0; x < width; ++x) {
        // The leftmost pixel is the highest bit: x = 10 reads bit 5 of the row's second byte.
        const bool clear = (data[row + static_cast<std::size_t>(x) / 8] >> (7 - x % 8)) & 1;
        out.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = clear ? 0 : 255;
      }
    }
  }
  *image = std::move(out);
  return true;
}

}  // namespace sal
