// Windows icon (".ico") and cursor (".cur") files: the first image of the file as straight RGBA
// pixels, with the cursor's hotspot. The images the programs use are bitmaps of 24 or 32 bits per
// pixel with a transparency mask; other images (palette bitmaps, PNG-compressed entries) are
// refused. Nothing is read outside the file's bytes, whatever its counts and offsets say.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sal {

struct IconImage {
  int width = 0;
  int height = 0;
  int hotspotX = 0;  // 0 for icons
  int hotspotY = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

inline constexpr int kMaxIconSide = 256;

// The first image of the file; false with the reason when the file cannot be read as one.
bool DecodeIconFile(std::span<const std::uint8_t> bytes, IconImage* image, std::string* error);

}  // namespace sal
