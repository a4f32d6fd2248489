// What the window procedure leaves for the screen loops to read. Defined by the shell.
#pragma once

#include <cstdint>

// Last key: low byte of the virtual-key code on key-down, then of the character; 0 = none.
extern std::uint16_t gLastKey;
// Mouse buttons: left, right, middle; a press sets its byte after all three are cleared.
extern std::uint8_t gMouseButtons[3];
