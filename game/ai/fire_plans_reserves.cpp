/*
 * Prepares two things for a computer side: turn-by-turn fire plans for its indirect-fire units,
 * and units kept back to arrive later. Fire planning first clears the side's old plans, then picks
 * units by class, range and random rolls and writes one step per turn for each. The reserve path
 * marks single units first, then whole armoured platoons, by writing arrival turn and place into
 * the unit records. Reinforcements are set up last, once those marks exist.
 */
#include "game/ai/fire_plans_reserves.hpp"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "game/data/class_tables.hpp"
#include "game/data/fire_plan.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_classes.hpp"
#include "game/forces/reinforcements.hpp"
#include "game/shell/main_menu.hpp"

namespace {

bool In(int n, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), n) != set.end();
}
// Gives 0 for an empty range instead of passing it on. The argument is narrowed to 16 bits, so it
// must fit.
int Rb(int n) {
  return n > 0 ? RandomBelow(static_cast<std::int16_t>(n)) : 0;
}
int Trunc(double v) {
  return static_cast<int>(v);
}
bool ComputerPlays(int side) {
  return gComputerSide == side || gComputerSide == 3;
}
// An unset or invalid weapon index yields range 0, which fails the minimum of 30 in the planning
// below.
int SlotZeroRange(const UnitRec& u) {
  const int w = u.WeaponCacheIndex[0];
  return w >= 0 && w < kWeaponCacheSize ? gWeaponCache[w].Range : 0;
}

}  // namespace

