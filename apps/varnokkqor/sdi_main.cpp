/*
 * Runs the editor's main window: it builds the toolbar, menus, tab pages and dialogs once, then
 * turns clicks into calls on logic_ and shows the outcome. Edited values live in the page states
 * of logic_, keyed by control name, and a PageView ties widgets to one such state. Handlers change
 * the state first and call ShowState afterwards to bring caption, status, buttons, lists and the
 * current page up to date. The current page and record numbers are globals shared with the page
 * code. Code that switches or hides tabs sets updating_ meanwhile, so that the tab signal does not
 * start a second page change.
 */
#include "apps/varnokkqor/sdi_main.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "apps/varnokkqor/form_form_search.hpp"
#include "apps/varnokkqor/lbm_browse_form.hpp"
#include "apps/varnokkqor/paster_dlg.hpp"
#include "apps/varnokkqor/pick_form.hpp"
#include "apps/varnokkqor/small_dialogs.hpp"
#include "oob/oob_file.hpp"
#include "oob/oob_tables.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/shell/shell.hpp"
#include "uniteditor/editor_state.hpp"
#include "uniteditor/formation_page.hpp"
#include "uniteditor/paste_transfer.hpp"
#include "uniteditor/pick_list.hpp"
#include "uniteditor/unit_page.hpp"
#include "uniteditor/unit_pictures.hpp"
#include "uniteditor/weapon_page.hpp"

namespace {

QToolButton* ToolButton(QToolBar* bar, const char* name, const char* text, const char* hint) {
  QToolButton* b = new QToolButton(bar);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(hint);
  bar->addWidget(b);
  return b;
}

QPushButton* PushButton(QWidget* parent, QLayout* layout, const char* name, const char* text,
                        const char* hint = "") {
  QPushButton* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setToolTip(hint);
  layout->addWidget(b);
  return b;
}

// The room a record's name takes: fifteen characters, as the name boxes hold.
const QString kLongestName(15, QChar('0'));

// The narrow width range keeps the record list from growing with the window, so the spare width
// goes to the page beside it, which is added with stretch 1.
QListWidget* RecordListBox(QWidget* parent, const char* name) {
  QListWidget* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setFont(QFont("Monospace"));
  l->setMinimumWidth(170);
  l->setMaximumWidth(200);
  return l;
}

}  // namespace

// The order matters: globals first, then the pages, then the dialogs, then the pass over all tool
// tips, and last the first folder listing, which already needs the list box, the label and the
// status bar.
TSDIAppForm::TSDIAppForm(const std::filesystem::path& programFolder,
                         const std::filesystem::path& currentFolder, QWidget* parent)
    : QMainWindow(parent) {
  setWindowTitle("Varnokk for Vt:Qor");
  // Start-up, in the main window's order.
  setWindowTitle("Varnokk for winQor : Initialising");
  // The globals get their starting values before any widget exists. Starting on the load page
  // makes the first ShowState skip the record pages, and the record numbers start at 1 because
  // slots count from 1.
  InitPasteBuffers();
  gCurrentPage = kPageLoadSave;
  gOobLoaded = false;
  gCurWeapon = gCurUnit = gCurFormation = 1;
  gProgramFolder = programFolder.string();
  const EditorIniSettings ini = ReadEditorIni(programFolder);
  // PickForm is created further down. The callback captures this and reads the pointer only when
  // it is called, so it may be set here but must not run before PickForm exists.
  logic_.pickFromList = [this](int kind) { return PickFromList(kind); };
  logic_.processMessages = [] { QApplication::processEvents(); };

  BuildToolBar();
  BuildMenus();
  Viewer = new QTabWidget(this);
  Viewer->setObjectName("Viewer");
  setCentralWidget(Viewer);
  // Tabs appear in the order of these calls. BuildInfoPage also connects the tab change signal, so
  // adding the first tab, which makes it current, cannot reach ViewerChange while the window is
  // half built.
  BuildUnitsPage();
  BuildWeaponsPage();
  BuildFormationsPage();
  BuildInfoPage();
  BuildLoadPage();
  statusBar()->setObjectName("StatusBar");

  PickForm = new TPickForm(this);
  FormSandR = new TFormSandR(this);
  // This dialog and RenatDlg receive the picker as a callback, so they share the one pick form
  // without knowing about this window.
  FormDeleteAll = new TFormDeleteAll(this, [this](int kind) { return PickFromList(kind); });
  RenatDlg = new TRenatDlg(this, [this](int kind) { return PickFromList(kind); });
  PasterDlg = new TPasterDlg(this);
  FormColour = new TFormColour(this);
  LBMBrowseForm = new TLBMBrowseForm(this);
  AboutBox = new TmyAboutBox(this);
  FormFormSearch = new TFormFormSearch(this);
  // Runs while the colour dialog is still open, so the user sees the unit redrawn behind it with
  // the new colour.
  FormColour->onChange = [this] {
    ShowUnit(logic_.units);
    ShowState();
  };
  // An empty result means the user cancelled, which differs from accepting with empty strings:
  // those come back as a pair of empty texts.
  logic_.askSearchAndReplace = [this]() -> std::optional<std::pair<std::string, std::string>> {
    if (FormSandR->exec() != QDialog::Accepted) return std::nullopt;
    return std::make_pair(FormSandR->EditsearchString->text().toStdString(),
                          FormSandR->EditReplace->text().toStdString());
  };
  logic_.chooseSaveAsFile = [this]() -> std::optional<std::string> {
    QString name = QFileDialog::getSaveFileName(this, "Save As", QString::fromStdString(gOobFolder),
                                                "obat Files (obat*.obf);;All Files (*)");
    // Qt reports a cancelled file dialog as an empty name; it is turned into nullopt here so that
    // the logic need not know that convention.
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
  };
  // Kept as a replaceable callback, so the folder button can be driven without opening the system
  // dialog. An empty optional means no folder was chosen.
  chooseFolder = [this]() -> std::optional<std::string> {
    QString folder =
        QFileDialog::getExistingDirectory(this, "OOB Folder", QString::fromStdString(gOobFolder));
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
  };

  // Tool tips as the INI asks.
  QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
  // findChildren sees only widgets that already exist, so this has to follow the building of pages
  // and dialogs. It reaches the dialogs too, since they are children of this window. A widget made
  // later keeps the tool tip and duration it was given.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!ini.hints) {
      w->setToolTip(QString());
    } else {
      w->setToolTipDuration(ini.hintMillis);
    }
  }

  logic_.caption = kCaptionNoFile;
  // With nothing loaded the four record and info tabs are hidden, which leaves Load/Save as the
  // tab on show.
  SetLoadedState(false);
  // The window cannot be made smaller than it starts.
  minimumSize_ = sizeHint();
  setMinimumSize(minimumSize_);
  SetDataFolders(DataRootOf(currentFolder));
  // The first listing takes the same path as a folder picked by the user, so the list, folder
  // label, caption and status are filled by one piece of code.
  DirectoryListBox1Change(gOobFolder);

  auto key = [this](QKeySequence sequence, std::function<void()> action) {
    QShortcut* s = new QShortcut(sequence, this);
    // Application context lets a key work while another window of the program is active, not just
    // when the focus is in this one.
    s->setContext(Qt::ApplicationShortcut);
    connect(s, &QShortcut::activated, this, action);
  };
  key(Qt::Key_F12, [this] { CommitButtonClick(); });
  key(Qt::Key_F11, [this] {
    // A shortcut is not tied to the Find button and would fire even while that button is disabled,
    // so the state of the search box is checked here. F3 does the same.
    if (EditFind->isEnabled()) SpeedButtonFindClick();
  });
  key(Qt::Key_F3, [this] {
    if (EditFind->isEnabled()) SpeedButtonFindClick();
  });
  key(Qt::Key_F9, [this] { RestoreButtonClick(); });
  key(Qt::Key_F5, [this] { DumpIconBitmaps(); });
  key(Qt::Key_F1, [this] { Button1Click(); });
}

