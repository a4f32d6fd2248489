// The unit panel of the orders screens (the side panel's picture of the selected unit). Defined by
// the orders screens.
#pragma once

// Redraws the unit panel for the unit.
void DrawUnitPanel(int unit);