void PlanOpeningFireMissions(int side, int yo, int b0, int b1) {
  if (side < 0 || side > 1 || !ComputerPlays(side)) return;
  const int edge = gScenario.SideMapEdge[side];
  const int toward = edge == 1 ? -1 : 1;  // rows toward the enemy
  // The number of planned turns, starting with turn 0. Mission 0 gets 15 to 17 and others 8 to 10,
  // but never more than the battle length: a battle of 12 turns gets at most 12.
  int n = gScenario.SideMission[side] == 0 ? 15 : 8;
  if (Rb(99) > 70) ++n;
  if (Rb(99) > 70) ++n;
  n = std::min({n, 40, static_cast<int>(gScenario.BattleLength), 48});
  // First turn on which aircraft may strike; their last is turn 9.
  int a = 1;
  if (Rb(99) > 70) a = Rb(3) + 2;
  // Allows extra strikes on objectives in turns 3 to 5. The year rolls can only switch this on, so
  // they raise the chance for later years.
  bool late = Rb(99) > 80;
  const int year = gScenario.BattleYear;
  if (year >= 70 && year <= 89 && Rb(99) >= 76) late = true;
  if (year >= 90 && Rb(99) > 66) late = true;
  // Clearing every plan first ensures that a unit passed over below does not keep an old one
  // active.
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    if (gUnit[u].InPlay != 0 && gUnit[u].Side == side) {
      FirePlanOf(u).Active = 0;
    }
  }
  int c = 0;
  for (int u = 0; u < gUnitCount && u < kMaxUnits; ++u) {
    const UnitRec& r = gUnit[u];
    if (r.InPlay == 0 || r.Side != side || r.UnitClass == 50) continue;
    bool e = false;
    if (r.IndirectFire != 0) {
      e = true;
      if (r.IsAircraft != 0) {
        e = Rb(99) < 51;
        if (IsHelicopterClass(r.UnitClass)) e = false;
      }
      if (r.OffMap == 0 && Rb(99) > 50) e = false;
      if (In(r.UnitClass, {31, 137, 151, 210, 211}) && Rb(99) > 20) e = false;
      if (r.OffMap != 0 && Rb(99) > 80) e = false;
      if (SlotZeroRange(r) < 30) e = false;
      // The order matters: artillery support of 1 or 2 overrides all refusals above it, while
      // being carried overrides even that.
      if (r.ArtillerySupport == 1 || r.ArtillerySupport == 2) e = true;
      if (r.CarriedBy >= 0) e = false;
    }
    if (!e) continue;
    ++c;
    // Picks the first aim point. Units on the map start 2 short of the centre and alternate
    // between the two ends of the band by the parity of c; units off the map aim around yo, and
    // every third one aims deeper toward the enemy.
    int x = gMaxX / 2, y = 0;
    if (r.OffMap == 0) {
      y = c % 2 == 1 ? Rb(6) + b0 + 3 : b1 - 3 - Rb(6);
      x += edge == 1 ? 2 : -2;
    } else {
      y = Rb(15) + yo - Rb(15);
      if (c % 3 == 0) {
        const int j = Rb(99) > 80 ? Rb(3) + 12 : Rb(4) + 4;
        x += edge == 1 ? -j : j;
      }
    }
    // The map limit is applied last, so it wins over the band.
    if (y < b0 - 3) y = b0 - 3;
    if (y < 2) y = 2;
    if (y > b1 + 2) y = b1 + 2;
    if (y > gMaxY - 3) y = gMaxY - 3;
    FirePlanRec& p = FirePlanOf(u);
    p.Active = 1;
    const int range = SlotZeroRange(r);
    const int ux = gLoc[u].X, uy = gLoc[u].Y;
    for (int s = 0; s < n; ++s) {
      FirePlanStep& st = p.Step[s];
      // The aim is taken before x advances, so the fire creeps forward by 2 or 3 each turn. From x
      // = 48 with edge 0 and no extra steps, the turns aim at 48, 50, 52 and so on.
      int kind = 1, ex = x, ey = y;
      x += 2 * toward;
      if (r.Ammo[0][1] > 2 && s >= 1 && s <= 3 && Rb(99) > 20) kind = 3;
      if (Rb(99) > 70) x += toward;
      // Off the map, every fourth planned unit that is not an aircraft strikes objectives in turns
      // 0 to 4 even without the late flag.
      const bool strike = (r.OffMap == 0 && late && s > 2 && s < 6) ||
                          (r.OffMap != 0 && ((c % 4 == 0 && r.IsAircraft == 0 && s <= 4) ||
                                             (late && s > 2 && s < 6)));
      if (strike) {
        const int j = Rb(21);
        // Writing to x and y themselves makes the creeping fire of later turns continue from the
        // strike point.
        x = std::clamp(Rb(12) + gScenario.ObjectiveX[j] - Rb(12), 2, gMaxX - 2);
        y = std::clamp(Rb(12) + gScenario.ObjectiveY[j] - Rb(12), 2, gMaxY - 2);
        // Keeps the strike away from the border on the enemy's side.
        if (edge == 1 && x < 5) x = Rb(10) + 5;
        if (edge == 0 && x > gMaxX - 5) x = gMaxX - 5 - Rb(10);
        ex = x;
        ey = y;
      }
      if (r.IsAircraft != 0) {
        // The step is still written, with kind 0, which is also used below when no point is in
        // range.
        if (s < a || s > 9) {
          kind = 0;
        } else {
          const int j = Rb(21);
          ex = std::clamp(Rb(9) + gScenario.ObjectiveX[j] - Rb(9), 2, gMaxX - 2);
          ey = std::clamp(Rb(9) + gScenario.ObjectiveY[j] - Rb(9), 2, gMaxY - 2);
        }
      } else if (r.OffMap == 0) {
        // Replaces a kind 3 chosen above when enough smoke rounds are left.
        if ((s == 0 || s == 2 || s == 4) && Rb(99) > 33 && r.SmokeRounds > 2) kind = 2;
        // Too far to reach, so a nearer point straight ahead is tried. With range 40, rr is 26 to
        // 31, and a unit at x = 10 with edge 0 aims near 36 to 41. Limits may push that point out
        // of range again, hence the second test. The running x is untouched, so the next turn is
        // judged afresh.
        if (HexDistance(ux, uy, ex, ey) > range) {
          int rr = range - 9;
          if (Rb(99) > 40) rr -= Rb(6);
          rr = std::max(rr, 9);
          int px = 0;
          if (edge == 0) {
            px = ux + rr;
            if (px < gMaxX / 4) px = Rb(6) + gMaxX / 4;
          } else {
            px = ux - rr;
            if (px > gMaxX * 0.75) px = Trunc(gMaxX * 0.75 - Rb(6));
          }
          int py = Rb(5) + uy - Rb(5);
          px = std::clamp(px, 10, std::max(10, gMaxX - 10));
          py = std::clamp(py, 5, std::max(5, gMaxY - 5));
          if (HexDistance(ux, uy, px, py) > range) {
            kind = 0;
          } else {
            ex = px;
            ey = py;
          }
        }
      }
      st.Turn = static_cast<std::uint8_t>(s);
      st.TargetX = static_cast<std::uint8_t>(std::clamp(ex, 0, 255));
      st.TargetY = static_cast<std::uint8_t>(std::clamp(ey, 0, 255));
      st.Kind = static_cast<std::uint8_t>(kind);
    }
  }
}

