// The ammunition kind a weapon slot fires at a target: each loaded kind's expected penetration
// against the armour at the struck location.
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hit_location.hpp"
#include "game/rules/penetration.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"

namespace {

using rules::Below;
using rules::IsOneOf;

// Lies outside the kinds 0 to 3, so it serves both as the return value for no usable round and as
// the nothing-loaded mark in the search.
constexpr int kNone = 9;

bool IsAircraftClass(int c) {
  return IsOneOf(c, {44, 47, 50, 53, 60, 61, 62, 203, 204, 205, 214, 215, 221, 222, 223, 253});
}

}  // namespace

// Scores each loaded kind by penetration against armour at the struck location, then lets special
// rules overturn the winner. A negative armour_row uses the rolled location with its slope; any
// other value fixes the row, capped at 8, with no slope. The penetrates flag needs a final ratio
// of at least 100; early returns leave it 0.
std::uint8_t ChooseAmmoKind(std::int16_t firer, std::int16_t slot, std::int16_t target,
                            std::uint8_t* penetrates, std::int16_t armour_row) {
  if (penetrates != nullptr) *penetrates = 0;
  if (!rules::IsUnitInUse(firer) || !rules::IsSlot(slot)) return kNone;
  const UnitRec& f = gUnit[firer];
  const WeaponCacheRec* wp = rules::SlotWeapon(f, slot);
  if (wp == nullptr) return kNone;
  const WeaponCacheRec& w = *wp;
  const auto& rounds = f.Ammo[slot];
  // 1. A hex mission.
  if (target < 0 || target >= kMaxUnits) return rounds[kAmmoHe] > 0 ? kAmmoHe : kNone;
  if (!rules::IsUnitInUse(target)) return kNone;
  const UnitRec& t = gUnit[target];
  // 2. The struck location.
  int part = 0;
  const int aspect = RollHitAspect(target, firer, &part, false);
  const hit_location::Location where = hit_location::Lookup(part, aspect);
  const bool rolled = armour_row < 0;
  const int row = rolled ? where.row : (armour_row > 8 ? 8 : armour_row);
  const int slope = rolled ? hit_location::SlopeOf(t.ArmourSlope, where.code) : 0;
  // 3.
  if (w.WeaponClass == 26 && t.UnitClass == 0 && rounds[kAmmoHeat] > 0) return kAmmoHeat;
  if (w.WeaponClass == 12 && !IsAircraftClass(t.UnitClass) && w.HeatPen == 0) return kNone;
  // 4. Men and guns.
  if (IsInfantryOrGunTarget(target) != 0) {
    // HE wins outright against men and guns. Without it, the HEAT tests below may decide;
    // otherwise control falls through to the general comparison.
    if (rounds[kAmmoHe] > 0) return kAmmoHe;
    const int k = gClassKind[t.UnitClass];
    if ((k == kKindGun || k == kKindFoot || k == kKindFootSupport) &&
        CanWeaponFireAt(firer, target, slot) != 0) {
      if (slot == 0 && rounds[kAmmoHeat] > 0) return kAmmoHeat;
      if (rounds[kAmmoAp] > 0 && w.ApPen == kFiresHeatMarker) return kAmmoAp;
    }
  }
  // 5. The expected penetration of each loaded kind.
  const int range = GetRangeBetweenUnits(firer, target);
  int result = kNone;
  int pen[4] = {};
  bool loaded[4] = {};
  for (int kind = 0; kind < 4; ++kind) {
    if (rounds[kind] == 0) continue;
    loaded[kind] = true;
    // Keeps the first loaded kind as a fallback for when no kind earns a ratio, such as AP alone
    // against a soft target.
    if (result == kNone) result = kind;
    pen[kind] = EstimatePenetration(f.WeaponCacheIndex[slot], static_cast<std::int16_t>(range),
                                    static_cast<std::int16_t>(kind));
  }
  if (result == kNone) return kNone;
  // 6. Ratios against the armour.
  int ratio[4] = {-1, -1, -1, -1};
  const bool armoured = t.Armour[0][0] > 0 && t.HardTarget != 0 && t.IsAircraft == 0;
  for (int kind = 0; kind < 4; ++kind) {
    if (!loaded[kind]) continue;
    if (armoured) {
      // A round marked as firing HEAT is compared with the HEAT armour column, whatever ammunition
      // kind it is stored under.
      const int column = WeaponPenColumn(w, kind) == kFiresHeatMarker ? kAmmoHeat : kind;
      int armour = t.Armour[row][column];
      if (rolled) armour = SlantThickness(armour, slope);
      // Percentage of armour beaten; the added 1 prevents division by zero. Penetration 12 against
      // armour 7 gives 1200 / 8 = 150, while 7 against 7 gives only 87.
      ratio[kind] = pen[kind] * 100 / (armour + 1);
    } else if (kind == kAmmoHe) {
      ratio[kind] = 200;
    } else if (kind == kAmmoHeat) {
      ratio[kind] = 100;
    }
  }
  int best = -1;
  for (int kind = 0; kind < 4; ++kind) {
    // A tie stays with the lower kind number. Unloaded kinds keep -1 and cannot win here or pass
    // the thresholds below.
    if (ratio[kind] >= 0 && (best < 0 || ratio[kind] > ratio[best])) best = kind;
  }
  if (best < 0) return static_cast<std::uint8_t>(result);
  result = best;
  // 7. Second thoughts between the kinds.
  const int threshold = Below(5) + 135;
  const int ap = ratio[kAmmoAp];
  const int sabot = ratio[kAmmoSabot];
  const int heat = ratio[kAmmoHeat];
  // Sabot at 310 yields to AP at 220. The result is then AP, so the next test no longer applies
  // and the thin-armour rule may still pick HEAT.
  if (result == kAmmoSabot && ap >= 200) result = kAmmoAp;
  if (result == kAmmoSabot && heat >= 300) {
    result = kAmmoHeat;
  } else {
    const int h = t.Armour[0][1];
    if (result == kAmmoHeat && (ap >= threshold || sabot >= threshold)) {
      if (Below(3) + 6 < h) result = ap >= sabot ? kAmmoAp : kAmmoSabot;
    } else if (h > 0 && h < Below(6) + 6 && heat >= Below(15) + 100) {
      const int year = 1900 + gScenario.BattleYear;
      bool keep_ap = false;
      if (result == kAmmoAp) {
        const int first = Below(3);
        const int second = Below(3);
        // Only AP can resist the switch to HEAT on thin armour, and only in battles before a year
        // rolled around 1973.
        keep_ap = year < first - second + 1973 && h < Below(3) + 5;
      }
      if (!keep_ap) result = kAmmoHeat;
    }
  }
  // 8.
  if (penetrates != nullptr && ratio[result] >= 100) *penetrates = 1;
  return static_cast<std::uint8_t>(result);
}
