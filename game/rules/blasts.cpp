// The high-explosive blast around an impact, the spread of suppression from a hit unit and the
// men lost to hits.
#include "game/rules/blasts.hpp"

#include <algorithm>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/suppression.hpp"

namespace {

using namespace hex_flag;
using rules::Below;
using rules::IsOneOf;
using rules::Scale;

// A blast is worked out in one pass: the entry routine checks its arguments, packs the shot into a
// Shot, derives first its kill value and then its radius, and scans the units for those near the
// impact. Units taken as men and units taken as vehicles go through separate chains of rolls, in
// which later tests mostly take away a hit that an earlier one gave. Two further routines stand
// apart from that path: one passes suppression from a unit to its own side by distance, the other
// turns a hit total into men lost. All of them work directly on the global unit, location and map
// tables.
constexpr int kAreaFireCode = 1004;
constexpr int kClusterCode = 1006;

// The two constants cap the play area's own size, so a gMaxX larger than kMapWidthMax still cannot
// let through an x beyond the width limit. Code that indexes gBlock relies on this test having
// been made first.
bool IsOnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < std::min(gMaxX, kMapWidthMax) &&
         y < std::min(gMaxY, kMapHeightMax);
}

// A negative count gives an empty scan and an oversized one stops at kMaxUnits. The loops call
// this on every pass, so a change of gUnitCount during a scan takes effect at once.
int UnitsToScan() {
  return std::clamp<int>(gUnitCount, 0, kMaxUnits);
}

bool IsFootKind(const UnitRec& u) {
  const int kind = gClassKind[u.UnitClass];
  return kind == kKindFoot || kind == kKindFootSupport;
}

void Suppress(int unit, int amount) {
  SuppressIfReady(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(amount));
}

// What the blast knows of the shot.
struct Shot {
  int x = 0, y = 0;
  int hit = -1;  // the unit struck, or -1 (never 1004: that is no unit)
  int firer = 0;
  int weapon = 0;
  int kind = 0;
  const WeaponCacheRec* w = nullptr;
  bool area = false;
  bool indirect = false;
  bool cluster = false;  // the firer's target is 1006
  bool firer_aircraft = false;
  int kill = 1;    // K
  int radius = 0;  // r
};

// Reads gBlock at the impact without a bounds check, so the caller must have tested the hex. The
// result is never below 1: direct fire of kind 0 with HeKill 5 into mud as area fire gives 5 - 2 -
// 1 = 2, while HeKill 2 would give -1 and is raised to 1.
int KillValue(const Shot& s) {
  const WeaponCacheRec& w = *s.w;
  int k = 1;
  if (s.kind == 0) {
    k = w.HeKill;
  } else if (s.kind == 1) {
    k = w.ApKill;
  } else {
    // Kind 2 has already been turned away by the caller, so in this file the branch serves kind 3.
    k = w.WeaponClass == 26 ? w.HeKill - 1 : Scale(w.HeKill, 666, 1000);
  }
  k = std::max(k, 1);
  const std::uint32_t soft =
      kMud | kSwamp | kWater | kSnowdrifts | kFord | kSoftSand | kVolcanicSand;
  if (s.kind == 0 && !s.indirect && (gBlock[s.x][s.y].HexFlags & soft) != 0) k -= 2;
  if (s.area) k -= 1;
  return std::max(k, 1);
}

