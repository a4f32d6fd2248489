// Reaction (opportunity) fire: a unit that sees an enemy move or fire decides whether to shoot at
// it out of turn, by its own judgement or by the player's op-fire filter.
#include "game/rules/reaction_fire.hpp"

#include <algorithm>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/unit_classes.hpp"
#include "game/rules/close_assault.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hit_chance.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/penetration.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/shots_left.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/weapon_choice.hpp"

using rules::Below;
using rules::FromOne;
using rules::IsOneOf;

namespace {

// Compared with gClassMoveKind through Mobility, whereas the kKind values below are compared with
// gClassKind. The two tables number different things and must not be mixed.
constexpr int kMobilityAir = 7;
constexpr int kKindCombatVehicle = 1;
constexpr int kKindCarrier = 2;
constexpr int kKindGun = 3;
constexpr int kKindInfantry = 4;
constexpr int kKindSupport = 5;
constexpr int kKindSoftTransport = 6;

bool IsHelicopter(int cls) {
  return IsHelicopterClass(cls) != 0;
}
bool IsFlakVehicle(int cls) {
  return IsOneOf(cls, {8, 22, 181, 128});
}
// The IsFlakVehicle classes plus 16, 29 and 30. JudgeAirTarget uses both lists, so a class added
// to one usually has to be weighed for the other.
bool IsFlakOrSamClass(int cls) {
  return IsOneOf(cls, {8, 22, 181, 128, 16, 29, 30});
}
bool IsMachineGun(int cls) {
  return IsOneOf(cls, {4, 176, 177, 193, 194, 149, 144});
}
bool IsIndirectFire(int cls) {
  return IsOneOf(cls, {5, 200, 201, 202, 255, 152, 153, 38, 133, 137, 151, 236});
}
bool IsReconOrHq(int cls) {
  return IsOneOf(cls, {56, 55, 58, 57, 63, 80, 81, 82, 94, 101, 150, 168, 229, 234, 243, 248});
}
bool IsAntiTankOrFlakGun(int cls) {
  return IsOneOf(cls, {6, 157, 158, 8, 22, 128, 181});
}
bool IsCloseSupport(int cls) {
  return IsOneOf(cls, {15, 18, 39, 104, 106, 17});
}
bool IsCarrierOrTransport(int cls) {
  return IsOneOf(cls, {15,  23,  24,  25,  217, 220, 219, 237, 238, 239, 26,  27,
                       28,  33,  34,  39,  52,  56,  108, 106, 104, 105, 125, 120,
                       121, 251, 245, 122, 123, 124, 126, 127, 130, 136, 138, 167});
}
bool IsInfantryAntiTank(int cls) {
  return IsOneOf(cls, {2, 29, 142, 146, 165, 206, 207, 208, 209, 212, 213});
}

int Kind(const UnitRec& u) {
  return gClassKind[u.UnitClass];
}
int Mobility(const UnitRec& u) {
  return gClassMoveKind[u.UnitClass];
}
bool IsAirTarget(const UnitRec& u) {
  return Mobility(u) == kMobilityAir;
}
bool Hidden(int unit) {
  return gLoc[unit].Hidden == 1;
}
// Not the same as UnitRec::IsVehicle. A unit can have that flag set and still count as infantry or
// a gun here, and TryReactionFire and TryOpFire treat that mix as a soft vehicle.
bool IsVehicleTarget(int target) {
  return IsInfantryOrGunTarget(static_cast<std::int16_t>(target)) == 0;
}
// Armoured wheeled, tracked, landing craft, boats and amphibious: worth armour-piercing rounds.
bool IsHeavyTarget(const UnitRec& t) {
  return Mobility(t) > 1 && Mobility(t) != kMobilityAir;
}
int ApArmour(const UnitRec& u, int part) {
  return u.Armour[part][kAmmoAp];
}

// The observer's slot that holds the weapon (cache index), or -1.
int SlotOfWeapon(const UnitRec& o, int weapon) {
  for (int s = 0; s < 4; ++s) {
    if (o.WeaponCacheIndex[s] == weapon) return s;
  }
  return -1;
}

bool SlotServes(const UnitRec& o, int slot) {
  return rules::SlotWeapon(o, slot) != nullptr && o.WeaponActive[slot] != 0 &&
         o.WeaponKnockedOut[slot] == 0;
}

// Step 10: something a combat vehicle should worry about or can deal with.
bool IsThreatToVehicle(int obs, int tgt, int r) {
  const UnitRec& o = gUnit[obs];
  const UnitRec& t = gUnit[tgt];
  const bool hidden = Hidden(obs);
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(t, s);
    if (w != nullptr && IsOneOf(w->WeaponClass, {13, 20, 27, 21, 12, 8, 9})) return true;
  }
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(t, s);
    if (w == nullptr || w->WeaponClass == 1) continue;
    // The roles are swapped here: the target is the shooter and the observer is shot at, because
    // the question is what the target could do to this vehicle.
    const int kind = ChooseAmmoKind(static_cast<std::int16_t>(tgt), static_cast<std::int16_t>(s),
                                    static_cast<std::int16_t>(obs), nullptr, -1);
    if (kind > kAmmoHeat) continue;
    // The weaker of armour parts 1 and 5 is taken, so a penetration of 8 against 10 and 7 already
    // counts as a threat.
    const int armour = kind == kAmmoHeat ? std::min(o.Armour[1][kAmmoHeat], o.Armour[5][kAmmoHeat])
                                         : std::min(ApArmour(o, 1), ApArmour(o, 5));
    const int pen = EstimatePenetration(t.WeaponCacheIndex[s], static_cast<std::int16_t>(r),
                                        static_cast<std::int16_t>(kind));
    if (pen >= armour) return true;
  }
  if (t.FirstPassenger >= 0 && r <= (hidden ? 7 : 10 + Below(5))) return true;
  for (int i = 0; i < 21; ++i) {
    const int x = gScenario.ObjectiveX[i], y = gScenario.ObjectiveY[i];
    if (x == 0 && y == 0) continue;  // an unused objective
    if (GetHexRange(gLoc[tgt].X, gLoc[tgt].Y, x, y) <= 5) return true;
  }
  const int kind = Kind(t);
  // Weakly armoured or soft targets matter only when close: 6 hexes for a hidden observer, 20 plus
  // a draw for the close support classes and 10 plus a draw for the rest.
  if (!IsVehicleTarget(tgt) || kind == kKindCarrier || kind == kKindSoftTransport ||
      ApArmour(t, 0) < 6) {
    int reach;
    if (hidden) {
      reach = 6;
    } else if (IsCloseSupport(o.UnitClass)) {
      reach = 20 + Below(10);
    } else {
      reach = 10 + Below(10);
    }
    if (r <= reach) return true;
  }
  return kind == kKindCombatVehicle || IsOneOf(t.UnitClass, {41, 48});
}

