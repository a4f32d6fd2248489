/*
 * Checks the 24-bit BMP writer and reader against each other and against fixed byte positions,
 * then the step from a shape image to a picture. Small pictures with known pixels are encoded,
 * changed in single header fields and read back, so each refusal can be tied to one field.
 */
#include "sprites/bmp_picture.hpp"

#include <gtest/gtest.h>

#include "tests/sprites/shp_test_files.hpp"

namespace {

using sprites::BmpStatus;
using sprites::Rgb;
using sprites::RgbPicture;
using namespace sprites_test;

// Red holds the column and green the row, so swapped axes or rows in the wrong order change the
// pixels.
RgbPicture Gradient(int w, int h) {
  RgbPicture p(w, h);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      p.Set(c, r, Rgb{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r), 7});
    }
  }
  return p;
}

TEST(Bmp24, ThreeColumnRowsArePaddedTo12BytesBottomRowFirst) {
  Bytes file = sprites::EncodeBmp24(Gradient(3, 2));
  // Three pixels take 9 bytes, padded to 12; two rows and the 54 header bytes make 78.
  ASSERT_EQ(file.size(), 54u + 2 * 12);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(I32At(file, 2), 78);
  EXPECT_EQ(I32At(file, 10), 54);
  EXPECT_EQ(I32At(file, 14), 40);
  EXPECT_EQ(I32At(file, 18), 3);
  EXPECT_EQ(I32At(file, 22), 2);
  EXPECT_EQ(I32At(file, 34), 24);
  // First stored row is the bottom row (row 1): blue, green, red.
  EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 66),
            (Bytes{7, 1, 0, 7, 1, 1, 7, 1, 2, 0, 0, 0}));
}

TEST(Bmp24, RoundTripAndTopDownPictures) {
  const RgbPicture p = Gradient(5, 4);
  Bytes file = sprites::EncodeBmp24(p);
  sprites::BmpReadResult read = sprites::ReadBmp24(file);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.picture.pixels, p.pixels);

  // The same rows stored top row first with a negative height.
  Bytes topDown = file;
  SetI32(topDown, 22, -4);
  // Five pixels take 15 bytes, padded to 16.
  const std::size_t row = sprites::BmpRowLength(5);
  // Row 0 of the new file comes from stored row 3, at byte 54 + 48 = 102.
  for (std::size_t r = 0; r < 4; ++r) {
    std::copy(file.begin() + 54 + (3 - r) * row, file.begin() + 54 + (4 - r) * row,
              topDown.begin() + 54 + r * row);
  }
  read = sprites::ReadBmp24(topDown);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.picture.pixels, p.pixels);
}

TEST(Bmp24, RefusesWhatThePictureBufferCannotHold) {
  const Bytes good = sprites::EncodeBmp24(Gradient(4, 4));
  struct Case {
    const char* name;
    std::size_t at;  // 0: no change
    // This decides whether a field is changed: "not BM" writes two bytes at offset 0.
    int bytes;       // 2 or 4
    std::int64_t value;
    std::size_t keep;  // bytes of the file kept; 0: all
    BmpStatus expected;
  };
  // A 4 x 4 picture has 4 * 12 = 48 pixel bytes, so keeping 54 + 47 is one short. Width 840 is
  // refused as a size, while 839 passes that test and fails only for lack of pixels.
  const Case cases[] = {
      {"good", 0, 0, 0, 0, BmpStatus::kOk},
      {"not BM", 0, 2, 0x4142, 0, BmpStatus::kNotBitmap},
      {"short header", 0, 0, 0, 40, BmpStatus::kNotBitmap},
      {"core header", 14, 4, 12, 0, BmpStatus::kNotBitmap},
      {"8 bits", 28, 2, 8, 0, BmpStatus::kNot24Bit},
      {"32 bits", 28, 2, 32, 0, BmpStatus::kNot24Bit},
      {"compressed", 30, 4, 1, 0, BmpStatus::kNot24Bit},
      {"two planes", 26, 2, 2, 0, BmpStatus::kNot24Bit},
      {"width 0", 18, 4, 0, 0, BmpStatus::kBadSize},
      {"width 840", 18, 4, 840, 0, BmpStatus::kBadSize},
      {"negative width", 18, 4, -4, 0, BmpStatus::kBadSize},
      {"height 650", 22, 4, 650, 0, BmpStatus::kBadSize},
      {"height -650", 22, 4, -650, 0, BmpStatus::kBadSize},
      {"height of the lowest int", 22, 4, INT32_MIN, 0, BmpStatus::kBadSize},
      {"pixels cut short", 0, 0, 0, 54 + 47, BmpStatus::kTruncated},
      {"data offset past the end", 10, 4, 0x7FFFFFF0, 0, BmpStatus::kTruncated},
      {"width 839 without its pixels", 18, 4, 839, 0, BmpStatus::kTruncated},
  };
  for (const Case& c : cases) {
    Bytes file = good;
    if (c.bytes == 2) sprites::PutU16(file.data() + c.at, static_cast<std::uint32_t>(c.value));
    if (c.bytes == 4) SetI32(file, c.at, static_cast<std::int32_t>(c.value));
    if (c.keep != 0) file.resize(c.keep);
    EXPECT_EQ(sprites::ReadBmp24(file).status, c.expected) << c.name;
  }
  EXPECT_EQ(sprites::ReadBmp24(Bytes{}).status, BmpStatus::kNotBitmap);
}

TEST(Bmp24, LargestPictureIsAccepted) {
  EXPECT_TRUE(sprites::ReadBmp24(sprites::EncodeBmp24(RgbPicture(839, 649))).ok());
}

TEST(ShpImagePicture, TransparentAsKeyColourOthersByPaletteCutToTheBuffer) {
  sprites::ShpImageBuffer buffer;
  buffer.Set(1, 0, 11);
  sprites::Palette palette = sprites::BuiltinStartupPalette();
  // The corners are inclusive: 0 to 2 gives width 3 and 0 to 1 gives height 2.
  RgbPicture p = sprites::ShpImageToPicture(buffer, Header(0, 0, 2, 1), palette);
  ASSERT_EQ(p.width, 3);
  ASSERT_EQ(p.height, 2);
  EXPECT_EQ(p.At(1, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(p.At(0, 0), sprites::kKeyColour);
  Bytes file = sprites::EncodeBmp24(p);
  // Byte 66 starts the second stored row, which is the top one. Its first pixel is the key colour,
  // stored blue, green, red.
  EXPECT_EQ(Bytes(file.begin() + 66, file.begin() + 69), (Bytes{225, 225, 255}));
  p = sprites::ShpImageToPicture(buffer, Header(0, 0, 0, 0, 65535, 65535), palette);
  EXPECT_EQ(p.width, 839);
  EXPECT_EQ(p.height, 649);
}

}  // namespace
