/*
 * Runs the main window: it manages scenario slots, loads one into the global game data for
 * editing, and queries a database built from the slots. One UnitReport stands between data and
 * screen. FillUnitReport fills it from the data, ShowReport copies it to the table, and
 * ReadReportEdits brings typed cells back, which has to happen before the report is searched or
 * stored. LoadedSlot is -1 while no scenario is loaded, and the edit buttons follow it. Runs over
 * many slots remember LoadedSlot and restore it at the end. Queries run on a worker thread while a
 * local event loop keeps the window alive.
 */
#include "apps/torvelinqor/form_scenutil_main.hpp"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <thread>

#include "apps/torvelinqor/form_change_unit_data.hpp"
#include "apps/torvelinqor/form_dialogs.hpp"
#include "apps/torvelinqor/form_editors.hpp"
#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "scenutil/scenario_slots.hpp"

namespace {

// Widths in the order of the report columns. A column added to the report without an entry here
// would be given width 0.
constexpr int kColumnWidths[scenutil::kReportColumns] = {65, 142, 46, 43, 106, 64, 64, 40, 64,
                                                         64, 73,  79, 64, 64,  49, 43, 64, 64};

QString Q(const std::string& text) {
  return QString::fromLatin1(text.c_str());
}

bool Confirm(const char* caption, const QString& text) {
  return msgbox::Show(msgbox::Kind::kConfirmation, caption, text.toStdString(),
                      msgbox::Buttons::kOkCancel) == msgbox::Answer::kOk;
}

void Tell(const char* text) {
  msgbox::Show(msgbox::Kind::kInformation, "TorvelinQor", text);
}

// The grid is reused, and clear() keeps its old size, so both counts are set anew. The column
// count comes before the titles because labels for columns that do not exist yet are dropped. A
// row shorter than the title list leaves cells without an item, which GridToCsv allows for.
void ShowResult(QTableWidget* grid, const scenutil::QueryResult& result) {
  grid->clear();
  grid->setColumnCount(static_cast<int>(result.columns.size()));
  grid->setRowCount(static_cast<int>(result.rows.size()));
  QStringList titles;
  for (const std::string& column : result.columns) titles << Q(column);
  grid->setHorizontalHeaderLabels(titles);
  for (int r = 0; r < static_cast<int>(result.rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(result.rows[r].size()); ++c)
      grid->setItem(r, c, new QTableWidgetItem(Q(result.rows[r][c])));
}

QTableWidget* MakeDbGrid(QWidget* parent) {
  auto* grid = new QTableWidget(parent);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  return grid;
}

}  // namespace

TFormScenutilMain::TFormScenutilMain(const std::string& database, QWidget* parent)
    : QWidget(parent), report_(std::make_unique<scenutil::UnitReport>()) {
  setWindowTitle("Torvelin Scenario Utility for WinVtQor V2.5");
  resize(872, 669);
  Label6 = new QLabel(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->addTab(MakeRenumberTab(), "Renumber");
  PageControl1->addTab(MakeFixerTab(), "Scenario Fixer");
  PageControl1->addTab(MakeSortTab(), "Sort");
  PageControl1->addTab(MakeSqlTab(), "SQL");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(Label6);

  FormRenationalise = new TFormRenationalise(this);
  FormScenRenameUnits = new TFormScenRenameUnits(this);
  FormScenarioData = new TFormScenarioData(this);
  FormSort = new TFormSort(this);
  FormScenErrorList = new TFormTextList("Scenario Errors List", false, this);
  FormListProblemUnits = new TFormTextList("Problem Units", true, this);
  FormLeaderRandom = new TFormLeaderRandom(this);
  // The renationalise and rating dialogs must exist by now, since the formation editor stores
  // their pointers. Its callback updates the rating columns of the report and redraws the table
  // after the editor's own Ratings button was used.
  FormFormeditor = new TFormFormeditor(
      FormRenationalise, FormLeaderRandom,
      [this] {
        scenutil::RefreshRatingColumns(*report_);
        ShowReport();
      },
      this);
  FormSearchIcon = new TFormSearchIcon(
      report_.get(), [this] { ShowReport(); }, this);
  FormCUD = new TFormCUD(
      report_.get(),
      [this] {
        SetUnitReportHeaders();
        FillUnitReport();
      },
      this);

  FillScenarioNameList();
  SetUnitReportHeaders();
  LoadedSlot = -1;
  SetEditButtons(false);
  ButtonTest->setEnabled(false);
  FillRenumberLists();

  // The tables live in one database file beside the program.
  db_folder_ = std::filesystem::path(database).parent_path().string();
  // A failed open is shown in the label and does not stop the constructor, so the tabs that work
  // on scenario slots can still be used.
  if (!db_.Open(database)) Label6->setText(Q("Database error: " + db_.error()));
  MemoSQL->setPlainText(Q(std::string(scenutil::kScenDataSql)));
  MemoSQL2->setPlainText(Q(std::string(scenutil::kSDataSql)));
  // The table is looked for first, because a query on a missing table would greet the user with an
  // error box.
  if (db_.TableExists("sData")) RunQuery(MemoSQL2->toPlainText(), DBGrid2);
  if (Label6->text().isEmpty()) Label6->setText("Database not yet created!");
  PageControl1->setCurrentIndex(1);
  // Connected last, so the tab change just above does not reach the handler while the window is
  // still being set up.
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFormScenutilMain::PageControl1Change);
}

TFormScenutilMain::~TFormScenutilMain() = default;

QWidget* TFormScenutilMain::MakeRenumberTab() {
  auto* tab = new QWidget;
  ListViewMoveSource = new QListWidget(tab);
  ListViewMoveTarget = new QListWidget(tab);
  PanelSourceScenario = new QLabel("No source", tab);
  PaneltargetSlot = new QLabel("No target", tab);
  auto* remove = new QPushButton("Delete", tab);
  remove->setToolTip("DELETE the selected scenario");
  QFont bold = remove->font();
  bold.setBold(true);
  remove->setFont(bold);
  auto* move = new QPushButton("Move ->", tab);
  move->setToolTip("Move Scenario to new slot");
  auto* copy = new QPushButton("Copy ->", tab);
  copy->setToolTip("Copy the scenario into the selected slot");
  auto* grid = new QGridLayout(tab);
  grid->addWidget(PanelSourceScenario, 0, 0);
  grid->addWidget(PaneltargetSlot, 0, 2);
  grid->addWidget(ListViewMoveSource, 1, 0);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(remove);
  buttons->addWidget(move);
  buttons->addWidget(copy);
  buttons->addStretch();
  grid->addLayout(buttons, 1, 1);
  grid->addWidget(ListViewMoveTarget, 1, 2);
  connect(ListViewMoveSource, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    PanelSourceScenario->setText(item->text());
    // Row and slot number are the same, as FillRenumberLists adds the slots in order. Label and
    // SourceSlot change together, so a later question names the scenario that is acted on.
    SourceSlot = ListViewMoveSource->row(item);
  });
  connect(ListViewMoveTarget, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    PaneltargetSlot->setText(item->text());
    TargetSlot = ListViewMoveTarget->row(item);
  });
  connect(remove, &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonDeleteScenarioClick);
  connect(move, &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonMoveScenClick);
  connect(copy, &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonCopyScenClick);
  return tab;
}

