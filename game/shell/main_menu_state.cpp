// The state the main menu shares with the screens. Kept apart from the menu itself so that a
// screen reading it does not pull the whole menu, and the battle behind it, into a program.
#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "game/shell/main_menu.hpp"

std::int16_t gComputerSide = 2;
std::uint8_t gForceBroken[2] = {};
std::uint8_t gShowAllObjects = 0;
std::int16_t gCurrentSaveSlot = -1;

void RollMechBytes() {
  gMech = 0;
  auto* bytes = reinterpret_cast<std::uint8_t*>(&gMech);
  for (int side = 0; side < 2; ++side) bytes[side] = RandomBelow(99) > 20 ? 1 : 0;
}
