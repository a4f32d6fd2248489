/*
 * Sets palette entries singly and as a run, and checks the colours stored and the first index and
 * count passed to a hook. The palette outlives a test, so teardown resets it.
 */
#include "platform/gfx8/palette_entries.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class PaletteEntriesTest : public ::testing::Test {
 protected:
  void TearDown() override { gfx8::ResetPalette(); }
};

TEST_F(PaletteEntriesTest, EntriesChangeOneByOneAndTheHookHearsOfEach) {
  std::vector<std::pair<int, int>> heard;
  gfx8::SetPaletteHook([&](int first, int count) { heard.push_back({first, count}); });
  const std::uint8_t orange[3] = {255, 128, 0};
  gfx8::SetPaletteEntry(240, orange, 0);
  EXPECT_EQ(gfx8::CurrentPalette()[240], (gfx8::Rgb{255, 128, 0}));
  EXPECT_EQ(gfx8::CurrentPalette()[239], (gfx8::Rgb{0, 0, 0}));
  gfx8::SetPaletteEntry(256, orange, 0);  // ignored
  gfx8::SetPaletteEntry(-1, orange, 0);
  gfx8::SetPaletteEntry(3, nullptr, 0);
  const std::uint8_t two[6] = {1, 2, 3, 4, 5, 6};
  // The run is cut at entry 255, so the hook hears a count of 1, not 2.
  gfx8::SetPaletteEntries(255, 2, two);  // the second colour would be entry 256
  EXPECT_EQ(gfx8::CurrentPalette()[255], (gfx8::Rgb{1, 2, 3}));
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{240, 1}, {255, 1}}));
  // The hook writes to the local vector, so it is removed before that vector goes away.
  gfx8::SetPaletteHook(nullptr);
  gfx8::SetPaletteEntry(0, orange, 0);
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
