// What the window procedure leaves for the screen loops to read (and clear).
#pragma once

#include <cstdint>

// Last key: low byte of the virtual-key code on key-down, then of the character; 0 = none.
// Keys typed before the screen took the last one wait their turn: each pump step hands on the
// next once this is back to 0 (or after a few steps when no screen takes it).
extern std::uint16_t gLastKey;
// Key-downs of the arrow keys not yet acted on: right, left, up, down.
extern std::int32_t gArrowCount[4];
inline constexpr int kArrowRight = 0, kArrowLeft = 1, kArrowUp = 2, kArrowDown = 3;
// Mouse position in buffer pixels.
extern std::int32_t gMouseX;
extern std::int32_t gMouseY;
// Mouse buttons: left, right, middle; a press sets its byte after all three are cleared.
extern std::uint8_t gMouseButtons[3];
// The first left click not yet polled, and whether there is one.
extern std::int32_t gFirstClickX;
extern std::int32_t gFirstClickY;
extern std::uint8_t gClickPending;
// Set by every press; screens that wait for a key or a click clear and test it.
extern std::int32_t gInputSeen;

// The Shift-key test: IsShiftHeld is true only once the test was enabled (at start-up) and while a
// Shift key is down now.
void EnableShiftKeyTest();
bool IsShiftHeld();

// Clears every field (tests; the game starts with them clear).
void ResetInputState();
