/*
 * Converts 8-bit fonts between a packed byte block and FontDesc, and draws glyphs straight from
 * the packed bytes. The block is a header, a table of 8-byte glyph entries and then one byte per
 * pixel. ReadFont, GlyphAdvance and DrawGlyph share ParseHeader and FindGlyph, which check bounds
 * before pixels are used; nothing is cached, so the header is parsed again on each call.
 * EncodeFont builds the same layout and WriteFontFile saves it.
 */
#include "platform/gfx8/font.hpp"

#include <cstring>
#include <optional>

#include "platform/files/files.hpp"
#include "sprites/shp_format.hpp"

namespace gfx8 {

namespace {

using sprites::GetU16;
using sprites::GetU32;
using sprites::PutU16;
using sprites::PutU32;

// `fileSize` is only carried along by ParseHeader; ReadFont is where it is compared with the real
// size.
struct Header {
  int lineHeight = 0;
  int background = 0;
  int first = 0;
  int count = 0;
  std::uint32_t fileSize = 0;
};

// Sets `status` on every path. The length test must come first because the later reads use fixed
// offsets into the header.
std::optional<Header> ParseHeader(FontBytes font, FontStatus& status) {
  if (font.size() < static_cast<std::size_t>(kFontHeaderSize)) {
    status = FontStatus::kTooShort;
    return std::nullopt;
  }
  const std::uint8_t* p = font.data();
  if (std::memcmp(p, kFontMagic, 4) != 0 || GetU16(p + 4) != kFontVersion) {
    status = FontStatus::kNotAFont;
    return std::nullopt;
  }
  Header h;
  h.lineHeight = GetU16(p + 8);
  const std::uint32_t background = GetU32(p + 12);
  h.first = GetU16(p + 16);
  h.count = GetU16(p + 18);
  h.fileSize = GetU32(p + 20);
  // Keeps every character code within a byte: first = 32 with count = 224 passes at 256, while
  // count = 225 is refused. `background` is compared while unsigned, so a huge stored value cannot
  // turn negative and pass.
  if (h.lineHeight < 1 || h.lineHeight > kMaxFontLineHeight || GetU16(p + 10) != 0 ||
      background > 255 || h.first + h.count > 256) {
    status = FontStatus::kBadHeader;
    return std::nullopt;
  }
  h.background = static_cast<int>(background);
  status = FontStatus::kOk;
  return h;
}

// `pixels` points into the caller's font bytes and is valid only as long as they are.
struct Glyph {
  int width = 0;
  int advance = 0;
  const std::uint8_t* pixels = nullptr;
};

// The glyph of `character`, its pixels checked to lie inside the bytes.
std::optional<Glyph> FindGlyph(FontBytes font, const Header& h, int character) {
  const int i = character - h.first;
  if (i < 0 || i >= h.count) return std::nullopt;
  // Entries are indexed from the first character: with first = 32, character 65 has i = 33 and its
  // entry starts 264 bytes after the header.
  const std::uint64_t entry = kFontHeaderSize + 8 * static_cast<std::uint64_t>(i);
  if (entry + 8 > font.size()) return std::nullopt;
  const std::uint8_t* e = font.data() + entry;
  Glyph g;
  const std::uint64_t offset = GetU32(e);
  g.width = GetU16(e + 4);
  g.advance = GetU16(e + 6);
  if (g.width > kMaxGlyphWidth || g.advance > kMaxGlyphWidth) return std::nullopt;
  const std::uint64_t bytes = static_cast<std::uint64_t>(g.width) * h.lineHeight;
  // The sum is 64-bit, so a large stored offset cannot wrap round and pass. A glyph of width 0
  // needs no bytes and may have an offset equal to the size.
  if (offset + bytes > font.size()) return std::nullopt;
  g.pixels = font.data() + offset;
  return g;
}

std::optional<Glyph> FindGlyph(FontBytes font, int character) {
  FontStatus status = FontStatus::kOk;
  const std::optional<Header> h = ParseHeader(font, status);
  if (!h) return std::nullopt;
  return FindGlyph(font, *h, character);
}

}  // namespace

// Stricter than drawing: the stored size must match exactly, so cut or padded data is refused, and
// one bad glyph rejects the font. `result.font` is assigned only after every glyph has passed.
FontReadResult ReadFont(FontBytes bytes) {
  FontReadResult result;
  const std::optional<Header> h = ParseHeader(bytes, result.status);
  if (!h) return result;
  if (h->fileSize != bytes.size()) {
    result.status = FontStatus::kBadSize;
    return result;
  }
  const std::uint64_t tableEnd = kFontHeaderSize + 8 * static_cast<std::uint64_t>(h->count);
  FontDesc font;
  font.lineHeight = h->lineHeight;
  font.backgroundIndex = h->background;
  font.firstCharacter = h->first;
  for (int i = 0; i < h->count; ++i) {
    const std::optional<Glyph> g = FindGlyph(bytes, *h, h->first + i);
    // FindGlyph only keeps pixels inside the block; this also keeps them out of the header and
    // table. Glyphs of width 0 are exempt since their offset is not used to read anything.
    if (!g || (g->width > 0 && static_cast<std::uint64_t>(g->pixels - bytes.data()) < tableEnd)) {
      result.status = FontStatus::kBadGlyph;
      return result;
    }
    FontGlyph glyph;
    glyph.width = g->width;
    glyph.advance = g->advance;
    glyph.pixels.assign(g->pixels, g->pixels + static_cast<std::size_t>(g->width) * h->lineHeight);
    font.glyphs.push_back(std::move(glyph));
  }
  result.font = std::move(font);
  result.status = FontStatus::kOk;
  return result;
}

// Checks all values and adds up the size before writing, so the single allocation fits everything.
// Returns an empty vector when a value is out of range or a pixel count differs from width x line
// height.
std::vector<std::uint8_t> EncodeFont(const FontDesc& font) {
  const auto count = static_cast<int>(font.glyphs.size());
  if (font.lineHeight < 1 || font.lineHeight > kMaxFontLineHeight || font.backgroundIndex < 0 ||
      font.backgroundIndex > 255 || font.firstCharacter < 0 || font.firstCharacter + count > 256) {
    return {};
  }
  std::size_t size = kFontHeaderSize + 8 * static_cast<std::size_t>(count);
  for (const FontGlyph& g : font.glyphs) {
    if (g.width < 0 || g.width > kMaxGlyphWidth || g.advance < 0 || g.advance > kMaxGlyphWidth ||
        g.pixels.size() != static_cast<std::size_t>(g.width) * font.lineHeight) {
      return {};
    }
    size += g.pixels.size();
  }
  // The zero fill also sets the header bytes not written below; ParseHeader refuses a font whose
  // field at offset 10 is not 0.
  std::vector<std::uint8_t> out(size, 0);
  std::memcpy(out.data(), kFontMagic, 4);
  PutU16(out.data() + 4, kFontVersion);
  PutU16(out.data() + 8, static_cast<std::uint32_t>(font.lineHeight));
  PutU32(out.data() + 12, static_cast<std::uint32_t>(font.backgroundIndex));
  PutU16(out.data() + 16, static_cast<std::uint32_t>(font.firstCharacter));
  PutU16(out.data() + 18, static_cast<std::uint32_t>(count));
  PutU32(out.data() + 20, static_cast<std::uint32_t>(size));
  // Running offset of the next glyph's pixels, stored packed in table order. At line height 10, a
  // glyph 6 wide moves it on by 60; one of width 0 leaves it in place.
  std::size_t pixels = kFontHeaderSize + 8 * static_cast<std::size_t>(count);
  for (int i = 0; i < count; ++i) {
    const FontGlyph& g = font.glyphs[static_cast<std::size_t>(i)];
    std::uint8_t* e = out.data() + kFontHeaderSize + 8 * i;
    PutU32(e, static_cast<std::uint32_t>(pixels));
    PutU16(e + 4, static_cast<std::uint32_t>(g.width));
    PutU16(e + 6, static_cast<std::uint32_t>(g.advance));
    if (!g.pixels.empty()) std::memcpy(out.data() + pixels, g.pixels.data(), g.pixels.size());
    pixels += g.pixels.size();
  }
  return out;
}

bool WriteFontFile(const std::filesystem::path& path, const FontDesc& font, std::string& error) {
  const std::vector<std::uint8_t> bytes = EncodeFont(font);
  // Empty can only mean refusal, as a font without glyphs still has its header. Returning here
  // leaves an existing file alone.
  if (bytes.empty()) {
    error = "font values out of range";
    return false;
  }
  const files::WriteResult written = files::WriteFileAtomic(path, bytes);
  if (!written.ok) error = written.error;
  return written.ok;
}

// Needs only the bytes up to the end of its field at offset 8, hence 10. The value is returned as
// stored, without ParseHeader's range checks.
int FontLineHeight(FontBytes font) {
  return font.size() >= 10 ? GetU16(font.data() + 8) : 0;
}

int FontBackgroundIndex(FontBytes font) {
  return font.size() >= 16 ? static_cast<int>(GetU32(font.data() + 12)) : 0;
}

// An invalid font or a character outside its range advances by 0.
int GlyphAdvance(FontBytes font, std::uint8_t character) {
  const std::optional<Glyph> g = FindGlyph(font, character);
  return g ? g->advance : 0;
}

// `colours` is indexed by the glyph's pixel value, so it needs an entry for each value that
// occurs; 256 entries cover any font. x, y is the glyph's top left corner in the pane.
void DrawGlyph(PaneRec* pane, int x, int y, FontBytes font, std::uint8_t character,
               const std::uint8_t* colours) {
  if (!colours) return;
  FontStatus status = FontStatus::kOk;
  const std::optional<Header> h = ParseHeader(font, status);
  if (!h) return;
  const std::optional<Glyph> g = FindGlyph(font, *h, character);
  if (!g || g->width == 0) return;
  const ClipRect clip = PaneClip(pane);
  if (clip.empty()) return;
  const std::int64_t ox = clip.originX + x, oy = clip.originY + y;
  for (int row = 0; row < h->lineHeight; ++row) {
    const std::int64_t by = oy + row;
    if (by < clip.top || by > clip.bottom) continue;
    const std::uint8_t* src = g->pixels + static_cast<std::size_t>(row) * g->width;
    for (int col = 0; col < g->width; ++col) {
      const std::int64_t bx = ox + col;
      if (bx < clip.left || bx > clip.right) continue;
      const std::uint8_t p = colours[src[col]];
      // The test is on the mapped colour, not the stored pixel: a pixel mapped to 255 leaves the
      // target as it was, while a stored 255 mapped to 7 draws 7.
      if (p != 255) *clip.At(bx, by) = p;
    }
  }
}

}  // namespace gfx8
