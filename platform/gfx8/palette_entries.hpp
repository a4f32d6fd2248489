// The 256 palette entries the 8-bit buffers are shown through. Components are 8-bit (0..255).
//
// The library keeps the entries; the system layer shows them. A hook, when installed, hears of
// every change (first index and count), so the layer can take the new colours over and show them
// at the next present.
#pragma once

#include <cstdint>
#include <functional>

#include "sprites/palette.hpp"

namespace gfx8 {

using sprites::Palette;
using sprites::Rgb;

// Sets entry `index` (0..255; others are ignored) from three bytes red, green, blue. `flags` is
// kept for the callers' argument lists.
void SetPaletteEntry(int index, const std::uint8_t* rgb, int flags);
// Sets `count` entries from `first` from consecutive red, green, blue bytes (3 x count bytes);
// entries past 255 are dropped.
void SetPaletteEntries(int first, int count, const std::uint8_t* rgb);
const Palette& CurrentPalette();

using PaletteHook = std::function<void(int first, int count)>;
void SetPaletteHook(PaletteHook hook);  // an empty function removes it

// All entries black, no hook.
void ResetPalette();

}  // namespace gfx8
