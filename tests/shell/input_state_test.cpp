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
  gLastKey = 0;  // taken
  MainWindowProc(sal::kWmKeyDown, sal::kVkDown, 0);
  MainWindowProc(sal::kWmKeyDown, sal::kVkDown, 0);
  EXPECT_EQ(gArrowCount[kArrowDown], 2);
  EXPECT_EQ(gLastKey, 0x28);
  gLastKey = 0;
  MainWindowProc(sal::kWmKeyDown, 'Q', 0);
  EXPECT_EQ(gLastKey, 'Q');
  MainWindowProc(sal::kWmChar, 'q', 0);
  EXPECT_EQ(gLastKey, 'q');
  gLastKey = 0;
  MainWindowProc(sal::kWmChar, 0x1E9, 0);  // only the low byte counts
  EXPECT_EQ(gLastKey, 0xE9);
  EXPECT_EQ(gArrowCount[kArrowRight] + gArrowCount[kArrowUp], 0);
}

// Keys that reach the window procedure within one pump step, read the way the screen loops read
// them: a pump step, then the key taken and cleared.
class KeyQueueTest : public WindowProcTest {
 protected:
  void SetUp() override {
    WindowProcTest::SetUp();
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("keys", nullptr));
    sal::SalSetWindowProc(MainWindowProc);
  }
  void TearDown() override {
    sal::SalShutDown();
    ResetInputState();
    WindowProcTest::TearDown();
  }
  static void Post(std::uint32_t message, std::uintptr_t key) {
    sal::SalPostMessage(message, key, 0);
  }
  // What `passes` passes of a loop that takes every key see.
  static std::vector<int> Take(int passes) {
    std::vector<int> seen;
    for (int i = 0; i < passes; ++i) {
      sal::SalPumpStep();
      seen.push_back(gLastKey);
      gLastKey = 0;
    }
    return seen;
  }
};

TEST_F(KeyQueueTest, KeysTypedWithinOnePassAllArriveInOrderOnePerPass) {
  // As the host delivers them: each key-down, then its character.
  Post(sal::kWmKeyDown, 'A');
  Post(sal::kWmChar, 'a');
  Post(sal::kWmKeyDown, 'B');
  Post(sal::kWmChar, 'B');
  Post(sal::kWmKeyDown, sal::kVkBack);
  Post(sal::kWmChar, 8);
  Post(sal::kWmKeyDown, sal::kVkF1);  // no character follows
  Post(sal::kWmKeyDown, sal::kVkReturn);
  Post(sal::kWmChar, 13);
  Post(sal::kWmChar, 0xE9);  // a character with no key-down of its own
  EXPECT_EQ(Take(7), (std::vector<int>{'a', 'B', 8, 0x70, 13, 0xE9, 0}));
}

TEST_F(KeyQueueTest, OneKeyPerPassArrivesOnItsOwnPassAsBefore) {
  for (int key : {int{'x'}, int{'y'}, 27}) {
    Post(sal::kWmChar, static_cast<std::uintptr_t>(key));
    EXPECT_EQ(Take(1), std::vector<int>{key});
  }
  // A loop that pumps twice before it reads still gets every key.
  Post(sal::kWmChar, 'm');
  Post(sal::kWmChar, 'n');
  sal::SalPumpStep();
  EXPECT_EQ(Take(2), (std::vector<int>{'m', 'n'}));
}

TEST_F(KeyQueueTest, AKeyNoScreenTakesDoesNotHoldUpTheRest) {
  Post(sal::kWmChar, 'u');
  Post(sal::kWmChar, 'v');
  Post(sal::kWmChar, 'w');
  std::vector<int> shown;
  for (int i = 0; i < 16; ++i) {  // nothing takes the keys: each is replaced after a few steps
    sal::SalPumpStep();
    if (shown.empty() || shown.back() != gLastKey) shown.push_back(gLastKey);
  }
  EXPECT_EQ(shown, (std::vector<int>{'u', 'v', 'w'}));
  // An old untaken key is replaced at once by the next key typed, as it always was.
  Post(sal::kWmChar, 'k');
  sal::SalPumpStep();
  EXPECT_EQ(gLastKey, 'k');
}

TEST_F(KeyQueueTest, HeldArrowKeysCountAtOnceAndWaitAsOneKey) {
  Post(sal::kWmChar, 'a');
  for (int i = 0; i < 3; ++i) Post(sal::kWmKeyDown, sal::kVkRight);
  Post(sal::kWmChar, 'b');
  sal::SalPumpStep();
  EXPECT_EQ(gArrowCount[kArrowRight], 3);  // the scroll sees every press at once
  EXPECT_EQ(gLastKey, 'a');
  gLastKey = 0;
  EXPECT_EQ(Take(3), (std::vector<int>{0x27, 'b', 0}));
}

TEST_F(KeyQueueTest, ResettingTheInputStateDropsWaitingKeys) {
  Post(sal::kWmChar, 'a');
  Post(sal::kWmChar, 'b');
  sal::SalPumpStep();
  ResetInputState();
  EXPECT_EQ(Take(2), (std::vector<int>{0, 0}));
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
