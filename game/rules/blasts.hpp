// Blasts, smoke, fires and pull-back. Only the services other subsystems call are declared so far;
// the battle rules define them.
#pragma once

#include <cstdint>

// A vehicle or carrier with smoke rounds and a suitable main weapon fires a smoke screen toward
// the enemy when the enemy is 5 or more hexes away.
void LaySmokeScreenToward(std::int16_t unit, std::int16_t enemy);
// Adds the amount of smoke to the hex (x, y).
void AddSmokeToHex(int x, int y, int amount);
// The blast of an exploding ammunition carrier (source) on the units in play around the hex.
void BlastUnitsNearHex(int x, int y, std::int16_t source);
