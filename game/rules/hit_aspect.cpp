// The quarter and part of a target a shot strikes, and the angle it strikes at. Kept apart from
// the geometry because it asks the battle rules whether the firer has the height advantage.
#include <cstdlib>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"
#include "game/rules/hit_chance.hpp"

namespace {

bool IsUnitNumber(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

int GroundAt(int x, int y) {
  const bool in_table = x >= 0 && x < kMapWidthMax && y >= 0 && y < kMapHeightMax;
  return in_table ? gBlock[x][y].GroundHeight : 0;
}

int FacingOf(int unit, int part) {
  return part == 0 ? gUnit[unit].Facing : gUnit[unit].TurretFacing;
}

}  // namespace

int RollHitAspect(int target, int firer, int* part, bool top_flag) {
  // Both draws come before the unit check, so a call refused for bad unit numbers uses them up as
  // well.
  int r1 = RandomFromOne(90);
  int r2 = RandomBelow(100);
  if (!IsUnitNumber(target) || !IsUnitNumber(firer)) {
    *part = 0;
    return 0;
  }
  const LocRec& t_loc = gLoc[target];
  const LocRec& f_loc = gLoc[firer];
  int h = r2;
  // h is the draw plus its bonuses: a firer more than 9 higher lifts a draw of 60 to 70, which
  // moves the hit from part 0 to part 1.
  if (GroundAt(t_loc.X, t_loc.Y) + 9 < GroundAt(f_loc.X, f_loc.Y)) h += 10;
  if (top_flag && gUnit[firer].IndirectFire != 0) h += 30;
  int struck = h > 99 ? 2 : (h > 69 ? 1 : 0);
  if (struck == 0 && HasHeightAdvantage(static_cast<std::int16_t>(target),
                                        static_cast<std::int16_t>(firer)) != 0) {
    struck = 1;
  }
  *part = struck;
  if (gUnit[firer].UnitClass == 44 && RandomBelow(100) < 67) struck = 2;
  if (struck == 2) return 4;
  int bearing = BearingDegrees(t_loc.X, t_loc.Y, f_loc.X, f_loc.Y);
  int t = r1;
  int facing = FacingOf(target, struck);
  // At most two quarters lie within 89 degrees of the bearing. The first is taken when t reaches
  // its angle; otherwise t grows by 99, past 89, so the second is certain. With angles of 30 and
  // then 60, a draw of 30 or more gives the first quarter and a smaller one the second.
  for (int q = 0; q < 4; ++q) {
    int u = AngleDifference(WrapDegrees(facing + 90 * q), bearing);
    if (u > 89) continue;
    if (t >= u) return q;
    t += 99;
  }
  return 4;
}

int GetHitAngle(int target, int firer, int quarter, int part) {
  if (!IsUnitNumber(target) || !IsUnitNumber(firer)) return 0;
  // Part 2 is not measured against a facing, so its angle is fixed and quarter is ignored.
  if (part > 1) return gUnit[firer].UnitClass == 44 ? 30 : 70;
  const LocRec& t_loc = gLoc[target];
  const LocRec& f_loc = gLoc[firer];
  int bearing = BearingDegrees(t_loc.X, t_loc.Y, f_loc.X, f_loc.Y);
  return AngleDifference(WrapDegrees(FacingOf(target, part) + 90 * quarter), bearing);
}
