/*
 * Edits a transfer script in a grid and runs it. The grid holds the script's text: Script reads it
 * into a TransferScript, SetScript puts one back, and the transfer, load and save handlers all go
 * through these two. The palettes and the program folder are shared state from sprites, not kept
 * in the form. An event filter on the grid adds copy and paste for single cells.
 */
#include "apps/pixmold/trans_form.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "apps/pixmold/file_dialogs.hpp"
#include "apps/pixmold/wait_cursor.hpp"
#include "sprites/editor_state.hpp"
#include "sprites/shp_editor.hpp"
#include "sprites/shp_transfer.hpp"

using namespace sprites;

namespace {

constexpr char kPaletteFilter[] = "Paintshop pal (*.pal)|*.PAL|All files (*.*)|*.*";
constexpr int kColumnWidths[kScriptColumns] = {120, 100, 40, 100, 40};

}  // namespace

TTransForm::TTransForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TransForm");
  setWindowTitle("Shp Transfer");
  auto* layout = new QVBoxLayout(this);

  // Row 0 of a script holds the headers, so the grid has one row fewer: script row r is shown in
  // grid row r - 1.
  TransGrid_ = new QTableWidget(kScriptRows - 1, kScriptColumns, this);
  TransGrid_->setObjectName("TransGrid");
  // A default script supplies the column captions from its row 0, so the header texts are not
  // repeated here.
  const TransferScript empty;
  QStringList headers;
  for (int c = 0; c < kScriptColumns; ++c) {
    headers << QString::fromStdString(empty.cells[0][static_cast<std::size_t>(c)]);
    TransGrid_->setColumnWidth(c, kColumnWidths[c]);
  }
  TransGrid_->setHorizontalHeaderLabels(headers);
  TransGrid_->verticalHeader()->setDefaultSectionSize(20);
  // The five columns take 120 + 100 + 40 + 100 + 40 = 400 pixels; the row header's width comes on
  // top, so the minimum leaves room for them all.
  TransGrid_->setMinimumWidth(427 + TransGrid_->verticalHeader()->sizeHint().width() + 24);
  // The filter sees the grid's key presses before the table handles them itself.
  TransGrid_->installEventFilter(this);
  layout->addWidget(TransGrid_, 1);

  auto* controls = new QGridLayout;
  layout->addLayout(controls);
  auto button = [this](const char* name, const char* caption, const char* hint) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    if (hint != nullptr) b->setToolTip(hint);
    return b;
  };
  QPushButton* trans = button("TransBtn", "Transfer", nullptr);
  QPushButton* pal = button("PaletteBtn", "Load Pal", "Load Source Palette");
  QPushButton* load = button("LoadScriptBtn", "Load Script", nullptr);
  QPushButton* save = button("SaveScriptBtn", "Save Script", nullptr);
  connect(trans, &QPushButton::clicked, this, &TTransForm::TransBtnClick);
  connect(pal, &QPushButton::clicked, this, &TTransForm::PaletteBtnClick);
  connect(load, &QPushButton::clicked, this, &TTransForm::LoadScriptBtnClick);
  connect(save, &QPushButton::clicked, this, &TTransForm::SaveScriptBtnClick);
  AutoModeCB = new QCheckBox("Auto Mode", this);
  AutoModeCB->setObjectName("AutoModeCB");
  TwoPalCB = new QCheckBox("Use 2 Palettes", this);
  TwoPalCB->setObjectName("TwoPalCB");
  FromLbl = new QLabel(this);
  FromLbl->setObjectName("FromLbl");
  ToLbl = new QLabel(this);
  ToLbl->setObjectName("ToLbl");
  PaletteLbl = new QLabel(QString::fromStdString(gSecondPaletteName), this);
  PaletteLbl->setObjectName("PaletteLbl");
  controls->addWidget(trans, 0, 0);
  controls->addWidget(AutoModeCB, 0, 1);
  controls->addWidget(new QLabel("From", this), 0, 2);
  controls->addWidget(FromLbl, 0, 3);
  controls->addWidget(pal, 1, 0);
  controls->addWidget(TwoPalCB, 1, 1);
  controls->addWidget(new QLabel("To", this), 1, 2);
  controls->addWidget(ToLbl, 1, 3);
  controls->addWidget(load, 2, 0);
  controls->addWidget(save, 2, 1);
  controls->addWidget(PaletteLbl, 2, 2, 1, 2);
  controls->setColumnStretch(3, 1);
  resize(520, 560);
}

