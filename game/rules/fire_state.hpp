// Flags of the fire resolution that other subsystems read. The battle rules set them; their
// storage is with the game's global tables.
#pragma once

#include <cstdint>

// Set while an air mission resolves.
extern std::uint8_t gAirMissionActive;
// Set while an artillery mission of the bombardment phase fires.
extern std::uint8_t gArtilleryMission;
