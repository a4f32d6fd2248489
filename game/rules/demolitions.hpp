// Counter-battery fire and demolitions. Only the services other subsystems call are declared so
// far; the battle rules define them.
#pragma once

#include <cstdint>

// True for the engineer classes 20, 36, 37, 140, 141, 145, 166, 170, 171, 174, 195 and 250.
bool IsEngineerClass(std::int16_t unit);
