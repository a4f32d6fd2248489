/*
 * Drives the sprite editor's operations without a window, through the globals they share: the
 * loaded file and its index, the image and picture buffers, the palettes and the memo lines. A
 * typical test loads a file, shows or edits an image, then compares globals, files on disk and
 * recorded message boxes. Order counts: showing and editing work on the last file that loaded, and
 * replacing or appending takes the record a conversion left in the program folder. Those edits go
 * to Bignew.shp beside the loaded file, while the header fix writes into the loaded file itself.
 */
#include "sprites/shp_editor.hpp"

#include <gtest/gtest.h>

#include "platform/msgbox/message_box.hpp"
#include "sprites/bmp_picture.hpp"
#include "sprites/editor_state.hpp"
#include "sprites/header_fix.hpp"
#include "sprites/shp_reader.hpp"
#include "tests/sprites/shp_test_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace sprites_test;

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() : scoped_(&sink_) {
    sprites::ResetEditorState();
    fs::create_directory(dir_ / "prog");
    fs::create_directory(dir_ / "shps");
    // New_shp.sdf, New_shp.shp and ~temp.shp are written here, so it has to point into the
    // temporary folder.
    sprites::gProgramFolder = dir_ / "prog";
  }
  ~EditorTest() override { sprites::ResetEditorState(); }

  // The name is relative to the temporary folder. The full path returned is what the loaders take
  // and what their error messages repeat.
  std::string Put(const std::string& name, const Bytes& bytes) {
    test_support::WriteBytes(dir_ / name, bytes);
    return (dir_ / name).string();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& m : sink_.messages) out.push_back(m.caption + ": " + m.text);
    return out;
  }

  test_support::TempDir dir_;
  msgbox::RecordingSink sink_;
  msgbox::ScopedSink scoped_;
};

// Header takes left, top, right, bottom, last column and last row. In a row, an odd byte n from 3
// up is followed by n / 2 separate pixels, an even one by a single index repeated n / 2 times, and
// 0 ends the row. Image 1's {5, 7, 8, 6, 9, 0} thus gives 7, 8, 9, 9, 9 from column 1 on, and
// image 2's {7, 1, 2, 3, 0} gives 1, 2, 3.
Bytes TwoImages() {
  return ShpFileOf(
      {{Record(Header(1, 2, 3, 2, 9, 4), {5, 7, 8, 6, 9, 0}), std::nullopt},
       {Record(Header(-2, 0, 1, 0, 5, 7), {7, 1, 2, 3, 0}), PaletteBlock({{1, 63, 0, 0}})}});
}

TEST_F(EditorTest, LoadReportsCountAndLargestSizes) {
  const std::string path = Put("shps/units.shp", TwoImages());
  ASSERT_EQ(sprites::LoadShpFile(path), sprites::ShpLoadResult::kLoaded);
  EXPECT_EQ(sprites::gImageCount, 2);
  // The two maxima are the raw last row and last column, and come from different images: 7 from
  // image 2, 9 from image 1.
  EXPECT_EQ(sprites::gMemoLines,
            (std::vector<std::string>{"units.shp", "2 Icons", "7 Max Height", "9 Max Width"}));
  EXPECT_EQ(sprites::gShpFolder, dir_ / "shps");
  EXPECT_EQ(sprites::MakeEditTitle("short.shp"), "Editing: short.shp");
  // The 41 characters are cut to the first 12, three dots and the last 19.
  EXPECT_EQ(sprites::MakeEditTitle("/home/someone/sprites/interface/units.shp"),
            "Editing: /home/someon...interface/units.shp");
}

