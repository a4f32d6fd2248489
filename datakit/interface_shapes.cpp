#include "datakit/interface_shapes.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "datakit/kit_canvas.hpp"
#include "datakit/palette_file.hpp"

namespace {

using sprites::ShpWriterImage;
using namespace kit_colour;

int PaletteColour(int r, int g, int b) {
  return sprites::MatchPaletteColour(KitPalette(), r, g, b, true);
}

// The mouse sheet: 0 arrow, 1 hourglass, 2 gunsight (the system cursors stand in for them, but
// the sheet carries the same pictures).
std::vector<ShpWriterImage> MouseSheet() {
  std::vector<ShpWriterImage> frames;
  {
    KitCanvas c(12, 19);
    c.FillPolygon({{0, 0}, {0, 16}, {4, 12}, {7, 18}, {9, 17}, {6, 11}, {11, 11}}, kBlack);
    c.FillPolygon({{1, 2}, {1, 14}, {4, 10}, {7, 16}, {8, 16}, {5, 10}, {9, 10}}, kWhite);
    frames.push_back(KitFrame(c.Image()));
  }
  {
    KitCanvas c(13, 19);
    c.FillRect(0, 0, 13, 2, kBlack);
    c.FillRect(0, 17, 13, 2, kBlack);
    c.FillPolygon({{1, 2}, {12, 2}, {7, 9}, {7, 10}, {12, 17}, {1, 17}, {6, 10}, {6, 9}}, kBlack);
    c.FillPolygon({{3, 3}, {10, 3}, {6, 8}}, kInkAmber);
    c.FillPolygon({{6, 12}, {10, 16}, {3, 16}}, kInkAmber);
    frames.push_back(KitFrame(c.Image()));
  }
  {
    KitCanvas c(21, 21);
    c.Circle(10, 10, 7, kInkRed);
    c.FillRect(10, 0, 1, 8, kInkRed);
    c.FillRect(10, 13, 1, 8, kInkRed);
    c.FillRect(0, 10, 8, 1, kInkRed);
    c.FillRect(13, 10, 8, 1, kInkRed);
    frames.push_back(KitFrame(c.Image()));
  }
  return frames;
}

// Groups of five blank faces, one group per size, at frames 0, 5, 10 ...
std::vector<ShpWriterImage> FaceGroups(std::initializer_list<std::pair<int, int>> sizes) {
  std::vector<ShpWriterImage> frames;
  for (auto [w, h] : sizes) {
    for (ShpWriterImage& f : KitButtonFaces(w, h)) frames.push_back(std::move(f));
  }
  return frames;
}

// "menubut1.shp": 0 the deployment menu's "Mission" button; 5 the rebuild screen's buttons (at
// x 88, left of its unit rows at x 290) and the encyclopaedia's (100 apart); 15 the DEPLOY panel's
// text buttons (at x 18, rows 15 apart, inside the 106-pixel panel); 20 the review side panel's
// "Preferences" (inside its 106-pixel panel) and the roster's identifier buttons (at x 50, rows 14
// apart, left of the names at x 118); 40 the timed-objective button. The groups between are
// further sizes for other screens.
std::vector<ShpWriterImage> MenuButtons1() {
  return FaceGroups({{128, 24},
                     {100, 26},
                     {180, 24},
                     {84, 14},
                     {66, 14},
                     {160, 26},
                     {200, 26},
                     {120, 22},
                     {140, 22}});
}

// "menubut3.shp": 0 and 5 wide faces; 10 the plotting list's shift button, 15 its cluster
// button, 20 to 45 the air entry and exit zone buttons.
std::vector<ShpWriterImage> MenuButtons3() {
  return FaceGroups({{200, 30},
                     {120, 26},
                     {20, 20},
                     {20, 20},
                     {20, 20},
                     {20, 20},
                     {20, 20},
                     {20, 20},
                     {20, 20},
                     {20, 20}});
}

// "newbut.shp": the picture buttons of the map screens (orders, deployment, map view, review,
// mission plotting, op-fire filter, map edit, objectives), 28 x 26, each with a pictogram or a
// short label of its action; the plotting list's row buttons (505 .. 535) are 20 x 20. Where two
// screens put one frame to different uses, the sign fits both (275 the headquarters menu and the
// roster of headquarters, 440 the end of a phase or a screen, 455 finding a unit, a spotter or a
// headquarters, 310 clearing dark hexes, the map or the objectives). 470 is both the deployment
// panel's loading of all units and, on the same panel, the editor's unit data button; it shows
// the first. Actions that look alike have signs of their own: fire (240, a gun sight) and the
// direct-fire target (265, a bullseye) beside the firing range (245); the orders' undo (475) and
// end of the game (480) apart from the map edit screen's clear-ground and swamp brushes (315,
// 320); the map generator's generate (490, a die) apart from find (455).
enum class Sign {
  kLabel,
  kNext,
  kPrevious,
  kZoomIn,
  kZoomOut,
  kFire,
  kTarget,
  kSave,
  kFind,
  kHelp,
  kUndo,
  kLeave,
  kRandom
};
struct PictureButton {
  int frame;
  const char* label;
  Sign sign = Sign::kLabel;
};
constexpr PictureButton kNewButtons[] = {
    // The orders, deployment, review and plotting panels.
    {200, "", Sign::kNext},
    {205, "HQ>"},
    {210, "", Sign::kPrevious},
    {220, "LOAD"},
    {230, "ARTY"},
    {235, "RLY"},
    {240, "", Sign::kFire},
    {245, "RNG"},
    {250, "AREA"},
    {255, "SMK"},
    {260, "NEW"},
    {265, "", Sign::kTarget},
    {275, "HQs"},
    {280, "NHQ"},
    {285, "V-H"},
    {290, "SEE"},
    {295, "DIG"},
    {300, "", Sign::kZoomIn},
    {305, "", Sign::kZoomOut},
    {310, "CLR"},
    {435, "", Sign::kSave},
    {440, "END"},
    {445, "SvM"},
    {450, "BLD"},
    {455, "", Sign::kFind},
    {460, "OBJ"},
    {465, "CHG"},
    {470, "LdA"},
    {475, "", Sign::kUndo},
    {480, "", Sign::kLeave},
    {485, "ESC"},
    {490, "", Sign::kRandom},
    {540, "REIN"},
    {545, "LEN"},
    {550, "HEX"},
    {555, "hex"},
    {615, "ALL"},
    {635, "ENC"},
    {680, "AUX"},
    {700, "", Sign::kHelp},
    {720, "ID"},
    {725, "LOC"},
    {730, "V-R"},
    {765, "HQ>"},
    {795, "VW"},
    {825, "ROS"},
    {830, "CLF"},
    {900, "---"},
    {905, "RPL"},
    {910, "n/a"},
    {926, "T+"},
    {931, "T-"},
    {1031, "MAP"},
    {1076, "H/C"},
    // The map edit screen's tools (its terrain brushes are swatches, below).
    {625, "Fil"},
    {630, "Rng"},
    {640, "+5"},
    {645, "-5"},
    {650, "OWN"},
    {660, "J-"},
    {665, "J+"},
    {675, "TXT"},
    {850, "PG"},
    {875, "DRK"},
    {1026, "GEN"},
};

// The pictogram of a sign on a w x h face, in `ink`, moved by `d` when pressed.
void DrawSign(KitCanvas& c, Sign sign, int w, int h, int d, int ink) {
  const int cx = w / 2 + d, cy = h / 2 + d;
  auto magnifier = [&](int mx, int my) {
    c.Circle(mx, my, 6, ink);
    c.Circle(mx, my, 5, ink);
    c.Line(mx + 4, my + 4, mx + 8, my + 8, ink);
    c.Line(mx + 5, my + 4, mx + 9, my + 8, ink);
    c.Line(mx + 4, my + 5, mx + 8, my + 9, ink);
  };
  switch (sign) {
    case Sign::kLabel:
      break;
    case Sign::kNext:
      c.FillPolygon({{cx - 6, cy - 7}, {cx + 6, cy}, {cx - 6, cy + 7}}, ink);
      break;
    case Sign::kPrevious:
      c.FillPolygon({{cx + 6, cy - 7}, {cx - 6, cy}, {cx + 6, cy + 7}}, ink);
      break;
    case Sign::kZoomIn:
    case Sign::kZoomOut:
      magnifier(cx - 3, cy - 3);
      c.FillRect(cx - 6, cy - 4, 7, 2, ink);
      if (sign == Sign::kZoomIn) c.FillRect(cx - 4, cy - 6, 2, 7, ink);
      break;
    case Sign::kFind:
      magnifier(cx - 3, cy - 3);
      c.FillCircle(cx - 3, cy - 3, 2, kInkRed);
      break;
    case Sign::kFire:
      c.Circle(cx, cy, 7, ink);
      c.FillRect(cx, cy - 10, 1, 7, ink);
      c.FillRect(cx, cy + 4, 1, 7, ink);
      c.FillRect(cx - 10, cy, 7, 1, ink);
      c.FillRect(cx + 4, cy, 7, 1, ink);
      c.FillRect(cx, cy, 1, 1, kInkRed);
      break;
    case Sign::kSave:
      // A diskette: body, shutter and label.
      c.FillRect(cx - 8, cy - 8, 16, 17, ink);
      c.FillRect(cx - 4, cy - 8, 8, 6, kOliveDeep);
      c.FillRect(cx + 1, cy - 7, 2, 4, ink);
      c.FillRect(cx - 5, cy + 1, 10, 7, kWhite);
      c.FillRect(cx - 4, cy + 3, 8, 1, kGreyDark);
      c.FillRect(cx - 4, cy + 5, 8, 1, kGreyDark);
      break;
    case Sign::kHelp:
      c.TextCentred(d, d, w, h, "vtfont6.dat", "?", ink);
      break;
    case Sign::kTarget:
      // A bullseye: the target a unit is set to fire at.
      c.FillCircle(cx, cy, 9, ink);
      c.FillCircle(cx, cy, 7, kInkRed);
      c.FillCircle(cx, cy, 5, ink);
      c.FillCircle(cx, cy, 3, kInkRed);
      c.FillCircle(cx, cy, 1, ink);
      break;
    case Sign::kUndo:
      // An arrow turning back on itself.
      c.FillPolygon({{cx - 10, cy - 4}, {cx - 4, cy - 9}, {cx - 4, cy + 1}}, ink);
      c.FillRect(cx - 4, cy - 5, 8, 3, ink);
      c.FillRect(cx + 4, cy - 4, 3, 2, ink);
      c.FillRect(cx + 6, cy - 3, 3, 6, ink);
      c.FillRect(cx + 4, cy + 2, 3, 2, ink);
      c.FillRect(cx - 6, cy + 3, 11, 3, ink);
      break;
    case Sign::kLeave:
      // A door left open with an arrow going out of it.
      c.FillRect(cx - 9, cy - 9, 10, 1, ink);
      c.FillRect(cx - 9, cy + 9, 10, 1, ink);
      c.FillRect(cx - 9, cy - 9, 1, 19, ink);
      c.FillPolygon({{cx - 8, cy - 9}, {cx - 2, cy - 6}, {cx - 2, cy + 10}, {cx - 8, cy + 9}},
                    kGreyLight);
      c.FillRect(cx - 1, cy - 1, 7, 3, kInkRed);
      c.FillPolygon({{cx + 5, cy - 5}, {cx + 10, cy}, {cx + 5, cy + 5}}, kInkRed);
      break;
    case Sign::kRandom:
      // A die: a map made by chance.
      c.FillRect(cx - 8, cy - 8, 17, 17, ink);
      c.FillRect(cx - 7, cy - 7, 15, 15, kWhite);
      for (KitPoint p : {KitPoint{cx - 4, cy - 4}, KitPoint{cx + 4, cy - 4}, KitPoint{cx, cy},
                         KitPoint{cx - 4, cy + 4}, KitPoint{cx + 4, cy + 4}}) {
        c.FillRect(p.x - 1, p.y - 1, 3, 3, kInkRed);
      }
      break;
  }
}

std::vector<ShpWriterImage> PictureFaces(int w, int h, const PictureButton& b) {
  const std::string text = b.label;
  const Sign sign = b.sign;
  return KitButtonFaces(w, h, [text, sign, w, h](KitCanvas& c, int state) {
    const int d = state == 2 || state == 3 ? 1 : 0;
    const int ink = state == 1 || state == 3 ? kInkAmber : kWhite;
    if (sign != Sign::kLabel) {
      DrawSign(c, sign, w, h, d, ink);
    } else if (!text.empty()) {
      c.TextCentred(d, d, w, h, "font1.dat", text, ink);
    }
  });
}

// The map edit screen's terrain brushes: a swatch of the ground in its colours with the mark of
// its kind (the hill buttons show one, two or three contour rings).
enum class Ground {
  kPlain,
  kDots,
  kFurrows,
  kWaves,
  kTufts,
  kTrees,
  kPalms,
  kHouse,
  kBigHouse,
  kTower,
  kGrid,
  kRoad,
  kRail,
  kTram,
  kHedge,
  kTrench,
  kBricks,
  kCobbles,
  kCrater,
  kBigCrater,
  kHill1,
  kHill2,
  kHill3,
  kShore,
  kRiver,
  kStream,
  kCracks,
  kCross,
  kPaddy,
  kOrchard,
  kLeaves,
};
struct Rgb {
  int r, g, b;
};
struct TerrainButton {
  int frame;
  Ground ground;
  Rgb base, mark;
};
constexpr Rgb kGrass{96, 140, 60}, kSnow{235, 240, 245}, kSand{214, 190, 130},
    kRedSand{190, 110, 70}, kGreySand{160, 155, 145}, kEarth{130, 95, 60}, kWater{50, 90, 170},
    kIce{180, 215, 240}, kStone{120, 120, 120}, kWood{150, 100, 50}, kDarkGreen{30, 90, 30},
    kWheat{220, 190, 70}, kBlackish{40, 40, 40};
constexpr TerrainButton kTerrainButtons[] = {
    {185, Ground::kFurrows, kSnow, {150, 130, 110}},  // light-snow fields
    {190, Ground::kTufts, kSnow, {110, 150, 90}},     // winter grass
    {195, Ground::kWaves, kSnow, {170, 180, 200}},    // snowdrifts
    {315, Ground::kPlain, kGrass, kGrass},            // clear summer ground
    {320, Ground::kWaves, {110, 140, 80}, kWater},    // swamp
    {325, Ground::kDots, kGrass, kStone},             // rough
    {330, Ground::kHill1, kGrass, {80, 60, 30}},
    {335, Ground::kHill2, kGrass, {80, 60, 30}},
    {340, Ground::kHill3, kGrass, {80, 60, 30}},
    {345, Ground::kStream, kGrass, kWater},
    {350, Ground::kWaves, kWater, {150, 190, 240}},
    {355, Ground::kTrees, kGrass, kDarkGreen},
    {360, Ground::kFurrows, kWheat, {170, 140, 40}},
    {365, Ground::kFurrows, {110, 170, 70}, {60, 120, 40}},
    {370, Ground::kTufts, kGrass, {170, 200, 90}},
    {375, Ground::kHouse, kGrass, kWood},
    {380, Ground::kHouse, kGrass, kStone},
    {385, Ground::kTower, kGrass, kStone},
    {390, Ground::kGrid, {140, 140, 140}, {70, 70, 70}},
    {395, Ground::kRoad, kGrass, {190, 160, 110}},
    {400, Ground::kRoad, kGrass, {90, 90, 90}},
    {405, Ground::kShore, kSand, kWater},
    {410, Ground::kRiver, kGrass, kWater},
    {420, Ground::kPlain, kSand, kSand},  // clear desert ground and beach hex
    {425, Ground::kCrater, kGrass, {70, 55, 40}},
    {430, Ground::kBigCrater, kGrass, {70, 55, 40}},
    {560, Ground::kHedge, kGrass, kDarkGreen},
    {565, Ground::kTrench, kGrass, {80, 60, 30}},
    {570, Ground::kTram, kGrass, {60, 60, 60}},
    {575, Ground::kRail, kGrass, {60, 60, 60}},
    {620, Ground::kGrid, {170, 170, 165}, {120, 120, 115}},
    {655, Ground::kPalms, kGrass, kDarkGreen},
    {880, Ground::kPaddy, {110, 170, 80}, kWater},
    {885, Ground::kCross, {110, 90, 70}, {200, 30, 30}},
    {890, Ground::kDots, kEarth, {90, 60, 35}},
    {895, Ground::kOrchard, kGrass, kDarkGreen},
    {936, Ground::kDots, kBlackish, {90, 90, 90}},
    {941, Ground::kDots, kSand, {240, 225, 180}},
    {946, Ground::kPlain, kSnow, kSnow},  // clear winter ground
    {951, Ground::kFurrows, kEarth, {95, 65, 40}},
    {956, Ground::kFurrows, kSnow, {130, 110, 90}},
    {961, Ground::kWaves, kSnow, {90, 120, 90}},          // winter swamp
    {966, Ground::kWaves, {70, 110, 50}, {40, 80, 120}},  // jungle swamp
    {971, Ground::kDots, kRedSand, {150, 80, 50}},
    {976, Ground::kDots, kGreySand, {120, 115, 105}},
    {981, Ground::kDots, kSand, {140, 110, 70}},
    {986, Ground::kDots, kSnow, kStone},
    {991, Ground::kDots, kGreySand, {80, 80, 80}},
    {996, Ground::kPlain, {150, 160, 110}, kGrass},  // clear ground in a cold month
    {1001, Ground::kTufts, {150, 160, 110}, {190, 180, 120}},
    {1006, Ground::kFurrows, {200, 190, 130}, {240, 230, 190}},
    {1011, Ground::kCracks, kIce, {240, 250, 255}},
    {1016, Ground::kStream, kSnow, kIce},
    {1021, Ground::kDots, kRedSand, {110, 60, 40}},
    {1036, Ground::kPlain, kEarth, kEarth},
    {1041, Ground::kShore, kSand, kSand},
    {1046, Ground::kBricks, {170, 80, 60}, {90, 40, 30}},
    {1051, Ground::kCobbles, kStone, {80, 80, 80}},
    {1056, Ground::kTufts, {120, 170, 70}, {150, 200, 90}},
    {1061, Ground::kTufts, {120, 170, 70}, {90, 140, 50}},
    {1066, Ground::kLeaves, kEarth, {180, 110, 40}},
    {1071, Ground::kPlain, kRedSand, kRedSand},
};

// Draws the swatch of `b` in the w x h box at x, y.
void DrawGround(KitCanvas& c, const TerrainButton& b, int x, int y, int w, int h) {
  const int base = PaletteColour(b.base.r, b.base.g, b.base.b);
  const int mark = PaletteColour(b.mark.r, b.mark.g, b.mark.b);
  c.FillRect(x, y, w, h, base);
  const int cx = x + w / 2, cy = y + h / 2;
  switch (b.ground) {
    case Ground::kPlain:
      break;
    case Ground::kDots:
      for (int i = 0; i < 14; ++i)
        c.FillRect(x + 1 + (i * 7) % (w - 2), y + 1 + (i * 5) % (h - 2), 2, 2, mark);
      break;
    case Ground::kFurrows:
      for (int r = y + 2; r < y + h; r += 3) c.FillRect(x, r, w, 1, mark);
      break;
    case Ground::kWaves:
      for (int r = y + 3; r < y + h - 1; r += 5) {
        for (int i = x + 1; i + 3 < x + w; i += 4) {
          c.Line(i, r + 1, i + 2, r - 1, mark);
          c.Line(i + 2, r - 1, i + 4, r + 1, mark);
        }
      }
      break;
    case Ground::kTufts:
      for (int i = 0; i < 7; ++i) {
        const int tx = x + 2 + (i * 5) % (w - 4), ty = y + 4 + (i * 7) % (h - 6);
        c.Line(tx, ty, tx - 1, ty - 3, mark);
        c.Line(tx, ty, tx + 1, ty - 3, mark);
        c.Line(tx, ty, tx, ty - 3, mark);
      }
      break;
    case Ground::kTrees:
    case Ground::kOrchard:
    case Ground::kPalms: {
      const bool rows = b.ground == Ground::kOrchard;
      const KitPoint at[] = {
          {cx - 5, cy - 3}, {cx + 4, cy - 4}, {cx, cy + 3}, {cx - 6, cy + 5}, {cx + 6, cy + 4}};
      const KitPoint grid[] = {{cx - 6, cy - 4}, {cx, cy - 4}, {cx + 6, cy - 4},
                               {cx - 6, cy + 4}, {cx, cy + 4}, {cx + 6, cy + 4}};
      if (rows) {
        for (KitPoint p : grid) c.FillCircle(p.x, p.y, 2, mark);
      } else if (b.ground == Ground::kPalms) {
        for (KitPoint p : at) {
          c.Line(p.x - 3, p.y - 1, p.x + 3, p.y + 1, mark);
          c.Line(p.x - 3, p.y + 1, p.x + 3, p.y - 1, mark);
          c.Line(p.x, p.y - 3, p.x, p.y + 3, mark);
        }
      } else {
        for (KitPoint p : at) c.FillCircle(p.x, p.y, 3, mark);
      }
      break;
    }
    case Ground::kHouse:
      c.FillPolygon({{cx - 7, cy - 1}, {cx, cy - 7}, {cx + 7, cy - 1}}, kInkRed);
      c.FillRect(cx - 5, cy - 1, 10, 7, mark);
      c.FillRect(cx - 1, cy + 2, 3, 4, kBlack);
      break;
    case Ground::kBigHouse:
    case Ground::kTower:
      c.FillRect(cx - 6, cy - 3, 12, 9, mark);
      c.FillRect(cx - 1, cy - 8, 1, 6, kBlack);
      c.FillRect(cx, cy - 8, 4, 3, kInkRed);
      for (int i = 0; i < 3; ++i) c.FillRect(cx - 4 + 3 * i, cy, 2, 2, kBlack);
      break;
    case Ground::kGrid:
      for (int r = y; r < y + h; r += 6) c.FillRect(x, r, w, 1, mark);
      for (int col = x; col < x + w; col += 6) c.FillRect(col, y, 1, h, mark);
      break;
    case Ground::kRoad:
      c.FillRect(x, cy - 2, w, 5, mark);
      c.FillRect(x, cy - 3, w, 1, kBlack);
      c.FillRect(x, cy + 3, w, 1, kBlack);
      break;
    case Ground::kRail:
      c.FillRect(x, cy - 2, w, 1, mark);
      c.FillRect(x, cy + 2, w, 1, mark);
      for (int col = x + 1; col < x + w; col += 3) c.FillRect(col, cy - 3, 1, 7, mark);
      break;
    case Ground::kTram:
      c.FillRect(x, cy - 1, w, 1, mark);
      c.FillRect(x, cy + 1, w, 1, mark);
      c.FillRect(cx - 1, y, 1, cy - y - 1, mark);
      break;
    case Ground::kHedge:
      for (int i = x + 1; i < x + w - 1; i += 3) c.FillCircle(i, cy, 1, mark);
      break;
    case Ground::kTrench:
      for (int i = x; i + 3 < x + w; i += 4) {
        c.Line(i, cy + 2, i + 2, cy - 2, mark);
        c.Line(i + 2, cy - 2, i + 4, cy + 2, mark);
      }
      break;
    case Ground::kBricks:
      for (int r = y; r < y + h; r += 4) {
        c.FillRect(x, r, w, 1, mark);
        for (int col = x + (((r - y) / 4) % 2) * 3; col < x + w; col += 6)
          c.FillRect(col, r, 1, 4, mark);
      }
      break;
    case Ground::kCobbles:
      for (int r = y + 2; r < y + h; r += 4) {
        for (int col = x + 2 + (((r - y) / 4) % 2) * 2; col < x + w - 1; col += 4)
          c.Circle(col, r, 1, mark);
      }
      break;
    case Ground::kCrater:
    case Ground::kBigCrater: {
      const int r = b.ground == Ground::kCrater ? 3 : 6;
      c.FillCircle(cx, cy, r, mark);
      c.Circle(cx, cy, r + 1, kBlack);
      if (r > 3) {
        c.FillCircle(cx - 6, cy - 5, 2, mark);
        c.FillCircle(cx + 7, cy + 4, 2, mark);
      }
      break;
    }
    case Ground::kHill1:
    case Ground::kHill2:
    case Ground::kHill3: {
      const int rings = b.ground == Ground::kHill1 ? 1 : b.ground == Ground::kHill2 ? 2 : 3;
      for (int i = 0; i < rings; ++i) c.Circle(cx, cy + 1, 7 - 2 * i, mark);
      c.FillCircle(cx, cy + 1, 1, mark);
      break;
    }
    case Ground::kShore:
      c.FillPolygon({{x, y}, {x + w, y}, {x + w, y + h / 3}, {x, y + 2 * h / 3}},
                    mark == base ? PaletteColour(50, 90, 170) : mark);
      break;
    case Ground::kRiver:
      c.FillPolygon({{x, cy - 4}, {x + w, cy - 1}, {x + w, cy + 5}, {x, cy + 2}}, mark);
      break;
    case Ground::kStream:
      for (int i = x; i < x + w; ++i) c.FillRect(i, cy + ((i / 4) % 2 == 0 ? -1 : 1), 1, 2, mark);
      break;
    case Ground::kCracks:
      c.Line(x + 2, y + 3, cx, cy, mark);
      c.Line(cx, cy, x + w - 3, y + 2, mark);
      c.Line(cx, cy, cx + 2, y + h - 2, mark);
      c.Line(cx, cy, x + 1, y + h - 4, mark);
      break;
    case Ground::kCross:
      c.Line(x + 3, y + 2, x + w - 4, y + h - 3, mark);
      c.Line(x + 4, y + 2, x + w - 3, y + h - 3, mark);
      c.Line(x + w - 4, y + 2, x + 3, y + h - 3, mark);
      c.Line(x + w - 3, y + 2, x + 4, y + h - 3, mark);
      break;
    case Ground::kPaddy:
      for (int r = y + 1; r < y + h; r += 6) c.FillRect(x, r, w, 2, mark);
      for (int col = x + 1; col < x + w; col += 7)
        c.FillRect(col, y, 1, h, PaletteColour(60, 110, 40));
      break;
    case Ground::kLeaves:
      for (int i = 0; i < 10; ++i) {
        const int lx = x + 2 + (i * 7) % (w - 4), ly = y + 2 + (i * 5) % (h - 4);
        c.FillRect(lx, ly, 3, 2, i % 2 == 0 ? mark : PaletteColour(140, 70, 30));
      }
      break;
  }
  c.FrameRect(x - 1, y - 1, w + 2, h + 2, kBlack);
}

std::vector<ShpWriterImage> TerrainFaces(int w, int h, const TerrainButton& b) {
  return KitButtonFaces(w, h, [b, w, h](KitCanvas& c, int state) {
    const int d = state == 2 || state == 3 ? 1 : 0;
    DrawGround(c, b, 5 + d, 5 + d, w - 10, h - 10);
  });
}

std::vector<ShpWriterImage> PictureButtons() {
  std::vector<ShpWriterImage> sheet;
  for (const PictureButton& b : kNewButtons) PlaceFrames(sheet, b.frame, PictureFaces(28, 26, b));
  for (const TerrainButton& b : kTerrainButtons)
    PlaceFrames(sheet, b.frame, TerrainFaces(28, 26, b));
  // The list rows' buttons are narrower, so that a row and its delay fit the side panel. The
  // op-fire filter puts its preset buttons (load 505, 510, 515; save 520, 525, 530) on the
  // same numbers; the ones the list rows leave free carry the preset's number.
  const std::pair<int, const char*> rows[] = {{505, "i"}, {510, "2"}, {515, "3"}, {520, "1"},
                                              {525, "B"}, {530, "S"}, {535, "X"}};
  for (auto [frame, label] : rows) PlaceFrames(sheet, frame, PictureFaces(20, 20, {frame, label}));
  return sheet;
}

// "batbut.shp": the formation browser's and BUY UNITS' text plates: 0 a list face 96 x 14,
// 5 a wide face 160 x 14, 10 a square face 20 x 14 (way-points and control buttons), 40 the
// right-column plates 160 x 18.
std::vector<ShpWriterImage> BrowserButtons() {
  std::vector<ShpWriterImage> sheet;
  PlaceFrames(sheet, 0, KitButtonFaces(96, 14));
  PlaceFrames(sheet, 5, KitButtonFaces(160, 14));
  PlaceFrames(sheet, 10, KitButtonFaces(20, 14));
  PlaceFrames(sheet, 40, KitButtonFaces(160, 18));
  return sheet;
}

// "actmenu.shp". The game draws its frames at a pane's top-left corner, clipped to the pane:
//  0, 2, 3, 11  the map screen's surround at 640 x 480 (the whole-screen pane); frame 0 is also
//               put on the message bar before the end-turn question, which clears the bar at
//               once, so only its top 42 rows (the top line's plate) ever land there;
//  1            the side panel: 106 wide, or 306 when the plotting screen widens the panel 200 to
//               the left; both views read whole (title plates, trays and overview box at the
//               left and at the right end);
//  12           the side panel again, and the surround of the review screen at 640 x 480: its
//               left 306 columns are the side panel of frame 1 (the review draws the map over
//               their middle, the panel's top and bottom trays lie on the top line and message
//               bar), the rest the surround;
//  4, 5, 10     kill ribbons (ten, one, a hundred kills); 6 to 9 experience badges.
constexpr int kSideWidth = 106;
constexpr int kWideSideWidth = kSideWidth + 200;

// The side panel at `x` on the canvas, `w` wide (106 or 306): a plate with a title screen, a tray
// above the overview box and the box itself at its right end; a wide panel has the narrow
// panel's title screen and box at its left end too, so that either view is whole.
void SidePanel(KitCanvas& c, int x, int w) {
  c.Plate(x, 0, w, 480);
  auto column = [&](int left) {
    c.Screen(left + 6, 4, 94, 16, 0);
    c.Rivet(left + 5, 30);
    c.Rivet(left + 101, 30);
    c.Rivet(left + 5, 380);
    c.Rivet(left + 101, 380);
    c.Text(left + 6, 368, "font1.dat", "TAC-NET 4", kStencil);
    c.Hazard(left + 4, 388, 98, 6);
    c.FillRect(left + 4, 396, 102, 84, kMetalDeep);
    c.Screen(left + 6, 399, 96, 78, 16);
  };
  column(x + w - kSideWidth);
  if (w > kSideWidth) {
    column(x);
    // The widened part between: a groove at the narrow panel's edge and a list tray.
    c.FillRect(x + kSideWidth - 1, 24, 2, 340, kMetalDeep);
    c.Screen(x + kSideWidth + 6, 4, w - 2 * kSideWidth - 12, 16, 0);
    c.FillRect(x + kSideWidth + 2, 396, w - 2 * kSideWidth - 4, 84, kMetalDeep);
    c.Screen(x + kSideWidth + 4, 399, w - 2 * kSideWidth - 8, 78, 16);
  }
}

// The top line, the message bar and the rim of the map area, which stays transparent.
void SurroundWithoutPanel(KitCanvas& c) {
  c.Plate(0, 0, 534, 18);
  c.Screen(4, 3, 526, 12, 0);
  c.Plate(0, 438, 534, 42);
  c.Screen(5, 442, 524, 34, 0);
  c.FrameRect(0, 17, 534, 422, kBlack);
  c.FillRect(1, 18, 532, 420, kTransparent);
}

ShpWriterImage Surround() {
  KitCanvas c(640, 480);
  SurroundWithoutPanel(c);
  SidePanel(c, 534, kSideWidth);
  return KitFrame(c.Image());
}

ShpWriterImage WideSidePanel() {
  KitCanvas c(kWideSideWidth, 480);
  SidePanel(c, 0, kWideSideWidth);
  return KitFrame(c.Image());
}

ShpWriterImage ReviewSurround() {
  KitCanvas c(640, 480);
  SurroundWithoutPanel(c);
  SidePanel(c, 534, kSideWidth);
  SidePanel(c, 0, kWideSideWidth);
  return KitFrame(c.Image());
}

// A kill ribbon: w x 9, a bordered bar of stripes (colours from the left edge to the middle,
// mirrored), with a star in the middle for the hundred.
ShpWriterImage Ribbon(int w, std::initializer_list<int> stripes, bool star) {
  KitCanvas c(w, 9);
  const std::vector<int> colours(stripes);
  const int n = static_cast<int>(colours.size());
  const int band = std::max(1, (w / 2) / n);
  for (int i = 0; i < n; ++i) {
    const int colour = colours[static_cast<std::size_t>(i)];
    const int width = i == n - 1 ? w - 2 * band * (n - 1) : band;
    c.FillRect(band * i, 0, width, 9, colour);
    c.FillRect(w - band * i - width, 0, width, 9, colour);
  }
  if (star) {
    const int m = w / 2;
    c.FillPolygon({{m, 0},
                   {m + 2, 3},
                   {m + 4, 3},
                   {m + 2, 5},
                   {m + 3, 8},
                   {m, 6},
                   {m - 3, 8},
                   {m - 2, 5},
                   {m - 4, 3},
                   {m - 2, 3}},
                  kWhite);
  }
  c.FrameRect(0, 0, w, 9, kBlack);
  return KitFrame(c.Image());
}

// An experience badge, 30 x 34: a shield in the band's colour with `chevrons` chevrons and, for
// the elite, a star above them.
ShpWriterImage Badge(int field, int chevrons, bool star) {
  KitCanvas c(30, 34);
  const std::initializer_list<KitPoint> shield = {{0, 0}, {29, 0}, {29, 20}, {15, 33}, {0, 20}};
  c.FillPolygon(shield, kBlack);
  c.FillPolygon({{2, 2}, {27, 2}, {27, 19}, {15, 30}, {2, 19}}, field);
  const int gold = PaletteColour(240, 200, 20);
  for (int i = 0; i < chevrons; ++i) {
    const int y = 22 - 6 * i;
    c.FillPolygon({{5, y}, {15, y - 6}, {25, y}, {25, y + 4}, {15, y - 2}, {5, y + 4}}, gold);
  }
  if (chevrons == 0) c.FillRect(7, 14, 16, 4, gold);
  if (star) {
    c.FillPolygon({{15, 2},
                   {17, 5},
                   {20, 5},
                   {18, 7},
                   {19, 10},
                   {15, 8},
                   {11, 10},
                   {12, 7},
                   {10, 5},
                   {13, 5}},
                  kWhite);
  }
  return KitFrame(c.Image());
}

std::vector<ShpWriterImage> ActionMenuSheet() {
  const int red = PaletteColour(200, 30, 30), white = PaletteColour(240, 240, 240),
            blue = PaletteColour(30, 50, 160), gold = PaletteColour(240, 200, 20),
            green = PaletteColour(20, 130, 50), maroon = PaletteColour(120, 20, 40);
  const ShpWriterImage surround = Surround();
  std::vector<ShpWriterImage> sheet(13, surround);
  sheet[1] = WideSidePanel();
  // Ten kills, one kill, a hundred kills: the ten and the hundred share a width (rows of three).
  sheet[4] = Ribbon(30, {blue, white, red, white, blue}, false);
  sheet[5] = Ribbon(18, {red, white, red}, false);
  sheet[10] = Ribbon(30, {maroon, gold, maroon, gold}, true);
  // Green (under 50), average, veteran, elite (100 and over).
  sheet[6] = Badge(green, 0, false);
  sheet[7] = Badge(PaletteColour(90, 90, 90), 1, false);
  sheet[8] = Badge(blue, 2, false);
  sheet[9] = Badge(maroon, 3, true);
  sheet[12] = ReviewSurround();
  return sheet;
}

}  // namespace

bool WriteKitInterfaceShapes(const std::filesystem::path& installFolder, std::string* error) {
  return WriteKitSheet(installFolder, "mouse.shp", MouseSheet(), error) &&
         WriteKitSheet(installFolder, "mbmuz.shp", FaceGroups({{24, 24}, {32, 24}}), error) &&
         WriteKitSheet(installFolder, "pzbut.shp", FaceGroups({{60, 20}, {28, 20}}), error) &&
         WriteKitSheet(installFolder, "menubut1.shp", MenuButtons1(), error) &&
         WriteKitSheet(installFolder, "menubut2.shp", FaceGroups({{160, 26}, {100, 22}}), error) &&
         WriteKitSheet(installFolder, "menubut3.shp", MenuButtons3(), error) &&
         WriteKitSheet(installFolder, "newbut.shp", PictureButtons(), error) &&
         WriteKitSheet(installFolder, "batbut.shp", BrowserButtons(), error) &&
         WriteKitSheet(installFolder, "actmenu.shp", ActionMenuSheet(), error);
}
