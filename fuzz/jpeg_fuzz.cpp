// Feeds arbitrary bytes to the JPEG decoder used for the launcher's and the game's pictures.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/jpeg/jpeg_image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  jpeg::RgbImage image;
  std::string error;
  jpeg::DecodeJpeg(data, size, image, &error);
  return 0;
}
