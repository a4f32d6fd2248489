// The unit roster of a side and the side's priority hexes.
#pragma once

#include <cstdint>

#include "game/rules/orders_services.hpp"

// The roster table of the side, 25 units a page; with select a click on a unit picks it. The
// picked unit, or -1 (left, nothing picked, or the unit waits off the map).
int ShowUnitRoster(int side, int select);
// How many priority hexes the side may mark, 0..10.
int GetPriorityHexAllowance(int side);
// Marks or frees the map cursor's hex as a priority hex of the side.
void TogglePriorityHex(int side);