QWidget* TFormScenutilMain::MakeFixerTab() {
  auto* tab = new QWidget;
  ListBoxScennames = new QListWidget(tab);
  ListBoxScennames->setMaximumWidth(260);
  LabelSelected = new QLabel("None Selected", tab);
  LabelLoaded = new QLabel("None Selected", tab);
  LabelNat1Name = new QLabel(tab);
  LabelNat2Name = new QLabel(tab);
  LabelBattleDate = new QLabel(tab);
  LabelLength = new QLabel("Length", tab);
  LabelProblem = new QLabel("Problem Unit(s) Found", tab);
  LabelProblem->setStyleSheet("color: red");
  LabelProblem->hide();
  ButtonTest = new QPushButton("Load", tab);
  ButtonTest->setToolTip("Load a Scenario to Fix");
  SpeedButtonEdit = new QPushButton("Nation", tab);
  SpeedButtonEdit->setToolTip("Renationalise units, flags and victory hexes");
  SpeedButtonRename = new QPushButton("Rename", tab);
  SpeedButtonRename->setToolTip("Rename units (search and Replace)");
  SpeedButtonScenariodata = new QPushButton("Scenario", tab);
  SpeedButtonScenariodata->setToolTip("Edit Scenario data");
  SpeedButtonSave = new QPushButton("Save", tab);
  SpeedButtonSave->setToolTip("Save your changes");
  SpeedButtonproblemList = new QPushButton("List Problem Units", tab);
  SpeedButtonproblemList->setToolTip("List Units that appear to have problems");
  SpeedButtonproblemList->hide();
  auto* search = new QPushButton("Name Search", tab);
  search->setToolTip("Search for Unit Name in scenario");
  EditNameSearch = new QLineEdit(tab);
  EditScenarioName = new QLineEdit(tab);
  EditScenarioName->setMaxLength(33);
  SpeedButtonScenFormationEdit = new QPushButton("Formations", tab);
  SpeedButtonScenFormationEdit->setToolTip("Edit Formation and leader data");
  SpeedButtonIconSearch = new QPushButton("Icon Search", tab);
  SpeedButtonIconSearch->setToolTip("Search for and/or replace Icons");
  SpeedButtonRandomLeaders = new QPushButton("Ratings", tab);
  SpeedButtonRandomLeaders->setToolTip("Adjust Morale, Experience and leader ratings");
  SpeedButtonCUD = new QPushButton("Change", tab);
  SpeedButtonCUD->setToolTip("Change Unit Data");
  auto* close = new QPushButton("Close", tab);
  // The buttons that need a loaded scenario. SetEditButtons dereferences each element, so no place
  // in the array may stay empty.
  edit_buttons_[4] = SpeedButtonScenFormationEdit;
  edit_buttons_[5] = SpeedButtonIconSearch;
  edit_buttons_[6] = SpeedButtonRandomLeaders;
  edit_buttons_[7] = SpeedButtonCUD;
  edit_buttons_[0] = SpeedButtonEdit;
  edit_buttons_[1] = SpeedButtonRename;
  edit_buttons_[2] = SpeedButtonScenariodata;
  edit_buttons_[3] = SpeedButtonSave;

  // Report row 0 is the heading, which the table shows in its header instead. Table row n is
  // therefore report row n + 1, and n is also the unit number.
  StringGridReport = new QTableWidget(scenutil::kReportRows - 1, scenutil::kReportColumns, tab);
  StringGridReport->verticalHeader()->hide();
  for (int c = 0; c < scenutil::kReportColumns; ++c)
    StringGridReport->setColumnWidth(c, kColumnWidths[c]);

  auto* info = new QGridLayout;
  info->addWidget(new QLabel("Selected:", tab), 0, 0);
  info->addWidget(LabelSelected, 0, 1);
  info->addWidget(ButtonTest, 0, 2);
  info->addWidget(new QLabel("Loaded:", tab), 1, 0);
  info->addWidget(LabelLoaded, 1, 1);
  info->addWidget(new QLabel("Nation 1", tab), 2, 0);
  info->addWidget(LabelNat1Name, 2, 1);
  info->addWidget(new QLabel("Nation 2", tab), 3, 0);
  info->addWidget(LabelNat2Name, 3, 1);
  info->addWidget(new QLabel("Battle Date", tab), 4, 0);
  info->addWidget(LabelBattleDate, 4, 1);
  info->addWidget(LabelLength, 5, 1);
  info->addWidget(new QLabel("Scenario Name", tab), 6, 0);
  info->addWidget(EditScenarioName, 6, 1, 1, 2);
  // Texts that follow the slot or scenario never size the window: a long name is cut at the
  // window's edge instead of widening it.
  for (QLabel* label : {LabelSelected, LabelLoaded, LabelNat1Name, LabelNat2Name}) {
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button :
       {SpeedButtonEdit, SpeedButtonRename, SpeedButtonScenariodata, SpeedButtonScenFormationEdit,
        SpeedButtonIconSearch, SpeedButtonRandomLeaders, SpeedButtonCUD, SpeedButtonSave})
    buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(close);
  // The problem marks keep their room while hidden, so showing them moves nothing.
  for (QWidget* mark : std::initializer_list<QWidget*>{SpeedButtonproblemList, LabelProblem}) {
    QSizePolicy policy = mark->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    mark->setSizePolicy(policy);
  }
  auto* marks = new QHBoxLayout;
  marks->addWidget(SpeedButtonproblemList);
  marks->addWidget(LabelProblem);
  marks->addStretch();
  marks->addWidget(EditNameSearch);
  marks->addWidget(search);
  auto* top = new QHBoxLayout;
  top->addWidget(ListBoxScennames);
  top->addLayout(info, 1);
  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(top);
  layout->addLayout(buttons);
  layout->addLayout(marks);
  layout->addWidget(StringGridReport, 1);

  connect(ListBoxScennames, &QListWidget::itemSelectionChanged, this,
          &TFormScenutilMain::ListBoxScennamesClick);
  // A double click does not depend on the Load button being enabled, so ButtonTestClick can also
  // be reached for a slot marked as unused.
  connect(ListBoxScennames, &QListWidget::itemDoubleClicked, this,
          &TFormScenutilMain::ButtonTestClick);
  connect(ButtonTest, &QPushButton::clicked, this, &TFormScenutilMain::ButtonTestClick);
  connect(SpeedButtonSave, &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonSaveClick);
  connect(search, &QPushButton::clicked, this, &TFormScenutilMain::SpeedButton1Click);
  connect(SpeedButtonEdit, &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonEditClick);
  connect(SpeedButtonRename, &QPushButton::clicked, this,
          &TFormScenutilMain::SpeedButtonRenameClick);
  connect(SpeedButtonScenariodata, &QPushButton::clicked, this,
          &TFormScenutilMain::SpeedButtonScenariodataClick);
  connect(SpeedButtonproblemList, &QPushButton::clicked, this,
          &TFormScenutilMain::SpeedButtonproblemListClick);
  connect(SpeedButtonScenFormationEdit, &QPushButton::clicked, this, [this] {
    // Typed cells go into the report first. The editor's rating callback redraws the table from
    // the report, and without this step it would overwrite them.
    ReadReportEdits();
    FormFormeditor->FormShow();
    FormFormeditor->exec();
  });
  connect(SpeedButtonIconSearch, &QPushButton::clicked, this, [this] {
    // Needed for the same reason: a replacement rewrites icon cells in the report and then redraws
    // the whole table.
    ReadReportEdits();
    if (!FormSearchIcon->isVisible()) FormSearchIcon->show();
  });
  connect(SpeedButtonRandomLeaders, &QPushButton::clicked, this, [this] {
    if (FormLeaderRandom->exec() != QDialog::Accepted) return;
    scenutil::RefreshRatingColumns(*report_);
    ShowReport();
  });
  connect(SpeedButtonCUD, &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonCUDClick);
  connect(close, &QPushButton::clicked, this, &TFormScenutilMain::BitBtnCloseClick);
  return tab;
}

