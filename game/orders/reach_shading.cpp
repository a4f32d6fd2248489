// The map shading of the orders screens: the hexes a unit can still reach, its front arc and the
// hexes it cannot see.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/records.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/startup.hpp"
#include "platform/sal/sal.hpp"

// For each hex, the most movement a unit was found to have left on arriving there, or -1 where the
// walk has not been. ShadeMoveRadius refills it with -1 before a new walk.
std::int16_t gReachGrid[kMapWidthMax][kMapHeightMax];

namespace {

namespace hf = hex_flag;

// The stack holds one path from the start hex, so this caps a path at 220 steps. When it is full
// the whole walk ends, and the hexes cleared so far stay clear.
constexpr int kReachStackSize = 221;

int MaxX() {
  return std::min(gMaxX, kMapWidthMax);
}
int MaxY() {
  return std::min(gMaxY, kMapHeightMax);
}

void ShadeAll(std::uint8_t shade) {
  for (int x = 0; x < kMapWidthMax; ++x) {
    for (int y = 0; y < kMapHeightMax; ++y) gBlock[x][y].Shade = shade;
  }
}

struct ReachEntry {
  std::int16_t x;
  std::int16_t y;
  std::int16_t left;
};

// The depth-first walk from the unit's hex; `first` is the allowance of a unit that has not moved
// yet (-1 otherwise), which may always enter one adjacent hex.
void ExploreReach(int unit, int x0, int y0, int left0, int first) {
  // The top entry is the hex the walk stands on. Each pass either pushes one better neighbour or
  // pops, so the stack spells out the current path.
  std::array<ReachEntry, kReachStackSize> stack{};
  int depth = 0;
  stack[depth++] = {static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0),
                    static_cast<std::int16_t>(left0)};
  gReachGrid[x0][y0] = static_cast<std::int16_t>(left0);
  while (depth > 0) {
    const ReachEntry top = stack[depth - 1];
    if (top.left < 1) {
      --depth;
      continue;
    }
    bool taken = false;
    for (int d = 0; d < 6 && !taken; ++d) {
      int nx = 0;
      int ny = 0;
      StepHex(d, 1, top.x, top.y, &nx, &ny);
      if (nx < 1 || nx > MaxX() - 2 || ny < 1 || ny > MaxY() - 2) continue;
      // The cost call gets the target hex but no origin, so the hex the walk stands on is left in
      // this global before each call.
      gReachProbe = {1, top.x, top.y};
      const int cost = GetHexMoveCost(nx, ny, static_cast<std::int16_t>(unit), 0);
      const int known = gReachGrid[nx][ny];
      // A hex is entered again only with strictly more movement left, which is what ends the walk.
      // With 8 left and 3 known, a cost of 4 leaves 4 and goes on; a cost of 5 leaves 3 and is
      // skipped.
      if (known != -1 && known >= top.left - cost) continue;
      // An unmoved unit may overspend while it still has its full allowance: with 4 points it
      // enters a hex of cost 6 and has 0 left, clamped below. A `first` of -1 can't match, because
      // entries under 1 were popped above.
      if (cost > top.left && !(top.left == first && cost < kImpassableCost)) continue;
      const int now = std::max(top.left - cost, 0);
      gReachGrid[nx][ny] = static_cast<std::int16_t>(now);
      gBlock[nx][ny].Shade = 0;
      if (depth >= kReachStackSize) return;
      stack[depth++] = {static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny),
                        static_cast<std::int16_t>(now)};
      taken = true;
    }
    if (!taken) --depth;
  }
}

}  // namespace