TEST_F(EditorTest, RefusedLoadsKeepThePreviousFile) {
  const std::string good = Put("shps/good.shp", TwoImages());
  ASSERT_EQ(sprites::LoadShpFile(good), sprites::ShpLoadResult::kLoaded);
  const std::string title = sprites::gEditTitle;
  // The index for 10001 images is complete, so the count alone refuses the file. That is reported
  // in the memo and not in a message box.
  Bytes many(8 + 8 * 10001, 0);
  sprites::PutU32(many.data() + 4, 10001);
  const std::string tooMany = Put("shps/many.shp", many);
  EXPECT_EQ(sprites::LoadShpFile(tooMany), sprites::ShpLoadResult::kTooManyImages);
  EXPECT_EQ(sprites::gMemoLines,
            (std::vector<std::string>{"many.shp", "10001 icons exceeds", "10000 maximum"}));
  Bytes cut = TwoImages();
  // Two images need 8 + 2 * 8 = 24 bytes of header and index, so the file now ends inside its
  // index.
  cut.resize(20);
  EXPECT_EQ(sprites::LoadShpFile(Put("shps/cut.shp", cut)), sprites::ShpLoadResult::kOpenFailed);
  EXPECT_EQ(sprites::LoadShpFile((dir_ / "none.shp").string()),
            sprites::ShpLoadResult::kOpenFailed);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{
                "Sorry, an error!: Could not open file " + (dir_ / "shps/cut.shp").string() + ".",
                "Sorry, an error!: Could not open file " + (dir_ / "none.shp").string() + "."}));
  EXPECT_EQ(sprites::gShpPath, good);
  EXPECT_EQ(sprites::gEditTitle, title);
  EXPECT_EQ(sprites::gImageCount, 2);
  EXPECT_TRUE(sprites::ShowShpImage(2, false));
}

TEST_F(EditorTest, ShowDecodesWithTheRightPaletteAndReportsProblems) {
  ASSERT_EQ(sprites::LoadShpFile(Put("shps/a.shp", TwoImages())), sprites::ShpLoadResult::kLoaded);
  sprites::gMemoLines.clear();
  ASSERT_TRUE(sprites::ShowShpImage(1, false));
  EXPECT_EQ(sprites::gImageBuffer.At(1, 2), 7);
  EXPECT_EQ(sprites::gImageBuffer.At(3, 2), 9);
  EXPECT_EQ(sprites::gDisplayPalette, sprites::gStartupPalette);  // no palette block
  ASSERT_TRUE(sprites::ShowShpImage(2, false));
  EXPECT_EQ(sprites::gImageBuffer.At(0, 0), 1);  // left -2 decodes from column 0
  EXPECT_EQ(sprites::gDisplayPalette[1], (sprites::Rgb{252, 0, 0}));
  EXPECT_EQ(sprites::gDisplayPalette[2], (sprites::Rgb{0, 0, 0}));
  ASSERT_TRUE(sprites::ShowShpImage(2, true));  // "Use Full Pal"
  EXPECT_EQ(sprites::gDisplayPalette, sprites::gStartupPalette);
  EXPECT_FALSE(sprites::ShowShpImage(3, false));
  // The column count starts at column 0: image 1's five pixels run from column 1 to column 5,
  // which gives 6.
  EXPECT_EQ(sprites::gMemoLines,
            (std::vector<std::string>{"cols 6, lines 3", "#2 Problem??", "cols 3, lines 1",
                                      "#2 Problem??", "cols 3, lines 1", "No image #3"}));
}

TEST_F(EditorTest, ShowRefusesHeadersOutsideTheRangesOrTheFile) {
  Bytes file = ShpFileOf({{Record(Header(642, 0, 642, 0), {3, 1, 0}), std::nullopt},
                          {Record(Header(0, 0, 0, 0), {3, 1, 0}), std::nullopt}});
  // Offset 16 is 8 + 8 * 1, the record word of the second entry. The load still succeeds, and the
  // bad offset is caught when the image is shown.
  SetI32(file, 16, 1 << 28);  // image 2's record lies past the end
  ASSERT_EQ(sprites::LoadShpFile(Put("shps/b.shp", file)), sprites::ShpLoadResult::kLoaded);
  sprites::gMemoLines.clear();
  EXPECT_FALSE(sprites::ShowShpImage(1, false));
  EXPECT_FALSE(sprites::ShowShpImage(2, false));
  EXPECT_EQ(sprites::gMemoLines, (std::vector<std::string>{"No image #1", "No image #2"}));
}

