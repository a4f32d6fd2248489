/*
 * Spends a side's batches in gMineBuy2 on wire, minefields and dragon teeth, and places demolition
 * charges around the middle of the map. LayDefenderObstacles builds the occupancy map, then lays
 * wire, the belt, minefields near objectives and a mine trail in that order, each stage working
 * with what the one before left over. Obstacles are gLoc records in fixed slot ranges, mirrored by
 * the per-hex grids gWire, gMine and gDragon, so record and grid have to change together. Charges
 * are units with their own gLoc record and use no batches. Edge 0 works from about the middle
 * toward lower columns, other edges toward higher ones.
 */
#include "game/ai/defender_obstacles.hpp"

#include <algorithm>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/rules/hex_path.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/preferences_screen.hpp"

namespace {

namespace hf = hex_flag;

constexpr int kWireSprite = 1491;
// Minefield strengths use this sprite and the next three, 1426 to 1429; PlaceWireAt recognises a
// minefield by that range.
constexpr int kMinefieldSprite = 1426;
constexpr int kFirstMinefield = loc_slot::kMinefield;  // minefields and wire
constexpr int kEndMinefield = loc_slot::kMinefield + 1000;
constexpr int kFirstDragon = loc_slot::kDragonTeeth;
constexpr int kEndDragon = loc_slot::kDragonTeeth + 200;
constexpr int kChargeClass = 134;

int Trunc(double v) {
  return static_cast<int>(v);
}
// Spans computed from the map size may come to 0, as Trunc(0.03 * g_) does for a width of 30; the
// draw is then 0 without calling RandomBelow. Callers count on a result below n, since Rb(21)
// indexes the 21 objectives.
int Rb(int n) {
  return n > 0 ? RandomBelow(static_cast<std::int16_t>(n)) : 0;
}

std::uint32_t Flags(int x, int y) {
  return gBlock[x][y].HexFlags;
}

// The size limits keep x and y within the per-hex arrays, so this test comes before gOccupancy,
// gWire or the hex flags are indexed.
bool InsidePlayArea(int x, int y) {
  return !IsOutsidePlayArea(x, y) && x < kMapWidthMax && y < kMapHeightMax;
}

bool IsObjectiveHex(int x, int y) {
  for (int i = 0; i < 21; ++i) {
    const int ox = gScenario.ObjectiveX[i], oy = gScenario.ObjectiveY[i];
    if ((ox != 0 || oy != 0) && ox == x && oy == y) return true;
  }
  return false;
}

// Field obstacles go only on the play area and never on a victory objective.
bool MayHoldObstacle(int x, int y) {
  return InsidePlayArea(x, y) && !IsObjectiveHex(x, y);
}

// Both coordinates must be below 1; a record with only one of them at 0 is still in use.
bool IsFreeSlot(const LocRec& o) {
  return o.X < 1 && o.Y < 1;
}

// Wire shares its slot range with minefields, so it is told apart by its sprite or by the two
// overlay values PlaceWireAt assigns.
bool IsWireObject(const LocRec& o) {
  return o.Sprite == kWireSprite || o.Overlay == 1004 || o.Overlay == 1005;
}

// Lays (or strengthens) a minefield; false when the hex may not take one.
bool LayMine(int x, int y, int side) {
  if (!MayHoldObstacle(x, y) || gWire[x][y] != 0) return false;
  bool found = false;
  const int s = FindObstacleSlot(kFirstMinefield, kEndMinefield, x, y, &found);
  if (s < 0) return false;
  LocRec& o = gLoc[s];
  if (found && IsWireObject(o)) return false;
  // Strength grows by 10 per laying up to 40: a new field gets 10, one at 20 becomes 30, and one
  // at 40 is cut to 30 and returns to 40.
  int v = found ? std::min<int>(o.Overlay, 30) : 0;
  v += 10;
  o.Overlay = static_cast<std::int16_t>(v);
  gMine[x][y] = 1;
  MoveMapObject(s, x, y);
  o.Owner = static_cast<std::int16_t>(side);
  o.Hidden = 1;
  o.Sprite = static_cast<std::int16_t>(kMinefieldSprite + std::clamp(v / 10 - 1, 0, 3));
  o.Heading = 5;
  o.SecondSprite = -1;
  return true;
}

bool LayDragonTeeth(int x, int y, int side) {
  if (!MayHoldObstacle(x, y) || gWire[x][y] != 0) return false;
  bool found = false;
  const int s = FindObstacleSlot(kFirstDragon, kEndDragon, x, y, &found);
  if (s < 0) return false;
  LocRec& o = gLoc[s];
  // Here the value is not capped; only the sprite stops changing tier. Value 10 draws sprite 1421
  // or 1422, 20 and above draw 1423 or 1424.
  const int v = (found ? o.Overlay : 0) + 10;
  o.Overlay = static_cast<std::int16_t>(v);
  gDragon[x][y] = 1;
  MoveMapObject(s, x, y);
  o.Owner = static_cast<std::int16_t>(side);
  o.Hidden = 0;
  const int tier = std::clamp(v / 10 - 1, 0, 1);
  o.Sprite = static_cast<std::int16_t>((tier == 0 ? 1421 : 1423) + Rb(2));
  o.Heading = 5;
  o.SecondSprite = -1;
  return true;
}

// Lay sets l_, the share meant for the belt proper, and resets laid_, the hexes laid so far,
// before the runs; Run sizes itself from both. w_ is the StepHex direction and also tells which
// way columns advance: 3 toward lower ones, 0 toward higher ones.
class Belt {
 public:
  Belt(int side, int edge) : side_(side), g_(gMaxX), w_(edge == 0 ? 3 : 0), edge_(edge) {}
  // Returns the batches not used.
  int Lay(int batches);

