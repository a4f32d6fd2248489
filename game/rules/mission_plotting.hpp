// The mission plotting screen. Only what the list builders of other subsystems use is declared
// so far: the flags the lists share (defined in mission_plotting.cpp) and the zone buttons the
// battle orders interface defines.
#pragma once

#include <cstdint>

#include "game/data/globals.hpp"

// Per unit: 1 while the unit may take a bombardment (for the air lists: may plot its mission),
// a smoke or a cluster mission on the current hex. The list builders (the fire-mission list's
// AddFireMissionEntries, the air lists) clear and refill them.
extern std::uint8_t gMissionBombardOk[kMaxUnits];
extern std::uint8_t gMissionSmokeOk[kMaxUnits];
extern std::uint8_t gMissionClusterOk[kMaxUnits];

// The air entry and exit zone buttons (10000 + zone, 10600 + zone) round the map view's edges,
// the current zones pressed; the fire-mission and air mission lists add them on request.
void AddAirZoneButtons();
