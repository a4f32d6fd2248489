/*
 * Checks the hex map arithmetic: steps, distances, bearings, traced lines, lines of sight, the
 * side a shot strikes, and the battle date range. Small cases have answers worked out by hand,
 * while distances, bearings and sight lines are also compared with a slower, simpler calculation.
 * For sight lines, FillWholeMap makes a full-size map, then ReferenceTrace and TraceLineOfSight
 * walk the same line and must return the same number. The map, its limits, the units and the
 * traced path are globals, so the fixtures reset the game state before each test. Random maps use
 * fixed seeds, so a failing line comes up again on the next run.
 */
#include "game/data/hex_geometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <random>
#include <utility>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "tests/game/fakes.hpp"

namespace {

// Converts each hex of an 8 by 8 patch to doubled coordinates and back, which covers even and odd
// rows alike.
TEST(HexGeometry, DoubledCoordinatesRoundTrip) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      int X, Y, bx, by;
      ToDoubledCoords(x, y, &X, &Y);
      // Odd rows lie half a hex further along x, which is one unit when doubled: (3, 4) has X = 6
      // and (3, 5) has X = 7.
      EXPECT_EQ(X, 2 * x + (y & 1));
      FromDoubledCoords(&bx, &by, X, Y);
      EXPECT_EQ(bx, x);
      EXPECT_EQ(by, y);
    }
  }
}

TEST(HexGeometry, NeighboursAreOneAwayInTheirOwnDirectionOnBothRowParities) {
  // The column offset of a diagonal neighbour depends on whether the row is even or odd, so one
  // row of each is walked.
  for (int y : {10, 11}) {
    for (int d = 0; d < 6; ++d) {
      SCOPED_TRACE(testing::Message() << "row " << y << " direction " << d);
      int nx, ny;
      // StepHex also returns the new column. EXPECT_EQ holds nx by reference and compares after
      // the call, so it sees the value just written.
      EXPECT_EQ(StepHex(d, 1, 10, y, &nx, &ny), nx);
      EXPECT_EQ(HexDistance(10, y, nx, ny), 1);
      EXPECT_EQ(GetHexDirection(nullptr, 10, y, nx, ny), d);
      int bx, by;
      StepHex(WrapDirection(d + 3), 1, nx, ny, &bx, &by);  // the opposite step comes back
      EXPECT_EQ(bx, 10);
      EXPECT_EQ(by, y);
    }
  }
  int nx, ny;
  // Zero steps must still fill both results, with the starting hex.
  StepHex(1, 0, 7, 7, &nx, &ny);
  EXPECT_EQ(nx, 7);
  EXPECT_EQ(ny, 7);
  EXPECT_EQ(HexDistance(7, 7, 7, 7), 0);
}

// HexDistance against a breadth-first search over StepHex on a patch of the map.
TEST(HexGeometry, DistanceMatchesStepCount) {
  constexpr int kW = 24, kH = 24;
  // An even row, an odd row and the corner of the patch.
  for (auto [sx, sy] : std::vector<std::pair<int, int>>{{11, 12}, {11, 13}, {0, 0}}) {
    // -1 marks a hex not reached yet. The search goes outward one step at a time, so the first
    // value written to a hex is its smallest step count.
    std::array<std::array<int, kH>, kW> dist;
    for (auto& col : dist) col.fill(-1);
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    dist[sx][sy] = 0;
    while (!queue.empty()) {
      auto [x, y] = queue.front();
      queue.pop_front();
      for (int d = 0; d < 6; ++d) {
        int nx, ny;
        StepHex(d, 1, x, y, &nx, &ny);
        if (nx < 0 || ny < 0 || nx >= kW || ny >= kH || dist[nx][ny] >= 0) continue;
        dist[nx][ny] = dist[x][y] + 1;
        queue.push_back({nx, ny});
      }
    }
    for (int x = 0; x < kW; ++x) {
      for (int y = 0; y < kH; ++y) {
        ASSERT_EQ(HexDistance(sx, sy, x, y), dist[x][y])
            << sx << "," << sy << " -> " << x << "," << y;
        // The distance must be the same from either end, although the two hexes can lie on rows of
        // different parity.
        ASSERT_EQ(HexDistance(x, y, sx, sy), dist[x][y]);
      }
    }
  }
}