// Step 6: fleeing targets are left alone (by combat vehicles, and beyond 4 hexes outside the
// retreat moves).
bool IsFleeingTarget(int obs, int tgt, int r) {
  const UnitRec& o = gUnit[obs];
  const UnitRec& t = gUnit[tgt];
  // This first rule ignores both the range and gRetreatMoves. It covers targets of kind 3 and up,
  // and observers of a kind below 2.
  if (Kind(t) >= kKindGun && t.Status >= kStatusRetreating && Kind(o) < kKindCarrier) return true;
  return gRetreatMoves == 0 && t.Status >= kStatusRetreating && r > 4;
}

// Step 4, second half: beyond the battle's visibility only what the observer's own sight (or its
// radar, against aircraft) reaches.
bool IsBeyondSight(int obs, int tgt, int r) {
  const UnitRec& o = gUnit[obs];
  if (r <= gScenario.Visibility) return false;
  // Against aircraft a FireControl of 100 or more removes the sight limit altogether. Against
  // ground targets only SightRange counts, however good the FireControl.
  if (IsAirTarget(gUnit[tgt])) return !(o.FireControl >= 100 || r <= o.SightRange);
  return r > o.SightRange;
}

// Step 11: infantry next to a vehicle assaults it instead of firing.
bool MayAssault(int obs, int tgt, int r) {
  const UnitRec& o = gUnit[obs];
  const UnitRec& t = gUnit[tgt];
  const bool infantry = Kind(o) == kKindInfantry || IsOneOf(o.UnitClass, {2, 244, 142, 146});
  // Aircraft and targets without armour on part 0 are not assaulted. The draw must beat the
  // suppression, so a shaken unit assaults less often and falls back on the firing rules.
  return infantry && r < 2 && o.Status == kStatusReady && o.TransitMode != 1 && t.IsVehicle != 0 &&
         !IsAirTarget(t) && ApArmour(t, 0) > 0 && Below(6) > o.Suppression;
}

