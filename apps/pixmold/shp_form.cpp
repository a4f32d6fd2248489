/*
 * Shows an image in a scrolling picture control and saves that picture as a bitmap.
 * PaintImageBuffer turns the shared indexed buffer into colours through gDisplayPalette, and
 * SavePicture later reads back whatever the control holds. gCurHeader, gImageBuffer and
 * gDisplayPalette must therefore be set before painting.
 */
#include "apps/pixmold/shp_form.hpp"

#include <QCoreApplication>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "apps/pixmold/picture_view.hpp"
#include "platform/files/files.hpp"
#include "sprites/bmp_picture.hpp"
#include "sprites/editor_state.hpp"

using namespace sprites;

TShpForm::TShpForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("ShpForm");
  setWindowTitle("Shp Image");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  Image1_ = new TPictureView(kBufferColumns, kBufferRows);
  Image1_->setObjectName("Image1");
  // The scroll area takes ownership of the picture, which was created without a parent.
  scroll_->setWidget(Image1_);
  layout->addWidget(scroll_);
  resize(810, 630);
  FillAqua();
}

void TShpForm::FillAqua() {
  Image1_->Fill(QColor::fromRgb(kAquaRgb));
}

bool TShpForm::PaintImageBuffer(int x, int y) {
  QImage& picture = Image1_->picture();
  // lastRow is an inclusive index, hence the -1: a picture 649 high with y = 10 stops at row 638,
  // which lands on its last line, 648.
  const int lastRow = std::min<int>(gCurHeader.lastRow, picture.height() - 1 - y);
  const int lastColumn = std::min<int>(gCurHeader.lastColumn, picture.width() - 1 - x);
  const QRgb key = qRgb(kKeyColour.red, kKeyColour.green, kKeyColour.blue);
  for (int row = 0; row <= lastRow; ++row) {
    for (int column = 0; column <= lastColumn; ++column) {
      const std::uint8_t index = gImageBuffer.At(column, row);
      const Rgb& c = gDisplayPalette[index];
      Image1_->SetPixel(x + column, y + row,
                        index == kTransparentIndex ? key : qRgb(c.red, c.green, c.blue));
    }
    if (row % 10 == 9) Image1_->update();
    // Pending events run here, which gives a handler the chance to set gCancel for the test below.
    if (row % 50 == 49) QCoreApplication::processEvents();
    if (gCancel) {
      Image1_->update();
      return false;
    }
  }
  Image1_->update();
  return true;
}

bool TShpForm::SavePicture(const std::filesystem::path& path) {
  const QImage& image = Image1_->picture();
  RgbPicture picture(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      picture.Set(x, y,
                  Rgb{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                      static_cast<std::uint8_t>(qBlue(p))});
    }
  }
  // The folder is remembered before the write, so it changes even when the write fails.
  gBmpFolder = path.parent_path();
  if (!files::WriteFileAtomic(path, EncodeBmp24(picture)).ok) {
    ShowSorryBox("Could not open bmp file " + path.string());
    return false;
  }
  return true;
}
