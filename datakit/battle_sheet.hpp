// "BATTLE.SHP": the battle set-up screen with its mission strip, flag buttons, value boxes and
// arrows, and the button faces of the save and load lists, the briefings, the help and formation
// viewers, the battle report and the phase menus, in "game data/graphics".
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The sheet's flag buttons: every button frame of the game's flag table (icon set 1) with the
// flag code (icon set 3) it shows, ascending.
std::vector<std::pair<int, int>> KitFlagButtonFrames();

bool WriteKitBattleSheet(const std::filesystem::path& installFolder, std::string* error);
