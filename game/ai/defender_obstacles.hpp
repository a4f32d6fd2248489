// Obstacles a computer side lays at deployment: a defender's barbed wire, minefield belts, mines
// and dragon's teeth on bridges, roads and round the objectives (out of the mine batches it
// bought), and the demolition charges of any side. Nothing is ever laid outside the play area or
// on a victory objective.
#pragma once

#include <cstdint>

// True when a field obstacle may be placed on the hex (also the BUILD screen's test).
bool IsClearPlacementHex(int x, int y);
// The first map object of slots first..end-1 standing on the hex (found true), else the last free
// slot of the range (found false); -1 when neither exists.
int FindObstacleSlot(int first, int end, int x, int y, bool* found);
// Puts a wire object on the hex for gActiveSide; false when the hex holds wire or a minefield or
// every obstacle slot is taken.
bool PlaceWireAt(int x, int y);
bool TryPlaceWire(int x, int y);
void LayWireLines(int side, int count, int edge);
// Spends gMineBuy2 of gActiveSide on wire, belts, bridges, roads, objectives and a trail.
void LayDefenderObstacles();

// Demolition charges (class 134) of the side: some on crossings, the rest near the centre.
void PlaceDemolitionCharges(int side);
bool TryPlaceChargeAtCrossing(int unit, int x, int y);
void PlaceChargeAtRandom(int unit);
bool IsChargeAtHex(int unit, int x, int y);
