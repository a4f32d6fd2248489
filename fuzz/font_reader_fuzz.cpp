// Font files: the reader, and every glyph call on the same bytes whatever the reader said, since
// the toolkit may hold a font it never checked.
#include <cstddef>
#include <cstdint>

#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/font.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const gfx8::BufferHandle buffer = gfx8::CreateBuffer(32, 24);
  static gfx8::PaneRec pane{buffer, -4, -4, 20, 40};
  static std::uint8_t colours[256];
  const gfx8::FontBytes bytes(data, size);
  const gfx8::FontReadResult r = gfx8::ReadFont(bytes);
  if (r.ok() && !gfx8::ReadFont(gfx8::EncodeFont(r.font)).ok()) __builtin_trap();
  gfx8::FontLineHeight(bytes);
  gfx8::FontBackgroundIndex(bytes);
  for (int ch = 0; ch < 256; ++ch) {
    const auto c = static_cast<std::uint8_t>(ch);
    colours[c] = static_cast<std::uint8_t>(ch * 7);
    const int advance = gfx8::GlyphAdvance(bytes, c);
    gfx8::DrawGlyph(&pane, ch % 24 - advance, ch / 24, bytes, c, colours);
  }
  return 0;
}
