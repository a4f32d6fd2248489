/*
 * Puts a dialog in front of manager_, which does the file work and holds the state shown here.
 * Each showing calls manager_.Show() and then ShowFiles, which copies the file names, the source
 * line and the Install state into the widgets; picking another set refreshes them the same way.
 * Install and restore close the dialog only when the manager returns true, and finishing the
 * dialog sets the working directory back to the install folder.
 */
#include "apps/prefdeck/form_oob_manager.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The folder is needed twice: install_ takes a copy first, then manager_ receives the moved
// original.
TFormOOBManager::TFormOOBManager(std::filesystem::path installFolder, QWidget* parent)
    : QDialog(parent), install_(installFolder), manager_(std::move(installFolder)) {
  setObjectName("FormOOBManager");
  setWindowTitle("OOB Manager");
  resize(620, 380);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* restore = new QPushButton("Restore Default OOBS", this);
  restore->setObjectName("BitBtnRestore");
  restore->setToolTip("Restore the OOB set to the factory default");
  auto* pick = new QPushButton("Pick Custom OOB Set", this);
  pick->setObjectName("BitBtnPick");
  pick->setToolTip("Select the custom OOB folder");
  BitBtnInstall = new QPushButton("Install", this);
  BitBtnInstall->setObjectName("BitBtnInstall");
  BitBtnInstall->setToolTip("INSTALL the selected custom OOB set to the game OOB folder");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("BitBtnCancel");
  cancel->setToolTip("Exit the OOB Manager");
  for (QPushButton* b : {restore, pick, BitBtnInstall, cancel}) top->addWidget(b);
  layout->addLayout(top);
  EditSource = new QLineEdit(this);
  EditSource->setObjectName("EditSource");
  EditSource->setReadOnly(true);
  layout->addWidget(EditSource);
  ListFiles = new QListWidget(this);
  ListFiles->setObjectName("ListFiles");
  ListFiles->setFlow(QListView::TopToBottom);
  ListFiles->setWrapping(true);
  ListFiles->setResizeMode(QListView::Adjust);
  layout->addWidget(ListFiles);

  // The manager works on the GUI thread, so events are processed after each progress line;
  // otherwise the text would not be repainted until the whole operation ended. The callback
  // captures this, which holds because manager_ is a member of the dialog.
  manager_.onProgress = [this](const std::string& line) {
    EditSource->setText(QString::fromStdString(line));
    QApplication::processEvents();
  };
  connect(restore, &QPushButton::clicked, this, [this] { ActionRestoreDefaultOOBS(); });
  connect(pick, &QPushButton::clicked, this, [this] { ActionPickFolder(); });
  connect(BitBtnInstall, &QPushButton::clicked, this, [this] { BitBtnInstallClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { BitBtnCancelClick(); });
}

void TFormOOBManager::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// QDialog's accept() and reject() both end in done(), so overriding it runs FormClose whichever
// way the dialog finishes.
void TFormOOBManager::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TFormOOBManager::ShowFiles() {
  ListFiles->clear();
  for (const std::string& name : manager_.files()) ListFiles->addItem(QString::fromStdString(name));
  EditSource->setText(QString::fromStdString(manager_.sourceLine()));
  EditSource->setToolTip(EditSource->text());
  BitBtnInstall->setEnabled(manager_.installEnabled());
}

void TFormOOBManager::FormShow() {
  manager_.Show();
  ShowFiles();
}

void TFormOOBManager::FormClose() {
  std::error_code ec;
  // The error_code overload keeps a folder that cannot be entered from throwing while the dialog
  // closes; the result is dropped.
  std::filesystem::current_path(install_, ec);
}

void TFormOOBManager::BitBtnInstallClick() {
  // On false the dialog stays open, so the user can pick another set or cancel.
  if (manager_.Install()) accept();
}

void TFormOOBManager::BitBtnCancelClick() {
  reject();
}

void TFormOOBManager::ActionRestoreDefaultOOBS() {
  if (manager_.RestoreDefaults()) accept();
}

void TFormOOBManager::ActionPickFolder() {
  QFileDialog dialog(this, "Select OOB Set",
                     QString::fromStdString(manager_.customFolder().string()),
                     "OOB Files (*.obf *.OBF)");
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("obf");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // The user selects a file, not a folder, and the manager is given that file's full path.
  manager_.PickFolder(dialog.selectedFiles().first().toStdString());
  ShowFiles();
}
