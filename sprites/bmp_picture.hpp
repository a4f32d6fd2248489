// 24-bit Windows bitmaps: a 14-byte file header, a 40-byte (or larger) information header, rows
// of blue, green, red pixels padded to a multiple of 4 bytes, bottom row first (top row first
// when the stored height is negative).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sprites/palette.hpp"
#include "sprites/picture.hpp"
#include "sprites/shp_format.hpp"
#include "sprites/shp_image_buffer.hpp"

namespace sprites {

enum class BmpStatus {
  kOk,
  kNotBitmap,  // too short, no "BM", or an information header the reader does not know
  kNot24Bit,   // compressed, or not 24 bits per pixel in one plane
  kBadSize,    // width or height 0, or larger than the 839 x 649 picture buffer
  kTruncated,  // the pixel data runs past the end of the file
};

struct BmpReadResult {
  BmpStatus status = BmpStatus::kNotBitmap;
  RgbPicture picture;
  bool ok() const { return status == BmpStatus::kOk; }
};

// Reads an uncompressed 24-bit bitmap of 1..839 x 1..649 pixels; anything else is refused.
BmpReadResult ReadBmp24(std::span<const std::uint8_t> file);

// Bytes of one stored row: 3 x width rounded up to a multiple of 4.
std::size_t BmpRowLength(int width);

// A 24-bit bottom-up bitmap of the picture.
std::vector<std::uint8_t> EncodeBmp24(const RgbPicture& picture);

// The shown image as a picture: frame columns 0..last column and rows 0..last row of `header`
// (cut to the buffer), index 255 as the key colour, others as their `palette` colour.
RgbPicture ShpImageToPicture(const ShpImageBuffer& buffer, const ShpImageHeader& header,
                             const Palette& palette);

}  // namespace sprites
