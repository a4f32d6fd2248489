// The end-of-side-turn pass and the battle-start spotting flights. The battle rules define them.
#pragma once

#include <cstdint>

// The end-of-turn pass of the side whose turn has just ended.
void EndSideTurn(std::int16_t side);
// Flies the side's observation passes.
void RunSpottingFlights(std::int16_t side);
