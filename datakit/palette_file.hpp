// "Game Data/Pictures/Interface/palette.lbm": the game's 256-colour palette, as the colour map of
// an ILBM picture (a 16 x 16 swatch of every colour). The palette is the sprite editor's built-in
// one, which already keeps the game's layout: 128..239 the darker twins of 16..127, the cycled
// colours at 112..127 and 224..255, 255 the transparent index.
#pragma once

#include <filesystem>
#include <string>

#include "sprites/palette.hpp"

const sprites::Palette& KitPalette();

bool WriteKitPalette(const std::filesystem::path& installFolder, std::string* error);
