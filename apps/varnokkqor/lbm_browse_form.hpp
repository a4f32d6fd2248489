// TLBMBrowseForm, the picture browser: nine pictures around a number, a scroll bar and the list
// of the picture files; returns the picture chosen.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <cstdint>

class TLBMBrowseForm : public QDialog {
  Q_OBJECT

 public:
  explicit TLBMBrowseForm(QWidget* parent = nullptr);

  std::uint16_t GetPickedPicture() const { return PickedPicture; }
  void RefreshPictures();
  void PictureClick(int offset);

  int StartPicture = 0;
  std::uint16_t PickedPicture = 5;
  std::array<QLabel*, 9> Images{};  // LBMImageMinus4 .. LBMImagePlus4; TheLBMImage in the middle
  QLineEdit* LBMIDEdit;
  QScrollBar* ScrollBar1;
  QListWidget* FileListBox1;
  QLabel* FolderLabel;
  QPushButton* OKButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int BoxNumber() const;
  bool refreshing_ = false;
};
