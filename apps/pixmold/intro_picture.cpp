/*
 * Draws the start picture in memory: a vertical gradient, a band of small tiles and three centred
 * lines of text. Creating a pixmap needs a running QApplication.
 */
#include "apps/pixmold/intro_picture.hpp"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include "sprites/editor_state.hpp"
#include "sprites/palette.hpp"

QPixmap MakeIntroPicture() {
  QPixmap pixmap(325, 200);
  QPainter painter(&pixmap);
  QLinearGradient sky(0, 0, 0, 200);
  sky.setColorAt(0, QColor(35, 43, 43));
  sky.setColorAt(1, QColor(75, 87, 99));
  painter.fillRect(pixmap.rect(), sky);
  // A row of 8 x 8 "pixels" in colours of the built-in palette.
  const sprites::Palette& palette = sprites::BuiltinStartupPalette();
  // The tiles step 8 pixels and are 7 wide, which leaves a gap of 1. The last starts at 2 + 39 * 8
  // = 314 and ends inside the 325 pixels. Colour indices stay within 16 to 215: i = 29 gives 16 +
  // 203 % 200 = 19.
  for (int i = 0; i < 40; ++i) {
    const sprites::Rgb& c = palette[static_cast<std::size_t>(16 + (i * 7) % 200)];
    painter.fillRect(2 + i * 8, 150 + (i % 3) * 8, 7, 7, QColor(c.red, c.green, c.blue));
  }
  painter.setPen(QColor(255, 200, 0));
  QFont title = painter.font();
  title.setPointSize(28);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QRect(0, 20, 325, 60), Qt::AlignCenter, "Pixmold");
  QFont small = painter.font();
  small.setPointSize(11);
  small.setBold(false);
  painter.setFont(small);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 80, 325, 24), Qt::AlignCenter, "the shp file editor");
  painter.drawText(QRect(0, 104, 325, 24), Qt::AlignCenter, sprites::kVersionText);
  return pixmap;
}
