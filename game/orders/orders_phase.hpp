// Layer 7 of the game (game/layers.txt): game/orders, the player's turn screens, the scenario
// editor and the map editor's screens. Its files include the folders of layers 1 to 6 only.
//
// The ORDERS PHASE screen of a human side: selecting, moving, turning and firing units, and
// ending the turn. The battle flow reads the outcome flags after it returns.
#pragma once

#include <cstdint>

#include "game/rules/orders_services.hpp"

// Set to 1 when the phase ended.
extern std::uint8_t gOrdersPhaseDone;
// 1 when the turn was ended, 0 when the game was ended or the turn left for later.
extern std::uint8_t gOrdersOutcome;
// 1 when the player ended a game that is not played by e-mail.
extern std::uint8_t gPlayerQuit;
// 1 when a PBEM turn was saved to be finished later.
extern std::uint8_t gPbemTurnUnfinished;
// 1..5 when a debug button forced the battle's result.
extern std::uint8_t gForcedResult;
// 1 while move orders go to the whole formation of the current unit.
extern std::uint8_t gFormationOrders;
// 1 when the current unit may fire (recomputed at every redraw).
extern std::uint8_t gFireAllowed;
// The configuration's debug flag: adds the debug buttons (never in a PBEM game).
extern std::uint8_t gCheatOn;
// The unit the orders and deployment screens leave selected, -1 none.
extern std::int16_t gSelectedUnit;

// Runs the screen for side 0 or 1 until the turn or the game is ended.
void RunOrdersPhase(int side);
// Draws the box that asks which single weapon of the unit fires.
void ShowSingleWeaponChoice(int unit);
// Moves every member of the formation toward its place round (x, y).
void MoveFormationToHex(int formation, int x, int y);
