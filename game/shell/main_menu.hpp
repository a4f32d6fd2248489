// Globals the main menu sets and the rest of the game reads. Only what other subsystems use is
// declared so far; the shell defines them.
#pragma once

#include <cstdint>

// 0 = side 0 is played by the computer, 1 = side 1, 2 = no computer side, 3 = both sides.
extern std::int16_t gComputerSide;
// Set while the map screens show the objects of both sides (scenario editor set-up).
extern std::uint8_t gShowAllObjects;
