// TPickForm, the pick list: the codes of one kind with their names; returns the chosen code.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <optional>

class TPickForm : public QDialog {
  Q_OBJECT

 public:
  explicit TPickForm(QWidget* parent = nullptr);

  // The chosen code; -2 when cancelled; 0 for a row marked invalid.
  int PickFromList(int kind);
  void FillPickList(int kind);

  // Tests answer the dialog instead of showing it: the row chosen, or nothing for Cancel.
  std::function<std::optional<int>(TPickForm&)> answer;

  QListWidget* ListBox1;
  QPushButton* OKBtn;
  QPushButton* BitBtn1;
  int PickListKind = 0;
};
