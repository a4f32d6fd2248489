// The companion markers of the units on the map (flag, mission and dug-in markers) and the
// entrenchment of a side's units before the battle.
#pragma once

#include <cstdint>

#include "game/data/flag_markers.hpp"

// Places the mission marker (map object 3221 + unit) of every bombarding unit of the active side
// on its target hex and marks the side's priority hexes shown.
void ShowMissionMarkers();
// Takes every mission marker off the map and marks the active side's priority hexes not shown.
void HideMissionMarkers();
// Digs in the side's eligible units at turn 0 and marks the hexes under them.
void EntrenchSideUnits(std::int16_t side);
