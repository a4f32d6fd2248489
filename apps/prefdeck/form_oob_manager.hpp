// "OOB Manager": copies the default or a custom OOB set over the game's OOB files.
#pragma once

#include <QDialog>
#include <filesystem>

#include "launcher/logic/oob_set_manager.hpp"

class QLineEdit;
class QListWidget;
class QPushButton;

class TFormOOBManager : public QDialog {
  Q_OBJECT
 public:
  TFormOOBManager(std::filesystem::path installFolder, QWidget* parent = nullptr);

  OobSetManager& manager() { return manager_; }

  void FormShow();
  void FormClose();
  void BitBtnInstallClick();
  void BitBtnCancelClick();
  void ActionRestoreDefaultOOBS();
  void ActionPickFolder();

 protected:
  void showEvent(QShowEvent* event) override;
  // Common exit of accept() and reject(); it runs FormClose before the base class.
  void done(int result) override;

 private:
  void ShowFiles();

  // Must stay declared before manager_: members are built in declaration order, and the
  // constructor copies the folder into this one before moving it into the manager.
  std::filesystem::path install_;
  OobSetManager manager_;
  QLineEdit* EditSource;
  QListWidget* ListFiles;
  QPushButton* BitBtnInstall;
};
