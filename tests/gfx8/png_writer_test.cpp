/*
 * Checks the PNG encoder at two scales: one test walks the bytes of an encoded 3 x 2 image chunk
 * by chunk, the other writes a 640 x 480 buffer to disk.
 */
#include "platform/gfx8/png_writer.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/temp_dir.hpp"

namespace {

std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
         static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

TEST(PngWriter, WritesTheBufferThroughThePaletteAsStoredRgbRows) {
  gfx8::Palette palette{};
  palette[1] = {10, 20, 30};
  palette[2] = {200, 100, 0};
  const std::uint8_t pixels[6] = {1, 2, 1, 2, 1, 2};
  std::vector<std::uint8_t> png = gfx8::EncodePng(pixels, 3, 2, palette);

  ASSERT_GE(png.size(), 8u + 25u);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  EXPECT_EQ(Get32(png, 8), 13u);
  EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0);
  EXPECT_EQ(Get32(png, 16), 3u);
  EXPECT_EQ(Get32(png, 20), 2u);
  // IDAT: zlib header, one final stored block of 2 x (1 + 9) bytes.
  const std::size_t idat = 8 + 25;
  EXPECT_EQ(std::memcmp(png.data() + idat + 4, "IDAT", 4), 0);
  // Past the chunk's length and type come two zlib bytes, the block flag, LEN and its complement,
  // which puts the first row at z + 7.
  const std::size_t z = idat + 8;
  EXPECT_EQ(png[z + 2], 1);  // final, stored
  EXPECT_EQ(png[z + 3] | (png[z + 4] << 8), 20);
  const std::uint8_t firstRow[10] = {0, 10, 20, 30, 200, 100, 0, 10, 20, 30};
  EXPECT_EQ(std::memcmp(png.data() + z + 7, firstRow, 10), 0);
  // An empty chunk ends in its type and a four-byte CRC, so IEND starts eight bytes from the end.
  EXPECT_EQ(std::memcmp(png.data() + png.size() - 8, "IEND", 4), 0);
}

TEST(PngWriter, WritesABufferToAFile) {
  test_support::TempDir dir;
  gfx8::BufferHandle buffer = gfx8::CreateBuffer(640, 480);
  std::string error;
  ASSERT_TRUE(gfx8::WriteBufferPng(dir / "screen.png", buffer, &error)) << error;
  // Stored rows are not compressed, so the file must exceed 921,600 bytes of RGB.
  EXPECT_GT(std::filesystem::file_size(dir / "screen.png"), 640u * 480u * 3u);
  EXPECT_FALSE(gfx8::WriteBufferPng(dir / "none.png", 0, &error));
  gfx8::DestroyBuffer(buffer);
}

}  // namespace
