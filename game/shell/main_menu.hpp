// Globals the main menu sets and the rest of the game reads. Only what other subsystems use is
// declared so far; the shell defines them.
#pragma once

#include <cstdint>

// 0 = side 0 is played by the computer, 1 = side 1, 2 = no computer side, 3 = both sides.
extern std::int16_t gComputerSide;
// Set while the map screens show the objects of both sides (scenario editor set-up).
extern std::uint8_t gShowAllObjects;

// One byte a side, set when the end-of-turn battle test finds the side's force broken.
extern std::uint8_t gForceBroken[2];

// Slot number of the saved, PBEM or tournament game being played (-1 none).
extern std::int16_t gCurrentSaveSlot;

// The start screen: the lists, the buttons that start every other screen, and the closing screen
// after EXIT.
void RunMainMenu();
// Deletes the comment and data files of a saved game (kind 1) or PBEM game (kind 2) after a Y/N
// question; slot 0 is never deleted.
void DeleteSaveSlotFiles(int slot, int kind);
void ShowClosingDown();
void ShowClosingDownStep(int quote, int dots);
void SeedRandomFromTime();