QWidget* TFormScenutilMain::MakeSortTab() {
  auto* tab = new QWidget;
  MemoSQL = new QPlainTextEdit(tab);
  MemoSQL->setMaximumHeight(90);
  DBGrid1 = MakeDbGrid(tab);
  EditSearch = new QLineEdit(tab);
  Label7 = new QLabel(tab);
  auto* create = new QPushButton("Create Tables", tab);
  auto* sort = new QPushButton("Sort", tab);
  auto* csv = new QPushButton("Write CSV ", tab);
  auto* search = new QPushButton("Search Title", tab);
  search->setToolTip("Search Scenario Title field");
  EditSearch->setToolTip("Search Scenario Title field");
  auto* run = new QPushButton("Run SQL", tab);
  auto* row = new QHBoxLayout;
  for (QWidget* w :
       std::initializer_list<QWidget*>{create, sort, csv, EditSearch, search, run, Label7})
    row->addWidget(w);
  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(row);
  layout->addWidget(MemoSQL);
  layout->addWidget(DBGrid1, 1);
  connect(create, &QPushButton::clicked, this, &TFormScenutilMain::ButtonCreatetablesClick);
  connect(sort, &QPushButton::clicked, this, &TFormScenutilMain::ButtonSortClick);
  connect(csv, &QPushButton::clicked, this, [this] { GridToCsv(DBGrid1); });
  connect(search, &QPushButton::clicked, this, &TFormScenutilMain::ButtonScenarioSearchClick);
  connect(run, &QPushButton::clicked, this, &TFormScenutilMain::ButtonRunSQLClick);
  // Opens the scenario of the clicked row. The column is found by its title, not its place,
  // because the user can run any SQL here. A result without a Scenid column gives -1, and the
  // double click does nothing; a text that is no number or no valid slot is ignored as well.
  connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row_index, int) {
    const int column = [&] {
      for (int c = 0; c < DBGrid1->columnCount(); ++c)
        if (DBGrid1->horizontalHeaderItem(c)->text().compare("Scenid", Qt::CaseInsensitive) == 0)
          return c;
      return -1;
    }();
    if (column < 0 || DBGrid1->item(row_index, column) == nullptr) return;
    bool ok = false;
    const int slot = DBGrid1->item(row_index, column)->text().toInt(&ok);
    if (!ok || slot < 0 || slot >= scenutil::kSlotCount) return;
    PageControl1->setCurrentIndex(1);
    SelectAndLoad(slot);
  });
  return tab;
}

