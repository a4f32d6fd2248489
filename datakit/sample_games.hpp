// Sample files for the main menu's lists, written through the game's own save container: a saved
// game in slot 0 and a scenario in slot 0 holding the kit's sample battle, each with its 200-byte
// comment file, and the scenario's description text.
#pragma once

#include <filesystem>
#include <string>

inline constexpr int kSampleSaveSlot = 0;
inline constexpr int kSampleScenarioSlot = 0;
inline constexpr char kSampleSaveComment[] = "Harrowgate bridge, turn 1";
inline constexpr char kSampleScenarioComment[] = "The Bridge at Harrowgate";

// Sets up the sample battle (datakit/sample_battle: the OOB files must be in the install folder
// already), saves it as the scenario, ready for both sides to deploy, and as the saved game, its
// first turn about to begin, and clears the tables again (the game root is pointed at the install
// folder meanwhile and put back afterwards).
bool WriteKitSampleGames(const std::filesystem::path& installFolder, std::string* error);
