// The map editor's MAP EDIT screen: the screen on which a map is painted hex by hex, regenerated,
// cut and pasted, saved and loaded. The state of one visit, the pass loop, the button panel, the
// terrain tools and the editor commands. Every step works on the global map tables and reads its
// input from the input globals, so each can be driven without a window.
#pragma once

#include <cstdint>

#include "game/mapgen/map_generator.hpp"

struct MapEditState {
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
  std::uint8_t UseMousePick = 1;
  std::uint8_t ClearPanel = 0;
  std::uint8_t EntryTheme = 0;
  std::uint32_t LastAutoSave = 0;
  SavedModifiers Saved = {};
};

// 1 after the first COPY or CUT of the run; the Paste button is drawn only then.
extern std::uint8_t gCopyMade;

// The automatic quick save runs after this long without a button.
inline constexpr std::uint32_t kAutoSaveMs = 300000;
inline constexpr int kQuickSaveSlot = 999;

void RunEditorMapEditScreen();

// The steps of the screen, for the loop and the tests.
void EnterMapEditScreen(MapEditState& s);
void LeaveMapEditScreen(MapEditState& s);
// One pass of the loop (after the pump step); false when the screen ends.
bool RunMapEditPass(MapEditState& s);
void RedrawMapEditPanel(MapEditState& s);

// Tool buttons (Part of the tools) and editor commands by button id; ids without a command do
// nothing. Returns true when the id had a command.
bool RunToolButton(MapEditState& s, int id);
bool RunEditorCommand(MapEditState& s, int id);
// The current tool at the map cursor: a left pick (a click on the map or Enter) and a right pick
// (the hex and its six neighbours).
void ApplyToolLeft(MapEditState& s);
void ApplyToolRight(MapEditState& s);
// The direct keys (lower-cased); false for a key without a command.
bool RunDirectKey(MapEditState& s, int key);
bool IsLineTool(int code);

// The tool's printed name; "" for codes without one.
const char* EditToolName(int code);

// The QuickSave block list: the map's tables (59 entries).
const std::int32_t* QuickSaveBlockIds();
void QuickSaveMap(MapEditState& s);
// gGroundGroup from the season (and the summer and desert themes), as on entry.
void SetEditorBaseKind();

// The generator's saved location modifiers into the screen's copy, and back.
void RestoreSavedModifiers(const MapEditState& s);
void SaveModifiersBack(MapEditState& s);

// The key of a question on the message pane: pane 3 filled with `colour`, the text at (x, y), a
// wait for a key or a click; the lower-cased key, 0 for a click.
int AskEditorKey(const char* text, int x, int y, int colour);
