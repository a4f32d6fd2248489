// The shading aids of the orders screens: the hexes a unit can still reach, and the hexes it
// cannot see in its front arc or at all.
#include <cstdlib>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/preferences_file.hpp"
#include "game/orders/hex_movement_cost.hpp"
#include "game/rules/spotting.hpp"

namespace {

// Shading works through gBlock[x][y].Shade, where 1 darkens a hex and 0 leaves it plain. Two
// routines test line of sight from the unit to the hexes, one of them also requiring its front
// arc. The third floods outward from the unit's hex over terrain costs, keeping the best movement
// left per hex in gReachGrid and its open branches on a fixed stack of kStackLimit entries.
constexpr int kStackLimit = 221;

bool IsUnit(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

void ShadeAll(std::uint8_t value) {
  for (int x = 0; x < kMapWidthMax; ++x) {
    for (int y = 0; y < kMapHeightMax; ++y) gBlock[x][y].Shade = value;
  }
}

// Holds the most movement points the unit can still have on arriving at each hex, -1 where the
// search has not come. ShadeMoveRadius resets it on each search.
std::int16_t gReachGrid[kMapWidthMax][kMapHeightMax];

}  // namespace

bool IsHexInFrontArc(int unit, int x, int y) {
  if (!IsUnit(unit)) return false;
  const UnitRec& u = gUnit[unit];
  const int kind = gClassKind[u.UnitClass];
  const bool armoured = kind == kKindArmouredVehicle || kind == kKindArmouredCarrier;
  const int facing = armoured && gLoc[unit].SecondSprite >= 0 ? u.TurretFacing : u.Facing;
  const int bearing = BearingDegrees(gLoc[unit].X, gLoc[unit].Y, x, y);
  return std::abs(bearing - facing) < 46;
}

void ShadeHexesOutsideArc(int unit) {
  if (!IsUnit(unit)) return;
  // The negated coordinates name a hex where a unit number could stand, so x starts at 1: minus 0
  // would look like unit 0. Columns 0 and gMaxX - 1 keep the shade they had.
  for (int x = 1; x <= gMaxX - 2; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      // The arc test comes first, so the line of sight is worked out only for hexes inside the
      // arc.
      const bool seen =
          IsHexInFrontArc(unit, x, y) &&
          GetLineOfSightRange(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(-x),
                              static_cast<std::int16_t>(-y)) < kNoLineOfSight;
      gBlock[x][y].Shade = seen ? 0 : 1;
    }
  }
}

void ShadeHexesNotVisible(int unit) {
  if (!IsUnit(unit)) return;
  for (int x = 1; x <= gMaxX - 2; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      const bool blind =
          GetLineOfSightRange(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(-x),
                              static_cast<std::int16_t>(-y)) == kNoLineOfSight;
      gBlock[x][y].Shade = blind ? 1 : 0;
    }
  }
}

void ShadeMoveRadius(int unit) {
  if (gPref[pref::kMoveRadius] == 0 || !IsUnit(unit)) {
    ShadeAll(0);
    return;
  }
  const UnitRec& u = gUnit[unit];
  const int ux = gLoc[unit].X, uy = gLoc[unit].Y;
  int m = gClassMoveKind[u.UnitClass];
  int left = u.Speed - u.MovePointsUsed;
  const bool on_map = ux >= 0 && ux < gMaxX && uy >= 0 && uy < gMaxY;
  // A swimmer on water moves by its swim speed, unless a road or bridge carries it and it has a
  // land speed.
  if (on_map && (gBlock[ux][uy].HexFlags & hex_flag::kWater) != 0 && u.SwimSpeed > 0) {
    const std::uint32_t roads = hex_flag::kSecondaryRoad | hex_flag::kPavedRoad |
                                hex_flag::kWoodenBridge | hex_flag::kStoneBridge;
    if (u.Speed == 0 || (gBlock[ux][uy].HexFlags & roads) == 0) {
      m = kMoveLandingCraft;
      left = u.SwimSpeed - u.MovePointsUsed;
    }
  }
  // Only a unit that has spent nothing gets a real value here. The -1 never equals a branch's
  // points, which switches off the dear first step below.
  const int first = u.MovePointsUsed == 0 ? left : -1;
  ShadeAll(1);
  for (auto& column : gReachGrid) {
    for (std::int16_t& v : column) v = -1;
  }
  // Everything is already shaded, so returning here shows that the unit can reach nothing.
  if (!on_map || left < 1 || u.Status > 1 || (m == kMoveFoot && u.Status == 1)) return;
  if (m == kMoveAir) {
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) {
        if (HexDistance(ux, uy, x, y) <= left) gBlock[x][y].Shade = 0;
      }
    }
    return;
  }
  struct Entry {
    int x, y, left, next_dir;
  };
  Entry stack[kStackLimit];
  int top = 0;
  stack[0] = {ux, uy, left, 0};
  gReachGrid[ux][uy] = static_cast<std::int16_t>(left);
  gBlock[ux][uy].Shade = 0;
  while (top >= 0) {
    Entry& e = stack[top];
    bool pushed = false;
    while (e.next_dir < 6 && e.left >= 1) {
      const int d = e.next_dir++;
      int nx = 0, ny = 0;
      StepHex(d, 1, e.x, e.y, &nx, &ny);
      if (nx < 1 || nx > gMaxX - 2 || ny < 1 || ny > gMaxY - 2) continue;
      // The probe must name the hex being left before each cost look-up, because the unit itself
      // still stands on its starting hex.
      gReachProbe = {1, static_cast<std::int16_t>(e.x), static_cast<std::int16_t>(e.y)};
      const int cost = GetHexMoveCost(nx, ny, static_cast<std::int16_t>(unit), 0);
      const int known = gReachGrid[nx][ny];
      if (known != -1 && known >= e.left - cost) continue;
      // An unmoved unit may take one step dearer than its allowance: with 4 points and a cost of 6
      // the hex is reached with 0 left, and the branch ends there.
      if (cost > e.left && !(e.left == first && cost != kImpassableCost)) continue;
      const int now = e.left - cost < 0 ? 0 : e.left - cost;
      if (known >= now) continue;
      gReachGrid[nx][ny] = static_cast<std::int16_t>(now);
      gBlock[nx][ny].Shade = 0;
      // A full stack ends the whole search; hexes not reached by then stay shaded.
      if (top + 1 >= kStackLimit) {
        top = -1;
        break;
      }
      // The parent keeps its next_dir, so it resumes with the following direction once this branch
      // is popped. A hex is pushed again only with more points left than before, which makes the
      // search end.
      stack[++top] = {nx, ny, now, 0};
      pushed = true;
      break;
    }
    if (top < 0) break;
    if (!pushed) --top;
  }
  // Later cost look-ups must start from the unit's own hex again.
  gReachProbe.Active = 0;
}
