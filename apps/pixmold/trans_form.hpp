// "Shp Transfer": the transfer form. Each complete row of the script grid copies an image of a
// file in "source" over an image of a file in "dest" (both beside the program).
#pragma once

#include <QWidget>

#include "sprites/transfer_script.hpp"

class QCheckBox;
class QLabel;
class QTableWidget;

class TTransForm : public QWidget {
  Q_OBJECT
 public:
  explicit TTransForm(QWidget* parent = nullptr);

  // Handlers.
  void TransBtnClick();
  void PaletteBtnClick();
  void LoadScriptBtnClick();
  void SaveScriptBtnClick();

  QTableWidget* TransGrid() const { return TransGrid_; }
  // The grid as a script (row 0 the headers) and back.
  sprites::TransferScript Script() const;
  void SetScript(const sprites::TransferScript& script);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTableWidget* TransGrid_ = nullptr;
  QCheckBox* AutoModeCB = nullptr;
  QCheckBox* TwoPalCB = nullptr;
  QLabel* FromLbl = nullptr;
  QLabel* ToLbl = nullptr;
  QLabel* PaletteLbl = nullptr;
  QString kept_;  // the cell text Ctrl+C keeps for Ctrl+V
};