 private:
  int FirstRow(bool two_row) const;
  void Run(int x, int y, bool second_half, bool second_row);
  bool LayAt(int x, int y) {
    return gBeach != 0 ? LayDragonTeeth(x, y, side_) : LayMine(x, y, side_);
  }

  int side_, g_, w_, edge_;
  int l_ = 0, laid_ = 0;
  bool two_row_ = false;
};

// The result is a column. With a width of 100, edge 0 gives 40 to 47, or 38 to 45 in two-row mode;
// other edges give 53 to 60, or 55 to 62.
int Belt::FirstRow(bool two_row) const {
  int x = 0;
  if (edge_ == 0) {
    x = Trunc((two_row ? 0.46 : 0.48) * g_ - Rb(Trunc(0.08 * g_)) - 1);
  } else {
    x = Trunc(Rb(Trunc(0.08 * g_)) + (two_row ? 0.54 : 0.52) * g_ + 1);
  }
  return x;
}

void Belt::Run(int x, int y, bool second_half, bool second_row) {
  int n = (second_half ? 11 : 12) - Rb(3);
  if (l_ >= 60 && second_row) n += 10 - Rb(3);
  if (two_row_) n = l_ / 2 - Rb(4) + (second_half ? 1 : 2);
  // Trims the run when less than its count is left of the belt share: with l_ at 40 and 33 laid, a
  // count of 11 becomes 6.
  if (l_ - laid_ < n) n = l_ - laid_ - 1;
  // The run stops once its count is used; a count already below 1 lays nothing.
  for (int guard = 0; n > 0 && 1 < x && x < g_ - 2 && guard < 100000; ++guard) {
    bool refused = false;
    if (x < kMapWidthMax && y >= 0 && y < kMapHeightMax && (Flags(x, y) & hf::kWater) != 0) {
      const int bx = x, by = y;
      // Carries the line over water in the belt's own direction. If that leaves the map, the
      // starting hex is restored and refused, so the run goes on from its old column at the next
      // row.
      for (int step = 0; step < 400 && 1 < x && x < g_ - 2 && y >= 0 && y < gMaxY &&
                         (Flags(x, y) & hf::kWater) != 0;
           ++step) {
        StepHex(w_, 1, x, y, &x, &y);
      }
      const bool out = second_half ? (x < 1 || x > g_ - 1) : (x < 2 || x > g_ - 2);
      if (out || y < 0 || y >= gMaxY) {
        refused = true;
        x = bx;
        y = by;
      }
    }
    // Only a hex that took an obstacle lowers the count; a refused one just moves the run on to
    // the next row.
    if (!refused && InsidePlayArea(x, y) && gOccupancy[x][y] == 0 && gWire[x][y] == 0 &&
        LayAt(x, y)) {
      --n;
      ++laid_;
    }
    if (!second_half) {
      if (++y > gMaxY - 1) {
        y = 1;
        x += w_ == 0 ? 1 : -1;
      }
    } else if (--y < 1) {
      y = gMaxY - 2;
      // Toward lower columns x is held at 2, where the loop condition still holds, so guard is
      // what ends a run that finds no room there.
      x = w_ == 0 ? std::min(x + 1, g_ - 2) : std::max(x - 1, 2);
    }
  }
}

int Belt::Lay(int batches) {
  // With 75 batches, l_ is 60, u is 15, r is 10 and 5 stay unspent. On a built-up map a third of
  // l_ then moves to r, giving l_ 40 and r 30 for bridges and roads.
  l_ = batches >= 60 ? 60 : batches >= 40 ? 40 : 20;
  two_row_ = Rb(100) > 50 && l_ > 20;
  const int u = batches - l_;
  int r = 0;
  if (u > 0) r = u >= 30 ? 15 : u > 10 ? 10 : 5;
  batches -= l_ + r;
  if (gBuiltUpMap == 1) {
    const int t = l_ / 3;
    r += t;
    l_ -= t;
  }
  laid_ = 0;
  const auto second_row_x = [&] {
    return edge_ == 0 ? std::max(Trunc(0.4 * g_ - Rb(Trunc(0.05 * g_))), 2)
                      : std::min(Trunc(Rb(Trunc(0.05 * g_)) + 0.6 * g_), g_ - 2);
  };
  // First half, from column 1 upward.
  Run(std::clamp(FirstRow(two_row_), 3, g_ - 3), 1, false, false);
  // Second rows need a belt share of at least 40 after the built-up cut. In two-row mode they are
  // left out, because each half's single run already takes about l_ / 2.
  if (!(l_ < 40 || two_row_)) Run(second_row_x(), 1, false, true);
  // Second half, from the far column downward.
  Run(std::clamp(FirstRow(two_row_), 2, g_ - 2), gMaxY - 2, true, false);
  if (!(l_ < 40 || two_row_)) Run(second_row_x(), gMaxY - 2, true, true);
  // What the runs could not lay joins the reserve for bridges and roads.
  int n = l_ - laid_ + r;
  if (n <= 0) return batches;
  bool laid_any = gBeach != 0 && laid_ > 0;
  // Bridges.
  {
    int x = edge_ == 0 ? std::max(Trunc(0.51 * g_ - Rb(Trunc(0.03 * g_))), 2)
                       : std::min(Trunc(Rb(Trunc(0.03 * g_)) + 0.49 * g_), g_ - 2);
    int y = 1;
    for (int guard = 0; n != 0 && 0.2 * g_ < x && x < 0.8 * g_ && guard < 100000; ++guard) {
      if (InsidePlayArea(x, y) && gOccupancy[x][y] == 0 && gWire[x][y] == 0 &&
          (Flags(x, y) & (hf::kWoodenBridge | hf::kStoneBridge)) != 0) {
        // A bridge may get dragon teeth and a mine together. Asking for n above 1 keeps one batch
        // for the mine, so n cannot drop below 0 and slip past the loop's n != 0 test.
        if (Rb(2) == 1 && n > 1 && LayDragonTeeth(x, y, side_)) {
          --n;
          laid_any = true;
        }
        if (LayMine(x, y, side_)) {
          --n;
          laid_any = true;
        }
      }
      if (++y > gMaxY - 2) {
        y = 1;
        x = w_ == 0 ? std::min(x + 1, g_ - 2) : std::max(x - 1, 1);
      }
    }
  }
  // Roads.
  for (int round = 0; n > 0 && round <= 30; ++round) {
    // laid_any is not reset between rounds: one success on a beach belt, a bridge or a road allows
    // up to 30 more sweeps, while a first sweep with none before or during it ends the search.
    if (round > 0 && !laid_any) break;
    int x = edge_ == 0 ? Trunc(0.49 * g_ - Rb(Trunc(0.03 * g_)) - 1)
                       : Trunc(Rb(Trunc(0.03 * g_)) + 0.51 * g_ + 1);
    int y = 1;
    // Even columns, and about half of the odd ones, start near mid-height; the columns that follow
    // start at row 1.
    if (Rb(2) == 1 || x % 2 == 0) y = Rb(12) + gMaxY / 2 - Rb(10);
    x = std::clamp(x, 2, g_ - 2);
    for (int guard = 0; n != 0 && 0.2 * g_ < x && x < 0.8 * g_ && guard < 100000; ++guard) {
      if (InsidePlayArea(x, y) && gOccupancy[x][y] == 0 && gWire[x][y] == 0) {
        const std::uint32_t f = Flags(x, y);
        const bool road = (f & (hf::kSecondaryRoad | hf::kPavedRoad)) != 0;
        const bool city = (f & hf::kCity) != 0;
        const bool building = (f & (hf::kStoneBuilding | hf::kWoodenBuilding)) != 0;
        const bool bridge = (f & (hf::kWoodenBridge | hf::kStoneBridge)) != 0;
        bool take = false;
        // A road hex inside a city qualifies only without a building, and a city hex off the road
        // also needs a won coin toss. Other hexes, and city hexes that lose the toss, qualify only
        // with a bridge.
        if (road) {
          take = !city || !building;
        } else if (city && Rb(2) == 1) {
          take = !building;
        } else {
          take = bridge;
        }
        if (take && LayMine(x, y, side_)) {
          --n;
          laid_any = true;
        }
      }
      ++y;
      if (Rb(4) == 1) ++y;
      if (y > gMaxY - 2) {
        y = 1;
        const int rows = 1 + (Rb(4) == 1 ? 1 : 0);
        x = w_ == 0 ? std::min(x + rows, g_ - 2) : std::max(x - rows, 1);
      }
    }
  }
  return batches + n;
}

}  // namespace

