// "pref.shp": the preferences screen's background and widgets, in "game data/graphics".
#pragma once

#include <filesystem>
#include <string>

bool WriteKitPrefSheet(const std::filesystem::path& installFolder, std::string* error);
