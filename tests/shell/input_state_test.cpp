#include "game/shell/input_state.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "game/shell/menus.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/sal/sal.hpp"

namespace {

class WindowProcTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetInputState(); }
  void TearDown() override { SetSoundEventHandler(nullptr); }
};

TEST_F(WindowProcTest, ArrowKeysCountAndEveryKeyThenItsCharacterIsTheLastKey) {
  MainWindowProc(sal::kWmKeyDown, sal::kVkLeft, 0);
  EXPECT_EQ(gArrowCount[kArrowLeft], 1);
  EXPECT_EQ(gLastKey, 0x25);
  MainWindowProc(sal::kWmKeyDown, sal::kVkDown, 0);
  MainWindowProc(sal::kWmKeyDown, sal::kVkDown, 0);
  EXPECT_EQ(gArrowCount[kArrowDown], 2);
  MainWindowProc(sal::kWmKeyDown, 'Q', 0);
  EXPECT_EQ(gLastKey, 'Q');
  MainWindowProc(sal::kWmChar, 'q', 0);
  EXPECT_EQ(gLastKey, 'q');
  MainWindowProc(sal::kWmChar, 0x1E9, 0);  // only the low byte counts
  EXPECT_EQ(gLastKey, 0xE9);
  EXPECT_EQ(gArrowCount[kArrowRight] + gArrowCount[kArrowUp], 0);
}

TEST_F(WindowProcTest, TheFirstLeftClickIsKeptUntilPolledAndOnlyTheLatestPressShows) {
  MainWindowProc(sal::kWmMouseMove, 0, sal::PackPoint(300, 200));
  EXPECT_EQ(gMouseX, 300);
  EXPECT_EQ(gMouseY, 200);
  MainWindowProc(sal::kWmLButtonDown, 0, sal::PackPoint(10, 20));
  MainWindowProc(sal::kWmLButtonDown, 0, sal::PackPoint(30, 40));
  EXPECT_EQ(gFirstClickX, 10);
  EXPECT_EQ(gFirstClickY, 20);
  EXPECT_EQ(gClickPending, 1);
  EXPECT_EQ(gMouseX, 30);
  MainWindowProc(sal::kWmRButtonDown, 0, sal::PackPoint(50, 60));
  EXPECT_EQ(gMouseButtons[0], 0);
  EXPECT_EQ(gMouseButtons[1], 1);
  EXPECT_EQ(gInputSeen, 1);
  gClickPending = 0;
  MainWindowProc(sal::kWmMButtonDown, 0, sal::PackPoint(1, 2));
  EXPECT_EQ(gClickPending, 0);  // only a left press is a click
  EXPECT_EQ(gMouseButtons[2], 1);
  ClearMouseClicks();
  EXPECT_EQ(gMouseButtons[2], 0);
}

std::vector<std::pair<int, std::uintptr_t>> g_sound_events;

TEST_F(WindowProcTest, AllTwentyOneChannelsReachTheSoundCode) {
  g_sound_events.clear();
  SetSoundEventHandler([](int channel, std::uintptr_t code, std::intptr_t) {
    g_sound_events.push_back({channel, code});
  });
  for (std::uint32_t m = 1033; m <= 1055; ++m) MainWindowProc(m, 1, 0);
  ASSERT_EQ(g_sound_events.size(), 21u);
  EXPECT_EQ(g_sound_events.front().first, 0);
  EXPECT_EQ(g_sound_events.back().first, 20);
}

}  // namespace
