#include "game/rules/message_pauses.hpp"

#include <gtest/gtest.h>

namespace {

TEST(MessagePauses, LengthsFollowThePreferenceAndTheAdjustment) {
  struct Case {
    int preference;
    std::int32_t adjust, delay, shortPause, scaled;
  };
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

}  // namespace
