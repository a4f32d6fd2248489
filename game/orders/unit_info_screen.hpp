// The unit information screen and the small unit-state services of the orders screens.
#pragma once

#include <cstdint>

// The full-screen card of the unit until "Continue" or ESC; true when a helicopter's altitude was
// changed (the caller then redraws the map).
bool ShowUnitInfoScreen(int unit);
// The take-cover order of a foot unit; force lifts the movement-point requirement.
void TakeCover(int unit, int force);
// Every crew of the unit's side climbs back into its own vehicle where it can, and is Ready.
void RemountSideCrews(int unit);
// Keeps a formation's commander with its HQ: when the HQ unit does not stand in place 0, the
// first other member in place 0 with men swaps leaders with it and becomes the HQ unit.
void RepairFormationHq(int formation);
