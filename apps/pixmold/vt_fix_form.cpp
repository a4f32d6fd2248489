/*
 * Lets the user adjust an image's header values and see the result on a picture enlarged three
 * times. Show fills fields_ through VtFixShow and paints the shared gImageBuffer; plain_ then
 * keeps that picture without marker lines. The arrows and Write first read the edit boxes into
 * fields_ with TakeFields, so typed values count. After a move the boxes are refilled and the
 * markers redrawn from plain_, without decoding the image again.
 */
#include "apps/pixmold/vt_fix_form.hpp"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "apps/pixmold/picture_view.hpp"
#include "apps/pixmold/shp_form.hpp"
#include "platform/msgbox/message_box.hpp"
#include "sprites/editor_state.hpp"

using namespace sprites;

// imageNumber, useFullPalette and title are called without a test and must be set; memoChanged may
// be left empty.
TVtFix::TVtFix(Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), hooks_(std::move(hooks)) {
  setObjectName("VtFix");
  setWindowTitle("Fix Vt Header ");
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  top->addLayout(left);

  NameLbl = new QLabel(this);
  NameLbl->setObjectName("NameLbl");
  NumberLbl = new QLabel(this);
  NumberLbl->setObjectName("NumberLbl");
  left->addWidget(NameLbl);
  left->addWidget(NumberLbl);

  auto* grid = new QGridLayout;
  // AddField places its widgets through fieldGrid_, so this must be set before the first call
  // below.
  fieldGrid_ = grid;
  left->addLayout(grid);
  grid->addWidget(new QLabel("Old", this), 0, 1);
  grid->addWidget(new QLabel("New", this), 0, 3);
  // AddField puts the edit one column right of the given one: column 0 leads to grid column 1,
  // under "Old", and column 2 to grid column 3, under "New".
  OldXSize = AddField("OldXSize", "X Size", 1, 0, true);
  NewXSize = AddField("NewXSize", nullptr, 1, 2, false);
  OldYSize = AddField("OldYSize", "Y Size", 2, 0, true);
  NewYSize = AddField("NewYSize", nullptr, 2, 2, false);
  XOffs = AddField("XOffs", "X Offs", 3, 0, false);
  YOffs = AddField("YOffs", "Y Offs", 4, 0, false);
  OldLeft = AddField("OldLeft", "Left", 5, 0, true);
  NewLeft = AddField("NewLeft", nullptr, 5, 2, false);
  OldTop = AddField("OldTop", "Top", 6, 0, true);
  NewTop = AddField("NewTop", nullptr, 6, 2, false);
  OldRight = AddField("OldRight", "Right", 7, 0, true);
  NewRight = AddField("NewRight", nullptr, 7, 2, false);
  OldBottom = AddField("OldBottom", "Bottom", 8, 0, true);
  NewBottom = AddField("NewBottom", nullptr, 8, 2, false);
  WidthEdit = AddField("WidthEdit", "Width", 9, 0, true);
  HeightEdit = AddField("HeightEdit", "Height", 10, 0, true);

  auto* arrows = new QGridLayout;
  left->addLayout(arrows);
  auto arrow = [this, arrows](const char* name, Qt::ArrowType type, int row, int column) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setArrowType(type);
    arrows->addWidget(button, row, column);
    return button;
  };
  connect(arrow("XUpDownLeft", Qt::LeftArrow, 1, 0), &QToolButton::clicked, this,
          [this] { XUpDownClick(false); });
  connect(arrow("XUpDownRight", Qt::RightArrow, 1, 2), &QToolButton::clicked, this,
          [this] { XUpDownClick(true); });
  connect(arrow("YUpDownUp", Qt::UpArrow, 0, 1), &QToolButton::clicked, this,
          [this] { YUpDownClick(true); });
  connect(arrow("YUpDownDown", Qt::DownArrow, 2, 1), &QToolButton::clicked, this,
          [this] { YUpDownClick(false); });

  auto* show = new QPushButton("Show", this);
  show->setObjectName("MagShowBtn");
  connect(show, &QPushButton::clicked, this, &TVtFix::MagShowBtnClick);
  auto* write = new QPushButton("Write", this);
  write->setObjectName("WriteBtn");
  connect(write, &QPushButton::clicked, this, &TVtFix::WriteBtnClick);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(show);
  buttons->addWidget(write);
  left->addLayout(buttons);
  left->addStretch();

  auto* scroll = new QScrollArea(this);
  // A 3 x 3 picture, one enlarged pixel, stands in until Show resizes it to the image. The scroll
  // area takes ownership of it.
  MagImage_ = new TPictureView(3, 3);
  MagImage_->setObjectName("MagImage");
  scroll->setWidget(MagImage_);
  scroll->setMinimumSize(480, 420);
  top->addWidget(scroll, 1);
  resize(800, 480);
}

