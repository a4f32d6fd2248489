// Armour penetration: the roll of one hit, its spread for aircraft cannon, and the estimate the
// weapon choice compares.
#include "game/rules/penetration.hpp"

#include <algorithm>

#include "game/data/fire_state.hpp"
#include "game/rules/rule_helpers.hpp"

namespace {

constexpr int kAircraftWeapon = 11;
constexpr int kClusterWeapon = 14;
constexpr int kHeshGun = 26;

}  // namespace

// Returns the raw column, so kAmmoAp can yield kFiresHeatMarker. GetPenetration and
// EstimatePenetration swap that for the HEAT value before they calculate.
int WeaponPenColumn(const WeaponCacheRec& w, int kind) {
  switch (kind) {
    case kAmmoHe:
      return w.HePen;
    case kAmmoAp:
      return w.ApPen;
    case kAmmoSabot:
      return w.SabotPen;
    case kAmmoHeat:
      return w.HeatPen;
    default:
      return 0;
  }
}

namespace {

// The values both the roll and the estimate start from.
struct Shot {
  int pen = 0;
  int kind = 0;
  int q = 0;   // quality of the roll
  int d = 0;   // effective range
  int mr = 1;  // effective maximum range
};

// Steps 1 and 3 of the preparation (step 2 belongs to the roll alone); false when a sabot request
// finds no sabot range.
bool Prepare(const WeaponCacheRec& w, int range, bool indirect, Shot* s) {
  // The caller must set kind and q first, because both are read here.
  s->d = range;
  // RollKinetic and EstimatePenetration divide by mr, so a weapon with range 0 counts as having
  // range 1.
  s->mr = std::max<int>(w.Range, 1);
  // A small aircraft warhead is treated as firing from ten times the distance: range 3 becomes 30,
  // but never more than the weapon's maximum.
  if (w.WeaponClass == kAircraftWeapon && s->q < 3) s->d = std::min(s->d * 10, s->mr);
  // Missiles and indirect fire lose nothing to distance, so they are worked out as if from one
  // hex.
  if (rules::IsMissileWeaponClass(w.WeaponClass) || indirect) s->d = 1;
  if (s->kind == kAmmoSabot) {
    s->mr = w.SabotRange;
    if (s->mr == 0) return false;
  }
  return true;
}

int RollHe(const WeaponCacheRec& w, const Shot& s) {
  const int pen = s.pen;
  const int q = s.q;
  const int d = s.d;
  const bool strike = gArtilleryStrike != 0;
  // With no HE penetration a hit can still score 1, but only from warhead size 2 up, and more
  // readily as the size grows.
  if (pen == 0) return (rules::Below(75) <= q && q > 1) ? 1 : 0;
  if (pen == 1) {
    if (rules::IsOneOf(w.WeaponClass, {3, 4, 5, 19}) && q == 1 && s.mr > 35 && d < 7 &&
        w.Accuracy > 19 && !strike) {
      int v = 1;
      if (rules::Below(99) <= 25) ++v;
      if (rules::Below(99) <= 25) ++v;
      if (w.ApPen >= 2 && rules::Below(99) <= 33) ++v;
      if (d < 3 && rules::Below(99) <= 66) ++v;
      // This late draw throws away everything gained above, leaving 0 or, within two hexes,
      // perhaps 1.
      if (rules::Below(99) <= 25) {
        v = 0;
        if (d < 3 && rules::Below(99) <= 66) v = 1;
      }
      return v;
    }
    if (rules::Below(100) <= 80) return 0;
    int v = 1;
    if (rules::Below(99) <= q && q > 1 && !strike) ++v;
    if (d < 3 && rules::Below(99) <= 66 && !strike) ++v;
    return v;
  }
  // Averaging three draws makes middling results more common than extremes. With pen 10, draws of
  // 4, 7 and 7 give 6.
  int v = (rules::Below(pen) + rules::FromOne(pen) + rules::FromOne(pen)) / 3;
  // Results 2 to 4 leave the value alone, and 5 cancels the hit. A 6 can push a zero to -1, which
  // GetPenetration later clamps to 0.
  switch (rules::FromOne(6)) {
    case 1:
      v += rules::FromOne(q);
      break;
    case 5:
      v = 0;
      break;
    case 6:
      v -= 1;
      break;
    default:
      break;
  }
  // A floor for cluster munitions (15 %) and guided strike weapons (33 %).
  int floor_percent = 0;
  if (w.WeaponClass == kClusterWeapon) floor_percent = 15;
  if (rules::IsOneOf(w.WeaponClass, {16, 17, 27})) floor_percent = 33;
  // The floor applies only on a high draw. For class 16 with pen 20 it is 20 * 33 / 100 = 6, so a
  // value of 5 may be lifted to 6.
  if (floor_percent > 0 && v * 100 < pen * floor_percent && rules::Below(99) > 60) {
    v = pen * floor_percent / 100;
  }
  return v;
}

int RollKinetic(const WeaponCacheRec& w, const Shot& s) {
  const int pen = s.pen;
  const int q = s.q;
  const int mr = s.mr;
  const int d = s.d == 0 ? 1 : s.d;
  // Falls in a straight line from nearly full penetration close in to a third at maximum range.
  // With pen 12, mr 30 and d 15 it gives (12 + 12) / 3 = 8.
  int v = (pen + pen * 2 * (mr - d) / mr) / 3;
  if (d <= mr / 10 || d < 2) v = std::max(v, pen);
  // Remembers the value before any bonus, so that the bonuses below can be taken back together.
  const int base = v;
  if (q > 2) {
    if (d <= q * 10) v = rules::Below(100) > 66 ? v + q - 2 : v + 1;
  } else if (rules::Below(100) > 90) {
    ++v;
  }
  if (s.kind == kAmmoSabot && d <= q * 2) {
    if (rules::Below(99) > 75) ++v;
    if (d <= q && rules::Below(99) > 75) ++v;
  }
  // Most gains are undone here: unless the draw is 10 or less, the value returns to what range
  // alone gave.
  if (v > base && !(rules::Below(100) <= 10)) v = base;
  // From a quarter of the maximum range on, a point may be lost; a larger q makes that less
  // likely.
  if (v >= 1 && d * 4 >= mr && rules::Below(10) > q) --v;
  // Placed after the cap on purpose of order: this point for weak, close hits is not taken back by
  // it.
  if (q <= 2 && v <= 1 && d < 7 && gArtilleryStrike == 0 && w.Accuracy > 13 &&
      rules::Below(99) > 40) {
    ++v;
  }
  return v;
}

int RollHeat(const WeaponCacheRec& w, const Shot& s) {
  const int pen = s.pen;
  const int q = s.q;
  const int d = s.d;
  // Distance plays no part in this sum. With q 4, draws of 3 and 2 add 2 to the penetration.
  int v = (rules::Below(q) + rules::Below(q)) / 2 + pen;
  if (rules::IsOneOf(w.WeaponClass, {20, 21, 22, 23, 24, 27})) v += rules::Below(q) + 5;
  // Light HEAT launchers often fail to arm, and lose most of their effect beyond 3 hexes.
  if (w.WeaponClass == 2 && (q == 2 || q == 3) && s.mr >= 5 && s.mr <= 19 &&
      w.ApPen == kFiresHeatMarker && w.HeatPen < 11 && w.Accuracy > 5) {
    if (rules::Below(99) > 66) v = 0;
    if (v > 1 && d > 3 && rules::Below(99) > 66) v = 1;
  }
  // Degraded rounds and duds; from 1970 on they are fewer and milder.
  const bool modern = gScenario.BattleYear >= 70;
  // One draw picks the band: 1 is a dud or nearly so, 2 to 17 weaken the round by degrees, 18 to
  // 95 change nothing, and 96 upwards add a bonus.
  const int r = rules::FromOne(100);
  if (r == 1) {
    v = (modern && rules::Below(99) > 33) ? v / 5 : 0;
  } else if (r <= 3) {
    v = v / 5;
  } else if (r <= 8) {
    v = (modern && rules::Below(99) > 33) ? v / 3 : v / 4;
  } else if (r <= 17) {
    if (modern && rules::Below(99) > 33) {
      v = v * 75 / 100;
    } else {
      v = v / rules::FromOne(3);
    }
  } else if (r >= 96) {
    // Requiring pen 12 or more means pen / 6 is at least 2 when it is drawn from.
    if (r == 96 && pen >= 12 && rules::Below(99) > 80) v += rules::FromOne(pen / 6);
    v += rules::FromOne(q);
  }
  if (w.WeaponClass == kHeshGun) {
    // Starts again from pen, so the dud and bonus bands above have no effect on this class. Its
    // own doubling and quartering follow, and the quartered value is kept at 1 or more.
    v = pen + (rules::Below(q) + rules::Below(q)) / 2;
    if (rules::Below(100) < 20) v += rules::FromOne(q / 2);
    if (rules::Below(20) < q) v *= 2;
    if (rules::Below(100) < 20) v = std::max(v / 4, 1);
  }
  return v;
}

}  // namespace

