// Stand-ins for the screens of other developers that the orders, deployment and HQ screens open,
// and for the campaign sheets of the post-battle experience pass. Each counts its calls.
#include "tests/game/orders/orders_screens_stand_ins.hpp"

#include "game/data/globals.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/orders/after_battle.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/retreat_moves.hpp"
#include "game/rules/unit_selection.hpp"

namespace orders_screens_stand_ins {
Calls gCalls;
void Reset() {
  gCalls = Calls{};
}
}  // namespace orders_screens_stand_ins

using orders_screens_stand_ins::gCalls;

__attribute__((weak)) void ShowPbemSecurityBanner(bool wait) {
  ++(wait ? gCalls.banner_waits : gCalls.banners);
}
__attribute__((weak)) void RunEncyclopaedia() {
  ++gCalls.encyclopaedia;
}
__attribute__((weak)) void RunRallyHexScreen(std::int16_t& unit) {
  ++gCalls.rally_hex;
  if (gCalls.rally_hex_result >= 0) unit = static_cast<std::int16_t>(gCalls.rally_hex_result);
}
__attribute__((weak)) void ShowUnitImprovesSheet(std::int16_t unit) {
  gCalls.improved.push_back(unit);
}
__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t leader, std::int16_t, std::int16_t,
                                                 int kind) {
  gCalls.leader_sheets.push_back({leader, kind});
}
__attribute__((weak)) void RefreshUnitRangesAndFlags() {
  ++gCalls.refreshes;
}
__attribute__((weak)) void RunChangeUnitMenu(int unit) {
  gCalls.changed_units.push_back(unit);
  if (unit >= 0 && unit < 1000) {
    gUnit[unit].Experience = 1;  // the new type's ratings, which the editor puts back
    gUnit[unit].Morale = 1;
  }
}
__attribute__((weak)) void RunOpFireFilterScreen(int) {}
