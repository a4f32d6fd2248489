// Unit movements outside the player's move orders: a vehicle backing away from the enemy, a
// beaten unit walking back toward a hex (and off the map at its edge), and the marker of a
// formation's rally hex.
#pragma once

#include <cstdint>

// Backs a vehicle one hex away from the way it faces, keeping its heading.
void ReverseUnit(std::int16_t unit, std::int16_t side, int show);
// Walks a retreating or routed unit toward (x, y) along a path; at the map's edge it leaves.
void RetreatUnitTowardHex(std::int16_t unit, int x, int y);
// Shows the rally marker on (x, y) for the unit's side; x or y below 1 removes it.
void PlaceRallyMarker(std::int16_t unit, int x, int y);
// The SET RALLY POINT screen from the unit's formation; on return the unit is the HQ of the
// formation last shown, and gSelectedUnit holds it too.
void RunRallyHexScreen(std::int16_t& unit);
