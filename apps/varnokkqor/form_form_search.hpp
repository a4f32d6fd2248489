// TFormFormSearch, the database checking window: formation, unit and weapon reports over the
// loaded OOB, and a scratchpad. Shown beside the main window; a click on a numbered line of four
// of the reports makes the main window show that record.
#pragma once

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <functional>

#include "uniteditor/database_checks.hpp"

class TSDIAppForm;

class TFormFormSearch : public QDialog {
  Q_OBJECT

 public:
  explicit TFormFormSearch(TSDIAppForm* mainForm);

  // Rebuilds the lists and the reports FormShow rebuilds.
  void Refresh();
  void ListBox1Click();
  void ListBoxIndUnitFindClick();
  void ListBoxUnitsClick();
  void ListBoxPlatoonsClick();
  void ListBoxCompaniesClick();
  void ListBoxWpns1Click();
  void ListBoxWpnsClassesClick();
  void BrokenLinksClick();
  void X3DatesClick();
  void FormationDateCheckClick();
  void PlatoonCheckClick();
  void UnusedWeaponsClick();
  void BitBtnUnusedWeponDeleteClick();
  // A click on line `line` of a report that jumps to its record.
  void ReportLineClick(QPlainTextEdit* memo, int line);
  // Prints the scratchpad (or its selection, when the user says so) in the printer font.
  void SpeedButtonPrintClick();
  // The font dialog for the printer font; the button's caption names the font chosen.
  void SpeedButtonprinterfontClick();

  QTabWidget* PageControlMain;
  QTabWidget* PageControl1;
  QTabWidget* PageControlUnits;
  QTabWidget* PageControlwpns;
  QStatusBar* StatusBar1;
  QListWidget* ListBox1;
  QListWidget* ListBoxIndUnitFind;
  QListWidget* ListBoxUnits;
  QListWidget* ListBoxPlatoons;
  QListWidget* ListBoxCompanies;
  QListWidget* ListBoxWpns1;
  QListWidget* ListBoxWpnsClasses;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;
  QPlainTextEdit* Memo3;
  QPlainTextEdit* Memo4;
  QPlainTextEdit* Memo5;
  QPlainTextEdit* Memo6;
  QPlainTextEdit* Memo7;
  QPlainTextEdit* Memo8;
  QPlainTextEdit* Memo9;
  QPlainTextEdit* Memo10;
  QPlainTextEdit* Memo11;
  QPlainTextEdit* Memo12;
  QPlainTextEdit* Memo13;
  QPlainTextEdit* Memo14;
  QPlainTextEdit* MemoFoundUnits;
  QPlainTextEdit* MemoScratch;
  QPushButton* SpeedButtonPrint;
  QPushButton* SpeedButtonprinterfont;
  QFont PrinterFont;
  QPrinter Printer;
  // The print and font dialogs: true when the user confirms (the printer or font then holds the
  // choice). Tests replace them.
  std::function<bool(QPrinter*)> PrintDialog1;
  std::function<bool(QFont*)> FontDialog1;
  int SelectedClass = 0;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Progress(const std::string& status);
  TSDIAppForm* main_;
};