// A doubled difference of (3, 2) is direction 0's step (2, 0) plus direction 1's step (1, 2), so
// it belongs to both. Both flags are set and the lower number is returned; between 5 and 0 that is
// 0.
TEST(HexGeometry, SectorBoundariesSetTwoFlagsAndGiveTheLower) {
  struct Case {
    int x2, y2;  // from (5, 4): doubled (10, 8)
    int first, second;
  };
  // Doubled differences (3, 2), (-3, 2), (-3, -2), (3, -2) lie on sector boundaries.
  const Case cases[] = {{6, 5, 0, 1}, {3, 5, 2, 3}, {3, 3, 3, 4}, {6, 3, 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x2 << "," << c.y2);
    // Filled with 9 so that a flag the call leaves unwritten fails the check for 0 or 1.
    std::uint8_t flags[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(GetHexDirection(flags, 5, 4, c.x2, c.y2), c.first);
    for (int d = 0; d < 6; ++d) EXPECT_EQ(flags[d], (d == c.first || d == c.second) ? 1 : 0);
  }
  EXPECT_EQ(GetHexDirection(nullptr, 5, 4, 5, 4), 0);
  EXPECT_EQ(GetHexDirection(nullptr, 5, 4, 9, 5), 0);  // (9, 2): flat sector
  EXPECT_EQ(GetHexDirection(nullptr, 5, 4, 6, 7), 1);  // (3, 6): steep sector
  EXPECT_EQ(GetHexDirection(nullptr, 5, 4, 1, 4), 3);
}

TEST(HexGeometry, BearingsAndAngles) {
  // Angles are taken in doubled coordinates: this neighbour is at (1, 2), whose angle of 63.43
  // degrees rounds to 63, not the 60 of a regular hexagon.
  EXPECT_EQ(BearingDegrees(10, 10, 10, 11), 63);  // direction 1 from an even row
  EXPECT_EQ(BearingDegrees(10, 10, 11, 10), 0);
  EXPECT_EQ(BearingDegrees(10, 10, 9, 10), 180);
  EXPECT_EQ(BearingDegrees(10, 10, 9, 9), 243);
  EXPECT_EQ(BearingDegrees(10, 10, 10, 10), 0);
  for (int d = 0; d < 6; ++d) {
    int nx, ny;
    StepHex(d, 1, 10, 10, &nx, &ny);
    EXPECT_EQ(BearingDegrees(10, 10, nx, ny), GetHexDirectionBearing(d)) << d;
  }
  EXPECT_EQ(AngleDifference(350, 10), 20);
  EXPECT_EQ(AngleDifference(10, 190), 180);
  EXPECT_EQ(WrapDegrees(360), 0);
  EXPECT_EQ(WrapDegrees(-90), 270);
  // This difference has a sign, the shorter way round from the first value to the second: 350 to
  // 10 is +20 and 10 to 350 is -20. AngleDifference gives the size only.
  EXPECT_EQ(WrappedDifference(350, 10, 360), 20);
  EXPECT_EQ(WrappedDifference(10, 350, 360), -20);
  EXPECT_EQ(WrapDirection(-1), 5);
  EXPECT_EQ(WrapDirection(7), 1);
  EXPECT_EQ(WrapIndex(-2, 10), 8);
  EXPECT_EQ(SlantThickness(100, 0), 100);
  // The thickness is divided by the cosine of the angle: 100 / cos 60 = 200. The sign of the angle
  // makes no difference.
  EXPECT_EQ(SlantThickness(100, 60), 200);
  EXPECT_EQ(SlantThickness(100, -60), 200);
}

TEST(HexGeometry, BearingsAreTheSameWhenAskedAgainNearAndFar) {
  // Bearings are kept once worked out for offsets within a reach; each answer must be the angle
  // of the offset (to the rounding), the first time and every time after, on either side of the
  // reach's edge (one origin on an even row, one on an odd row, every hex of the table).
  auto expected = [](int x1, int y1, int x2, int y2) {
    // Odd rows add one to the doubled column, and rows count two units each, as in the doubled
    // coordinates.
    const double dx = (2 * x2 + (y2 & 1)) - (2 * x1 + (y1 & 1));
    const double dy = 2 * y2 - 2 * y1;
    double e = std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
    // atan2 answers from -180 to 180, while bearings run from 0 up to 360.
    if (e < 0) e += 360.0;
    return e;
  };
  // From (80, 100) the offsets go both ways on both axes; from (3, 7), near a corner, they run far
  // in one direction.
  for (const auto& [ox, oy] : {std::pair{80, 100}, std::pair{3, 7}}) {
    std::vector<int> first;
    for (int x = 0; x < kMapWidthMax; ++x) {
      for (int y = 0; y < kMapHeightMax; ++y) first.push_back(BearingDegrees(ox, oy, x, y));
    }
    // The second pass asks in the opposite order, so an answer kept for one offset and wrongly
    // given for another would show up.
    for (int x = kMapWidthMax - 1; x >= 0; --x) {
      for (int y = kMapHeightMax - 1; y >= 0; --y) {
        const int b = BearingDegrees(ox, oy, x, y);
        // The first pass stored column after column, so hex (x, y) is at x * kMapHeightMax + y.
        ASSERT_EQ(b, first[static_cast<std::size_t>(x * kMapHeightMax + y)]) << x << "," << y;
        // The origin has no direction to itself, so only the repeated answer is checked there.
        if (x == ox && y == oy) continue;
        const double off = std::abs(b - expected(ox, oy, x, y));
        // The smaller way round the circle counts: a bearing of 0 for an angle of 359.7 is off by
        // 0.3, not 359.7. The limit is half a degree for rounding plus a little for floating
        // point.
        ASSERT_LE(std::min(off, 360.0 - off), 0.5001) << x << "," << y << " gave " << b;
      }
    }
  }
}

TEST(HexGeometry, IntegerDistanceRoundsToNearest) {
  EXPECT_EQ(IntegerDistance(0, 0, 0, 0), 0);
  EXPECT_EQ(IntegerDistance(0, 0, 3, 4), 5);
  EXPECT_EQ(IntegerDistance(0, 0, 1, 1), 1);     // 1.41
  EXPECT_EQ(IntegerDistance(0, 0, 2, 3), 4);     // 3.61
  EXPECT_EQ(IntegerDistance(5, 5, 3, 4), 2);     // 2.24
  EXPECT_EQ(IntegerDistance(0, 0, 10, -1), 10);  // 10.05
}

// The result is the number of steps to the goal. The path leaves out the starting hex and ends
// with the goal, so a line from a hex to itself has length 0.
TEST(HexGeometry, TraceHexLineFillsThePathFromSkip) {
  EXPECT_EQ(TraceHexLine(4, 4, 4, 4, 0), 0);
  EXPECT_EQ(TraceHexLine(1, 1, 5, 3, 0), 4);
  const HexPoint want[] = {{2, 1}, {3, 2}, {4, 2}, {5, 3}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(gHexPath[i].x, want[i].x) << i;
    EXPECT_EQ(gHexPath[i].y, want[i].y) << i;
  }
  // Skipping 2 still returns the full length of 4, but storing starts at the third hex, so entries
  // 0 and 1 hold (4, 2) and (5, 3).
  EXPECT_EQ(TraceHexLine(1, 1, 5, 3, 2), 4);
  EXPECT_EQ(gHexPath[0].x, 4);
  EXPECT_EQ(gHexPath[1].x, 5);
}

// Starts each sight line test on reset ground with map limits of 30. A trace takes two hexes,
// their eye heights and a budget of points, and answers with the points left or a negative number.
class LineOfSight : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    gMaxX = 30;
    gMaxY = 30;
  }
};

