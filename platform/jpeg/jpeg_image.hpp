// JPEG pictures (the launcher's page backgrounds, the game's intro picture), decoded with libjpeg.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace jpeg {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top to bottom
};

// Largest picture accepted, in pixels a side: a bigger header is refused before any allocation.
inline constexpr int kMaxSide = 4096;

// Decodes a JPEG held in memory. Returns false (and the reason in `error`) for data that is not a
// JPEG, is truncated or corrupt, or is larger than kMaxSide a side; `image` is then left empty.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, RgbImage& image, std::string* error);

// Encodes RGB pixels as a baseline JPEG (used to make the pictures the programs read).
std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image, int quality);

}  // namespace jpeg
