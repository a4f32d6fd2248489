// Unit information sheets of the orders interface. Only the services other subsystems call are
// declared so far; the orders interface defines them.
#pragma once

#include <cstdint>

// Draws into the current pane the WEAPONS / AMMO sheet of an OOB unit type of the loaded OOB.
void ShowUnitWeaponsScreen(int type, int side, int flag);
// The unit information screen; 1 when the unit's altitude was changed.
std::uint8_t ShowUnitInfoScreen(std::int16_t unit);
