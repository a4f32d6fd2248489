// The unit previews: class kinds, the icon lookups, one SHP frame read into an 8-bit image, the
// unit's LBM picture, and which preview the Units page shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx8/lbm.hpp"
#include "sprites/shp_writer.hpp"
#include "tests/uniteditor/editor_fixture.hpp"
#include "uniteditor/editor_state.hpp"
#include "uniteditor/unit_page.hpp"
#include "uniteditor/unit_pictures.hpp"

namespace {

namespace fs = std::filesystem;
using editor_fixture::EditorTest;

// A file of `count` frames; frame k is (k + 2) columns wide and 3 rows high, filled with k + 1,
// except its top-left pixel, which is transparent.
std::vector<std::uint8_t> ShpOf(int count, int width = 0) {
  std::vector<sprites::ShpWriterImage> images;
  for (int k = 0; k < count; ++k) {
    sprites::ShpWriterImage image;
    image.pixels =
        sprites::IndexedImage(width > 0 ? width : k + 2, 3, static_cast<std::uint8_t>(k + 1));
    image.pixels.pixels[0] = 255;
    images.push_back(image);
  }
  sprites::ShpBuildResult built = sprites::BuildShpFile(images);
  EXPECT_TRUE(built.ok) << built.error;
  return built.bytes;
}

class PicturesTest : public EditorTest {
 protected:
  void WriteIconFile(int number, int frames) {
    fs::create_directories(gGraphicsFolder);
    char name[32];
    std::snprintf(name, sizeof name, "Icon%.4d.shp", number);
    test_support::WriteBytes(fs::path(gGraphicsFolder) / name, ShpOf(frames));
  }
};

TEST_F(PicturesTest, ClassKindsAndSpriteNumbers) {
  EXPECT_EQ(GetUnitClassKind(1), 4);
  EXPECT_EQ(GetUnitClassKind(216), 1);  // kind 0
  EXPECT_EQ(GetUnitClassKind(300), 1);
  EXPECT_EQ(GetUnitClassKind(255), 3);

  // Nation 1 uses icon set 2.
  EXPECT_EQ(ClassIconSprite(1, 20, 1), 1200);  // 13 men at most
  EXPECT_EQ(ClassIconSprite(1, 1, 1), 1236);
  EXPECT_EQ(ClassIconSprite(1, 0, 1), std::nullopt);
  EXPECT_EQ(ClassIconSprite(2, 5, 1), 1242);
  EXPECT_EQ(ClassIconSprite(3, 5, 1), 1254);
  EXPECT_EQ(ClassIconSprite(3, 12, 1), 1251);
  EXPECT_EQ(ClassIconSprite(4, 5, 0), 1060);
  EXPECT_EQ(ClassIconSprite(49, 5, 0), std::nullopt);
  EXPECT_EQ(ClassIconSprite(13, 5, 0), std::nullopt);  // a vehicle

  EXPECT_EQ(IconSprite(0, false), 0);
  EXPECT_EQ(IconSprite(0, true), 1);
  EXPECT_EQ(IconSprite(9, true), std::nullopt);  // no turret
  EXPECT_EQ(IconSprite(9000, false), std::nullopt);
  EXPECT_EQ(PictureFileName(123), "\\Pm00123.lbm");
}

TEST_F(PicturesTest, ASpriteIsOneOfTheHundredImagesAfterTheFirstOfItsFile) {
  struct Case {
    int sprite;
    const char* file;
    int frame;
  };
  for (const Case& c :
       {Case{0, "Icon0000.shp", 1}, Case{98, "Icon0000.shp", 99}, Case{99, "Icon0000.shp", 100},
        Case{100, "Icon0001.shp", 1}, Case{1257, "Icon0012.shp", 58},
        Case{1299, "Icon0012.shp", 100}, Case{18997, "Icon0189.shp", 98}}) {
    EXPECT_EQ(SpriteFileName(c.sprite), c.file) << c.sprite;
    EXPECT_EQ(SpriteFrame(c.sprite), c.frame) << c.sprite;
  }
  // The last sprite of a file is read from that file's image 100 (k + 2 columns wide), not from
  // the next file.
  WriteIconFile(12, 101);
  std::optional<Image8> last = LoadSpriteImage(1299);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->width, 102);
  std::optional<Image8> first = LoadSpriteImage(1200);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->width, 3);
}

