// "Change Unit Data": chosen units of one side become another unit type of the side's OOB. A
// thin form over scenutil/unit_type_change; the main form's report is rebuilt after a change.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace scenutil {
struct UnitReport;
}

class TFormCUD : public QWidget {
  Q_OBJECT
 public:
  // `report` is the main form's report (its Problem? column is read); `refill_report` rebuilds
  // and shows it after a change.
  TFormCUD(const scenutil::UnitReport* report, std::function<void()> refill_report,
           QWidget* parent = nullptr);

  void FormShow();
  void ComboBoxNatSelChange();
  void CheckBoxShowProblemUnitsClick();
  void CheckBoxShowOnlyProblemClassesClick();
  void CheckListBoxUnitClick();
  void ListBoxTargetTypesClick();
  void BitBtnOKClick();
  void BitBtnCloseClick();
  void FillUnitAndTypeLists(int side);

  QComboBox* ComboBoxNatSel = nullptr;
  QListWidget* CheckListBoxUnit = nullptr;
  QCheckBox* CheckBoxShowProblemUnits = nullptr;
  QLabel* LabelName1 = nullptr;
  QLabel* Labelclass1 = nullptr;
  QLabel* Labelcrew1 = nullptr;
  QLabel* LabelCost1 = nullptr;
  std::array<QLabel*, 4> Labelweapona{};  // Labelweapon1a .. Labelweapon4a
  QListWidget* ListBoxTargetTypes = nullptr;
  QLabel* LabelName = nullptr;
  QLabel* Labelclass = nullptr;
  QLabel* Labelcrew = nullptr;
  QLabel* LabelCost = nullptr;
  QLabel* LabelOOBSlot = nullptr;
  std::array<QLabel*, 4> Labelweapon{};  // Labelweapon1, LabelWeapon2 .. LabelWeapon4
  QCheckBox* CheckBoxKeepUnitNames = nullptr;
  QCheckBox* CheckBoxShowOnlyProblemClasses = nullptr;
  QPushButton* BitBtnOK = nullptr;
  QPushButton* BitBtnClose = nullptr;

 protected:
  void showEvent(class QShowEvent* event) override;

 private:
  int Side() const;
  const scenutil::UnitReport* report_;
  std::function<void()> refill_report_;
};