// `hit_code` is the hit unit as passed (a unit, 1004 or -1).
int BlastRadius(const Shot& s, int hit_code) {
  const WeaponCacheRec& w = *s.w;
  const int W = w.WarheadSize;
  const int wc = w.WeaponClass;
  // With W = 70 a roll of 2 gives 72 / 24 = 3. With W = 20 the division gives 0 or 1, but the next
  // line lifts the result to 2.
  int r = std::max((W + Below(5)) / 24, 1);
  if (W > 7) r = std::max(r, 2);
  if (W < 4) r = s.indirect ? std::max(r, 1) : 0;
  if (s.firer_aircraft && s.indirect && wc == 11) r = std::max(r, 2);
  if (s.cluster) r = std::min(r, 2);
  if (IsOneOf(wc, {12, 13, 20, 21, 27})) r = 0;
  // Replaces whatever was worked out above: for kind 3 only weapon class 26 keeps a radius here, 1
  // below W 6 and 2 from there on.
  if (s.kind == 3) r = wc == 26 ? (W < 6 ? 1 : 2) : 0;
  const UnitRec& f = gUnit[s.firer];
  const int range = HexDistance(s.x, s.y, gLoc[s.firer].X, gLoc[s.firer].Y);
  // A shot left without a radius can still reach the neighbouring hexes, but only when fired from
  // more than one hex away. The heavy case reads s.kill, which is why the kill value must be set
  // before this call.
  if (r == 0 && range > 1) {
    const bool small_arms =
        IsOneOf(f.UnitClass, {0, 4, 144, 149, 176, 177, 193, 194, 254}) && wc == 3 && W == 1;
    const bool long_gun =
        wc == 3 && (W == 2 || W == 3) &&
        ((w.Range > 20 && w.Accuracy > 10 && w.HeKill > 9 && s.kind == 0) || f.UnitClass == 7);
    const bool heavy = s.kill > 7 && (((wc == 4 || wc == 19) && W > 1) || wc == 11);
    if (small_arms || long_gun || heavy) r = 1;
  }
  // Direct fire from the ground that would reach back to the firer's own hex loses one hex of
  // radius: r = 2 at range 2 becomes 1. It is a single step, so r = 2 at range 1 also ends at 1.
  // Code 1004 is above 1001 and skips the cut.
  if (hit_code <= 1001 && !s.indirect && !s.firer_aircraft && r > 0 && r >= range) --r;
  return r;
}