std::int16_t GetPenetration(std::int16_t weapon, std::int16_t range, std::int16_t kind) {
  const WeaponCacheRec* w = rules::WeaponAt(weapon);
  if (w == nullptr || kind < 0 || kind > kAmmoHeat) return 0;
  Shot s;
  s.kind = kind;
  s.pen = WeaponPenColumn(*w, kind);
  // The marker is a code, not a strength. Without this swap an AP request would be rolled with
  // penetration 222.
  if (s.pen == kFiresHeatMarker) {
    s.pen = w->HeatPen;
    s.kind = kAmmoHeat;
  }
  const bool indirect = gIndirectShell == 1;
  // An indirect HE shell with an AP value is rolled as HEAT using that value, so it goes through
  // RollHeat and not RollHe.
  if (indirect && s.kind == kAmmoHe && w->ApPen > 0) {
    s.pen = w->ApPen;
    s.kind = kAmmoHeat;
  }
  if (indirect) {
    // Indirect fire ignores the warhead size and uses a quality from 3 to 5.
    s.q = 3;
    if (rules::Below(99) > 70) ++s.q;
    if (rules::Below(99) > 70) ++s.q;
  } else {
    s.q = w->WarheadSize;
  }
  // Has to follow the choice of kind and q, both of which it reads. A sabot request without a
  // sabot range ends here with 0.
  if (!Prepare(*w, range, indirect, &s)) return 0;
  int v = 0;
  switch (s.kind) {
    case kAmmoHe:
      v = RollHe(*w, s);
      break;
    case kAmmoAp:
    case kAmmoSabot:
      v = RollKinetic(*w, s);
      break;
    default:
      v = RollHeat(*w, s);
      break;
  }
  // The rolls may end below zero, and the result must fit 16 bits.
  return static_cast<std::int16_t>(std::clamp(v, 0, 32767));
}

