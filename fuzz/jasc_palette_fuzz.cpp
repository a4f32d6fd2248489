// JASC palettes and the settings file, both read line by line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sprites/jasc_palette.hpp"
#include "sprites/pixmold_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  sprites::Palette palette{};
  // A count above 256 aborts; any other count, zero included, goes on to the round trip.
  if (sprites::ParseJascPalette(text, palette) > 256) std::abort();
  // Zeroed like the first palette, so entries that neither parse writes compare equal.
  sprites::Palette back{};
  sprites::ParseJascPalette(sprites::FormatJascPalette(palette), back);
  if (back != palette) std::abort();
  sprites::PixmoldSettings settings = sprites::ParsePixmoldSettings(text);
  // The text is dropped, so only a crash inside either settings call shows up.
  sprites::FormatPixmoldSettings(settings);
  return 0;
}
