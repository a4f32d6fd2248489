// The GET NEW HQ screen of the deployment phase: the player clicks a unit of another formation
// and the current unit joins that formation as its last member.
#include "game/orders/hq_reassign.hpp"

#include <cstdio>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

// Two lines on the message bar after the unit panel, shown, then the wait.
void Say(int unit, const char* first, const char* second, int wait_ms) {
  DrawUnitPanel(unit, 0);
  // Printing goes to the current pane, so the caller's pane is put back afterwards.
  const std::int32_t saved = gCurPane;
  gCurPane = kPaneMessage;
  PrintAt(240, 2, "%s", first);
  PrintAt(240, 12, "%s", second);
  gCurPane = saved;
  PresentScreen();
  // A wait of 0 selects the standard message delay instead of no pause.
  if (wait_ms > 0) {
    WaitMilliseconds(wait_ms);
  } else {
    WaitMessageDelay();
  }
}

// Gives the first half of a sentence that the caller ends with "be assigned to other formations!".
// Levels other than 1 to 3 count as platoon.
const char* HqRefusal(int level) {
  switch (level) {
    case 1:
      return "Company HQ units may not";
    case 2:
      return "A Batallion HQ unit may not";
    case 3:
      return "The Battle group HQ unit may not";
    default:
      return "Platoon HQ units may not";
  }
}

// Redraws the whole screen and builds its menu anew. Each drawing step relies on gCurPane being
// set just before it, and the button numbers 2 to 5 are the ones RunHqReassignScreen switches on.
void Rebuild(int unit) {
  gCurPane = kPaneMap;
  gfx8::Fill(gPane[kPaneMap], 0);
  gCurPane = kPaneSide;
  gfx8::Fill(gPane[kPaneSide], 0);
  DrawActionMenuFrame(kPaneSide, 12, 0);
  DrawUnitPanel(unit, 0);
  gCurPane = kPaneMessage;
  PrintAt(220, 2, "GET NEW HQ UNIT");
  DrawOverviewMap(gActiveSide, 0);
  RedrawMap(0, gActiveSide);
  gCurPane = kPaneSide;
  InitMenu(&gScreenMenu, 4, 1, 0, "");
  PrintAt(18, 4, "GET NEW HQ");
  AddPanelButton(3, 4, 20, 300, '+', "+", "Zoom the Map");
  AddPanelButton(4, 36, 20, 305, '-', "-", "Unzoom the Map");
  AddPanelButton(2, 68, 20, 455, 'f', "Fnd", "Go to the Current Unit");
  AddPanelButton(5, 36, 50, 440, 'q', "Quit", "Quit and Return to the Deploy Menu");
  OpenMenu(&gScreenMenu);
  gCurPane = kPaneMap;
  PresentScreen();
}

}  // namespace

// Refuses support units and formation HQs first, then loops until a unit of another formation is
// clicked, the player leaves or NextScreenPass fails. The refusals return before any menu is
// opened, so they skip the closing steps at the end.
void RunHqReassignScreen(int unit) {
  if (!IsUnitNumber(unit)) return;
  ClearMenuList();
  ClearButtonHelp();
  UnitRec& u = gUnit[unit];
  const int own = u.FormationIndex;
  // A unit without a valid formation skips both refusals, which would otherwise index gForm out of
  // range.
  const bool formation_ok = own >= 0 && own < kMaxForms;
  if (formation_ok && gForm[own].PurchaseCampMode >= 2) {
    ClearMessagePane();
    Say(unit, "Support units may not", "be assigned new HQs", 0);
    return;
  }
  // A formation's HQ must stay, or the formation would point to a unit that belongs elsewhere.
  if (formation_ok && gForm[own].FormationHq == unit) {
    ClearMessagePane();
    Say(unit, HqRefusal(gForm[own].CommandLevel), "be assigned to other formations!", 2000);
    return;
  }
  gCursorUnit = -1;
  // Starting with the unit's own formation makes a click on one of its fellows do nothing.
  int last_clicked = own;
  bool redraw = true;
  bool leave = false;
  while (!leave) {
    if (!NextScreenPass()) break;
    if (redraw) {
      Rebuild(unit);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(15, 1);
    switch (id) {
      case 3:
        StepZoom(1, gActiveSide);
        continue;
      case 4:
        StepZoom(-1, gActiveSide);
        continue;
      case 2:
        CentreViewOnUnit(unit);
        redraw = true;
        continue;
      case 5:
        // Quit recentres the map on the map cursor, while ESC leaves the view alone.
        CentreMapOn(gMapCursorX, gMapCursorY, 1, gActiveSide);
        leave = true;
        continue;
      case kEscapeButtonId:
        leave = true;
        continue;
      default:
        break;
    }
    if (HandleOverviewClick(gActiveSide, 1)) {
      CentreMapOn(gMapCursorX, gMapCursorY, 0, gActiveSide);
      redraw = true;
      continue;
    }
    if (ScrollMapFromInput()) {
      redraw = true;
      continue;
    }
    if (PickHexAtLeftClick()) {
      const int w = gCursorUnit;
      // Ignored are clicks on an empty hex, on the unit itself, on a hex entry not owned by the
      // active side, and on a member of the formation it already has.
      if (w < 0 || w >= kMaxUnits || w == unit || gLoc[w].Owner != gActiveSide ||
          gUnit[w].FormationIndex == last_clicked) {
        continue;
      }
      last_clicked = gUnit[w].FormationIndex;
      // Counts the formation's members in play while the unit still carries its old formation
      // number, so it does not count itself. Four members give it place 4, behind them.
      int members = 0;
      for (int v = 0; v < gUnitCount && v < kMaxUnits; ++v) {
        if (gUnit[v].InPlay != 0 && gUnit[v].Side == u.Side &&
            gUnit[v].FormationIndex == last_clicked) {
          ++members;
        }
      }
      // A core unit may join only the formation of another core unit. The refusal ends the screen
      // just as an assignment does.
      if (u.CoreUnit != 0 && gUnit[w].CoreUnit == 0) {
        CentreViewOnUnit(unit);
        Say(unit, "Core units may not", "be assigned to support formations!", 2000);
        break;
      }
      u.FormationPlace = static_cast<std::uint8_t>(members);
      u.FormationIndex = static_cast<std::int16_t>(last_clicked);
      char second[40];
      std::snprintf(second, sizeof second, "FORMATION %s ", FormatFormationLetters(last_clicked));
      Say(unit, "UNIT ASSIGNED TO ", second, 0);
      break;
    }
    PresentScreen();
  }
  // Every way out of the loop comes through here: the map cursor returns to the unit's hex, and
  // leftover clicks are dropped so that the next screen does not act on them.
  gMapCursorX = gLoc[unit].X;
  gMapCursorY = gLoc[unit].Y;
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
}
