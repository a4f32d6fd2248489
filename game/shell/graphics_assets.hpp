// The game's start-up assets: the memory pool and resource cache, the fonts and colour tables,
// the interface shapes, the palette, and the leader and rank name tables; the pictures shown in
// the picture pane.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"

// Exit codes of a failed start-up.
inline constexpr int kExitNoMemory = 1;
inline constexpr int kExitNoScreenBlock = 2;
inline constexpr int kExitNoFont = 3;
inline constexpr int kExitNoShape = 4;
inline constexpr int kExitNoPalette = 5;

// The main menu's sheet of buttons, checked at start-up with the interface shapes.
inline constexpr const char* kMainMenuSheet = "qoropen.shp";

extern FontHandle gFont1, gFont2, gStdFont, gFontV1, gFontV6, gFontV7, gFontV8, gFontV9;
extern ShapeHandle gMouseShape, gMbmuzShape, gPzbutShape;
extern ShapeHandle gMenuBut1, gMenuBut2, gMenuBut3, gActMenu;
extern std::uint8_t gUseLargeFont;
// 100 tables of 100 names of 16 bytes; 99 nations of 11 ranks of 9 bytes.
extern char gLeaderNames[100][100][16];
extern char gRankNames[99][11][9];

// Loads everything in order; returns 0, or the exit code of the first thing that failed (the
// reason goes to standard output, the palette's through the error box too).
int InitGraphics();
void FreeGraphics();

// The leader names ("game data\names\ldrNN.dat", 100 tables) and the rank names ("game
// data\ranks\rnkNN.dat", 99 tables; a rank the file does not give keeps its default). Each file
// goes through the matching Parse below, which takes one table's text already in memory.
void ReadLeaderNames();
void ReadRankNames();
void ParseLeaderNames(int table, std::string_view text);
void ParseRankNames(int table, std::string_view text);

void ShowPictureInBox(int picture, int x0, int y0, int x1, int y1);
void ShowPictureAt(int picture, int x, int y);
// ShowPictureAt at the hover position (gHoverPictureX, gHoverPictureY).
void ShowHoverPicture(int picture);
void DrawBackgroundShape(std::string_view name);
// The current screen shape file (UseScreenShapeFile); empty when none is loaded.
ShapeHandle CurrentScreenShape();
