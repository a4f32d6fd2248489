#include "datakit/menu_screens.hpp"

#include <initializer_list>
#include <vector>

namespace {

using sprites::ShpWriterImage;
using namespace kit_colour;

constexpr const char* kStencilFont = "font1.dat";

// A small row of indicator lamps.
void Lamps(KitCanvas& c, int x, int y, std::initializer_list<int> colours) {
  for (int colour : colours) {
    c.FillCircle(x, y, 3, kMetalDeep);
    c.FillCircle(x, y, 2, colour);
    c.Pixel(x - 1, y - 1, kWhite);
    x += 11;
  }
}

// A round scope with range rings, for empty corners of the consoles.
void Scope(KitCanvas& c, int cx, int cy, int r) {
  c.FillCircle(cx, cy, r + 3, kMetalDeep);
  c.FillCircle(cx, cy, r + 1, kBlack);
  c.FillCircle(cx, cy, r, kGlass);
  for (int ring = r / 3; ring < r; ring += r / 3) c.Circle(cx, cy, ring, kGlassGrid);
  c.Line(cx - r, cy, cx + r, cy, kGlassGrid);
  c.Line(cx, cy - r, cx, cy + r, kGlassGrid);
  c.Line(cx, cy, cx + r * 7 / 10, cy - r * 7 / 10, kGlassMark);
  c.Pixel(cx + r / 3, cy + r / 4, kInkGreen);
  c.Pixel(cx - r / 2, cy - r / 5, kInkGreen);
}

ShpWriterImage Finish(const KitCanvas& c) {
  return KitFrame(c.Image());
}

// A framed black bay for a 160 x 80 picture drawn at x, y.
void PictureBay(KitCanvas& c, int x, int y) {
  c.FillRect(x - 4, y - 4, 168, 88, kMetalDeep);
  c.Bevel(x - 4, y - 4, 168, 88, kMetalDark, kMetalEdge);
  c.FillRect(x, y, 160, 80, kBlack);
}

// Save and load lists: picture bays on the left (160 x 80 at 80,105 / 80,200 / 80,295 with the
// name prompt above them), the slot list on the right (rows at x 300..603, y 70..419) and the
// button deck along the bottom.
ShpWriterImage SaveListScreen() {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, "BRX-1 ARCHIVE");
  c.Screen(292, 32, 330, 390);
  c.Screen(40, 40, 238, 60, 0);
  for (int y : {105, 200, 295}) {
    PictureBay(c, 80, y);
  }
  Lamps(c, 52, 392, {kInkGreen, kInkAmber, kInkRed});
  c.Text(100, 387, kStencilFont, "DATA STORE", kStencil);
  return Finish(c);
}

// Phase menus, player control and the rebuild screen: one wide screen with the menu column in
// the middle under a gunmetal title board, on which the menus' light titles and flag (y 60 to
// 97) and the rebuild screen's dark title (298,71) all read.
ShpWriterImage PhaseMenuScreen() {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, "BRX-2 COMMAND");
  // The menus print their title across the top of the screen (y 60..70): nothing is drawn there.
  c.Screen(40, 32, 560, 420, 24);
  Lamps(c, 58, 440, {kInkGreen, kInkGreen, kInkAmber});
  return Finish(c);
}

// Help viewer: the text screen on the left (box 390 x 380), the topic buttons' column at x 450
// and the page buttons along the bottom. The strip at the top right is left empty: the viewer
// prints the topic's title there.
ShpWriterImage HelpScreen() {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, "BRX-5 MANUAL");
  c.Screen(32, 32, 404, 380);
  c.Screen(446, 32, 168, 30, 0);
  Scope(c, 530, 370, 38);
  return Finish(c);
}

