#include "game/shell/graphics_assets.hpp"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/resource_cache.hpp"
#include "game/data/text_files.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/sound_effects.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/terrain_cache.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/lbm.hpp"
#include "platform/gfx8/shape_frames.hpp"

FontHandle gFont1, gFont2, gStdFont, gFontV1, gFontV6, gFontV7, gFontV8, gFontV9;
ShapeHandle gMouseShape, gMbmuzShape, gPzbutShape;
ShapeHandle gMenuBut1, gMenuBut2, gMenuBut3, gActMenu;
std::uint8_t gUseLargeFont = 0;
char gLeaderNames[100][100][16] = {};
char gRankNames[99][11][9] = {};

namespace {

void* g_screenBlock = nullptr;

std::span<const std::uint8_t> Bytes(const void* block, std::int32_t length) {
  if (block == nullptr || length <= 0) return {};
  return {static_cast<const std::uint8_t*>(block), static_cast<std::size_t>(length)};
}

// A whole file into the pool: its bytes, or empty when it cannot be loaded.
std::span<const std::uint8_t> LoadKept(std::string_view name) {
  std::int32_t length = 0;
  void* block = LoadWholeFile(name, nullptr, 0, &length);
  return Bytes(block, length);
}

std::span<const std::uint8_t> LoadKeptGraphics(std::string_view name) {
  std::int32_t length = 0;
  void* block = LoadGraphicsFile(name, &length);
  return Bytes(block, length);
}

void Release(std::span<const std::uint8_t>& bytes) {
  if (!bytes.empty()) PoolFree(const_cast<std::uint8_t*>(bytes.data()));
  bytes = {};
}

bool LoadFont(FontHandle& font, const char* name) {
  font = LoadKept(std::string("game data/fonts/") + name);
  if (!font.empty() && gfx8::ReadFont(font).ok()) return true;
  std::printf("Font not loaded: game data/fonts/%s\n", name);
  return false;
}

// A sheet the screens can draw: its index reads and its first frame has a size.
bool SheetDrawable(ShapeHandle shape) {
  return !shape.empty() && gfx8::FrameCount(shape) > 0 && gfx8::FrameSize(shape, 0) != 0;
}

// Draws picture "pm%5.5d.lbm" into the picture pane; false when it cannot be loaded.
bool DrawPictureFile(int picture) {
  char name[64];
  std::snprintf(name, sizeof name, "game data/pictures/pm%05d.lbm", picture);
  std::span<const std::uint8_t> bytes = LoadKept(name);
  if (bytes.empty()) return false;
  gfx8::DrawLbmPicture(gPane[kPanePicture], bytes);
  Release(bytes);
  return true;
}

}  // namespace