// A null caption adds no label, for a New box that shares the caption of the Old box in its row.
// The edit is placed either way.
QLineEdit* TVtFix::AddField(const char* name, const char* caption, int row, int column,
                            bool readOnly) {
  if (caption != nullptr) fieldGrid_->addWidget(new QLabel(caption, this), row, column);
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  edit->setReadOnly(readOnly);
  edit->setMaximumWidth(70);
  fieldGrid_->addWidget(edit, row, column + 1);
  return edit;
}

// The title and image number are read again whenever the form is shown, as they can change in the
// main form meanwhile.
void TVtFix::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormActivate();
}

void TVtFix::FormActivate() {
  NameLbl->setText(hooks_.title());
  NumberLbl->setText("#" + QString::number(hooks_.imageNumber()));
}

void TVtFix::MagShowBtnClick() {
  FormActivate();
  // The result goes into a local first, so a failed Show leaves the earlier fields_, boxes and
  // picture in place.
  VtFixFields fields;
  const bool ok = VtFixShow(hooks_.imageNumber(), hooks_.useFullPalette(), fields);
  // The hook runs before the result is tested, so it is called for a failed Show too.
  if (hooks_.memoChanged) hooks_.memoChanged();
  if (!ok) return;
  fields_ = fields;
  // This must be set before painting: the paint ends in DrawMarkers, which returns at once while
  // shown_ is false.
  shown_ = true;
  ShowFields();
  PaintImageBufferMagnified();
}

// Overwrites whatever is typed in the boxes, so a caller that wants to keep the user's edits has
// to call TakeFields first.
void TVtFix::ShowFields() {
  auto set = [](QLineEdit* edit, long long value) { edit->setText(QString::number(value)); };
  set(OldXSize, fields_.old.lastRow);
  set(OldYSize, fields_.old.lastColumn);
  set(OldLeft, fields_.old.left);
  set(OldTop, fields_.old.top);
  set(OldRight, fields_.old.right);
  set(OldBottom, fields_.old.bottom);
  set(NewXSize, fields_.newXSize);
  set(NewYSize, fields_.newYSize);
  set(XOffs, fields_.xOffs);
  set(YOffs, fields_.yOffs);
  set(NewLeft, fields_.newLeft);
  set(NewTop, fields_.newTop);
  set(NewRight, fields_.newRight);
  set(NewBottom, fields_.newBottom);
  set(WidthEdit, fields_.rawWidth);
  set(HeightEdit, fields_.rawHeight);
}

bool TVtFix::TakeFields() {
  // The values are parsed into a copy and stored only when all of them are numbers. If New X Size
  // is valid but New Left reads "12a", fields_ keeps both of its old values.
  VtFixFields fields = fields_;
  const std::pair<QLineEdit*, int*> edits[] = {
      {NewXSize, &fields.newXSize}, {NewYSize, &fields.newYSize},  {XOffs, &fields.xOffs},
      {YOffs, &fields.yOffs},       {NewLeft, &fields.newLeft},    {NewTop, &fields.newTop},
      {NewRight, &fields.newRight}, {NewBottom, &fields.newBottom}};
  for (const auto& [edit, value] : edits) {
    bool ok = false;
    // Spaces around a number are accepted, so " 12 " gives 12; an empty box fails the conversion
    // and is reported like any other bad text.
    const int v = edit->text().trimmed().toInt(&ok);
    if (!ok) {
      // Appended piece by piece: gcc 12 at -O3 warns falsely about the literal-plus-temporary
      // form.
      std::string message = "'";
      message += edit->text().toStdString();
      message += "' is not a valid integer value.";
      msgbox::Show(msgbox::Kind::kError, "Pixmold", message);
      return false;
    }
    *value = v;
  }
  fields_ = fields;
  return true;
}

