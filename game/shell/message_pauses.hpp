// The pauses after battle messages, so that the player can read them: their length comes from the
// MESSAGE DELAY preference plus the configuration's DelayAdjust.
#pragma once

#include <cstdint>

// DelayAdjust of the configuration file, in milliseconds; may be negative.
extern std::int32_t gDelayAdjust;

// The standard pause: 250, 500, 750, 1000 or 1250 ms by the preference (500 for any other value),
// plus gDelayAdjust, at least 20 ms. No key ends it.
void WaitMessageDelay();
// The shorter pause after a firing line: (p + 1) x 1000 / 6 ms, p the preference (0 when negative).
void WaitShortMessagePause();
// n x p + 1 ms, the product a signed 16-bit number; a key or a click ends it early.
void WaitScaledMessageDelay(int n);

// The lengths the pauses use, for a preference value and adjustment.
std::int32_t MessageDelayMs(int preference, std::int32_t adjust);
std::int32_t ShortMessagePauseMs(int preference);
std::int32_t ScaledMessageDelayMs(int n, int preference);