TEST_F(EditorTest, ConvertReplaceAndAppendWriteBignewAndKeepTheLoadedFile) {
  const std::string path = Put("shps/a.shp", TwoImages());
  ASSERT_EQ(sprites::LoadShpFile(path), sprites::ShpLoadResult::kLoaded);
  // A picture made without a colour counts as fully transparent, so the conversion stops before it
  // writes a record.
  sprites::gBmpBuffer = sprites::RgbPicture(4, 3);
  EXPECT_FALSE(sprites::ConvertBmpToShp(false));
  EXPECT_EQ(Texts(),
            std::vector<std::string>{"Sorry, an error!: The picture is fully transparent."});
  EXPECT_FALSE(fs::exists(dir_ / "prog/New_shp.sdf"));

  sprites::gBmpBuffer.Set(1, 1, {255, 255, 255});
  ASSERT_TRUE(sprites::ConvertBmpToShp(false));
  // New_shp.sdf holds a bare record: 24 header bytes, then a row with the one opaque pixel.
  // New_shp.shp wraps the same record in a file, with 16 bytes of header and index in front.
  const Bytes record = test_support::ReadBytes(dir_ / "prog/New_shp.sdf");
  EXPECT_EQ(Bytes(record.begin() + 24, record.end()), (Bytes{3, 11, 0}));
  EXPECT_EQ(test_support::ReadBytes(dir_ / "prog/New_shp.shp").size(), 16 + record.size() + 964);
  EXPECT_EQ(sprites::gImageBuffer.At(1, 1), 11);
  EXPECT_EQ(sprites::gDisplayPalette[255], sprites::kKeyColour);

  // The new image 1 comes from New_shp.sdf. The old file's bytes end up in ~temp.shp as well, and
  // the result goes to Bignew.shp, where the first record starts at 8 + 2 * 8 = 24.
  ASSERT_TRUE(sprites::ReplaceImageInShpFile(1, false));
  EXPECT_EQ(test_support::ReadBytes(path), TwoImages());
  EXPECT_EQ(test_support::ReadBytes(dir_ / "prog/~temp.shp"), TwoImages());
  Bytes bignew = test_support::ReadBytes(dir_ / "shps/Bignew.shp");
  EXPECT_EQ(
      Bytes(bignew.begin() + 24, bignew.begin() + 24 + static_cast<std::ptrdiff_t>(record.size())),
      record);

  ASSERT_TRUE(sprites::AppendImageToShpFile());
  bignew = test_support::ReadBytes(dir_ / "shps/Bignew.shp");
  EXPECT_EQ(I32At(bignew, 4), 3);
  EXPECT_EQ(Bytes(bignew.end() - static_cast<std::ptrdiff_t>(record.size()), bignew.end()), record);
  EXPECT_EQ(sprites::gImageCount, 2);
}

// The output file is also the loaded one here, so gRecordOffset has to follow the change. Five
// equal pixels fit in one run, 3 bytes instead of 6, and image 2 moves back by 3. With the stale
// offset, showing it would start 3 bytes too late.
TEST_F(EditorTest, ReplacingInBignewItselfTakesTheNewIndex) {
  const std::string path = Put("shps/Bignew.shp", TwoImages());
  ASSERT_EQ(sprites::LoadShpFile(path), sprites::ShpLoadResult::kLoaded);
  const std::int32_t second = sprites::gRecordOffset[1];
  sprites::gBmpBuffer = sprites::RgbPicture(5, 1, {0, 0, 0});
  ASSERT_TRUE(sprites::ConvertBmpToShp(false));
  ASSERT_TRUE(sprites::ReplaceImageInShpFile(1, false));  // 24 + 3 bytes in place of 24 + 6
  EXPECT_EQ(sprites::gRecordOffset[1], second - 3);
  EXPECT_TRUE(sprites::ShowShpImage(2, false));
  EXPECT_EQ(sprites::gImageBuffer.At(0, 0), 1);
}

