// A picture control: one RGB picture of a fixed size, painted as it is. The SHP, picture and
// header-fix windows draw into it and refresh it as they go.
#pragma once

#include <QImage>
#include <QWidget>

class TPictureView : public QWidget {
  Q_OBJECT
 public:
  TPictureView(int width, int height, QWidget* parent = nullptr);

  QImage& picture() { return picture_; }
  const QImage& picture() const { return picture_; }

  // A new picture size; the contents become `fill`.
  void Resize(int width, int height, const QColor& fill);
  void Fill(const QColor& colour);
  void SetPixel(int x, int y, QRgb colour) {
    if (x >= 0 && y >= 0 && x < picture_.width() && y < picture_.height()) {
      picture_.setPixel(x, y, colour);
    }
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};
