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

// Once a screen loop: the help text of the button under the mouse on pane 4, filled with the
// colour first. `mapFlag` asks for the hex and unit line of the map screens too, which the map
// view provides.
int UpdateHoverHelp(int colour, int mapFlag);

// A pop-up on the centred layout: an extra pane on x0, y0 to x1, y1 (design coordinates) filled
// with colour 15 and framed in colour 14, the text centred in it, shown until a key or click (or
// for at most `timeoutMs` when that is above 0). False when no extra pane was free.
bool ShowPopUp(int x0, int y0, int x1, int y1, const char* text, int timeoutMs = 0);
