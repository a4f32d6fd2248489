/*
 * Builds the editor's small windows: search and replace, delete by nation, renationalise,
 * reclassify, transparency colour, about box and splash screen. The delete dialog only gathers
 * choices into its fields before it accepts, while the renationalise and reclassify dialogs run
 * the job through MainWindowLogic and stay open for another run. These three let a number be typed
 * or fetched through a pick function, and read it back from the edit box when their main button is
 * pressed. The colour dialog instead changes the shared gTransparentColour while it is open and
 * puts it back on cancel. The splash screen blocks its caller in a local event loop until its
 * timer ends or the user dismisses it.
 */
#include "apps/varnokkqor/small_dialogs.hpp"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "launcher/logic/program_starts.hpp"
#include "oob/oob_tables.hpp"
#include "platform/msgbox/message_box.hpp"
#include "uniteditor/editor_state.hpp"
#include "uniteditor/main_window.hpp"

namespace {

// The parent owns the button, so no dialog here deletes its controls. Several dialogs use the same
// object name, so a lookup by name has to start from the dialog meant.
QToolButton* PickButton(QWidget* parent, const char* name) {
  QToolButton* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText("...");
  return b;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  QPushButton* b = new QPushButton(text, parent);
  b->setObjectName(name);
  return b;
}

// Reads the box as a number from 0 to maximum; when ClampNumberText keeps nothing the result is 0.
// The kept text must begin with digits that fit an int, because std::stoi throws otherwise.
int ClampedNumber(const QLineEdit* edit, int maximum) {
  std::optional<std::string> kept = ClampNumberText(0, maximum, edit->text().toStdString());
  return kept ? std::stoi(*kept) : 0;
}

// The cast keeps 16 bits, so callers must pass a nation that is not negative; the pickers return
// before this call when the result is below 0.
QString NationName(int nation) {
  return QString::fromStdString(GetIniNationName(static_cast<std::uint16_t>(nation)));
}

}  // namespace

