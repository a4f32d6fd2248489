/*
 * Computes four 640 x 430 pictures pixel by pixel and writes them as JPEG files under the install
 * folder. A table pairs each file name with a colour; every pixel gets one brightness, which that
 * colour then scales, and writing stops at the first failure.
 */
#include "datakit/launcher_pictures.hpp"

#include <algorithm>
#include <cmath>

#include "platform/files/files.hpp"
#include "platform/jpeg/jpeg_image.hpp"

namespace {

struct Tint {
  const char* file;
  double r, g, b;
};

constexpr Tint kPages[] = {
    {"MCPPic.jpg", 0.55, 0.62, 0.42},   // Main: olive
    {"MCPPic1.jpg", 0.45, 0.55, 0.62},  // Misc: steel blue
    {"MCPPic3.jpg", 0.62, 0.55, 0.40},  // Utilities: sand
    {"MCPPic2.jpg", 0.50, 0.50, 0.55},  // Help: grey
};

// Distance to the nearest edge of a flat-topped hex grid of the given size (0 on an edge).
double HexEdgeDistance(double x, double y, double size) {
  const double w = size * 1.5;
  const double h = size * std::sqrt(3.0);
  double best = 1e9;
  for (int dc = -1; dc <= 1; ++dc) {
    int col = static_cast<int>(std::floor(x / w)) + dc;
    double cx = col * w;
    // Odd columns sit half a cell lower. The test is != 0 because -1 % 2 is -1, and column -1 is
    // reached for x near 0.
    double cy0 = (col % 2 != 0 ? h / 2 : 0.0);
    for (int dr = -1; dr <= 1; ++dr) {
      double cy = std::floor((y - cy0) / h + dr) * h + cy0;
      double dx = std::abs(x - cx), dy = std::abs(y - cy);
      // Equals h / 2 (about 20.8 for size 24) all along this cell's outline, so the difference
      // from h / 2 is 0 exactly there.
      double d = std::max(dy, dx * std::sqrt(3.0) / 2 + dy / 2);  // hex "radius" metric
      best = std::min(best, std::abs(h / 2 - d));
    }
  }
  return best;
}

jpeg::RgbImage DrawPage(const Tint& tint) {
  const int width = 640, height = 430;
  jpeg::RgbImage image{width, height, {}};
  image.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A soft vertical light, a little ground noise, and the grid lines a shade brighter.
      double light = 0.35 + 0.25 * (1.0 - static_cast<double>(y) / height);
      double noise = 0.04 * std::sin(x * 0.37 + y * 0.11) * std::cos(y * 0.23 - x * 0.05);
      double grid = HexEdgeDistance(x, y, 24.0) < 0.8 ? 0.12 : 0.0;
      double v = std::clamp(light + noise + grid, 0.0, 1.0);
      // For the top left pixel of the olive page, noise and grid are 0 and v is 0.60, which gives
      // 84, 94, 64. Tints must stay within 0..1 to keep the cast within a byte.
      image.rgb.push_back(static_cast<std::uint8_t>(255 * v * tint.r));
      image.rgb.push_back(static_cast<std::uint8_t>(255 * v * tint.g));
      image.rgb.push_back(static_cast<std::uint8_t>(255 * v * tint.b));
    }
  }
  return image;
}

}  // namespace

bool WriteKitLauncherPictures(const std::filesystem::path& installFolder, std::string* error) {
  std::filesystem::path folder = installFolder / "game data" / "pictures" / "interface";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const Tint& page : kPages) {
    files::WriteResult written =
        files::WriteFileAtomic(folder / page.file, jpeg::EncodeJpeg(DrawPage(page), 85));
    if (!written.ok) {
      // Pages written before the failure stay on disk.
      if (error != nullptr) *error = written.error;
      return false;
    }
  }
  return true;
}
