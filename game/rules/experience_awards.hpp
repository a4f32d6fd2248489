// Experience the fire code credits to units and their leaders during a battle; the points gather
// in gUnitExp and gLeadExp and are turned into experience after the battle.
#pragma once

#include <cstdint>

// A firing unit: 2 below experience 75, 1 up to 99, 0 from 100.
void AddMinorExperience(std::int16_t unit);
// A unit whose fire caused losses or damage: 5 below experience 75, 2 up to 99, 1 from 100.
void AddMajorExperience(std::int16_t unit);
// A kill by the firer, scaled by the target's type cost and the firer's experience.
void AwardKillExperience(std::int16_t firer, std::int16_t target);
// Spreads the award (an 8-bit value) over the leader's rally and command accumulators, the
// unit's main command gaining most.
void CreditLeaderExperience(int leader, int award, int unit);