// All three values are stored as bytes and clamped to fit. The turn should not be 0, since
// HoldFormationAsReinforcement takes a nonzero turn as the sign that a unit is already held.
void SetReinforcementArrival(int unit, int x, int y, int turn) {
  if (unit < 0 || unit >= kMaxUnits) return;
  UnitRec& u = gUnit[unit];
  u.ReinforcementTurn = static_cast<std::uint8_t>(std::clamp(turn, 0, 255));
  u.ArrivalChance = 100;
  u.ArrivalX = static_cast<std::uint8_t>(std::clamp(x, 0, 255));
  u.ArrivalY = static_cast<std::uint8_t>(std::clamp(y, 0, 255));
}

bool IsTankClass(int cls) {
  return In(cls, {13, 14, 59, 102, 103, 105, 107, 131, 175});
}
bool IsCarrierKindClass(int cls) {
  return cls >= 0 && cls < kClassCount && gClassKind[cls] == kKindArmouredCarrier;
}
bool IsArmourClass(int cls) {
  return IsCarrierKindClass(cls) || IsTankClass(cls);
}

// One armoured unit in play is enough to qualify the whole formation, provided its command level
// is 0.
bool IsArmouredPlatoon(int f, int side) {
  if (f < 0 || f >= kMaxForms) return false;
  const FormRec& form = gForm[f];
  if (form.FormationInUse == 0 || form.FormationSide != side || form.CommandLevel != 0)
    return false;
  for (int u = 0; u < kMaxUnits; ++u) {
    const UnitRec& r = gUnit[u];
    if (r.InPlay == 1 && r.Side == side && r.FormationIndex == f &&
        (IsArmourClass(r.UnitClass) || r.UnitClass == 36 || r.UnitClass == 37)) {
      return true;
    }
  }
  return false;
}

int CountArmouredPlatoons(int side) {
  int n = 0;
  for (int f = 0; f < kMaxForms; ++f) n += IsArmouredPlatoon(f, side) ? 1 : 0;
  return n;
}

// Tests every unit before marking any, so a formation is held entirely or not at all. One already
// held is refused, so repeated passes cannot count it twice.
bool HoldFormationAsReinforcement(int f, int x, int y, int turn, int side) {
  if (!IsArmouredPlatoon(f, side)) return false;
  for (int u = 0; u < kMaxUnits; ++u) {
    if (gUnit[u].FormationIndex == f && gUnit[u].ReinforcementTurn != 0) return false;
  }
  for (int u = 0; u < kMaxUnits; ++u) {
    if (gUnit[u].FormationIndex == f) SetReinforcementArrival(u, x, y, turn);
  }
  return true;
}

