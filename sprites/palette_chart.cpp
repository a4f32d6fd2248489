/*
 * Lists chart colours in ascending index order, keeping entry 0 even when black, so the list is
 * never empty.
 */
#include "sprites/palette_chart.hpp"

namespace sprites {

std::vector<int> PaletteChartEntries(const Palette& palette) {
  std::vector<int> entries{0};
  for (int i = 1; i <= 253; ++i) {
    const Rgb& c = palette[static_cast<std::size_t>(i)];
    if (c.red + c.green + c.blue > 0) entries.push_back(i);
  }
  return entries;
}

}  // namespace sprites
