// The TARGET screen steps through the enemies the unit can engage, nearest first; the RANGE
// screen sets how far the unit fires on its own.
#include "game/orders/target_screens.hpp"

#include <algorithm>
#include <cctype>

#include "game/data/button_help.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/hit_chance.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/shots_left.hpp"
#include "game/rules/spotting.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/rules/weapon_choice.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

// Runs two modal menu screens that change how a unit fires. For TARGET, BuildTargetList prunes the
// unit's row of gLosList and fills this array with enemy unit numbers, nearest first and padded
// with -1; RunTargetScreen then steps an index through it until a target is chosen, fired at or
// declined. For RANGE, RunRangeScreen turns a button or key into a line number, stores the
// resulting FireRange and can spread it over the formation. Both loops share gScreenMenu and
// redraw only when something shown has changed. The array describes the last unit it was built
// for, so it must be rebuilt before it is read for another.
std::int16_t gTargetList[1000];

namespace {

constexpr int kSnipers[] = {45, 143, 147, 164, 235, 242, 249};
constexpr int kClassDemolition = 134;

bool IsSniper(int unit) {
  return std::find(std::begin(kSnipers), std::end(kSnipers), gUnit[unit].UnitClass) !=
         std::end(kSnipers);
}

// gLosList is one flat table with a row of kMaxUnits entries per observer, so unit 2 looking at
// unit 5 is entry 2 * kMaxUnits + 5. The result is a reference, which lets callers clear the flag
// through it. Nothing is checked here; both numbers must already be in range.
std::uint8_t& Sees(int unit, int other) {
  return gLosList[unit * kMaxUnits + other];
}

// Clamping the count keeps every loop that uses it inside the unit arrays, even if gUnitCount is
// negative or too large.
int UnitLimit() {
  return std::clamp<int>(gUnitCount, 0, kMaxUnits);
}

// The list ends at the first negative entry. The index is tested first, so a completely full list
// is not read past its end.
int TargetCount() {
  int n = 0;
  while (n < 1000 && gTargetList[n] >= 0) ++n;
  return n;
}

// Makes sure the chosen target lies within the unit's own firing limit. A FireRange of 4 with the
// target at 6 becomes 7, while a FireRange of 8 stays as it is; the cap of 255 is what the byte
// field can hold.
void SelectTarget(int unit, int target) {
  UnitRec& u = gUnit[unit];
  const int range =
      GetRangeBetweenUnits(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(target));
  if (u.FireRange < range) u.FireRange = static_cast<std::uint8_t>(std::min(range + 1, 255));
  // Ranging shots belong to one target, so they are lost on a change but kept when the same target
  // is selected again.
  if (u.Target != target) {
    u.RangingShots = 0;
    u.Target = static_cast<std::int16_t>(target);
  }
}

// Centres the map on the target before drawing the line and the panel, then rebuilds the button
// menu. The button numbers given here are the case labels in RunTargetScreen, so the two must
// change together.
void DrawTargetScreen(int unit, int target) {
  ComputeScreenLayout(0);
  gMapCursorX = gLoc[target].X;
  gMapCursorY = gLoc[target].Y;
  CentreMapOn(gMapCursorX, gMapCursorY, 1, gActiveSide);
  DrawLineBetweenUnits(unit, target);
  DrawUnitPanel(target, 1);
  const int range =
      GetRangeBetweenUnits(static_cast<std::int16_t>(target), static_cast<std::int16_t>(unit));
  // The flag is raised only around this one call. The accuracy shown is that of weapon slot 0, not
  // of the unit's best weapon.
  gHitChanceDisplay = 1;
  int accuracy =
      GetHitChance(static_cast<std::int16_t>(unit), gUnit[unit].WeaponCacheIndex[0],
                   static_cast<std::int16_t>(target), static_cast<std::int16_t>(range), 0);
  gHitChanceDisplay = 0;
  // A negative result is shown as 0%.
  if (accuracy < 0) accuracy = 0;
  const std::int32_t saved = gCurPane;
  gCurPane = kPaneMessage;
  SetInk(13);
  PrintAt(320, 4, "Range to Target ");
  PrintRangeInUnits(320, 14, range);
  PrintAt(320, 24, "Accuracy %d%%", accuracy);
  SetInk(10);
  gCurPane = kPaneSide;
  gfx8::Fill(gPane[kPaneSide], 0);
  InitMenu(&gScreenMenu, 4, 5, 0, "   TARGET   \n");
  AddPanelButton(3, 4, 30, 200, 'n', "Nxt", "Go to the Next Target on List\n");
  AddPanelButton(2, 36, 30, 210, 'p', "Prv", "Go to the Previous Target on List\n");
  AddPanelButton(4, 68, 30, 215, 't', "Sel", "Select this Unit as a Target\n");
  AddPanelButton(6, 4, 60, 300, '+', "+", "Zoom the Map\n");
  AddPanelButton(7, 36, 60, 305, '-', "-", "Unzoom the Map\n");
  AddPanelButton(8, 68, 60, 240, 'f', "Fire", "Select this Unit as a Target and Fire\n");
  AddPanelButton(9, 36, 90, 440, 'q', "Quit", "Exit without Setting Target\n");
  OpenMenu(&gScreenMenu);
  DrawOverviewMap(gActiveSide, 0);
  gCurPane = saved;
  PresentScreen();
}

}  // namespace

