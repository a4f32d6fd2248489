// The units-per-hex map of the movement code. Only the service the movement step calls is declared
// so far; the computer opponent's movement code defines it.
#pragma once

#include <cstdint>

// Recounts gOccupancy for every unit on the map; returns gUnitCount.
std::int16_t BuildOccupancyMap(int side);
