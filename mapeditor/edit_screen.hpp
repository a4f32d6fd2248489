// The map editor's MAP EDIT screen: the screen on which a map is painted hex by hex, regenerated,
// cut and pasted, saved and loaded. The state of one visit, the pass loop, the button panel, the
// terrain tools and the editor commands. Every step works on the global map tables and reads its
// input from the input globals, so each can be driven without a window.
#pragma once

#include <cstdint>

#include "game/mapgen/map_generator.hpp"
#include "game/orders/map_editor/map_edit_tools.hpp"
#include "mapeditor/map_state.hpp"

// The editor's visit: the shared tools' state, with every change behind an undo point, and the
// automatic save, the selection panel and the modifiers copy of the editor's own commands.
struct MapEditState : MapEditCore {
  MapEditState() { PushUndo = &PushUndoState; }
  std::uint8_t UseMousePick = 1;
  std::uint8_t ClearPanel = 0;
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

// The editor commands by button id; ids without a command do nothing. Returns true when the id
// had a command. (The tool buttons, the picks and the direct keys are the shared ones.)
bool RunEditorCommand(MapEditState& s, int id);

// The QuickSave block list: the map's tables (59 entries).
const std::int32_t* QuickSaveBlockIds();
void QuickSaveMap(MapEditState& s);

// The generator's saved location modifiers into the screen's copy, and back.
void RestoreSavedModifiers(const MapEditState& s);
void SaveModifiersBack(MapEditState& s);
