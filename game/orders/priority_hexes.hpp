// The sides' priority hexes: marked hexes on which a side's artillery answers faster.
#pragma once

#include <cstdint>

// True when one of the side's ten entries is in use at (x, y).
bool IsPriorityHex(std::int16_t side, std::int16_t x, std::int16_t y);
// Marks or unmarks the map cursor hex as a priority hex of the side, within its allowance.
void TogglePriorityHex(std::int16_t side);
// How many priority hexes the side may mark.
std::int16_t GetPriorityHexAllowance(std::int16_t side);
