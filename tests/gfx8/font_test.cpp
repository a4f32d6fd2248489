/*
 * Encodes one small font in memory and checks it through the reader, the glyph calls and the file
 * writer. The fixture holds the encoded bytes and a colour table that turns glyph values into
 * buffer colours. The advance and draw calls take those raw bytes without a prior ReadFont, so the
 * test of damaged fonts runs them as well as the reader. The writer must turn down bad values and
 * leave an existing file as it was.
 */
#include "platform/gfx8/font.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/files/files.hpp"
#include "sprites/shp_format.hpp"
#include "tests/gfx8/gfx8_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using gfx8::FontStatus;
using gfx8_test::Gfx8Test;
using Bytes = std::vector<std::uint8_t>;

// Line height 3, background index 0. 'A' is 2 wide with ink (9), an odd pixel (5) and
// background; 'B' is empty with an advance (a space); 'C' is 3 wide.
gfx8::FontDesc SmallFont() {
  gfx8::FontDesc font;
  font.lineHeight = 3;
  font.backgroundIndex = 0;
  font.firstCharacter = 'A';
  // The fields are width, advance and pixels. Pixels go row by row, width times line height of
  // them: 6 for this glyph, 0 for the next and 9 for the last.
  font.glyphs.push_back({2, 3, {9, 0, 9, 5, 0, 9}});
  font.glyphs.push_back({0, 4, {}});
  font.glyphs.push_back({3, 3, {9, 9, 9, 0, 9, 0, 0, 9, 0}});
  return font;
}

class FontTest : public Gfx8Test {
 protected:
  void SetUp() override {
    MakeBuffer(10, 6);
    bytes_ = gfx8::EncodeFont(SmallFont());
    ASSERT_FALSE(bytes_.empty());
    // The game's ink table: entry 0 is 0, entry 9 the ink, the background entry 255.
    std::memset(colours_, 0, sizeof colours_);
    colours_[9] = 14;
    // Must follow the memset, which would clear it again. The background index is 0 here, so this
    // sets entry 0.
    colours_[gfx8::FontBackgroundIndex(bytes_)] = 255;
  }
  Bytes bytes_;
  std::uint8_t colours_[256];
};

TEST_F(FontTest, WrittenFontReadsBackWithTheHeaderValuesTheToolkitReads) {
  const gfx8::FontReadResult r = gfx8::ReadFont(bytes_);
  ASSERT_TRUE(r.ok());
  const gfx8::FontDesc expected = SmallFont();
  EXPECT_EQ(r.font.lineHeight, 3);
  EXPECT_EQ(r.font.firstCharacter, 'A');
  ASSERT_EQ(r.font.glyphs.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.font.glyphs[i].width, expected.glyphs[i].width);
    EXPECT_EQ(r.font.glyphs[i].advance, expected.glyphs[i].advance);
    EXPECT_EQ(r.font.glyphs[i].pixels, expected.glyphs[i].pixels);
  }
  // The line height sits at offset 8 in little-endian order with zero upper bytes, so both read
  // sizes give 3. The background index follows at offset 12.
  EXPECT_EQ(sprites::GetU16(bytes_.data() + 8), 3);  // 16-bit and 32-bit reads agree
  EXPECT_EQ(sprites::GetU32(bytes_.data() + 8), 3u);
  EXPECT_EQ(sprites::GetU32(bytes_.data() + 12), 0u);
  EXPECT_EQ(gfx8::FontLineHeight(bytes_), 3);
  EXPECT_EQ(gfx8::GlyphAdvance(bytes_, 'A'), 3);
  EXPECT_EQ(gfx8::GlyphAdvance(bytes_, 'B'), 4);
  EXPECT_EQ(gfx8::GlyphAdvance(bytes_, 'D'), 0);  // not in the font
  EXPECT_EQ(gfx8::GlyphAdvance(bytes_, '@'), 0);
}

