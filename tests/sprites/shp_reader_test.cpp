/*
 * Checks the SHP reader on hand-built files, in the order a caller uses it: index, image header,
 * then pixels or palette. The index gives the offsets, the header gives the box, and the decoder
 * turns row codes into pixels in a shared-size buffer that also counts the columns and rows it
 * reached. Many cases use counts, offsets or boxes that don't fit the bytes present, and expect a
 * refusal or a partial result without any access outside the file or buffer.
 */
#include "sprites/shp_reader.hpp"

#include <gtest/gtest.h>

#include "tests/sprites/shp_test_files.hpp"

namespace {

using sprites::ShpImageBuffer;
using sprites::ShpImageHeader;
using sprites::ShpIndexStatus;
using namespace sprites_test;

// Two index entries end at 8 + 2 * 8 = 24, where the first record starts. It takes 24 header bytes
// and 3 row bytes, and its palette block 4 + 4, so the second record starts at 59. A palette
// offset of 0 means the image has none.
TEST(ShpIndex, ReadsEntriesInFileOrderRecordFirst) {
  Bytes file = ShpFileOf({{Record(Header(0, 0, 0, 0), {3, 9, 0}), PaletteBlock({{1, 2, 3, 4}})},
                          {Record(Header(0, 0, 0, 0), {3, 8, 0}), std::nullopt}});
  sprites::ShpIndexResult r = sprites::ReadShpIndex(file);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.index.order, sprites::ShpIndexOrder::kRecordFirst);
  ASSERT_EQ(r.index.entries.size(), 2u);
  EXPECT_EQ(r.index.entries[0].recordOffset, 24);
  EXPECT_EQ(r.index.entries[0].paletteOffset, 24 + 27);
  EXPECT_EQ(r.index.entries[1].recordOffset, 24 + 27 + 8);
  EXPECT_EQ(r.index.entries[1].paletteOffset, 0);
}

TEST(ShpIndex, ZoomCacheFilesCarryTheRecordOffsetInTheSecondWord) {
  // The version text "01.1" selects the other word order. The record offset is copied to the
  // second word before the first is zeroed, since the first holds the only copy.
  Bytes file = ShpFileOf({{Record(Header(0, 0, 0, 0), {3, 9, 0}), std::nullopt}}, "01.1");
  SetI32(file, 12, I32At(file, 8));  // (0, record offset)
  SetI32(file, 8, 0);
  sprites::ShpIndexResult r = sprites::ReadShpIndex(file);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.index.order, sprites::ShpIndexOrder::kRecordSecond);
  EXPECT_EQ(r.index.entries[0].recordOffset, 16);
  EXPECT_EQ(r.index.entries[0].paletteOffset, 0);
}

TEST(ShpIndex, RefusesShortFilesTooManyImagesAndIndexPastEnd) {
  struct Case {
    std::uint32_t count;
    std::size_t size;
    ShpIndexStatus expected;
  };
  // Each limit is tested on both sides. The 10001 case has a file large enough for its index, so
  // only the count can refuse it. The 0xFFFFFFFF case shows that the count is judged before the
  // index size, which such a count could overflow. The last file is one byte short of three
  // entries.
  const Case cases[] = {
      {0, 7, ShpIndexStatus::kTooShort},
      {0, 8, ShpIndexStatus::kOk},
      {10000, 8 + 8 * 10000, ShpIndexStatus::kOk},
      {10001, 8 + 8 * 10001, ShpIndexStatus::kTooManyImages},
      {0xFFFFFFFF, 64, ShpIndexStatus::kTooManyImages},
      {3, 8 + 8 * 3 - 1, ShpIndexStatus::kIndexPastEnd},
  };
  for (const Case& c : cases) {
    Bytes file(c.size, 0);
    // A 7-byte file has no room for the count word, so writing it would run past the vector.
    if (file.size() >= 8) sprites::PutU32(file.data() + 4, c.count);
    EXPECT_EQ(sprites::ReadShpIndex(file).status, c.expected) << c.count << " " << c.size;
  }
}

