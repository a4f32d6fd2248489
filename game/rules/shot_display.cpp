#include "game/rules/shot_display.hpp"

#include <cstdio>

#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/battle_messages.hpp"
#include "game/rules/message_pauses.hpp"
#include "game/rules/rule_helpers.hpp"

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
  if (gUnit[firer].OffMap != 0) PlaceOffMapUnitOnEdge(firer, &fx, &fy);
  if (gBattleScreenHooks.AnimateShot != nullptr) {
    gBattleScreenHooks.AnimateShot(fx, fy, x, y, hit, effect, weapon);
  }
}