TEST_F(FontTest, GlyphPixelsPassThroughTheColourTable) {
  gfx8::PrepareBuffer(buffer_, 3, -1);
  gfx8::DrawGlyph(&whole_, 1, 1, bytes_, 'A', colours_);
  // Ink becomes 14 ('o'), the odd pixel value 5 becomes entry 5 (0), the background is not drawn.
  EXPECT_EQ(Rows()[1].substr(0, 4), "3o33");
  EXPECT_EQ(Rows()[2].substr(0, 4), "3o.3");
  EXPECT_EQ(Rows()[3].substr(0, 4), "33o3");
  // The table is consulted on each draw, so changing one entry recolours the same font bytes.
  colours_[9] = 118;
  gfx8::DrawGlyph(&whole_, 1, 1, bytes_, 'A', colours_);
  EXPECT_EQ(Pixel(1, 1), 118);
  gfx8::PrepareBuffer(buffer_, 3, -1);
  gfx8::DrawGlyph(&whole_, 1, 1, bytes_, 'B', colours_);
  gfx8::DrawGlyph(&whole_, 1, 1, bytes_, 'Z', colours_);
  gfx8::DrawGlyph(&whole_, 1, 1, bytes_, 'A', nullptr);
  // A glyph without pixels, a character not in the font and a null colour table each leave the
  // buffer as it was.
  EXPECT_EQ(CountColour(3), width_ * height_);
}

TEST_F(FontTest, GlyphsClipAtThePaneEdges) {
  gfx8::PaneRec pane{buffer_, 2, 1, 4, 2};               // 3 x 2
  // The glyph's rows are 999, 090 and 090. Without the first column, the two visible rows begin 99
  // and 90, and the third row falls below the pane.
  gfx8::DrawGlyph(&pane, -1, 0, bytes_, 'C', colours_);  // left column and bottom row cut
  EXPECT_EQ(Rows()[1].substr(0, 6), "..oo..");
  EXPECT_EQ(Rows()[2].substr(0, 6), "..o...");
  EXPECT_EQ(Rows()[3].substr(0, 6), "......");
  // Only the glyph's last row, 090, reaches the pane, and only its first column fits. That pixel
  // is background, so the count of 14 stays at 3.
  gfx8::DrawGlyph(&pane, 2, -2, bytes_, 'C', colours_);  // only its last row, first column
  EXPECT_EQ(Rows()[1].substr(0, 6), "..oo..");
  EXPECT_EQ(Pixel(4, 1), 0);
  EXPECT_EQ(CountColour(14), 3);
}

