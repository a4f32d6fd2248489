#include "game/data/hex_geometry.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "game/data/globals.hpp"

HexPoint gHexPath[kHexPathCapacity];

namespace {

constexpr double kPi = 3.14159265358979323846;

// One axis of the line stepper.
struct Axis {
  int dir = 1;
  int delta = 0;
  int acc = 0;  // below n between steps
  int pos = 0;
  int n = 1;
  int whole = 0;  // delta / n
  int part = 0;   // delta % n

  void Start(int a, int b) {
    dir = b >= a ? 1 : -1;
    delta = std::abs(b - a);
    pos = a;
    acc = 0;
  }
  // The line takes `steps` (at least 1) steps.
  void Over(int steps) {
    n = steps;
    whole = delta / n;
    part = delta % n;
  }
  // Adds the delta and moves one unit for every whole n it holds: the whole units of delta / n,
  // and one more when the remainders add up to n.
  void Step() {
    pos += dir * whole;
    acc += part;
    if (acc >= n) {
      pos += dir;
      acc -= n;
    }
  }
};

bool InTable(int x, int y) {
  return static_cast<unsigned>(x) < static_cast<unsigned>(kMapWidthMax) &&
         static_cast<unsigned>(y) < static_cast<unsigned>(kMapHeightMax);
}

int MapWidthInUse() {
  return std::min<int>(gMaxX, kMapWidthMax);
}
int MapHeightInUse() {
  return std::min<int>(gMaxY, kMapHeightMax);
}

bool OnTraceMap(int x, int y) {
  return x > 0 && y > 0 && x <= MapWidthInUse() - 1 && y <= MapHeightInUse() - 1;
}

// Charges the points of a sight line that enters the hex at height h for its smoke and, below the
// obstacle's top, its density; false when the ground there rises above the line. `kScaled`
// charges smoke at a fifteenth (15 for the special smoke 101).
template <bool kScaled>
inline bool ChargeHex(const BlockRec& hex, int h, int& points) {
  if (h < hex.GroundHeight) return false;
  int smoke = hex.SmokeLevel;
  if constexpr (kScaled) smoke = smoke == 101 ? 15 : smoke / 15;
  points -= smoke;
  if (h < hex.GroundHeight + hex.ObstacleHeight) points -= hex.Density;
  return true;
}

// The walk of any sight line, once it is set up: a hex of the line may lie off the table, and
// the heights may be of any size. The line's doubled coordinates are stepped as its long axis
// (one unit a step) and its short axis (one unit whenever the added deltas reach n), the height
// as an Axis.
template <bool kScaled, bool kLongX>
int WalkSightLine(int along, int along_dir, int across, int across_dir, int across_delta, Axis ah,
                  int n, int prev, int goal, int points) {
  // Hexes are compared by their place in the table; the hex before is always on the table (the
  // trace ends at the first hex off it), so a hex off the table is never a repeat nor the goal.
  const BlockRec* const table = &gBlock[0][0];
  int acc = 0;
  for (int i = 0; i < n; ++i) {
    along += along_dir;
    acc += across_delta;
    if (acc >= n) {
      across += across_dir;
      acc -= n;
    }
    ah.Step();
    int x, y;
    if constexpr (kLongX) {
      FromDoubledCoords(&x, &y, along, across);
    } else {
      FromDoubledCoords(&x, &y, across, along);
    }
    if (!InTable(x, y)) return -1;
    const int place = x * kMapHeightMax + y;
    if (place == prev) continue;
    prev = place;
    if (place == goal) break;
    if (!ChargeHex<kScaled>(table[place], ah.pos, points)) return -1;
    if (points < 0) break;
  }
  return points;
}

// The hex (its place in the table) of every doubled coordinate a sight line whose hexes all lie
// on the table can pass: X 0..2 * width, Y 0..2 * height - 1, X the slower index.
constexpr int kDoubledWidth = 2 * kMapWidthMax + 1;
constexpr int kDoubledHeight = 2 * kMapHeightMax;
struct DoubledPlaces {
  std::uint16_t place[kDoubledWidth * kDoubledHeight];
  DoubledPlaces() {
    for (int X = 0; X < kDoubledWidth; ++X) {
      for (int Y = 0; Y < kDoubledHeight; ++Y) {
        int x, y;
        FromDoubledCoords(&x, &y, X, Y);
        place[X * kDoubledHeight + Y] =
            static_cast<std::uint16_t>(InTable(x, y) ? x * kMapHeightMax + y : 0);
      }
    }
  }
};
const std::uint16_t* PlacesOfDoubled() {
  static const DoubledPlaces places;
  return places.place;
}

// 2^40 / n rounded up, for every step count of a line on the table.
constexpr int kMostSteps = kDoubledHeight;
struct StepInverses {
  std::uint64_t of[kMostSteps + 1] = {};
  constexpr StepInverses() {
    for (int n = 1; n <= kMostSteps; ++n) {
      of[n] = ((std::uint64_t{1} << 40) + static_cast<std::uint64_t>(n) - 1) / n;
    }
  }
};
constexpr StepInverses kStepInverses;

// The height of a line on the table at each step, in 40-bit fixed point: its start plus or
// minus floor((i * delta + n / 2) / n) after step i, the quotient taken as a product with 2^40 / n
// rounded up (exact while (i * delta + n / 2) * n < 2^40). A falling line is rounded up by
// 2^40 - 1 so that its whole part is the start less that quotient.
struct Rise {
  std::int64_t at;
  std::int64_t per_step;
  Rise(int from, int to, int n) {
    const std::uint64_t inverse = kStepInverses.of[n];
    const auto delta =
        static_cast<std::int64_t>(std::abs(to - from)) * static_cast<std::int64_t>(inverse);
    const auto fraction = static_cast<std::int64_t>(n / 2) * static_cast<std::int64_t>(inverse);
    const std::int64_t start = static_cast<std::int64_t>(from) * (std::int64_t{1} << 40);
    if (to >= from) {
      at = start + fraction;
      per_step = delta;
    } else {
      at = start - fraction + ((std::int64_t{1} << 40) - 1);
      per_step = -delta;
    }
  }
  int Height() const { return static_cast<int>(at >> 40); }
};

// The walk of a sight line whose hexes all lie on the table: the doubled coordinate is kept as
// its index in PlacesOfDoubled, moved by the long axis's stride every step and by the short
// one's whenever the added deltas reach n; it stops at `stop`.
template <bool kScaled>
int WalkPlaces(int at, int stop, int along_stride, int across_stride, int across_delta, Rise rise,
               int n, int prev, int points) {
  const std::uint16_t* const places = PlacesOfDoubled();
  const BlockRec* const table = &gBlock[0][0];
  int acc = 0;
  while (at != stop) {
    at += along_stride;
    acc += across_delta;
    rise.at += rise.per_step;
    if (acc >= n) {
      at += across_stride;
      acc -= n;
    }
    const int place = places[at];
    if (place == prev) continue;
    prev = place;
    if (!ChargeHex<kScaled>(table[place], rise.Height(), points)) return -1;
    if (points < 0) break;
  }
  return points;
}

// The walk of a line on the table from doubled (x0, y0) to (x1, y1), n steps long. Its ends lie
// at the corners of the two hexes that face each other, so that it enters the goal hex only at
// its last step: it stops before that step.
template <bool kScaled>
int WalkPlaces(int x0, int y0, int x1, int y1, int n, int ha, int hb, int prev, int points) {
  if (n < 2) return points;
  const int sx = x1 >= x0 ? kDoubledHeight : -kDoubledHeight, sy = y1 >= y0 ? 1 : -1;
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int along = dx == n ? sx : sy, across = dx == n ? sy : sx;
  const int across_delta = dx == n ? dy : dx;
  const int at = x0 * kDoubledHeight + y0;
  // The last step moves the short axis too unless that never moves (its added deltas reach n
  // exactly there).
  const int stop = x1 * kDoubledHeight + y1 - along - (across_delta > 0 ? across : 0);
  return WalkPlaces<kScaled>(at, stop, along, across, across_delta, Rise(ha, hb, n), n, prev,
                             points);
}

// The general walk for the line's kind.
template <bool kScaled>
int WalkSightLine(const Axis& ax, const Axis& ay, const Axis& ah, int n, int prev, int goal,
                  int points) {
  // The long axis moves a unit every step; the short one moves as the deltas add up (a delta
  // of n, on a line as long on both axes, moves it every step too).
  if (ax.delta == n) {
    return WalkSightLine<kScaled, true>(ax.pos, ax.dir, ay.pos, ay.dir, ay.delta, ah, n, prev, goal,
                                        points);
  }
  return WalkSightLine<kScaled, false>(ay.pos, ay.dir, ax.pos, ax.dir, ax.delta, ah, n, prev, goal,
                                       points);
}

// One walk of the sight line from hex a to hex b.
int TraceOnce(int xa, int ya, int xb, int yb, int ha, int hb, int points, bool scaled) {
  if (!OnTraceMap(xa, ya) || !OnTraceMap(xb, yb)) return -1;
  static constexpr int kStartX[6] = {1, 1, 0, 0, 0, 1};
  static constexpr int kEndX[6] = {0, 0, 1, 1, 1, 0};
  static constexpr int kStartY[6] = {0, 1, 1, 1, 0, 0};
  static constexpr int kEndY[6] = {1, 0, 0, 0, 1, 1};
  int s = GetHexDirection(nullptr, xa, ya, xb, yb);
  int Xa, Ya, Xb, Yb;
  ToDoubledCoords(xa, ya, &Xa, &Ya);
  ToDoubledCoords(xb, yb, &Xb, &Yb);
  const int x0 = Xa + kStartX[s], x1 = Xb + kEndX[s];
  const int y0 = Ya + kStartY[s], y1 = Yb + kEndY[s];
  const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  if (n == 0) return points;
  const int prev = xa * kMapHeightMax + ya;
  // Every doubled coordinate of the walk lies between those of its ends, and so every hex in the
  // box of hexes those give (a hex's column is its doubled one, less one on odd rows, halved).
  const bool on_table = InTable((std::min(x0, x1) - 1) >> 1, std::min(y0, y1) >> 1) &&
                        InTable(std::max(x0, x1) >> 1, std::max(y0, y1) >> 1);
  // A line whose box lies on the table, between heights Rise holds exactly, takes the quick walk.
  constexpr int kHeightReach = 1 << 21;
  if (on_table && n <= kMostSteps && ha > -kHeightReach && ha < kHeightReach &&
      hb > -kHeightReach && hb < kHeightReach) {
    return scaled ? WalkPlaces<true>(x0, y0, x1, y1, n, ha, hb, prev, points)
                  : WalkPlaces<false>(x0, y0, x1, y1, n, ha, hb, prev, points);
  }
  Axis ax, ay, ah;
  ax.Start(x0, x1);
  ay.Start(y0, y1);
  ah.Start(ha, hb);
  ax.Over(n);
  ay.Over(n);
  ah.Over(n);
  ah.acc = n / 2;
  const int goal = xb * kMapHeightMax + yb;
  return scaled ? WalkSightLine<true>(ax, ay, ah, n, prev, goal, points)
                : WalkSightLine<false>(ax, ay, ah, n, prev, goal, points);
}

// The bearing in degrees of a doubled offset.
int BearingOfOffset(int dx, int dy) {
  const double h = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
  if (h == 0) return 0;
  double e = std::acos(dx / h) * 180.0 / kPi;
  if (dy < 0) e = 360.0 - e;
  return static_cast<int>(e + 0.5);
}

// The bearings of the offsets within this reach (every sight and fire test on the map), each
// kept once worked out (the arc cosine is slow): the bearing plus one, 0 until then.
constexpr int kBearingMemoReach = 100;
std::atomic<std::uint16_t> gBearingMemo[2 * kBearingMemoReach + 1][2 * kBearingMemoReach + 1];

}  // namespace

