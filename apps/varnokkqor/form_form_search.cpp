/*
 * Builds the dialog of database checks and connects its lists, buttons and tabs to the report
 * functions. Those functions return lines of text; the dialog shows them in memos or lists and
 * passes on what the user picks. Showing the window fills the lists, a click on a list row writes
 * the report beside it, and opening certain tabs refreshes or runs their check. A click on a line
 * in four of the reports goes back to the main window, which then shows the record named there.
 * While the window is open a flag on the main form is set and its find form is disabled; closing
 * undoes both.
 */
#include "apps/varnokkqor/form_form_search.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QTextBlock>
#include <QTextStream>
#include <QVBoxLayout>

#include "apps/varnokkqor/sdi_main.hpp"
#include "oob/oob_file.hpp"
#include "platform/msgbox/message_box.hpp"
#include "uniteditor/editor_state.hpp"

namespace {

// Read-only memos get the grey background that the label at the top of the dialog refers to; the
// scratchpad is the one memo made editable. Wrapping is off, so a long report line stays on one
// row and its columns keep their places.
QPlainTextEdit* Memo(QWidget* parent, const char* name, bool readOnly = true) {
  QPlainTextEdit* m = new QPlainTextEdit(parent);
  m->setObjectName(name);
  m->setReadOnly(readOnly);
  if (readOnly) m->setStyleSheet("background-color: #d4d0c8;");
  m->setLineWrapMode(QPlainTextEdit::NoWrap);
  return m;
}

// The width limit leaves the rest of the tab to the report, which ListTab adds with a stretch of
// 1.
QListWidget* List(QWidget* parent, const char* name) {
  QListWidget* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setMaximumWidth(300);
  return l;
}

// Replaces the whole text in one call. Each report line becomes one text block, and the click
// handling relies on this when it uses a block number as a line index.
void Show(QPlainTextEdit* memo, const ReportLines& lines) {
  QStringList text;
  for (const std::string& l : lines) text << QString::fromStdString(l);
  memo->setPlainText(text.join('\n'));
}

// Selects the first row after filling; an empty list stays without a current row, so currentRow()
// gives -1. Neither step emits itemClicked, so refilling a list does not run its report.
void Fill(QListWidget* list, const ReportLines& rows) {
  list->clear();
  for (const std::string& r : rows) list->addItem(QString::fromStdString(r));
  list->setCurrentRow(0);
}

// Undoes Show: entry n is the text of block n, counted from 0. An empty memo gives one empty line,
// not an empty result.
ReportLines Lines(const QPlainTextEdit* memo) {
  ReportLines lines;
  for (const QString& l : memo->toPlainText().split('\n')) lines.push_back(l.toStdString());
  return lines;
}

// A tab holding a list with a find box (when `find` is given) beside a report.
QWidget* ListTab(QWidget* parent, QListWidget* list, QPlainTextEdit* memo, QLineEdit* find,
                 QPushButton* findButton) {
  QWidget* tab = new QWidget(parent);
  QHBoxLayout* row = new QHBoxLayout(tab);
  QVBoxLayout* left = new QVBoxLayout();
  // Without a find box `findButton` is not touched, so callers pass null for both.
  if (find != nullptr) {
    QHBoxLayout* f = new QHBoxLayout();
    f->addWidget(find);
    f->addWidget(findButton);
    left->addLayout(f);
  }
  // The widgets arrive as children of the dialog; once the layouts belong to `tab`, Qt makes them
  // children of the tab, which then owns them.
  left->addWidget(list);
  row->addLayout(left);
  row->addWidget(memo, 1);
  return tab;
}

// A tab with optional label lines and an optional button above one report. A null button suits the
// reports that run by themselves when their tab is opened.
QWidget* ReportTab(QWidget* parent, QPlainTextEdit* memo, QPushButton* button,
                   const QStringList& labels) {
  QWidget* tab = new QWidget(parent);
  QVBoxLayout* column = new QVBoxLayout(tab);
  for (const QString& l : labels) column->addWidget(new QLabel(l, tab));
  if (button != nullptr) column->addWidget(button, 0, Qt::AlignLeft);
  column->addWidget(memo, 1);
  return tab;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  QPushButton* b = new QPushButton(text, parent);
  b->setObjectName(name);
  return b;
}

// One printed line per line, from the top of each page; a line that would pass the foot of the
// page starts the next one.
bool PrintLines(QPrinter* printer, const QFont& font, const ReportLines& lines) {
  QPainter painter;
  if (!painter.begin(printer)) return false;
  painter.setFont(font);
  const QFontMetrics metrics(font, printer);
  const int page_height = printer->height();
  int y = 0;
  for (const std::string& line : lines) {
    // The test for y > 0 keeps a line taller than the page from first throwing out a blank page.
    // With a page height of 100, a font height of 20 and a line spacing of 22, lines start at 0,
    // 22, 44 and 66; the fifth would end at 88 + 20 = 108, so it opens a new page.
    if (y > 0 && y + metrics.height() > page_height) {
      printer->newPage();
      y = 0;
    }
    // drawText places the baseline, not the top, at y. Adding the ascent keeps the first line of a
    // page from being cut off at the upper edge.
    painter.drawText(0, y + metrics.ascent(), QString::fromStdString(line));
    y += metrics.lineSpacing();
  }
  return painter.end();
}

// A font whose size was set in pixels reports a point size of -1, so in that case the size comes
// from QFontInfo, which gives the font really in use.
QString FontCaption(const QFont& font) {
  const int points = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
  return QString::fromStdString(
      PrinterFontCaption(font.family().toStdString(), points, font.bold(), font.italic()));
}

}  // namespace