// Steps 20-23: the ammunition, then the holds of a poor chance, thick armour and a change of
// target. False to hold fire.
bool AimAndCommit(int obs, int tgt, int weapon, int slot, int r) {
  UnitRec& o = gUnit[obs];
  const UnitRec& t = gUnit[tgt];
  const bool heavy = IsHeavyTarget(t);
  int kind = kAmmoHe;
  if (heavy) {
    // The weapon of slot 0 gets the full ammunition choice. Others take armour-piercing when they
    // have any ApPen and high explosive otherwise.
    if (weapon == o.WeaponCacheIndex[0]) {
      kind = ChooseAmmoKind(static_cast<std::int16_t>(obs), 0, static_cast<std::int16_t>(tgt),
                            nullptr, -1);
    } else {
      const WeaponCacheRec* w = rules::WeaponAt(weapon);
      kind = w != nullptr && w->ApPen > 0 ? kAmmoAp : kAmmoHe;
    }
  }
  if (kind > kAmmoHeat) kind = kAmmoHe;
  gShotAmmo = static_cast<std::uint8_t>(kind);
  const int hc = GetHitChance(static_cast<std::int16_t>(obs), static_cast<std::int16_t>(weapon),
                              static_cast<std::int16_t>(tgt), static_cast<std::int16_t>(r),
                              static_cast<std::int16_t>(slot));
  // Drawn before the test, so soft and close targets use up a random number too. Moving it into
  // the condition would shift the draws that follow.
  const int chance_draw = Below(4);
  if (hc < 4 + chance_draw && heavy && r > 3) return false;
  if (heavy) {
    const int pen =
        EstimatePenetration(static_cast<std::int16_t>(weapon), static_cast<std::int16_t>(r),
                            static_cast<std::int16_t>(kind));
    std::uint8_t flags[6] = {};
    const int dir = GetHexDirection(flags, gLoc[tgt].X, gLoc[tgt].Y, gLoc[obs].X, gLoc[obs].Y);
    // The target's heading is compared with the direction from it to the observer. Heading 1 and
    // direction 1 give part 0, heading 1 and direction 4 differ by 3 and give part 3, and the
    // other differences give part 1.
    const int apart = std::abs(dir - gLoc[tgt].Heading) % 6;
    const int aspect = apart == 0 ? 0 : (apart == 3 ? 3 : 1);
    const int pen_draw = Below(6);
    // Thick armour holds fire only beyond 20 hexes. At 20 or less a shot that cannot pierce by
    // this estimate is still allowed.
    if (pen + pen_draw < ApArmour(t, aspect) && r > 20) return false;
  }
  if (o.Target != tgt) {
    // The more shots the unit has used, the less likely it is to turn to a new target; with none
    // used it can always switch.
    if (Below(15) < o.ShotsUsed) return false;
    o.RangingShots = 0;
  }
  return true;
}

// The shot: 1 only when a round was really fired. The fire order's result names the last slot
// worked as well as refusals, so only gShotFired tells whether anything went off.
std::int16_t Fire(int obs) {
  gShotFired = 0;
  FireAtTarget(static_cast<std::int16_t>(obs), -1);
  return gShotFired == 1 ? 1 : 0;
}

