/*
 * Builds the main window and connects its buttons to the sprite library. A typical handler asks
 * for a path, calls a library function that works on shared globals such as gMemoLines and
 * gShpFolder, and then refreshes the labels, the memo or a child window from them. Success enables
 * the buttons that depend on the result. Settings are read while the form is built and written
 * back when it closes.
 */
#include "apps/pixmold/main_form.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "apps/pixmold/about_box.hpp"
#include "apps/pixmold/bmp_form.hpp"
#include "apps/pixmold/file_dialogs.hpp"
#include "apps/pixmold/help_form.hpp"
#include "apps/pixmold/intro_picture.hpp"
#include "apps/pixmold/shp_form.hpp"
#include "apps/pixmold/trans_form.hpp"
#include "apps/pixmold/vt_fix_form.hpp"
#include "apps/pixmold/wait_cursor.hpp"
#include "platform/msgbox/message_box.hpp"
#include "sprites/editor_state.hpp"
#include "sprites/shp_editor.hpp"

using namespace sprites;

namespace {

constexpr int kTimerMs = 850;
// The intro lasts 4 * 850 = 3400 ms.
constexpr int kIntroTicks = 4;
constexpr int kButtonsPerRow = 8;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// The folder must be set before FormCreate, which reads the settings from it.
TMainForm::TMainForm(std::filesystem::path programFolder, QWidget* parent) : QMainWindow(parent) {
  gProgramFolder = std::move(programFolder);
  FormCreate();
}

TMainForm::~TMainForm() = default;

// The name is both the Qt object name and the key in buttons_, so it must be unique. The button
// starts without a parent; adding it to the grid in FormCreate gives it one.
QToolButton* TMainForm::AddSpeedButton(const char* name, const char* caption, const char* hint,
                                       void (TMainForm::*handler)(), bool enabled) {
  auto* b = new QToolButton;
  b->setObjectName(name);
  b->setText(caption);
  b->setToolTip(hint);
  b->setAutoRaise(false);
  b->setFixedSize(56, 40);
  b->setEnabled(enabled);
  connect(b, &QToolButton::clicked, this, handler);
  buttons_[name] = b;
  return b;
}

// An unknown name throws std::out_of_range. Buttons are not disabled again in this form, so an
// enabled one stays so until the program ends.
void TMainForm::Enable(const char* name) {
  buttons_.at(name)->setEnabled(true);
}

// The order matters. The buttons, the palette label and the check boxes must exist before
// ApplySettings, which changes them, and the settings must be read before the child windows are
// moved to their stored positions.
void TMainForm::FormCreate() {
  setObjectName("MainForm");
  setWindowTitle("Pixmold - the Brix SHP sprite-file editor");
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);