TEST_F(LineOfSight, ClearGroundKeepsAllPoints) {
  EXPECT_EQ(TraceLineOfSight(2, 5, 10, 5, 3, 3, 50, false), 50);
  EXPECT_EQ(TraceLineOfSight(3, 3, 20, 17, 3, 3, 50, false), 50);
}

TEST_F(LineOfSight, GroundAboveTheLineBlocksEvenWithPointsLeft) {
  // Hex (6, 5) lies between the two ends on row 5. Its ground at 10 is above a line at height 3
  // but below one at 12.
  gBlock[6][5].GroundHeight = 10;
  EXPECT_EQ(TraceLineOfSight(2, 5, 10, 5, 3, 3, 1000, false), -1);
  EXPECT_EQ(TraceLineOfSight(10, 5, 2, 5, 3, 3, 1000, false), -1);
  // High enough eyes look over it.
  EXPECT_EQ(TraceLineOfSight(2, 5, 10, 5, 12, 12, 1000, false), 1000);
}

TEST_F(LineOfSight, SmokeCostsItsLevelOrAFifteenthWhenScaled) {
  gBlock[6][5].SmokeLevel = 30;
  EXPECT_EQ(TraceLineOfSight(2, 5, 10, 5, 3, 3, 50, false), 20);
  // Scaled smoke costs a fifteenth of its level: 30 / 15 = 2, so 48 of the 50 points are left.
  EXPECT_EQ(TraceLineOfSight(2, 5, 10, 5, 3, 3, 50, true), 48);
  // Level 101 is a case of its own and costs 15 when scaled; plain division would give 6 and leave
  // 44.
  gBlock[6][5].SmokeLevel = 101;
  EXPECT_EQ(TraceLineOfSight(2, 5, 10, 5, 3, 3, 50, true), 35);
  gBlock[6][5].SmokeLevel = 80;
  EXPECT_LT(TraceLineOfSight(2, 5, 10, 5, 3, 3, 50, false), 0);  // thick smoke blocks
}

