// The main form of Pixmold: its speed buttons run the operations of the sprite library, each
// enabled once what it works on exists; the title label, the image number, three check boxes,
// the palette label and the message memo. For its first seconds the intro picture covers the
// controls.
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "sprites/pixmold_settings.hpp"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTimer;
class QToolButton;
class TBmpForm;
class THelpForm;
class TShpForm;
class TTransForm;
class TVtFix;

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  // `programFolder` holds "Pixmold.cfg", "New_shp.sdf", "~temp.shp" and the transfer folders.
  explicit TMainForm(std::filesystem::path programFolder, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The start-up argument: a ".shp" file is loaded without the dialog; anything else is ignored.
  void OpenFromCommandLine(const std::string& argument);

  // Handlers of the speed buttons and the timer.
  void LoadShpBtnClick();
  void ShowBtnClick();
  void WriteBmpBtnClick();
  void LoadBmpBtnClick();
  void CvtBmpBtnClick();
  void InsertBtnClick();
  void AddBtnClick();
  void TransBtnClick();
  void CancelBtnClick();
  void LoadPalBtnClick();
  void ShowPaletteBtnClick();
  void CollageBtnClick();
  void SaveImageBtnClick();
  void HelpBtnClick();
  void AboutBtnClick();
  void VtFixBtnClick();
  void Timer1Timer();

  QToolButton* button(const std::string& name) const { return buttons_.at(name); }
  TShpForm* shpForm() const { return ShpForm; }
  TBmpForm* bmpForm() const { return BmpForm; }
  TVtFix* vtFix() const { return VtFix; }
  TTransForm* transForm() const { return TransForm; }
  THelpForm* helpForm() const { return HelpForm; }
  const sprites::PixmoldSettings& settings() const { return settings_; }
  bool introShown() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void ApplySettings();
  QToolButton* AddSpeedButton(const char* name, const char* caption, const char* hint,
                              void (TMainForm::*handler)(), bool enabled);
  void Enable(const char* name);
  void LoadShp(const std::string& path);
  void ShowMemo();
  void SaveSettings();

  std::map<std::string, QToolButton*> buttons_;
  sprites::PixmoldSettings settings_;
  int ticks_ = 0;

  QLabel* EditLbl = nullptr;
  QLabel* ImageLbl = nullptr;
  QSpinBox* ImageEdit = nullptr;
  QCheckBox* HeaderCB = nullptr;
  QCheckBox* FullPalCB = nullptr;
  QCheckBox* VtNoFlashCB = nullptr;
  QLabel* PaletteLbl = nullptr;
  QPlainTextEdit* MessageMemo = nullptr;
  QLabel* IntroImage = nullptr;
  QTimer* Timer1 = nullptr;

  TVtFix* VtFix = nullptr;
  THelpForm* HelpForm = nullptr;
  TShpForm* ShpForm = nullptr;
  TBmpForm* BmpForm = nullptr;
  TTransForm* TransForm = nullptr;
};
