/*
 * Draws the terrain sheets pixel by pixel in palette indices and writes one sheet file per set.
 * The table kSetArt says which kind of picture a set holds and in which colours, and MakeSet sends
 * it to the matching painter: ground and blends, line overlays, trees, buildings, smoke or the
 * cursor. The painters share one precomputed hex mask, Hex(), and take their randomness from a
 * fixed hash of position and seed, so output repeats exactly. Frame positions carry meaning, so
 * painters fill gaps with empty frames, and WriteKitTerrainSets pads or trims each set to the
 * count that FrameCounts worked out.
 */
#include "datakit/terrain_sets.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "datakit/kit_canvas.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/data/terrain_kinds.hpp"

namespace {

using sprites::IndexedImage;
using sprites::ShpWriterImage;

constexpr int kW = kKitHexWidth;
constexpr int kH = kKitHexHeight;
// Marks "paint nothing" in LineFrame, so 255 can't serve as a line colour there.
constexpr std::uint8_t kNone = 255;

// ---------------------------------------------------------------------------------------------
// Hex geometry of the full-size level. Side d (the side toward the neighbour in direction d: 0
// east, 1 south-east, 2 south-west, 3 west, 4 north-west, 5 north-east) runs from corner d to
// corner d + 1.

struct Pt {
  double x;
  double y;
};

// These are pixel positions in a hex 52 wide and 57 high, so they have to change together with kW
// and kH. HexMap's inside test also depends on their clockwise order.
constexpr Pt kCorner[6] = {{52, 13}, {52, 44}, {26, 57}, {0, 44}, {0, 13}, {26, 0}};
constexpr Pt kCentre = {26, 28.5};

// Takes d from 0 to 5; the modulo closes the ring, so side 5 runs from corner 5 back to corner 0
// and its middle is (39, 6.5).
Pt SideMiddle(int d) {
  const Pt& a = kCorner[d];
  const Pt& b = kCorner[(d + 1) % 6];
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

double SegmentDistance(Pt p, Pt a, Pt b, double* along = nullptr) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // The projection of p on the segment, as a fraction of its length. Clamping it makes points
  // beyond an end measure to that end, and a segment of no length counts as its point a.
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  // Given in pixels from a, not as the fraction.
  if (along != nullptr) *along = t * std::sqrt(length2);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

// Per pixel (by pixel centre): inside the hex, and the distance to each side.
struct HexMap {
  std::array<bool, kW * kH> inside{};
  std::array<std::array<float, kW * kH>, 6> side{};
  HexMap() {
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const Pt p{x + 0.5, y + 0.5};
        bool in = true;
        for (int d = 0; d < 6; ++d) {
          const Pt& a = kCorner[d];
          // The cross product of the side and the line to the pixel is negative when the pixel
          // lies on the outer side; one such side is enough to put it outside.
          const Pt& b = kCorner[(d + 1) % 6];
          // The sides run clockwise on the screen: inside is to their right.
          if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) in = false;
          // This distance is positive on both sides of the edge, so it can't tell inside from
          // outside; callers ask In() for that.
          side[static_cast<std::size_t>(d)][static_cast<std::size_t>(y * kW + x)] =
              static_cast<float>(SegmentDistance(p, a, kCorner[(d + 1) % 6]));
        }
        inside[static_cast<std::size_t>(y * kW + x)] = in;
      }
    }
  }
  bool In(int x, int y) const {
    // The range tests come first, so a caller may pass coordinates off the frame.
    return x >= 0 && x < kW && y >= 0 && y < kH && inside[static_cast<std::size_t>(y * kW + x)];
  }
  float Side(int d, int x, int y) const {
    // Unlike In() this has no range test: x and y must already lie in the frame.
    return side[static_cast<std::size_t>(d)][static_cast<std::size_t>(y * kW + x)];
  }
};

const HexMap& Hex() {
  // Built on the first call and read-only afterwards, so the distances are worked out once for all
  // pictures.
  static const HexMap map;
  return map;
}

// ---------------------------------------------------------------------------------------------
// Noise: a fixed hash, so every run draws the same pictures.

unsigned Hash(unsigned x, unsigned y, unsigned seed) {
  // The products wrap as unsigned numbers on purpose; the shifts below mix the high bits into the
  // low ones, which callers pick with & and %.
  unsigned h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

double Lattice(int x, int y, unsigned seed) {
  return (Hash(static_cast<unsigned>(x + 64), static_cast<unsigned>(y + 64), seed) & 1023u) /
         1023.0;
}

// Value noise 0..1 on a lattice of `cell` pixels.
double Smooth(int x, int y, int cell, unsigned seed) {
  // Blends the four lattice values around the pixel. With cell 7, x = 10 lies in column 1 at 3/7,
  // so it takes 57 percent of column 1 and 43 percent of column 2. The split expects x and y of
  // zero or more, since / and % round toward zero.
  const int cx = x / cell, cy = y / cell;
  const double fx = static_cast<double>(x % cell) / cell, fy = static_cast<double>(y % cell) / cell;
  const double top = Lattice(cx, cy, seed) * (1 - fx) + Lattice(cx + 1, cy, seed) * fx;
  const double bottom = Lattice(cx, cy + 1, seed) * (1 - fx) + Lattice(cx + 1, cy + 1, seed) * fx;
  return top * (1 - fy) + bottom * fy;
}

// The darker twin of a shadeable colour (16..111 have theirs at + 112, outside the cycled range).
std::uint8_t Darker(std::uint8_t c) {
  // Colour 56 becomes 168; a colour outside the range comes back unchanged and so gets no visible
  // shadow.
  return c >= 16 && c <= 111 ? static_cast<std::uint8_t>(c + 112) : c;
}

void Put(IndexedImage& image, int x, int y, std::uint8_t c) {
  image.Set(x, y, c);
}

// Paints pixels whose centre lies within r. With hexOnly false nothing is clipped to the hex, so
// the caller has to place the disc so that it fits.
void Disc(IndexedImage& image, double cx, double cy, double r, std::uint8_t c, bool hexOnly) {
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y) {
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy > r * r) continue;
      if (hexOnly && !Hex().In(x, y)) continue;
      Put(image, x, y, c);
    }
  }
}

void Rect(IndexedImage& image, int x, int y, int w, int h, std::uint8_t c) {
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) Put(image, xx, yy, c);
  }
}

// ---------------------------------------------------------------------------------------------
// Ground pictures.

enum class Pattern {
  kNoise,    // plain ground
  kStones,   // rough: scattered rocks
  kRocks,    // impassable: big boulders
  kRows,     // fields: furrows or crop rows
  kTufts,    // grass: strokes
  kReeds,    // swamp: pools and reeds
  kDrifts,   // snow drifts: curved shadows
  kIce,      // ice: cracks
  kPuddles,  // mud: pools
  kBricks,   // brick cobbles
  kSetts,    // stone cobbles
  kLeaves,   // forest floor
  kWater,    // open water, in the cycled water colours
};

struct Ground {
  std::uint8_t base;
  std::uint8_t dark;
  std::uint8_t light;
  // Its role depends on the pattern: some of the rocks, crop plants, pools, cracks or leaves. For
  // kWater none of the four colours reaches the pixels, which come from the cycled range instead.
  std::uint8_t accent;
  Pattern pattern;
  bool hill;  // the set of the higher levels: lit from the top left, escarpments on its blends
};

// The water colours the palette cycles (a slow shimmer).
constexpr int kWaterFirst = 120;

