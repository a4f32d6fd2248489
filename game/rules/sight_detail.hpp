// Small checks shared by the sight and spotting rules.
#pragma once

#include <algorithm>
#include <cstdint>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/records.hpp"

namespace sight_detail {

inline bool IsUnitNumber(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}
// Where a unit stands for the range rules: a carried unit is where its carrier is (one level up
// only). The unit number must be inside the table.
inline const LocRec& RangePlace(int unit) {
  const int carrier = gUnit[unit].CarriedBy;
  return IsUnitNumber(carrier) ? gLoc[carrier] : gLoc[unit];
}
// GetRangeBetweenUnits of two places of RangePlace: 100 when both are off the map (-1, -1).
inline std::int16_t RangeBetweenPlaces(const LocRec& a, const LocRec& b) {
  if (a.X == -1 && a.Y == -1 && b.X == -1 && b.Y == -1) return 100;
  return static_cast<std::int16_t>(std::min(HexDistance(a.X, a.Y, b.X, b.Y), 32767));
}
// A unit number below gUnitCount (and inside the table).
inline bool IsCountedUnit(int unit) {
  return unit >= 0 && unit < std::min<int>(gUnitCount, kMaxUnits);
}
// A hex of the map in use.
inline bool IsOnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < std::min<int>(gMaxX, kMapWidthMax) &&
         y < std::min<int>(gMaxY, kMapHeightMax);
}
// The SPOT preference (percent) of the player owning the observer's map object; an owner that
// is not a player counts as 100.
inline int SpotPreference(int observer) {
  const int owner = gLoc[observer].Owner;
  return owner == 0 || owner == 1 ? gPref[20 + owner] : 100;
}
// The spotting tests raise a unit's moved-last-turn count to its moves this turn.
inline void RaiseMovedLastTurn(UnitRec& u) {
  if (u.HexesMoved > u.HexesMovedLastTurn) u.HexesMovedLastTurn = u.HexesMoved;
}
inline std::int16_t Saturate16(long long v) {
  return static_cast<std::int16_t>(std::clamp<long long>(v, INT16_MIN, INT16_MAX));
}

// The steps of GetLineOfSightRange before the trace: whether the observer may see the hex (tx,
// ty) of the target (a unit number, or negative for a hex) at all, at which range and with how
// many points. Both numbers must be checked by the caller.
struct SightReach {
  bool reachable;
  std::int16_t range;
  int points;
};
SightReach GetSightReach(int observer, int target, int tx, int ty);
// GetSightReach once both ends are known to stand on the map, `range` hexes apart, the
// observer seeing `visibility` hexes (GetVisibilityRange) with `points` (GetSightPoints).
SightReach ReachOnMap(int observer, int target, int range, int visibility, int points);
// The rest of GetLineOfSightRange for a reachable target at a range above 0.
std::int16_t TraceSightLine(int observer, int target, int tx, int ty, const SightReach& reach);

// What the tests of one pair of units read of them that none of those tests changes: the range
// between their places (GetRangeBetweenUnits), the observer's sensor advantage over the target
// (HasSensorAdvantage) and both eye heights (GetLosHeight). Both must be unit numbers.
struct PairFacts {
  int range;
  bool sensor;
  int observer_height;
  int target_height;
};
PairFacts FactsOf(int observer, int target);
// GetConcealment, GetSpottingAbility and TraceSightLine (for a unit target) given the pair's
// facts.
std::int32_t Concealment(int observer, int target, const PairFacts& facts);
std::int32_t SpottingAbility(int observer, int target, const PairFacts& facts);
std::int16_t TraceSightLine(int observer, int tx, int ty, const SightReach& reach,
                            const PairFacts& facts);

}  // namespace sight_detail
