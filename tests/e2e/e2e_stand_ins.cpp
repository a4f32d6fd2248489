// Weak stand-ins of the routines other developers are building now, so that the whole game links
// for the end-to-end tests; the real ones win as soon as they are in the tree. None of them is
// reached by a battle the computer plays for both sides, except the op-fire bookkeeping and the
// leader change, which change nothing on screen.
#include <cstdint>

#include "game/campaign/after_battle.hpp"
#include "game/campaign/leader_change_sheet.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/orders/op_fire_filter.hpp"
#include "game/rules/reaction_fire.hpp"

__attribute__((weak)) void RecordFireReceived(std::int16_t, std::int16_t, std::int16_t,
                                              std::int16_t) {}
__attribute__((weak)) void RefreshUnitRangesAndFlags() {}
__attribute__((weak)) std::uint8_t RunBuyUnitsScreen(std::int16_t) {
  return 0;
}
__attribute__((weak)) void RunEncyclopaedia() {}
__attribute__((weak)) void RunOpFireFilterScreen(int) {}
__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}
