// Map objects and the stacking of units in a hex, and the play-area test.
#pragma once

#include <cstdint>

// Moves map object 0..31999 to (x, y); (-1, -1) takes it off the map. Restacks the new and the
// old hex and records the move. A unit's own object that is Routed or better takes its flag
// marker along, and a helicopter's altitude follows.
void MoveMapObject(int object, int x, int y);
void RemoveMapObject(int object);

// Gives the units in play standing on the hex, in unit order, stack places 0, 1, 2 ... and the
// count. Does nothing for a hex outside the play area.
void RestackHex(int x, int y);

// True for x or y of 0 or below (so -1, off the map, is outside), x >= gMaxX - 1 or
// y >= gMaxY - 1: the map border and everything beyond it.
bool IsOutsidePlayArea(int x, int y);