// Steps 13-17 of TryReactionFire for aircraft targets: the observer's judgement on whether the
// shot is worth it. May switch the weapon (slot and cache index). False to hold fire.
bool JudgeAirTarget(int obs, int tgt, int r, int best, int shots, int* slot, int* weapon) {
  const UnitRec& o = gUnit[obs];
  const UnitRec& t = gUnit[tgt];
  const bool hidden = Hidden(obs);
  const bool heli = IsHelicopter(t.UnitClass);
  bool has_sam = false;
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(o, s);
    if (w != nullptr && w->WeaponClass == 12) has_sam = true;
  }
  const bool flak = IsFlakVehicle(o.UnitClass);
  // An observer that is neither a flak vehicle nor armed with a class 12 weapon needs two shots.
  // With fewer it may fire only at an aircraft in reach, with a chance of 4 or more and a lucky
  // draw.
  if (!flak && !has_sam && shots < 2) {
    if (!(t.IsAircraft != 0 && best >= 4 && Below(99) > 50 && r <= 20 + Below(10))) return false;
  }
  const WeaponCacheRec* w = rules::WeaponAt(*weapon);
  if (w == nullptr) return false;
  if (IsOneOf(t.UnitClass, {62, 253}) || (gScenario.BattleYear > 70 && t.UnitClass == 50)) {
    if (!flak && !has_sam) return false;
    if (w->WarheadSize < 2 && (r > w->Range / 2 || w->Range < 30)) return false;
  }
  // Larger warheads need distance: size 3 refuses at 5 hexes or less. Class 12 weapons are exempt,
  // as are classes 1 and 19 against helicopters.
  if (r <= w->WarheadSize + 2 &&
      !(w->WeaponClass == 12 || (heli && (w->WeaponClass == 1 || w->WeaponClass == 19)))) {
    return false;
  }
  // For class 12 weapons SabotRange acts as a minimum range, as it does in ChooseAntiAirSlot. An
  // attack run lifts it here.
  if (w->WeaponClass == 12 && r <= w->SabotRange && gAttackRunMode == 0) return false;
  // Experience is the base of the score. Experience 50 with a best chance of 45 gives 80 before
  // the flak, helicopter and attack run changes, and the higher the score, the likelier the shot.
  int s = o.Experience;
  if (IsFlakOrSamClass(o.UnitClass)) s += 5 + Below(5);
  if (best > 39) s += 30;
  if (best < 10) s -= 5 + Below(5);
  if (heli && r <= 10 + Below(5) && best >= 6 && (w->WeaponClass == 4 || w->WeaponClass == 19)) {
    s += hidden ? 10 + (r <= 3 ? 50 : 0) : 100;
  }
  // During an attack run the score is halved unless the observer is of class 16 or has a class 12
  // weapon with a range of 100 or more, each with a best chance of 20 or more.
  if (gAttackRunMode == 1) {
    if (o.UnitClass == 16 && best > 19) {
      s += 5;
    } else if (w->WeaponClass == 12 && w->Range >= 100 && best > 19) {
      s += 2;
    } else {
      s /= 2;
    }
    if (t.UnitClass == 214 && Below(99) > 80) s /= 2;
  }
  if (Below(90) > s) return false;
  if (w->WarheadSize < 2 && r > 3 && !IsFlakOrSamClass(o.UnitClass) && o.ShotsUsed > 3 &&
      !(heli && r <= 10) && Below(1000) > o.Experience) {
    return false;
  }
  const auto anti_air = [](const WeaponCacheRec* x) {
    return x != nullptr && IsOneOf(x->WeaponClass, {4, 12, 19});
  };
  // The first of slots 1 to 3 with an anti-aircraft weapon replaces the current one. w is
  // reassigned too, because the closing tests must judge the new weapon.
  if (!anti_air(w) && !flak) {
    for (int k = 1; k < 4; ++k) {
      if (anti_air(rules::SlotWeapon(o, k))) {
        *slot = k;
        *weapon = o.WeaponCacheIndex[k];
        w = rules::WeaponAt(*weapon);
        break;
      }
    }
  }
  if (!IsFlakOrSamClass(o.UnitClass) && Kind(o) != kKindInfantry && Kind(o) != kKindSupport &&
      !anti_air(w) && !(w->WeaponClass == 1 && heli && r <= 2)) {
    return false;
  }
  // Missile-armed fast jets and bombers are out of reach of the guided light weapons (class 19).
  return !(w->WeaponClass == 19 && IsOneOf(t.UnitClass, {62, 44, 223, 253, 214, 61, 60}));
}