void ToDoubledCoords(int x, int y, int* X, int* Y) {
  *X = 2 * x + (y & 1);
  *Y = 2 * y;
}

void FromDoubledCoords(int* x, int* y, int X, int Y) {
  *y = Y >> 1;
  *x = (X - (*y & 1)) >> 1;
}

int StepHex(int direction, int count, int x, int y, int* out_x, int* out_y) {
  if (direction >= 0 && direction <= 5) {
    for (int i = 0; i < count; ++i) {
      int odd = y & 1;
      switch (direction) {
        case 0:
          x += 1;
          break;
        case 1:
          x += odd;
          y += 1;
          break;
        case 2:
          x += odd - 1;
          y += 1;
          break;
        case 3:
          x -= 1;
          break;
        case 4:
          x += odd - 1;
          y -= 1;
          break;
        default:
          x += odd;
          y -= 1;
          break;
      }
    }
  }
  *out_x = x;
  *out_y = y;
  return x;
}

int GetHexDirection(std::uint8_t* flags, int x1, int y1, int x2, int y2) {
  int X1, Y1, X2, Y2;
  ToDoubledCoords(x1, y1, &X1, &Y1);
  ToDoubledCoords(x2, y2, &X2, &Y2);
  int dx = X2 - X1;
  int dy = Y2 - Y1;
  int diagonal = dy >= 0 ? (dx >= 0 ? 1 : 2) : (dx >= 0 ? 5 : 4);
  std::uint8_t set[6] = {};
  int ax = std::abs(dx);
  int ay = std::abs(dy);
  if (2 * ax < 3 * ay) {
    set[diagonal] = 1;
  } else {
    set[dx < 0 ? 3 : 0] = 1;
    if (2 * ax == 3 * ay) set[diagonal] = 1;
  }
  int result = 0;
  while (result < 5 && set[result] == 0) ++result;
  if (flags != nullptr) std::copy(set, set + 6, flags);
  return result;
}

