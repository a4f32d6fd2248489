// Close assault: infantry next to an enemy vehicle attacks it at close quarters.
#pragma once

#include <cstdint>

// The attacker close-assaults the defender. no_fire 0 lets the attacker fall back to ordinary fire
// where the assault cannot go on; 1 (reaction fire) never fires instead.
void ResolveInfantryAssault(std::int16_t attacker, std::int16_t defender, int no_fire);