// The widgets, pages and dialogs all descend from this window, so Qt deletes them with it and
// nothing needs freeing by hand.
TSDIAppForm::~TSDIAppForm() = default;

void TSDIAppForm::BuildToolBar() {
  QToolBar* bar = addToolBar("SpeedPanel");
  bar->setObjectName("SpeedPanel");
  EraseButton = ToolButton(bar, "EraseButton", "Clear", "Clear this form");
  CopyButton = ToolButton(bar, "CopyButton", "Copy", "Copy to Paste Buffer");
  PasteButton = ToolButton(bar, "PasteButton", "Paste", "Paste from Buffer");
  SpeedButton_Move =
      ToolButton(bar, "SpeedButton_Move", "Move", "Move this item to another slot number");
  Back1Btn = ToolButton(bar, "Back1Btn", "<", "Right click << 10 ");
  Fwd1Btn = ToolButton(bar, "Fwd1Btn", ">", "Right click >> 10");
  RestoreButton = ToolButton(bar, "RestoreButton", "Restore", "Restore to last Commit action [F9]");
  CommitButton = ToolButton(bar, "CommitButton", "Commit", "Commit your changes [F12]");
  EditFind = new QComboBox(bar);
  EditFind->setObjectName("EditFind");
  EditFind->setEditable(true);
  EditFind->setMaxVisibleItems(24);
  EditFind->setMinimumWidth(160);
  // The drop-down list mirrors logic_.findHistory and is rewritten by ShowState. If Qt inserted
  // typed text by itself, the two would differ and the list would be rebuilt on the next call.
  EditFind->setInsertPolicy(QComboBox::NoInsert);
  bar->addWidget(EditFind);
  SpeedButtonFind = ToolButton(bar, "SpeedButtonFind", "Find",
                               "[F11,F3] Find next item containing search sub-string");
  // A single ampersand would mark a shortcut letter; doubled, it shows as one, so the button reads
  // S&R.
  SpeedButtonSandR = ToolButton(bar, "SpeedButtonSandR", "S&&R", "Search and replce Names");
  // With this policy a right click raises customContextMenuRequested instead of opening a menu.
  // The two buttons use that signal as a second kind of click, passed on as true, for the step of
  // ten their tool tips mention.
  for (QToolButton* b : {Back1Btn, Fwd1Btn}) b->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(EraseButton, &QToolButton::clicked, this, [this] { EraseButtonClick(); });
  connect(CopyButton, &QToolButton::clicked, this, [this] { CopyButtonClick(); });
  connect(PasteButton, &QToolButton::clicked, this, [this] { PasteButtonClick(); });
  connect(SpeedButton_Move, &QToolButton::clicked, this, [this] { SpeedButton_MoveClick(); });
  connect(Back1Btn, &QToolButton::clicked, this, [this] { Back1BtnClick(false); });
  connect(Back1Btn, &QToolButton::customContextMenuRequested, this,
          [this] { Back1BtnClick(true); });
  connect(Fwd1Btn, &QToolButton::clicked, this, [this] { Fwd1BtnClick(false); });
  connect(Fwd1Btn, &QToolButton::customContextMenuRequested, this, [this] { Fwd1BtnClick(true); });
  connect(RestoreButton, &QToolButton::clicked, this, [this] { RestoreButtonClick(); });
  connect(CommitButton, &QToolButton::clicked, this, [this] { CommitButtonClick(); });
  connect(SpeedButtonFind, &QToolButton::clicked, this, [this] { SpeedButtonFindClick(); });
  connect(SpeedButtonSandR, &QToolButton::clicked, this, [this] { SpeedButtonSandRClick(); });
  // Pressing Enter in the search box acts as a click on Find.
  connect(EditFind->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { SpeedButtonFindClick(); });
}

// Actions that SetLoadedState switches on and off are kept in members. Exit, Help and About stay
// usable without a file, so they need no member.
void TSDIAppForm::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  SaveCurrentFile = file->addAction("&Save Current File", this, [this] { SaveCurrentFileClick(); });
  SaveCurrentFile->setShortcut(QKeySequence("Ctrl+S"));
  SaveCurrentFile->setToolTip("Save current file, witout going to Load/Save page");
  file->addSeparator();
  WriteCsvFiles = file->addAction("Write CSV Files", this, [this] { ExportBtnClick(); });
  Reclassify1 = file->addAction("Reclassify", this, [this] { ReclassifyClick(); });
  Renationalise1 =
      file->addAction("Renationalise (Renumber units, formations to another nation's ID)", this,
                      [this] { Renationalise1Click(); });
  ResetAllIcons = file->addAction("Reset All Icons", this, [this] { ResetAllIconsClick(); });
  ResetAllIcons->setToolTip("Initialise all Winter and Desert Icons");
  SaveFileAs = file->addAction("Save File As..", this, [this] { SaveAsBtnClick(); });
  ChangeTransparentColour = file->addAction("Change Transparent Colour", this,
                                            [this] { ChangeTransparentColourClick(); });
  Findform = file->addAction("Database Check Utilities", this, [this] { FindformClick(); });
  Findform->setToolTip("Tools to check formations");
  DeleteAllMarked = file->addAction("Delete All Marked", this, [this] { DeleteAllMarkedClick(); });
  DumpIcons = file->addAction("Dump Icon Bitmaps [F5]", this, [this] { DumpIconBitmaps(); });
  file->addSeparator();
  // Exit asks Qt to close the window and does not quit directly, so closeEvent still gets to ask
  // for confirmation.
  QAction* exit = file->addAction("E&xit", this, [this] { close(); });
  exit->setShortcut(QKeySequence("Alt+X"));
  QMenu* help = menuBar()->addMenu("&Help");
  help->addAction("Help", this, [this] { Button1Click(); });
  help->addSeparator();
  help->addAction("&About...", this, [this] { AboutBox->exec(); });
}

