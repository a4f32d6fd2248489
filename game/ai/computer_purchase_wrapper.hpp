// The computer's purchase of a side: its points handicap or advantage, the picklist buyer, and
// the victory points its artillery share gives away; with the queries the buyer asks.
#pragma once

#include <cstdint>

#include "game/data/setup_state.hpp"

// 1 when the side being bought for is side 1 and the other side has no aircraft in play.
extern std::uint8_t gNoEnemyAir;

// Scales the computer side's points by the configured AI percent (up to 65000), buys its force
// and stores its artillery over-limit points.
void PurchaseComputerForce(int side);
// Aircraft in play of the other side.
int CountEnemyAircraft(int side);
void CheckEnemyAirAbsent(int side);
