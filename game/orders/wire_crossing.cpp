// Men on foot caught on barbed wire: the casualty roll of a crossing.
#include <algorithm>
#include <cstdio>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/records.hpp"
#include "game/data/undo_move.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/suppression.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/waits.hpp"

namespace {

constexpr int kMessageWait = 3000;

void CursorToUnit(int unit) {
  const LocRec& at = gLoc[loc_slot::kUnit + unit];
  MoveBattleCursorTo(at.X, at.Y);
}

}  // namespace

// Rolls for losses when a foot unit crosses wire. The chance in percent is baseChance plus a sixth
// of the unit's suppression, halved for commandos: base 10 with suppression 30 gives 15, or 7 for
// a commando class.
void ApplyWireCrossing(int baseChance, std::int16_t unit) {
  using rules::Below;
  // Cleared ahead of the checks below, so even a call that returns at once leaves no unit to undo.
  gUndoMove.Unit = -1;
  if (unit < 0 || unit >= gUnitCount || unit >= kMaxUnits) return;
  UnitRec& u = gUnit[unit];
  const int kind = gClassKind[u.UnitClass];
  if ((kind != kKindFoot && kind != kKindFootSupport) || gPref[pref::kMines] == 0) return;

  int chance = baseChance + u.Suppression / 6;
  if (IsCommandoClass(u.UnitClass)) chance /= 2;
  // Added whether or not men are lost, and after the chance was worked out, so it does not raise
  // this roll but can raise the extra-loss roll below.
  AddSuppression(unit, static_cast<std::int16_t>(Below(15) + 5));
  if (Below(100) < std::max(chance, 0)) {
    int lost = 1;
    if (u.Experience < Below(99) && Below(99) > 75) lost = 2;
    if (Below(250) < u.Suppression) ++lost;
    // The cap keeps the subtraction from wrapping the 8-bit strength: a roll of 3 against 2 men
    // takes 2.
    lost = std::min<int>(lost, u.Men);
    u.Men = static_cast<std::uint8_t>(u.Men - lost);
    u.Damage = static_cast<std::uint16_t>(u.Damage + lost);
    u.LossCount = rules::SaturatingAdd(u.LossCount, lost);
    if (u.TransitMode != 1) ChooseUnitSprites(unit);
    CursorToUnit(unit);
    ClearBattleMessages();
    char text[64];
    std::snprintf(
        text, sizeof text,
        lost < 2 ? "%d CASUALTY CROSSING WIRE (%d) " : "%d CASUALTIES CROSSING WIRE (%d) ", lost,
        static_cast<int>(u.Damage));
    ShowBattleMessage(300, 24, text);
    AddSuppression(unit, static_cast<std::int16_t>(Below(5) + 5 * lost));
    WaitMilliseconds(kMessageWait);
    WaitMessageDelay();
  }
  // Stands outside the casualty roll. Suppression is spread and the name printed while the unit
  // still exists; DestroyUnit comes last.
  if (u.Men == 0) {
    SpreadSuppression(unit);
    char text[48];
    std::snprintf(text, sizeof text, "%.15s DESTROYED ", u.Name);
    ShowBattleMessage(18, 14, text);
    WaitMilliseconds(kMessageWait);
    WaitMessageDelay();
    RemoveMapObject(loc_slot::kUnit + unit);
    DestroyUnit(unit, -1);
  }
}
