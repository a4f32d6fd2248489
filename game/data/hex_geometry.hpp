// Hex geometry of the map. Hexes are addressed by offset coordinates (x, y) as stored in the
// per-hex tables; a row with odd y is shifted half a hex toward larger x. Doubled coordinates
// (X = 2x + (y & 1), Y = 2y) make neighbours differ by (+-2, 0) or (+-1, +-2). Directions 0..5:
// 0 = x+1, 1 = down-right, 2 = down-left, 3 = x-1, 4 = up-left, 5 = up-right.
#pragma once

#include <cstdint>
#include <cstdlib>

inline constexpr int kHexPathCapacity = 640;

struct HexPoint {
  std::int16_t x;
  std::int16_t y;
};

// The path buffer of TraceHexLine.
extern HexPoint gHexPath[kHexPathCapacity];

void ToDoubledCoords(int x, int y, int* X, int* Y);
void FromDoubledCoords(int* x, int* y, int X, int Y);

// The hex `count` steps away in `direction` (out x, y); returns the new x. A direction outside
// 0..5 or a count below 1 leaves the hex as it is.
int StepHex(int direction, int count, int x, int y, int* out_x, int* out_y);

// Sector 0..5 from hex 1 toward hex 2; on a sector boundary two flags are set and the lower
// direction is returned. The same hex gives 0. `flags` (six entries) may be null.
int GetHexDirection(std::uint8_t* flags, int x1, int y1, int x2, int y2);

// Inline: the computer opponent's scans ask for millions of ranges a turn.
inline int HexDistance(int x1, int y1, int x2, int y2) {
  // In doubled coordinates (ToDoubledCoords).
  const int ax = std::abs((2 * x2 + (y2 & 1)) - (2 * x1 + (y1 & 1)));
  const int ay = std::abs(2 * y2 - 2 * y1);
  const int n = ay / 2;
  if (2 * ax < ay) return n;
  return n + (ax - n) / 2;
}
// Rounded Euclidean length of the offset-coordinate difference.
int IntegerDistance(int x1, int y1, int x2, int y2);

int WrapDirection(int d);
int WrapIndex(int a, int m);

// Steps the offset-coordinate line from hex 1 to hex 2; the positions after steps skip ..
// skip + 639 go into gHexPath. Returns the number of steps (0 for the same hex).
int TraceHexLine(int x1, int y1, int x2, int y2, int skip);

// Traces the sight line both ways between two hexes at the given heights, each trace starting
// from `points`; smoke and obstacles below the line use up points. Returns the second trace's
// points left, or -1 when a hex lies off the map or the ground rises above the line. `scaled`
// charges smoke at a fifteenth (15 for the special smoke 101).
int TraceLineOfSight(int x1, int y1, int x2, int y2, int height1, int height2, int points,
                     bool scaled);

// Bearing in degrees 0..359 from hex 1 to hex 2, measured from direction 0 toward direction 1.
int BearingDegrees(int x1, int y1, int x2, int y2);
int AngleDifference(int a, int b);
int WrapDegrees(int a);
int WrappedDifference(int from, int to, int m);
// Thickness through a plate sloped at `angle` degrees.
int SlantThickness(int thickness, int angle);
int GetHexDirectionBearing(int direction);

// Rolls the struck quarter 0..3 of a target fired at by `firer`, or 4 for the top; the struck
// part (0 hull, 1 turret, 2 top) is written to `part`.
int RollHitAspect(int target, int firer, int* part, bool top_flag);
// Angle of incidence in degrees for the quarter and part a hit struck.
int GetHitAngle(int target, int firer, int quarter, int part);

// Whether the battle date (gScenario month and year) lies in the range; years are counted from
// 1900 as in gScenario.
bool IsDateInRange(int first_month, int first_year, int last_month, int last_year);
