// Qor_APCalc's one window: the nation and weapon lists and the result grid of the last trial
// run. The trials live in apcalc::ApCalculator; the form shows its lists and grid.
#pragma once

#include <QWidget>

#include "calculators/ap_calculator.hpp"

class QComboBox;
class QListWidget;
class QPushButton;
class QTableWidget;

class TFormApCalc : public QWidget {
  Q_OBJECT
 public:
  explicit TFormApCalc(bool seedFromClock = true, QWidget* parent = nullptr);

  void FormCreate();
  void ComboBoxOOBChange(int index);
  void ListBoxWPNSClick();
  void BitBtn1Click();

  apcalc::ApCalculator& calculator() { return calc_; }
  QComboBox* ComboBoxOOB = nullptr;
  QListWidget* ListBoxWPNS = nullptr;
  QTableWidget* StringGridResults = nullptr;
  QPushButton* BitBtn1 = nullptr;

 private:
  void ShowWeapons();
  void ShowGrid();

  apcalc::ApCalculator calc_;
};
