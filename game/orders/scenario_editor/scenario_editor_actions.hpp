// What the scenario editor's set-up buttons do to the scenario it holds in the battle globals.
#pragma once

#include <cstdint>

// The scenario editor's own text for the automatic back-up.
inline constexpr char kAutosavedScenarioComment[] = "AUTOSAVED SCENARIO";
inline constexpr int kAutosaveScenarioSlot = 999;

// BUY for the side: its first formation when it has no unit yet, then the BUY UNITS screen; a
// finished purchase is placed on the side's start edge and shown.
void EditorBuyForSide(int side);
// DEPLOY (by hand) or AUTO for the side; a side without units gets a notice instead.
void EditorDeploySide(int side, bool automatic, std::int32_t cx, std::int32_t cy);
// RANDOM: a new region map, with the objectives taken off it.
void EditorRandomMap(int terrain_season);
// Loads a scenario from the list; true when one was loaded (its slot in *slot).
bool EditorLoadScenario(std::int16_t* slot);
// Save and Tourney: the scenario as it is to be stored, then the list.
void EditorSaveScenario();
void EditorSaveTournament();
// EXIT: the notice, then the scenario saved into the back-up slot with its comment. False when
// the save failed (no comment file is then written).
bool EditorBackUpScenario(std::int32_t cx, std::int32_t cy);
// NAME: the battle location typed on the top line (at most 30 characters).
void EditorNameLocation();
// Shows (hidden 0) or hides (1) the map objects of every unit and of their markers.
void SetUnitObjectsHidden(std::uint8_t hidden);
