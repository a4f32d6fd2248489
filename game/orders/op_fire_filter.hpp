// The op-fire filter of a unit. The reaction-fire screens define it.
#pragma once

// Clears the unit's filter (its firing then follows its range alone).
void ResetOpFireFilter(int unit);
// The OP FIRE FILTER screen of the unit.
void RunOpFireFilterScreen(int unit);