// Creates all widgets first, then the tabs, and makes the connections last. The order matters at
// the end: a tab widget emits currentChanged when its first page is added, and with the handlers
// already in place that would start filling lists during construction.
TFormFormSearch::TFormFormSearch(TSDIAppForm* mainForm) : QDialog(mainForm), main_(mainForm) {
  setWindowTitle("Database Checking Utilities");
  // The main window must stay usable beside this one, because clicks on report lines open records
  // there.
  setModal(false);
  move(16, 16);
  resize(900, 600);
  QVBoxLayout* column = new QVBoxLayout(this);
  QHBoxLayout* top = new QHBoxLayout();
  QPushButton* close = Button(this, "Button1", "Close");
  top->addWidget(close);
  top->addWidget(
      new QLabel("Grey list panels are read-only memo components - right click for actions", this));
  top->addStretch();
  column->addLayout(top);
  PageControlMain = new QTabWidget(this);
  PageControlMain->setObjectName("PageControlMain");
  column->addWidget(PageControlMain, 1);
  StatusBar1 = new QStatusBar(this);
  column->addWidget(StatusBar1);

  // Lists and memos must exist before the tabs below, which take them as arguments and place them
  // in their layouts.
  ListBox1 = List(this, "ListBox1");
  ListBoxIndUnitFind = List(this, "ListBoxIndUnitFind");
  ListBoxUnits = List(this, "ListBoxUnits");
  ListBoxPlatoons = List(this, "ListBoxPlatoons");
  ListBoxCompanies = List(this, "ListBoxCompanies");
  ListBoxWpns1 = List(this, "ListBoxWpns1");
  ListBoxWpnsClasses = List(this, "ListBoxWpnsClasses");
  Memo1 = Memo(this, "Memo1");
  Memo2 = Memo(this, "Memo2");
  Memo3 = Memo(this, "Memo3");
  Memo4 = Memo(this, "Memo4");
  Memo5 = Memo(this, "Memo5");
  Memo6 = Memo(this, "Memo6");
  Memo7 = Memo(this, "Memo7");
  Memo8 = Memo(this, "Memo8");
  Memo9 = Memo(this, "Memo9");
  Memo10 = Memo(this, "Memo10");
  Memo11 = Memo(this, "Memo11");
  Memo12 = Memo(this, "Memo12");
  Memo13 = Memo(this, "Memo13");
  Memo14 = Memo(this, "Memo14");
  MemoFoundUnits = Memo(this, "MemoFoundUnits");
  MemoScratch = Memo(this, "MemoScratch", false);

  // Makes a find box and its button for one list and hands both back through the pointers, for
  // ListTab to place.
  auto finder = [this](QListWidget* list, const char* editName, const char* buttonName,
                       const char* caption, QLineEdit** edit, QPushButton** button) {
    *edit = new QLineEdit(this);
    (*edit)->setObjectName(editName);
    *button = Button(this, buttonName, caption);
    // The click handler keeps its own copy of the pointer, since `edit` points at a local variable
    // of the constructor that is gone by the time anyone clicks.
    QLineEdit* e = *edit;
    connect(*button, &QPushButton::clicked, this, [this, list, e] {
      ReportLines rows;
      for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
      // The search is given the current row as well as the texts, so pressing the button again can
      // move on from the match now selected.
      const int row = FindNextListMatch(rows, list->currentRow(), e->text().toStdString());
      list->setCurrentRow(row);
      // Selecting a row from code does not emit itemClicked, so it is emitted here to make the
      // found row's report appear just as a mouse click would.
      emit list->itemClicked(list->currentItem());
    });
  };
  QLineEdit* findClass = nullptr;
  QPushButton* findClassButton = nullptr;
  finder(ListBox1, "EditFindUnitClass", "BitBtnFindUC", "Find UC", &findClass, &findClassButton);
  QLineEdit* findUnits = nullptr;
  QPushButton* findUnitsButton = nullptr;
  finder(ListBoxIndUnitFind, "EditFindUCInUC", "BitBtn3", "Find UC", &findUnits, &findUnitsButton);
  QLineEdit* findWeapon = nullptr;
  QPushButton* findWeaponButton = nullptr;
  finder(ListBoxWpns1, "EditWpnName", "BitBtn4", "Find Wpn", &findWeapon, &findWeaponButton);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->addTab(ListTab(this, ListBox1, Memo2, findClass, findClassButton),
                       "Check Unit Class*");
  QPushButton* broken = Button(this, "BitBtn1", "Run Search");
  PageControl1->addTab(ReportTab(this, Memo3, broken, {}), "Broken Links");
  PageControl1->addTab(ListTab(this, ListBoxUnits, Memo4, nullptr, nullptr),
                       "Template Unit Finder");
  PageControl1->addTab(ListTab(this, ListBoxPlatoons, Memo1, nullptr, nullptr), "Platoon Finder");
  PageControl1->addTab(ListTab(this, ListBoxCompanies, Memo5, nullptr, nullptr), "Company Finder");
  QPushButton* x3 = Button(this, "BitBtn2", "Run Search");
  PageControl1->addTab(
      ReportTab(this, Memo7, x3,
                {"Any formation which uses a template unit with an X3 radio code where that "
                 "tempalte unit is not available ",
                 "100% of the formation's lifespan will cause severe problems - any formation "
                 "listed here has such a problem"}),
      "X3 Dates Check");
  QPushButton* dates = Button(this, "Button2", "Run Check");
  PageControl1->addTab(
      ReportTab(this, Memo10, dates,
                {"Check all formations for gaps (no unit available at date)",
                 "This reports only highlight possible problems  -  eg a formation may be "
                 "designed to only use infantry SAM when available"}),
      "Formation Date Check");
  QPushButton* plPl = Button(this, "ButtonPlCheck", "Run Check");
  PageControl1->addTab(
      ReportTab(this, Memo11, plPl,
                {"Check for any platoons containing platoons (which should be Companies)"}),
      "Platoon In Platoon");
  PageControlMain->addTab(PageControl1, "Formation Checks");

  PageControlUnits = new QTabWidget(this);
  PageControlUnits->setObjectName("PageControlUnits");
  PageControlUnits->addTab(
      ListTab(this, ListBoxIndUnitFind, MemoFoundUnits, findUnits, findUnitsButton), "Find Units*");
  // No button here: the report is made by Refresh and again whenever this tab is opened.
  PageControlUnits->addTab(ReportTab(this, Memo6, nullptr, {}), "Find Foreign Units");
  PageControlUnits->addTab(
      ReportTab(this, Memo12, nullptr,
                {"Crew and assault boat classes always show as orphans and must never be in a "
                 "formation; a barge may be, when only present as a generated unit from a barge "
                 "carrier"}),
      "Find Orphan Unit Classes");
  PageControlUnits->addTab(
      ReportTab(this, Memo14, nullptr,
                {"Find Units with bad ammo loads (AP ammo with no effect etc)"}),
      "Bad Ammo");
  PageControlMain->addTab(PageControlUnits, "Unit Checks");

  PageControlwpns = new QTabWidget(this);
  PageControlwpns->setObjectName("PageControlwpns");
  PageControlwpns->addTab(ListTab(this, ListBoxWpns1, Memo8, findWeapon, findWeaponButton),
                          "Find Weapon Users*");
  PageControlwpns->addTab(ListTab(this, ListBoxWpnsClasses, Memo9, nullptr, nullptr),
                          "Weapons by Class*");
  QPushButton* clear = Button(this, "BitBtnUnusedWeponDelete", "Clear Unused Weapons?");
  PageControlwpns->addTab(ReportTab(this, Memo13, clear, {}), "Find Unused Weapons");
  PageControlMain->addTab(PageControlwpns, "Weapons Check");

  QWidget* scratch = new QWidget(this);
  QVBoxLayout* scratchColumn = new QVBoxLayout(scratch);
  QHBoxLayout* scratchButtons = new QHBoxLayout();
  QPushButton* load = Button(scratch, "SpeedButtonload", "Load");
  QPushButton* save = Button(scratch, "SpeedButtonSave", "Save");
  SpeedButtonPrint = Button(scratch, "SpeedButtonPrint", "Print");
  SpeedButtonprinterfont = Button(scratch, "SpeedButtonprinterfont", "Printer Font");
  scratchButtons->addWidget(load);
  scratchButtons->addWidget(save);
  scratchButtons->addWidget(SpeedButtonPrint);
  scratchButtons->addWidget(SpeedButtonprinterfont);
  scratchButtons->addStretch();
  scratchColumn->addLayout(scratchButtons);
  scratchColumn->addWidget(MemoScratch, 1);
  PageControlMain->addTab(scratch, "Scratchpad");

  // Uses close() so that closeEvent runs, which clears DbCheckOpen and sets the state of the find
  // form.
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(ListBoxIndUnitFind, &QListWidget::itemClicked, this,
          [this] { ListBoxIndUnitFindClick(); });
  connect(ListBoxUnits, &QListWidget::itemClicked, this, [this] { ListBoxUnitsClick(); });
  connect(ListBoxPlatoons, &QListWidget::itemClicked, this, [this] { ListBoxPlatoonsClick(); });
  connect(ListBoxCompanies, &QListWidget::itemClicked, this, [this] { ListBoxCompaniesClick(); });
  connect(ListBoxWpns1, &QListWidget::itemClicked, this, [this] { ListBoxWpns1Click(); });
  connect(ListBoxWpnsClasses, &QListWidget::itemClicked, this,
          [this] { ListBoxWpnsClassesClick(); });
  connect(broken, &QPushButton::clicked, this, [this] { BrokenLinksClick(); });
  connect(x3, &QPushButton::clicked, this, [this] { X3DatesClick(); });
  connect(dates, &QPushButton::clicked, this, [this] { FormationDateCheckClick(); });
  connect(plPl, &QPushButton::clicked, this, [this] { PlatoonCheckClick(); });
  connect(clear, &QPushButton::clicked, this, [this] { BitBtnUnusedWeponDeleteClick(); });
  connect(SpeedButtonPrint, &QPushButton::clicked, this, [this] { SpeedButtonPrintClick(); });
  connect(SpeedButtonprinterfont, &QPushButton::clicked, this,
          [this] { SpeedButtonprinterfontClick(); });
  PrinterFont = MemoScratch->font();
  SpeedButtonprinterfont->setText(FontCaption(PrinterFont));
  // The dialogs are held as callables that return true when the user accepts. The print and font
  // handlers test them for being empty before the call and stop if they are.
  PrintDialog1 = [this](QPrinter* printer) {
    QPrintDialog dialog(printer, this);
    return dialog.exec() == QDialog::Accepted;
  };
  FontDialog1 = [this](QFont* font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, *font, this);
    // `font` is written only on acceptance, so a cancelled dialog leaves the caller's font as it
    // was.
    if (ok) *font = chosen;
    return ok;
  };
  connect(load, &QPushButton::clicked, this, [this] {
    QString name = QFileDialog::getOpenFileName(
        this, "Load text File", QString::fromStdString(gProgramFolder), "Text Files (*.txt)");
    QFile file(name);
    // A cancelled dialog gives an empty name and a failed open returns too; in both cases the
    // scratchpad keeps its text.
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly)) return;
    MemoScratch->setPlainText(QTextStream(&file).readAll());
  });
  connect(save, &QPushButton::clicked, this, [this] {
    QString name = QFileDialog::getSaveFileName(
        this, "SaveText File", QString::fromStdString(gProgramFolder), "Text Files (*.txt)");
    if (name.isEmpty()) return;
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    // The temporary stream is destroyed at the end of this statement and flushes its text to the
    // file, so the message below comes after the write.
    QTextStream(&file) << MemoScratch->toPlainText();
    StatusBar1->showMessage("Text file saved");
  });
  // One handler serves all four tab widgets and tells the pages apart by their title alone. A
  // title changed in an addTab call, even by its trailing asterisk, must be changed in the table
  // and in the comparisons below as well.
  auto tabStatus = [this](QTabWidget* tabs) {
    connect(tabs, &QTabWidget::currentChanged, this, [this, tabs] {
      static const std::pair<const char*, const char*> kStatus[] = {
          {"Check Unit Class*", "Find formations using a particular unit class"},
          {"Broken Links", "Find Formations with broken links (unit or sub-formation)"},
          {"Template Unit Finder",
           "Find any Formations which use the specified unit as a template unit"},
          {"Platoon Finder",
           "Find any Coy type Formations which use the specified platoon as a subordinate "
           "formation"},
          {"Company Finder", "Find All Coys and list subordinate platoons"},
          {"X3 Dates Check", "Find all formations with an X3 template unit where dates conflict"},
          {"Find Units*", "Find all units of this class in the Unit database"},
          {"Find Foreign Units",
           "list all units which are not assigned to the current nationality"},
          {"Find Orphan Unit Classes",
           "list all unit classes which are not assigned to any formation (orphans)"},
          {"Bad Ammo", "list all units with bad ammo loads (innefective HEAT etc)"},
          {"Find Weapon Users*", "Find all users of a particular weapon ID"},
          {"Weapons by Class*", "Find all Weapons of a specified Weapon Class in the weapons D/B"},
          {"Find Unused Weapons", "Find all Weapons which are unused"},
          {"Scratchpad", "Use as you like - e.g. for a to-do list"},
      };
      const QString tab = tabs->tabText(tabs->currentIndex());
      // A title that is not in the table, such as the outer "Unit Checks", leaves the status bar
      // as it is.
      for (const auto& [name, status] : kStatus) {
        if (tab == name) StatusBar1->showMessage(status);
      }
      // Refilling on each visit picks up edits made in the main window since the last one, and
      // puts the selection back on the first row. The broken link, formation date and platoon
      // checks are missing here because they run only from their buttons.
      if (tab == "Template Unit Finder") Fill(ListBoxUnits, TemplateUnitRows());
      if (tab == "Platoon Finder") Fill(ListBoxPlatoons, PlatoonRows());
      if (tab == "Company Finder") Fill(ListBoxCompanies, CompanyRows());
      if (tab == "X3 Dates Check") X3DatesClick();
      if (tab == "Find Foreign Units") Show(Memo6, ForeignUnitsReport());
      if (tab == "Find Orphan Unit Classes") {
        Show(Memo12, OrphanClassesReport([this](const std::string& s) { Progress(s); }));
      }
      if (tab == "Bad Ammo") Show(Memo14, BadAmmoReport());
      if (tab == "Find Weapon Users*") Fill(ListBoxWpns1, WeaponRows());
      if (tab == "Weapons by Class*") Fill(ListBoxWpnsClasses, WeaponClassRows());
      if (tab == "Find Unused Weapons") UnusedWeaponsClick();
    });
  };
  // Connected only now, after every page has been added.
  tabStatus(PageControl1);
  tabStatus(PageControlUnits);
  tabStatus(PageControlwpns);
  tabStatus(PageControlMain);
  // A text edit receives its mouse events on its viewport, so the filter goes there and not on the
  // memo. The same four memos are named in eventFilter and ReportLineClick; a further clickable
  // report needs an entry in all three places.
  for (QPlainTextEdit* memo : {Memo2, MemoFoundUnits, Memo8, Memo9}) {
    memo->viewport()->installEventFilter(this);
  }
}

