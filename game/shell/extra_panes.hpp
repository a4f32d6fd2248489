// Extra panes taken and given back by screens, the main text pane, and the hover line that shows
// the help text of the button under the mouse.
#pragma once

// Re-creates the main text pane (the top line, pane 4) on the rectangle.
void SetMainTextPane(int x0, int y0, int x1, int y1);
// The first free pane 10..29 with a new pane on the rectangle; -1 when none is free.
int OpenExtraPane(int x0, int y0, int x1, int y1);
void CloseExtraPane(int slot);
// Frees every extra pane (tests and the game's start).
void ResetExtraPanes();

#include <cstdint>

// Once a screen loop: the help text of the button under the mouse on pane 4, filled with the
// colour first. With `mapFlag` the hex and the unit under the mouse on the map are described
// too. Nothing happens while the mouse has not moved.
int UpdateHoverHelp(int colour, int mapFlag);
// The hex under the mouse changed under it (an editor painted it): the next UpdateHoverHelp
// describes the hex again although the mouse has not moved.
void RefreshHoverHelp();
// A screen opened from a button forgets the button help and clears the hover line in the colour:
// the tool-tip of the button that opened it would otherwise stay, as no hover is left to clear it.
void ClearHoverLine(int colour);

// What the hover line asks of the orders and fire subsystems, which install it; while a service
// is empty the hex has no terrain words and the cursor stays the arrow.
struct HoverServices {
  // Prints the hex's terrain words at the text cursor.
  void (*PrintHexTerrain)(int x, int y) = nullptr;
  // Whether the gunsight shows over the hex (no unit under the mouse) or over the unit.
  bool (*GunsightOnHex)(int x, int y) = nullptr;
  bool (*GunsightOnUnit)(int unit) = nullptr;
  // Draws the weapons sheet of a unit type into the pane.
  void (*ShowUnitWeapons)(int pane, int type) = nullptr;
};
extern HoverServices gHoverServices;
// Set by the map screens that describe the hex under the mouse when no unit stands there.
extern std::uint8_t gMapHoverOutput;
// The unit the hover line describes, -1 none.
extern std::int16_t gHoverUnit;

// A pop-up on the centred layout: an extra pane on x0, y0 to x1, y1 (design coordinates) filled
// with colour 15 and framed in colour 14, the text centred in it, shown until a key or click (or
// for at most `timeoutMs` when that is above 0). False when no extra pane was free.
bool ShowPopUp(int x0, int y0, int x1, int y1, const char* text, int timeoutMs = 0);
