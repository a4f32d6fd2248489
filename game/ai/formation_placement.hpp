// The formation placement round the map cursor that the deployment screen and the computer's
// automatic deployment share (formation_placement.cpp); the orders' deployment header includes
// this one.
#pragma once

namespace placement {
// The move kind of the unit's class.
int Mobility(int unit);
// 1 when the side (0 or 1) deploys from the map's far edge, else 0.
int EdgeOf(int side);
}  // namespace placement

// Places the formation's eligible members round the map cursor.
void DeployFormationAroundCursor(int formation);
// A defender's infantry formation in a line round the map cursor; true when it placed it.
bool DeployInfantryLine(int formation);