std::uint8_t GroundPixel(const Ground& g, int x, int y, unsigned seed) {
  if (g.pattern == Pattern::kWater) {
    const double n = Smooth(x, y, 7, seed);
    // Slanted bands eight colours deep, bent by the noise. At x = 6, y = 1 with n = 0.5 the sum is
    // 2 + 2 + 3 = 7, so colour 127; one row down it is 9, which wraps to 1 and gives 121.
    const int wave = (x / 3 + y * 2 + static_cast<int>(n * 6)) & 7;
    return static_cast<std::uint8_t>(kWaterFirst + wave);
  }
  // Coarse patches weigh 65 percent and fine grain 35, so the sum stays within 0..1 and the
  // thresholds below hold for it.
  double n = Smooth(x, y, 7, seed) * 0.65 + Smooth(x, y, 3, seed + 7) * 0.35;
  // The whole comparison selects the amount added: pixels above the falling-left diagonal get a
  // little lighter and the rest darker, which lights a hill from the top left.
  if (g.hill) n += (kW + kH) / 2 - (x + y) > 0 ? 0.06 : -0.08;
  const unsigned h = Hash(static_cast<unsigned>(x), static_cast<unsigned>(y), seed + 99);
  // Single specks come before the noise test, about one pixel in 29 dark and one in 37 light, so
  // they also break up the even patches.
  if (h % 29 == 0) return g.dark;
  if (h % 37 == 0) return g.light;
  if (n < 0.32) return g.dark;
  if (n > 0.70) return g.light;
  return g.base;
}

void FillGround(IndexedImage& image, const Ground& g, unsigned seed) {
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (Hex().In(x, y)) Put(image, x, y, GroundPixel(g, x, y, seed));
    }
  }
}

// A random point well inside the hex.
Pt InnerPoint(unsigned seed, unsigned i, int margin) {
  // Tries positions until one is at least `margin` pixels from all six sides; k changes the hash
  // at each try. After 52 failures it settles for the centre, so the loop ends for any seed. The
  // margin must stay below half the frame, or the modulus would not be positive.
  for (unsigned k = 0;; ++k) {
    const unsigned h = Hash(i, k, seed);
    const int x = margin + static_cast<int>(h % static_cast<unsigned>(kW - 2 * margin));
    // x uses the whole hash and y the bits from 12 up, so one hash serves for both without tying
    // them closely together.
    const int y = margin + static_cast<int>((h >> 12) % static_cast<unsigned>(kH - 2 * margin));
    bool ok = true;
    for (int d = 0; d < 6 && ok; ++d) ok = Hex().Side(d, x, y) >= static_cast<float>(margin);
    if (ok && Hex().In(x, y)) return {x + 0.5, y + 0.5};
    if (k > 50) return kCentre;
  }
}

void Stone(IndexedImage& image, Pt p, double r, std::uint8_t c) {
  // Drawn before the stone, which then covers all of the shadow but a crescent at the lower right.
  Disc(image, p.x + 1, p.y + 1, r, Darker(c), true);  // its shadow, down and right
  Disc(image, p.x, p.y, r, c, true);
  Put(image, static_cast<int>(p.x - r / 2), static_cast<int>(p.y - r / 2),
      static_cast<std::uint8_t>(c > 16 ? c - 1 : c));
}

void AddPattern(IndexedImage& image, const Ground& g, unsigned seed) {
  const HexMap& hex = Hex();
  // Paints over what FillGround has laid down, so it must run second. Patterns that need no more
  // than the ground pixels leave at once.
  switch (g.pattern) {
    case Pattern::kNoise:
    case Pattern::kWater:
      break;
    case Pattern::kStones: {
      const unsigned n = 7 + Hash(1, 2, seed) % 5;
      for (unsigned i = 0; i < n; ++i) {
        // Radii run from 1.5 to 3.5; the boulders of kRocks below run from 4 to 7 and keep a wider
        // margin.
        const double r = 1.5 + (Hash(i, 9, seed) % 3);
        Stone(image, InnerPoint(seed, i, 4), r, i % 3 == 0 ? g.dark : g.accent);
      }
      break;
    }
    case Pattern::kRocks: {
      const unsigned n = 5 + Hash(1, 2, seed) % 3;
      for (unsigned i = 0; i < n; ++i) {
        const double r = 4 + (Hash(i, 9, seed) % 4);
        Stone(image, InnerPoint(seed, i, 6), r, i % 2 == 0 ? g.light : g.accent);
      }
      break;
    }
    case Pattern::kRows: {
      // Furrows at one of six angles, 5 pixels apart.
      const double angle = (seed % 6) * 3.14159265 / 6;
      const double cs = std::cos(angle), sn = std::sin(angle);
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          if (!hex.In(x, y)) continue;
          // Distance across the furrows. Some angles have a negative cosine, and the 100 keeps u
          // above zero so that the cast and the modulo give even bands.
          const double u = x * cs + y * sn + 100;
          const int band = static_cast<int>(u) % 5;
          if (band == 0) Put(image, x, y, g.dark);
          // The crop is set two pixels off the furrow line and on about a third of the pixels, so
          // it reads as single plants.
          if (band == 2 &&
              Hash(static_cast<unsigned>(x), static_cast<unsigned>(y), seed) % 3 == 0) {
            Put(image, x, y, g.accent);
          }
        }
      }
      break;
    }
    case Pattern::kTufts: {
      for (unsigned i = 0; i < 45; ++i) {
        const Pt p = InnerPoint(seed, i, 3);
        const std::uint8_t c = i % 3 == 0 ? g.accent : g.dark;
        for (int k = 0; k < 3; ++k) {
          if (hex.In(static_cast<int>(p.x), static_cast<int>(p.y) - k)) {
            // The third pixel of a stroke steps one to the right for odd i and one to the left for
            // even i, so the blades lean both ways.
            Put(image, static_cast<int>(p.x) + (k == 2 ? (i % 2 ? 1 : -1) : 0),
                static_cast<int>(p.y) - k, c);
          }
        }
      }
      break;
    }
    case Pattern::kReeds: {
      for (unsigned i = 0; i < 4; ++i) {
        const Pt p = InnerPoint(seed, i, 8);
        const double r = 3 + Hash(i, 5, seed) % 4;
        for (int y = static_cast<int>(p.y - r); y <= static_cast<int>(p.y + r); ++y) {
          for (int x = static_cast<int>(p.x - r * 1.6); x <= static_cast<int>(p.x + r * 1.6); ++x) {
            // Dividing by 1.6 turns the circle test into a flat pool 1.6 times as wide as it is
            // high.
            const double dx = (x - p.x) / 1.6, dy = y - p.y;
            if (dx * dx + dy * dy <= r * r && hex.In(x, y)) Put(image, x, y, g.accent);
          }
        }
      }
      for (unsigned i = 0; i < 30; ++i) {
        // The offset of 10 gives the reeds other random points than the four pools use.
        const Pt p = InnerPoint(seed, i + 10, 4);
        for (int k = 0; k < 4; ++k) {
          // Needs no In() test: the foot is at least 4 pixels from every side and the reed rises
          // 3.
          Put(image, static_cast<int>(p.x), static_cast<int>(p.y) - k, Darker(g.dark));
        }
      }
      break;
    }
    case Pattern::kDrifts: {
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          if (!hex.In(x, y)) continue;
          // A sine 4 pixels high bends the lines, and the seed slides it sideways so that variants
          // differ. The lines repeat every 11 rows, an accent row with a dark one just under it.
          const double wave = y + 4 * std::sin((x + seed * 7) / 6.0);
          const int band = static_cast<int>(wave + 100) % 11;
          if (band == 0) Put(image, x, y, g.accent);
          if (band == 1) Put(image, x, y, g.dark);
        }
      }
      break;
    }
    case Pattern::kIce: {
      for (unsigned i = 0; i < 4; ++i) {
        Pt p = InnerPoint(seed, i, 5);
        for (int k = 0; k < 14; ++k) {
          const unsigned h = Hash(i, static_cast<unsigned>(k), seed);
          // A random step of -1 to 1 plus a steady 0.6, so over 14 steps a crack travels about 8
          // pixels, right for odd i and left for even. It may walk out of the hex, hence the test
          // before painting.
          p.x += static_cast<int>(h % 3) - 1 + (i % 2 ? 0.6 : -0.6);
          p.y += static_cast<int>((h >> 4) % 3) - 1;
          if (hex.In(static_cast<int>(p.x), static_cast<int>(p.y))) {
            Put(image, static_cast<int>(p.x), static_cast<int>(p.y), g.accent);
          }
        }
      }
      break;
    }
    case Pattern::kPuddles: {
      for (unsigned i = 0; i < 3; ++i) {
        const Pt p = InnerPoint(seed, i, 8);
        Disc(image, p.x, p.y, 2 + Hash(i, 3, seed) % 3, g.accent, true);
      }
      break;
    }
    case Pattern::kBricks:
    case Pattern::kSetts: {
      const bool bricks = g.pattern == Pattern::kBricks;
      // Bricks are 7 by 4 with every second row shifted by 3; setts are 5 by 5, shifted by 2. The
      // top and left pixel of each is the joint.
      const int bw = bricks ? 7 : 5, bh = bricks ? 4 : 5;
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          if (!hex.In(x, y)) continue;
          const int row = y / bh;
          const int shift = (row % 2) * (bw / 2);
          if (y % bh == 0 || (x + shift) % bw == 0) Put(image, x, y, g.dark);
        }
      }
      break;
    }
    case Pattern::kLeaves: {
      for (unsigned i = 0; i < 60; ++i) {
        const Pt p = InnerPoint(seed, i, 2);
        Put(image, static_cast<int>(p.x), static_cast<int>(p.y), i % 2 ? g.accent : g.light);
      }
      break;
    }
  }
}

