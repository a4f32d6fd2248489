/*
 * Gives the points calculator calc_ a window: the calculator loads, costs and saves, while the
 * form passes input in and copies results out. Loading, recalculating and the batch first copy the
 * multiplier text into calc_, then make one calculator call, and ShowState redraws the fields and
 * grids from calc_. Until a file has loaded, only Load OB and Exit are visible; AfterLoad brings
 * up the other buttons. The constructor also gives calc_ callbacks that process pending events, so
 * the window can repaint while a click handler is still running.
 */
#include "apps/pricemill/form_main.hpp"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The row count includes the header row of the calculator's grid, which the table shows as its own
// header: 1000 rows make a table of 999. Columns without a given width keep Qt's default.
QTableWidget* MakeGrid(int rows, int columns, const std::vector<int>& widths) {
  auto* table = new QTableWidget(rows - 1, columns);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::ContiguousSelection);
  table->setWordWrap(false);
  for (int c = 0; c < columns && c < static_cast<int>(widths.size()); ++c) {
    table->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
  }
  return table;
}

}  // namespace

// Shortens a figure for display only: "12.3456" becomes "12.35", while "2.50" has just two
// decimals and comes back unchanged.
QString TFormMain::CellDisplayText(const QString& text) {
  // The grids keep the full figure (the costs read it back); the cell shows it to two decimals so
  // it fits its column.
  const qsizetype point = text.indexOf('.');
  if (point < 0 || text.size() - point - 1 <= 2) return text;
  bool ok = false;
  const double value = text.toDouble(&ok);
  // Text that has a point but is not a number, such as a name, is shown as it is.
  if (!ok) return text;
  // Rounding can leave needless zeros: "3.999" turns into "4.00", the loop cuts it to "4." and the
  // next step to "4". The loop cannot eat zeros of the whole part, because the point stops it.
  QString shown = QString::number(value, 'f', 2);
  while (shown.endsWith('0')) shown.chop(1);
  if (shown.endsWith('.')) shown.chop(1);
  // A small negative such as "-0.001" rounds to "-0.00" and is trimmed to "-0", so the sign is
  // removed here.
  if (shown == "-0") shown = "0";
  return shown;
}