int FindObstacleSlot(int first, int end, int x, int y, bool* found) {
  int free_slot = -1;
  *found = false;
  // The search does not stop at a free slot, since the hex's own record may lie further on.
  // Without a match the result is the highest free slot, or -1 when the range is full.
  for (int s = first; s < end; ++s) {
    const LocRec& o = gLoc[s];
    if (o.X == x && o.Y == y) {
      *found = true;
      return s;
    }
    if (IsFreeSlot(o)) free_slot = s;
  }
  return free_slot;
}

bool IsClearPlacementHex(int x, int y) {
  if (!(1 <= x && x < gMaxX - 1 && 1 <= y && y < gMaxY - 1)) return false;
  if (x >= kMapWidthMax || y >= kMapHeightMax) return false;
  if (gWire[x][y] != 0 || gMine[x][y] != 0 || gOccupancy[x][y] != 0) return false;
  const std::uint32_t f = Flags(x, y);
  if ((f & (hf::kStoneBuilding | hf::kWoodenBuilding)) != 0) return false;
  if ((f & hf::kWater) != 0) {
    // Water is accepted only where a bridge or road crosses it.
    return (f & (hf::kWoodenBridge | hf::kStoneBridge | hf::kPavedRoad | hf::kSecondaryRoad)) != 0;
  }
  return true;
}

