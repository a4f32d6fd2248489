// Weak stand-ins for the routines the reaction-fire and end-of-turn tests reach that other
// developers build: the penetration test of the fire resolution and the close assault.
#include "tests/game/rules/turnend_stand_ins.hpp"

#include <algorithm>
#include <string>

#include "game/ai/computer_reactions.hpp"
#include "game/ai/computer_turn.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/data/globals.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/air_missions.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/close_assault.hpp"
#include "game/rules/demolitions.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/parachute_landings.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/main_menu.hpp"

namespace turnend_stand_ins {

State& Get() {
  static State state;
  return state;
}

}  // namespace turnend_stand_ins

__attribute__((weak)) std::uint8_t CanPenetrateArmour(std::int16_t, std::int16_t, int, std::int16_t,
                                                      std::int16_t) {
  return turnend_stand_ins::Get().penetrates;
}

__attribute__((weak)) void ResolveInfantryAssault(std::int16_t attacker, std::int16_t defender,
                                                  int) {
  turnend_stand_ins::Get().assaults.emplace_back(attacker, defender);
}

namespace {

void Step(const char* name, int side) {
  turnend_stand_ins::Get().steps.push_back(std::string(name) + " " + std::to_string(side));
}

// The nearest enemy in play, Ready or Pinned, not a demolition charge; only visible ones when
// asked. 999 when none.
std::int16_t Nearest(std::int16_t unit, bool visible_only, std::int16_t* enemy) {
  if (enemy != nullptr) *enemy = -1;
  if (unit < 0 || unit >= std::min<int>(gUnitCount, kMaxUnits)) return 999;
  int best = 999;
  for (int i = 0; i < std::min<int>(gUnitCount, kMaxUnits); ++i) {
    const UnitRec& e = gUnit[i];
    if (e.InPlay == 0 || e.OffMapUnit != 0 || e.Status >= 2 || gLoc[i].Owner == gLoc[unit].Owner) {
      continue;
    }
    if (visible_only ? gLoc[i].Hidden == 1 : e.UnitClass == 134) continue;
    const int d = GetRangeBetweenUnits(unit, static_cast<std::int16_t>(i));
    if (d < best) {
      best = d;
      if (enemy != nullptr) *enemy = static_cast<std::int16_t>(i);
    }
  }
  return static_cast<std::int16_t>(best);
}

}  // namespace

__attribute__((weak)) std::int16_t GetNearestEnemyRange(std::int16_t unit) {
  return Nearest(unit, false, nullptr);
}
__attribute__((weak)) std::int16_t FindNearestVisibleEnemy(std::int16_t unit, std::int16_t* enemy) {
  return Nearest(unit, true, enemy);
}
__attribute__((weak)) void PollComputerTurnKeys() {}
__attribute__((weak)) void ResolveAirLandings(std::int16_t side) {
  Step("air landings", side);
}
__attribute__((weak)) void ResolveParachuteLandings(std::int16_t side) {
  Step("parachutes", side);
}
__attribute__((weak)) void RunBombardmentPhase(std::int16_t side) {
  Step("bombardment", side);
}
__attribute__((weak)) void FireCounterBattery(std::int16_t side) {
  Step("counter-battery", side);
}
__attribute__((weak)) void ClearDemolitionCharges(std::int16_t side) {
  Step("charges cleared", side);
}
__attribute__((weak)) void DetectMinesAndCharges(std::int16_t) {}
__attribute__((weak)) int ResetSideShotCounters(int side) {
  Step("shot counters", side);
  return 0;
}
// Set by the battle-continuation test of the battle flow.
__attribute__((weak)) std::uint8_t gForceBroken[2] = {};

__attribute__((weak)) void DisperseOrSurrender(std::int16_t unit, std::int16_t, int) {
  turnend_stand_ins::Get().dispersed.push_back(unit);
}
__attribute__((weak)) void RollBailOut(std::int16_t vehicle, int) {
  turnend_stand_ins::Get().bail_outs.push_back(vehicle);
}

namespace {

// The rules reach these through the computer player's hook table: point it at whichever
// definition the link chose (this stand-in, or the real one where it is linked).
[[maybe_unused]] const bool kComputerHooksInstalled = [] {
  gComputerHooks.nearest_enemy_range = &GetNearestEnemyRange;
  gComputerHooks.nearest_visible_enemy = &FindNearestVisibleEnemy;
  gComputerHooks.poll_turn_keys = &PollComputerTurnKeys;
  return true;
}();

}  // namespace
