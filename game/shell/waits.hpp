// Timed waits that keep the window alive. Both return at once while delays are switched off.
#pragma once

#include <cstdint>

// 1 at start; 0 makes every wait return at once.
extern std::uint8_t gDelaysEnabled;

// Pumps messages and polls input (without consuming) until `ms` have passed on the clock, sleeping
// 1 ms between rounds so that a wait does not keep a processor busy. Records a wait event while the
// recorder is hooked to the drawing. Returns the last poll result (-1 when it never polled), 0 when
// delays are off.
int WaitMilliseconds(std::int32_t ms);

// Waits until a key, a left or right click or `ms` have passed, presenting the screen and
// sleeping 5 ms each round; a key that ended the wait is consumed. Returns 0.
int WaitForKeyOrTimeout(std::int32_t ms);
