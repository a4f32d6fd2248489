// The layout and small helpers the phase menus share: the console background with the battle
// button sheet and two columns of unit pictures, the pop-up pane, the Y/N question on the top line.
#pragma once

#include "game/shell/menus.hpp"
#include "game/shell/palette_cycling.hpp"

namespace phase_menu {

// Palette cycling stays off while a menu runs and comes back after it.
class CyclingPause {
 public:
  CyclingPause() : was_(IsPaletteCycling()) { StopPaletteCycling(); }
  ~CyclingPause() {
    if (was_) StartPaletteCycling();
  }
  CyclingPause(const CyclingPause&) = delete;
  CyclingPause& operator=(const CyclingPause&) = delete;

 private:
  bool was_;
};

// The two columns of unit pictures: two different rows of the picture table.
struct PictureRows {
  int left = 0, right = 1;
};
PictureRows PickPictureRows();

// The screen shape file in use as a shape.
ShapeHandle Sheet();
// The short name of the side's nation ("" when unknown).
const char* NationOfSide(int side);
// The main text pane on the top line of the centred layout.
void SetTopLine();
// Opens the pop-up with a message on it; the caller closes the pane it returns (-1 none).
int ShowMenuPopUp(const char* text);
// The layout every phase menu starts from, the menu at menuX, 90. Leaves pane 5 current.
void DrawPhaseMenuBase(int menuX, const PictureRows& pictures);
// Asks a Y/N question on pane 4; true for "y".
bool AskYesNo(const char* question);

}  // namespace phase_menu
