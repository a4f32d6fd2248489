// The map sprites the kit makes: every sprite the game can name through its icon table, the foot
// and gun sprites, the markers and the explosion runs resolves to a drawn frame of an icon file;
// the projectile sheet; the window icon and cursor files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "datakit/cursor_files.hpp"
#include "datakit/unit_icons.hpp"
#include "game/shell/map_drawing.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "platform/sal/icon_file.hpp"
#include "tests/support/bytes_less.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

class IconData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test_support::TempDir;
    std::string error;
    ASSERT_TRUE(WriteKitUnitIcons(dir_->path(), &error)) << error;
    ASSERT_TRUE(WriteKitCursorFiles(dir_->path(), &error)) << error;
    files_ = new std::map<int, std::vector<std::uint8_t>>;
    for (const auto& entry : std::filesystem::directory_iterator(Graphics())) {
      int number = -1;
      char tail = 0;
      const std::string name = entry.path().filename().string();
      if (std::sscanf(name.c_str(), "icon%4d.sh%c", &number, &tail) == 2) {
        (*files_)[number] = test_support::ReadBytes(entry.path());
      }
    }
  }
  static void TearDownTestSuite() {
    delete files_;
    files_ = nullptr;
    delete dir_;
    dir_ = nullptr;
  }
  static std::filesystem::path Graphics() { return dir_->path() / "game data" / "graphics"; }

  // The pixels of a frame as the graphics library draws them (255 where nothing is drawn);
  // empty when the frame does not exist.
  static std::vector<std::uint8_t> Pixels(const std::vector<std::uint8_t>& shape, int frame) {
    const std::uint32_t size = gfx8::FrameSize(shape, frame);
    const int w = static_cast<int>(size >> 16), h = static_cast<int>(size & 0xFFFF);
    if (w == 0 || h == 0) return {};
    gfx8::BufferHandle buffer = gfx8::CreateBuffer(w, h);
    gfx8::PaneRec pane{buffer, 0, 0, w - 1, h - 1};
    gfx8::Fill(&pane, 255);
    std::vector<std::uint8_t> pixels;
    if (gfx8::DrawFrame(&pane, shape, frame, 0, 0)) {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          pixels.push_back(static_cast<std::uint8_t>(gfx8::GetPixel(&pane, x, y)));
        }
      }
    }
    gfx8::DestroyBuffer(buffer);
    return pixels;
  }

  // Why frame `frame` of icon file `file` cannot be drawn, or "" when it shows something.
  static std::string Problem(int file, int frame) {
    if (file < 0 || file >= 300) return "file " + std::to_string(file) + " is never drawn";
    auto it = files_->find(file);
    if (it == files_->end()) return "no icon file " + std::to_string(file);
    if (frame >= gfx8::FrameCount(it->second)) {
      return "file " + std::to_string(file) + " has no frame " + std::to_string(frame);
    }
    const std::vector<std::uint8_t> pixels = Pixels(it->second, frame);
    if (std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 255; })) {
      return "frame " + std::to_string(frame) + " of file " + std::to_string(file) + " is empty";
    }
    return "";
  }
  // A unit picture: the frame after the sprite id.
  static std::string UnitProblem(int sprite) {
    return Problem((sprite + 1) / 100, (sprite + 1) % 100);
  }
  // A marker: the sprite's frame plus the facing's offset.
  static std::string MarkerProblem(int sprite, int facing) {
    constexpr int kOffset[] = {1, 2, 2, 1, 0, 0};
    return Problem(sprite / 100, sprite % 100 + kOffset[facing]);
  }

  static inline test_support::TempDir* dir_ = nullptr;
  static inline std::map<int, std::vector<std::uint8_t>>* files_ = nullptr;
};

TEST_F(IconData, TableKeepsTheGivenExamples) {
  EXPECT_EQ(gIconSprites[0][0], 0);
  EXPECT_EQ(gIconSprites[0][1], 1);
  EXPECT_EQ(gIconSprites[10][0], 19);
  EXPECT_EQ(gIconSprites[10][1], -1);
  EXPECT_EQ(gIconSprites[23][0], 700);
  EXPECT_EQ(gIconSprites[23][1], -1);
}

