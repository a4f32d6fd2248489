// Services of the shell that the battle set-up of other subsystems calls. Only what other
// subsystems use is declared so far; the shell defines them.
#pragma once

#include <cstdint>

// Buys OOB formation 1 of the side (its HQ formation) at the start of a computer purchase.
void BuyComputerForces(std::int16_t side);