// Passed to the longer checks as their progress callback. Without processEvents the status bar
// would not repaint until the check returned. It also delivers waiting clicks, so other handlers
// can run in the middle of a check.
void TFormFormSearch::Progress(const std::string& status) {
  StatusBar1->showMessage(QString::fromStdString(status));
  QApplication::processEvents();
}

// Fills what the tab handler cannot be relied on for: a page that is already current sends no
// currentChanged, and the two unit class lists are filled nowhere else. The orphan, ammo, X3 and
// unused weapon reports are left for when their tabs are opened.
void TFormFormSearch::Refresh() {
  Fill(ListBox1, UnitClassRows());
  Fill(ListBoxIndUnitFind, UnitClassRows());
  Memo2->clear();
  // Matches the first row, which Fill has just selected in ListBox1.
  SelectedClass = 0;
  Fill(ListBoxUnits, TemplateUnitRows());
  Fill(ListBoxPlatoons, PlatoonRows());
  Fill(ListBoxCompanies, CompanyRows());
  Show(Memo6, ForeignUnitsReport());
  Fill(ListBoxWpns1, WeaponRows());
  Fill(ListBoxWpnsClasses, WeaponClassRows());
}

// Runs at each showing, so the lists follow the data then in memory.
void TFormFormSearch::showEvent(QShowEvent* event) {
  main_->DbCheckOpen = true;
  main_->Findform->setEnabled(false);
  Refresh();
  QDialog::showEvent(event);
}