TEST_F(IconData, EveryIconNumberHasADrawnPicture) {
  for (int icon = 0; icon < kIconSpriteCount; ++icon) {
    const int body = gIconSprites[icon][0], turret = gIconSprites[icon][1];
    ASSERT_GE(body, 0) << "icon " << icon;
    EXPECT_EQ(UnitProblem(body), "") << "icon " << icon;
    if (turret != -1) {
      EXPECT_NE(turret, body) << "icon " << icon;
      EXPECT_EQ(UnitProblem(turret), "") << "turret of icon " << icon;
    }
  }
}

TEST_F(IconData, KitIconNumbersEachHaveTheirOwnPicture) {
  std::set<int> bodies;
  for (int icon = 0; icon < kit_icon::kCount; ++icon) {
    EXPECT_TRUE(bodies.insert(gIconSprites[icon][0]).second) << "icon " << icon;
  }
  // Aircraft and helicopters come from the aircraft file, guns from the gun file.
  for (int icon : {kit_icon::kFighterBomber, kit_icon::kBomber, kit_icon::kTransportAircraft,
                   kit_icon::kAttackHelicopter, kit_icon::kTransportHelicopter}) {
    EXPECT_EQ((gIconSprites[icon][0] + 1) / 100, 7) << "icon " << icon;
  }
  for (int icon : {kit_icon::kHowitzer, kit_icon::kMortar, kit_icon::kAntiTankGun}) {
    EXPECT_EQ((gIconSprites[icon][0] + 1) / 100, 2) << "icon " << icon;
  }
}

// The sprites the game gives foot units and gun crews of each uniform set 0..4 in place of their
// icon's: squads by their number of men, anti-tank and machine-gun teams, cavalry by strength,
// and the crews drawn beside a gun.
TEST_F(IconData, FootAndGunCrewSpritesOfEveryUniformSetAreDrawn) {
  const int base[] = {1000, 1100, 1200, 1300, 5500};
  const int antiTank[] = {1042, 1142, 1242, 1342, 5542};
  const int machineGun[] = {1060, 1160, 1260, 1360, 5560};
  const int cavalry[] = {1057, 1157, 1257, 1357, 5557};
  const int crew[] = {2812, 2912, 3012, 3112, 5612};
  const int byMen[] = {36, 33, 30, 27, 24, 21, 18, 15, 12, 9, 6, 3, 0};
  for (int set = 0; set < 5; ++set) {
    SCOPED_TRACE("uniform set " + std::to_string(set));
    for (int offset : byMen) EXPECT_EQ(UnitProblem(base[set] + offset), "") << offset;
    EXPECT_EQ(UnitProblem(antiTank[set]), "");
    EXPECT_EQ(UnitProblem(machineGun[set]), "");
    for (int step = 0; step <= 2; ++step) {
      EXPECT_EQ(UnitProblem(cavalry[set] - 3 * step), "") << step;
    }
    for (int step = 1; step <= 4; ++step) EXPECT_EQ(UnitProblem(crew[set] - 3 * step), "") << step;
  }
}

TEST_F(IconData, UniformSetsLookDifferent) {
  // The commonest colour of the full squad and of the full gun crew of each set.
  for (const auto& files :
       {std::vector<int>{10, 11, 12, 13, 55}, std::vector<int>{28, 29, 30, 31, 56}}) {
    std::set<int> main_colours;
    for (int file : files) {
      std::map<int, int> counts;
      for (std::uint8_t p : Pixels(files_->at(file), 1)) {
        if (p != 255) ++counts[p];
      }
      ASSERT_FALSE(counts.empty()) << "file " << file;
      auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      });
      EXPECT_TRUE(main_colours.insert(most->first).second) << "file " << file;
    }
  }
}