TEST_F(PicturesTest, ShpFramesAreReadAndBadFilesRefused) {
  std::vector<std::uint8_t> file = ShpOf(3, 13);
  std::string error;
  std::optional<Image8> image = ReadShpFrame(file, 2, 240, &error);
  ASSERT_TRUE(image.has_value()) << error;
  EXPECT_EQ(image->width, 13);
  EXPECT_EQ(image->height, 3);
  EXPECT_EQ(image->pixels[0], 240);  // transparent: the background colour
  EXPECT_EQ(image->pixels[1], 3);
  EXPECT_EQ(image->pixels[12 + 13 * 2], 3);  // no shearing: every row whole

  // The frame equal to the count has no entry at all.
  EXPECT_FALSE(ReadShpFrame(file, 3, 240, &error).has_value());
  EXPECT_EQ(error, "required icon not available");
  std::vector<std::uint8_t> other = file;
  other[0] = '2';
  EXPECT_FALSE(ReadShpFrame(other, 0, 240, &error).has_value());
  EXPECT_EQ(error, "Invalid file");
  for (std::size_t cut : {std::size_t{3}, std::size_t{12}, file.size() - 5}) {
    std::vector<std::uint8_t> shortFile(file.begin(), file.begin() + cut);
    ReadShpFrame(shortFile, 2, 240, &error);  // refused or partial, never past the bytes
  }
}

TEST_F(PicturesTest, ThePreviewFollowsTheClass) {
  LoadFixture(7);
  WriteIconFile(0, 5);    // sprites 0..3 (frames 1..4)
  WriteIconFile(10, 99);  // nation 7's crew sprites (icon set 1: file 11) are missing
  WriteIconFile(11, 99);
  PageState& page = window_.units;
  auto shown = [&](const char* image) {
    auto it = page.visible.find(image);
    return it != page.visible.end() && it->second;
  };
  // Leopard 1: icon 1 is hull sprite 2 and turret sprite 3.
  window_.SelectSlot(1);
  EXPECT_TRUE(shown("HullImage"));
  EXPECT_TRUE(shown("TurretImage"));
  EXPECT_FALSE(shown("BigImage"));
  EXPECT_EQ(page.Text("HullImage"), "2");
  EXPECT_EQ(page.Text("TurretImage"), "3");
  EXPECT_TRUE(page.enabled["UnitWinterIconEdit"]);

  page.text["UnitClassEdit"] = "10";
  UnitIconEditChange(page);
  EXPECT_FALSE(shown("HullImage") || shown("TurretImage") || shown("BigImage"));
  EXPECT_FALSE(page.enabled["UnitWinterIconEdit"]);

  page.text["UnitClassEdit"] = "62";
  UnitIconEditChange(page);
  EXPECT_TRUE(shown("BigImage"));
  EXPECT_FALSE(shown("HullImage"));

  // The rifle squad is drawn by its crew (9 men, nation 7: set 1): sprite 1112.
  window_.SelectSlot(2);
  EXPECT_EQ(page.Text("HullImage"), "1112");
  EXPECT_FALSE(shown("TurretImage"));
  EXPECT_FALSE(page.enabled["UnitWinterIconEdit"]);
  page.text["UnitIconEdit"] = "17";
  UnitIconEditChange(page);
  EXPECT_EQ(page.Text("UnitWinterIconEdit"), "17");
  EXPECT_EQ(page.Text("UnitDesertIconEdit"), "17");

  page.text["UnitIconEdit"] = "1-2";
  UnitIconEditChange(page);
  EXPECT_FALSE(shown("HullImage"));
}

TEST_F(PicturesTest, ThePictureAndTheBrowserLookInThePicturesFolder) {
  fs::create_directories(gPicturesFolder);
  gfx8::LbmPicture picture;
  picture.width = 4;
  picture.height = 2;
  picture.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
  picture.palette[1] = {10, 20, 30};
  std::string error;
  ASSERT_TRUE(gfx8::WriteLbmFile(fs::path(gPicturesFolder) / "pm00123.lbm", picture, error))
      << error;
  ASSERT_TRUE(gfx8::WriteLbmFile(fs::path(gPicturesFolder) / "Pm00000.lbm", picture, error));
  PageState page;
  page.text["UnitLBMEdit"] = "123";
  UnitLbmEditChange(page);
  EXPECT_TRUE(page.visible["LBMImage"]);
  std::optional<Image8> image = LoadPictureImage(123);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->pixels[5], 6);
  EXPECT_EQ(image->palette[1], (sprites::Rgb{10, 20, 30}));
  page.text["UnitLBMEdit"] = "124";
  UnitLbmEditChange(page);
  EXPECT_FALSE(page.visible["LBMImage"]);

  test_support::WriteText(fs::path(gPicturesFolder) / "Pm00124.lbm", "FORM junk");
  EXPECT_FALSE(LoadPictureImage(124).has_value());

  std::array<std::optional<int>, 9> around = BrowserPictures(2);
  EXPECT_FALSE(around[0].has_value());
  EXPECT_FALSE(around[1].has_value());
  EXPECT_EQ(around[2], 0);
  around = BrowserPictures(120);
  EXPECT_EQ(around[7], 123);
  EXPECT_EQ(around[8], 124);  // the file exists, though it cannot be read
}

}  // namespace
