#include "datakit/battle_sheet.hpp"

#include <map>
#include <utility>
#include <vector>

#include "datakit/flag_art.hpp"
#include "datakit/kit_canvas.hpp"
#include "datakit/menu_screens.hpp"
#include "game/data/globals.hpp"
#include "game/data/nation_flags.hpp"

// Frames of the sheet. The screens name most of them; the kit places the others where the flag
// buttons leave room.
//
//   0         the battle set-up screen, 640 x 480
//   1..5      the mission strip, 171 x 31, with mission 0..4 lit
//   6, 7      "human player" and "computer player" plates, 70 x 28
//   8..12     face 125 x 30: set-up, report, help and formation viewer buttons
//   13..742   the nations' flag buttons, 40 x 26, five frames each at the frames of the game's
//             flag table (normal, mouse over, chosen, chosen and mouse over, label)
//   98..102   list row face, 270 x 13: the save and load lists' rows (x 333, 14 apart)
//   143..147  face 110 x 24: the lists' PREVIOUS, NEXT, EXIT, LOAD, MORE and BEGINNING, the
//             second player's password buttons
//   233..237  face 100 x 13: the briefings' "Go On", "Start" and "Exit" (14 apart)
//   253..257  face 120 x 26: help BEGINNING, PREVIOUS, MORE; security "Continue", "Password"
//   258..262  small face 75 x 30: map type, map size and the editor's set-up buttons
//   263..267  up arrow 20 x 20 and 268..272 down arrow: the briefing's page buttons
//   274       visibility box 30 x 18
//   275..279  small up arrow 11 x 11, 280..284 small down arrow
//   285       battle count box 45 x 23
//   286       the campaign briefing's picture, 410 x 400, drawn at 50,30
//   287       the campaign briefing's background, 640 x 480
//   289, 290  markers over the chosen side's flag and the other side's, 40 x 9
//   292       value box 105 x 25 (date, water conditions, difficulty)
// Every other number is an empty frame.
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

// An arrow button of side x side in its five states: normal, mouse over, pressed, pressed and
// mouse over, label.
std::vector<ShpWriterImage> Arrows(bool up, int side) {
  std::vector<ShpWriterImage> v;
  for (int state = 0; state < 5; ++state) {
    const bool pressed = state == 2 || state == 3;
    KitCanvas c(side, side);
    c.FrameRect(0, 0, side, side, kBlack);
    c.FillRect(1, 1, side - 2, side - 2, pressed ? kOliveDark : kOlive);
    if (pressed) {
      c.Bevel(1, 1, side - 2, side - 2, kOliveDeep, kOliveLight);
    } else {
      c.Bevel(1, 1, side - 2, side - 2, kOliveEdge, kOliveDeep);
    }
    const int d = pressed ? 1 : 0;
    static constexpr int kInks[5] = {kWhite, kInkGreen, kInkAmber, kInkRed, kWhite};
    const int ink = kInks[state];
    const int m = side / 5, top = side / 4, bottom = side - 1 - side / 4;
    if (up) {
      c.FillPolygon({{side / 2 + d, top + d}, {side - m + d, bottom + d}, {m + d, bottom + d}},
                    ink);
    } else {
      c.FillPolygon({{m + d, top + d}, {side - m + d, top + d}, {side / 2 + d, bottom + d}}, ink);
    }
    v.push_back(KitFrame(c.Image()));
  }
  return v;
}

// A recessed read-out box for a value the game prints over it.
ShpWriterImage ValueBox(int w, int h) {
  KitCanvas c(w, h);
  c.FillRect(0, 0, w, h, kMetalDark);
  c.Bevel(0, 0, w, h, kMetalDeep, kMetalEdge);
  c.Screen(2, 2, w - 4, h - 4, 0);
  return KitFrame(c.Image());
}

// A flag button: the flag, lit at the edge under the mouse and framed in amber when chosen.
std::vector<ShpWriterImage> FlagButton(int code) {
  std::vector<ShpWriterImage> v;
  for (int state = 0; state < 5; ++state) {
    KitCanvas c(40, 26);
    DrawKitFlag(c, 0, 0, 40, 26, code);
    if (state == 2 || state == 3) {
      c.FrameRect(0, 0, 40, 26, kInkAmber);
      c.FrameRect(1, 1, 38, 24, kInkAmber);
    }
    if (state == 1 || state == 3) c.FrameRect(0, 0, 40, 26, kWhite);
    v.push_back(KitFrame(c.Image()));
  }
  return v;
}

// The marker over a side's flag: an amber bar with a notch for the side the grid sets, a grey
// one for the other.
ShpWriterImage SideMarker(bool chosen) {
  KitCanvas c(40, 9);
  const int ink = chosen ? kInkAmber : kGreyDark;
  c.FillRect(0, 0, 40, 5, ink);
  c.FrameRect(0, 0, 40, 5, kBlack);
  if (chosen) c.FillPolygon({{14, 4}, {26, 4}, {20, 9}}, ink);
  return KitFrame(c.Image());
}

