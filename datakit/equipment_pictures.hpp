// The pictures of the save and load lists and the phase menus: "game data/pictures/pm%5.5d.lbm"
// for picture 1 and 11211 to 11485, 160 x 80 vignettes of military equipment (tanks, guns,
// carriers, lorries, infantry, aircraft) on a sky and ground varied by the picture's number. The
// unit types of the OOB files show pictures 101 to 109, one subject each: 101 and 102 tanks, 103
// a carrier, 104 a lorry, 105 a towed gun, 106 a self-propelled gun, 107 infantry, 108 an
// aircraft, 109 a helicopter.
#pragma once

#include <filesystem>
#include <string>

#include "platform/gfx8/lbm.hpp"

inline constexpr int kEquipmentPictureWidth = 160;
inline constexpr int kEquipmentPictureHeight = 80;
inline constexpr int kFirstUnitTypePicture = 101;
inline constexpr int kUnitTypePictureCount = 9;

// The picture of one number, with the kit palette.
gfx8::LbmPicture DrawKitEquipmentPicture(int number);

bool WriteKitEquipmentPictures(const std::filesystem::path& installFolder, std::string* error);