QWidget* TFormScenutilMain::MakeSqlTab() {
  auto* tab = new QWidget;
  MemoSQL2 = new QPlainTextEdit(tab);
  MemoSQL2->setMaximumHeight(90);
  DBGrid2 = MakeDbGrid(tab);
  auto* make = new QPushButton("Make Tables", tab);
  auto* run = new QPushButton("Run SQL", tab);
  auto* load = new QPushButton("Load SQL", tab);
  auto* csv = new QPushButton("Write CSV", tab);
  auto* row = new QHBoxLayout;
  for (QPushButton* b : {make, run, load, csv}) row->addWidget(b);
  row->addStretch();
  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(row);
  layout->addWidget(MemoSQL2);
  layout->addWidget(DBGrid2, 1);
  connect(make, &QPushButton::clicked, this, &TFormScenutilMain::BitBtnTableCreateClick);
  connect(run, &QPushButton::clicked, this, &TFormScenutilMain::ButtonSQL2Click);
  connect(load, &QPushButton::clicked, this, &TFormScenutilMain::ButtonLoadSQLClick);
  connect(csv, &QPushButton::clicked, this, [this] { GridToCsv(DBGrid2); });
  // Jumps from a result row to its scenario and, if possible, its unit. ScenNum is required.
  // Without a Unit column the scenario is still loaded and just the jump to the unit is left out.
  // With Unit 5, table row 5 is selected, which is row 6 of the report.
  connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int row_index, int) {
    int slot_column = -1;
    int unit_column = -1;
    for (int c = 0; c < DBGrid2->columnCount(); ++c) {
      const QString title = DBGrid2->horizontalHeaderItem(c)->text();
      if (title.compare("ScenNum", Qt::CaseInsensitive) == 0) slot_column = c;
      if (title.compare("Unit", Qt::CaseInsensitive) == 0) unit_column = c;
    }
    if (slot_column < 0 || DBGrid2->item(row_index, slot_column) == nullptr) return;
    bool ok = false;
    const int slot = DBGrid2->item(row_index, slot_column)->text().toInt(&ok);
    if (!ok || slot < 0 || slot >= scenutil::kSlotCount) return;
    PageControl1->setCurrentIndex(1);
    SelectAndLoad(slot);
    if (unit_column < 0 || DBGrid2->item(row_index, unit_column) == nullptr) return;
    const int unit = DBGrid2->item(row_index, unit_column)->text().toInt(&ok);
    if (ok && unit >= 0 && unit < kMaxUnits) StringGridReport->setCurrentCell(unit, 0);
  });
  return tab;
}

// Lets labels and lists repaint during long runs. Clicks and keys are delivered too, so another
// handler can run inside the loop that calls this, and such a loop must not assume that LoadedSlot
// stayed the same.
void TFormScenutilMain::Process() {
  QApplication::processEvents();
}

void TFormScenutilMain::SetEditButtons(bool enabled) {
  for (QPushButton* button : edit_buttons_) button->setEnabled(enabled);
}

// Unused slots are listed as well, so row n stays slot n; ButtonTestClick takes the row as the
// slot number.
void TFormScenutilMain::FillScenarioNameList() {
  ListBoxScennames->clear();
  for (int slot = 0; slot < scenutil::kSlotCount; ++slot)
    ListBoxScennames->addItem(Q(scenutil::SlotListName(slot)));
}