TEST_F(LineOfSight, ObstacleCostsItsDensityOnlyBelowItsTop) {
  // On ground at 0 the obstacle reaches up to 8. A line at height 3 pays the density of 7, and one
  // at height 9 passes over it for nothing.
  gBlock[6][5].ObstacleHeight = 8;
  gBlock[6][5].Density = 7;
  EXPECT_EQ(TraceLineOfSight(2, 5, 10, 5, 3, 3, 50, false), 43);
  EXPECT_EQ(TraceLineOfSight(2, 5, 10, 5, 9, 9, 50, false), 50);
}

TEST_F(LineOfSight, HexesOnOrBeyondTheEdgeOfTheMap) {
  EXPECT_EQ(TraceLineOfSight(0, 5, 10, 5, 3, 3, 50, false), -1);
  EXPECT_EQ(TraceLineOfSight(2, 0, 10, 5, 3, 3, 50, false), -1);
  EXPECT_EQ(TraceLineOfSight(2, 5, 30, 5, 3, 3, 50, false), -1);
  EXPECT_EQ(TraceLineOfSight(2, 5, 10, 30, 3, 3, 50, false), -1);
  EXPECT_EQ(TraceLineOfSight(-1, -1, 10, 5, 3, 3, 50, false), -1);
  EXPECT_EQ(TraceLineOfSight(2, 5, 29, 29, 3, 3, 50, false), 50);  // gMaxX - 1 is still traced
  // The same rule at full map size: the last traced hex is (159, 199).
  gMaxX = 160;
  gMaxY = 200;
  EXPECT_EQ(TraceLineOfSight(1, 1, 159, 199, 3, 3, 50, false), 50);
}