  // The speed buttons; those whose operation needs a loaded file, a shown image, a picture or a
  // conversion start disabled.
  auto* speed = new QGridLayout;
  speed->setSpacing(2);
  layout->addLayout(speed);
  // The place in this list decides the place in the grid: with 8 to a row, index 9 (LoadPalBtn)
  // lands in row 1, column 1, counted from 0.
  const QToolButton* all[] = {
      AddSpeedButton("LoadShpBtn", "Load\nSHP", "Load SHP file", &TMainForm::LoadShpBtnClick, true),
      AddSpeedButton("ShowBtn", "Show\n#", "Show Image #", &TMainForm::ShowBtnClick, false),
      AddSpeedButton("WriteBmpBtn", "SHP\n>BMP", "Save SHP image as BMP",
                     &TMainForm::WriteBmpBtnClick, false),
      AddSpeedButton("LoadBmpBtn", "Load\nBMP", "Load BMP from disk", &TMainForm::LoadBmpBtnClick,
                     true),
      AddSpeedButton("CvtBmpBtn", "BMP\n>SHP", "Convert BMP to SHP", &TMainForm::CvtBmpBtnClick,
                     false),
      AddSpeedButton("InsertBtn", "Repl\n#", "Replace Image # with new SHP image",
                     &TMainForm::InsertBtnClick, false),
      AddSpeedButton("AddBtn", "Add\nto end", "Add image to end of SHP file",
                     &TMainForm::AddBtnClick, false),
      AddSpeedButton("TransBtn", "Trans\nfer", "Transfer SHP's", &TMainForm::TransBtnClick, true),
      AddSpeedButton("CancelBtn", "Stop", "Stop Process", &TMainForm::CancelBtnClick, true),
      AddSpeedButton("LoadPalBtn", "Load\nPal", "Load a color palette", &TMainForm::LoadPalBtnClick,
                     true),
      AddSpeedButton("ViewPalBtn", "View\nPal", "Display current palette",
                     &TMainForm::ShowPaletteBtnClick, false),
      AddSpeedButton("CollageBtn", "Coll\nage", "View collage", &TMainForm::CollageBtnClick, false),
      AddSpeedButton("SaveCollageBtn", "Save\nview", "Save SHP collage as bmp",
                     &TMainForm::SaveImageBtnClick, false),
      AddSpeedButton("HelpBtn", "Help", "Help !", &TMainForm::HelpBtnClick, true),
      AddSpeedButton("AboutBtn", "About", "About Vt Pixmolder", &TMainForm::AboutBtnClick, true),
      AddSpeedButton("VtFixBtn", "Fix\nHdr", "Fix Header for Ferrolynx", &TMainForm::VtFixBtnClick,
                     true),
  };
  for (int i = 0; i < static_cast<int>(std::size(all)); ++i) {
    speed->addWidget(const_cast<QToolButton*>(all[i]), i / kButtonsPerRow, i % kButtonsPerRow);
  }

  auto* body = new QWidget(central);
  layout->addWidget(body, 1);
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  EditLbl = new QLabel(Q(gEditTitle), body);
  EditLbl->setObjectName("EditLbl");
  bodyLayout->addWidget(EditLbl);

  auto* row = new QHBoxLayout;
  bodyLayout->addLayout(row);
  ImageLbl = new QLabel("Image #", body);
  ImageEdit = new QSpinBox(body);
  ImageEdit->setObjectName("ImageEdit");
  // A provisional range; LoadShp narrows it to the number of images in the file.
  ImageEdit->setRange(1, 3000);
  ImageEdit->setValue(1);
  row->addWidget(ImageLbl);
  row->addWidget(ImageEdit);
  HeaderCB = new QCheckBox("Use Old Header", body);
  HeaderCB->setObjectName("HeaderCB");
  FullPalCB = new QCheckBox("Use Full Pal", body);
  FullPalCB->setObjectName("FullPalCB");
  VtNoFlashCB = new QCheckBox("Vt-No Flash", body);
  VtNoFlashCB->setObjectName("VtNoFlashCB");
  row->addWidget(HeaderCB);
  row->addWidget(FullPalCB);
  row->addWidget(VtNoFlashCB);
  row->addStretch();

  PaletteLbl = new QLabel("The Brix Zuduzida Palette is loaded at start up ", body);
  PaletteLbl->setObjectName("PaletteLbl");
  bodyLayout->addWidget(PaletteLbl);
  MessageMemo = new QPlainTextEdit(body);
  MessageMemo->setObjectName("MessageMemo");
  MessageMemo->setReadOnly(true);
  MessageMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  bodyLayout->addWidget(MessageMemo, 1);
  // The memo's text lives in this shared list, and ShowMemo copies it to the screen.
  gMemoLines = {"Welcome to Pixmolder", "the shp file editor", "", ""};
  ShowMemo();

