/*
 * Turns a weapon record into the effect number, panel text, animation and sound number of one
 * shot. The functions keep no state of their own: they read the unit, location and weapon tables
 * and reach the screen through the panel calls and gBattleScreenHooks, where an unset hook is
 * skipped. ShowFiringPanel clears the panel before writing, so ShowHitChance belongs after it.
 * ChooseShotSound plays nothing and only returns a number.
 */
#include "game/rules/shot_display.hpp"

#include <cstdio>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/message_pauses.hpp"

// The weapon class is tested before the warhead, so class 8 gives 1574 at whatever size. Otherwise
// the first limit not exceeded decides: size 4 gives 1513 and size 5 gives 1548.
int ShotEffectNumber(const WeaponCacheRec& w) {
  if (w.WeaponClass == 18) return 6400;
  if (w.WeaponClass == 8 || w.WeaponClass == 9) return 1574;
  if (w.WarheadSize <= 1) return 1561;
  if (w.WarheadSize <= 4) return 1513;
  if (w.WarheadSize <= 7) return 1548;
  return 1526;
}

void ShowFiringPanel(const WeaponCacheRec& w) {
  char text[80];
  if (w.Range < 2) {
    std::snprintf(text, sizeof text, "using %.15s ::::::::::::::::::::::::::", w.Name);
  } else {
    std::snprintf(text, sizeof text, "firing %.15s :::::::::::::::::::::::::", w.Name);
  }
  if (gBattleScreenHooks.ClearFirePanel != nullptr) gBattleScreenHooks.ClearFirePanel();
  ShowFirePanelLine(8, 1, text);
  WaitShortMessagePause();
}

void ShowHitChance(int chance, bool panicked) {
  char text[64];
  if (panicked) {
    std::snprintf(text, sizeof text, "Hit Chance %d%% * - Firer Panicked ", chance);
  } else {
    std::snprintf(text, sizeof text, "Hit Chance %d%%   ", chance);
  }
  ShowFirePanelLine(320, 1, text);
}

void AnimateFirerShot(int firer, int x, int y, int hit, int effect, int weapon) {
  if (!rules::IsUnitInUse(firer)) return;
  int fx = gLoc[firer].X;
  int fy = gLoc[firer].Y;
  // An off-map firer has no hex to shoot from, so both coordinates are replaced before the
  // animation gets them.
  if (gUnit[firer].OffMap != 0) PlaceOffMapUnitOnEdge(firer, &fx, &fy);
  if (gBattleScreenHooks.AnimateShot != nullptr) {
    gBattleScreenHooks.AnimateShot(fx, fy, x, y, hit, effect, weapon);
  }
}

namespace {

// The sound of a one-man weapon by its kill value (W = 1, K >= 3).
int SmallArmsSound(int k) {
  // Kill values 3 to 5 fall through to 52. The values are not in steady bands: 10 and 12 give 208,
  // but 11 gives 209.
  if (k >= 14) return 212;
  if (k == 12 || k == 13 || k == 10 || k == 8) return 208;
  if (k == 11) return 209;
  if (k == 9 || k == 7) return 206;
  if (k == 6) return 51;
  return 52;
}

}  // namespace

// The first matching rule wins, so special cases must stay above the general ones that would also
// catch them. A bad firer or an empty slot gives 0.
int ChooseShotSound(int firer, int slot, int target) {
  if (!rules::IsUnitInUse(firer)) return 0;
  const UnitRec& u = gUnit[firer];
  const WeaponCacheRec* wp = rules::SlotWeapon(u, slot);
  if (wp == nullptr) return 0;
  const WeaponCacheRec& w = *wp;
  int candidate = u.UnitClass == 215 ? 53 : u.WeaponSound[slot];
  // A nonzero WeaponSize serves as a sound number here and overrides the unit's own. The candidate
  // counts only if HasSound is set and accepts it; otherwise the rules below decide.
  if (w.WeaponSize != 0) candidate = w.WeaponSize;
  if (candidate != 0 && gBattleScreenHooks.HasSound != nullptr &&
      gBattleScreenHooks.HasSound(candidate)) {
    return candidate;
  }
  const int W = w.WarheadSize;
  const int K = w.HeKill;
  const int P = w.HePen;
  const int R = w.Range > 199 ? 1000 : w.Range;
  const int c = w.WeaponClass;
  const bool jet = u.UnitClass == 44 || u.UnitClass == 214 || u.UnitClass == 223;
  if (c == 8 || c == 9) return 8;
  if (W >= 4 && R >= 2 && jet) return 23;
  if (W == 2 && c == 4 && K == 20) return 200;
  if ((W == 2 || W == 3) && c == 4) return 213;
  // Must precede the next test, whose K > 7 would also match K = 36 and give 80 instead of 101.
  if (W == 2 && c == 11 && (K == 36 || P == 9)) return 101;
  if (W == 2 && c == 11 && (P == 24 || K > 7)) return 80;
  if ((W == 2 || W == 3) && R >= 2 && jet) return 6;
  if (W == 1 && R >= 2 && jet) return 9;
  if (c == 14 || c == 15) return 28;
  if (W == 2 && K >= 9) return 100;
  if (W == 2 && K >= 5) return 213;
  if (target == 1003 && W < 2) return 21;
  if (target == 1002 || target == 1003) return 28 + rules::Below(2);
  if (W == 1 && gClassKind[u.UnitClass] <= 2 && c != 1) {
    // The draw is made even when K then replaces its result, so K = 10 gives 210 but still uses up
    // a random number.
    int sound = rules::Below(99) < 75 ? 209 : 53;
    if (K == 10) sound = 210;
    if (K == 15) sound = 211;
    if (K == 11 || K == 12 || K == 14) sound = 208;
    return sound;
  }
  // Placed above the size rules so that sizes 6 and 7 give 74 for target 1001 rather than 212 and
  // 73.
  if (target == 1001 && W > 5) return 74;
  if (W == 5 && K > 9) return 221;
  if (W == 5 || W == 6) return 212;
  if (W == 7) return 73;
  if (W >= 8) return 74;
  if (W == 4) return 23;
  if (W == 2 || W == 3) return 28 + rules::Below(2);
  if (W == 1 && K >= 3) return SmallArmsSound(K);
  if (W == 1) {
    if (rules::Below(99) > 32) return 61 + rules::Below(5);
    return 66;
  }
  // Reached only with W below 1, as larger sizes have returned by now. The odds match those above:
  // 33 draws in 99 give 66, the rest 61 to 65.
  if (rules::Below(99) < 33) return 66;
  return 61 + rules::Below(5);
}
