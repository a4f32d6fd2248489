/*
 * Shows the game's settings on tabbed pages, stores each change at once and starts the game and
 * its tools. FormCreate opens config_, builds the pages and fills the nation table; valueButtons_
 * and numberBoxes_ then tie each setting's key to its widget. A click goes through Set, which
 * stores the value and calls Refresh, so the captions come from config_ and not from the click.
 * The launch buttons go through Start, which may also close the window. Failed writes all end in
 * ReportWriteError.
 */
#include "apps/prefdeck/form_gcp.hpp"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <cstdlib>

#include "apps/prefdeck/form_choose_resolution.hpp"
#include "apps/prefdeck/form_nation_pick.hpp"
#include "apps/prefdeck/form_oob_manager.hpp"
#include "apps/prefdeck/form_pick_date.hpp"
#include "apps/prefdeck/form_vista_directory_warning.hpp"
#include "apps/prefdeck/page_picture.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/profile/profile.hpp"

using game_config::ConfigKey;
using game_config::OsKind;

namespace {

// A string_view need not end in a zero byte, so the length is passed along with the pointer.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

QString OsLabel(OsKind os) {
  switch (os) {
    case OsKind::kWindowsXpOrEarlier:
      return "Windows XP or earlier";
    case OsKind::kWindowsVistaOr7:
      return "Windows Vista or Windows 7";
    case OsKind::kWindows8OrLater:
      return "Windows 8 or Greater";
    // Linux leaves the switch for the return below, which also serves any value outside the enum.
    case OsKind::kLinux:
      break;
  }
  return "Linux";
}

}  // namespace

TFormGCP::TFormGCP(std::filesystem::path installFolder, OsKind os, int desktopWidth,
                   QWidget* parent)
    : QMainWindow(parent),
      install_(std::move(installFolder)),
      os_(os),
      desktopWidth_(desktopWidth) {
  // Runs after the members above are set, since it needs the install folder and the system kind.
  FormCreate();
}

TFormGCP::~TFormGCP() = default;

// The order of the steps counts: the pages must exist before Refresh writes their captions, and
// the nation names must be loaded before it asks for the players' captions.
void TFormGCP::FormCreate() {
  setObjectName("FormGCP");
  setWindowTitle("WinVtQor Game Options");
  setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  // When the variable is missing programFiles_ stays empty, and FormShow then skips the folder
  // warning. Longer values are cut to 1023 characters.
  if (const char* pf = std::getenv("programfiles")) programFiles_ = std::string(pf).substr(0, 1023);

  nationPick_ = new TFormNationPick(this);
  pickDate_ = new TFormPickDate(this);
  oobManager_ = new TFormOOBManager(install_, this);

  // config_ is empty until this line; Start, Refresh and the button handlers all dereference it.
  config_.emplace(game_config::LauncherConfig::Open(install_, os_));

  // MakePage adds its page to this control, so the control comes first. The tabs appear in the
  // order of the calls, with Main at index 0.
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  setCentralWidget(PageControl1);
  BuildMainPage(MakePage("Main", "MCPPic.jpg"));
  BuildMiscPage(MakePage("Misc", "MCPPic1.jpg"));
  BuildUtilitiesPage(MakePage("Utilities", "MCPPic3.jpg"));
  BuildHelpPage(MakePage("Help", "MCPPic2.jpg"));

  profile::ProfileFile names =
      profile::ProfileFile::Load(files::ResolveIn(install_, "\\varnokk\\VnQor.ini"));
  // Entry n takes its name from key "obat" + n, so nation 7 is read from obat7. The ids start at
  // 1, which lets PickNation treat 0 as no choice.
  for (int n = 1; n <= 93; ++n) {
    nationPick_->table().AddEntry(
        n, true, names.GetString("NationNames", "obat" + std::to_string(n), "Unused"), n);
  }

  std::string error;
  // A failed start is reported, but the form still opens with the values config_ holds.
  if (!config_->Start(&error)) ReportWriteError(error);
  Refresh();
  PageControl1->setCurrentIndex(0);
  // Measured after Refresh, so that the size hint takes in the real captions. The window then has
  // at least 640 x 460 pixels and cannot be resized.
  setFixedSize(sizeHint().expandedTo(QSize(640, 460)));
}