TEST(ShpHeader, AcceptedBoxRanges) {
  struct Case {
    int left, top;
    bool accepted;
  };
  // Left is accepted from -100 to 641 and top from -100 to 481, both ends included.
  const Case cases[] = {{-100, 0, true}, {-101, 0, false}, {641, 0, true},  {642, 0, false},
                        {0, 481, true},  {0, 482, false},  {0, -100, true}, {0, -101, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(sprites::ShpHeaderAccepted(Header(c.left, c.top, 0, 0)), c.accepted)
        << c.left << "," << c.top;
  }
}

TEST(ShpHeader, MustLieWhollyInsideTheFile) {
  // The file is 16 + 24 = 40 bytes, so a header at 16 ends exactly at the end and one at 17 is a
  // byte too long. Adding 24 to 0x7FFFFFFF would overflow 32 bits, so the check must not depend on
  // such a sum.
  Bytes file = ShpFileOf({{Record(Header(1, 2, 3, 4), {}), std::nullopt}});
  ShpImageHeader h{};
  EXPECT_TRUE(sprites::ReadShpImageHeader(file, 16, h));
  EXPECT_EQ(h.left, 1);
  EXPECT_EQ(h.bottom, 4);
  EXPECT_FALSE(sprites::ReadShpImageHeader(file, 17, h));
  EXPECT_FALSE(sprites::ReadShpImageHeader(file, -1, h));
  EXPECT_FALSE(sprites::ReadShpImageHeader(file, 0x7FFFFFFF, h));
}

struct Decoded {
  ShpImageBuffer buffer;
};

// Puts the rows last in the file, so a test can cut the data short just by leaving bytes out.
// Pixels and counters are reset first, which lets one buffer serve several decodes in a test.
void Decode(const Bytes& rows, const ShpImageHeader& h, ShpImageBuffer& buffer) {
  Bytes file = ShpFileOf({{Record(h, rows), std::nullopt}});
  buffer.ClearImageBuffer();
  buffer.ResetCounters();
  sprites::DecodeShpImage(file, 16, h, buffer);
}

TEST(ShpDecode, RowCodesTransparentLiteralRepeatAndCounters) {
  ShpImageBuffer b;
  // 5 transparent, literal of one pixel 7, end; then a repeat of 3 x 9, end.
  Decode({1, 5, 3, 7, 0, 6, 9, 0}, Header(0, 0, 5, 1), b);
  EXPECT_EQ(b.At(5, 0), 7);
  EXPECT_EQ(b.At(4, 0), 255);
  EXPECT_EQ(b.At(0, 1), 9);
  EXPECT_EQ(b.At(2, 1), 9);
  EXPECT_EQ(b.At(3, 1), 255);
  EXPECT_EQ(b.columnsWritten(), 6);  // transparent run pixels count too
  EXPECT_EQ(b.rowsWritten(), 2);
}

// The first row is a transparent run of length 0 and its end code, the second an end code alone.
// Both still use up a row, so the 4 lands in row 2, at the box's left column 2.
TEST(ShpDecode, EmptyRowsWriteNothing) {
  ShpImageBuffer b;
  Decode({1, 0, 0, 0, 3, 4, 0}, Header(2, 0, 2, 2), b);
  EXPECT_EQ(b.At(2, 2), 4);
  EXPECT_EQ(b.At(2, 0), 255);
  EXPECT_EQ(b.At(2, 1), 255);
  EXPECT_EQ(b.rowsWritten(), 3);
}

TEST(ShpDecode, NegativeTopAndLeftShiftTheImageIntoTheBuffer) {
  ShpImageBuffer b;
  Bytes rows;
  for (int r = 0; r < 14; ++r) rows.insert(rows.end(), {3, static_cast<std::uint8_t>(r), 0});
  rows.insert(rows.end(), {3, 99, 0});  // a 15th row that must not be decoded
  // Rows -3 to 10 are 14 rows. A negative left or top is moved to 0, so the first pixel lands at
  // (0, 0) and nothing is cut off.
  Decode(rows, Header(-5, -3, 4, 10), b);
  for (int r = 0; r < 14; ++r) EXPECT_EQ(b.At(0, r), r) << r;
  EXPECT_EQ(b.At(0, 14), 255);
  EXPECT_EQ(b.rowsWritten(), 14);
}

TEST(ShpDecode, DataEndingEarlyEndsRowsAndMissingPixelsAreTransparent) {
  ShpImageBuffer b;
  Decode({7, 1, 2}, Header(0, 0, 2, 5), b);  // literal of 3 with only two pixels
  EXPECT_EQ(b.At(0, 0), 1);
  EXPECT_EQ(b.At(1, 0), 2);
  EXPECT_EQ(b.At(2, 0), 255);
  EXPECT_EQ(b.columnsWritten(), 3);  // the missing pixel is stored as 255
}

TEST(ShpDecode, PixelsOutsideTheBufferAreDroppedNeverStored) {
  ShpImageBuffer b;
  // Starts at column 641 with 254 x 127 repeat pixels: reaches far past column 838.
  Bytes rows = {254, 5, 254, 5, 254, 5, 0};
  // Three repeats of 127 from column 641 would end at column 1021. The buffer ends at column 838,
  // so 839 columns count as written.
  Decode(rows, Header(641, 0, 1000, 0), b);
  EXPECT_EQ(b.At(838, 0), 5);
  EXPECT_EQ(b.columnsWritten(), 839);
  // A box far below the buffer and a huge row count decode nothing and end at once.
  Decode({3, 1, 0}, Header(0, 700, 0, 0x7FFFFFFF), b);
  EXPECT_EQ(b.rowsWritten(), 0);
  Decode({0}, Header(0, 0, 0, 0x7FFFFFFF), b);
  EXPECT_EQ(b.rowsWritten(), 0);
  // The height of this box does not fit in 32 bits. The top still moves to row 0 and the one row
  // present is decoded.
  Decode({3, 1, 0}, Header(0, INT32_MIN, 0, INT32_MAX), b);
  EXPECT_EQ(b.At(0, 0), 1);
}

// The header is passed in directly, so no header check comes first and the decoder has to bound
// the offset on its own, at both ends.
TEST(ShpDecode, RecordOffsetPastTheEndDecodesNothing) {
  Bytes file = ShpFileOf({{Record(Header(0, 0, 0, 0), {3, 1, 0}), std::nullopt}});
  ShpImageBuffer b;
  sprites::DecodeShpImage(file, 1 << 30, Header(0, 0, 0, 3), b);
  sprites::DecodeShpImage(file, -100, Header(0, 0, 0, 3), b);
  EXPECT_EQ(b.columnsWritten(), 0);
}

TEST(ShpPalette, ComponentsTimesFourLowByteAndUnnamedEntriesBlack) {
  // Only the low byte of component * 4 is kept: 63 gives 252, while 64 gives 256 and so 0.
  Bytes file = ShpFileOf(
      {{Record(Header(0, 0, 0, 0), {3, 1, 0}), PaletteBlock({{1, 63, 64, 10}, {200, 1, 2, 3}})}});
  // Starts from a filled palette, so the black entry 11 shows that reading clears entries the
  // block doesn't name.
  sprites::Palette p = sprites::BuiltinStartupPalette();
  sprites::ReadShpPalette(file, I32At(file, 12), p);
  EXPECT_EQ(p[1], (sprites::Rgb{252, 0, 40}));
  EXPECT_EQ(p[200], (sprites::Rgb{4, 8, 12}));
  EXPECT_EQ(p[11], (sprites::Rgb{0, 0, 0}));
}

TEST(ShpPalette, CountsPastTheEndReadOnlyTheEntriesThatExist) {
  // The block holds two entries whatever the count says. Counts above 2 read just those two,
  // giving 10 * 4 = 40. 0xFFFFFFFF is taken as -1 and reads none.
  for (std::uint32_t stored : {3u, 1000000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    Bytes file = ShpFileOf({{Record(Header(0, 0, 0, 0), {3, 1, 0}),
                             PaletteBlock({{1, 10, 10, 10}, {2, 20, 20, 20}}, stored)}});
    file.push_back(9);  // half an entry
    sprites::Palette p{};
    sprites::ReadShpPalette(file, I32At(file, 12), p);
    EXPECT_EQ(p[1].red, stored == 0xFFFFFFFFu ? 0 : 40) << stored;
    EXPECT_EQ(p[9].red, 0);
  }
  sprites::Palette p = sprites::BuiltinStartupPalette();
  // Two bytes can't hold a count, yet the palette is still blackened.
  sprites::ReadShpPalette(Bytes{1, 2}, 0, p);
  EXPECT_EQ(p[11], (sprites::Rgb{0, 0, 0}));
}

TEST(ShpRawDecode, IgnoresTheBoxAndStopsAtTheNextRecord) {
  Bytes file = ShpFileOf({{Record(Header(2, 3, 2, 3), {5, 1, 2, 0, 1, 4, 3, 3, 0}), std::nullopt},
                          {Record(Header(0, 0, 0, 0), {255, 0}), std::nullopt}});
  ShpImageBuffer b;
  // The word at 16 is the second image's record offset and serves as the end of the data. The box
  // at (2, 3) is ignored, so drawing starts at (0, 0). The second row has 4 transparent pixels and
  // one literal, which makes the width 5.
  sprites::ShpRawSize raw = sprites::DecodeShpImageRaw(file, I32At(file, 8), I32At(file, 16), b);
  EXPECT_EQ(raw.width, 5);
  EXPECT_EQ(raw.height, 2);
  EXPECT_EQ(b.At(0, 0), 1);
  EXPECT_EQ(b.At(4, 1), 3);
}

TEST(ShpMeasure, HeaderPlusRowsCutAtTheEnd) {
  Bytes rows = {1, 4, 5, 1, 2, 0, 4, 7, 0};
  Bytes file = ShpFileOf({{Record(Header(0, 0, 6, 1), rows), PaletteBlock({{0, 0, 0, 0}})}});
  // The box has two rows, coded in 6 and 3 bytes, so measuring stops before the palette block. In
  // the cut record the header names six rows but the bytes run out in the first, and the length
  // ends with the file. An offset outside the file measures 0.
  EXPECT_EQ(sprites::MeasureShpRecord(file, 16), 24 + 9);
  Bytes cut = ShpFileOf({{Record(Header(0, 0, 6, 5), {1, 4, 5, 1}), std::nullopt}});
  EXPECT_EQ(sprites::MeasureShpRecord(cut, 16), static_cast<std::int64_t>(cut.size()) - 16);
  EXPECT_EQ(sprites::MeasureShpRecord(cut, 1000), 0);
}

}  // namespace
