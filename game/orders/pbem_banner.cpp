// The PBEM security banner: the counters the security checks keep, shown to the players.
#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"

void ShowPbemSecurityBanner(bool wait) {
  if (!IsAnyPbemPasswordSet()) return;
  ClearMessagePane();
  gCurPane = kPaneMessage;
  if (gPBEMMode == kBasicSecurityMode) {
    PrintAt(5, 5, "Basic PBEM Security Mode");
  } else {
    // Loads are the PBEM steps saved for the player to open, fails the openings that found the
    // counters disagreeing with the store.
    const PbemStateRec& p = gPbemState;
    PrintAt(5, 5, "Player 1 (%s): Loads: %3.3d, Quits: %3.3d Fails: %3.3d",
            NationShortName(gScenario.SideNation[0]), p.Saves[0], p.Quits[0], p.Reloads[0]);
    PrintAt(5, 25, "Player 2 (%s): : Loads: %3.3d, Quits: %3.3d Fails: %3.3d",
            NationShortName(gScenario.SideNation[1]), p.Saves[1], p.Quits[1], p.Reloads[1]);
  }
  if (wait) {
    PrintAt(320, 15, "Press any key to continue game...");
    PresentScreen();
    gLastKey = 0;
    WaitForKeyOrClick();
    gLastKey = 0;
  } else {
    PresentScreen();
    WaitMilliseconds(2000);
  }
}
