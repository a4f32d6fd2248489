// Blasts, smoke, fires and pull-back. Only the services other subsystems call are declared so far;
// the battle rules define them.
#pragma once

#include <cstdint>

// A vehicle or carrier with smoke rounds and a suitable main weapon fires a smoke screen toward
// the enemy when the enemy is 5 or more hexes away.
void LaySmokeScreenToward(std::int16_t unit, std::int16_t enemy);
// Raises the hex's smoke level by the amount, up to 100 (a burning hex is left alone).
void AddSmokeToHex(int x, int y, int amount);
// Kills men of every unit on the hex (a collapsing building).
void KillMenInHex(int x, int y, int amount);
// Friendly units near a unit that was hit or lost may gain suppression.
void SpreadSuppression(std::int16_t unit);