// Only clears sight flags and never sets one, so an enemy that has come into view since the list
// was made is not added here.
void PruneSightList(int unit) {
  if (unit < 0 || unit >= UnitLimit()) return;
  for (int i = 0; i < UnitLimit(); ++i) {
    if (Sees(unit, i) == 0) continue;
    // A line-of-sight range of 999 or more counts as no line of sight, the same limit
    // BuildTargetList uses.
    const bool gone =
        gUnit[i].Status > 3 || gUnit[i].InPlay == 0 || gLoc[i].Hidden != 0 ||
        GetLineOfSightRange(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(i), 0) > 998;
    if (gone) Sees(unit, i) = 0;
  }
}

void BuildTargetList(int unit) {
  if (unit < 0 || unit >= UnitLimit()) return;
  // Filling the whole array first supplies the end mark for TargetCount and removes what an
  // earlier, longer list left behind.
  std::fill(std::begin(gTargetList), std::end(gTargetList), static_cast<std::int16_t>(-1));
  PruneSightList(unit);
  // The enemy is derived from the Owner in gLoc, while candidates are matched on their Side in
  // gUnit.
  const int enemy = 1 - (gLoc[unit].Owner & 1);
  struct Entry {
    int unit, range;
  };
  Entry kept[1000];
  int count = 0;
  for (int b = 0; b < UnitLimit(); ++b) {
    const UnitRec& o = gUnit[b];
    const bool candidate = o.InPlay != 0 && o.Side == enemy && o.Status <= 3 && gLoc[b].Hidden == 0;
    const bool seen = Sees(unit, b) != 0;
    // Snipers may list a demolition unit without a sight flag; it must still pass the range and
    // hit-chance tests below.
    const bool sniper_case = IsSniper(unit) && o.UnitClass == kClassDemolition;
    if (!candidate || (!seen && !sniper_case)) continue;
    int range =
        GetLineOfSightRange(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(b), 0);
    // A target that cannot be hit is given the out-of-sight range, so the single test below drops
    // both kinds.
    if (GetBestHitChance(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(b)) == 0) {
      range = 999;
    }
    if (range >= 999) {
      // The flag is cleared as well, so a visible enemy this unit has no chance of hitting also
      // leaves its sight list.
      Sees(unit, b) = 0;
      continue;
    }
    kept[count++] = {b, range};
  }
  // Selection sort: a strictly smaller range goes first, so equal ranges keep unit order.
  for (int i = 0; i < count; ++i) {
    int best = i;
    for (int j = i + 1; j < count; ++j) {
      if (kept[j].range < kept[best].range) best = j;
    }
    const Entry chosen = kept[best];
    // Shifting the entries up, instead of swapping two, is what keeps equal ranges in order.
    // Ranges 5, 5, 3 for units A, B, C become C, A, B; a swap would give C, B, A.
    for (int j = best; j > i; --j) kept[j] = kept[j - 1];
    kept[i] = chosen;
    gTargetList[i] = static_cast<std::int16_t>(chosen.unit);
  }
}