// Hit test and effect for a unit resolved as men.
void BlastMen(const Shot& s, int unit, int d, int& sup) {
  UnitRec& u = gUnit[unit];
  const int wc = s.w->WeaponClass;
  const bool napalm = wc == 18;
  Suppress(unit, (s.area ? 2 : 5) + (napalm ? 10 : 0) + (s.indirect ? 25 : 0));
  bool hit = false;
  if (d == 0) {
    // The second roll is a fresh chance beside the first, not a stricter form of it. From distance
    // 3 on it is the only one left.
    hit = Below(99) > 50 || Below(99) > 80;
  } else if (d == 1) {
    hit = Below(99) > 66 || Below(99) > 80;
  } else if (d == 2) {
    hit = Below(99) > 75 || Below(99) > 80;
  } else {
    hit = Below(99) > 80;
  }
  if (hit && wc == 1 && s.kill < 4) hit = Below(99) <= 30;
  // The next three tests can only turn a miss into a hit: for foot units that moved more than 2
  // hexes, for aircraft bombs in the neighbouring hex, and for vehicles on the ground that are not
  // dug in.
  if (!hit && IsFootKind(u) && u.HexesMoved > 2) hit = Below(99) > 66 - u.HexesMoved;
  if (!hit && s.indirect && s.firer_aircraft && d == 1) hit = Below(99) > 50 || Below(99) > 80;
  if (!hit && u.IsVehicle != 0 && d < 2 && u.IsAircraft == 0 && u.DugIn == 0) {
    hit = Below(99) > 70;
  }
  if (hit && s.area) hit = Below(99) <= 40;
  // Nothing below turns a miss back into a hit, so a unit in transit mode 1 can only be
  // suppressed.
  if (u.TransitMode == 1) hit = false;
  int f = s.kill;
  if (hit && IsFootKind(u) && u.HexesMoved == 0) {
    // The cuts to f multiply: a foot unit that is both motionless and dug in faces about 22% of
    // the kill value (0.66 x 0.33), and rough ground takes a further third off.
    f = Scale(f, 66, 100);
    hit = Below(99) <= 50;
    if (hit && d >= 2 && !s.indirect && Below(99) > 33) hit = false;
  }
  if (hit && u.DugIn != 0) {
    f = Scale(f, 33, 100);
    sup /= 2;
    hit = Below(99) <= 33;
    if (hit && d >= 2 && !s.indirect && Below(99) > 33) hit = false;
  }
  const std::uint32_t flags = gBlock[gLoc[unit].X][gLoc[unit].Y].HexFlags;
  if (hit) {
    if ((flags & (kRough | kStoneBuilding | kWater | kImpassable)) != 0) {
      sup = Scale(sup, 75, 100);
      f = Scale(f, 66, 100);
      hit = Below(99) <= 66;
    } else if ((flags & (kTrees | kWoodenBuilding | kCrater | kHedgerow)) != 0) {
      sup = Scale(sup, 85, 100);
      f = Scale(f, 85, 100);
      hit = Below(99) <= 75;
    }
  }
  // Unlike the tests around it, this one leaves the hit standing and only weakens it.
  if (hit && d >= 2 && Below(99) > 50) {
    sup = Scale(sup, 33, 100);
    f = Scale(f, 33, 100);
  }
  if (hit && s.hit >= 0 && gUnit[s.hit].IsAircraft != 0) {
    if (u.AltitudeMode == 1) {
      hit = Below(99) <= 33;
    } else if (u.AltitudeMode > 1) {
      hit = false;
    }
  }
  if (s.kind == 3 && wc != 26) hit = false;
  if (!hit) {
    Suppress(unit, std::max(sup / 2, 1));
    return;
  }
  sup = std::max(sup, 4);
  Suppress(unit, sup);
  if (u.Morale < Below(125)) AddSuppression(static_cast<std::int16_t>(unit), 2);
  const int W = s.w->WarheadSize;
  // Both values are floored at 1, so a hit that got this far is never passed on as zero. From
  // distance 3 the warhead counts half: W = 10 becomes 5.
  ResolveHitOnMen(static_cast<std::int16_t>(unit), std::max(f, 1), std::max(d >= 3 ? W / 2 : W, 1),
                  0, static_cast<std::int16_t>(s.firer));
}

