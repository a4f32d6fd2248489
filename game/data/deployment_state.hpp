// The deployment phase's flags that the map view and the rules read. The deployment screen sets
// them; their storage is with the game's global tables.
#pragma once

#include <cstdint>

// 1 while the deployment phase screen runs.
extern std::uint8_t gDeploying;
// 1 while the BUY UNITS screen lets the map view offer the map set-up tools.
extern std::uint8_t gMapSetupAllowed;
