// Map objects and the stacking of units in a hex, and the play-area test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Moves map object 0..31999 to (x, y); (-1, -1) takes it off the map. Restacks the new and the
// old hex and records the move. A unit's own object that is Routed or better takes its flag
// marker along, and a helicopter's altitude follows.
void MoveMapObject(int object, int x, int y);
void RemoveMapObject(int object);
// MoveMapObject in two halves, for a run of moves that changes no unit's hex or play (markers):
// the first puts the object on (x, y) without restacking, the second records the move (and takes
// a unit's flag marker along). The caller restacks the hexes afterwards (StackedHexes).
void MoveMapObjectUnstacked(int object, int x, int y);
void FinishMapObjectMove(int object);

// The hexes a run of moves left to restack: Restack gives them what RestackHex would, in one
// pass over the units. The units' hexes and play must not change between the moves and Restack.
class StackedHexes {
 public:
  StackedHexes();
  // Hexes outside the play area are not restacked, as with RestackHex.
  void Add(int x, int y);
  void Restack();

 private:
  std::vector<int> count_;  // per hex: -1 not added, else the units counted on it
  std::vector<int> place_;  // per hex added: the next stack place
  std::vector<std::size_t> hexes_;
};

// Gives the units in play standing on the hex, in unit order, stack places 0, 1, 2 ... and the
// count. Does nothing for a hex outside the play area.
void RestackHex(int x, int y);

// True for x or y of 0 or below (so -1, off the map, is outside), x >= gMaxX - 1 or
// y >= gMaxY - 1: the map border and everything beyond it.
bool IsOutsidePlayArea(int x, int y);