bool PlaceWireAt(int x, int y) {
  if (!MayHoldObstacle(x, y)) return false;
  int free_slot = -1;
  for (int s = kFirstMinefield; s < kEndMinefield; ++s) {
    const LocRec& o = gLoc[s];
    // Tests the records themselves, so a direct call that bypasses IsClearPlacementHex still
    // cannot stack wire on wire or on a minefield.
    if (o.X == x && o.Y == y &&
        (o.Sprite == kWireSprite || (o.Sprite >= kMinefieldSprite && o.Sprite <= 1429))) {
      return false;
    }
    if (IsFreeSlot(o)) free_slot = s;
  }
  if (free_slot < 0) return false;
  const int side = gActiveSide & 1;
  LocRec& o = gLoc[free_slot];
  o.Overlay = static_cast<std::int16_t>(Rb(99) > 80 ? 1005 : 1004);
  gMine[x][y] = 0;
  gWire[x][y] = 1;
  // Each wire hex costs one batch, charged here to the active side, so callers must not charge it
  // again.
  --gMineBuy2[side];
  MoveMapObject(free_slot, x, y);
  o.Owner = static_cast<std::int16_t>(side);
  o.Hidden = 0;
  o.Sprite = kWireSprite;
  o.Heading = 5;
  return true;
}

