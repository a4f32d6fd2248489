// The computer opponent's unit-level moves: the movement decision of one unit, the enemy counts
// and searches, transports and their passengers, landing craft, the side's objective and the
// formations' way-points.
#pragma once

#include <cstdint>

#include "game/ai/computer_reactions.hpp"

// The nearest enemy left by CountSpottedEnemies (-1 after the range searches).
extern std::int16_t gNearestEnemy;
// The computer side's objective hex per side (0 until chosen; not saved).
extern std::int16_t gAiObjectiveX[2];
extern std::int16_t gAiObjectiveY[2];

// Picks the unit's next goal and takes one move toward it: true when it moved (the caller may
// call again).
bool DecideUnitMove(std::int16_t unit);
// Enemies the unit sees that are on the map and not out of action; the nearest becomes
// gNearestEnemy.
std::int16_t CountSpottedEnemies(std::int16_t unit);
// GetNearestEnemyRange and then CountSpottedEnemies of the unit, and after them
// FindNearestVisibleEnemy when `visible` is true (else nearest_visible is 999), in one pass over
// the units: the same results, and gNearestEnemy left as the calls in that order leave it.
struct EnemySurvey {
  std::int16_t nearest = 999;
  std::int16_t spotted = 0;
  std::int16_t nearest_visible = 999;
};
EnemySurvey SurveyEnemies(std::int16_t unit, bool visible);
void AssignTransportPartners(std::int16_t side);
void MoveWithTransportPartner(std::int16_t unit);
void RushTowardTarget(std::int16_t unit);
void MoveAirAssault(std::int16_t unit);
// The landing craft assigned to the unit (0 none).
std::int16_t FindLandingCraft(std::int16_t unit);
bool IsStraightRunClear(std::int16_t unit);
bool IsArmedHelicopter(std::int16_t unit);

// The side's objective hex, into gAiObjectiveX/Y.
void ChooseSideObjective(std::int16_t side);
// Forgets both sides' objective hexes: a battle that starts or resumes chooses its own.
void ClearSideObjectives();
std::int16_t ScoreObjectiveHex(std::int16_t x, std::int16_t y);
// Drops the formation's first way-point once the formation has reached it.
void AdvanceFormationWaypoint(std::int16_t formation);
// Distance to the nearest known minefield or wire on the unit's way; 999 when none.
std::int16_t GetNearestKnownObstacle(std::int16_t unit);
// Empty transports and soft vehicles drive back toward their own edge when enemies come near.
void FallBackTransport(std::int16_t unit, std::uint8_t under_fire);
std::int16_t FindPassengerForTransport(std::int16_t transport, std::int16_t formation);
// Sends the side's transports to pick up foot units.
void MountComputerInfantry(std::int16_t side, std::int16_t mission);
void ComputerTurnHook(std::int16_t side);