// The sight line as the rules state it: each axis adds its delta every step and moves by the
// whole steps the sum holds (a division per axis and step).
int ReferenceTraceOnce(int xa, int ya, int xb, int yb, int ha, int hb, int points, bool scaled) {
  // Column 0 and row 0 count as off the map, and so do gMaxX and gMaxY themselves.
  const auto on_map = [](int x, int y) { return x > 0 && y > 0 && x < gMaxX && y < gMaxY; };
  if (!on_map(xa, ya) || !on_map(xb, yb)) return -1;
  // Offsets within the doubled start and goal hexes, picked by direction. From (2, 5) to (10, 5),
  // direction 0, X runs from 5 + 1 = 6 to 21 + 0 = 21 and Y from 10 to 11, so the longer axis
  // takes 15 steps.
  constexpr int kStartX[6] = {1, 1, 0, 0, 0, 1};
  constexpr int kEndX[6] = {0, 0, 1, 1, 1, 0};
  constexpr int kStartY[6] = {0, 1, 1, 1, 0, 0};
  constexpr int kEndY[6] = {1, 0, 0, 0, 1, 1};
  const int s = GetHexDirection(nullptr, xa, ya, xb, yb);
  int Xa = 0, Ya = 0, Xb = 0, Yb = 0;
  ToDoubledCoords(xa, ya, &Xa, &Ya);
  ToDoubledCoords(xb, yb, &Xb, &Yb);
  // One axis of the walk: which way it moves, how far in all, the remainder carried between steps,
  // and where it is now.
  struct Line {
    int dir, delta, acc, pos;
  };
  const auto start = [](int a, int b) { return Line{b >= a ? 1 : -1, std::abs(b - a), 0, a}; };
  Line lx = start(Xa + kStartX[s], Xb + kEndX[s]);
  Line ly = start(Ya + kStartY[s], Yb + kEndY[s]);
  Line lh = start(ha, hb);
  const int n = std::max(lx.delta, ly.delta);
  // Guards the divisions by n below.
  if (n == 0) return points;
  // Height starts with half a step in hand, so it is rounded to the nearest unit, while X and Y
  // start from zero.
  lh.acc = n / 2;
  // X and Y move by one unit at most, since n is the larger of their deltas, but height can move
  // by several. A rise of 6 over n = 4 starts with acc = 2 and goes up by 2, 1, 2 and 1.
  const auto step = [n](Line& l) {
    l.acc += l.delta;
    l.pos += l.dir * (l.acc / n);
    l.acc %= n;
  };
  int px = xa, py = ya;
  for (int i = 0; i < n; ++i) {
    step(lx);
    step(ly);
    step(lh);
    int x = 0, y = 0;
    FromDoubledCoords(&x, &y, lx.pos, ly.pos);
    // The walk can leave the table between two valid hexes, so this must come before gBlock is
    // read.
    if (x < 0 || y < 0 || x >= kMapWidthMax || y >= kMapHeightMax) return -1;
    // Several steps can fall within one hex; each hex entered is charged once, and the starting
    // hex not at all.
    if (x == px && y == py) continue;
    px = x;
    py = y;
    // Stops before the goal is looked at, so its own ground, smoke and obstacle neither block nor
    // cost anything.
    if (x == xb && y == yb) break;
    const BlockRec& hex = gBlock[x][y];
    // A line exactly level with the ground still passes.
    if (lh.pos < hex.GroundHeight) return -1;
    int smoke = hex.SmokeLevel;
    if (scaled) smoke = smoke == 101 ? 15 : smoke / 15;
    points -= smoke;
    // The obstacle stands on the ground, so both heights are added. A line level with its top pays
    // nothing.
    if (lh.pos < hex.GroundHeight + hex.ObstacleHeight) points -= hex.Density;
    if (points < 0) break;
  }
  return points;
}

// Both walks of the reference trace, answered as TraceLineOfSight answers.
int ReferenceTrace(int x1, int y1, int x2, int y2, int h1, int h2, int points, bool scaled) {
  // The second walk starts again with the full points and gives the answer. Only exactly -1 stops
  // after the first walk, so a budget that happens to end at -1 also counts as blocked, while
  // other negative results go on to the way back.
  const int first = ReferenceTraceOnce(x1, y1, x2, y2, h1, h2, points, scaled);
  return first == -1 ? -1 : ReferenceTraceOnce(x2, y2, x1, y1, h2, h1, points, scaled);
}

// A whole 160 x 200 map, each hex made by `make`.
template <class Make>
void FillWholeMap(Make make) {
  // The limits are raised as well, or lines beyond 30 would be refused as off the map. Hexes are
  // made column by column in a fixed order, so a seeded generator gives the same map each time.
  gMaxX = 160;
  gMaxY = 200;
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) make(gBlock[x][y]);
  }
}

