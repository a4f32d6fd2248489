/*
 * Draws the unit, gun, soldier, marker, explosion, flag and projectile pictures from plain shapes
 * on small canvases and writes them to the install folder as numbered sprite files. Each picture
 * function paints back to front in palette indices and ends in Frame, and the sheet functions put
 * the results at the fixed frame numbers of their file. IconFiles pairs each icon file number with
 * its sheet function, and both public functions work from that table. There is no changing shared
 * state: what looks random comes from Hash with fixed seeds, so a second run draws the same
 * pictures.
 */
#include "datakit/unit_icons.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

#include "datakit/flag_art.hpp"
#include "datakit/kit_canvas.hpp"

namespace {

using sprites::ShpWriterImage;
using Sheet = std::vector<ShpWriterImage>;
using namespace kit_colour;

// ---------------------------------------------------------------------------------------------
// Colours. Unit art keeps to 16..111 so that the shade table darkens it into its shadow.

struct Tone {
  // Palette indices from shadow to highlight. The indices do not run the same way in every tone:
  // olive climbs from 90 to 98, while the air tone falls from 109 to 102. Pick a shade by its
  // field, not by adding to a neighbour.
  int deep, dark, base, light, edge;
};

constexpr Tone kOliveTone{90, 91, 93, 96, 98};
constexpr Tone kAirTone{109, 108, 106, 104, 102};
constexpr Tone kSteelTone{83, 82, 81, 80, 79};
constexpr Tone kConcreteTone{82, 81, 80, 79, 78};

// The track colours equal the deep and base shades of kSteelTone, so a hull painted in steel
// blends with its own tracks, as in BurningWreck.
constexpr int kTrack = 83;
constexpr int kTrackLink = 81;
constexpr int kTyre = 52;
constexpr int kGlassDark = 110;
constexpr int kGlint = 84;
constexpr int kWeapon = 51;
constexpr int kHorse = 37;
constexpr int kHorseDark = 46;

// The uniform sets 0..4: olive, field grey, earth brown, khaki, jungle green.
struct Uniform {
  // One palette index for each part of a man; light and dark are single accent pixels in Man,
  // while helmet and body fill areas.
  int helmet, body, light, dark;
};
// The position in this array is the uniform set number, and IconFiles uses it as the index into
// its lists of foot and crew file numbers. Set 0 also colours the men painted into vehicles and
// boats.
constexpr std::array<Uniform, 5> kUniforms = {{
    {92, 95, 97, 90},
    {108, 106, 104, 109},
    {43, 38, 35, 46},
    {32, 24, 18, 33},
    {54, 55, 57, 53},
}};

// Mixes a position and a seed into a repeatable number. Unsigned arithmetic wraps by definition,
// so negative coordinates are allowed here. Callers take a remainder first and convert to int
// afterwards, because a subtraction on the unsigned result would wrap below zero.
unsigned Hash(int x, int y, unsigned seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The one step from a canvas to a sheet frame for the pictures drawn here, so a change to that
// conversion belongs in this place.
ShpWriterImage Frame(const KitCanvas& c) {
  return KitFrame(c.Image());
}

// ---------------------------------------------------------------------------------------------
// Vehicle parts. Every picture faces right; x grows forward, y to the vehicle's right.

// Two tracks with their links and the hull between them, the engine deck at the rear.
void TrackedHull(KitCanvas& c, int cx, int cy, int len, int wid, const Tone& t, int track = 4) {
  // Halves round down, so the hull covers x0 to x0 + len - 1. Tracks come first because the hull
  // is painted over their inner rows.
  const int x0 = cx - len / 2, y0 = cy - wid / 2;
  c.FillRect(x0, y0, len, track, kTrack);
  c.FillRect(x0, y0 + wid - track, len, track, kTrack);
  for (int x = x0 + 1; x < x0 + len - 1; x += 2) {
    c.FillRect(x, y0, 1, track, kTrackLink);
    c.FillRect(x, y0 + wid - track, 1, track, kTrackLink);
  }
  // The hull overhangs the tracks a little.
  const int hx = x0 + 1, hy = y0 + track - 1, hl = len - 2, hw = wid - 2 * track + 2;
  // The hull takes one row of each track. With wid 20 and track 4 the tracks fill rows 0 to 3 and
  // 16 to 19 counted from y0, and the hull fills rows 3 to 16.
  c.FillRect(hx, hy, hl, hw, t.base);
  // The lighter nose tapers by two rows on each side over the last six pixels; the base colour
  // painted before it stays visible in the corners. The bevel follows so that the outline is not
  // covered.
  c.FillPolygon(
      {{hx + hl - 6, hy}, {hx + hl, hy + 2}, {hx + hl, hy + hw - 2}, {hx + hl - 6, hy + hw}},
      t.light);
  c.Bevel(hx, hy, hl, hw, t.edge, t.deep);
  // Engine deck grille.
  for (int i = 0; i < 3; ++i) c.FillRect(hx + 3 + 2 * i, hy + 3, 1, hw - 6, t.dark);
}

// Wheels along both sides and a boat-shaped body.
void WheeledHull(KitCanvas& c, int cx, int cy, int len, int wid, int axles, const Tone& t) {
  const int x0 = cx - len / 2, y0 = cy - wid / 2;
  for (int i = 0; i < axles; ++i) {
    // Spreads the wheels evenly between two fixed ends. For len 34 and 4 axles the span is 22 and
    // the offsets are 0, 7, 14 and 22; multiplying before dividing keeps the last wheel exactly at
    // the end. The max avoids a division by zero with a single axle, which then sits at the rear.
    const int wx = x0 + 4 + i * (len - 12) / std::max(axles - 1, 1);
    c.FillRect(wx, y0, 5, 3, kTyre);
    c.FillRect(wx, y0 + wid - 3, 5, 3, kTyre);
  }
  // The body is narrower than the wheels by two rows on each side and is painted after them, so
  // just the outer part of each wheel shows.
  const int hy = y0 + 2, hw = wid - 4;
  c.FillPolygon({{x0, hy + 1},
                 {x0 + len - 5, hy},
                 {x0 + len, hy + hw / 3},
                 {x0 + len, hy + hw - hw / 3},
                 {x0 + len - 5, hy + hw},
                 {x0, hy + hw - 1}},
                t.base);
  // The upper side gets the bright shade and the lower side the deep one, the same lighting as the
  // bevels on the other vehicles.
  c.Line(x0, hy + 1, x0 + len - 5, hy, t.edge);
  c.Line(x0, hy + hw - 1, x0 + len - 5, hy + hw, t.deep);
  c.Line(x0 + len - 5, hy + 1, x0 + len - 1, hy + hw / 3, t.light);
  c.FillRect(x0, hy + 1, 1, hw - 1, t.deep);
  for (int i = 0; i < 2; ++i) c.FillRect(x0 + 3 + 2 * i, hy + 3, 1, hw - 6, t.dark);
}

// A round-cornered turret with its gun, centred on (cx, cy).
void Turret(KitCanvas& c, int cx, int cy, int rx, int ry, int barrel, int bore, const Tone& t,
            bool angular = false) {
  // A barrel of 0 leaves out the gun, for turrets that paint their own. The barrel length counts
  // from the front of the turret: the bar starts at the centre, and the turret painted later hides
  // its first rx pixels. With rx 7 and barrel 16 the bar is 23 long and 16 of it shows.
  if (barrel > 0) {
    c.FillRect(cx, cy - bore / 2, rx + barrel, bore, t.deep);
    c.FillRect(cx, cy - bore / 2, rx + barrel, 1, t.dark);
    // The muzzle takes the last three pixels of the barrel and stands out one row above and below
    // it.
    c.FillRect(cx + rx + barrel - 3, cy - bore / 2 - 1, 3, bore + 2, t.deep);
  }
  // A dark rim and a lighter top, so the turret stands out from the hull under it.
  for (int inset = 0; inset < 2; ++inset) {
    // The first pass paints the full shape in the deep shade, the second the same shape one pixel
    // smaller in the light shade. What remains of the first is the rim, so the order of the passes
    // matters.
    const int x = rx - inset, y = ry - inset, colour = inset == 0 ? t.deep : t.light;
    if (angular) {
      // Square corners at the back and a taper from a third of the way forward.
      c.FillPolygon({{cx - x, cy - y},
                     {cx + x / 3, cy - y},
                     {cx + x, cy - y / 3},
                     {cx + x, cy + y / 3},
                     {cx + x / 3, cy + y},
                     {cx - x, cy + y}},
                    colour);
    } else {
      // The same front face, but with the rear corners cut off too.
      c.FillPolygon({{cx - x, cy - y / 2},
                     {cx - x / 2, cy - y},
                     {cx + x / 2, cy - y},
                     {cx + x, cy - y / 3},
                     {cx + x, cy + y / 3},
                     {cx + x / 2, cy + y},
                     {cx - x / 2, cy + y},
                     {cx - x, cy + y / 2}},
                    colour);
    }
  }
  c.Line(cx - rx / 2, cy - ry + 1, cx + rx / 2, cy - ry + 1, t.edge);
  // The hatch radius is a quarter of ry, but at least 1, so that a turret with ry below 4 still
  // gets a hatch.
  c.FillCircle(cx - rx / 3, cy - ry / 3, std::max(1, ry / 4), t.dark);
  c.Pixel(cx - rx / 3, cy - ry / 3, t.edge);
}

// A canvas twice the reach of the picture in x and y, so that (w / 2, h / 2) is the pivot.
struct Pivot {
  // Size of a canvas together with its turning point, so that a picture and the code placing parts
  // on it agree on the centre. An even size rounds down: 50 wide gives column 25.
  int w, h;
  int cx() const { return w / 2; }
  int cy() const { return h / 2; }
};

ShpWriterImage TurretFrame(int rx, int ry, int barrel, int bore, bool angular = false) {
  // The space behind the turret equals the gun length in front of it, which keeps the turret's
  // centre, and not the middle of turret and gun, at the centre of the canvas. For rx 7 and barrel
  // 16 the width is 49, the centre is column 24 and the gun ends at column 46.
  const Pivot p{2 * (rx + barrel) + 3, 2 * ry + 5};
  KitCanvas c(p.w, p.h);
  Turret(c, p.cx(), p.cy(), rx, ry, barrel, bore, kOliveTone, angular);
  return Frame(c);
}

// The two extra pixels leave an empty border: a hull of 34 on a canvas of 36 has its centre at 18
// and covers columns 1 to 34.
ShpWriterImage TankHull(int len, int wid, const Tone& t = kOliveTone) {
  KitCanvas c(len + 2, wid + 2);
  TrackedHull(c, (len + 2) / 2, (wid + 2) / 2, len, wid, t);
  return Frame(c);
}

ShpWriterImage WheeledHullFrame(int len, int wid, int axles) {
  KitCanvas c(len + 2, wid + 2);
  WheeledHull(c, (len + 2) / 2, (wid + 2) / 2, len, wid, axles, kOliveTone);
  return Frame(c);
}

// Turret of the anti-aircraft tank: twin guns and a radar dish at the back.
ShpWriterImage FlakTurret() {
  // Each side of the centre has room for 22 pixels; the guns with their muzzles use 21 of them.
  const Pivot p{2 * 22 + 1, 19};
  KitCanvas c(p.w, p.h);
  const int cx = p.cx(), cy = p.cy();
  // The guns start at the centre line and are painted before the turret, which then hides their
  // rear ends.
  for (int dy : {-3, 3}) {
    c.FillRect(cx, cy + dy - 1, 20, 2, kOliveTone.deep);
    c.FillRect(cx + 18, cy + dy - 1, 3, 2, kWeapon);
  }
  // Called with barrel 0, so it adds no third gun. The dish comes afterwards because it overlaps
  // the back edge.
  Turret(c, cx, cy, 7, 7, 0, 0, kOliveTone, true);
  c.FillCircle(cx - 7, cy, 3, kOliveTone.light);
  c.Circle(cx - 7, cy, 3, kOliveTone.deep);
  return Frame(c);
}

// Turret of the fighting vehicle: small gun and a missile box on its side.
ShpWriterImage FightingVehicleTurret() {
  const Pivot p{2 * 19 + 1, 17};
  KitCanvas c(p.w, p.h);
  const int cx = p.cx(), cy = p.cy();
  Turret(c, cx, cy, 6, 5, 12, 1, kOliveTone, true);
  // The box is painted over the lower edge of the turret. A larger y is the vehicle's right, so
  // that is the side it hangs on, and it ends one row short of the canvas border.
  c.FillRect(cx - 4, cy + 5, 9, 3, kOliveTone.dark);
  c.FrameRect(cx - 4, cy + 5, 9, 3, kOliveTone.deep);
  return Frame(c);
}

ShpWriterImage TrackedCarrier() {
  KitCanvas c(36, 24);
  const int cx = 18, cy = 12;
  TrackedHull(c, cx, cy, 32, 20, kOliveTone);
  // A flat roof with hatches and a machine-gun ring near the front.
  c.FillRect(cx - 9, cy - 5, 14, 10, kOliveTone.light);
  c.FrameRect(cx - 9, cy - 5, 14, 10, kOliveTone.dark);
  // One dark column across the roof plate divides it into two hatches.
  c.FillRect(cx - 2, cy - 5, 1, 10, kOliveTone.dark);
  c.Circle(cx + 8, cy - 2, 2, kOliveTone.deep);
  // The gun starts at the centre of the ring and lies over it, so it has to follow the circle.
  c.FillRect(cx + 8, cy - 2, 6, 1, kWeapon);
  return Frame(c);
}

// Draws both kinds of truck; rockets chooses what is on the bed. The wheels reach one row outside
// the body on each side, which is why the canvas is four rows higher than wid and the body starts
// at row 2.
ShpWriterImage Truck(int len, int wid, bool rockets) {
  KitCanvas c(len + 2, wid + 4);
  const int x0 = 1, y0 = 2;
  for (int wx : {x0 + 3, x0 + len / 2 - 4, x0 + len - 11}) {
    c.FillRect(wx, y0 - 1, 5, 2, kTyre);
    c.FillRect(wx, y0 + wid - 1, 5, 2, kTyre);
  }
  // Cab and bonnet at the front.
  c.FillRect(x0 + len - 12, y0 + 1, 8, wid - 2, kOliveTone.base);
  c.FillRect(x0 + len - 5, y0 + 2, 5, wid - 4, kOliveTone.dark);
  c.FillRect(x0 + len - 11, y0 + 2, 3, wid - 4, kGlassDark);
  c.Bevel(x0 + len - 12, y0 + 1, 8, wid - 2, kOliveTone.edge, kOliveTone.deep);
  // The bed with its canvas cover or its launcher.
  const int bl = len - 13;
  // The bed ends one column before the cab, since it is len - 13 long and the cab starts at len -
  // 12. That column stays open as the gap between them.
  if (rockets) {
    c.FillRect(x0, y0, bl, wid, kOliveTone.dark);
    c.FillRect(x0 + 2, y0 + 1, bl - 4, wid - 2, kOliveTone.base);
    // Tubes of 2 by 2 pixels on a step of 3. For len 36 and wid 14 the bed is 23 long, which gives
    // 6 columns and 4 rows of tubes.
    for (int y = y0 + 2; y < y0 + wid - 2; y += 3) {
      for (int x = x0 + 3; x < x0 + bl - 3; x += 3) c.FillRect(x, y, 2, 2, kOliveTone.deep);
    }
  } else {
    c.FillRect(x0, y0, bl, wid, 65);
    // A darker line at every fourth pixel suggests the hoops under the canvas cover.
    for (int x = x0 + 2; x < x0 + bl; x += 4) c.FillRect(x, y0, 1, wid, 62);
    c.Bevel(x0, y0, bl, wid, 66, 60);
  }
  return Frame(c);
}

ShpWriterImage UtilityVehicle() {
  KitCanvas c(24, 16);
  for (int wx : {4, 15}) {
    c.FillRect(wx, 1, 4, 2, kTyre);
    c.FillRect(wx, 13, 4, 2, kTyre);
  }
  c.FillRect(2, 3, 20, 10, kOliveTone.base);
  c.Bevel(2, 3, 20, 10, kOliveTone.edge, kOliveTone.deep);
  c.FillRect(16, 4, 5, 8, kOliveTone.light);
  c.FillRect(14, 4, 1, 8, kGlassDark);
  c.FillRect(8, 5, 3, 2, kOliveTone.deep);
  c.FillRect(8, 9, 3, 2, kOliveTone.deep);
  // The spare wheel is centred near the rear edge and sticks out behind it, so it is painted last.
  c.FillCircle(3, 8, 2, kTyre);
  return Frame(c);
}

ShpWriterImage TankDestroyer() {
  KitCanvas c(2 * 28 + 1, 26);
  const int cx = 28, cy = 13;
  // The gun is painted from the centre, and the hull then covers its rear part. The canvas is as
  // wide behind the centre as in front of it, so the hull and not the whole outline stays centred.
  c.FillRect(cx, cy - 1, 27, 3, kOliveTone.deep);
  c.FillRect(cx + 24, cy - 2, 3, 5, kWeapon);
  TrackedHull(c, cx, cy, 36, 22, kOliveTone);
  c.FillPolygon(
      {{cx - 8, cy - 6}, {cx + 6, cy - 5}, {cx + 10, cy}, {cx + 6, cy + 5}, {cx - 8, cy + 6}},
      kOliveTone.light);
  c.Line(cx - 8, cy - 6, cx + 6, cy - 5, kOliveTone.edge);
  c.Line(cx - 8, cy + 6, cx + 6, cy + 5, kOliveTone.deep);
  // Joins the gun to the raised roof again: the hull painted over everything between the centre
  // and the nose, and without this piece the barrel would seem to start at the bow.
  c.FillRect(cx + 9, cy - 1, 6, 3, kOliveTone.deep);
  return Frame(c);
}

ShpWriterImage HalfTrack() {
  KitCanvas c(36, 20);
  // The tracks reach only to column 19; the front has wheels instead. Both lie under the body,
  // which hides their inner rows.
  c.FillRect(2, 1, 18, 4, kTrack);
  c.FillRect(2, 15, 18, 4, kTrack);
  for (int x = 3; x < 19; x += 2) {
    c.FillRect(x, 1, 1, 4, kTrackLink);
    c.FillRect(x, 15, 1, 4, kTrackLink);
  }
  c.FillRect(26, 2, 5, 3, kTyre);
  c.FillRect(26, 15, 5, 3, kTyre);
  c.FillPolygon({{1, 4}, {28, 4}, {34, 7}, {34, 13}, {28, 16}, {1, 16}}, kOliveTone.base);
  c.Bevel(1, 4, 28, 12, kOliveTone.edge, kOliveTone.deep);
  c.FillRect(3, 6, 18, 8, kOliveTone.deep);  // open troop compartment
  // The heads of the troops, at columns 5, 9, 13 and 17, painted over the dark compartment.
  for (int x = 5; x < 20; x += 4) c.FillRect(x, 7, 2, 2, kUniforms[0].helmet);
  c.FillRect(22, 5, 2, 10, kGlassDark);
  return Frame(c);
}

ShpWriterImage AssaultBoat() {
  KitCanvas c(30, 14);
  c.FillPolygon({{1, 3}, {20, 2}, {29, 7}, {20, 12}, {1, 11}}, 81);
  // A second, smaller outline inside the first leaves a rim of the first colour as the boat's
  // side.
  c.FillPolygon({{3, 5}, {19, 4}, {25, 7}, {19, 10}, {3, 9}}, 83);
  for (int x : {7, 12, 17}) c.FillCircle(x, 7, 1, kUniforms[0].helmet);
  c.FillRect(0, 6, 2, 3, kWeapon);  // outboard motor
  return Frame(c);
}

ShpWriterImage LandingBarge() {
  KitCanvas c(46, 26);
  c.FillRect(1, 1, 44, 24, 81);
  c.Bevel(1, 1, 44, 24, 79, 83);
  c.FillRect(6, 5, 32, 16, 82);  // well deck
  for (int x = 8; x < 38; x += 4) c.FillRect(x, 5, 1, 16, 83);
  // The ramp starts at column 38, directly where the well deck ends.
  c.FillRect(38, 3, 6, 20, 80);  // ramp
  for (int y = 5; y < 22; y += 3) c.FillRect(39, y, 4, 1, 82);
  c.FillRect(2, 9, 4, 8, 80);  // wheelhouse
  return Frame(c);
}

ShpWriterImage Motorcycle() {
  KitCanvas c(18, 12);
  c.FillRect(1, 5, 16, 2, kTyre);
  c.FillRect(4, 4, 9, 4, kOliveTone.base);
  c.FillRect(12, 3, 1, 6, kWeapon);  // handlebar
  // The rider goes on after the machine and hides its middle, with the helmet on top of him.
  c.FillRect(6, 3, 4, 6, kUniforms[0].body);
  c.FillCircle(8, 6, 1, kUniforms[0].helmet);
  return Frame(c);
}

ShpWriterImage Bunker() {
  KitCanvas c(30, 30);
  // Sandbags round a concrete box with a firing slit at the front.
  for (int i = 0; i < 28; i += 4) {
    // One pass lays a bag on all four sides: the second rectangle is the first with x and y
    // swapped. The step of 4 with bags 3 long leaves one open pixel between neighbours and puts
    // seven bags on each side.
    for (int j : {0, 26}) {
      c.FillRect(1 + i, 1 + j, 3, 2, 27);
      c.FillRect(1 + j, 1 + i, 2, 3, 27);
    }
  }
  c.FillRect(5, 5, 20, 20, kConcreteTone.base);
  c.Bevel(5, 5, 20, 20, kConcreteTone.edge, kConcreteTone.deep, 2);
  c.FillRect(21, 11, 3, 8, kTyre);
  c.Grain(7, 7, 16, 16, kConcreteTone.base, kConcreteTone.dark, 5, 7);
  return Frame(c);
}

ShpWriterImage Hovercraft() {
  KitCanvas c(44, 26);
  // The full outline is the skirt; the deck painted inside it leaves the skirt visible as a border
  // all round.
  c.FillPolygon({{5, 1}, {38, 1}, {43, 6}, {43, 19}, {38, 24}, {5, 24}, {1, 19}, {1, 6}}, kTrack);
  c.FillPolygon({{7, 4}, {36, 4}, {40, 8}, {40, 17}, {36, 21}, {7, 21}, {4, 17}, {4, 8}},
                kOliveTone.base);
  c.FillRect(20, 7, 12, 11, kOliveTone.light);
  c.FillRect(30, 8, 2, 9, kGlassDark);
  for (int y : {8, 17}) {
    c.FillCircle(8, y, 3, kOliveTone.deep);
    c.Line(5, y, 11, y, kOliveTone.light);
  }
  return Frame(c);
}

ShpWriterImage MissileCarrier() {
  KitCanvas c(34, 22);
  TrackedHull(c, 17, 11, 30, 20, kOliveTone);
  for (int dy : {-3, 3}) {
    c.FillRect(10, 11 + dy - 1, 14, 2, kSteelTone.base);
    c.FillRect(23, 11 + dy - 1, 2, 2, kGlint);
  }
  return Frame(c);
}

// ---------------------------------------------------------------------------------------------
// Aircraft: grey-blue, seen from above; helicopters olive with their rotor disc.

void Fuselage(KitCanvas& c, int cx, int cy, int len, int wid, const Tone& t) {
  // The nose is the last four pixels, running to a point at x1. Aircraft pictures paint their
  // wings first so that the body covers the place where both halves meet.
  const int x0 = cx - len / 2, x1 = cx + len / 2;
  c.FillPolygon({{x0, cy - wid / 2 + 1},
                 {x1 - 4, cy - wid / 2},
                 {x1, cy},
                 {x1 - 4, cy + wid / 2 + 1},
                 {x0, cy + wid / 2}},
                t.base);
  c.Line(x0, cy - wid / 2 + 1, x1 - 4, cy - wid / 2, t.light);
  c.Line(x0, cy + wid / 2, x1 - 4, cy + wid / 2, t.deep);
}

void Wings(KitCanvas& c, int rootX, int cy, int chord, int span, int sweep, const Tone& t) {
  // Each pass draws one half, mirrored by s. The span is measured from tip to tip, and a positive
  // sweep moves the tip back. In FighterBomber the front edge runs from (23, 19) to (15, 3) and
  // (15, 35) with chord 12, span 32 and sweep 8.
  for (int s : {-1, 1}) {
    c.FillPolygon({{rootX + chord, cy},
                   {rootX + chord - sweep, cy + s * span / 2},
                   {rootX - sweep, cy + s * span / 2},
                   {rootX, cy}},
                  t.base);
    c.Line(rootX + chord, cy, rootX + chord - sweep, cy + s * span / 2, t.light);
  }
}

// The given point is near the rear of the engine: the casing runs from x - 1 to x + 4 and the
// propeller stands at x + 5. It belongs on top of the wing, so call it after Wings.
void Engine(KitCanvas& c, int x, int y, const Tone& t) {
  c.FillRect(x - 1, y - 1, 6, 3, t.deep);
  c.FillRect(x + 5, y - 2, 1, 5, kGlassDark);  // propeller
}

ShpWriterImage FighterBomber() {
  KitCanvas c(42, 38);
  const int cx = 21, cy = 19;
  // The main wing and the tailplane come from the same function; only position and size differ.
  Wings(c, cx - 10, cy, 12, 32, 8, kAirTone);
  Wings(c, cx - 19, cy, 5, 14, 3, kAirTone);
  Fuselage(c, cx, cy, 38, 5, kAirTone);
  c.FillRect(cx + 7, cy - 1, 5, 3, kGlassDark);
  c.Pixel(cx + 9, cy - 1, kGlint);
  for (int s : {-1, 1}) c.FillRect(cx - 6, cy + s * 9, 6, 1, kWeapon);  // bombs
  return Frame(c);
}

ShpWriterImage GroundAttack() {
  KitCanvas c(40, 40);
  const int cx = 20, cy = 20;
  Wings(c, cx - 4, cy, 8, 36, 0, kAirTone);
  Wings(c, cx - 17, cy, 4, 14, 0, kAirTone);
  Fuselage(c, cx, cy, 34, 5, kAirTone);
  for (int s : {-1, 1}) Engine(c, cx + 2, cy + s * 8, kAirTone);
  c.FillRect(cx + 8, cy - 1, 4, 3, kGlassDark);
  return Frame(c);
}

ShpWriterImage Bomber() {
  KitCanvas c(50, 56);
  const int cx = 25, cy = 28;
  Wings(c, cx - 4, cy, 10, 54, 2, kAirTone);
  Wings(c, cx - 23, cy, 5, 18, 1, kAirTone);
  Fuselage(c, cx, cy, 48, 7, kAirTone);
  for (int s : {-1, 1}) {
    Engine(c, cx + 3, cy + s * 9, kAirTone);
    // The outer engines sit two pixels further back than the inner ones, as the front edge of the
    // wing is swept.
    Engine(c, cx + 1, cy + s * 18, kAirTone);
  }
  c.FillRect(cx + 17, cy - 2, 4, 5, kGlassDark);
  return Frame(c);
}

ShpWriterImage TransportAircraft() {
  KitCanvas c(50, 54);
  const int cx = 25, cy = 27;
  Wings(c, cx - 2, cy, 9, 52, 0, kAirTone);
  Wings(c, cx - 23, cy, 6, 20, 2, kAirTone);
  Fuselage(c, cx, cy, 46, 9, kAirTone);
  for (int s : {-1, 1}) Engine(c, cx + 4, cy + s * 11, kAirTone);
  c.FillRect(cx + 17, cy - 2, 3, 5, kGlassDark);
  return Frame(c);
}

ShpWriterImage LightAircraft() {
  KitCanvas c(26, 32);
  const int cx = 13, cy = 16;
  Wings(c, cx - 1, cy, 5, 30, 0, kAirTone);
  Wings(c, cx - 11, cy, 3, 10, 0, kAirTone);
  Fuselage(c, cx, cy, 22, 4, kAirTone);
  // A single propeller across the tip of the nose, in place of engines on the wings.
  c.FillRect(cx + 11, cy - 4, 1, 9, kGlassDark);
  c.FillRect(cx + 1, cy - 1, 3, 3, kGlassDark);
  return Frame(c);
}

void Rotor(KitCanvas& c, int cx, int cy, int r, int blades) {
  // A faint disc and the blades.
  for (int a = 0; a < 64; ++a) {
    // 64 dots on a circle of radius 20 lie about two pixels apart, so the rim looks broken and
    // faint. Rounding to the nearest pixel keeps it even; cutting off the fraction would pull it
    // toward the centre.
    const double t = a * 6.283185307 / 64;
    c.Pixel(cx + static_cast<int>(std::lround(r * std::cos(t))),
            cy + static_cast<int>(std::lround(r * std::sin(t))), 80);
  }
  for (int b = 0; b < blades; ++b) {
    // The start angle of 0.4 radians, about 23 degrees, keeps the blades off the line of the body
    // and tail boom, where they would be hard to see.
    const double t = 0.4 + b * 6.283185307 / blades;
    c.Line(cx, cy, cx + static_cast<int>(std::lround(r * std::cos(t))),
           cy + static_cast<int>(std::lround(r * std::sin(t))), kWeapon);
  }
  c.FillCircle(cx, cy, 1, kTrack);
}

ShpWriterImage AttackHelicopter() {
  KitCanvas c(48, 44);
  const int cx = 24, cy = 22;
  c.FillRect(cx - 22, cy - 1, 20, 2, kOliveTone.base);  // tail boom
  c.FillRect(cx - 22, cy - 4, 2, 8, kOliveTone.dark);
  for (int s : {-1, 1}) {
    c.FillRect(cx - 1, cy + s * 3, 3, s * 6, kOliveTone.dark);  // stub wings
    c.FillRect(cx - 2, cy + s * 8 - 1, 6, 2, kWeapon);
  }
  Fuselage(c, cx + 4, cy, 18, 5, kOliveTone);
  c.FillRect(cx + 6, cy - 1, 5, 3, kGlassDark);
  // The rotor comes last because it turns above the body.
  Rotor(c, cx + 1, cy, 20, 4);
  return Frame(c);
}

ShpWriterImage TransportHelicopter() {
  // The size follows from the rotor rather than the body: radius 23 about (28, 25) reaches columns
  // 5 to 51 and rows 2 to 48.
  KitCanvas c(54, 50);
  const int cx = 27, cy = 25;
  c.FillRect(cx - 25, cy - 1, 20, 3, kOliveTone.base);
  c.FillRect(cx - 25, cy - 5, 2, 10, kOliveTone.dark);
  Fuselage(c, cx + 3, cy, 24, 10, kOliveTone);
  c.FillRect(cx + 10, cy - 3, 4, 7, kGlassDark);
  Rotor(c, cx + 1, cy, 23, 5);
  return Frame(c);
}

ShpWriterImage Glider() {
  KitCanvas c(34, 52);
  const int cx = 17, cy = 26;
  Wings(c, cx - 2, cy, 5, 50, 0, kAirTone);
  Wings(c, cx - 15, cy, 3, 12, 0, kAirTone);
  Fuselage(c, cx, cy, 30, 6, kAirTone);
  c.FillRect(cx + 9, cy - 1, 4, 3, kGlassDark);
  return Frame(c);
}

// ---------------------------------------------------------------------------------------------
// Guns: the picture's centre is the axle; trails run back to the left.

constexpr Pivot kGunPivot{50, 30};

// Guns and their crews are drawn on this same canvas, with the axle at (25, 15). The crew places
// in GunCrew are offsets from that point, so a change of size moves both together.
KitCanvas GunCanvas() {
  return KitCanvas(kGunPivot.w, kGunPivot.h);
}

// The common carriage of the towed pieces. barrel counts forward from the axle and trail backward
// from it; a barrel or shield of 0 leaves that part out, while trails, wheels and cradle are
// painted in either case.
void TowedGun(KitCanvas& c, int barrel, int bore, int shield, int trail) {
  const int cx = kGunPivot.cx(), cy = kGunPivot.cy();
  const Tone& t = kOliveTone;
  c.Line(cx, cy - 2, cx - trail, cy - 7, t.deep);
  c.Line(cx, cy - 1, cx - trail, cy - 6, t.base);
  c.Line(cx, cy + 2, cx - trail, cy + 7, t.deep);
  c.Line(cx, cy + 1, cx - trail, cy + 6, t.base);
  // The wheels stand just outside the shield: for a shield of 12 their centres are 7 rows from the
  // axle line. Without a shield the width counts as 10, so they still keep 6 rows away.
  for (int s : {-1, 1})
    c.FillRect(cx - 3, cy + s * (std::max(shield, 10) / 2 + 1) - 1, 6, 3, kTyre);
  if (barrel > 0) {
    // The breech reaches four pixels behind the axle. The muzzle ends one pixel beyond the barrel,
    // so with the longest barrel used here, 21, it ends at column 46 of 50.
    c.FillRect(cx - 4, cy - bore / 2 - 1, barrel + 4, bore, t.deep);
    c.FillRect(cx - 4, cy - bore / 2 - 1, barrel + 4, 1, t.dark);
    c.FillRect(cx + barrel - 2, cy - bore / 2 - 2, 3, bore + 2, t.deep);
  }
  // The shield stands across the barrel and therefore has to be painted after it.
  if (shield > 0) {
    c.FillRect(cx + 1, cy - shield / 2, 2, shield, t.light);
    c.FillRect(cx + 3, cy - shield / 2, 1, shield, t.deep);
  }
  c.FillRect(cx - 5, cy - 2, 5, 4, t.base);  // cradle
}

ShpWriterImage HowitzerGun() {
  KitCanvas c = GunCanvas();
  TowedGun(c, 20, 3, 12, 20);
  return Frame(c);
}

ShpWriterImage FieldGun() {
  KitCanvas c = GunCanvas();
  TowedGun(c, 15, 3, 12, 16);
  return Frame(c);
}

ShpWriterImage AntiTankGun() {
  KitCanvas c = GunCanvas();
  TowedGun(c, 21, 2, 14, 16);
  return Frame(c);
}

ShpWriterImage MortarGun() {
  KitCanvas c = GunCanvas();
  const int cx = kGunPivot.cx(), cy = kGunPivot.cy();
  // A mortar has no wheels or trails, so it skips TowedGun: a round base plate, the tube over it
  // and two legs near the muzzle.
  c.FillCircle(cx - 2, cy, 4, kOliveTone.deep);
  c.FillCircle(cx - 2, cy, 2, kOliveTone.base);
  c.FillRect(cx - 2, cy - 1, 11, 3, kOliveTone.dark);
  c.Line(cx + 6, cy, cx + 3, cy - 5, kWeapon);
  c.Line(cx + 6, cy, cx + 3, cy + 5, kWeapon);
  return Frame(c);
}

ShpWriterImage FlakGun() {
  KitCanvas c = GunCanvas();
  const int cx = kGunPivot.cx(), cy = kGunPivot.cy();
  // Two crossed bars are the outriggers of a mount that can turn all round; the platform covers
  // the crossing.
  c.FillRect(cx - 11, cy - 1, 22, 3, kOliveTone.deep);
  c.FillRect(cx - 1, cy - 11, 3, 22, kOliveTone.deep);
  c.FillCircle(cx, cy, 5, kOliveTone.base);
  c.Circle(cx, cy, 5, kOliveTone.deep);
  c.FillRect(cx, cy - 1, 18, 2, kWeapon);
  return Frame(c);
}

ShpWriterImage TowedRocketLauncher() {
  KitCanvas c = GunCanvas();
  const int cx = kGunPivot.cx(), cy = kGunPivot.cy();
  // Only the trails, wheels and cradle are wanted here. The launcher box then covers the cradle
  // and the inner rows of the wheels.
  TowedGun(c, 0, 0, 0, 16);
  c.FillRect(cx - 6, cy - 6, 16, 12, kOliveTone.base);
  c.Bevel(cx - 6, cy - 6, 16, 12, kOliveTone.edge, kOliveTone.deep);
  // Gives 3 rows of 4 tubes on a step of 3.
  for (int y = cy - 4; y < cy + 5; y += 3) {
    for (int x = cx - 4; x < cx + 8; x += 3) c.FillRect(x, y, 2, 2, kOliveTone.deep);
  }
  return Frame(c);
}

ShpWriterImage MissileLauncherGun() {
  KitCanvas c = GunCanvas();
  const int cx = kGunPivot.cx(), cy = kGunPivot.cy();
  c.FillRect(cx - 8, cy - 8, 16, 16, kOliveTone.base);
  c.Bevel(cx - 8, cy - 8, 16, 16, kOliveTone.edge, kOliveTone.deep);
  for (int dy : {-5, -2, 2, 5}) {
    // The missiles are longer than the mount, which ends at cx + 7, and reach out to the coloured
    // tip at cx + 12.
    c.FillRect(cx - 6, cy + dy, 18, 1, 79);
    c.Pixel(cx + 12, cy + dy, 89);
  }
  return Frame(c);
}

// ---------------------------------------------------------------------------------------------
// Men seen from above: helmet, shoulders and a rifle pointing forward.

void Man(KitCanvas& c, int x, int y, const Uniform& u, int weaponLength = 4) {
  // The order gives the view from above: shoulders, then rifle, then helmet. The helmet hides the
  // first pixel of the rifle, so the usual length of 4 shows three pixels; a length of 0 leaves
  // the man unarmed.
  c.FillRect(x - 1, y - 2, 3, 5, u.body);
  c.Pixel(x - 1, y - 2, u.light);
  c.Pixel(x + 1, y + 2, u.dark);
  if (weaponLength > 0) c.FillRect(x + 1, y + 1, weaponLength, 1, kWeapon);
  c.FillRect(x - 1, y - 1, 3, 3, u.helmet);
  c.Pixel(x, y, u.light);
  c.Pixel(x - 1, y - 1, u.dark);
}

// Up to 13 places of a squad in a loose wedge, the leader in front.
constexpr std::array<KitPoint, 13> kSquadPlaces = {{{8, 0},
                                                    {2, -6},
                                                    {2, 6},
                                                    {-4, -12},
                                                    {-4, 0},
                                                    {-4, 12},
                                                    {-10, -6},
                                                    {-10, 6},
                                                    {14, -8},
                                                    {14, 8},
                                                    {-16, 0},
                                                    {-16, -12},
                                                    {-16, 12}}};

// Foot and mounted pictures share this canvas, so their centre stays at (23, 18) whatever the
// strength of the unit.
constexpr Pivot kSquadPivot{46, 36};

// men must be 1 to 13, the number of places; there is no check here. The places fill in order, so
// a smaller squad is the front part of a larger one.
ShpWriterImage Squad(int men, const Uniform& u) {
  KitCanvas c(kSquadPivot.w, kSquadPivot.h);
  // Centre the men that are there.
  int x0 = 99, x1 = -99, y0 = 99, y1 = -99;
  // Finds the box round the places in use. Three men span x 2 to 8 and y -6 to 6, so dx is 23 - 5
  // = 18 and dy is 18, and the leader stands at column 26.
  for (int i = 0; i < men; ++i) {
    x0 = std::min(x0, kSquadPlaces[static_cast<std::size_t>(i)].x);
    x1 = std::max(x1, kSquadPlaces[static_cast<std::size_t>(i)].x);
    y0 = std::min(y0, kSquadPlaces[static_cast<std::size_t>(i)].y);
    y1 = std::max(y1, kSquadPlaces[static_cast<std::size_t>(i)].y);
  }
  const int dx = kSquadPivot.cx() - (x0 + x1) / 2, dy = kSquadPivot.cy() - (y0 + y1) / 2;
  for (int i = 0; i < men; ++i) {
    const KitPoint p = kSquadPlaces[static_cast<std::size_t>(i)];
    // Moves a man by -1, 0 or 1 so that the wedge looks less regular. The strength is part of the
    // hash, so the shifts can differ between squads but stay the same for a given one.
    const int jx = static_cast<int>(Hash(i, men, 3) % 3) - 1;
    Man(c, p.x + dx + jx, p.y + dy, u);
  }
  return Frame(c);
}

ShpWriterImage AntiTankTeam(const Uniform& u) {
  KitCanvas c(kSquadPivot.w, kSquadPivot.h);
  const int cx = kSquadPivot.cx(), cy = kSquadPivot.cy();
  Man(c, cx + 2, cy - 4, u, 0);
  // Painted after the first man so that the tube lies across him; he gets no rifle, while his
  // companion keeps one.
  c.FillRect(cx - 5, cy - 4, 14, 2, kOliveTone.deep);  // launcher tube on the shoulder
  c.FillRect(cx + 8, cy - 5, 2, 4, kOliveTone.dark);
  Man(c, cx - 3, cy + 5, u);
  return Frame(c);
}

ShpWriterImage MachineGunTeam(const Uniform& u) {
  KitCanvas c(kSquadPivot.w, kSquadPivot.h);
  const int cx = kSquadPivot.cx(), cy = kSquadPivot.cy();
  // The gun and its legs come before the gunner, who lies over its rear end.
  c.FillRect(cx + 2, cy - 1, 11, 2, kWeapon);
  c.Line(cx + 9, cy, cx + 11, cy - 3, kWeapon);
  c.Line(cx + 9, cy, cx + 11, cy + 3, kWeapon);
  Man(c, cx, cy, u, 0);
  Man(c, cx - 2, cy - 7, u);
  Man(c, cx - 5, cy + 6, u);
  return Frame(c);
}

// Body, head and tail span x - 7 to x + 7; the rider is painted last, on the horse's back.
void Horse(KitCanvas& c, int x, int y, const Uniform& u) {
  c.FillRect(x - 5, y - 2, 10, 4, kHorse);
  c.FillRect(x + 5, y - 1, 3, 2, kHorse);
  c.Pixel(x + 7, y - 1, kHorseDark);
  c.FillRect(x - 7, y, 2, 1, kHorseDark);  // tail
  c.FillRect(x - 2, y - 2, 3, 4, u.body);
  c.FillRect(x - 1, y - 1, 2, 2, u.helmet);
}

ShpWriterImage CavalryTroop(int horses, const Uniform& u) {
  KitCanvas c(kSquadPivot.w, kSquadPivot.h);
  constexpr KitPoint kPlaces[] = {{6, -5}, {6, 5}, {-8, -9}, {-8, 0}, {-8, 9}, {18, 0}};
  int y0 = 99, y1 = -99, x0 = 99, x1 = -99;
  // horses may be at most 6, the length of the table, and is not checked. As in Squad, the box of
  // the used places is centred: two horses span y -5 to 5 at x 6, so both stand in column 23.
  for (int i = 0; i < horses; ++i) {
    x0 = std::min(x0, kPlaces[i].x);
    x1 = std::max(x1, kPlaces[i].x);
    y0 = std::min(y0, kPlaces[i].y);
    y1 = std::max(y1, kPlaces[i].y);
  }
  const int dx = kSquadPivot.cx() - (x0 + x1) / 2, dy = kSquadPivot.cy() - (y0 + y1) / 2;
  for (int i = 0; i < horses; ++i) Horse(c, kPlaces[i].x + dx, kPlaces[i].y + dy, u);
  return Frame(c);
}

// A crew of `men` round a gun whose axle is the picture's centre.
ShpWriterImage GunCrew(int men, const Uniform& u) {
  KitCanvas c = GunCanvas();
  constexpr KitPoint kPlaces[] = {{-9, -9}, {-9, 9}, {-17, -4}, {-17, 5}, {-4, -13}, {-4, 13}};
  const int cx = kGunPivot.cx(), cy = kGunPivot.cy();
  // The limit of 6 protects the table of places. The men are not centred as a squad is, because
  // they have to stay behind the axle; they carry no rifles.
  for (int i = 0; i < men && i < 6; ++i) Man(c, cx + kPlaces[i].x, cy + kPlaces[i].y, u, 0);
  return Frame(c);
}

// ---------------------------------------------------------------------------------------------
// Markers, drawn plainly at the hex's stack position.

// Digits 3 x 5 for the numbered markers.
constexpr std::array<const char*, 10> kDigits = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001010010", "111101111101111", "111101111001111"};

// d must be 0 to 9. The characters run row by row, so character 7 is the middle column of the
// middle row.
void Digit(KitCanvas& c, int x, int y, int d, int colour) {
  for (int i = 0; i < 15; ++i) {
    if (kDigits[static_cast<std::size_t>(d)][i] == '1') c.Pixel(x + i % 3, y + i / 3, colour);
  }
}

// A pennant on a pole with the number n (1..10).
ShpWriterImage NumberedMarker(int n) {
  KitCanvas c(20, 24);
  c.FillRect(3, 2, 1, 21, kBlack);
  c.FillRect(4, 2, 14, 10, kInkAmber);
  c.FrameRect(4, 2, 14, 10, kBlack);
  // Ten is the only number with two digits, so its digits are written out directly and set apart;
  // a single digit stands near the middle of the pennant.
  if (n >= 10) {
    Digit(c, 6, 5, 1, kBlack);
    Digit(c, 11, 5, 0, kBlack);
  } else {
    Digit(c, 9, 5, n, kBlack);
  }
  c.FillRect(2, 22, 3, 2, kBlack);
  return Frame(c);
}

ShpWriterImage TargetMarker(int ring, int cross) {
  KitCanvas c(25, 25);
  // Two circles of neighbouring radius make a ring two pixels thick. The arms of the cross pass
  // over it but stop at 8 and start again at 16, which keeps the centre open.
  c.Circle(12, 12, 10, ring);
  c.Circle(12, 12, 9, ring);
  c.FillRect(12, 0, 1, 9, cross);
  c.FillRect(12, 16, 1, 9, cross);
  c.FillRect(0, 12, 9, 1, cross);
  c.FillRect(16, 12, 9, 1, cross);
  return Frame(c);
}

ShpWriterImage LandingMarker() {
  KitCanvas c(25, 25);
  c.FillPolygon({{12, 1}, {24, 23}, {0, 23}}, kWhite);
  c.FillPolygon({{12, 6}, {19, 20}, {5, 20}}, kInkRed);
  return Frame(c);
}

ShpWriterImage ObservationMarker() {
  KitCanvas c(21, 15);
  c.FillCircle(5, 7, 4, kBlack);
  c.FillCircle(15, 7, 4, kBlack);
  c.FillCircle(5, 7, 2, 101);
  c.FillCircle(15, 7, 2, 101);
  c.FillRect(8, 6, 4, 2, kBlack);
  return Frame(c);
}

ShpWriterImage RallyMarker() {
  KitCanvas c(18, 24);
  c.FillRect(3, 2, 1, 21, kBlack);
  c.FillPolygon({{4, 2}, {17, 7}, {4, 12}}, kInkGreen);
  return Frame(c);
}

// The canvas holds size + 2 pixels on each side of the centre, exactly what the loops cover, so
// the thrown-out earth fits without being cut.
ShpWriterImage Crater(int size, unsigned seed) {
  KitCanvas c(2 * size + 5, 2 * size + 5);
  const int cx = size + 2, cy = size + 2;
  for (int y = -size - 2; y <= size + 2; ++y) {
    for (int x = -size - 2; x <= size + 2; ++x) {
      // Adds 0, 0.5 or 1 to the distance to roughen the edges. For size 9 the dark floor reaches
      // to 5.4, the wall to 9 and loose earth to 10.5. The colour choices use other seeds, so they
      // do not repeat the pattern of this roughness.
      const double d = std::sqrt(x * x + y * y) + (Hash(x, y, seed) % 3) * 0.5;
      if (d <= size * 0.6) {
        c.Pixel(cx + x, cy + y, 49);
      } else if (d <= size) {
        c.Pixel(cx + x, cy + y, (Hash(x, y, seed + 1) % 2) ? 43 : 46);
      } else if (d <= size + 1.5 && Hash(x, y, seed + 2) % 2 == 0) {
        c.Pixel(cx + x, cy + y, 33);
      }
    }
  }
  return Frame(c);
}

ShpWriterImage Rubble(int size, bool stone, unsigned seed, bool burning) {
  KitCanvas c(2 * size + 3, 2 * size + 3);
  const int lo = stone ? 78 : 34, mid = stone ? 80 : 41, dark = stone ? 82 : 47;
  // The second argument of Hash separates the draws for x, y and kind of one piece. Positions run
  // from 0 to 2 * size and a piece is at most 3 wide, so the last column of the canvas is just
  // reached. The middle colour is the one that gets the wider pieces.
  for (int i = 0; i < size * size; ++i) {
    const int x = static_cast<int>(Hash(i, 1, seed) % static_cast<unsigned>(2 * size + 1));
    const int y = static_cast<int>(Hash(i, 2, seed) % static_cast<unsigned>(2 * size + 1));
    const int k = static_cast<int>(Hash(i, 3, seed) % 3);
    c.FillRect(x, y, 2 + k % 2, 2, k == 0 ? lo : (k == 1 ? mid : dark));
  }
  if (burning) {
    for (int i = 0; i < size; ++i) {
      // Flames start one pixel inside the heap and get one of the four colours 240 to 243, with a
      // bright pixel at the corner.
      const int x = static_cast<int>(Hash(i, 4, seed) % static_cast<unsigned>(2 * size - 1)) + 1;
      const int y = static_cast<int>(Hash(i, 5, seed) % static_cast<unsigned>(2 * size - 1)) + 1;
      c.FillRect(x, y, 2, 3, 240 + static_cast<int>(Hash(i, 6, seed) % 4));
      c.Pixel(x, y, kInkAmber);
    }
  }
  return Frame(c);
}

ShpWriterImage DragonsTeeth(int rows, unsigned seed) {
  KitCanvas c(30, 30);
  for (int r = 0; r < rows; ++r) {
    for (int i = 0; i < 5; ++i) {
      const int x = 3 + i * 6 + static_cast<int>(Hash(i, r, seed) % 2);
      // Every second tooth stands three rows lower, so a row becomes a zigzag; rows are eight
      // apart.
      const int y = 6 + r * 8 + (i % 2) * 3;
      c.FillPolygon({{x, y - 3}, {x + 3, y + 2}, {x - 3, y + 2}}, 80);
      c.Pixel(x, y - 2, 78);
    }
  }
  return Frame(c);
}

// stage runs from 0 to 3 and adds one sign and two mines at each step. At stage 3 the last sign
// ends at column 29, so a higher stage would not fit the canvas.
ShpWriterImage Minefield(int stage) {
  KitCanvas c(30, 24);
  // Warning signs on posts and a few mines.
  for (int i = 0; i <= stage; ++i) {
    const int x = 3 + i * 7;
    c.FillRect(x + 2, 5, 1, 8, kBlack);
    c.FillPolygon({{x + 2, 0}, {x + 5, 5}, {x - 1, 5}}, kInkRed);
    c.Pixel(x + 2, 3, kWhite);
  }
  for (int i = 0; i < 2 + stage * 2; ++i) {
    const int x = 2 + static_cast<int>(Hash(i, stage, 9) % 26);
    const int y = 15 + static_cast<int>(Hash(i, stage, 10) % 8);
    c.FillRect(x, y, 2, 2, 82);
  }
  return Frame(c);
}

ShpWriterImage Emplacement(bool foot, unsigned seed) {
  KitCanvas c(foot ? 22 : 40, foot ? 16 : 30);
  const int w = c.width(), h = c.height();
  // A ring of earth or sandbags, open at the back.
  for (int i = 0; i < 2 * (w + h); ++i) {
    // Walks the ellipse in more steps than it has pixels along its line, 140 steps for the large
    // one, so the bags overlap without holes. Their colour hangs on the position, so a pixel hit
    // twice gets the same choice.
    const double t = i * 6.283185307 / (2 * (w + h));
    // Skips the part within about 45 degrees of straight left, which is the rear, since the
    // pictures face right.
    if (std::cos(t) < -0.7) continue;
    const int x = w / 2 + static_cast<int>(std::lround((w / 2 - 2) * std::cos(t)));
    const int y = h / 2 + static_cast<int>(std::lround((h / 2 - 2) * std::sin(t)));
    c.FillRect(x - 1, y - 1, 3, 2, (Hash(x, y, seed) % 3 == 0) ? 33 : 27);
  }
  return Frame(c);
}

ShpWriterImage BurningWreck(unsigned seed) {
  KitCanvas c(40, 26);
  TrackedHull(c, 20, 13, 34, 20, kSteelTone);
  // The hull is the same in every wreck; the seed only moves the embers, which stay within columns
  // 10 to 29 and rows 7 to 18.
  for (int i = 0; i < 24; ++i) {
    const int x = 10 + static_cast<int>(Hash(i, 1, seed) % 20);
    const int y = 7 + static_cast<int>(Hash(i, 2, seed) % 12);
    c.Pixel(x, y, 240 + static_cast<int>(Hash(i, 3, seed) % 4));
  }
  c.FillCircle(20, 13, 3, kInkAmber);
  c.FillCircle(20, 13, 1, kWhite);
  return Frame(c);
}

ShpWriterImage SmokeTrail() {
  KitCanvas c(40, 14);
  // From left to right the puffs grow from radius 2 to 4 while the colour steps down from 9 to 6,
  // and they lead to the burning spot at the right end.
  for (int i = 0; i < 8; ++i) c.FillCircle(4 + i * 4, 7, 2 + i / 3, 9 - i / 2);
  c.FillCircle(36, 7, 3, 241);
  return Frame(c);
}

ShpWriterImage DamageMarker() {
  KitCanvas c(13, 13);
  c.Line(1, 1, 11, 11, kBlack);
  c.Line(1, 11, 11, 1, kBlack);
  // The red cross is shifted against the black one, which leaves a dark edge that keeps it
  // readable on bright ground.
  c.Line(2, 1, 11, 10, kInkRed);
  c.Line(1, 10, 10, 1, kInkRed);
  return Frame(c);
}

ShpWriterImage Sinking() {
  KitCanvas c(30, 14);
  // Uses the outline of the assault boat in a single colour, with lines in colour 101 across it.
  c.FillPolygon({{1, 3}, {20, 2}, {29, 7}, {20, 12}, {1, 11}}, 82);
  for (int x = 2; x < 28; x += 3) c.Pixel(x, 7, 101);
  c.Line(0, 1, 29, 13, 101);
  return Frame(c);
}

ShpWriterImage Wire() {
  KitCanvas c(36, 16);
  for (int x = 2; x < 34; x += 8) c.FillRect(x, 4, 2, 8, 46);
  for (int x = 0; x < 36; ++x) {
    // Two waves a quarter turn apart cross each other like coiled wire. A turn takes about 7
    // pixels, and the height of 3 round row 8 stays within the posts.
    c.Pixel(x, 8 + static_cast<int>(std::lround(3 * std::sin(x * 0.9))), 81);
    c.Pixel(x, 8 + static_cast<int>(std::lround(3 * std::cos(x * 0.9))), 80);
  }
  return Frame(c);
}

ShpWriterImage Parachute(unsigned seed) {
  KitCanvas c(26, 26);
  c.FillCircle(13, 13, 11, 78);
  for (int i = 0; i < 8; ++i) {
    // Eight seams at 45 degrees, turned by 0, 0.2 or 0.4 radians. Only seed % 3 counts, so there
    // are three different canopies.
    const double t = i * 0.785398 + (seed % 3) * 0.2;
    c.Line(13, 13, 13 + static_cast<int>(std::lround(11 * std::cos(t))),
           13 + static_cast<int>(std::lround(11 * std::sin(t))), 80);
  }
  c.Circle(13, 13, 11, 81);
  c.FillCircle(13, 13, 2, 82);
  return Frame(c);
}

// ---------------------------------------------------------------------------------------------
// Explosions: runs of frames that grow and fade. Fire colours may shimmer with the cycled
// orange range.

enum class Blast { kSmoke, kSmallArms, kShell, kBigShell, kFlame, kNapalm };

// Draws one moment of an explosion. The seed fixes its shape for the whole run, and step changes
// size, heat and decay.
ShpWriterImage BlastFrame(Blast kind, int step, int steps, int radius, unsigned seed) {
  const int size = 2 * radius + 5;
  KitCanvas c(size, size);
  const int cx = size / 2, cy = size / 2;
  // steps has to be at least 2, or this divides by zero.
  const double t = static_cast<double>(step) / (steps - 1);  // 0 .. 1
  // Smoke swells until the last frame. The other kinds reach full size when t passes 0.58, which
  // is step 8 of 14, close to where the fading begins.
  const double grow = kind == Blast::kSmoke ? 0.3 + 0.7 * t : std::min(1.0, 0.25 + 1.3 * t);
  // The lower limit keeps the first frame visible: radius 5 would start at 1.25. It also keeps the
  // later division by r away from zero.
  const double r = std::max(1.5, radius * grow);
  // The share of pixels dropped as it dies away; the last frame keeps a few wisps.
  const double fade = t < 0.55 ? 0.0 : 0.9 * (t - 0.55) / 0.45;
  for (int y = -radius - 2; y <= radius + 2; ++y) {
    for (int x = -radius - 2; x <= radius + 2; ++x) {
      // Scales the edge by 0.8 to about 1.15 in blocks of pixels. The step is not part of this
      // hash, so the ragged outline grows with the blast and does not jump between frames.
      const double wobble = 0.8 + 0.35 * ((Hash(x / 3, y / 3, seed) % 100) / 100.0);
      // Dividing y by 0.6 makes napalm flatter, its height about 60 percent of its width.
      const double stretch = kind == Blast::kNapalm ? 0.6 : 1.0;
      const double d = std::sqrt(x * x + (y / stretch) * (y / stretch)) / (r * wobble);
      if (d > 1.0) continue;
      // The step is part of this seed, so other pixels drop out in each frame. At the end fade is
      // 0.9 and about one pixel in ten remains.
      if ((Hash(x, y, seed + static_cast<unsigned>(step)) % 100) < fade * 100) continue;
      int colour;
      if (kind == Blast::kSmoke) {
        colour = d < 0.5 ? 9 : (d < 0.8 ? 8 : 7);
        if (t > 0.7) colour -= 1;
      } else if (kind == Blast::kSmallArms) {
        colour = d < 0.4 && t < 0.3 ? kInkAmber : (d < 0.7 ? 28 : 33);
      } else {
        // Hot at first, then fire, then smoke from the centre out.
        const double heat = (1.0 - d) * (1.0 - t) * (kind == Blast::kFlame ? 1.6 : 2.0);
        // The centre has a heat of 2.0 at the start and falls below 1.1 after step 5 of a run of
        // 14, so the white core lasts six frames. Flame and napalm are kept from turning white and
        // start with amber.
        if (heat > 1.1 && kind != Blast::kFlame && kind != Blast::kNapalm) {
          colour = kWhite;
        } else if (heat > 0.8) {
          colour = kInkAmber;
        } else if (heat > 0.45) {
          colour = 241 + static_cast<int>(Hash(x, y, seed) % 2);
        } else if (heat > 0.25) {
          // Gives 241 or 243, while the hotter band above uses 241 or 242.
          colour = 240 + 2 * static_cast<int>(Hash(x, y, seed + 1) % 2) + 1;
        } else if (t < 0.4) {
          colour = 89;
        } else {
          colour = (Hash(x, y, seed + 2) % 2) ? 5 : 4;
        }
      }
      c.Pixel(cx + x, cy + y, colour);
    }
  }
  return Frame(c);
}

// The 14 frames are steps 0 to 13, so the last one has t exactly 1.
Sheet BlastRun(Blast kind, int radius, unsigned seed) {
  Sheet run;
  for (int i = 0; i < 14; ++i) run.push_back(BlastFrame(kind, i, 14, radius, seed));
  return run;
}

// The cluster run: 30 frames of small bursts going off one after another round the centre.
Sheet ClusterRun() {
  Sheet run;
  constexpr int kRadius = 24;
  constexpr int kFrames = 31;
  for (int f = 0; f < kFrames; ++f) {
    const int size = 2 * kRadius + 5;
    KitCanvas c(size, size);
    for (int b = 0; b < 10; ++b) {
      // The ten bursts start at frames 0, 2, 4, 7, 9, 12, 14, 17, 19 and 22 and last nine frames
      // each. The last one ends at frame 30, so the frame count of 31 depends on these numbers.
      const int start = b * 22 / 9;
      const int age = f - start;
      if (age < 0 || age >= 9) continue;
      // The hash takes the burst and not the frame, so a burst stays in place. Its centre lies 16
      // pixels at most from the middle, and with the largest radius of 6 it stays on the canvas.
      const int bx = size / 2 + static_cast<int>(Hash(b, 1, 64) % 33) - 16;
      const int by = size / 2 + static_cast<int>(Hash(b, 2, 64) % 33) - 16;
      const int r = 2 + std::min(age, 4);
      // White for two frames, amber for two, fire for two, then smoke, from which about a third of
      // the pixels is dropped anew in each frame.
      const int colour = age < 2 ? kWhite : (age < 4 ? kInkAmber : (age < 6 ? 242 : 5));
      for (int y = -r; y <= r; ++y) {
        for (int x = -r; x <= r; ++x) {
          if (x * x + y * y > r * r) continue;
          if (age >= 6 && Hash(x, y, static_cast<unsigned>(f)) % 3 == 0) continue;
          c.Pixel(bx + x, by + y, colour);
        }
      }
    }
    run.push_back(Frame(c));
  }
  return run;
}

// ---------------------------------------------------------------------------------------------
// The files.

Sheet VehicleFile() {
  Sheet s;
  // Pairs of hull and turret: the hull at an odd frame, its turret at the next even one, from 1
  // and 2 up to 17 and 18. The position in the list is the frame number, so an insertion shifts
  // everything after it.
  PlaceFrames(
      s, 1,
      {TankHull(34, 20), TurretFrame(7, 6, 16, 2), TankHull(38, 22), TurretFrame(9, 7, 22, 2, true),
       TankHull(28, 16), TurretFrame(5, 4, 10, 1), TankHull(40, 24), TurretFrame(10, 8, 22, 3),
       TankHull(36, 20), FightingVehicleTurret(), WheeledHullFrame(30, 16, 2),
       TurretFrame(5, 4, 9, 1), TankHull(34, 20), FlakTurret(), TankHull(38, 22),
       TurretFrame(10, 8, 22, 3, true), WheeledHullFrame(34, 18, 4), TurretFrame(4, 4, 9, 1)});
  // Continues directly after the pairs with frames 19 to 32, pictures that have no turret frame of
  // their own.
  PlaceFrames(
      s, 19,
      {TrackedCarrier(), Truck(34, 14, false), UtilityVehicle(), WheeledHullFrame(34, 18, 4),
       TankDestroyer(), HalfTrack(), Truck(42, 16, false), Truck(36, 14, true), AssaultBoat(),
       LandingBarge(), Motorcycle(), Bunker(), Hovercraft(), MissileCarrier()});
  return s;
}

Sheet GunFile() {
  Sheet s;
  PlaceFrames(s, 1,
              {HowitzerGun(), FieldGun(), AntiTankGun(), MortarGun(), FlakGun(),
               TowedRocketLauncher(), MissileLauncherGun()});
  return s;
}

Sheet AircraftFile() {
  Sheet s;
  PlaceFrames(s, 1,
              {FighterBomber(), GroundAttack(), Bomber(), TransportAircraft(), LightAircraft(),
               AttackHelicopter(), TransportHelicopter(), Glider()});
  return s;
}

// Puts the picture at the three frames of a group (only the middle one is drawn for units).
void PlaceGroup(Sheet& s, int id, const ShpWriterImage& picture) {
  PlaceFrames(s, id, {picture, picture, picture});
}

Sheet FootFile(const Uniform& u) {
  Sheet s;
  // Indexed by the number of men: the offset is 3 * (13 - men), so 13 men are at frame 0, 10 men
  // at 9 and a single man at 36. Entry 0 just fills the place before one man.
  constexpr int kOffsetByMen[] = {0, 36, 33, 30, 27, 24, 21, 18, 15, 12, 9, 6, 3, 0};
  for (int men = 1; men <= 13; ++men) PlaceGroup(s, kOffsetByMen[men], Squad(men, u));
  PlaceGroup(s, 42, AntiTankTeam(u));
  PlaceGroup(s, 51, CavalryTroop(6, u));
  PlaceGroup(s, 54, CavalryTroop(4, u));
  PlaceGroup(s, 57, CavalryTroop(2, u));
  PlaceGroup(s, 60, MachineGunTeam(u));
  return s;
}

Sheet CrewFile(const Uniform& u) {
  Sheet s;
  // Fewer men mean a later group, as in the foot files: 6, 4, 2 and 1 men start at frames 0, 3, 6
  // and 9.
  PlaceGroup(s, 0, GunCrew(6, u));
  PlaceGroup(s, 3, GunCrew(4, u));
  PlaceGroup(s, 6, GunCrew(2, u));
  PlaceGroup(s, 9, GunCrew(1, u));
  return s;
}

Sheet MarkerFile14() {
  Sheet s;
  // Craters and rubble by damage stage (0..20), dragon's teeth, minefields, emplacements.
  for (int i = 0; i <= 20; ++i) {
    // Every fifth stage is a heap of rubble, at 4, 9, 14 and 19, with stone in the last two; the
    // others are craters growing from size 3 to 9.
    PlaceFrames(s, i,
                {i % 5 == 4 ? Rubble(6 + i / 4, i >= 10, static_cast<unsigned>(i), false)
                            : Crater(3 + i / 3, static_cast<unsigned>(i))});
  }
  PlaceFrames(s, 21,
              {DragonsTeeth(1, 1), DragonsTeeth(1, 2), DragonsTeeth(3, 3), DragonsTeeth(3, 4),
               DragonsTeeth(3, 5)});
  PlaceFrames(s, 26, {Minefield(0), Minefield(1), Minefield(2), Minefield(3), Minefield(3)});
  PlaceFrames(s, 30,
              {Emplacement(false, 1), Emplacement(false, 2), Emplacement(false, 3),
               Emplacement(false, 4), Emplacement(false, 5), Emplacement(false, 6)});
  // Building rubble (wooden 48.., stone 56..), burning from 52 and 60.
  for (int i = 0; i < 4; ++i) {
    // Heaps that do not burn grow with i from 8 to 11, while burning ones keep size 11. The
    // separate seed ranges give each frame its own arrangement.
    PlaceFrames(s, 48 + i, {Rubble(8 + i, false, 40u + static_cast<unsigned>(i), false)});
    PlaceFrames(s, 52 + i, {Rubble(11, false, 50u + static_cast<unsigned>(i), true)});
    PlaceFrames(s, 56 + i, {Rubble(8 + i, true, 60u + static_cast<unsigned>(i), false)});
    PlaceFrames(s, 60 + i, {Rubble(11, true, 70u + static_cast<unsigned>(i), true)});
  }
  // Foot emplacements take frames 64 to 66 and the wrecks 67 to 71, which differ only in their
  // embers.
  PlaceFrames(s, 64,
              {Emplacement(true, 6), Emplacement(true, 7), Emplacement(true, 8), BurningWreck(1),
               BurningWreck(2), BurningWreck(3), BurningWreck(4), BurningWreck(5)});
  PlaceFrames(s, 80, {SmokeTrail(), SmokeTrail(), SmokeTrail()});
  PlaceFrames(s, 83, {DamageMarker(), DamageMarker(), DamageMarker()});
  PlaceFrames(s, 90, {Sinking(), Wire(), Sinking(), Sinking(), Sinking(), Wire(), Wire(), Wire()});
  return s;
}

Sheet MarkerFile18() {
  Sheet s;
  PlaceFrames(s, 0,
              {TargetMarker(kInkRed, kInkRed), TargetMarker(kInkRed, kInkRed),
               TargetMarker(kInkRed, kInkRed), TargetMarker(kWhite, kGreyLight),
               TargetMarker(kWhite, kGreyLight)});
  // The priority markers are drawn with facing 0, one frame on: marker k (1805 + k) shows
  // the number k + 1 at frame 6 + k. Frame 5 repeats the first.
  PlaceFrames(s, 5, {NumberedMarker(1)});
  // Number 1 lands at frame 6 and number 10 at frame 15, directly before the markers placed from
  // 16.
  for (int k = 0; k < 10; ++k) PlaceFrames(s, 6 + k, {NumberedMarker(k + 1)});
  PlaceFrames(s, 16,
              {LandingMarker(), ObservationMarker(), RallyMarker(), RallyMarker(), RallyMarker()});
  return s;
}

Sheet ParachuteFile() {
  Sheet s;
  // The five frames need only three seeds, since Parachute repeats after three.
  PlaceFrames(s, 29, {Parachute(0), Parachute(1), Parachute(2), Parachute(0), Parachute(1)});
  return s;
}

Sheet ExplosionFile15() {
  Sheet s;
  // A run has 14 frames, but several start 13 after the one before. Frames 13, 26, 61 and 74 are
  // thus placed twice, as the end of one run and the start of the next, so keep the calls in this
  // order.
  PlaceFrames(s, 0, BlastRun(Blast::kSmoke, 18, 1));
  PlaceFrames(s, 13, BlastRun(Blast::kShell, 11, 2));
  PlaceFrames(s, 26, BlastRun(Blast::kBigShell, 21, 3));
  PlaceFrames(s, 48, BlastRun(Blast::kShell, 15, 4));
  PlaceFrames(s, 61, BlastRun(Blast::kSmallArms, 5, 5));
  PlaceFrames(s, 74, BlastRun(Blast::kFlame, 15, 6));
  return s;
}

Sheet ExplosionFile64() {
  Sheet s;
  PlaceFrames(s, 0, BlastRun(Blast::kNapalm, 24, 7));
  // The napalm run ends at frame 13 and the cluster run takes frames 15 to 45.
  PlaceFrames(s, 15, ClusterRun());
  return s;
}

// Flags by flag code (0..132), the kit's flag designs: objective flags on a pole (files 95 and
// 96, codes from 100 in 96) and the smaller unit tags (97 and 98).
ShpWriterImage FlagFrame(int code, bool big) {
  // The pole is higher than the flag, and the canvas three columns wider: two for the pole on the
  // left, one left empty on the right.
  const int fw = big ? 18 : 12, fh = big ? 12 : 8, pole = big ? 26 : 16;
  KitCanvas c(fw + 3, pole);
  c.FillRect(1, 0, 1, pole, kBlack);
  c.FillRect(0, pole - 1, 3, 1, kBlack);
  DrawKitFlag(c, 2, 1, fw, fh, code);
  return Frame(c);
}

// Flag codes first .. first + count - 1 at frames 0 .. count - 1, and two more frames for the
// facing offsets of the last ones.
Sheet FlagFile(int first, int count, bool big) {
  // count must be at least 1. Frames are appended, so the frame is the code minus first: code 105
  // is frame 5 in a file that starts at 100. The sheet ends up with count + 2 frames.
  Sheet s;
  for (int i = 0; i < count; ++i) s.push_back(FlagFrame(first + i, big));
  for (int i = 0; i < 2; ++i) s.push_back(FlagFrame(first + count - 1, big));
  return s;
}

// "anim0000.shp": 0 shell, 1 tracer, 2 missile, flying right.
Sheet ProjectileFile() {
  // The order of the blocks gives the frame numbers. Each block has a canvas cut to its
  // projectile, with the glowing tail on the left.
  Sheet s;
  {
    KitCanvas c(9, 3);
    c.FillRect(0, 1, 4, 1, 243);
    c.FillRect(4, 1, 2, 1, kInkAmber);
    c.FillRect(6, 0, 3, 3, kWhite);
    s.push_back(Frame(c));
  }
  {
    KitCanvas c(12, 1);
    c.FillRect(0, 0, 8, 1, kInkRed);
    c.FillRect(8, 0, 4, 1, kInkAmber);
    s.push_back(Frame(c));
  }
  {
    KitCanvas c(16, 7);
    c.FillRect(0, 3, 4, 1, kInkAmber);
    c.FillRect(1, 2, 2, 3, 241);
    c.FillRect(4, 2, 10, 3, 80);
    c.FillRect(14, 3, 2, 1, 82);
    c.FillRect(5, 0, 3, 7, 81);
    c.Pixel(8, 2, kGlint);
    s.push_back(Frame(c));
  }
  return s;
}

// Holds the function and not the finished sheet, so the table can be read for its numbers without
// drawing anything.
struct IconFile {
  int number;
  std::function<Sheet()> make;
};

std::vector<IconFile> IconFiles() {
  std::vector<IconFile> files = {
      {0, VehicleFile},
      {2, GunFile},
      {7, AircraftFile},
      {14, MarkerFile14},
      {15, ExplosionFile15},
      {18, MarkerFile18},
      {21, ParachuteFile},
      {64, ExplosionFile64},
      // The objective flag file 95 also serves the panels as the sheet of all 133 flags.
      {95, [] { return FlagFile(0, 133, true); }},
      {96, [] { return FlagFile(100, 33, true); }},
      {97, [] { return FlagFile(0, 100, false); }},
      {98, [] { return FlagFile(100, 33, false); }},
  };
  constexpr int kFootFiles[] = {10, 11, 12, 13, 55};
  constexpr int kCrewFiles[] = {28, 29, 30, 31, 56};
  // Both number lists need one entry for each uniform set. Set 0 goes to files 10 and 28, set 4 to
  // 55 and 56.
  for (std::size_t h = 0; h < kUniforms.size(); ++h) {
    // The lambdas run after this loop has ended, so they keep a copy of the uniform; a reference
    // to this local would dangle.
    const Uniform u = kUniforms[h];
    files.push_back({kFootFiles[h], [u] { return FootFile(u); }});
    files.push_back({kCrewFiles[h], [u] { return CrewFile(u); }});
  }
  // The uniform files were appended at the end; sorting brings files 55 and 56 between 31 and 64,
  // so numbers and writing order ascend.
  std::sort(files.begin(), files.end(),
            [](const IconFile& a, const IconFile& b) { return a.number < b.number; });
  return files;
}

}  // namespace

// Returns the numbers in ascending order. The projectile file has a name of its own and is not
// among them.
std::vector<int> KitIconFileNumbers() {
  std::vector<int> numbers;
  for (const IconFile& f : IconFiles()) numbers.push_back(f.number);
  return numbers;
}

// Stops at the first sheet that cannot be written and returns false; files written before that
// stay in the folder.
bool WriteKitUnitIcons(const std::filesystem::path& installFolder, std::string* error) {
  for (const IconFile& f : IconFiles()) {
    char name[32];
    // Pads the number to four digits: 7 becomes icon0007.shp.
    std::snprintf(name, sizeof name, "icon%4.4d.shp", f.number);
    // Sheets are drawn one at a time, just before writing, so only one has to be held in memory.
    Sheet sheet = f.make();
    // Every file starts with a frame 0, even where only later frames are drawn.
    if (sheet.empty()) sheet.push_back(KitEmptyFrame());
    if (!WriteKitSheet(installFolder, name, sheet, error)) return false;
  }
  return WriteKitSheet(installFolder, "anim0000.shp", ProjectileFile(), error);
}
