// The weapons and ammunition sheet of an OOB unit type, drawn from the loaded OOB image.
#pragma once

#include <cstdint>

// The sheet's origin on the current pane, set by the calling screen.
extern std::int16_t gTypePanelX;
extern std::int16_t gTypePanelY;

// Draws into the current pane the WEAPONS / AMMO sheet of an OOB unit type of the loaded OOB.
// side -1 prints the plain OOB cost, otherwise the cost rated for that side; in the
// encyclopaedia layout (gInEncyclopaedia) flag draws the ammunition header in ink 10, else 13.
void ShowUnitWeaponsScreen(int type, int side, int flag);
// The shorter sheet of an aircraft type in the purchase layout.
void ShowAircraftTypePanel(int type);
// The hover line's service: the sheet of the type on the pane, in the purchase layout.
void ShowUnitWeaponsOnPane(int pane, int type);
