// The unit panel of the orders screens (the side panel's picture of the selected unit). Defined by
// the orders screens.
#pragma once

// Redraws the unit panel for the unit.
void DrawUnitPanel(int unit);
// The turn line under the map (turn, length, side).
void DrawTurnStatusLine();
// Shades the hexes the unit cannot see (outside its arc and range).
void ShadeHexesOutsideArc(int unit);
