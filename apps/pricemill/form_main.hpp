// Pricemill's one window: the loaded OOB file's name and title, the buttons, the cost and weapon
// value pages and the status bar. Every rule lives in pricing::CostCalculator; the form shows its
// grids and forwards the buttons.
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <string>

#include "calculators/cost_calculator.hpp"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TFormMain : public QMainWindow {
  Q_OBJECT
 public:
  // A figure with more than two decimals as a cell shows it: rounded to two, trailing zeros
  // dropped.
  static QString CellDisplayText(const QString& text);
  // `programFolder` holds the debug log; `settingsFile` is the program's INI file.
  TFormMain(std::filesystem::path programFolder, std::filesystem::path settingsFile,
            QWidget* parent = nullptr);

  void FormCreate();
  void BitBtnLoadOBClick();
  void BitBtnReCalcClick();
  void BitBtnWriteOOBClick();
  void BitBtnBatchCalcClick();
  void BitBtnFindClick();
  void BitBtnExitClick();

  // The open dialog; the tests replace it. Answers the chosen file, or an empty path.
  std::function<std::filesystem::path(int filterIndex, const std::filesystem::path& folder)>
      chooseFile;

  pricing::CostCalculator& calculator() { return calc_; }
  QTableWidget* StringGridCosts = nullptr;
  QTableWidget* StringGridWpns = nullptr;
  QTableWidget* StringGridScales = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QLineEdit* EditOBFileName = nullptr;
  QLineEdit* EditOBInfo = nullptr;
  QLineEdit* EditFindUnit = nullptr;
  QLineEdit* EditMultiplier = nullptr;
  QPushButton* BitBtnReCalc = nullptr;
  QPushButton* BitBtnWriteOOB = nullptr;
  QPushButton* BitBtnLoadOB = nullptr;
  QPushButton* BitBtnBatchCalc = nullptr;
  QPushButton* BitBtnExit = nullptr;
  QPushButton* BitBtnFind = nullptr;
  QLabel* StatusText = nullptr;
  QProgressBar* BatchProgress = nullptr;

 private:
  void ShowState();
  void ShowGrid(QTableWidget* table, const pricing::TextGrid& grid);
  void AfterLoad();

  pricing::CostCalculator calc_;
  std::filesystem::path settingsFile_;
};
