// Weak stand-ins for the routines of other subsystems that the fire and damage code calls: the
// computer's artillery call, the close assault and the op-fire filter. Each notes its calls.
#include "tests/game/rules/fire_damage_stand_ins.hpp"

#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_purchase.hpp"
#include "game/ai/computer_reactions.hpp"
#include "game/data/map_objects.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/close_assault.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/reaction_fire.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/unit_creation.hpp"
#include "game/shell/move_animation.hpp"

namespace fire_damage_stand_ins {

Calls& Get() {
  static Calls calls;
  return calls;
}

}  // namespace fire_damage_stand_ins

__attribute__((weak)) void CallComputerArtilleryOnHex(int x, int y, int value, int side) {
  fire_damage_stand_ins::Get().artillery.push_back({x, y, value, side});
}

__attribute__((weak)) void ResolveInfantryAssault(std::int16_t attacker, std::int16_t defender,
                                                  int mode) {
  fire_damage_stand_ins::Get().assaults.push_back({attacker, defender, mode, 0});
}

__attribute__((weak)) void RecordFireReceived(std::int16_t target, std::int16_t firer,
                                              std::int16_t range, std::int16_t weapon) {
  fire_damage_stand_ins::Get().fire_received.push_back({target, firer, range, weapon});
}

// The spotting pass after a long missile flight; the real pass would bring the reaction and
// smoke code into the fire-order tests.
__attribute__((weak)) void UpdateSpotting(std::int16_t unit, int mode, int) {
  fire_damage_stand_ins::Get().spotting.push_back({unit, mode, 0, 0});
}

// The missions a fire order hands hex targets to.
__attribute__((weak)) void FireArtilleryMission(std::int16_t, std::int16_t, std::int16_t,
                                                std::int16_t) {}
__attribute__((weak)) void FireSmokeMission(std::int16_t, std::int16_t, std::int16_t,
                                            std::int16_t) {}
__attribute__((weak)) void FireClusterMission(std::int16_t, std::int16_t, std::int16_t,
                                              std::int16_t) {}
__attribute__((weak)) void ApplyBlastNearHex(int, int, std::int16_t) {}
__attribute__((weak)) std::int16_t TryReactionFire(std::int16_t, std::int16_t) {
  return 0;
}

// Reached through a unit pulling back or evading (the movement step) and through the leader
// hand-over of a destroyed unit.
__attribute__((weak)) void ApplyWireCrossing(int, std::int16_t) {}
__attribute__((weak)) void BuildOccupancyMap(std::int16_t) {}
__attribute__((weak)) int CreateUnitFromType(int, int, int, int) {
  return 0;
}
__attribute__((weak)) void ShadeMoveRadius(int) {}
__attribute__((weak)) bool MoveObjectAndWait(int, int object, int x, int y) {
  MoveMapObject(object, x, y);
  return true;
}
__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}
__attribute__((weak)) std::uint8_t gPicklistRoleFlag = 0;

namespace {

// The rules reach these through the computer player's hook table: point it at whichever
// definition the link chose (this stand-in, or the real one where it is linked).
[[maybe_unused]] const bool kComputerHooksInstalled = [] {
  gComputerHooks.call_artillery_on_hex = &CallComputerArtilleryOnHex;
  return true;
}();

}  // namespace
