// Distances to the enemy that the computer's movement decisions measure and the battle rules
// share. Only the services other subsystems call are declared so far; the computer opponent
// defines them.
#pragma once

#include <cstdint>

// Range in hexes to the nearest enemy unit in play that is Ready or Pinned (hidden ones count);
// 999 when there is none.
std::int16_t GetNearestEnemyRange(std::int16_t unit);
// As GetNearestEnemyRange over the enemies that are not hidden; writes the enemy (or -1).
std::int16_t FindNearestVisibleEnemy(std::int16_t unit, std::int16_t* enemy);
// Lets the player change display settings while the computer's turn or the end-of-turn moves run.
void PollComputerTurnKeys();
