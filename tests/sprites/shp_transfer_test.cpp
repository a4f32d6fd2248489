/*
 * Tests transfer scripts, tables whose rows name a destination file and image and a source file
 * and image, and the copying of image records they direct. The first tests load and save the table
 * as text. The fixture then sets up source and dest folders in a temporary directory, runs rows of
 * a script and checks the destination's bytes together with the messages shown. Copying replaces a
 * record inside the destination file, so index offsets, palette blocks and the neighbouring images
 * are checked as well. The last test calls the record copy directly.
 */
#include "sprites/shp_transfer.hpp"

#include <gtest/gtest.h>

#include "platform/msgbox/message_box.hpp"
#include "tests/sprites/shp_test_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using namespace sprites_test;
using sprites::TransferScript;

// Row 0 holds the column titles, so loading starts at row 1. A space ends the last field and the
// line end's carriage return is dropped. The first cell may be empty in a complete row; the other
// four may not.
TEST(TransferScriptFile, FieldsFillTheCellsInOrder) {
  TransferScript s;
  sprites::LoadTransferScript(
      "tank,dst,3,src,4 trailing\n"
      "two,fields\n"
      ",d,1,s,2\r\n",
      s);
  EXPECT_EQ(s.cells[0][1], "Dest File");
  EXPECT_EQ(s.cells[1], (std::array<std::string, 5>{"tank", "dst", "3", "src", "4"}));
  EXPECT_EQ(s.cells[2], (std::array<std::string, 5>{"two", "fields", "", "", ""}));
  EXPECT_EQ(s.cells[3], (std::array<std::string, 5>{"", "d", "1", "s", "2"}));
  EXPECT_TRUE(s.RowComplete(1));
  EXPECT_FALSE(s.RowComplete(2));
  EXPECT_TRUE(s.RowComplete(3));
}

// A line is taken in pieces of 126 characters, so this one fills row 1 and goes on in row 2. Rows
// 3 and 4 are then cleared. Clearing stops at row 5, whose Dest File is empty, and row 6 keeps its
// old text.
TEST(TransferScriptFile, LaterRowsAreClearedAndLongLinesGoOnInTheNextRow) {
  TransferScript s;
  for (int r = 1; r <= 6; ++r) s.cells[static_cast<std::size_t>(r)] = {"x", "d", "1", "s", "2"};
  s.cells[5][1].clear();  // a row without a Dest File ends the clearing
  sprites::LoadTransferScript(std::string(126, 'a') + "b,c\n", s);
  EXPECT_EQ(s.cells[1][0], std::string(126, 'a'));
  EXPECT_EQ(s.cells[2][0], "b");
  EXPECT_EQ(s.cells[2][1], "c");
  EXPECT_TRUE(s.cells[3][0].empty());
  EXPECT_TRUE(s.cells[4][4].empty());
  EXPECT_EQ(s.cells[6][1], "d");
}

TEST(TransferScriptFile, SaveWritesCompleteRowsAndLoadReadsThemBack) {
  test_support::TempDir dir;
  TransferScript s;
  s.cells[1] = {"a", "d1", "0", "s1", "1"};
  s.cells[2] = {"", "d2", "2", "s2", "3"};
  // The missing destination index makes this row incomplete, and saving ends here: row 4 is
  // complete but is not written.
  s.cells[3] = {"b", "d3", "", "s3", "1"};
  s.cells[4] = {"c", "d4", "1", "s4", "1"};
  ASSERT_TRUE(sprites::SaveTransferScriptFile(dir / "s.csv", s));
  EXPECT_EQ(test_support::ReadText(dir / "s.csv"), "a,d1,0,s1,1\n,d2,2,s2,3\n");
  TransferScript back;
  ASSERT_TRUE(sprites::LoadTransferScriptFile(dir / "s.csv", back));
  EXPECT_EQ(back.cells[2], s.cells[2]);

  msgbox::RecordingSink sink;
  // Messages go to the recording sink while this object lives, so the failed load can be checked
  // by its caption and text.
  msgbox::ScopedSink scoped(&sink);
  EXPECT_FALSE(sprites::LoadTransferScriptFile(dir / "none.csv", back));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].caption, "File Error");
  EXPECT_EQ(sink.messages[0].text, "Could not open " + (dir / "none.csv").string() + ". Aborting.");
}

