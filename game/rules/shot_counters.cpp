// The end-of-turn halving of the shots each unit may carry into its next turn.
#include <cstdint>

#include "game/data/globals.hpp"
#include "game/rules/orders_services.hpp"
#include "game/rules/shots_left.hpp"

int ResetSideShotCounters(int side) {
  int scanned = 0;
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || u.Side != side || u.Target == 1001) continue;
    ++scanned;
    for (int slot = 0; slot < 4; ++slot) {
      const int h =
          ComputeShotsLeft(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(slot), 1) / 2;
      if (h < u.ShotsFired[slot]) u.ShotsFired[slot] = static_cast<std::uint8_t>(h);
    }
    u.ShotsUsed = 0;
    u.HasFired = 0;
  }
  return scanned;
}
