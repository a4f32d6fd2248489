#include "datakit/battle_sheet.hpp"

#include <utility>
#include <vector>

#include "datakit/kit_canvas.hpp"
#include "datakit/menu_screens.hpp"

// Frames of the sheet. The screens name some of them; the kit places the others.
//
//   0..4      list row face, 270 x 13: the save and load lists' rows (x 333, 14 apart)
//   6, 7      "human player" and "computer player" icons, 70 x 28
//   8..12     face 140 x 30: help topics, formation viewer buttons, player-control "Continue"
//   13..17    face 110 x 24: the lists' PREVIOUS, NEXT, EXIT, LOAD, MORE and BEGINNING, the
//             second player's password buttons
//   18..22    face 100 x 13: the briefings' "Go On", "Start" and "Exit" (14 apart)
//   23..27    face 180 x 24: the turn and deployment menus' buttons
//   45, 46    up and down arrow, 20 x 20 (the briefing's page buttons). A shape button takes
//             five frames from its own, so the two overlap: 47 and 48 are the up and down arrows
//             pressed, 49 and 50 repeat 45 and 46. The arrows read right when drawn as plain
//             frames of their own.
//   228       the neutral flag (nations 0 and 100) of the player-control screen
//   253..257  face 120 x 26: help BEGINNING, PREVIOUS, MORE; security "Continue", "Password"
//   286       the campaign briefing's picture, 410 x 400, drawn at 50,30
//   287       the campaign briefing's background, 640 x 480
// Every other number up to 287 is an empty frame.
namespace {

using sprites::ShpWriterImage;
using namespace kit_colour;

std::vector<ShpWriterImage> One(ShpWriterImage frame) {
  std::vector<ShpWriterImage> v;
  v.push_back(std::move(frame));
  return v;
}

// A player icon: a small dark screen with a silhouette.
ShpWriterImage PlayerIcon(bool human) {
  KitCanvas c(70, 28);
  c.FrameRect(0, 0, 70, 28, kBlack);
  c.Bevel(1, 1, 68, 26, kMetalEdge, kMetalDeep);
  c.Screen(4, 4, 62, 20, 0);
  if (human) {
    // Helmet, head and shoulders.
    c.FillCircle(17, 12, 4, kInkGreen);
    c.FillRect(11, 10, 13, 2, kInkGreen);
    c.FillPolygon({{9, 24}, {11, 18}, {23, 18}, {25, 24}}, kInkGreen);
    c.Text(30, 8, "font1.dat", "HUMAN", kInkGreen);
  } else {
    // A terminal.
    c.FrameRect(9, 7, 17, 12, kInkGreen);
    c.FillRect(11, 9, 13, 8, kGlassMark);
    c.FillRect(15, 19, 5, 2, kInkGreen);
    c.FillRect(11, 21, 13, 2, kInkGreen);
    c.Text(30, 8, "font1.dat", "CPU", kInkGreen);
  }
  return KitFrame(c.Image());
}

ShpWriterImage Arrow(bool up, bool pressed) {
  KitCanvas c(20, 20);
  c.FrameRect(0, 0, 20, 20, kBlack);
  c.FillRect(1, 1, 18, 18, pressed ? kOliveDark : kOlive);
  if (pressed) {
    c.Bevel(1, 1, 18, 18, kOliveDeep, kOliveLight);
  } else {
    c.Bevel(1, 1, 18, 18, kOliveEdge, kOliveDeep);
  }
  const int d = pressed ? 1 : 0;
  const int ink = pressed ? kInkAmber : kWhite;
  if (up) {
    c.FillPolygon({{10 + d, 4 + d}, {16 + d, 14 + d}, {4 + d, 14 + d}}, ink);
  } else {
    c.FillPolygon({{4 + d, 5 + d}, {16 + d, 5 + d}, {10 + d, 15 + d}}, ink);
  }
  return KitFrame(c.Image());
}

ShpWriterImage NeutralFlag() {
  KitCanvas c(40, 26);
  c.FillRect(0, 0, 2, 26, kGreyDark);
  c.FillRect(2, 1, 38, 22, kGreyLight);
  c.FrameRect(2, 1, 38, 22, kGreyDark);
  c.Circle(21, 12, 6, 100);
  c.Line(15, 12, 27, 12, 100);
  c.Line(21, 6, 21, 18, 100);
  return KitFrame(c.Image());
}

// The campaign picture: an operations map on the glass, contours, a river, a road, unit boxes
// and the axes of advance.
ShpWriterImage OperationsMap() {
  KitCanvas c(410, 400);
  c.Screen(2, 2, 406, 396, 40);
  for (int r = 20; r <= 80; r += 20) {
    c.Circle(120, 140, r + 10, kGlassMark);
    c.Circle(300, 290, r, kGlassMark);
  }
  int x = 2, y = 60;
  for (int step = 0; step < 40; ++step) {
    const int nx = x + 11, ny = y + ((step * 7) % 5) * 3 + 2;
    c.Line(x, y, nx, ny, 106);
    c.Line(x, y + 1, nx, ny + 1, 106);
    x = nx;
    y = ny;
  }
  c.Line(40, 380, 370, 30, kGlassGrid);
  // Own units (boxes with a cross: infantry) and the enemy's (lozenges).
  for (auto [ux, uy] : {std::pair{80, 300}, {140, 330}, {200, 310}}) {
    c.FrameRect(ux, uy, 24, 16, kInkGreen);
    c.Line(ux, uy, ux + 23, uy + 15, kInkGreen);
    c.Line(ux + 23, uy, ux, uy + 15, kInkGreen);
  }
  for (auto [ux, uy] : {std::pair{250, 120}, {320, 150}}) {
    c.FillPolygon({{ux + 12, uy}, {ux + 24, uy + 10}, {ux + 12, uy + 20}, {ux, uy + 10}}, kInkRed);
  }
  // Axes of advance.
  c.FillPolygon(
      {{150, 290}, {170, 290}, {230, 190}, {245, 198}, {240, 160}, {206, 178}, {220, 184}},
      kInkAmber);
  c.Text(12, 10, "font1.dat", "OPERATIONS MAP - SECRET", kGlassMark);
  return KitFrame(c.Image());
}

ShpWriterImage CampaignBackground() {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, "BRX-C CAMPAIGN");
  c.FillRect(44, 24, 422, 412, kMetalDeep);
  c.Bevel(44, 24, 422, 412, kMetalDark, kMetalEdge);
  c.Screen(474, 34, 136, 420);
  return KitFrame(c.Image());
}

}  // namespace

