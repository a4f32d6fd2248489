// The formation placement round the map cursor that the deployment screen and the computer's
// automatic deployment share. The orders interface defines it; its deployment header includes
// this one.
#pragma once

// Places the formation's eligible members round the map cursor.
void DeployFormationAroundCursor(int formation);