TFormMain::TFormMain(std::filesystem::path programFolder, std::filesystem::path settingsFile,
                     QWidget* parent)
    : QMainWindow(parent), settingsFile_(std::move(settingsFile)) {
  calc_.programFolder = std::move(programFolder);
  calc_.multiplierText = "1.0";
  setWindowTitle("VtBrix OOB Points Calculator V12.00");
  resize(930, 600);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Currently loaded OB File :"));
  EditOBFileName = new QLineEdit("No OB Loaded");
  EditOBFileName->setReadOnly(true);
  EditOBFileName->setMinimumWidth(190);
  EditOBInfo = new QLineEdit;
  EditOBInfo->setReadOnly(true);
  top->addWidget(EditOBFileName);
  top->addWidget(EditOBInfo, 1);
  BitBtnReCalc = new QPushButton("Recalculate");
  BitBtnWriteOOB = new QPushButton("SAVE OOB");
  BitBtnLoadOB = new QPushButton("Load OB");
  BitBtnBatchCalc = new QPushButton("Batch Calc");
  BitBtnExit = new QPushButton("Exit");
  for (QPushButton* b : {BitBtnReCalc, BitBtnWriteOOB, BitBtnLoadOB, BitBtnBatchCalc, BitBtnExit}) {
    top->addWidget(b);
  }
  layout->addLayout(top);

  auto* find = new QHBoxLayout;
  EditFindUnit = new QLineEdit;
  EditFindUnit->setMaximumWidth(160);
  BitBtnFind = new QPushButton("Find");
  find->addWidget(EditFindUnit);
  find->addWidget(BitBtnFind);
  find->addStretch(1);
  layout->addLayout(find);

  PageControl1 = new QTabWidget;
  StringGridCosts = MakeGrid(1000, 11, {80, 110, 80, 80, 80, 80, 80, 80, 80, 100, 80});
  StringGridWpns = MakeGrid(256, 9, {64, 168, 102, 80, 76, 74, 82, 80, 64});
  StringGridScales = MakeGrid(256, 3, {64, 160, 64});
  StringGridCosts->setHorizontalHeaderLabels({"ID", "Name", "Base", "Ammo", "Cost", "Extras",
                                              "Total", "*Scaled Value*", "Old OOB Points", "Class",
                                              "Nation"});
  StringGridWpns->setHorizontalHeaderLabels({"ID", "Name", "On map HE", "Off map HE", "AP Value",
                                             "Sabot Value", "HEAT Value", "Special", "SCode"});
  PageControl1->addTab(StringGridCosts, "Calculated Cost");
  PageControl1->addTab(StringGridWpns, "Weapons Values");
  // The "Scalings" page stays hidden: every class scale is 40, the multiplier 1.
  EditMultiplier = new QLineEdit("1.0");
  // Hidden, but still the source of the multiplier: the handlers read its text before they
  // calculate.
  EditMultiplier->hide();
  StringGridScales->hide();
  layout->addWidget(PageControl1, 1);
  setCentralWidget(central);

  StatusText = new QLabel;
  statusBar()->addWidget(StatusText, 1);
  BatchProgress = new QProgressBar;
  BatchProgress->hide();
  statusBar()->addPermanentWidget(BatchProgress);

  // Nothing can be recalculated, saved or searched before a file is loaded; AfterLoad shows these
  // controls again.
  BitBtnReCalc->hide();
  BitBtnWriteOOB->hide();
  BitBtnBatchCalc->hide();
  BitBtnBatchCalc->setEnabled(false);
  BitBtnFind->hide();
  EditFindUnit->hide();

  connect(BitBtnLoadOB, &QPushButton::clicked, this, [this] { BitBtnLoadOBClick(); });
  connect(BitBtnReCalc, &QPushButton::clicked, this, [this] { BitBtnReCalcClick(); });
  connect(BitBtnWriteOOB, &QPushButton::clicked, this, [this] { BitBtnWriteOOBClick(); });
  connect(BitBtnBatchCalc, &QPushButton::clicked, this, [this] { BitBtnBatchCalcClick(); });
  connect(BitBtnFind, &QPushButton::clicked, this, [this] { BitBtnFindClick(); });
  connect(BitBtnExit, &QPushButton::clicked, this, [this] { BitBtnExitClick(); });

  // Kept as a replaceable function so the file choice can come from somewhere other than a dialog.
  // Filter 1 preselects the first pattern, any other index the second; cancelling yields an empty
  // path.
  chooseFile = [this](int filterIndex, const std::filesystem::path& folder) {
    const QString qor = "Qor OB Files (obat*.obf)";
    const QString ww2 = "WW2 OB Files (vtob*.obf)";
    QString selected = filterIndex == 1 ? qor : ww2;
    const QString name = QFileDialog::getOpenFileName(
        this, "Select an OB File:", QString::fromStdString(folder.string()), qor + ";;" + ww2,
        &selected, QFileDialog::ReadOnly);
    return std::filesystem::path(name.toStdString());
  };
  calc_.processMessages = [] { QCoreApplication::processEvents(); };
  // Runs inside the batch call, so it reads the current texts straight from calc_ and processes
  // events to get them painted. It leaves the grids alone; they are refreshed once, after the
  // batch.
  calc_.batchProgress = [this](int position, int count) {
    BatchProgress->setRange(0, count);
    BatchProgress->setValue(position);
    EditOBFileName->setText(QString::fromStdString(calc_.obFileNameText));
    EditOBInfo->setText(QString::fromStdString(calc_.obInfoText));
    StatusText->setText(QString::fromStdString(calc_.statusText));
    QCoreApplication::processEvents();
  };
  // Has to come last, since FormCreate uses the page control built above.
  FormCreate();
}

void TFormMain::FormCreate() {
  calc_.ReadSettings(settingsFile_);
  PageControl1->setCurrentIndex(0);
}

// Grid row 0 holds the headers, so grid row r lands in table row r - 1. The table is not resized
// here and must already have room for the grid's rows and columns.
void TFormMain::ShowGrid(QTableWidget* table, const pricing::TextGrid& grid) {
  // Repainting is held back while the cells are filled, and must be switched on again at the end.
  table->setUpdatesEnabled(false);
  QStringList headers;
  for (int c = 0; c < grid.columns(); ++c) headers << QString::fromStdString(grid.Cell(0, c));
  table->setHorizontalHeaderLabels(headers);
  for (int r = 1; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.columns(); ++c) {
      const QString full = QString::fromStdString(grid.Cell(r, c));
      const QString text = CellDisplayText(full);
      QTableWidgetItem* item = table->item(r - 1, c);
      // Items are created on the first fill and reused later; setItem hands ownership to the
      // table.
      if (item == nullptr) {
        item = new QTableWidgetItem(text);
        table->setItem(r - 1, c, item);
      } else if (item->text() != text) {
        item->setText(text);
      }
      // The tooltip carries the full figure only where the cell shows a shortened one; otherwise
      // an old tooltip is cleared.
      item->setToolTip(text == full ? QString() : full);
    }
  }
  // A column never narrower than its header or the texts it shows.
  for (int c = 0; c < grid.columns(); ++c) {
    // The fitted width is measured by resizing the column, so the earlier width is saved first. A
    // column 80 wide whose contents need 60 goes back to 80, and one that needs 95 stays at 95.
    const int width = table->columnWidth(c);
    table->resizeColumnToContents(c);
    table->setColumnWidth(c, std::max(width, table->columnWidth(c)));
  }
  table->setUpdatesEnabled(true);
}

