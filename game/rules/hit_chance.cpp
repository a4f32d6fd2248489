// The hit chance: one working value P (in thousandths of a percent) taken through a fixed chain of
// additive and multiplicative steps, then the chance C in percent with its floors and caps. The
// order of the steps is part of the rule: every factor truncates at once.
#include "game/rules/hit_chance.hpp"

#include <algorithm>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/unit_classes.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/penetration.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/weapon_choice.hpp"

namespace {

using rules::IsOneOf;
using rules::Scale;

constexpr int kMissionTargets = 1001;  // a firer's Target from here up is a hex mission
constexpr int kDemolitionClass = 134;
constexpr int kFortificationClass = 0;
constexpr std::int32_t kSightBonusCap = 75000;
constexpr std::int32_t kMissileCap = 90000;

bool IsGuidedClass(int wc) {
  return IsOneOf(wc, {13, 20, 21, 27});
}

constexpr std::uint32_t kCoverFlags = hex_flag::kStoneBuilding | hex_flag::kImpassable |
                                      hex_flag::kHedgerow | hex_flag::kTrench | hex_flag::kRough;
constexpr std::uint32_t kLightCoverFlags =
    hex_flag::kTrees | hex_flag::kWoodenBuilding | hex_flag::kFord;
constexpr std::uint32_t kConcealingFlags = hex_flag::kCrater | hex_flag::kTrees | hex_flag::kField |
                                           hex_flag::kStoneBuilding | hex_flag::kRough |
                                           hex_flag::kImpassable | hex_flag::kHedgerow |
                                           hex_flag::kTrench | hex_flag::kWoodenBuilding;
constexpr std::uint32_t kOpenGoingFlags =
    hex_flag::kPavedRoad | hex_flag::kStoneBridge | hex_flag::kMud | hex_flag::kSwamp;

// Hexes the unit counts as having moved when it is the target.
int TargetMovement(const UnitRec& t) {
  // These classes are rated by Speed alone and return 32 to 35, above the cap of 30 used below, so
  // they pass every test in GetHitChance that asks for tm above some number, even with HexesMoved
  // at 0.
  if (IsOneOf(t.UnitClass, {44, 214, 223, 253, 62, 60, 61, 50, 47})) {
    if (t.Speed > 8) return 35;
    if (t.Speed > 6) return 34;
    if (t.Speed > 4) return 33;
    return 32;
  }
  int tm = t.HexesMoved;
  if (IsHelicopterClass(t.UnitClass) != 0 && tm > 0) tm *= 2;
  return std::min(tm, 30);
}

// The command rating of a leader for the firer's arm; 0 for no leader.
int CommandRating(int leader, int arm) {
  if (leader < 0 || leader >= kMaxLeaders) return 0;
  const LeaderRec& l = gLeader[leader];
  if (arm == 1) return l.ArtilleryCommand;
  if (arm == 2) return l.ArmourCommand;
  return l.InfantryCommand;
}

// In display mode a draw takes the fixed value n - 1 (the highest), so a shown chance is the same
// on every call and leaves the random sequence alone.
int DrawOrFixed(int n) {
  return gHitChanceDisplay != 0 ? n - 1 : rules::Below(n);
}

}  // namespace

