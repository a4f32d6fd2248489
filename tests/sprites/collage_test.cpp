/*
 * Checks how images are packed into lines on one picture, how a loaded file is painted through
 * that layout, and which palette entries a chart lists. The layout tests feed bare sizes through
 * PlaceAll, while the fixture writes a real file, loads it and lets DrawCollage call back for each
 * painted image. The callback reads gImageBuffer, gCurHeader and gDisplayPalette while it runs,
 * because the next image replaces their contents. These globals outlive a test, so the fixture
 * resets them before and after.
 */
#include "sprites/collage.hpp"

#include <gtest/gtest.h>

#include "platform/msgbox/message_box.hpp"
#include "sprites/editor_state.hpp"
#include "sprites/palette_chart.hpp"
#include "sprites/shp_editor.hpp"
#include "sprites/shp_writer.hpp"
#include "tests/sprites/shp_test_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using sprites::CollageLayout;
using sprites::CollageSlot;
using namespace sprites_test;

struct Placed {
  int x;
  int y;
  bool drawn;
};

// Place takes the last column and last row, not width and height, so a 100 x 30 image goes in as
// 99, 29. One layout serves the whole list because a slot depends on those placed before it.
std::vector<Placed> PlaceAll(const std::vector<std::pair<int, int>>& sizes) {
  CollageLayout layout;
  std::vector<Placed> out;
  for (auto [w, h] : sizes) {
    const CollageSlot s = layout.Place(w - 1, h - 1);
    out.push_back({s.x, s.y, s.drawn});
  }
  return out;
}

TEST(CollageLayout, HundredColumnImagesPutEightOnALine) {
  std::vector<std::pair<int, int>> sizes(10, {100, 30});
  const std::vector<Placed> slots = PlaceAll(sizes);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(slots[static_cast<std::size_t>(i)].x, 101 * i);
    EXPECT_EQ(slots[static_cast<std::size_t>(i)].y, 0);
  }
  EXPECT_EQ(slots[8].x, 0);  // 808 + 100 would reach past column 838
  EXPECT_EQ(slots[8].y, 31);
  EXPECT_EQ(slots[9].x, 101);
  EXPECT_TRUE(slots[9].drawn);
}

TEST(CollageLayout, NextLineClearsTheTallestImageOfItsLineAndStopsWhenFull) {
  // Line 2 opens with a tall image; line 3 must start below it, not below its short neighbours.
  const std::vector<Placed> slots =
      PlaceAll({{500, 10}, {500, 10}, {500, 200}, {300, 5}, {500, 20}, {500, 500}});
  EXPECT_EQ(slots[1].y, 11);  // second line, under the 10-row first line
  EXPECT_EQ(slots[2].y, 22);
  // 501 + 299 ends at column 800, so this image still fits beside the tall one.
  EXPECT_EQ(slots[3].x, 501);
  EXPECT_EQ(slots[4].y, 22 + 200 + 1);
  EXPECT_TRUE(slots[4].drawn);
  EXPECT_EQ(slots[5].y, 223 + 20 + 1);  // reaches row 744: past the picture
  EXPECT_FALSE(slots[5].drawn);
}

class CollageTest : public ::testing::Test {
 protected:
  CollageTest() : scoped_(&sink_) { sprites::ResetEditorState(); }
  ~CollageTest() override { sprites::ResetEditorState(); }

  test_support::TempDir dir_;
  // Has to stay above scoped_, which takes its address and must be destroyed first.
  msgbox::RecordingSink sink_;
  msgbox::ScopedSink scoped_;
};

sprites::ShpWriterImage Solid(int w, int h, std::uint8_t index) {
  sprites::ShpWriterImage image;
  image.pixels = sprites::IndexedImage(w, h, index);
  return image;
}

