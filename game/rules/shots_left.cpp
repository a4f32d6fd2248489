// Shots left this turn for a weapon slot: a base rate from the rate of fire, warhead size and
// experience, boosted for prepared bombardment, cut by suppression, damage and movement, with
// separate limits for guided missiles and minelets, less the shots already charged.
#include "game/rules/shots_left.hpp"

#include <cmath>

#include "game/data/preferences_file.hpp"
#include "game/data/unit_classes.hpp"
#include "game/rules/rule_helpers.hpp"

namespace {

constexpr int kBombardTarget = 1001;
constexpr int kRifleWeapon = 1;
constexpr int kAntiAircraftWeapon = 4;
constexpr int kMineletWeapon = 15;

bool IsGuidedMissileWeapon(int weapon_class) {
  // Narrower than rules::IsMissileWeaponClass: classes 16 and 17 are left out and keep the
  // ordinary rate.
  return rules::IsOneOf(weapon_class, {12, 13, 20, 21, 27});
}

bool IsCrewServedClass(int c) {
  return rules::IsOneOf(c,
                        {4,   5,   6,   7,   8,   9,   16,  29,  144, 149, 151, 152, 153, 154, 157,
                         158, 176, 177, 184, 193, 194, 196, 200, 201, 202, 236, 252, 254, 255});
}

bool IsRocketClass(int c) {
  return rules::IsOneOf(c, {31, 137, 151, 236, 245});
}

bool IsMortarClass(int c) {
  return rules::IsOneOf(c, {5, 38, 133, 153, 200, 201, 202, 255});
}

bool IsFixedWingClass(int c) {
  return rules::IsOneOf(c, {44, 47, 60, 61, 62, 214, 215, 223, 253});
}

bool IsMineletLauncherClass(int c) {
  // The rocket classes plus 210. A class added to one list may need adding to the other.
  return rules::IsOneOf(c, {31, 137, 151, 210, 236, 245});
}

bool HasAmmunition(const UnitRec& u, int slot) {
  for (int kind = 0; kind < 4; ++kind) {
    if (u.Ammo[slot][kind] > 0) return true;
  }
  // Smoke rounds count for slot 0 alone, so another slot with no ammunition is empty even if the
  // unit carries smoke.
  return slot == 0 && u.SmokeRounds > 0;
}

}  // namespace

bool IsArmouredVehicle(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return false;
  const UnitRec& u = gUnit[unit];
  // Hull front, hull side and hull rear, steel.
  return u.IsVehicle != 0 && u.Armour[0][0] != 0 && u.Armour[1][0] != 0 && u.Armour[3][0] != 0;
}

