// Paratroops under their parachutes come down at the end of their side's turn.
#pragma once

#include <cstdint>

// The side's paratroops sink twice, then each lands on its hex and takes its landing losses; one
// that comes down outside the play area is taken off the map.
void ResolveParachuteLandings(std::int16_t side);
