/*
 * Holds one RGB32 image and paints it unscaled, so the widget's fixed size has to follow the image
 * size.
 */
#include "apps/pixmold/picture_view.hpp"

#include <QPaintEvent>
#include <QPainter>

TPictureView::TPictureView(int width, int height, QWidget* parent)
    : QWidget(parent), picture_(width, height, QImage::Format_RGB32) {
  picture_.fill(Qt::white);
  setFixedSize(width, height);
}

void TPictureView::Resize(int width, int height, const QColor& fill) {
  picture_ = QImage(width, height, QImage::Format_RGB32);
  // A new QImage starts with undefined pixels, so the fill must come before the next paint.
  picture_.fill(fill);
  setFixedSize(width, height);
  update();
}

void TPictureView::Fill(const QColor& colour) {
  picture_.fill(colour);
  update();
}

void TPictureView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), picture_, event->rect());
}
