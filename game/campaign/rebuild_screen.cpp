// The SELECT UNIT TO REBUILD screen between campaign battles: the side's core units listed 25 at
// a time with their fix costs; Fix, Change and Review act on a clicked row; the repair points can
// also buy more core units.
#include <algorithm>
#include <cstdio>

#include "game/campaign/core_rebuild.hpp"
#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/month_names.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/orders/unit_info_screen.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "platform/gfx8/buffers.hpp"

namespace {

// Rows use the button ids 1 to 25, so this must stay below the first command id, 101.
constexpr int kRows = 25;
constexpr int kCrewType = 249;
constexpr int kRaftClass = 48;
constexpr int kUserCampaign = 3;
constexpr int kPbemCampaign = 5;
constexpr int kPrefAir0 = 38, kPrefAir1 = 39;
constexpr int kCursorArrow = 0;

// Fix, Change and Review must keep consecutive ids in this order: Dispatch gets the mode by
// subtracting kFix, and Redraw adds it back to mark the active button.
enum : int {
  kFixAll = 101,
  kContinue = 102,
  kFix = 200,
  kChange = 201,
  kReview = 202,
  kEncyclopaedia = 203,
  kExpandCore = 205,
  kPreferences = 206,
  kNextUnit = 300,
  kFirstUnit = 301,
  kTimedObjectives = 1404,
  kTimedObjectivesShown = 1405,
};

// The state that lasts from one redraw to the next. It belongs to a single RunRebuildScreen call,
// so each visit starts at the first unit in Fix mode.
struct RebuildScreen {
  int side = 0;
  int start = 0;  // the roster entry the list starts at
  int next = -1;  // the roster entry of the first unit past the page, -1 none
  int mode = 0;   // 0 Fix, 1 Change, 2 Review
  // Indexed by button id, so slot 0 is unused. After a short page the higher slots keep units of
  // the page before, but no row button carries those ids.
  int row_unit[kRows + 1] = {};
};

bool IsCore(const UnitRec& u, int side) {
  return u.InPlay != 0 && u.CoreUnit != 0 && u.Side == side;
}

void Ink(int colour) {
  SetInk(colour);
}

// The rows of the page: the side's core units in roster order from the list start (crews that
// left their vehicles are not listed). Every unit walked is dug out; a core unit's deep-water
// crossing byte is cleared unless it is a raft.
void AddUnitRows(RebuildScreen& s) {
  // The roster is rebuilt on every redraw, because Change and Expand Core can alter the side's
  // units between two drawings.
  BuildRosterLists(s.side);
  const int entries = std::clamp<int>(gRosterLists.UnitEntryCount, 0, kMaxUnits);
  int rows = 0;
  s.next = -1;
  for (int i = std::max(s.start, 0); i < entries; ++i) {
    const int unit = gRosterLists.Units[i].Unit;
    if (unit < 0 || unit >= kMaxUnits) continue;
    UnitRec& u = gUnit[unit];
    // Stands before the side and core tests, so it reaches each valid unit walked, listed or not.
    // The walk ends once a page is full, and units further on keep their state until a later page
    // reaches them.
    u.DugIn = 0;
    if (u.CoreUnit != 0 && u.UnitClass != kRaftClass) u.CarriedBoat = 0;
    if (u.Side != s.side || u.CoreUnit == 0 || u.OobType == kCrewType) continue;
    // Only a 26th matching unit sets next, so a full last page shows no Next Unit line. With 30
    // listed units at entries 0 to 29, the first page ends with next at 25 and the second shows
    // five rows and leaves next at -1.
    if (rows == kRows) {
      s.next = i;
      break;
    }
    // Counted up before use, which makes the first row id 1.
    ++rows;
    s.row_unit[rows] = unit;
    AddMenuLineWithId(rows, &gScreenMenu, "%-s%-d %-15.15s Fix Cost %3d\n",
                      FormatFormationLetters(u.FormationIndex), u.FormationPlace, u.Name,
                      static_cast<int>(ShownFixCost(unit)));
    SetButtonHelp(static_cast<std::int16_t>(rows), "%.15s", u.Name);
  }
}

void AddSideButton(int id, int y, const char* label, const char* help) {
  // The label passes through "%s", so a percent sign in it would be printed and not read as a
  // format.
  AddShapeTextButton(&gScreenMenu, id, 88, y, gMenuBut1, 5, "%s", label);
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

// Builds the whole screen from the current points, units and mode, so a command only has to change
// state and needs no drawing of its own.
void Redraw(RebuildScreen& s) {
  // In a PBEM campaign the side's own balance follows gMoney at every redraw, which carries over
  // what the last command spent.
  if (gCampNum == kPbemCampaign) gMoney2[s.side] = gMoney;
  OpenMenu(&gScreenMenu);
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  UseScreenShapeFile("batbut.shp");
  DrawBackgroundShape("BIGLCD2.SHP");
  gTextBackground = -1;
  gCurPane = kPaneScreen;
  gLeftMargin = 290;
  gMinButtonWidth = 248;
  InitMenu(&gScreenMenu, 290, 68, 0, "\n");
  SetFont(gFont1);
  Ink(1);
  PrintAt(298, 71, "SELECT UNIT TO REBUILD     Points: %d\n", static_cast<int>(gMoney));
  SetFont(gStdFont);
  Ink(118);
  // Years count from 1900: 91 prints as 1991, and 103 takes the second format and prints as 2003.
  const int year = gScenario.BattleYear;
  PrintCentred(80, 40, 200, 50, year < 100 ? "Timeline: %s 19%.2d" : "Timeline: %s 20%.2d",
               MonthName(gScenario.BattleMonth), year < 100 ? year : year - 100);
  Ink(10);
  PrintAt(90, 60, "FORCE VALUE %d", static_cast<int>(SumSideUnitCost(s.side)));
  SetFont(gFont1);
  AddUnitRows(s);
  if (s.start > 0) {
    AddMenuLineWithId(kFirstUnit, &gScreenMenu, " First Unit\n");
    SetButtonHelp(kFirstUnit, "Go to the first unit");
  }
  if (s.next >= 0) {
    AddMenuLineWithId(kNextUnit, &gScreenMenu, " Next Unit\n");
    SetButtonHelp(kNextUnit, "Go to the next unit");
  }
  AddSideButton(kFixAll, 80, "Fix All", "Repair All Damaged Units");
  AddSideButton(kFix, 120, "Fix", "Repair Unit Damage");
  AddSideButton(kChange, 150, "Change", "Change to a Different Type of Unit");
  AddSideButton(kReview, 180, "Review", "Inspect your troops data");
  AddSideButton(kExpandCore, 210, "Expand Core",
                "Use your repair/upgrade points to purchase more core troops");
  if (gCampNum != kUserCampaign) {
    AddSideButton(kPreferences, 240, "MAP/Preferences",
                  "Access game preferences. Set your map sizes before proceding further!");
  }
  AddSideButton(kEncyclopaedia, 330, "Encyclopaedia", "View Weapons Encyclopaedia");
  AddSideButton(kContinue, 360, "Continue", "Exit the Rebuild Menu");
  // Mode 1, for example, gives id 201 and highlights Change.
  SetButtonState(&gScreenMenu, kFix + s.mode, 2);
  SetButtonMark(&gScreenMenu, kFix + s.mode, 1);
  // The working copy is taken from the scenario on each redraw, so the next press steps on from
  // the stored value.
  gTimedObjectivePoints = gScenario.TimedObjectiveValue;
  SetFont(gStdFont);
  // Side 1 sees the setting on a button of its own, built first so that it takes the clicks.
  if (s.side == 1) {
    AddShapeTextButton(&gScreenMenu, kTimedObjectivesShown, 70, 440, gMenuBut1, 40,
                       "Timed Objectives OFF");
  }
  if (gTimedObjectivePoints == 0) {
    AddShapeTextButton(&gScreenMenu, kTimedObjectives, 70, 440, gMenuBut1, 40,
                       "Timed Objectives OFF");
    SetButtonHelp(kTimedObjectives, "Timed Objectives are OFF.  Press to change settings.");
  } else {
    AddShapeTextButton(&gScreenMenu, kTimedObjectives, 70, 440, gMenuBut1, 40,
                       "Timed Objectives - %d", gTimedObjectivePoints);
    SetButtonHelp(kTimedObjectives,
                  "Timed Objectives are worth %d points.  Press to change settings.",
                  gTimedObjectivePoints);
  }
  UpdateScreenWith(kPaneScreen);
}

// Lends the repair points to the purchase screen by counting the present force as already spent.
// With a force of 5000 and 800 points, spent is 5000 and allowed 5800; if the screen leaves spent
// at 5300, 500 points come back.
void ExpandCore(RebuildScreen& s) {
  const std::int32_t force = SumSideUnitCost(s.side);
  gExpandCoreMode = 1;
  // Saved because the purchase runs with gCamp at 1; the caller's value returns afterwards.
  const std::int16_t camp = gCamp;
  gCamp = 1;
  gMineBuy = 0;
  gSpent = force;
  gAllowed = force + gMoney;
  gHideBuyExit = 1;
  RunBuyUnitsScreen(static_cast<std::int16_t>(s.side));
  gMoney = gAllowed - gSpent;
  gCamp = camp;
  gExpandCoreMode = 0;
  // Later purchase screens show their EXIT again.
  gHideBuyExit = 0;
  SetMouseCursor(nullptr, kCursorArrow);
}

// One command; false on Continue.
bool Dispatch(RebuildScreen& s, int id) {
  // Row ids are handled first. What a click on a unit does depends on the mode chosen earlier, and
  // the result stays true so that the screen remains open.
  if (id >= 1 && id <= kRows) {
    const int unit = s.row_unit[id];
    if (unit < 0 || unit >= kMaxUnits) return true;
    // An undamaged unit is passed over, so clicking it in Fix mode does nothing.
    if (s.mode == 0 && gUnit[unit].Damage > 0) RepairUnit(unit);
    if (s.mode == 1) RunChangeUnitMenu(unit);
    if (s.mode == 2) ShowUnitInfoScreen(unit);
    return true;
  }
  switch (id) {
    case kFixAll:
      RepairSideUnits(s.side);
      break;
    case kFix:
    case kChange:
    case kReview:
      s.mode = id - kFix;
      break;
    case kEncyclopaedia:
      RunEncyclopaedia();
      // Loads the file of the side's nation again, so that the rebuild screen continues with it
      // whatever nation was viewed in the encyclopaedia.
      LoadOobFile(gScenario.SideNation[s.side]);
      break;
    case kNextUnit:
      // The next page begins at the unit that no longer fitted, so none is skipped or shown twice.
      if (s.next >= 0) s.start = s.next;
      break;
    case kFirstUnit:
      s.start = 0;
      break;
    case kExpandCore:
      ExpandCore(s);
      break;
    case kPreferences:
      RunPreferencesScreen(true, true);
      // Puts back the -1 that both entries received on opening, whatever the preferences screen
      // left there.
      gPref[kPrefAir0] = gPref[kPrefAir1] = -1;
      break;
    case kTimedObjectives:
      // Steps through 0, 3, 6 and so on up to 30, then wraps: 27 becomes 30, while 30 + 3 = 33
      // exceeds the limit and gives 0.
      gTimedObjectivePoints =
          static_cast<std::uint8_t>(gTimedObjectivePoints + 3 > 30 ? 0 : gTimedObjectivePoints + 3);
      // Must be stored here, since the next redraw overwrites the working copy from the scenario.
      gScenario.TimedObjectiveValue = gTimedObjectivePoints;
      break;
    case kContinue:
      return false;
    default:
      break;
  }
  return true;
}

// After Continue: speeds back for the side's core units in play, lost ones off the map, and the
// refit.
void LeaveRebuild(int side) {
  // Covers core units of this side even when they are out of play, because the map position below
  // must be cleared for those too.
  for (int unit = 0; unit < std::min<int>(gUnitCount, kMaxUnits); ++unit) {
    UnitRec& u = gUnit[unit];
    if (u.CoreUnit == 0 || u.Side != side) continue;
    const int t = u.TypeCacheIndex;
    // The cache index is checked before use; a unit without a valid one keeps its present speeds.
    if (u.InPlay != 0 && t >= 0 && t < kUnitTypeCacheSize) {
      u.Speed = gUnitTypeCache[t].Speed;
      u.SwimSpeed = gUnitTypeCache[t].SwimSpeed;
    }
    // Relies on the order of the status values: kStatusAbandoned and everything above it counts as
    // lost, and -1, -1 takes the unit off the map.
    if (u.Status >= kStatusAbandoned) {
      gLoc[unit].X = -1;
      gLoc[unit].Y = -1;
    }
  }
  if (gPane[kPaneMap] != nullptr) gfx8::Fill(gPane[kPaneMap], 0);
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
  SetFont(gFont1);
  // A separate pass, so that speeds and positions are settled for the whole side before the first
  // refit.
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    if (IsCore(gUnit[unit], side)) RefitUnit(unit);
  }
}

}  // namespace

