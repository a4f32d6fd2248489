/*
 * Checks edits made to a whole file in memory: swapping one record, appending one, and patching a
 * header. The tests build bytes, read their index, make the edit and read the index of the result
 * again to see what moved. Replacing and appending return new bytes with shifted offsets, while
 * patching changes the given bytes in place. An index describes one exact set of bytes, so it has
 * to be read again once an offset in them is altered. A palette offset of 0 means the image has no
 * block.
 */
#include "sprites/shp_edits.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "tests/sprites/shp_test_files.hpp"

namespace {

using namespace sprites_test;

// ASSERT_TRUE works just in functions returning void, so a failed read is recorded here and the
// test goes on with whatever index came back.
sprites::ShpIndex IndexOf(const Bytes& file) {
  sprites::ShpIndexResult r = sprites::ReadShpIndex(file);
  EXPECT_TRUE(r.ok());
  return r.index;
}

// Three images: 0 with a palette block after it, 1 without, 2 (last) with a block.
Bytes ThreeImages() {
  // Header and index take 8 + 3 * 8 = 32 bytes and each record 24 + 3 = 27, numbers that the tests
  // below use directly.
  return ShpFileOf({{Record(Header(0, 0, 1, 0), {4, 1, 0}), PaletteBlock({{0, 1, 1, 1}})},
                    {Record(Header(0, 0, 2, 0), {6, 2, 0}), std::nullopt},
                    {Record(Header(0, 0, 3, 0), {8, 3, 0}), PaletteBlock({{0, 2, 2, 2}})}});
}

// The bytes of image i's record in `file` by the index.
Bytes RecordBytes(const Bytes& file, const sprites::ShpIndex& index, int i, std::size_t length) {
  // The index stores no lengths, so the caller supplies one. Offset plus length must stay within
  // the file.
  auto at = file.begin() + index.entries[static_cast<std::size_t>(i)].recordOffset;
  return Bytes(at, at + static_cast<std::ptrdiff_t>(length));
}

TEST(ShpReplace, LongerRecordMovesEverythingAfterItOnly) {
  const Bytes file = ThreeImages();
  const sprites::ShpIndex index = IndexOf(file);
  const Bytes newRecord = Record(Header(0, 0, 9, 0), {3, 5, 3, 6, 3, 7, 3, 8, 3, 9, 0});  // +10
  sprites::ShpEditResult r = sprites::ReplaceShpImage(file, index, 1, newRecord, false);
  ASSERT_TRUE(r.ok);
  // 11 row bytes take the place of 3, so the file grows by 8. What lies behind image 1 moves by
  // the same amount: image 2's record and its palette block.
  EXPECT_EQ(r.bytes.size(), file.size() + 8);
  const sprites::ShpIndex out = IndexOf(r.bytes);
  EXPECT_EQ(out.entries[0].recordOffset, index.entries[0].recordOffset);
  EXPECT_EQ(out.entries[0].paletteOffset, index.entries[0].paletteOffset);
  EXPECT_EQ(out.entries[1].recordOffset, index.entries[1].recordOffset);
  EXPECT_EQ(out.entries[2].recordOffset, index.entries[2].recordOffset + 8);
  EXPECT_EQ(out.entries[2].paletteOffset, index.entries[2].paletteOffset + 8);
  EXPECT_EQ(RecordBytes(r.bytes, out, 1, newRecord.size()), newRecord);
  EXPECT_EQ(RecordBytes(r.bytes, out, 2, 27), RecordBytes(file, index, 2, 27));
  EXPECT_EQ(Bytes(r.bytes.begin() + out.entries[2].paletteOffset, r.bytes.end()),
            PaletteBlock({{0, 2, 2, 2}}));
}

TEST(ShpReplace, LastImageKeepsItsFollowingPaletteBlock) {
  const Bytes file = ThreeImages();
  const sprites::ShpIndex index = IndexOf(file);
  const Bytes newRecord = Record(Header(0, 0, 2, 0), {3, 7, 3, 8, 3, 9, 0});  // 4 bytes longer
  sprites::ShpEditResult r = sprites::ReplaceShpImage(file, index, 2, newRecord, false);
  ASSERT_TRUE(r.ok);
  const sprites::ShpIndex out = IndexOf(r.bytes);
  // 7 row bytes against 3 push the block back by 4. It has to be carried over although no further
  // record follows it.
  EXPECT_EQ(out.entries[2].paletteOffset, index.entries[2].paletteOffset + 4);
  EXPECT_EQ(RecordBytes(r.bytes, out, 2, newRecord.size()), newRecord);
  EXPECT_EQ(Bytes(r.bytes.begin() + out.entries[2].paletteOffset, r.bytes.end()),
            PaletteBlock({{0, 2, 2, 2}}));
}

TEST(ShpReplace, LastImageWithoutPaletteIsNotCopiedTwice) {
  // The last image has no palette block: its record runs to the end of the file.
  const Bytes file = ShpFileOf({{Record(Header(0, 0, 0, 0), {3, 1, 0}), std::nullopt},
                                {Record(Header(0, 0, 1, 0), {4, 2, 0}), std::nullopt}});
  const sprites::ShpIndex index = IndexOf(file);
  const Bytes newRecord = Record(Header(0, 0, 2, 0), {6, 9, 0});
  sprites::ShpEditResult r = sprites::ReplaceShpImage(file, index, 1, newRecord, false);
  ASSERT_TRUE(r.ok);
  // Old and new record are both 27 bytes long, so a leftover copy of the old one would show up as
  // extra length.
  EXPECT_EQ(r.bytes.size(), file.size());
  EXPECT_EQ(Bytes(r.bytes.end() - 27, r.bytes.end()), newRecord);
}

TEST(ShpReplace, ImageSharingAnEarlierPaletteBlockEndsAtTheNextRecord) {
  Bytes file = ThreeImages();
  sprites::ShpIndex index = IndexOf(file);
  // Offset 20 is image 1's palette word. It now points before image 1's own record, so it cannot
  // mark where that record ends, and the start of the next record has to.
  SetI32(file, 8 + 8 * 1 + 4, index.entries[0].paletteOffset);  // image 1 shares image 0's block
  index = IndexOf(file);
  const Bytes newRecord = Record(Header(0, 0, 0, 0), {3, 7, 0});
  sprites::ShpEditResult r = sprites::ReplaceShpImage(file, index, 1, newRecord, false);
  ASSERT_TRUE(r.ok);
  const sprites::ShpIndex out = IndexOf(r.bytes);
  EXPECT_EQ(out.entries[1].paletteOffset, index.entries[0].paletteOffset);
  EXPECT_EQ(out.entries[2].recordOffset, index.entries[2].recordOffset);  // same length
  EXPECT_EQ(RecordBytes(r.bytes, out, 2, 27), RecordBytes(file, index, 2, 27));
}

TEST(ShpReplace, UseOldHeaderKeepsTheOldHeaderBytes) {
  Bytes file = ThreeImages();
  sprites::ShpIndex index = IndexOf(file);
  // Marks the old header, so that keeping its bytes can be told apart from building a similar one.
  file[static_cast<std::size_t>(index.entries[1].recordOffset) + 4] = 77;  // x offset
  const Bytes newRecord = Record(Header(5, 5, 5, 5), {3, 7, 0});
  sprites::ShpEditResult r = sprites::ReplaceShpImage(file, index, 1, newRecord, true);
  ASSERT_TRUE(r.ok);
  const sprites::ShpIndex out = IndexOf(r.bytes);
  Bytes expected = RecordBytes(file, index, 1, 24);
  expected.insert(expected.end(), {3, 7, 0});
  EXPECT_EQ(RecordBytes(r.bytes, out, 1, 27), expected);
}

TEST(ShpReplace, RefusesImagesOutsideTheFile) {
  Bytes file = ThreeImages();
  sprites::ShpIndex index = IndexOf(file);
  const Bytes newRecord = Record(Header(0, 0, 0, 0), {3, 7, 0});
  EXPECT_FALSE(sprites::ReplaceShpImage(file, index, -1, newRecord, false).ok);
  EXPECT_FALSE(sprites::ReplaceShpImage(file, index, 3, newRecord, false).ok);
  // Offset 16 is the record word of entry 1, and 4 lies within the first 32 bytes, which belong to
  // the header and index.
  SetI32(file, 16, 4);  // record inside the index
  EXPECT_FALSE(sprites::ReplaceShpImage(file, IndexOf(file), 1, newRecord, false).ok);
  SetI32(file, 16, 1 << 30);  // record past the end
  EXPECT_FALSE(sprites::ReplaceShpImage(file, IndexOf(file), 1, newRecord, false).ok);
}

TEST(ShpAppend, GrowsTheIndexAndSharesTheLastPalette) {
  const Bytes file = ThreeImages();
  const sprites::ShpIndex index = IndexOf(file);
  const Bytes newRecord = Record(Header(0, 0, 0, 0), {3, 7, 0});
  sprites::ShpEditResult r = sprites::AppendShpImage(file, index, newRecord);
  ASSERT_TRUE(r.ok);
  const sprites::ShpIndex out = IndexOf(r.bytes);
  ASSERT_EQ(out.entries.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The added entry takes 8 bytes in front of all records and blocks, so their offsets rise by
    // 8. A palette offset of 0 must stay 0, or an image without a block would seem to have one.
    EXPECT_EQ(out.entries[i].recordOffset, index.entries[i].recordOffset + 8);
    EXPECT_EQ(out.entries[i].paletteOffset,
              index.entries[i].paletteOffset > 0 ? index.entries[i].paletteOffset + 8 : 0);
  }
  EXPECT_EQ(out.entries[3].recordOffset, static_cast<std::int32_t>(file.size() + 8));
  EXPECT_EQ(out.entries[3].paletteOffset, out.entries[2].paletteOffset);
  // The data began at 32 with three entries and begins at 40 with four. From there up to the 27
  // new bytes nothing may differ.
  EXPECT_EQ(Bytes(r.bytes.begin() + 40, r.bytes.end() - 27), Bytes(file.begin() + 32, file.end()));
  EXPECT_EQ(Bytes(r.bytes.end() - 27, r.bytes.end()), newRecord);
}

TEST(ShpAppend, LastImageWithoutPaletteAndEmptyFileGiveNoBlock) {
  const Bytes newRecord = Record(Header(0, 0, 0, 0), {3, 7, 0});
  const Bytes two = ShpFileOf({{Record(Header(0, 0, 0, 0), {3, 1, 0}), PaletteBlock({})},
                               {Record(Header(0, 0, 0, 0), {3, 2, 0}), std::nullopt}});
  sprites::ShpEditResult r = sprites::AppendShpImage(two, IndexOf(two), newRecord);
  ASSERT_TRUE(r.ok);
  // The new image takes its palette from the last image, which has none, and does not search back
  // to image 0's block.
  EXPECT_EQ(IndexOf(r.bytes).entries[2].paletteOffset, 0);
  const Bytes empty = ShpFileOf({});
  r = sprites::AppendShpImage(empty, IndexOf(empty), newRecord);
  ASSERT_TRUE(r.ok);
  // An empty file is just the 8-byte header, so the first record comes after one index entry, at 8
  // + 8.
  EXPECT_EQ(IndexOf(r.bytes).entries[0].recordOffset, 16);
  EXPECT_EQ(IndexOf(r.bytes).entries[0].paletteOffset, 0);
}

TEST(ShpAppend, AFileAtTheEditorsImageLimitIsNotGrown) {
  const Bytes record = Record(Header(0, 0, 0, 0), {3, 1, 0});
  // Starting one below the limit lets the append itself fill the file, so both sides of the limit
  // are tried.
  std::vector<TestImage> images(static_cast<std::size_t>(sprites::kMaxShpImages - 1),
                                TestImage{record, std::nullopt});
  Bytes full = ShpFileOf(images);
  sprites::ShpEditResult r = sprites::AppendShpImage(full, IndexOf(full), record);
  ASSERT_TRUE(r.ok);  // the 10000th image still fits
  EXPECT_FALSE(sprites::AppendShpImage(r.bytes, IndexOf(r.bytes), record).ok);
}

// Index entries of a damaged file that lie too near the top of the 32-bit range to move by the
// edit refuse it (they used to overflow while being moved).
TEST(ShpEdits, OffsetsThatWouldLeaveThe32BitRangeRefuseTheEdit) {
  const Bytes record = Record(Header(0, 0, 0, 0), {3, 7, 0});
  // Version, one image, record offset 0xb2ffff00 and palette offset 0x7fffffff.
  const Bytes fuzzed = {0x28, 0xff, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00,
                        0x00, 0xff, 0xff, 0xb2, 0xff, 0xff, 0xff, 0x7f};
  // The two orders swap which word is the record offset. The first word is negative as a signed
  // 32-bit number and the second is the largest one, so each value is tried in both roles.
  for (sprites::ShpIndexOrder order :
       {sprites::ShpIndexOrder::kRecordFirst, sprites::ShpIndexOrder::kRecordSecond}) {
    sprites::ShpIndexResult index = sprites::ReadShpIndex(fuzzed, order, sprites::kMaxShpImages);
    ASSERT_TRUE(index.ok());
    EXPECT_FALSE(sprites::AppendShpImage(fuzzed, index.index, record).ok);
  }
  // Both edits push image 0's palette offset up by 8: appending through the added index entry,
  // replacing image 1 through its 11 - 3 extra row bytes. The maximum less 7 is the first value
  // that no longer fits, and the maximum less 8 is the last that does.
  for (std::int32_t top :
       {std::numeric_limits<std::int32_t>::max() - 7, std::numeric_limits<std::int32_t>::max()}) {
    Bytes file = ThreeImages();
    SetI32(file, 12, top);  // image 0's palette offset
    EXPECT_FALSE(sprites::AppendShpImage(file, IndexOf(file), record).ok) << top;
    const Bytes longer = Record(Header(0, 0, 9, 0), {3, 5, 3, 6, 3, 7, 3, 8, 3, 9, 0});
    EXPECT_FALSE(sprites::ReplaceShpImage(file, IndexOf(file), 1, longer, false).ok) << top;
  }
  Bytes file = ThreeImages();
  SetI32(file, 12, std::numeric_limits<std::int32_t>::max() - 8);  // still fits
  EXPECT_TRUE(sprites::AppendShpImage(file, IndexOf(file), record).ok);
}

TEST(ShpEdits, ZoomCacheWordOrderIsKept) {
  Bytes file = ShpFileOf({{Record(Header(0, 0, 0, 0), {3, 1, 0}), std::nullopt},
                          {Record(Header(0, 0, 0, 0), {3, 2, 0}), std::nullopt}},
                         "01.1");
  // Turns the entries into palette word first, record word second. The record offset has to be
  // copied before its old place is zeroed.
  for (std::size_t i = 0; i < 2; ++i) {
    SetI32(file, 12 + 8 * i, I32At(file, 8 + 8 * i));
    SetI32(file, 8 + 8 * i, 0);
  }
  const Bytes newRecord = Record(Header(0, 0, 1, 0), {5, 7, 8, 0});
  sprites::ShpEditResult r = sprites::ReplaceShpImage(file, IndexOf(file), 0, newRecord, false);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(I32At(r.bytes, 16), 0);
  // 4 row bytes replace 3, so the second record moves by 1.
  EXPECT_EQ(I32At(r.bytes, 20), I32At(file, 20) + 1);
  r = sprites::AppendShpImage(file, IndexOf(file), newRecord);
  ASSERT_TRUE(r.ok);
  // The new entry starts at 8 + 2 * 8 = 24 and keeps the file's order: 0 for no palette, then the
  // record offset.
  EXPECT_EQ(I32At(r.bytes, 24), 0);
  EXPECT_EQ(I32At(r.bytes, 28), static_cast<std::int32_t>(file.size() + 8));
}

TEST(ShpHeaderPatch, WritesOnlyTheHeaderInsideTheFile) {
  Bytes file = ThreeImages();
  const Bytes before = file;
  const sprites::ShpIndex index = IndexOf(file);
  ASSERT_TRUE(sprites::PatchShpImageHeader(file, index, 1, Header(-3, 4, 5, 6, 10, 11)));
  sprites::ShpImageHeader h{};
  ASSERT_TRUE(sprites::ReadShpImageHeader(file, index.entries[1].recordOffset, h));
  EXPECT_EQ(h.left, -3);
  EXPECT_EQ(h.lastColumn, 10);
  EXPECT_EQ(Bytes(file.begin() + index.entries[1].recordOffset + 24, file.end()),
            Bytes(before.begin() + index.entries[1].recordOffset + 24, before.end()));
  sprites::ShpIndex bad = index;
  // 23 bytes before the end leaves one byte too few for a 24-byte header.
  bad.entries[1].recordOffset = static_cast<std::int32_t>(file.size()) - 23;
  EXPECT_FALSE(sprites::PatchShpImageHeader(file, bad, 1, Header(0, 0, 0, 0)));
  EXPECT_FALSE(sprites::PatchShpImageHeader(file, index, 3, Header(0, 0, 0, 0)));
}

}  // namespace
