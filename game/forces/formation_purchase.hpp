// Buying formations and creating units and leaders: a resolved OOB formation becomes units in
// play with crews rated by nation, era and formation, each with a leader, paid out of the side's
// purchase points.
#pragma once

#include <cstdint>

#include "game/rules/unit_creation.hpp"

// The side's air strikes still to buy (one byte a side of gAirControl).
std::uint8_t& AirStrikesLeft(int side);

// Buys the members that ComputeOobFormationCost just resolved for the same formation and side.
// A member whose price no longer fits the points is skipped. When the side's units or formation
// records run out before every member that fits is bought, nothing of the formation stays bought.
// True when units were bought.
bool BuyOobFormation(int side, int formation);