// Step 15: the hold-fire rules of the observer's own judgement. True to hold.
bool HoldsFire(int obs, int tgt, int r, int* best) {
  const UnitRec& o = gUnit[obs];
  const UnitRec& t = gUnit[tgt];
  const bool hidden = Hidden(obs);
  // Close targets are not held back, within 4 hexes when hidden and 9 otherwise. A vehicle target
  // seen by an observer with HardTarget 0 gets no such pass and goes through the rules below.
  if (r <= (hidden ? 4 : 9) && !(t.IsVehicle != 0 && o.HardTarget == 0)) return false;
  const int tkind = Kind(t);
  if (o.IsVehicle != 0 && (tkind == kKindInfantry || tkind == kKindSupport) &&
      r > 16 + FromOne(3) + FromOne(3)) {
    if (IsCarrierOrTransport(o.UnitClass)) {
      // Raising the chance to 99 lets these carriers pass the limit just below as well as the
      // final test of a chance under 6.
      if (IsOneOf(o.UnitClass, {15, 104, 106, 39}) && r <= 30 && *best >= 5 && Below(99) > 50) {
        *best = 99;
      }
      if (*best < 8 + Below(8) && r > 15 + Below(5)) return true;
    } else {
      if (IsInfantryAntiTank(t.UnitClass) && *best < 10 && r > 20) return true;
      if (*best < 15 + Below(10) && r > 10 + Below(3)) return true;
    }
  }
  if (IsAirTarget(t)) {
    if (*best > 0 && !(IsHelicopter(t.UnitClass) && r <= 10)) {
      if (*best < 6) {
        // With a chance from 1 to 5, either a short enough range or a favourable draw is enough to
        // fire. The second draw is made only when the range test fails.
        if (!(r <= 11 + Below(11)) && !(Below(99) <= 50)) return true;
      }
    }
    return false;
  }
  if (t.IsVehicle != 0) return r > 5 && *best < 6 && Below(99) > 33;
  return r > 15 && *best < 6 && Below(99) > 50;
}

}  // namespace

// Zero makes IsFleeingTarget spare retreating units beyond 4 hexes; any other value lifts that
// rule.
std::uint8_t gRetreatMoves = 0;

// Picks the longest-ranged slot that works and still has ammunition and shots; a tie keeps the
// lower slot. The distance to the target is not compared with the weapon's range, so callers check
// the range themselves.
std::int16_t ChooseReactionSlot(std::int16_t observer, std::int16_t target) {
  if (!rules::IsUnitInUse(observer) || !rules::IsUnitInUse(target)) return -1;
  const UnitRec& o = gUnit[observer];
  const UnitRec& t = gUnit[target];
  const bool needs_ammo = IsVehicleTarget(target) && Hidden(observer);
  int best = -1, best_range = -1;
  for (int s = 0; s < 4; ++s) {
    if (!SlotServes(o, s)) continue;
    const auto slot = static_cast<std::int16_t>(s);
    if (GetSlotAmmo(observer, slot, -1) <= 0 || ComputeShotsLeft(observer, slot, 1) <= 0) continue;
    const WeaponCacheRec* w = rules::SlotWeapon(o, s);
    if (w->Range <= best_range) continue;
    if (needs_ammo) {
      const int kind = ChooseAmmoKind(observer, slot, target, nullptr, -1);
      if (kind > kAmmoHeat || GetSlotAmmo(observer, slot, static_cast<std::int16_t>(kind)) <= 0) {
        continue;
      }
      // High explosive passes for a hidden observer only if it can match the target's armour on
      // part 0: HePen 6 serves against 6 but not against 7, and a HePen of 0 is refused even
      // against no armour.
      if (kind == kAmmoHe && !(w->HePen > 0 && w->HePen >= ApArmour(t, 0))) continue;
    }
    best = s;
    best_range = w->Range;
  }
  return static_cast<std::int16_t>(best);
}

// Longest range wins among the slots that count. Class 1 weapons count only against helicopters
// within their range and under 11 hexes. Ammunition is not looked at here; TryReactionFire counts
// the shots afterwards.
std::int16_t ChooseAntiAirSlot(std::int16_t observer, std::int16_t target) {
  if (!rules::IsUnitInUse(observer) || !rules::IsUnitInUse(target)) return -1;
  const UnitRec& o = gUnit[observer];
  const UnitRec& t = gUnit[target];
  const int d = HexDistance(gLoc[observer].X, gLoc[observer].Y, gLoc[target].X, gLoc[target].Y);
  int best = -1, best_range = -1;
  for (int s = 0; s < 4; ++s) {
    if (!SlotServes(o, s)) continue;
    const WeaponCacheRec* w = rules::SlotWeapon(o, s);
    const int cls = w->WeaponClass;
    if (cls == 12 && d <= w->SabotRange) continue;
    bool counts = false;
    if (cls == 1 && w->Range > 2 && d <= w->Range && d < 11 && IsHelicopter(t.UnitClass)) {
      counts = true;
    }
    if (IsOneOf(cls, {4, 12, 19}) && !(cls == 12 && w->WarheadSize > 14 && t.UnitClass == 50)) {
      counts = true;
    }
    if (counts && w->Range > best_range) {
      best = s;
      best_range = w->Range;
    }
  }
  return static_cast<std::int16_t>(best);
}

