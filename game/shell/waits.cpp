/*
 * Each wait reads the clock once at its start and loops until HasElapsed reports the time as up,
 * pumping messages and polling input on every round. One sleeps out what is left of the time; the
 * other also ends on a key or click.
 */
#include "game/shell/waits.hpp"

#include "game/data/turn_recorder.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/system_layer.hpp"
#include "platform/clock/clock.hpp"

std::uint8_t gDelaysEnabled = 1;

namespace {

bool HasElapsed(std::uint32_t start, std::int32_t ms) {
  return static_cast<std::int64_t>(clocks::Milliseconds() - start) >= ms;
}

}  // namespace

int WaitMilliseconds(std::int32_t ms) {
  if (gDelaysEnabled == 0) return 0;
  std::uint32_t start = clocks::Milliseconds();
  int result = -1;
  while (!HasElapsed(start, ms)) {
    SalPumpStep();
    result = PollMenuInput(0);
    // Sleep until input arrives or the time is up: the wait ends on its time.
    const auto passed = static_cast<std::int64_t>(clocks::Milliseconds() - start);
    // The round itself may have used up the time, and a negative rest would turn into a huge
    // unsigned sleep.
    if (passed < ms) SalWaitForInput(static_cast<std::uint32_t>(ms - passed));
  }
  if (IsRecorderHookedToDrawing()) RecordEvent(kRecEventWait, ms);
  return result;
}

int WaitForKeyOrTimeout(std::int32_t ms) {
  if (gDelaysEnabled == 0) return 0;
  // Drops older input first, so that only a key or click made during the wait ends it.
  ClearMouseClicks();
  gLastKey = 0;
  gMouseButtons[0] = 0;
  gMouseButtons[1] = 0;
  std::uint32_t start = clocks::Milliseconds();
  while (gLastKey == 0 && gMouseButtons[0] == 0 && gMouseButtons[1] == 0 &&
         !HasElapsed(start, ms)) {
    PollMenuInput(0);
    SalPumpStep();
    PresentScreen();
    SalIdle(5);
  }
  gLastKey = 0;
  return 0;
}