// A folder with source/ and dest/ and the recorded messages.
class TransferTest : public ::testing::Test {
 protected:
  TransferTest() : scoped_(&sink_) {
    std::filesystem::create_directory(dir_ / "source");
    std::filesystem::create_directory(dir_ / "dest");
  }
  void Put(const std::string& name, const Bytes& bytes) {
    test_support::WriteBytes(dir_ / name, bytes);
  }
  Bytes Get(const std::string& name) { return test_support::ReadBytes(dir_ / name); }
  // Reports whether at least one row was copied. Tests that need the exact number call RunTransfer
  // directly.
  bool Run(TransferScript& s, int row, bool autoMode = false) {
    return sprites::RunTransfer(dir_.path(), s, row, autoMode, palettes_) > 0;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& m : sink_.messages) out.push_back(m.caption + ": " + m.text);
    return out;
  }

  // The order of these members matters: scoped_ is built with the address of sink_, and members
  // are destroyed in reverse, so the sink outlives its use.
  test_support::TempDir dir_;
  msgbox::RecordingSink sink_;
  msgbox::ScopedSink scoped_;
  sprites::TransferPalettes palettes_;
};

// Image 1 has 46 row bytes: code 83 (41 * 2 + 1), 41 pixels and an end code, then 3 bytes for the
// second row. Image 0 has the same record length as the destination's images 0 and 2, so copying
// it moves no offsets.
Bytes Source() {
  Bytes longRows;          // 40 bytes longer than the destination image's rows
  longRows.push_back(83);  // literal of 41 pixels
  for (int i = 0; i < 41; ++i) longRows.push_back(static_cast<std::uint8_t>(i));
  longRows.insert(longRows.end(), {0, 3, 5, 0});
  return ShpFileOf({{Record(Header(0, 0, 0, 0), {3, 1, 0}), std::nullopt},
                    {Record(Header(0, 0, 40, 1), longRows), PaletteBlock({{0, 1, 2, 3}})}});
}

// Each image has its own palette block with distinct values, so a block that was lost, replaced or
// misplaced shows up. Image 1 has 6 row bytes, 40 fewer than the source's image 1.
Bytes Dest() {
  return ShpFileOf({{Record(Header(0, 0, 0, 0), {3, 1, 0}), PaletteBlock({{0, 1, 1, 1}})},
                    {Record(Header(0, 0, 0, 1), {3, 2, 0, 3, 3, 0}), PaletteBlock({{0, 2, 2, 2}})},
                    {Record(Header(0, 0, 0, 0), {3, 4, 0}), PaletteBlock({{0, 3, 3, 3}})}});
}

TEST_F(TransferTest, LongerImageMovesLaterOffsetsOfTheDestination) {
  Put("source/src.shp", Source());
  Put("dest/dst.shp", Dest());
  TransferScript s;
  s.cells[1] = {"", "dst", "1", "src", "1"};
  sprites::TransferLabels labels;
  ASSERT_TRUE(sprites::TransferScriptRow(dir_.path(), s, 1, palettes_, &labels))
      << ::testing::PrintToString(Texts());
  EXPECT_EQ(labels.from, "src Icon 1");
  EXPECT_EQ(labels.to, "dst Icon 1");
  const Bytes before = Dest();
  const Bytes after = Get("dest/dst.shp");
  EXPECT_EQ(after.size(), before.size() + 40);
  // Goes through the six index words, a record and a palette offset for each image. The word at 16
  // is the replaced record's own offset: it and smaller offsets stay, and larger ones grow by 40,
  // including image 1's palette offset.
  for (std::size_t w = 8; w < 8 + 8 * 3; w += 4) {
    const std::int32_t old = I32At(before, w);
    EXPECT_EQ(I32At(after, w), old > I32At(before, 16) ? old + 40 : old) << w;
  }
  // The copied record, then the destination's palette block of image 1 and the rest unchanged.
  const Bytes src = Source();
  const auto srcRecord = static_cast<std::size_t>(I32At(src, 16));
  // The span between image 1's record and palette offsets must equal the source record, 24 header
  // and 46 row bytes. The source's palette block is not copied.
  EXPECT_EQ(Bytes(after.begin() + I32At(after, 16), after.begin() + I32At(after, 20)),
            Bytes(src.begin() + static_cast<std::ptrdiff_t>(srcRecord),
                  src.begin() + static_cast<std::ptrdiff_t>(srcRecord) + 24 + 46));
  EXPECT_EQ(Bytes(after.begin() + I32At(after, 20), after.end()),
            Bytes(before.begin() + I32At(before, 20), before.end()));
  // The working file keeps the copied record after the transfer, 70 bytes.
  EXPECT_EQ(Get("TransTmp.sdf").size(), 24u + 46);
}