void HoldBackArmouredReserves(int side) {
  LoadOobFile(gScenario.SideNation[side & 1]);
  const bool same = gScenario.SideMission[0] == gScenario.SideMission[1];
  if (!(gMaxY > 40 && Rb(99) < 70 && (same || Rb(99) < 51) && ComputerPlays(side))) return;
  const int edge = gScenario.SideMapEdge[side & 1];
  const int row = edge == 0 ? 1 : gMaxX - 2;
  int y = Rb(12) + gMaxY / 2 - Rb(12);
  const int length = gScenario.BattleLength;
  // Arrival falls around mid-battle: a length of 40 gives 15 to 28. With unequal missions, those
  // below 2 come near a quarter of the battle, here 8 to 12.
  int t = Trunc(Rb(9) + length * 0.5 - Rb(6));
  const bool attacker = gScenario.SideMission[side & 1] < 2;
  if (!same) {
    if (attacker) {
      t = Trunc(Rb(3) + length * 0.25 - Rb(3));
    } else if (Rb(99) > 90) {
      t = Trunc(Rb(5) + length * 0.33 - Rb(3));
    }
  }
  t = std::min(t, length - 10);
  // Sometimes brings the reserve in early, on turns 4 to 6. The floor of 3 comes last, so in a
  // very short battle it wins over the limit of length - 10.
  if ((same && Rb(99) < 50) || (!same && Rb(99) < 30)) t = Rb(3) + 4;
  t = std::max(t, 3);
  const int n = CountArmouredPlatoons(side);
  if (n == 0) return;
  // The upper limit, the percentage chance per platoon and pass, and the number that ends the
  // passes. They grow with the platoon count: 20 platoons give 4, 20 and 2, and unequal missions
  // halve the limits to 2 and 1.
  int most = 10, chance = 40, least = 5;
  if (n <= 6) {
    most = 1, chance = 10, least = 0;
  } else if (n <= 12) {
    most = 2, chance = 15, least = 1;
  } else if (n <= 24) {
    most = 4, chance = 20, least = 2;
  } else if (n <= 39) {
    most = 6, chance = 25, least = 3;
  } else if (n <= 49) {
    most = 8, chance = 35, least = 4;
  }
  if (!same) {
    most /= 2;
    least = std::max(least / 2, 1);
  }
  if (most > 3 && Rb(99) > 70) most = 2;
  int held = 0;
  // Passes repeat until enough platoons are held. The fixed count guarantees an end when too few
  // can be found.
  for (int pass = 0; pass < 98; ++pass) {
    for (int f = 0; f < kMaxForms && held < most; ++f) {
      if (!IsArmouredPlatoon(f, side) || !(Rb(100) < chance)) continue;
      int turn = t;
      if (Rb(100) < 33) ++turn;
      if (Rb(100) < 33) ++turn;
      if (HoldFormationAsReinforcement(f, row, y, turn, side)) {
        ++held;
        // A new y for the next platoon spreads the arrivals along the edge.
        y = Rb(15) + gMaxY / 2 - Rb(15);
      }
    }
    if (held >= least) break;
  }
}

void HoldBackComputerReserves(int side) {
  if (side < 0 || side > 1) return;
  const int edge = gScenario.SideMapEdge[side];
  const int row = edge == 0 ? 1 : gMaxX - 2;
  const int yc = Rb(12) + gMaxY / 2 - Rb(12);
  const int length = gScenario.BattleLength;
  int t = Trunc(Rb(9) + length * 0.5 - Rb(6));
  t = std::max(std::min(t, length - 10), 2);
  const bool defender = gScenario.SideMission[side] >= 2;
  for (int u = 0; u < kMaxUnits; ++u) {
    const UnitRec& r = gUnit[u];
    if (r.InPlay != 1 || r.Side != side || r.Status > 3) continue;
    const int y = Rb(12) + yc - Rb(12);
    if (In(r.UnitClass, {53, 204, 205})) {
      MoveMapObject(u, row, y);
      // Units with passengers arrive on turn t, empty ones 6 to 14 turns later.
      SetReinforcementArrival(u, row, y, r.FirstPassenger >= 0 ? t : Rb(9) + t + 6);
    } else if (In(r.UnitClass, {203, 221, 222}) && (Rb(99) > 66 || defender)) {
      MoveMapObject(u, row, y);
      // The change to t carries over to every unit handled after this one. From t = 20 it drops to
      // 17, and this unit arrives on turn 16.
      if (gWideRiver != 0 || Rb(99) > 75) t = std::max(t - 3, 3);
      SetReinforcementArrival(u, row, y, t - 1);
    }
  }
  // Armoured platoons are marked before the setup call, so that it runs with all arrival data in
  // place.
  HoldBackArmouredReserves(side);
  SetUpReinforcements();
}
