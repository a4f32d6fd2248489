// Ranges, eye heights and the line of sight between a unit and a unit or hex.
#include <algorithm>
#include <cstdlib>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/rules/sight_detail.hpp"
#include "game/rules/spotting.hpp"

using sight_detail::IsCountedUnit;
using sight_detail::IsOnMap;
using sight_detail::IsUnitNumber;
using sight_detail::Saturate16;

std::int16_t GetHexRange(int x0, int y0, int x1, int y1) {
  return Saturate16(HexDistance(x0, y0, x1, y1));
}

// A carried unit is measured from its carrier, so a passenger and its carrier are 0 apart. A bad
// unit number also gives 0, so callers must check numbers first if the difference matters.
std::int16_t GetRangeBetweenUnits(std::int16_t a, std::int16_t b) {
  if (!IsUnitNumber(a) || !IsUnitNumber(b)) return 0;
  return sight_detail::RangeBetweenPlaces(sight_detail::RangePlace(a), sight_detail::RangePlace(b));
}

std::int16_t GetVisibilityRange(std::int16_t unit) {
  if (!IsUnitNumber(unit)) return 0;
  // Scenario visibility is the minimum; a longer SightRange extends it.
  return std::max<std::int16_t>(gScenario.Visibility, gUnit[unit].SightRange);
}

std::int16_t GetSightPoints(std::int16_t unit) {
  if (!IsUnitNumber(unit)) return 0;
  // One point more than the visibility, capped at 30: visibility 10 with SightRange 0 gives 11,
  // and SightRange 40 gives 30.
  const int points = std::max<int>(gScenario.Visibility + 1, gUnit[unit].SightRange);
  return static_cast<std::int16_t>(std::min(points, 30));
}

std::uint8_t HasSensorAdvantage(std::int16_t observer, std::int16_t target) {
  if (!IsUnitNumber(observer)) return 0;
  const UnitRec& o = gUnit[observer];
  // This route ignores the target, so it also holds when looking at a hex. The FireControl route
  // needs a valid unit number that is an aircraft.
  if (o.SightRange >= 40) return 1;
  return o.FireControl >= 100 && IsUnitNumber(target) && gUnit[target].IsAircraft != 0 ? 1 : 0;
}

std::int16_t GetLosHeight(std::int16_t unit) {
  if (!IsCountedUnit(unit)) return 0;
  const LocRec& loc = gLoc[unit];
  if (!IsOnMap(loc.X, loc.Y)) return 0;
  // An aircraft's Altitude is used as it stands, without adding the ground below. A unit off the
  // map has height 0.
  if (gUnit[unit].IsAircraft != 0) return loc.Altitude;
  return Saturate16(gBlock[loc.X][loc.Y].GroundHeight + 3);
}

namespace sight_detail {

SightReach GetSightReach(int observer, int target, int tx, int ty) {
  const LocRec& from = gLoc[observer];
  // Nothing off the map is seen, nor sees: not even a unit on the same spot off the map.
  if (!IsOnMap(from.X, from.Y) || !IsOnMap(tx, ty)) return {false, kNoLineOfSight, 0};
  const auto o = static_cast<std::int16_t>(observer);
  return ReachOnMap(observer, target, GetHexRange(from.X, from.Y, tx, ty), GetVisibilityRange(o),
                    GetSightPoints(o));
}

SightReach ReachOnMap(int observer, int target, int range, int visibility, int points) {
  // Range 0 passes whatever the visibility. At visibility 10, a target 15 hexes away fails unless
  // it is an aircraft in play with a height above 0 and the observer has the fire control for it.
  if (range > 0 && range > visibility) {
    // Beyond sight, only a flying aircraft is still seen by fire control of 100 or more.
    const bool aircraft_seen =
        target >= 0 && gUnit[target].InPlay != 0 && gUnit[target].IsAircraft == 1 &&
        gUnit[observer].FireControl >= 100 && GetLosHeight(static_cast<std::int16_t>(target)) > 0;
    if (!aircraft_seen) return {false, kNoLineOfSight, 0};
    // Replaces the usual points, at most 30, which were worked out for ordinary sight.
    points = 999;
  }
  return {true, static_cast<std::int16_t>(range), points};
}

namespace {

std::int16_t TraceFrom(int observer, int tx, int ty, int observer_height, int target_height,
                       const SightReach& reach, bool scaled) {
  const LocRec& from = gLoc[observer];
  const int left = TraceLineOfSight(from.X, from.Y, tx, ty, observer_height, target_height,
                                    reach.points, scaled);
  // The trace result decides only whether the line is open; the caller gets the range, not the
  // points left.
  return left < 0 ? kNoLineOfSight : reach.range;
}

}  // namespace

std::int16_t TraceSightLine(int observer, int target, int tx, int ty, const SightReach& reach) {
  // A bare hex is given the eye height of a ground unit standing there. The table is read
  // unchecked, so (tx, ty) must have passed GetSightReach.
  const int target_height = target >= 0 ? GetLosHeight(static_cast<std::int16_t>(target))
                                        : gBlock[tx][ty].GroundHeight + 3;
  const bool scaled = HasSensorAdvantage(static_cast<std::int16_t>(observer),
                                         static_cast<std::int16_t>(target)) != 0;
  return TraceFrom(observer, tx, ty, GetLosHeight(static_cast<std::int16_t>(observer)),
                   target_height, reach, scaled);
}

// Reads no heights or sensors itself, so the facts must come from this same pair and be taken
// after their last move.
std::int16_t TraceSightLine(int observer, int tx, int ty, const SightReach& reach,
                            const PairFacts& facts) {
  return TraceFrom(observer, tx, ty, facts.observer_height, facts.target_height, reach,
                   facts.sensor);
}

PairFacts FactsOf(int observer, int target) {
  const auto o = static_cast<std::int16_t>(observer), t = static_cast<std::int16_t>(target);
  // The range places a carried unit at its carrier, while the heights are read from the unit's own
  // map object.
  return {GetRangeBetweenUnits(o, t), HasSensorAdvantage(o, t) != 0, GetLosHeight(o),
          GetLosHeight(t)};
}

}  // namespace sight_detail

// A hex is passed negated, so (12, 7) arrives as -12, -7. Column 0 cannot be asked for this way,
// since 0 means unit 0. For a unit target, targetY is ignored.
std::int16_t GetLineOfSightRange(std::int16_t observer, std::int16_t target, std::int16_t targetY) {
  // Targets of 1000 and above are no unit and no hex.
  if (!IsUnitNumber(observer) || target >= kMaxUnits) return kNoLineOfSight;
  int tx, ty;
  if (target >= 0) {
    tx = gLoc[target].X;
    ty = gLoc[target].Y;
  } else {
    tx = std::abs(static_cast<int>(target));
    ty = std::abs(static_cast<int>(targetY));
  }
  const sight_detail::SightReach reach = sight_detail::GetSightReach(observer, target, tx, ty);
  if (!reach.reachable) return kNoLineOfSight;
  // 0 means seen in the same hex and is not a failure; callers must compare with kNoLineOfSight.
  if (reach.range == 0) return 0;
  return sight_detail::TraceSightLine(observer, target, tx, ty, reach);
}
