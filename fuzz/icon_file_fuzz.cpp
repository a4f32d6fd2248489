// Icon and cursor files: the decoder of the window icon and the cursors.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/sal/icon_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sal::IconImage image;
  std::string error;
  if (sal::DecodeIconFile(std::span<const std::uint8_t>(data, size), &image, &error) &&
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    __builtin_trap();
  }
  return 0;
}
