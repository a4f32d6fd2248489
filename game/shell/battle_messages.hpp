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

// What the fire code asks of the map view and the sound code. Each is installed by its owner;
// an empty one is skipped.
struct BattleScreenHooks {
  // The explosion or shot animation `effect` from one hex to another (the same hex for a blast).
  void (*AnimateShot)(int x0, int y0, int x1, int y1, int exact, int effect, int weapon) = nullptr;
  // Moves the map cursor to the hex and keeps it in view.
  void (*CursorTo)(int x, int y) = nullptr;
  void (*PlaySound)(int sound) = nullptr;
  // Prints a line on the fire panel (the top line).
  void (*FirePanel)(int x, int y, const char* text) = nullptr;
  // Clears the fire panel for the lines of a new shot.
  void (*ClearFirePanel)() = nullptr;
  // Draws a circle of `radius` hexes around the hex in the colour, then shows the screen.
  void (*DrawHexCircle)(int x, int y, int radius, int colour) = nullptr;
  // Whether the sound list has an entry for the sound number.
  bool (*HasSound)(int sound) = nullptr;
};
extern BattleScreenHooks gBattleScreenHooks;

// The explosion animation on the hex.
void AnimateExplosionAt(int x, int y, int effect);
// Moves the map cursor to the hex and keeps it in view.
void MoveBattleCursorTo(int x, int y);
// Plays the sound and records it for the replay.
void PlayBattleSound(int sound);
// Prints the text at (x, y) of the fire panel; kept in the log like the message lines.
void ShowFirePanelLine(int x, int y, const std::string& text);
// Draws the circle of `radius` hexes around the hex (nothing while no map view draws).
void DrawBattleHexCircle(int x, int y, int radius, int colour);
// Prints the text at (x, y) of the message pane, then the standard message pause.
void ShowBattleMessageAndWait(int x, int y, const std::string& text);
