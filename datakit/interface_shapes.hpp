// The interface shape files the game loads whole at start-up (it ends when one is missing):
// "mouse.shp", "mbmuz.shp", "pzbut.shp", "menubut1.shp", "menubut2.shp", "menubut3.shp" and
// "actmenu.shp", in "game data/graphics"; and "newbut.shp", the button sheet of the
// mission-plotting screen.
#pragma once

#include <filesystem>
#include <string>

bool WriteKitInterfaceShapes(const std::filesystem::path& installFolder, std::string* error);
