/*
 * Supplies link-time substitutes for functions that the artillery rules call, so those rules can
 * run in a test without the subsystems behind them. The functions are weak symbols, so an ordinary
 * definition of the same function in the link takes precedence. Some append their arguments to the
 * shared record behind Get(), which a test clears before it runs the rules and reads afterwards.
 * Others return a fixed answer or do nothing, while a few touch the real game state because the
 * callers depend on it.
 */
#include "tests/game/rules/artillery_stand_ins.hpp"

#include <cstring>

#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_reactions.hpp"
#include "game/ai/computer_turn.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/forces/unit_sheets.hpp"
#include "game/orders/unit_info_screen.hpp"
#include "game/orders/unit_roster.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/air_missions.hpp"
#include "game/rules/air_strikes.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hex_movement_cost.hpp"

namespace artillery_test {

// The record is built on the first call and lives until exit, so results carry over between tests
// unless SetUp assigns a fresh StandIns{}.
StandIns& Get() {
  static StandIns state;
  return state;
}

}  // namespace artillery_test

// An entry in use at the hex: in-use byte, shown byte, int16 x, int16 y.
__attribute__((weak)) bool IsPriorityHex(int side, int x, int y) {
  // The side indexes gPri directly, so anything but 0 or 1 must stop here.
  if (side < 0 || side > 1) return false;
  for (const auto& entry : gPri[side]) {
    // The coordinates sit in a raw byte array, and memcpy reads them without alignment or aliasing
    // trouble. With byte 0 nonzero and 20 stored at both offsets 2 and 4, the hex (20, 20)
    // matches.
    std::int16_t ex = 0;
    std::int16_t ey = 0;
    std::memcpy(&ex, entry + 2, 2);
    std::memcpy(&ey, entry + 4, 2);
    if (entry[0] != 0 && ex == x && ey == y) return true;
  }
  return false;
}
__attribute__((weak)) void TogglePriorityHex(int) {}
__attribute__((weak)) int GetPriorityHexAllowance(int) {
  return 0;
}
__attribute__((weak)) std::int16_t GetNearestEnemyRange(std::int16_t) {
  return 999;
}
__attribute__((weak)) void PollComputerTurnKeys() {}
// All three air runs append to one list, which keeps their order across kinds but not which
// function was called.
__attribute__((weak)) void FlyAttackRun(std::int16_t unit) {
  artillery_test::Get().air_runs.push_back(unit);
}
__attribute__((weak)) void BombRun(std::int16_t unit) {
  artillery_test::Get().air_runs.push_back(unit);
}
__attribute__((weak)) void FlyGunshipRun(std::int16_t unit) {
  artillery_test::Get().air_runs.push_back(unit);
}
__attribute__((weak)) void TakeEvasiveAction(std::int16_t unit) {
  artillery_test::Get().evasions.push_back(unit);
}
__attribute__((weak)) void CallComputerArtilleryOnHex(int x, int y, int value, int side) {
  artillery_test::Get().computer_artillery.push_back({x, y, value, side});
}
__attribute__((weak)) std::int16_t DemolitionAttack(std::int16_t unit) {
  auto& s = artillery_test::Get();
  s.demolitions.push_back(unit);
  // Only a nonzero demolition_result changes the unit. The range check guards the gUnit write
  // alone: a bad number is still recorded and gets the same answer.
  if (s.demolition_result != 0 && unit >= 0 && unit < kMaxUnits) gUnit[unit].Status = 5;
  return static_cast<std::int16_t>(s.demolition_result);
}

// Fire at units and the movement services the fire order reaches.
__attribute__((weak)) void FireAtMen(std::int16_t, std::int16_t, std::int16_t) {}
__attribute__((weak)) void FireAtVehicle(std::int16_t, std::int16_t, std::int16_t) {}
__attribute__((weak)) void ApplyWireCrossing(int, std::int16_t) {}
__attribute__((weak)) void CreateUnitFromType(std::int16_t, int, int, int) {}
// The object moves at once, with no wait, and the call reports success whatever the hex.
__attribute__((weak)) bool MoveObjectAndWait(int, int object, int x, int y) {
  MoveMapObject(object, x, y);
  return true;
}
__attribute__((weak)) std::int16_t BuildOccupancyMap(int) {
  return gUnitCount;
}
__attribute__((weak)) void ShadeMoveRadius(int) {}
// One answer serves every unit, 0 until a test sets has_arm.
__attribute__((weak)) bool HasAntiRadiationMissile(std::int16_t) {
  return artillery_test::Get().has_arm != 0;
}

// The screens and lists the mission-plotting screen opens.
__attribute__((weak)) bool ShowUnitInfoScreen(int) {
  return false;
}
__attribute__((weak)) void ShadeHexesOutsideArc(int) {}
__attribute__((weak)) std::int16_t AddLandingZoneEntries(std::int16_t, std::uint8_t, std::int16_t,
                                                         std::int16_t) {
  return 0;
}
__attribute__((weak)) std::int16_t AddObservationPassEntries(std::int16_t, std::uint8_t,
                                                             std::int16_t, std::int16_t) {
  return 0;
}
__attribute__((weak)) std::int16_t GetAreaFireRange(std::int16_t, std::int16_t, std::int16_t) {
  return 999;
}

namespace {

// The rules reach these through the computer player's hook table: point it at whichever
// definition the link chose (this stand-in, or the real one where it is linked).
[[maybe_unused]] const bool kComputerHooksInstalled = [] {
  // This runs during static initialisation, before main, so no fixture has to install the hooks.
  gComputerHooks.call_artillery_on_hex = &CallComputerArtilleryOnHex;
  gComputerHooks.has_anti_radiation_missile = &HasAntiRadiationMissile;
  gComputerHooks.nearest_enemy_range = &GetNearestEnemyRange;
  gComputerHooks.poll_turn_keys = &PollComputerTurnKeys;
  return true;
}();

}  // namespace
