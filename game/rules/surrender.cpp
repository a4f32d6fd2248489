// Surrender of routed units pressed close by the enemy.
#include "game/rules/surrender.hpp"

#include <cstdio>

#include "game/data/globals.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/computer_services.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/waits.hpp"

namespace {

// Units of this class neither surrender nor accept a surrender.
constexpr int kDemolitionClass = 134;
// Added to a unit number, this gives a second map object, which is uncovered together with the
// unit's own.
constexpr int kDugInMarker = 2221;

bool OnMap(int unit) {
  return gUnit[unit].OffMap == 0 && gLoc[unit].X >= 0;
}

}  // namespace

bool TrySurrender(std::int16_t unit, std::int16_t captor, int chance) {
  if (!rules::IsUnitInUse(unit) || !rules::IsUnitInUse(captor)) return false;
  UnitRec& u = gUnit[unit];
  const UnitRec& c = gUnit[captor];
  if (c.IsAircraft != 0 || c.UnitClass == kDemolitionClass || u.UnitClass == kDemolitionClass) {
    return false;
  }
  // Both rolls must pass, so a chance of 18 works out at roughly 9 in 100. They are drawn before
  // the range, side and status tests, so a refused captor still uses up random numbers.
  if (rules::Below(100) > 50 || rules::Below(100) > chance) return false;
  if (u.IsAircraft != 0 || c.InPlay == 0 || c.Side == u.Side ||
      GetRangeBetweenUnits(unit, captor) >= 2 || c.Status != kStatusReady) {
    return false;
  }
  // Uncovered before the cursor moves there, so the unit can be seen while the message is up.
  gLoc[unit].Hidden = 0;
  gLoc[kDugInMarker + unit].Hidden = 0;
  MoveBattleCursorTo(gLoc[unit].X, gLoc[unit].Y);
  ClearBattleMessages();
  char line[64];
  std::snprintf(line, sizeof line, "%.15s SURRENDERS TO %.15s!!!", u.Name, c.Name);
  ShowBattleMessageAndWait(18, 4, line);
  WaitMilliseconds(1000);
  DestroyUnit(unit, captor);
  u.Men = 0;
  gLoc[unit].SecondSprite = -1;
  SpreadSuppression(unit);
  return true;
}

void CheckSurrenders(std::int16_t side) {
  HookRecorderToDrawing(true);
  const int count = std::min<int>(gUnitCount, kMaxUnits);
  for (int i = 0; i < count; ++i) {
    const auto unit = static_cast<std::int16_t>(i);
    const int e = gComputerHooks.nearest_enemy_range(unit);
    const UnitRec& u = gUnit[i];
    if (u.Status != kStatusRouted || u.Side != side || u.InPlay == 0 || !OnMap(i) ||
        u.IsAircraft != 0 || e >= 2) {
      continue;
    }
    // Example: 3, plus 15 for a broken force, plus 10 for a failed morale roll, plus 8 for Damage
    // 4 makes 36; dug in, that is halved to 18. The halving comes last and so covers all the
    // additions.
    int chance = 3;
    if (gForceBroken[side & 1] == 1) chance += 15;
    if (rules::Below(300) > u.Experience + u.Morale) chance += 10;
    chance += 2 * u.Damage;
    if (u.DugIn != 0) chance /= 2;
    for (int j = 0; j < count; ++j) {
      const UnitRec& c = gUnit[j];
      if (c.Status != kStatusReady || c.Side == side || c.InPlay == 0 || !OnMap(j) ||
          c.IsAircraft != 0 || GetRangeBetweenUnits(unit, static_cast<std::int16_t>(j)) >= 2) {
        continue;
      }
      if (TrySurrender(unit, static_cast<std::int16_t>(j), chance)) break;
      // Each adjacent captor that fails raises the odds for the next one, for example 18, then 23,
      // then 28.
      chance += 5;
    }
  }
  // Pairs with the call at the top; a return added inside the loop would leave the hook on.
  HookRecorderToDrawing(false);
}
