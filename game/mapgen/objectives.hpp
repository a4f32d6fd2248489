// Victory objectives of a generated battle and the computer's priority hexes. Every battle has 21
// objectives (x, y, value, owner in the scenario header; 222 = not placed); the placement takes
// one of three patterns by the sides' missions and the configured scatter chance.
#pragma once

// The victory-point bonus of the map's height (0 for a height that is not a multiple of 10).
int ObjectiveSizeBonus();
// Empties both sides' ten priority-hex slots.
void ClearPriorityHexes();
// True when an objective may not stand on the hex (water, impassable, a building, or off the map).
bool IsUnsuitableObjectiveHex(int x, int y);

// Places the 21 objectives and empties gPri.
void PlaceVictoryObjectives();
// The meeting-engagement placement (both sides advancing).
void PlaceMeetingObjectives();
// The scattered placement of an attack/defence battle.
void ScatterObjectivesAlongLine();