void TFormMain::ShowState() {
  EditOBFileName->setText(QString::fromStdString(calc_.obFileNameText));
  EditOBInfo->setText(QString::fromStdString(calc_.obInfoText));
  EditMultiplier->setText(QString::fromStdString(calc_.multiplierText));
  StatusText->setText(QString::fromStdString(calc_.statusText));
  ShowGrid(StringGridCosts, calc_.costs);
  ShowGrid(StringGridWpns, calc_.wpns);
  ShowGrid(StringGridScales, calc_.scales);
}

void TFormMain::AfterLoad() {
  BitBtnReCalc->show();
  BitBtnWriteOOB->show();
  BitBtnBatchCalc->setEnabled(true);
  BitBtnBatchCalc->show();
  BitBtnFind->show();
  EditFindUnit->show();
}

void TFormMain::BitBtnLoadOBClick() {
  // The current mode of the calculator decides which file pattern the dialog starts with.
  const std::filesystem::path chosen = chooseFile(calc_.fileMode ? 1 : 2, calc_.programFolder);
  if (chosen.empty()) return;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  calc_.multiplierText = EditMultiplier->text().toStdString();
  const bool ok = calc_.LoadChosenFile(chosen);
  // Restored before the result is tested, so a failed load does not leave the wait cursor behind.
  // After a failure the form's fields and grids are not refreshed.
  QApplication::restoreOverrideCursor();
  if (!ok) return;
  AfterLoad();
  ShowState();
}

void TFormMain::BitBtnReCalcClick() {
  calc_.multiplierText = EditMultiplier->text().toStdString();
  calc_.Recalculate();
  ShowState();
}

void TFormMain::BitBtnWriteOOBClick() {
  calc_.SaveOobClick();
  ShowState();
}

void TFormMain::BitBtnBatchCalcClick() {
  // The buttons stay disabled while the batch lets window messages through.
  for (QPushButton* b :
       {BitBtnReCalc, BitBtnWriteOOB, BitBtnLoadOB, BitBtnBatchCalc, BitBtnExit, BitBtnFind}) {
    // The batch processes events, so an enabled button could start a second operation on calc_ in
    // the middle of the first.
    b->setEnabled(false);
  }
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  BatchProgress->setValue(0);
  BatchProgress->show();
  calc_.multiplierText = EditMultiplier->text().toStdString();
  calc_.BatchCalcClick();
  BatchProgress->hide();
  QApplication::restoreOverrideCursor();
  for (QPushButton* b :
       {BitBtnReCalc, BitBtnWriteOOB, BitBtnLoadOB, BitBtnBatchCalc, BitBtnExit, BitBtnFind}) {
    // Enabling all six restores the earlier state, because the batch button itself becomes usable
    // only after a load.
    b->setEnabled(true);
  }
  ShowState();
}

void TFormMain::BitBtnFindClick() {
  const bool weapons = PageControl1->currentWidget() == StringGridWpns;
  QTableWidget* table = weapons ? StringGridWpns : StringGridCosts;
  // With no current row Qt reports -1, which is raised to 0 and gives grid row 1, the first below
  // the header; table row 4 gives grid row 5.
  const int current = std::max(table->currentRow(), 0) + 1;  // grid rows count the header
  const int row = calc_.FindRow(weapons, current, EditFindUnit->text().toStdString());
  // A result below 1 names no data row, so the current cell stays where it is.
  if (row < 1) return;
  // Converts the grid row back to a table row and selects the Name column.
  table->setCurrentCell(row - 1, 1);
  table->scrollToItem(table->item(row - 1, 1));
}

void TFormMain::BitBtnExitClick() {
  close();
}
