// The computer opponent's artillery, mortars and strike aircraft: the missions planned at the
// start of a battle and of its turns, the shift of running bombardments, the reflex fire on hexes
// where something happened, the spotters' planned fire and smoke screens, and where a unit heads.
#pragma once

#include <cstdint>

#include "game/ai/computer_reactions.hpp"

// Once per side at the start of a battle: advance destinations, opening smoke and bombardments.
void PlanComputerBombardment(std::int16_t side);
void PlanUnitAdvanceDestinations(std::int16_t side);
// At the start of the computer's early turns: mortar smoke, or fire on enemies near objectives.
void PlanComputerMortarSmoke(std::int16_t side);
bool BombardEnemiesNearObjectives(std::int16_t side);
bool IsEnemyNearValuableObjective(std::int16_t side, std::int16_t unit, std::int16_t range);
// Moves running bombardments of the side onto better targets nearby, or cancels them.
void ShiftComputerBombardTargets(std::int16_t side);
// Where the unit heads: 0..20 an objective, kGoalNone, or kGoalAdvance (its AdvanceX, AdvanceY).
inline constexpr std::int16_t kGoalNone = 222;
inline constexpr std::int16_t kGoalAdvance = 223;
std::int16_t ChooseUnitMoveGoal(std::int16_t unit);

// The spotter's planned fire: the best enemy, else an objective or a column of the map.
void ChooseArtilleryTargetForSpotter(std::int16_t spotter);
// Hands the hex to up to n batteries of the spotter's side.
void AssignBombardMission(std::int16_t spotter, std::int16_t x, std::int16_t y);
void ExtendBombardToFormation(std::int16_t battery);
// Gives the first suitable battery of the spotter's side a smoke mission on the hex.
void AssignSmokeMission(std::int16_t spotter, std::int16_t x, std::int16_t y);
// Smoke in front of the most dangerous enemy the unit sees.
void PlanSmokeAgainstThreat(std::int16_t unit);
bool HasMineletWeapon(std::int16_t unit);
bool IsNearForeignObjective(std::int16_t x, std::int16_t y, std::int16_t side);
bool IsMortarClass(std::int16_t unit);
bool IsGunArtilleryClass(std::int16_t unit);
bool IsOffMapArtilleryClass(std::int16_t unit);
