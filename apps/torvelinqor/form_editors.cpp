/*
 * Builds the forms for rating changes, for icon search and replace, and for formations and
 * leaders, and hands what is typed in them to scenutil functions that work on the loaded scenario.
 * Texts go out through Q and come back as Latin-1. In the formation editor list and table rows
 * equal formation and leader numbers, so a row serves directly as an index. That editor borrows
 * the renationalise and rating dialogs and refills its leader table after they are accepted. Its
 * FormShow has to run before it is opened, because the constructor loads no data.
 */
#include "apps/torvelinqor/form_editors.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "apps/torvelinqor/form_dialogs.hpp"
#include "game/data/globals.hpp"
#include "platform/msgbox/message_box.hpp"
#include "scenutil/unit_report.hpp"

namespace {

QString Q(const std::string& text) {
  return QString::fromLatin1(text.c_str());
}

// A whole number from an edit; a text that is not one shows "0" and counts as 0.
int EditNumber(QLineEdit* edit) {
  long long value = 0;
  if (scenutil::ParseWhole(edit->text().toStdString(), &value)) return static_cast<int>(value);
  // Writing the 0 back keeps the box equal to the number the caller goes on with, so the user can
  // see what was searched for or replaced.
  edit->setText("0");
  return 0;
}

}  // namespace

