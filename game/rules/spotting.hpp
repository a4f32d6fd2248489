// Spotting and ranges. Only the services other subsystems call are declared so far; the battle
// rules define them.
#pragma once

#include <cstdint>

// Recomputes who sees the unit and whom it sees (mode 1 after a move or an unload).
void UpdateSpotting(std::int16_t unit, int mode, int include_routed);
// Hexes between two units, each taken from its carrier when carried; 100 when both are off the
// map; 0 for a unit number above 999.
std::int16_t GetRangeBetweenUnits(std::int16_t a, std::int16_t b);
