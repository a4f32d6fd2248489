/*
 * Shows nine pictures around a number and hands back the one chosen. The text of the number box is
 * the hub: the scroll bar, the file list and a click on a neighbouring picture write to it, and
 * its change signal redraws everything through RefreshPictures. The redraw moves the scroll bar in
 * turn, with refreshing_ set so that the bar does not write back. Typing alone does not touch
 * PickedPicture; OK reads the box once more before accepting.
 */
#include "apps/varnokkqor/lbm_browse_form.hpp"

#include <QDir>
#include <QEvent>
#include <QGridLayout>

#include "apps/varnokkqor/page_view.hpp"
#include "oob/oob_tables.hpp"
#include "uniteditor/editor_state.hpp"
#include "uniteditor/unit_pictures.hpp"

namespace {

// The index is the grid position, and index minus 4 is the offset from the number in the box, so
// the order must stay.
const char* const kImageNames[9] = {"LBMImageMinus4", "LBMImageMinus3", "LBMImageMinus2",
                                    "LBMImageMinus1", "TheLBMImage",    "LBMImagePlus1",
                                    "LBMImagePlus2",  "LBMImagePlus3",  "LBMImagePlus4"};

}  // namespace

TLBMBrowseForm::TLBMBrowseForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("LBM Browser");
  QGridLayout* grid = new QGridLayout(this);
  for (int k = 0; k < 9; ++k) {
    QLabel* image = new QLabel(this);
    image->setObjectName(kImageNames[k]);
    image->setFixedSize(160, 80);
    image->setScaledContents(true);
    if (k == 4) image->setFrameStyle(QFrame::Box | QFrame::Raised);
    image->installEventFilter(this);
    Images[static_cast<std::size_t>(k)] = image;
    grid->addWidget(image, k / 3, k % 3);
  }
  grid->addWidget(new QLabel("LBM ID : ", this), 3, 0);
  LBMIDEdit = new QLineEdit("5", this);
  LBMIDEdit->setObjectName("LBMIDEdit");
  grid->addWidget(LBMIDEdit, 3, 1);
  ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
  ScrollBar1->setObjectName("ScrollBar1");
  ScrollBar1->setRange(0, 99999);
  ScrollBar1->setSingleStep(5);
  ScrollBar1->setValue(5);
  grid->addWidget(ScrollBar1, 4, 0, 1, 3);
  FolderLabel = new QLabel(this);
  grid->addWidget(FolderLabel, 0, 3);
  FileListBox1 = new QListWidget(this);
  FileListBox1->setObjectName("FileListBox1");
  FileListBox1->setToolTip("(Click on an LBM to select)");
  grid->addWidget(FileListBox1, 1, 3, 3, 1);
  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setToolTip("Click to select the current LBM");
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setToolTip("Ignore Changes");
  grid->addWidget(OKButton, 5, 1);
  grid->addWidget(CancelButton, 5, 2);
  // The signals are connected after the widgets have their starting values, so building the form
  // loads no pictures.
  connect(LBMIDEdit, &QLineEdit::textChanged, this, [this] { RefreshPictures(); });
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int value) {
    if (refreshing_) return;
    LBMIDEdit->setText(QString::number(value));
    PickedPicture = static_cast<std::uint16_t>(value);
  });
  connect(FileListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const std::string digits = KeepNumericChars(item->text().toStdString());
    // Nine digits at most keep std::stoi within the range of int.
    PickedPicture = static_cast<std::uint16_t>(std::stoi(digits.substr(0, 9)));
    LBMIDEdit->setText(QString::fromStdString(digits));
  });
  connect(OKButton, &QPushButton::clicked, this, [this] {
    PickedPicture = static_cast<std::uint16_t>(BoxNumber());
    accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives 0 when ClampNumberText returns no text for what the box holds.
int TLBMBrowseForm::BoxNumber() const {
  std::optional<std::string> kept = ClampNumberText(0, 99999, LBMIDEdit->text().toStdString());
  return kept ? std::stoi(*kept) : 0;
}

void TLBMBrowseForm::showEvent(QShowEvent* event) {
  PickedPicture = static_cast<std::uint16_t>(StartPicture != 0 ? StartPicture : 5);
  LBMIDEdit->setText(QString::number(PickedPicture));
  FolderLabel->setText(QString::fromStdString(gPicturesFolder));
  FileListBox1->clear();
  QDir folder(QString::fromStdString(gPicturesFolder));
  for (const QString& name : folder.entryList({"*.lbm", "*.LBM"}, QDir::Files, QDir::Name)) {
    FileListBox1->addItem(name);
  }
  // Called directly because setText sends no signal when the text is unchanged, and because the
  // matching row can be selected only once the list is filled.
  RefreshPictures();
  QDialog::showEvent(event);
}

void TLBMBrowseForm::RefreshPictures() {
  const int n = BoxNumber();
  // setValue runs the valueChanged handler at once; without the flag it would rewrite the box
  // while the user types, turning "007" into "7".
  refreshing_ = true;
  ScrollBar1->setValue(n);
  refreshing_ = false;
  const std::array<std::optional<int>, 9> pictures = BrowserPictures(n);
  for (std::size_t k = 0; k < 9; ++k) {
    std::optional<Image8> image;
    if (pictures[k]) image = LoadPictureImage(*pictures[k]);
    Images[k]->setVisible(image.has_value());
    if (image) Images[k]->setPixmap(ToPixmap(*image, false));
  }
  if (pictures[4]) {
    // The first character is cut off to compare with the bare file names in the list.
    const QString name = QString::fromStdString(PictureFileName(n)).mid(1);
    for (int i = 0; i < FileListBox1->count(); ++i) {
      if (FileListBox1->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
        FileListBox1->setCurrentRow(i);
      }
    }
  }
}

// With 5 in the box the top left picture (offset -4) gives 1; with 2 in it the result -2 is held
// at 0. The new text brings the clicked picture to the middle, while the middle picture itself
// only sets PickedPicture.
void TLBMBrowseForm::PictureClick(int offset) {
  const int n = BoxNumber() + offset;
  PickedPicture = static_cast<std::uint16_t>(std::clamp(n, 0, 65535));
  if (offset != 0) LBMIDEdit->setText(QString::number(PickedPicture));
}

bool TLBMBrowseForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int k = 0; k < 9; ++k) {
      if (watched == Images[static_cast<std::size_t>(k)]) PictureClick(k - 4);
    }
  }
  // The press is passed on, not swallowed, after it has been handled.
  return QDialog::eventFilter(watched, event);
}
