// The map editor's program: the run routine, the start-up state, the configuration keys it reads
// and its window procedure. Everything else is the game's shell.
#include <algorithm>
#include <cstring>

#include "game/data/button_help.hpp"
#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/text_files.hpp"
#include "game/data/user_campaign.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/sound_effects.hpp"
#include "game/shell/window_proc.hpp"
#include "launcher/config/game_config.hpp"
#include "mapeditor/main_menu.hpp"
#include "mapeditor/map_state.hpp"
#include "mapeditor/selection.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

constexpr const char* kTitle = "The Brix Rovedurar Map Editor";

// The order matters: gCheckForTaskbar is overwritten after ReadScreenSettings so that whatever
// that call left there is replaced, and the game settings follow as a separate step. The shell
// gets this function as its settings hook.
void ReadEditorScreenSettings() {
  ReadScreenSettings();
  // The editor never warns about the taskbar.
  gCheckForTaskbar = 0;
  ReadEditorGameSettings();
}

}  // namespace

void ReadEditorGameSettings() {
  const game_config::EditorGameSettings e =
      game_config::ReadEditorGameSettings(game_config::LoadGameConfigFile(gGameFolder));
  // Starting from a default-built struct means that the fields not copied below hold their
  // defaults, not values of an earlier read. The function also writes the side nations and the
  // date into gScenario, so a call replaces what the scenario held there.
  gGameSettings = game_config::GameSettings{};
  gGameSettings.scroll_sensitivity = e.scroll_sensitivity;
  gGameSettings.scroll_speed = e.scroll_speed;
  gGameSettings.shotgun_percent = e.shotgun_percent;
  gGameSettings.interface_click = e.interface_click;
  gGameSettings.range_code = e.range_code;
  gInterfaceClick = e.interface_click ? 1 : 0;
  gDelayAdjust = 0;
  gScenario.SideNation[0] = e.player0;
  gScenario.SideNation[1] = e.player1;
  gScenario.BattleMonth = e.scenario_month;
  gScenario.BattleYear = e.scenario_year;
}

void SkipSideUnitsReset(std::int16_t) {}

std::int16_t ZeroExperienceBase(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
  return 0;
}

// Keeps a held arrow key from building up its count. The four counts are copied before
// MainWindowProc handles the message; after a key-down, a count that changed goes back to its old
// value, but at least 1. A count of 0 raised to 5 ends as 1, and a 3 raised to 4 ends as 3. For
// other messages the shell's counts stand.
std::intptr_t EditorWindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  std::int32_t before[4];
  std::copy(std::begin(gArrowCount), std::end(gArrowCount), before);
  const std::intptr_t result = MainWindowProc(message, wParam, lParam);
  if (message == sal::kWmKeyDown) {
    for (int i = 0; i < 4; ++i) {
      if (gArrowCount[i] != before[i]) gArrowCount[i] = std::max(before[i], 1);
    }
  }
  return result;
}

int InitMapEditorState() {
  InstallNationNameService();
  if (gHoverServices.PrintHexTerrain == nullptr) gHoverServices.PrintHexTerrain = PrintHexTerrain;
  gPBEMMode = 0;
  ClearUndoStores();
  ResetSelection();
  gSelection.ZoneMarked = 0;
  if (gScreenSettings.debug_file_on) CreateEmptyFile("debug.txt");
  // A nonzero code ends start-up here, before the palette timer is started and before
  // gGameStateInitialised is set.
  if (int code = InitGraphics(); code != 0) return code;
  StartPaletteTimer();
  ApplySystemLayerOptions();
  InitStartMapAndHeader();
  gWideRiver = 0;
  gBeach = 0;
  gGroundGroup = 1;
  gEmail = EmailRec{};
  std::memset(gScenario.BattleLocation, 0, 30);
  ClearMap();
  SkipSideUnitsReset(0);
  SkipSideUnitsReset(1);
  gMaxX = StartMapWidth();
  // Comes after InitStartMapAndHeader and ClearMap, so the configured nations and date are the
  // ones that remain in gScenario.
  ReadEditorGameSettings();
  gShowMapLabels = 1;
  ReadCycleFile();
  gGameStateInitialised = 1;
  return 0;
}

// Options are set before SalApplyOptions puts them in force. If start-up fails, the error code
// goes to the shell and the timers and screens are still shut down, as after a normal exit from
// the menu.
void RunMapEditor() {
  sal::SalSetOption(sal::kOptionAltEnter, 0);
  SetDisplayMode(gFullScreen != 0 ? 1 : 0);
  sal::SalSetOption(sal::kOptionAccelerated, gUseDxInWindows != 0 ? 1 : 0);
  sal::SalApplyOptions();
  if (int code = InitMapEditorState(); code != 0) {
    SetShellExitCode(code);
    StopTimers();
    ShutDownScreens();
    return;
  }
  sal::SalPumpStep();
  StartIdleTimer();
  RunMapEditorMainMenu();
  StopTimers();
  ShutDownScreens();
}

int RunBrixMapEdit(Backends backends) {
  return RunShellProgram(backends, {"BrixMapEdit", kTitle, false, ReadEditorScreenSettings,
                                    RunMapEditor, EditorWindowProc});
}