int InitGraphics() {
  // 1. The memory pool: 40,000,000 bytes, then 100,000 less at a time down to 4,000,000.
  std::int32_t size = 40000000;
  while (size > 3999999 && !InitMemoryPool(size)) size -= 100000;
  if (!IsMemoryPoolReady()) {
    std::printf("Not enough memory for game\n");
    return kExitNoMemory;
  }
  gRecorderAvailable = size - 100000 > 7499999 ? 1 : 0;
  if (gRecorderAvailable == 0) std::printf("INSUFFICIENT memory to use recorder (<%d)\n", 7500000);

  // 2. The resource cache of icon and terrain sets, all emptied.
  if (!InitShapeResourceCache()) {
    std::printf("ADH unable to init\n");
    return kExitNoMemory;
  }
  EnableShiftKeyTest();

  // 3. A block the size of the screen.
  g_screenBlock = PoolAlloc(gScreenWidth * gScreenHeight);
  if (g_screenBlock == nullptr) return kExitNoScreenBlock;

  // 4. Fonts and colour tables.
  const bool fonts = LoadFont(gFont1, "font1.dat") && LoadFont(gFont2, "font2.dat") &&
                     LoadFont(gStdFont, gUseLargeFont != 0 ? "vtfont9.dat" : "vtfont4.dat") &&
                     LoadFont(gFontV6, "vtfont6.dat") && LoadFont(gFontV1, "vtfont1.dat") &&
                     LoadFont(gFontV7, "vtfont7.dat") && LoadFont(gFontV8, "vtfont8.dat") &&
                     LoadFont(gFontV9, "vtfont9.dat");
  if (!fonts) return kExitNoFont;
  BuildTextColourTables(gfx8::FontBackgroundIndex(gFont1));
  gAfterDrawHook = SetDefaultTextColours;
  gPressHook = PlayClickSound;
  SetFont(gStdFont);

  // 5. Interface shapes.
  gMouseShape = LoadKept("Game Data\\Graphics\\mouse.shp");
  gMbmuzShape = LoadKept("Game Data\\Graphics\\mbmuz.shp");
  gPzbutShape = LoadKept("Game Data\\Graphics\\pzbut.shp");
  gMenuBut1 = LoadKeptGraphics("menubut1.shp");
  gMenuBut2 = LoadKeptGraphics("menubut2.shp");
  gMenuBut3 = LoadKeptGraphics("menubut3.shp");
  gActMenu = LoadKeptGraphics("actmenu.shp");
  const std::pair<const ShapeHandle*, const char*> interfaceShapes[] = {
      {&gMouseShape, "Game Data\\Graphics\\mouse.shp"},
      {&gMbmuzShape, "Game Data\\Graphics\\mbmuz.shp"},
      {&gPzbutShape, "Game Data\\Graphics\\pzbut.shp"},
      {&gMenuBut1, "game data/graphics/menubut1.shp"},
      {&gMenuBut2, "game data/graphics/menubut2.shp"},
      {&gMenuBut3, "game data/graphics/menubut3.shp"},
      {&gActMenu, "game data/graphics/actmenu.shp"}};
  for (const auto& [shape, name] : interfaceShapes) {
    if (!SheetDrawable(*shape)) {
      std::printf("Interface shape not loaded: %s\n", name);
      return kExitNoShape;
    }
  }
  // The main menu's sheet: without its buttons there is no way on and no way out.
  if (!UseScreenShapeFile(kMainMenuSheet) || !SheetDrawable(CurrentScreenShape())) {
    std::printf("Interface shape not loaded: game data/graphics/%s\n", kMainMenuSheet);
    return kExitNoShape;
  }

  // 6. The palette.
  std::span<const std::uint8_t> palette = LoadKept("Game Data/Pictures/Interface/palette.lbm");
  if (palette.empty() || !gfx8::GetLbmPalette(palette, gBasePalette)) {
    Release(palette);
    ShowErrorBox("Fatal Error", "palette.lbm not loaded\n");
    return kExitNoPalette;
  }
  Release(palette);

  // 7. The toolkit's pane records follow the screen rectangles.
  for (int pane = 0; pane < kPaneCount; ++pane) {
    const ScreenAreaRec& r = gPaneRect[pane];
    gPaneRec[pane] = {gMainBuffer, r.x0, r.y0, r.x1 - 1, r.y1 - 1};
  }
  // The shade table is selected, the shadow table filled.
  BuildShadeTables();

  // 8. The preferences, read and written back; the palette.
  ReadPreferencesFile();
  WritePreferencesFile();
  SetPaletteFromTable();

  // 9. Every map object off the map.
  for (LocRec& loc : gLoc) {
    loc.X = -1;
    loc.StackPlace = 0;
    loc.StackCount = 1;
  }

  // 10. The terrain zoom caches (with the BuildAllTer option).
  gTerrainCacheExitCode = 0;
  BuildAllTerrainCaches();
  if (gTerrainCacheExitCode != 0) return gTerrainCacheExitCode;

  // 11, 12. Names.
  ReadLeaderNames();
  ReadRankNames();
  return 0;
}

void FreeGraphics() {
  for (ShapeHandle* shape :
       {&gMouseShape, &gMbmuzShape, &gPzbutShape, &gMenuBut1, &gMenuBut2, &gMenuBut3, &gActMenu}) {
    Release(*shape);
  }
  for (FontHandle* font :
       {&gFont1, &gFont2, &gStdFont, &gFontV1, &gFontV6, &gFontV7, &gFontV8, &gFontV9}) {
    Release(*font);
  }
  if (g_screenBlock != nullptr) g_screenBlock = PoolFree(g_screenBlock);
  gScreenShapeFile = PoolFree(gScreenShapeFile);
  gScreenShapeLength = 0;
  FreeMemoryPool();
}

