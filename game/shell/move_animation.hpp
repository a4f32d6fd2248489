// The animated move of a map object.
#pragma once

// Moves the map object to (x, y), puts the map cursor there and waits the unit-move delay.
bool MoveObjectAndWait(int unused, int object, int x, int y);