void TFormScenutilMain::ListBoxScennamesClick() {
  QListWidgetItem* item = ListBoxScennames->currentItem();
  // A list can have a current item that is not selected, so both are tested before the slot counts
  // as chosen.
  if (item == nullptr || !item->isSelected()) {
    LabelSelected->setText("None Selected");
    ButtonTest->setEnabled(false);
    return;
  }
  LabelSelected->setText(item->text());
  ButtonTest->setEnabled(!item->text().contains(Q(std::string(scenutil::kUnusedSuffix))));
}

// Hides the problem marks, so a load that fails does not leave those of the previous scenario on
// screen. FillUnitReport shows them again when the new data calls for it.
void TFormScenutilMain::SetUnitReportHeaders() {
  scenutil::SetUnitReportHeaders(*report_);
  LabelProblem->hide();
  SpeedButtonproblemList->hide();
  ShowReport();
}

void TFormScenutilMain::FillUnitReport() {
  scenutil::FillUnitReport(*report_);
  LabelProblem->setVisible(report_->problem_found);
  SpeedButtonproblemList->setVisible(report_->problem_found);
  ShowReport();
}

// Copies the report to the table. Cells are created on the first run and reused afterwards, so
// later runs just change texts. Column 0 is locked against editing, in line with ReadReportEdits,
// which does not read it back. Whatever was typed and not read back before is overwritten here.
void TFormScenutilMain::ShowReport() {
  StringGridReport->setUpdatesEnabled(false);
  QStringList titles;
  for (const char* title : scenutil::kReportTitles) titles << title;
  StringGridReport->setHorizontalHeaderLabels(titles);
  for (int row = 1; row < scenutil::kReportRows; ++row) {
    for (int c = 0; c < scenutil::kReportColumns; ++c) {
      QTableWidgetItem* item = StringGridReport->item(row - 1, c);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        if (c == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        StringGridReport->setItem(row - 1, c, item);
      }
      item->setText(Q(report_->At(row, c)));
    }
  }
  StringGridReport->setUpdatesEnabled(true);
}

// The way back from table to report, with the same shift of one row. Column 0 is left out because
// it cannot be edited. Call this before the report is searched, stored or redrawn, or the user's
// typing is missing from it.
void TFormScenutilMain::ReadReportEdits() {
  for (int row = 1; row < scenutil::kReportRows; ++row)
    for (int c = 1; c < scenutil::kReportColumns; ++c)
      if (QTableWidgetItem* item = StringGridReport->item(row - 1, c))
        report_->At(row, c) = item->text().toLatin1().toStdString();
}

// Loads the selected slot and sets everything that depends on it. After success the edit buttons
// are on and LoadedSlot is the slot; after failure they are off, LoadedSlot is -1 and the header
// labels are emptied. Cells typed for the previous scenario are replaced without a question.
void TFormScenutilMain::ButtonTestClick() {
  const int slot = ListBoxScennames->currentRow();
  if (slot < 0) return;
  SetUnitReportHeaders();
  if (scenutil::LoadScenarioSlot(slot)) {
    LabelLoaded->setText(ListBoxScennames->item(slot)->text());
    FillUnitReport();
    SetEditButtons(true);
    LoadedSlot = slot;
    ShowScenarioHeader();
  } else {
    LabelLoaded->setText("None Loaded");
    SetEditButtons(false);
    LoadedSlot = -1;
    LabelNat1Name->clear();
    LabelNat2Name->clear();
    LabelBattleDate->clear();
    LabelLength->setText("Length: ");
  }
  // 33 is also the length limit of the edit box. Save writes this text as the slot's comment.
  EditScenarioName->setText(LabelLoaded->text().left(33));
}

void TFormScenutilMain::ShowScenarioHeader() {
  LabelNat1Name->setText(NationShortName(gScenario.SideNation[0]));
  LabelNat2Name->setText(NationShortName(gScenario.SideNation[1]));
  // The year is stored as an offset from 1900. Month 6 with year 44 gives "06/1944"; year 103 is
  // above 99, so 100 is taken off and it gives 2003.
  const int year = gScenario.BattleYear;
  LabelBattleDate->setText(
      year <= 99 ? QString::asprintf("%2.2d/19%2.2d", gScenario.BattleMonth, year)
                 : QString::asprintf("%2.2d/20%2.2d", gScenario.BattleMonth, year - 100));
  LabelLength->setText(QString("Length: %1").arg(gScenario.BattleLength));
}

// Does what a click on the slot followed by Load would do. Selecting a row that is already current
// sends no signal, so the load is called directly, and this also works for loading the same slot
// again.
void TFormScenutilMain::SelectAndLoad(int slot) {
  if (slot < 0 || slot >= ListBoxScennames->count()) return;
  ListBoxScennames->setCurrentRow(slot);
  ButtonTestClick();
}

// Ends a run over many slots. `slot` is the LoadedSlot value from before the run; it is loaded
// again, so edits that were not saved are gone. With -1 the window goes back to having nothing
// loaded, and Save refuses to run on whatever the run left behind.
void TFormScenutilMain::RestoreLoadedSlot(int slot) {
  if (slot >= 0) {
    SelectAndLoad(slot);
    return;
  }
  SetUnitReportHeaders();
  LabelLoaded->setText("None Loaded");
  SetEditButtons(false);
  LoadedSlot = -1;
}