  // The intro picture lies over the controls until the fourth timer tick.
  IntroImage = new QLabel(body);
  IntroImage->setObjectName("IntroImage");
  IntroImage->setPixmap(MakeIntroPicture());
  // The picture is a child of the body but not in its layout, so it keeps this fixed place over
  // the other controls.
  IntroImage->setGeometry(35, 8, 325, 200);
  IntroImage->setAttribute(Qt::WA_TransparentForMouseEvents);
  IntroImage->raise();
  // The same five controls are made visible again in Timer1Timer; keep the two lists equal.
  for (QWidget* w : {static_cast<QWidget*>(ImageEdit), static_cast<QWidget*>(MessageMemo),
                     static_cast<QWidget*>(HeaderCB), static_cast<QWidget*>(FullPalCB),
                     static_cast<QWidget*>(VtNoFlashCB)}) {
    w->setVisible(false);
  }
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTimerMs);
  connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  ticks_ = 0;
  Timer1->start();

  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, &TMainForm::HelpBtnClick);

  // Each button takes 56 pixels plus a spacing of 2, so 8 * 58 + 24 gives a width of 488, with 24
  // left for the margins.
  setFixedSize(kButtonsPerRow * 58 + 24, 420);
  ApplySettings();

  // The other forms, in the order the program has always made them.
  TVtFix::Hooks hooks{[this] { return ImageEdit->value(); },
                      [this] { return FullPalCB->isChecked(); }, [this] { return EditLbl->text(); },
                      [this] { ShowMemo(); }};
  // The hooks read the controls at the moment they are called, so the header-fix form sees the
  // current image number and palette choice. They capture this form, which owns VtFix as its
  // child.
  VtFix = new TVtFix(std::move(hooks), this);
  HelpForm = new THelpForm(this);
  ShpForm = new TShpForm(this);
  BmpForm = new TBmpForm(this);
  TransForm = new TTransForm(this);
  // The index is the window's index in settings_.positions, so the order must follow the window
  // constants and match the array in SaveSettings. The main window's slot is empty because
  // ApplySettings moves that window itself.
  QWidget* forms[] = {nullptr, BmpForm, ShpForm, VtFix, TransForm};
  for (int i = kBmpWindow; i <= kTransWindow; ++i) {
    const WindowPosition& p = settings_.positions[static_cast<std::size_t>(i)];
    forms[i]->move(p.left, p.top);
  }
}

// With flag 0 the main window stays where the system puts it. The palette label, the check box and
// the palette button change only when ApplyStartupSettings reports success.
void TMainForm::ApplySettings() {
  settings_ = ReadPixmoldSettings(gProgramFolder);
  if (settings_.flag != 0) {
    move(settings_.positions[kMainWindow].left, settings_.positions[kMainWindow].top);
  }
  if (ApplyStartupSettings(settings_)) {
    PaletteLbl->setText(Q(gStartupPaletteName));
    FullPalCB->setChecked(true);
    Enable("ViewPalBtn");
  }
}

// isVisible() is also false while the main window itself is hidden.
bool TMainForm::introShown() const {
  return IntroImage->width() > 0 && IntroImage->isVisible();
}

void TMainForm::Timer1Timer() {
  // Ticks 1 to 3 return here; the fourth stops the timer and ends the intro.
  if (++ticks_ < kIntroTicks) return;
  Timer1->stop();
  if (introShown()) {
    IntroImage->setFixedWidth(0);
    IntroImage->hide();
    for (QWidget* w : {static_cast<QWidget*>(ImageEdit), static_cast<QWidget*>(MessageMemo),
                       static_cast<QWidget*>(HeaderCB), static_cast<QWidget*>(FullPalCB),
                       static_cast<QWidget*>(VtNoFlashCB)}) {
      w->setVisible(true);
    }
  }
}

// Replaces the whole text and scrolls to the end, so the newest lines are in view.
void TMainForm::ShowMemo() {
  QStringList lines;
  for (const std::string& line : gMemoLines) lines << Q(line);
  MessageMemo->setPlainText(lines.join('\n'));
  MessageMemo->verticalScrollBar()->setValue(MessageMemo->verticalScrollBar()->maximum());
}

