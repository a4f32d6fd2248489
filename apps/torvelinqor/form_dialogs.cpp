/*
 * Small dialogs that collect settings, plus a plain text window. The renationalise dialog copies
 * its widgets into members on OK, the rename dialog leaves the typed text in its edits, and the
 * sort dialog returns its choice as the dialog result. The scenario dialog works on the global
 * gScenario: FormShow must load it before the dialog is run, and done writes it back through
 * FormCloseQuery.
 */
#include "apps/torvelinqor/form_dialogs.hpp"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextStream>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "game/data/globals.hpp"
#include "platform/msgbox/message_box.hpp"
#include "scenutil/scenario_slots.hpp"
#include "scenutil/unit_report.hpp"

namespace {

// Cancel is wired here, but OK gets just an object name, because what it does differs by dialog.
// Callers must add the returned row to their layout and find the button as "ButtonOK", so that
// name has to be unique within a dialog.
QHBoxLayout* OkCancel(QDialog* dialog) {
  auto* row = new QHBoxLayout;
  auto* ok = new QPushButton("OK", dialog);
  auto* cancel = new QPushButton("Cancel", dialog);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  ok->setObjectName("ButtonOK");
  return row;
}

// The range also limits setValue, so a loaded value outside it is shown as the nearest end: a
// month of 0 appears as 1 in a 1 to 12 box.
QSpinBox* UpDown(QWidget* parent, int low, int high) {
  auto* box = new QSpinBox(parent);
  box->setRange(low, high);
  box->setWrapping(false);
  return box;
}

}  // namespace

