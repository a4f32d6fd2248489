// TPasterDlg, the copy/paste dialog between the pages and the transfer buffers.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "uniteditor/paste_transfer.hpp"

class TPasterDlg : public QDialog {
  Q_OBJECT

 public:
  // Modal results besides Cancel (0).
  static constexpr int kResultOk = 1;
  static constexpr int kResultAll = 2;
  static constexpr int kResultYes = 3;

  explicit TPasterDlg(QWidget* parent = nullptr);

  // SetupForWeapons, SetupForUnits, SetupForFormations, then RefreshSlotList.
  void Setup(BufferKind kind, BufferOperation operation);
  void RefreshSlotList();
  void OKBtnClick();
  void CopyAllBtnClick();
  void BitBtnclrPasteClick();

  // Tests answer the dialog instead of showing it (called with the dialog set up).
  std::function<int(TPasterDlg&)> answer;
  int exec() override;

  PasterLogic logic;
  QLabel* LabelStatus;
  QListWidget* ListBox1;
  QCheckBox* CheckBoxPasteArmour;
  QCheckBox* CheckBoxPasteAsnation;
  QCheckBox* CheckBoxKeepdates;
  QCheckBox* CheckBoxKeepWeapons;
  QCheckBox* CheckBoxKeepIcons;
  QCheckBox* CheckBoxKeepUnitClass;
  QCheckBox* CheckBoxPasteOnlyIconData;
  QPushButton* OKbtn;
  QPushButton* CancelBtn;
  QPushButton* CopyAllBtn;
  QPushButton* BitBtnclrPaste;
  QPushButton* ImpBtn;
  QPushButton* ExpBtn;

 private:
  void ShowOptions();
};
