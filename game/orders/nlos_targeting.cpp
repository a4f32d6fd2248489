// The NLOS TARGETING screen of an observer: the enemies its side sees, nearest first, and the
// side's launchers of non-line-of-sight missiles that can still fire.
#include "game/orders/nlos_targeting.hpp"

#include <algorithm>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/orders/target_screens.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hit_chance.hpp"
#include "game/rules/shots_left.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

// Builds a list of visible enemies in the shared gTargetList, gathers the side's launchers that
// can still fire, and lets the player pair one with the other. The list ends at the first -1 and
// must be built before it is counted or drawn. The loop changes indices in a small state record
// and redraws from it; firing hands the chosen pair to the general fire routine. Leaving restores
// the layout and returns the target last shown, whether or not a missile was fired.
constexpr int kNlosWeaponClass = 27;
// The main loop accepts row buttons 100 to 111, which matches 12 rows. The last row is drawn at
// 314; three more would reach the paging buttons at 356.
constexpr int kPageSize = 12;

// A launcher is busy when its Target is 1001 or more, the codes used for plotted missions; an
// ordinary unit target below that does not rule it out. One slot with the right weapon class,
// shots left and ammunition is enough. The fourth ammunition count is considered for slot 0 alone.
bool IsFreeLauncher(int unit, int side) {
  const UnitRec& u = gUnit[unit];
  if (u.InPlay == 0 || gLoc[unit].Owner != side || u.Status >= 2 || u.Target >= 1001) return false;
  for (int slot = 0; slot < 4; ++slot) {
    const int w = u.WeaponCacheIndex[slot];
    if (w < 0 || w >= kWeaponCacheSize || gWeaponCache[w].WeaponClass != kNlosWeaponClass) {
      continue;
    }
    if (ComputeShotsLeft(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(slot), 0) <=
        0) {
      continue;
    }
    if (u.Ammo[slot][0] > 0 || u.Ammo[slot][1] > 0 || (slot == 0 && u.Ammo[slot][3] > 0)) {
      return true;
    }
  }
  return false;
}

// Relies on the -1 that closes the list, with 1000 as the limit for a full list that has no
// closing entry.
int TargetCount() {
  int n = 0;
  while (n < 1000 && gTargetList[n] >= 0) ++n;
  return n;
}

struct NlosScreen {
  int unit = -1;
  int index = 0;  // of the current target in gTargetList
  std::vector<int> launchers;
  int launcher = -1;
  int page = 0;  // first launcher shown
};