int IntegerDistance(int x1, int y1, int x2, int y2) {
  std::int64_t dx = x2 - x1;
  std::int64_t dy = y2 - y1;
  std::int64_t h = dx * dx + dy * dy;
  std::int64_t g = std::max(std::llabs(dx), std::llabs(dy));
  std::int64_t l = 2 * g;
  while (g < l - 1) {
    std::int64_t m = (g + l) / 2;
    if (m * m == h) return static_cast<int>(m);
    if (m * m > h) {
      l = m;
    } else {
      g = m;
    }
  }
  if (l != g) return static_cast<int>(g * g + g < h ? l : g);
  return static_cast<int>(g);
}

int WrapDirection(int d) {
  if (d < 0) d += 6;
  if (d >= 6) d -= 6;
  return d;
}

int WrapIndex(int a, int m) {
  if (a < 0) a += m;
  if (a >= m) a -= m;
  return a;
}

int TraceHexLine(int x1, int y1, int x2, int y2, int skip) {
  if (x1 == x2 && y1 == y2) return 0;
  Axis ax, ay;
  ax.Start(x1, x2);
  ay.Start(y1, y2);
  int n = std::max(ax.delta, ay.delta);
  ax.Over(n);
  ay.Over(n);
  for (int i = 0; i < n; ++i) {
    ax.Step();
    ay.Step();
    int index = i - skip;
    if (index >= 0 && index < kHexPathCapacity) {
      gHexPath[index] =
          HexPoint{static_cast<std::int16_t>(ax.pos), static_cast<std::int16_t>(ay.pos)};
    }
  }
  return n;
}