void TMainForm::OpenFromCommandLine(const std::string& argument) {
  if (std::optional<std::string> path = ShpPathFromArgument(argument)) LoadShp(*path);
}

void TMainForm::LoadShpBtnClick() {
  FileRequest request;
  request.title = "Open";
  request.folder = DialogFolder(gShpFolder.string());
  request.filter = "Shp files (*.shp)|*.SHP|All files (*.*)|*.*";
  if (std::optional<std::string> path = ChooseFile(this, request)) LoadShp(*path);
}

// Shared by the dialog and the command line. The title and the memo are refreshed before the
// result is checked, so a failed load shows its messages too, while the buttons and the image
// range stay as they were.
void TMainForm::LoadShp(const std::string& path) {
  const ShpLoadResult result = LoadShpFile(path);
  EditLbl->setText(Q(gEditTitle));
  ShowMemo();
  if (result != ShpLoadResult::kLoaded) return;
  Enable("ShowBtn");
  Enable("CollageBtn");
  Enable("ViewPalBtn");
  // A file with 0 images still gets the valid range 1 to 1.
  ImageEdit->setRange(1, std::max(gImageCount, 1));
  ImageEdit->setValue(1);
}

void TMainForm::ShowBtnClick() {
  ShpForm->show();
  const bool shown = ShowShpImage(ImageEdit->value(), FullPalCB->isChecked());
  if (shown) {
    // Clearing first removes what a larger earlier image would leave around this one. When
    // ShowShpImage fails, the old picture stays.
    ShpForm->FillAqua();
    ShpForm->PaintImageBuffer();
    Enable("WriteBmpBtn");
    Enable("SaveCollageBtn");
  }
  ShowMemo();
}

void TMainForm::WriteBmpBtnClick() {
  TWaitCursor wait;
  FileRequest request;
  request.save = true;
  request.title = "Save Windows Bitmap";
  request.folder = DialogFolder(gBmpFolder.string());
  request.filter = "Bitmaps (*.bmp)|*.BMP|All files (*.*)|*.*";
  request.defaultSuffix = "BMP";
  if (std::optional<std::string> path = ChooseFile(this, request)) WriteShownImageAsBmp(*path);
}

void TMainForm::LoadBmpBtnClick() {
  TWaitCursor wait;
  FileRequest request;
  request.title = "Open";
  request.folder = DialogFolder(gBmpFolder.string());
  // The blanks around the bar do no harm, since QtFileFilter trims both parts.
  request.filter = "Windows Bitmap (*.bmp) | *.BMP";
  const std::optional<std::string> path = ChooseFile(this, request);
  if (!path) return;
  // The old picture is cleared before the file is read, so a failed load leaves the window silver,
  // and a smaller picture has no remains of the last one around it.
  BmpForm->FillSilver();
  if (!LoadBmpPicture(*path)) return;
  BmpForm->show();
  BmpForm->PaintBmpBuffer();
  Enable("CvtBmpBtn");
}

void TMainForm::CvtBmpBtnClick() {
  TWaitCursor wait;
  // A failed conversion leaves the SHP window and the buttons unchanged.
  if (!ConvertBmpToShp(VtNoFlashCB->isChecked())) return;
  ShpForm->show();
  ShpForm->FillAqua();
  ShpForm->PaintImageBuffer();
  Enable("InsertBtn");
  Enable("AddBtn");
}

namespace {

// The edits never touch the loaded file; tell the user where the result went.
void ReportEditOutput(const std::string& what) {
  const std::filesystem::path output = sprites::gShpFolder / sprites::kEditOutputName;
  msgbox::Show(msgbox::Kind::kInformation, "Pixmold",
               what + "; the result is " + output.string() + ". The loaded file is unchanged.");
}

}  // namespace

void TMainForm::InsertBtnClick() {
  bool written = false;
  {
    // The inner block destroys the wait cursor object before the message box opens and waits for
    // the user.
    TWaitCursor wait;
    written = ReplaceImageInShpFile(ImageEdit->value(), HeaderCB->isChecked());
    ShowMemo();
  }
  if (written) ReportEditOutput("Image " + std::to_string(ImageEdit->value()) + " replaced");
}

