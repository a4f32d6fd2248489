// Palettes of the sprite editor: 256 RGB colours with 8-bit components, the built-in start-up
// palette, and the colour matching that turns picture colours into palette indices.
#pragma once

#include <array>
#include <cstdint>

namespace sprites {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

using Palette = std::array<Rgb, 256>;

// The colour that stands for transparent pixels in pictures (palette index 255 in images).
inline constexpr Rgb kKeyColour{255, 225, 225};

// The palette the editor starts with until a JASC palette replaces it.
const Palette& BuiltinStartupPalette();

// red + 256 x green + 65536 x blue.
std::uint32_t PackColour(int red, int green, int blue);

// The colours the game cycles: 112..127 and 224 and above.
bool IsFlashingColour(int index);

// The nearest of palette entries 0..254 by the sum of the component differences; the first of
// equally near entries wins. The key colour itself gives 255. With `noFlash` the flashing
// colours are never chosen.
std::uint8_t MatchPaletteColour(const Palette& palette, int red, int green, int blue, bool noFlash);

// The same search without the key colour test and without skipping colours: 0..254.
std::uint8_t MatchStartupPaletteColour(const Palette& palette, int red, int green, int blue);

}  // namespace sprites