TEST_F(CollageTest, PaintsEachImageAtItsSlotWithItsPaletteAndSkipsBadHeaders) {
  std::vector<sprites::ShpWriterImage> images = {Solid(400, 20, 7), Solid(400, 30, 8),
                                                 Solid(400, 10, 9), Solid(5, 5, 10)};
  sprites::Palette own{};
  // The editor tests show a stored 63 reading back as 252, so a palette block can hold this level
  // exactly.
  own[9] = {252, 0, 0};
  images[2].palette = own;
  std::string error;
  const auto path = dir_ / "four.shp";
  ASSERT_TRUE(sprites::WriteShpFile(path, images, error)) << error;
  Bytes bytes = test_support::ReadBytes(path);
  // Image 4's box starts at column 700: outside the accepted range.
  SetI32(bytes, static_cast<std::size_t>(I32At(bytes, 8 + 3 * 8)) + 8, 700);
  test_support::WriteBytes(path, bytes);
  ASSERT_EQ(sprites::LoadShpFile(path.string()), sprites::ShpLoadResult::kLoaded);
  sprites::gStartupPalette[7] = {1, 2, 3};

  struct Painted {
    int x, y, width;
    std::uint8_t pixel;
    sprites::Rgb colour;
  };
  std::vector<Painted> painted;
  const int last = sprites::DrawCollage(1, false, [&](const CollageSlot& slot) {
    const std::uint8_t pixel = sprites::gImageBuffer.At(0, 0);
    painted.push_back({slot.x, slot.y, sprites::gCurHeader.lastColumn + 1, pixel,
                       sprites::gDisplayPalette[pixel]});
  });
  EXPECT_EQ(last, 3);
  ASSERT_EQ(painted.size(), 3u);
  EXPECT_EQ(painted[0].x, 0);
  EXPECT_EQ(painted[0].colour, (sprites::Rgb{1, 2, 3}));  // start-up palette at (0, 0)
  EXPECT_EQ(painted[1].x, 401);
  EXPECT_EQ(painted[1].pixel, 8);
  // A third slot on the first line would start at 802, too far right for 400 columns. The new line
  // clears the taller 30-row neighbour: 30 + 1 = 31.
  EXPECT_EQ(painted[2].x, 0);
  EXPECT_EQ(painted[2].y, 31);
  EXPECT_EQ(painted[2].colour, (sprites::Rgb{252, 0, 0}));  // its own palette block
  EXPECT_EQ(sprites::gMemoLines.back(), "Last #3");
  EXPECT_EQ(sprites::gMemoLines[sprites::gMemoLines.size() - 2], "No image #4");

  // Starting at image 2, and stopping at once when the stop flag is set.
  painted.clear();
  EXPECT_EQ(sprites::DrawCollage(2, true,
                                 [&](const CollageSlot& slot) {
                                   painted.push_back({slot.x, slot.y, 0, 0, {}});
                                 }),
            3);
  EXPECT_EQ(painted.size(), 2u);
  sprites::gMemoLines.clear();
  // The fourth argument raises gCancel before anything is painted, so the result is 0 and no memo
  // line is written.
  EXPECT_EQ(sprites::DrawCollage(
                1, false, [&](const CollageSlot&) { FAIL(); }, [] { sprites::gCancel = true; }),
            0);
  EXPECT_TRUE(sprites::gMemoLines.empty());

  // DrawCollage needs the file on disk even after a load: once it is deleted the result is -1 with
  // one message box, against 0 for a cancelled run.
  std::filesystem::remove(path);
  EXPECT_EQ(sprites::DrawCollage(1, false, [](const CollageSlot&) {}), -1);
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].caption, "Sorry, an error!");
  EXPECT_EQ(sink_.messages[0].text, "Could not open file " + path.string());
}

// One non-zero channel is enough to count as coloured, as {0, 0, 1} shows. Entry 0 is listed
// although black, and 254 and 255 are left out although white.
TEST(PaletteChart, ShowsEntryZeroThenEveryColouredEntryBelow254) {
  sprites::Palette palette{};
  palette[0] = {0, 0, 0};
  palette[3] = {0, 0, 1};
  palette[200] = {9, 9, 9};
  palette[254] = {255, 255, 255};
  palette[255] = {255, 255, 255};
  EXPECT_EQ(sprites::PaletteChartEntries(palette), (std::vector<int>{0, 3, 200}));
  const std::vector<int> builtin = sprites::PaletteChartEntries(sprites::BuiltinStartupPalette());
  // The built-in palette has black at 0 and 245 only, so 253 entries show.
  EXPECT_EQ(builtin.size(), 253u);
}

}  // namespace
