// The price of a step onto a hex and the wire casualty roll. Only the services the movement step
// calls are declared so far; the orders interface defines them.
#pragma once

#include <cstdint>

// Movement points for the unit to enter (x, y); 19999 and above is impassable. from_own_hex is 1
// for a real step of a unit standing next to the hex, 0 for planning.
std::int16_t GetHexMoveCost(int x, int y, std::int16_t unit, int from_own_hex);
// The casualty roll of a foot unit crossing barbed wire.
void ApplyWireCrossing(int base_chance, std::int16_t unit);
// Shades the hexes the unit can still reach (the MOVE_RADIUS display).
void ShadeMoveRadius(int unit);
