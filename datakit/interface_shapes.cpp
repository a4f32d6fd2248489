#include "datakit/interface_shapes.hpp"

#include <initializer_list>
#include <utility>
#include <vector>

#include "datakit/kit_canvas.hpp"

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

// "newbut.shp": the mission-plotting screen's buttons: 300 zoom in, 305 zoom out, 455 go to the
// spotter, 485 exit, 505 show data, 525 bombard, 530 smoke, 535 cancel, 926 and 931 the turn
// up and down; the numbers between are left empty.
std::vector<ShpWriterImage> PlottingButtons() {
  std::vector<ShpWriterImage> sheet;
  for (int first : {300, 305, 455, 485, 926, 931})
    PlaceFrames(sheet, first, KitButtonFaces(24, 24));
  // The list rows' buttons are narrower, so that a row and its delay fit the side panel.
  for (int first : {505, 525, 530, 535}) PlaceFrames(sheet, first, KitButtonFaces(20, 20));
  return sheet;
}

// "actmenu.shp": the map screen's surround at 640 x 480: the top line, the side panel with the
// overview box, the message bar and a rim around the map area, which stays transparent. Frames
// 0 to 12 all carry the same picture (0, 3 and 12 are the ones the screens draw).
ShpWriterImage ActionMenuFrame() {
  KitCanvas c(640, 480);
  c.Plate(0, 0, 534, 18);
  c.Screen(4, 3, 526, 12, 0);
  c.Plate(534, 0, 106, 480);
  c.Screen(540, 4, 94, 16, 0);
  c.FillRect(538, 398, 102, 82, kMetalDeep);
  c.Screen(540, 401, 96, 76, 16);
  c.Plate(0, 438, 534, 42);
  c.Screen(5, 442, 524, 34, 0);
  for (int y : {30, 380}) {
    c.Rivet(539, y);
    c.Rivet(635, y);
  }
  c.Hazard(538, 388, 98, 6);
  c.Text(540, 368, "font1.dat", "TAC-NET 4", kStencil);
  // The map area's rim.
  c.FrameRect(0, 17, 534, 422, kBlack);
  c.FillRect(1, 18, 532, 420, kTransparent);
  return KitFrame(c.Image());
}

}  // namespace

bool WriteKitInterfaceShapes(const std::filesystem::path& installFolder, std::string* error) {
  std::vector<ShpWriterImage> actmenu;
  ShpWriterImage surround = ActionMenuFrame();
  for (int i = 0; i < 13; ++i) actmenu.push_back(surround);
  return WriteKitSheet(installFolder, "mouse.shp", MouseSheet(), error) &&
         WriteKitSheet(installFolder, "mbmuz.shp", FaceGroups({{24, 24}, {32, 24}}), error) &&
         WriteKitSheet(installFolder, "pzbut.shp", FaceGroups({{60, 20}, {28, 20}}), error) &&
         WriteKitSheet(installFolder, "menubut1.shp", MenuButtons1(), error) &&
         WriteKitSheet(installFolder, "menubut2.shp", FaceGroups({{160, 26}, {100, 22}}), error) &&
         WriteKitSheet(installFolder, "menubut3.shp", MenuButtons3(), error) &&
         WriteKitSheet(installFolder, "newbut.shp", PlottingButtons(), error) &&
         WriteKitSheet(installFolder, "actmenu.shp", actmenu, error);
}
