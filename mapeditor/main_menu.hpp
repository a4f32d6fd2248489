// The map editor's main menu and its program start: the one top-level screen, the start-up state
// and the run routine that the program's entry calls.
#pragma once

#include <cstdint>

#include "game/shell/startup.hpp"

void RunMapEditorMainMenu();

// The date buttons' steps on the unsigned bytes of the battle header: months wrap 1..12, years
// (less 1900) wrap 46..120 onto the other end.
void StepEditorMonth(int step);
void StepEditorYear(int step);

// The start-up state (the game's, without units, op-fire filters and PBEM files).
int InitMapEditorState();
// The [game] keys as the editor reads them.
void ReadEditorGameSettings();
// The window procedure: the game's, except that an arrow key leaves at most one scroll step.
std::intptr_t EditorWindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
// Start-up to shut-down; the process exit code.
int RunBrixMapEdit(Backends backends);
void RunMapEditor();
void SkipSideUnitsReset(std::int16_t side);
std::int16_t ZeroExperienceBase(std::int16_t, std::int16_t, std::int16_t, std::int16_t);
