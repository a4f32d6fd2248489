#include "datakit/fonts.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kFaceFolders[] = {"/usr/share/fonts/truetype/dejavu",
                                        "/usr/local/share/fonts/truetype/dejavu"};

std::filesystem::path FindFace(const char* file) {
  for (const char* folder : kFaceFolders) {
    std::filesystem::path p = std::filesystem::path(folder) / file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

// A glyph drawn by hand: its rows top to bottom ('#' ink), the last `below` of them under the
// baseline; the advance is the rows' width.
struct DrawnGlyph {
  char character;
  int below;
  std::vector<const char*> rows;
};

// The bold button face at its small size: the rasteriser fills the diagonals of these letters
// and digits in (Y reads as T, X as a bar, S as 8), so they are drawn pixel by pixel on the
// rendered capitals' five rows and the small letters' four.
const std::vector<DrawnGlyph>& SmallBoldGlyphs() {
  static const std::vector<DrawnGlyph> glyphs = {
      {'A', 0, {"...#..", "..#.#.", ".#...#", ".#####", ".#...#"}},
      {'S', 0, {"..####", ".#....", "..###.", ".....#", ".####."}},
      {'V', 0, {".#...#", ".#...#", "..#.#.", "..#.#.", "...#.."}},
      {'W', 0, {".#.....#", ".#..#..#", ".#.#.#.#", ".##...##", ".#.....#"}},
      {'X', 0, {".#...#", "..#.#.", "...#..", "..#.#.", ".#...#"}},
      {'Y', 0, {".#...#", "..#.#.", "...#..", "...#..", "...#.."}},
      {'Z', 0, {".#####", "....#.", "...#..", "..#...", ".#####"}},
      {'2', 0, {".###.", "....#", "..##.", ".#...", ".####"}},
      {'v', 0, {".#...#", ".#...#", "..#.#.", "...#.."}},
      {'w', 0, {".#...#", ".#.#.#", ".#.#.#", "..#.#."}},
      {'x', 0, {".#..#", "..##.", "..##.", ".#..#"}},
      {'y', 1, {".#..#", ".#..#", "..#.#", "...#.", "..#.."}},
      {'z', 0, {".####", "...#.", "..#..", ".####"}},
  };
  return glyphs;
}

// The one-width standard face at its small size, five columns to a character: the letters whose
// diagonals the rasteriser fills in, drawn on the rendered capitals' six rows and the small
// letters' four, each as wide as every other character.
const std::vector<DrawnGlyph>& SmallMonoGlyphs() {
  static const std::vector<DrawnGlyph> glyphs = {
      {'A', 0, {"..#..", ".#.#.", "#...#", "#...#", "#####", "#...#"}},
      {'M', 0, {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#"}},
      {'V', 0, {"#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
      {'W', 0, {"#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
      {'X', 0, {"#...#", ".#.#.", "..#..", "..#..", ".#.#.", "#...#"}},
      {'m', 0, {"####.", "#.#.#", "#.#.#", "#.#.#"}},
      {'v', 0, {"#...#", "#...#", ".#.#.", "..#.."}},
      {'w', 0, {"#...#", "#.#.#", "#.#.#", ".#.#."}},
      {'x', 0, {"#...#", ".#.#.", ".#.#.", "#...#"}},
  };
  return glyphs;
}

struct KitFont {
  const char* name;
  const char* face;
  KitFontMetrics metrics;
  // Drawn glyphs, used when the face renders its capitals `capitalRows` rows high.
  const std::vector<DrawnGlyph>& (*drawn)() = nullptr;
  int capitalRows = 0;
};

// font1: small texts; font2: map labels; vtfont4: the standard font; vtfont9: the large one;
// vtfont1: titles and text buttons; vtfont6, vtfont7, vtfont8: the screens' other faces.
// The screens are laid out for small cells: font1 rows step 8 pixels in the editors' lists, the
// purchase screen's text buttons (line height + 6) step 14 pixels, the standard font's lines on
// the message bar step 10 pixels, and fixed-width labels of 9 cells fit the 99 pixels between
// two buttons of a row. The toolkit prints text buttons a character to a cell as wide as 'W':
// the standard font, which most of them are printed in, is of one width, so that their words do
// not fall apart into letters. (The unit sheets print their column headings as one line over
// values placed by pixel, laid out for the wider cells of font1 and the large font.)
constexpr KitFont kFonts[] = {
    {"font1.dat", "DejaVuSans.ttf", {8, 8}},
    {"font2.dat", "DejaVuSans.ttf", {11, 8}},
    {"vtfont1.dat", "DejaVuSans-Bold.ttf", {8, 10}, SmallBoldGlyphs, 5},
    {"vtfont4.dat", "DejaVuSansMono.ttf", {9, 9}, SmallMonoGlyphs, 6},
    {"vtfont6.dat", "DejaVuSans-Bold.ttf", {14, 11}},
    {"vtfont7.dat", "DejaVuSerif.ttf", {16, 12}},
    {"vtfont8.dat", "DejaVuSansMono.ttf", {15, 7}},
    {"vtfont9.dat", "DejaVuSans.ttf", {10, 9}},
};

constexpr const char* kFitCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

struct InkBox {
  int above = 0;  // rows above the baseline
  int below = 0;  // rows below it
};

// The ink rows letters and digits take at the face's current size.
InkBox FitBox(FT_Face ft) {
  InkBox box;
  for (const char* c = kFitCharacters; *c != 0; ++c) {
    if (FT_Load_Char(ft, static_cast<FT_ULong>(*c),
                     FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
      continue;
    }
    const FT_GlyphSlot g = ft->glyph;
    box.above = std::max(box.above, g->bitmap_top);
    box.below = std::max(box.below, static_cast<int>(g->bitmap.rows) - g->bitmap_top);
  }
  return box;
}

int AdvanceOf(FT_Face ft, char c) {
  if (FT_Load_Char(ft, static_cast<FT_ULong>(c), FT_LOAD_TARGET_MONO) != 0) return 0;
  return static_cast<int>(ft->glyph->advance.x >> 6);
}

// True when 'W' fits the cell and no printable character is wider than 'W', so that in the
// toolkit's fixed-width mode every character stays inside its cell.
bool FitsCell(FT_Face ft, int cellWidth) {
  const int cell = AdvanceOf(ft, 'W');
  if (cell > cellWidth) return false;
  for (char c = 32; c < 127; ++c) {
    if (AdvanceOf(ft, c) > cell) return false;
  }
  return true;
}

// The first and last rows of a rendered glyph that carry ink; false when none does.
bool InkRows(const gfx8::FontGlyph& glyph, int lineHeight, int& top, int& bottom) {
  top = -1;
  bottom = -1;
  for (int y = 0; y < lineHeight; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * glyph.width + x);
      if (at < glyph.pixels.size() && glyph.pixels[at] == 9) {
        if (top < 0) top = y;
        bottom = y;
      }
    }
  }
  return top >= 0;
}

// Puts the font's drawn glyphs in place of the rendered ones, standing on the baseline of the
// rendered 'H', when that is as many rows high as the drawings were made for.
void PutDrawnGlyphs(const KitFont& kit, gfx8::FontDesc& font) {
  if (kit.drawn == nullptr) return;
  const auto index = [&](char c) { return static_cast<std::size_t>(c - font.firstCharacter); };
  if (index('H') >= font.glyphs.size()) return;
  int top = 0, bottom = 0;
  if (!InkRows(font.glyphs[index('H')], font.lineHeight, top, bottom) ||
      bottom - top + 1 != kit.capitalRows) {
    return;
  }
  const int baseline = bottom + 1;
  for (const DrawnGlyph& d : kit.drawn()) {
    const int rows = static_cast<int>(d.rows.size());
    const int first = baseline + d.below - rows;
    if (rows == 0 || first < 0 || baseline + d.below > font.lineHeight ||
        index(d.character) >= font.glyphs.size()) {
      continue;
    }
    const int width = static_cast<int>(std::strlen(d.rows[0]));
    gfx8::FontGlyph glyph;
    glyph.width = width;
    glyph.advance = width;
    glyph.pixels.assign(static_cast<std::size_t>(width * font.lineHeight), kKitFontBackground);
    for (int r = 0; r < rows; ++r) {
      for (int x = 0; x < width && d.rows[r][x] != 0; ++x) {
        if (d.rows[r][x] == '#')
          glyph.pixels[static_cast<std::size_t>((first + r) * width + x)] = 9;
      }
    }
    font.glyphs[index(d.character)] = std::move(glyph);
  }
}

}  // namespace

bool RenderKitFont(const std::filesystem::path& face, KitFontMetrics metrics, gfx8::FontDesc& font,
                   std::string* error) {
  const int lineHeight = std::clamp(metrics.lineHeight, 1, gfx8::kMaxFontLineHeight);
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    if (error != nullptr) *error = "FreeType cannot start";
    return false;
  }
  FT_Face ft = nullptr;
  if (FT_New_Face(library, face.c_str(), 0, &ft) != 0) {
    FT_Done_FreeType(library);
    if (error != nullptr) *error = "cannot open the typeface " + face.string();
    return false;
  }
  // The largest size whose letters and digits fit the line and whose characters fit the cell.
  InkBox box;
  bool sized = false;
  for (int size = lineHeight * 2; size >= 4 && !sized; --size) {
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(size)) != 0) continue;
    box = FitBox(ft);
    sized = box.above + box.below <= lineHeight && FitsCell(ft, metrics.cellWidth);
  }
  if (!sized) {
    FT_Done_Face(ft);
    FT_Done_FreeType(library);
    if (error != nullptr) *error = "the typeface " + face.string() + " does not fit its cell";
    return false;
  }
  // Descenders sit on the bottom row; spare rows go above the capitals.
  const int baseline = lineHeight - box.below;

  font = gfx8::FontDesc{};
  font.lineHeight = lineHeight;
  font.backgroundIndex = kKitFontBackground;
  font.firstCharacter = 32;
  for (int c = 32; c < 128; ++c) {
    gfx8::FontGlyph glyph;
    if (FT_Load_Char(ft, static_cast<FT_ULong>(c),
                     FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
      const FT_GlyphSlot g = ft->glyph;
      const int advance = std::clamp(static_cast<int>(g->advance.x >> 6), 0, gfx8::kMaxGlyphWidth);
      // The glyph box spans the advance (and any overhang to the right), the line's height.
      const int left = std::max(0, g->bitmap_left);
      const int width = std::clamp(std::max(advance, left + static_cast<int>(g->bitmap.width)), 0,
                                   gfx8::kMaxGlyphWidth);
      glyph.width = width;
      glyph.advance = advance;
      glyph.pixels.assign(static_cast<std::size_t>(width * lineHeight), kKitFontBackground);
      const int top = baseline - g->bitmap_top;
      for (unsigned row = 0; row < g->bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= lineHeight) continue;
        const unsigned char* bits =
            g->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * g->bitmap.pitch;
        for (unsigned col = 0; col < g->bitmap.width; ++col) {
          const int x = left + static_cast<int>(col);
          if (x >= width) continue;
          if ((bits[col / 8] & (0x80 >> (col % 8))) != 0) {
            glyph.pixels[static_cast<std::size_t>(y * width + x)] = 9;
          }
        }
      }
    }
    font.glyphs.push_back(std::move(glyph));
  }
  FT_Done_Face(ft);
  FT_Done_FreeType(library);
  return true;
}

std::vector<std::uint8_t> KitFontFileBytes(const std::string& fileName) {
  for (const KitFont& f : kFonts) {
    if (fileName != f.name) continue;
    std::filesystem::path face = FindFace(f.face);
    gfx8::FontDesc font;
    if (face.empty() || !RenderKitFont(face, f.metrics, font, nullptr)) return {};
    PutDrawnGlyphs(f, font);
    return gfx8::EncodeFont(font);
  }
  return {};
}

bool WriteKitFonts(const std::filesystem::path& installFolder, std::string* error) {
  std::filesystem::path folder = installFolder / "game data" / "fonts";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const KitFont& f : kFonts) {
    std::filesystem::path face = FindFace(f.face);
    if (face.empty()) {
      if (error != nullptr)
        *error =
            std::string("the typeface ") + f.face + " is not installed (package fonts-dejavu-core)";
      return false;
    }
    gfx8::FontDesc font;
    if (!RenderKitFont(face, f.metrics, font, error)) return false;
    PutDrawnGlyphs(f, font);
    std::string write_error;
    if (!gfx8::WriteFontFile(folder / f.name, font, write_error)) {
      if (error != nullptr) *error = write_error;
      return false;
    }
  }
  return true;
}