TEST_F(LineOfSight, AgreesWithTheDividingTraceOnRandomGround) {
  // Rough ground, smoke and obstacles; long and short lines between eyes of very different
  // heights (the height moves by several units a step).
  std::mt19937 rng(31);
  FillWholeMap([&rng](BlockRec& b) {
    b.GroundHeight = static_cast<std::int16_t>(rng() % 12);
    // About one hex in nine gets smoke, from 0 to 101, so the special level occurs too.
    b.SmokeLevel = static_cast<std::uint8_t>(rng() % 9 == 0 ? rng() % 102 : 0);
    b.ObstacleHeight = static_cast<std::int16_t>(rng() % 4 == 0 ? rng() % 8 : 0);
    b.Density = static_cast<std::int16_t>(rng() % 6);
  });
  int seen = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    const int x1 = 1 + static_cast<int>(rng() % 158), y1 = 1 + static_cast<int>(rng() % 198);
    const int reach = trial % 2 == 0 ? 6 : 60;
    // The offset runs from -reach to +reach. Clamping to 0 lets some goals fall on the outer row
    // or column, where both traces must answer -1.
    const int x2 = std::clamp(x1 + static_cast<int>(rng() % (2 * reach + 1)) - reach, 0, 159);
    const int y2 = std::clamp(y1 + static_cast<int>(rng() % (2 * reach + 1)) - reach, 0, 199);
    const int h1 = static_cast<int>(rng() % 200), h2 = static_cast<int>(rng() % 30);
    const int points = 20 + static_cast<int>(rng() % 300);
    const bool scaled = trial % 3 == 0;
    const int want = ReferenceTrace(x1, y1, x2, y2, h1, h2, points, scaled);
    ASSERT_EQ(TraceLineOfSight(x1, y1, x2, y2, h1, h2, points, scaled), want)
        << x1 << "," << y1 << " to " << x2 << "," << y2 << " heights " << h1 << "," << h2;
    if (want > 0) ++seen;
  }
  // Makes sure that enough lines got through with points left, so the agreement does not rest on
  // blocked lines alone.
  EXPECT_GT(seen, 1000);
}

TEST_F(LineOfSight, AgreesWithTheDividingTraceAlongTheTableEdgesAndOnFewPoints) {
  // Lines from and to hexes beside the table's edges (their walks may pass the last column),
  // short and long, and budgets at or below nothing (a walk may start with its points spent).
  std::mt19937 rng(77);
  FillWholeMap([&rng](BlockRec& b) {
    b.GroundHeight = static_cast<std::int16_t>(rng() % 6);
    // Goes up to 102, one past the special level, which is divided by 15 again.
    b.SmokeLevel = static_cast<std::uint8_t>(rng() % 5 == 0 ? rng() % 103 : 0);
    b.ObstacleHeight = static_cast<std::int16_t>(rng() % 3 == 0 ? rng() % 8 : 0);
    b.Density = static_cast<std::int16_t>(rng() % 4);
  });
  const int edgeX[] = {1, 2, 157, 158, 159};
  const int edgeY[] = {1, 2, 197, 198, 199};
  // With -1 and nothing charged, the first walk returns -1, which reads as blocked; -5 in the same
  // case goes on to the second walk. 30000 leaves room for long lines through smoke.
  const int budgets[] = {-5, -1, 0, 1, 3, 40, 30000};
  for (int trial = 0; trial < 6000; ++trial) {
    // Starts alternate between an edge column and an edge row; goals take turns between an edge
    // column, an edge row and any hex.
    const bool byColumn = trial % 2 == 0;
    const int x1 = byColumn ? edgeX[rng() % 5] : 1 + static_cast<int>(rng() % 159);
    const int y1 = byColumn ? 1 + static_cast<int>(rng() % 199) : edgeY[rng() % 5];
    const int x2 = trial % 3 == 0 ? edgeX[rng() % 5] : 1 + static_cast<int>(rng() % 159);
    const int y2 = trial % 3 == 1 ? edgeY[rng() % 5] : 1 + static_cast<int>(rng() % 199);
    const int h1 = static_cast<int>(rng() % 40), h2 = static_cast<int>(rng() % 40);
    const int points = budgets[rng() % std::size(budgets)];
    const bool scaled = trial % 4 == 0;
    const int want = ReferenceTrace(x1, y1, x2, y2, h1, h2, points, scaled);
    ASSERT_EQ(TraceLineOfSight(x1, y1, x2, y2, h1, h2, points, scaled), want)
        << x1 << "," << y1 << " to " << x2 << "," << y2 << " heights " << h1 << "," << h2
        << " points " << points;
  }
}

