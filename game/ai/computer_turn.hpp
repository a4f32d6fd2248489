// Layer 6 of the game (game/layers.txt): game/ai, the computer player. Its files include the
// folders of layers 1 to 5 only.
//
// The computer player's half of a turn: start-of-turn housekeeping for every side, and the acting
// of every formation under computer control (fire passes, transports, movement passes, rally,
// fire support). The battle flow calls RunComputerTurn once per side and turn, before the
// end-of-side-turn pass of the battle rules.
#pragma once

#include <cstdint>

#include "game/ai/computer_reactions.hpp"

// The screen side of the computer turn. The battle screens install it; headless runs and tests
// leave it empty (nothing is drawn and no key is read).
struct ComputerTurnScreen {
  void (*show_panel)(int side, int mission) = nullptr;  // the mission panel, presented
  void (*pump)() = nullptr;                             // one message-pump step
  // A message on the message pane: with a unit (0 or more) the map is centred on it first.
  void (*show_message)(int unit, const char* text) = nullptr;
  // The keys that only change the screen: z (zoom), m (smooth moves), p (preferences screen) and
  // o (victory-hex markers).
  void (*screen_key)(int key) = nullptr;
};
extern ComputerTurnScreen gComputerTurnScreen;

// Set to 0 before a unit's move loop and to 111 to end it.
extern std::int16_t gMoveStepCount;
// Set by a key pressed during the computer turn; the battle flow reads it after the turn.
extern std::uint8_t gTurnMenuRequest;

void RunComputerTurn(std::int16_t side);
// Redraws the mission panel for every tenth unit.
void RefreshTurnPanel(std::int16_t unit, std::int16_t side, std::int16_t mission);
// Step codes of the turn; no effect.
void TraceAiStep(std::int16_t code);
// Suppressed units of a computer side look round for targets.
void ScanForTargets(std::int16_t side);
// The computer side sets off its demolition charges when enemies stand on them.
void DetonateDemolitionCharges(std::int16_t side);
std::int16_t GetDetonationChance(std::int16_t charge);
// Shows a printf-style message in a battle played by the computer on both sides (gComputerSide 3)
// through the screen hook; nothing otherwise.
void ShowComputerTurnMessage(std::int16_t unit, const char* format, const char* a,
                             const char* b = nullptr);
