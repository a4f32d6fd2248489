// Point costs and ratings. A unit type's base cost is scaled by the experience and morale its crew
// will have; those ratings come from the nation-by-era tables, or, with national ratings off, from
// the side's troop-quality preference.
#pragma once

#include <cstdint>

#include "game/data/nation_service.hpp"

inline constexpr int kEraCount = 15;

namespace pref {
// gPref entry 16 also switches the national ratings on (non-zero): ratings from the nation and era
// tables instead of the troop-quality preference.
inline constexpr int kCountryExp = 16;
}  // namespace pref

// The typical experience and morale of a nation's troops by era; 0 where the nation fields none.
extern const std::int16_t gNationEraExperience[kNationCount][kEraCount];
extern const std::int16_t gNationEraMorale[kNationCount][kEraCount];

// The era column 0..14 of a year byte: below 39 0; 39..44 1..6; 45..49 7; then one a decade to
// 14 from 110.
int EraOfYear(int year);
// The era column of the scenario's year.
int BattleEra();

// The cost scaled by an experience factor and a morale factor, rounded away from the base cost
// and at least 1.
std::int32_t ScaleCostByRatings(int morale, int experience, int cost);
// The price of one unit of an OOB type for the side at the battle date with the formation's
// modifiers; at least 1.
int ComputeRatedUnitCost(int base_cost, int side, int morale_mod, int exp_mod);
// The base ratings shown on the purchase screen.
int GetSideBaseExperience(int side);
int GetSideBaseMorale(int side);
// The side's force value: the cost of every unit in play of the side (mode is not used).
std::int32_t SumSideUnitCost(int side, int mode = 0);