bool TryPlaceWire(int x, int y) {
  return IsClearPlacementHex(x, y) && PlaceWireAt(x, y);
}

void LayWireLines(int side, int count, int edge) {
  (void)side;
  const int g = gMaxX;
  const int s = g / 10 + 1;
  const int e = edge == 0 ? -1 : 1;
  int a = 0, b = 0, c = 0;
  // A count of 25 gives two lines of 12 from the map's ends; 50 gives 16 and 16 from the ends and
  // a third line of 18 starting beyond the first third of the rows.
  if (count < 27) {
    a = b = count / 2;
  } else {
    a = b = count / 3;
    c = count - a - b;
  }
  auto line = [&](int x, int y, int n, int dy) {
    for (int i = 0; i < n; ++i, y += dy) {
      // A blocked hex is retried one column further from the middle; if both fail, the row stays
      // open and still counts toward n.
      if (!TryPlaceWire(x, y)) TryPlaceWire(x + e, y);
    }
  };
  const int x1 = g / 2 + (RandomFromOne(3) + Rb(s)) * e;
  line(x1, 1, a, 1);
  const int x2 = g / 2 + (RandomFromOne(3) + Rb(s)) * e;
  line(x2, gMaxY - 2, b, -1);
  if (c > 0) {
    const int x3 = g / 2 + (RandomFromOne(3) + Rb(2)) * e;
    line(x3, gMaxY / 3 + 1 + Rb(gMaxY / 4), c, 1);
  }
}