TEST_F(IconData, UnitPicturesKeepToTheShadedStaticColours) {
  // Unit pictures must neither shimmer with the cycled ranges nor escape the shade table.
  for (int file : {0, 2, 7, 10, 11, 12, 13, 28, 29, 30, 31, 55, 56}) {
    const std::vector<std::uint8_t>& shape = files_->at(file);
    for (int frame = 0; frame < gfx8::FrameCount(shape); ++frame) {
      for (std::uint8_t p : Pixels(shape, frame)) {
        if (p == 255) continue;
        EXPECT_TRUE(p >= 16 && p < 112)
            << "file " << file << " frame " << frame << " colour " << int{p};
      }
    }
  }
}

TEST_F(IconData, MarkersAreDrawnInEveryFacing) {
  const int markers[] = {1400, 1410, 1420, 1421, 1423, 1426, 1427, 1428, 1429, 1430, 1433,
                         1448, 1452, 1455, 1456, 1460, 1463, 1464, 1466, 1467, 1469, 1483,
                         1490, 1491, 1492, 1493, 1800, 1803, 1816, 1817, 1818};
  for (int sprite : markers) {
    for (int facing = 0; facing < 6; ++facing) {
      EXPECT_EQ(MarkerProblem(sprite, facing), "") << sprite << " facing " << facing;
    }
  }
  // Drawn as unit pictures: the falling aircraft's smoke trail and the parachutes.
  for (int sprite : {1480, 2129, 2130, 2131}) EXPECT_EQ(UnitProblem(sprite), "") << sprite;
}

TEST_F(IconData, PriorityMarkersShowTenDifferentNumbers) {
  // The map draws marker k as sprite 1805 + k with facing 0.
  std::set<std::vector<std::uint8_t>, test_support::BytesLess> pictures;
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(MarkerProblem(1805 + k, 0), "") << k;
    pictures.insert(Pixels(files_->at(18), 1805 % 100 + k + 1));
  }
  EXPECT_EQ(pictures.size(), 10u);
}

// Objective markers are sprite 9500 + flag code (direction 5; the neutral objective 9524 with
// direction 1), unit tags 9700 + flag code; the panels draw the flag code's frame of file 95.
TEST_F(IconData, FlagsOfEveryCodeAreDrawnAndDiffer) {
  std::set<std::vector<std::uint8_t>, test_support::BytesLess> pictures;
  for (int code = 0; code <= 132; ++code) {
    EXPECT_EQ(MarkerProblem(9500 + code, 5), "") << code;
    for (int facing = 0; facing < 6; ++facing) {
      EXPECT_EQ(MarkerProblem(9700 + code, facing), "") << code << " facing " << facing;
    }
    EXPECT_EQ(Problem(95, code), "") << code;
    pictures.insert(Pixels(files_->at(95), code));
    if (code >= 100) {
      EXPECT_EQ(Pixels(files_->at(96), code - 100), Pixels(files_->at(95), code)) << code;
    }
  }
  EXPECT_EQ(pictures.size(), 133u);
  EXPECT_EQ(MarkerProblem(9524, 1), "");
}

TEST_F(IconData, ExplosionRunsHaveAllTheirFrames) {
  for (int effect : {1500, 1513, 1526, 1548, 1561, 1574, 6400, 6415}) {
    const int steps = effect == 6415 ? 31 : 14;
    for (int step = 0; step < steps; ++step) {
      EXPECT_EQ(Problem(effect / 100, effect % 100 + step), "") << effect << " step " << step;
    }
  }
}

TEST_F(IconData, FilesAreNumberedBelow300AndNamedInLowerCase) {
  const std::vector<int> numbers = KitIconFileNumbers();
  ASSERT_FALSE(numbers.empty());
  EXPECT_LT(numbers.back(), 300);
  for (int number : numbers) {
    char name[32];
    std::snprintf(name, sizeof name, "icon%4.4d.shp", number);
    EXPECT_TRUE(std::filesystem::exists(Graphics() / name)) << name;
  }
  EXPECT_EQ(files_->size(), numbers.size());
}

