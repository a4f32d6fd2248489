// The computer's automatic deployment of one side before the first turn: formation by formation
// round a target hex chosen from the mission and the HQ's class, then refinement, transports,
// obstacles, fire plans and reserves. Also what a human player's AUTO DEPLOY does.
#pragma once

#include <cstdint>

void AutoDeploySide(int side);
// Places up to ten members of the formation round the map cursor.
void DeployFormationAtCursor(int formation, int edge, int front_row, int mission, int nation);
// Places the formation in a flank or rear zone of its own (flank mode 1 never takes the rear).
void DeployFormationInZone(int formation, int flank_mode);