IndexedImage GroundFrame(const Ground& g, unsigned seed) {
  IndexedImage image(kW, kH);
  FillGround(image, g, seed);
  AddPattern(image, g, seed);
  return image;
}

// Blend `pattern` (an index into kEdgePatterns): the ground reaches 8..13 pixels in from the
// covered sides with a ragged inner edge. On the higher-level sets the inner edge is drawn dark,
// so a rise shows as an escarpment line.
IndexedImage BlendFrame(const Ground& g, int pattern, unsigned seed) {
  // The full ground picture is drawn first and then copied pixel by pixel where the blend reaches,
  // so the pattern runs on unbroken under the ragged edge.
  const IndexedImage ground = GroundFrame(g, seed);
  IndexedImage image(kW, kH);
  // Bit d set means the ground comes in over side d. The pattern index must be valid for
  // kEdgePatterns; MakeSet passes 0 to 30.
  const int mask = kEdgePatterns[pattern];
  const HexMap& hex = Hex();
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (!hex.In(x, y)) continue;
      // Distance to the nearest covered side; with none it would stay huge and leave the pixel
      // bare.
      double near = 1e9;
      for (int d = 0; d < 6; ++d) {
        if ((mask >> d) & 1) near = std::min<double>(near, hex.Side(d, x, y));
      }
      const double reach = 8 + 5 * Smooth(x, y, 5, seed + 31);
      if (near >= reach) continue;
      // With a reach of 10, pixels from 8.8 to 10 get the darkest shade, those from 7.6 to 8.8 the
      // dark one, and nearer ones the ground itself.
      if (g.hill && near >= reach - 1.2) {
        Put(image, x, y, Darker(g.dark));
      } else if (g.hill && near >= reach - 2.4) {
        Put(image, x, y, g.dark);
      } else if (!g.hill && near >= reach - 2.5 &&
                 Hash(static_cast<unsigned>(x), static_cast<unsigned>(y), seed) % 2 == 0) {
        // Drops about half of the pixels in the outer 2.5 of the reach, so level ground fades into
        // its neighbour instead of ending in a line.
        continue;  // a frayed edge
      } else {
        Put(image, x, y, ground.At(x, y));
      }
    }
  }
  return image;
}

// ---------------------------------------------------------------------------------------------
// Line overlays: bands from the hex's centre to the middle of the sides of their arms.

struct BandPoint {
  double distance;  // to the nearest arm's centre line
  double along;     // along that arm from the centre
  double side;      // signed offset across that arm
};

// The nearest arm of `arms` (bit d = direction d) at a pixel; distance 1e9 for no arms.
BandPoint NearestArm(int arms, int x, int y) {
  BandPoint best{1e9, 0, 0};
  const Pt p{x + 0.5, y + 0.5};
  for (int d = 0; d < 6; ++d) {
    if (!((arms >> d) & 1)) continue;
    const Pt m = SideMiddle(d);
    double along = 0;
    const double distance = SegmentDistance(p, kCentre, m, &along);
    // The strict test keeps the lower direction when two arms are equally near, as happens close
    // to the centre.
    if (distance < best.distance) {
      const double dx = m.x - kCentre.x, dy = m.y - kCentre.y;
      const double length = std::sqrt(dx * dx + dy * dy);
      // Signed distance from the arm's endless line. For the east arm a pixel 2 above the line
      // gives 2 and one 2 below gives -2; LineFrame uses it to lay the rails and bend the
      // trenches.
      const double side = ((p.x - kCentre.x) * dy - (p.y - kCentre.y) * dx) / length;
      best = {distance, along, side};
    }
  }
  return best;
}

enum class Line {
  kRoad,
  kPaved,
  kWoodenBridge,
  kStoneBridge,
  kRail,
  kTram,
  kStream,
  kFrozenStream,
  kHedge,
  kWinterHedge,
  kTrench,
  kWinterTrench,
  kDesertTrench,
};

IndexedImage LineFrame(Line line, int arms, bool broken, unsigned seed) {
  // Pixels that no case paints keep the image's initial value, so the overlay covers just its
  // band.
  IndexedImage image(kW, kH);
  const HexMap& hex = Hex();
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (!hex.In(x, y)) continue;
      const BandPoint b = NearestArm(arms, x, y);
      const double r = b.distance;
      const unsigned h = Hash(static_cast<unsigned>(x), static_cast<unsigned>(y), seed);
      const double centre = std::hypot(x + 0.5 - kCentre.x, y + 0.5 - kCentre.y);
      // Nothing of the deck is drawn within 8 pixels of the centre, which leaves the gap of a
      // broken bridge; one pixel in five there, near the arm, becomes rubble.
      if (broken && centre < 8) {
        if (r < 5 && h % 5 == 0) Put(image, x, y, 82);  // rubble in the gap
        continue;
      }
      std::uint8_t c = kNone;
      switch (line) {
        case Line::kRoad:
          // The outer 1.2 pixels form the verge; inside it about one pixel in five gets the
          // speckle colour. Other surfaces below follow the same scheme with their own widths.
          if (r < 5.5) c = r >= 4.3 ? 43 : (h % 5 == 0 ? 39 : 33);
          break;
        case Line::kPaved:
          if (r < 6.5) {
            c = r >= 5.4 ? 82 : (h % 6 == 0 ? 81 : 80);
            // A centre line in dashes, three pixels on and three off along the arm.
            if (r < 0.7 && static_cast<int>(b.along) % 6 < 3) c = 77;
          }
          break;
        case Line::kTram:
          if (r < 5.5) {
            c = r >= 4.4 ? 82 : (h % 6 == 0 ? 81 : 80);
            // The outer abs folds both halves together, so one test draws two rails 2.2 pixels
            // either side of the centre line.
            if (std::abs(std::abs(b.side) - 2.2) < 0.6) c = 83;
          }
          break;
        case Line::kWoodenBridge:
          // Every third pixel along the arm is a dark gap, which makes planks lying across the
          // bridge.
          if (r < 6.5) c = r >= 5.0 ? 46 : (static_cast<int>(b.along) % 3 == 0 ? 43 : 41);
          break;
        case Line::kStoneBridge:
          if (r < 7.5) c = r >= 5.8 ? 79 : (h % 6 == 0 ? 81 : 80);
          break;
        case Line::kRail:
          if (r < 4.8) {
            // The three assignments are layers, the later one winning: rails over sleepers over
            // ballast.
            c = h % 3 == 0 ? 81 : 80;                                 // ballast
            if (static_cast<int>(b.along) % 4 == 0 && r < 4) c = 43;  // sleepers
            if (std::abs(std::abs(b.side) - 2.2) < 0.6) c = 83;       // rails
          }
          break;
        case Line::kStream:
          if (r < 5.0) {
            // The bed uses the eight cycled colours from kWaterFirst, so it shimmers like open
            // water; the outer 1.2 pixels are a still bank.
            c = static_cast<std::uint8_t>(r >= 3.8 ? 107 : kWaterFirst + ((x / 2 + y) & 7));
          }
          break;
        case Line::kFrozenStream:
          if (r < 5.0) c = r >= 3.8 ? 102 : (h % 4 == 0 ? 84 : 100);
          break;
        case Line::kHedge:
        case Line::kWinterHedge: {
          // The half width wanders between 3 and 5.5 pixels with the noise, so the hedge gets an
          // uneven outline.
          const double reach = 3 + 2.5 * Smooth(x, y, 3, seed);
          if (r < reach) {
            c = h % 4 == 0 ? 56 : (r > reach - 1 ? 53 : 54);
            if (line == Line::kWinterHedge && h % 3 == 0) c = 84;
          }
          break;
        }
        case Line::kTrench:
        case Line::kWinterTrench:
        case Line::kDesertTrench: {
          // The offset changes side every 3 pixels along the arm: -1.6 from 0, 1.6 from 3, -1.6
          // again from 6.
          const double zig = (static_cast<int>(b.along / 3) % 2 ? 1.6 : -1.6);
          const double offset = std::abs(b.side - zig);
          const std::uint8_t earth =
              line == Line::kWinterTrench ? 85 : (line == Line::kDesertTrench ? 21 : 31);
          // The dug line zigzags inside a band of thrown-up earth.
          if (r < 4.5) c = offset < 1.4 ? 49 : earth;
          break;
        }
      }
      if (c != kNone) Put(image, x, y, c);
    }
  }
  return image;
}

