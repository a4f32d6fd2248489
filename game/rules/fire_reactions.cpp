// A unit fired upon may turn to face its attacker; an armoured vehicle may also fire its smoke
// dischargers.
#include "game/rules/fire_reactions.hpp"

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"

namespace {

using rules::IsOneOf;

// The chance roll of both reactions: experience above 119 counts as 60, else half of it.
bool ReactsByExperience(const UnitRec& u, int r) {
  const int e = u.Experience > 119 ? 60 : u.Experience / 2;
  // The draw stands first, so a number is used up even when Status or r then rules the reaction
  // out. A larger r raises the bound: r of 20 draws with 130.
  return RandomFromOne(static_cast<std::int16_t>(r / 2 + 120)) < e && u.Status < 2 && r > 0;
}

// Overlay and TurretFacing are set on each call, Heading and Facing only with the hull. Heading
// and Overlay take the hex direction, the two facings the bearing plus 17.
void Face(UnitRec& u, int unit, int attacker, bool turn_hull) {
  std::uint8_t flags[6] = {};
  const int d =
      GetHexDirection(flags, gLoc[unit].X, gLoc[unit].Y, gLoc[attacker].X, gLoc[attacker].Y);
  const int b = BearingDegrees(gLoc[unit].X, gLoc[unit].Y, gLoc[attacker].X, gLoc[attacker].Y) + 17;
  if (turn_hull) {
    gLoc[unit].Heading = static_cast<std::int16_t>(d);
    u.Facing = static_cast<std::int16_t>(b);
  }
  gLoc[unit].Overlay = static_cast<std::int16_t>(d);
  u.TurretFacing = static_cast<std::int16_t>(b);
}

int RangeBetween(int unit, int attacker) {
  const int r = GetHexRange(gLoc[unit].X, gLoc[unit].Y, gLoc[attacker].X, gLoc[attacker].Y);
  return r < 0 ? 0 : r;
}

}  // namespace

void TurnVehicleToFaceAttacker(std::int16_t unit, std::int16_t attacker) {
  if (!rules::IsUnitInUse(unit) || !rules::IsUnitInUse(attacker)) return;
  UnitRec& u = gUnit[unit];
  const UnitRec& a = gUnit[attacker];
  const int kind = gClassKind[u.UnitClass];
  if (u.Status > 2 || IsOneOf(a.UnitClass, {44, 223, 253, 62, 215}) || (kind != 1 && kind != 2) ||
      u.UnitClass == 0 || u.IsAircraft != 0 || u.TransitMode == 4 || u.TransitMode == 5) {
    return;
  }
  if (u.Status == 2 && RandomBelow(99) > 60) return;
  const bool turreted = gClassHasTurret[u.UnitClass] != 0 && gLoc[unit].SecondSprite >= 0;
  const int g = turreted ? 2 : 4;
  int h = u.HexesMoved;
  if (!turreted && u.HexesMoved > 0) h += 2;
  // From here m weighs the failure to react, kept within 5 to 90. With Damage 1, 3 hexes moved and
  // Stabiliser 2, a turreted vehicle gets 3 * 4 = 12, one without a turret 5 * 7 = 35.
  int m = u.Damage + g;
  if (u.Stabiliser < u.HexesMoved) {
    m *= h + 1 + (turreted ? 0 : 1);
  } else {
    m *= h;
  }
  if (m > 90) m = 90;
  if (RandomBelow(100) < (m > 5 ? m : 5)) return;
  // Damage counts as lost range, and r of 0 fails the experience roll: at range 3 with Damage 3
  // the vehicle neither turns nor fires smoke.
  int r = RangeBetween(unit, attacker) - u.Damage;
  if (r < 0) r = 0;
  if (gLoc[attacker].Hidden != 0 && r > 1 && RandomFromOne(8) == 1) r /= 2;
  if (!ReactsByExperience(u, r)) return;
  bool hull = u.Speed != 0;
  // A turreted vehicle that has moved more hexes than its Stabiliser may turn the turret alone.
  if (hull && turreted && RandomBelow(99) > 50) hull = u.Stabiliser >= u.HexesMoved;
  Face(u, unit, attacker, hull);
  // Smoke dischargers.
  if (u.SmokeDischargers == 0 || r < 2 || u.SmokeDischargersOff != 0) return;
  if (RandomFromOne(10) <= 7) {
    // All four conditions must hold to keep the smoke; && stops at the first that fails, so later
    // draws are then not made.
    const bool keeps = RandomFromOne(3) >= u.Damage && u.Armour[0][1] >= RandomFromOne(5) &&
                       (u.Status != 1 || RandomFromOne(10) <= 4) &&
                       (gLoc[attacker].Hidden == 0 || RandomFromOne(3) < 2);
    if (keeps) return;
  }
  if (RandomBelow(15) + 40 < r || gUnit[attacker].SightRange > 39) return;
  FireSmokeDischargers(unit);
}

void TurnToFaceAttacker(std::int16_t unit, std::int16_t attacker) {
  if (!rules::IsUnitInUse(unit) || !rules::IsUnitInUse(attacker)) return;
  UnitRec& u = gUnit[unit];
  // Unlike the vehicle version, this refuses any TransitMode other than 0 and also attackers of
  // class 214.
  if (u.Status > 2 || IsOneOf(gUnit[attacker].UnitClass, {44, 223, 215, 214, 62, 253}) ||
      u.UnitClass == 0 || u.IsVehicle != 0 || u.IsAircraft != 0 || u.TransitMode != 0) {
    return;
  }
  if (u.Status > 1 && RandomBelow(99) > 10) return;
  if (RandomBelow(99) > 50) return;
  // Here r is the plain range, not reduced by Damage.
  const int r = RangeBetween(unit, attacker);
  if (gLoc[attacker].Hidden == 0 || r <= 1 || RandomBelow(99) <= 50) return;
  if (!ReactsByExperience(u, r)) return;
  // With Speed 0 the hull values stay as they were.
  Face(u, unit, attacker, u.Speed != 0);
}
