/*
 * Lets the user tick units of one side on the left, pick a target type on the right and apply the
 * change with OK. FillUnitAndTypeLists is the centre: showing the window, switching player, either
 * filter box and OK all lead to it, and it ends by describing the first row of both lists. Units
 * and types are known here by list row alone, so the rows on screen must stay as scenutil
 * delivered them. After a change the report has to be rebuilt before the lists, because they are
 * filled from it.
 */
#include "apps/torvelinqor/form_change_unit_data.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <vector>

#include "scenutil/unit_type_change.hpp"

namespace {

// Reads the bytes as Latin-1, one character per byte, so bytes above 127 can't be rejected as bad
// UTF-8. Going through c_str() ends the text at the first zero byte.
QString Q(const std::string& text) {
  return QString::fromLatin1(text.c_str());
}

// Bundles one half's labels so that Show can serve both. The weapons member refers to the form's
// own array, and the struct is filled by position, so swapping two QLabel fields would compile and
// show text in the wrong place.
struct DetailLabels {
  QLabel* name;
  QLabel* unit_class;
  QLabel* crew;
  QLabel* cost;
  QLabel* oob_slot;  // null for the unit half
  const std::array<QLabel*, 4>& weapons;
};

void Show(const DetailLabels& labels, const scenutil::TypeChangeDetails& d) {
  labels.name->setText(Q(d.name));
  labels.unit_class->setText(Q(d.unit_class));
  labels.crew->setText(Q(d.crew));
  labels.cost->setText(Q(d.cost));
  if (labels.oob_slot != nullptr) labels.oob_slot->setText(Q(d.oob_slot));
  for (int i = 0; i < 4; ++i) labels.weapons[i]->setText(Q(d.weapons[i]));
}

// Adding a label to the layout makes the box its parent, so the labels must already exist when the
// list is passed in.
QWidget* DetailsBox(QWidget* parent, std::initializer_list<QLabel*> labels) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  for (QLabel* label : labels) layout->addWidget(label);
  return box;
}

}  // namespace

// The report is kept as a pointer and not copied, so it must outlive this window. Both lists stay
// empty until showEvent fills them. Qt::Window gives the form a frame of its own even when it has
// a parent.
TFormCUD::TFormCUD(const scenutil::UnitReport* report, std::function<void()> refill_report,
                   QWidget* parent)
    : QWidget(parent, Qt::Window), report_(report), refill_report_(std::move(refill_report)) {
  setWindowTitle("Change Unit Data");
  auto* left = new QWidget(this);
  ComboBoxNatSel = new QComboBox(left);
  ComboBoxNatSel->addItems({"Player 1", "Player 2"});
  ComboBoxNatSel->setCurrentIndex(0);
  CheckListBoxUnit = new QListWidget(left);
  CheckBoxShowProblemUnits = new QCheckBox("Show Only Problem Units", left);
  CheckBoxShowProblemUnits->setToolTip(
      "Show only units of this nation marked as possible problem units");
  LabelName1 = new QLabel(left);
  Labelclass1 = new QLabel(left);
  Labelcrew1 = new QLabel(left);
  LabelCost1 = new QLabel(left);
  for (QLabel*& label : Labelweapona) label = new QLabel(left);
  auto* left_layout = new QVBoxLayout(left);
  left_layout->addWidget(ComboBoxNatSel);
  left_layout->addWidget(CheckBoxShowProblemUnits);
  left_layout->addWidget(CheckListBoxUnit, 1);
  left_layout->addWidget(
      DetailsBox(left, {LabelName1, Labelclass1, Labelcrew1, LabelCost1, Labelweapona[0],
                        Labelweapona[1], Labelweapona[2], Labelweapona[3]}));

  auto* right = new QWidget(this);
  ListBoxTargetTypes = new QListWidget(right);
  LabelName = new QLabel(right);
  Labelclass = new QLabel(right);
  Labelcrew = new QLabel(right);
  LabelCost = new QLabel(right);
  LabelOOBSlot = new QLabel(right);
  for (QLabel*& label : Labelweapon) label = new QLabel(right);
  CheckBoxKeepUnitNames = new QCheckBox("Keep Existing Unit Names", right);
  CheckBoxKeepUnitNames->setToolTip(
      "Keep the existing scenario name (do not replace with OOB unit name)");
  CheckBoxShowOnlyProblemClasses = new QCheckBox("Show Only Problem Unit Classes", right);
  BitBtnOK = new QPushButton("OK", right);
  BitBtnOK->setToolTip("Execute changes");
  BitBtnClose = new QPushButton("Close", right);
  BitBtnClose->setToolTip("Close this form");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtnOK);
  buttons->addWidget(BitBtnClose);
  auto* right_layout = new QVBoxLayout(right);
  right_layout->addWidget(CheckBoxShowOnlyProblemClasses);
  right_layout->addWidget(ListBoxTargetTypes, 1);
  right_layout->addWidget(
      DetailsBox(right, {LabelName, Labelclass, Labelcrew, LabelCost, LabelOOBSlot, Labelweapon[0],
                         Labelweapon[1], Labelweapon[2], Labelweapon[3]}));
  right_layout->addWidget(CheckBoxKeepUnitNames);
  right_layout->addLayout(buttons);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(left);
  splitter->addWidget(right);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
  resize(820, 560);

  connect(ComboBoxNatSel, &QComboBox::currentIndexChanged, this, &TFormCUD::ComboBoxNatSelChange);
  // The filter boxes use clicked, which setChecked in code doesn't emit.
  // CheckBoxShowOnlyProblemClassesClick can therefore tick the other box without causing a second
  // fill.
  connect(CheckBoxShowProblemUnits, &QCheckBox::clicked, this,
          &TFormCUD::CheckBoxShowProblemUnitsClick);
  connect(CheckBoxShowOnlyProblemClasses, &QCheckBox::clicked, this,
          &TFormCUD::CheckBoxShowOnlyProblemClassesClick);
  connect(CheckListBoxUnit, &QListWidget::currentRowChanged, this,
          &TFormCUD::CheckListBoxUnitClick);
  connect(ListBoxTargetTypes, &QListWidget::currentRowChanged, this,
          &TFormCUD::ListBoxTargetTypesClick);
  connect(BitBtnOK, &QPushButton::clicked, this, &TFormCUD::BitBtnOKClick);
  connect(BitBtnClose, &QPushButton::clicked, this, &TFormCUD::BitBtnCloseClick);
}

