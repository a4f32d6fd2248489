// Suppression and morale. Only the services other subsystems call are declared so far; the battle
// rules define them.
#pragma once

#include <cstdint>

// Adds suppression to a unit and lets its status follow; an amount of 0 only re-evaluates.
void AddSuppression(std::int16_t unit, std::int16_t amount);
