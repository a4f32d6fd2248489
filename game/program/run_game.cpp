// The game's run: its window, the main menu and the battles behind it. Kept apart from the
// start-up code shared with the map editor, so that a program or test linking the shell's
// start-up does not pull in every battle.
#include "game/program/game_services.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

void RunGame() {
  sal::SalSetOption(sal::kOptionAltEnter, 0);
  if (gFullScreen != 0) {
    SetDisplayMode(1);
  } else {
    SetDisplayMode(0);
  }
  sal::SalSetOption(sal::kOptionAccelerated, gUseDxInWindows != 0 ? 1 : 0);
  sal::SalApplyOptions();
  // The screens' hooks of the battle rules and the game's data services.
  InstallGameServices();
  if (int code = InitGameState(); code != 0) {
    SetShellExitCode(code);
    StopTimers();
    ShutDownScreens();
    return;
  }
  sal::SalPumpStep();
  StartIdleTimer();
  RunMainMenu();
  StopTimers();
  ShutDownScreens();
}

int RunWinVtQor(Backends backends) {
  return RunShellProgram(
      backends, {"winVtQor", "WinVtQor", true, ReadScreenSettings, RunGame, MainWindowProc});
}