int TFormCUD::Side() const {
  // No selection (index -1) counts as the first player.
  return ComboBoxNatSel->currentIndex() == 1 ? 1 : 0;
}

void TFormCUD::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Runs at every show event, so ticks made before the window was hidden are lost when it comes
  // back.
  FormShow();
}

void TFormCUD::FormShow() {
  FillUnitAndTypeLists(Side());
}

void TFormCUD::ComboBoxNatSelChange() {
  FillUnitAndTypeLists(Side());
}

void TFormCUD::CheckBoxShowProblemUnitsClick() {
  FillUnitAndTypeLists(Side());
}

void TFormCUD::CheckBoxShowOnlyProblemClassesClick() {
  // Clicking the class filter turns the unit filter on, whether the class filter itself was just
  // ticked or cleared.
  CheckBoxShowProblemUnits->setChecked(true);
  FillUnitAndTypeLists(Side());
}

void TFormCUD::FillUnitAndTypeLists(int side) {
  const scenutil::TypeChangeLists lists =
      scenutil::FillUnitAndTypeLists(side, *report_, CheckBoxShowProblemUnits->isChecked(),
                                     CheckBoxShowOnlyProblemClasses->isChecked());
  // Clearing a list and setting its row would fire the row handlers while the lists are half
  // built. With signals blocked, each handler is called by hand below once its list is complete.
  const QSignalBlocker block_units(CheckListBoxUnit);
  const QSignalBlocker block_types(ListBoxTargetTypes);
  CheckListBoxUnit->clear();
  for (const std::string& line : lists.units) {
    auto* item = new QListWidgetItem(Q(line), CheckListBoxUnit);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A list item draws its check box only when it has a check state.
    item->setCheckState(Qt::Unchecked);
  }
  ListBoxTargetTypes->clear();
  for (const std::string& line : lists.types) ListBoxTargetTypes->addItem(Q(line));
  ListBoxTargetTypes->setCurrentRow(0);
  ListBoxTargetTypesClick();
  // On an empty list this selects nothing, and the handler passes row -1 to DescribeUnit.
  CheckListBoxUnit->setCurrentRow(0);
  CheckListBoxUnitClick();
}

void TFormCUD::CheckListBoxUnitClick() {
  const DetailLabels labels{LabelName1, Labelclass1, Labelcrew1, LabelCost1, nullptr, Labelweapona};
  Show(labels, scenutil::DescribeUnit(Side(), CheckListBoxUnit->currentRow()));
}

void TFormCUD::ListBoxTargetTypesClick() {
  const DetailLabels labels{LabelName, Labelclass, Labelcrew, LabelCost, LabelOOBSlot, Labelweapon};
  Show(labels, scenutil::DescribeTargetType(Side(), ListBoxTargetTypes->currentRow()));
}

void TFormCUD::BitBtnOKClick() {
  const int cursor = CheckListBoxUnit->currentRow();
  // One flag per visible row: three rows with the second ticked give false, true, false. Ticks
  // decide what changes; the highlighted row doesn't count.
  std::vector<bool> checked(static_cast<std::size_t>(CheckListBoxUnit->count()), false);
  for (int row = 0; row < CheckListBoxUnit->count(); ++row) {
    checked[static_cast<std::size_t>(row)] =
        CheckListBoxUnit->item(row)->checkState() == Qt::Checked;
  }
  scenutil::ChangeCheckedUnits(Side(), checked, ListBoxTargetTypes->currentRow(),
                               CheckBoxKeepUnitNames->isChecked());
  // Must come before the refill, which reads the report again. The test is needed because calling
  // an empty std::function throws.
  if (refill_report_) refill_report_();
  FillUnitAndTypeLists(Side());
  // The refill cleared the ticks and moved both lists to row 0; only the unit row is put back. It
  // is restored by number, so under a filter it may now be another unit. If row 9 was current and
  // 8 rows remain, the selection stays at row 0.
  if (cursor >= 0 && cursor < CheckListBoxUnit->count()) {
    CheckListBoxUnit->setCurrentRow(cursor);
    CheckListBoxUnitClick();
  }
}

void TFormCUD::BitBtnCloseClick() {
  close();
}
