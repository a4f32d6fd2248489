// Sample files for the main menu's lists, written through the game's own save container: a saved
// game in slot 0 and a scenario in slot 0, each with its 200-byte comment file, and the
// scenario's description text.
#pragma once

#include <filesystem>
#include <string>

inline constexpr int kSampleSaveSlot = 0;
inline constexpr int kSampleScenarioSlot = 0;
inline constexpr char kSampleSaveComment[] = "Harrowgate bridge, turn 3";
inline constexpr char kSampleScenarioComment[] = "The Bridge at Harrowgate";

// Fills the battle tables with the sample battle, saves it, and clears the tables again (the game
// root is pointed at the install folder meanwhile and put back afterwards).
bool WriteKitSampleGames(const std::filesystem::path& installFolder, std::string* error);