bool WriteKitBattleSheet(const std::filesystem::path& installFolder, std::string* error) {
  std::vector<ShpWriterImage> sheet;
  PlaceFrames(sheet, 0, KitButtonFaces(270, 13));
  PlaceFrames(sheet, 6, One(PlayerIcon(true)));
  PlaceFrames(sheet, 7, One(PlayerIcon(false)));
  PlaceFrames(sheet, 8, KitButtonFaces(140, 30));
  PlaceFrames(sheet, 13, KitButtonFaces(110, 24));
  PlaceFrames(sheet, 18, KitButtonFaces(100, 13));
  PlaceFrames(sheet, 23, KitButtonFaces(180, 24));
  std::vector<ShpWriterImage> arrows;
  arrows.push_back(Arrow(true, false));
  arrows.push_back(Arrow(false, false));
  arrows.push_back(Arrow(true, true));
  arrows.push_back(Arrow(false, true));
  arrows.push_back(Arrow(true, false));
  arrows.push_back(Arrow(false, false));
  PlaceFrames(sheet, 45, std::move(arrows));
  PlaceFrames(sheet, 228, One(NeutralFlag()));
  PlaceFrames(sheet, 253, KitButtonFaces(120, 26));
  PlaceFrames(sheet, 286, One(OperationsMap()));
  PlaceFrames(sheet, 287, One(CampaignBackground()));
  return WriteKitSheet(installFolder, "BATTLE.SHP", sheet, error);
}
