// The per-turn shot counters and the movement that firing costs.
#include "game/rules/shots_fired.hpp"

#include <algorithm>
#include <cmath>

#include "game/data/fire_state.hpp"
#include "game/data/preferences_file.hpp"
#include "game/rules/rule_helpers.hpp"

void AddShotsFired(std::int16_t unit, int slot, int count, int mark) {
  if (unit < 0 || unit >= kMaxUnits || slot < 0) return;
  count = std::clamp(count, 0, 255);  // a byte count; larger ones fill the counter
  UnitRec& u = gUnit[unit];
  if (slot >= 4) {
    // This path returns before the marking below, so charging every slot neither sets HasFired nor
    // costs movement.
    for (std::uint8_t& fired : u.ShotsFired) fired = rules::SaturatingAdd(fired, count);
    return;
  }
  u.ShotsFired[slot] = rules::SaturatingAdd(u.ShotsFired[slot], count);
  if (mark == 0) return;
  u.HasFired = 1;
  if (gShotFired == 0) {
    u.ShotsUsed = rules::SaturatingAdd(u.ShotsUsed, count);
    ChargeFireMovement(unit, static_cast<std::int16_t>(slot));
  }
}

// Charges once per call, whatever the number of shots. Nothing is charged with the preference off,
// for the listed classes or on a water hex.
void ChargeFireMovement(std::int16_t unit, std::int16_t slot) {
  if (unit < 0 || unit >= kMaxUnits || gPref[pref::kMoveAndShoot] == 0) return;
  UnitRec& u = gUnit[unit];
  if (rules::IsOneOf(u.UnitClass, {44, 223, 47, 61, 60, 10, 156, 155, 31})) return;
  if ((rules::HexFlagsAt(gLoc[unit].X, gLoc[unit].Y) & hex_flag::kWater) != 0) return;

  const WeaponCacheRec* w = rules::SlotWeapon(u, slot);
  const int warhead = w != nullptr && w->WarheadSize > 2 ? w->WarheadSize : 2;
  // k follows the base rate of ComputeShotsLeft, and the two should change together. Rate 12,
  // warhead 3 and experience 60 give 4 + 2 = 6.
  float k = static_cast<float>(u.RateOfFire) / static_cast<float>(warhead);
  if (k < 1.0f) k = 1.0f;
  k += static_cast<float>(u.Experience / 25);
  if (k < 2.0f) k = 2.0f;
  if (k > 6.0f) {
    k = u.Experience >= 150 ? 9.0f : u.Experience >= 125 ? 8.0f : u.Experience >= 100 ? 7.0f : 6.0f;
  }

  if (u.Speed == 0) {
    // Set rather than added, so repeated fire by an immobile unit stays at 1.
    u.FireMoveCost = 1;
    u.MovePointsUsed = 1;
  } else if (u.Speed <= 4) {
    if (u.FireMoveCost < 2) {
      u.FireMoveCost = rules::SaturatingAdd(u.FireMoveCost, 1);
      u.MovePointsUsed = rules::SaturatingAdd(u.MovePointsUsed, 1);
    }
  } else if (u.Speed <= 6) {
    if (u.FireMoveCost < 3) {
      u.FireMoveCost = rules::SaturatingAdd(u.FireMoveCost, 1);
      u.MovePointsUsed = rules::SaturatingAdd(u.MovePointsUsed, 1);
    }
  } else if (u.FireMoveCost < u.Speed / 2) {
    // Spreads about half the unit's speed over k charges; the added 0.5 makes the truncation round
    // to nearest. With speed 10 and k = 6, step is 1.33 and the cost climbs 1, 2, 3, 4, 5, then
    // stops at 10 / 2.
    const float step = static_cast<float>(u.Speed) * 0.5f / k + 0.5f;
    auto charge = [step](std::uint8_t value) {
      const float v = std::trunc(step + static_cast<float>(value));
      return static_cast<std::uint8_t>(v > 255.0f ? 255.0f : v);
    };
    // Both fields rise together because ComputeShotsLeft takes their difference as the real
    // movement.
    u.FireMoveCost = charge(u.FireMoveCost);
    u.MovePointsUsed = charge(u.MovePointsUsed);
  }
}
