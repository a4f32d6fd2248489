/*
 * Builds a known battlefield for the rules tests and answers for game services that they reach but
 * do not test. A test calls ResetBattlefield first, since it wipes the game tables, and then
 * PlaceUnit for its units. Get holds the one shared state, through which a test chooses an answer
 * and reads back the recorded calls. The functions at the end are weak, so a normal definition
 * linked into the same program takes their place.
 */
#include "tests/game/rules/rules_test_support.hpp"

#include <algorithm>
#include <cstring>

#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/undo_move.hpp"
#include "game/forces/leaders.hpp"
#include "game/orders/deployment.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/rules/reaction_fire.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/main_menu.hpp"
#include "tests/game/rules/blast_test_stand_ins.hpp"

namespace rules_test {

StandIns& Get() {
  static StandIns state;
  return state;
}

void ResetBattlefield() {
  Get() = StandIns{};
  // Units destroyed by the rules are recorded by the fire-resolution stand-ins.
  blast_test::Get() = blast_test::StandIns{};
  blast_test::Get().on_destroy = [](int unit) {
    Get().destroyed.push_back(static_cast<std::int16_t>(unit));
  };
  ResetGameGlobals();
  // Filling with 0xFF makes the 16-bit coordinates -1, so objects that were not placed are off the
  // map. The loop then puts back the fields that must be 0.
  std::memset(static_cast<void*>(gLoc), 0xFF, sizeof gLoc);
  for (auto& loc : gLoc) {
    loc.Hidden = 0;
    loc.Altitude = 0;
    loc.Owner = 0;
  }
  gMaxX = 40;
  gMaxY = 40;
  gScenario.Visibility = 20;
  gScenario.CurrentTurn = 2;
  gPref[20] = gPref[21] = 100;
  gPref[35] = 1;
  gDeploying = 0;
  gSpottingBusy = 0;
  gUndoMove = UndoMoveRec{-1, 0, 0, 0, 0, 0, 0, 0};
  // Side 2 matches neither side 0 nor side 1.
  gComputerSide = 2;
}

void PlaceUnit(int unit, int side, int unit_class, int x, int y) {
  UnitRec& u = gUnit[unit];
  u = UnitRec{};
  u.InPlay = 1;
  u.Side = static_cast<std::uint8_t>(side);
  u.UnitClass = static_cast<std::uint8_t>(unit_class);
  u.Men = 5;
  u.Experience = 70;
  u.UnitSize = 3;
  u.CarriedBy = -1;
  u.FirstPassenger = -1;
  u.FormationIndex = static_cast<std::int16_t>(side);
  for (int object : {unit, 2221 + unit, 4221 + unit}) {
    LocRec& loc = gLoc[object];
    loc.X = static_cast<std::int16_t>(x);
    loc.Y = static_cast<std::int16_t>(y);
    loc.Hidden = 1;
    loc.Owner = static_cast<std::int16_t>(side);
    loc.Altitude = 0;
    loc.SecondSprite = -1;
  }
  // The count only grows, so units may be placed in any order.
  gUnitCount = static_cast<std::int16_t>(std::max<int>(gUnitCount, unit + 1));
}

}  // namespace rules_test

__attribute__((weak)) std::int16_t TryReactionFire(std::int16_t observer, std::int16_t target) {
  auto& state = rules_test::Get();
  state.reactions.emplace_back(observer, target);
  // The call is recorded before the answer is chosen, so it is listed even when no function is set
  // and the result is 0.
  return state.reaction_fire ? state.reaction_fire(observer, target) : 0;
}

// Destroying a unit hands its leadership on: the leader sheets, new leaders and flag markers are
// built later.
__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}
__attribute__((weak)) int CreateLeaderForUnit(int, int, int, std::int16_t unit) {
  if (unit >= 0 && unit < kMaxLeaders) gLeader[unit].LeaderInUse = 1;
  return unit;
}
__attribute__((weak)) void RefreshUnitFlagMarkers() {}
