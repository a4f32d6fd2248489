// The computer opponent's movement decisions. Only what other subsystems call is declared; the
// computer opponent defines it.
#pragma once

// Range in hexes to the nearest enemy unit the unit's side can see (99 or more when none).
int FindNearestVisibleEnemy(int unit);
