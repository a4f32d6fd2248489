// "Choose Resolution": the picker behind the screen-size button.
#pragma once

#include <QDialog>
#include <array>

class QRadioButton;

class TFormChooseResolution : public QDialog {
  Q_OBJECT
 public:
  explicit TFormChooseResolution(QWidget* parent = nullptr);

  // Checks the button of the width (any width not offered checks "640 x 480") and makes it the
  // chosen width.
  void SetWidth(int width);
  int chosenWidth() const { return chosen_; }

 private:
  std::array<QRadioButton*, 7> buttons_{};
  int chosen_ = 640;
};