TEST_F(TransferTest, AutoModeStopsAtTheFirstIncompleteRowAndGoesOnAfterFailures) {
  Put("source/src.shp", Source());
  Put("dest/dst.shp", Dest());
  TransferScript s;
  s.cells[1] = {"", "dst", "0", "src", "0"};
  s.cells[2] = {"", "dst", "9", "src", "0"};  // fails: no image 9
  s.cells[3] = {"", "dst", "2", "src", "0"};
  s.cells[4] = {"", "dst", "1", "src", ""};  // incomplete: the run stops here
  s.cells[5] = {"", "dst", "1", "src", "1"};
  // Rows 1 and 3 succeed, which gives 2. Row 2 fails with a message but doesn't stop the run; the
  // incomplete row 4 does, without a message.
  EXPECT_EQ(sprites::RunTransfer(dir_.path(), s, 1, true, palettes_), 2);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"Input Error: Icon 9 does not exist in dest\\dst.shp"}));
  // Row 5 would have made the file 40 bytes longer, so an equal size shows that it never ran.
  EXPECT_EQ(Get("dest/dst.shp").size(), Dest().size());  // image 1 (row 5) untouched
  // Without Auto Mode only the current row runs.
  EXPECT_EQ(sprites::RunTransfer(dir_.path(), s, 3, false, palettes_), 1);
  EXPECT_EQ(sprites::RunTransfer(dir_.path(), s, 4, false, palettes_), 0);
}

TEST_F(TransferTest, CellsNamingPathsOutsideTheFoldersAreRefused) {
  Put("source/src.shp", Source());
  Put("dest/dst.shp", Dest());
  // This file exists where "../outside" leads, so the error comes from refusing the name and not
  // from a missing file.
  Put("outside.shp", Dest());
  const char* bad[] = {"..\\outside", "../outside", "..", "sub/x", "sub\\x", "/tmp/x", "C:x"};
  for (const char* name : bad) {
    // Each name is tried in both file cells while the rest of the row stays valid. The messages
    // are cleared each time so that exactly one can be expected.
    for (int column : {sprites::kDestFileCell, sprites::kSrcFileCell}) {
      sink_.messages.clear();
      TransferScript s;
      s.cells[1] = {"", "dst", "0", "src", "0"};
      s.cells[1][static_cast<std::size_t>(column)] = name;
      EXPECT_FALSE(Run(s, 1)) << name;
      ASSERT_EQ(sink_.messages.size(), 1u) << name;
      EXPECT_EQ(sink_.messages[0].caption, "File Error");
    }
  }
  EXPECT_EQ(Get("outside.shp"), Dest());
  EXPECT_EQ(Get("dest/dst.shp"), Dest());
}

