// The infantry sprite sets of the two sides, chosen by forces and battle set-up; their storage is
// with the game's global tables.
#pragma once

#include <cstdint>

// One byte per side (0..4), set at battle start.
extern std::uint8_t gSideUniformSet[2];
