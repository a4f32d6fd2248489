// Stand-ins for services of other subsystems that the orders tests reach.
#include "game/data/globals.hpp"
#include "game/data/nation_flags.hpp"
#include "game/rules/hex_movement_cost.hpp"

// Flag icon numbers that show the nation and the icon set.
__attribute__((weak)) int GetNationFlagIcon(int nation, int icon_set) {
  return nation * 10 + icon_set;
}

// The reach display of the hex movement cost.
__attribute__((weak)) void ShadeMoveRadius(int unit) {
  gBlock[1][1].Shade = static_cast<std::uint8_t>(unit + 1);
}
