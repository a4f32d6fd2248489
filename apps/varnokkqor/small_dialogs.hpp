// The editor's small dialogs: search and replace, delete by nation, renationalise, reclassify,
// the transparency colour, the about box and the splash.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <functional>

// The dialogs hold this class by pointer alone, so a forward declaration is enough and the header
// need not include its definition.
class MainWindowLogic;
using PickFunction = std::function<int(int kind)>;

class TFormSandR : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSandR(QWidget* parent = nullptr);
  QLineEdit* EditsearchString;
  QLineEdit* EditReplace;
};

class TFormDeleteAll : public QDialog {
  Q_OBJECT
 public:
  TFormDeleteAll(QWidget* parent, PickFunction pick);
  void BitBtn1Click();
  QLineEdit* RenatFromEdit;
  QToolButton* UnitWpn1PickBtn;
  QLabel* Label4;
  QCheckBox* CheckBoxDelUnits;
  QCheckBox* CheckBoxDelFormations;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  int DeleteNation = 0;
  bool DeleteUnitsChosen = true;
  bool DeleteFormationsChosen = true;

 private:
  // Held by value for the dialog's lifetime, so whatever the callable captures by reference must
  // outlive the dialog.
  PickFunction pick_;
};

class TRenatDlg : public QDialog {
  Q_OBJECT
 public:
  TRenatDlg(QWidget* parent, PickFunction pick);
  void init(int nation, MainWindowLogic* logic);
  void BitBtn1Click();
  QLabel* Label1;
  QLineEdit* RenatFromEdit;
  QLineEdit* RenatToEdit;
  QToolButton* UnitWpn1PickBtn;
  QToolButton* SpeedButton1;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  int CurrentNation = 0;

 private:
  PickFunction pick_;
  // Null after construction, as the constructor takes no logic; init is the member that is handed
  // one, along with the nation.
  MainWindowLogic* logic_ = nullptr;
};

class TFormReclassify : public QDialog {
  Q_OBJECT
 public:
  TFormReclassify(QWidget* parent, MainWindowLogic* logic, PickFunction pick);
  void BitBtn1Click();
  QLineEdit* EditFrom;
  QLineEdit* EditFromdesc;
  QLineEdit* EditTo;
  QLineEdit* EditToDesc;
  QToolButton* UnitWpn1PickBtn;
  QToolButton* SpeedButton1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QStatusBar* StatusBar1;

 private:
  // Without a default initialiser, unlike the one in TRenatDlg, so the constructor has to set it
  // from its argument.
  MainWindowLogic* logic_;
  PickFunction pick_;
};

class TFormColour : public QDialog {
  Q_OBJECT
 public:
  explicit TFormColour(QWidget* parent = nullptr);
  QSpinBox* SpinEdit1;
  QPushButton* Button1;
  QPushButton* Button2;
  // Empty until an owner assigns it, and calling an empty std::function throws
  // std::bad_function_call.
  std::function<void()> onChange;  // the main form redraws the unit's icons

 protected:
  void showEvent(QShowEvent* event) override;
  // QDialog's accept and reject both end in done, so one override sees either way of closing, with
  // the result telling them apart.
  void done(int result) override;

 private:
  int remembered_ = 240;
};

class TmyAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TmyAboutBox(QWidget* parent = nullptr);
  QLabel* Version;
};

// A plain QWidget has no exec and no result code, which is why the splash brings its own wait on
// an event loop.
class TSplash : public QWidget {
  Q_OBJECT
 public:
  TSplash();
  QTimer* Timer1;
  // Waits until the three seconds are over or a key or click ends them, asleep in the event loop
  // in between.
  void WaitUntilDone();

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Finish();
  // Null while nobody has started to wait, so a key or click that comes early finds no loop to
  // end.
  QEventLoop* waiting_ = nullptr;
};
