// The WAY-POINTS screen of a formation and the drawing of a side's routes.
#pragma once

#include <cstdint>

// Sets the formation's route on the map, point by point.
void RunWaypointScreen(int formation);
// Centres the map on (x, y) and draws the routes of the formation's side, the formation's own in
// colour 14; the index at which its next point goes (0..124).
std::int16_t DrawFormationWaypoints(int x, int y, int formation);