// Returns a page without a layout; the Build method that receives it adds one. If the picture
// cannot be loaded, the page keeps its normal background and text colour.
QWidget* TFormGCP::MakePage(const char* name, const char* picture) {
  auto* page = new QWidget;
  page->setObjectName(QString("TabSheet") + name);
  QPixmap background = LoadPagePicture(
      files::ResolveIn(install_, std::string("\\game data\\pictures\\interface\\") + picture));
  if (!background.isNull()) {
    QPalette palette = page->palette();
    // A pixmap brush repeats its picture, so the picture is stretched to 640 x 430 first, giving
    // up its proportions.
    palette.setBrush(QPalette::Window, QBrush(background.scaled(640, 430, Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation)));
    // The pictures are dark: captions drawn on them are light.
    palette.setColor(QPalette::WindowText, QColor(235, 235, 220));
    page->setPalette(palette);
    // Without this a plain child widget does not paint its own Window brush, and the picture would
    // not appear.
    page->setAutoFillBackground(true);
  }
  PageControl1->addTab(page, name);
  return page;
}

// The button belongs to the page but is not placed; the caller puts it into the layout.
QPushButton* TFormGCP::MakeButton(QWidget* page, const char* objectName, const QString& caption,
                                  const char* hint) {
  auto* button = new QPushButton(caption, page);
  button->setObjectName(objectName);
  if (hint != nullptr) button->setToolTip(hint);
  return button;
}

// Creates the button without a caption, which Refresh fills in later, and registers it in
// valueButtons_, where the Build methods fetch it for the layout.
void TFormGCP::AddToggle(QWidget* page, const char* objectName, ConfigKey key, const char* hint) {
  QPushButton* button = MakeButton(page, objectName, {}, hint);
  valueButtons_[key] = button;
  connect(button, &QPushButton::clicked, this, [this, key] {
    if (key == ConfigKey::kVTBRangeCode) {
      // The range code has three values and steps 0, 1, 2 and back: (2 + 1) % 3 = 0. The other
      // toggles switch between 0 and 1.
      Set(key, (config_->value(key) + 1) % 3);
    } else {
      Set(key, config_->flag(key) ? 0 : 1);
    }
    // Set has already stored the new mode, so the rule is applied to the mode just chosen.
    if (key == ConfigKey::kLaunchInFullScreen) ApplySixFortyRule();
  });
}

void TFormGCP::AddNumberBox(QWidget* page, const char* objectName, ConfigKey key) {
  auto* box = new QLineEdit(page);
  box->setObjectName(objectName);
  box->setToolTip(Q(game_config::Spec(key).description));
  box->setMaximumWidth(80);
  numberBoxes_[key] = box;
  // textEdited comes only from the user's typing, not from setText, so the rewrites here and in
  // Refresh do not count as input.
  connect(box, &QLineEdit::textEdited, this, [this, key, box](const QString& text) {
    std::string error;
    // EnterNumber returns the number to display. If "007" is typed and it returns 7, the texts
    // differ and the box is rewritten as "7"; if they agree, the box and its cursor are left
    // alone.
    int shown = config_->EnterNumber(key, text.toStdString(), &error);
    if (!error.empty()) ReportWriteError(error);
    if (box->text() != QString::number(shown)) {
      // Keeps the rewrite from sending out any of the box's change signals.
      QSignalBlocker block(box);
      box->setText(QString::number(shown));
    }
  });
}

