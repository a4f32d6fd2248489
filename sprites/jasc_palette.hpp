// JASC text palettes (".pal"): three header lines, of which the third gives the entry count
// (at most 256 are read), then one line "red green blue" (0..255) per entry from entry 0 on.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "sprites/palette.hpp"

namespace sprites {

// Reads the entries into `palette`; entries the text does not give, or whose line does not hold
// three numbers, keep their colour. Each value keeps its low 8 bits. Returns the entries read.
int ParseJascPalette(std::string_view text, Palette& palette);

// "JASC-PAL", "0100", the count, then the entries, each line ending in CR LF.
std::string FormatJascPalette(const Palette& palette, int entries = 256);

// False when the file cannot be read; `palette` is then untouched.
bool ReadJascPaletteFile(const std::filesystem::path& path, Palette& palette);

// Through files::WriteFileAtomic; false with the reason in `error` on failure.
bool WriteJascPaletteFile(const std::filesystem::path& path, const Palette& palette,
                          std::string& error);

}  // namespace sprites
