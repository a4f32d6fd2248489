// Suppression and morale. Only the services other subsystems call are declared so far; the battle
// rules define them.
#pragma once

#include <cstdint>

// Adds suppression to a unit and lets its status follow; an amount of 0 only re-evaluates.
// Negative amounts remove suppression (never below 1 in one call for a suppressed unit).
// Nothing for a demolition charge, a unit number outside 0..gUnitCount - 1, a unit Abandoned or
// worse, or a reinforcement not yet arrived.
void AddSuppression(std::int16_t unit, std::int16_t amount);
// AddSuppression for a unit that is still Ready; nothing otherwise.
void SuppressIfReady(std::int16_t unit, std::int16_t amount);
