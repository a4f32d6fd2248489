// "BATTLE.SHP": the button sheet of the save and load lists, the briefings, the help and
// formation viewers and the phase menus, in "game data/graphics".
#pragma once

#include <filesystem>
#include <string>

bool WriteKitBattleSheet(const std::filesystem::path& installFolder, std::string* error);