// One index ties a group together: caption, maximum, its four controls and the RatingGroup given
// to ApplyRatings. Groups 0 and 1 are for units, 2 to 5 for leaders. A new order has to be made in
// the three tables alike and must match ApplyRatings.
TFormLeaderRandom::TFormLeaderRandom(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Adjust Leader Ratings");
  auto* grid = new QGridLayout(this);
  EditNatOne = new QSpinBox(this);
  EditNatOne->setRange(0, 99);
  grid->addWidget(new QLabel("Change Nation", this), 0, 0);
  grid->addWidget(EditNatOne, 0, 1);
  grid->addWidget(new QLabel("low", this), 1, 1);
  grid->addWidget(new QLabel("high", this), 1, 2);
  const char* const captions[6] = {"Unit Morale",           "Unit Experience",
                                   "Leader Rally",          "Leader Infantry Command",
                                   "Leader Armour Command", "Leader Artillery Command"};
  const char* const ranges[6] = {"Use Morale Range?",      "Use Experience Range?",
                                 "Use Rally Range?",       "Use Inf Command Range?",
                                 "Use Arm Command Range?", "Use Art Command Range?"};
  const int maxima[6] = {95, 140, 100, 100, 100, 100};
  for (int g = 0; g < 6; ++g) {
    enable[g] = new QCheckBox(captions[g], this);
    enable[g]->setChecked(true);
    low[g] = new QSpinBox(this);
    low[g]->setRange(0, maxima[g]);
    low[g]->setValue(50);
    high[g] = new QSpinBox(this);
    high[g]->setRange(0, maxima[g]);
    high[g]->setValue(65);
    range[g] = new QCheckBox(ranges[g], this);
    range[g]->setChecked(true);
    range[g]->setToolTip("If Unchecked, the low value is used as a fixed value");
    // Rows 0 and 1 hold the nation and the low/high titles. From group 2 on one extra row leaves
    // row 4 free for the Leaders heading: group 1 is on row 3, group 2 on row 5, group 5 on row 8.
    const int row = g + 2 + (g >= 2 ? 1 : 0);
    if (g == 2) grid->addWidget(new QLabel("<b>Leaders</b>", this), 4, 0);
    grid->addWidget(enable[g], row, 0);
    grid->addWidget(low[g], row, 1);
    grid->addWidget(high[g], row, 2);
    grid->addWidget(range[g], row, 3);
  }
  auto* ok = new QPushButton("OK", this);
  auto* cancel = new QPushButton("Cancel", this);
  grid->addWidget(ok, 10, 2);
  grid->addWidget(cancel, 10, 3);
  connect(ok, &QPushButton::clicked, this, &TFormLeaderRandom::ButtonOKClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Applies the ratings before accepting, so callers just refresh their view. Afterwards high and
// range are read back from the groups, so a value ApplyRatings has altered shows in the controls
// and stays there for the next opening. Groups that are switched off keep their controls as they
// were.
void TFormLeaderRandom::ButtonOKClick() {
  std::array<scenutil::RatingGroup, 6> groups;
  for (int g = 0; g < 6; ++g)
    groups[g] = {enable[g]->isChecked(), low[g]->value(), high[g]->value(), range[g]->isChecked()};
  scenutil::ApplyRatings(EditNatOne->value(), groups);
  for (int g = 0; g < 6; ++g) {
    if (!groups[g].on) continue;
    high[g]->setValue(groups[g].high);
    range[g]->setChecked(groups[g].range);
  }
  accept();
}

// Qt::Window makes this a window of its own although it has a parent, which still deletes it. The
// pages are made without a parent because addTab takes them over.
TFormSearchIcon::TFormSearchIcon(scenutil::UnitReport* report, std::function<void()> refresh,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      report_(report),
      refresh_(std::move(refresh)) {
  setWindowTitle("Search For Icon");
  auto* tabs = new QTabWidget(this);
  auto* search = new QWidget;
  EditFindIcon = new QLineEdit("0", search);
  auto* go = new QPushButton("Search", search);
  auto* search_form = new QFormLayout(search);
  search_form->addRow("Icon No.", EditFindIcon);
  search_form->addRow(go);
  tabs->addTab(search, "Search for Icons");
  auto* replace = new QWidget;
  EditTargetIcon = new QLineEdit(replace);
  EditNewIcon = new QLineEdit(replace);
  CheckBoxIcon = new QCheckBox("Standard Icon", replace);
  CheckBoxDesert = new QCheckBox("Desert Icon", replace);
  CheckBoxWinter = new QCheckBox("Winter Icon", replace);
  for (QCheckBox* box : {CheckBoxIcon, CheckBoxDesert, CheckBoxWinter}) box->setChecked(true);
  auto* apply = new QPushButton("Replace", replace);
  auto* replace_form = new QFormLayout(replace);
  replace_form->addRow("Icon No. to Replace", EditTargetIcon);
  replace_form->addRow("With Icon No.", EditNewIcon);
  replace_form->addRow(CheckBoxIcon);
  replace_form->addRow(CheckBoxDesert);
  replace_form->addRow(CheckBoxWinter);
  replace_form->addRow(apply);
  tabs->addTab(replace, "Replace Icons");
  Memo1 = new QPlainTextEdit(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(Memo1, 1);
  connect(go, &QPushButton::clicked, this, &TFormSearchIcon::BitBtnGoClick);
  connect(apply, &QPushButton::clicked, this, &TFormSearchIcon::BitBtnReplaceClick);
}

// Ties the reset to the window being shown, so a caller needs no FormShow call of its own. The
// Replace page is not reset and keeps its numbers and check marks.
void TFormSearchIcon::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TFormSearchIcon::FormShow() {
  Memo1->clear();
  EditFindIcon->setText("0");
}

void TFormSearchIcon::BitBtnGoClick() {
  const int icon = EditNumber(EditFindIcon);
  Memo1->clear();
  for (const std::string& line : scenutil::SearchIcon(icon)) Memo1->appendPlainText(Q(line));
}

void TFormSearchIcon::BitBtnReplaceClick() {
  // Both numbers are fixed before the question, so the box names what the replacement will use.
  // With "abc" as the new icon, EditNumber gives 0 and the question ends "with 0 ?".
  const int target = EditNumber(EditTargetIcon);
  const int replacement = EditNumber(EditNewIcon);
  if (msgbox::Show(msgbox::Kind::kConfirmation, "Confirm",
                   "Replace instances of " + std::to_string(target) + "\nwith " +
                       std::to_string(replacement) + " ?",
                   msgbox::Buttons::kOkCancel) != msgbox::Answer::kOk)
    return;
  Memo1->clear();
  for (const std::string& line :
       scenutil::ReplaceIcon(target, replacement, CheckBoxIcon->isChecked(),
                             CheckBoxDesert->isChecked(), CheckBoxWinter->isChecked(), report_))
    Memo1->appendPlainText(Q(line));
  // Redraws the main table from the report whose icon cells were rewritten. The test is needed
  // because calling an empty std::function throws.
  if (refresh_) refresh_();
}

// Builds the pages and connections but loads nothing; FormShow does that. Both dialogs belong to
// the caller and are shared with it. ratings_done runs after an accepted rating change, so the
// caller can update its own view.
TFormFormeditor::TFormFormeditor(TFormRenationalise* renationalise, TFormLeaderRandom* ratings,
                                 std::function<void()> ratings_done, QWidget* parent)
    : QDialog(parent),
      renationalise_(renationalise),
      ratings_(ratings),
      ratings_done_(std::move(ratings_done)) {
  setWindowTitle("Formations Editor");
  resize(900, 600);
  PageControl1 = new QTabWidget(this);
  auto* forms = new QWidget;
  CheckListBoxforms = new QListWidget(forms);
  ListBoxSubUnits = new QListWidget(forms);
  PanelFormname = new QLabel(forms);
  EditShowleaderID = new QLineEdit(forms);
  EditShowleaderID->setReadOnly(true);
  EditShowleadername = new QLineEdit(forms);
  EditShowleaderrank = new QLineEdit(forms);
  EditShowleaderrank->setReadOnly(true);
  EditFormName = new QLineEdit(forms);
  EditFormName->setMaxLength(15);
  EditCmdUnitName = new QLineEdit(forms);
  EditCmdUnitName->setReadOnly(true);
  ComboBoxFormLevel = new QComboBox(forms);
  // An entry's position is the CommandLevel value: ShowFormation selects by level and the save
  // handlers pass currentIndex on. The unused entry 2 must stay, or Force HQ would be stored as 2
  // instead of 3.
  ComboBoxFormLevel->addItems({"0 = Platoon", "1 = Company", "2 = UNUSED!", "3 = Force HQ"});
  auto* store = new QPushButton("Save", forms);
  store->setToolTip("Save leader data");
  auto* checked = new QPushButton("Update Checked to level", forms);
  checked->setToolTip("Update all CHECKED formations to the above level");
  auto* details = new QFormLayout;
  details->addRow(PanelFormname);
  details->addRow("Leader", EditShowleaderID);
  details->addRow("Leader name", EditShowleadername);
  details->addRow("Rank", EditShowleaderrank);
  details->addRow("Formation name", EditFormName);
  details->addRow("Command unit", EditCmdUnitName);
  details->addRow("Level", ComboBoxFormLevel);
  details->addRow(store);
  details->addRow(checked);
  details->addRow(ListBoxSubUnits);
  auto* forms_layout = new QHBoxLayout(forms);
  forms_layout->addWidget(CheckListBoxforms, 1);
  forms_layout->addLayout(details, 1);
  PageControl1->addTab(forms, "Formations");

  auto* leaders = new QWidget;
  StringGridLeaders = new QTableWidget(kMaxLeaders, scenutil::kLeaderColumns, leaders);
  StringGridLeaders->verticalHeader()->hide();
  auto* save = new QPushButton("Save", leaders);
  save->setToolTip("Save leader data");
  auto* reset = new QPushButton("Reset", leaders);
  reset->setToolTip("Reset leader changes to last saved values");
  auto* renat = new QPushButton("Renationalise", leaders);
  renat->setToolTip("Block change nation ID to new nationality");
  auto* rate = new QPushButton("Ratings", leaders);
  rate->setToolTip("Adjust Morale, Experience and leader ratings");
  EditLeaderFind = new QLineEdit(leaders);
  auto* find = new QPushButton("Find Leader", leaders);
  auto* row = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{save, reset, renat, rate, EditLeaderFind, find})
    row->addWidget(w);
  auto* leaders_layout = new QVBoxLayout(leaders);
  leaders_layout->addLayout(row);
  leaders_layout->addWidget(StringGridLeaders, 1);
  PageControl1->addTab(leaders, "Leaders");
  auto* ok = new QPushButton("OK", this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(ok, 0, Qt::AlignRight);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(CheckListBoxforms, &QListWidget::currentRowChanged, this,
          &TFormFormeditor::ShowFormation);
  connect(store, &QPushButton::clicked, this, &TFormFormeditor::SpeedButtonSetFormationnameClick);
  connect(checked, &QPushButton::clicked, this, &TFormFormeditor::BitBtnCheckedClick);
  connect(save, &QPushButton::clicked, this, &TFormFormeditor::SpeedButtonSaveLeaderClick);
  connect(reset, &QPushButton::clicked, this, &TFormFormeditor::FillLeaderGrid);
  connect(renat, &QPushButton::clicked, this, &TFormFormeditor::SpeedButtonRenatClick);
  connect(rate, &QPushButton::clicked, this, &TFormFormeditor::SpeedButtonRandomLeadersClick);
  connect(find, &QPushButton::clicked, this, &TFormFormeditor::SpeedButtonLeaderSearchClick);
  connect(ListBoxSubUnits, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // Row r of the sub unit list belongs to leader_ids_[r]. An id outside 0 to kMaxLeaders - 1,
    // such as -1, has no row in the leader table and ends the jump here.
    const int r = ListBoxSubUnits->row(item);
    if (r < 0 || r >= static_cast<int>(leader_ids_.size())) return;
    const int leader = leader_ids_[r];
    if (leader < 0 || leader >= kMaxLeaders) return;
    PageControl1->setCurrentIndex(1);
    StringGridLeaders->setCurrentCell(leader, 1);
    StringGridLeaders->scrollToItem(StringGridLeaders->item(leader, 1),
                                    QAbstractItemView::PositionAtTop);
  });
}

// To be called before exec. The first opening selects the Leaders page, later ones keep the page
// the user left. The refill replaces leader cells that were typed but not saved.
void TFormFormeditor::FormShow() {
  if (!shown_once_) PageControl1->setCurrentIndex(1);
  shown_once_ = true;
  FillFormationList();
  FillLeaderGrid();
}

// Puts formation n on row n, which ShowFormation and the save handlers rely on. The rebuild drops
// the check marks and the current row, so callers select their formation again.
void TFormFormeditor::FillFormationList() {
  // Keeps clear() from reporting a row change and running ShowFormation during the rebuild. That
  // is why the sub unit list and the title are emptied by hand here.
  const QSignalBlocker blocker(CheckListBoxforms);
  CheckListBoxforms->clear();
  ListBoxSubUnits->clear();
  PanelFormname->clear();
  for (int f = 0; f < kMaxForms; ++f) {
    auto* item = new QListWidgetItem(Q(scenutil::FormationListLine(f)), CheckListBoxforms);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

// Runs when the current row changes, also through setCurrentRow. The list sends -1 when no row is
// current; then the sub units and title are emptied, while the edit boxes keep their last text.
void TFormFormeditor::ShowFormation(int f) {
  ListBoxSubUnits->clear();
  PanelFormname->clear();
  // Fills leader_ids_ in step with the lines. The double-click handler depends on equal positions,
  // so neither may be sorted or filtered without the other.
  const auto lines = scenutil::FormationMemberLines(f, &leader_ids_);
  if (f < 0 || f >= kMaxForms) return;
  for (const std::string& line : lines) ListBoxSubUnits->addItem(Q(line));
  const FormRec& form = gForm[f];
  PanelFormname->setText(Q(scenutil::FormationListLine(f)) +
                         QString(" Units= %1").arg(lines.size()));
  // A formation without a leader or command unit shows empty boxes.
  const int leader = form.FormationHq;
  const bool has_leader = leader >= 0 && leader < kMaxLeaders;
  EditShowleaderID->setText(has_leader ? QString::number(leader) : QString());
  EditShowleadername->setText(has_leader ? Q(scenutil::UnitNameText(gLeader[leader].LeaderName))
                                         : QString());
  EditShowleaderrank->setText(
      has_leader
          ? QString("%1 %2").arg(gLeader[leader].Rank).arg(scenutil::RankName(gLeader[leader].Rank))
          : QString());
  EditFormName->setText(Q(scenutil::UnitNameText(form.Name)));
  const int command = form.FirstHq;
  EditCmdUnitName->setText(
      command >= 0 && command < kMaxUnits
          ? QString("%1 %2").arg(command).arg(Q(scenutil::UnitNameText(gUnit[command].Name)))
          : QString());
  // Levels 0 to 3 match the entries of the combo. A higher one, say 7, has no entry, and index -1
  // leaves the combo blank.
  ComboBoxFormLevel->setCurrentIndex(form.CommandLevel <= 3 ? form.CommandLevel : -1);
}

// Stores name and level, then rebuilds the list so that its lines are current. Selecting f again
// runs ShowFormation, which loads the boxes from the stored record.
void TFormFormeditor::SpeedButtonSetFormationnameClick() {
  const int f = CheckListBoxforms->currentRow();
  if (!scenutil::StoreFormation(f, EditFormName->text().toLatin1().toStdString(),
                                ComboBoxFormLevel->currentIndex()))
    return;  // no formation selected
  FillFormationList();
  CheckListBoxforms->setCurrentRow(f);
}

void TFormFormeditor::BitBtnCheckedClick() {
  const int level = ComboBoxFormLevel->currentIndex();
  const int f = CheckListBoxforms->currentRow();
  for (int r = 0; r < CheckListBoxforms->count(); ++r)
    if (CheckListBoxforms->item(r)->checkState() == Qt::Checked)
      scenutil::SetFormationLevel(r, level);
  FillFormationList();
  // Reselecting runs ShowFormation, which sets the combo to this formation's own level. With
  // formation 4 current and just 7 and 9 checked, the combo goes back to the level of 4. f is -1
  // if no formation was current.
  if (f >= 0) CheckListBoxforms->setCurrentRow(f);
}

// Also serves as Reset, dropping cells typed since the last Save. Row 0 of the scenutil grid is
// not a leader: leader n is in grid row n + 1 and in table row n.
void TFormFormeditor::FillLeaderGrid() {
  const scenutil::LeaderGrid grid = scenutil::FillLeaderGrid();
  QStringList titles;
  for (const char* title : scenutil::kLeaderTitles) titles << title;
  StringGridLeaders->setHorizontalHeaderLabels(titles);
  StringGridLeaders->setUpdatesEnabled(false);
  for (int n = 0; n < kMaxLeaders; ++n)
    for (int c = 0; c < scenutil::kLeaderColumns; ++c)
      StringGridLeaders->setItem(n, c, new QTableWidgetItem(Q(grid[n + 1][c])));
  StringGridLeaders->setUpdatesEnabled(true);
}

// Stores the whole table, changed or not, with leader n in grid row n + 1 and grid row 0 left
// empty. The OK button does not call this; it just closes the dialog.
void TFormFormeditor::SpeedButtonSaveLeaderClick() {
  scenutil::LeaderGrid grid(kMaxLeaders + 1);
  for (int n = 0; n < kMaxLeaders; ++n)
    for (int c = 0; c < scenutil::kLeaderColumns; ++c)
      if (QTableWidgetItem* item = StringGridLeaders->item(n, c))
        grid[n + 1][c] = item->text().toLatin1().toStdString();
  scenutil::StoreLeaderGrid(grid);
}

// Borrows the dialog that the main form uses for units. The ID tag and victory hex options have no
// part in a leader change, so they are disabled for this run. They are enabled again after Cancel
// too, or the main form would find them locked.
void TFormFormeditor::SpeedButtonRenatClick() {
  renationalise_->CheckBoxIDTag->setEnabled(false);
  renationalise_->CheckBoxChangeVictoryHexes->setEnabled(false);
  if (renationalise_->exec() == QDialog::Accepted) {
    scenutil::RenationaliseLeaders(renationalise_->FromNation, renationalise_->ToNation);
    FillLeaderGrid();
  }
  renationalise_->CheckBoxIDTag->setEnabled(true);
  renationalise_->CheckBoxChangeVictoryHexes->setEnabled(true);
}

// When exec returns Accepted, the rating dialog has already changed the data in its own
// ButtonOKClick. What remains is to refill the leader table and tell the owner.
void TFormFormeditor::SpeedButtonRandomLeadersClick() {
  if (ratings_->exec() != QDialog::Accepted) return;
  FillLeaderGrid();
  if (ratings_done_) ratings_done_();
}

// Searches the table as it stands, so a name typed but not yet saved is found too. Just column 2
// is copied; the other columns of the grid stay empty.
void TFormFormeditor::SpeedButtonLeaderSearchClick() {
  scenutil::LeaderGrid grid(kMaxLeaders + 1);
  for (int n = 0; n < kMaxLeaders; ++n)
    if (QTableWidgetItem* item = StringGridLeaders->item(n, 2))
      grid[n + 1][2] = item->text().toLatin1().toStdString();
  if (!scenutil::FindLeaderName(grid, EditLeaderFind->text().toLatin1().toStdString(),
                                &LeaderSearchRow))
    return;
  StringGridLeaders->setCurrentCell(LeaderSearchRow, 2);
  StringGridLeaders->setFocus();
}
