// The BUILD screen of the deployment phase: minefields, dragon's teeth, fire trenches and barbed
// wire bought hex by hex with the side's build points in its own half of the map.
#pragma once

// Runs the screen for gActiveSide until Quit or ESC.
void RunBuildScreen();