TEST_F(LineOfSight, AgreesWithTheDividingTraceBetweenFarApartAndNegativeHeights) {
  // Eyes far below and far above the ground, on both sides of the heights the quick walk keeps
  // in fixed point, over neighbouring hexes and whole-map lines.
  std::mt19937 rng(5);
  FillWholeMap([&rng](BlockRec& b) {
    // The cast comes before the subtraction because the generator's numbers are unsigned and would
    // wrap below zero.
    b.GroundHeight = static_cast<std::int16_t>(static_cast<int>(rng() % 200) - 100);
    b.SmokeLevel = static_cast<std::uint8_t>(rng() % 7 == 0 ? rng() % 20 : 0);
    b.ObstacleHeight = static_cast<std::int16_t>(rng() % 3 == 0 ? rng() % 50 : 0);
    b.Density = static_cast<std::int16_t>(rng() % 3);
  });
  // 2097152 is 2 to the power of 21. The list has values at, just inside and beyond it with either
  // sign, and the 0 to 2 added or taken away below moves the eyes across that edge.
  const int heights[] = {-50000000, -2097152, -2097151, -1000,   -99,     0,       5,
                         60,        101,      3000,     2097151, 2097152, 2100000, 50000000};
  const int reaches[] = {1, 2, 12, 200};
  for (int trial = 0; trial < 8000; ++trial) {
    const int x1 = 1 + static_cast<int>(rng() % 158), y1 = 1 + static_cast<int>(rng() % 198);
    // A reach of 200 is wider than the map, so clamping brings many of those goals to the border.
    const int reach = reaches[trial % 4];
    const int x2 = std::clamp(x1 + static_cast<int>(rng() % (2 * reach + 1)) - reach, 1, 158);
    const int y2 = std::clamp(y1 + static_cast<int>(rng() % (2 * reach + 1)) - reach, 1, 198);
    const int h1 = heights[rng() % std::size(heights)] + static_cast<int>(rng() % 3);
    const int h2 = heights[rng() % std::size(heights)] - static_cast<int>(rng() % 3);
    const int points = trial % 2 == 0 ? 30000 : 10 + static_cast<int>(rng() % 60);
    const bool scaled = trial % 5 == 0;
    const int want = ReferenceTrace(x1, y1, x2, y2, h1, h2, points, scaled);
    ASSERT_EQ(TraceLineOfSight(x1, y1, x2, y2, h1, h2, points, scaled), want)
        << x1 << "," << y1 << " to " << x2 << "," << y2 << " heights " << h1 << "," << h2;
  }
}

