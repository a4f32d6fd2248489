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

// "menubut1.shp": 0 the deployment menu's "Mission" button; 5 the rebuild screen's buttons
// (at least 248 wide); 20 the review side panel's "Preferences" (inside its 106-pixel panel);
// 40 the timed-objective button. The groups between are further sizes for other screens.
std::vector<ShpWriterImage> MenuButtons1() {
  return FaceGroups({{128, 24},
                     {248, 26},
                     {180, 24},
                     {100, 22},
                     {76, 22},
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
// roster of headquarters, 440 the end of a phase or a screen).
enum class Sign { kLabel, kNext, kPrevious, kZoomIn, kZoomOut, kFire, kSave, kFind, kHelp };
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
    {275, "HQs"},
    {280, "NHQ"},
    {285, "V-H"},
    {290, "SEE"},
    {295, "DIG"},
    {300, "", Sign::kZoomIn},
    {305, "", Sign::kZoomOut},
    {310, "CLR"},
    {315, "UNDO"},
    {320, "EXIT"},
    {435, "", Sign::kSave},
    {440, "END"},
    {445, "SvM"},
    {450, "BLD"},
    {455, "", Sign::kFind},
    {460, "HUM"},
    {465, "CHG"},
    {470, "LdA"},
    {485, "ESC"},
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
    // The map edit screen's tools and terrain brushes.
    {185, "SnF"},
    {190, "WGr"},
    {195, "Drf"},
    {325, "Rgh"},
    {330, ""},
    {335, ""},
    {340, ""},
    {345, "Str"},
    {350, "Wat"},
    {355, "Tre"},
    {360, "Wht"},
    {365, "Crp"},
    {370, "Gra"},
    {375, "WdB"},
    {380, "StB"},
    {385, "Spc"},
    {390, "Cty"},
    {395, "Rd"},
    {400, "PRd"},
    {405, "Bch"},
    {410, "Riv"},
    {420, "Sand"},
    {425, "Dm1"},
    {430, "Dm2"},
    {560, "Hdg"},
    {565, "Trn"},
    {570, "Trm"},
    {575, "Rly"},
    {620, "Pav"},
    {625, "Fil"},
    {630, "Rng"},
    {640, "+5"},
    {645, "-5"},
    {650, "OWN"},
    {655, "JTr"},
    {660, "J-"},
    {665, "J+"},
    {675, "TXT"},
    {850, "PG"},
    {875, "DRK"},
    {880, "Pad"},
    {885, "Imp"},
    {890, "Mud"},
    {895, "Orc"},
    {936, "VSd"},
    {941, "SSd"},
    {946, "Clr"},
    {951, "Til"},
    {956, "MWF"},
    {961, "WSw"},
    {966, "JSw"},
    {971, "RSd"},
    {976, "GSd"},
    {981, "DRg"},
    {986, "WRg"},
    {991, "GRg"},
    {996, "Clr"},
    {1001, "Gra"},
    {1006, "Stb"},
    {1011, "Ice"},
    {1016, "FSt"},
    {1021, "RRg"},
    {1026, "GEN"},
    {1036, "Ear"},
    {1041, "BSd"},
    {1046, "Brk"},
    {1051, "Cob"},
    {1056, "SGr"},
    {1061, "SG2"},
    {1066, "Lvs"},
    {1071, "REa"},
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
      c.TextCentred(d, d, w, h, "vtfont1.dat", "?", ink);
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

std::vector<ShpWriterImage> PictureButtons() {
  std::vector<ShpWriterImage> sheet;
  for (const PictureButton& b : kNewButtons) PlaceFrames(sheet, b.frame, PictureFaces(28, 26, b));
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

int PaletteColour(int r, int g, int b) {
  return sprites::MatchPaletteColour(KitPalette(), r, g, b, true);
}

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
