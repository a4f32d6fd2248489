// BMP pictures: whatever is accepted must write out and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sprites/bmp_picture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sprites::BmpReadResult read = sprites::ReadBmp24(std::span<const std::uint8_t>(data, size));
  if (!read.ok()) return 0;
  sprites::BmpReadResult again = sprites::ReadBmp24(sprites::EncodeBmp24(read.picture));
  if (!again.ok() || again.picture.pixels != read.picture.pixels) std::abort();
  return 0;
}
