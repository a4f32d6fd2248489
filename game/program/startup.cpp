#include "game/shell/startup.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/data/button_help.hpp"
#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/pbem_security.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/resource_cache.hpp"
#include "game/data/text_files.hpp"
#include "game/data/user_campaign.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/sound_effects.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/lbm.hpp"
#include "platform/gfx8/palette_entries.hpp"
#include "platform/jpeg/jpeg_image.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/profile/profile.hpp"
#include "platform/sal/sal.hpp"
#include "platform/sound/sound.hpp"

namespace {

constexpr std::uint32_t kIdleTimerId = 8;
int g_exitCode = 0;

void IdleTimerProc(std::uint32_t) {}

// MAP_WIDTH, 160 when outside 20..160.
int MapWidthPreference() {
  const int width = gPref[pref::kMapWidth];
  return width < 20 || width > 160 ? 160 : width;
}

bool CounterStoreOpens() {
  std::FILE* f = std::fopen(files::Resolve(kCounterStoreName).c_str(), "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

// The graphics library's palette and presents reach the window through the system layer.
void ConnectGraphicsToWindow() {
  gfx8::SetPresentHook([](const gfx8::BufferView& view) {
    sal::SalPresent(view.pixels, view.width, view.height, view.width);
  });
  gfx8::SetPaletteHook([](int first, int count) {
    const gfx8::Palette& p = gfx8::CurrentPalette();
    sal::Rgb colours[256];
    for (int i = 0; i < count && first + i < 256; ++i) {
      const auto& c = p[static_cast<std::size_t>(first + i)];
      colours[i] = {c.red, c.green, c.blue};
    }
    sal::SalSetPaletteEntries(first, count, colours);
  });
}

}  // namespace

// Linux desktops have no auto-hiding taskbar that covers a game window.
int IsTaskbarAutoHidden() {
  return 0;
}

// The gunsight, arrow and hourglass from the game's cursor files, or the host's own cursors with
// the system cross-hair option (a file that cannot be read leaves the host's cursor too).
static void LoadCursors() {
  for (int kind : {sal::kCursorArrow, sal::kCursorGunsight, sal::kCursorHourglass}) {
    sal::SalUseSystemCursor(kind);
  }
  if (gUseSystemCrossHair != 0) return;
  static const char* const kFiles[3] = {"\\game data\\pictures\\interface\\arrow.cur",
                                        "\\game data\\pictures\\interface\\Gunsight.cur",
                                        "\\game data\\pictures\\interface\\hourglass.cur"};
  for (int kind = 0; kind < 3; ++kind) {
    sal::SalLoadCursor(kind, files::Resolve(kFiles[kind]).string());
  }
}

void StartIdleTimer() {
  gIdleTimer = sal::SalSetTimer(kIdleTimerId, 1000, IdleTimerProc);
}

void StopTimers() {
  if (gIdleTimer != 0) sal::SalKillTimer(gIdleTimer);
  gIdleTimer = 0;
}

void ApplySystemLayerOptions() {
  sal::SalApplyOptions();
}

int PaneIndexOf(const void* pane) {
  if (pane == nullptr) return -1;
  for (int i = 0; i < 10; ++i) {
    if (gPane[i] == pane) return i;
  }
  return -1;
}

void ShowPictureBig(int, int picture, int x, int y) {
  if (picture <= 0) return;
  DefinePane(kPanePicture, x, y, x + 180, y + 100);
  char name[64];
  std::snprintf(name, sizeof name, "game data/pictures/pm%05d.lbm", picture);
  std::int32_t length = 0;
  void* block = LoadWholeFile(name, nullptr, 0, &length);
  if (block == nullptr) return;
  gfx8::DrawLbmPicture(gPane[kPanePicture],
                       {static_cast<const std::uint8_t*>(block), static_cast<std::size_t>(length)});
  PoolFree(block);
}

int PlayCutscene(const std::string& file) {
  if (gComReady == 0) return 0;
  files::ReadResult read = files::ReadWholeFile(files::Resolve(file), 32u << 20);
  jpeg::RgbImage image;
  if (!read.ok() || !jpeg::DecodeJpeg(read.bytes.data(), read.bytes.size(), image, nullptr)) {
    return 0;
  }
  sal::SalSetDisplayMode(image.width, image.height, gFullScreen != 0);
  const std::uint32_t start = clocks::Current().Milliseconds();
  gLastKey = 0;
  while (clocks::Current().Milliseconds() - start <= 9999) {
    sal::SalPresentRgb(image.rgb.data(), image.width, image.height);
    sal::SalIdle(5);
    sal::SalPumpStep();
    if (gLastKey == 13 || gLastKey == 27 || gLastKey == ' ') break;
    if (!sal::SalIsUp()) break;
  }
  gLastKey = 0;
  return 1;
}

int StartMapWidth() {
  return MapWidthPreference();
}

void InitStartMapAndHeader() {
  // 4. The map size from the preferences.
  gMaxX = MapWidthPreference();
  gMaxY = (gPref[pref::kMapHeight] < 20 || gPref[pref::kMapHeight] > 200) ? 200
                                                                          : gPref[pref::kMapHeight];
  // 5. The map view; the standard nation's OOB.
  ResetMapView();
  LoadOobFile(12);
  // 6. The battle header's defaults; 10. the configured pairing and date replace them.
  gHoverPictureX = 240;
  gHoverPictureY = 40;
  gHoverBoxX = 210;
  gHoverBoxY = 120;
  gScenario.SideNation[0] = 12;
  gScenario.SideNation[1] = 44;
  gScenario.TerrainSeason = 1;
  gUserCampaign = UserCampaignRec{};
}

int InitGameState() {
  // 1. The work state; the nation names for the data model's screens.
  InstallNationNameService();
  // The game's own map services, unless another is already in place.
  if (gHoverServices.PrintHexTerrain == nullptr) gHoverServices.PrintHexTerrain = PrintHexTerrain;
  if (gDataServices.ClearMap == nullptr) gDataServices.ClearMap = ClearMap;
  if (gDataServices.ResetAllOpFireFilters == nullptr) {
    gDataServices.ResetAllOpFireFilters = ResetAllOpFireFilters;
  }
  std::fill(std::begin(gExtraBlock), std::end(gExtraBlock), 0);
  gExtraBlock[0] = 1;
  gPBEMMode = 0;
  // 2. The debug file and the PBEM log.
  if (gScreenSettings.debug_file_on) CreateEmptyFile("debug.txt");
  CreateEmptyFile("PBEMPaths.txt");
  // 3. Graphics, the palette timer, the system layer's options.
  if (int code = InitGraphics(); code != 0) return code;
  StartPaletteTimer();
  ApplySystemLayerOptions();
  // 4 to 6.
  InitStartMapAndHeader();
  // 7. An empty map, no units, every op-fire filter reset.
  if (gDataServices.ClearMap != nullptr) gDataServices.ClearMap();
  if (gDataServices.DeleteSideUnits != nullptr) {
    gDataServices.DeleteSideUnits(0);
    gDataServices.DeleteSideUnits(1);
  }
  if (gDataServices.ResetAllOpFireFilters != nullptr) gDataServices.ResetAllOpFireFilters();
  // 8. The PBEM counter store is made when it cannot be opened; its date is set.
  if (!CounterStoreOpens()) InitCounterStore();
  StampCounterStoreDate();
  // 9. The map width from the preferences again.
  gMaxX = MapWidthPreference();
  ReadGameSettings();
  // 11. Colour cycles.
  ReadCycleFile();
  gMech = 0;
  gGameStateInitialised = 1;
  return 0;
}

void ShutDownScreens() {
  StopPaletteTimer();
  FreeGraphics();
  FreeResourceCache();
  DestroyPanesAndBuffers();
}

void ShutDownSystemLayer() {
  if (gSystemLayerDown != 0) return;
  gSystemLayerDown = 1;
  sal::SalShutDown();
}

void OnSystemLayerExit() {
  ShutDownProgram();
  std::exit(g_exitCode);
}

void ShutDownProgram() {
  StopAllSounds();
  if (gComReady != 0) sound::Close();
  gComReady = 0;
  ShutDownSystemLayer();
}

int RunShellProgram(Backends backends, const ShellProgram& program) {
  InitCursorsAndLayout();
  g_exitCode = 0;
  gSystemLayerDown = 0;
  if (backends == Backends::kHost) {
    sal::SalUseBackend(sal::MakeSdlBackend());
    sound::UseBackend(sound::MakeMixerBackend());
  } else {
    sal::SalUseBackend(sal::MakeNullBackend());
    sound::UseBackend(sound::MakeNullBackend());
  }

  std::error_code ec;
  gGameFolder = std::filesystem::current_path(ec).string();
  files::SetGameRoot(gGameFolder);
  program.readSettings();

  int desktopWidth = 0, desktopHeight = 0;
  sal::SalDesktopSize(desktopWidth, desktopHeight);
  gFullScreenClientWidth = desktopWidth;
  gFullScreenClientHeight = desktopHeight;
  gFrameWidth = 0;
  if (gScreenSizeMode == 2) {
    gDesktopWidth = desktopWidth;
    gDesktopHeight = desktopHeight;
  }

  std::int32_t height = 480, offsetX = 160, offsetY = 120;
  setScreenSizes(&gScreenWidth, &height, &offsetX, &offsetY);
  gScreenHeight = height;
  gConfiguredScreenWidth = gScreenWidth;
  gConfiguredScreenHeight = gScreenHeight;
  ComputeScreenLayout(0);
  CreateDrawingBuffers();

  // A game that cannot show itself says why and ends with a failure code.
  if (!sal::SalStartUp(program.title, OnSystemLayerExit)) {
    std::fprintf(stderr, "%s: %s\n", program.name, sal::SalLastError().c_str());
    ShutDownProgram();
    return kExitNoWindow;
  }
  const std::string icon = files::Resolve("\\game data\\pictures\\interface\\small.ico").string();
  if (!sal::SalCreateMainWindow({program.title, icon, gScreenWidth, gScreenHeight})) {
    std::fprintf(stderr, "%s: %s\n", program.name, sal::SalLastError().c_str());
    ShutDownProgram();
    return kExitNoWindow;
  }
  // The host makes cursors only once its window exists.
  LoadCursors();
  ConnectGraphicsToWindow();
  // Sound after the window: the sound library loads beside the start-up still to come, and does
  // not hold up the window's own loading of the display's libraries.
  gComReady = sound::Open() ? 1 : 0;
  // The window procedure comes first, so that Space, Enter and ESC reach the intro and end it.
  sal::SalSetWindowProc(program.windowProc);
  if (program.playsIntro && gShowIntro != 0)
    PlayCutscene("game data\\pictures\\interface\\splash.jpg");
  InitSoundChannels();
  program.run();
  ShutDownProgram();
  return g_exitCode;
}

void SetShellExitCode(int code) {
  g_exitCode = code;
}
