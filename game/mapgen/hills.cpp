// Hills raised along short ridges (with the first objectives on them), one-level rises, rough
// ground and the slopes around the highest ground.
#include <algorithm>

#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"
#include "game/mapgen/painters.hpp"

namespace {

using namespace hexflag;

// The rough kind of the hill passes; the desert's grey rough comes with a draw above `grey`.
int HillRoughKind(int grey) {
  // The grey argument counts in the default branch alone: 49 makes 366 and 32 about equally
  // likely, while 84 leaves 366 roughly one chance in seven.
  switch (gScenario.TerrainSeason) {
    case 1:
      return RandomBelow(99) > 49 ? 366 : 5;
    case 2:
      return 22;
    default:
      if (IsRedRoughRegion(gScenario.RegionId)) return 434;
      return RandomBelow(99) > grey ? 366 : 32;
  }
}

int RB(int n) {
  return RandomBelow(static_cast<std::int16_t>(n));
}

}  // namespace

void RaiseHills(int a, int h, int s) {
  HillRoughKind(49);
  // A base size of 0 from region data would divide by zero: it counts as 1. Heights typed on the
  // generator screen are held to the 15 levels the ground has.
  s = std::clamp(s, 1, 1000);
  h = std::clamp(h, 0, 15);
  const int count = (RandomFromOne(3) + RandomFromOne(3)) * a * 3;
  // Read before the loop, because the first hills overwrite objective 0 while later ones are still
  // placed around it.
  const int ox = gScenario.ObjectiveX[0];
  const int oy = gScenario.ObjectiveY[0];
  int objective = 0;
  for (int j = 0; j < count; ++j) {
    // w is the hill's radius in hexes, s the hexes a level takes and k the top level: w 10 with s
    // 3 gives k 3.
    int w = RandomFromOne(static_cast<std::int16_t>(h * s - 1)) + 1;
    w = std::max(w, s);
    if (h < w / s) w = h * s;
    w = std::min(w, 30);
    if (j > 5) w = std::min(w, 12);
    int n = RandomFromOne(3) * (a / 2 + 1);
    int d = RandomBelow(6);
    int k = w / s;
    if (h < k || k > 15) k = h;
    if (j == 1) {
      k = h - RandomBelow(3);
      if (k < 2) k = 1;
    }
    int x = 0;
    int y = 0;
    // Eleven failed tries use up one hill, which ends the search on a crowded map. Hills 0 to 2
    // take their position from the objective in the branches below, so for them the spot found
    // here is replaced.
    for (int failed = 0;; ++failed) {
      x = RB(gMaxX);
      y = j == 1 ? gMaxY - (RandomFromOne(5) + RB(gMaxY / 3) + 3) : RB(gMaxY);
      if (IsBelowHeight(x, y, k) || j >= count) break;
      if ((failed + 1) % 11 == 0) ++j;
    }
    if (j == 0) {
      n = RandomBelow(4) + 6;
      d = RandomFromOne(2);
      k = (h * s) / s;
      if (RandomFromOne(3) == 1) k += 1;
      k = std::min(k, h);
      w = std::min(h * s, 50);
      y = oy - 5;
      x = d == 2 ? ox + 3 : ox - 3;
    } else if (j == 1) {
      if (y < gMaxY / 2) y = RB(gMaxY / 3) + gMaxY / 2;
      n = RandomBelow(3) + 5;
      d = RandomFromOne(2);
      k = std::min((h * s) / s, h);
      w = std::min(h * s, 45);
      y = std::max(RandomBelow(12) + oy - 25, 12);
      x = ox > 49 ? ox - RandomBelow(20) + 5 : RandomBelow(20) + ox - 5;
    } else if (j == 2) {
      n = RandomBelow(3) + 5;
      d = RandomFromOne(2);
      w = std::min(h * s, 45);
      k = std::min(w / s, h);
      y = std::min(oy - RandomBelow(12) + 25, 60);
      x = ox > 49 ? ox - RandomBelow(20) + 5 : RandomBelow(20) + ox - 5;
    }
    int ex = 0;
    int ey = 0;
    // The ridge runs n steps from x, y. A disc is raised at each step but not at the end hex, and
    // leaving the map cuts the ridge short.
    StepHex(d, n, x, y, &ex, &ey);
    while (!(x == ex && y == ey) && IsOnMap(x, y)) {
      const int m0 = std::max(x - w, 1);
      const int m1 = std::min(x + w, gMaxX - 2);
      const int o0 = std::max(y - w, 1);
      const int o1 = std::min(y + w, gMaxY - 2);
      for (int m = m0; m <= m1; ++m) {
        for (int o = o0; o <= o1; ++o) {
          int t = HexDistance(m, o, x, y);
          if (t > w) continue;
          t += RandomBelow(2);
          // The level drops by one for s hexes of distance: k 3 and s 2 give level 2 up to
          // distance 1, level 1 at 2 and 3 and level 0 at 4 and 5, or heights 30, 20 and 10. The
          // random extra hex in t frays the contours.
          const int level = k - t / s - 1;
          BlockRec& b = gBlock[m][o];
          // Ground that is already as high stays, so overlapping hills keep the taller one;
          // streams and water are not raised.
          if (level < 0 || b.GroundHeight >= (level + 1) * 10 ||
              (b.HexFlags & (kStream | kWater)) != 0) {
            continue;
          }
          PaintHillHex(level, m, o, a);
          b.GroundHeight = static_cast<std::int16_t>(level * 10 + 10);
          // The first three hills fill the objective slots up to 7, 14 and 21 with the first hexes
          // they raise above the lowest level. If hill 0 falls short, hill 1 takes up the rest.
          if (j <= 2 && objective < 21 && level > 0 && objective < (j + 1) * 7) {
            gScenario.ObjectiveX[objective] = static_cast<std::uint8_t>(m);
            gScenario.ObjectiveY[objective] = static_cast<std::uint8_t>(o);
            gScenario.ObjectiveOwner[objective] = gScenario.ObjectiveOwner[0];
            ++objective;
          }
        }
      }
      StepHex(d, 1, x, y, &x, &y);
    }
  }
}