// Arms of the 23 stream pieces (frames 0..22 of the stream, hedgerow and trench sets).
constexpr std::uint8_t kStreamArms[23] = {0x09, 0x12, 0x14, 0x22, 0x28, 0x11, 0x0a, 0x05,
                                          0x06, 0x30, 0x0c, 0x03, 0x18, 0x21, 0x24, 0x19,
                                          0x0d, 0x0b, 0x29, 0x32, 0x34, 0x26, 0x16};

int Bits(std::initializer_list<int> directions) {
  int m = 0;
  // Bits({0, 3}) gives 1 + 8 = 9, an east-west line.
  for (int d : directions) m |= 1 << d;
  return m;
}

// Arms of the road pieces 936..1039 (frames 0..103 of the road and railway sets): the pieces of
// the piece table, their paved twins 52 on, the junctions that combine two pieces, and the broken
// bridges.
std::array<int, 104> RoadArms() {
  // Entries start at zero and those no step below fills stay zero, which RoadSet reads as "no such
  // piece".
  std::array<int, 104> arms{};
  struct Piece {
    int code;
    int arms;
  };
  const Piece pieces[] = {
      {936, Bits({0, 3})},       {937, Bits({2, 5})},       {952, Bits({1, 4})},
      {940, Bits({0, 2})},       {941, Bits({0, 4})},       {943, Bits({1, 3})},
      {945, Bits({1, 5})},       {944, Bits({2, 4})},       {942, Bits({3, 5})},
      {974, Bits({0, 3})},       {975, Bits({2, 5})},       {976, Bits({1, 4})},
      {955, Bits({1, 5})},       {954, Bits({2, 4})},       {979, Bits({1, 5})},
      {978, Bits({2, 4})},       {946, Bits({0, 1, 3})},    {947, Bits({1, 2, 5})},
      {948, Bits({2, 3, 5})},    {949, Bits({0, 3, 4})},    {950, Bits({1, 3, 5})},
      {951, Bits({0, 2, 4})},    {963, Bits({1, 3, 4})},    {964, Bits({0, 2, 5})},
      {965, Bits({0, 1, 4})},    {966, Bits({0, 3, 5})},    {967, Bits({1, 2, 4})},
      {968, Bits({0, 2, 3})},    {969, Bits({2, 4, 5})},    {985, Bits({1, 4, 5})},
      {938, Bits({0, 2, 3, 5})}, {939, Bits({1, 2, 4, 5})}, {953, Bits({0, 1, 3, 4})},
      {960, Bits({0, 2, 3, 4})}, {961, Bits({0, 1, 3, 5})}, {970, Bits({1, 3, 4, 5})},
      {971, Bits({1, 2, 3, 5})}, {972, Bits({0, 1, 2, 4})}, {973, Bits({0, 2, 4, 5})},
      {983, Bits({0, 2, 3, 4})}, {984, Bits({0, 1, 3, 5})},
  };
  // Codes must lie in 936..1039; there is no range test.
  auto at = [&arms](int code) -> int& { return arms[static_cast<std::size_t>(code - 936)]; };
  for (const Piece& p : pieces) {
    at(p.code) = p.arms;
    // The twin shares the arms: 936 and 988 both get 9. The twins of the wooden bridges 974..979
    // are the stone bridges 1026..1031, which the copies at the end rely on.
    if (p.code + 52 <= 1039) at(p.code + 52) |= p.arms;
  }
  // Runs after the pieces are entered, since it reads the masks of the two pieces that a junction
  // joins.
  for (const auto& j : kRoadJunctionPieces) at(j[2]) |= at(j[0]) | at(j[1]);
  // Broken bridges: the wooden ones 6 on, the stone ones 6 on (1032..1034) and 8 on (1038, 1039).
  for (int code = 974; code <= 976; ++code) at(code + 6) = at(code);
  // Must come after the twins, because 1026..1028 receive their arms there.
  for (int code = 1026; code <= 1028; ++code) at(code + 6) = at(code);
  for (int code = 1030; code <= 1031; ++code) at(code + 8) = at(code);
  return arms;
}

bool IsWoodenBridge(int code) {
  return (code >= 974 && code <= 979) || (code >= 980 && code <= 982);
}
bool IsStoneBridge(int code) {
  // The last test needs no upper bound, as RoadSet asks for codes up to 1039.
  return (code >= 1026 && code <= 1031) || (code >= 1032 && code <= 1034) || code >= 1038;
}
bool IsBrokenBridge(int code) {
  return (code >= 980 && code <= 982) || (code >= 1032 && code <= 1034) || code >= 1038;
}

// Road pieces (set 24) or railway and tramline pieces (set 57).
std::vector<ShpWriterImage> RoadSet(bool rail) {
  const std::array<int, 104> arms = RoadArms();
  std::vector<ShpWriterImage> frames;
  for (int frame = 0; frame < 104; ++frame) {
    const int code = 936 + frame;
    const int a = arms[static_cast<std::size_t>(frame)];
    if (a == 0) {
      // The empty frame holds the place, so that frame n stays piece 936 + n.
      frames.push_back(KitEmptyFrame());
      continue;
    }
    Line line;
    // Bridges are tested first because their codes lie inside both halves: 974 is frame 38 and
    // 1026 is frame 90, which would otherwise become plain road or paving.
    if (IsWoodenBridge(code)) {
      line = Line::kWoodenBridge;
    } else if (IsStoneBridge(code)) {
      line = Line::kStoneBridge;
    } else if (rail) {
      line = frame < 52 ? Line::kRail : Line::kTram;
    } else {
      line = frame < 52 ? Line::kRoad : Line::kPaved;
    }
    IndexedImage image = LineFrame(line, a, IsBrokenBridge(code), static_cast<unsigned>(frame));
    if (rail && (line == Line::kWoodenBridge || line == Line::kStoneBridge)) {
      // The track across the bridge deck.
      const IndexedImage track =
          LineFrame(frame < 52 ? Line::kRail : Line::kTram, a, IsBrokenBridge(code), 7);
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          // Copies just rails (83) and sleepers (43). Ballast and paving are left out so that the
          // deck shows between them, and in a broken bridge the track stops at the same gap.
          const std::uint8_t c = track.At(x, y);
          if (c == 83 || c == 43) image.Set(x, y, c);
        }
      }
    }
    frames.push_back(KitFrame(std::move(image)));
  }
  return frames;
}

std::vector<ShpWriterImage> StreamLikeSet(Line line) {
  std::vector<ShpWriterImage> frames;
  for (int frame = 0; frame < 23; ++frame) {
    frames.push_back(KitFrame(
        LineFrame(line, kStreamArms[frame], false, static_cast<unsigned>(frame * 13 + 5))));
  }
  return frames;
}

// ---------------------------------------------------------------------------------------------
// The map cursor set: frame 0 a plain outline, frame 1 the cursor (a bold amber outline).