std::int32_t GetAccuracyAtRange(std::int16_t weapon, std::int16_t range) {
  const WeaponCacheRec* w = rules::WeaponAt(weapon);
  if (w == nullptr) return kAccuracyBadWeapon;
  int r = range;
  int minimum = w->SabotRange;
  // In an attack run these classes are computed at their full Range with no minimum, so neither
  // the range refusal nor the minimum refusal below can stop them.
  if (gAttackRunMode == 1 && IsOneOf(w->WeaponClass, {12, 16, 17, 27})) {
    r = w->Range;
    minimum = 0;
  }
  if (r > w->Range) return kAccuracyBeyondRange;
  std::int32_t a = w->Accuracy * 10;
  if (w->WarheadSize == 1) {
    if (r > 4) a = Scale(a, 8, 10);
    if (r > 8) a = Scale(a, 8, 10);
  }
  if (gAttackRunMode == 1 && IsOneOf(w->WeaponClass, {16, 17, 27})) a += 15;
  if (a < 1) return 0;
  if (w->WeaponClass == 11 && w->Range < 2) return a;
  // Missiles do not follow the falling curve below. Inside the minimum they are refused, up to
  // twice the minimum they get a quarter of a, and from there half of it out to Range: Accuracy 80
  // with a minimum of 5 gives 200 at 9 hexes and 400 at 10.
  if (rules::IsMissileWeaponClass(w->WeaponClass)) {
    if (r < minimum) return kAccuracyInsideMinimum;
    if (r < 2 * minimum) return a / 4;
    return a / 2;
  }
  // Two straight lines meet at 250, where the range equals the accuracy. The value rises towards
  // 490 at range 0 and falls to 10 at the weapon's Range. With Accuracy 20 and Range 40, 10 hexes
  // give 370, 20 give 250, 30 give 130 and 40 give 10.
  if (a >= r * 10) return (a - r * 10) * 240 / a + 250;
  int g = w->Range * 10 - a;
  if (g <= 0) g = 10;
  return 250 - (r * 10 - a) * 240 / g;
}

// Turns the size class z into a percentage that step 9 of GetHitChance multiplies into p. Below -7
// the value stays at 3; z = 0 gives 50, and from 3 upward it is linear, so 3 gives 180 and 4 gives
// 210.
std::int16_t GetSizeHitFactor(std::int16_t z, std::int16_t target) {
  static constexpr std::int16_t kSmall[] = {3, 4, 5, 6, 10, 15, 25, 50};  // z = -7 .. 0
  if (z < -7) z = -7;
  if (z <= 0) return kSmall[z + 7];
  if (z == 1) {
    const bool vehicle = target >= 0 && target < kMaxUnits && gUnit[target].IsVehicle != 0;
    return vehicle ? 100 : 75;
  }
  if (z == 2) return 125;
  return static_cast<std::int16_t>(z * 30 + 90);
}

std::int16_t ApplyLowVisibility(std::int16_t chance) {
  int c = chance;
  if (gScenario.Visibility <= 6) c = Scale(c, 75, 100);
  return static_cast<std::int16_t>(std::clamp(c, 1, 99));
}

