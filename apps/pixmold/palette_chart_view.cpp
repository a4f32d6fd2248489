// The palette chart in the SHP window: the colours of gDisplayPalette in a grid of 13 x 20
// cells over the window's client area.
#include <QPainter>

#include "apps/pixmold/picture_view.hpp"
#include "apps/pixmold/shp_form.hpp"
#include "sprites/editor_state.hpp"
#include "sprites/palette_chart.hpp"

void TShpForm::ShowPaletteChart() {
  FillAqua();
  show();
  const int cellWidth = 810 / sprites::kChartColumns;
  const int cellHeight = 630 / sprites::kChartRows;
  const std::vector<int> entries = sprites::PaletteChartEntries(sprites::gDisplayPalette);
  QPainter painter(&Image1()->picture());
  for (std::size_t n = 0; n < entries.size(); ++n) {
    const sprites::Rgb& c = sprites::gDisplayPalette[static_cast<std::size_t>(entries[n])];
    const int cell = static_cast<int>(n);
    painter.fillRect((cell % sprites::kChartColumns) * cellWidth,
                     (cell / sprites::kChartColumns) * cellHeight, cellWidth, cellHeight,
                     QColor(c.red, c.green, c.blue));
  }
  painter.end();
  Image1()->update();
}
