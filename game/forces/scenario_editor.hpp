#pragma once

// The scenario editor's set-up screen (from the main menu).
void RunScenarioEditorSetup();
// The victory objective editor (from the deployment screen while the scenario editor runs).
void RunVictoryObjectiveEditor();