// Needs a valid index, so it is called only once the list is known to hold a target. It moves the
// map cursor to that target, which means a map click has no lasting effect on the cursor unless it
// selects another target.
void Draw(const NlosScreen& s) {
  const int target = gTargetList[s.index];
  gMapCursorX = gLoc[target].X;
  gMapCursorY = gLoc[target].Y;
  CentreMapOn(gMapCursorX, gMapCursorY, 1, gActiveSide);
  DrawLineBetweenUnits(s.unit, target);
  DrawUnitPanel(target, 1);
  // Stays 999 when the launcher has no map position, and is then shown as OFF MAP instead of a
  // distance.
  int range = 999;
  if (s.launcher >= 0 && gLoc[s.launcher].X >= 0) {
    range = GetRangeBetweenUnits(static_cast<std::int16_t>(target),
                                 static_cast<std::int16_t>(s.launcher));
  }
  int accuracy = 0;
  if (s.launcher >= 0) {
    // The flag is raised just for this call, so hit chances worked out elsewhere do not run in
    // display mode.
    gHitChanceDisplay = 1;
    accuracy =
        GetHitChance(static_cast<std::int16_t>(s.launcher), gUnit[s.launcher].WeaponCacheIndex[0],
                     static_cast<std::int16_t>(target), static_cast<std::int16_t>(range), 0);
    gHitChanceDisplay = 0;
  }
  // The figure shown never exceeds 90 percent, whatever the calculation returns.
  accuracy = std::clamp(accuracy, 0, 90);
  const std::int32_t saved = gCurPane;
  gCurPane = kPaneMessage;
  SetInk(13);
  PrintAt(320, 4, "Range to Target ");
  if (range == 999) {
    PrintAt(320, 14, "OFF MAP");
  } else {
    PrintRangeInUnits(320, 14, range);
  }
  if (s.launcher >= 0) {
    const UnitRec& l = gUnit[s.launcher];
    PrintAt(320, 24, "NLOS Firer %s%d> %.15s\n", FormatFormationLetters(l.FormationIndex),
            l.FormationPlace, l.Name);
    PrintAt(420, 4, "Accuracy");
    PrintAt(420, 14, "%d%%", accuracy);
  }
  gCurPane = kPaneSide;
  gfx8::Fill(gPane[kPaneSide], 0);
  InitMenu(&gScreenMenu, 30, 32, 0, " NLOS TARGETING \n");
  AddPanelButton(3, 49, 60, 200, 'n', "Nxt", "Go to the Next Target on List\n");
  AddPanelButton(2, 81, 60, 210, 'p', "Prv", "Go to the Previous Target on List\n");
  AddPanelButton(6, 49, 90, 300, '+', "+", "Zoom the Map\n");
  AddPanelButton(7, 81, 90, 305, '-', "-", "Unzoom the Map\n");
  AddPanelButton(8, 113, 90, 240, 'f', "Fire", "Fire NLOS Mission");
  AddPanelButton(9, 81, 120, 440, 'q', "Quit", "Exit without Setting Target\n");
  // Row buttons are numbered by their place on the page, not by unit; the click handler adds the
  // page offset to find the launcher again.
  for (int line = 0; line < kPageSize; ++line) {
    const int i = s.page + line;
    if (i >= static_cast<int>(s.launchers.size())) break;
    const UnitRec& l = gUnit[s.launchers[static_cast<std::size_t>(i)]];
    AddMenuTextAt(100 + line, 10, 160 + 14 * line, &gScreenMenu, "%s%d> %.15s\n",
                  FormatFormationLetters(l.FormationIndex), l.FormationPlace, l.Name);
  }
  AddMenuTextAt(200, 10, 356, &gScreenMenu, "First Page");
  AddMenuTextAt(201, 10, 370, &gScreenMenu, "Next Page");
  OpenMenu(&gScreenMenu);
  SetInk(10);
  gCurPane = saved;
  PresentScreen();
}

}  // namespace

// Collects enemies in play that are on the map, not hidden, of Status 3 or lower and not of class
// 134. The nearest is then picked repeatedly. Distances 5, 3 and 3 for units 0, 1 and 2 give the
// list 1, 2, 0, because on a tie the lower index wins.
void BuildNlosTargetList(int unit) {
  if (unit < 0 || unit >= kMaxUnits || unit >= gUnitCount) return;
  const int side = gLoc[unit].Owner;
  std::fill(std::begin(gTargetList), std::end(gTargetList), static_cast<std::int16_t>(-1));
  // The value 999 means not eligible, and later also already listed, so one test covers both.
  std::vector<int> distance(static_cast<std::size_t>(gUnitCount), 999);
  for (int c = 0; c < gUnitCount; ++c) {
    const UnitRec& u = gUnit[c];
    if (u.InPlay != 0 && u.Side == 1 - side && u.Status <= 3 && gLoc[c].X >= 0 && gLoc[c].Y >= 0 &&
        u.UnitClass != 134 && gLoc[c].Hidden == 0) {
      distance[static_cast<std::size_t>(c)] =
          HexDistance(gLoc[c].X, gLoc[c].Y, gLoc[unit].X, gLoc[unit].Y);
    }
  }
  for (int n = 0; n < 1000; ++n) {
    int best = -1;
    for (int c = 0; c < gUnitCount; ++c) {
      const int d = distance[static_cast<std::size_t>(c)];
      if (d < 999 && (best < 0 || d < distance[static_cast<std::size_t>(best)])) best = c;
    }
    if (best < 0) break;
    gTargetList[n] = static_cast<std::int16_t>(best);
    distance[static_cast<std::size_t>(best)] = 999;
  }
}