TEST_F(EditorTest, EditsReportMissingFiles) {
  ASSERT_EQ(sprites::LoadShpFile(Put("shps/a.shp", TwoImages())), sprites::ShpLoadResult::kLoaded);
  // No conversion has run in this test, so New_shp.sdf does not exist. Both edits must stop before
  // they create Bignew.shp.
  EXPECT_FALSE(sprites::ReplaceImageInShpFile(1, false));
  EXPECT_FALSE(sprites::AppendImageToShpFile());
  const std::string missing =
      "Sorry, an error!: Could not open file " + (dir_ / "prog/New_shp.sdf").string() + ".";
  EXPECT_EQ(Texts(), (std::vector<std::string>{missing, missing}));
  EXPECT_FALSE(fs::exists(dir_ / "shps/Bignew.shp"));
}

TEST_F(EditorTest, PicturesAreCheckedBeforeTheyReplaceTheBuffer) {
  sprites::gBmpBuffer = sprites::RgbPicture(2, 2);
  Bytes bmp = sprites::EncodeBmp24(sprites::RgbPicture(3, 3, {1, 2, 3}));
  // Offset 28 of a Windows bitmap holds its bits per pixel, so this changes the declared depth and
  // nothing else.
  sprites::PutU16(bmp.data() + 28, 8);
  const std::string bad = Put("shps/bad.bmp", bmp);
  EXPECT_FALSE(sprites::LoadBmpPicture(bad));
  EXPECT_FALSE(sprites::LoadBmpPicture(dir_ / "none.bmp"));
  EXPECT_EQ(sprites::gBmpBuffer.width, 2);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{
                "Sorry, an error!: " + bad +
                    " is not a 24-bit Windows bitmap of at most 839 x 649 pixels.",
                "Sorry, an error!: Could not open " + (dir_ / "none.bmp").string() + "."}));
  ASSERT_TRUE(sprites::LoadBmpPicture(
      Put("shps/good.bmp", sprites::EncodeBmp24(sprites::RgbPicture(3, 3, {1, 2, 3})))));
  EXPECT_EQ(sprites::gBmpBuffer.At(2, 2), (sprites::Rgb{1, 2, 3}));
  EXPECT_EQ(sprites::gBmpFolder, dir_ / "shps");
}

TEST_F(EditorTest, ShownImageIsWrittenAsBmpWithTheKeyColour) {
  ASSERT_EQ(sprites::LoadShpFile(Put("shps/a.shp", TwoImages())), sprites::ShpLoadResult::kLoaded);
  ASSERT_TRUE(sprites::ShowShpImage(1, false));
  ASSERT_TRUE(sprites::WriteShownImageAsBmp(dir_ / "out.bmp"));
  sprites::BmpReadResult read = sprites::ReadBmp24(test_support::ReadBytes(dir_ / "out.bmp"));
  ASSERT_TRUE(read.ok());
  // The full picture is written and not just the box: last column 9 and last row 4 give 10 x 5.
  // Pixels outside the box, such as (0, 0), get the key colour.
  EXPECT_EQ(read.picture.width, 10);
  EXPECT_EQ(read.picture.height, 5);
  EXPECT_EQ(read.picture.At(0, 0), sprites::kKeyColour);
  EXPECT_EQ(read.picture.At(1, 2), sprites::gStartupPalette[7]);
}

TEST_F(EditorTest, CommandLineArgumentKeepsItsCase) {
  // The ending matches in either case while the path comes back as typed. A bare "shp" has no dot
  // and is refused.
  EXPECT_EQ(sprites::ShpPathFromArgument("/data/Units.SHP"),
            std::optional<std::string>("/data/Units.SHP"));
  EXPECT_EQ(sprites::ShpPathFromArgument("a.shp"), std::optional<std::string>("a.shp"));
  EXPECT_FALSE(sprites::ShpPathFromArgument("a.bmp"));
  EXPECT_FALSE(sprites::ShpPathFromArgument("shp"));
}