// Leaves the map pane current, so a caller that prints elsewhere must set gCurPane afterwards.
void DrawLineBetweenUnits(int unit, int other) {
  if (unit < 0 || unit >= kMaxUnits || other < 0 || other >= kMaxUnits) return;
  DrawHexLine(gLoc[unit].X, gLoc[unit].Y, gLoc[other].X, gLoc[other].Y);
  gCurPane = kPaneMap;
  UpdateScreen();
}

// Builds the list once on entry and works from that copy until the screen closes. current_target
// only picks the starting entry; if it is not in the list, the nearest enemy is shown first.
void RunTargetScreen(int unit, int current_target) {
  // Its lists and messages print in their own colours and panes: the orders screen gets its text
  // state back.
  const TextStateKeeper keep;
  if (unit < 0 || unit >= UnitLimit()) return;
  ComputeScreenLayout(0);
  gHitChanceDisplay = 1;
  BuildTargetList(unit);
  gHitChanceDisplay = 0;
  const int count = TargetCount();
  if (count == 0) {
    ShowBarMessage(16, 12, 13, 0, "NO TARGETS ");
    CentreMapOn(gLoc[unit].X, gLoc[unit].Y, 1, gActiveSide);
    WaitMilliseconds(1000);
    WaitMessageDelay();
    return;
  }
  int shown = 0;
  for (int i = 0; i < count; ++i) {
    if (gTargetList[i] == current_target) shown = i;
  }
  CloseMenu(&gScreenMenu);
  ClearButtonHelp();
  bool redraw = true;
  bool leave = false;
  while (!leave) {
    // Leaving by this break still runs the clean-up below the loop.
    if (!NextScreenPass()) break;
    if (redraw) {
      DrawTargetScreen(unit, gTargetList[shown]);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    const int target = gTargetList[shown];
    switch (id) {
      case 3:
        shown = (shown + 1) % count;
        redraw = true;
        break;
      case 2:
        // Adding count before the subtraction keeps the index from going negative: with three
        // targets, going back from 0 gives (0 + 3 - 1) % 3 = 2.
        shown = (shown + count - 1) % count;
        redraw = true;
        break;
      case 4:
        SelectTarget(unit, target);
        leave = true;
        break;
      case 6:
        StepZoom(1, gActiveSide);
        redraw = true;
        break;
      case 7:
        StepZoom(-1, gActiveSide);
        redraw = true;
        break;
      case 8:
        // Without shots left, or with a Status of 2 or more, the button does nothing and the
        // screen stays open.
        if (ComputeShotsLeft(static_cast<std::int16_t>(unit), 0, 0) > 0 && gUnit[unit].Status < 2) {
          // FireAtTarget is not passed the target, so it has to be stored in the unit first.
          SelectTarget(unit, target);
          FireAtTarget(static_cast<std::int16_t>(unit), -1);
          if (gShotFired != 0) UpdateSpotting(static_cast<std::int16_t>(unit), 2, 0);
          KeepCursorInView();
          leave = true;
        }
        break;
      case 9:
      case kEscapeButtonId:
        leave = true;
        break;
      default:
        // A click on the map jumps to the unit picked there, but only if that unit is in the list.
        if (PickHexAtLeftClick()) {
          for (int i = 0; i < count; ++i) {
            if (gTargetList[i] == gCursorUnit && gCursorUnit >= 0) {
              shown = i;
              redraw = true;
            }
          }
        }
        break;
    }
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
  // Browsing moved the cursor and the view to the targets, so both go back to the firing unit.
  gMapCursorX = gLoc[unit].X;
  gMapCursorY = gLoc[unit].Y;
  CentreMapOn(gMapCursorX, gMapCursorY, 1, gActiveSide);
}

namespace {

// Takes the longest range among the slots that can still fire, skipping knocked-out weapons and
// those without ammunition. The result is never below 2, which is also what a unit with no usable
// weapon gets.
int MaximumRange(int unit) {
  int best = 2;
  const UnitRec& u = gUnit[unit];
  for (int slot = 0; slot < 4; ++slot) {
    const int w = u.WeaponCacheIndex[slot];
    if (w < 0 || w >= kWeaponCacheSize || u.WeaponKnockedOut[slot] != 0) continue;
    if (GetSlotAmmo(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(slot), -1) <= 0) {
      continue;
    }
    best = std::max<int>(best, gWeaponCache[w].Range);
  }
  return best;
}

void DrawRangeScreen(int unit, bool formation) {
  gCurPane = kPaneSide;
  gfx8::Fill(gPane[kPaneSide], 0);
  gCurPane = kPaneMap;
  RedrawMap(0, gActiveSide);
  DrawUnitPanel(unit, 1);
  gCurPane = kPaneSide;
  InitMenu(&gScreenMenu, 20, 30, 1, "   RANGE\n");
  static const char* const kLines[18] = {"  0\n",   "  1\n",   "  2\n",   "  3\n",   "  4\n",
                                         "  5\n",   "  6\n",   "  7\n",   "  8\n",   "  9\n",
                                         "Q.1/4\n", "H.1/2\n", "T.3/4\n", "M.Max\n", "RANGE\n",
                                         "FORM \n", "FILTR\n", "QUIT \n"};
  for (int i = 0; i < 18; ++i) {
    const char* text = kLines[i];
    if (i == 15 && !formation) text = "UNIT \n";
    // Line numbers start at 2, so the digit lines are 2 to 11 and QUIT is 19. The help texts,
    // KeyToLine and RunRangeScreen all rely on this numbering.
    AddMenuLineWithId(2 + i, &gScreenMenu, "%s", text);
  }
  SetButtonHelp(2, "Set Max Fire Range to Zero\n");
  SetButtonHelp(3, "Set Max Fire Range to 1 hex\n");
  for (int id = 4; id <= 11; ++id) {
    SetButtonHelp(static_cast<std::int16_t>(id), "Set Max Fire Range to %d hexes\n", id - 2);
  }
  SetButtonHelp(12, "Set Max Fire Range to 25%% of Maximum Range\n");
  SetButtonHelp(13, "Set Max Fire Range to 50%% of Maximum Range\n");
  SetButtonHelp(14, "Set Max Fire Range to 75%% of Maximum Range\n");
  SetButtonHelp(15, "Set Max Fire Range to Maximum Range\n");
  SetButtonHelp(16, "Choose a specific range (E)");
  SetButtonHelp(17, formation
                        ? "Range will apply to all units in this formation, press to change (A)"
                        : "Range will apply to this unit only, press to change (A)");
  SetButtonHelp(18, "Op-Fire Filtering [,]");
  SetButtonHelp(19, "Exit without changes (ESC or X)");
  OpenMenu(&gScreenMenu);
  DrawOverviewMap(gActiveSide, 0);
  SetInk(11);
  gCurPane = kPaneMap;
  PresentScreen();
}

// Translates a lower-case key into the number of its menu line, so keys and clicks share one path:
// '7' gives 9, which RunRangeScreen turns back into 7 hexes. Keys without a line give -1.
int KeyToLine(int key) {
  if (key >= '0' && key <= '9') return 2 + key - '0';
  switch (key) {
    case 'q':
      return 12;
    case 'h':
      return 13;
    case 't':
      return 14;
    case 'm':
      return 15;
    case 'e':
      return 16;
    case 'a':
      return 17;
    case ',':
      return 18;
    case 'x':
      return 19;
    default:
      return -1;
  }
}

}  // namespace

void RunRangeScreen(int unit) {
  // The orders screen gets back the text state this screen changes.
  const TextStateKeeper keep;
  if (unit < 0 || unit >= UnitLimit()) return;
  UnitRec& u = gUnit[unit];
  if (gPane[kPaneSide] != nullptr) gfx8::Fill(gPane[kPaneSide], 0);
  RedrawMap(1, gActiveSide);
  ClearMouseClicks();
  ClearHexShading();
  CloseMenu(&gScreenMenu);
  ClearMenuList();
  ClearButtonHelp();
  // Drops a key pressed before the screen opened, which would otherwise be taken as the first
  // choice.
  gLastKey = 0;
  bool formation = gFormationOrders != 0;
  bool redraw = true;
  bool leave = false;
  while (!leave) {
    if (!NextScreenPass()) break;
    const int maximum = MaximumRange(unit);
    if (redraw) {
      DrawRangeScreen(unit, formation);
      redraw = false;
    }
    int id = PollMenuInput(1);
    // The keyboard is consulted only when the menu reports nothing, and the key is cleared so that
    // it acts once.
    if (id == -1 && gLastKey != 0) {
      id = KeyToLine(std::tolower(gLastKey));
      gLastKey = 0;
    }
    if (id >= 2 && id <= 16) {
      int range = 0;
      if (id <= 11) {
        range = id - 2;
      } else if (id == 12) {
        // The fractions are cut down to whole hexes: a maximum of 10 gives 2, 5 and 7 for the
        // quarter, half and three-quarter lines.
        range = static_cast<int>(maximum * 0.25);
      } else if (id == 13) {
        range = static_cast<int>(maximum * 0.5);
      } else if (id == 14) {
        range = static_cast<int>(maximum * 0.75);
      } else if (id == 15) {
        range = maximum;
      } else {
        const int typed = PromptNumber(kPaneMessage, "Enter a max range (in hexes): ");
        range = typed < 0 ? 0 : (typed > 255 ? 200 : typed);
      }
      u.FireRange = static_cast<std::uint8_t>(std::clamp(range, 0, 255));
      // Setting a range also resets the unit's op-fire filter, so a filter has to be set after the
      // range.
      ResetOpFireFilter(unit);
      leave = true;
    } else if (id == 17) {
      formation = !formation;
      // The menu line and its help text both name the current scope, so the menu must be rebuilt.
      redraw = true;
    } else if (id == 18) {
      RunOpFireFilterScreen(unit);
      // Switches off the formation copy below, which would reset the filters of the other members.
      formation = false;
      leave = true;
    } else if (id == 19 || id == kEscapeButtonId) {
      leave = true;
    }
    PresentScreen();
  }
  if (formation) {
    for (int other = 1; other < UnitLimit(); ++other) {
      UnitRec& o = gUnit[other];
      // Members are the units in play on the active side that share this unit's FormationIndex.
      if (o.InPlay != 0 && o.Side == gActiveSide && o.FormationIndex == u.FormationIndex) {
        o.FireRange = u.FireRange;
        ResetOpFireFilter(other);
      }
    }
  }
  if (gPane[kPaneTopLine] != nullptr) gfx8::Fill(gPane[kPaneTopLine], 15);
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearHexShading();
}

// Copies the range alone: unlike the copy in RunRangeScreen it leaves op-fire filters as they are,
// and the caller names the side. The unit may match itself, which changes nothing.
void CopyFiringRangeToFormation(int unit, int side) {
  if (unit < 0 || unit >= kMaxUnits) return;
  for (int other = 1; other < UnitLimit(); ++other) {
    UnitRec& o = gUnit[other];
    if (o.InPlay != 0 && o.Side == side && o.FormationIndex == gUnit[unit].FormationIndex) {
      o.FireRange = gUnit[unit].FireRange;
    }
  }
}
