// The small full-screen menus shown between the steps of a battle: the security menu in which a
// PBEM player sets a password (and side 0 the security mode), the screen that sets or asks for
// side 1's initial tournament password, and the password prompt. They share one layout: the
// console background, a column of shape-text buttons and two columns of unit pictures.
//
// Passwords go only through the PBEM password module (it keeps a hash, never the text): what the
// player types is shown as one "*" a character and wiped once it was hashed or checked.
#pragma once

#include <cstdint>

// Set when the player left the battle (or refused to go on); the battle flow reads it.
extern std::uint8_t gQuitBattle;

// The value both security words of gScenario hold in a tournament whose side 1 must first enter
// the organiser's initial password.
inline constexpr std::int16_t kTournamentMark = 9788;

// The side's security menu: clears the side's password (a tournament's side 1 first proves the
// organiser's password), then, with two human players, lets the player set a password and, for
// side 0, toggle the security mode.
void RunSecurityMenu(int side);

// Mode 0 marks the game as a tournament and sets side 1's initial password: true once one was
// entered, false when the player aborted (gQuitBattle is then set). Mode 1 makes side 1 enter it,
// ends the tournament mark and clears the password: true when the right one was given, false when
// the player gave up (an empty answer, confirmed with Y; gQuitBattle is then set).
bool RunSetP2PasswordScreen(int mode);

// One password prompt for the side: true when the typed text (at most 9 characters) matches the
// side's password ignoring letter case.
bool AskPlayerPassword(int side);

// The side's turn menu and orders phase: false when the side failed its password three times.
// Against the computer from turn 2 on the orders phase starts without the menu.
bool RunTurnMenu(int side);
// The side's deployment menu: AUTO DEPLOY, HUMAN DEPLOY, QUIT DEPLOY, SAVE GAME, Mission and EXIT
// GAME. False when the side failed its password three times (nothing was deployed).
bool RunDeployMenu(int side);
// Human or computer for each player; origin -11 when a scenario starts, -1 for a saved game.
void RunPlayerControlMenu(int origin);