void TFormGCP::BuildMainPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  int row = 0;
  // The lambda captures row by reference, so a label lands in the row that is current at the call.
  // The last widget of each line moves on with row++.
  auto label = [&](const char* text) { grid->addWidget(new QLabel(text, page), row, 0); };
  label("Show Introduction");
  AddToggle(page, "SpeedButtonShowIntro", ConfigKey::kShowIntro, "Show the introductory screen");
  grid->addWidget(valueButtons_[ConfigKey::kShowIntro], row++, 1);
  label("Game Mode");
  AddToggle(page, "SpeedButtonFullScreen", ConfigKey::kLaunchInFullScreen,
            "Choose Full Screen or Windowed Mode");
  AddToggle(page, "SpeedButtonDirectX", ConfigKey::kUseDXInWindows,
            "Use DirectX or GDI Graphics when in Windowed Mode");
  grid->addWidget(valueButtons_[ConfigKey::kLaunchInFullScreen], row, 1);
  grid->addWidget(valueButtons_[ConfigKey::kUseDXInWindows], row++, 2);
  label("Screen/Window Size");
  QPushButton* width = MakeButton(page, "SpeedButtonScreenWidth", {}, "Choose  the Display size");
  // This button opens a picker instead of toggling, so it is built by hand, but it is registered
  // like the others so that Refresh can set its caption.
  valueButtons_[ConfigKey::kScreenWidth] = width;
  connect(width, &QPushButton::clicked, this, [this] { SpeedButtonScreenWidthClick(); });
  grid->addWidget(width, row++, 1);
  label("Default Battle Pairing");
  QPushButton* one = MakeButton(page, "SpeedButtonPlayerOne", {}, "Select Player One");
  QPushButton* two = MakeButton(page, "SpeedButtonPlayerTwo", {}, "Select Player Two");
  valueButtons_[ConfigKey::kVTBPlayer0] = one;
  valueButtons_[ConfigKey::kVTBPlayer1] = two;
  connect(one, &QPushButton::clicked, this, [this] { SpeedButtonPlayerOneClick(); });
  connect(two, &QPushButton::clicked, this, [this] { SpeedButtonPlayerTwoClick(); });
  grid->addWidget(one, row, 1);
  grid->addWidget(new QLabel("V", page), row, 2, Qt::AlignCenter);
  grid->addWidget(two, row++, 3);
  label("Battle Date");
  QPushButton* date = MakeButton(page, "SpeedButtonYrMonth", {}, "Select the Battle Date");
  valueButtons_[ConfigKey::kVTBScenarioMonth] = date;
  connect(date, &QPushButton::clicked, this, [this] { SpeedButtonYrMonthClick(); });
  grid->addWidget(date, row++, 1);
  // An empty row with stretch takes up the spare height and pushes Play and Exit to the bottom.
  grid->setRowStretch(row++, 1);
  QPushButton* play = MakeButton(page, "BitBtnPlay", "Play WinVtQor", nullptr);
  QPushButton* exit = MakeButton(page, "BitBtnExit", "Exit", nullptr);
  play->setMinimumHeight(48);
  exit->setMinimumHeight(48);
  connect(play, &QPushButton::clicked, this, [this] { ActionPlayAGame(); });
  connect(exit, &QPushButton::clicked, this, [this] { ActionExit(); });
  grid->addWidget(play, row, 0, 1, 2);
  grid->addWidget(exit, row++, 2, 1, 2);
  LabelWindows = new QLabel(OsLabel(os_), page);
  LabelWindows->setObjectName("LabelWindows");
  grid->addWidget(LabelWindows, row, 0, 1, 4);
}