// Row 0 of the result keeps the headers a default TransferScript comes with; only rows from 1 on
// are taken from the grid.
TransferScript TTransForm::Script() const {
  TransferScript script;
  for (int r = 1; r < kScriptRows; ++r) {
    for (int c = 0; c < kScriptColumns; ++c) {
      // A cell that was never filled has no item and item() returns null, which becomes an empty
      // string.
      const QTableWidgetItem* item = TransGrid_->item(r - 1, c);
      script.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
          item != nullptr ? item->text().toStdString() : std::string();
    }
  }
  return script;
}

void TTransForm::SetScript(const TransferScript& script) {
  for (int r = 1; r < kScriptRows; ++r) {
    for (int c = 0; c < kScriptColumns; ++c) {
      const std::string& text =
          script.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      // The table takes ownership of the new item and deletes the one it replaces, so pointers to
      // old items must not be kept across this call.
      TransGrid_->setItem(r - 1, c, new QTableWidgetItem(QString::fromStdString(text)));
    }
  }
}

void TTransForm::TransBtnClick() {
  // The busy cursor lasts until this object is destroyed at the end of the handler, so it also
  // covers the label updates.
  TWaitCursor wait;
  const TransferScript script = Script();
  // currentRow is -1 when no cell is current, which max turns into grid row 0, script row 1. Grid
  // row 4 gives script row 5.
  const int current = std::max(TransGrid_->currentRow(), 0) + 1;
  // Both palettes are passed by address along with the check box state, so RunTransfer works on
  // the shared palettes themselves.
  const TransferPalettes palettes{TwoPalCB->isChecked(), &gSecondPalette, &gStartupPalette};
  TransferLabels labels;
  RunTransfer(gProgramFolder, script, current, AutoModeCB->isChecked(), palettes, &labels);
  FromLbl->setText(QString::fromStdString(labels.from));
  ToLbl->setText(QString::fromStdString(labels.to));
  repaint();
}

void TTransForm::PaletteBtnClick() {
  FileRequest request;
  request.title = "Open";
  request.folder = QString::fromStdString(gProgramFolder.string());
  request.filter = kPaletteFilter;
  const std::optional<std::string> path = ChooseFile(this, request);
  if (!path) return;
  // The label changes only after a successful load; otherwise it goes on naming the palette it
  // showed before.
  if (LoadSecondPalette(*path)) PaletteLbl->setText(QString::fromStdString(gSecondPaletteName));
}

void TTransForm::LoadScriptBtnClick() {
  FileRequest request;
  request.title = "Open";
  request.folder = QString::fromStdString(gProgramFolder.string());
  request.filter = "Comma Separated (*.csv)|*.CSV|All files (*.*)|*.*";
  const std::optional<std::string> path = ChooseFile(this, request);
  if (!path) return;
  // Loading starts from the present grid, so a cell the loader does not write keeps its text. The
  // grid itself is touched only when the load succeeds.
  TransferScript script = Script();
  if (LoadTransferScriptFile(*path, script)) SetScript(script);
}

void TTransForm::SaveScriptBtnClick() {
  FileRequest request;
  request.save = true;
  request.title = "Save Script";
  request.folder = QString::fromStdString(gProgramFolder.string());
  request.filter = "Standard (*.csv)| *.CSV| All files (*.*)|*.*";
  request.defaultSuffix = "csv";
  const std::optional<std::string> path = ChooseFile(this, request);
  if (!path) return;
  SaveTransferScriptFile(*path, Script());
}

bool TTransForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TransGrid_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The modifier is tested as a bit, so Ctrl+Shift+C counts as Ctrl+C too.
    if (key->modifiers() & Qt::ControlModifier) {
      QTableWidgetItem* item = TransGrid_->currentItem();
      if (key->key() == Qt::Key_C) {
        // With no item in the current cell an empty text is kept, and a later paste then clears
        // its target.
        kept_ = item != nullptr ? item->text() : QString();
        return true;
      }
      if (key->key() == Qt::Key_V) {
        // Both indexes are -1 when no cell is current; there is then nowhere to paste.
        if (TransGrid_->currentRow() >= 0 && TransGrid_->currentColumn() >= 0) {
          TransGrid_->setItem(TransGrid_->currentRow(), TransGrid_->currentColumn(),
                              new QTableWidgetItem(kept_));
        }
        // Returning true ends the event here, so the table does not act on the key as well, even
        // when nothing was pasted.
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}
