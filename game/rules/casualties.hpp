// Hits on men, crews that bail out and destroyed units. Only the services other subsystems call
// are declared so far; the battle rules define them.
#pragma once

#include <cstdint>

// The crew of a vehicle leaves it as a new crew unit; the crew unit's number or -1.
std::int16_t BailOutCrew(std::int16_t vehicle, int forced, int suppression);
// Resolves hits on the men of a unit.
void ResolveHitOnMen(std::int16_t unit, int hits, int hit_value, int strength,
                     std::int16_t attacker);
// Destroys a unit (wreck, losses, experience to the attacker).
void DestroyUnit(std::int16_t unit, std::int16_t attacker);
