// Stand-ins for the movement step's services of other subsystems (hex cost and direction, the
// occupancy map, unit creation, blasts and smoke, the computer's artillery calls, flags).
#include "tests/game/rules/move_test_stand_ins.hpp"

#include <cstdlib>

#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_reactions.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/hex_moves.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/nation_flags.hpp"
#include "game/forces/leaders.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/rules/blast_damage.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/turn_flow.hpp"
#include "game/rules/unit_creation.hpp"
#include "game/shell/move_animation.hpp"

namespace move_test {

// The state is created on first use and never deleted, so it can be reached during static
// initialisation and is still there while other statics are destroyed at exit.
StandIns& Get() {
  static StandIns* state = new StandIns();
  return *state;
}

// Empties every call log, gives each hex the same move cost and sets demolitions to answer 1. A
// test that wants a dearer hex or another answer must set it after this call. Being weak, the
// function gives way to a test's own definition.
__attribute__((weak)) void Reset(std::int16_t cost) {
  StandIns& s = Get();
  s.wire_crossings.clear();
  s.artillery_calls.clear();
  s.smoke.clear();
  s.men_killed.clear();
  s.blasts.clear();
  s.created_types.clear();
  s.demolitions.clear();
  s.demolition_result = 1;
  for (auto& column : s.cost) {
    for (auto& c : column) c = cost;
  }
}

}  // namespace move_test

__attribute__((weak)) std::int16_t GetHexMoveCost(int x, int y, std::int16_t, int) {
  // Has to come before the lookup, since x and y index the cost table directly. The limits are
  // exclusive: x equal to gMaxX already costs 19999.
  if (x < 0 || y < 0 || x >= gMaxX || y >= gMaxY) return 19999;
  return move_test::Get().cost[x][y];
}

__attribute__((weak)) void ApplyWireCrossing(int, std::int16_t unit) {
  move_test::Get().wire_crossings.push_back(unit);
}

__attribute__((weak)) int GetDirectionToHex(int x0, int y0, int x1, int y1) {
  // Steps one hex in each of the six directions and returns the one that lands on the goal, so
  // neighbours get an exact answer. A goal farther away, or the starting hex itself, falls through
  // to the general direction routine.
  for (int d = 0; d < 6; ++d) {
    int x = 0;
    int y = 0;
    StepHex(d, 1, x0, y0, &x, &y);
    if (x == x1 && y == y1) return d;
  }
  return GetHexDirection(nullptr, x0, y0, x1, y1);
}

__attribute__((weak)) void BuildOccupancyMap(std::int16_t) {
  // Cleared first because the loop below adds to the counts; without this, a second call would
  // count units twice.
  for (auto& column : gOccupancy) {
    for (auto& c : column) c = 0;
  }
  for (int u = 0; u < gUnitCount; ++u) {
    const int x = gLoc[u].X;
    const int y = gLoc[u].Y;
    // Counts units rather than marking hexes, so two units in one hex give 2. The test for the
    // play area keeps positions such as -1 from indexing the grid.
    if (!IsOutsidePlayArea(x, y)) ++gOccupancy[x][y];
  }
}

__attribute__((weak)) int CreateUnitFromType(int unit, int type, int side, int) {
  // Logs the type, then fills the caller's slot with a one-man unit of speed 4. The location
  // record is left alone, and gUnitCount is returned without being raised.
  move_test::Get().created_types.push_back(type);
  UnitRec& u = gUnit[unit];
  u.InPlay = 1;
  u.Side = static_cast<std::uint8_t>(side);
  u.OobType = static_cast<std::uint16_t>(type);
  u.Men = 1;
  u.Speed = 4;
  u.SwimSpeed = 4;
  u.MoveClass = 5;
  // Both links are set to -1 because 0 is itself a unit index.
  u.CarriedBy = -1;
  u.FirstPassenger = -1;
  return gUnitCount;
}

__attribute__((weak)) bool MoveObjectAndWait(int, int object, int x, int y) {
  // The object is moved at once, with no animation to wait for.
  MoveMapObject(object, x, y);
  return true;
}

__attribute__((weak)) void CallComputerArtilleryOnHex(int x, int y, int value, int side) {
  move_test::Get().artillery_calls.push_back({x, y, value, side});
}

__attribute__((weak)) void AddSmokeToHex(int x, int y, int amount) {
  // The log entry has four values; smoke has no side, so the last is filled with 0, as it is for
  // men killed and blasts.
  move_test::Get().smoke.push_back({x, y, amount, 0});
}

__attribute__((weak)) void KillMenInHex(int x, int y, int amount) {
  move_test::Get().men_killed.push_back({x, y, amount, 0});
}

__attribute__((weak)) void DamageHexByBlast(int x, int y, int strength) {
  move_test::Get().blasts.push_back({x, y, strength, 0});
}

__attribute__((weak)) void SpreadSuppression(int) {}

__attribute__((weak)) std::int16_t DemolitionAttack(std::int16_t charge) {
  // Logs the charge before answering with the result the test has set, so an attack is recorded
  // whatever its outcome.
  move_test::Get().demolitions.push_back(charge);
  return static_cast<std::int16_t>(move_test::Get().demolition_result);
}

__attribute__((weak)) std::int16_t BailOutCrew(std::int16_t, int, int) {
  return -1;
}

__attribute__((weak)) int GetNationFlagIcon(int nation, int icon_set) {
  // Gives a number a test can predict: nation 3 with icon set 2 yields 32.
  return nation * 10 + icon_set;
}

// Reached through the unloading of passengers and the leader hand-over.
__attribute__((weak)) void ResolveHitOnMen(std::int16_t, int, int, int, std::int16_t) {}
__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}
__attribute__((weak)) int CreateLeaderForUnit(int, int, int, std::int16_t) {
  return -1;
}

// The reach display, reached through the map services.
__attribute__((weak)) void ShadeMoveRadius(int) {}

namespace {

// The rules reach these through the computer player's hook table: point it at whichever
// definition the link chose (this stand-in, or the real one where it is linked).
[[maybe_unused]] const bool kComputerHooksInstalled = [] {
  // Runs while the constant is being initialised, before any test body, so no test needs to
  // install the hook itself.
  gComputerHooks.call_artillery_on_hex = &CallComputerArtilleryOnHex;
  return true;
}();

}  // namespace
