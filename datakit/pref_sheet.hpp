// "pref.shp": the preferences screen's background and widgets, in "game data/graphics".
#pragma once

#include <filesystem>
#include <string>

#include "datakit/menu_screens.hpp"

// The insides of the background's four groups: each holds its items' toggles, boxes and labels
// (the third column of the general group reaches x 325, the realism group's last toggles 332;
// the map sizes' labels stand from y 318 above their boxes).
inline constexpr KitRect kPrefGeneral{28, 34, 300, 294};
inline constexpr KitRect kPrefPlayers{334, 34, 280, 276};
inline constexpr KitRect kPrefRealism{28, 334, 306, 118};
inline constexpr KitRect kPrefMapAndArtillery{340, 316, 274, 90};

bool WriteKitPrefSheet(const std::filesystem::path& installFolder, std::string* error);
