// The deployment phase screen that the set-up screens open (BUY UNITS, the scenario editor). The
// orders interface defines it; its deployment header includes this one.
#pragma once

// Runs the DEPLOY screen for side 0 or 1, or the map view for side 2, until Quit.
void RunDeploymentPhase(int side);