// The mission strip: five segments, from "player 2 assaults player 1" to "player 1 assaults
// player 2"; the chosen one lit. Arrows point from the side that moves.
ShpWriterImage MissionStrip(int lit) {
  KitCanvas c(171, 31);
  c.FillRect(0, 0, 171, 31, kMetalDark);
  static constexpr int kLeft[5] = {0, 35, 69, 103, 139};
  static constexpr int kWidth[5] = {35, 34, 34, 36, 32};
  for (int m = 0; m < 5; ++m) {
    const int x = kLeft[m], w = kWidth[m];
    const bool on = m == lit;
    c.FillRect(x + 1, 1, w - 2, 29, on ? kOliveLight : kGlass);
    c.Bevel(x + 1, 1, w - 2, 29, on ? kOliveEdge : kMetalDeep, on ? kOliveDeep : kMetalEdge);
    const int ink = on ? kBlack : kGlassMark;
    const int cx = x + w / 2;
    switch (m) {
      case 0:  // player 2 assaults: a double arrow to the left
      case 4:  // player 1 assaults: a double arrow to the right
      {
        const int s = m == 0 ? -1 : 1;
        for (int k = 0; k < 2; ++k) {
          const int tip = cx + s * (8 - 7 * k);
          c.FillPolygon({{tip, 15}, {tip - s * 7, 8}, {tip - s * 7, 22}}, ink);
        }
        break;
      }
      case 1:  // an advance to the left
      case 3:  // an advance to the right
      {
        const int s = m == 1 ? -1 : 1;
        c.FillRect(cx - 8, 13, 12, 5, ink);
        if (s > 0) c.FillRect(cx - 4, 13, 8, 5, ink);
        c.FillPolygon({{cx + s * 10, 15}, {cx + s * 2, 8}, {cx + s * 2, 22}}, ink);
        break;
      }
      default:  // meeting: two arrows head to head
        c.FillPolygon({{cx - 2, 15}, {cx - 9, 9}, {cx - 9, 21}}, ink);
        c.FillPolygon({{cx + 2, 15}, {cx + 9, 9}, {cx + 9, 21}}, ink);
        break;
    }
  }
  c.FrameRect(0, 0, 171, 31, kBlack);
  return KitFrame(c.Image());
}

// A panel sunk into the console.
void Sunk(KitCanvas& c, int x, int y, int w, int h) {
  c.FillRect(x, y, w, h, kMetalDeep);
  c.Bevel(x, y, w, h, kMetalDark, kMetalEdge);
}

// The battle set-up screen: the flag grid's glass (50..590 x 36..270), the mission strip's
// recess, the side flags' well and the lower panels the labels and buttons sit on.
ShpWriterImage SetUpScreen() {
  KitCanvas c(640, 480);
  DrawConsoleBase(c, "BRX-S BATTLE SET-UP");
  Sunk(c, 42, 28, 556, 252);
  c.Screen(46, 32, 548, 244, 29);
  // The lower panels: map and water (left), sides and mission (middle), date and buttons (right).
  for (auto [x, w] : {std::pair{40, 182}, {226, 200}, {430, 170}}) {
    c.FillRect(x, 284, w, 170, kMetalDark);
    c.Bevel(x, 284, w, 170, kMetalDeep, kMetalEdge);
  }
  c.Screen(230, 296, 192, 40, 0);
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
  Sunk(c, 44, 24, 422, 412);
  c.Screen(474, 34, 136, 420);
  return KitFrame(c.Image());
}

}  // namespace

bool WriteKitBattleSheet(const std::filesystem::path& installFolder, std::string* error) {
  std::vector<ShpWriterImage> sheet;
  PlaceFrames(sheet, 0, One(SetUpScreen()));
  for (int mission = 0; mission < 5; ++mission) {
    PlaceFrames(sheet, 1 + mission, One(MissionStrip(mission)));
  }
  PlaceFrames(sheet, 6, One(PlayerIcon(true)));
  PlaceFrames(sheet, 7, One(PlayerIcon(false)));
  PlaceFrames(sheet, 8, KitButtonFaces(125, 30));
  for (const auto& [frame, code] : KitFlagButtonFrames())
    PlaceFrames(sheet, frame, FlagButton(code));
  PlaceFrames(sheet, 98, KitButtonFaces(270, 13));
  PlaceFrames(sheet, 143, KitButtonFaces(110, 24));
  PlaceFrames(sheet, 233, KitButtonFaces(100, 13));
  PlaceFrames(sheet, 253, KitButtonFaces(120, 26));
  PlaceFrames(sheet, 258, KitButtonFaces(75, 30));
  PlaceFrames(sheet, 263, Arrows(true, 20));
  PlaceFrames(sheet, 268, Arrows(false, 20));
  PlaceFrames(sheet, 274, One(ValueBox(30, 18)));
  PlaceFrames(sheet, 275, Arrows(true, 11));
  PlaceFrames(sheet, 280, Arrows(false, 11));
  PlaceFrames(sheet, 285, One(ValueBox(45, 23)));
  PlaceFrames(sheet, 286, One(OperationsMap()));
  PlaceFrames(sheet, 287, One(CampaignBackground()));
  PlaceFrames(sheet, 289, One(SideMarker(true)));
  PlaceFrames(sheet, 290, One(SideMarker(false)));
  PlaceFrames(sheet, 292, One(ValueBox(105, 25)));
  return WriteKitSheet(installFolder, "BATTLE.SHP", sheet, error);
}

std::vector<std::pair<int, int>> KitFlagButtonFrames() {
  // The game's own flag table, read at every date: each button frame with its flag code.
  std::map<int, int> frames;
  const std::uint8_t month = gScenario.BattleMonth, year = gScenario.BattleYear;
  for (int nation = 0; nation <= kSecondFlagNation; ++nation) {
    for (int y = 0; y <= 130; ++y) {
      for (int m = 1; m <= 12; ++m) {
        gScenario.BattleMonth = static_cast<std::uint8_t>(m);
        gScenario.BattleYear = static_cast<std::uint8_t>(y);
        frames.emplace(GetNationFlagIcon(nation, 1), GetNationFlagIcon(nation, 3));
      }
    }
  }
  gScenario.BattleMonth = month;
  gScenario.BattleYear = year;
  return {frames.begin(), frames.end()};
}