TFormSandR::TFormSandR(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Search And Replace");
  QGridLayout* grid = new QGridLayout(this);
  EditsearchString = new QLineEdit(this);
  EditsearchString->setObjectName("EditsearchString");
  EditsearchString->setMaxLength(15);
  EditReplace = new QLineEdit(this);
  EditReplace->setObjectName("EditReplace");
  EditReplace->setMaxLength(15);
  grid->addWidget(new QLabel("Replace", this), 0, 0);
  grid->addWidget(EditsearchString, 0, 1);
  grid->addWidget(new QLabel("(Case Insensitive)", this), 0, 2);
  grid->addWidget(new QLabel("With", this), 1, 0);
  grid->addWidget(EditReplace, 1, 1);
  QDialogButtonBox* box =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  grid->addWidget(box, 2, 0, 1, 3);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The pick function is moved into pick_, so the click handler must use the member: the parameter
// is left moved-from and is gone once the constructor returns.
TFormDeleteAll::TFormDeleteAll(QWidget* parent, PickFunction pick)
    : QDialog(parent), pick_(std::move(pick)) {
  setWindowTitle("Choose nation to Delete");
  QGridLayout* grid = new QGridLayout(this);
  RenatFromEdit = new QLineEdit("0", this);
  RenatFromEdit->setObjectName("RenatFromEdit");
  // Two characters keep typed values within the 99 that BitBtn1Click clamps to. The limit also
  // cuts text set by code, so a picked number needs to fit two digits.
  RenatFromEdit->setMaxLength(2);
  UnitWpn1PickBtn = PickButton(this, "UnitWpn1PickBtn");
  Label4 = new QLabel(NationName(0), this);
  Label4->setObjectName("Label4");
  CheckBoxDelUnits = new QCheckBox("Delete Units", this);
  CheckBoxDelUnits->setObjectName("CheckBoxDelUnits");
  CheckBoxDelUnits->setChecked(true);
  CheckBoxDelFormations = new QCheckBox("Delete Formations", this);
  CheckBoxDelFormations->setObjectName("CheckBoxDelFormations");
  CheckBoxDelFormations->setChecked(true);
  BitBtn1 = Button(this, "BitBtn1", "Delete");
  BitBtn1->setDefault(true);
  BitBtn2 = Button(this, "BitBtn2", "Quit");
  BitBtn2->setToolTip("Quit without deleting");
  grid->addWidget(new QLabel("Delete any", this), 0, 0);
  grid->addWidget(RenatFromEdit, 0, 1);
  grid->addWidget(UnitWpn1PickBtn, 0, 2);
  grid->addWidget(Label4, 0, 3);
  grid->addWidget(CheckBoxDelUnits, 1, 0, 1, 2);
  grid->addWidget(CheckBoxDelFormations, 1, 2, 1, 2);
  grid->addWidget(BitBtn1, 2, 0, 1, 2);
  grid->addWidget(BitBtn2, 2, 2, 1, 2);
  connect(UnitWpn1PickBtn, &QToolButton::clicked, this, [this] {
    // A missing pick function is treated like a cancelled pick: both give -1, and the edit, the
    // label and DeleteNation keep their values.
    const int result = pick_ ? pick_(4) : -1;
    if (result < 0) return;
    RenatFromEdit->setText(QString::number(result));
    Label4->setText(NationName(result));
    // Provisional only, since BitBtn1Click reads the edit box again and overwrites this, so a
    // number typed after picking wins.
    DeleteNation = result;
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Any answer but Yes returns with the dialog still open and the choices unchanged. On Yes the
// three result fields are filled before accept(), so they are ready when the caller sees the
// dialog accepted. Nothing is deleted here.
void TFormDeleteAll::BitBtn1Click() {
  if (msgbox::Show(msgbox::Kind::kConfirmation, "Confirm Delete", "Really delete these items?",
                   msgbox::Buttons::kYesNo) != msgbox::Answer::kYes) {
    return;
  }
  DeleteNation = ClampedNumber(RenatFromEdit, 99);
  DeleteUnitsChosen = CheckBoxDelUnits->isChecked();
  DeleteFormationsChosen = CheckBoxDelFormations->isChecked();
  accept();
}

TRenatDlg::TRenatDlg(QWidget* parent, PickFunction pick) : QDialog(parent), pick_(std::move(pick)) {
  setWindowTitle("Renationalise Dialogue");
  QGridLayout* grid = new QGridLayout(this);
  Label1 = new QLabel("Current OOB :", this);
  Label1->setObjectName("Label1");
  RenatFromEdit = new QLineEdit(this);
  RenatFromEdit->setObjectName("RenatFromEdit");
  RenatFromEdit->setMaxLength(2);
  RenatToEdit = new QLineEdit(this);
  RenatToEdit->setObjectName("RenatToEdit");
  RenatToEdit->setMaxLength(2);
  UnitWpn1PickBtn = PickButton(this, "UnitWpn1PickBtn");
  SpeedButton1 = PickButton(this, "SpeedButton1");
  Label4 = new QLabel(this);
  Label4->setObjectName("Label4");
  Label5 = new QLabel(this);
  Label5->setObjectName("Label5");
  Label6 = new QLabel(this);
  Label6->setObjectName("Label6");
  BitBtn1 = Button(this, "BitBtn1", "Renumber");
  BitBtn1->setDefault(true);
  BitBtn2 = Button(this, "BitBtn2", "&Close");
  BitBtn2->setToolTip("Finished Renaionalising");
  grid->addWidget(Label1, 0, 0, 1, 4);
  grid->addWidget(new QLabel("Change any", this), 1, 0);
  grid->addWidget(RenatFromEdit, 1, 1);
  grid->addWidget(UnitWpn1PickBtn, 1, 2);
  grid->addWidget(Label4, 1, 3);
  grid->addWidget(new QLabel("To", this), 2, 0);
  grid->addWidget(RenatToEdit, 2, 1);
  grid->addWidget(SpeedButton1, 2, 2);
  grid->addWidget(Label5, 2, 3);
  grid->addWidget(Label6, 3, 0, 1, 4);
  grid->addWidget(BitBtn1, 4, 0, 1, 2);
  grid->addWidget(BitBtn2, 4, 2, 1, 2);
  // Shared by both pick buttons: each slot holds its own copy and passes the edit and label of its
  // row. A negative result changes neither, so number and name stay in step after a cancelled
  // pick.
  auto picker = [this](QLineEdit* edit, QLabel* label) {
    const int result = pick_ ? pick_(4) : -1;
    if (result < 0) return;
    edit->setText(QString::number(result));
    label->setText(NationName(result));
  };
  connect(UnitWpn1PickBtn, &QToolButton::clicked, this,
          [this, picker] { picker(RenatFromEdit, Label4); });
  connect(SpeedButton1, &QToolButton::clicked, this,
          [this, picker] { picker(RenatToEdit, Label5); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // Closing counts as accepted, because the renumbering has already been done by the other button
  // and there is nothing left to confirm or undo.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
}

// Call this before showing the dialog: it supplies the logic that BitBtn1Click needs and starts
// both rows at the same nation. The logic is kept as a plain pointer, so it must outlive its use
// here.
void TRenatDlg::init(int nation, MainWindowLogic* logic) {
  logic_ = logic;
  CurrentNation = nation;
  // Pads the number to two digits: nation 7 gives "Current Kob : 07 - " and nation 12 gives
  // "Current Kob : 12 - ", each followed by the name.
  Label1->setText(QString(nation > 9 ? "Current Kob : " : "Current Kob : 0") +
                  QString::number(nation) + " - " + NationName(nation));
  RenatFromEdit->setText(QString::number(nation));
  RenatToEdit->setText(QString::number(nation));
  Label4->setText(NationName(nation));
  Label5->setText(NationName(nation));
}

// Does nothing until init has supplied the logic. The callback shows the running count, and the
// text returned at the end replaces it.
void TRenatDlg::BitBtn1Click() {
  if (logic_ == nullptr) return;
  Label6->setText("Processed : 0");
  const std::string text =
      logic_->Renationalise(ClampedNumber(RenatFromEdit, 99), ClampedNumber(RenatToEdit, 99),
                            [this](const std::string& count) {
                              Label6->setText(QString::fromStdString(count));
                              // setText only schedules a paint, which would wait until this
                              // handler returns to the event loop; repaint draws the count at
                              // once.
                              Label6->repaint();
                            });
  Label6->setText(QString::fromStdString(text));
}

// Unlike the renationalise dialog, this one gets its logic in the constructor, and BitBtn1Click
// uses it without a null check, so a valid pointer is required.
TFormReclassify::TFormReclassify(QWidget* parent, MainWindowLogic* logic, PickFunction pick)
    : QDialog(parent), logic_(logic), pick_(std::move(pick)) {
  setWindowTitle("Reclassify All");
  QGridLayout* grid = new QGridLayout(this);
  auto line = [this](const char* name, bool readOnly, const char* text) {
    QLineEdit* e = new QLineEdit(text, this);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
  };
  EditFrom = line("EditFrom", false, "0");
  // Both descriptions start as fixed text beside the number 0; after that the picker replaces them
  // with the name looked up for the picked class. They are read-only because only the numbers are
  // used for the job.
  EditFromdesc = line("EditFromdesc", true, "Fort");
  EditTo = line("EditTo", false, "0");
  EditToDesc = line("EditToDesc", true, "Fort");
  UnitWpn1PickBtn = PickButton(this, "UnitWpn1PickBtn");
  SpeedButton1 = PickButton(this, "SpeedButton1");
  BitBtn1 = Button(this, "BitBtn1", "Reclassify");
  BitBtn1->setDefault(true);
  BitBtn2 = Button(this, "BitBtn2", "&Close");
  BitBtn2->setToolTip("Finished Reclassifying");
  StatusBar1 = new QStatusBar(this);
  grid->addWidget(new QLabel("Reclassify all instances of target class to a new class", this), 0, 0,
                  1, 4);
  grid->addWidget(new QLabel("From Class Number", this), 1, 0);
  grid->addWidget(EditFrom, 1, 1);
  grid->addWidget(UnitWpn1PickBtn, 1, 2);
  grid->addWidget(EditFromdesc, 1, 3);
  grid->addWidget(new QLabel("To New Class Number", this), 2, 0);
  grid->addWidget(EditTo, 2, 1);
  grid->addWidget(SpeedButton1, 2, 2);
  grid->addWidget(EditToDesc, 2, 3);
  grid->addWidget(BitBtn1, 3, 0, 1, 2);
  grid->addWidget(BitBtn2, 3, 2, 1, 2);
  grid->addWidget(StatusBar1, 4, 0, 1, 4);
  auto picker = [this](QLineEdit* edit, QLineEdit* desc) {
    const int result = pick_ ? pick_(5) : -1;
    if (result < 0) return;
    edit->setText(QString::number(result));
    // The lookup takes an 8-bit class number, which matches the limit of 255 used in BitBtn1Click;
    // a larger pick would wrap, 256 becoming 0.
    desc->setText(QString::fromStdString(GetIniUnitClassName(static_cast<std::uint8_t>(result))));
  };
  connect(UnitWpn1PickBtn, &QToolButton::clicked, this,
          [this, picker] { picker(EditFrom, EditFromdesc); });
  connect(SpeedButton1, &QToolButton::clicked, this,
          [this, picker] { picker(EditTo, EditToDesc); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
}

// Runs the whole change inside the click, clamping both class numbers to 0 to 255. Progress texts
// go to the status bar, which is repainted directly because the event loop is not running its
// paints meanwhile.
void TFormReclassify::BitBtn1Click() {
  StatusBar1->showMessage("Reclassified : 0");
  const std::string text = logic_->Reclassify(
      ClampedNumber(EditFrom, 255), ClampedNumber(EditTo, 255), [this](const std::string& count) {
        StatusBar1->showMessage(QString::fromStdString(count));
        StatusBar1->repaint();
      });
  StatusBar1->showMessage(QString::fromStdString(text));
}

TFormColour::TFormColour(QWidget* parent) : QDialog(parent) {
  setWindowTitle("16 Bit Monitor Transparency Colour setup");
  QVBoxLayout* column = new QVBoxLayout(this);
  column->addWidget(new QLabel("(For 32 bit True Colour and 256 Colour, 240 is best)", this));
  column->addWidget(
      new QLabel("If you run in 16 bit High colour - you may need to change the value", this));
  column->addWidget(
      new QLabel("use this utility to find a colour value your 16 bit colour "
                 "display likes, then change the value in the ini file manually",
                 this));
  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setObjectName("SpinEdit1");
  SpinEdit1->setRange(0, 255);
  SpinEdit1->setValue(0);
  column->addWidget(SpinEdit1);
  Button1 = Button(this, "Button1", "OK");
  Button2 = Button(this, "Button2", "Cancel");
  column->addWidget(Button1);
  column->addWidget(Button2);
  // Connected after the range and start value are set, so building the dialog leaves
  // gTransparentColour alone. From then on each change is written at once and onChange lets the
  // owner react. The check matters because calling an empty std::function throws.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int value) {
    gTransparentColour = value;
    if (onChange) onChange();
  });
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Saves the colour on show rather than in the constructor, so a dialog object that is shown again
// returns to the value current at that time.
void TFormColour::showEvent(QShowEvent* event) {
  remembered_ = gTransparentColour;
  QDialog::showEvent(event);
}

// Overriding done catches every way out, since accept, reject, Escape and the window's close
// button all end here. For example, if the colour was 240 on show and the box was moved to 12,
// cancelling restores 240 and calls onChange so that the owner drops the preview.
void TFormColour::done(int result) {
  if (result == QDialog::Accepted) {
    gTransparentColour = SpinEdit1->value();
  } else {
    gTransparentColour = remembered_;
    if (onChange) onChange();
  }
  QDialog::done(result);
}

TmyAboutBox::TmyAboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle("About Varnokk For winVtQor");
  setFixedSize(454, 298);
  QVBoxLayout* column = new QVBoxLayout(this);
  Version = new QLabel("Varnokk for winVtQor  Version 1.67(13 March 2016)", this);
  Version->setObjectName("Version");
  QFont bold = Version->font();
  bold.setBold(true);
  Version->setFont(bold);
  column->addStretch();
  column->addWidget(Version, 0, Qt::AlignCenter);
  column->addStretch();
  QPushButton* ok = Button(this, "SpeedButton1", "OK");
  column->addWidget(ok);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // The help and discussion page is the one the launcher opens.
  QPushButton* help = Button(this, "SpeedButton2", "Help && discussion area for winVtQor");
  column->addWidget(help);
  connect(help, &QPushButton::clicked, this, [] {
    Launch(PlanLaunch(LauncherTarget::kDiscussionGroup, game_config::OsKind::kLinux, false), {});
  });
}

TSplash::TSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  resize(640, 480);
  setStyleSheet("background-color: #203020; color: #e0e0c0;");
  QVBoxLayout* column = new QVBoxLayout(this);
  QLabel* title = new QLabel("Varnokk\nfor winVtQor", this);
  QFont big = title->font();
  big.setPointSize(28);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  // The three seconds run from construction, not from when the window is shown, so work done by
  // the caller in between uses up part of them.
  Timer1 = new QTimer(this);
  Timer1->setInterval(3000);
  Timer1->setSingleShot(true);
  Timer1->start();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centres the window using the size set above, so the resize must come first. On a 1920 by
    // 1080 screen at the origin the centres are (959, 539) and (319, 239), which puts the corner
    // at (640, 300).
    move(screen->geometry().center() - rect().center());
  }
}

// Returns at once if the timer has already fired or Finish has stopped it. Otherwise it runs a
// nested event loop, so timers and input still work while the caller waits. waiting_ points at a
// local object and must be cleared before returning, or a later Finish would use a dead loop.
void TSplash::WaitUntilDone() {
  if (!Timer1->isActive()) return;
  QEventLoop loop;
  connect(Timer1, &QTimer::timeout, &loop, &QEventLoop::quit);
  waiting_ = &loop;
  loop.exec();
  waiting_ = nullptr;
}

// Stopping the timer means its timeout will never come, so a waiting loop has to be ended
// explicitly. If nobody waits yet, the stopped timer makes a later WaitUntilDone return
// immediately.
void TSplash::Finish() {
  Timer1->stop();
  if (waiting_ != nullptr) waiting_->quit();
}

void TSplash::keyReleaseEvent(QKeyEvent*) {
  Finish();
}
void TSplash::mousePressEvent(QMouseEvent*) {
  Finish();
}
