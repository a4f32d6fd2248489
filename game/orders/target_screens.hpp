// The TARGET and RANGE screens of a unit's fire orders, and the target list they share with the
// NLOS targeting screen.
#pragma once

#include <cstdint>

// The enemy units the unit can engage, nearest first (ties by unit number); -1 after the last.
extern std::int16_t gTargetList[1000];

// Clears the unit's sight entries of units that are gone, hidden or out of sight.
void PruneSightList(int unit);
// Fills gTargetList for the unit.
void BuildTargetList(int unit);
// Draws the hex line from the unit to the other on the map and shows it.
void DrawLineBetweenUnits(int unit, int other);
// Steps through the targets; may set the unit's target and fire.
void RunTargetScreen(int unit, int current_target);
// Sets the unit's (or its formation's) firing range.
void RunRangeScreen(int unit);
// The unit's firing range goes to every other unit in play of the side in its formation (units
// numbered from 1).
void CopyFiringRangeToFormation(int unit, int side);
