/*
 * Reads, writes and draws IFF pictures in the planar ILBM and the chunky PBM form. Small builders
 * assemble files byte by byte: Bmhd makes the header data, Chunk wraps data with its id and
 * length, and Form joins chunks into a file. Generated pictures go through the encoder and back,
 * while handmade files cover mask planes, short palettes and damage. A damaged file must give its
 * exact status and leave the drawing buffer untouched.
 */
#include "platform/gfx8/lbm.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/gfx8/gfx8_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using gfx8::LbmStatus;
using gfx8_test::Gfx8Test;
using Bytes = std::vector<std::uint8_t>;

// IFF numbers are big-endian, so the highest byte goes out first.
void Be32(Bytes& out, std::uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

Bytes Chunk(const std::string& id, const Bytes& data) {
  Bytes out(id.begin(), id.end());
  Be32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  // Chunks start on even offsets, so odd data gets a zero byte that the length does not count. The
  // one-byte ANNO chunk below states length 1 and takes 10 bytes.
  if (data.size() & 1) out.push_back(0);
  return out;
}

Bytes Form(const std::string& type, const std::vector<Bytes>& chunks) {
  Bytes body(type.begin(), type.end());
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes out = {'F', 'O', 'R', 'M'};
  // The FORM length covers the 4-byte type and the chunks, but not the 8 bytes of the FORM id and
  // the length itself.
  Be32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Builds the 20 header bytes, with planes, masking and compression at offsets 8, 9 and 10. The
// width uses both of its bytes, but only the low byte of the height is written, so h must stay
// below 256.
Bytes Bmhd(int w, int h, int planes, int masking, int compression) {
  return {static_cast<std::uint8_t>(w >> 8),
          static_cast<std::uint8_t>(w),
          0,
          static_cast<std::uint8_t>(h),
          0,
          0,
          0,
          0,
          static_cast<std::uint8_t>(planes),
          static_cast<std::uint8_t>(masking),
          static_cast<std::uint8_t>(compression),
          0,
          0,
          0,
          1,
          1,
          0,
          0,
          0,
          0};
}

gfx8::LbmPicture TestPicture(int w, int h) {
  gfx8::LbmPicture p;
  p.width = w;
  p.height = h;
  // The first nine pixels of a row share the value 200 and give the packer a run; the rest change
  // from pixel to pixel.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)  // runs, single pixels and every bit of the index
      p.pixels.push_back(static_cast<std::uint8_t>(x < 9 ? 200 : (x * 37 + y * 11) & 0xFF));
  // The blue values wrap at 256: entry 255 gets 765 - 512 = 253.
  for (int i = 0; i < 256; ++i)
    p.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                              static_cast<std::uint8_t>(255 - i),
                                              static_cast<std::uint8_t>(i * 3)};
  return p;
}

class LbmTest : public Gfx8Test {};

TEST_F(LbmTest, WrittenPicturesReadBackWithTheirPalette) {
  // Widths 37 and 1 do not fill whole 16-bit words, 16 fills one exactly, and 300 needs both bytes
  // of the header's width.
  for (auto [w, h] : {std::pair{37, 5}, std::pair{1, 1}, std::pair{16, 3}, std::pair{300, 2}}) {
    const gfx8::LbmPicture p = TestPicture(w, h);
    const Bytes file = gfx8::EncodeLbm(p);
    ASSERT_FALSE(file.empty());
    const gfx8::LbmReadResult r = gfx8::ReadLbm(file);
    ASSERT_TRUE(r.ok()) << w << "x" << h << " status " << static_cast<int>(r.status);
    EXPECT_EQ(r.picture.width, w);
    EXPECT_EQ(r.picture.height, h);
    EXPECT_EQ(r.picture.pixels, p.pixels);
    EXPECT_EQ(r.picture.palette, p.palette);
    EXPECT_EQ(r.picture.paletteEntries, 256);
    std::uint8_t rgb[768] = {};
    ASSERT_TRUE(gfx8::GetLbmPalette(file, rgb));
    // The palette comes out as three bytes per entry, so entry 7 starts at byte 21 with red 7 and
    // green 255 - 7 = 248.
    EXPECT_EQ(rgb[3 * 7], 7);
    EXPECT_EQ(rgb[3 * 7 + 1], 248);
    EXPECT_EQ(rgb[3 * 255 + 2], static_cast<std::uint8_t>(255 * 3));
  }
  // A default picture has no pixels to write, so the encoder returns no bytes.
  EXPECT_TRUE(gfx8::EncodeLbm(gfx8::LbmPicture{}).empty());
}

TEST_F(LbmTest, ReadsFewPlanesWithAMaskPlaneChunkyFormsAndSkipsUnknownChunks) {
  // 3 x 2, two planes and a mask plane, uncompressed: each plane row is one 16-bit word.
  // Pixels: row 0 = 1 2 3, row 1 = 0 3 1.
  const Bytes body = {0xA0, 0, 0x60, 0, 0xFF, 0xFF,   // row 0: plane 0, plane 1, mask
                      0x60, 0, 0x40, 0, 0xFF, 0xFF};  // row 1
  // Plane 0 supplies bit 0 of each pixel and plane 1 bit 1. In row 0, 0xA0 starts with bits 101
  // and 0x60 with 011, which gives 1, 2, 3. The mask word has to be stepped over, or row 1 would
  // start two bytes early.
  const Bytes planar = Form("ILBM", {Chunk("BMHD", Bmhd(3, 2, 2, 1, 0)), Chunk("ANNO", {'x'}),
                                     Chunk("CMAP", {10, 20, 30, 40, 50, 60}), Chunk("BODY", body)});
  gfx8::LbmReadResult r = gfx8::ReadLbm(planar);
  ASSERT_TRUE(r.ok()) << static_cast<int>(r.status);
  EXPECT_EQ(r.picture.pixels, (Bytes{1, 2, 3, 0, 3, 1}));
  // Six CMAP bytes make two colours; the entries after them stay black.
  EXPECT_EQ(r.picture.paletteEntries, 2);
  EXPECT_EQ(r.picture.palette[1], (gfx8::Rgb{40, 50, 60}));
  EXPECT_EQ(r.picture.palette[2], (gfx8::Rgb{0, 0, 0}));

  // The chunky form, ByteRun1: rows of 3 bytes padded to 4.
  const Bytes chunkyBody = {0xFD, 7, /* 7 7 7 7 */ 3, 1, 2, 3, 0};
  const Bytes chunky =
      Form("PBM ", {Chunk("BMHD", Bmhd(3, 2, 8, 0, 1)), Chunk("BODY", chunkyBody)});
  r = gfx8::ReadLbm(chunky);
  ASSERT_TRUE(r.ok()) << static_cast<int>(r.status);
  // 0xFD is -3 and repeats the next byte 4 times; 3 copies the next 4 bytes. The fourth byte of
  // each row is padding and is dropped.
  EXPECT_EQ(r.picture.pixels, (Bytes{7, 7, 7, 1, 2, 3}));
  std::uint8_t rgb[768];
  EXPECT_FALSE(gfx8::GetLbmPalette(chunky, rgb));  // no CMAP
}

TEST_F(LbmTest, CorruptFilesAreRefusedWholeAndDrawNothing) {
  const Bytes good = gfx8::EncodeLbm(TestPicture(20, 4));
  struct Case {
    const char* what;
    std::function<Bytes()> make;
    LbmStatus expected;
  };
  // 4 x 2 with eight planes: a plane row takes one 16-bit word, so a picture row is 16 bytes and
  // the unpacked body must be 32. The body cases below fall short of that.
  const Bytes bmhd = Bmhd(4, 2, 8, 0, 1);
  const Case cases[] = {
      {"empty", [] { return Bytes{}; }, LbmStatus::kNotIlbm},
      {"not a FORM",
       [&] {
         Bytes b = good;
         b[0] = 'X';
         return b;
       },
       LbmStatus::kNotIlbm},
      {"another FORM type", [] { return Form("8SVX", {}); }, LbmStatus::kNotIlbm},
      {"cut short", [&] { return Bytes(good.begin(), good.end() - 1); }, LbmStatus::kTruncated},
      {"chunk longer than the FORM",
       [&] {
         Bytes b = Form("ILBM", {Chunk("BMHD", bmhd)});
         // The file ends with the 20 data bytes, so the byte just before them is the last one of
         // the length.
         b[b.size() - 21] = 0x40;  // the BMHD length's low byte: 20 -> 64
         return b;
       },
       LbmStatus::kTruncated},
      {"no header", [] { return Form("ILBM", {Chunk("BODY", {0})}); }, LbmStatus::kNoHeader},
      {"header too short", [] { return Form("ILBM", {Chunk("BMHD", Bytes(19, 1))}); },
       LbmStatus::kNoHeader},
      {"width 0", [] { return Form("ILBM", {Chunk("BMHD", Bmhd(0, 2, 8, 0, 1))}); },
       LbmStatus::kBadHeader},
      {"nine planes", [] { return Form("ILBM", {Chunk("BMHD", Bmhd(4, 2, 9, 0, 1))}); },
       LbmStatus::kBadHeader},
      {"compression 2", [] { return Form("ILBM", {Chunk("BMHD", Bmhd(4, 2, 8, 0, 2))}); },
       LbmStatus::kBadHeader},
      {"no body", [&] { return Form("ILBM", {Chunk("BMHD", bmhd)}); }, LbmStatus::kNoBody},
      {"body one row short",
       [&] {
         // A zero code copies one byte, so these 16 bytes unpack to only 8.
         return Form("ILBM", {Chunk("BMHD", bmhd), Chunk("BODY", Bytes(16, 0))});
       },
       LbmStatus::kBadBody},
      {"literal past the body",
       [&] {
         // 0x7F asks for 128 literal bytes, and only two follow.
         return Form("ILBM", {Chunk("BMHD", bmhd), Chunk("BODY", {0x7F, 1, 2})});
       },
       LbmStatus::kBadBody},
      {"repeat without its byte",
       [&] {
         Bytes body(30, 0);  // 15 runs of one zero byte, then a repeat code at the end
         // 0xF0 is -16, a repeat of 17, but the body ends before the byte to be repeated.
         body.push_back(0xF0);
         return Form("ILBM", {Chunk("BMHD", bmhd), Chunk("BODY", body)});
       },
       LbmStatus::kBadBody},
      {"huge picture, tiny body",
       [] {
         // The header promises 2000 * 8 * 200 = 3200000 unpacked bytes, while the body holds a
         // single code with no data after it.
         return Form("ILBM", {Chunk("BMHD", Bmhd(16000, 200, 8, 0, 1)), Chunk("BODY", {0})});
       },
       LbmStatus::kBadBody},
  };
  for (const Case& c : cases) {
    const Bytes file = c.make();
    EXPECT_EQ(gfx8::ReadLbm(file).status, c.expected) << c.what;
    // Filled afresh for each case, so that even one pixel drawn before the refusal would lower the
    // count.
    gfx8::PrepareBuffer(buffer_, 6, -1);
    EXPECT_FALSE(gfx8::DrawLbmPicture(&whole_, file)) << c.what;
    EXPECT_EQ(CountColour(6), width_ * height_) << c.what;
  }
}

TEST_F(LbmTest, PicturesDrawAtThePaneOriginClipped) {
  gfx8::LbmPicture p;
  p.width = 3;
  p.height = 2;
  p.pixels = {1, 2, 3, 4, 5, 6};
  const Bytes file = gfx8::EncodeLbm(p);
  gfx8::PaneRec pane{buffer_, 14, 10, 20, 20};  // only 2 x 2 of it in the 16 x 12 buffer
  ASSERT_TRUE(gfx8::DrawLbmPicture(&pane, file));
  // The text starts one column left of the pane; the dot shows that nothing was drawn there.
  EXPECT_EQ(Rows()[10].substr(13), ".12");
  EXPECT_EQ(Rows()[11].substr(13), ".45");
  // The pane starts two columns left of the buffer, so picture columns 0 and 1 are lost and column
  // 2, with 3 and 6, lands on x = 0.
  gfx8::PaneRec left{buffer_, -2, 0, 5, 5};
  ASSERT_TRUE(gfx8::DrawLbmPicture(&left, file));
  EXPECT_EQ(Rows()[0].substr(0, 3), "3..");
  EXPECT_EQ(Rows()[1].substr(0, 3), "6..");
}

TEST_F(LbmTest, WriterSavesThroughAnAtomicWrite) {
  test_support::TempDir dir;
  std::string error;
  const gfx8::LbmPicture p = TestPicture(8, 8);
  ASSERT_TRUE(gfx8::WriteLbmFile(dir / "palette.lbm", p, error)) << error;
  EXPECT_EQ(test_support::ReadBytes(dir / "palette.lbm"), gfx8::EncodeLbm(p));
  gfx8::LbmPicture bad = p;
  // 63 pixels do not match 8 x 8, so the write must fail and the earlier file must keep its bytes.
  bad.pixels.pop_back();
  EXPECT_FALSE(gfx8::WriteLbmFile(dir / "palette.lbm", bad, error));
  EXPECT_EQ(test_support::ReadBytes(dir / "palette.lbm"), gfx8::EncodeLbm(p));
}

}  // namespace
