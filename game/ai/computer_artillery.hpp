// The computer opponent's fire calls. Only the service the battle rules call is declared so far;
// the computer opponent defines it.
#pragma once

#include <cstdint>

// Tells the computer opponent's artillery that something of the given weight happened on the hex
// (side: the side that caused it).
void CallComputerArtilleryOnHex(int x, int y, int value, int side);

// Range in hexes from the unit to the nearest enemy in play (hidden ones too) that is Ready or
// Pinned and not a fortification; 999 when none.
int GetNearestEnemyRange(int unit);
// Reads a key during the computer's turn (delay, animation, sound and display toggles).
void PollComputerTurnKeys();
// True when a slot holds an anti-radiation missile (weapon class 16) with HE rounds left.
bool HasAntiRadiationMissile(std::int16_t unit);
// Weighted count of foot, gun and soft units near the centre unit: mode 1 the reference unit's
// own side (Routed or better), mode 0 the other side's Ready and Pinned units.
std::int16_t ScoreVehiclesNearUnit(std::int16_t reference, std::int16_t centre, std::uint8_t mode);
