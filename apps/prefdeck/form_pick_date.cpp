/*
 * Lets the user choose a month and a year from two drop-down lists. The owner calls SetDate first
 * and reads month() and year() afterwards, which turn list positions back into stored values.
 * Without SetDate the lists stand on their first entries, January and 1946.
 */
#include "apps/prefdeck/form_pick_date.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The order is fixed: the position plus one is the month number, both here and in the list.
const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
}

QString TFormPickDate::MonthName(int month) {
  // Month 3 gives "March"; a number outside 1 to 12, such as 13, is shown as the digits "13".
  return (month >= 1 && month <= 12) ? QString(kMonths[month - 1]) : QString::number(month);
}

TFormPickDate::TFormPickDate(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setObjectName("FormPickDate");
  setWindowTitle("Select Battle Date");
  auto* layout = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  ComboBoxMonth = new QComboBox(this);
  ComboBoxMonth->setObjectName("ComboBoxMonth");
  ComboBoxMonth->setMaxVisibleItems(12);
  for (const char* m : kMonths) ComboBoxMonth->addItem(m);
  ComboBoxYear = new QComboBox(this);
  ComboBoxYear->setObjectName("ComboBoxYear");
  ComboBoxYear->setMaxVisibleItems(12);
  for (int y = 1946; y <= 2025; ++y) ComboBoxYear->addItem(QString::number(y));
  lists->addWidget(ComboBoxMonth);
  lists->addWidget(ComboBoxYear);
  layout->addLayout(lists);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  auto* cancel = new QPushButton("Cancel", this);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormPickDate::SetDate(int month, int year) {
  month_ = month;
  year_ = year;
  ComboBoxMonth->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
  // Year 46 is entry 0 (1946) and 125 is entry 79 (2025). An index of -1 clears the list, which
  // makes year() return the value kept in year_. Changing the range means changing the
  // constructor's loop, these bounds and the offset in year() together.
  ComboBoxYear->setCurrentIndex(year >= 46 && year <= 125 ? year - 46 : -1);
}

int TFormPickDate::month() const {
  int index = ComboBoxMonth->currentIndex();
  return index >= 0 ? index + 1 : month_;
}

int TFormPickDate::year() const {
  int index = ComboBoxYear->currentIndex();
  return index >= 0 ? index + 46 : year_;
}
