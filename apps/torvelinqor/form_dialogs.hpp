// The small dialogs of TorvelinQor: nation change, unit rename, scenario data, sort order, the
// error list and the problem-unit listing. They collect values; the main form does the work.
#pragma once

#include <QDialog>
#include <QWidget>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

class TFormRenationalise : public QDialog {
  Q_OBJECT
 public:
  explicit TFormRenationalise(QWidget* parent = nullptr);
  void ButtonOKClick();

  QSpinBox* EditNatOne = nullptr;
  QSpinBox* EditNatTwo = nullptr;
  QCheckBox* CheckBoxIDTag = nullptr;
  QCheckBox* CheckBoxChangeVictoryHexes = nullptr;
  std::int32_t FromNation = 0;
  std::int32_t ToNation = 16;
  std::uint8_t ChangeIdTag = 1;
  std::uint8_t ChangeVictoryHexes = 1;
};

class TFormScenRenameUnits : public QDialog {
  Q_OBJECT
 public:
  explicit TFormScenRenameUnits(QWidget* parent = nullptr);
  QLineEdit* EditTargetName = nullptr;
  QLineEdit* EditNewName = nullptr;
};

// Edits the header values of the loaded scenario and its free text file.
class TFormScenarioData : public QDialog {
  Q_OBJECT
 public:
  explicit TFormScenarioData(QWidget* parent = nullptr);
  // Fills the controls from gScenario and the text file of the slot (-1: none).
  void FormShow(int slot);
  // False (with the message shown) while both map sides are equal; else writes the values back.
  bool FormCloseQuery();
  void BitBtnsaveScenTextClick();
  void done(int result) override;

  QLineEdit* EditScenLocName = nullptr;
  QLineEdit* EditEndTurn = nullptr;
  QSpinBox* UpDownp1mapSide = nullptr;
  QSpinBox* UpDownp2mapSide = nullptr;
  QSpinBox* UpDownScenMonth = nullptr;
  QSpinBox* UpDownScenYear = nullptr;
  QSpinBox* UpDownEditScenVis1 = nullptr;
  QPlainTextEdit* MemoScenText = nullptr;

 private:
  int slot_ = -1;
};

// Six buttons, one per sort order; closing without a choice answers 2.
class TFormSort : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSort(QWidget* parent = nullptr);
  int Choose();
};

// A window of one memo: the all-slot scan's report, or the problem-unit listing with Save.
class TFormTextList : public QWidget {
  Q_OBJECT
 public:
  TFormTextList(const QString& caption, bool with_save, QWidget* parent = nullptr);
  QPlainTextEdit* Memo = nullptr;
};
