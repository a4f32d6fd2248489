// The start-up's services the screens share: the settings read from the configuration file, the
// mouse cursor and the error box. Kept apart from the start-up itself so that a screen of a lower
// layer reaches them without calling into the program.
#include "game/data/globals.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/sound_effects.hpp"
#include "game/shell/startup.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/sal/sal.hpp"

namespace {

profile::ProfileFile ConfigFile() {
  return game_config::LoadGameConfigFile(gGameFolder);
}

}  // namespace

void ReadScreenSettings() {
  gScreenSettings = game_config::ReadScreenSettings(ConfigFile());
  gCheckForTaskbar = gScreenSettings.check_for_taskbar ? 1 : 0;
  gScreenWidth = gScreenSettings.screen_width;
  gScreenSizeMode = gScreenSettings.desktop_size_mode ? 2 : 0;
  gUseSystemCrossHair = gScreenSettings.use_system_cross_hair ? 1 : 0;
  gUseDxInWindows = gScreenSettings.use_dx_in_windows ? 1 : 0;
  gFullScreen = gScreenSettings.full_screen ? 1 : 0;
  gShowIntro = gScreenSettings.show_intro ? 1 : 0;
  gUseLargeFont = gScreenSettings.use_large_font ? 1 : 0;
  gBattleSoundsLevel = gScreenSettings.battle_sounds_level;
  ReadGameSettings();
}

void ReadGameSettings() {
  gGameSettings = game_config::ReadGameSettings(ConfigFile());
  gInterfaceClick = gGameSettings.interface_click ? 1 : 0;
  gDelayAdjust = gGameSettings.delay_adjust;
  gScenario.SideNation[0] = gGameSettings.player0;
  gScenario.SideNation[1] = gGameSettings.player1;
  gScenario.BattleMonth = gGameSettings.scenario_month;
  gScenario.BattleYear = gGameSettings.scenario_year;
}

// Kind 0 arrow, 1 gunsight, 2 hourglass; the shape is not used.
void SetMouseCursor(const void*, int kind) {
  sal::SalSetCursor(kind);
}

void ShowErrorBox(const char* caption, const char* text) {
  const bool cycling = IsPaletteCycling();
  if (cycling) StopPaletteCycling();
  msgbox::Show(msgbox::Kind::kError, caption, text);
  if (cycling) StartPaletteCycling();
}
