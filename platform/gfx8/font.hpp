// Font files of the 8-bit graphics library: format, reader, writer and glyph drawing.
//
// A font file is loaded whole into memory and handed to the glyph calls as its bytes. All numbers
// are little endian:
//
//   0    4        "BXFN"
//   4    u16      format version, 1
//   6    u16      0
//   8    u16      line height in pixels, 1..kMaxFontLineHeight (every glyph is this high)
//   10   u16      0, so that bytes 8..11 read as a 32-bit value give the line height too
//   12   u32      background colour index 0..255: the pixel value of a glyph's empty pixels
//   16   u16      first character code
//   18   u16      glyph count; first + count is at most 256
//   20   u32      file size in bytes
//   24   8 x n    glyph entries, character first + i at entry i:
//                   u32 offset of the glyph's pixels from the start of the file
//                   u16 width in pixels, 0..kMaxGlyphWidth (0 for a glyph with nothing to draw)
//                   u16 advance in pixels, 0..kMaxGlyphWidth
//   then          the pixels: each glyph width x line height bytes, row after row
//
// Bytes 8 and 12 are the two values the game's toolkit reads itself; the rest is the library's.
// A character outside first .. first + count - 1 has advance 0 and draws nothing.
//
// Drawing passes every pixel value through a 256-byte colour table; a value that the table turns
// into 255 is not drawn (the game's tables send the background index to 255 and the ink pixel
// value 9 to the ink colour).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx8/buffers.hpp"

namespace gfx8 {

using FontBytes = std::span<const std::uint8_t>;

inline constexpr char kFontMagic[4] = {'B', 'X', 'F', 'N'};
inline constexpr int kFontVersion = 1;
inline constexpr int kFontHeaderSize = 24;
inline constexpr int kMaxFontLineHeight = 255;
inline constexpr int kMaxGlyphWidth = 255;

struct FontGlyph {
  int width = 0;
  int advance = 0;
  std::vector<std::uint8_t> pixels;  // width x line height, row after row
};

struct FontDesc {
  int lineHeight = 0;
  int backgroundIndex = 0;
  int firstCharacter = 0;
  std::vector<FontGlyph> glyphs;  // character firstCharacter + i
};

enum class FontStatus {
  kOk,
  kTooShort,   // shorter than the header
  kNotAFont,   // wrong magic or version
  kBadHeader,  // a header value out of range
  kBadSize,    // the stored file size is not the file's size
  kBadGlyph,   // a glyph entry out of range or its pixels outside the file
};

struct FontReadResult {
  FontStatus status = FontStatus::kTooShort;
  FontDesc font;
  bool ok() const { return status == FontStatus::kOk; }
};

// Checks the whole file and reads every glyph. A font that is not kOk must not be used.
FontReadResult ReadFont(FontBytes bytes);

// The file bytes of a font; empty when a value is out of range (a size, a count, or a glyph
// whose pixels are not width x line height).
std::vector<std::uint8_t> EncodeFont(const FontDesc& font);
// EncodeFont, then an atomic write. False with the reason in `error`.
bool WriteFontFile(const std::filesystem::path& path, const FontDesc& font, std::string& error);

// The line height and background index as the toolkit reads them; 0 when the header is short.
int FontLineHeight(FontBytes font);
int FontBackgroundIndex(FontBytes font);

// Width of the character in pixels; 0 for a character the font lacks or a broken font.
int GlyphAdvance(FontBytes font, std::uint8_t character);

// Draws the character's glyph with its top-left pixel at x, y through `colours` (256 bytes).
void DrawGlyph(PaneRec* pane, int x, int y, FontBytes font, std::uint8_t character,
               const std::uint8_t* colours);

}  // namespace gfx8
