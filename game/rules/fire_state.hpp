// Flags of the fire resolution that other subsystems read. Only what other subsystems use is
// declared so far; the battle rules define them.
#pragma once

#include <cstdint>

// Set while an air mission resolves.
extern std::uint8_t gAirMissionActive;
// Set while an artillery mission of the bombardment phase fires.
extern std::uint8_t gArtilleryMission;
