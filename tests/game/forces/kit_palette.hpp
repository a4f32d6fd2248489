// The data kit's palette as the screen palette, for the screen tests that write pictures.
#pragma once

#include <cstddef>
#include <cstdint>

#include "datakit/palette_file.hpp"
#include "platform/gfx8/palette_entries.hpp"

inline void UseKitPalette() {
  const sprites::Palette& palette = KitPalette();
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t rgb[3] = {palette[static_cast<std::size_t>(i)].red,
                                 palette[static_cast<std::size_t>(i)].green,
                                 palette[static_cast<std::size_t>(i)].blue};
    gfx8::SetPaletteEntry(i, rgb, 0);
  }
}
