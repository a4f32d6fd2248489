// Weak stand-ins for the routines of other subsystems that the battle set-up screen's test reaches
// through the shared globals it writes (the fire code defines gMoveInterrupted).
#include <cstdint>

#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_purchase.hpp"
#include "game/ai/computer_reactions.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/reaction_fire.hpp"
#include "game/shell/main_menu.hpp"

__attribute__((weak)) std::uint8_t gPicklistRoleFlag = 0;
__attribute__((weak)) std::uint8_t gForceBroken[2] = {};

__attribute__((weak)) void CallComputerArtilleryOnHex(int, int, int, int) {}
__attribute__((weak)) std::uint8_t ChooseAmmoKind(std::int16_t, std::int16_t, std::int16_t,
                                                  std::uint8_t*, std::int16_t) {
  return 0;
}
__attribute__((weak)) void FireArtilleryMission(std::int16_t, std::int16_t, std::int16_t,
                                                std::int16_t) {}
__attribute__((weak)) void FireSmokeMission(std::int16_t, std::int16_t, std::int16_t,
                                            std::int16_t) {}
__attribute__((weak)) void FireClusterMission(std::int16_t, std::int16_t, std::int16_t,
                                              std::int16_t) {}
__attribute__((weak)) void FireAtMen(std::int16_t, std::int16_t, std::int16_t) {}
__attribute__((weak)) void FireAtVehicle(std::int16_t, std::int16_t, std::int16_t) {}
__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}
__attribute__((weak)) std::int16_t TryReactionFire(std::int16_t, std::int16_t) {
  return 0;
}
__attribute__((weak)) void BuyComputerForceByPicklist(int, int) {}

namespace {

// The rules reach these through the computer player's hook table: point it at whichever
// definition the link chose (this stand-in, or the real one where it is linked).
[[maybe_unused]] const bool kComputerHooksInstalled = [] {
  gComputerHooks.call_artillery_on_hex = &CallComputerArtilleryOnHex;
  return true;
}();

}  // namespace