void TFormScenutilMain::SpeedButtonSaveClick() {
  if (LoadedSlot < 0) return;
  if (msgbox::Show(msgbox::Kind::kConfirmation, "Save Scenario", "Save these edits?",
                   msgbox::Buttons::kOkCancel) != msgbox::Answer::kOk)
    return;
  // The table has to be read before storing, since StoreUnitReportEdits works from the report. If
  // it fails, the slot comment is not written and the table keeps the typed values for another
  // try.
  ReadReportEdits();
  const int slot = LoadedSlot;
  if (!scenutil::StoreUnitReportEdits(*report_, slot)) {
    Tell("Save FAILED!");
    return;
  }
  scenutil::WriteSlotComment(slot, EditScenarioName->text().toLatin1().toStdString());
  // The comment may have changed the names in both lists. Refilling them drops the selection, so
  // the slot is selected and loaded again, and the table then shows the stored state.
  FillScenarioNameList();
  FillRenumberLists();
  SelectAndLoad(slot);
}

// Reads the table first, so names typed but not saved are found. NameSearchRow is kept from one
// click to the next and is used as a table row, where unit 0 is row 0.
void TFormScenutilMain::SpeedButton1Click() {
  ReadReportEdits();
  if (!scenutil::FindUnitName(*report_, EditNameSearch->text().toLatin1().toStdString(),
                              &NameSearchRow))
    return;
  StringGridReport->setCurrentCell(NameSearchRow, 1);
  StringGridReport->setFocus();
}

void TFormScenutilMain::SpeedButtonEditClick() {
  if (FormRenationalise->exec() != QDialog::Accepted) return;
  scenutil::ApplyNationChange(FormRenationalise->FromNation, FormRenationalise->ToNation,
                              FormRenationalise->ChangeIdTag != 0,
                              FormRenationalise->ChangeVictoryHexes != 0);
  // The nation change is made in the loaded data, not in the table, so the report has to be built
  // again from that data.
  SetUnitReportHeaders();
  FillUnitReport();
}

void TFormScenutilMain::SpeedButtonRenameClick() {
  if (FormScenRenameUnits->exec() != QDialog::Accepted) return;
  const QString from = FormScenRenameUnits->EditTargetName->text().trimmed();
  const QString to = FormScenRenameUnits->EditNewName->text().trimmed();
  // The trimmed names go back into the dialog, so its next opening shows exactly what was used.
  FormScenRenameUnits->EditTargetName->setText(from);
  FormScenRenameUnits->EditNewName->setText(to);
  scenutil::RenameUnits(from.toLatin1().toStdString(), to.toLatin1().toStdString());
  SetUnitReportHeaders();
  FillUnitReport();
}

void TFormScenutilMain::SpeedButtonScenariodataClick() {
  // The dialog is kept between uses and does not fill itself, so it gets the current values before
  // each exec.
  FormScenarioData->FormShow(LoadedSlot);
  FormScenarioData->exec();
  // Every close writes the dialog's values back, OK or Cancel: the labels show them at once.
  if (LoadedSlot >= 0) ShowScenarioHeader();
}

void TFormScenutilMain::SpeedButtonproblemListClick() {
  FormListProblemUnits->Memo->clear();
  for (const std::string& line :
       scenutil::ListProblemUnits(*report_, LabelLoaded->text().toLatin1().toStdString()))
    FormListProblemUnits->Memo->appendPlainText(Q(line));
  // The window is not modal and may already be open behind others; show() alone would not bring it
  // forward.
  FormListProblemUnits->show();
  FormListProblemUnits->raise();
}

void TFormScenutilMain::SpeedButtonCUDClick() {
  if (FormCUD->isVisible()) {
    FormCUD->raise();
    return;
  }
  FormCUD->show();
}

void TFormScenutilMain::BitBtnCloseClick() {
  if (FormCUD->isVisible()) FormCUD->close();
  close();
}

// Loads each slot in turn and lists those with problem units. It ends with slot 0 loaded, whatever
// was loaded before.
void TFormScenutilMain::ScanAllScenariosForProblems() {
  QPlainTextEdit* memo = FormScenErrorList->Memo;
  memo->clear();
  FormScenErrorList->show();
  memo->appendPlainText("Start Run\n===\n");
  for (int slot = 0; slot < scenutil::kSlotCount; ++slot) {
    SelectAndLoad(slot);
    Process();
    // When a slot does not load, FillUnitReport is not called, so problem_found could still belong
    // to an earlier one. The failed load sets LoadedSlot to -1, and the comparison keeps such a
    // slot out of the list.
    if (report_->problem_found && LoadedSlot == slot)
      memo->appendPlainText(
          QString("Problem Found in scenario %1  --- %2").arg(slot).arg(LabelLoaded->text()));
  }
  SelectAndLoad(0);
  memo->appendPlainText("\n===\nRun Complete");
  FormScenErrorList->show();
}

void TFormScenutilMain::WriteAllUnitReportsCsv() {
  const int previous = LoadedSlot;
  // The shared report is used for the run over all slots, so the earlier scenario is loaded again
  // before the file is written. An error box for the file thus appears over a restored window.
  const std::string text = scenutil::AllUnitReportsCsv(*report_, [this](int) { Process(); });
  RestoreLoadedSlot(previous);
  if (!files::WriteFileAtomic(files::Resolve("ScenarioData.csv"), text).ok)
    Tell("Could not open csv data file!");
}