// Gives 1 or -1, not 0, so test for below 1. Targets that are not armoured ground vehicles pass at
// once. For the others one slot with a loaded kind that pierces is enough, even if it is not the
// slot about to fire.
std::int16_t CanAnySlotPenetrate(std::int16_t observer, std::int16_t target) {
  if (!rules::IsUnitInUse(observer) || !rules::IsUnitInUse(target)) return -1;
  const UnitRec& o = gUnit[observer];
  const UnitRec& t = gUnit[target];
  if (!(t.IsVehicle != 0 && !IsAirTarget(t) && IsVehicleTarget(target))) return 1;
  const auto r = GetRangeBetweenUnits(observer, target);
  for (int s = 0; s < 4; ++s) {
    const int weapon = o.WeaponCacheIndex[s];
    const auto slot = static_cast<std::int16_t>(s);
    if (weapon <= 0 || rules::WeaponAt(weapon) == nullptr) continue;
    if (ComputeShotsLeft(observer, slot, 1) <= 0) continue;
    // Only slot 0 is tried with HEAT and sabot; the other slots are tried with armour-piercing and
    // high explosive.
    static constexpr int kFirstSlotKinds[] = {kAmmoHeat, kAmmoSabot, kAmmoAp, kAmmoHe};
    static constexpr int kOtherSlotKinds[] = {kAmmoAp, kAmmoHe};
    const int* kinds = s == 0 ? kFirstSlotKinds : kOtherSlotKinds;
    const int count = s == 0 ? 4 : 2;
    for (int k = 0; k < count; ++k) {
      const auto kind = static_cast<std::int16_t>(kinds[k]);
      if (GetSlotAmmo(observer, slot, kind) <= 0) continue;
      if (CanPenetrateArmour(static_cast<std::int16_t>(weapon), r, kind, observer, target) != 0) {
        return 1;
      }
    }
  }
  return -1;
}

