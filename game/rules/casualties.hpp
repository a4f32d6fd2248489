// Hits on men, crews that bail out and destroyed units. Only the services other subsystems call
// are declared so far; the battle rules define them.
#pragma once

#include <cstdint>

// The crew of a vehicle leaves it as a new crew unit; the crew unit's number or -1.
std::int16_t BailOutCrew(std::int16_t vehicle, int forced, int suppression);
// The crew may bail out of its vehicle, with the given chance in percent.
void RollBailOut(std::int16_t vehicle, int chance);
// A unit under fire may break up or give itself up; cannot_pull_back is 1 when it had nowhere to
// go.
void DisperseOrSurrender(std::int16_t unit, std::int16_t attacker, int cannot_pull_back);
// The unit goes to ground (hide 1 also hides it from the enemy).
void ApplyTakeCover(std::int16_t unit, int hide);
// Resolves hits on the men of a unit.
void ResolveHitOnMen(std::int16_t unit, int hits, int hit_value, int strength,
                     std::int16_t attacker);
// Destroys a unit and every unit it carries (charges, ammunition explosion, losses, experience to
// the attacker, -1 for none); a destroyed crew unit leaves play altogether.
void DestroyUnit(std::int16_t unit, std::int16_t attacker);
// Keeps the wreck and rubble markers of the map in step with the units' states.
void RefreshWreckMarkers();
// Abandoned vehicles that share a hex with a Ready enemy unit are destroyed.
void ClaimAbandonedVehicles();
// The crew climbs back into its vehicle; either may be -1 and is then searched within range
// hexes of the other. The vehicle re-manned, or -1.
std::int16_t RemountCrew(std::int16_t vehicle, std::int16_t crew, int range);
// The battle is over: every crew still linked to its vehicle climbs back in, destroyed core units
// stay Destroyed and every unit that is not a core unit is removed.
void ReturnCrewsAtBattleEnd();
