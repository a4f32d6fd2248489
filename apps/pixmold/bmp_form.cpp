/*
 * Copies the shared picture gBmpBuffer pixel by pixel into a view of fixed size inside a scroll
 * area. Painting covers just the picture's own width and height, so a caller runs FillSilver first
 * to clear what a larger picture left.
 */
#include "apps/pixmold/bmp_form.hpp"

#include <QScrollArea>
#include <QVBoxLayout>

#include "apps/pixmold/picture_view.hpp"
#include "apps/pixmold/shp_form.hpp"
#include "sprites/editor_state.hpp"

using namespace sprites;

TBmpForm::TBmpForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("BmpForm");
  setWindowTitle("Bmp Image");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  Image1_ = new TPictureView(kBufferColumns, kBufferRows);
  Image1_->setObjectName("Image1");
  scroll_->setWidget(Image1_);
  layout->addWidget(scroll_);
  resize(800, 600);
  FillSilver();
}

void TBmpForm::FillSilver() {
  Image1_->Fill(QColor::fromRgb(kSilverRgb));
}

void TBmpForm::PaintBmpBuffer() {
  for (int row = 0; row < gBmpBuffer.height; ++row) {
    for (int column = 0; column < gBmpBuffer.width; ++column) {
      const Rgb c = gBmpBuffer.At(column, row);
      Image1_->SetPixel(column, row, qRgb(c.red, c.green, c.blue));
    }
    // update() just queues a repaint; the loop handles no events itself.
    if (row % 10 == 9) Image1_->update();
  }
  Image1_->update();
}