// Both groups of settings come from tables, so a new one needs an entry here; a toggle also needs
// a line in Refresh for its caption.
void TFormGCP::BuildMiscPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  struct Box {
    const char* caption;
    const char* name;
    ConfigKey key;
    const char* unit;
  };
  const Box boxes[] = {
      {"Map Scroll Sensitivity Zone", "EditScrollSensitivity", ConfigKey::kScrollSensitivity,
       "Pixels"},
      {"Scroll Speed", "EditScrollSpeed", ConfigKey::kScrollSpeed, "Milliseconds"},
      {"Shotgun V-Hex%", "EditShotgun", ConfigKey::kVTBShotgunpercent, ""},
      {"Graphics Delay", "EditGraphDelay", ConfigKey::kGraphdelay, "Milliseconds"},
      {"Unit Move Delay", "EditUnitMoveDelay", ConfigKey::kUnitMoveDelay, "Milliseconds"},
      {"AI Advantage (% of points)", "EditAIAdjust", ConfigKey::kAIAdjustPercent, ""},
  };
  int row = 0;
  for (const Box& b : boxes) {
    // This call must come before the lookup below: operator[] on a key that is not registered
    // would insert a null pointer.
    AddNumberBox(page, b.name, b.key);
    grid->addWidget(new QLabel(b.caption, page), row, 0);
    grid->addWidget(numberBoxes_[b.key], row, 1);
    grid->addWidget(new QLabel(b.unit, page), row++, 2);
  }
  // AddNumberBox gave this box the setting's description as its tool tip; it is taken away again
  // here.
  numberBoxes_[ConfigKey::kAIAdjustPercent]->setToolTip({});
  struct Toggle {
    const char* caption;
    const char* name;
    ConfigKey key;
    const char* hint;
  };
  const Toggle toggles[] = {
      {"Show ID Numbers", "SpeedButtonShowIDNos", ConfigKey::kVTBShowIDNos,
       "This Game Debug Setting shows unit and formation IDs (Useful for error reporting)"},
      {"Show most ranges in ", "SpeedButtonRangeCode", ConfigKey::kVTBRangeCode, "Press to cycle "},
      {"Interface Mouse Click", "SpeedButtonInterfaceClick", ConfigKey::kVTBInterfaceClick,
       "When game sound is ON, Allow mouse click sound"},
      {"Use Large Font", "SpeedButtonLargeFont", ConfigKey::kUseLargeFont, nullptr},
      {"Check for Taskbar auto-hide", "SpeedButtonTaskbar", ConfigKey::kCheckForTaskbar, nullptr},
  };
  // The range code shares this path with the yes/no settings; AddToggle picks its three-step cycle
  // by key.
  for (const Toggle& t : toggles) {
    AddToggle(page, t.name, t.key, t.hint);
    grid->addWidget(new QLabel(t.caption, page), row, 0);
    grid->addWidget(valueButtons_[t.key], row++, 1);
  }
  QPushButton* reset =
      MakeButton(page, "BitBtnReset", "Reset Default Settings", "Rset to the default Settings");
  connect(reset, &QPushButton::clicked, this, [this] { ActionSetDefaults(); });
  grid->addWidget(reset, row, 0, 1, 2);
}

void TFormGCP::BuildUtilitiesPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  struct Item {
    const char* name;
    const char* caption;
    const char* hint;
    // A member function pointer lets one loop connect buttons that lead to different actions.
    void (TFormGCP::*handler)();
  };
  const Item items[] = {
      {"BitBtnManageOOBs", "Manage OOB Sets", "Use to load custom OOBS or to restore the defaults",
       &TFormGCP::ActionManageCustomOOBSets},
      {"BitBtnUnitEditor", "Varnokk OOB Editor", nullptr, &TFormGCP::ActionRunUnitEditor},
      {"BitBtnCostCalculator", "OOB Cost Calculator Utility", nullptr,
       &TFormGCP::ActionRunMapViewer},
      {"BitBtnMapEditor", "Extended Map Editor", nullptr, &TFormGCP::ActionRunMapEditor},
      {"BitBtnScenarioUtility", "Torvelin Scenario Utility", nullptr,
       &TFormGCP::ActionRunScenarioUtility},
      {"BitBtnCampaignUtility", "Kelmarsh Campaign Utility", nullptr,
       &TFormGCP::ActionRunCampaignUtility},
      {"BitBtnPBEM", "PBEM Games", "Open the PBEM Games directory with Windows Explorer",
       &TFormGCP::ActionOpenPBEMDir},
      {"BitBtnTournaments", "Tournament Games",
       "Open the Tournament Games directory with Windows Explorer.",
       &TFormGCP::ActionOpenTourneyGames},
  };
  int row = 0;
  for (const Item& item : items) {
    QPushButton* b = MakeButton(page, item.name, item.caption, item.hint);
    // The pointer is copied for the lambda because items is a local array, gone by the time a
    // button is clicked.
    auto handler = item.handler;
    connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    // Fills two columns from left to right: the sixth item, with row = 5, goes to grid row 2,
    // column 1.
    grid->addWidget(b, row / 2, row % 2);
    ++row;
  }
  grid->setRowStretch(row / 2 + 1, 1);
}

