/*
 * Checks the JPEG encoder and decoder against each other using a picture made in memory, so no
 * image files are needed. One test sends a gradient through both and allows a bounded error per
 * colour byte. The other feeds the decoder unusable bytes and expects a failure, a message and no
 * pixels.
 */
#include "platform/jpeg/jpeg_image.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

jpeg::RgbImage Gradient(int width, int height) {
  jpeg::RgbImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The division by the size comes last, so values stay below 255: at width 64 the final
      // column gives 63 * 255 / 64 = 251.
      image.rgb.push_back(static_cast<std::uint8_t>(x * 255 / width));
      image.rgb.push_back(static_cast<std::uint8_t>(y * 255 / height));
      image.rgb.push_back(128);
    }
  }
  return image;
}

TEST(JpegImage, EncodedPicturesDecodeToTheirSizeAndColours) {
  jpeg::RgbImage original = Gradient(64, 40);
  std::vector<std::uint8_t> bytes = jpeg::EncodeJpeg(original, 95);
  jpeg::RgbImage decoded;
  std::string error;
  ASSERT_TRUE(jpeg::DecodeJpeg(bytes.data(), bytes.size(), decoded, &error)) << error;
  EXPECT_EQ(decoded.width, 64);
  EXPECT_EQ(decoded.height, 40);
  // Must stop the test on a mismatch, because the loop below indexes both buffers by the
  // original's size.
  ASSERT_EQ(decoded.rgb.size(), original.rgb.size());
  int worst = 0;
  for (std::size_t i = 0; i < original.rgb.size(); ++i) {
    worst = std::max(worst, std::abs(int(decoded.rgb[i]) - int(original.rgb[i])));
  }
  EXPECT_LT(worst, 24);  // lossy, but the same picture
}

TEST(JpegImage, BrokenDataIsRefusedWithAReason) {
  std::vector<std::uint8_t> bytes = jpeg::EncodeJpeg(Gradient(32, 32), 80);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
  };
  // Needs an encoded picture of at least 100 bytes.
  std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + 100);
  std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
  const Case cases[] = {{"empty", {}}, {"text", text}, {"truncated header", truncated}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    jpeg::RgbImage image;
    std::string error;
    EXPECT_FALSE(jpeg::DecodeJpeg(c.data.data(), c.data.size(), image, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(image.rgb.empty());
  }
}

}  // namespace