void TMainForm::AddBtnClick() {
  bool written = false;
  {
    TWaitCursor wait;
    written = AppendImageToShpFile();
    ShowMemo();
  }
  if (written) ReportEditOutput("Image added at the end");
}

void TMainForm::TransBtnClick() {
  TransForm->show();
  TransForm->raise();
}

// Just sets the shared flag. The click can arrive during a collage because ShowCollage passes
// DrawCollage a callback that processes pending events.
void TMainForm::CancelBtnClick() {
  gCancel = true;
}

void TMainForm::LoadPalBtnClick() {
  FileRequest request;
  request.title = "Open";
  request.folder = Q(gProgramFolder.string());
  request.filter = "Paintshop pal (*.pal)|*.PAL|All files (*.*)|*.*";
  const std::optional<std::string> path = ChooseFile(this, request);
  // The path is used only after the check that one was chosen; cancelling and a failed load both
  // leave the label alone.
  if (!path || !LoadStartupPalette(*path)) return;
  PaletteLbl->setText(Q(gStartupPaletteName));
  Enable("ViewPalBtn");
}

void TMainForm::ShowPaletteBtnClick() {
  ShpForm->ShowPaletteChart();
  Enable("SaveCollageBtn");
}

void TMainForm::CollageBtnClick() {
  // False after a stop or when no image was drawn. The memo is refreshed in either case.
  const bool done = ShpForm->ShowCollage(ImageEdit->value(), FullPalCB->isChecked());
  ShowMemo();
  if (done) Enable("SaveCollageBtn");
}

// Saves whatever the SHP window shows at the time: an image, a collage or the palette chart.
void TMainForm::SaveImageBtnClick() {
  FileRequest request;
  request.save = true;
  request.title = "Save As";
  request.folder = DialogFolder(gBmpFolder.string());
  request.filter = "Windows Bitmaps (*.bmp)|*.BMP|All files (*.*)|*.*";
  request.defaultSuffix = "*.BMP";
  if (std::optional<std::string> path = ChooseFile(this, request)) ShpForm->SavePicture(*path);
}

void TMainForm::HelpBtnClick() {
  HelpForm->ShowTopic("Features");
}

void TMainForm::AboutBtnClick() {
  ShowAboutBox();
}

void TMainForm::VtFixBtnClick() {
  VtFix->show();
  VtFix->raise();
  // Called on each click, also when the form is already open.
  VtFix->FormActivate();
}

void TMainForm::SaveSettings() {
  // The palette names come from the globals because a palette may have been loaded since the
  // settings were read.
  settings_.startupPalette = gStartupPaletteName;
  settings_.secondPalette = gSecondPaletteName;
  settings_.positions[kMainWindow] = {x(), y()};
  const QWidget* forms[] = {nullptr, BmpForm, ShpForm, VtFix, TransForm};
  for (int i = kBmpWindow; i <= kTransWindow; ++i) {
    settings_.positions[static_cast<std::size_t>(i)] = {forms[i]->x(), forms[i]->y()};
  }
  std::string error;
  if (!WritePixmoldSettings(gProgramFolder, settings_, error)) {
    ShowSorryBox("Could not open file " + (gProgramFolder / kSettingsFileName).string() + ".");
  }
}

void TMainForm::closeEvent(QCloseEvent* event) {
  Timer1->stop();
  // Positions are saved before the other windows close. A failed write shows a message but does
  // not keep the program open.
  SaveSettings();
  for (QWidget* w : {static_cast<QWidget*>(VtFix), static_cast<QWidget*>(HelpForm),
                     static_cast<QWidget*>(ShpForm), static_cast<QWidget*>(BmpForm),
                     static_cast<QWidget*>(TransForm)}) {
    w->close();
  }
  event->accept();
}