void TSDIAppForm::BuildLoadPage() {
  Load = new QWidget(Viewer);
  Load->setObjectName("Load");
  QHBoxLayout* row = new QHBoxLayout(Load);
  KobListBox = new QListWidget(Load);
  KobListBox->setObjectName("KobListBox");
  KobListBox->setMinimumWidth(260);
  row->addWidget(KobListBox);
  QVBoxLayout* side = new QVBoxLayout();
  row->addLayout(side);
  FolderLabel = new QLabel(Load);
  FolderLabel->setObjectName("FolderLabel");
  FolderLabel->setWordWrap(true);
  side->addWidget(FolderLabel);
  DirectoryListBox1 = PushButton(Load, side, "DirectoryListBox1", "Folder...",
                                 "Choose the folder of the OOB files");
  OpenBtn = PushButton(Load, side, "OpenBtn", "Open");
  OpenBtn->setDefault(true);
  SaveBtn = PushButton(Load, side, "SaveBtn", "Save",
                       "Save your edits to disk, overwriting the selected kob");
  SaveAsBtn = PushButton(Load, side, "SaveAsBtn", "Save As..",
                         "Save your edits to disk, overwriting the selected vark as another "
                         "filename");
  ExportBtn = PushButton(Load, side, "ExportBtn", "Dump CSV",
                         "Print data from currently loaded vtob as 3 csv files");
  Button1 = PushButton(Load, side, "Button1", "Help");
  ExitButton = PushButton(Load, side, "ExitButton", "Exit");
  side->addStretch();
  // Double click and the Open button share one handler, which reads the current row of the list
  // itself.
  connect(KobListBox, &QListWidget::itemDoubleClicked, this, [this] { KobListBoxDblClick(); });
  connect(OpenBtn, &QPushButton::clicked, this, [this] { KobListBoxDblClick(); });
  connect(DirectoryListBox1, &QPushButton::clicked, this, [this] {
    if (!chooseFolder) return;
    std::optional<std::string> folder = chooseFolder();
    // A cancelled choice leaves folder, list and caption as they were.
    if (folder) DirectoryListBox1Change(*folder);
  });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(SaveAsBtn, &QPushButton::clicked, this, [this] { SaveAsBtnClick(); });
  connect(ExportBtn, &QPushButton::clicked, this, [this] { ExportBtnClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(ExitButton, &QPushButton::clicked, this, [this] { close(); });
  Viewer->addTab(Load, "Load/Save");
}

// Lays the unit form out on one grid, with r as the running row. The name given to each edit or
// label is also its key in logic_.units, so renaming a control here means renaming it wherever the
// page code uses that text.
void TSDIAppForm::BuildUnitsPage() {
  Units = new QWidget(Viewer);
  Units->setObjectName("Units");
  QHBoxLayout* row = new QHBoxLayout(Units);
  UnitListBox = RecordListBox(Units, "UnitListBox");
  row->addWidget(UnitListBox);
  UnitPage = new PageView(&logic_.units, Units);
  row->addWidget(UnitPage, 1);
  PageView* p = UnitPage;
  p->AddLabel(0, 0, "UnitNumLabel", "Unit 001");
  p->AddEdit(0, 1, "", "UnitnameEdit", 15);
  p->AddEdit(1, 0, "Nation", "UnitNationEdit", 2, "UnitNationLabel", "UnitNationCaption");
  p->AddPick(1, 2, "UnitGetNationBtn", "Select nation ");
  p->AddEdit(2, 0, "Unit Class", "UnitClassEdit", 3, "UnitClassLabel");
  p->AddPick(2, 2, "UnitPickUCBtn", "Select unit class (type)");
  p->AddEdit(3, 0, "Move Class", "UnitMCEdit", 2, "UnitMCLabel");
  p->AddPick(3, 2, "UnitPickMCBtn",
             "You can have a unit move other than its default for its class");
  p->AddEdit(4, 0, "Avaiable From", "UnitMonthAvailEdit", 3);
  p->AddEdit(4, 2, "/", "UnitYrAvailEdit", 3);
  p->AddEdit(5, 0, "Until", "UnitMonthUnAvailEdit", 3);
  p->AddEdit(5, 2, "/", "UnitYrUnavailEdit", 3);
  struct Cell {
    const char* caption;
    const char* edit;
    int chars;
    const char* captionName;
  };
  // Each entry gives the caption, the control name and the number of characters. The last field
  // names the caption label itself and is null where no code has to address that label.
  const Cell cells[] = {
      {"Cost", "UnitCostEdit", 3, nullptr},
      {"Crew", "UnitCrewEdit", 3, nullptr},
      {"Size", "UnitSizeEdit", 2, nullptr},
      {"Carry", "UnitCarryEdit", 3, nullptr},
      {"Weight", "UnitWeightEdit", 3, nullptr},
      {"Speed", "UnitSpeedEdit", 3, nullptr},
      {"Swim", "UnitSwimEdit", 3, nullptr},
      {"EW", "UnitEWEdit", 2, "UnitEWLabel"},
      {"Radio", "UnitRadioEdit", 2, nullptr},
      {"Vision", "UnitVisionEdit", 3, "UnitVisionLabel"},
      {"Fire control", "UnitFCEdit", 3, "UnitFCLabel"},
      {"ROF", "UnitROFEdit", 2, "UnitROFLabel"},
      {"Smoke Dischargers", "UnitSDEdit", 2, "UnitSDLabel"},
      {"Range Finder", "UnitRFEdit", 3, "UnitRFLabel"},
      {"Stabiliser", "UnitStabiliserEdit", 3, nullptr},
      {"Survivability", "UnitSurviveEdit", 3, "UnitSurviveLabel"},
      {"Sound", "UnitSoundByteEdit", 3, nullptr},
  };
  int r = 6;
  int c = 0;
  for (const Cell& cell : cells) {
    p->AddEdit(r, c, cell.caption, cell.edit, cell.chars, nullptr, cell.captionName);
    c += 2;
    // An entry takes two columns, caption and edit, so c runs 0, 2, 4, 6 and then wraps. The 17
    // entries fill rows 6 to 9 with four each and put the last one, Sound, at row 10, column 0.
    if (c >= 8) {
      c = 0;
      ++r;
    }
  }
  // Still on the row of the last entry, row 10, where columns 2 to 7 are free. Adding or removing
  // entries above moves this label and could make it collide with one of them at column 6.
  p->AddLabel(r, 6, "LabelEW", "", 2);
  p->HoldWidth("LabelEW", {"VIRSS - 2 Shots", "CIWS - 2 Shots", "GPS Arty F/C", "EW should be 0!"});
  // Captions that name a special rating.
  p->HoldWidth("UnitVisionLabel", {"Vision", "TI/GSR"});
  p->HoldWidth("UnitFCLabel", {"Fire control", "AA Radar 156"});
  p->HoldWidth("UnitRFLabel", {"Range Finder", "Laser R/F", "Art Laser R/F"});
  p->HoldWidth("UnitSurviveLabel", {"Survivability", "MRAP"});
  ++r;
  // Weapons with their rounds and sounds.
  p->AddLabel(r, 2, "WpnHeader", "HE");
  p->AddLabel(r, 4, "WpnHeaderAP", "AP");
  p->AddLabel(r, 6, "WpnHeaderSound", "Sound");
  ++r;
  for (int j = 1; j <= 4; ++j) {
    const std::string n = std::to_string(j);
    // Static storage keeps the strings alive after this function returns, so the c_str pointers
    // passed below stay valid even if they are held on to. A local string would leave them
    // dangling. The four by six shape matches the four weapons and the six names of each.
    static std::string names[4][6];
    // For j = 1 the names are UnitWpn1Edit, UnitWpn1HEAmmoEdit, UnitWpn1APAmmoEdit,
    // UnitWPNSound1Edit, UnitWpn1NameLbl and UnitWpn1PickBtn. Note the different spelling of the
    // sound field: the names are matched as they stand.
    names[j - 1][0] = "UnitWpn" + n + "Edit";
    names[j - 1][1] = "UnitWpn" + n + "HEAmmoEdit";
    names[j - 1][2] = "UnitWpn" + n + "APAmmoEdit";
    names[j - 1][3] = "UnitWPNSound" + n + "Edit";
    names[j - 1][4] = "UnitWpn" + n + "NameLbl";
    names[j - 1][5] = "UnitWpn" + n + "PickBtn";
    static std::string captions[4];
    captions[j - 1] = "Weapon " + n;
    p->AddEdit(r, 0, captions[j - 1].c_str(), names[j - 1][0].c_str(), 3);
    p->AddEdit(r, 2, "HE", names[j - 1][1].c_str(), 3);
    p->AddEdit(r, 4, "AP", names[j - 1][2].c_str(), 3);
    p->AddEdit(r, 6, "Sound", names[j - 1][3].c_str(), 3);
    p->AddPick(r, 8, names[j - 1][5].c_str(), "Select weapon");
    p->AddLabel(r, 9, names[j - 1][4].c_str());
    p->HoldWidth(names[j - 1][4], {kLongestName});
    ++r;
  }
  p->AddEdit(r, 0, "Sabot", "UnitSabotAmmoEdit", 3);
  p->AddEdit(r, 2, "HEAT", "UnitHEATAmmoEdit", 3);
  ++r;
  // Armour: steel, HEAT and reactive rows over the seven faces.
  PageView* armourView = p->AddSubView(r, 0, 10);
  const char* faces[7] = {"HF", "HS", "HR", "TF", "TS", "TR", "Top"};
  for (int f = 0; f < 7; ++f) {
    static std::string faceNames[7];
    faceNames[f] = std::string("Face") + faces[f];
    armourView->AddLabel(0, 1 + f, faceNames[f].c_str(), faces[f]);
  }
  // Static for the same reason as the weapon names above.
  static std::string armour[3][7];
  static std::string rowNames[3];
  // The HEAT names are listed in full because two of them start with UNITHEAT in capitals, so they
  // cannot be put together from a prefix and the face as the steel and ERA names are.
  const char* heat[7] = {"UnitHEATHFEdit", "UnitHEATHSEdit", "UNITHEATHREdit", "UnitHEATTFEdit",
                         "UNITHEATTSEdit", "UnitHEATTREdit", "UnitHEATTopEdit"};
  const char* rows[3] = {"Steel", "HEAT", "Reactive"};
  for (int k = 0; k < 3; ++k) {
    rowNames[k] = std::string("ArmourRow") + rows[k];
    armourView->AddLabel(1 + k, 0, rowNames[k].c_str(), rows[k]);
    for (int f = 0; f < 7; ++f) {
      // Row k picks the naming scheme: k = 0, f = 0 gives UnitSteelHFEdit, k = 1, f = 2 takes
      // UNITHEATHREdit from the list, and k = 2, f = 6 gives UnitERATopEdit. The order of faces
      // must be the same in faces and heat, or a value would sit under the wrong heading.
      armour[k][f] = k == 0   ? std::string("UnitSteel") + faces[f] + "Edit"
                     : k == 1 ? std::string(heat[f])
                              : std::string("UnitERA") + faces[f] + "Edit";
      armourView->AddBareEdit(1 + k, 1 + f, armour[k][f].c_str(), 3);
    }
  }
  armourView->grid()->setColumnStretch(8, 1);
  ++r;
  p->AddLabel(r, 0, "NoteYears", "NB - Year Fields index 0=>1900 50=>1950 100=>2000 120=>2020", 8);
  ++r;
  p->AddLabel(r, 0, "NoteEra", "ERA >10 is Advanced (deduct 10 for actual no of charges)", 8);
  ++r;
  // Icons and picture.
  p->AddEdit(r, 0, "Icon", "UnitIconEdit", 5);
  p->AddEdit(r, 2, "Winter Icon", "UnitWinterIconEdit", 5);
  p->AddEdit(r, 4, "Desert Icon", "UnitDesertIconEdit", 5);
  p->AddEdit(r, 6, "LBM", "UnitLBMEdit", 9)
      ->setToolTip("2 different types for modern or WW2 - Pxx and Pmxx");
  QToolButton* lbmPick = p->AddPick(r, 8, "LBMPickButton", "Browse the pictures");
  // Drops every connection made on this button so far, so that it opens the picture browser alone
  // and does not also go through the page's onPick handler.
  lbmPick->disconnect();
  connect(lbmPick, &QToolButton::clicked, this, [this] { LBMPickButtonClick(); });
  ++r;
  QWidget* pictures = new QWidget(p);
  QHBoxLayout* pics = new QHBoxLayout(pictures);
  // Hull and turret labels share this fixed square and have no layout, so both sit at its top left
  // corner and overlap. The turret is created second and therefore lies on top; ShowPictures draws
  // it transparent so that the hull shows through.
  QWidget* icon = new QWidget(pictures);
  icon->setFixedSize(90, 90);
  HullImage = new QLabel(icon);
  HullImage->setObjectName("HullImage");
  HullImage->setFixedSize(90, 90);
  HullImage->setAlignment(Qt::AlignCenter);
  TurretImage = new QLabel(icon);
  TurretImage->setObjectName("TurretImage");
  TurretImage->setFixedSize(90, 90);
  TurretImage->setAlignment(Qt::AlignCenter);
  BigImage = new QLabel(pictures);
  BigImage->setObjectName("BigImage");
  BigImage->setFixedSize(120, 120);
  BigImage->setAlignment(Qt::AlignCenter);
  LBMImage = new QLabel(pictures);
  LBMImage->setObjectName("LBMImage");
  LBMImage->setMinimumSize(161, 80);
  pics->addWidget(icon);
  pics->addWidget(BigImage);
  pics->addWidget(LBMImage);
  pics->addStretch();
  p->grid()->addWidget(pictures, r, 0, 1, 10);
  // The empty row below the pictures takes the spare height, which keeps the form packed at the
  // top when the window grows.
  p->grid()->setRowStretch(r + 1, 1);

  // The general handler runs first for whichever control was edited, then the icon handlers for
  // the fields that concern pictures. Class, crew and nation are grouped with the icon number, so
  // editing one of them also goes through UnitIconEditChange. The labels are redrawn last, when
  // the page state is complete.
  p->onEdited = [this](const std::string& control) {
    UnitEditChanged(logic_.units, control);
    if (control == "UnitIconEdit" || control == "UnitClassEdit" || control == "UnitCrewEdit" ||
        control == "UnitNationEdit") {
      UnitIconEditChange(logic_.units);
    } else if (control == "UnitWinterIconEdit" || control == "UnitDesertIconEdit") {
      UnitSeasonalIconEditChange(logic_.units, control);
    } else if (control == "UnitLBMEdit") {
      UnitLbmEditChange(logic_.units);
    }
    ShowPictures();
  };
  p->onPick = [this](const std::string& button, bool right) {
    RunPickButton(logic_.units, button, right, [this](int kind) { return PickFromList(kind); });
    // A pick can change a field the pictures depend on, so they are redrawn here as well as after
    // typing.
    ShowPictures();
  };
  // itemClicked is raised by the mouse only. ShowState sets the current row from code, and a
  // row-changed signal would send that back into ShowRecord. List rows count from 0 and slots from
  // 1, so row 0 is slot 1.
  connect(UnitListBox, &QListWidget::itemClicked, this,
          [this] { ShowRecord(kPageUnits, UnitListBox->currentRow() + 1); });
  Viewer->addTab(Units, "Units");
}

// Builds the weapon form in the same way as the unit form, with logic_.weapons as the state behind
// it. There are no pictures here, so its handlers have nothing to redraw.
void TSDIAppForm::BuildWeaponsPage() {
  Weapons = new QWidget(Viewer);
  Weapons->setObjectName("Weapons");
  QHBoxLayout* row = new QHBoxLayout(Weapons);
  wpnlistbox = RecordListBox(Weapons, "wpnlistbox");
  row->addWidget(wpnlistbox);
  WeaponPage = new PageView(&logic_.weapons, Weapons);
  row->addWidget(WeaponPage, 1);
  PageView* p = WeaponPage;
  p->AddLabel(0, 0, "WeaponNumberLabel", "Weapon 001");
  p->AddEdit(0, 1, "", "WeaponNameEdit", 15);
  p->AddEdit(1, 0, "Weapon Class", "WeaponClassEdit", 3, "WeaponClassLabel");
  p->AddPick(1, 2, "WpnClassPickbtn", "Select weapon class");
  const std::pair<const char*, const char*> rows[] = {
      {"Weapon Sound", "WeaponSizeEdit"},          {"Warhead Size", "WarheadSizeEdit"},
      {"HE Penetration", "WeaponHEPenEdit"},       {"HE Kill", "WeaponHEKillEdit"},
      {"AP Penetration", "WeaponAPPenEdit"},       {"AP Kill", "WeaponAPKillEdit"},
      {"Sabot Penetration", "WeaponSabotPenEdit"}, {"Sabot Range", "WeaponsabotrangeEdit"},
      {"HEAT Penetration", "WeaponHEATPenEdit"},   {"Weapon Range", "WeaponRangeEdit"},
      {"Accuracy", "WeaponAccuracyEdit"},
  };
  int r = 2;
  // The eleven fields take rows 2 to 12, one below the other, so the first note lands on row 13.
  for (const auto& [caption, edit] : rows) p->AddEdit(r++, 0, caption, edit, 3);
  // The tool tip is added after the loop because this is the one field of the table that has one.
  p->edit("WeaponAPPenEdit")
      ->setToolTip(
          "222 is a special code for HEAT weapons used other than in slot 1 (eg LAW, "
          "ATGMs)");
  const char* notes[] = {
      "222 here is used to signify HEAT ammo when AP used",
      "Also min range for some weapons - eg ATGM",
      "HEAT also covers HESH ammo",
      "Ranges > 199 are used for off map weapons range abstraction inc. LR-SAM",
      "and stand off air missiles - a 202 is longer ranged than a 201",
      "NB - Sabot is simply a second AP type, with a different max range and/or AP value so is "
      "sometimes used ",
      "as an improved AP or better (e.g. say DU) APDS type ammo",
      "Warhead size, HE kill and weapon class all interact to create different weapon sounds, "
      "blast graphics,",
      "and terminal effects - e.g. larger Wh size can add to armour penetration, cause craters, "
      "and so on",
      "Only use class 11 aircraft weapons on planes - except for rocket pods used on helicopters",
  };
  int n = 0;
  for (const char* note : notes) {
    // Static so that the name pointers outlive the call. The array has exactly as many places as
    // there are notes, so a further note needs a larger array or n would run past its end.
    static std::string names[10];
    names[n] = "WeaponNote" + std::to_string(n);
    p->AddLabel(r++, 0, names[n].c_str(), note, 6);
    ++n;
  }
  p->grid()->setRowStretch(r, 1);
  p->onEdited = [this](const std::string& control) { WeaponEditChanged(logic_.weapons, control); };
  p->onPick = [this](const std::string& button, bool right) {
    RunPickButton(logic_.weapons, button, right, [this](int kind) { return PickFromList(kind); });
  };
  connect(wpnlistbox, &QListWidget::itemClicked, this,
          [this] { ShowRecord(kPageWeapons, wpnlistbox->currentRow() + 1); });
  Viewer->addTab(Weapons, "Weapons");
}

void TSDIAppForm::BuildFormationsPage() {
  Formations = new QWidget(Viewer);
  Formations->setObjectName("Formations");
  QHBoxLayout* row = new QHBoxLayout(Formations);
  FormationListBox = RecordListBox(Formations, "FormationListBox");
  row->addWidget(FormationListBox);
  FormationPage = new PageView(&logic_.formations, Formations);
  row->addWidget(FormationPage, 1);
  PageView* p = FormationPage;
  p->AddLabel(0, 0, "FormNamelabel", "Formation 001");
  p->AddEdit(0, 1, "", "FormNameEdit", 15);
  p->AddEdit(1, 0, "Nation", "FormNationEdit", 2, "FormNationLabel");
  FormPickNationBtn = p->AddPick(1, 2, "FormPickNationBtn", "Choose which nation");
  p->AddEdit(2, 0, "Available from", "FormMonthAvailEdit", 2);
  p->AddEdit(2, 2, "/", "FormAvailEdit", 3);
  p->AddEdit(3, 0, "Until", "FormMonthUnAvailEdit", 2);
  p->AddEdit(3, 2, "/", "FormUntilEdit", 3);
  p->AddEdit(4, 0, "Purchase screen", "FormPageEdit", 2, "FormCatLabel");
  FormCatPickBtn = p->AddPick(4, 2, "FormCatPickBtn", "Choose the purchase screen");
  p->AddEdit(5, 0, "Formation Type", "FormTypeEdit", 2, "FormTypeLabel");
  FormTypePickBtn = p->AddPick(5, 2, "FormTypePickBtn", "Choose the formation type");
  p->AddEdit(6, 0, "Experience Modifier", "FormExpModEdit", 3);
  p->AddEdit(7, 0, "Morale Modifier", "FormMoraleModEdit", 3);
  p->AddLabel(8, 0, "LabelCo", "", -1);
  // What a member slot can show: a name, "unit" or a formation type, its dates, or an error.
  QStringList slotKinds = {"unit", "ERROR - form in plt!", "ERROR - Co in a Co!",
                           "ERROR - Not a section!"};
  for (int t = 0; t < 256; ++t) {
    slotKinds << QString::fromStdString(GetFormationTypeName(static_cast<std::uint8_t>(t)));
  }
  const QStringList slotDates = {"12/125 to 12/125", "ERROR - form in slot 1!"};
  // The slot buttons are ten separate members. This table of member pointers lets the loop below
  // assign each in turn: slot n uses entry n - 1, so the entries have to stay in slot order.
  QToolButton* TSDIAppForm::*const slotPicks[10] = {
      &TSDIAppForm::FormSlot1PickBtn, &TSDIAppForm::FormSlot2PickBtn,
      &TSDIAppForm::FormSlot3PickBtn, &TSDIAppForm::FormSlot4PickBtn,
      &TSDIAppForm::FormSlot5PickBtn, &TSDIAppForm::FormSlot6PickBtn,
      &TSDIAppForm::FormSlot7PickBtn, &TSDIAppForm::FormSlot8PickBtn,
      &TSDIAppForm::FormSlot9PickBtn, &TSDIAppForm::FormSlot10PickBtn};
  int r = 9;
  for (int n = 1; n <= 10; ++n) {
    // Static for the lifetime of the name pointers, with one row per slot and six names in each.
    static std::string names[10][6];
    names[n - 1][0] = n == 1 ? "Unit 1" : "Unit/Formation " + std::to_string(n);
    names[n - 1][1] = FormSlotEdit(n);
    names[n - 1][2] = FormSlotNameLabel(n);
    names[n - 1][3] = FormSlotDateLabel(n);
    names[n - 1][4] = FormSlotTypeLabel(n);
    names[n - 1][5] = "FormSlot" + std::to_string(n) + "PickBtn";
    QLineEdit* e = p->AddEdit(r, 0, names[n - 1][0].c_str(), names[n - 1][1].c_str(), 4);
    p->AddLabel(r, 2, names[n - 1][2].c_str());
    // Index 4, the type label, goes into column 3 and index 3, the date label, into column 4: the
    // order of names in the array is not the order on screen.
    p->AddLabel(r, 3, names[n - 1][4].c_str());
    p->AddLabel(r, 4, names[n - 1][3].c_str());
    p->HoldWidth(names[n - 1][2], {kLongestName});
    p->HoldWidth(names[n - 1][4], slotKinds);
    p->HoldWidth(names[n - 1][3], slotDates);
    this->*slotPicks[n - 1] = p->AddPick(
        r, 5, names[n - 1][5].c_str(),
        n == 1 ? "slot 1 MUST be a unit - NOT a formation" : "Right click to pick formation");
    // Slot 1 has an extra rule run at each keystroke, and the page is then refreshed to show what
    // that left in the state. textEdited is raised by typing and not by setText, so the refresh
    // cannot trigger the handler again.
    if (n == 1) {
      connect(e, &QLineEdit::textEdited, this, [this] {
        FormSlot1KeyUp(logic_.formations);
        FormationPage->Refresh();
      });
    }
    ++r;
  }
  p->AddLabel(r, 0, "TotalCaption", "Total units : ");
  p->AddLabel(r, 1, "TotalCount", "0");
  p->AddLabel(r, 2, "CrewCaption", "Template men : ");
  p->AddLabel(r, 3, "LabelTotalCrew", "0");
  ++r;
  p->AddLabel(r, 0, "NoteFormYears", "NB - Year Fields index 0=>1900 50=>1950 100=>2000 120=>2020",
              6);
  p->grid()->setRowStretch(r + 1, 1);
  p->onEdited = [this](const std::string& control) {
    FormationEditChanged(logic_.formations, control);
  };
  p->onPick = [this](const std::string& button, bool right) {
    RunPickButton(logic_.formations, button, right,
                  [this](int kind) { return PickFromList(kind); });
  };
  connect(FormationListBox, &QListWidget::itemClicked, this,
          [this] { ShowRecord(kPageFormations, FormationListBox->currentRow() + 1); });
  Viewer->addTab(Formations, "Formations");
}

void TSDIAppForm::BuildInfoPage() {
  Info = new QWidget(Viewer);
  Info->setObjectName("Info");
  QVBoxLayout* column = new QVBoxLayout(Info);
  InfoPage = new PageView(&logic_.info, Info);
  InfoPage->AddEdit(0, 0, "OOB title", "VarkCommentEdit", 80)->setMinimumWidth(520);
  InfoPage->edit("VarkCommentEdit")->setMaximumWidth(700);
  InfoPage->AddLabel(1, 0, "InfoNote1",
                     "Use the title for version and ownership comments: the game prints it at "
                     "the foot of the OOB's encyclopaedia page.",
                     3);
  column->addWidget(InfoPage);
  column->addStretch();
  Viewer->addTab(Info, "Info");
  // The tab signal serves the whole window, not just this page. While updating_ is set the change
  // comes from this code, which does the page change itself, so the signal is ignored.
  connect(Viewer, &QTabWidget::currentChanged, this, [this] {
    if (!updating_) ViewerChange();
  });
}

int TSDIAppForm::PickFromList(int kind) {
  return PickForm->PickFromList(kind);
}

// Switches the window between having a file and having none. It touches only menu actions, file
// buttons and tabs; the record and find buttons follow flags of logic_ and are set in ShowState.
void TSDIAppForm::SetLoadedState(bool loaded) {
  for (QAction* a : {SaveCurrentFile, WriteCsvFiles, Reclassify1, Renationalise1, SaveFileAs,
                     ChangeTransparentColour}) {
    a->setEnabled(loaded);
  }
  // With a file loaded the check utilities are still held back while their form is open. Without
  // one they are disabled in any case.
  if (loaded) Findform->setEnabled(!DbCheckOpen);
  if (!loaded) Findform->setEnabled(false);
  for (QPushButton* b : {SaveBtn, SaveAsBtn, ExportBtn}) b->setEnabled(loaded);
  // Hiding the tab on show makes Qt select another and raise the change signal. The flag keeps
  // that from being taken for a page change by the user.
  updating_ = true;
  for (QWidget* page : {Units, Weapons, Formations, Info}) {
    Viewer->setTabVisible(Viewer->indexOf(page), loaded);
  }
  updating_ = false;
}

// Brings a list in line with the records while touching as little as possible, since ShowState
// calls it after nearly every action.
void TSDIAppForm::FillList(QListWidget* list, RecordList kind) {
  std::vector<std::string> rows = logic_.ListRows(kind);
  // A different row count means a rebuild, which loses the selection and scroll position. The
  // calls in ShowState set the current row right afterwards.
  if (list->count() != static_cast<int>(rows.size())) {
    list->clear();
    for (const std::string& r : rows) list->addItem(QString::fromStdString(r));
    return;
  }
  for (int i = 0; i < list->count(); ++i) {
    const QString text = QString::fromStdString(rows[static_cast<std::size_t>(i)]);
    // With an equal count only the texts that differ are written, so renaming one record changes
    // one row and the scroll position stays.
    if (list->item(i)->text() != text) list->item(i)->setText(text);
  }
}

// Draws from the page state and not from the edits, so the icon handlers have to run before it.
// For each image name the state holds a visibility flag and the picture number as text.
void TSDIAppForm::ShowPictures() {
  const PageState& s = logic_.units;
  auto sprite = [&](QLabel* label, const char* name, bool transparent) {
    auto v = s.visible.find(name);
    // A label is shown only if its flag exists and is true and its text is not empty. The last
    // test also protects std::stoi, which throws on an empty string; any other text there has to
    // be a number.
    const bool shown = v != s.visible.end() && v->second && !s.Text(name).empty();
    label->setVisible(shown);
    if (!shown) return;
    std::optional<Image8> image = LoadSpriteImage(std::stoi(s.Text(name)));
    // When no image can be loaded an empty pixmap replaces the old one. Otherwise the picture of
    // the previous unit would stay on show.
    label->setPixmap(image ? ToPixmap(*image, transparent) : QPixmap());
  };
  sprite(HullImage, "HullImage", false);
  sprite(TurretImage, "TurretImage", true);
  sprite(BigImage, "BigImage", false);
  auto lbm = s.visible.find("LBMImage");
  const bool picture = lbm != s.visible.end() && lbm->second && !s.Text("LBMImage").empty();
  LBMImage->setVisible(picture);
  if (picture) {
    std::optional<Image8> image = LoadPictureImage(std::stoi(s.Text("LBMImage")));
    LBMImage->setPixmap(image ? ToPixmap(*image, false) : QPixmap());
  }
}

// Copies the state held by logic_ and the globals to the screen, and is the last step of most
// handlers. It refreshes the current page alone; another page catches up when its tab is opened,
// because ViewerChange ends here as well.
void TSDIAppForm::ShowState() {
  setWindowTitle(QString::fromStdString(logic_.caption));
  statusBar()->showMessage(QString::fromStdString(logic_.status));
  for (QToolButton* b : {Back1Btn, Fwd1Btn, EraseButton, CopyButton, PasteButton, RestoreButton,
                         CommitButton, SpeedButton_Move}) {
    b->setEnabled(logic_.recordButtons);
  }
  EditFind->setEnabled(logic_.findEnabled);
  SpeedButtonFind->setEnabled(logic_.findEnabled);
  SpeedButtonSandR->setEnabled(logic_.findEnabled);
  QStringList history;
  for (const std::string& h : logic_.findHistory) history << QString::fromStdString(h);
  QStringList shown;
  for (int i = 0; i < EditFind->count(); ++i) shown << EditFind->itemText(i);
  // The box is refilled only when the history has changed. Clearing it also wipes the text being
  // typed, so that is saved first and put back afterwards.
  if (shown != history) {
    const QString text = EditFind->currentText();
    EditFind->clear();
    EditFind->addItems(history);
    EditFind->setEditText(text);
  }
  switch (gCurrentPage) {
    case kPageUnits:
      FillList(UnitListBox, RecordList::kUnits);
      // Record numbers start at 1 and list rows at 0, so unit 1 is row 0. The same shift applies
      // to weapons and formations.
      UnitListBox->setCurrentRow(gCurUnit - 1);
      // Called before Refresh and ShowPictures, since both display the state it works on.
      UnitLbmEditChange(logic_.units);
      UnitPage->Refresh();
      ShowPictures();
      break;
    case kPageWeapons:
      FillList(wpnlistbox, RecordList::kWeapons);
      wpnlistbox->setCurrentRow(gCurWeapon - 1);
      WeaponPage->Refresh();
      break;
    case kPageFormations:
      FillList(FormationListBox, RecordList::kFormations);
      FormationListBox->setCurrentRow(gCurFormation - 1);
      FormationPage->Refresh();
      break;
    case kPageInfo:
      InfoPage->Refresh();
      break;
    // The load page has no page state to refresh; its list is filled by ShowNationList.
    default:
      break;
  }
}

void TSDIAppForm::ShowNationList() {
  KobListBox->clear();
  for (const std::string& r : logic_.nationRows) KobListBox->addItem(QString::fromStdString(r));
  // A negative row means there is nothing to select, so the list is left without a choice of ours.
  if (logic_.nationRow >= 0) KobListBox->setCurrentRow(logic_.nationRow);
  FolderLabel->setText(QString::fromStdString(gOobFolder));
}

// Opens the selected file. When OpenRow fails the method returns early, and the tabs, title and
// buttons remain as they were.
void TSDIAppForm::KobListBoxDblClick() {
  const int row = KobListBox->currentRow();
  if (row < 0) return;
  if (!logic_.OpenRow(row)) return;
  // The tabs are made visible before one of them is selected.
  SetLoadedState(true);
  // Selecting the tab would otherwise run ViewerChange in the middle of opening. The single
  // ShowState below does the display work.
  updating_ = true;
  Viewer->setCurrentWidget(Units);
  updating_ = false;
  ShowState();
  UnitListBox->setFocus();
}

void TSDIAppForm::DirectoryListBox1Change(const std::string& folder) {
  logic_.ChangeFolder(folder);
  ShowNationList();
  ShowState();
}

// Translates the tab on show into a page code and lets the logic change pages. A tab that is none
// of the four record and info pages counts as the load page.
void TSDIAppForm::ViewerChange() {
  QWidget* page = Viewer->currentWidget();
  EditorPage p = page == Units        ? kPageUnits
                 : page == Weapons    ? kPageWeapons
                 : page == Formations ? kPageFormations
                 : page == Info       ? kPageInfo
                                      : kPageLoadSave;
  logic_.ViewerChange(p);
  ShowState();
}

// Jumps to one record, switching tabs if needed. The slot counts from 1, and page has to be units,
// weapons or formations, because the tab choice below treats any other value as formations.
void TSDIAppForm::ShowRecord(EditorPage page, int slot) {
  if (gCurrentPage != page) {
    updating_ = true;
    Viewer->setCurrentWidget(page == kPageUnits     ? Units
                             : page == kPageWeapons ? Weapons
                                                    : Formations);
    updating_ = false;
    // SelectSlot receives only a number, so the page has to be current before it is called. The
    // muted tab signal does not do this, hence the assignment by hand.
    gCurrentPage = page;
  }
  logic_.SelectSlot(slot);
  // Running the page change even when the tab stays the same takes the form to the newly selected
  // record.
  logic_.ViewerChange(page);
  ShowState();
}

void TSDIAppForm::CommitButtonClick() {
  logic_.Commit();
  ShowState();
}
void TSDIAppForm::RestoreButtonClick() {
  logic_.Restore();
  ShowState();
}
void TSDIAppForm::EraseButtonClick() {
  logic_.Erase();
  ShowState();
}
void TSDIAppForm::SpeedButton_MoveClick() {
  logic_.Move();
  ShowState();
}
// The argument is true for a right click and false for a left one, as wired up in BuildToolBar;
// the logic decides how far to step.
void TSDIAppForm::Fwd1BtnClick(bool right) {
  logic_.Forward(right);
  ShowState();
}
void TSDIAppForm::Back1BtnClick(bool right) {
  logic_.Back(right);
  ShowState();
}

// The transfer buffer is filled from the current form before the dialog opens. The dialog's result
// is not looked at, because its own buttons have already done the copying through the dialog's
// logic by the time exec returns.
void TSDIAppForm::CopyButtonClick() {
  PageState* page = logic_.CurrentPageState();
  bool filled = false;
  BufferKind kind = BufferKind::kUnits;
  switch (gCurrentPage) {
    case kPageWeapons:
      filled = FillXferBufferWpn(*page);
      kind = BufferKind::kWeapons;
      break;
    case kPageUnits:
      filled = FillXferBufferUnit(*page);
      break;
    case kPageFormations:
      filled = FillXferBufferFormation(*page);
      kind = BufferKind::kFormations;
      break;
    default:
      // Leaves on any page without records before the page pointer is used.
      return;
  }
  // When the form could not be put into the transfer buffer there is nothing to copy, so the
  // dialog does not open.
  if (!filled) return;
  PasterDlg->Setup(kind, BufferOperation::kCopy);
  PasterDlg->exec();
  ShowState();
}

// Here, unlike in copying, the result matters: after OK the chosen record still has to be put into
// the form by this method.
void TSDIAppForm::PasteButtonClick() {
  BufferKind kind = gCurrentPage == kPageWeapons ? BufferKind::kWeapons
                    : gCurrentPage == kPageUnits ? BufferKind::kUnits
                                                 : BufferKind::kFormations;
  // The choice above falls back to formations for any other page, so this test has to come before
  // kind is used.
  if (gCurrentPage != kPageWeapons && gCurrentPage != kPageUnits &&
      gCurrentPage != kPageFormations) {
    return;
  }
  PasterDlg->Setup(kind, BufferOperation::kPaste);
  const int result = PasterDlg->exec();
  if (result == TPasterDlg::kResultOk) {
    if (kind == BufferKind::kWeapons) PasteToWeapon(logic_.weapons);
    if (kind == BufferKind::kUnits) {
      PasteToUnit(logic_.units);
      // The paste changes the fields from code, so the handler that follows typing does not run.
      // The icon update it would make is called here instead.
      UnitIconEditChange(logic_.units);
    }
    if (kind == BufferKind::kFormations) PasteToFormation(logic_.formations);
  } else if (result == TPasterDlg::kResultAll) {
    // Pasting all works on the records themselves, so the form is reloaded in order to show the
    // current one. Clear and Cancel need nothing but the ShowState below.
    logic_.Restore();
  }
  ShowState();
}

void TSDIAppForm::SpeedButtonFindClick() {
  logic_.Find(EditFind->currentText().toStdString());
  ShowState();
}

void TSDIAppForm::SpeedButtonSandRClick() {
  logic_.SearchAndReplace();
  ShowState();
}

void TSDIAppForm::SaveBtnClick() {
  // The flag tells the logic which way the save was asked for: false from the button on the
  // Load/Save page, true from the menu or Ctrl+S.
  logic_.Save(false);
  ShowState();
}
void TSDIAppForm::SaveCurrentFileClick() {
  logic_.Save(true);
  ShowState();
}
void TSDIAppForm::SaveAsBtnClick() {
  logic_.SaveAs();
  // Saving under another name can change which files the folder holds and which is selected, so
  // the list is shown afresh.
  ShowNationList();
  ShowState();
}
void TSDIAppForm::ExportBtnClick() {
  // Shows the current status before handling pending events, so the text keeps up while the dump
  // runs. The callback stays in place afterwards, so later calls of processMessages show the
  // status too.
  logic_.processMessages = [this] {
    statusBar()->showMessage(QString::fromStdString(logic_.status));
    QApplication::processEvents();
  };
  logic_.Dump();
  ShowState();
}

void TSDIAppForm::DeleteAllMarkedClick() {
  if (FormDeleteAll->exec() != QDialog::Accepted) return;
  // The choices are read from the dialog's members after exec returns, which works because the
  // dialog is kept and not destroyed on closing.
  logic_.DeleteAllMarked(FormDeleteAll->DeleteNation, FormDeleteAll->DeleteUnitsChosen,
                         FormDeleteAll->DeleteFormationsChosen);
}

void TSDIAppForm::ResetAllIconsClick() {
  logic_.ResetAllIcons();
  ShowState();
}

void TSDIAppForm::Renationalise1Click() {
  if (!gOobLoaded) {
    msgbox::Show(msgbox::Kind::kWarning, kApplicationTitle, "Please load a file first!!");
    return;
  }
  // The dialog is reused, so it has to be given the loaded nation and the logic again before each
  // showing.
  RenatDlg->init(gLoadedNation, &logic_);
  RenatDlg->exec();
  statusBar()->showMessage(QString::fromStdString(logic_.status));
  // Renumbering can change the unit on show, so on the unit page the form is reloaded before it is
  // drawn.
  if (gCurrentPage == kPageUnits) logic_.Restore();
  ShowUnit(logic_.units);
  ShowState();
}

void TSDIAppForm::ReclassifyClick() {
  // Built on the stack for each use, so it starts fresh every time and is gone on return. It lives
  // through the modal exec, which keeps its pointer to the logic and its callback valid.
  TFormReclassify dialog(this, &logic_, [this](int kind) { return PickFromList(kind); });
  dialog.exec();
  ShowState();
}

void TSDIAppForm::FindformClick() {
  // The form is opened with show, which returns at once, so this method can be called again while
  // it is still open.
  if (DbCheckOpen) return;
  FormFormSearch->show();
}

void TSDIAppForm::ChangeTransparentColourClick() {
  FormColour->exec();
  ShowUnit(logic_.units);
  ShowState();
}

// Starts the browser at the picture number now in the field. Text that is not a number brings up
// an error and the browser does not open; numbers are held within 0 to 65535, so std::stoi can
// read the result.
void TSDIAppForm::LBMPickButtonClick() {
  std::optional<std::string> kept = ClampNumberText(0, 65535, logic_.units.Text("UnitLBMEdit"));
  if (!kept) {
    ShowApplicationError(InvalidIntegerMessage(logic_.units.Text("UnitLBMEdit")));
    return;
  }
  LBMBrowseForm->StartPicture = std::stoi(*kept);
  if (LBMBrowseForm->exec() == QDialog::Accepted) {
    // Written straight into the page state, which raises no edit signal, so the picture update is
    // called by hand. The edit itself shows the new number through ShowState.
    logic_.units.text["UnitLBMEdit"] = std::to_string(LBMBrowseForm->GetPickedPicture());
    UnitLbmEditChange(logic_.units);
  }
  std::error_code ec;
  // Done whether the browser was accepted or cancelled: the working folder is set to the OOB
  // folder. The error code form reports a failure as a message and does not throw.
  std::filesystem::current_path(gOobFolder, ec);
  if (ec) ShowApplicationError(ec.message());
  ShowState();
}

// Saves the icons now on screen, as drawn, under fixed names in the working folder, replacing
// earlier dumps.
void TSDIAppForm::DumpIconBitmaps() {
  const std::pair<QLabel*, const char*> images[] = {
      {HullImage, "hullimage.bmp"}, {TurretImage, "TurretImage.bmp"}, {BigImage, "BigImage.bmp"}};
  for (const auto& [label, file] : images) {
    // A label on a hidden tab does not count as visible, so pressing F5 on another page writes
    // nothing.
    if (!label->isVisible() || label->pixmap().isNull()) continue;
    // In a format with direct colours setPixel takes a colour. An indexed image would expect a
    // palette index there.
    QImage image = label->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
    if (image.isNull()) continue;
    // The bottom left pixel is taken as the background colour. It is read before the loop because
    // that pixel is itself replaced. Any pixel of exactly this colour changes, including one
    // inside the drawing.
    const QRgb background = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == background) image.setPixel(x, y, qRgb(255, 225, 225));
      }
    }
    image.save(QString(file), "BMP");
  }
}

void TSDIAppForm::Button1Click() {
  shell::StartResult result =
      shell::OpenDocument(files::ResolveIn(gProgramFolder, "DeDirEdur.htm"));
  if (!result.ok) msgbox::Show(msgbox::Kind::kError, kApplicationTitle, result.error);
}

// Menu, Exit button and window frame all end up here, and the question is asked each time, with or
// without edits. Ignoring the event keeps the window open.
void TSDIAppForm::closeEvent(QCloseEvent* event) {
  const msgbox::Answer answer =
      msgbox::Show(msgbox::Kind::kConfirmation, "Program Exit",
                   "Do you really want to quit?\r\n\r\n - Have you saved all your edits?",
                   msgbox::Buttons::kYesNo);
  if (answer == msgbox::Answer::kYes) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TSDIAppForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Grows a window that came out smaller than its starting size. With a minimum of 1000 by 700, a
  // size of 900 by 800 becomes 1000 by 800. The resize raises this event again, but then neither
  // side is too small, so it ends there.
  if (width() < minimumSize_.width() || height() < minimumSize_.height()) {
    resize(std::max(width(), minimumSize_.width()), std::max(height(), minimumSize_.height()));
  }
}
