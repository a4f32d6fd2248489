/*
 * Paints small scenes and writes them as numbered LBM pictures. The picture number seeds a
 * generator that settles the light, horizon, scenery, subject, place and size, so the order of the
 * rolls is part of the result. A scene is built from back to front: sky, hills, ground and trees,
 * then one silhouette, then the frame. The figure functions work in their own coordinates with the
 * ground line at zero, and a small placing object scales, mirrors and moves their points on to the
 * canvas.
 */
#include "datakit/equipment_pictures.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "datakit/kit_canvas.hpp"
#include "datakit/palette_file.hpp"
#include "sprites/palette.hpp"

namespace {

constexpr int kW = kEquipmentPictureWidth;
constexpr int kH = kEquipmentPictureHeight;

// Plain ints, because blending takes differences that can be negative; values are clamped only
// when a palette colour is looked up.
struct Rgb3 {
  int r, g, b;
};

// Blends from a at t = 0 to b at t = of, in whole numbers; of must not be zero. Halfway from {45,
// 50, 35} to black gives {23, 25, 18}, as the division drops fractions.
Rgb3 Mix(Rgb3 a, Rgb3 b, int t, int of) {
  return {a.r + (b.r - a.r) * t / of, a.g + (b.g - a.g) * t / of, a.b + (b.b - a.b) * t / of};
}

// The nearest kit colour that does not cycle; the searches are kept, as the scenes ask for the
// same few colours again and again.
int Colour(Rgb3 c) {
  const int r = std::clamp(c.r, 0, 255), g = std::clamp(c.g, 0, 255), b = std::clamp(c.b, 0, 255);
  // Lives as long as the program and is shared by all pictures. It holds palette indices, so it
  // stays right only while the kit palette does not change; it has no lock, so drawing belongs on
  // one thread.
  static std::unordered_map<std::uint32_t, int> found;
  const std::uint32_t key = sprites::PackColour(r, g, b);
  auto it = found.find(key);
  if (it != found.end()) return it->second;
  const int index = sprites::MatchPaletteColour(KitPalette(), r, g, b, true);
  found.emplace(key, index);
  return index;
}

// A small hash of the picture number: every choice of a picture comes from it, so the same
// number always gives the same picture.
class Dice {
 public:
  // The added constant keeps seed 0 from giving state 0, which the shifts below could never leave.
  explicit Dice(unsigned seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  // Returns 0 to n - 1 and moves the state on; n must be positive. A roll added, dropped or moved
  // changes what later rolls give, and with them the existing pictures.
  int Below(int n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<int>(state_ % static_cast<unsigned>(n));
  }

 private:
  unsigned state_;
};

// Light and ground of a scene.
struct Mood {
  // skyTop colours the top row and blends into skyLow at the horizon; groundFar starts at the
  // horizon and blends into ground at the bottom edge.
  Rgb3 skyTop, skyLow;
  Rgb3 ground, groundFar;
  Rgb3 sun;
  // Gives stars in place of clouds, a smaller disc in the sky and a darker silhouette.
  bool night;
};

// The scene picks a row by the table's size, so adding or removing one changes which mood a
// picture number gets.
constexpr Mood kMoods[] = {
    {{70, 120, 190}, {170, 200, 225}, {80, 100, 50}, {110, 125, 80}, {250, 245, 200}, false},
    {{40, 50, 100}, {230, 150, 90}, {60, 60, 40}, {95, 85, 60}, {255, 210, 120}, false},
    {{90, 110, 140}, {190, 190, 185}, {210, 215, 220}, {170, 175, 185}, {240, 240, 230}, false},
    {{110, 150, 200}, {220, 205, 160}, {190, 160, 100}, {170, 140, 95}, {255, 250, 210}, false},
    {{10, 15, 40}, {40, 55, 80}, {30, 40, 30}, {45, 55, 45}, {220, 220, 200}, true},
    {{120, 120, 125}, {165, 165, 160}, {70, 85, 55}, {100, 110, 85}, {200, 200, 200}, false},
};

// Places a figure: x across from its centre, y up from the ground line, mirrored to face left
// when asked, scaled by num / 16.
struct Place {
  // dir is 1 or -1, and num = 16 is full size. With cx 100, gy 80, num 14 and dir -1, the point
  // (30, 16) lands on 74, 66.
  int cx, gy, num, dir;
  KitPoint operator()(int x, int y) const { return {cx + dir * x * num / 16, gy - y * num / 16}; }
  // Scales a length and never returns less than 1, so small parts do not vanish at low scales.
  int S(int v) const { return std::max(1, v * num / 16); }
};

// Both ends count: -24 to 24 in steps of 8 gives seven wheels. The step must be positive, even for
// a single wheel.
void Wheels(KitCanvas& c, const Place& p, int from, int to, int step, int y, int r, int dark,
            int light) {
  for (int x = from; x <= to; x += step) {
    const KitPoint w = p(x, y);
    c.FillCircle(w.x, w.y, p.S(r), dark);
    c.Pixel(w.x, w.y, light);
  }
}

void Tank(KitCanvas& c, const Place& p, int body, int dark, int light) {
  c.FillPolygon({p(-30, 1), p(30, 1), p(35, 9), p(28, 14), p(-29, 14), p(-33, 8)}, dark);
  c.FillPolygon({p(-28, 12), p(27, 12), p(30, 17), p(-30, 17)}, body);
  // The body colour is passed for the wheels here, so they stand out against the dark track behind
  // them.
  Wheels(c, p, -24, 24, 8, 5, 4, body, light);
  c.FillPolygon({p(-14, 17), p(12, 17), p(10, 25), p(-6, 27), p(-15, 22)}, body);
  c.FillPolygon({p(8, 21), p(44, 21), p(44, 23), p(8, 24)}, body);
  c.Line(p(-6, 27).x, p(-6, 27).y, p(-9, 33).x, p(-9, 33).y, dark);
  c.Line(p(-12, 24).x, p(-12, 24).y, p(10, 24).x, p(10, 24).y, light);
}

void Carrier(KitCanvas& c, const Place& p, int body, int dark, int light) {
  c.FillPolygon({p(-28, 2), p(26, 2), p(32, 10), p(24, 20), p(-28, 20)}, body);
  c.FillPolygon({p(-30, 1), p(28, 1), p(30, 6), p(-31, 6)}, dark);
  Wheels(c, p, -20, 20, 10, 5, 5, dark, light);
  // A rectangle needs its left edge, and mirroring swaps the two sides, so the smaller x of both
  // corners is taken.
  c.FillRect(std::min(p(-6, 25).x, p(6, 25).x), p(0, 25).y, p.S(12), p.S(5), body);
  c.Line(p(0, 23).x, p(0, 23).y, p(18, 23).x, p(18, 23).y, dark);
  c.Line(p(-24, 15).x, p(-24, 15).y, p(20, 15).x, p(20, 15).y, light);
}

void Lorry(KitCanvas& c, const Place& p, int body, int dark, int light) {
  c.FillPolygon({p(-30, 6), p(10, 6), p(10, 26), p(-30, 26)}, body);  // the covered load bed
  c.FillPolygon({p(12, 6), p(32, 6), p(32, 14), p(26, 22), p(12, 22)}, body);
  c.FillPolygon({p(18, 14), p(25, 14), p(25, 19), p(18, 19)}, light);
  c.Line(p(-30, 6).x, p(-30, 6).y, p(32, 6).x, p(32, 6).y, dark);
  Wheels(c, p, -22, -12, 10, 4, 5, dark, light);
  // Equal ends draw just the one front wheel.
  Wheels(c, p, 24, 24, 10, 4, 5, dark, light);
  for (int x = -24; x <= 4; x += 7) c.Line(p(x, 8).x, p(x, 8).y, p(x, 25).x, p(x, 25).y, dark);
}

void FieldGun(KitCanvas& c, const Place& p, int body, int dark, int light) {
  c.FillPolygon({p(-34, 0), p(-30, 0), p(0, 8), p(0, 11)}, dark);    // trail
  c.FillPolygon({p(-4, 6), p(6, 6), p(8, 20), p(-2, 20)}, body);     // shield
  c.FillPolygon({p(0, 14), p(38, 26), p(37, 29), p(-1, 18)}, body);  // barrel raised
  const KitPoint w = p(2, 7);
  // Drawn after the trail, shield and barrel, so that the wheel covers the places where they meet.
  c.FillCircle(w.x, w.y, p.S(7), dark);
  c.Circle(w.x, w.y, p.S(7), light);
  c.Pixel(w.x, w.y, light);
}

void SelfPropelledGun(KitCanvas& c, const Place& p, int body, int dark, int light) {
  c.FillPolygon({p(-30, 1), p(30, 1), p(34, 9), p(-32, 9)}, dark);
  Wheels(c, p, -24, 24, 8, 5, 4, body, light);
  c.FillPolygon({p(-30, 9), p(30, 9), p(28, 16), p(-30, 16)}, body);
  c.FillPolygon({p(-26, 16), p(6, 16), p(2, 30), p(-24, 30)}, body);  // casemate
  c.FillPolygon({p(0, 24), p(46, 36), p(45, 39), p(-1, 28)}, body);
  c.Line(p(-22, 27).x, p(-22, 27).y, p(0, 27).x, p(0, 27).y, light);
}

// Works in canvas pixels, not through Place; gy is the row of the feet. At h = 24 the head has
// radius 3 and its centre 21 above the feet, the trunk runs from 18 to 12 above, and the legs
// cover the rest.
void Soldier(KitCanvas& c, int x, int gy, int h, int dir, int body, int dark) {
  const int head = std::max(1, h / 8);
  c.FillCircle(x, gy - h + head, head, body);
  c.FillPolygon({{x - head, gy - h + 2 * head},
                 {x + head, gy - h + 2 * head},
                 {x + head, gy - h / 2},
                 {x - head, gy - h / 2}},
                body);
  // The second pass moves each leg one pixel inwards.
  for (int d = 0; d < 2; ++d) {  // legs two pixels wide
    c.Line(x - head / 2 + d, gy - h / 2, x - head - 1 + d, gy, body);
    c.Line(x + head / 2 - d, gy - h / 2, x + head + 1 - d, gy, body);
  }
  c.Line(x, gy - h * 5 / 8, x + dir * h / 2, gy - h * 7 / 8, dark);  // rifle
  c.Line(x - head, gy - h + head, x + head, gy - h + head, dark);    // helmet brim
}

// Rolls three to five soldiers, but stops early once the next one would stand within 8 pixels of
// the right edge.
void Squad(KitCanvas& c, Dice& dice, int gy, int dir, int body, int dark) {
  const int count = 3 + dice.Below(3);
  int x = 20 + dice.Below(20);
  for (int i = 0; i < count && x < kW - 8; ++i) {
    const int h = 18 + dice.Below(10);
    // Feet may be up to 3 rows below gy; the caller keeps gy at kH - 4 or less, so they end on the
    // last row at the lowest.
    Soldier(c, x, gy + dice.Below(4), h, dir, body, dark);
    x += 18 + dice.Below(16);
  }
}

void Jet(KitCanvas& c, const Place& p, int body, int light) {
  c.FillPolygon({p(-30, 0), p(24, -1), p(34, 2), p(24, 4), p(-28, 4)}, body);
  c.FillPolygon({p(-4, 2), p(10, 2), p(-12, 16), p(-18, 16)}, body);    // near wing
  // For aircraft the zero line is the flight height, so negative y values hang below it.
  c.FillPolygon({p(-2, 3), p(8, 3), p(-8, -8), p(-13, -8)}, body);      // far wing
  c.FillPolygon({p(-24, 4), p(-18, 4), p(-28, 16), p(-32, 16)}, body);  // fin
  c.Line(p(16, 3).x, p(16, 3).y, p(24, 3).x, p(24, 3).y, light);
}

void PropPlane(KitCanvas& c, const Place& p, int body, int light) {
  c.FillPolygon({p(-28, 2), p(18, 0), p(24, 3), p(18, 7), p(-26, 5)}, body);  // fuselage
  c.FillPolygon({p(-26, 4), p(-21, 4), p(-25, 13), p(-29, 13)}, body);        // fin
  c.FillPolygon({p(-30, 4), p(-16, 4), p(-16, 6), p(-30, 6)}, body);          // tailplane
  c.FillPolygon({p(-4, 1), p(12, 1), p(10, -2), p(-2, -2)}, body);            // wing
  c.FillPolygon({p(2, 7), p(10, 7), p(8, 9), p(3, 9)}, light);                // canopy
  c.Line(p(25, -6).x, p(25, -6).y, p(25, 12).x, p(25, 12).y, light);          // propeller
}

void Helicopter(KitCanvas& c, const Place& p, int body, int light) {
  c.FillPolygon({p(-6, 0), p(14, 0), p(20, 6), p(14, 12), p(-6, 12), p(-10, 6)}, body);
  c.FillPolygon({p(-10, 6), p(-36, 8), p(-36, 10), p(-8, 10)}, body);
  c.FillCircle(p(-36, 11).x, p(-36, 11).y, p.S(3), body);
  c.Line(p(-30, 14).x, p(-30, 14).y, p(34, 16).x, p(34, 16).y, body);  // rotor
  c.Line(p(4, 12).x, p(4, 12).y, p(4, 15).x, p(4, 15).y, body);
  c.Line(p(-2, -3).x, p(-2, -3).y, p(14, -3).x, p(14, -3).y, body);  // skids
  c.FillPolygon({p(10, 4), p(16, 4), p(14, 9), p(10, 9)}, light);
}

// The subject is drawn by the picture's dice, or `subject` when it is 0..8.
void Scene(KitCanvas& c, int number, int subject_wanted) {
  Dice dice(static_cast<unsigned>(number));
  const Mood& mood = kMoods[dice.Below(static_cast<int>(std::size(kMoods)))];
  // Between 46 and 57; the ranges rolled from it below depend on it staying well above 26.
  const int horizon = 46 + dice.Below(12);
  for (int y = 0; y < horizon; ++y)
    c.FillRect(0, y, kW, 1, Colour(Mix(mood.skyTop, mood.skyLow, y, horizon)));
  // Sun or moon, a few clouds.
  const int sunX = 12 + dice.Below(kW - 24), sunY = 6 + dice.Below(horizon / 2);
  c.FillCircle(sunX, sunY, mood.night ? 4 : 6, Colour(mood.sun));
  if (mood.night) {
    for (int i = 0; i < 25; ++i)
      c.Pixel(dice.Below(kW), dice.Below(horizon - 10), Colour({200, 200, 210}));
  } else {
    const int cloud = Colour(Mix(mood.skyLow, {255, 255, 255}, 2, 3));
    // The count, 0 to 3, is rolled once as the start value. Counting up against a roll in the
    // condition would roll again on each pass.
    for (int i = dice.Below(4); i > 0; --i) {
      const int x = dice.Below(kW), y = 4 + dice.Below(horizon / 2);
      c.FillRect(x, y, 14 + dice.Below(20), 3, cloud);
      c.FillRect(x + 4, y - 2, 8 + dice.Below(8), 2, cloud);
    }
  }
  // Far hills, then the ground in bands that darken towards the viewer.
  const int hill = Colour(Mix(mood.groundFar, mood.skyLow, 1, 2));
  int x = -10;
  while (x < kW) {
    const int w = 30 + dice.Below(50), h = 4 + dice.Below(10);
    c.FillPolygon({{x, horizon}, {x + w / 2, horizon - h}, {x + w, horizon}}, hill);
    // Each hill starts 10 pixels before the last one ends, which leaves no gap. The width is at
    // least 30, so x moves on by 20 or more and the loop ends.
    x += w - 10;
  }
  for (int y = horizon; y < kH; ++y) {
    c.FillRect(0, y, kW, 1, Colour(Mix(mood.groundFar, mood.ground, y - horizon, kH - horizon)));
  }
  const int tuft = Colour(Mix(mood.ground, {0, 0, 0}, 1, 3));
  for (int i = 0; i < 40; ++i) {
    const int tx = dice.Below(kW), ty = horizon + 2 + dice.Below(kH - horizon - 2);
    c.Line(tx, ty, tx + 2, ty, tuft);
  }
  // Distant trees on some horizons.
  const int tree = Colour(Mix(mood.groundFar, {0, 0, 0}, 1, 2));
  // Half the rolls give no trees, and the count of 2 to 6 is rolled only in the other half.
  for (int i = dice.Below(2) == 0 ? 0 : 2 + dice.Below(5); i > 0; --i) {
    const int tx = dice.Below(kW), th = 5 + dice.Below(6);
    c.FillPolygon({{tx - 3, horizon + 1}, {tx, horizon - th}, {tx + 3, horizon + 1}}, tree);
  }

  // The subject in silhouette.
  const Rgb3 shade = mood.night ? Rgb3{20, 25, 20} : Rgb3{45, 50, 35};
  const int body = Colour(shade);
  const int dark = Colour(Mix(shade, {0, 0, 0}, 1, 2));
  const int light = Colour(Mix(shade, mood.sun, 1, 3));
  const int dir = dice.Below(2) == 0 ? 1 : -1;
  // Rolled even when the caller names the subject, so that place and size come from the same rolls
  // either way.
  const int drawn = dice.Below(9);
  // A value outside 0 to 8, such as -1, leaves the choice to the roll.
  const int subject = subject_wanted >= 0 && subject_wanted < 9 ? subject_wanted : drawn;
  const int gy = std::min(kH - 4, horizon + 14 + dice.Below(8));
  // Braced values are evaluated from left to right, which fixes the order of the rolls. Both
  // places are built whatever the subject, and the ground figures come out at 14 to 18 sixteenths.
  const Place ground{kW / 2 - 10 + dice.Below(21), gy, 14 + dice.Below(5), dir};
  // The flight height lies between row 16 and 11 rows above the horizon.
  const Place air{kW / 2 - 20 + dice.Below(41), 16 + dice.Below(horizon - 26), 12 + dice.Below(6),
                  dir};
  switch (subject) {
    // Two of the nine values share the tank, so it turns up twice as often as the others.
    case 0:
    case 1:
      Tank(c, ground, body, dark, light);
      break;
    case 2:
      Carrier(c, ground, body, dark, light);
      break;
    case 3:
      Lorry(c, ground, body, dark, light);
      break;
    case 4:
      FieldGun(c, ground, body, dark, light);
      break;
    case 5:
      SelfPropelledGun(c, ground, body, dark, light);
      break;
    case 6:
      Squad(c, dice, gy, dir, body, dark);
      break;
    // One more roll picks between the two aeroplanes.
    case 7:
      (dice.Below(2) == 0 ? Jet : PropPlane)(c, air, body, light);
      break;
    default:
      Helicopter(c, air, body, light);
      break;
  }
  // Drawn last, so that it covers whatever reaches the picture's edge.
  c.FrameRect(0, 0, kW, kH, Colour({20, 20, 20}));
}

}  // namespace

// The number is the seed and, within the unit-type range, also the subject: the first number plus
// 3 shows a lorry.
gfx8::LbmPicture DrawKitEquipmentPicture(int number) {
  KitCanvas canvas(kW, kH, kit_colour::kBlack);
  // The unit-type pictures show the subject of their number; the list pictures any.
  const bool unit_picture =
      number >= kFirstUnitTypePicture && number < kFirstUnitTypePicture + kUnitTypePictureCount;
  Scene(canvas, number, unit_picture ? number - kFirstUnitTypePicture : -1);
  gfx8::LbmPicture picture;
  picture.width = kW;
  picture.height = kH;
  picture.pixels = canvas.Image().pixels;
  picture.palette = KitPalette();
  picture.paletteEntries = 256;
  return picture;
}

bool WriteKitEquipmentPictures(const std::filesystem::path& installFolder, std::string* error) {
  const std::filesystem::path folder = installFolder / "game data" / "pictures";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  auto write = [&](int number) {
    char name[32];
    std::snprintf(name, sizeof name, "pm%5.5d.lbm", number);
    // The file writer needs a string to fill, while the caller's pointer may be null, so the
    // message goes through a local one.
    std::string writeError;
    if (gfx8::WriteLbmFile(folder / name, DrawKitEquipmentPicture(number), writeError)) return true;
    if (error != nullptr) *error = writeError;
    return false;
  };
  if (!write(1)) return false;
  // Both ends are written, 275 pictures in all; the first failure ends the whole run.
  for (int number = 11211; number <= 11485; ++number) {
    if (!write(number)) return false;
  }
  for (int k = 0; k < kUnitTypePictureCount; ++k) {
    if (!write(kFirstUnitTypePicture + k)) return false;
  }
  return true;
}
