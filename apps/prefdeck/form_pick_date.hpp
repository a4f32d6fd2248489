// "Select Battle Date": the month and year of the default battle.
#pragma once

#include <QDialog>

class QComboBox;

class TFormPickDate : public QDialog {
  Q_OBJECT
 public:
  explicit TFormPickDate(QWidget* parent = nullptr);

  // Selects the stored month (1..12) and year (years after 1900, 46..125). A value without an
  // entry selects nothing in its list.
  void SetDate(int month, int year);
  // The date after OK: a list with nothing selected keeps the value passed to SetDate.
  int month() const;
  int year() const;

  static QString MonthName(int month);

 private:
  QComboBox* ComboBoxMonth;
  QComboBox* ComboBoxYear;
  int month_ = 1;
  int year_ = 46;
};