IndexedImage Outline(int thickness, std::uint8_t c) {
  // One column wider than the hex: the right-hand side runs along x = 52, and the pixel column
  // just beyond it is part of the line.
  IndexedImage image(kW + 1, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x <= kW; ++x) {
      double near = 1e9;
      for (int d = 0; d < 6; ++d) {
        near =
            std::min(near, SegmentDistance({x + 0.5, y + 0.5}, kCorner[d], kCorner[(d + 1) % 6]));
      }
      const bool in = x < kW && Hex().In(x, y);
      // The first test draws a thin line on both sides of the edge; extra thickness grows inward
      // only, since it also asks for `in`.
      if (near < 0.75 || (in && near < thickness)) image.Set(x, y, c);
    }
  }
  return image;
}

std::vector<ShpWriterImage> CursorSet() {
  std::vector<ShpWriterImage> frames;
  frames.push_back(KitFrame(Outline(1, 83)));
  frames.push_back(KitFrame(Outline(2, kit_colour::kInkAmber)));
  return frames;
}

// ---------------------------------------------------------------------------------------------
// Trees and orchards.

struct Foliage {
  std::uint8_t dark;
  std::uint8_t mid;
  std::uint8_t light;
  bool snow;  // white caps
};

void Tree(IndexedImage& image, Pt p, double r, const Foliage& f) {
  Disc(image, p.x, p.y, r, f.dark, false);
  // Each smaller disc lies further up and left and covers part of the one before, so a dark rim
  // remains at the lower right.
  Disc(image, p.x - 0.6, p.y - 0.6, r - 1.2, f.mid, false);
  Disc(image, p.x - r / 3, p.y - r / 3, std::max(1.0, r / 3), f.snow ? 84 : f.light, false);
}

// Without a floor the trees stand alone as an overlay; with one the ground is painted first and
// the trees go over it.
IndexedImage TreesFrame(const Foliage& f, bool orchard, int variant, const Ground* floor) {
  IndexedImage image(kW, kH);
  const unsigned seed = static_cast<unsigned>(variant * 7 + 3);
  if (floor != nullptr) {
    FillGround(image, *floor, seed);
    AddPattern(image, *floor, seed);
  }
  if (orchard) {
    // The variant slides the whole grid by 0 to 3 pixels across and 0 to 2 down, so orchard frames
    // differ while their rows stay regular.
    const int shift = variant % 4;
    for (int row = 0; row < 6; ++row) {
      for (int col = 0; col < 6; ++col) {
        const double x = 6 + col * 8 + (row % 2) * 4 + shift - 2;
        const double y = 7 + row * 8 + (variant % 3);
        if (!Hex().In(static_cast<int>(x), static_cast<int>(y))) continue;
        // Tests the east side alone, because the grid leans that way: x runs from 4 up to 51, and
        // a crown of radius 3 near the right would spill over.
        if (Hex().Side(0, static_cast<int>(x), static_cast<int>(y)) < 3) continue;
        Tree(image, {x, y}, 3, f);
      }
    }
    return image;
  }
  const int count = (floor != nullptr ? 14 : 10) + variant % 5;
  for (int i = 0; i < count; ++i) {
    // Tree doesn't clip to the hex, so the margin of 7 has to exceed the largest crown radius,
    // which is 6.
    const Pt p = InnerPoint(seed, static_cast<unsigned>(i), 7);
    Tree(image, p, 4 + Hash(static_cast<unsigned>(i), 1, seed) % 3, f);
  }
  return image;
}

std::vector<ShpWriterImage> TreesSet(const Foliage& f, bool orchard, const Ground& floor,
                                     int variants) {
  // Frames from 0 hold trees alone; the same variants on a wooded floor go in from 31, the index
  // where ground sets keep their full pictures.
  std::vector<ShpWriterImage> frames;
  for (int v = 0; v < variants; ++v) frames.push_back(KitFrame(TreesFrame(f, orchard, v, nullptr)));
  std::vector<ShpWriterImage> wooded;
  for (int v = 0; v < variants; ++v) wooded.push_back(KitFrame(TreesFrame(f, orchard, v, &floor)));
  PlaceFrames(frames, 31, std::move(wooded));
  return frames;
}

// ---------------------------------------------------------------------------------------------
// Buildings.

struct Roof {
  std::uint8_t face;
  std::uint8_t shade;
  std::uint8_t ridge;
};

constexpr Roof kRedTiles = {34, 37, 68};
constexpr Roof kSlate = {80, 81, 79};
constexpr Roof kTimber = {41, 43, 39};
constexpr Roof kThatch = {32, 45, 26};
constexpr Roof kFlat = {19, 24, 27};

// A gabled roof over the rectangle, its ridge along the longer side; flat roofs get a parapet.
void RoofBlock(IndexedImage& image, int x, int y, int w, int h, const Roof& roof, bool flat) {
  // The shadow lies two pixels down and right and has to be drawn before the roof that covers most
  // of it.
  Rect(image, x + 2, y + 2, w, h, 83);  // its shadow
  Rect(image, x, y, w, h, roof.face);
  if (flat) {
    Rect(image, x + 2, y + 2, w - 4, h - 4, roof.ridge);
    Rect(image, x + w / 2 - 2, y + h / 2 - 2, 4, 4, roof.shade);
  } else if (w >= h) {
    // The lower half takes the shade and the ridge is the last row of the upper half: at h = 14,
    // shade on rows 7 to 13 and ridge on row 6.
    Rect(image, x, y + h / 2, w, h - h / 2, roof.shade);
    Rect(image, x, y + h / 2 - 1, w, 1, roof.ridge);
  } else {
    Rect(image, x + w / 2, y, w - w / 2, h, roof.shade);
    Rect(image, x + w / 2 - 1, y, 1, h, roof.ridge);
  }
  // Dark eaves.
  Rect(image, x, y, w, 1, 82);
  Rect(image, x, y + h - 1, w, 1, 82);
  Rect(image, x, y, 1, h, 82);
  Rect(image, x + w - 1, y, 1, h, 82);
}

IndexedImage HouseFrame(int variant, bool desert) {
  IndexedImage image(kW, kH);
  // Widths run from 20 to 31 and heights from 14 to 22; odd variants swap them, which turns the
  // ridge the other way in RoofBlock.
  int w = 20 + (variant * 7) % 12, h = 14 + (variant * 5) % 9;
  if (variant % 2 == 1) std::swap(w, h);
  // Centred, then moved left by 0 to 2 pixels depending on the variant; y is moved up in the same
  // way.
  const int x = (kW - w) / 2 - 1 + (variant % 3) - 1;
  const int y = (kH - h) / 2 - 1 + (variant % 5) / 2 - 1;
  // Variants below 30 get slate or red tiles, those from 30 thatch or timber. MultiHexSet shifts
  // its frame numbers to land in the range that suits its material.
  Roof roof = desert ? kFlat
                     : (variant < 30 ? (variant % 3 == 0 ? kSlate : kRedTiles)
                                     : (variant % 4 == 0 ? kThatch : kTimber));
  RoofBlock(image, x, y, w, h, roof, desert);
  if (!desert && variant % 4 == 2) {
    // A lean-to at one end.
    RoofBlock(image, x + w - 2, y + h / 2 - 4, 8, 8, roof, false);
  }
  return image;
}

// Footprints of the multi-hex buildings: 12 cells, [dy * 4 + dx], as three rows of four.
constexpr const char* kFootprint[56] = {
    "000001100000", "000001100000", "110001100000", "000001100110", "000001100000", "010001100100",
    "110001100000", "110001100000", "110001000000", "010001100100", "111001100000", "110000000000",
    "111001100000", "010001100100", "000001100000", "010001100100", "110001100000", "100001000000",
    "010001000000", "110011101100", "010011101110", "111001110100", "010011111110", "110001101110",
    "000001100000", "000001101100", "100001100000", "010001100100", "011001110110", "111011111110",
    "010001101110", "111011111110", "111001101110", "111011111110", "100011111111", "110011111000",
    "010001100100", "111111101110", "111011111110", "111011110000", "110001100000", "110001101100",
    "111001101110", "111011111110", "111011111110", "111011101110", "111011111110", "110001100000",
    "111001101110", "000011101100", "110011001100", "111011101110", "110001101100", "011011111110",
    "111011111110", "110011101100"};

