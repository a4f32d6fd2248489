// The hex a unit under fire pulls back to, and the counting of enemy units on a hex.
#include <algorithm>
#include <cstdlib>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/rules/blasts.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"

namespace {

// Sits below every usable score, since ScorePullBackDirection turns a negative total into this
// value as well.
constexpr int kRefused = -2;
constexpr int kCrewType = 249;  // OOB type of a crew that left its vehicle

bool IsOnMap(int x, int y) {
  // The map limits are capped at the array sizes because callers index gMineDetect, gWire and
  // gBlock right after this test.
  return x >= 0 && y >= 0 && x < std::min(gMaxX, kMapWidthMax) &&
         y < std::min(gMaxY, kMapHeightMax);
}

int UnitsToScan() {
  return std::clamp<int>(gUnitCount, 0, kMaxUnits);
}

bool IsReadyOrPinned(const UnitRec& u) {
  return u.Status == kStatusReady || u.Status == kStatusPinned;
}

bool StandsOn(int unit, int x, int y) {
  return gLoc[unit].X == x && gLoc[unit].Y == y;
}

// The direction toward the unit's own map edge along its row.
int HomeDirection(const UnitRec& u) {
  return gScenario.SideMapEdge[std::min<int>(u.Side, 1)] != 0 ? 0 : 3;
}

// Directions run round a ring of six, so the shorter way round counts: 0 and 5 differ by 5 but are
// min(5, 1) = 1 step apart.
int DirectionSteps(int a, int b) {
  const int d = std::abs(a - b) % 6;
  return std::min(d, 6 - d);
}

// An enemy that blocks a pull-back: in play, Ready or Pinned, neither an aircraft nor a crew.
int CountBlockingEnemies(int x, int y, int side) {
  int n = 0;
  for (int i = 0; i < UnitsToScan(); ++i) {
    const UnitRec& e = gUnit[i];
    if (e.InPlay == 0 || e.Side == side || !IsReadyOrPinned(e) || e.IsAircraft != 0 ||
        e.OobType == kCrewType || !StandsOn(i, x, y)) {
      continue;
    }
    ++n;
  }
  return n;
}

}  // namespace

// Counts by visibility alone, so a routed enemy still counts while one with a non-zero Hidden does
// not. CountEnemiesInHex does the reverse: it tests the status and ignores Hidden.
int CountVisibleEnemiesInHex(int x, int y, int side) {
  int n = 0;
  for (int i = 0; i < UnitsToScan(); ++i) {
    if (gUnit[i].InPlay != 0 && gLoc[i].Hidden == 0 && gUnit[i].Side != side && StandsOn(i, x, y)) {
      ++n;
    }
  }
  return n;
}

int CountEnemiesInHex(int x, int y, int side) {
  int n = 0;
  for (int i = 0; i < UnitsToScan(); ++i) {
    const UnitRec& e = gUnit[i];
    if (e.InPlay != 0 && e.Side != side && IsReadyOrPinned(e) && StandsOn(i, x, y)) ++n;
  }
  return n;
}

// Rates one direction for FindPullBackHex. Hazards on the next hex can refuse it outright, some of
// them by a draw, so two calls with the same arguments may differ. Aircraft skip the hazards and
// the neighbour scan.
int ScorePullBackDirection(int unit, int direction) {
  if (!rules::IsUnitInUse(unit) || direction < 0 || direction > 5) return kRefused;
  const UnitRec& u = gUnit[unit];
  const int ux = gLoc[unit].X;
  const int uy = gLoc[unit].Y;
  // The way home starts at 21 and each step of turn costs 3, which leaves 12 for the opposite
  // direction.
  int score = 21 - 3 * DirectionSteps(direction, HomeDirection(u));
  int nx = 0, ny = 0;
  StepHex(direction, 1, ux, uy, &nx, &ny);
  if (!IsOnMap(ux, uy) || !IsOnMap(nx, ny)) return kRefused;
  const bool vehicle = u.IsVehicle != 0;
  if (u.IsAircraft == 0) {
    if (gMineDetect[nx][ny] != 0 && rules::Below(99) > 66) return kRefused;
    if (gDragon[nx][ny] != 0 && vehicle) return kRefused;
    if (gWire[nx][ny] != 0 && rules::Below(99) > 66) return kRefused;
    for (int d = 0; d < 6; ++d) {
      int ax = 0, ay = 0;
      StepHex(d, 1, ux, uy, &ax, &ay);
      if (!IsOnMap(ax, ay)) continue;
      for (int i = 0; i < UnitsToScan(); ++i) {
        const UnitRec& other = gUnit[i];
        if (i == unit || other.InPlay == 0 || !IsReadyOrPinned(other) || !StandsOn(i, ax, ay)) {
          continue;
        }
        if (other.Side != u.Side) {
          // One adjacent enemy takes a unit on foot from 21 to -9, which ends as a refusal, while
          // a vehicle only drops to 16. Friends next to it cost a unit on foot 2 each and a
          // vehicle nothing.
          score -= vehicle ? 5 : 30;
        } else if (!vehicle) {
          score -= 2;
        }
      }
    }
  }
  const int firer = gFiringUnit;
  if (rules::IsUnitInUse(firer) && gUnit[firer].Side != u.Side) {
    const LocRec& f = gLoc[firer];
    const int distance = HexDistance(f.X, f.Y, ux, uy);
    if (IsOnMap(f.X, f.Y) && distance < 5 &&
        GetRangeBetweenUnits(static_cast<std::int16_t>(firer), static_cast<std::int16_t>(unit)) >=
            distance) {
      return kRefused;
    }
  }
  return score < 0 ? kRefused : score;
}

