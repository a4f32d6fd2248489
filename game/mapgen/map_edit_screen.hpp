#pragma once

// The game's MAP EDIT screen (from the scenario editor, the battle set-up and the deployment
// screen); returns when the user confirms the exit question.
void RunMapEditScreen();
// The small SEASON menu: sets the scenario's season byte.
void RunSeasonPicker();
