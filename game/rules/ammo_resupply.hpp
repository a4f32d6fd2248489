// Ammunition resupply: the side's ready ammunition carriers refill the weapons of the units next
// to them at the end of the side's turn, out of a stock of supply points fresh every turn.
#pragma once

#include <cstdint>

void ResupplyAmmoFromCarriers(std::int16_t side);
