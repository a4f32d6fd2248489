/*
 * Builds SHP files in memory from small patterned images and reads them back through the reader,
 * so the two are checked against each other. Fixed byte offsets pin down the index layout, which a
 * round trip alone would not. The last test feeds the writer unusable images and checks that a
 * refused write leaves the earlier file unchanged.
 */
#include "sprites/shp_writer.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "sprites/shp_reader.hpp"
#include "tests/sprites/shp_test_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using sprites::IndexedImage;
using sprites::ShpWriterImage;
using namespace sprites_test;

// Leaves a pixel unset where column + row + seed divides by 3, to mix drawn and undrawn pixels.
// With seed 1, (0, 0) becomes 1 and (2, 0) stays unset.
ShpWriterImage Image(int w, int h, std::uint8_t seed) {
  ShpWriterImage image;
  image.pixels = IndexedImage(w, h);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      if ((c + r + seed) % 3 != 0) image.pixels.Set(c, r, static_cast<std::uint8_t>(seed + c));
    }
  }
  return image;
}

TEST(ShpWriter, EveryImageDecodesBackWithItsOffsetsAndPalette) {
  std::vector<ShpWriterImage> images = {Image(10, 7, 1), Image(64, 48, 2), Image(1, 1, 3)};
  images[1].xOffset = 12;
  images[1].yOffset = 34;
  images[1].palette = sprites::BuiltinStartupPalette();
  images[2].pixels = IndexedImage(1, 1);  // fully transparent
  sprites::ShpBuildResult built = sprites::BuildShpFile(images);
  ASSERT_TRUE(built.ok) << built.error;
  sprites::ShpIndexResult index = sprites::ReadShpIndex(built.bytes);
  ASSERT_TRUE(index.ok());
  ASSERT_EQ(index.index.entries.size(), 3u);
  // The index starts at byte 8 and takes 8 bytes an image: 8 + 3 * 8 = 32.
  EXPECT_EQ(index.index.entries[0].recordOffset, 32);  // right after the index
  EXPECT_EQ(index.index.entries[0].paletteOffset, 0);
  EXPECT_GT(index.index.entries[1].paletteOffset, index.index.entries[1].recordOffset);
  for (std::size_t i = 0; i < images.size(); ++i) {
    sprites::ShpImageHeader h{};
    ASSERT_TRUE(sprites::ReadShpImageHeader(built.bytes, index.index.entries[i].recordOffset, h));
    EXPECT_EQ(h.xOffset, images[i].xOffset);
    EXPECT_EQ(h.yOffset, images[i].yOffset);
    sprites::ShpImageBuffer buffer;
    sprites::DecodeShpImage(built.bytes, index.index.entries[i].recordOffset, h, buffer);
    // lastColumn and lastRow are inclusive, hence the + 1 to get a width and a height.
    EXPECT_EQ(BufferRegion(buffer, h.lastColumn + 1, h.lastRow + 1).pixels, images[i].pixels.pixels)
        << i;
  }
  sprites::Palette read{};
  sprites::ReadShpPalette(built.bytes, index.index.entries[1].paletteOffset, read);
  EXPECT_EQ(read[11], (sprites::Rgb{252, 252, 252}));
  EXPECT_EQ(read[255], (sprites::Rgb{172, 164, 156}));
}

TEST(ShpWriter, ZoomCacheOrderWritesZeroThenTheRecordOffset) {
  sprites::ShpWriteOptions options;
  std::memcpy(options.version, "01.1", 4);
  options.order = sprites::ShpIndexOrder::kRecordSecond;
  sprites::ShpBuildResult built = sprites::BuildShpFile({Image(4, 4, 1), Image(5, 5, 2)}, options);
  ASSERT_TRUE(built.ok);
  // Entry 0 fills bytes 8 to 15, and the first record follows two entries: 8 + 2 * 8 = 24. Entry 1
  // has its record offset at byte 20.
  EXPECT_EQ(I32At(built.bytes, 8), 0);
  EXPECT_EQ(I32At(built.bytes, 12), 24);
  sprites::ShpIndexResult index = sprites::ReadShpIndex(built.bytes);
  ASSERT_TRUE(index.ok());
  EXPECT_EQ(index.index.entries[1].recordOffset, I32At(built.bytes, 20));
  std::vector<ShpWriterImage> withPalette = {Image(2, 2, 1)};
  withPalette[0].palette = sprites::BuiltinStartupPalette();
  // The other field of an entry is zero in this order, which leaves no place for a palette offset,
  // so an image with its own palette is refused.
  EXPECT_FALSE(sprites::BuildShpFile(withPalette, options).ok);
}

TEST(ShpWriter, RefusesBadImagesAndWritesAtomically) {
  ShpWriterImage bad;
  bad.pixels.width = 3;
  bad.pixels.height = 3;  // no pixels
  EXPECT_FALSE(sprites::BuildShpFile({bad}).ok);
  EXPECT_FALSE(sprites::BuildShpFile({ShpWriterImage{}}).ok);

  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(sprites::WriteShpFile(dir / "a.shp", {Image(3, 3, 1)}, error)) << error;
  const Bytes before = test_support::ReadBytes(dir / "a.shp");
  EXPECT_FALSE(sprites::WriteShpFile(dir / "a.shp", {bad}, error));
  EXPECT_EQ(test_support::ReadBytes(dir / "a.shp"), before);
}

}  // namespace
