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
// 1 when the unit carries an anti-radiation missile with rounds.
std::uint8_t HasAntiRadiationMissile(std::int16_t unit);
