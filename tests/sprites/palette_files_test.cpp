/*
 * Pins down how two line-based text formats are read and written: colour palettes, and the saved
 * palette names with window positions. Each has a parser that takes a string, tried with short or
 * malformed text, and file functions around it, tried in a temporary folder by writing and reading
 * back.
 */
#include <gtest/gtest.h>

#include "sprites/jasc_palette.hpp"
#include "sprites/pixmold_settings.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using sprites::Rgb;

TEST(JascPalette, ReadsCountedEntriesKeepingLowBytes) {
  sprites::Palette p{};
  p[3] = {9, 9, 9};
  // Four entries are announced but three lines follow. 256 keeps its low byte 0 and -1 becomes
  // 255. The line without numbers still uses up index 2 and counts towards the result.
  const int read =
      sprites::ParseJascPalette("JASC-PAL\r\n0100\r\n4\r\n1 2 3\r\n255 256 -1\r\nbad line\r\n", p);
  EXPECT_EQ(read, 3);  // the fourth line is missing
  EXPECT_EQ(p[0], (Rgb{1, 2, 3}));
  EXPECT_EQ(p[1], (Rgb{255, 0, 255}));
  EXPECT_EQ(p[2], (Rgb{0, 0, 0}));  // not three numbers: unchanged
  EXPECT_EQ(p[3], (Rgb{9, 9, 9}));
}

TEST(JascPalette, CountIsCappedAt256AndNegativeCountsReadNothing) {
  std::string text = "JASC-PAL\n0100\n300\n";
  // All 300 lines are present, so the result of 256 comes from the cap and not from running out of
  // text.
  for (int i = 0; i < 300; ++i) text += std::to_string(i % 256) + " 0 0\n";
  sprites::Palette p{};
  EXPECT_EQ(sprites::ParseJascPalette(text, p), 256);
  EXPECT_EQ(p[255].red, 255);
  EXPECT_EQ(sprites::ParseJascPalette("JASC-PAL\n0100\n-5\n1 1 1\n", p), 0);
  EXPECT_EQ(sprites::ParseJascPalette("", p), 0);
  EXPECT_EQ(sprites::ParseJascPalette("JASC-PAL\n0100\n99999999999999999999\n", p), 0);
}

TEST(JascPalette, WriteThenReadGivesThePaletteBack) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(
      sprites::WriteJascPaletteFile(dir / "x.pal", sprites::BuiltinStartupPalette(), error));
  EXPECT_EQ(test_support::ReadText(dir / "x.pal").substr(0, 20), "JASC-PAL\r\n0100\r\n256\r");
  sprites::Palette p{};
  ASSERT_TRUE(sprites::ReadJascPaletteFile(dir / "x.pal", p));
  EXPECT_EQ(p, sprites::BuiltinStartupPalette());
  EXPECT_FALSE(sprites::ReadJascPaletteFile(dir / "missing.pal", p));
}

TEST(PixmoldSettings, FlagZeroOrMissingFileReadsNothingMoreAndIsNeverWritten) {
  sprites::PixmoldSettings s = sprites::ParsePixmoldSettings("0\nmy.pal\nother.pal\n5 6\n");
  EXPECT_EQ(s.flag, 0);
  EXPECT_EQ(s.startupPalette, "default");
  EXPECT_EQ(s.positions[0], (sprites::WindowPosition{0, 0}));

  test_support::TempDir dir;
  EXPECT_EQ(sprites::ReadPixmoldSettings(dir.path()).flag, 0);
  std::string error;
  // Writing with flag 0 reports success although no file is created.
  EXPECT_TRUE(sprites::WritePixmoldSettings(dir.path(), s, error));
  EXPECT_FALSE(std::filesystem::exists(dir / "Pixmold.cfg"));
}

TEST(PixmoldSettings, FlagSetReadsNamesAndPositionsAndWritesFileNamesOnly) {
  test_support::TempDir dir;
  // Trailing blanks are dropped from the first name but its folder is kept. The lone 1 becomes
  // position {1, 0}, and positions without a line stay at {0, 0}.
  test_support::WriteText(dir / "Pixmold.cfg",
                          "1\r\nC:\\pix\\brix.pal   \r\nsecond.pal\r\n10 20\r\n-5 7\r\n1\r\n");
  sprites::PixmoldSettings s = sprites::ReadPixmoldSettings(dir.path());
  EXPECT_EQ(s.flag, 1);
  EXPECT_EQ(s.startupPalette, "C:\\pix\\brix.pal");
  EXPECT_EQ(s.secondPalette, "second.pal");
  EXPECT_EQ(s.positions[sprites::kMainWindow], (sprites::WindowPosition{10, 20}));
  EXPECT_EQ(s.positions[sprites::kBmpWindow], (sprites::WindowPosition{-5, 7}));
  EXPECT_EQ(s.positions[sprites::kShpWindow], (sprites::WindowPosition{1, 0}));
  EXPECT_EQ(s.positions[sprites::kTransWindow], (sprites::WindowPosition{0, 0}));

  std::string error;
  ASSERT_TRUE(sprites::WritePixmoldSettings(dir.path(), s, error)) << error;
  EXPECT_EQ(test_support::ReadText(dir / "Pixmold.cfg"),
            "1\nbrix.pal\nsecond.pal\n10 20\n-5 7\n1 0\n0 0\n0 0\n");
  // Just the positions can be compared: the start-up name still has its folder in s, but the file
  // now holds brix.pal.
  EXPECT_EQ(sprites::ReadPixmoldSettings(dir.path()).positions, s.positions);
}

}  // namespace