// Returns 1 after an assault or a round really fired, otherwise 0. The steps draw random numbers
// as they go, so changing their order changes results as well as cost.
std::int16_t TryReactionFire(std::int16_t observer, std::int16_t target) {
  // 1. Who may react at all.
  if (!rules::IsUnitInUse(observer) || !rules::IsUnitInUse(target)) return 0;
  UnitRec& o = gUnit[observer];
  const UnitRec& t = gUnit[target];
  if (o.InPlay == 0 || t.InPlay == 0 || o.Side == t.Side) return 0;
  if (o.ReinforcementTurn != 0 || o.CarriedBy >= 0 || o.TransitMode == 1 || o.OffMap != 0) {
    return 0;
  }
  if (IsOneOf(o.UnitClass, {44, 223, 253, 62, 215, 214, 50, 61})) return 0;
  // 2-3. The range; a filtered observer follows the player's filter against ground targets.
  const int r = gAttackRunMode == 1 ? 50 : GetRangeBetweenUnits(observer, target);
  const bool air = IsAirTarget(t);
  OpFireFilter filter{};
  LoadOpFireFilter(observer, &filter);
  // The filter decides alone for ground targets. Against aircraft a filtered observer stays in
  // this method and meets only the AaaHold test in step 16.
  if (filter.Filtered == 1 && !air) return TryOpFire(observer, target);
  // 4.
  if (r > o.FireRange) return 0;
  if (IsBeyondSight(observer, target, r)) return 0;
  // 5. The slot.
  int slot = air ? ChooseAntiAirSlot(observer, target) : ChooseReactionSlot(observer, target);
  if (slot < 0) return 0;
  int weapon = o.WeaponCacheIndex[slot];
  const int shots = ComputeShotsLeft(observer, static_cast<std::int16_t>(slot), 0);
  if (shots <= 0 && r > 1 && !air) return 0;
  // 6. Fleeing targets.
  if (IsFleeingTarget(observer, target, r)) return 0;
  const bool hidden = Hidden(observer);
  // 7-9. Staying hidden; crews.
  if (hidden && IsAntiTankOrFlakGun(o.UnitClass) &&
      (Kind(t) == kKindInfantry || Kind(t) == kKindSupport) && r > 6) {
    return 0;
  }
  if (hidden && IsReconOrHq(o.UnitClass) && r > 1) return 0;
  const int mission = gScenario.SideMission[o.Side & 1];
  // Under missions 2 and 3 a hidden unit keeps still for aircraft beyond 4 hexes during the first
  // 14 turns, unless it is flak or the aircraft is of class 60, 61 or 47.
  if (hidden && (mission == 2 || mission == 3) && gScenario.CurrentTurn < 15 && air && r > 4 &&
      !IsOneOf(o.UnitClass, {8, 22, 128, 181, 16, 29, 30}) && !IsOneOf(t.UnitClass, {60, 61, 47})) {
    return 0;
  }
  if (t.UnitClass == 54 && r > 5 + Below(5)) return 0;
  // 10. A combat vehicle reacts only to what matters.
  bool threat = false;
  if (Kind(o) == kKindCombatVehicle && !air) {
    if (!IsThreatToVehicle(observer, target, r)) return 0;
    // Remembered because a target already judged a threat skips the demand for a good hit chance
    // in step 12 and the soft vehicle rules in step 13.
    threat = true;
  }
  // 11. Close assault.
  if (MayAssault(observer, target, r)) {
    ResolveInfantryAssault(observer, target, 0);
    return 1;
  }
  // 12. The chance of a hit.
  int best = GetBestHitChance(observer, target);
  // Firing from hiding at a vehicle needs a slot suited to the range and, unless it is a threat, a
  // hit chance of at least 40 plus a draw.
  if (hidden && IsVehicleTarget(target) && r >= 2) {
    const int second = ChooseSlotForRange(observer, static_cast<std::int16_t>(r), target);
    if (second < 0) return 0;
    if (!threat) {
      const int hc = GetHitChance(observer, o.WeaponCacheIndex[second], target,
                                  static_cast<std::int16_t>(r), static_cast<std::int16_t>(second));
      if (hc < 40 + Below(8)) return 0;
    }
  }
  // 13. Soft vehicles that count as men and carry nobody.
  const bool heli_close = IsHelicopter(t.UnitClass) && r < 2;
  if (t.IsVehicle != 0 && !IsVehicleTarget(target) && t.FirstPassenger < 0 && !threat) {
    if (hidden && !heli_close) {
      if (IsMachineGun(o.UnitClass)) {
        if (best < 20 && r > 7 + Below(3)) return 0;
      } else if (best < 50 + Below(10) || r > 3 + Below(3)) {
        return 0;
      }
    } else if (!hidden && r > 1 && !(IsHelicopter(t.UnitClass) && r <= 2)) {
      bool armed = false;
      for (int s = 0; s < 4; ++s) armed = armed || rules::SlotWeapon(t, s) != nullptr;
      if (!armed && (best < 20 || r > 1 + Below(2))) return 0;
    }
  }
  // 14.
  if (air) {
    const bool near = (!hidden && r <= 6 + Below(5)) || r >= 4;
    if (best < 10 && !(near && best > 0)) return 0;
  } else if (best <= 0) {
    return 0;
  }
  // 15.
  if (HoldsFire(observer, target, r, &best)) return 0;
  // 16.
  const WeaponCacheRec* w = rules::WeaponAt(weapon);
  // Men in hiding with a class 1 weapon let vehicles pass unless they are within one hex.
  if (hidden && (Kind(o) == kKindInfantry || Kind(o) == kKindSupport) && w != nullptr &&
      w->WeaponClass == 1 && t.IsVehicle != 0 && r > 1) {
    return 0;
  }
  if (filter.Filtered == 1 && filter.AaaHold == 1 && air) return 0;
  // 17.
  if (air && !JudgeAirTarget(observer, target, r, best, shots, &slot, &weapon)) return 0;
  // 18. The weapon.
  if (IsVehicleTarget(target) && !air) {
    // For ground vehicles the weapon is chosen again by range and replaces the one from step 5.
    // The slot must be looked up to match, since AimAndCommit takes both.
    weapon = ChooseWeaponForRange(observer, static_cast<std::int16_t>(r), target);
    w = rules::WeaponAt(weapon);
    if (w == nullptr || w->Range < r) return 0;
    slot = SlotOfWeapon(o, weapon);
    if (slot < 0) return 0;
  }
  // 19.
  if (IsIndirectFire(o.UnitClass)) return 0;
  if (o.Target == 1001 || o.Target == 1002) return 0;
  // 20-25.
  if (!AimAndCommit(observer, target, weapon, slot, r)) return 0;
  // The target has to stand in the record before Fire. It stays there even if the penetration test
  // below then refuses the shot.
  o.Target = target;
  if (CanAnySlotPenetrate(observer, target) < 1) return 0;
  return Fire(observer);
}

