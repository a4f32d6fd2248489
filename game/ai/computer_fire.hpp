// The computer opponent's fire: which enemy a unit shoots at, and the fire and air missions it
// plans for its artillery and aircraft.
#pragma once

#include <cstdint>

// True when one of the unit's four weapon slots holds a guided anti-tank missile.
bool HasGuidedMissileWeapon(std::int16_t unit);
// Scores every enemy the unit sees for the pass of the computer turn, sets the unit's Target to
// the best (or -1) and returns its score (or -1).
std::int16_t ChooseComputerFireTarget(std::int16_t unit, std::int16_t pass);

// May give one artillery unit of a computer side a smoke or bombardment mission ahead of an
// assault.
void PlanComputerFireMission(std::int16_t unit);
// Gives the side's off-map batteries (and some fighter-bombers) hex targets near the enemy's
// centre or in the enemy's rear. The first argument carries nothing.
void BombardEnemyConcentration(std::int16_t ignored, std::int16_t side);
// Gives the side's aircraft hex targets and entry delays.
void PlanComputerAirStrikes(std::int16_t side);
// The OOB kind byte of the formation's OOB formation (which sub-formations it takes in); 1 for
// a formation without one.
std::uint8_t GetFormationOobKind(std::int16_t formation);
