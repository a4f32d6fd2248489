// Stand-ins for the routines of subsystems not built yet that the computer's purchase and
// deployment call.
#include <cstdint>

#include "game/ai/computer_artillery.hpp"
#include "game/ai/hex_path.hpp"
#include "game/data/map_objects.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/forces/unit_creation.hpp"
#include "game/orders/hex_movement_cost.hpp"
#include "game/orders/occupancy_map.hpp"
#include "game/rules/reaction_fire.hpp"
#include "game/shell/battle_setup.hpp"
#include "game/shell/move_animation.hpp"

// The shell's purchase of the side's HQ formation.
__attribute__((weak)) void BuyComputerForces(std::int16_t side) {
  ComputeOobFormationCost(1, side);
  BuyOobFormation(side, 1);
}

// The battle flow's broken-force bytes, which the purchase wrapper clears.
__attribute__((weak)) std::uint8_t gForceBroken[2] = {};

// The campaign's leader change sheet, shown when a leader hands over.
__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}

// Movement services the transport and movement rules reach.
__attribute__((weak)) void ApplyWireCrossing(int, std::int16_t) {}
__attribute__((weak)) void ShadeMoveRadius(int) {}
__attribute__((weak)) std::int16_t BuildOccupancyMap(int side) {
  BuildOccupancyMap(static_cast<std::int16_t>(side));
  return 0;
}
__attribute__((weak)) bool MoveObjectAndWait(int, int object, int x, int y) {
  MoveMapObject(object, x, y);
  return true;
}
__attribute__((weak)) void CallComputerArtilleryOnHex(int, int, int, int) {}
__attribute__((weak)) std::int16_t TryReactionFire(std::int16_t, std::int16_t) {
  return -1;
}
__attribute__((weak)) void CreateUnitFromType(std::int16_t unit, int oob_type, int side, int flag) {
  CreateUnitFromType(static_cast<int>(unit), oob_type, side, flag);
}