// Works in floats from base rate through penalties, truncates once, then applies the whole-shot
// limits. Take a soft ground unit with rate 12, warhead 3 and experience 60: base 6. Suppression
// 10 leaves 4, moving 4 of speed 8 without a stabiliser takes 1.5, and 2.5 truncates to 2. With
// ShotsUsed 1, one shot is left.
std::int16_t ComputeShotsLeft(std::int16_t unit, std::int16_t slot, std::uint8_t ignore_movement) {
  if (unit < 0 || unit >= kMaxUnits || !rules::IsSlot(slot)) return 0;
  const UnitRec& u = gUnit[unit];
  const bool move_and_shoot = gPref[pref::kMoveAndShoot] != 0;

  if (u.TransitMode == 1 || u.TransitMode == 2 || u.TransitMode == 4 || u.TransitMode == 5) {
    return 0;
  }
  const WeaponCacheRec* w = rules::SlotWeapon(u, slot);
  if (w == nullptr || u.WeaponKnockedOut[slot] != 0 || u.Status >= kStatusRetreating) return 0;
  if (!HasAmmunition(u, slot)) return 0;
  const bool guided = IsGuidedMissileWeapon(w->WeaponClass);
  if (u.UnloadedThisTurn == 1 && move_and_shoot) {
    if (IsCrewServedClass(u.UnitClass) && w->WeaponClass != kRifleWeapon) return 0;
    if (guided) return 0;
  }

  // Base rate and full allowance.
  const int divisor = w->WarheadSize < 2 ? 2 : w->WarheadSize;
  float base = static_cast<float>(u.RateOfFire) / static_cast<float>(divisor);
  if (base < 1.0f) base = 1.0f;
  base += static_cast<float>(u.Experience / 25);
  if (base < 2.0f) base = 2.0f;
  if (base > 6.0f) {
    base = 6.0f;
    if (u.Experience >= 100) base += 1.0f;
    if (u.Experience >= 125) base += 1.0f;
    if (u.Experience >= 150) base += 1.0f;
  }
  // full keeps the rate before penalties, so movement costs a share of the whole allowance and not
  // of what suppression and damage have left.
  float full = base;

  // Prepared bombardment before any firing charge.
  if (u.Target == kBombardTarget && u.FireMoveCost == 0) {
    if (IsRocketClass(u.UnitClass)) {
      base *= 3.0f;
      full *= 3.0f;
    } else if (IsMortarClass(u.UnitClass)) {
      base *= 1.5f;
      full *= 1.5f;
    } else {
      base += 1.0f;
      full += 1.0f;
    }
  }

  // Suppression.
  const bool light_flak = w->WeaponClass == kAntiAircraftWeapon && w->WarheadSize < 2;
  // An armoured vehicle ignores suppression unless it is pinned and using light flak. Other ground
  // units lose a shot per full 5 points, so 14 costs 2.
  if (IsArmouredVehicle(unit)) {
    if (u.Status == kStatusPinned && light_flak) base -= static_cast<float>(u.Suppression / 5);
  } else if (u.IsAircraft == 0) {
    base -= static_cast<float>(u.Suppression / 5);
    if (u.Status == kStatusPinned && light_flak) base -= 1.0f;
  }

  // Damage.
  if (u.Damage > 0 && w->WeaponClass != kRifleWeapon) {
    base -= static_cast<float>(u.Damage) * 0.5f;
    if (u.Damage >= u.Men) base -= 2.0f;
    // Damage cannot take the rate below 1: base 3 with Damage 4 and Men 4 gives 3 - 2 - 2 = -1,
    // raised to 1. The movement penalty comes later and can still bring it to 0.
    if (base < 1.0f) base = 1.0f;
  }

  // Movement.
  if (ignore_movement == 0 && u.Speed > 0 && !IsFixedWingClass(u.UnitClass) && move_and_shoot) {
    // Movement charged for firing is taken out, so shooting does not count as having moved.
    const int moved = u.MovePointsUsed - u.FireMoveCost;
    if (moved > 0) {
      const float k = u.Stabiliser > 0 ? 1.0f / 3.0f : 0.5f;
      base -= full * (static_cast<float>(moved) / static_cast<float>(u.Speed)) * k;
    }
  }

  if (base < 0.0f) base = 0.0f;
  int shots = static_cast<int>(std::trunc(base));

  // Guided missiles.
  if (guided && shots > 0) {
    // These limits read HexesMoved and so apply even with ignore_movement. A vehicle with
    // Stabiliser 4 and two shots keeps one after 2 hexes and none after 3, since 3 exceeds 4 / 2.
    // Without a stabiliser, a moving ground unit gets none.
    if (shots > 2) shots = 2;
    if (u.IsAircraft == 0) {
      if (u.HexesMoved > 0) {
        if (u.IsVehicle != 0 && u.Stabiliser > 0) {
          --shots;
          if (u.HexesMoved > u.Stabiliser / 2 && shots > 0) --shots;
          if (u.HexesMoved > 3 && shots > 0) --shots;
        } else {
          shots = 0;
        }
      }
      if (u.UnloadedThisTurn == 1 && move_and_shoot) shots = 0;
    } else if (IsHelicopterClass(u.UnitClass) != 0 && u.HexesMoved > 0) {
      // A helicopter loses nothing up to Stabiliser hexes, one shot beyond that and a second
      // beyond twice that.
      if (u.HexesMoved > u.Stabiliser && shots > 0) --shots;
      if (u.HexesMoved > 2 * u.Stabiliser && shots > 0) --shots;
    }
  }

  // Sets the count rather than capping it, so it also replaces a 0 left by the penalties.
  if (w->WeaponClass == kMineletWeapon && !IsMineletLauncherClass(u.UnitClass)) shots = 1;

  // ShotsUsed belongs to the unit, so shots charged for one slot reduce what the others may fire.
  shots -= u.ShotsUsed;
  return static_cast<std::int16_t>(shots < 0 ? 0 : shots);
}
