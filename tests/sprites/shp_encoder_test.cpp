/*
 * Pins down how pictures become SHP bytes, first row by row and then as whole records, palette
 * matches and one-image files. The row tests compare exact code bytes; the round-trip tests wrap a
 * record in a file, decode it with the reader and compare pixels, so they check the encoder and
 * reader against each other. Decoding draws only what the record holds, so pixels outside the box
 * must come back as index 255. The later tests cover matching colours to indices and the converter
 * that joins matching to encoding.
 */
#include "sprites/shp_encoder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "sprites/shp_reader.hpp"
#include "tests/sprites/shp_test_files.hpp"

namespace {

using sprites::IndexedImage;
using namespace sprites_test;

// Palette index 255 stands for transparent, so opaque test pixels must stay in 0..254.
constexpr std::uint8_t T = 255;

// Encodes the row with its box spanning columns 0 to size - 1. The right edge is inclusive, so
// trailing 255s lie inside the box and the encoder has to drop them itself.
Bytes RowCodes(const Bytes& row) {
  Bytes out;
  sprites::EncodeShpRow(row, 0, static_cast<int>(row.size()) - 1, out);
  return out;
}

Bytes Repeat(std::size_t n, std::uint8_t v) {
  return Bytes(n, v);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A code byte of 0 ends the row and 1 is followed by a transparent count. Other codes carry the
// length in the upper seven bits: odd means that many literal pixels follow, even means one value
// to repeat. So 7 is a literal of 3 and 6 a repeat of 3. Two equal pixels stay in a literal; three
// make a repeat. Repeats stop at 127 (code 254), transparent runs at 255, so 300 splits into 255
// and 45.
TEST(ShpRunRules, CodesOfTypicalRows) {
  struct Case {
    const char* name;
    Bytes row;
    Bytes codes;
  };
  const Case cases[] = {
      {"single pixel", {7}, {3, 7, 0}},
      {"two equal and a different one: literal of 3", {5, 5, 6}, {7, 5, 5, 6, 0}},
      {"three equal and a different one: repeat 3, literal 1", {5, 5, 5, 6}, {6, 5, 3, 6, 0}},
      {"200 equal: repeat 127 and repeat 73", Repeat(200, 9), {254, 9, 146, 9, 0}},
      {"300 transparent between opaque pixels",
       Concat({{1}, Repeat(300, T), {2}}),
       {3, 1, 1, 255, 1, 45, 3, 2, 0}},
      {"gap just before an opaque right column is kept", {4, T, T, 4}, {3, 4, 1, 2, 3, 4, 0}},
      {"trailing transparent run dropped", {4, T, T}, {3, 4, 0}},
      {"row transparent from left to right keeps its run", {T, T, T}, {1, 3, 0}},
      {"long transparent row keeps only its first run", Repeat(300, T), {1, 255, 0}},
      {"literal stops before a repeat", {1, 2, 3, 3, 3}, {5, 1, 2, 6, 3, 0}},
      {"literal stops before transparent", {1, 2, T, 3}, {5, 1, 2, 1, 1, 3, 3, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(RowCodes(c.row), c.codes) << c.name;
}

TEST(ShpRunRules, LiteralRunsHoldAtMost127Pixels) {
  Bytes row;
  // Alternating 0 and 1 leaves no equal neighbours, so nothing can become a repeat. The 130 pixels
  // split into 127 (code 127 * 2 + 1 = 255) and 3 (code 7), which puts the second code at index
  // 128, after the first code and its 127 pixels.
  for (int i = 0; i < 130; ++i) row.push_back(static_cast<std::uint8_t>(i % 2));
  Bytes codes = RowCodes(row);
  EXPECT_EQ(codes[0], 255);
  EXPECT_EQ(codes[128], 7);  // the remaining 3 pixels
  EXPECT_EQ(codes.size(), 1u + 127 + 1 + 3 + 1);
}

// Decodes a record held in a one-image file back into an image of the frame's size.
IndexedImage DecodeRecord(const Bytes& record) {
  // One image gives an 8-byte file head and one 8-byte index entry, so the record starts at offset
  // 16. The last column and row are inclusive, hence the + 1 for the region's size.
  Bytes file = ShpFileOf({{record, std::nullopt}});
  sprites::ShpImageHeader h{};
  EXPECT_TRUE(sprites::ReadShpImageHeader(file, 16, h));
  sprites::ShpImageBuffer buffer;
  sprites::DecodeShpImage(file, 16, h, buffer);
  return BufferRegion(buffer, h.lastColumn + 1, h.lastRow + 1);
}

TEST(ShpRoundTrip, DecodeOfEncodeGivesThePictureBack) {
  struct Case {
    const char* name;
    int width, height;
    std::function<std::uint8_t(int, int)> pixel;
  };
  // Each picture aims at one kind of run. In the second, row r starts with r + 3 equal pixels, so
  // row 197 holds 200 and needs two repeat codes. The literals step by 7 modulo 255, so neighbours
  // differ and the value 255 never appears.
  const Case cases[] = {
      {"single pixel", 40, 30,
       [](int c, int r) -> std::uint8_t { return c == 10 && r == 20 ? 7 : T; }},
      {"repeats of every length 3..200", 210, 198,
       [](int c, int r) -> std::uint8_t {
         return c < r + 3 ? static_cast<std::uint8_t>(r % 250) : T;
       }},
      {"literals", 300, 4,
       [](int c, int r) -> std::uint8_t { return static_cast<std::uint8_t>((c * 7 + r) % 255); }},
      {"transparent runs of every length", 600, 3,
       [](int c, int r) -> std::uint8_t { return (c % (r + 2) == 0 || c > 580) ? 1 : T; }},
      {"full buffer size", 839, 649,
       [](int c, int r) -> std::uint8_t {
         // Alternates 8 by 8 squares of transparent and opaque pixels. The picture fills the
         // buffer up to column 838 and row 648.
         return ((c ^ r) & 8) ? T : static_cast<std::uint8_t>(c % 3);
       }},
  };
  for (const Case& c : cases) {
    IndexedImage image(c.width, c.height);
    for (int r = 0; r < c.height; ++r) {
      for (int col = 0; col < c.width; ++col) image.Set(col, r, c.pixel(col, r));
    }
    EXPECT_EQ(DecodeRecord(sprites::EncodeShpRecord(image)).pixels, image.pixels) << c.name;
  }
}

TEST(ShpRoundTrip, RandomPictures) {
  // The fixed seed lets a failing picture, named by n, be reproduced by running the test again.
  std::mt19937 rng(1234);
  for (int n = 0; n < 50; ++n) {
    IndexedImage image(1 + static_cast<int>(rng() % 120), 1 + static_cast<int>(rng() % 60));
    const int palette = 1 + static_cast<int>(rng() % 4);
    for (auto& p : image.pixels) {
      // Value 0 becomes transparent and 1..4 become 50..200. So few values make repeats, literals
      // and gaps meet often within a row.
      const auto v = static_cast<int>(rng() % static_cast<unsigned>(palette + 1));
      p = v == 0 ? T : static_cast<std::uint8_t>(v * 50);
    }
    EXPECT_EQ(DecodeRecord(sprites::EncodeShpRecord(image)).pixels, image.pixels) << n;
  }
}

// The header keeps the full frame (last column 39, last row 29) while the box shrinks to the one
// pixel. After the 24 header bytes there is one row only, a literal of 1, and it needs no leading
// gap because rows start at the box's left edge.
TEST(ShpEncoder, OnlyOpaquePixelGivesBoxAndOneRow) {
  IndexedImage image(40, 30);
  image.Set(10, 20, 42);
  Bytes record = sprites::EncodeShpRecord(image);
  sprites::ShpImageHeader h = sprites::UnpackShpImageHeader(record.data());
  EXPECT_EQ(h.lastColumn, 39);
  EXPECT_EQ(h.lastRow, 29);
  EXPECT_EQ(h.xOffset, 0);
  EXPECT_EQ(h.yOffset, 0);
  EXPECT_EQ(h.left, 10);
  EXPECT_EQ(h.right, 10);
  EXPECT_EQ(h.top, 20);
  EXPECT_EQ(h.bottom, 20);
  EXPECT_EQ(Bytes(record.begin() + 24, record.end()), (Bytes{3, 42, 0}));
}

// With no opaque pixel, right and bottom are -1 and no row follows, so the record is the bare
// 24-byte header. Decoding it draws nothing and the frame comes back transparent.
TEST(ShpEncoder, FullyTransparentImageGetsAnEmptyBox) {
  Bytes record = sprites::EncodeShpRecord(IndexedImage(5, 5));
  ASSERT_EQ(record.size(), 24u);
  sprites::ShpImageHeader h = sprites::UnpackShpImageHeader(record.data());
  EXPECT_EQ(h.right, -1);
  EXPECT_EQ(h.bottom, -1);
  EXPECT_EQ(DecodeRecord(record).pixels, IndexedImage(5, 5).pixels);
}

// The exact colour (255, 225, 225) is the key colour and gives 255; one step less in blue is
// matched like any other colour. The last argument bars flashing indices.
TEST(PaletteMatching, KeyColourTiesAndFlashingColours) {
  sprites::Palette p{};
  for (std::size_t i = 0; i < 256; ++i) p[i] = sprites::Rgb{200, 200, 200};
  p[3] = {10, 10, 10};
  p[4] = {10, 10, 10};
  p[120] = {255, 225, 224};
  p[230] = {0, 0, 250};
  EXPECT_EQ(sprites::MatchPaletteColour(p, 255, 225, 225, false), 255);
  EXPECT_EQ(sprites::MatchPaletteColour(p, 255, 225, 224, false), 120);
  EXPECT_EQ(sprites::MatchPaletteColour(p, 11, 10, 10, false), 3);  // first of equal colours
  EXPECT_EQ(sprites::MatchPaletteColour(p, 0, 0, 250, false), 230);
  const std::uint8_t noFlash = sprites::MatchPaletteColour(p, 0, 0, 250, true);
  EXPECT_FALSE(sprites::IsFlashingColour(noFlash));
  // With index 120 barred, the nearest colour left is the grey (200, 200, 200), and its first
  // holder is index 0.
  EXPECT_EQ(sprites::MatchPaletteColour(p, 255, 225, 224, true), 0);
  // The start-up matching has no key colour and never gives 255.
  p[255] = {255, 225, 225};
  EXPECT_NE(sprites::MatchStartupPaletteColour(p, 255, 225, 225), 255);
}

TEST(PaletteMatching, NoFlashNeverChoosesCyclingColours) {
  const sprites::Palette& p = sprites::BuiltinStartupPalette();
  // Asks for each palette colour by its own value, so colours stored in the barred ranges 112..127
  // and 224..255 must be sent to another index even though an exact match exists.
  for (int i = 0; i < 255; ++i) {
    const std::uint8_t m = sprites::MatchPaletteColour(p, p[i].red, p[i].green, p[i].blue, true);
    EXPECT_FALSE((m >= 112 && m <= 127) || m >= 224) << i;
  }
}

TEST(BuiltinPalette, SpotChecks) {
  const sprites::Palette& p = sprites::BuiltinStartupPalette();
  EXPECT_EQ(p[0], (sprites::Rgb{0, 0, 0}));
  EXPECT_EQ(p[15], (sprites::Rgb{227, 0, 0}));
  EXPECT_EQ(p[61], (sprites::Rgb{98, 103, 21}));
  EXPECT_EQ(p[230], (sprites::Rgb{106, 146, 145}));
  EXPECT_EQ(p[255], (sprites::Rgb{175, 167, 159}));
}

// A new picture holds only the key colour, so the first conversion finds nothing opaque and gives
// no result. The result has to be tested before it is used.
TEST(PictureConverter, MatchesKeyColourAndRefusesFullyTransparentPictures) {
  sprites::RgbPicture picture(6, 4);
  EXPECT_FALSE(sprites::ConvertPictureToShp(picture, sprites::BuiltinStartupPalette(), false));
  // One step away from the key colour in blue, so this pixel is opaque and sets the box's left and
  // top edges. The next one is the exact colour of entry 15 and sets the right and bottom edges.
  picture.Set(2, 1, {255, 225, 224});
  picture.Set(4, 2, {227, 0, 0});
  auto converted = sprites::ConvertPictureToShp(picture, sprites::BuiltinStartupPalette(), false);
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->header.left, 2);
  EXPECT_EQ(converted->header.right, 4);
  EXPECT_EQ(converted->header.top, 1);
  EXPECT_EQ(converted->header.bottom, 2);
  EXPECT_EQ(converted->indices.At(4, 2), 15);
  EXPECT_NE(converted->indices.At(2, 1), 255);
  EXPECT_EQ(converted->indices.At(3, 1), 255);
  EXPECT_EQ(DecodeRecord(converted->record).pixels, converted->indices.pixels);
}

// The palette block directly follows the record at 16 + s: a 4-byte count and 240 entries of 4
// bytes, 960 in all. Components are stored divided by 4, so 227 becomes 56 and reads back as 224.
// Entries from 240 on are not stored and read back black.
TEST(OneImageFile, LayoutAndPaletteOf240Entries) {
  Bytes record = sprites::EncodeShpRecord(IndexedImage(3, 3, 9));
  Bytes file = sprites::BuildOneImageShpFile(record, sprites::BuiltinStartupPalette());
  const auto s = static_cast<std::int32_t>(record.size());
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "1.10");
  EXPECT_EQ(I32At(file, 4), 1);
  EXPECT_EQ(I32At(file, 8), 16);
  EXPECT_EQ(I32At(file, 12), 16 + s);
  EXPECT_EQ(Bytes(file.begin() + 16, file.begin() + 16 + s), record);
  EXPECT_EQ(I32At(file, 16 + s), 240);
  EXPECT_EQ(file.size(), static_cast<std::size_t>(20 + s + 960));
  sprites::Palette read{};
  sprites::ReadShpPalette(file, 16 + s, read);
  EXPECT_EQ(read[15], (sprites::Rgb{224, 0, 0}));  // 227 / 4 * 4
  EXPECT_EQ(read[239], (sprites::Rgb{68, 96, 100}));
  EXPECT_EQ(read[240], (sprites::Rgb{0, 0, 0}));
}

}  // namespace