namespace {

// A leader file is read in pieces of 28 characters (a line or part of one), a rank file in lines.
constexpr std::size_t kLeaderPiece = 28;
constexpr std::size_t kLeaderCount = 100;
constexpr std::size_t kRankPiece = 255;
constexpr std::size_t kRankCount = 11;

void SetDefaultRankNames(int table) {
  static const char* const kDefaults[kRankCount] = {"Rec", "Pvt", "Cpl", "Sgt", "2Lt", "1Lt",
                                                    "Cpt", "Maj", "LtC", "Col", "Gen"};
  for (std::size_t k = 0; k < kRankCount; ++k) {
    std::snprintf(gRankNames[table][k], sizeof gRankNames[table][k], "%s", kDefaults[k]);
  }
}

void StoreLeaderNames(int table, const std::vector<std::string>& pieces) {
  for (std::size_t k = 0; k < pieces.size() && k < kLeaderCount; ++k) {
    // The piece's line end is not part of the name.
    std::string piece = pieces[k];
    while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r')) piece.pop_back();
    std::strncpy(gLeaderNames[table][k], piece.c_str(), 15);
    gLeaderNames[table][k][15] = 0;
  }
}

void StoreRankNames(int table, const std::vector<std::string>& lines) {
  for (std::size_t k = 0; k < lines.size() && k < kRankCount; ++k) {
    char* rank = gRankNames[table][k];
    std::memset(rank, 0, 9);
    for (int i = 0; i < 8 && i < static_cast<int>(lines[k].size()); ++i) {
      const char c = lines[k][static_cast<std::size_t>(i)];
      if (c < ' ' || c > 'z') break;
      rank[i] = c;
    }
  }
}

// Hands the text of each numbered table of a folder (`prefix`00.dat upwards; empty when the file is
// missing or cannot be read) to `parse`. The folder is listed once for all its tables, a name
// spelt in another case still being found.
void ReadNumberedTables(const char* folder, const char* prefix, int count,
                        void (*parse)(int, std::string_view)) {
  const files::FolderListing listing(files::Resolve(folder));
  for (int j = 0; j < count; ++j) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%02d.dat", prefix, j);
    const files::ReadResult read = files::ReadWholeFile(listing.Resolve(name), 1u << 20);
    parse(j, read.ok() ? std::string_view(reinterpret_cast<const char*>(read.bytes.data()),
                                          read.bytes.size())
                       : std::string_view());
  }
}

}  // namespace

void ReadLeaderNames() {
  ReadNumberedTables("game data\\names", "ldr", 100, ParseLeaderNames);
}

void ReadRankNames() {
  ReadNumberedTables("game data\\ranks", "rnk", 99, ParseRankNames);
}

void ParseLeaderNames(int table, std::string_view text) {
  if (table < 0 || table >= 100) return;
  std::memset(gLeaderNames[table], 0, sizeof gLeaderNames[table]);
  StoreLeaderNames(table, SplitLinePieces(text, kLeaderPiece, kLeaderCount));
}

void ParseRankNames(int table, std::string_view text) {
  if (table < 0 || table >= 99) return;
  SetDefaultRankNames(table);
  StoreRankNames(table, SplitLinePieces(text, kRankPiece, kRankCount));
}

void ShowPictureInBox(int picture, int x0, int y0, int x1, int y1) {
  if (picture < 1) return;
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  if (x0 < 0) {
    x0 = 300 + cx, y0 = 160 + cy, x1 = 460 + cx, y1 = 240 + cy;
  }
  DefinePane(kPanePicture, x0, y0, x1, y1);
  if (!DrawPictureFile(picture)) return;
  PaneHandle screen = gPane[kPaneScreen];
  const int a = x0 - cx, b = y0 - cy, c = x1 - cx, d = y1 - cy;
  gfx8::DrawLine(screen, a, b, c, b, 0, 14);
  gfx8::DrawLine(screen, a, d, c, d, 0, 14);
  gfx8::DrawLine(screen, a, b, a, d, 0, 14);
  gfx8::DrawLine(screen, c, b, c, d, 0, 14);
}

void ShowPictureAt(int picture, int x, int y) {
  DefinePane(kPanePicture, x, y, x + 160, y + 80);
  if (picture >= 1) DrawPictureFile(picture);
}

// The stored hover position is a place of the 640 x 480 design, moved with the centred panes.
void ShowHoverPicture(int picture) {
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  ShowPictureAt(picture, gHoverPictureX + cx, gHoverPictureY + cy);
}

ShapeHandle CurrentScreenShape() {
  return Bytes(gScreenShapeFile, gScreenShapeLength);
}

void DrawBackgroundShape(std::string_view name) {
  std::span<const std::uint8_t> bytes = LoadKept("game data/graphics/" + std::string(name));
  if (bytes.empty()) return;
  gfx8::DrawFrame(gPane[kPaneScreen], bytes, 0, 0, 0);
  Release(bytes);
}
