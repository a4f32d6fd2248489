// "Pick Nation": the nation picker behind the two pairing buttons.
#pragma once

#include <QDialog>

#include "launcher/logic/nation_table.hpp"

class QListWidget;
class QListWidgetItem;

class TFormNationPick : public QDialog {
  Q_OBJECT
 public:
  explicit TFormNationPick(QWidget* parent = nullptr);

  NationTable& table() { return table_; }
  // Clears the list and adds every used nation, sorted by name.
  void FillList();
  // The nation chosen, -1 for none.
  int selection() const { return selection_; }

  void FormShow();
  void ListView1Click();
  void ListView1DblClick();
  void BitBtnCancelClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  NationTable table_;
  QListWidget* ListView1;
  int selection_ = -1;
};
