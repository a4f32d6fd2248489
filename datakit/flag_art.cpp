#include "datakit/flag_art.hpp"

#include <algorithm>
#include <array>

#include "datakit/palette_file.hpp"
#include "sprites/palette.hpp"

namespace {

struct Rgb {
  int r, g, b;
};

// Flag colours: red, white, royal blue, green, yellow, black, sky blue, orange, maroon.
constexpr std::array<Rgb, 9> kFlagColours = {{{200, 30, 30},
                                              {240, 240, 240},
                                              {30, 50, 160},
                                              {20, 130, 50},
                                              {240, 200, 20},
                                              {15, 15, 15},
                                              {90, 160, 220},
                                              {230, 120, 20},
                                              {120, 20, 40}}};
constexpr int kColourCount = static_cast<int>(kFlagColours.size());
constexpr int kLayouts = 8;

int Index(int colour) {
  const Rgb& c = kFlagColours[static_cast<std::size_t>(colour)];
  return sprites::MatchPaletteColour(KitPalette(), c.r, c.g, c.b, true);
}

// The n-th ordered triple of three different colours, spread so that neighbouring codes differ
// in their first colour.
std::array<int, 3> Triple(int n) {
  const int a = n % kColourCount;
  const int b = (a + 1 + (n / kColourCount) % (kColourCount - 1)) % kColourCount;
  int c = (b + 1 + (n / (kColourCount * (kColourCount - 1))) % (kColourCount - 2)) % kColourCount;
  if (c == a) c = (c + 1) % kColourCount;
  if (c == b) c = (c + 1) % kColourCount;
  if (c == a) c = (c + 1) % kColourCount;
  return {a, b, c};
}

}  // namespace

void DrawKitFlag(KitCanvas& c, int x, int y, int w, int h, int code) {
  const int edge = Index(5);
  if (code == kNeutralFlagCode) {
    c.FillRect(x, y, w, h, Index(1));
    c.FrameRect(x, y, w, h, edge);
    return;
  }
  // Codes above the neutral one close the gap, so every layout and colour set is used once.
  const int k = code > kNeutralFlagCode ? code - 1 : code;
  const int layout = k % kLayouts;
  const std::array<int, 3> t = Triple(k / kLayouts * 7 + layout);
  const int ca = Index(t[0]), cb = Index(t[1]), cc = Index(t[2]);
  switch (layout) {
    case 0:  // three bands across
      c.FillRect(x, y, w, h, cb);
      c.FillRect(x, y, w, h / 3, ca);
      c.FillRect(x, y + h - h / 3, w, h / 3, cc);
      break;
    case 1:  // three bands down
      c.FillRect(x, y, w, h, cb);
      c.FillRect(x, y, w / 3, h, ca);
      c.FillRect(x + w - w / 3, y, w / 3, h, cc);
      break;
    case 2:  // two bands and a disc
      c.FillRect(x, y, w, h / 2, ca);
      c.FillRect(x, y + h / 2, w, h - h / 2, cb);
      c.FillCircle(x + w / 2, y + h / 2, std::max(1, h / 4), cc);
      break;
    case 3:  // a field with a canton and a band
      c.FillRect(x, y, w, h, ca);
      c.FillRect(x, y + h * 2 / 3, w, h - h * 2 / 3, cc);
      c.FillRect(x, y, w * 2 / 5, h / 2, cb);
      break;
    case 4: {  // a cross towards the hoist
      c.FillRect(x, y, w, h, ca);
      const int bar = std::max(1, h / 5);
      c.FillRect(x, y + h / 2 - bar, w, 2 * bar, cb);
      c.FillRect(x + w / 3 - bar, y, 2 * bar, h, cb);
      c.FillRect(x, y + h / 2 - bar / 2, w, std::max(1, bar), cc);
      c.FillRect(x + w / 3 - bar / 2, y, std::max(1, bar), h, cc);
      break;
    }
    case 5:  // split on the diagonal
      c.FillRect(x, y, w, h, ca);
      c.FillPolygon({{x + w, y}, {x + w, y + h}, {x, y + h}}, cb);
      c.Line(x, y + h - 1, x + w - 1, y, cc);
      c.Line(x + 1, y + h - 1, x + w - 1, y + 1, cc);
      break;
    case 6:  // two bands with a triangle at the hoist
      c.FillRect(x, y, w, h / 2, ca);
      c.FillRect(x, y + h / 2, w, h - h / 2, cb);
      c.FillPolygon({{x, y}, {x + w * 2 / 5, y + h / 2}, {x, y + h}}, cc);
      break;
    default: {  // a star on a bordered field
      c.FillRect(x, y, w, h, cb);
      const int b = std::max(1, h / 6);
      c.FillRect(x + b, y + b, w - 2 * b, h - 2 * b, ca);
      const int cx = x + w / 2, cy = y + h / 2, r = std::max(2, h / 3);
      c.FillPolygon({{cx, cy - r},
                     {cx + r / 3, cy - r / 3},
                     {cx + r, cy},
                     {cx + r / 3, cy + r / 3},
                     {cx, cy + r},
                     {cx - r / 3, cy + r / 3},
                     {cx - r, cy},
                     {cx - r / 3, cy - r / 3}},
                    cc);
      break;
    }
  }
  c.FrameRect(x, y, w, h, edge);
}
