/*
 * Hands out the built-in startup palette and saves that same palette as an indexed picture, so
 * callers in memory and readers of the file see the same colours.
 */
#include "datakit/palette_file.hpp"

#include "platform/gfx8/lbm.hpp"

const sprites::Palette& KitPalette() {
  return sprites::BuiltinStartupPalette();
}

bool WriteKitPalette(const std::filesystem::path& installFolder, std::string* error) {
  std::filesystem::path folder = installFolder / "game data" / "pictures" / "interface";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  gfx8::LbmPicture picture;
  picture.width = 16;
  picture.height = 16;
  // One pixel per index, 16 * 16 = 256 in all, which must match width and height.
  for (int i = 0; i < 256; ++i) picture.pixels.push_back(static_cast<std::uint8_t>(i));
  picture.palette = KitPalette();
  picture.paletteEntries = 256;
  std::string write_error;
  if (!gfx8::WriteLbmFile(folder / "palette.lbm", picture, write_error)) {
    if (error != nullptr) *error = write_error;
    return false;
  }
  return true;
}
