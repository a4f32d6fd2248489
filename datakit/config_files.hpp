// The data kit's INI files: the game configuration file with its factory values, and the unit
// editor's INI with the nation and unit class names.
#pragma once

#include <filesystem>
#include <string>

// "game data/BRIXGAME.INI": every launcher key with the value "Reset Default Settings" writes
// (keys without one: the launcher's default), and every hand-edited key with the game's default.
bool WriteKitGameConfig(const std::filesystem::path& installFolder, std::string* error);

// "varnokk/VnQor.ini": [NationNames] obat1..obat99 and [UnitClassNames] UnitClass0..255.
bool WriteKitUnitEditorIni(const std::filesystem::path& installFolder, std::string* error);
