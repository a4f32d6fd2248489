/*
 * Checks the pause lengths as plain arithmetic first, then the waits built on them. The second
 * test installs a manual clock and sets the delay globals by hand, so elapsed time, recorded
 * events and sleep calls can all be read back. It saves the two delay globals at the start and
 * puts them back at the end.
 */
#include "game/shell/message_pauses.hpp"

#include <gtest/gtest.h>

#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "tests/game/fakes.hpp"

namespace {

TEST(MessagePauses, LengthsFollowThePreferenceAndTheAdjustment) {
  struct Case {
    int preference;
    std::int32_t adjust, delay, shortPause, scaled;
  };
  // The adjustment moves only the first result. At preference 1 the row fits 250 x 2 = 500, 500 x
  // 2 / 3 = 333 and 500 x 1 + 1 = 501. An adjustment of -300 would give -50 and is raised to 20;
  // preference 7 falls back to 500 before its 100 is added.
  const Case cases[] = {
      {0, 0, 250, 166, 1},       {1, 0, 500, 333, 501},   {2, 0, 750, 500, 1001},
      {3, 0, 1000, 666, 1501},   {4, 0, 1250, 833, 2001}, {0, -300, 20, 166, 1},
      {7, 100, 600, 1333, 3501}, {-2, 0, 500, 166, -999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preference);
    EXPECT_EQ(MessageDelayMs(c.preference, c.adjust), c.delay);
    EXPECT_EQ(ShortMessagePauseMs(c.preference), c.shortPause);
    EXPECT_EQ(ScaledMessageDelayMs(500, c.preference), c.scaled);
  }
  // The scaled product is a signed 16-bit number.
  EXPECT_EQ(ScaledMessageDelayMs(20000, 2), static_cast<std::int16_t>(40000) + 1);
}

// The pauses wait on the game clock, are recorded for the replay while the recorder watches the
// drawing, and are skipped altogether (nothing recorded) while delays are off.
TEST(MessagePauses, PausesWaitAreRecordedAndStopWhenDelaysAreOff) {
  fakes::Reset();
  clocks::ManualClock clock;
  clocks::ScopedClock scoped(&clock);
  clock.SetAutoStep(1);
  const std::uint8_t delays = gDelaysEnabled;
  const std::int32_t adjust = gDelayAdjust;
  gDelaysEnabled = 1;
  gDelayAdjust = 0;
  gPref[pref::kMessageDelay] = 1;
  fakes::Get().recorder_hooked = true;
  std::uint32_t start = clock.Milliseconds();
  WaitMessageDelay();
  EXPECT_GE(clock.Milliseconds() - start, 500u);
  start = clock.Milliseconds();
  WaitShortMessagePause();
  EXPECT_GE(clock.Milliseconds() - start, 333u);
  ASSERT_EQ(fakes::Get().events.size(), 2u);
  EXPECT_EQ(fakes::Get().events[0].type, kRecEventWait);
  EXPECT_EQ(fakes::Get().events[0].value, 500);
  EXPECT_EQ(fakes::Get().events[1].value, 333);

  fakes::Get().events.clear();
  gDelaysEnabled = 0;
  // The count is taken after the earlier waits, so only sleeps made while delays are off would
  // change it.
  const int sleeps = clock.sleep_calls();
  WaitMessageDelay();
  WaitShortMessagePause();
  WaitScaledMessageDelay(500);
  EXPECT_EQ(clock.sleep_calls(), sleeps);
  EXPECT_TRUE(fakes::Get().events.empty());
  gDelaysEnabled = delays;
  gDelayAdjust = adjust;
  fakes::Reset();
}

}  // namespace
