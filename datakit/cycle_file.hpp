// "game data/cycle.dat": the palette-cycling table, one row a line "first last length position".
// The kit writes the game's own nine rows, so that no row is left to the reader's filling of a
// short file.
#pragma once

#include <filesystem>
#include <string>

bool WriteKitCycleFile(const std::filesystem::path& installFolder, std::string* error);