// Hit test and effect for a vehicle, gun or aircraft.
void BlastVehicle(const Shot& s, int unit, int d, int& sup) {
  UnitRec& u = gUnit[unit];
  const int wc = s.w->WeaponClass;
  const int W = s.w->WarheadSize;
  const bool napalm = wc == 18;
  Suppress(unit, 2);
  if (napalm) Suppress(unit, 25);
  if (s.indirect || s.cluster) Suppress(unit, 15);
  const int z = u.UnitSize;
  bool hit = false;
  if (d == 0) {
    // A larger UnitSize lowers the number to beat. With size 5 the roll must exceed 25 in the
    // impact hex and 45 in the next one.
    hit = Below(99) > 30 - z;
  } else if (d == 1) {
    hit = Below(99) > 50 - z;
  } else if (d == 2) {
    hit = Below(99) > 66 - z;
  }
  // A second chance at any distance; beyond 2 hexes it is the first roll a vehicle gets.
  if (!hit) hit = Below(99) > 75 - z;
  if (!hit && s.indirect && s.radius == 1 && s.firer_aircraft) {
    hit = Below(99) > 40 || Below(99) > 70;
  }
  if (hit && s.area) hit = Below(99) <= 40;
  if (hit && u.DugIn != 0) {
    sup /= 2;
    hit = Below(99) <= 33;
    if (hit && d >= 2 && !s.indirect && Below(99) > 33) hit = false;
  }
  const std::uint32_t flags = gBlock[gLoc[unit].X][gLoc[unit].Y].HexFlags;
  if (hit) {
    if ((flags & (kRough | kStoneBuilding | kWater | kImpassable)) != 0) {
      sup = Scale(sup, 50, 100);
      hit = Below(99) <= 66;
    } else if ((flags & (kTrees | kWoodenBuilding | kCrater | kHedgerow)) != 0) {
      sup = Scale(sup, 85, 100);
      hit = Below(99) <= 80;
    }
  }
  // Direct fire of kind 0 loses force outside the impact hex: the roll must reach 25 in the next
  // hex and 50 further out.
  if (hit && s.kind == 0 && !s.indirect && d > 0) hit = Below(99) >= (d == 1 ? 25 : 50);
  if (hit && napalm && d >= 2) hit = Below(99) <= W + z;
  if (hit && u.IsAircraft != 0 && u.AltitudeMode > 0) {
    // Without a struck unit there is no armour to read: it counts as 0.
    const int armour = s.hit >= 0 ? gUnit[s.hit].Armour[1][0] : 0;
    hit = u.AltitudeMode == 1 && 5 * armour + Below(u.HexesMoved * 5 + 30) <= 10;
  }
  if (u.TransitMode == 1) hit = false;
  const bool riders = u.ProtectedCarrier == 0 && u.FirstPassenger != -1;
  if (!hit) {
    Suppress(unit, 1);
    // A miss can still drive riders out. It passes 4, 2 and -1 where the hit below passes the
    // shot's kill value, warhead size and firer.
    if (Below(99) > 70 && riders) UnloadPassengers(unit, false, 4, 2, -1);
    return;
  }
  sup = std::max(sup, 2);
  // Only units in the impact hex take the full amount; further out a hit adds 1, whatever sup is.
  Suppress(unit, d == 0 ? sup : 1);
  if (u.Morale < Below(100)) AddSuppression(static_cast<std::int16_t>(unit), 2);
  if (s.kind != 3 && wc != 26) {
    ResolveVehicleHit(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(s.weapon), 99,
                      static_cast<std::int16_t>(s.kind), static_cast<std::int16_t>(s.firer), -1);
  }
  // The passenger link is read again instead of reusing riders, because the hit has been resolved
  // in between. Kind 3 and class 26 skip that resolution but still unload.
  if (u.ProtectedCarrier == 0 && u.FirstPassenger != -1) {
    UnloadPassengers(unit, false, s.kill, W, s.firer);
  }
}

}  // namespace

