// The movement step and the obstacles it meets: one unit moves one hex toward a goal and
// everything that entering a hex can cause is resolved (mines, wire, demolition charges,
// collapsing buildings, bogging down, objectives, dust, trenches).
#pragma once

#include <cstdint>

// Moves the unit one hex toward (goal_x, goal_y): 1 when the step was carried through (also when
// mines or wire stopped the unit on the way), 0 when the unit did not move. The first direction
// attempt is 3 x urgency; reversing backs the unit at three times the cost.
std::uint8_t MoveUnitStep(std::int16_t goal_x, std::int16_t goal_y, std::int16_t unit,
                          std::int16_t urgency, std::uint8_t update_spotting,
                          std::uint8_t drop_targets, std::uint8_t reversing);
// True when MoveUnitStep would take no step toward any goal but the unit's own hex, stopping at the
// allowance of its first attempt: the unit has used up its allowance and every neighbour lies in
// the play area, holds no unit and offers no launch. The step's work before that attempt (its
// targets, fire plan and occupancy map) does not depend on the goal either.
bool IsStepAllowanceUsedUp(std::int16_t unit);
// The unit may capture the objective on its hex.
void CaptureObjectiveAtUnit(std::int16_t unit);
// Redraws the marker of objective 0..20.
void UpdateObjectiveMarker(int objective);
// Points the unit's turret after a move (the source object gives the direction).
void FaceTurretAfterMove(int source, std::int16_t unit);
// The unit enters the minefield on (x, y).
void ResolveMinefieldEntry(int x, int y, std::int16_t unit);
// The unit enters the minefield on its own hex.
void ResolveMinefieldEntry(std::int16_t unit);
// Enemy demolition charges on the unit's hex may go off; 1 when one did.
std::uint8_t ResolveDemolitionTriggers(int x, int y, std::int16_t unit);
// Engineers (and for wire and mines also men on foot) of the side lift known mines, clear dragon's
// teeth and cut wire on their hex or the hex ahead of them.
void EngineersClearMines(std::int16_t side);
void EngineersClearDragonTeeth(std::int16_t side);
void EngineersClearWire(std::int16_t side);
// End-of-turn upkeep: spent minelet dispensers and units left on deep water.
void EndTurnUpkeep();
