// "Bmp Image": the picture window. It shows the picture read last (gBmpBuffer) in a picture of
// 839 x 649 pixels within a client area of 800 x 600.
#pragma once

#include <QWidget>

class QScrollArea;
class TPictureView;

class TBmpForm : public QWidget {
  Q_OBJECT
 public:
  explicit TBmpForm(QWidget* parent = nullptr);

  TPictureView* Image1() const { return Image1_; }

  void FillSilver();

  // Every pixel of gBmpBuffer, refreshing after every tenth row.
  void PaintBmpBuffer();

 private:
  QScrollArea* scroll_ = nullptr;
  TPictureView* Image1_ = nullptr;
};