void LayLowRises(int a) {
  // a sets both the number of walks and, times 5, their length: 3 on 140 rows becomes 4 walks of
  // up to 20 steps.
  if (gMaxY >= 140 && a > 2) a += 1;
  // Lives outside the walks: the direction is drawn anew on about one step in three, so a new walk
  // may start out in the last one's direction.
  int c = 0;
  for (int walk = 0; walk < a; ++walk) {
    int x = RB(gMaxX - 8) + 4;
    int y = RB(gMaxY - 8) + 4;
    const int e = RandomBelow(6);
    for (int steps = 0; x > 0 && x < gMaxX - 1 && y >= 1 && y < gMaxY - 1 && steps < a * 5;
         ++steps) {
      BlockRec& b = gBlock[x][y];
      const int kind = gTerId[x][y];
      if (b.GroundHeight == 0 && kind != 10 && kind != 30 && kind != 333) {
        b.GroundHeight = 10;
        b.ObstacleHeight = 0;
        b.Density = 0;
        SetGroundKind(x, y, GroundRow(gGroundGroup, 1));
      }
      if (RandomBelow(99) <= 32) c = WrapDirection(e + RandomBelow(3) - 1);
      StepHex(c, 1, x, y, &x, &y);
    }
  }
}

void LayRoughGround(int a) {
  const int q = HillRoughKind(84);
  // Doubles walks and length together: 3 becomes 6 walks of up to 24 steps.
  if (gUrbanLevel == 0) a *= 2;
  for (int walk = 0; walk < a; ++walk) {
    int x = RB(gMaxX - 8) + 4;
    int y = RB(gMaxY - 8) + 4;
    const int e = RandomBelow(6);
    for (int steps = 0; x > 0 && x < gMaxX - 1 && y >= 1 && y < gMaxY - 1 && steps < a * 4;
         ++steps) {
      if (RandomBelow(100) < gRoughLevel) {
        BlockRec& b = gBlock[x][y];
        // Ground from 0 to 5 is set to 2, higher ground goes through PaintRoughHex, and ground
        // below 0 matches neither branch.
        if (b.GroundHeight < 6 && b.GroundHeight >= 0) {
          b.GroundHeight = 2;
          b.ObstacleHeight = 2;
          b.Density = static_cast<std::int16_t>(RandomBelow(3) + 18);
          b.HexFlags |= kRough;
          SetGroundKind(x, y, q);
        } else if (b.GroundHeight >= 6) {
          PaintRoughHex(x, y, q);
          b.ObstacleHeight = 2;
          b.Density = static_cast<std::int16_t>(RandomBelow(3) + 18);
          b.HexFlags |= kRough;
        }
      }
      StepHex(WrapDirection(e + RandomBelow(3) - 1), 1, x, y, &x, &y);
    }
  }
}

