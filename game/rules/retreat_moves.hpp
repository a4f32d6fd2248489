// Reverse and retreat moves. Only the services other subsystems call are declared so far; the
// battle rules define them.
#pragma once

#include <cstdint>

// The vehicle backs away from the enemy; with show the move is shown.
void ReverseUnit(std::int16_t unit, std::int16_t side, std::int16_t show);
