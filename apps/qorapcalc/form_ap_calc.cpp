/*
 * Fills a nation list, a weapon list and a result grid from calc_, which does all the working out.
 * A nation change goes to calc_ first and ShowWeapons then reads weaponItems again; a click on a
 * weapon runs the trials and ShowGrid copies calc_.grid into the table. The widgets hold plain
 * copies of the text, so a row number is all that ties a weapon on screen to the calculator.
 */
#include "apps/qorapcalc/form_ap_calc.hpp"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

TFormApCalc::TFormApCalc(bool seedFromClock, QWidget* parent)
    : QWidget(parent), calc_(seedFromClock) {
  setWindowTitle("WinVtQor Armour Penetration Calculator");
  resize(801, 556);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QWidget;
  top->setFixedHeight(57);
  auto* topLayout = new QHBoxLayout(top);
  QFont bold;
  bold.setBold(true);
  auto* selectOob = new QLabel("Select OOB");
  selectOob->setFont(bold);
  ComboBoxOOB = new QComboBox;
  ComboBoxOOB->setFixedWidth(145);
  auto* selectWeapon = new QLabel("Select Weapon");
  selectWeapon->setFont(bold);
  BitBtn1 = new QPushButton("Exit");
  topLayout->addWidget(selectOob);
  topLayout->addWidget(ComboBoxOOB);
  topLayout->addWidget(selectWeapon);
  topLayout->addStretch(1);
  topLayout->addWidget(BitBtn1);
  layout->addWidget(top);

  auto* splitter = new QSplitter(Qt::Vertical);
  ListBoxWPNS = new QListWidget;
  ListBoxWPNS->setFlow(QListView::TopToBottom);
  ListBoxWPNS->setWrapping(true);
  ListBoxWPNS->setResizeMode(QListView::Adjust);
  ListBoxWPNS->setMinimumHeight(216);
  // ShowGrid never resizes the table, so 9 by 66 has to cover what calc_.grid holds.
  StringGridResults = new QTableWidget(9, 66);
  StringGridResults->horizontalHeader()->hide();
  StringGridResults->verticalHeader()->hide();
  StringGridResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridResults->horizontalHeader()->setDefaultSectionSize(52);
  StringGridResults->setColumnWidth(0, 80);
  // Rows as high as a line of text, and room for all nine of them and the scroll bar below.
  StringGridResults->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  StringGridResults->setMinimumHeight(
      9 * StringGridResults->verticalHeader()->defaultSectionSize() +
      StringGridResults->horizontalScrollBar()->sizeHint().height() +
      2 * StringGridResults->frameWidth());
  splitter->addWidget(ListBoxWPNS);
  splitter->addWidget(StringGridResults);
  layout->addWidget(splitter, 1);

  ShowGrid();
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(ListBoxWPNS, &QListWidget::itemClicked, this, [this] { ListBoxWPNSClick(); });
  FormCreate();
  // Connected after FormCreate because the first item added to an empty combo box becomes current
  // and signals a change, which would call calc_.ComboBoxOOBChange while the list is still being
  // filled.
  connect(ComboBoxOOB, &QComboBox::currentIndexChanged, this,
          [this](int index) { ComboBoxOOBChange(index); });
}

void TFormApCalc::FormCreate() {
  calc_.FormCreate();
  ComboBoxOOB->clear();
  for (const std::string& item : calc_.nationItems)
    ComboBoxOOB->addItem(QString::fromStdString(item));
  ComboBoxOOB->setCurrentIndex(0);
  ShowWeapons();
}

void TFormApCalc::ComboBoxOOBChange(int index) {
  calc_.ComboBoxOOBChange(index);
  ShowWeapons();
}

void TFormApCalc::ListBoxWPNSClick() {
  // The trials run on the window's own thread and block it until they end. Qt stacks override
  // cursors, so this call needs its matching restore.
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  calc_.RunPenetrationTrials(ListBoxWPNS->currentRow());
  QApplication::restoreOverrideCursor();
  ShowGrid();
}

void TFormApCalc::BitBtn1Click() {
  close();
}

void TFormApCalc::ShowWeapons() {
  ListBoxWPNS->clear();
  // Keep the order of weaponItems: ListBoxWPNSClick hands the bare row number to the trials.
  for (const std::string& item : calc_.weaponItems)
    ListBoxWPNS->addItem(QString::fromStdString(item));
}

void TFormApCalc::ShowGrid() {
  for (int r = 0; r < calc_.grid.rows(); ++r) {
    for (int c = 0; c < calc_.grid.columns(); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(calc_.grid.Cell(r, c)));
      // The table's own headers are hidden, so row 0 and column 0 are tinted to stand in for them.
      if (r == 0 || c == 0) item->setBackground(palette().button());
      // The table owns its items and deletes the one being replaced, so repeated runs don't pile
      // them up.
      StringGridResults->setItem(r, c, item);
    }
  }
}