// The player's limits replace the judgement of threat and hit chance, while sight, shots and
// fleeing targets are still checked. TryReactionFire hands over here after its own checks of who
// may react.
std::int16_t TryOpFire(std::int16_t observer, std::int16_t target) {
  if (!rules::IsUnitInUse(observer) || !rules::IsUnitInUse(target)) return 0;
  UnitRec& o = gUnit[observer];
  const UnitRec& t = gUnit[target];
  OpFireFilter f{};
  LoadOpFireFilter(observer, &f);
  // 1.
  const int r = GetRangeBetweenUnits(observer, target);
  // Both coordinates must be above 0, otherwise -1 marks that no overwatch hex is set and
  // in_circle stays false.
  const int d_overwatch =
      f.OverwatchX > 0 && f.OverwatchY > 0
          ? GetHexRange(f.OverwatchX, f.OverwatchY, gLoc[target].X, gLoc[target].Y)
          : -1;
  const bool in_circle = d_overwatch >= 0 && d_overwatch <= f.OverwatchRadius;
  const bool air = IsAirTarget(t);
  // 2.
  const int slot = ChooseReactionSlot(observer, target);
  if (slot < 0) return 0;
  if (ComputeShotsLeft(observer, static_cast<std::int16_t>(slot), 0) <= 0 && r > 1 && !air) {
    return 0;
  }
  // 3.
  if (o.Target == 1001 || o.Target == 1002 || o.Target == 1006) return 0;
  if (IsFleeingTarget(observer, target, r) || IsBeyondSight(observer, target, r)) return 0;
  // 4.
  if (r <= f.AfvRange && MayAssault(observer, target, r)) {
    ResolveInfantryAssault(observer, target, 0);
    return 1;
  }
  // 5.
  if (air) return 0;
  // 6. The filter.
  const bool vehicle_target = IsVehicleTarget(target);
  bool anti_tank = IsOneOf(t.UnitClass, {6, 8, 157, 2, 206, 212, 213, 207, 208, 209});
  for (int s = 1; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(t, s);
    if (t.WeaponCacheIndex[s] > 0 && w != nullptr && IsOneOf(w->WeaponClass, {13, 20, 27, 21})) {
      anti_tank = true;
    }
  }
  // A target on the observer's own hex is engaged whatever the filter says. Below, one matching
  // category is enough, so a target barred as infantry can still qualify as an anti-tank unit.
  bool engage = r == 0;
  // The armour limits are inclusive. With AfvRange 10 and OverwatchRadius 3, a vehicle 15 hexes
  // away but 2 from the overwatch hex qualifies if CircleAfv is 1. Lying in the circle does not
  // waive the armour limits or the need for a slot that serves at that range.
  if (vehicle_target && ApArmour(t, 0) >= f.AfvArmourMin && ApArmour(t, 0) <= f.AfvArmourMax &&
      (r <= f.AfvRange || (in_circle && f.CircleAfv == 1)) &&
      ChooseSlotForRange(observer, static_cast<std::int16_t>(r), target) >= 0) {
    engage = true;
  }
  if (t.IsVehicle != 0 && !vehicle_target &&
      (r <= f.SoftVehicleRange || (in_circle && f.CircleSoftVehicles == 1))) {
    engage = true;
  }
  if ((Kind(t) == kKindInfantry || Kind(t) == kKindSupport) &&
      (r <= f.InfantryRange || (in_circle && f.CircleInfantry == 1))) {
    engage = true;
  }
  if (anti_tank && !vehicle_target && (r <= f.AtgRange || (in_circle && f.CircleAtg == 1))) {
    engage = true;
  }
  if (!engage) return 0;
  // 7.
  if (!AimAndCommit(observer, target, o.WeaponCacheIndex[slot], slot, r)) return 0;
  o.Target = target;
  return Fire(observer);
}
