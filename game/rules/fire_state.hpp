// Flags of the fire resolution that other subsystems read. The battle rules set them; their
// storage is with the game's global tables.
#pragma once

#include <cstdint>

// Set while an air mission resolves.
extern std::uint8_t gAirMissionActive;
// Set while an artillery mission of the bombardment phase fires.
extern std::uint8_t gArtilleryMission;
// Set while an aircraft's attack run, or a shot from the NLOS targeting screen, is resolved.
extern std::uint8_t gAttackRunMode;
// Set only while the firer of a long-range guided-missile launch is spotted again.
extern std::uint8_t gLaunchSignature;
// Battle set-up option: while set, fire spends no ammunition.
extern std::uint8_t gFreeAmmoMode;
// Range in hexes of the last shot resolved; 99 for aircraft firers and artillery.
extern std::int16_t gLastShotRange;
