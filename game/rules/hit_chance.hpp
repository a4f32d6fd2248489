// Hit chance of the battle rules. Only the services that other subsystems call are declared so
// far; the battle rules define them.
#pragma once

#include <cstdint>

// 1 when unit a has a height advantage over unit b (dug in, on a stone building or rough hex, or
// more than 1 higher), else 0.
std::uint8_t HasHeightAdvantage(std::int16_t a, std::int16_t b);