TEST_F(FontTest, CorruptFontsAreRefusedAndNeverReadOutside) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
    FontStatus expected;
  };
  // Offsets used below: magic 0, version 4, line height 8, background 12, first character 16,
  // glyph count 18, then from 24 one 8-byte entry per glyph, with the pixel offset first and the
  // width 4 bytes in. First character 254 with three glyphs would need code 256.
  const Case cases[] = {
      {"shorter than the header", [](Bytes& b) { b.resize(23); }, FontStatus::kTooShort},
      {"wrong magic", [](Bytes& b) { b[0] = 'X'; }, FontStatus::kNotAFont},
      {"wrong version", [](Bytes& b) { b[4] = 2; }, FontStatus::kNotAFont},
      {"line height 0", [](Bytes& b) { b[8] = 0; }, FontStatus::kBadHeader},
      {"line height in 32 bits", [](Bytes& b) { b[10] = 1; }, FontStatus::kBadHeader},
      {"background 256", [](Bytes& b) { sprites::PutU32(b.data() + 12, 256); },
       FontStatus::kBadHeader},
      {"characters past 255", [](Bytes& b) { sprites::PutU16(b.data() + 16, 254); },
       FontStatus::kBadHeader},
      {"one byte more", [](Bytes& b) { b.push_back(0); }, FontStatus::kBadSize},
      {"cut short", [](Bytes& b) { b.pop_back(); }, FontStatus::kBadSize},
      {"glyph past the end",
       [](Bytes& b) { sprites::PutU32(b.data() + 24 + 16, static_cast<std::uint32_t>(b.size())); },
       FontStatus::kBadGlyph},
      {"glyph offset near 4 GiB", [](Bytes& b) { sprites::PutU32(b.data() + 24, 0xFFFFFFF0u); },
       FontStatus::kBadGlyph},
      {"glyph inside the table", [](Bytes& b) { sprites::PutU32(b.data() + 24, 24); },
       FontStatus::kBadGlyph},
      {"glyph too wide", [](Bytes& b) { sprites::PutU16(b.data() + 24 + 4, 300); },
       FontStatus::kBadGlyph},
      {"glyph table past the end",
       [](Bytes& b) {
         // 200 entries need 24 + 200 * 8 = 1624 bytes, more than the file has. The first character
         // becomes 0 so that the codes still fit in a byte and the header check does not refuse
         // the font first.
         sprites::PutU16(b.data() + 18, 200);
         sprites::PutU16(b.data() + 16, 0);
       },
       FontStatus::kBadGlyph},
  };
  // A table whose second entry starts at the end of the file (the first glyph is empty).
  gfx8::FontDesc space;
  space.lineHeight = 2;
  space.firstCharacter = ' ';
  space.glyphs.push_back({0, 4, {}});
  Bytes cut = gfx8::EncodeFont(space);
  // 24 bytes of header and one 8-byte entry, with no pixels after it.
  ASSERT_EQ(cut.size(), 32u);
  // The count now claims a second entry, which would start at byte 32, the end of the data. The
  // space can still be looked up, while '!' falls on the absent entry and gets 0.
  sprites::PutU16(cut.data() + 18, 2);
  EXPECT_EQ(gfx8::ReadFont(cut).status, FontStatus::kBadGlyph);
  EXPECT_EQ(gfx8::GlyphAdvance(cut, ' '), 4);
  EXPECT_EQ(gfx8::GlyphAdvance(cut, '!'), 0);

  for (const Case& c : cases) {
    // Each case spoils its own copy, so damage does not add up.
    Bytes b = bytes_;
    c.spoil(b);
    EXPECT_EQ(gfx8::ReadFont(b).status, c.expected) << c.what;
    for (int ch = 0; ch < 256; ++ch) {  // the glyph calls stay inside the bytes
      gfx8::GlyphAdvance(b, static_cast<std::uint8_t>(ch));
      gfx8::DrawGlyph(&whole_, 0, 0, b, static_cast<std::uint8_t>(ch), colours_);
    }
  }
}

TEST_F(FontTest, WriterRefusesValuesOutOfRangeAndWritesTheFileAtomically) {
  gfx8::FontDesc font = SmallFont();
  // Leaves 5 pixels where 2 x 3 needs 6.
  font.glyphs[0].pixels.pop_back();
  EXPECT_TRUE(gfx8::EncodeFont(font).empty());
  // Starting again from a good font keeps the next wrong value the only one.
  font = SmallFont();
  // Three glyphs from 254 would end at 256, which does not fit a one-byte character.
  font.firstCharacter = 254;
  EXPECT_TRUE(gfx8::EncodeFont(font).empty());
  font = SmallFont();
  font.lineHeight = 256;
  EXPECT_TRUE(gfx8::EncodeFont(font).empty());

  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(gfx8::WriteFontFile(dir / "font1.dat", SmallFont(), error)) << error;
  EXPECT_EQ(test_support::ReadBytes(dir / "font1.dat"), bytes_);
  // font is otherwise valid here, so the line height alone causes the failure.
  font.lineHeight = 0;
  EXPECT_FALSE(gfx8::WriteFontFile(dir / "font1.dat", font, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(test_support::ReadBytes(dir / "font1.dat"), bytes_);  // the old file stays
}

}  // namespace
