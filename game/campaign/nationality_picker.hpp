// The PLAYER NATIONALITY screen: a grid of flag buttons of the nations that exist at the
// scenario's date; a click writes the nation into the side's nation byte at once.
#pragma once

#include "game/shell/menus.hpp"

// The nation a flag button chooses (the date decides button 71); -1 for an id of no flag.
int NationOfFlagButton(int id);
// True when the flag button is shown at the scenario's date.
bool IsFlagButtonShown(int id);
// Adds to gScreenMenu the flag buttons shown at the scenario's date, with their tool-tips.
void AddFlagGridButtons(ShapeHandle sheet);
// Runs the screen for side 0 or 1; returns the side's nation when it closes (the one it had on
// entry after EXIT).
int PickPlayerNationality(int side);