TEST_F(TransferTest, BadIndicesAreInputErrorsAndChangeNothing) {
  Put("source/src.shp", Source());
  Put("dest/dst.shp", Dest());
  struct Case {
    const char* destIndex;
    const char* srcIndex;
    const char* message;
  };
  // The source has 2 images and the destination 3, so 2 and 3 are the first indices past their
  // ends. Source and destination errors have different texts.
  const Case cases[] = {
      {"0", "-1", "Input Error: Icon -1 of 2 does not exist. Aborting."},
      {"0", "2", "Input Error: Icon 2 of 2 does not exist. Aborting."},
      {"-1", "0", "Input Error: Icon -1 does not exist in dest\\dst.shp"},
      {"3", "0", "Input Error: Icon 3 does not exist in dest\\dst.shp"},
      {"0", "x1", "Input Error: 'x1' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    sink_.messages.clear();
    TransferScript s;
    s.cells[1] = {"", "dst", c.destIndex, "src", c.srcIndex};
    EXPECT_FALSE(Run(s, 1));
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
  }
  sink_.messages.clear();
  TransferScript s;
  s.cells[1] = {"", "dst", "0", "nosuch", "0"};
  EXPECT_FALSE(Run(s, 1));
  EXPECT_EQ(Texts(),
            std::vector<std::string>{"File Error: Could not open source\\nosuch.shp. Aborting."});
  EXPECT_EQ(Get("dest/dst.shp"), Dest());
}

TEST_F(TransferTest, TwoPalettesRematchPixelsFirstEqualColourWins) {
  sprites::Palette startup = sprites::BuiltinStartupPalette();
  // With the same palette on both sides, a colour that occurs once maps to its own index, so only
  // repeated colours can change. The pointers refer to the local palette, which has to live until
  // the run is over.
  palettes_ = {true, &startup, &startup};
  // The built-in palette holds repeated colours: a pixel of a repeat maps to the first one.
  int dup = -1, first = -1;
  // Finds the lowest index whose colour occurred earlier, and the first index holding that colour.
  for (int i = 1; i < 255 && dup < 0; ++i) {
    for (int j = 0; j < i; ++j) {
      if (startup[static_cast<std::size_t>(i)] == startup[static_cast<std::size_t>(j)]) {
        dup = i;
        first = j;
        break;
      }
    }
  }
  ASSERT_GE(dup, 0);
  Put("source/src.shp",
      ShpFileOf({{Record(Header(0, 0, 2, 0), {5, static_cast<std::uint8_t>(dup), 17, 2, 200, 0}),
                  std::nullopt}}));
  Put("dest/dst.shp", Dest());
  TransferScript s;
  s.cells[1] = {"", "dst", "0", "src", "0"};
  ASSERT_TRUE(Run(s, 1));
  const Bytes after = Get("dest/dst.shp");
  const auto rec = static_cast<std::size_t>(I32At(after, 8));
  EXPECT_EQ(Bytes(after.begin() + static_cast<std::ptrdiff_t>(rec) + 24,
                  after.begin() + static_cast<std::ptrdiff_t>(rec) + 30),
            (Bytes{5, static_cast<std::uint8_t>(first), 17, 2, 200, 0}));
}

TEST_F(TransferTest, DestinationRecordClaimingMoreRowsNeverSwallowsTheNextRecord) {
  Put("source/src.shp", Source());
  // Image 0's header names 50 rows, its data holds one; its palette block and image 1 follow.
  const Bytes dest =
      ShpFileOf({{Record(Header(0, 0, 0, 49), {3, 1, 0}), PaletteBlock({{0, 1, 1, 1}})},
                 {Record(Header(0, 0, 0, 0), {3, 4, 0}), std::nullopt}});
  Put("dest/dst.shp", dest);
  TransferScript s;
  s.cells[1] = {"", "dst", "0", "src", "0"};
  ASSERT_TRUE(Run(s, 1));
  const Bytes after = Get("dest/dst.shp");
  // Only the header differs (the source's names one row); the block and image 1 stay in place.
  ASSERT_EQ(after.size(), dest.size());
  // The record starts at 24, so its rows start at 48. Old and new rows are the same 3 bytes, so
  // everything from there on must match.
  EXPECT_EQ(Bytes(after.begin() + 48, after.end()), Bytes(dest.begin() + 48, dest.end()));
  // The header's bottom field is 20 bytes in. It now holds the source's 0 in place of 49.
  EXPECT_EQ(I32At(after, 24 + 20), 0);
}

TEST(TransferRecordCopy, ShortRecordsAreCompletedWithoutEndOfFileCodes) {
  // Maps each index to itself, so differences in the copy come from completing the rows and not
  // from changed colours.
  const std::array<std::uint8_t, 256> same = [] {
    std::array<std::uint8_t, 256> a{};
    for (std::size_t i = 0; i < 256; ++i) a[i] = static_cast<std::uint8_t>(i);
    return a;
  }();
  struct Case {
    Bytes rows;
    Bytes copied;
  };
  // The box has three rows, so each copy must hold three end codes. A literal cut short gets a
  // code for the pixels present: 9 (4 pixels) becomes 5 (2 pixels). A transparent or repeat code
  // without its second byte is left out, and rows with no data become a lone 0.
  const Case cases[] = {
      {{3, 1, 0, 3, 2, 0, 3, 3, 0}, {3, 1, 0, 3, 2, 0, 3, 3, 0}},
      {{3, 1, 0}, {3, 1, 0, 0, 0}},
      {{9, 1, 2}, {5, 1, 2, 0, 0, 0}},  // literal of 4 cut to 2
      {{3, 1, 0, 1}, {3, 1, 0, 0, 0}},  // count byte missing
      {{4}, {0, 0, 0}},                 // repeat value missing
      {{}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Bytes file = ShpFileOf({{Record(Header(0, 0, 3, 2), c.rows), std::nullopt}});
    Bytes copy = sprites::CopyShpRecord(file, 16, Header(0, 0, 3, 2), same);
    EXPECT_EQ(Bytes(copy.begin() + 24, copy.end()), c.copied);
  }
}

}  // namespace
