// The overview map: the whole battlefield at one pixel per hex, shown through a 100 x 80 window
// in the overview box (pane 7); a click there recentres the map.
#pragma once

#include <cstdint>

extern std::uint8_t gOverviewStale;
// Set once the game state has been initialised; the overview draws nothing before.
extern std::uint8_t gGameStateInitialised;

// The colour of one hex on the overview.
int OverviewHexColour(int x, int y);
void DrawOverviewMap(int side, int present);
void RequestOverviewRedraw();
// Moves the overview window for a click at (rx, ry) in the box: up or down 20 rows near the top or
// bottom edge, 40 columns left near the left edge (never right), kept within the map.
void MoveOverviewWindowForClick(int rx, int ry);
bool HandleOverviewClick(int side, int setCursor);