int TraceLineOfSight(int x1, int y1, int x2, int y2, int height1, int height2, int points,
                     bool scaled) {
  if (TraceOnce(x1, y1, x2, y2, height1, height2, points, scaled) == -1) return -1;
  return TraceOnce(x2, y2, x1, y1, height2, height1, points, scaled);
}

int BearingDegrees(int x1, int y1, int x2, int y2) {
  int X1, Y1, X2, Y2;
  ToDoubledCoords(x1, y1, &X1, &Y1);
  ToDoubledCoords(x2, y2, &X2, &Y2);
  const int dx = X2 - X1, dy = Y2 - Y1;
  if (std::abs(dx) <= kBearingMemoReach && std::abs(dy) <= kBearingMemoReach) {
    std::atomic<std::uint16_t>& slot = gBearingMemo[dx + kBearingMemoReach][dy + kBearingMemoReach];
    int kept = slot.load(std::memory_order_relaxed);
    if (kept == 0) {
      kept = BearingOfOffset(dx, dy) + 1;
      slot.store(static_cast<std::uint16_t>(kept), std::memory_order_relaxed);
    }
    return kept - 1;
  }
  return BearingOfOffset(dx, dy);
}

int AngleDifference(int a, int b) {
  int d = std::abs(a - b);
  return d <= 180 ? d : std::abs(d - 360);
}

int WrapDegrees(int a) {
  if (a > 359) return a - 360;
  if (a < 0) return a + 360;
  return a;
}

int WrappedDifference(int from, int to, int m) {
  int d = to - from;
  if (d < -m / 2) return m + d;
  if (d > m / 2) return d - m;
  return d;
}

int SlantThickness(int thickness, int angle) {
  double t = thickness;
  double side = t * std::tan(std::abs(angle) * 3.14159 / 180.0);
  return static_cast<int>(std::sqrt(t * t + side * side) + 0.5);
}

int GetHexDirectionBearing(int direction) {
  static constexpr int kBearing[6] = {0, 63, 117, 180, 243, 297};
  return direction >= 0 && direction <= 5 ? kBearing[direction] : 0;
}

bool IsDateInRange(int first_month, int first_year, int last_month, int last_year) {
  int year = gScenario.BattleYear;
  int month = gScenario.BattleMonth;
  if (year < first_year || year > last_year) return false;
  if (year == first_year && month < first_month) return false;
  if (year == last_year && month > last_month) return false;
  return true;
}