// Any side other than 0 or 1 returns before a global is touched. Otherwise the points are granted
// before the first drawing, the loop runs until Continue, and LeaveRebuild follows while
// gRebuildOpen is still set.
void RunRebuildScreen(int side) {
  if (side != 0 && side != 1) return;
  // 1.
  gRebuildOpen = 1;
  gArtyShareCheckOff = 1;
  ClearMenuList();
  ClearButtonHelp();
  gSpent = 0;
  gPref[kPrefAir0] = gPref[kPrefAir1] = -1;
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  StopPaletteCycling();
  SetMouseCursor(nullptr, kCursorArrow);
  // 2.
  GrantRebuildPoints(side);
  // 3.
  ClearMouseClicks();
  // Writes the mark for the whole unit table, so marks left on other units are cleared as well.
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    gUnit[unit].MarkByte = IsCore(gUnit[unit], side) ? 1 : 0;
  }
  RebuildScreen s;
  s.side = side;
  // Redraw changes both layout globals, so the caller's values are kept here and restored after
  // the loop.
  const std::int16_t margin = gLeftMargin;
  const std::int16_t min_width = gMinButtonWidth;
  // Both hooks hold s by reference, so what Dispatch changes is seen by the next Redraw; s
  // outlives them because the loop finishes inside this function.
  ScreenLoopHooks hooks{[&] { Redraw(s); }, [&](int id) { return Dispatch(s, id); }, nullptr,
                        nullptr};
  hooks.hover_map_flag = 0;
  RunScreenLoop(hooks);
  gLeftMargin = margin;
  gMinButtonWidth = min_width;
  LeaveRebuild(side);
  // The artillery-share check is on again for the battles that follow.
  gArtyShareCheckOff = 0;
  gRebuildOpen = 0;
}
