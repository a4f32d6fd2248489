// "WinVtQor Game Options": the launcher's main form. Every control writes its key of the game
// configuration file the moment it changes; there is no OK or Apply step.
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "launcher/config/game_config.hpp"
#include "launcher/logic/program_starts.hpp"

// Forward declarations are enough here because the class holds these types only through pointers;
// code that calls into one of them has to include its header.
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TFormNationPick;
class TFormOOBManager;
class TFormPickDate;

// Main builds the form on its stack, with the folder of the running program as the install folder,
// and makes it the message sink's parent before showing it.
class TFormGCP : public QMainWindow {
  Q_OBJECT
 public:
  // `desktopWidth` is the width of the screen the launcher runs on (the 640-wide rule).
  TFormGCP(std::filesystem::path installFolder, game_config::OsKind os, int desktopWidth,
           QWidget* parent = nullptr);
  ~TFormGCP() override;

  // Dereferences the optional without a check, so call it only once config_ holds a value; the
  // reference must not outlive the form.
  const game_config::LauncherConfig& config() const { return *config_; }
  // The pointer starts out null, so the result is usable only after the form has assigned it; the
  // same goes for oobManager().
  TFormNationPick* nationPicker() const { return nationPick_; }
  TFormOOBManager* oobManager() const { return oobManager_; }

  void FormCreate();
  void FormShow();

  // Handlers.
  void SpeedButtonScreenWidthClick();
  void SpeedButtonPlayerOneClick();
  void SpeedButtonPlayerTwoClick();
  void SpeedButtonYrMonthClick();
  void ActionSetDefaults();
  void ActionPlayAGame();
  void ActionExit();
  void ActionRunMapEditor();
  void ActionRunMapViewer();  // the cost calculator
  void ActionManageCustomOOBSets();
  void ActionOpenPBEMDir();
  void ActionOpenTourneyGames();
  void ActionGameGuide();
  void ActionRunUnitEditor();
  void ActionUnitEditorHelp();
  void ActionRunScenarioUtility();
  void ActionRunCampaignUtility();
  void ActionOpenPublisherPage();
  void ActionOpenDiscussionGroup();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* MakePage(const char* name, const char* picture);
  QPushButton* MakeButton(QWidget* page, const char* objectName, const QString& caption,
                          const char* hint);
  void BuildMainPage(QWidget* page);
  void BuildMiscPage(QWidget* page);
  void BuildUtilitiesPage(QWidget* page);
  void BuildHelpPage(QWidget* page);
  void AddToggle(QWidget* page, const char* objectName, game_config::ConfigKey key,
                 const char* hint);
  void AddNumberBox(QWidget* page, const char* objectName, game_config::ConfigKey key);
  void Set(game_config::ConfigKey key, int value);
  void ReportWriteError(const std::string& error);
  void ApplySixFortyRule();
  void PickNation(game_config::ConfigKey key);
  void Start(LauncherTarget target);
  void Refresh();

  std::filesystem::path install_;
  game_config::OsKind os_;
  // Main supplies the width of the primary screen's geometry, or 1024 when there is no primary
  // screen.
  int desktopWidth_;
  std::string programFiles_;
  // Starts empty, so the form's other members can be constructed before a configuration exists.
  std::optional<game_config::LauncherConfig> config_;
  bool writeErrorShown_ = false;

  QTabWidget* PageControl1 = nullptr;
  QLabel* LabelWindows = nullptr;
  // A map keyed by configuration key holds at most one button for a key; numberBoxes_ follows the
  // same scheme.
  std::map<game_config::ConfigKey, QPushButton*> valueButtons_;
  std::map<game_config::ConfigKey, QLineEdit*> numberBoxes_;
  TFormNationPick* nationPick_ = nullptr;
  TFormPickDate* pickDate_ = nullptr;
  TFormOOBManager* oobManager_ = nullptr;
};