std::int16_t EstimatePenetration(std::int16_t weapon, std::int16_t range, std::int16_t kind) {
  const WeaponCacheRec* w = rules::WeaponAt(weapon);
  if (w == nullptr || kind < 0 || kind > kAmmoHeat) return 0;
  Shot s;
  s.kind = kind;
  s.pen = WeaponPenColumn(*w, kind);
  if (s.pen == kFiresHeatMarker) {
    s.pen = w->HeatPen;
    s.kind = kAmmoHeat;
  }
  s.q = w->WarheadSize;
  if (!Prepare(*w, range, false, &s)) return 0;
  // Same slope as RollKinetic, multiplied out before dividing to keep precision. With pen 12, mr
  // 30 and d 15, g is 360 and near is 24.
  const int g = (s.mr - s.d) * s.pen * 2;
  const int near = s.pen + g / s.mr;
  switch (s.kind) {
    case kAmmoHe:
      // Continuing with near 24 and q 4: (24 + 19) / 6 + 2 = 9.
      return static_cast<std::int16_t>((near + near * 80 / 100) / 6 + s.q / 2);
    case kAmmoAp:
    case kAmmoSabot:
      // Near 24 gives 8, the value RollKinetic has before its random changes.
      return static_cast<std::int16_t>(near / 3);
    default:
      // HEAT does not weaken with distance, so the column value is the estimate.
      return static_cast<std::int16_t>(s.pen);
  }
}

std::int16_t GetPenetrationWithSpread(std::int16_t weapon, std::int16_t range, std::int16_t kind) {
  const WeaponCacheRec* w = rules::WeaponAt(weapon);
  if (w == nullptr) return 0;
  const int q = w->WarheadSize;
  const int pen = WeaponPenColumn(*w, kind);
  const int mr = w->Range;
  const bool cannon_he = kind == kAmmoHe && w->WeaponClass == kAircraftWeapon;
  // Drawn on each call that finds a weapon, even if the result goes unused. Moving it into the
  // branch below would change how many random numbers a call consumes.
  const int g = rules::Below(q + 1);
  if (cannon_he && mr <= 1 && range == 0 && pen > 3) {
    const int v = GetPenetration(weapon, range, kind);
    // Lifts only poor rolls. With pen 10, a roll of 6 or less gains at least one point, while 7 or
    // more is returned as it is.
    if (v <= pen / 2 + 1) {
      if (rules::Below(99) < 21) return static_cast<std::int16_t>(v + 1);
      return static_cast<std::int16_t>(v + 1 + rules::FromOne(pen / 2));
    }
    return static_cast<std::int16_t>(v);
  }
  if (cannon_he && q > 1 && range >= 1 && range <= 5 && gArtilleryStrike == 0 && pen > 3) {
    const int h = rules::FromOne(100);
    // This branch bypasses GetPenetration. With pen 10 and g 2 the base is 12: h 95 leaves 4, h 75
    // leaves 6, h 55 leaves 9, and h under 50 keeps all 12.
    int v = pen + g;
    if (h >= 90) {
      v = v * 40 / 100;
    } else if (h >= 70) {
      v = v * 50 / 100;
    } else if (h >= 50) {
      v = v * 75 / 100;
    }
    return static_cast<std::int16_t>(v <= 1 ? 1 : v);
  }
  // Other shots take the plain roll, which also turns a bad kind into 0.
  return GetPenetration(weapon, range, kind);
}