// Main menu: slot list on the left (rows 90..330, y 50..340), description on the right
// (345..580 x 55..335), the button deck below, the version line at 250,442.
ShpWriterImage MainMenuScreen() {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, "BRX-6 MAIN");
  c.Screen(72, 36, 262, 310);
  c.Screen(340, 36, 250, 310);
  c.Hazard(40, 334, 24, 6);
  c.Hazard(596, 334, 24, 6);
  // The button deck, and the version line's window under its middle (text at 250,442).
  c.FillRect(44, 344, 552, 104, kMetalDark);
  c.Bevel(44, 344, 552, 104, kMetalDeep, kMetalEdge);
  c.Screen(244, 445, 156, 14, 0);
  Lamps(c, 24, 40, {kInkGreen, kInkAmber, kInkRed});
  Lamps(c, 594, 40, {kInkRed, kInkAmber});
  return Finish(c);
}

// Formation text viewer, formation browser, leader editor, weapon list, user campaign editor:
// one screen across the sheet (28..612 x 28..456), for their tables reach x 580 and their
// buttons stand on it.
ShpWriterImage FormationScreen() {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, "BRX-7 ORBAT");
  c.Screen(28, 28, 584, 428);
  return Finish(c);
}

// Scenario briefing: a header strip and the wide text screen (40..600 x 80..450).
ShpWriterImage BriefingScreen() {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, "BRX-9 BRIEFING");
  const KitRect& head = kBriefingHeader;
  const KitRect& body = kBriefingBody;
  c.Screen(head.x, head.y, head.w, head.h, 0);
  c.Screen(body.x, body.y, body.w, body.h);
  for (const KitRect& h : kBriefingHazards) c.Hazard(h.x, h.y, h.w, h.h);
  return Finish(c);
}

// Scenario list: description on the left (42..280 x 60..375) with its page buttons below, the
// slot list on the right (title at 407,40, rows from y 60 at x 300..603).
ShpWriterImage ScenarioListScreen() {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, "BRX-12 SCENARIO");
  c.Screen(34, 52, 254, 330);
  c.Screen(292, 32, 330, 384);
  Lamps(c, 52, 36, {kInkGreen, kInkAmber, kInkRed});
  c.Text(90, 31, kStencilFont, "SITREP", kStencil);
  return Finish(c);
}

// Encyclopaedia: the weapons panel (45..265 x 70..390), the hover picture at 275,121, the list
// column (x 444, y 40..446) and the title line (41..436 x 440..452).
ShpWriterImage EncyclopaediaScreen() {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, "BRX-3 ARMOURY");
  c.Screen(40, 64, 230, 332);
  PictureBay(c, 275, 121);
  c.Screen(440, 32, 182, 418);
  c.Screen(38, 436, 400, 18, 0);
  Scope(c, 355, 300, 50);
  return Finish(c);
}

// The unit list panel's screens: BUY UNITS (formation list 46..235 x 48..445, information
// 240..443 x 124..443, which holds the page buttons' columns from x 242), the formation purchase
// (alternatives 28..236, title and members 242..462) and the change-unit menu (candidates, the
// frame lines at 266,23..427,104); the unit list on the right (474..630 x 35..450) on all three.
ShpWriterImage UnitListScreen(const char* tag, int variant) {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, tag);
  c.Screen(470, 30, 164, 424);
  switch (variant) {
    case 0:  // BUY UNITS
      c.Screen(46, 48, 190, 398);
      c.Screen(240, 124, 204, 320, 0);
      break;
    case 1: {  // formation purchase
      const KitRect& m = kFormationBuyMembers;
      c.Screen(28, 64, m.x - 34, 370);
      c.Screen(m.x, 30, m.w, m.y - 34, 0);
      c.Screen(m.x, m.y, m.w, m.h);
      break;
    }
    default:  // change unit
      c.Screen(28, 30, 232, 424);
      c.Screen(266, 23, 162, 82, 0);
      c.Screen(266, 112, 198, 342);
      break;
  }
  return Finish(c);
}
ShpWriterImage FormationBuyScreen() {
  return UnitListScreen("BRX-8 ORDER", 1);
}
ShpWriterImage ChangeUnitScreen() {
  return UnitListScreen("BRX-4 EXCHANGE", 2);
}