// Takes p from tenths of a percent to thousandths, then c in whole percent. It also depends on
// gShotAmmo, gIndirectShell, gAttackRunMode and gHitChanceDisplay, which must be set before the
// call. A completed calculation returns 1 to 99, or at most 90 in an attack run; 0 means the slot
// cannot engage, and the kHitRefused codes come from the early returns.
std::int16_t GetHitChance(std::int16_t firer, std::int16_t weapon, std::int16_t target,
                          std::int16_t range, std::int16_t slot) {
  // 1. Refusals. Numbers are checked before anything is read.
  if (firer < 0 || firer >= kMaxUnits || target < 0 || target >= kMaxUnits ||
      rules::WeaponAt(weapon) == nullptr) {
    return kHitRefusedUnits;
  }
  if (CanSlotEngage(firer, target, slot) == 0) return 0;
  const UnitRec& f = gUnit[firer];
  const UnitRec& t = gUnit[target];
  if (f.Status >= kStatusRetreating) return kHitRefusedUnits;
  const LocRec& fl = gLoc[firer];
  const LocRec& tl = gLoc[target];
  const bool target_outside = IsOutsidePlayArea(tl.X, tl.Y);
  if (target_outside && gAttackRunMode == 0) return kHitRefusedOutside;
  const WeaponCacheRec& w = gWeaponCache[weapon];
  const int r = range < 1 ? 1 : range;

  const int wc = w.WeaponClass;
  const bool guided = IsGuidedClass(wc);
  const bool firer_indirect = f.IndirectFire != 0;
  const bool mission = f.Target >= kMissionTargets;
  const bool target_vehicle = t.IsVehicle != 0;
  const bool target_aircraft = t.IsAircraft != 0;
  const bool firer_aircraft = f.IsAircraft != 0;
  const bool fire_control_100 = f.FireControl >= 100;
  const std::uint32_t tflags = rules::HexFlagsAt(tl.X, tl.Y);
  const int target_kind = gClassKind[t.UnitClass];
  const int m = IsOneOf(f.UnitClass, {44, 223, 253, 214, 215, 62}) ? 0 : f.HexesMoved;
  const int tm = TargetMovement(t);
  const int stab = f.Stabiliser;
  const bool steady = stab >= m;  // the stabiliser covers the movement

  // 2. Values.
  int fc = f.FireControl % 100;
  int rf = f.RangeFinder;
  if (wc == 24) {
    rf += 2;
    fc += 2;
    if (m == 0) {
      rf += 2;
      fc += 2;
    }
  }
  if (m == 0) fc += 1;
  // acc starts as a copy of w.Accuracy and is changed in steps 2 to 4, but step 5 calls
  // GetAccuracyAtRange, which reads the weapon's own Accuracy. Changes to acc therefore reach p
  // through the distance limits in steps 5, 15, 18 and 23, not through the base value.
  int acc = w.Accuracy;
  const int wh = w.WarheadSize;
  if (m == 0 && !guided) acc += 2;
  const bool heat_launcher = wh > 1 && IsOneOf(wc, {2, 3, 26}) && target_vehicle && w.Range >= 4 &&
                             w.Range <= 29 && w.ApPen == kFiresHeatMarker && w.Accuracy < 11;
  const bool short_heavy = wc == 1 && w.Range < 4 && w.HeKill >= 5;
  const bool rifle = wc == 1 && w.HeKill > 1 && w.Range > 3;
  const bool heavy_rifle = rifle && w.HeKill > 2;
  const int firer_kind = gClassKind[f.UnitClass];
  const int arm = firer_kind == kKindGun                                                       ? 1
                  : (firer_kind == kKindArmouredVehicle || firer_kind == kKindArmouredCarrier) ? 2
                                                                                               : 0;
  // The commander of the firer's formation leads its HQ unit.
  const int cf = CommandRating(FormationCommander(f.FormationIndex), arm);
  const int co = CommandRating(f.LeaderIndex, arm);

  // 3. A flying aircraft is hard to hit but for dedicated air defence.
  if (gClassMoveKind[t.UnitClass] == kMoveAir && t.AltitudeMode > 0 &&
      !IsOneOf(f.UnitClass, {8, 181, 22, 128, 29}) && wc != 12) {
    fc = 0;
    acc /= 2;
    if (t.AltitudeMode > 1) acc /= 2;
    if (t.Speed > 8) acc /= 2;
    if (wc != 4) {
      acc = 1;
    } else if (wh < 3) {
      if (t.Speed > 8 || t.AltitudeMode > 1) acc = 1;
      if (t.HexesMoved > 20 && r > 2 && t.AltitudeMode > 0) acc /= 2;
    }
    acc = std::max(acc, 1);
  }

  // 4. A guided weapon fired on the move.
  if (m > 0 && guided) acc = std::max(acc - (firer_aircraft ? 3 : 5) * m, 0);

  // 5. Base from the accuracy at the range.
  std::int32_t p = GetAccuracyAtRange(weapon, static_cast<std::int16_t>(r));
  bool missile_shot = false;
  if (gShotAmmo == 0 || (gShotAmmo == 1 && gIndirectShell == 1)) {
    if (p < 0) return kHitRefusedHeReach;
    if ((short_heavy || rifle) && !firer_indirect && r <= 10) {
      p += 5;
      if (r < 6) p += 5;
      if ((short_heavy || heavy_rifle) && r < 4) {
        p += 5;
        if (r < 2) p += 5;
      }
      if (short_heavy && !heavy_rifle && r < 4) p += 15;
    }
    if (gShotAmmo == 0 && t.Men > 13 && !firer_indirect) p += (t.Men - 13) * 5;
    if (wc == 1) {
      if (r > 5) p -= 6;
      if (r > 8) p -= 5;
      p = std::max(p, 0);
    }
    // Indirect fire drops the accuracy found above and starts from a flat 100, or 140 against a
    // vehicle of UnitSize 5; the range refusal has already been applied.
    if (firer_indirect && gAttackRunMode == 0) {
      p = 100;
      if (target_vehicle) p += t.UnitSize * 2 + 30;
    } else if (rules::IsMissileWeaponClass(wc)) {
      p += fc * 2 + rf * 2;
      if (wc == 16) p += 35;
      if (wc == 17) p += 40;
      if (wc == 27) p += 30;
      // With acc 10, fc 0 and wh 2 the limit is 27: at 28 hexes p falls to 70 percent, and from
      // 29, beyond wh * 4 + 20, to 49 percent. This branch leaves out the fc bonus and the
      // close-range factors.
      missile_shot = true;
    } else if (acc * 2 + fc + wh + 5 < r && IsAirUnitClass(t.UnitClass) == 0) {
      p = Scale(p, 7, 10);
      if (r > wh * 4 + 20) p = Scale(p, 7, 10);
    } else {
      p += fc;
      if (r < wh * 3) p = Scale(p, 12, 10);
      if (r < wh + 1) p = Scale(p, 15, 10);
      if (r < 2 && wh > 2) p = Scale(p, 15, 10);
    }
    p *= 100;
  } else {
    if (p < 0) return kHitRefusedOtherReach;
    if (rules::IsMissileWeaponClass(wc)) {
      p += fc * 5;
      missile_shot = true;
    } else {
      p += fc;
    }
    p *= 100;
  }

  // 6. Experience.
  p = p * f.Experience / 65;

  // 7. Leader value.
  int leader = 0;
  // In about half the draws the formation commander's rating replaces the leader's own when it is
  // higher, and the firer's Experience does when it is not. Display mode draws 99, so it uses the
  // firer's own leader, co.
  if (DrawOrFixed(100) < 50) {
    leader = co < cf ? cf : f.Experience;
  } else {
    leader = co;
  }
  leader += f.RangingShots;

  // 8. Ranging with a guided weapon; a moving range finder.
  if (guided && f.RangingShots > 1) p = Scale(p, 75, 100);
  if (m > 0) rf = std::max(rf - 1, 0);

  // 9. Size class of the target and its cover.
  int z = t.UnitSize;
  if (target_vehicle && t.UnitClass != kFortificationClass && !target_aircraft && !firer_indirect &&
      r > 1 && !target_outside && !guided) {
    if (HasHeightAdvantage(target, firer) != 0) --z;
    if ((tflags & kLightCoverFlags) != 0 || (tflags & hex_flag::kStoneBuilding) != 0 ||
        rules::GroundAt(tl.X, tl.Y) > rules::GroundAt(fl.X, fl.Y) + 1) {
      --z;
    }
  } else if (!target_vehicle && !target_aircraft && !target_outside) {
    if (t.HardTarget == 0) {
      if (IsSniperClass(t.UnitClass) != 0 || IsOneOf(t.UnitClass, {63, 229, 243})) --z;
      if (t.Experience > 90 && !firer_indirect) {
        --z;
      } else if (t.Experience < 60) {
        ++z;
      }
      if (tm >= 3) ++z;
    }
    if (t.DugIn != 0 || (tflags & kCoverFlags) != 0) {
      if (t.UnitClass == kFortificationClass) {
        if ((tflags & kCoverFlags) != 0) --z;
      } else {
        z -= (t.HasFired == 0 && t.HardTarget == 0) ? 3 : 2;
      }
      if (r > 2 && !firer_indirect && wh < 3) --z;
    } else if ((tflags & kLightCoverFlags) != 0) {
      --z;
    }
    if (tm == 0 && (tflags & kConcealingFlags) != 0) {
      --z;
      if (r > 3 && !firer_indirect) --z;
    }
    if (tm > 0 && (tflags & kOpenGoingFlags) != 0) ++z;
    const bool machine_gun =
        IsOneOf(f.UnitClass, {4, 176, 177, 194, 254, 149, 193, 144, 0}) || (wc == 5 && wh == 1);
    if (machine_gun && wc != 1 && tm > 1) z += 2;
  }
  p = Scale(p, GetSizeHitFactor(static_cast<std::int16_t>(std::clamp(z, -32768, 32767)), target),
            100);

  // 10. Base chance from ranging, range finder and fire control.
  const int rs = f.Target == target ? f.RangingShots : 0;
  int b = 100;
  if (!missile_shot && rs < 2) {
    b = 33;
    if (r <= rf && steady) b = r <= rf / 2 ? 45 : 40;
  } else if (!missile_shot && rs == 2) {
    b = 66;
    if (r <= rf && steady) b = r <= rf / 2 ? 75 : 70;
  }
  if (wc == 1 && b < 50 && r < 6) b = 50;
  if (mission) b = 100;
  // The bonuses stack but stop at 80. From the range finder alone, an unmoved, steady firer with
  // rf 8 at 4 hexes starts at 45, goes to 50 and 70, and the last 20 is cut to 10.
  if (b < 80) {
    auto add = [&b](int v) { b = std::min(b + v, 80); };
    if (r <= rf * 4 && m <= 1) add(5);
    if (r <= rf * 2 && steady) {
      add(20);
      if (r <= rf) add(20);
    }
    if (r <= fc * 2 && steady) {
      add(15);
      if (r <= fc) add(15);
    }
    if (r <= fc * 4 && m == 0) {
      add(5);
      if (r <= fc * 2) add(5);
      if (r <= fc) add(10);
    }
  }
  if (b < 70 && r <= rf && r <= fc && steady) b = 70;
  if (rf >= 20 && r <= rf * 3 && b < 50) b = 50;
  if (missile_shot) b = 100;
  if (wc == 24 && r <= rf * 3 && b < 50 && steady) b = 50;
  b = std::clamp(b, 1, 100);
  p = Scale(p, b, 100);

  // 11. Sight bonus of the leader within range-finder and fire-control reach.
  if (!mission && !target_aircraft && p < kSightBonusCap) {
    if (target_vehicle || t.UnitClass == kFortificationClass || target_kind == kKindGun) {
      // The bands end at 1, 1.5, 2 and 2.5 times rf, written as products to avoid fractions: rf 10
      // gives 10, 15, 20 and 25 hexes. A leader value of 65 yields the plain figures, so a steady
      // firer inside rf gains 20000, or 20 percentage points.
      if (r <= rf) {
        p += leader * (steady ? 20000 : 10000) / 65;
      } else if (r * 2 <= rf * 3) {
        p += leader * (steady ? 15000 : 5000) / 65;
      } else if (r <= rf * 2) {
        if (steady) p += leader * 10000 / 65;
      } else if (r * 2 <= rf * 5) {
        if (steady) p += leader * 5000 / 65;
      }
      if (fc > 0) {
        if (r <= fc * 2 && steady) p += leader * 5000 / 65;
        if (r <= fc) {
          p += (fc / 5 + 5) * leader * 1000 / 65;
          if (r <= fc / 2 && steady) p += leader * 5000 / 65;
        }
      }
    } else {
      if (r <= rf) p += leader * (steady ? 4000 : 2000) / 65;
      if (fc > 0 && r <= fc) p += leader * (steady ? 4000 : 2000) / 65;
    }
    p = std::min(p, kSightBonusCap);
  }

  // 12. A missile operator under fire or beyond the weapon's sure range.
  if (missile_shot) {
    if (f.Status == kStatusPinned) p = f.IsVehicle != 0 ? Scale(p, 75, 100) : Scale(p, 66, 100);
    if (r > w.Accuracy) p = Scale(p, 75, 100);
  }

  // 13. A stationary target for missiles and inertial top attack.
  if ((missile_shot || wc == 24) && tm == 0) {
    p += 5000;
    if (t.UnitClass == kFortificationClass && f.Status == kStatusReady && m == 0) p += 15000;
  }

  // 14. The missile operator's skill (no draws for display).
  if (missile_shot) {
    // Display mode skips both penalties, so a shown missile chance can be higher than the one used
    // in play. In play a leader value of 154 or more escapes the second draw, and the first gets
    // harder as Suppression rises.
    if (gHitChanceDisplay == 0) {
      if (rules::Below(f.Suppression * 2 + 155) > leader) {
        p = rules::Below(100) < f.Suppression ? Scale(p, 45, 100) : Scale(p, 75, 100);
      }
      if (rules::Below(155) > leader) p = Scale(p, 8, 10);
    }
    p = std::min(p, kMissileCap);
  }

  // 15. Beyond the weapon's effective reach.
  if (!missile_shot && !mission && acc + rf * 4 + wh + fc < r) {
    if (target_aircraft) {
      if (t.Speed > 8 || t.AltitudeMode > 1) p = Scale(p, fire_control_100 ? 6 : 3, 10);
    } else {
      p = Scale(p, 75, 100);
      if (acc * 2 + rf * 6 + wh * 2 + fc * 2 < r) p = Scale(p, 75, 100);
    }
  }

  // 16. Aircraft targets.
  if (target_aircraft) {
    if (!missile_shot && !fire_control_100 && !guided && t.AltitudeMode > 0) {
      p /= 2;
      if (t.HexesMoved > 30) p /= 2;
      if (t.HexesMoved > 60) p /= 2;
      if (t.AltitudeMode > 1) p /= 2;
    }
    if (fire_control_100 && !guided) {
      p += fc / 2;
      if (!missile_shot) {
        if (t.HexesMoved > 60) p = Scale(p, 8, 10);
        if (t.AltitudeMode > 1) p = Scale(p, 8, 10);
      }
    }
    if (t.AltitudeMode == 0) p += fc + 15;
    const int e = fire_control_100 ? f.EwRating : w.Accuracy / 15;
    if (missile_shot && !guided && fire_control_100) {
      if (t.AltitudeMode <= 1) {
        p = Scale(p, 8, 10);
        if (r > 40) p = Scale(p, 8, 10);
      }
      if (r < 20) {
        p = Scale(p, 9, 10);
        if (r < 10) p = Scale(p, 9, 10);
      }
    }
    // The test keeps diff at 1 or more, so the division is defined. A lead of 1 costs a fifth, 2
    // halves p and 3 leaves a third.
    if ((fire_control_100 || missile_shot) && !guided && t.EwRating > e) {
      const int diff = t.EwRating - e;
      p = diff == 1 ? Scale(p, 8, 10) : p / diff;
    }
  }

  // 17. A fleeing vehicle at range.
  if (target_vehicle && t.Status >= kStatusRetreating && r > 10 && !missile_shot) {
    p = Scale(p, 7, 10);
  }

  // 18. A moving vehicle target.
  if (tm > 0 && !missile_shot && target_vehicle) {
    if (mission) {
      p = Scale(p, 75, 100);
    } else {
      p -= fc < r * tm ? tm * 25 : tm * 15;
      p = std::max(p, 1);
      if (acc + fc * 5 + 5 < r) p = Scale(p, 9, 10);
      if (acc * 2 + fc * 15 + 10 < r) p /= 2;
      if (heat_launcher && r > 2 && tm >= 1) {
        p = Scale(p, 75, 100);
        if (r > 4 && fc * 2 + rf * 2 < r) p = Scale(p, 75, 100);
        if (tm >= 4 || r > 10) p = Scale(p, 75, 100);
        if (r > 10 && fc * 2 + rf * 2 < r) p = Scale(p, 66, 100);
      }
      p = std::max(p, 1);
    }
  }

  // 19. A light HEAT launcher at long range.
  if (heat_launcher && r > 10 && tm == 0 && fc * 2 + rf * 2 < r) p = Scale(p, 75, 100);

  // 20. Guided weapons: the ideal engagement, the minimum range and fast targets.
  if (guided) {
    if (m <= stab && f.Status == kStatusReady && r > 2 * w.SabotRange && r <= w.Accuracy / 2 &&
        target_vehicle) {
      p += 20000;
      if (tm == 0) p += 25000;
      if (fl.Hidden != 0) p += 5000;
    }
    if (r < w.SabotRange) {
      p = 0;
    } else if (r <= w.SabotRange + 3) {
      p = Scale(p, 5, 10);
    }
    if (tm > 3 && r > 20) {
      p = Scale(p, 9, 10);
      p = std::min(p, kSightBonusCap);
      if (r > 90) p = Scale(p, 9, 10);
      if (tm > 10) p = Scale(p, 9, 10);
      if (tm > 20) p = Scale(p, 9, 10);
    }
    if (tm > 3 && r <= w.SabotRange + 10) p = Scale(p, 8, 10);
  }

  // 21. The leader's draw (no draws for display).
  if (!mission) {
    if (gHitChanceDisplay == 0) {
      // The draw widens with range, so distance asks for a better leader. At 10 hexes it runs from
      // 0 to 59: a leader value of 59 or more escapes the cut, and the gain needs one above 60.
      // The second draw is taken only when the first did not cut.
      if (rules::Below(r + 50) > leader) {
        p = Scale(p, 9, 10);
      } else if (rules::Below(r + 50) < leader - 60) {
        p = Scale(p, 11, 10);
      }
    }
  } else if (DrawOrFixed(110) < leader) {
    p = Scale(p, 11, 10);
  }

  // 22. An unsuppressed firer.
  if (f.Suppression == 0 && !mission) p += 5000;

  // 23. Ground-attack aircraft.
  if (f.UnitClass == 44 || f.UnitClass == 223) {
    if (r < acc * 2) {
      p = Scale(p, 125, 100);
    } else if (gAttackRunMode != 0) {
      p += 5000;
    }
  }

  // 24. Suppression of the firer.
  {
    // Guided weapons suffer twice as much: Suppression 20 leaves 60 percent of p, but 20 percent
    // for a guided weapon. The floor of 1 stops the factor from reaching zero or going negative.
    const int mult = std::max(100 - f.Suppression * (guided ? 4 : 2), 1);
    p = Scale(p, mult, 100);
  }

  // 25. A firer that moved.
  if (m > 0 && !firer_aircraft) {
    if (missile_shot) {
      p = Scale(p, 7, 10);
    } else {
      // The cap of 90 means movement costs at least a tenth. stab 0 with m 6 gives 32 + 50 - 30 =
      // 52 percent; stab 3 with m 2 would give 96 and is held at 90.
      p = Scale(p, std::clamp((stab + 4) * 8 + 50 - m * 5, 5, 90), 100);
    }
  } else if (m > 0 && firer_aircraft && missile_shot && IsHelicopterClass(f.UnitClass) != 0) {
    p = Scale(p, std::clamp(stab * 8 + 50 - m * 5, 5, 100), 100);
  }

  // 26. Aircraft targets again.
  if (target_aircraft) {
    if (guided) {
      p /= 2;
      if (tm > 5) p /= 2;
      if (tm > 10) p /= 2;
      if (tm > 15) p /= 2;
      if (tm > 20) p /= 4;
    } else if (wc != 12 && wc != 4) {
      p = Scale(p, 7, 10);
      if (r > stab * 6 || r > 30) p /= 2;
      if (t.HexesMoved > stab) p /= 2;
    }
  }

  // 27. A firer in the water.
  if (!IsOutsidePlayArea(fl.X, fl.Y) && IsWaterHex(fl.X, fl.Y) && !firer_aircraft &&
      (rules::HexFlagsAt(fl.X, fl.Y) & (hex_flag::kWoodenBridge | hex_flag::kStoneBridge |
                                        hex_flag::kSecondaryRoad | hex_flag::kPavedRoad)) == 0) {
    if (f.Speed > 0) {
      p /= 5;
      if (missile_shot) p /= 2;
    } else {
      p /= 2;
    }
  }

  // 28. HEAT beyond its sure range; a demolition charge.
  if (gShotAmmo == 3 && !missile_shot && r > wh * 2 + rf + 20) p = Scale(p, 75, 100);
  if (t.UnitClass == kDemolitionClass && r > 2) p = Scale(p, 25, 100);

  // 29. The HIT preference of the firer's side.
  const int owner = (fl.Owner == 0 || fl.Owner == 1) ? fl.Owner : (f.Side & 1);
  p = Scale(p, gPref[pref::kHitting + owner], 100);
  int c = p / 1000;

  // 30. Point-blank leadership; the ranging floor.
  if (r < 2 && leader / 3 > c) c = DrawOrFixed(4) + leader / 3;
  if (c > 99) {
    c = 99;
  } else {
    c = std::max(c, f.RangingShots + 2);
  }

  // 31. Range ceiling.
  if (!missile_shot) c = std::max(std::min(c, 100 - r / 5), 1);

  // 32. Close high-explosive fire.
  if (wh > 3 && r <= 21 && c < wh * 2 + 10 && gIndirectShell == 0 && !IsOneOf(wc, {8, 9, 18}) &&
      m == 0 && gShotAmmo == 0 && !firer_aircraft && !target_aircraft) {
    int x = 0;
    if (t.DugIn == 0) {
      x = (wh - 3) * 3 + (7 - r / 3) + wh * 2;
    } else {
      x = ((wh - 3) * 2 + (mission ? 0 : 7 - r / 3) + wh * 2) / 3;
    }
    x += t.UnitSize * 3;
    if (target_kind == kKindGun || r < 6) x += 5;
    if (r < 3) x += 10;
    if ((target_kind == kKindFoot || target_kind == kKindFootSupport) && t.DugIn == 0 && tm > 1) {
      x += tm * 3;
    }
    x = std::clamp(x, 1, wh * 2 + 10);
    c = std::clamp(c + x, 5, wh * 2 + 10);
  }

  // 33. Close machine-gun fire.
  const bool target_on_foot = target_kind == kKindFoot || target_kind == kKindFootSupport;
  if (r < 16 &&
      (IsOneOf(f.UnitClass, {4, 144, 194, 254, 149, 176, 193, 177, 7}) || (wc == 5 && wh == 1)) &&
      t.DugIn == 0 && m == 0 && wc != 1 && !firer_aircraft && !target_aircraft) {
    int x = 10;
    if (r < 11) x += 6;
    if (r < 6) x += 5;
    x = std::min(x, 15);
    if (target_on_foot && tm > 1) c += tm * 2;
    if (r < 12) {
      c = std::max(c, 10);
    } else if (r < 6) {
      c = std::max(c, 15);
    } else {
      c = std::max(c, 5);
    }
    // x + 2 is a ceiling for foot targets in concealing terrain: 17 up to 10 hexes, 12 from 11 to
    // 15.
    if (target_on_foot && (tflags & kConcealingFlags) != 0) c = std::min(c, x + 2);
  }

  // 34. Snipers.
  if (IsSniperClass(f.UnitClass) != 0 && r < 12 && m == 0 && f.Status == kStatusReady && wc == 1 &&
      wh == 1 && w.Accuracy >= 20 && !firer_aircraft && !target_aircraft) {
    if (t.UnitClass == kDemolitionClass) {
      c += t.UnitSize;
    } else if (t.DugIn == 0) {
      c += t.UnitSize + 15;
    } else {
      c += t.UnitSize + 3;
    }
  }

  // 35. Point blank at a fortification.
  if (r <= 2 && m == 0 && f.Status == kStatusReady && t.UnitClass == kFortificationClass &&
      !firer_aircraft && !target_aircraft) {
    c += 5;
  }

  // 36. Swimming and snorkelling targets.
  if (t.TransitMode == 5) c = c * 33 / 100;
  if ((tflags & hex_flag::kWater) != 0 && r > 10 && !target_aircraft &&
      (tflags & hex_flag::kStoneBridge) == 0) {
    c = c * 66 / 100;
    if (t.TransitMode == 5) c = 1;
  }

  // 37. Visibility.
  if (!(fire_control_100 && target_aircraft) && !mission) {
    c = ApplyLowVisibility(static_cast<std::int16_t>(std::clamp(c, -32768, 32767)));
    if (gScenario.Visibility <= 30 &&
        ((firer_aircraft && f.HexesMoved > 5) || (target_aircraft && t.HexesMoved > 3))) {
      c /= 2;
    }
  }

  // 38. Final clamp.
  c = std::clamp(c, 1, 99);
  if (gAttackRunMode != 0) c = std::min(c, 90);
  return static_cast<std::int16_t>(c);
}

// The range is worked out once and the best of the four slots wins; 0 means none can fire. Outside
// display mode the slots that reach the draws advance the random sequence, so a query can change
// later results.
std::int16_t GetBestHitChance(std::int16_t firer, std::int16_t target) {
  if (firer < 0 || firer >= kMaxUnits || !rules::IsUnitInUse(target)) return 0;
  const UnitRec& f = gUnit[firer];
  const std::int16_t range = GetRangeBetweenUnits(firer, target);
  std::int16_t best = 0;
  for (std::int16_t slot = 0; slot < 4; ++slot) {
    if (rules::SlotWeapon(f, slot) == nullptr || f.WeaponKnockedOut[slot] != 0 ||
        f.WeaponActive[slot] == 0 || CanSlotEngage(firer, target, slot) == 0 ||
        CanWeaponFireAt(firer, target, slot) == 0) {
      continue;
    }
    best = std::max(best, GetHitChance(firer, f.WeaponCacheIndex[slot], target, range, slot));
  }
  return best;
}
