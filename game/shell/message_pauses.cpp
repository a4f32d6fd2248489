/*
 * Turns the message delay preference into milliseconds and waits that long, with the arithmetic
 * kept apart from the waiting.
 */
#include "game/shell/message_pauses.hpp"

#include <algorithm>

#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/shell/waits.hpp"

std::int32_t gDelayAdjust = 0;

std::int32_t MessageDelayMs(int preference, std::int32_t adjust) {
  std::int32_t base = 500;
  if (preference >= 0 && preference <= 4) base = 250 * (preference + 1);
  // Preference 0 with an adjustment of -400 gives -150, which is raised to 20.
  return std::max<std::int32_t>(base + adjust, 20);
}

std::int32_t ShortMessagePauseMs(int preference) {
  const int p = preference < 0 ? 0 : preference;
  // Multiplying before dividing keeps precision: preference 2 gives 3000 / 6 = 500.
  return (p + 1) * 1000 / 6;
}

std::int32_t ScaledMessageDelayMs(int n, int preference) {
  return static_cast<std::int16_t>(n * preference) + 1;
}

void WaitMessageDelay() {
  WaitMilliseconds(MessageDelayMs(gPref[pref::kMessageDelay], gDelayAdjust));
}

void WaitShortMessagePause() {
  WaitMilliseconds(ShortMessagePauseMs(gPref[pref::kMessageDelay]));
}

void WaitScaledMessageDelay(int n) {
  WaitForKeyOrTimeout(ScaledMessageDelayMs(n, gPref[pref::kMessageDelay]));
}