void RoughenHillSlopes(int a) {
  const int q = HillRoughKind(49);
  auto reset = [](int x, int y, int height) {
    BlockRec& b = gBlock[x][y];
    b.HexFlags = 0;
    gRiver[x][y] = gRoad[x][y] = gPaved[x][y] = gField[x][y] = -1;
    b.ObstacleHeight = 0;
    b.Density = 0;
    b.GroundHeight = static_cast<std::int16_t>(height);
  };
  struct Ring {
    int reach;   // half size of the square
    int below;   // RandomBelow(2) + distance must stay below this
    int lowest;  // heights lowest..highest are raised
    int highest;
    int height;      // the new height
    int level;       // 1..3: kind offset
    int chanceBase;  // hill number + this, times the rough level / 100, in 50
  };
  // The rings run from low to high, so one hex may climb several steps round a centre: 5 becomes
  // 11, then 21, then 30 when it lies within all three.
  const Ring rings[3] = {{a, a + 1, 0, 9, 11, 1, 0},
                         {a - 4, a - 2, 10, 11, 21, 2, 2},
                         {a - 6, a - 4, 20, 21, 30, 3, 4}};
  for (int cx = 1; cx <= gMaxX - 2; ++cx) {
    for (int cy = 1; cy <= gMaxY - 2; ++cy) {
      if (gBlock[cx][cy].GroundHeight != 20) continue;
      for (const Ring& ring : rings) {
        // A small a leaves the inner rings out: at 5 the third has reach -1.
        if (ring.reach < 0) continue;
        for (int x = cx - ring.reach; x <= cx + ring.reach; ++x) {
          for (int y = cy - ring.reach; y <= cy + ring.reach; ++y) {
            if (IsOutsidePlayArea(x, y)) continue;
            if (RandomBelow(2) + HexDistance(x, y, cx, cy) >= ring.below) continue;
            const int h = gBlock[x][y].GroundHeight;
            if (h < ring.lowest || h > ring.highest) continue;
            reset(x, y, ring.height);
            // With a 8 and a rough level of 50, the first ring turns rough in 4 of 50 hexes and
            // the third in 6.
            if (RandomBelow(50) < (a + ring.chanceBase) * gRoughLevel / 100) {
              SetGroundKind(x, y, q + ring.level);
              gBlock[x][y].HexFlags |= kRough;
            } else {
              SetGroundKind(x, y, GroundRow(gGroundGroup, ring.level));
            }
          }
        }
      }
    }
  }
  // The raised heights 11 and 21 kept the scan for centres at exactly 20 from taking those hexes
  // as new centres. Dropping the odd bit now turns them into 10 and 20.
  for (int x = 1; x <= gMaxX - 2; ++x) {
    for (int y = 1; y <= gMaxY - 2; ++y) {
      BlockRec& b = gBlock[x][y];
      if (b.GroundHeight > 0) b.GroundHeight = static_cast<std::int16_t>(b.GroundHeight & ~1);
    }
  }
}