void ApplyBlastAroundImpact(int x, int y, int hit_unit, int firer, int weapon, int kind) {
  Shot s;
  s.w = rules::WeaponAt(weapon);
  // These tests protect every later index: gUnit and gLoc by firer, and gBlock by the impact hex.
  if (s.w == nullptr || !rules::IsUnitInUse(firer) || !IsOnMap(x, y) || kind < 0 || kind > 3) {
    return;
  }
  const UnitRec& f = gUnit[firer];
  s.x = x;
  s.y = y;
  s.hit = rules::IsUnitInUse(hit_unit) ? hit_unit : -1;
  s.firer = firer;
  s.weapon = weapon;
  s.kind = kind;
  s.area = gAreaFireOrder != 0 || f.Target == kAreaFireCode;
  s.indirect = gIndirectShell != 0;
  s.cluster = f.Target == kClusterCode;
  s.firer_aircraft = f.IsAircraft != 0;
  // No blast comes from kind 2, from weapon class 15, or from kind 1 unless it is indirect or the
  // firer's target is 1006.
  if (kind == 2 || (kind == 1 && !s.indirect && !s.cluster) || s.w->WeaponClass == 15) return;
  s.kill = KillValue(s);
  int sup = s.area ? 1 : std::max(s.kill / 2, 1);
  s.radius = BlastRadius(s, hit_unit);
  const int target = f.Target;
  for (int unit = 0; unit < UnitsToScan(); ++unit) {
    const UnitRec& u = gUnit[unit];
    // The on-map test also guards the two effect routines, which index gBlock by the unit's
    // location without checking it. A target code such as 1004 equals no unit index and so
    // excludes nobody.
    if (u.InPlay == 0 || unit == firer || unit == s.hit || unit == target || u.OffMap != 0 ||
        u.ReinforcementTurn != 0 || u.CarriedBy != -1 || !IsOnMap(gLoc[unit].X, gLoc[unit].Y)) {
      continue;
    }
    const int d = HexDistance(x, y, gLoc[unit].X, gLoc[unit].Y);
    bool affected = false;
    // Direct fire suppresses everyone in the impact hex before the area-fire roll, so units that
    // the roll spares are still affected. Indirect fire on the same hex takes the radius branch,
    // which 0 always satisfies.
    if (d == 0 && !s.indirect) {
      Suppress(unit, sup);
      affected = !s.area || Below(99) <= 50;
    } else if (d <= s.radius) {
      affected = !s.area || Below(99) <= 50;
    }
    if (!affected || u.Status >= kStatusAbandoned) continue;
    gNearBurst = d == 0 ? 0 : 1;
    // Set afresh for each unit, because the effect routines change sup by reference and one unit's
    // cover must not weaken the next call.
    sup = std::max(s.kill / 4, 1);
    if (IsInfantryOrGunTarget(static_cast<std::int16_t>(unit)) && u.IsAircraft == 0) {
      BlastMen(s, unit, d, sup);
    } else if (d < 3 || s.indirect || s.cluster) {
      BlastVehicle(s, unit, d, sup);
    }
  }
  gNearBurst = 0;
  CheckMemoryPool();
}

void SpreadSuppression(int unit) {
  if (!rules::IsUnitInUse(unit)) return;
  const UnitRec& source = gUnit[unit];
  const int sx = gLoc[unit].X;
  const int sy = gLoc[unit].Y;
  if (!IsOnMap(sx, sy)) return;
  const bool vehicle = source.IsVehicle != 0;
  for (int other = 0; other < UnitsToScan(); ++other) {
    // The source itself is not left out: if in play it counts at distance 0 and may take the
    // highest band.
    const UnitRec& o = gUnit[other];
    if (o.InPlay == 0 || o.Side != source.Side || !IsOnMap(gLoc[other].X, gLoc[other].Y)) continue;
    // Experience and morale together resist the spread: a sum of 150 withstands a roll of 150 or
    // less, and a roll of 200 gets through.
    if (o.Experience + o.Morale >= Below(300)) continue;
    const int d = HexDistance(sx, sy, gLoc[other].X, gLoc[other].Y);
    int amount = 0;
    // A vehicle unsettles its side out to 6 hexes, starting from 5 before the roll is added; other
    // units reach 4 hexes, starting from 2.
    if (vehicle) {
      if (d <= 1) {
        amount = Below(3) + 5;
      } else if (d <= 3) {
        amount = Below(3) + 3;
      } else if (d <= 6) {
        amount = Below(2) + 1;
      }
    } else if (d <= 1) {
      amount = Below(2) + 2;
    } else if (d <= 4) {
      amount = Below(2) + 1;
    }
    if (amount > 0) {
      AddSuppression(static_cast<std::int16_t>(other), static_cast<std::int16_t>(amount));
    }
  }
}

