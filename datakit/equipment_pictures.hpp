// The pictures of the save and load lists and the phase menus: "game data/pictures/pm%5.5d.lbm"
// for picture 1 and 11211 to 11485, 160 x 80 vignettes of military equipment (tanks, guns,
// carriers, lorries, infantry, aircraft) on a sky and ground varied by the picture's number.
#pragma once

#include <filesystem>
#include <string>

#include "platform/gfx8/lbm.hpp"

inline constexpr int kEquipmentPictureWidth = 160;
inline constexpr int kEquipmentPictureHeight = 80;

// The picture of one number, with the kit palette.
gfx8::LbmPicture DrawKitEquipmentPicture(int number);

bool WriteKitEquipmentPictures(const std::filesystem::path& installFolder, std::string* error);
