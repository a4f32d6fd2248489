/*
 * Shows a sorted list of nations and reports the chosen one by number through selection(). The
 * owner calls FillList to load the rows from table_, a click copies the row's number into
 * selection_, and every showing starts again from -1.
 */
#include "apps/prefdeck/form_nation_pick.hpp"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFormNationPick::TFormNationPick(QWidget* parent) : QDialog(parent) {
  setObjectName("FormNationPick");
  setWindowTitle("Pick Nation");
  resize(420, 360);
  auto* layout = new QVBoxLayout(this);
  ListView1 = new QListWidget(this);
  ListView1->setObjectName("ListView1");
  ListView1->setViewMode(QListView::ListMode);
  ListView1->setFlow(QListView::TopToBottom);
  ListView1->setWrapping(true);
  ListView1->setSortingEnabled(true);
  layout->addWidget(ListView1);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("BitBtnOK");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("BitBtnCancel");
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ListView1, &QListWidget::itemClicked, this, [this] { ListView1Click(); });
  connect(ListView1, &QListWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, [this] { BitBtnCancelClick(); });
}

void TFormNationPick::FillList() {
  ListView1->clear();
  for (const NationTable::ListItem& item : table_.FillList()) {
    auto* row = new QListWidgetItem(QString::fromStdString(item.caption), ListView1);
    // Sorting by caption makes a row's position meaningless as a nation number, so the number
    // travels with the item.
    row->setData(Qt::UserRole, item.nation);
  }
}

void TFormNationPick::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TFormNationPick::FormShow() {
  // Without this reset a second showing could return the choice made in the previous one.
  selection_ = -1;
}

void TFormNationPick::ListView1Click() {
  if (QListWidgetItem* item = ListView1->currentItem()) {
    selection_ = item->data(Qt::UserRole).toInt();
  }
}

void TFormNationPick::ListView1DblClick() {
  // The choice is recorded before accept(), so it is in place when the caller sees the dialog
  // finish.
  ListView1Click();
  accept();
}

void TFormNationPick::BitBtnCancelClick() {
  // Drops a choice already made by a click, so Cancel reads as none.
  selection_ = -1;
  reject();
}
