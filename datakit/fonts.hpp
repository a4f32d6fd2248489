// The game's fonts, rendered from the DejaVu typefaces at build time into the graphics library's
// font format: ink pixels 9, empty pixels the shared background index.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx8/font.hpp"

// The background index every kit font uses (it is neither black 0 nor the ink 9).
inline constexpr int kKitFontBackground = 1;

// The cell a kit font is made for: every glyph is `lineHeight` rows high, and the advance of 'W'
// (the cell of the toolkit's fixed-width mode) is at most `cellWidth`.
struct KitFontMetrics {
  int lineHeight = 0;
  int cellWidth = 0;
};

// Renders characters 32..127 of a TrueType face without smoothing, at the largest size whose
// letters and digits fit the line and whose characters fit the cell.
bool RenderKitFont(const std::filesystem::path& face, KitFontMetrics metrics, gfx8::FontDesc& font,
                   std::string* error);

// The bytes of the kit's font file `fileName` ("vtfont1.dat" ...), rendered as WriteKitFonts
// writes it; empty for a name the kit does not make or a missing typeface.
std::vector<std::uint8_t> KitFontFileBytes(const std::string& fileName);

// Writes every font the game loads into "game data/fonts".
bool WriteKitFonts(const std::filesystem::path& installFolder, std::string* error);
