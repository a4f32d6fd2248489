// The game's MAP EDIT screen and the SEASON menu. The screen shares its tools, picks and picture
// buttons with the map editor's (map_edit_tools.hpp); it adds the game's own commands: the exit
// question, saving, the map generator, the region code, beach and river-crossing maps.
#pragma once

#include "game/mapgen/map_generator.hpp"
#include "game/orders/map_editor/map_edit_tools.hpp"

// The game's MAP EDIT screen (from the scenario editor, the battle set-up and the deployment
// screen); returns when the user confirms the exit question.
void RunMapEditScreen();
// The small SEASON menu: sets the scenario's season byte.
void RunSeasonPicker();

// The screen's copy of the location modifiers, taken from the generator's saved copy on entry;
// it stays after the screen closes.
extern SavedModifiers gMapEditRestore;

// One visit of the game's screen.
struct GameMapEditState : MapEditCore {
  GameMapEditState() { GameScreen = 1; }
};

// The steps of the screen, for the loop and the tests.
void EnterGameMapEditScreen(GameMapEditState& s);
void LeaveGameMapEditScreen();
// One pass of the loop (after the pump step); false when the screen ends.
bool RunGameMapEditPass(GameMapEditState& s);
void RedrawGameMapEditPanel(GameMapEditState& s);
// The game's commands by button id (the tool buttons are the shared ones); false for an id
// without a command.
bool RunGameMapEditCommand(GameMapEditState& s, int id);
// The game's keys besides the shared direct keys (lower-cased); false for a key without one.
bool RunGameMapEditKey(GameMapEditState& s, int key);
