// Stand-ins for the routines of other subsystems that the player's turn screens reach.
#include <cstdint>

#include "game/ai/auto_deploy.hpp"
#include "game/ai/computer_reactions.hpp"
#include "game/ai/landing_craft.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/data/globals.hpp"
#include "game/orders/mission_plot.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/mission_plotting.hpp"
#include "game/rules/rally.hpp"

__attribute__((weak)) void BuyLandingCraft(int) {}
__attribute__((weak)) void AutoDeploySide(int) {}
__attribute__((weak)) std::int16_t FindNearestVisibleEnemy(std::int16_t, std::int16_t*) {
  return 99;
}
__attribute__((weak)) std::int16_t RunMissionPlotScreen(std::int16_t, std::int16_t) {
  return 2000;
}
__attribute__((weak)) bool AttemptRally(std::int16_t, int) {
  return false;
}

// Routines the movement step and the screens reach that are not built yet.
__attribute__((weak)) void CallComputerArtilleryOnHex(int, int, int, int) {}
__attribute__((weak)) void CreateUnitFromType(std::int16_t, int, int, int) {}
__attribute__((weak)) bool MoveObjectAndWait(int, int, int, int) {
  return true;
}
// The movement step's name for the occupancy count.
__attribute__((weak)) std::int16_t BuildOccupancyMap(int side) {
  BuildOccupancyMap(static_cast<std::int16_t>(side));
  return gUnitCount;
}
__attribute__((weak)) void ApplyWireCrossing(int, std::int16_t) {}
__attribute__((weak)) void RemoveBridges() {}
__attribute__((weak)) std::uint8_t gForceBroken[2];
__attribute__((weak)) void ResetOpFireFilter(int) {}
__attribute__((weak)) void RunOpFireFilterScreen(int) {}
__attribute__((weak)) void ApplyTakeCover(std::int16_t unit, int hide) {
  if (unit < 0 || unit >= kMaxUnits) return;
  gUnit[unit].Target = -1;
  if (hide != 0) gLoc[unit].Hidden = 1;
}
__attribute__((weak)) void ShowUnitDataSheetAndWait(int, int) {}
__attribute__((weak)) std::int16_t ClassifyBuildingGraphic(int, int) {
  return 0;
}
__attribute__((weak)) std::int16_t GetAreaFireRange(std::int16_t, std::int16_t, std::int16_t) {
  return 999;
}

namespace {

// The rules reach these through the computer player's hook table: point it at whichever
// definition the link chose (this stand-in, or the real one where it is linked).
[[maybe_unused]] const bool kComputerHooksInstalled = [] {
  gComputerHooks.call_artillery_on_hex = &CallComputerArtilleryOnHex;
  gComputerHooks.nearest_visible_enemy = &FindNearestVisibleEnemy;
  return true;
}();

}  // namespace
