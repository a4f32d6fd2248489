// The main window's icon and the mouse cursors, in "game data/pictures/interface":
//   "small.ico"      the window icon, 32 x 32 (Windows icon file)
//   "Gunsight.cur", "arrow.cur", "hourglass.cur"  the cursors, 32 x 32 (Windows cursor files)
// Icon and cursor files hold one 32-bit image with its transparency mask.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sprites/picture.hpp"

// A Windows icon (hotspot < 0) or cursor file of one 32 x 32 image made from an indexed picture
// in the kit palette; index 255 is transparent.
std::vector<std::uint8_t> EncodeKitIconFile(const sprites::IndexedImage& image, int hotspotX,
                                            int hotspotY);

bool WriteKitCursorFiles(const std::filesystem::path& installFolder, std::string* error);
