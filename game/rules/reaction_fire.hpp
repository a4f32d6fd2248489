// Reaction (opportunity) fire. Only the services other subsystems call are declared so far; the
// battle rules define them.
#pragma once

#include <cstdint>

// Offers the observer a shot out of turn at a target it has just seen: 1 when the observer fired
// (or made a close assault), 0 otherwise.
std::int16_t TryReactionFire(std::int16_t observer, std::int16_t target);
// Clears the unit's op-fire filter (ranges, overwatch hex, circle flags).
void ResetOpFireFilter(std::int16_t unit);