TEST_F(LineOfSight, AgreesWithTheDividingTraceFromBothRowParitiesToEveryNearHex) {
  // Every offset up to 60 hexes on each axis, either way (the second walk comes back), from
  // hexes of both row parities: the goal hex must be the one a line enters last, and no hex
  // before it may be skipped. Each hex charges its own smoke, and tall obstacles make the
  // height at each step count.
  int k = 0;
  FillWholeMap([&k](BlockRec& b) {
    b.GroundHeight = 0;
    // Levels 1 to 7 in turn make neighbours differ: the next row is one on in the count and the
    // next column 200 on, which shifts the level by 4. A hex skipped or charged twice therefore
    // changes the sum.
    b.SmokeLevel = static_cast<std::uint8_t>(1 + k % 7);
    b.ObstacleHeight = static_cast<std::int16_t>(k % 3 == 0 ? 100 : 0);
    b.Density = static_cast<std::int16_t>(1 + k % 2);
    ++k;
  });
  constexpr int kReach = 60;
  // Both row parities, once at the low end of the rows and once at the high end; the goals then
  // run down or up from there.
  const int starts[][2] = {{1, 1}, {1, 2}, {1, 199}, {1, 198}};
  int wrong = 0;
  for (const auto& start : starts) {
    const int x1 = start[0], y1 = start[1];
    const int y_from = y1 < 100 ? 1 : y1 - kReach, y_to = y1 < 100 ? y1 + kReach : 199;
    for (int x2 = 1; x2 <= 1 + kReach; ++x2) {
      for (int y2 = y_from; y2 <= y_to; ++y2) {
        // Eye heights of 3 to 163 and 3 to 153 put lines below, above and across the tops of the
        // obstacles at 100.
        const int h1 = 3 + (x2 % 5) * 40, h2 = 3 + (y2 % 7) * 25;
        // Scaling reduces smoke of 1 to 7 to nothing, so on these lines only the density is left
        // to tell the hexes apart.
        const bool scaled = (x2 + y2) % 5 == 0;
        const int want = ReferenceTrace(x1, y1, x2, y2, h1, h2, 30000, scaled);
        const int got = TraceLineOfSight(x1, y1, x2, y2, h1, h2, 30000, scaled);
        // Every mismatch is counted, but only the first five are printed, to keep a broad failure
        // readable.
        if (got != want && ++wrong <= 5) {
          ADD_FAILURE() << x1 << "," << y1 << " to " << x2 << "," << y2 << ": " << got
                        << " instead of " << want;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(LineOfSight, SameHexSeesItself) {
  EXPECT_EQ(TraceLineOfSight(7, 7, 7, 7, 3, 3, 50, false), 50);
}

// Unit 0 is the target and unit 1 fires from four columns to its east, so facing 0 turns the
// target towards the fire and 180 turns it away.
class HitAspect : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    fakes::Reset();
    gMaxX = 30;
    gMaxY = 30;
    gLoc[0].X = 10;  // target
    gLoc[0].Y = 10;
    gLoc[1].X = 14;  // firer, due east (bearing 0)
    gLoc[1].Y = 10;
  }
};

TEST_F(HitAspect, FrontalFireOnFlatGroundHitsTheFrontQuarter) {
  gUnit[0].Facing = 0;
  gUnit[0].TurretFacing = 0;
  // The aspect is rolled at random, so many seeds are tried and each result must keep to the
  // expected quarter.
  for (std::uint32_t seed = 1; seed < 200; ++seed) {
    SeedRandom(seed);
    int part = -1;
    EXPECT_EQ(RollHitAspect(0, 1, &part, false), 0);
    EXPECT_TRUE(part == 0 || part == 1);
  }
}

TEST_F(HitAspect, FireFromBehindHitsTheRearAndHeightAdvantageLiftsToTurret) {
  gUnit[0].Facing = 180;
  gUnit[0].TurretFacing = 180;
  gUnit[0].DugIn = 1;  // the dug-in target holds the height advantage
  for (std::uint32_t seed = 1; seed < 200; ++seed) {
    SeedRandom(seed);
    int part = -1;
    EXPECT_EQ(RollHitAspect(0, 1, &part, false), 2);
    EXPECT_EQ(part, 1);
  }
  // The arguments after the units are the quarter and the part. With the hull turned to 180, the
  // rear faces the firer at 0 degrees and the front is 180 degrees away; part 2, the top, has an
  // angle of its own.
  EXPECT_EQ(GetHitAngle(0, 1, 2, 0), 0);
  EXPECT_EQ(GetHitAngle(0, 1, 0, 1), 180);
  EXPECT_EQ(GetHitAngle(0, 1, 0, 2), 70);
  // A firer of class 44 changes the angle on the top from 70 to 30.
  gUnit[1].UnitClass = 44;
  EXPECT_EQ(GetHitAngle(0, 1, 0, 2), 30);
}

TEST_F(HitAspect, IndirectTopFireFromHighGroundCanStrikeTheTop) {
  gUnit[1].IndirectFire = 1;
  gBlock[14][10].GroundHeight = 40;
  int tops = 0;
  for (std::uint32_t seed = 1; seed < 300; ++seed) {
    SeedRandom(seed);
    int part = -1;
    int quarter = RollHitAspect(0, 1, &part, true);
    // Part 2 is the top and must come with quarter 4. Not every seed has to give it, so the count
    // only has to be above zero.
    if (part == 2) {
      EXPECT_EQ(quarter, 4);
      ++tops;
    }
  }
  EXPECT_GT(tops, 0);
}

// The range is given as month and year, twice, and both ends belong to it: June 85 lies within
// June 85 to June 85.
TEST(DateRange, BattleDateAgainstTheRange) {
  ResetGameGlobals();
  gScenario.BattleYear = 85;
  gScenario.BattleMonth = 6;
  EXPECT_TRUE(IsDateInRange(1, 80, 12, 90));
  EXPECT_TRUE(IsDateInRange(6, 85, 6, 85));
  EXPECT_FALSE(IsDateInRange(7, 85, 12, 90));
  EXPECT_FALSE(IsDateInRange(1, 80, 5, 85));
  // The year counts before the month: January 86 is later than June 85 although its month number
  // is smaller.
  EXPECT_FALSE(IsDateInRange(1, 86, 12, 90));
  EXPECT_FALSE(IsDateInRange(1, 70, 12, 84));
}

}  // namespace