void LayDefenderObstacles() {
  if (gEditorMode == 1) return;
  const int side = gActiveSide & 1;
  // Has to come before any laying, because the stages read gOccupancy to keep off occupied hexes.
  BuildOccupancyMap(static_cast<std::int16_t>(side));
  if (gMineBuy2[side] <= 0) return;
  const int edge = gScenario.SideMapEdge[side];
  const int g = gMaxX;
  // Being a reference, this falls with every wire hex PlaceWireAt charges, so the tests after the
  // wire stage see the real remainder.
  std::int16_t& batches = gMineBuy2[side];
  // Wire.
  if (batches >= 60 && Rb(99) > 50) {
    int count = 0;
    if (batches >= 100 && Rb(99) > 50) {
      count = Rb(99) > 50 ? 50 + Rb(8) - Rb(8) : 40 + Rb(8) - Rb(8);
    } else {
      count = Rb(99) > 50 ? 25 + Rb(6) - Rb(6) : 12 + Rb(4) - Rb(4);
    }
    LayWireLines(side, count, edge);
  }
  // Belt, bridges and roads.
  if (batches >= 20) batches = static_cast<std::int16_t>(Belt(side, edge).Lay(batches));
  // Objective minefields.
  int k = 0;
  do {
    if (batches > 30 && Rb(99) > 25) {
      ++k;
      const int r = Rb(99);
      // Mode 0 visits the objectives in order, mode 1 draws them at random with repeats possible,
      // and mode 2 mixes the two. Maps under 50 rows use mode 0.
      const int mode = (r < 33 || gMaxY < 50) ? 0 : (r >= 34 && r <= 65) ? 1 : 2;
      for (int i = 0; i < 21; ++i) {
        int j = i;
        if (mode == 1) j = Rb(21);
        if (mode == 2 && Rb(99) > 50) j = Rb(21);
        int x = gScenario.ObjectiveX[j], y = gScenario.ObjectiveY[j];
        if (x == 0 && y == 0) continue;  // an objective not in use
        // Scatter widens with each pass: at k 1 the roll must exceed 45 and the distance is 1 to
        // 4, at k 3 it must exceed 35 and the distance is 1 to 6. A target that is outside,
        // occupied or water leaves x and y unchanged.
        if (Rb(99) > 50 - 5 * k) {
          const int dist = Rb(k + 3) + 1;
          const int dir = Rb(6);
          int sx = x, sy = y;
          StepHex(dir, dist, x, y, &sx, &sy);
          if (InsidePlayArea(sx, sy) && gOccupancy[sx][sy] == 0 &&
              (Flags(sx, sy) & hf::kWater) == 0) {
            x = sx;
            y = sy;
          }
        }
        x = std::clamp(x, 1, g - 2);
        LayMine(x, y, side);
        batches = static_cast<std::int16_t>(batches - 2);
      }
    }
  } while (batches >= 50 && k < 3 && Rb(99) > 75);
  // Mine trail.
  const int o = Rb(21);
  const int m = g / 2;
  const int step = edge == 0 ? -2 : 2;
  // Three halvings keep an eighth of the objective's distance from the middle: with width 100 and
  // an objective in column 10, x becomes 30, 40, then 45.
  int x = (gScenario.ObjectiveX[o] + m) / 2;
  x = (x + m) / 2;
  x = (x + m) / 2;
  if (gBeach != 0) x = m + step;
  x = std::clamp(x, 2, g - 2);
  int y = gScenario.ObjectiveY[o];
  int b = y < gMaxY / 2 ? 0 : 3;
  const int x0 = x, y0 = y;
  int c = 0;
  for (int guard = 0; batches > 0 && guard < 100000; ++guard) {
    // Directions are 1 or 2 while b is 0, and 4 or 5 while it is 3. Reaching the middle column or
    // the map's margins restarts the walk at x0, y0 with the other pair and costs a batch, so
    // failed walks also use up the supply.
    StepHex(Rb(2) + b + 1, 1, x, y, &x, &y);
    if (x < 3 || x == m || x > g - 3 || y < 1 || y > gMaxY - 2) {
      x = x0;
      y = y0;
      b = 3 - b;
      --batches;
    } else if (gOccupancy[x][y] == 0 && (Flags(x, y) & hf::kWater) == 0) {
      LayMine(x, y, side);
      --batches;
      // After 4 to 6 charged hexes the trail shifts two columns away from the middle.
      if (++c > Rb(3) + 3) {
        x += step;
        c = 0;
      }
    }
  }
}

bool IsChargeAtHex(int unit, int x, int y) {
  for (int u = 0; u < kMaxUnits; ++u) {
    // A unit's position is the gLoc record with its own index. The asking unit is skipped so that
    // its present hex does not count as taken.
    if (u != unit && gUnit[u].UnitClass == kChargeClass && gLoc[u].X == x && gLoc[u].Y == y) {
      return true;
    }
  }
  return false;
}

