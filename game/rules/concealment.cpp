// The concealment of a hidden target and the spotting ability of an observer: the observer spots
// the target when its ability reaches the target's concealment (and the line of sight holds).
#include <algorithm>
#include <climits>

#include "game/data/class_tables.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/unit_classes.hpp"
#include "game/rules/sight_detail.hpp"
#include "game/rules/spotting.hpp"

using sight_detail::IsCountedUnit;
using sight_detail::IsOnMap;
using sight_detail::IsUnitNumber;
using sight_detail::RaiseMovedLastTurn;
using sight_detail::SpotPreference;

namespace {

constexpr int kClassDemolition = 134;

// Concealment by size class 0..6 and cover 0..2.
constexpr std::int16_t kConcealment[7][3] = {
    {130, 120, 100}, {100, 75, 50}, {85, 65, 30}, {75, 55, 15},
    {65, 45, 8},     {50, 40, 5},   {45, 35, 4},
};
// Divisors by activity 0..6.
constexpr std::int32_t kActivityDivisor[7] = {20, 100, 150, 200, 300, 500, 600};

// Index into gPref; when that entry is 0, a target that shows activity loses its concealment.
constexpr int kPrefHiddenFire = 35;

// Hex flags that give cover: trees, stream, stone or wooden building, rough.
constexpr std::uint32_t kCoverFlags = 0x4 | 0x8 | 0x10 | 0x20 | 0x1000;

// Multiplies and truncates toward zero at once, as every fractional factor of these rules does.
long long Scale(long long c, double factor) {
  return static_cast<long long>(static_cast<double>(c) * factor);
}

bool IsOneOf(int value, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Null when the unit is off the map, so callers must test it before reading terrain or smoke.
const BlockRec* HexOf(int unit) {
  const LocRec& loc = gLoc[unit];
  return IsOnMap(loc.X, loc.Y) ? &gBlock[loc.X][loc.Y] : nullptr;
}

// Products are built in 64 bits and held to the 32-bit limits here instead of wrapping round.
std::int32_t ToInt32(long long c) {
  return static_cast<std::int32_t>(std::clamp<long long>(c, INT_MIN, INT_MAX));
}

}  // namespace

std::int32_t GetConcealment(std::int16_t observer, std::int16_t target) {
  if (!IsUnitNumber(observer) || !IsUnitNumber(target)) return 0;
  return sight_detail::Concealment(observer, target, sight_detail::FactsOf(observer, target));
}

std::int32_t GetSpottingAbility(std::int16_t observer, std::int16_t target) {
  if (!IsCountedUnit(observer) || !IsCountedUnit(target)) return 0;
  return sight_detail::SpottingAbility(observer, target, sight_detail::FactsOf(observer, target));
}

namespace sight_detail {

// A result of 0 means any ability is enough to spot the target. The target record is not const
// because RaiseMovedLastTurn may update it, and the order of the factors matters since each one
// truncates.
std::int32_t Concealment(int observer, int target, const PairFacts& facts) {
  const UnitRec& o = gUnit[observer];
  UnitRec& t = gUnit[target];
  // This comes before the IsCountedUnit test, so class 134 gives 999 even for units that are not
  // counted.
  if (o.UnitClass == kClassDemolition || t.UnitClass == kClassDemolition) return 999;
  if (!IsCountedUnit(observer) || !IsCountedUnit(target)) return 0;
  if (gLoc[target].Hidden == 0) return 0;

  const bool sensor = facts.sensor;
  const long long range = facts.range;
  const int kind = gClassKind[t.UnitClass];

  int size = std::min<int>(t.UnitSize, 6);
  // Cover 2 is the open column of the table; digging in and terrain each take one off, down to the
  // best column 0.
  int cover = 2;
  if (t.DugIn != 0) --cover;
  const BlockRec* hex = HexOf(target);
  const bool in_cover = (hex != nullptr && (hex->HexFlags & kCoverFlags) != 0) ||
                        facts.target_height > facts.observer_height;
  if (in_cover) --cover;

  // A sensor within sight range makes a vehicle count as larger and so easier to see: size 6
  // outright when it is exposed or has moved, otherwise 2 becomes 5. Men gain one class, only
  // within half the range and out of cover.
  if (sensor && range < o.SightRange && (cover > 1 || t.HexesMoved > 0) && t.IsVehicle != 0) {
    size = 6;
  } else if (sensor && t.IsVehicle != 0 && range < o.SightRange) {
    size = size * 2 + 1;
  } else if (sensor && t.IsVehicle == 0 && range < o.SightRange / 2 && !in_cover) {
    size = size + 1;
  }
  size = std::min(size, 6);
  // Set after the sensor changes, so transit mode 5 overrides them.
  if (t.TransitMode == 5) size = 1;
  size = std::clamp(size, 0, 6);

  // Size 2 in one step of cover with experience 70 at range 4 gives 65 * 70 * 4 / 2 = 9100. At
  // range 0 the product is 0.
  long long c = kConcealment[size][cover] * static_cast<long long>(t.Experience) * range / 2;
  if (o.TransitMode == 5) c = 999;
  if (o.TransitMode == 4) c *= 2;

  int activity = t.ShotsUsed;
  // Three shots used, 6 movement points used and a fire cost of 2 give 3 - 4 / 2 = 1.
  if (t.HexesMoved > 0) activity = t.ShotsUsed - (t.MovePointsUsed - t.FireMoveCost) / 2;
  activity = std::clamp(activity, 0, 6);
  if (size == 0 && activity > 1) activity = 1;
  // Must follow the limit for size 0, since a launch signature gives even the smallest target
  // away.
  if (gLaunchSignature == 1) activity = 6;
  // The 9100 above becomes 4550 at activity 0, 910 at activity 1 and 151 at activity 6.
  c = c * 10 / kActivityDivisor[activity];

  RaiseMovedLastTurn(t);
  if (t.HexesMovedLastTurn > 1 && t.UnitSize > 0) {
    c /= t.HexesMovedLastTurn;
  } else if (t.HexesMovedLastTurn == 1 && t.UnitSize > 0) {
    c = Scale(c, 0.75);
  }

  const int spot = SpotPreference(observer);
  // Within one hex a keen observer sees everything; a fairly keen one needs the target to have
  // been active.
  if (range < 2 && (spot >= 150 || (spot >= 125 && activity > 0))) {
    c = 0;
  } else if (range > 0) {
    // Range counts a second time: at range 4 the factor is 19/10, turning 4550 into 8645.
    c = (range + 15) * c / 10;
  } else {
    c = Scale(c, 0.33);
  }
  if (gPref[kPrefHiddenFire] == 0 && activity > 0) c = 0;
  if (t.IsAircraft != 0) c /= t.AltitudeMode > 1 ? 4 : 2;
  if (t.IsVehicle != 0) {
    c = Scale(c, 0.75);
    if (sensor && range < o.SightRange) c /= 2;
  }
  if (t.HexesMoved > 1 && t.IsVehicle != 0) {
    c = Scale(c, 0.85);
    if (t.HexesMoved > 3) c /= 2;
  } else if (t.HexesMoved > 3 && t.IsVehicle == 0) {
    c = Scale(c, 0.85);
  }
  const int visibility = gScenario.Visibility;
  // With visibility 15 the limit is 20 hexes. Beyond it, an observer without a sensor faces at
  // least 33, even where an earlier rule had set the concealment to 0.
  if (static_cast<double>(range) > visibility * 4.0 / 3.0) {
    if (!sensor) c = Scale(c, 1.25) + 33;
    if ((kind == 4 || kind == 5) && visibility <= 10) c = Scale(c, 1.25);
  }
  if ((kind == 4 || kind == 5) && t.HexesMoved == 0) c = Scale(c, 1.25);
  if (IsOneOf(t.UnitClass, {45, 235, 242, 249, 63, 229, 243, 143, 147, 164}) && t.HexesMoved < 2) {
    c = Scale(c, 1.25);
  }
  return ToInt32(c);
}

// Starts from experience and spotting preference, then cuts for the observer's state, movement,
// smoke and direction of view. The result is compared with Concealment, so both must stay on the
// same scale.
std::int32_t SpottingAbility(int observer, int target, const PairFacts& facts) {
  if (!IsCountedUnit(observer) || !IsCountedUnit(target)) return 0;
  UnitRec& o = gUnit[observer];
  const UnitRec& t = gUnit[target];
  if (o.UnitClass == kClassDemolition || t.UnitClass == kClassDemolition) return 0;
  if (o.Status >= kStatusRetreating) return 0;

  const bool sensor = facts.sensor;
  const int range = facts.range;
  const int mobility = gClassMoveKind[o.UnitClass];

  // Experience 70 gives 10500, and a preference of 120 raises that to 12600.
  long long s = o.Experience * 1500LL / 10;
  s = s * SpotPreference(observer) / 100;
  if (mobility != 0 && o.FirstPassenger < 0 && o.IsAircraft == 0) s /= 2;
  // Transit mode 5 is cut here and again on the next line, to a sixteenth in all.
  if (o.Status == kStatusPinned || o.TransitMode == 4 || o.TransitMode == 5) s /= 4;
  if (o.TransitMode == 5) s /= 4;
  RaiseMovedLastTurn(o);
  // Ten hexes halve the ability, while eleven or more count as 20 and leave a third.
  const int moved = o.HexesMovedLastTurn > 10 ? 20 : o.HexesMovedLastTurn;
  s = s * 10 / (moved + 10);

  const LocRec& o_loc = gLoc[observer];
  // The arc the observer looks along: the turret's for a vehicle showing a turret sprite.
  const bool turreted = mobility > 1 && o_loc.SecondSprite >= 0;
  const bool turret_rule = turreted && gClassHasTurret[o.UnitClass] != 0;
  const int arc = turreted ? o.TurretFacing : o.Facing;

  if (!sensor) {
    const BlockRec* hex = HexOf(observer);
    // Smoke level 50 halves the view; a sensor ignores smoke.
    s = s * 50 / ((hex != nullptr ? hex->SmokeLevel : 0) + 50);
  }
  if (sensor && range < o.SightRange && (o.HexesMoved <= 2 * o.Stabiliser || o.IsAircraft != 0) &&
      t.IsVehicle != 0 && t.IsAircraft == 0) {
    s = Scale(s, 1.15);
  }
  if (IsHelicopterClass(o.UnitClass) != 0 && o_loc.Altitude > 1 && gScenario.CurrentTurn > 0 &&
      o.HexesMoved < 11 && t.Status == kStatusReady) {
    s = Scale(s, 1.15);
  }
  if (gScenario.Visibility >= 30 && t.IsVehicle != 0 && range <= 10 && o.IsVehicle == 0 &&
      t.Status == kStatusReady) {
    s = Scale(s, 1.15);
  }

  const LocRec& t_loc = gLoc[target];
  const int bearing = BearingDegrees(o_loc.X, o_loc.Y, t_loc.X, t_loc.Y);
  if (turret_rule) {
    // Outside the turret's 30 degrees the ability is halved, and halved again when the hull faces
    // elsewhere too, leaving a quarter.
    const bool off_turret = AngleDifference(bearing, arc) > 30;
    if (off_turret) s /= 2;
    if (off_turret && AngleDifference(bearing, o.Facing) > 30) s /= 2;
  } else if (IsOneOf(o.UnitClass, {44, 223, 253, 62, 214, 50, 215, 60, 47, 53, 61}) &&
             AngleDifference(bearing, arc) > 15) {
    // These classes see nothing more than 15 degrees off their heading.
    s = 0;
  } else if (AngleDifference(bearing, arc) > 30) {
    // Without the turret rule, looking aside leaves a sixth for move kinds above 1 and half for
    // the others.
    s /= mobility > 1 ? 6 : 2;
  }
  if (IsOneOf(o.UnitClass, {62, 253, 60, 214, 47, 61})) s /= 2;
  return ToInt32(s);
}

}  // namespace sight_detail
