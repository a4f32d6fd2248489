// TSDIAppForm, the editor's main window: the tool bar, the five pages (Units, Weapons,
// Formations, Info, Load/Save), the status bar and the File and Help menus, over the main
// window's logic (uniteditor/main_window.hpp).
#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "apps/varnokkqor/page_view.hpp"
#include "uniteditor/main_window.hpp"

class TPickForm;
class TFormSandR;
class TFormDeleteAll;
class TRenatDlg;
class TPasterDlg;
class TFormFormSearch;
class TFormColour;
class TLBMBrowseForm;
class TmyAboutBox;

class TSDIAppForm : public QMainWindow {
  Q_OBJECT

 public:
  // `programFolder` holds VnQor.ini and the help file; the data root is taken from
  // `currentFolder`.
  TSDIAppForm(const std::filesystem::path& programFolder,
              const std::filesystem::path& currentFolder, QWidget* parent = nullptr);
  ~TSDIAppForm() override;

  MainWindowLogic& logic() { return logic_; }

  // The folder chooser (the folder list with its drive box); tests answer it.
  std::function<std::optional<std::string>()> chooseFolder;

  // Handlers, named after their controls.
  void KobListBoxDblClick();
  void DirectoryListBox1Change(const std::string& folder);
  void ViewerChange();
  void CommitButtonClick();
  void RestoreButtonClick();
  void EraseButtonClick();
  void SpeedButton_MoveClick();
  void Fwd1BtnClick(bool right);
  void Back1BtnClick(bool right);
  void CopyButtonClick();
  void PasteButtonClick();
  void SpeedButtonFindClick();
  void SpeedButtonSandRClick();
  void SaveBtnClick();
  void SaveCurrentFileClick();
  void SaveAsBtnClick();
  void ExportBtnClick();
  void DeleteAllMarkedClick();
  void ResetAllIconsClick();
  void Renationalise1Click();
  void ReclassifyClick();
  void FindformClick();
  void ChangeTransparentColourClick();
  void LBMPickButtonClick();
  void DumpIconBitmaps();
  void Button1Click();
  // Shows the current record's page again (the database check window's jumps).
  void ShowRecord(EditorPage page, int slot);

  // Controls the Parts name.
  QTabWidget* Viewer;
  QWidget* Units;
  QWidget* Weapons;
  QWidget* Formations;
  QWidget* Info;
  QWidget* Load;
  QListWidget* KobListBox;
  QListWidget* UnitListBox;
  QListWidget* wpnlistbox;
  QListWidget* FormationListBox;
  QLabel* FolderLabel;
  QPushButton* DirectoryListBox1;
  QPushButton* OpenBtn;
  QPushButton* SaveBtn;
  QPushButton* SaveAsBtn;
  QPushButton* ExportBtn;
  QPushButton* Button1;
  QPushButton* ExitButton;
  QToolButton* EraseButton;
  QToolButton* CopyButton;
  QToolButton* PasteButton;
  QToolButton* SpeedButton_Move;
  QToolButton* Back1Btn;
  QToolButton* Fwd1Btn;
  QToolButton* RestoreButton;
  QToolButton* CommitButton;
  QComboBox* EditFind;
  QToolButton* SpeedButtonFind;
  QToolButton* SpeedButtonSandR;
  QAction* SaveCurrentFile;
  QAction* WriteCsvFiles;
  QAction* Reclassify1;
  QAction* Renationalise1;
  QAction* ResetAllIcons;
  QAction* SaveFileAs;
  QAction* ChangeTransparentColour;
  QAction* Findform;
  QAction* DeleteAllMarked;
  QAction* DumpIcons;
  PageView* UnitPage;
  PageView* WeaponPage;
  PageView* FormationPage;
  PageView* InfoPage;
  // The pick buttons of the Formations page.
  QToolButton* FormPickNationBtn;
  QToolButton* FormCatPickBtn;
  QToolButton* FormTypePickBtn;
  QToolButton* FormSlot1PickBtn;
  QToolButton* FormSlot2PickBtn;
  QToolButton* FormSlot3PickBtn;
  QToolButton* FormSlot4PickBtn;
  QToolButton* FormSlot5PickBtn;
  QToolButton* FormSlot6PickBtn;
  QToolButton* FormSlot7PickBtn;
  QToolButton* FormSlot8PickBtn;
  QToolButton* FormSlot9PickBtn;
  QToolButton* FormSlot10PickBtn;
  QLabel* HullImage;
  QLabel* TurretImage;
  QLabel* BigImage;
  QLabel* LBMImage;

  bool DbCheckOpen = false;  // the database check window is shown

  TPickForm* PickForm;
  TFormSandR* FormSandR;
  TFormDeleteAll* FormDeleteAll;
  TRenatDlg* RenatDlg;
  TPasterDlg* PasterDlg;
  TFormFormSearch* FormFormSearch;
  TFormColour* FormColour;
  TLBMBrowseForm* LBMBrowseForm;
  TmyAboutBox* AboutBox;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildToolBar();
  void BuildMenus();
  void BuildLoadPage();
  void BuildUnitsPage();
  void BuildWeaponsPage();
  void BuildFormationsPage();
  void BuildInfoPage();
  void SetLoadedState(bool loaded);
  // Shows the logic's state: caption, status, buttons, the current page and its list row.
  void ShowState();
  void FillList(QListWidget* list, RecordList kind);
  void ShowPictures();
  void ShowNationList();
  int PickFromList(int kind);

  MainWindowLogic logic_;
  QSize minimumSize_;
  bool updating_ = false;
};
