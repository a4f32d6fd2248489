// "Fix Vt Header ": the header-fix form. "Show" decodes image # without regard to its header
// and shows it three times enlarged with the box's left column and top row marked; the arrows
// move the box; "Write" writes the New header into the loaded file.
#pragma once

#include <QWidget>
#include <functional>

#include "sprites/header_fix.hpp"

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;
class TPictureView;

class TVtFix : public QWidget {
  Q_OBJECT
 public:
  struct Hooks {
    std::function<int()> imageNumber;      // the main form's image number control
    std::function<bool()> useFullPalette;  // "Use Full Pal"
    std::function<QString()> title;        // the main form's title label
    std::function<void()> memoChanged;
  };

  TVtFix(Hooks hooks, QWidget* parent = nullptr);

  // Handlers.
  void FormActivate();
  void MagShowBtnClick();
  void XUpDownClick(bool rightButton);
  void YUpDownClick(bool upButton);
  void WriteBtnClick();

  const sprites::VtFixFields& fields() const { return fields_; }
  TPictureView* MagImage() const { return MagImage_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* AddField(const char* name, const char* caption, int row, int column, bool readOnly);
  void ShowFields();
  // Reads the New fields back; false (with the conversion error) when one is not a number.
  bool TakeFields();
  void PaintImageBufferMagnified();
  void DrawMarkers();

  Hooks hooks_;
  sprites::VtFixFields fields_;
  bool shown_ = false;
  QImage plain_;  // the magnified image without the marker lines

  QGridLayout* fieldGrid_ = nullptr;
  QLabel* NameLbl = nullptr;
  QLabel* NumberLbl = nullptr;
  QLineEdit* OldXSize = nullptr;
  QLineEdit* OldYSize = nullptr;
  QLineEdit* NewXSize = nullptr;
  QLineEdit* NewYSize = nullptr;
  QLineEdit* XOffs = nullptr;
  QLineEdit* YOffs = nullptr;
  QLineEdit* OldLeft = nullptr;
  QLineEdit* OldTop = nullptr;
  QLineEdit* OldRight = nullptr;
  QLineEdit* OldBottom = nullptr;
  QLineEdit* NewLeft = nullptr;
  QLineEdit* NewTop = nullptr;
  QLineEdit* NewRight = nullptr;
  QLineEdit* NewBottom = nullptr;
  QLineEdit* WidthEdit = nullptr;
  QLineEdit* HeightEdit = nullptr;
  TPictureView* MagImage_ = nullptr;
};