void TFormGCP::BuildHelpPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel("Game Documentation:", page), 0, 0);
  QPushButton* manual =
      MakeButton(page, "BitBtnManual", "Game Manual", "Read the Game Guide (User Manual) ");
  QPushButton* help =
      MakeButton(page, "BitBtnUnitEditorHelp", "Varnokk Help", "Read Varnokk's Help");
  grid->addWidget(manual, 1, 0);
  grid->addWidget(help, 1, 1);
  grid->addWidget(new QLabel("Links to Web Sites:", page), 2, 0);
  QPushButton* site = MakeButton(page, "BitBtnPublisher", "Flintwick Games WinVtQor Page", nullptr);
  QPushButton* forum = MakeButton(page, "BitBtnForum", "Discussion Group", nullptr);
  grid->addWidget(site, 3, 0);
  grid->addWidget(forum, 3, 1);
  // The stretch lies between the links and the version label, which keeps the label at the bottom
  // of the page.
  grid->setRowStretch(4, 1);
  grid->addWidget(new QLabel("Version : 26th March 2015", page), 5, 0);
  connect(manual, &QPushButton::clicked, this, [this] { ActionGameGuide(); });
  connect(help, &QPushButton::clicked, this, [this] { ActionUnitEditorHelp(); });
  connect(site, &QPushButton::clicked, this, [this] { ActionOpenPublisherPage(); });
  connect(forum, &QPushButton::clicked, this, [this] { ActionOpenDiscussionGroup(); });
}

// Rewrites every value button and number box from config_, so one changed setting also updates
// those that depend on it. Each key used here must have been registered by a Build method.
void TFormGCP::Refresh() {
  const auto& c = *config_;
  auto yesNo = [](bool on) { return on ? QString("Yes") : QString("No"); };
  auto onOff = [](bool on) { return on ? QString("On") : QString("Off"); };
  valueButtons_[ConfigKey::kShowIntro]->setText(yesNo(c.flag(ConfigKey::kShowIntro)));
  valueButtons_[ConfigKey::kLaunchInFullScreen]->setText(
      c.flag(ConfigKey::kLaunchInFullScreen) ? "Full Screen" : "Windowed");
  valueButtons_[ConfigKey::kUseDXInWindows]->setText(c.flag(ConfigKey::kUseDXInWindows) ? "DirectX"
                                                                                        : "GDI");
  // Whether the choice between DirectX and GDI is available is decided by config_ and asked again
  // at each refresh, as the other settings can change it.
  valueButtons_[ConfigKey::kUseDXInWindows]->setEnabled(c.DirectXChoiceEnabled());
  valueButtons_[ConfigKey::kScreenWidth]->setText(
      Q(game_config::ScreenWidthCaption(c.value(ConfigKey::kScreenWidth))));
  valueButtons_[ConfigKey::kVTBPlayer0]->setText(
      QString::fromStdString(nationPick_->table().ButtonCaption(c.value(ConfigKey::kVTBPlayer0))));
  valueButtons_[ConfigKey::kVTBPlayer1]->setText(
      QString::fromStdString(nationPick_->table().ButtonCaption(c.value(ConfigKey::kVTBPlayer1))));
  // The year is held as an offset from 1900, so a stored 43 is shown as 1943.
  valueButtons_[ConfigKey::kVTBScenarioMonth]->setText(
      TFormPickDate::MonthName(c.value(ConfigKey::kVTBScenarioMonth)) + " " +
      QString::number(c.value(ConfigKey::kVTBScenarioYear) + 1900));
  valueButtons_[ConfigKey::kVTBShowIDNos]->setText(yesNo(c.flag(ConfigKey::kVTBShowIDNos)));
  const char* ranges[] = {"Yards", "Metres", "Hexes"};
  int range = c.value(ConfigKey::kVTBRangeCode);
  // A stored code outside 0 to 2 is shown as "Hexes" instead of reading past the array; the stored
  // value is not changed.
  valueButtons_[ConfigKey::kVTBRangeCode]->setText(ranges[range >= 0 && range <= 2 ? range : 2]);
  valueButtons_[ConfigKey::kVTBInterfaceClick]->setText(
      onOff(c.flag(ConfigKey::kVTBInterfaceClick)));
  valueButtons_[ConfigKey::kUseLargeFont]->setText(onOff(c.flag(ConfigKey::kUseLargeFont)));
  valueButtons_[ConfigKey::kCheckForTaskbar]->setText(onOff(c.flag(ConfigKey::kCheckForTaskbar)));
  for (auto& [key, box] : numberBoxes_) {
    // Keeps the boxes from sending change signals while they are filled by the program.
    QSignalBlocker block(box);
    box->setText(QString::number(c.value(key)));
  }
}