void ShadeMoveRadius(int unit) {
  // With the preference off or no valid unit the map is cleared, so the previous unit's shading
  // does not linger.
  if (gPref[pref::kMoveRadius] == 0 || unit < 0 || unit >= gUnitCount || unit >= kMaxUnits) {
    ShadeAll(0);
    return;
  }
  const UnitRec& u = gUnit[unit];
  const LocRec& at = gLoc[loc_slot::kUnit + unit];
  int mobility = gClassMoveKind[u.UnitClass];
  int left = u.Speed - u.MovePointsUsed;
  const bool on_map = at.X >= 0 && at.X < MaxX() && at.Y >= 0 && at.Y < MaxY();
  if (on_map && u.SwimSpeed > 0) {
    const std::uint32_t f = gBlock[at.X][at.Y].HexFlags;
    const bool water = (f & hf::kWater) != 0 || gTerId[at.X][at.Y] == 40;
    constexpr std::uint32_t kRoadOrBridge =
        hf::kSecondaryRoad | hf::kPavedRoad | hf::kWoodenBridge | hf::kStoneBridge;
    // In water a swimmer uses its swim speed, unless a road or bridge is there and it has a land
    // speed. Points already used count against either speed: swim speed 6 with 2 used leaves 4.
    if (water && (u.Speed == 0 || (f & kRoadOrBridge) == 0)) {
      mobility = kMoveLandingCraft;
      left = u.SwimSpeed - u.MovePointsUsed;
    }
  }
  const int first = u.MovePointsUsed == 0 ? left : -1;
  // Everything starts dark and the code below clears what is in reach, so the early return for a
  // unit that can't move leaves the map dark.
  ShadeAll(1);
  for (auto& column : gReachGrid) std::fill(std::begin(column), std::end(column), -1);
  if (!on_map || left < 1 || u.Status > kStatusPinned ||
      (mobility == kMoveFoot && u.Status == kStatusPinned)) {
    return;
  }
  // Air movement ignores terrain cost, so plain distance replaces the walk.
  if (mobility == kMoveAir) {
    for (int x = 0; x < MaxX(); ++x) {
      for (int y = 0; y < MaxY(); ++y) {
        if (HexDistance(at.X, at.Y, x, y) <= left) gBlock[x][y].Shade = 0;
      }
    }
    return;
  }
  SetMouseCursor(nullptr, sal::kCursorHourglass);
  ExploreReach(unit, at.X, at.Y, left, first);
  // The probe is switched off so that the walk's last hex does not stay active for later cost
  // calls.
  gReachProbe.Active = 0;
  SetMouseCursor(nullptr, sal::kCursorArrow);
}

bool IsHexInFrontArc(int unit, int x, int y) {
  if (unit < 0 || unit >= kMaxUnits) return false;
  const UnitRec& u = gUnit[unit];
  const LocRec& at = gLoc[loc_slot::kUnit + unit];
  const int kind = gClassKind[u.UnitClass];
  const bool armoured = kind == kKindArmouredVehicle || kind == kKindArmouredCarrier;
  const int facing = armoured && at.SecondSprite >= 0 ? u.TurretFacing : u.Facing;
  // The angle between the bearing and the facing, the short way round the compass.
  const int apart = std::abs(BearingDegrees(at.X, at.Y, x, y) - facing) % 360;
  // The arc is 45 degrees to each side. For a bearing of 350 and a facing of 10, `apart` is 340
  // and the short way round is 20, so the hex is inside.
  return std::min(apart, 360 - apart) < 46;
}

namespace {

// Shade 1 on every hex the unit cannot see, and with `arc` on every hex outside its front arc.
void ShadeBySight(int unit, bool arc) {
  // An invalid unit leaves the present shading as it is, unlike in ShadeMoveRadius.
  if (unit < 0 || unit >= kMaxUnits) return;
  SetMouseCursor(nullptr, sal::kCursorHourglass);
  for (int x = 1; x <= MaxX() - 2; ++x) {
    for (int y = 0; y < MaxY(); ++y) {
      // The cheap arc test comes first, so no line of sight is traced to hexes already ruled out.
      bool clear = !arc || IsHexInFrontArc(unit, x, y);
      if (clear) {
        clear = GetLineOfSightRange(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(-x),
                                    static_cast<std::int16_t>(-y)) < kNoLineOfSight;
      }
      gBlock[x][y].Shade = clear ? 0 : 1;
    }
  }
  SetMouseCursor(nullptr, sal::kCursorArrow);
}

}  // namespace

void ShadeHexesOutsideArc(int unit) {
  ShadeBySight(unit, true);
}

void ShadeHexesNotVisible(int unit) {
  ShadeBySight(unit, false);
}