bool TryPlaceChargeAtCrossing(int c, int x, int y) {
  if (x < 0 || x >= gMaxX || y < 0 || y >= gMaxY) return false;
  // Odd columns go on to the next test; even ones do so only on a roll of 0 to 5.
  if (x % 2 == 0 && !(Rb(99) <= 5)) return false;
  const BlockRec& h = gBlock[x][y];
  // A ford counts as a crossing only at ground height -1; bridges, roads, rails and tramlines
  // count at any height.
  const bool crossing = (h.HexFlags & (hf::kWoodenBridge | hf::kStoneBridge | hf::kSecondaryRoad |
                                       hf::kPavedRoad | hf::kRailway | hf::kTramlines)) != 0 ||
                        ((h.HexFlags & hf::kFord) != 0 && h.GroundHeight == -1);
  if (!crossing) return false;
  // Only rolls of 61 to 98 place the charge, so a scan can pass over suitable crossings and still
  // end without a placement.
  if (IsChargeAtHex(c, x, y) || !(Rb(99) > 60)) return false;
  MoveMapObject(c, x, y);
  return true;
}

void PlaceChargeAtRandom(int c) {
  const int side = gUnit[c].Side & 1;
  const int mission = gScenario.SideMission[side];
  const int edge = gScenario.SideMapEdge[side];
  const int centre = gMaxX / 2;
  if ((mission == 2 || mission == 3) && Rb(100) > 90) {
    const int i = Rb(21);
    // An objective not in use has no hex: the charge is placed at random instead.
    if (gScenario.ObjectiveX[i] != 0 || gScenario.ObjectiveY[i] != 0) {
      MoveMapObject(c, gScenario.ObjectiveX[i], gScenario.ObjectiveY[i]);
      return;
    }
  }
  // Bounded: on a map with no suitable hex near the centre the charge stays where it is.
  for (int t = 0; t < 10000; ++t) {
    // With a width of 100, d is 0 to 14, so edge 0 searches columns 36 to 50 and other edges 50 to
    // 64.
    const int d = Rb(Trunc(gMaxX * 0.15));
    const int x = edge == 0 ? centre - d : centre + d;
    const int y = Rb(gMaxY - 6) + 3;
    if (x < 0 || x >= gMaxX || y >= gMaxY) continue;
    const std::uint32_t f = Flags(x, y);
    // Tests with a roll only make a hex less likely: trees pass on 0 to 10, a building on 0 to 40,
    // another charge on 0 to 30. Those without one exclude the terrain outright.
    if (IsChargeAtHex(c, x, y) && Rb(99) > 30) continue;
    if ((f & (hf::kFord | hf::kWater | hf::kSwamp)) != 0) continue;
    if ((f & hf::kTrees) != 0 && Rb(99) > 10) continue;
    if ((f & hf::kMud) != 0) continue;
    if ((f & hf::kStoneBuilding) != 0 && Rb(99) > 40) continue;
    if ((f & hf::kWoodenBuilding) != 0 && Rb(99) > 40) continue;
    if ((f & (hf::kImpassable | hf::kSnowdrifts | hf::kAvoid | hf::kRough)) != 0) continue;
    MoveMapObject(c, x, y);
    return;
  }
}

void PlaceDemolitionCharges(int side) {
  const int centre = gMaxX / 2;
  const int edge = gScenario.SideMapEdge[side & 1];
  for (int c = 0; c < gUnitCount && c < kMaxUnits; ++c) {
    const UnitRec& u = gUnit[c];
    if (u.UnitClass != kChargeClass || u.Side != side || u.InPlay == 0) continue;
    bool placed = false;
    // The unit's index decides, not its place among the charges: indexes divisible by 3 look for a
    // crossing first, and the rest go straight to a random hex.
    if (c % 3 == 0) {
      // Scans outward from the middle over half of that map half: with centre 50, columns 50 down
      // to 26 for edge 0, or 50 up to 74 otherwise.
      for (int col = centre;
           !placed && (edge == 0 ? col > centre * 0.5 : col < centre + centre / 2);
           col += edge == 0 ? -1 : 1) {
        for (int row = 1; row <= gMaxY - 3 && !placed; ++row) {
          placed = TryPlaceChargeAtCrossing(c, col, row);
        }
      }
    }
    if (!placed) PlaceChargeAtRandom(c);
  }
}