TEST_F(EditorTest, StartupSettingsLoadThePaletteFromTheProgramFolder) {
  test_support::WriteText(dir_ / "prog/mine.pal", "JASC-PAL\n0100\n1\n1 2 3\n");
  sprites::PixmoldSettings settings;
  settings.flag = 1;
  // Just the file name counts: mine.pal is looked for in the program folder, and the folder given
  // here is dropped.
  settings.startupPalette = "C:\\old\\mine.pal";
  EXPECT_TRUE(sprites::ApplyStartupSettings(settings));
  EXPECT_EQ(sprites::gStartupPalette[0], (sprites::Rgb{1, 2, 3}));
  EXPECT_EQ(sprites::gDisplayPalette[0], (sprites::Rgb{1, 2, 3}));
  EXPECT_EQ(sprites::gStartupPaletteName, "mine.pal");
  settings.startupPalette = "gone.pal";
  EXPECT_FALSE(sprites::ApplyStartupSettings(settings));
  EXPECT_TRUE(sink_.messages.empty());  // skipped silently
  EXPECT_FALSE(sprites::LoadStartupPalette(dir_ / "gone.pal"));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Sorry, an error!: Could not open file " +
                                              (dir_ / "gone.pal").string() + "."});
}

TEST_F(EditorTest, HeaderFixShowsRawExtentMovesTheBoxAndWritesOnlyTheHeader) {
  // Image 1's header claims a box of one pixel, its rows hold 4 x 2 pixels.
  const Bytes file =
      ShpFileOf({{Record(Header(-1, -1, 0, 0, 0, 0), {9, 1, 2, 3, 4, 0, 8, 5, 0}), std::nullopt},
                 {Record(Header(0, 0, 0, 0), {3, 1, 0}), std::nullopt}});
  const std::string path = Put("shps/fix.shp", file);
  ASSERT_EQ(sprites::LoadShpFile(path), sprites::ShpLoadResult::kLoaded);
  sprites::gMemoLines.clear();
  sprites::VtFixFields f;
  ASSERT_TRUE(sprites::VtFixShow(1, false, f));
  EXPECT_EQ(sprites::gMemoLines, (std::vector<std::string>{"#1 Vt Icon", "cols 4, lines 2"}));
  EXPECT_EQ(f.rawWidth, 4);
  EXPECT_EQ(f.rawHeight, 2);
  EXPECT_EQ(f.newLeft, -1);
  EXPECT_EQ(f.newRight, 2);
  EXPECT_EQ(f.newBottom, 0);
  // The box starts at columns -1 to 2. The first step makes it 0 to 3, and the second changes
  // nothing.
  sprites::VtFixMoveX(f, false);  // left button: up to New Left 0
  sprites::VtFixMoveX(f, false);
  EXPECT_EQ(f.newLeft, 0);
  EXPECT_EQ(f.newRight, 3);
  // Three of the five steps take columns 0 to 3 down to -3 to 0, and the limit swallows the other
  // two.
  for (int i = 0; i < 5; ++i) sprites::VtFixMoveX(f, true);  // right button: down to New Right 0
  EXPECT_EQ(f.newRight, 0);
  EXPECT_EQ(f.newLeft, -3);
  // One call with true and two with false turn rows -1 to 0 into rows -2 to -1. The bottom may
  // thus pass below 0, where the X moves stop New Right at 0.
  sprites::VtFixMoveY(f, true);
  sprites::VtFixMoveY(f, false);
  sprites::VtFixMoveY(f, false);
  EXPECT_EQ(f.newTop, -2);
  EXPECT_EQ(f.newBottom, -1);
  // newXSize ends up in lastRow and newYSize in lastColumn, both stored as given, without
  // subtracting one.
  f.newXSize = 1;
  f.newYSize = 3;
  ASSERT_TRUE(sprites::VtFixWrite(1, f));
  const Bytes after = test_support::ReadBytes(path);
  sprites::ShpImageHeader h{};
  ASSERT_TRUE(sprites::ReadShpImageHeader(after, 24, h));
  EXPECT_EQ(h.lastRow, 1);
  EXPECT_EQ(h.lastColumn, 3);
  EXPECT_EQ(h.left, -3);
  EXPECT_EQ(h.top, -2);
  // Image 1's header fills bytes 24 to 47, right after the header and index of the file, so
  // everything from 48 on must be unchanged.
  EXPECT_EQ(Bytes(after.begin() + 48, after.end()), Bytes(file.begin() + 48, file.end()));
  EXPECT_FALSE(sprites::VtFixWrite(3, f));
}

}  // namespace
