// What the game's MAP EDIT screen and the map editor's share: the state of one visit, the terrain
// tools that the picture buttons choose, applying a tool at the map cursor (a left pick, a right
// pick over the hex and its neighbours, the two-pick line tools), the map-wide terrain commands,
// the direct keys on hexes and displays, and the picture buttons of the two panel pages. Every
// step works on the global map tables and reads its input from the input globals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct MapEditCore {
  std::int16_t Tool = 6;  // terrain tool code; 6 none
  std::int16_t Page = 0;  // button page 0 or 1
  std::int16_t FillRange = 5;
  std::int16_t TopHillLevel = 5;  // 5..15
  std::int16_t CityGridSize = 3;
  std::uint8_t LineStarted[7] = {};  // per line tool 14, 15, 16, 55, 56, 59, 61
  std::int16_t LineDirection = -1;
  std::int16_t LineStartX = 50, LineStartY = 40;
  std::int16_t CursorX = 50, CursorY = 40;
  std::uint8_t Dirty = 1;
  std::uint8_t FullRedraw = 0;
  std::uint8_t Quit = 0;
  std::uint8_t EntryTheme = 0;
  // The game's screen: a line goes on from the end of each segment, there is no undo ring, the
  // Fill Area and Fill Range buttons live on page 0 only (page 1 has the map generator and the
  // region code there), and an escaped fill range keeps the range it had.
  std::uint8_t GameScreen = 0;
  // The undo point pushed before each change of the map; none when null.
  void (*PushUndo)() = nullptr;
};

// Tool buttons by button id: true when the id chose a tool or ran a terrain command.
bool RunToolButton(MapEditCore& s, int id);
// The current tool at the map cursor: a left pick (a click on the map or Enter) and a right pick
// (the hex and its six neighbours).
void ApplyToolLeft(MapEditCore& s);
void ApplyToolRight(MapEditCore& s);
// The direct keys on hexes and displays (lower-cased); false for a key without a command.
bool RunDirectKey(MapEditCore& s, int key);
bool IsLineTool(int code);
// The opening steps both MAP EDIT screens share: the season theme kept, the pane layout, the map
// view of no side and the cursor near the top left of the map.
void OpenMapEditView(MapEditCore& s);

// The tool's printed name; "" for codes without one.
const char* EditToolName(int code);
// gGroundGroup from the season (and the summer and desert themes), as on entry.
void SetEditorBaseKind();

// A picture button of the tool panel.
struct MapEditButton {
  int x, y, key, id, frame;
  std::string label;
  std::string help;  // empty: no hover text registered
};
// The picture buttons of the panel for the page, the season, the month and the jungle flag, in
// the order they are added (the two zoom buttons not included).
std::vector<MapEditButton> MapEditPageButtons(const MapEditCore& s);
// Adds them to the current menu with their hover texts.
void AddMapEditPageButtons(const MapEditCore& s);
// The panel's rebuild: the layout, the building flags, the menu opened on "newbut.shp"; then the
// map redrawn, the title "    MAP EDIT" and the two zoom buttons. When the text buttons with these
// labels (in the standard font, made current) do not fit below the picture grid, the panel is
// widened by a column as wide as the widest of them (the map narrowed) and cleared.
void OpenMapEditPanel(const std::vector<const char*>& textLabels);
// The standard panel and map panes again when the panel was widened.
void RestoreMapEditLayout();
void DrawMapEditPanelHead();
// The message pane below the map: the tool's name at (16, 12) when a tool is current (or
// `always`), with the house size mode of the building tools at (320, 12), then the status line.
void PrintMapEditToolLine(const MapEditCore& s, bool always);

// The status message: pane 3 filled with `colour`, the text at (x, y), the screen updated and a
// pause of `ms`.
void ShowEditorMessage(const char* text, int x, int y, int colour, int ms);
// The key of a question on the message pane: pane 3 filled with `colour`, the text at (x, y), a
// wait for a key or a click; the lower-cased key, 0 for a click.
int AskEditorKey(const char* text, int x, int y, int colour);
// The cell of the panel that a text button fills (pane coordinates).
struct PanelCell {
  int x, y, width;
};
// Where `count` text buttons of the panel go, in order, in a panel `panelWidth` wide whose rows
// from `bottom` on are taken (by the overview box); the buttons are `height` tall. One column at
// x 25 from row 380, 15 apart, when it ends above `bottom`; else two half-width columns from row
// 380; a panel wider than the picture grid by a column has its column beside the grid from row 20.
// A column narrower than `minWidth` (the widest label's button) is not used. Empty when none of
// these fits.
std::vector<PanelCell> MapEditTextCells(int count, int panelWidth, int bottom, int height,
                                        int minWidth = 40);
// The narrowest cell that text buttons with these labels fit in, in the current font.
int MapEditTextMinWidth(const std::vector<const char*>& labels);
// The cells of text buttons with these labels, in order, on the panel as it is laid out now (the
// current font's buttons).
std::vector<PanelCell> MapEditTextCellsNow(const std::vector<const char*>& labels);
// The height of a text button of the panel in the current font.
int MapEditTextButtonHeight();
// The first row of the panel (pane 1) that the overview box takes; the panel's height when the
// box lies beside it.
int MapEditPanelBottom();
// A bevelled text button of the panel filling the cell, with its hot key and hover text.
void AddMapEditTextButton(int id, const PanelCell& cell, const char* label, int key,
                          const char* help);
// The eight location modifiers that the generator saves, put back into the live ones, and taken
// from them.
struct SavedModifiers;
void PutModifiersBack(const SavedModifiers& saved);
void TakeModifiers(SavedModifiers& saved);
// Objectives 0..20 off the map (hex 222, 222, value 50, neutral) and their markers at hex 0, 0.
void PutObjectivesOffMap();
// "using Vt Brix map location ID #%d -> %s \n" with the region and its name.
void FormatRegionMessage(char* text, std::size_t size, const char* lead);