TFormRenationalise::TFormRenationalise(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Change Nation Number");
  auto* form = new QFormLayout;
  EditNatOne = UpDown(this, 0, 99);
  EditNatOne->setValue(0);
  EditNatTwo = UpDown(this, 0, 99);
  EditNatTwo->setValue(16);
  form->addRow("<b>Change Nation</b>", EditNatOne);
  form->addRow("<b>to</b>", EditNatTwo);
  CheckBoxIDTag = new QCheckBox("Change ID Tag", this);
  CheckBoxIDTag->setChecked(true);
  CheckBoxChangeVictoryHexes = new QCheckBox("Change Victory Hexes", this);
  CheckBoxChangeVictoryHexes->setChecked(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(CheckBoxIDTag);
  layout->addWidget(CheckBoxChangeVictoryHexes);
  QHBoxLayout* buttons = OkCancel(this);
  layout->addLayout(buttons);
  connect(findChild<QPushButton*>("ButtonOK"), &QPushButton::clicked, this,
          &TFormRenationalise::ButtonOKClick);
}

void TFormRenationalise::ButtonOKClick() {
  // Copied only on OK, so a cancelled dialog leaves these members as they were.
  FromNation = EditNatOne->value();
  ToNation = EditNatTwo->value();
  ChangeVictoryHexes = CheckBoxChangeVictoryHexes->isChecked() ? 1 : 0;
  ChangeIdTag = CheckBoxIDTag->isChecked() ? 1 : 0;
  accept();
}

TFormScenRenameUnits::TFormScenRenameUnits(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Rename Units");
  EditTargetName = new QLineEdit(this);
  EditTargetName->setMaxLength(15);
  EditNewName = new QLineEdit(this);
  EditNewName->setMaxLength(15);
  auto* form = new QFormLayout;
  form->addRow("<b>Change any</b> (case Ignored)", EditTargetName);
  form->addRow("<b>To</b>", EditNewName);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(OkCancel(this));
  connect(findChild<QPushButton*>("ButtonOK"), &QPushButton::clicked, this, &QDialog::accept);
}

TFormScenarioData::TFormScenarioData(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Scenario Data");
  EditScenLocName = new QLineEdit(this);
  EditScenLocName->setMaxLength(30);
  EditEndTurn = new QLineEdit(this);
  UpDownp1mapSide = UpDown(this, 0, 1);
  UpDownp2mapSide = UpDown(this, 0, 1);
  UpDownScenMonth = UpDown(this, 1, 12);
  UpDownScenYear = UpDown(this, 46, 125);
  UpDownEditScenVis1 = UpDown(this, 0, 255);
  auto* form = new QFormLayout;
  form->addRow("Scenario Location Name", EditScenLocName);
  form->addRow("End Turn (Length)", EditEndTurn);
  form->addRow("Map Sides  P1 (0 = Left)", UpDownp1mapSide);
  form->addRow("P2", UpDownp2mapSide);
  form->addRow("Date (month)", UpDownScenMonth);
  form->addRow("(year)", UpDownScenYear);
  form->addRow("Visibility", UpDownEditScenVis1);
  MemoScenText = new QPlainTextEdit(this);
  auto* save = new QPushButton("Save Scen Text", this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(MemoScenText, 1);
  auto* buttons = OkCancel(this);
  // Position 0 is ahead of the stretch, which puts this button at the left edge while OK and
  // Cancel stay right.
  buttons->insertWidget(0, save);
  layout->addLayout(buttons);
  connect(findChild<QPushButton*>("ButtonOK"), &QPushButton::clicked, this, &QDialog::accept);
  connect(save, &QPushButton::clicked, this, &TFormScenarioData::BitBtnsaveScenTextClick);
}

// Takes the fields from gScenario and the text from the slot's .TXT file. A negative slot means
// there is no file: the fields are still loaded and the memo stays empty.
void TFormScenarioData::FormShow(int slot) {
  slot_ = slot;
  const char* location = gScenario.BattleLocation;
  // A name that fills all 30 bytes may have no terminator within them, so the length is capped.
  EditScenLocName->setText(QString::fromLatin1(location, static_cast<int>(strnlen(location, 30))));
  EditEndTurn->setText(QString::number(gScenario.BattleLength));
  UpDownp1mapSide->setValue(gScenario.SideMapEdge[0]);
  UpDownp2mapSide->setValue(gScenario.SideMapEdge[1]);
  UpDownScenMonth->setValue(gScenario.BattleMonth);
  UpDownScenYear->setValue(gScenario.BattleYear);
  UpDownEditScenVis1->setValue(gScenario.Visibility);
  // Cleared before the early return, so text from an earlier slot can't linger. A file that won't
  // open also leaves the memo empty.
  MemoScenText->clear();
  if (slot < 0) return;
  QFile file(QString::fromStdString(scenutil::SlotFile(slot, ".TXT").string()));
  if (file.open(QIODevice::ReadOnly | QIODevice::Text))
    MemoScenText->setPlainText(QString::fromLatin1(file.readAll()));
}

bool TFormScenarioData::FormCloseQuery() {
  // Both boxes allow just 0 and 1, so one side must be 0 and the other 1. This test comes before
  // any store, so a refusal leaves gScenario untouched.
  if (UpDownp1mapSide->value() == UpDownp2mapSide->value()) {
    msgbox::Show(msgbox::Kind::kError, "Error", "Map sides are the same - cannot close!");
    return false;
  }
  // toLatin1 gives one byte per character, with a question mark for what Latin-1 lacks, so 30
  // characters fit in 30 bytes.
  const QByteArray location = EditScenLocName->text().left(30).toLatin1();
  // Zeroing 31 bytes removes the tail of a longer old name and leaves a terminator after a full
  // 30-character one.
  std::memset(gScenario.BattleLocation, 0, 31);
  std::memcpy(gScenario.BattleLocation, location.constData(),
              std::min<std::size_t>(static_cast<std::size_t>(location.size()), 30));
  long long length = 0;
  // Clamped before the cast to a byte: 300 becomes 90, where casting first would wrap it to 44,
  // and 0 becomes 1. Text that ParseWhole refuses keeps the old length, forced into 1 to 90.
  if (scenutil::ParseWhole(EditEndTurn->text().toStdString(), &length))
    gScenario.BattleLength = static_cast<std::uint8_t>(std::clamp(length, 1LL, 90LL));
  else
    gScenario.BattleLength =
        static_cast<std::uint8_t>(std::clamp<int>(gScenario.BattleLength, 1, 90));
  // The spin box ranges all lie within 0 to 255, so these casts lose nothing. Widening a range
  // needs a check here.
  gScenario.SideMapEdge[0] = static_cast<std::uint8_t>(UpDownp1mapSide->value());
  gScenario.SideMapEdge[1] = static_cast<std::uint8_t>(UpDownp2mapSide->value());
  gScenario.BattleMonth = static_cast<std::uint8_t>(UpDownScenMonth->value());
  gScenario.BattleYear = static_cast<std::uint8_t>(UpDownScenYear->value());
  gScenario.Visibility = static_cast<std::uint8_t>(UpDownEditScenVis1->value());
  return true;
}

// QDialog's accept and reject both end here, so OK, Cancel and the close box alike run the check
// and store the fields. Returning without the base call keeps the dialog open.
void TFormScenarioData::done(int result) {
  if (!FormCloseQuery()) return;
  QDialog::done(result);
}

void TFormScenarioData::BitBtnsaveScenTextClick() {
  // Writes the memo at once, apart from the fields that done stores; closing the dialog doesn't
  // save the text. Without a slot there is no file to write.
  if (slot_ < 0) return;
  QFile file(QString::fromStdString(scenutil::SlotFile(slot_, ".TXT").string()));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    msgbox::Show(msgbox::Kind::kError, "Scenario Data", "Unable to write the scenario text file!");
    return;
  }
  file.write(MemoScenText->toPlainText().toLatin1());
}

TFormSort::TFormSort(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Choose Sort");
  auto* layout = new QVBoxLayout(this);
  const char* const captions[6] = {"Sort on scenario ID", "Sort on Scenario Date",
                                   "Sort on Battle Type", "Sort on Player 1 ID",
                                   "Sort on Player 2 ID", "Sort on Scenario Length"};
  for (int i = 0; i < 6; ++i) {
    auto* button = new QPushButton(captions[i], this);
    button->setObjectName(QString("Button%1").arg(i + 1));
    layout->addWidget(button);
    // The index is captured by value because the loop is over by the time a button is clicked. The
    // results run from 1 to 6, clear of 0, which QDialog uses for a rejected dialog.
    connect(button, &QPushButton::clicked, this, [this, i] { done(i + 1); });
  }
}

int TFormSort::Choose() {
  const int result = exec();
  // Escape gives 0, which becomes 2, the same answer as the second button, "Sort on Scenario
  // Date".
  return result >= 1 && result <= 6 ? result : 2;  // the close box answers like a cancel, 2
}

TFormTextList::TFormTextList(const QString& caption, bool with_save, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setWindowTitle(caption);
  resize(640, 420);
  Memo = new QPlainTextEdit(this);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo, 1);
  // Without the save option the window holds nothing but the memo, and the frame's own close
  // button shuts it.
  if (!with_save) return;
  auto* row = new QHBoxLayout;
  auto* save = new QPushButton("Save", this);
  save->setToolTip("save List To TXT file");
  auto* close = new QPushButton("Close", this);
  row->addStretch();
  row->addWidget(save);
  row->addWidget(close);
  layout->addLayout(row);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(save, &QPushButton::clicked, this, [this] {
    const QString name =
        QFileDialog::getSaveFileName(this, "Save Results", "ProblemList.txt", "Text Files (*.txt)");
    // An empty name means the file dialog was cancelled.
    if (name.isEmpty()) return;
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
      msgbox::Show(msgbox::Kind::kError, "Save Results", "Unable to open file!");
      return;
    }
    file.write(Memo->toPlainText().toLatin1());
    // toPlainText adds no line end after the last line, so one is written here.
    file.write("\n");
  });
}
