// The state the main menu shares with the screens. Kept apart from the menu itself so that a
// screen reading it does not pull the whole menu, and the battle behind it, into a program.
#include "game/data/globals.hpp"
#include "game/shell/main_menu.hpp"

std::int16_t gComputerSide = 2;
std::uint8_t gForceBroken[2] = {};
std::uint8_t gShowAllObjects = 0;
std::int16_t gCurrentSaveSlot = -1;
