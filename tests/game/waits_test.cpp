/*
 * Runs the waiting functions against a manual clock, so waits of ten seconds cost no real time.
 * Each test starts with the fakes reset, delays on and the clock moved off zero. The fake pump can
 * advance that clock or set the input globals while a wait is running, and the test then reads the
 * clock's sleep totals and the fakes' counters.
 */
#include "game/shell/waits.hpp"

#include <gtest/gtest.h>

#include "game/data/turn_recorder.hpp"
#include "game/shell/input_state.hpp"
#include "platform/clock/clock.hpp"
#include "tests/game/fakes.hpp"

namespace {

class Waits : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes::Reset();
    // One test clears this global, so it is set here and again in teardown to keep the tests
    // independent of their order.
    gDelaysEnabled = 1;
    clock_.Advance(123456);
  }
  void TearDown() override { gDelaysEnabled = 1; }
  clocks::ManualClock clock_;
  // Declared after clock_ so that it is destroyed first, while the clock it points to still
  // exists.
  clocks::ScopedClock scoped_{&clock_};
};

TEST_F(Waits, WaitMillisecondsPumpsThenSleepsUntilItsTimeIsUp) {
  fakes::Get().on_pump = [&](int) { clock_.Advance(10); };
  std::uint32_t start = clock_.Milliseconds();
  EXPECT_EQ(WaitMilliseconds(100), -1);
  EXPECT_EQ(fakes::Get().pump_steps, 1);
  EXPECT_EQ(fakes::Get().polls, 1);
  EXPECT_EQ(clock_.Milliseconds() - start, 100u);
  // No input arrived: one sleep for the rest of the time, not a poll every millisecond.
  EXPECT_EQ(clock_.sleep_calls(), 1);
  // The single pump step used 10 of the 100 ms, which leaves 90 for the sleep.
  EXPECT_EQ(clock_.slept_ms(), 90u);
  EXPECT_TRUE(fakes::Get().events.empty());  // the recorder is not hooked
}

TEST_F(Waits, WaitMillisecondsEndsWhenItsTimeHasPassedAndNoLater) {
  // Only the sleeps move the clock: the wait takes exactly its time.
  std::uint32_t start = clock_.Milliseconds();
  WaitMilliseconds(25);
  EXPECT_EQ(clock_.Milliseconds() - start, 25u);
  EXPECT_EQ(fakes::Get().polls, 1);
}

TEST_F(Waits, WaitMillisecondsRecordsTheDelayWhileTheRecorderIsHooked) {
  // Every reading now moves the clock by 1 ms, yet the recorded value must be the 40 that was
  // asked for.
  clock_.SetAutoStep(1);
  fakes::Get().recorder_hooked = true;
  WaitMilliseconds(40);
  ASSERT_EQ(fakes::Get().events.size(), 1u);
  EXPECT_EQ(fakes::Get().events[0].type, kRecEventWait);
  EXPECT_EQ(fakes::Get().events[0].value, 40);
}

TEST_F(Waits, DelaysOffReturnAtOnce) {
  gDelaysEnabled = 0;
  fakes::Get().recorder_hooked = true;
  EXPECT_EQ(WaitMilliseconds(1000), 0);
  EXPECT_EQ(WaitForKeyOrTimeout(1000), 0);
  EXPECT_EQ(fakes::Get().pump_steps, 0);
  EXPECT_TRUE(fakes::Get().events.empty());
  EXPECT_EQ(clock_.sleep_calls(), 0);
}

TEST_F(Waits, WaitForKeyOrTimeoutRunsOutInFiveMillisecondSleeps) {
  gLastKey = 'A';  // a key pressed before the wait is forgotten
  // A click ends this wait, so if this old one were not cleared first, the wait would not last its
  // 50 ms.
  gMouseButtons[0] = 1;
  EXPECT_EQ(WaitForKeyOrTimeout(50), 0);
  // 50 ms in steps of 5 makes 10 sleeps, with one present for each.
  EXPECT_EQ(clock_.sleep_calls(), 10);
  EXPECT_EQ(clock_.slept_ms(), 50u);
  EXPECT_EQ(fakes::Get().presents, 10);
  EXPECT_EQ(fakes::Get().clear_clicks, 1);
}

TEST_F(Waits, AKeyEndsTheWaitAndIsConsumed) {
  fakes::Get().on_pump = [](int step) {
    if (step == 3) gLastKey = 27;
  };
  WaitForKeyOrTimeout(10000);
  EXPECT_EQ(fakes::Get().pump_steps, 3);
  EXPECT_EQ(gLastKey, 0);
}

TEST_F(Waits, AClickEndsTheWait) {
  fakes::Get().on_pump = [](int step) {
    if (step == 2) gMouseButtons[1] = 1;
  };
  WaitForKeyOrTimeout(10000);
  EXPECT_EQ(fakes::Get().pump_steps, 2);
  EXPECT_EQ(gMouseButtons[1], 1);  // the click is left for the screen
}

TEST(ManualClock, SleepAdvancesAndAutoStepMovesEachReading) {
  clocks::ManualClock clock;
  clocks::ScopedClock scoped(&clock);
  EXPECT_EQ(clocks::Milliseconds(), 0u);
  clocks::Sleep(25);
  EXPECT_EQ(clocks::Milliseconds(), 25u);
  EXPECT_EQ(clocks::Counter(), 25000u);
  EXPECT_EQ(clocks::CounterFrequency(), 1000000u);
  clock.SetAutoStep(2);
  // The step is added after the value is taken: the first reading still gives 25, the next 27.
  EXPECT_EQ(clocks::Milliseconds(), 25u);
  EXPECT_EQ(clocks::Milliseconds(), 27u);
}

}  // namespace