void TFormGCP::ReportWriteError(const std::string& error) {
  // Once per run: a read-only file would otherwise raise a box for every click.
  if (writeErrorShown_) return;
  // Set before the box opens, so a second failure that arrives while it is still open does not
  // raise another.
  writeErrorShown_ = true;
  msgbox::Show(msgbox::Kind::kError, "Configuration Error",
               "The settings could not be saved: " + error);
}

// Refresh runs after a failed write too, so the captions show what config_ now holds, not what was
// asked for.
void TFormGCP::Set(ConfigKey key, int value) {
  std::string error;
  config_->Set(key, value, &error);
  if (!error.empty()) ReportWriteError(error);
  Refresh();
}

void TFormGCP::ApplySixFortyRule() {
  std::string error;
  // The message box and the error are separate outcomes: the return value decides on the message,
  // while a write error is reported whether or not the message was shown. Refresh then picks up
  // any value the rule changed.
  if (config_->ApplySixFortyRule(desktopWidth_, &error)) {
    msgbox::Show(msgbox::Kind::kInformation, game_config::kSixFortyCaption,
                 game_config::kSixFortyMessage);
  }
  if (!error.empty()) ReportWriteError(error);
  Refresh();
}

void TFormGCP::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FormShow();
}

void TFormGCP::FormShow() {
  // The list is filled here and not in FormCreate, by which time the nation table has its names.
  nationPick_->FillList();
  bool newerWindows = os_ == OsKind::kWindowsVistaOr7 || os_ == OsKind::kWindows8OrLater;
  // The test for an empty programFiles_ is needed because find returns 0 for an empty text, which
  // would count as a match for any folder. The match is on part of the path, so "C:\Program Files"
  // is also found in "C:\Program Files (x86)\Game".
  if (newerWindows && !programFiles_.empty() &&
      install_.string().find(programFiles_) != std::string::npos) {
    TFormVistaDirectoryWarning warning(this);
    warning.exec();
  }
}

// The rule is applied a last time on the way out, whether the close came from Exit, the window's
// own button or Start. The close itself is never refused.
void TFormGCP::closeEvent(QCloseEvent* event) {
  ApplySixFortyRule();
  event->accept();
}

void TFormGCP::SpeedButtonScreenWidthClick() {
  TFormChooseResolution picker(this);
  // The picker is new at each click, so it must be given the stored width first; otherwise leaving
  // it without a click would return its default of 640.
  picker.SetWidth(config_->value(ConfigKey::kScreenWidth));
  picker.exec();
  // The result of exec is not looked at, so the picker's width is stored however the dialog was
  // closed.
  Set(ConfigKey::kScreenWidth, picker.chosenWidth());
  ApplySixFortyRule();
}

