// The lines the fire code prints on the message pane. The rules do not draw: each line goes to
// the hook the game screens install (none in tools and tests), and the last lines are kept so a
// test can read what the player would have read.
#pragma once

#include <string>
#include <vector>

// Prints the text at (x, y) of the message pane (colour 14).
void ShowBattleMessage(int x, int y, const std::string& text);
// Clears the message pane.
void ClearBattleMessages();

// Installed by the game screens; empty in tools and tests.
extern void (*gBattleMessageHook)(int x, int y, const char* text);
extern void (*gClearBattleMessagesHook)();

// The lines printed since the last clear, for tests.
const std::vector<std::string>& BattleMessageLog();
// Empties the log kept for tests (not the pane).
void ResetBattleMessageLog();
