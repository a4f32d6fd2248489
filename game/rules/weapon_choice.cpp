// Weapon choice, ammunition and which slots may engage a target at all.
#include "game/rules/weapon_choice.hpp"

#include "game/data/hex_geometry.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/unit_classes.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/penetration.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/shots_left.hpp"

namespace {

constexpr int kDemolitionClass = 134;

// The best slot by estimated penetration; ties keep the earlier slot and a score of 0 never wins.
int ChooseSlot(int unit, int range, int target, bool need_shots) {
  if (!rules::IsUnitInUse(unit)) return -1;
  const UnitRec& u = gUnit[unit];
  int best_slot = -1;
  int best_score = 0;
  for (int slot = 0; slot < 4; ++slot) {
    // A slot is passed over when it has no weapon record, is switched off or is knocked out, so
    // the scoring below sees usable weapons only.
    const WeaponCacheRec* w = rules::SlotWeapon(u, slot);
    if (w == nullptr || u.WeaponActive[slot] == 0 || u.WeaponKnockedOut[slot] != 0) continue;
    const auto s16 = static_cast<std::int16_t>(slot);
    if (need_shots && ComputeShotsLeft(static_cast<std::int16_t>(unit), s16, 0) <= 0) continue;
    // The kind picked here also feeds the penetration estimate, so slots are compared with the
    // round each would fire. A kind of 4 or more lies outside the four ammunition kinds 0..3 and
    // drops the slot.
    const int kind = ChooseAmmoKind(static_cast<std::int16_t>(unit), s16,
                                    static_cast<std::int16_t>(target), nullptr, -1);
    if (kind >= 4 || w->Range < range) continue;
    const int score =
        EstimatePenetration(u.WeaponCacheIndex[slot], static_cast<std::int16_t>(range),
                            static_cast<std::int16_t>(kind));
    // Scores of 0, 80, 80 and 60 choose slot 1: slot 2 does not beat it, and slot 0 could not win
    // even alone.
    if (score > best_score) {
      best_score = score;
      best_slot = slot;
    }
  }
  return best_slot;
}

// Whether a weapon may fire at an aircraft target (the target is in the air).
bool CanEngageAircraft(const UnitRec& firer, int firer_number, const UnitRec& target,
                       int target_number, const WeaponCacheRec& w) {
  // The tests below run in order and the first that applies decides, so moving one changes the
  // answer for weapons that match several.
  const int d = HexDistance(gLoc[firer_number].X, gLoc[firer_number].Y, gLoc[target_number].X,
                            gLoc[target_number].Y);
  const int wc = w.WeaponClass;
  const int h = w.WarheadSize;
  const int mr = w.Range;
  if (wc == 4 || wc == 12) return true;
  // This test stands before the helicopter check, so it can admit class 1 weapons against other
  // low aircraft too, at a distance of 10 hexes or less.
  if (wc == 1 && gLoc[target_number].Altitude < 2 && d < 11 && h < 2 && mr > 3) return true;
  // Everything after this line concerns helicopters alone.
  if (IsHelicopterClass(target.UnitClass) == 0) return false;
  if (target.AltitudeMode == 0) return true;
  if (wc == 1 && d < 3 && h < 2 && mr > 3) return true;
  if (IsHelicopterClass(firer.UnitClass) != 0 && d <= 10 && rules::IsOneOf(wc, {1, 2, 3, 19, 11})) {
    return true;
  }
  // These classes are refused here although the tests below might admit them; against AltitudeMode
  // 0 they were already accepted above.
  if (rules::IsOneOf(wc, {8, 9, 18, 17, 27, 16})) return false;
  if (target.HexesMoved == 0 && target.AltitudeMode > 0) return true;
  // The firer must stand still and the target must be slow for its stabiliser: with Stabiliser 5,
  // 2 hexes moved pass (4 < 5) and 3 do not (6).
  if (target.HexesMoved * 2 < firer.Stabiliser && firer.HexesMoved == 0 && mr > 10 &&
      target.AltitudeMode < 2) {
    return true;
  }
  if (wc == 19) return true;
  return wc == 14 && target.AltitudeMode < 2;
}

}  // namespace

std::int16_t ChooseWeaponForRange(std::int16_t unit, std::int16_t range, std::int16_t target) {
  // Shots left are not asked for, so the weapon may sit in a slot that ChooseSlotForRange would
  // pass over.
  const int slot = ChooseSlot(unit, range, target, false);
  return slot < 0 ? std::int16_t{-1} : gUnit[unit].WeaponCacheIndex[slot];
}

std::int16_t ChooseSlotForRange(std::int16_t unit, std::int16_t range, std::int16_t target) {
  return static_cast<std::int16_t>(ChooseSlot(unit, range, target, true));
}

std::int16_t GetSlotAmmo(std::int16_t unit, std::int16_t slot, std::int16_t kind) {
  if (unit < 0 || unit >= kMaxUnits || !rules::IsSlot(slot) || kind > 3) return 0;
  const UnitRec& u = gUnit[unit];
  if (kind >= 0) return u.Ammo[slot][kind];
  // The counts are bytes, so the sum is at most 4 * 255 = 1020 and fits the 16-bit result.
  return static_cast<std::int16_t>(u.Ammo[slot][0] + u.Ammo[slot][1] + u.Ammo[slot][2] +
                                   u.Ammo[slot][3]);
}

void SpendRound(std::int16_t unit, std::int16_t slot, std::int16_t kind) {
  if (gPref[pref::kAmmoLimit] == 0 || !rules::IsUnitInUse(unit) || !rules::IsSlot(slot) ||
      kind < 0 || kind > 3) {
    return;
  }
  std::uint8_t& rounds = gUnit[unit].Ammo[slot][kind];
  // The count is an unsigned byte, so taking one from 0 would wrap to 255 rounds.
  if (rounds > 0) --rounds;
}

std::uint8_t CanSlotEngage(std::int16_t firer, std::int16_t target, std::int16_t slot) {
  if (firer < 0 || firer >= kMaxUnits || target < 0 || !rules::IsSlot(slot)) return 0;
  const UnitRec& f = gUnit[firer];
  if (f.CarriedBy >= 0) return 0;
  const bool unit_target = rules::IsUnitInUse(target);
  // This is settled before the weapon is looked up, so the firer's class alone decides, even for
  // an empty slot.
  if (unit_target && gUnit[target].UnitClass == kDemolitionClass) {
    return IsSniperClass(f.UnitClass);
  }
  const WeaponCacheRec* w = rules::SlotWeapon(f, slot);
  // Targets that are not units in use, such as hex codes, and ground units get 1, and so does a
  // slot without a weapon: a 1 does not prove that the slot can fire.
  if (!unit_target || w == nullptr || gUnit[target].IsAircraft == 0) return 1;
  const UnitRec& t = gUnit[target];
  const bool engage = CanEngageAircraft(f, firer, t, target, *w);
  // For these two classes the general aircraft answer is dropped. A class 4 weapon of range 105
  // gets 1 in year 60 and 0 in year 61.
  if (t.UnitClass == 62 || t.UnitClass == 253) {
    // Bombers fly above everything but heavy flak and long-range missiles; from 1961 on above
    // everything but long-range missiles.
    if (gScenario.BattleYear <= 60) {
      return ((w->WeaponClass == 12 || w->WeaponClass == 4) && w->Range >= 105) ? 1 : 0;
    }
    return (w->WeaponClass == 12 && w->Range >= 200) ? 1 : 0;
  }
  return engage ? 1 : 0;
}

void DoNothingAfterHit() {}