// Unit data editor: unit data (73..330 x 145..400), the menu (380..600 x 40..390) and the
// picture at 115,55.
ShpWriterImage UnitEditorScreen() {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, "BRX-10 WORKSHOP");
  PictureBay(c, 115, 55);
  c.Screen(66, 142, 270, 262);
  c.Screen(374, 34, 232, 356);
  return Finish(c);
}

// Campaign summary: the text (230..460 x 95..290) between the picture columns at x 50 and 430.
ShpWriterImage CampaignSummaryScreen() {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, "BRX-11 SUMMARY");
  for (int x : {50, 430}) {
    for (int y : {95, 195, 295}) {
      PictureBay(c, x, y);
    }
  }
  c.Screen(222, 88, 200, 300);
  return Finish(c);
}

// The menus' tile: diamond tread plate, 64 x 64, with a rivet at each corner's quarter.
ShpWriterImage TreadTile() {
  KitCanvas c(64, 64, kMetal);
  c.Grain(0, 0, 64, 64, kMetal, kMetalDark, 7, 99);
  for (int y = 0; y < 64; y += 16) {
    for (int x = (y / 16) % 2 == 0 ? 0 : 8; x < 64; x += 16) {
      c.Line(x + 2, y + 8, x + 7, y + 3, kMetalEdge);
      c.Line(x + 3, y + 9, x + 8, y + 4, kMetalDeep);
    }
  }
  c.Rivet(8, 8);
  c.Rivet(40, 40);
  return Finish(c);
}

}  // namespace

ShpWriterImage KitBuyUnitsScreen() {
  return UnitListScreen("BRX-8B PROCUREMENT", 0);
}

void DrawConsoleBase(KitCanvas& c, const char* tag) {
  c.Plate(0, 0, c.width(), c.height());
  c.Bevel(2, 2, c.width() - 4, c.height() - 4, kMetalLight, kMetalDeep);
  for (int x : {10, c.width() - 11}) {
    for (int y : {10, c.height() - 11}) c.Rivet(x, y);
  }
  // The main text pane's strip.
  c.Screen(66, 4, 506, 16, 0);
  // The maker's plate.
  const int w = KitCanvas::TextWidth(kStencilFont, tag) + 12;
  const int x = c.width() - w - 18;
  const int y = c.height() - 20;
  c.FillRect(x, y, w, 14, kMetalDark);
  c.Bevel(x, y, w, 14, kMetalDeep, kMetalEdge);
  c.Text(x + 6, y + 2, kStencilFont, tag, kStencil);
}

bool WriteKitMenuScreens(const std::filesystem::path& installFolder, std::string* error) {
  struct Sheet {
    const char* name;
    ShpWriterImage (*draw)();
  };
  const Sheet sheets[] = {
      {"BIGLCD.SHP", SaveListScreen},       {"BIGLCD2.SHP", PhaseMenuScreen},
      {"BIGLCD5.Shp", HelpScreen},          {"BIGLCD6.SHP", MainMenuScreen},
      {"BIGLCD7.SHP", FormationScreen},     {"BIGLCD9.SHP", BriefingScreen},
      {"BIGLCD12.SHP", ScenarioListScreen}, {"Background.shp", TreadTile},
      {"BIGLCD3.shp", EncyclopaediaScreen}, {"BIGLCD4.SHP", ChangeUnitScreen},
      {"BIGLCD8.SHP", FormationBuyScreen},  {"BIGLCD8B.SHP", KitBuyUnitsScreen},
      {"BIGLCD10.SHP", UnitEditorScreen},   {"biglcd11.shp", CampaignSummaryScreen},
  };
  for (const Sheet& s : sheets) {
    if (!WriteKitSheet(installFolder, s.name, {s.draw()}, error)) return false;
  }
  return WriteKitSheet(installFolder, "qoropen.shp", KitButtonFaces(125, 30), error);
}