// Alt+A loads the selected slot, Alt+T scans the slots for problems, Alt+X writes the CSV. The
// test is made on release, so Alt must still be down when the letter comes up. Other keys go on to
// QWidget.
void TFormScenutilMain::keyReleaseEvent(QKeyEvent* event) {
  if ((event->modifiers() & Qt::AltModifier) != 0) {
    switch (event->key()) {
      case Qt::Key_A:
        ButtonTestClick();
        return;
      case Qt::Key_T:
        ScanAllScenariosForProblems();
        return;
      case Qt::Key_X:
        WriteAllUnitReportsCsv();
        return;
      default:
        break;
    }
  }
  QWidget::keyReleaseEvent(event);
}

void TFormScenutilMain::FillRenumberLists() {
  // The choices are dropped because the slot contents may have changed. -1 stands for no choice,
  // and Delete, Move and Copy test for it before they do anything.
  SourceSlot = TargetSlot = -1;
  PanelSourceScenario->setText("No source");
  PaneltargetSlot->setText("No target");
  ListViewMoveSource->clear();
  ListViewMoveTarget->clear();
  for (int slot = 0; slot < scenutil::kSlotCount; ++slot) {
    const QString name = Q(scenutil::SlotListName(slot));
    ListViewMoveSource->addItem(name);
    ListViewMoveTarget->addItem(name);
  }
}

void TFormScenutilMain::SpeedButtonDeleteScenarioClick() {
  if (SourceSlot < 0) {
    Tell("Please select a scenario to delete in the source scenario column!");
    return;
  }
  if (!Confirm(
          "Delete",
          QString("Delete Scenario %1 => %2?").arg(SourceSlot).arg(PanelSourceScenario->text())))
    return;
  if (!scenutil::DeleteScenarioSlotFiles(SourceSlot)) {
    Tell("error deleting file!");
    return;
  }
  FillRenumberLists();
  FillScenarioNameList();
}

void TFormScenutilMain::SpeedButtonMoveScenClick() {
  if (SourceSlot < 0) {
    Tell("Please select a scenario to move in the source scenario column!");
    return;
  }
  if (TargetSlot < 0) {
    Tell("Please select a scenario slot to move to in the target slots column!");
    return;
  }
  // The question is asked just for a used target; a move into an unused slot starts at once.
  if (scenutil::IsSlotUsed(TargetSlot) &&
      !Confirm("Move", QString("Overwrite Existing target Scenario %1 => %2?")
                           .arg(TargetSlot)
                           .arg(PaneltargetSlot->text())))
    return;
  const bool moved = scenutil::MoveScenarioSlotFiles(SourceSlot, TargetSlot);
  // The lists show what is on disk now, also after a move that stopped half-way.
  FillRenumberLists();
  FillScenarioNameList();
  if (!moved) Tell("Error Moving Scenario!!");
}

void TFormScenutilMain::SpeedButtonCopyScenClick() {
  if (SourceSlot < 0) {
    Tell("Please select a scenario to copy in the source scenario column!");
    return;
  }
  if (TargetSlot < 0) {
    Tell("Please select a scenario slot to copy to in the target slots column!");
    return;
  }
  if (scenutil::IsSlotUsed(TargetSlot) &&
      !Confirm("Copy", QString("Overwrite Existing target Scenario %1 => %2?")
                           .arg(TargetSlot)
                           .arg(PaneltargetSlot->text())))
    return;
  // The result is kept until both lists are filled again, so after a failed copy they are already
  // up to date behind the error box.
  const bool copied = scenutil::CopyScenarioSlotFiles(SourceSlot, TargetSlot);
  FillRenumberLists();
  FillScenarioNameList();
  if (!copied) Tell("Error Copying Scenario!!");
}

