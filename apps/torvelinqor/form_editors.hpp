// The larger editors of TorvelinQor: formations and leaders, icon search and replace, and the
// leader ratings. Thin forms over scenutil/scenario_edits.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "scenutil/scenario_edits.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TFormRenationalise;

// Its OK handler applies the ratings before it accepts, so a caller refreshes its view after
// Accepted and applies nothing itself.
class TFormLeaderRandom : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLeaderRandom(QWidget* parent = nullptr);
  void ButtonOKClick();

  QSpinBox* EditNatOne = nullptr;
  // The four arrays share one index: 0 and 1 are the unit groups, 2 to 5 the leader groups.
  std::array<QCheckBox*, 6> enable{};
  std::array<QSpinBox*, 6> low{};
  std::array<QSpinBox*, 6> high{};
  std::array<QCheckBox*, 6> range{};
};

class TFormSearchIcon : public QWidget {
  Q_OBJECT
 public:
  // `report` is the main form's report, whose icon cells a replacement rewrites; `refresh`
  // shows the report again.
  TFormSearchIcon(scenutil::UnitReport* report, std::function<void()> refresh,
                  QWidget* parent = nullptr);
  // Each time the window opens: an empty memo and "0" in the search box.
  void FormShow();
  void BitBtnGoClick();
  void BitBtnReplaceClick();

  QLineEdit* EditFindIcon = nullptr;
  QLineEdit* EditTargetIcon = nullptr;
  QLineEdit* EditNewIcon = nullptr;
  QCheckBox* CheckBoxIcon = nullptr;
  QCheckBox* CheckBoxDesert = nullptr;
  QCheckBox* CheckBoxWinter = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

 protected:
  void showEvent(class QShowEvent* event) override;

 private:
  // Borrowed from the main form, not owned.
  scenutil::UnitReport* report_;
  // May be empty; it is tested before the call.
  std::function<void()> refresh_;
};

class TFormFormeditor : public QDialog {
  Q_OBJECT
 public:
  TFormFormeditor(TFormRenationalise* renationalise, TFormLeaderRandom* ratings,
                  std::function<void()> ratings_done, QWidget* parent = nullptr);
  // Loads both pages. Call it before exec, since the constructor leaves them without data.
  void FormShow();
  void FillFormationList();
  void ShowFormation(int formation);
  void FillLeaderGrid();
  void SpeedButtonSetFormationnameClick();
  void BitBtnCheckedClick();
  void SpeedButtonSaveLeaderClick();
  void SpeedButtonRenatClick();
  void SpeedButtonRandomLeadersClick();
  void SpeedButtonLeaderSearchClick();

  QTabWidget* PageControl1 = nullptr;
  QListWidget* CheckListBoxforms = nullptr;
  QListWidget* ListBoxSubUnits = nullptr;
  QLabel* PanelFormname = nullptr;
  QLineEdit* EditShowleaderID = nullptr;
  QLineEdit* EditShowleadername = nullptr;
  QLineEdit* EditShowleaderrank = nullptr;
  QLineEdit* EditFormName = nullptr;
  QLineEdit* EditCmdUnitName = nullptr;
  QComboBox* ComboBoxFormLevel = nullptr;
  QTableWidget* StringGridLeaders = nullptr;
  QLineEdit* EditLeaderFind = nullptr;
  // Last hit of the leader search as a table row, kept from one click to the next.
  int LeaderSearchRow = 0;

 private:
  // Borrowed dialogs, shared with the main form, so options changed for one use must be put back.
  TFormRenationalise* renationalise_;
  TFormLeaderRandom* ratings_;
  std::function<void()> ratings_done_;
  // Leader id for each row of ListBoxSubUnits, refilled by ShowFormation together with the list.
  std::vector<int> leader_ids_;
  // Makes the first FormShow open on the Leaders page; later ones keep the user's page.
  bool shown_once_ = false;
};
