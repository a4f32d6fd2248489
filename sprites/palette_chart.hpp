// The palette chart of the SHP window: a grid of 13 x 20 cells, each filled with one colour.
#pragma once

#include <vector>

#include "sprites/palette.hpp"

namespace sprites {

inline constexpr int kChartColumns = 13;
inline constexpr int kChartRows = 20;

// The palette entries the chart shows, cell after cell (cell n at column n mod 13, row n div 13):
// entry 0, then every entry of 1..253 that is not black. Entries 254 and 255 are never shown.
std::vector<int> PaletteChartEntries(const Palette& palette);

}  // namespace sprites