// A building over the covered cells: one roof block a cell and a joining block between covered
// neighbours, so the cells read as one building. The middle row lies half a hex to the left;
// what falls left of the frame is cut.
IndexedImage MultiHexFrame(int row, const Roof& roof) {
  std::vector<Pt> centres;
  for (int cell = 0; cell < 12; ++cell) {
    if (kFootprint[row][cell] != '1') continue;
    const int dx = cell % 4, dy = cell / 4;
    // Cells are 52 apart across and 44 down. Cell 5 lands at (52, 72), while cell 4 lands at x =
    // 0, so its left half falls outside the picture.
    centres.push_back({dx * 52.0 + 26 - (dy == 1 ? 26 : 0), dy * 44.0 + 28});
  }
  int width = kW, height = kH;
  for (const Pt& c : centres) {
    // The picture grows to the right and down but is never smaller than one hex. Covering cells 5
    // and 6 puts centres at x = 52 and 104, which makes it 130 wide and 96 high.
    width = std::max(width, static_cast<int>(c.x) + 26);
    height = std::max(height, static_cast<int>(c.y) + 24);
  }
  IndexedImage image(width, height);
  for (const Pt& a : centres) {
    for (const Pt& b : centres) {
      const double dx = b.x - a.x, dy = b.y - a.y;
      // Accepts the neighbour to the right and the two in the row below, so each touching pair is
      // joined once although the loops visit it twice. Exact comparison works because the centres
      // are whole numbers.
      if ((dx > 0 && dx <= 52 && dy == 0) || (dy == 44 && std::abs(dx) == 26)) {
        const int x0 = static_cast<int>(std::min(a.x, b.x)) - 8;
        const int y0 = static_cast<int>(std::min(a.y, b.y)) - 8;
        RoofBlock(image, x0, y0, static_cast<int>(std::abs(dx)) + 16,
                  static_cast<int>(std::abs(dy)) + 16, roof, false);
      }
    }
  }
  // The cell blocks go on last and cover the joints, leaving just the part between the cells
  // visible.
  for (const Pt& c : centres) {
    RoofBlock(image, static_cast<int>(c.x) - 20, static_cast<int>(c.y) - 16, 40, 32, roof, false);
  }
  return image;
}

std::vector<ShpWriterImage> MultiHexSet(bool wooden, int count) {
  std::vector<ShpWriterImage> frames;
  // The first 9 rows of kFootprint are the wooden buildings and the other 47 the stone ones, which
  // is why stone frames add 9.
  const int buildings = wooden ? 9 : 47;
  for (int frame = 0; frame < count; ++frame) {
    if (frame < buildings) {
      const Roof roof = wooden ? kTimber : (frame % 3 == 0 ? kSlate : kRedTiles);
      frames.push_back(KitFrame(MultiHexFrame(wooden ? frame : frame + 9, roof)));
    } else {
      // Small single-hex buildings of the same material.
      frames.push_back(KitFrame(HouseFrame(wooden ? frame + 30 : frame - 40, false)));
    }
  }
  return frames;
}

std::vector<ShpWriterImage> HouseSet(bool desert, int count) {
  std::vector<ShpWriterImage> frames;
  for (int frame = 0; frame < count; ++frame) {
    // The pictures repeat after 100 frames.
    frames.push_back(KitFrame(HouseFrame(frame % 100, desert)));
  }
  return frames;
}

// ---------------------------------------------------------------------------------------------
// Smoke (frames 0..19 and from 56) and burning hexes (20..55): dithered, so what stands in the
// hex shows through.

IndexedImage SmokeFrame(int frame) {
  IndexedImage image(kW, kH);
  const bool fire = frame >= 20 && frame <= 55;
  const unsigned seed = static_cast<unsigned>(frame * 17 + 1);
  // Smoke thins with the frame number: 9 puffs up to frame 4, 7 up to frame 14, then 4; burning
  // frames use 5.
  const int puffs = fire ? 5 : (frame < 5 ? 9 : (frame < 15 ? 7 : 4));
  for (int i = 0; i < puffs; ++i) {
    const Pt p = InnerPoint(seed, static_cast<unsigned>(i), 8);
    const double r = 6 + Hash(static_cast<unsigned>(i), 2, seed) % 5;
    for (int y = static_cast<int>(p.y - r); y <= static_cast<int>(p.y + r); ++y) {
      for (int x = static_cast<int>(p.x - r); x <= static_cast<int>(p.x + r); ++x) {
        const double d = std::hypot(x + 0.5 - p.x, y + 0.5 - p.y);
        if (d > r || !Hex().In(x, y)) continue;
        const bool dense = frame < 5 || fire;
        // Thin smoke skips every second pixel in a checkerboard, so half of what lies beneath
        // stays visible. The first five frames and the burning ones are solid.
        if (!dense && (x + y) % 2 == 1) continue;
        const std::uint8_t grey = fire ? 82 : (d < r / 2 ? 78 : 79);
        image.Set(x, y, grey);
      }
    }
  }
  if (fire) {
    for (int i = 0; i < 4; ++i) {
      // The other seed keeps flames apart from the puffs, and the margin of 12 leaves room for a
      // flame to rise 9 pixels inside the hex.
      const Pt p = InnerPoint(seed + 5, static_cast<unsigned>(i), 12);
      for (int k = 0; k < 10; ++k) {
        // Half width from 4 at the foot to 0.85 at the tip, which gives the flame its taper.
        const double w = 4 - k * 0.35;
        for (int x = static_cast<int>(p.x - w); x <= static_cast<int>(p.x + w); ++x) {
          const int y = static_cast<int>(p.y) - k;
          if (!Hex().In(x, y)) continue;
          // The inner half is the core colour; outside it every third row changes colour, so the
          // flame looks streaked.
          image.Set(x, y, std::abs(x - p.x) < w / 2 ? 27 : (k % 3 == 0 ? 36 : 89));
        }
      }
    }
  }
  return image;
}

std::vector<ShpWriterImage> SmokeSet(int count) {
  std::vector<ShpWriterImage> frames;
  for (int frame = 0; frame < count; ++frame) frames.push_back(KitFrame(SmokeFrame(frame)));
  return frames;
}

// ---------------------------------------------------------------------------------------------
// Which picture each set holds.

enum class Art {
  kNothing,
  kGround,
  kCursor,
  kStream,
  kFrozenStream,
  kHedge,
  kWinterHedge,
  kTrench,
  kWinterTrench,
  kDesertTrench,
  kRoads,
  kRails,
  kDesertHouses,
  kWoodenBuildings,
  kStoneBuildings,
  kHouses,
  kSmoke,
  kTrees,
  kOrchard,
};

struct SetArt {
  int set;
  Art art;
  // Sets that draw neither ground nor trees carry kNoGround here.
  Ground ground;    // the ground, or the floor of a wooded hex
  Foliage foliage;  // trees and orchards
};

constexpr Foliage kNoFoliage = {0, 0, 0, false};
constexpr Ground kNoGround = {0, 0, 0, 0, Pattern::kNoise, false};
constexpr Ground kForestFloor = {72, 46, 71, 54, Pattern::kLeaves, false};
constexpr Ground kSnowFloor = {85, 86, 84, 54, Pattern::kLeaves, false};
constexpr Ground kSandFloor = {19, 21, 18, 55, Pattern::kLeaves, false};
constexpr Ground kGrassFloor = {57, 56, 58, 70, Pattern::kNoise, false};

constexpr Ground G(std::uint8_t base, std::uint8_t dark, std::uint8_t light, std::uint8_t accent,
                   Pattern pattern, bool hill = false) {
  return {base, dark, light, accent, pattern, hill};
}

