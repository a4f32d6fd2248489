// Small pieces the orders interface's map screens share: the side panel's button sheet, the
// messages on the message bar, the zoom buttons and the wait for a yes or no.
#pragma once

#include <functional>

#include "game/shell/menus.hpp"

// The side panel's button sheet "newbut.shp"; empty when the file is missing.
ShapeHandle OrdersButtonSheet();
// A button of the side panel at (x, y) of the current menu's pane: the sheet's frame when the
// sheet has it, else a small labelled box of the sheet's button size. The help text goes to the
// hover line.
void AddPanelButton(int id, int x, int y, int frame, int key, const char* label, const char* help);
// A text button of the current menu at (x, y) with its hot key and help line.
void AddPanelTextButton(int id, int x, int y, int key, const char* label, const char* help);
// A text button centred across the menu's pane at row y, its label in proportional text so that
// it fits the narrow side panel; hot key (0 none) and help line.
void AddCentredPanelTextButton(int id, int y, int key, const char* label, const char* help);
// Clears the message bar, prints the text at (x, y) in the ink, shows it and waits `ms`.
void ShowBarMessage(int x, int y, int ink, int ms, const char* text);
// The same, then waits for a key or a click; the lower-cased key, 0 for a click.
int AskOnBar(int x, int y, const char* text);
// Zoom in (+1) or out (-1) within 0..5, then centres the map on the cursor with a present.
void StepZoom(int step, int side);
// "Not available if off map! .." for a unit off the map; true when it refused.
bool RefuseOffMap(int unit);
// Prints a range of hexes at (x, y) in the player's range units: yards, metres (50 a hex) or hexes.
void PrintRangeInUnits(int x, int y, int range);
// Sets the ink of the default text colours.
void SetInk(int ink);
// One pass of a screen loop: a message-pump step and a 5 ms sleep; false once the system layer
// is down (nothing can arrive any more).
bool NextScreenPass();
// True for a unit number in 0..gUnitCount-1.
bool IsUnitNumber(int unit);
// The side panel widened to the left by `pixels` and the map pane narrowed by as much; the zoom
// level is applied again so that the viewport fits the narrower map.
void WidenSidePanel(int pixels);
// The standard layout panes again, the map pane among them, after WidenSidePanel.
void RestoreMapPane();

// What a screen loop asks of its screen. `command` gets a button id and answers false to leave;
// `no_button` (may be empty) handles the input of a pass without a button and answers true to
// ask for a redraw; `each_pass` (may be empty) runs before every present.
struct ScreenLoopHooks {
  std::function<void()> redraw;
  std::function<bool(int id)> command;
  std::function<bool()> no_button;
  std::function<void()> each_pass;
  int hover_map_flag = 1;  // the hover line describes the map too
};
// Runs the screen until a command leaves or the window is gone: each pass pumps messages and
// sleeps 5 ms, redraws when asked (at the start and after every command), polls the menu and the
// hover line, and presents.
void RunScreenLoop(const ScreenLoopHooks& hooks);
// The map input of a screen that picks hexes: the overview box and scrolling answer true; a left
// click on a hex inside the play area (columns 1..gMaxX-2, rows 1..gMaxY-2) moves the map cursor
// there and answers true with *picked set; anything else answers false.
bool HandleMapPick(int side, bool* picked);
// What every map screen undoes on leaving: clicks, shading, the hover line, the arrow cursor, the
// menu, and a hidden map cursor.
void LeaveMapScreen();