// Returns a direction from 0 to 5, not a hex, or kNoPullBack. The first loop picks the best score,
// the edge rules may then replace it with the home direction, and enemies around or on the unit's
// hex can change the choice or cancel the move.
int FindPullBackHex(int unit) {
  if (!rules::IsUnitInUse(unit)) return kNoPullBack;
  const UnitRec& u = gUnit[unit];
  const int ux = gLoc[unit].X;
  const int uy = gLoc[unit].Y;
  if (!IsOnMap(ux, uy)) return kNoPullBack;
  const int home = HomeDirection(u);
  const int width = std::min(gMaxX, kMapWidthMax);
  // With a width of 100 and home in direction 0, this holds from column 94 on; with home in
  // direction 3 it holds up to column 5.
  const bool near_home_edge = home == 0 ? ux >= width - 1 - 5 : ux <= 5;

  int best = 0;
  int best_score = 0;
  int penalty = 0;
  for (int d = 0; d < 6; ++d) {
    int nx = 0, ny = 0;
    StepHex(d, 1, ux, uy, &nx, &ny);
    int score = 0;
    if (!IsOnMap(nx, ny)) {
      // Close to its own edge a unit may leave the map homeward, so the returned direction can
      // lead to a hex that is off the map.
      score = d == home && near_home_edge ? 999 : -3;
    } else {
      if ((gBlock[nx][ny].HexFlags & hex_flag::kImpassable) != 0) {
        score = u.IsVehicle != 0 ? kRefused : 99;
      } else {
        score = ScorePullBackDirection(unit, d);
      }
      penalty += 60 * CountEnemiesInHex(nx, ny, u.Side);
      score -= penalty;
      if (d == home && near_home_edge) score = 999;
    }
    // Direction 0 seeds the choice whatever it scored, and a tie keeps the lower direction.
    if (d == 0 || score > best_score) {
      best = d;
      best_score = score;
    }
  }
  const int away = home == 0 ? 3 : 0;
  if (best == away) best = home;
  int x5 = 0, y5 = 0;
  StepHex(5, 1, ux, uy, &x5, &y5);
  if (x5 <= 5 || x5 >= std::min(gMaxX, kMapWidthMax) - 5) best = home;

  int held = 0;
  int first_free = -1;
  for (int d = 0; d < 6; ++d) {
    int nx = 0, ny = 0;
    StepHex(d, 1, ux, uy, &nx, &ny);
    if (IsOnMap(nx, ny) && CountBlockingEnemies(nx, ny, u.Side) > 0) {
      ++held;
    } else if (first_free < 0 && IsOnMap(nx, ny)) {
      first_free = d;
    }
  }
  const int on_own_hex = CountBlockingEnemies(ux, uy, u.Side);
  // Six held neighbours mean no way out. With fewer, two to start with plus a draw, the unit must
  // also pass a morale draw, and it then takes the lowest free direction on the map instead of the
  // scored one.
  if (held >= 2 + rules::Below(3) || held == 6) {
    if (u.Morale < rules::Below(120) || held == 6 || first_free < 0) return kNoPullBack;
    best = first_free;
  }
  if (on_own_hex > 0) {
    // Morale 80 with two blocking enemies on the hex gives 70. The cap of 90 keeps high morale
    // from making the draw a certainty.
    const int resolve = std::min(u.Morale - 5 * on_own_hex, 90);
    if (resolve < rules::Below(100)) return kNoPullBack;
    if (rules::Below(99) > 33 && u.Status > kStatusPinned) return kNoPullBack;
  }
  return best;
}
