// The mission plotting screen. Only what the list builders of other subsystems use is declared
// so far; the battle orders interface defines it.
#pragma once

#include <cstdint>

// Per unit: 1 while the unit may take a bombardment (for the air lists: may plot its mission),
// a smoke or a cluster mission on the current hex. The list builders clear and refill them.
extern std::uint8_t gMissionBombardOk[1000];
extern std::uint8_t gMissionSmokeOk[1000];
extern std::uint8_t gMissionClusterOk[1000];

// The air entry and exit zone buttons (10000 + zone, 10600 + zone) round the map view's edges,
// the current zones pressed; the fire-mission and air mission lists add them on request.
void AddAirZoneButtons();
