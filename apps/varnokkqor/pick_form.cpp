/*
 * Shows the codes of one kind as a list and turns the chosen row into a code. PickFromList refills
 * the list on each call, so one form serves every kind, then waits for the user or for the answer
 * callback. The row and the cancelled flag go to PickedCode, which decides the value returned.
 */
#include "apps/varnokkqor/pick_form.hpp"

#include <QHBoxLayout>
#include <QStatusBar>
#include <QVBoxLayout>

#include "uniteditor/pick_list.hpp"

TPickForm::TPickForm(QWidget* parent) : QDialog(parent) {
  setObjectName("PickForm");
  // CustomizeWindowHint drops the default title bar buttons, leaving only a title.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QVBoxLayout* column = new QVBoxLayout(this);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setMinimumSize(320, 360);
  column->addWidget(ListBox1);
  QHBoxLayout* buttons = new QHBoxLayout();
  OKBtn = new QPushButton("OK", this);
  OKBtn->setObjectName("OKBtn");
  BitBtn1 = new QPushButton("Cancel", this);
  BitBtn1->setObjectName("BitBtn1");
  buttons->addWidget(OKBtn);
  buttons->addWidget(BitBtn1);
  column->addLayout(buttons);
  column->addWidget(new QStatusBar(this));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void TPickForm::FillPickList(int kind) {
  PickListKind = kind;
  setWindowTitle(QString::fromStdString(PickListCaption(kind)));
  ListBox1->clear();
  for (const std::string& row : PickListRows(kind)) {
    ListBox1->addItem(QString::fromStdString(row));
  }
  ListBox1->setCurrentRow(0);
}

int TPickForm::PickFromList(int kind) {
  FillPickList(kind);
  bool cancelled = false;
  if (answer) {
    std::optional<int> row = answer(*this);
    cancelled = !row.has_value();
    // The row goes through the list so that both paths read it back with currentRow below.
    if (row) ListBox1->setCurrentRow(*row);
  } else {
    cancelled = exec() != QDialog::Accepted;
  }
  return PickedCode(kind, ListBox1->currentRow(), cancelled);
}
