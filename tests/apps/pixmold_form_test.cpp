/*
 * Drives the sprite editor's windows by calling their click handlers directly, then checks button
 * states, labels, memo lines, picture pixels and the bytes left on disk. The file chooser is
 * replaced by a queue, so a test queues a path before it calls a handler that asks for one, and
 * message boxes go to a recorder that the tests count and read. The sprites code keeps state in
 * globals, which are reset around each test. Files live under a temporary folder, whose prog
 * subfolder is handed to each main form.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <deque>

#include "apps/pixmold/bmp_form.hpp"
#include "apps/pixmold/file_dialogs.hpp"
#include "apps/pixmold/help_form.hpp"
#include "apps/pixmold/main_form.hpp"
#include "apps/pixmold/picture_view.hpp"
#include "apps/pixmold/shp_form.hpp"
#include "apps/pixmold/trans_form.hpp"
#include "apps/pixmold/vt_fix_form.hpp"
#include "platform/msgbox/message_box.hpp"
#include "sprites/bmp_picture.hpp"
#include "sprites/editor_state.hpp"
#include "sprites/shp_reader.hpp"
#include "sprites/shp_writer.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using sprites::IndexedImage;
using sprites::Rgb;
using sprites::RgbPicture;
using sprites::ShpWriterImage;

// gtest builds a new fixture object for every test, so each one starts with its own folder, an
// empty answer queue and an empty message list. Only the QApplication is shared between tests.
class PixmoldFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QApplication keeps references to argc and argv for as long as it lives, so they are static
    // rather than locals of this call.
    static int argc = 1;
    static char name[] = "pixmold_form_test";
    static char* argv[] = {name, nullptr};
    // Form tests never open a window on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt allows one application object per process, and it must exist before the first widget. It
    // is not deleted here and stays until the process ends.
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  }

  PixmoldFormTest() {
    sprites::ResetEditorState();
    fs::create_directories(prog());
    // Each request is recorded even when no answer is queued, so a test can check the title and
    // filter of a dialog it cancels. An empty queue gives nullopt, which stands for Cancel;
    // otherwise each dialog uses up one answer, in the order they were queued.
    SetFileChooser([this](QWidget*, const FileRequest& request) -> std::optional<std::string> {
      requests_.push_back(request);
      if (answers_.empty()) return std::nullopt;
      std::optional<std::string> answer = answers_.front();
      answers_.pop_front();
      return answer;
    });
  }
  ~PixmoldFormTest() override {
    // The installed lambda holds this fixture's address, so it is removed here, before the queue
    // and the request list it uses are destroyed.
    SetFileChooser({});
    sprites::ResetEditorState();
  }

  fs::path prog() const { return dir_ / "prog"; }
  void Answer(const fs::path& path) { answers_.push_back(path.string()); }

  template <typename T>
  static T* Child(const QObject& parent, const char* name) {
    // findChild matches both type and object name among all descendants. ASSERT_NE cannot be used
    // in a function that returns a value, so a missing child is reported by name and null is still
    // returned.
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  // The enabled state of every speed button, in table order.
  static std::string EnabledButtons(const TMainForm& form) {
    // Position in the string is position in the list below. For example "1001000111000111" means
    // that LoadShpBtn, LoadBmpBtn, TransBtn, CancelBtn, LoadPalBtn, HelpBtn, AboutBtn and VtFixBtn
    // are enabled. Reordering the list changes the meaning of every expected string.
    std::string out;
    for (const char* name :
         {"LoadShpBtn", "ShowBtn", "WriteBmpBtn", "LoadBmpBtn", "CvtBmpBtn", "InsertBtn", "AddBtn",
          "TransBtn", "CancelBtn", "LoadPalBtn", "ViewPalBtn", "CollageBtn", "SaveCollageBtn",
          "HelpBtn", "AboutBtn", "VtFixBtn"}) {
      out += form.button(name)->isEnabled() ? '1' : '0';
    }
    return out;
  }

  static QStringList Memo(const TMainForm& form) {
    // split keeps empty parts, so a memo text that ends in a line break yields a last entry of "".
    return Child<QPlainTextEdit>(form, "MessageMemo")->toPlainText().split('\n');
  }

  static Rgb PixelOf(const TPictureView* view, int x, int y) {
    // Reads the picture held by the view, not a grab of the window, so the result does not depend
    // on what is visible on screen.
    const QRgb p = view->picture().pixel(x, y);
    return Rgb{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
               static_cast<std::uint8_t>(qBlue(p))};
  }

  // Two images: a 6 x 4 one in the start-up palette with a transparent corner, and a 3 x 2 one
  // with its own palette block.
  fs::path WriteTwoImageFile(const std::string& name) {
    std::vector<ShpWriterImage> images(2);
    images[0].pixels = IndexedImage(6, 4);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 6; ++c) {
        // The pixel at column c, row r gets index 10 + c + 6 * r, so every set pixel has its own
        // value and swapped axes would show: (5, 3) gets 10 + 5 + 18 = 33. Pixel (0, 0) is skipped
        // and keeps the value IndexedImage starts with, which the tests expect to be transparent.
        if (r + c > 0) images[0].pixels.Set(c, r, static_cast<std::uint8_t>(10 + c + 6 * r));
      }
    }
    images[1].pixels = IndexedImage(3, 2, 7);
    sprites::Palette own{};
    // Only entry 7 gets a colour because all six pixels use index 7. A block of 16 entries is
    // large enough to include it, and the colour differs from the start-up palette's entry 7, so a
    // test can tell which palette was used.
    own[7] = {40, 80, 120};
    images[1].palette = own;
    images[1].paletteEntries = 16;
    const fs::path path = dir_ / name;
    std::string error;
    EXPECT_TRUE(sprites::WriteShpFile(path, images, error)) << error;
    return path;
  }

  test_support::TempDir dir_;
  msgbox::RecordingSink messages_;
  // Holds the address of messages_, so it is declared after it: members are destroyed in reverse
  // order, and the sink is released first.
  msgbox::ScopedSink scoped_{&messages_};
  std::deque<std::optional<std::string>> answers_;
  std::vector<FileRequest> requests_;
};

TEST_F(PixmoldFormTest, ButtonsWaitForWhatTheyWorkOnAndTheIntroEndsAtTheFourthTick) {
  TMainForm form(prog());
  EXPECT_EQ(form.windowTitle().isEmpty(), false);
  EXPECT_EQ(EnabledButtons(form), "1001000111000111");
  EXPECT_EQ(form.button("CvtBmpBtn")->toolTip(), "Convert BMP to SHP");
  EXPECT_EQ(Child<QLabel>(form, "EditLbl")->text(), "Editing: ?");
  EXPECT_EQ(Child<QLabel>(form, "PaletteLbl")->text(),
            "The Brix Zuduzida Palette is loaded at start up ");
  // The two empty entries at the end show that the greeting finishes with two line breaks.
  EXPECT_EQ(Memo(form), (QStringList{"Welcome to Pixmolder", "the shp file editor", "", ""}));
  auto* image = Child<QSpinBox>(form, "ImageEdit");
  EXPECT_EQ(image->maximum(), 3000);

  // The intro covers the controls until the fourth tick of the timer.
  form.show();
  auto* memo = Child<QPlainTextEdit>(form, "MessageMemo");
  // The handler is called directly, so the test does not have to wait for the real timer.
  for (int tick = 1; tick <= 3; ++tick) {
    form.Timer1Timer();
    EXPECT_TRUE(form.introShown());
    EXPECT_FALSE(memo->isVisible());
  }
  form.Timer1Timer();
  EXPECT_FALSE(form.introShown());
  EXPECT_TRUE(memo->isVisible());
  EXPECT_TRUE(image->isVisible());
  EXPECT_TRUE(Child<QCheckBox>(form, "VtNoFlashCB")->isVisible());

  // A cancelled dialog changes nothing.
  form.LoadShpBtnClick();
  form.LoadBmpBtnClick();
  EXPECT_EQ(EnabledButtons(form), "1001000111000111");
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1].filter, "Windows Bitmap (*.bmp) | *.BMP");
  EXPECT_TRUE(messages_.messages.empty());
  form.close();
}

TEST_F(PixmoldFormTest, OpensAWrittenFileShowsItsImagesAndSavesTheShownImage) {
  const fs::path path = WriteTwoImageFile("two.shp");
  TMainForm form(prog());
  Answer(path);
  form.LoadShpBtnClick();
  EXPECT_EQ(Child<QLabel>(form, "EditLbl")->text().toStdString(),
            sprites::MakeEditTitle(path.string()));
  // Height and width are given as last row and last column, not as sizes: the larger image is 6 x
  // 4 and the memo says 3 and 5.
  EXPECT_EQ(Memo(form), (QStringList{"two.shp", "2 Icons", "3 Max Height", "5 Max Width"}));
  // Compared with the start, loading a file enables ShowBtn, ViewPalBtn and CollageBtn.
  // WriteBmpBtn and SaveCollageBtn stay disabled until a picture is shown, as the next mask
  // confirms.
  EXPECT_EQ(EnabledButtons(form), "1101000111110111");
  auto* image = Child<QSpinBox>(form, "ImageEdit");
  EXPECT_EQ(image->maximum(), 2);

  form.ShowBtnClick();
  EXPECT_EQ(EnabledButtons(form), "1111000111111111");
  EXPECT_TRUE(form.shpForm()->isVisible());
  const TPictureView* view = form.shpForm()->Image1();
  const sprites::Palette& startup = sprites::BuiltinStartupPalette();
  EXPECT_EQ(PixelOf(view, 0, 0), sprites::kKeyColour);  // the transparent corner
  EXPECT_EQ(PixelOf(view, 5, 3), startup[10 + 5 + 18]);
  EXPECT_EQ(PixelOf(view, 6, 0), (Rgb{0, 255, 255}));  // aqua outside the frame
  EXPECT_EQ(Memo(form).back(), "cols 6, lines 4");

  // The spin box counts from 1, so 2 selects images[1] of the written file, the 3 x 2 one filled
  // with index 7.
  image->setValue(2);
  form.ShowBtnClick();
  EXPECT_EQ(PixelOf(view, 2, 1), (Rgb{40, 80, 120}));  // the image's own palette block
  // With this box checked the image's own block is passed over, and the same index 7 is looked up
  // in the start-up palette instead.
  Child<QCheckBox>(form, "FullPalCB")->setChecked(true);
  form.ShowBtnClick();
  EXPECT_EQ(PixelOf(view, 2, 1), startup[7]);

  const fs::path bmp = dir_ / "shown.bmp";
  Answer(bmp);
  form.WriteBmpBtnClick();
  EXPECT_EQ(requests_.back().title, "Save Windows Bitmap");
  EXPECT_EQ(requests_.back().filter, "Bitmaps (*.bmp)|*.BMP|All files (*.*)|*.*");
  const sprites::BmpReadResult saved = sprites::ReadBmp24(test_support::ReadBytes(bmp));
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.picture.width, 3);
  EXPECT_EQ(saved.picture.height, 2);
  EXPECT_EQ(saved.picture.At(1, 1), startup[7]);

  // An image number past the file: "No image #" and nothing else changes.
  sprites::gImageCount = 1;
  form.ShowBtnClick();
  EXPECT_EQ(Memo(form).back(), "No image #2");
  EXPECT_TRUE(messages_.messages.empty());
  form.close();
}

TEST_F(PixmoldFormTest, ConvertsABitmapToShpAndBack) {
  // A 7 x 5 picture in colours of the start-up palette, framed by the key colour.
  const sprites::Palette& startup = sprites::BuiltinStartupPalette();
  RgbPicture picture(7, 5);
  const int indices[] = {1, 11, 13, 15, 40, 100};
  for (int r = 1; r < 4; ++r) {
    // The product picks one of six palette colours: (2, 2) gives 4 % 6 = 4, so index 40, and (3,
    // 2) gives 6 % 6 = 0, so index 1. Using exact palette colours lets the round trip be compared
    // for equality. Row 0, row 4, column 0 and column 6 are left as RgbPicture made them.
    for (int c = 1; c < 6; ++c) picture.Set(c, r, startup[indices[(c * r) % 6]]);
  }
  const fs::path bmp = dir_ / "in.bmp";
  test_support::WriteBytes(bmp, sprites::EncodeBmp24(picture));

  TMainForm form(prog());
  Answer(bmp);
  form.LoadBmpBtnClick();
  // Loading a bitmap adds only CvtBmpBtn to the start-up mask; the conversion below then adds
  // InsertBtn and AddBtn, which need a converted image.
  EXPECT_EQ(EnabledButtons(form), "1001100111000111");
  EXPECT_TRUE(form.bmpForm()->isVisible());
  EXPECT_EQ(PixelOf(form.bmpForm()->Image1(), 2, 2), picture.At(2, 2));
  EXPECT_EQ(PixelOf(form.bmpForm()->Image1(), 7, 0), (Rgb{192, 192, 192}));  // silver around

  form.CvtBmpBtnClick();
  EXPECT_EQ(EnabledButtons(form), "1001111111000111");
  ASSERT_TRUE(fs::exists(prog() / "New_shp.sdf"));
  ASSERT_TRUE(fs::exists(prog() / "New_shp.shp"));
  EXPECT_EQ(PixelOf(form.shpForm()->Image1(), 3, 2), picture.At(3, 2));

  // Back: the one-image file loaded from the command line, shown and saved as a bitmap.
  form.OpenFromCommandLine((prog() / "New_shp.shp").string());
  EXPECT_EQ(sprites::gImageCount, 1);
  Child<QCheckBox>(form, "FullPalCB")->setChecked(true);
  form.ShowBtnClick();
  const fs::path back = dir_ / "back.bmp";
  Answer(back);
  form.WriteBmpBtnClick();
  const sprites::BmpReadResult saved = sprites::ReadBmp24(test_support::ReadBytes(back));
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.picture.width, picture.width);
  EXPECT_EQ(saved.picture.height, picture.height);
  // Width and height alone would not catch a shifted or recoloured image, so the whole pixel
  // array, frame included, must survive both conversions.
  EXPECT_EQ(saved.picture.pixels, picture.pixels);

  // Add and replace write "Bignew.shp" beside the loaded file and leave the file itself alone.
  const std::vector<std::uint8_t> before = test_support::ReadBytes(prog() / "New_shp.shp");
  form.AddBtnClick();
  sprites::ShpIndexResult added =
      sprites::ReadShpIndex(test_support::ReadBytes(prog() / "Bignew.shp"));
  ASSERT_TRUE(added.ok());
  // One image in the loaded file plus the converted one at the end makes two.
  EXPECT_EQ(added.index.entries.size(), 2u);
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].text, "Image added at the end; the result is " +
                                            (prog() / "Bignew.shp").string() +
                                            ". The loaded file is unchanged.");
  // Replacing starts again from the loaded one-image file, not from the Bignew.shp that the add
  // just wrote: the result has one entry, where building on the earlier output would leave two.
  form.InsertBtnClick();
  EXPECT_EQ(
      sprites::ReadShpIndex(test_support::ReadBytes(prog() / "Bignew.shp")).index.entries.size(),
      1u);
  EXPECT_EQ(test_support::ReadBytes(prog() / "New_shp.shp"), before);
  ASSERT_EQ(messages_.messages.size(), 2u);
  EXPECT_EQ(messages_.messages[1].caption, "Pixmold");
  EXPECT_EQ(messages_.messages[1].text, "Image 1 replaced; the result is " +
                                            (prog() / "Bignew.shp").string() +
                                            ". The loaded file is unchanged.");
  form.close();
}

TEST_F(PixmoldFormTest, RefusedFilesAndArgumentsLeaveTheButtonsAsTheyWere) {
  TMainForm form(prog());
  form.OpenFromCommandLine((dir_ / "notes.txt").string());  // not an SHP file: ignored
  EXPECT_TRUE(messages_.messages.empty());
  const fs::path missing = dir_ / "Missing.SHP";
  form.OpenFromCommandLine(missing.string());  // the extension in capitals, path kept as given
  // A count of one also shows that the .txt argument above produced no message of its own.
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].caption, "Sorry, an error!");
  EXPECT_EQ(messages_.messages[0].text, "Could not open file " + missing.string() + ".");
  EXPECT_EQ(EnabledButtons(form), "1001000111000111");
  EXPECT_EQ(Child<QLabel>(form, "EditLbl")->text(), "Editing: ?");

  // A picture that is not a 24-bit bitmap is refused; "Convert BMP to SHP" stays disabled.
  const fs::path bad = dir_ / "bad.bmp";
  // The text starts with the letters BM, so the refusal cannot rest on the first two bytes alone.
  test_support::WriteText(bad, "BM not really a bitmap");
  Answer(bad);
  form.LoadBmpBtnClick();
  // The list is never cleared within a test: the first message is from the missing file, the
  // second from this bitmap.
  EXPECT_EQ(messages_.messages.size(), 2u);
  EXPECT_FALSE(form.button("CvtBmpBtn")->isEnabled());
  form.close();
}

TEST_F(PixmoldFormTest, SettingsFileGivesThePaletteAndPositionsAndIsRewrittenOnlyWhenFlagged) {
  std::string palette = "JASC-PAL\r\n0100\r\n2\r\n10 20 30\r\n40 50 60\r\n";
  test_support::WriteText(prog() / "mine.pal", palette);
  // The folder in the palette path is not the one where mine.pal was written. The form still loads
  // it from prog by its file name, and the rewritten settings hold the bare name. The last pair, 7
  // 8, is the position checked on the transfer form.
  test_support::WriteText(prog() / "Pixmold.cfg",
                          "1\n/somewhere/mine.pal\ndefault\n10 20\n1 2\n3 4\n5 6\n7 8\n");
  {
    // The inner block destroys the form before the settings file is read back, so whatever closing
    // writes is already on disk.
    TMainForm form(prog());
    EXPECT_EQ(Child<QLabel>(form, "PaletteLbl")->text(), "mine.pal");
    EXPECT_TRUE(Child<QCheckBox>(form, "FullPalCB")->isChecked());
    EXPECT_TRUE(form.button("ViewPalBtn")->isEnabled());
    EXPECT_EQ(sprites::gStartupPalette[1], (Rgb{40, 50, 60}));
    EXPECT_EQ(form.transForm()->pos(), QPoint(7, 8));
    form.ShowPaletteBtnClick();
    EXPECT_EQ(PixelOf(form.shpForm()->Image1(), 70, 5), (Rgb{40, 50, 60}));  // cell 1
    EXPECT_TRUE(form.button("SaveCollageBtn")->isEnabled());
    form.close();
  }
  const std::string written = test_support::ReadText(prog() / "Pixmold.cfg");
  EXPECT_NE(written.find("1\nmine.pal\ndefault\n"), std::string::npos) << written;
  EXPECT_NE(written.find("7 8\n"), std::string::npos) << written;

  test_support::WriteText(prog() / "Pixmold.cfg", "0\nmine.pal\n");
  // Clears the palette loaded by the first form, so that the second one starts from the new
  // settings alone.
  sprites::ResetEditorState();
  {
    TMainForm form(prog());
    EXPECT_FALSE(form.button("ViewPalBtn")->isEnabled());
    form.close();
  }
  // The short file is compared whole: with 0 on its first line, nothing may be added or reordered
  // when the form closes.
  EXPECT_EQ(test_support::ReadText(prog() / "Pixmold.cfg"), "0\nmine.pal\n");
}

TEST_F(PixmoldFormTest, CollageAndThePictureOfTheShpWindowSavedAsBitmap) {
  const fs::path path = WriteTwoImageFile("two.shp");
  TMainForm form(prog());
  form.OpenFromCommandLine(path.string());
  form.CollageBtnClick();
  EXPECT_EQ(Memo(form).back(), "Last #2");
  const TPictureView* view = form.shpForm()->Image1();
  // Index 33 is the last pixel of image 1, which covers columns 0 to 5. Image 2 starts at column
  // 7, so column 6 is left between them.
  EXPECT_EQ(PixelOf(view, 5, 3), sprites::BuiltinStartupPalette()[33]);
  EXPECT_EQ(PixelOf(view, 7, 0), (Rgb{40, 80, 120}));  // image 2 at x = 7
  EXPECT_TRUE(form.button("SaveCollageBtn")->isEnabled());
  const fs::path out = dir_ / "collage.bmp";
  Answer(out);
  form.SaveImageBtnClick();
  const sprites::BmpReadResult saved = sprites::ReadBmp24(test_support::ReadBytes(out));
  ASSERT_TRUE(saved.ok());
  // The saved bitmap is the whole collage picture, not just the part in use: the two images reach
  // only to column 9.
  EXPECT_EQ(saved.picture.width, 839);
  EXPECT_EQ(saved.picture.At(7, 0), (Rgb{40, 80, 120}));
  form.close();
}

TEST_F(PixmoldFormTest, HeaderFixShowsMovesAndWritesTheNewHeader) {
  const fs::path path = WriteTwoImageFile("two.shp");
  TMainForm form(prog());
  form.OpenFromCommandLine(path.string());
  form.VtFixBtnClick();
  TVtFix* fix = form.vtFix();
  EXPECT_EQ(fix->windowTitle(), "Fix Vt Header ");
  EXPECT_EQ(Child<QLabel>(*fix, "NumberLbl")->text(), "#1");
  fix->MagShowBtnClick();
  // For this 6 x 4 image OldXSize holds the last row, 3, and OldYSize the last column, 5.
  EXPECT_EQ(Child<QLineEdit>(*fix, "OldXSize")->text(), "3");
  EXPECT_EQ(Child<QLineEdit>(*fix, "OldYSize")->text(), "5");
  // 18 is three times the image's 6 columns.
  EXPECT_EQ(fix->MagImage()->picture().width(), 18);
  const int top = fix->fields().newTop;
  // The arrows change only the fields; the file is written by WriteBtnClick. The raised top is
  // therefore still pending when the refused write below leaves the file alone, and it reaches the
  // header with the second write.
  fix->YUpDownClick(true);
  EXPECT_EQ(Child<QLineEdit>(*fix, "NewTop")->text().toInt(), top + 1);
  fix->XUpDownClick(false);  // New Left is not below 0: no move
  EXPECT_EQ(fix->fields().newLeft, 0);

  // A field that is not a number: the conversion error, and the file is not touched.
  const std::vector<std::uint8_t> before = test_support::ReadBytes(path);
  Child<QLineEdit>(*fix, "NewLeft")->setText("abc");
  fix->WriteBtnClick();
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].text, "'abc' is not a valid integer value.");
  EXPECT_EQ(test_support::ReadBytes(path), before);

  Child<QLineEdit>(*fix, "NewLeft")->setText("0");
  fix->WriteBtnClick();
  const std::vector<std::uint8_t> after = test_support::ReadBytes(path);
  sprites::ShpIndexResult index = sprites::ReadShpIndex(after);
  ASSERT_TRUE(index.ok());
  sprites::ShpImageHeader header{};
  ASSERT_TRUE(sprites::ReadShpImageHeader(after, index.index.entries[0].recordOffset, header));
  EXPECT_EQ(header.top, top + 1);
  EXPECT_EQ(header.bottom, fix->fields().newBottom);
  // An equal size shows that the header was replaced without adding or removing any bytes.
  EXPECT_EQ(after.size(), before.size());
  form.close();
}

TEST_F(PixmoldFormTest, TransferFormCopiesByItsGridAndKeepsOneCellForPaste) {
  fs::create_directories(prog() / "source");
  fs::create_directories(prog() / "dest");
  const fs::path src = WriteTwoImageFile("src.shp");
  // The helper writes into the temporary folder itself, so each file is moved to where the
  // transfer form looks: source for files read, dest for files changed.
  fs::rename(src, prog() / "source/src.shp");
  const fs::path dst = WriteTwoImageFile("dest.shp");
  fs::rename(dst, prog() / "dest/dst.shp");

  TMainForm form(prog());
  form.TransBtnClick();
  TTransForm* trans = form.transForm();
  EXPECT_EQ(trans->windowTitle(), "Shp Transfer");
  QTableWidget* grid = trans->TransGrid();
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "D. I#");
  // A row holds the operation, the destination file and image, then the source file and image.
  // Names have no extension and image numbers start at 0, so this row puts image 0 of src into
  // image 1 of dst.
  const char* cells[] = {"swap", "dst", "1", "src", "0"};
  for (int c = 0; c < 5; ++c) grid->setItem(0, c, new QTableWidgetItem(cells[c]));

  // Ctrl+C keeps the current cell's text, Ctrl+V puts it into another cell.
  grid->setCurrentCell(0, 0);
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  grid->setCurrentCell(1, 0);
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid->item(1, 0)->text(), "swap");
  EXPECT_FALSE(trans->Script().RowComplete(2));

  Child<QCheckBox>(*trans, "AutoModeCB")->setChecked(true);
  trans->TransBtnClick();
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_EQ(Child<QLabel>(*trans, "FromLbl")->text(), "src Icon 0");
  EXPECT_EQ(Child<QLabel>(*trans, "ToLbl")->text(), "dst Icon 1");
  const std::vector<std::uint8_t> out = test_support::ReadBytes(prog() / "dest/dst.shp");
  const std::vector<std::uint8_t> in = test_support::ReadBytes(prog() / "source/src.shp");
  sprites::ShpIndexResult outIndex = sprites::ReadShpIndex(out);
  sprites::ShpIndexResult inIndex = sprites::ReadShpIndex(in);
  ASSERT_TRUE(outIndex.ok());
  ASSERT_TRUE(inIndex.ok());
  sprites::ShpImageHeader copied{};
  sprites::ShpImageHeader original{};
  ASSERT_TRUE(sprites::ReadShpImageHeader(out, outIndex.index.entries[1].recordOffset, copied));
  ASSERT_TRUE(sprites::ReadShpImageHeader(in, inIndex.index.entries[0].recordOffset, original));
  // Before the transfer these differ: image 1 of dst is 3 x 2, with last column 2 and last row 1,
  // while image 0 of src has 5 and 3. Equality therefore shows that the copy took place.
  EXPECT_EQ(copied.lastColumn, original.lastColumn);
  EXPECT_EQ(copied.lastRow, original.lastRow);

  // The script saved and loaded again.
  const fs::path script = dir_ / "script.csv";
  Answer(script);
  trans->SaveScriptBtnClick();
  // Only the complete row is saved; the lone "swap" pasted into the second row leaves no line.
  EXPECT_EQ(test_support::ReadText(script), "swap,dst,1,src,0\n");
  // Removes the cell items, so the text found below can only come from the loaded script. The path
  // is queued again because saving used up the first answer.
  grid->clearContents();
  Answer(script);
  trans->LoadScriptBtnClick();
  EXPECT_EQ(grid->item(0, 3)->text(), "src");
  form.close();
}

TEST_F(PixmoldFormTest, AboutAndHelp) {
  TMainForm form(prog());
  form.AboutBtnClick();
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].caption, "About Vt Pix Mold");
  EXPECT_NE(messages_.messages[0].text.find("Version 0.50-bx"), std::string::npos);
  form.HelpBtnClick();
  EXPECT_TRUE(form.helpForm()->isVisible());
  EXPECT_EQ(form.helpForm()->windowTitle(), "Help for Pix Molder");
  EXPECT_TRUE(form.helpForm()->RichEdit1()->toHtml().contains("Features"));
  form.close();
}

}  // namespace