TEST_F(IconData, ProjectileSheetHasShellTracerAndMissile) {
  const std::vector<std::uint8_t> shape = test_support::ReadBytes(Graphics() / "anim0000.shp");
  ASSERT_GE(gfx8::FrameCount(shape), 3);
  for (int frame = 0; frame < 3; ++frame) {
    const std::uint32_t size = gfx8::FrameSize(shape, frame);
    // They fly along the x axis: longer than wide.
    EXPECT_GT(size >> 16, size & 0xFFFF) << frame;
    const std::vector<std::uint8_t> pixels = Pixels(shape, frame);
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p != 255; }))
        << frame;
  }
}

// Reads a little-endian field of an icon or cursor file.
int Field(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  int value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value * 256 + bytes.at(at + static_cast<std::size_t>(i));
  return value;
}

TEST_F(IconData, WindowIconAndCursorFiles) {
  const std::filesystem::path folder = dir_->path() / "game data" / "pictures" / "interface";
  struct Case {
    const char* name;
    int type;
    int hotspotX, hotspotY;  // planes and bits for the icon
  };
  const Case cases[] = {{"small.ico", 1, 1, 32},
                        {"Gunsight.cur", 2, 16, 16},
                        {"arrow.cur", 2, 0, 0},
                        {"hourglass.cur", 2, 16, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> bytes = test_support::ReadBytes(folder / c.name);
    ASSERT_EQ(bytes.size(), 22u + 40u + 32u * 32u * 4u + 32u * 4u);
    EXPECT_EQ(Field(bytes, 0, 2), 0);
    EXPECT_EQ(Field(bytes, 2, 2), c.type);
    EXPECT_EQ(Field(bytes, 4, 2), 1);
    EXPECT_EQ(bytes[6], 32);
    EXPECT_EQ(bytes[7], 32);
    EXPECT_EQ(Field(bytes, 10, 2), c.hotspotX);
    EXPECT_EQ(Field(bytes, 12, 2), c.hotspotY);
    EXPECT_EQ(Field(bytes, 14, 4), static_cast<int>(bytes.size()) - 22);
    EXPECT_EQ(Field(bytes, 18, 4), 22);
    EXPECT_EQ(Field(bytes, 22, 4), 40);
    EXPECT_EQ(Field(bytes, 26, 4), 32);
    EXPECT_EQ(Field(bytes, 30, 4), 64);
    EXPECT_EQ(Field(bytes, 36, 2), 32);
  }
  // Inside the arrow the colour is opaque and its mask bit clear; the bottom right corner is
  // transparent and masked (rows are stored bottom first).
  const std::vector<std::uint8_t> arrow = test_support::ReadBytes(folder / "arrow.cur");
  auto alpha = [&](int column, int row) {
    return arrow[22 + 40 + static_cast<std::size_t>((31 - row) * 32 + column) * 4 + 3];
  };
  auto masked = [&](int column, int row) {
    const std::size_t at =
        22 + 40 + 32 * 32 * 4 + static_cast<std::size_t>((31 - row) * 4 + column / 8);
    return (arrow[at] & (0x80 >> (column % 8))) != 0;
  };
  EXPECT_EQ(alpha(2, 6), 255);
  EXPECT_FALSE(masked(2, 6));
  EXPECT_EQ(alpha(31, 31), 0);
  EXPECT_TRUE(masked(31, 31));

  // The system layer reads them back: the arrow's hotspot and transparency, the window icon.
  sal::IconImage image;
  std::string error;
  ASSERT_TRUE(sal::DecodeIconFile(arrow, &image, &error)) << error;
  EXPECT_EQ(image.width, 32);
  EXPECT_EQ(image.hotspotX, 0);
  EXPECT_EQ(image.rgba[(6 * 32 + 2) * 4 + 3], 255);
  EXPECT_EQ(image.rgba[(31 * 32 + 31) * 4 + 3], 0);
  ASSERT_TRUE(sal::DecodeIconFile(test_support::ReadBytes(folder / "small.ico"), &image, &error))
      << error;
  EXPECT_EQ(image.height, 32);
}

}  // namespace