// clang-format off
constexpr SetArt kSetArt[] = {
    {0,  Art::kGround, G(57, 56, 58, 70, Pattern::kNoise), kNoFoliage},          // summer ground
    {1,  Art::kGround, G(58, 57, 99, 70, Pattern::kNoise, true), kNoFoliage},
    {2,  Art::kGround, G(56, 55, 57, 80, Pattern::kStones), kNoFoliage},         // rough
    {3,  Art::kGround, G(57, 56, 99, 80, Pattern::kStones, true), kNoFoliage},
    {4,  Art::kGround, G(56, 55, 58, 70, Pattern::kRows), kNoFoliage},           // green crops
    {5,  Art::kGround, G(72, 54, 59, 122, Pattern::kReeds), kNoFoliage},         // swamp
    {6,  Art::kStream, kNoGround, kNoFoliage},
    {7,  Art::kGround, G(64, 62, 66, 59, Pattern::kTufts), kNoFoliage},          // high grass
    {8,  Art::kGround, G(65, 63, 67, 59, Pattern::kTufts, true), kNoFoliage},
    {9,  Art::kTrees, kForestFloor, {54, 55, 57, false}},                        // summer trees
    {10, Art::kGround, G(85, 86, 84, 79, Pattern::kNoise), kNoFoliage},          // winter ground
    {11, Art::kGround, G(84, 85, 77, 79, Pattern::kNoise, true), kNoFoliage},
    {12, Art::kGround, G(85, 86, 84, 81, Pattern::kStones), kNoFoliage},         // winter rough
    {13, Art::kGround, G(84, 85, 77, 81, Pattern::kStones, true), kNoFoliage},
    {14, Art::kGround, G(27, 26, 40, 31, Pattern::kDrifts), kNoFoliage},         // soft sand
    {15, Art::kGround, G(27, 26, 40, 31, Pattern::kDrifts, true), kNoFoliage},
    {16, Art::kGround, G(85, 86, 84, 100, Pattern::kReeds), kNoFoliage},         // winter swamp
    {17, Art::kGround, G(85, 86, 84, 95, Pattern::kRows), kNoFoliage},           // snowy fields
    {18, Art::kGround, G(21, 24, 19, 43, Pattern::kStones), kNoFoliage},         // desert rough
    {19, Art::kGround, G(19, 21, 18, 43, Pattern::kStones, true), kNoFoliage},
    {20, Art::kGround, G(19, 21, 18, 25, Pattern::kNoise), kNoFoliage},          // desert ground
    {21, Art::kGround, G(18, 19, 40, 25, Pattern::kNoise, true), kNoFoliage},
    {22, Art::kGround, G(121, 123, 125, 127, Pattern::kWater), kNoFoliage},      // water
    {23, Art::kCursor, kNoGround, kNoFoliage},
    {24, Art::kRoads, kNoGround, kNoFoliage},
    {25, Art::kDesertHouses, kNoGround, kNoFoliage},
    {26, Art::kWoodenBuildings, kNoGround, kNoFoliage},
    {27, Art::kStoneBuildings, kNoGround, kNoFoliage},
    {28, Art::kGround, G(31, 32, 26, 43, Pattern::kNoise), kNoFoliage},          // yard ground
    {29, Art::kHouses, kNoGround, kNoFoliage},
    {30, Art::kTrees, kSnowFloor, {53, 54, 56, true}},                           // winter trees
    {31, Art::kTrees, kSandFloor, {55, 56, 58, false}},                          // desert, jungle
    {32, Art::kSmoke, kNoGround, kNoFoliage},
    {33, Art::kGround, G(26, 25, 27, 31, Pattern::kRows), kNoFoliage},           // wheat
    {34, Art::kGround, G(26, 31, 40, 25, Pattern::kDrifts), kNoFoliage},         // soft sand
    {35, Art::kGround, G(85, 86, 84, 95, Pattern::kTufts), kNoFoliage},          // winter grass
    {36, Art::kGround, G(84, 85, 77, 95, Pattern::kTufts, true), kNoFoliage},
    {37, Art::kGround, G(84, 100, 77, 101, Pattern::kDrifts), kNoFoliage},       // snow drifts
    {38, Art::kGround, G(84, 100, 77, 101, Pattern::kDrifts, true), kNoFoliage},
    {39, Art::kGround, G(57, 56, 58, 70, Pattern::kRows, true), kNoFoliage},     // crops, hills
    {40, Art::kGround, G(27, 25, 40, 31, Pattern::kRows, true), kNoFoliage},     // wheat, hills
    {41, Art::kGround, G(84, 85, 77, 95, Pattern::kRows, true), kNoFoliage},
    {42, Art::kGround, G(70, 59, 71, 106, Pattern::kRows), kNoFoliage},          // paddy
    {43, Art::kGround, G(71, 59, 70, 106, Pattern::kRows, true), kNoFoliage},
    {44, Art::kGround, G(43, 46, 42, 107, Pattern::kPuddles), kNoFoliage},       // mud
    {45, Art::kGround, G(42, 43, 39, 107, Pattern::kPuddles, true), kNoFoliage},
    {46, Art::kOrchard, kGrassFloor, {54, 55, 57, false}},                       // orchard
    {47, Art::kOrchard, kSnowFloor, {53, 54, 56, true}},
    {48, Art::kGround, G(81, 82, 80, 79, Pattern::kRocks), kNoFoliage},          // impassable
    {49, Art::kGround, G(80, 81, 79, 78, Pattern::kRocks, true), kNoFoliage},
    {50, Art::kHedge, kNoGround, kNoFoliage},
    {51, Art::kWinterHedge, kNoGround, kNoFoliage},
    {52, Art::kTrench, kNoGround, kNoFoliage},
    {53, Art::kWinterTrench, kNoGround, kNoFoliage},
    {54, Art::kDesertTrench, kNoGround, kNoFoliage},
    {55, Art::kGround, G(82, 83, 81, 51, Pattern::kNoise), kNoFoliage},          // volcanic sand
    {56, Art::kGround, G(81, 82, 80, 51, Pattern::kNoise, true), kNoFoliage},
    {57, Art::kRails, kNoGround, kNoFoliage},
    {58, Art::kGround, G(37, 41, 36, 43, Pattern::kRows), kNoFoliage},           // tilled fields
    {59, Art::kGround, G(36, 37, 35, 43, Pattern::kRows, true), kNoFoliage},
    {60, Art::kGround, G(85, 86, 84, 42, Pattern::kRows), kNoFoliage},           // winter fields
    {61, Art::kGround, G(84, 85, 77, 42, Pattern::kRows, true), kNoFoliage},
    {62, Art::kGround, G(59, 72, 71, 122, Pattern::kReeds), kNoFoliage},         // summer swamp
    {63, Art::kGround, G(68, 36, 69, 89, Pattern::kNoise), kNoFoliage},          // red sand
    {64, Art::kGround, G(69, 68, 17, 89, Pattern::kNoise, true), kNoFoliage},
    {65, Art::kGround, G(78, 79, 77, 80, Pattern::kNoise), kNoFoliage},          // grey sand
    {66, Art::kGround, G(78, 79, 77, 80, Pattern::kNoise, true), kNoFoliage},
    {67, Art::kGround, G(79, 80, 78, 82, Pattern::kStones), kNoFoliage},         // grey rough
    {68, Art::kGround, G(78, 79, 77, 82, Pattern::kStones, true), kNoFoliage},
    {69, Art::kTrees, kForestFloor, {73, 60, 63, false}},                        // bare trees
    {70, Art::kGround, G(64, 63, 65, 97, Pattern::kNoise), kNoFoliage},          // early, late
    {71, Art::kGround, G(65, 64, 66, 97, Pattern::kNoise, true), kNoFoliage},
    {72, Art::kGround, G(62, 61, 63, 93, Pattern::kTufts), kNoFoliage},          // grass, cold
    {73, Art::kGround, G(63, 62, 64, 93, Pattern::kTufts, true), kNoFoliage},
    {74, Art::kGround, G(31, 25, 26, 33, Pattern::kRows), kNoFoliage},           // stubble
    {75, Art::kGround, G(26, 25, 27, 33, Pattern::kRows, true), kNoFoliage},
    {76, Art::kGround, G(100, 101, 84, 103, Pattern::kIce), kNoFoliage},         // thick ice
    {77, Art::kFrozenStream, kNoGround, kNoFoliage},
    {78, Art::kGround, G(101, 102, 84, 104, Pattern::kIce), kNoFoliage},
    {79, Art::kGround, G(68, 36, 69, 46, Pattern::kStones), kNoFoliage},         // red rough
    {80, Art::kGround, G(69, 68, 17, 46, Pattern::kStones, true), kNoFoliage},
    {81, Art::kGround, G(33, 39, 32, 43, Pattern::kNoise), kNoFoliage},          // bare earth
    {82, Art::kGround, G(32, 33, 26, 43, Pattern::kNoise, true), kNoFoliage},
    {83, Art::kGround, G(18, 19, 40, 21, Pattern::kNoise), kNoFoliage},          // sand
    {84, Art::kGround, G(18, 19, 40, 21, Pattern::kNoise, true), kNoFoliage},
    {85, Art::kGround, G(35, 37, 34, 46, Pattern::kBricks), kNoFoliage},         // brick cobbles
    {86, Art::kGround, G(80, 81, 79, 82, Pattern::kSetts), kNoFoliage},          // stone cobbles
    {87, Art::kGround, G(57, 71, 58, 70, Pattern::kNoise), kNoFoliage},          // short grass
    {88, Art::kGround, G(58, 57, 66, 70, Pattern::kNoise, true), kNoFoliage},
    {89, Art::kGround, G(71, 59, 70, 57, Pattern::kNoise), kNoFoliage},          // short grass 2
    {90, Art::kGround, G(70, 71, 65, 57, Pattern::kNoise, true), kNoFoliage},
    {91, Art::kTrees, kForestFloor, {41, 36, 89, false}},                        // autumn trees
    {92, Art::kOrchard, kGrassFloor, {41, 36, 89, false}},                       // autumn orchard
    {93, Art::kGround, G(72, 46, 71, 54, Pattern::kLeaves), kNoFoliage},         // forest floor
    {94, Art::kGround, G(71, 72, 70, 54, Pattern::kLeaves, true), kNoFoliage},
    {95, Art::kGround, G(36, 37, 35, 48, Pattern::kNoise), kNoFoliage},          // red earth
    {96, Art::kGround, G(35, 36, 34, 48, Pattern::kNoise, true), kNoFoliage},
};
// clang-format on