// Men is left alone, but the call is not free of side effects: it can set the target's HexesMoved
// and HasFired to 0. Calling it twice for one attack could therefore give the second call a target
// that counts as motionless.
int CountCasualtiesFromHits(int target, int distance, int kill, int hits_x100) {
  if (!rules::IsUnitInUse(target)) return 0;
  UnitRec& u = gUnit[target];
  const int x = u.Experience;
  const int side = std::min<int>(u.Side, 1);
  // A toughness of 0 or below would divide by zero: it counts as the standard 100.
  int tough = gPref[30 + side];
  if (tough <= 0) tough = 100;
  const int a = std::max(distance, 0);
  int hits = std::max(hits_x100 / 100, 0);
  int saves = 0;
  if (a < 3 || (u.HexesMoved == 0 && u.IsVehicle == 0) || u.DugIn != 0) {
    // The division is integral, so toughness 100 to 199 counts as 1 and less than 100 gives no
    // saves. Toughness 200 with experience 30 gives 60.
    const int save_chance = std::min(tough / 100 * x, 90);
    // Starting at 2 means the first hit is never saved: 3 hits get two rolls, and at least one
    // stays.
    for (int i = 2; i <= hits; ++i) {
      if (Below(100) < save_chance) ++saves;
    }
  }
  hits -= saves;
  const int k = Scale(kill, 100, tough);
  const int ux = gLoc[target].X;
  const int uy = gLoc[target].Y;
  const std::uint32_t flags = IsOnMap(ux, uy) ? gBlock[ux][uy].HexFlags : 0;
  int cover = 0;
  if (u.DugIn != 0 || (flags & (kStoneBuilding | kRough)) != 0) {
    cover = 80;
  } else {
    bool friendly_vehicle = false;
    for (int i = 0; i < UnitsToScan() && IsOnMap(ux, uy); ++i) {
      if (i != target && gUnit[i].InPlay != 0 && gUnit[i].Side == u.Side &&
          gUnit[i].IsVehicle != 0 && gLoc[i].X == ux && gLoc[i].Y == uy) {
        friendly_vehicle = true;
        break;
      }
    }
    if ((flags & (kTrees | kWoodenBuilding | kFord)) != 0 || friendly_vehicle) cover = 40;
  }
  // Having fired halves the cover but not the trench bonus. Dug in, not fired and at distance 3
  // gives 80 - 6 = 74. The highest value is 100, so 100 - v below cannot go negative.
  int v =
      ((flags & kTrench) != 0 ? 20 : 0) + (u.HasFired == 0 ? cover : cover / 2) - a * (a + 1) / 2;
  v = std::max(v, 0);
  // With k = 20 and no cover this is 20 x 30 x 25 / 200 = 75, to be rolled against 1200. Above v =
  // 30 it turns negative, and a motionless unit then loses nobody beyond its hits.
  int still = k * (30 - v) * 25 / 200;
  still = std::min(still,
                   (u.DugIn != 0 || (flags & (kRough | kImpassable | kTrench)) != 0) ? 500 : 750);
  if (x > 85) still = std::min(still, 625);
  if ((flags & kStoneBuilding) != 0) still = std::min(still, 200);
  int chance = still;
  if (u.HexesMoved == 1) {
    // Movement costs far more: the same k = 20 without cover gives 600 after one hex and reaches
    // the cap of 900 after two.
    chance = std::min((100 - v) * k * 60 / 200, 800);
  } else if (u.HexesMoved > 1) {
    chance = std::min((100 - v) * k * 90 / 200, 900);
  }
  if (x > 80 && u.HardTarget == 0 && Below(100) < x - 60) {
    u.HexesMoved = 0;
    u.HasFired = 0;
    chance = still;
  }
  int lost = hits;
  // The extra tries stop at the men left after the hits: k = 20 against 6 men with 2 hits gives 4
  // tries, not 10. More hits than men gives a negative number and no tries; the final clamp then
  // limits the loss.
  const int tries = std::min(k / 2, u.Men - lost);
  for (int i = 0; i < tries; ++i) {
    if (Below(1200) >= chance) continue;
    ++lost;
    if (u.HardTarget == 0 && Below(100) < x / 2) {
      u.HexesMoved = 0;
      u.HasFired = 0;
      // Once a man falls, an experienced unit may stop moving for good, but only within 2 hexes
      // does that lower the chance for the tries that remain.
      if (a < 3) chance = still;
    }
  }
  return std::clamp(lost, 0, static_cast<int>(u.Men));
}
