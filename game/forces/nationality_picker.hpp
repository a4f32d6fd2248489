// The PLAYER NATIONALITY screen: a grid of flag buttons of the nations that exist at the
// scenario's date; a click writes the nation into the side's nation byte at once.
#pragma once

#include <functional>

#include "game/shell/menus.hpp"

// The nation a flag button chooses (the date decides button 71); -1 for an id of no flag.
int NationOfFlagButton(int id);
// True when the flag button is shown at the scenario's date.
bool IsFlagButtonShown(int id);
// The nation of a flag button whatever the date; -1 for an id of no flag.
int NationOfFlagCell(int id);
// Adds to gScreenMenu the flag buttons shown at the scenario's date, with their tool-tips.
void AddFlagGridButtons(ShapeHandle sheet);
// The same for the cells that `shown` accepts; it is given the button id and the cell's window
// (first month and year, last month and year; a cell without a window spans 1/46 .. 12/255).
using FlagCellTest =
    std::function<bool(int id, int first_month, int first_year, int last_month, int last_year)>;
void AddFlagGridButtons(ShapeHandle sheet, const FlagCellTest& shown);
// Runs the screen for side 0 or 1; returns the side's nation when it closes (the one it had on
// entry after EXIT).
int PickPlayerNationality(int side);