bool TFormScenutilMain::RunQuery(const QString& sql, QTableWidget* grid) {
  // loop.exec below handles events, so a click can come back here while a query is running, above
  // all before the modal dialog is up. Such a call is turned away with false and leaves the grid
  // alone.
  if (query_running_) return false;
  query_running_ = true;
  // The query runs on a thread of its own so that the window stays alive and Cancel can stop it.
  scenutil::QueryResult result;
  const std::string text = sql.toLatin1().toStdString();
  bool ran = false;
  QEventLoop loop;
  // The limits 0 and 0 give a busy bar without a percentage. With the minimum duration of 300 ms,
  // a short query ends before the dialog appears.
  QProgressDialog dialog("Running the query...", "Cancel", 0, 0, this);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setMinimumDuration(300);
  connect(&dialog, &QProgressDialog::canceled, this, [this] { db_.CancelQuery(); });
  std::thread worker([&] {
    ran = db_.Query(text, &result);
    // Sent as a queued event because the worker may finish before loop.exec has started. A direct
    // quit() would then be lost and the loop would not end, while a queued one waits until the
    // loop runs.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  // The worker writes ran and result through references to locals of this method. They may be
  // read, and the method may return, only after the join.
  worker.join();
  dialog.reset();
  query_running_ = false;
  if (!ran) {
    // Empties the grid, so rows of an earlier query do not stand under a statement that failed.
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(0);
    msgbox::Show(msgbox::Kind::kError, "SQL", db_.error());
    return false;
  }
  ShowResult(grid, result);
  return true;
}

void TFormScenutilMain::PageControl1Change(int index) {
  // Tab 2 is Sort; 0 is Renumber, 1 Scenario Fixer and 3 SQL. These numbers follow the order of
  // the addTab calls in the constructor and are used in other methods too, so a new tab belongs at
  // the end. The Sort tab runs its query again each time it is opened.
  if (index != 2) return;
  if (!db_.TableExists("ScenData")) ButtonCreatetablesClick();
  RunQuery(MemoSQL->toPlainText(), DBGrid1);
  Label6->clear();
}

void TFormScenutilMain::ButtonCreatetablesClick() {
  // A query may be using db_ on the worker thread, so no tables are made until it has finished.
  if (query_running_) return;
  DBGrid1->hide();
  Label7->setText("MAKING TABLES");
  // Paints the new label now; the work that follows would otherwise hold up the repaint.
  Process();
  const int previous = LoadedSlot;
  const bool made = db_.CreateScenDataTable([this](int slot) {
    Label6->setText(QString("Processed Scenario %1").arg(slot));
    Process();
  });
  Label6->clear();
  RestoreLoadedSlot(previous);
  if (!made) msgbox::Show(msgbox::Kind::kError, "Create Tables", db_.error());
  RunQuery(MemoSQL->toPlainText(), DBGrid1);
  DBGrid1->show();
  Label7->clear();
}

void TFormScenutilMain::BitBtnTableCreateClick() {
  if (query_running_) return;
  DBGrid2->hide();
  // The report is filled for slot after slot during this run, so the fixer tab is in front
  // meanwhile. Tab 3, SQL, comes back once the earlier scenario is restored. PageControl1Change
  // ignores both numbers.
  PageControl1->setCurrentIndex(1);
  const int previous = LoadedSlot;
  const bool made = db_.CreateSDataTable(*report_, [this](int slot) {
    Label6->setText(QString("Processed Scenario %1").arg(slot));
    Process();
  });
  Label6->clear();
  RestoreLoadedSlot(previous);
  if (!made) msgbox::Show(msgbox::Kind::kError, "Make Tables", db_.error());
  PageControl1->setCurrentIndex(3);
  RunQuery(MemoSQL2->toPlainText(), DBGrid2);
  DBGrid2->show();
}

void TFormScenutilMain::ButtonSortClick() {
  // Closing the choice window still gives an order, so the statement is replaced in that case too.
  // It goes into the memo first, where the user can change it and run it again.
  const int order = FormSort->Choose();
  MemoSQL->setPlainText(Q(scenutil::MakeSortSql(order)));
  RunQuery(MemoSQL->toPlainText(), DBGrid1);
}

void TFormScenutilMain::ButtonRunSQLClick() {
  RunQuery(MemoSQL->toPlainText(), DBGrid1);
}

void TFormScenutilMain::ButtonScenarioSearchClick() {
  // The search replaces the statement in the memo and then takes the same way as Run SQL, so the
  // user sees the statement and can refine it.
  MemoSQL->setPlainText(
      Q(scenutil::MakeTitleSearchSql(EditSearch->text().toLatin1().toStdString())));
  ButtonRunSQLClick();
}

void TFormScenutilMain::ButtonSQL2Click() {
  RunQuery(MemoSQL2->toPlainText(), DBGrid2);
}

void TFormScenutilMain::ButtonLoadSQLClick() {
  const QString name =
      QFileDialog::getOpenFileName(this, "Load SQL", Q(db_folder_), "SQL files (*.sql *.SQL)");
  if (name.isEmpty()) return;
  QFile file(name);
  // Just fills the memo; the statement runs when Run SQL is clicked. At most 1 << 20 bytes
  // (1,048,576) are read. If the file cannot be opened, the memo keeps its text.
  if (file.open(QIODevice::ReadOnly | QIODevice::Text))
    MemoSQL2->setPlainText(QString::fromLatin1(file.read(1 << 20)));
}

// Writes what the grid shows and does not run the query again, so a statement changed in the memo
// since then has no effect on the file.
void TFormScenutilMain::GridToCsv(QTableWidget* grid) {
  QString name =
      QFileDialog::getSaveFileName(this, "Write CSV", Q(db_folder_), "CSV files (*.csv)");
  if (name.isEmpty()) return;
  // "list" becomes "list.csv", while "LIST.CSV" stays as typed because case is ignored.
  if (!name.endsWith(".csv", Qt::CaseInsensitive)) name += ".csv";
  scenutil::QueryResult result;
  for (int c = 0; c < grid->columnCount(); ++c)
    result.columns.push_back(grid->horizontalHeaderItem(c)->text().toLatin1().toStdString());
  for (int r = 0; r < grid->rowCount(); ++r) {
    std::vector<std::string> row;
    // A cell without an item becomes an empty text, so each row has as many fields as there are
    // titles and the columns stay in line.
    for (int c = 0; c < grid->columnCount(); ++c)
      row.push_back(grid->item(r, c) != nullptr ? grid->item(r, c)->text().toLatin1().toStdString()
                                                : std::string());
    result.rows.push_back(std::move(row));
  }
  if (!files::WriteFileAtomic(name.toStdString(), scenutil::ResultToCsv(result)).ok)
    Tell("Unable to open file!");
}
