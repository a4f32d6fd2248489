// Feeds arbitrary bytes to the text pager as a text file and pages through it to the end. The
// first byte chooses the width of the box; every page must move on through the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "fuzz/input_file.hpp"
#include "fuzz/savegame_fuzz_root.hpp"
#include "game/data/memory_pool.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/text_pager.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/font.hpp"

namespace {

// Every printable character: a glyph 5 wide, advance 6, 8 lines high.
std::vector<std::uint8_t> MakeFont() {
  gfx8::FontDesc desc;
  desc.lineHeight = 8;
  desc.backgroundIndex = 1;
  desc.firstCharacter = 32;
  desc.glyphs.resize(96);
  for (gfx8::FontGlyph& g : desc.glyphs) {
    g.width = 5;
    g.advance = 6;
    g.pixels.assign(5 * 8, 1);
    for (int y = 0; y < 8; ++y) g.pixels[static_cast<std::size_t>(y * 5)] = 9;
  }
  return gfx8::EncodeFont(desc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::uint8_t> font = MakeFont();
  static const bool ready = [] {
    FuzzGameRoot();
    InitMemoryPool(4000000);
    gfx8::ResetBuffersAndPanes();
    ResetPanesAndText();
    SetFont(gfx8::FontBytes(font));
    BuildTextColourTables(1);
    gConfiguredScreenWidth = 640;
    gConfiguredScreenHeight = 480;
    gScreenSizeMode = 0;
    gFullScreen = 1;
    ComputeScreenLayout(0);
    CreateDrawingBuffers();
    return true;
  }();
  (void)ready;
  if (size < 1) return 0;
  const int width = 8 + data[0] % 160;
  static const std::filesystem::path file = files::Resolve("pager.txt");
  if (!WriteInputFile(file, data + 1, size - 1)) return 0;
  std::int32_t start = 0;
  for (int page = 0; page < 10000; ++page) {
    const std::int32_t next = ShowTextFilePage("pager.txt", 20, 20, 20 + width - 1, 80, 0, start);
    if (next < 0 || next == kTextPagerEnd) break;
    if (next <= start || next > static_cast<std::int32_t>(size - 1)) std::abort();
    start = next;
  }
  return 0;
}