// Returns -1 for a bad unit or no targets, -2 when no launcher is free, and otherwise the target's
// unit index. Quitting gives that index too, so the result alone does not show that a shot was
// fired.
int RunNlosTargetScreen(int unit) {
  // The orders screen gets back the text state this screen changes.
  const TextStateKeeper keep;
  if (unit < 0 || unit >= kMaxUnits || unit >= gUnitCount) return -1;
  ComputeScreenLayout(0);
  BuildNlosTargetList(unit);
  const int count = TargetCount();
  if (count == 0) {
    ShowBarMessage(16, 12, 13, 0, "NO TARGETS ");
    CentreMapOn(gLoc[unit].X, gLoc[unit].Y, 1, gActiveSide);
    WaitMilliseconds(1000);
    WaitMessageDelay();
    return -1;
  }
  NlosScreen s;
  s.unit = unit;
  // Starts at the end of the list, which is the farthest target; pressing Next from here wraps
  // round to the nearest.
  s.index = count - 1;
  for (int c = 0; c < gUnitCount; ++c) {
    if (IsFreeLauncher(c, gLoc[unit].Owner)) s.launchers.push_back(c);
  }
  if (s.launchers.empty()) {
    ClearMessagePane();
    const std::int32_t saved = gCurPane;
    gCurPane = kPaneMessage;
    PrintCentred(0, 0, gPaneRect[kPaneMessage].x1 - gPaneRect[kPaneMessage].x0,
                 gPaneRect[kPaneMessage].y1 - gPaneRect[kPaneMessage].y0, "No Free NLOS Firers!");
    gCurPane = saved;
    PresentScreen();
    WaitMilliseconds(1000);
    WaitMessageDelay();
    return -2;
  }
  s.launcher = s.launchers.back();
  // The map pane gives 80 pixels at its right edge to the launcher list.
  gLayoutRect[0][2] -= 80;
  // The panes are defined again from the narrowed rectangle before the viewport is fitted to them;
  // the other order would fit the map to the old width.
  DefineLayoutPanes();
  FitViewportToPane(kPaneMap);
  SetZoomLevel(gZoomLevel);
  bool redraw = true;
  bool leave = false;
  while (!leave) {
    if (!NextScreenPass()) break;
    if (redraw) {
      Draw(s);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    // Assumes that input will be handled; the last branch takes it back when nothing happened, so
    // idle passes do not redraw the screen.
    redraw = true;
    if (id == 2) {
      // Adding count - 1 steps back without a negative remainder: from index 0 of 5 targets it
      // goes to 4.
      s.index = (s.index + count - 1) % count;
    } else if (id == 3) {
      s.index = (s.index + 1) % count;
    } else if (id == 6 || id == 7) {
      StepZoom(id == 6 ? 1 : -1, gActiveSide);
    } else if (id == 8) {
      // The mode flag must be up while the shot is resolved and down again afterwards, and the
      // launcher's Target has to be set before the fire routine is called. One shot closes the
      // screen.
      gAttackRunMode = 1;
      gUnit[s.launcher].Target = gTargetList[s.index];
      FireAtTarget(static_cast<std::int16_t>(s.launcher), -1);
      gAttackRunMode = 0;
      leave = true;
    } else if (id == 9 || id == kEscapeButtonId) {
      leave = true;
    } else if (id >= 100 && id <= 111) {
      const int i = s.page + id - 100;
      // On a short last page the lower rows are empty, so a number past the end is ignored.
      if (i < static_cast<int>(s.launchers.size())) {
        s.launcher = s.launchers[static_cast<std::size_t>(i)];
      }
    } else if (id == 200) {
      s.page = 0;
    } else if (id == 201) {
      // Wraps to the start: with 15 launchers the pages begin at 0 and 12, and the next press
      // gives 24, which becomes 0. The chosen launcher stays the same while paging.
      s.page += kPageSize;
      if (s.page >= static_cast<int>(s.launchers.size())) s.page = 0;
    } else if (PickHexAtLeftClick()) {
      // A click selects a target only if the unit under the cursor is in the list; other clicks
      // keep the current one, and the redraw moves the map back to it.
      for (int i = 0; i < count; ++i) {
        if (gTargetList[i] == gCursorUnit && gCursorUnit >= 0) s.index = i;
      }
    } else {
      redraw = false;
    }
    PresentScreen();
  }
  // Read before the layout is reset. Computing the layout afresh gives the map back its 80 pixels,
  // and the view returns to the observer.
  const int result = gTargetList[s.index];
  ComputeScreenLayout(0);
  FitViewportToPane(kPaneMap);
  gMapCursorX = gLoc[unit].X;
  gMapCursorY = gLoc[unit].Y;
  CentreMapOn(gMapCursorX, gMapCursorY, 1, gActiveSide);
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  return result;
}
