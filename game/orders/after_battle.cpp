// The after-battle refresh that every campaign flow shares.
#include "game/orders/after_battle.hpp"

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/rules/op_fire_filter.hpp"

void RefreshUnitRangesAndFlags() {
  for (UnitRec& u : gUnit) {
    if (u.InPlay == 0) continue;
    const int weapon = u.WeaponCacheIndex[0];
    // An empty first slot (an index outside the cache, -1 included) leaves a range of one hex.
    u.FireRange = weapon >= 0 && weapon < kWeaponCacheSize ? gWeaponCache[weapon].Range : 1;
  }
  for (FormRec& f : gForm) {
    if (f.FormationInUse == 0) continue;
    // The rally hex is set anew for every battle.
    f.RallyX = 0;
    f.RallyY = 0;
  }
  ResetAllOpFireFilters();
}
