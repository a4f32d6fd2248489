// TorvelinQor's main form: the slot lists and renumbering, the unit report of the loaded
// scenario with its edits and Save, and the two database tabs. The work is done by the
// scenutil library; this form shows its results and reads the user's edits.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "scenutil/scenario_db.hpp"
#include "scenutil/unit_report.hpp"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TFormRenationalise;
class TFormScenRenameUnits;
class TFormScenarioData;
class TFormSort;
class TFormTextList;
class TFormFormeditor;
class TFormSearchIcon;
class TFormLeaderRandom;
class TFormCUD;

class TFormScenutilMain : public QWidget {
  Q_OBJECT
 public:
  // `database` is the SQLite file of the tables (the program folder's in the program).
  explicit TFormScenutilMain(const std::string& database, QWidget* parent = nullptr);
  ~TFormScenutilMain() override;

  // Scenario Fixer tab.
  void FillScenarioNameList();
  void ListBoxScennamesClick();
  void ButtonTestClick();  // Load
  void SelectAndLoad(int slot);
  void SpeedButtonSaveClick();
  void SpeedButton1Click();  // name search
  void SpeedButtonEditClick();
  void SpeedButtonRenameClick();
  void SpeedButtonScenariodataClick();
  void SpeedButtonproblemListClick();
  void SpeedButtonCUDClick();
  void BitBtnCloseClick();
  void ScanAllScenariosForProblems();
  void WriteAllUnitReportsCsv();
  // Renumber tab.
  void FillRenumberLists();
  void SpeedButtonDeleteScenarioClick();
  void SpeedButtonMoveScenClick();
  void SpeedButtonCopyScenClick();
  // Sort and SQL tabs.
  void PageControl1Change(int index);
  void ButtonCreatetablesClick();
  void BitBtnTableCreateClick();
  void ButtonSortClick();
  void ButtonRunSQLClick();
  void ButtonScenarioSearchClick();
  void ButtonSQL2Click();
  void ButtonLoadSQLClick();
  void GridToCsv(QTableWidget* grid);

  int LoadedSlot = -1;
  int SourceSlot = -1;
  int TargetSlot = -1;
  int NameSearchRow = 0;

  QTabWidget* PageControl1 = nullptr;
  QLabel* Label6 = nullptr;
  QListWidget* ListViewMoveSource = nullptr;
  QListWidget* ListViewMoveTarget = nullptr;
  QLabel* PanelSourceScenario = nullptr;
  QLabel* PaneltargetSlot = nullptr;
  QListWidget* ListBoxScennames = nullptr;
  QLabel* LabelSelected = nullptr;
  QLabel* LabelLoaded = nullptr;
  QLabel* LabelNat1Name = nullptr;
  QLabel* LabelNat2Name = nullptr;
  QLabel* LabelBattleDate = nullptr;
  QLabel* LabelLength = nullptr;
  QLabel* LabelProblem = nullptr;
  QPushButton* ButtonTest = nullptr;
  QPushButton* SpeedButtonEdit = nullptr;
  QPushButton* SpeedButtonRename = nullptr;
  QPushButton* SpeedButtonScenariodata = nullptr;
  QPushButton* SpeedButtonSave = nullptr;
  QPushButton* SpeedButtonproblemList = nullptr;
  QLineEdit* EditNameSearch = nullptr;
  QLineEdit* EditScenarioName = nullptr;
  QTableWidget* StringGridReport = nullptr;
  QPlainTextEdit* MemoSQL = nullptr;
  QPlainTextEdit* MemoSQL2 = nullptr;
  QLineEdit* EditSearch = nullptr;
  QLabel* Label7 = nullptr;
  QTableWidget* DBGrid1 = nullptr;
  QTableWidget* DBGrid2 = nullptr;

  TFormRenationalise* FormRenationalise = nullptr;
  TFormScenRenameUnits* FormScenRenameUnits = nullptr;
  TFormScenarioData* FormScenarioData = nullptr;
  TFormSort* FormSort = nullptr;
  TFormTextList* FormScenErrorList = nullptr;
  TFormTextList* FormListProblemUnits = nullptr;
  TFormLeaderRandom* FormLeaderRandom = nullptr;
  TFormFormeditor* FormFormeditor = nullptr;
  TFormSearchIcon* FormSearchIcon = nullptr;
  QPushButton* SpeedButtonScenFormationEdit = nullptr;
  QPushButton* SpeedButtonIconSearch = nullptr;
  QPushButton* SpeedButtonRandomLeaders = nullptr;
  TFormCUD* FormCUD = nullptr;
  QPushButton* SpeedButtonCUD = nullptr;

  scenutil::UnitReport& report() { return *report_; }
  scenutil::ScenarioDb& database() { return db_; }

 protected:
  void keyReleaseEvent(class QKeyEvent* event) override;

 private:
  QWidget* MakeRenumberTab();
  QWidget* MakeFixerTab();
  QWidget* MakeSortTab();
  QWidget* MakeSqlTab();
  void SetEditButtons(bool enabled);
  // The nations, battle date and length of the scenario in memory, in their labels.
  void ShowScenarioHeader();
  void ShowReport();
  void ReadReportEdits();
  void SetUnitReportHeaders();
  void FillUnitReport();
  bool RunQuery(const QString& sql, QTableWidget* grid);
  // After an all-slot loop: the slot loaded before it comes back, so Save writes where it shows.
  void RestoreLoadedSlot(int slot);
  void Process();

  std::unique_ptr<scenutil::UnitReport> report_;
  scenutil::ScenarioDb db_;
  bool query_running_ = false;  // a query runs on its worker thread
  std::string db_folder_;
  QPushButton* edit_buttons_[8] = {};
};