// The find form is enabled again only if an OOB is loaded; with none it stays disabled.
void TFormFormSearch::closeEvent(QCloseEvent* event) {
  main_->DbCheckOpen = false;
  main_->Findform->setEnabled(gOobLoaded);
  QDialog::closeEvent(event);
}

// Unit classes count from 0, so the row is the class number itself. The unit, platoon, company,
// weapon and weapon class lists count from 1 and add one to the row.
void TFormFormSearch::ListBox1Click() {
  SelectedClass = ListBox1->currentRow();
  Show(Memo2, UnitClassReport(SelectedClass));
}
void TFormFormSearch::ListBoxIndUnitFindClick() {
  Show(MemoFoundUnits, FindUnitsOfClass(ListBoxIndUnitFind->currentRow()));
}
void TFormFormSearch::ListBoxUnitsClick() {
  ReportLines lines = TemplateUnitReport(ListBoxUnits->currentRow() + 1);
  // An empty result leaves the previous report on display.
  if (!lines.empty()) Show(Memo4, lines);
}
void TFormFormSearch::ListBoxPlatoonsClick() {
  QListWidgetItem* item = ListBoxPlatoons->currentItem();
  // Rows marked invalid are ignored and the last report stays. They still have to be in the list,
  // because the row gives the record number: row 4 is platoon 5, and a row left out would shift
  // all those after it.
  if (item == nullptr || item->text().contains("*INVALID*")) return;
  Show(Memo1, PlatoonReport(ListBoxPlatoons->currentRow() + 1));
}
void TFormFormSearch::ListBoxCompaniesClick() {
  QListWidgetItem* item = ListBoxCompanies->currentItem();
  if (item == nullptr || item->text().contains("*INVALID*")) return;
  Show(Memo5, CompanyReport(ListBoxCompanies->currentRow() + 1));
}
void TFormFormSearch::ListBoxWpns1Click() {
  const int w = ListBoxWpns1->currentRow() + 1;
  // With no current row, -1 + 1 gives 0, and the test for w < 1 stops before the array is read.
  // Weapon slots whose name is blank after trimming are skipped as well.
  if (w < 1 || TrimOobName(gOobData.weapons[static_cast<std::size_t>(w)].name).empty()) return;
  Show(Memo8, WeaponUsersReport(w));
}
void TFormFormSearch::ListBoxWpnsClassesClick() {
  Show(Memo9, WeaponsOfClassReport(ListBoxWpnsClasses->currentRow() + 1));
}
void TFormFormSearch::BrokenLinksClick() {
  // The report function receives the time as finished text, so the form of the date is decided
  // here.
  Show(Memo3, BrokenLinksReport(
                  QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss").toStdString()));
}
void TFormFormSearch::X3DatesClick() {
  Show(Memo7, X3DatesReport());
}
void TFormFormSearch::FormationDateCheckClick() {
  Show(Memo10, FormationDateCheck([this](const std::string& s) { Progress(s); }));
}
void TFormFormSearch::PlatoonCheckClick() {
  Show(Memo11, PlatoonInPlatoonCheck([this](const std::string& s) { Progress(s); }));
}
void TFormFormSearch::UnusedWeaponsClick() {
  Show(Memo13, UnusedWeaponsReport([this](const std::string& s) { Progress(s); }));
}
// The question about the selection is asked only if there is one; any answer but Yes prints the
// whole scratchpad. It comes before the print dialog, and cancelling that dialog prints nothing.
void TFormFormSearch::SpeedButtonPrintClick() {
  const QTextCursor cursor = MemoScratch->textCursor();
  QString text = MemoScratch->toPlainText();
  if (cursor.hasSelection() &&
      msgbox::Show(msgbox::Kind::kConfirmation, "Print Selection", "Print Selected text Only?",
                   msgbox::Buttons::kYesNo) == msgbox::Answer::kYes) {
    // A selection ends its lines with paragraph separators.
    text = cursor.selectedText();
    // Both separators must become line feeds, or the selection would reach ScratchpadPrintLines
    // without the line breaks that the full text has.
    text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
  }
  if (!PrintDialog1 || !PrintDialog1(&Printer)) return;
  PrintLines(&Printer, PrinterFont, ScratchpadPrintLines(text.toStdString()));
}

void TFormFormSearch::SpeedButtonprinterfontClick() {
  // The dialog works on a copy, so PrinterFont and the button caption change together or not at
  // all.
  QFont font = PrinterFont;
  if (!FontDialog1 || !FontDialog1(&font)) return;
  PrinterFont = font;
  SpeedButtonprinterfont->setText(FontCaption(PrinterFont));
}

void TFormFormSearch::BitBtnUnusedWeponDeleteClick() {
  ReportLines lines = ClearUnusedWeapons();
  if (lines.empty()) return;
  // Appended below the list of unused weapons, which stays readable above the result.
  for (const std::string& l : lines) Memo13->appendPlainText(QString::fromStdString(l));
}

// Turns a clicked report line into a record on the main form; a line that yields no number does
// nothing. The memo decides the kind of record: units for found units and weapon users, weapons
// for the class list, formations for the unit class report. Numbers are held to the range of their
// page, so a weapon number of 300 would open 249 and 0 would open 1.
void TFormFormSearch::ReportLineClick(QPlainTextEdit* memo, int line) {
  std::optional<int> number = ReportLineNumber(Lines(memo), line);
  if (!number) return;
  if (memo == MemoFoundUnits || memo == Memo8) {
    main_->ShowRecord(kPageUnits, std::min(*number, 999));
  } else if (memo == Memo9) {
    main_->ShowRecord(kPageWeapons, std::clamp(*number, 1, 249));
  } else if (memo == Memo2) {
    main_->ShowRecord(kPageFormations, std::clamp(*number, 1, 999));
  }
}

bool TFormFormSearch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    for (QPlainTextEdit* memo : {Memo2, MemoFoundUnits, Memo8, Memo9}) {
      if (watched == memo->viewport()) {
        // The event position is relative to the viewport, which is what cursorForPosition expects.
        // blockNumber counts from 0, the same as the index into Lines.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        ReportLineClick(memo, memo->cursorForPosition(at).blockNumber());
      }
    }
  }
  // The release is passed on, not swallowed, so the memo still finishes its own mouse handling,
  // such as selecting text.
  return QDialog::eventFilter(watched, event);
}
