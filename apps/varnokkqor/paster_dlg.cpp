/*
 * Asks the user how a copy or paste should go and carries the answer out through its PasterLogic.
 * Setup has to run before exec: it hands the logic the record kind and operation, loads the check
 * boxes from the global options and fills the slot list. OK, All and Clear call the logic first
 * and then close with their own result code, which is how the caller learns what was done. Cancel
 * closes with 0 and does not call the logic. A ticked box writes its global option at once, so
 * that change survives a Cancel.
 */
#include "apps/varnokkqor/paster_dlg.hpp"

#include <QFontDatabase>
#include <QGridLayout>

TPasterDlg::TPasterDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Copy/Paste Dialogue");
  QGridLayout* grid = new QGridLayout(this);
  LabelStatus = new QLabel(this);
  LabelStatus->setObjectName("LabelStatus");
  grid->addWidget(LabelStatus, 0, 0, 1, 3);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  ListBox1->setMinimumSize(520, 360);
  // The list covers rows 1 to 8 of columns 0 and 1. The seven boxes fill rows 1 to 7 of column 2,
  // which leaves rows 9 and 10 for the buttons.
  grid->addWidget(ListBox1, 1, 0, 8, 2);
  struct Box {
    QCheckBox** box;
    const char* name;
    const char* caption;
    const char* hint;
    bool* option;
  };
  const Box boxes[] = {
      {&CheckBoxPasteArmour, "CheckBoxPasteArmour", "Paste Armour Suite Only",
       "For single pastes, paste only the armour to the target unit", &gPasteArmourOnly},
      {&CheckBoxPasteAsnation, "CheckBoxPasteAsnation", "Paste As Target Nation",
       "Paste single units as the target nation, not the source nation ID", &gPasteAsTargetNation},
      {&CheckBoxKeepdates, "CheckBoxKeepdates", "Keep Target Unit Dates", "", &gKeepTargetDates},
      {&CheckBoxKeepWeapons, "CheckBoxKeepWeapons", "Keep Tgt Weapons", "", &gKeepTargetWeapons},
      {&CheckBoxKeepIcons, "CheckBoxKeepIcons", "Keep Target Icons", "", &gKeepTargetIcons},
      {&CheckBoxKeepUnitClass, "CheckBoxKeepUnitClass", "Keep Tgt Unitclass", "",
       &gKeepTargetUnitClass},
      {&CheckBoxPasteOnlyIconData, "CheckBoxPasteOnlyIconData", "Paste Only Icon Data", "",
       &gPasteOnlyIconData},
  };
  int row = 1;
  for (const Box& b : boxes) {
    QCheckBox* c = new QCheckBox(b.caption, this);
    c->setObjectName(b.name);
    c->setToolTip(b.hint);
    *b.box = c;
    // The handler captures this copied pointer, not b, because the table is gone when the
    // constructor returns while the global option lives on.
    bool* option = b.option;
    // The clicked signal comes from the user only. setChecked in ShowOptions does not raise it, so
    // loading the boxes never writes back to the options.
    connect(c, &QCheckBox::clicked, this, [option](bool checked) { *option = checked; });
    grid->addWidget(c, row++, 2);
  }
  auto button = [this](const char* name, const char* text, const char* hint) {
    QPushButton* p = new QPushButton(text, this);
    p->setObjectName(name);
    p->setToolTip(hint);
    return p;
  };
  OKbtn = button("OKbtn", "OK", "");
  CancelBtn = button("CancelBtn", "Cancel", "");
  CopyAllBtn = button("CopyAllBtn", "All",
                      "Copy all to paste buffer OR Paste all from paste buffer (overwrites)");
  BitBtnclrPaste = button("BitBtnclrPaste", "Clear", "Clear all Paste Buffers");
  ImpBtn = button("ImpBtn", "Import", "Import all paste buffer data as .csv");
  ExpBtn = button("ExpBtn", "Export", "Export all paste buffer data as .csv");
  ImpBtn->hide();
  ImpBtn->setEnabled(false);
  ExpBtn->hide();
  ExpBtn->setEnabled(false);
  grid->addWidget(OKbtn, 9, 0);
  grid->addWidget(CancelBtn, 9, 1);
  grid->addWidget(CopyAllBtn, 10, 0);
  grid->addWidget(BitBtnclrPaste, 10, 1);
  connect(OKbtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(CopyAllBtn, &QPushButton::clicked, this, [this] { CopyAllBtnClick(); });
  connect(BitBtnclrPaste, &QPushButton::clicked, this, [this] { BitBtnclrPasteClick(); });
}

void TPasterDlg::ShowOptions() {
  CheckBoxPasteArmour->setChecked(gPasteArmourOnly);
  CheckBoxPasteAsnation->setChecked(gPasteAsTargetNation);
  CheckBoxKeepdates->setChecked(gKeepTargetDates);
  CheckBoxKeepWeapons->setChecked(gKeepTargetWeapons);
  CheckBoxKeepIcons->setChecked(gKeepTargetIcons);
  CheckBoxKeepUnitClass->setChecked(gKeepTargetUnitClass);
  CheckBoxPasteOnlyIconData->setChecked(gPasteOnlyIconData);
}

void TPasterDlg::Setup(BufferKind kind, BufferOperation operation) {
  logic.Setup(kind, operation);
  ShowOptions();
  RefreshSlotList();
}

void TPasterDlg::RefreshSlotList() {
  ListBox1->clear();
  for (const std::string& row : logic.SlotRows()) ListBox1->addItem(QString::fromStdString(row));
  // With no rows this selects nothing and currentRow stays -1, which OKBtnClick would then pass on
  // to the logic.
  ListBox1->setCurrentRow(0);
  LabelStatus->setText(QString::fromStdString(logic.StatusText()));
}

void TPasterDlg::OKBtnClick() {
  // The row has to be read and used before done closes the dialog, so that the caller finds the
  // logic's work complete.
  logic.Ok(ListBox1->currentRow());
  done(kResultOk);
}

void TPasterDlg::CopyAllBtnClick() {
  logic.All();
  done(kResultAll);
}

void TPasterDlg::BitBtnclrPasteClick() {
  logic.Clear();
  done(kResultYes);
}

int TPasterDlg::exec() {
  // The replacement receives the dialog itself and its return value stands in for the modal
  // result, so callers handle both paths alike.
  if (answer) return answer(*this);
  return QDialog::exec();
}
