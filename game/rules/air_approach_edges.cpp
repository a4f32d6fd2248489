/*
 * Scores the attack directions open to the aircraft's side, then turns the winner into an entry
 * and an exit edge. ChooseAirEntryExitZones drives the work: it asks ChooseAirAttackDirection for
 * the best direction, which in turn uses CountBombRunLength to know how many hexes to score behind
 * the target. Occupancy is rebuilt before scoring, because HexScore reads the shared gOccupancy
 * map. When no direction scores above zero, the edges come from a random pick or from the target's
 * closeness to the top or bottom.
 */
#include "game/rules/air_approach_edges.hpp"

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/unit_selection.hpp"

namespace {

constexpr int kAirMoveClass = 7;

// Hexes outside the map count as empty.
bool InsideMap(int x, int y) {
  // The scenario size and the array size are both checked because gOccupancy is indexed with these
  // coordinates.
  return x >= 0 && y >= 0 && x < gMaxX && y < gMaxY && x < kMapWidthMax && y < kMapHeightMax;
}

// What the hex adds to an approach's score: its units against the side, or for it.
int HexScore(int x, int y, int side) {
  if (!InsideMap(x, y)) return 0;
  const int first = FindUnitAtHex(x, y);
  if (first < 0 || first >= kMaxUnits) return 0;
  const int occ = gOccupancy[x][y];
  // The side of the first unit found decides the sign for the whole hex.
  return gUnit[first].Side == side ? -occ : occ;
}

bool IsAllowedDirection(int edge, int d) {
  return edge == 0 ? (d == 2 || d == 3 || d == 4) : (d == 0 || d == 1 || d == 5);
}

}  // namespace

std::int16_t CountBombRunLength(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return 0;
  const UnitRec& u = gUnit[unit];
  int n = 0;
  for (int slot = 0; slot < 4; ++slot) {
    const WeaponCacheRec* w = rules::SlotWeapon(u, slot);
    if (w == nullptr) continue;
    const int he = u.Ammo[slot][0];
    if (w->WeaponClass == 14 || w->WeaponClass == 15) {
      // Three rounds of class 14 give 6, so the caller scores 7 hexes beyond the target.
      n += 2 * he;
    } else if (w->Range < 2) {
      n += he;
    }
  }
  return static_cast<std::int16_t>(n);
}

std::int16_t ChooseAirAttackDirection(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return -1;
  const UnitRec& u = gUnit[unit];
  const int side = u.Side;
  const int tx = u.TargetX;
  const int ty = u.TargetY;
  const int n = CountBombRunLength(unit);
  BuildOccupancyMap(static_cast<std::int16_t>(side));
  const int edge = side < 2 ? gScenario.SideMapEdge[side] : 0;
  int best = -1;
  int best_score = 0;
  for (int d = 0; d < 6; ++d) {
    if (!IsAllowedDirection(edge, d)) continue;
    int score = 0;
    int x = 0;
    int y = 0;
    // Counting starts at 1, so the target hex itself is not scored.
    for (int k = 1; k <= 3; ++k) {
      StepHex(d, k, tx, ty, &x, &y);
      score += HexScore(x, y, side);
    }
    const int back = WrapDirection(d + 3);
    for (int k = 1; k <= n + 1; ++k) {
      StepHex(back, k, tx, ty, &x, &y);
      score += HexScore(x, y, side);
    }
    // The strict comparison keeps the lowest direction on a tie and leaves -1 when no score is
    // positive.
    if (score > best_score) {
      best_score = score;
      best = d;
    }
  }
  return static_cast<std::int16_t>(best);
}

void ChooseAirEntryExitZones(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return;
  UnitRec& u = gUnit[unit];
  if (u.MoveClass != kAirMoveClass) return;
  const int row = u.TargetY;
  const int edge = u.Side < 2 ? gScenario.SideMapEdge[u.Side] : 0;
  const int best = ChooseAirAttackDirection(unit);
  const bool near_top = row < 15;
  const bool near_bottom = row > gMaxY - 15;
  int entry = 0;
  int exit = 0;
  if (best >= 0) {
    // Indexed by the entry direction: 0 and 3 leave straight across, while 1 and 5, like 2 and 4,
    // swap and so leave on their own side of the map. The lines below bend a straight exit when
    // the target row is within 15 of the top or bottom.
    static constexpr int kExit[6] = {3, 5, 4, 0, 2, 1};
    entry = best;
    exit = kExit[best];
    if (best == 0 && near_top) exit = 4;
    if (best == 0 && !near_top && near_bottom) exit = 2;
    if (best == 3 && near_top) exit = 5;
    if (best == 3 && !near_top && near_bottom) exit = 1;
  } else if (edge == 0) {
    entry = 2;
    exit = 4;
    if (RandomBelow(1000) < 500) {
      entry = 4;
      exit = 2;
    }
    // Close to the top or bottom, the random pair above is replaced by a straight entry with a
    // slanted exit.
    if (near_top || near_bottom) {
      entry = 3;
      exit = row < 11 ? 5 : 1;
    }
  } else {
    entry = 1;
    exit = 5;
    if (RandomBelow(1000) < 500) {
      entry = 5;
      exit = 1;
    }
    if (near_top || near_bottom) {
      entry = 0;
      exit = row < 11 ? 4 : 2;
    }
  }
  u.AirEntryEdge = static_cast<std::uint8_t>(entry);
  u.AirExitEdge = static_cast<std::uint8_t>(exit);
}