// The order matters: the typed values come in first, the move changes them, and then the boxes and
// the marker lines follow fields_.
void TVtFix::XUpDownClick(bool rightButton) {
  if (!TakeFields()) return;
  VtFixMoveX(fields_, rightButton);
  ShowFields();
  DrawMarkers();
}

void TVtFix::YUpDownClick(bool upButton) {
  if (!TakeFields()) return;
  VtFixMoveY(fields_, upButton);
  ShowFields();
  DrawMarkers();
}

void TVtFix::WriteBtnClick() {
  if (!TakeFields()) return;
  // Passes on the values just read from the boxes, so an edit made since the last arrow click is
  // included.
  VtFixWrite(hooks_.imageNumber(), fields_);
}

void TVtFix::PaintImageBufferMagnified() {
  // The header holds last indexes, so one is added to get a count, capped at the buffer's size. A
  // last column of 99 and a last row of 49 give 100 x 50 and a picture of 300 x 150.
  const int columns = std::min<int>(gCurHeader.lastColumn + 1, kBufferColumns);
  const int rows = std::min<int>(gCurHeader.lastRow + 1, kBufferRows);
  MagImage_->Resize(3 * columns, 3 * rows, QColor::fromRgb(kAquaRgb));
  QImage& picture = MagImage_->picture();
  const QRgb key = qRgb(kKeyColour.red, kKeyColour.green, kKeyColour.blue);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::uint8_t index = gImageBuffer.At(column, row);
      const Rgb& c = gDisplayPalette[index];
      const QRgb colour = index == kTransparentIndex ? key : qRgb(c.red, c.green, c.blue);
      for (int dy = 0; dy < 3; ++dy) {
        // No bounds test is needed: the largest x is 3 * (columns - 1) + 2 = 3 * columns - 1, the
        // picture's last column, and rows work the same way.
        for (int dx = 0; dx < 3; ++dx) picture.setPixel(3 * column + dx, 3 * row + dy, colour);
      }
    }
    if (row % 10 == 9) MagImage_->update();
    if (row % 50 == 49) QCoreApplication::processEvents();
  }
  // The copy must be taken before DrawMarkers, or the first marker lines would become part of the
  // background and stay after each move.
  plain_ = picture.copy();
  DrawMarkers();
}

void TVtFix::DrawMarkers() {
  // Until a picture has been painted there is no background to draw on.
  if (!shown_ || plain_.isNull()) return;
  QImage& picture = MagImage_->picture();
  // Starting again from the unmarked copy removes the lines of the previous position.
  picture = plain_.copy();
  const QRgb aqua = kAquaRgb;
  // The marks lie at 3 x |value| + 1; one outside the picture is not drawn.
  const long long x = 3 * std::llabs(fields_.newLeft) + 1;
  // A top of -5 gives 3 * 5 + 1 = 16, the middle one of the pixel rows 15 to 17 that show buffer
  // row 5. The long long arithmetic keeps a large typed value from overflowing.
  const long long y = 3 * std::llabs(fields_.newTop) + 1;
  // Testing before the cast ensures that the value fits an int when it is passed to SetPixel.
  if (x < picture.width()) {
    for (int row = 0; row < picture.height(); ++row) {
      MagImage_->SetPixel(static_cast<int>(x), row, aqua);
    }
  }
  if (y < picture.height()) {
    for (int column = 0; column < picture.width(); ++column) {
      MagImage_->SetPixel(column, static_cast<int>(y), aqua);
    }
  }
  MagImage_->update();
}