void TFormGCP::PickNation(ConfigKey key) {
  // The dialog is kept and used for both players. A selection of 0 or less means no nation was
  // picked, and the setting then stays as it was.
  if (nationPick_->exec() == QDialog::Accepted && nationPick_->selection() > 0) {
    Set(key, nationPick_->selection());
  }
}

void TFormGCP::SpeedButtonPlayerOneClick() {
  PickNation(ConfigKey::kVTBPlayer0);
}
void TFormGCP::SpeedButtonPlayerTwoClick() {
  PickNation(ConfigKey::kVTBPlayer1);
}

void TFormGCP::SpeedButtonYrMonthClick() {
  // The dialog is reused between clicks, so it is reset to the stored date each time; a date
  // picked and then cancelled does not come back.
  pickDate_->SetDate(config_->value(ConfigKey::kVTBScenarioMonth),
                     config_->value(ConfigKey::kVTBScenarioYear));
  if (pickDate_->exec() != QDialog::Accepted) return;
  // Month and year are two settings stored one after the other, each with its own refresh. The
  // year goes back in the form SetDate received it, less 1900.
  Set(ConfigKey::kVTBScenarioMonth, pickDate_->month());
  Set(ConfigKey::kVTBScenarioYear, pickDate_->year());
}

void TFormGCP::ActionSetDefaults() {
  // Any answer other than OK leaves the settings untouched.
  if (msgbox::Show(msgbox::Kind::kConfirmation, game_config::kResetCaption,
                   game_config::kResetQuestion,
                   msgbox::Buttons::kOkCancel) != msgbox::Answer::kOk) {
    return;
  }
  std::string error;
  // After a failed reset the error is reported and the captions are still redrawn from config_.
  if (!config_->Reset(&error)) ReportWriteError(error);
  Refresh();
}

// All launches pass through here. PlanLaunch works out what to do from the target, the system and
// the full-screen setting, and the Action methods differ only in the target they name.
void TFormGCP::Start(LauncherTarget target) {
  LaunchPlan plan = PlanLaunch(target, os_, config_->flag(ConfigKey::kLaunchInFullScreen));
  // Launch runs first, so the window stays open after a failed start even if the plan asks for
  // closing. close() leads to closeEvent and so to the 640 rule.
  if (Launch(plan, install_) && plan.closeLauncher) close();
}

void TFormGCP::ActionPlayAGame() {
  Start(LauncherTarget::kGame);
}
void TFormGCP::ActionExit() {
  close();
}
void TFormGCP::ActionRunMapEditor() {
  Start(LauncherTarget::kMapEditor);
}
// Starts the cost calculator, whatever the method's name suggests; the "OOB Cost Calculator
// Utility" button is connected to it.
void TFormGCP::ActionRunMapViewer() {
  Start(LauncherTarget::kCostCalculator);
}
// Runs inside this program: the dialog was built in FormCreate and is used again at each click, so
// no launch plan is involved.
void TFormGCP::ActionManageCustomOOBSets() {
  oobManager_->exec();
}
void TFormGCP::ActionOpenPBEMDir() {
  Start(LauncherTarget::kPbemFolder);
}
void TFormGCP::ActionOpenTourneyGames() {
  Start(LauncherTarget::kTournamentFolder);
}
void TFormGCP::ActionGameGuide() {
  Start(LauncherTarget::kGameManual);
}
void TFormGCP::ActionRunUnitEditor() {
  Start(LauncherTarget::kUnitEditor);
}
void TFormGCP::ActionUnitEditorHelp() {
  Start(LauncherTarget::kUnitEditorHelp);
}
void TFormGCP::ActionRunScenarioUtility() {
  Start(LauncherTarget::kScenarioUtility);
}
void TFormGCP::ActionRunCampaignUtility() {
  Start(LauncherTarget::kCampaignUtility);
}
void TFormGCP::ActionOpenPublisherPage() {
  Start(LauncherTarget::kPublisherPage);
}
void TFormGCP::ActionOpenDiscussionGroup() {
  Start(LauncherTarget::kDiscussionGroup);
}
