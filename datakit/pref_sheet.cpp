#include "datakit/pref_sheet.hpp"

#include <string>
#include <vector>

#include "datakit/kit_canvas.hpp"
#include "datakit/menu_screens.hpp"

// Frames of the sheet:
//   0        the screen's background, 640 x 480: the general (top left), player (top right),
//            realism (bottom left) and map and artillery (bottom right) groups
//   1, 2     toggle off and on, 71 x 29 (the toggles' click area)
//   3        value box, 64 x 20, behind the percentages, points, sorties, artillery and map sizes
//   4..8     "increase" button, 18 x 18
//   9..13    "decrease" button, 18 x 18
//   14..18   the digits 0 to 4 of the small-number items, 18 x 20
//   19, 20   empty
//   21..25   "Enter a number" button, 18 x 18
//   26..30   a blank face, 120 x 28, for the screen's EXIT
namespace {

using sprites::ShpWriterImage;
using namespace kit_colour;

constexpr const char* kBold = "vtfont1.dat";

ShpWriterImage Background() {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, "BRX-P SETUP");
  for (const KitRect& r : {kPrefGeneral, kPrefPlayers, kPrefRealism}) c.Screen(r.x, r.y, r.w, r.h);
  const KitRect& map = kPrefMapAndArtillery;
  c.Screen(map.x, map.y, map.w, map.h, 0);
  c.Hazard(map.x, 414, 126, 8);
  return KitFrame(c.Image());
}

ShpWriterImage Toggle(bool on) {
  KitCanvas c(71, 29);
  c.FrameRect(0, 0, 71, 29, kBlack);
  c.FillRect(1, 1, 69, 27, kMetalDark);
  c.Bevel(1, 1, 69, 27, kMetalEdge, kMetalDeep);
  // The rocker: its lit half, labelled, toward the side it is set to.
  c.FillRect(5, 5, 46, 19, kBlack);
  const int lit = on ? 28 : 6;
  const int dark = on ? 6 : 28;
  c.FillRect(dark, 6, 22, 17, kOliveDeep);
  c.FillRect(lit, 6, 22, 17, on ? kOliveLight : kOlive);
  c.Bevel(lit, 6, 22, 17, kOliveEdge, kOliveDeep);
  c.TextCentred(lit, 6, 22, 17, "font1.dat", on ? "ON" : "OFF", kWhite);
  // The lamp.
  c.FillCircle(60, 14, 6, kMetalDeep);
  c.FillCircle(60, 14, 5, on ? kInkGreen : 76);
  c.Pixel(58, 12, kWhite);
  return KitFrame(c.Image());
}

ShpWriterImage ValueBox() {
  KitCanvas c(64, 20);
  c.Screen(2, 2, 60, 16, 0);
  return KitFrame(c.Image());
}

std::vector<ShpWriterImage> SmallButton(void (*decor)(KitCanvas&, int)) {
  return KitButtonFaces(18, 18, decor);
}

int DecorInk(int state) {
  return state == 1 || state == 3 ? kInkAmber : kWhite;
}

void PlusDecor(KitCanvas& c, int state) {
  c.FillPolygon({{9, 3}, {15, 12}, {3, 12}}, DecorInk(state));
}
void MinusDecor(KitCanvas& c, int state) {
  c.FillPolygon({{3, 5}, {15, 5}, {9, 14}}, DecorInk(state));
}
void EnterDecor(KitCanvas& c, int state) {
  c.TextCentred(0, 0, 18, 18, kBold, "#", DecorInk(state));
}

ShpWriterImage Digit(int d) {
  KitCanvas c(18, 20);
  c.Screen(1, 1, 16, 18, 0);
  c.TextCentred(1, 1, 16, 18, kBold, std::to_string(d), kInkGreen);
  return KitFrame(c.Image());
}

}  // namespace

bool WriteKitPrefSheet(const std::filesystem::path& installFolder, std::string* error) {
  std::vector<ShpWriterImage> sheet;
  sheet.push_back(Background());
  sheet.push_back(Toggle(false));
  sheet.push_back(Toggle(true));
  sheet.push_back(ValueBox());
  PlaceFrames(sheet, 4, SmallButton(PlusDecor));
  PlaceFrames(sheet, 9, SmallButton(MinusDecor));
  for (int d = 0; d < 5; ++d) sheet.push_back(Digit(d));
  PlaceFrames(sheet, 21, SmallButton(EnterDecor));
  PlaceFrames(sheet, 26, KitButtonFaces(120, 28));
  return WriteKitSheet(installFolder, "pref.shp", sheet, error);
}