const SetArt* FindArt(int set) {
  // The set number is looked up rather than used as an index, so the table's order doesn't matter;
  // a set without an entry gives nullptr.
  for (const SetArt& a : kSetArt) {
    if (a.set == set) return &a;
  }
  return nullptr;
}

// Frames the overlay sets hold whatever the table says.
int OverlayFrames(Art art) {
  switch (art) {
    case Art::kCursor:
      return 2;
    case Art::kStream:
    case Art::kFrozenStream:
    case Art::kHedge:
    case Art::kWinterHedge:
    case Art::kTrench:
    case Art::kWinterTrench:
    case Art::kDesertTrench:
      return 23;
    case Art::kRoads:
    case Art::kRails:
      return 104;
    case Art::kDesertHouses:
    case Art::kHouses:
      return 100;
    case Art::kWoodenBuildings:
      return 9;
    case Art::kStoneBuildings:
      return 47;
    case Art::kSmoke:
      return 56;
    default:
      // Ground, tree and orchard sets have no count of their own, so FrameCounts takes theirs from
      // the terrain kinds alone.
      return 0;
  }
}

// Frame counts of every set: the overlays' own, then what the terrain kinds need (ground
// pictures from 31, and the 31 blends for kinds drawn over their neighbours).
std::array<int, kKitTerrainSetLimit> FrameCounts() {
  std::array<int, kKitTerrainSetLimit> counts{};
  // Indexes with the table's set number unchecked, so every entry of kSetArt must stay below
  // kKitTerrainSetLimit.
  for (const SetArt& a : kSetArt) counts[static_cast<std::size_t>(a.set)] = OverlayFrames(a.art);
  auto need = [&counts](int set, int frames) {
    if (set < 0 || set >= kKitTerrainSetLimit) return;
    int& c = counts[static_cast<std::size_t>(set)];
    // Several terrain kinds can share a set, so the largest demand wins and an overlay's own count
    // is never lowered.
    c = std::max(c, frames);
  };
  for (const TerrainKindRec& row : gTerrainKind) {
    // Full pictures start at frame 31, so a kind with 4 variants needs 35 frames.
    if (row.variants > 0) need(row.set, 31 + row.variants);
    if (row.precedence >= 0 && row.variants > 0) {
      need(row.set, 31);
      // The kind's group is an index into the same table, and that kind's set must hold the blends
      // too. The range test guards the lookup.
      if (row.group >= 0 && row.group < kTerrainKindCount) need(gTerrainKind[row.group].set, 31);
    }
  }
  return counts;
}

std::vector<ShpWriterImage> MakeSet(const SetArt& a, int count) {
  switch (a.art) {
    case Art::kGround: {
      std::vector<ShpWriterImage> frames;
      // Draws all 31 blends whatever the count; the caller trims the list if fewer are wanted.
      for (int pattern = 0; pattern < 31; ++pattern) {
        frames.push_back(KitFrame(BlendFrame(a.ground, pattern, static_cast<unsigned>(a.set))));
      }
      for (int frame = 31; frame < count; ++frame) {
        frames.push_back(
            KitFrame(GroundFrame(a.ground, static_cast<unsigned>(a.set * 1000 + frame))));
      }
      return frames;
    }
    case Art::kCursor:
      return CursorSet();
    case Art::kStream:
      return StreamLikeSet(Line::kStream);
    case Art::kFrozenStream:
      return StreamLikeSet(Line::kFrozenStream);
    case Art::kHedge:
      return StreamLikeSet(Line::kHedge);
    case Art::kWinterHedge:
      return StreamLikeSet(Line::kWinterHedge);
    case Art::kTrench:
      return StreamLikeSet(Line::kTrench);
    case Art::kWinterTrench:
      return StreamLikeSet(Line::kWinterTrench);
    case Art::kDesertTrench:
      return StreamLikeSet(Line::kDesertTrench);
    case Art::kRoads:
      return RoadSet(false);
    case Art::kRails:
      return RoadSet(true);
    case Art::kDesertHouses:
      return HouseSet(true, count);
    case Art::kHouses:
      return HouseSet(false, count);
    case Art::kWoodenBuildings:
      return MultiHexSet(true, count);
    case Art::kStoneBuildings:
      return MultiHexSet(false, count);
    case Art::kSmoke:
      return SmokeSet(count);
    case Art::kTrees:
    case Art::kOrchard:
      // The count includes the 31 frames in front of the wooded pictures, so the rest is the
      // number of variants; a smaller count gives no trees rather than a negative number.
      return TreesSet(a.foliage, a.art == Art::kOrchard, a.ground, std::max(0, count - 31));
    case Art::kNothing:
      break;
  }
  return {};
}

}  // namespace

int KitTerrainSetFrameCount(int set) {
  // The range and table tests come before the array access, so any number may be asked for;
  // unknown sets report 0.
  if (set < 0 || set >= kKitTerrainSetLimit || FindArt(set) == nullptr) return 0;
  // Worked out on the first call and kept, as the counts scan the whole terrain kind table.
  static const std::array<int, kKitTerrainSetLimit> counts = FrameCounts();
  return counts[static_cast<std::size_t>(set)];
}

bool WriteKitTerrainSets(const std::filesystem::path& installFolder, std::string* error) {
  for (const SetArt& a : kSetArt) {
    const int count = KitTerrainSetFrameCount(a.set);
    // A set that no terrain kind needs and that has no count of its own gets no file.
    if (count == 0) continue;
    std::vector<ShpWriterImage> frames = MakeSet(a, count);
    while (static_cast<int>(frames.size()) < count) frames.push_back(KitEmptyFrame());
    // Painters may return more frames than needed, such as the 31 blends; after the padding above
    // this makes the number exact.
    frames.resize(static_cast<std::size_t>(count));
    char name[32];
    // Two digits with a leading zero, so set 5 becomes "ter05z4.shp".
    std::snprintf(name, sizeof name, "ter%2.2dz4.shp", a.set);
    // The first failure ends the run with the message left to WriteKitSheet; sheets written before
    // it stay in place.
    if (!WriteKitSheet(installFolder, name, frames, error)) return false;
  }
  return true;
}
