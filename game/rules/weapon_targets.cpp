// Which targets a weapon slot may fire at, and which targets are resolved as men.
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/main_menu.hpp"

namespace {

using rules::IsOneOf;

bool InRange(int v, int lo, int hi) {
  // Both ends belong to the range.
  return v >= lo && v <= hi;
}
bool IsHelicopter(int cls) {
  return IsOneOf(cls, {53, 203, 204, 205, 221, 222});
}
bool IsGuidedMissile(int wc) {
  return IsOneOf(wc, {13, 20, 21, 27});
}

}  // namespace

std::uint8_t IsInfantryOrGunTarget(std::int16_t u) {
  // Codes above 1000 are not unit numbers and must be answered before gUnit is indexed.
  if (u > 1000) return 1;
  if (!rules::IsUnitInUse(u)) return 0;
  const int c = gUnit[u].UnitClass;
  if (c == 0) return 0;
  const bool listed =
      InRange(c, 1, 9) || c == 16 || c == 20 || c == 29 || c == 40 || c == 44 || c == 45 ||
      c == 47 || InRange(c, 49, 51) || InRange(c, 53, 55) || c == 58 || InRange(c, 60, 101) ||
      InRange(c, 109, 119) || InRange(c, 140, 147) || InRange(c, 149, 154) || c == 157 ||
      c == 158 || InRange(c, 160, 166) || InRange(c, 168, 174) || InRange(c, 176, 179) ||
      InRange(c, 184, 196) || InRange(c, 200, 209) || InRange(c, 212, 215) || c == 218 ||
      InRange(c, 221, 236) || InRange(c, 240, 244) || InRange(c, 246, 250) || InRange(c, 252, 255);
  // The conditional covers the whole "or": a class outside the list still counts when its
  // Armour[1][1] is 0.
  return listed || gUnit[u].Armour[1][1] == 0 ? 1 : 0;
}

namespace {

// The test of AP or HEAT rounds against men of a gun, foot or support class; may draw.
bool ApRoundsMayHurtMen(const UnitRec& u, int firer, int target, int slot,
                        const WeaponCacheRec& w) {
  const UnitRec& t = gUnit[target];
  const int kind = gClassKind[t.UnitClass];
  if (kind < 3 || kind > 5 || w.HeKill == 0) return false;
  const int heat = u.Ammo[slot][3];
  const int ap = u.Ammo[slot][1];
  bool rounds = false;
  // HEAT rounds hide the AP rounds: with 3 HEAT and 20 AP left the AP branch is not reached, and
  // the answer is no unless the weapon class is 27.
  if (heat > 0) {
    rounds = heat > 4 || w.WeaponClass == 27;
  } else if (ap > 0 && w.ApPen == 222) {
    rounds = ap > 4 || w.WeaponClass == 27;
  }
  if (!rounds) return false;
  const int range =
      GetRangeBetweenUnits(static_cast<std::int16_t>(firer), static_cast<std::int16_t>(target));
  // While gSpottingBusy is set, each range test that applies draws a number. At range 25 with a
  // weapon range of 40 both draw, since 25 is above 20 and above 40 / 2. The kind is looked at
  // last, so moving that test up would change how many draws are made.
  if (gSpottingBusy != 0) {
    const int limit = IsOneOf(u.UnitClass, {15, 18, 39, 104, 106}) ? 30 : 10;
    if (range > 20 && RandomBelow(99) > limit) return false;
    if (range > w.Range / 2 && RandomBelow(99) > 30) return false;
    return kind == 3;
  }
  const bool computer = u.Side == gComputerSide || gComputerSide == 3;
  // A side not run by the computer passes here without a draw, as does a target of kind 3; a
  // gComputerSide of 3 makes both sides computer sides.
  if (!computer || (kind != 4 && kind != 5)) return true;
  if (w.WeaponClass == 26) return true;
  const bool guided = IsGuidedMissile(w.WeaponClass);
  const std::uint32_t flags = rules::HexFlagsAt(gLoc[target].X, gLoc[target].Y);
  // For a dug-in target or one in a building, ranges up to 3 and from 11 to 15 pass without a
  // draw, 4 to 10 need a draw above 85, 16 to 25 must survive one draw and longer ranges two.
  // Guided missiles are refused only after those draws.
  if (t.DugIn != 0 || (flags & (hex_flag::kStoneBuilding | hex_flag::kWoodenBuilding)) != 0) {
    if (range > 15 && RandomBelow(99) < 80) return false;
    if (range > 25 && RandomBelow(99) < 50) return false;
    if (guided) return false;
    if (range <= 3) return true;
    if (range <= 10) return RandomBelow(99) > 85;
    return true;
  }
  if (guided) return false;
  // In the open a range of 5 or less needs a draw of at least 33, a longer one at least 66.
  return RandomBelow(99) >= (range <= 5 ? 33 : 66);
}

}  // namespace

std::uint8_t CanWeaponFireAt(std::int16_t firer, std::int16_t target, std::int16_t slot) {
  if (!rules::IsUnitInUse(firer)) return 0;
  const UnitRec& u = gUnit[firer];
  const WeaponCacheRec* wp = rules::SlotWeapon(u, slot);
  if (wp == nullptr) return 0;
  const WeaponCacheRec& w = *wp;
  const bool he = u.Ammo[slot][0] > 0;
  const bool ap = u.Ammo[slot][1] > 0;
  const bool sabot = u.Ammo[slot][2] > 0;
  const bool heat = u.Ammo[slot][3] > 0;
  const bool smoke = u.SmokeRounds > 0;
  bool answer = false;
  // Smoke is counted per unit and not per slot, so another slot's ammunition does not matter here.
  // Without smoke, codes 1002 and 1003 fall through to the HE test below.
  if (target == 1002 && smoke) return 1;
  if (target == 1003 && smoke) return slot == 0 || w.WarheadSize > 3 ? 1 : 0;
  if ((target == 1001 || target == 1004) && he) return 1;
  if (target == 1006 && ap) return 1;
  if (target >= 1000) {
    answer = he;  // a hex code left unanswered counts as men
  } else if (!rules::IsUnitInUse(target)) {
    return 0;
  } else if (IsInfantryOrGunTarget(target) != 0) {
    const UnitRec& t = gUnit[target];
    if (he) {
      // HE settles it at once; ApRoundsMayHurtMen, with its random draws, is asked only when the
      // slot has none and the target is not a vehicle.
      answer = true;
    } else if (t.IsVehicle == 0) {
      answer = ApRoundsMayHurtMen(u, firer, target, slot, w);
    }
    const bool ground_vehicle = t.IsVehicle != 0 && t.IsAircraft == 0;
    // A ground vehicle or helicopter in the infantry list can still be hit with any
    // armour-piercing kind when HE is lacking.
    if (!answer && (ground_vehicle || IsHelicopter(t.UnitClass)) && (heat || ap || sabot)) {
      answer = true;
    }
  } else {
    answer = heat || ap || sabot || he;
  }
  // Code 1004 with HE has returned above, so this is the case without it: slot 0 needs more than 4
  // HEAT rounds, so 5 give 1 and 4 give 0.
  if (target == 1004 && slot == 0 && !he && !answer) answer = u.Ammo[slot][3] > 4;
  return answer ? 1 : 0;
}
