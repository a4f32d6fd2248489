// The end of a side's turn: landings, suppression recovery, wrecks, the other side's bombardment,
// surrenders, retreats, engineers, command links, resupply, timed objectives and the start of the
// other side's turn, in that order.
#pragma once

#include <cstdint>

// 1 while the pass runs: the map view draws no map cursor.
extern std::uint8_t gHideMapCursor;
// The multiplier and the points of the last timed-objective award.
extern std::int32_t gTimedMultiplier;
extern std::int32_t gTimedGain;

// The whole pass for the side whose turn has just ended (0 or 1).
void EndSideTurn(std::int16_t side);

// Steps for the side that has just moved.
void RecoverSuppression(std::int16_t side);
void UpdateCommandLinks(std::int16_t side);
// unit -1: every fleeing unit of the side; a unit number: that unit alone, which then never stops.
void MoveRetreatingUnits(std::int16_t side, std::int16_t unit);
void ShowTurnScoreReport(std::int16_t side);
// True when timed-objective points were added this turn.
bool AddTimedObjectivePoints(std::int16_t side);

// Steps for the side whose turn comes next.
void CarryOverShots(std::int16_t side);
void BeginSideTurn(std::int16_t side);
