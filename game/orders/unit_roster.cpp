// The unit roster: a table of a side's units in roster order, 25 a page, from which the orders
// screen picks a unit; and the priority hexes on which a side's artillery answers faster.
#include "game/orders/unit_roster.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/rules/shots_left.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_markers.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

constexpr int kRows = 25;
// A unit's button id is its number plus one, and ShowUnitRoster takes ids 1..999 as units, so the
// page buttons start at 1000 to stay clear of them.
constexpr int kFirstPage = 1000, kNextPage = 1001;
constexpr int kObserverClasses[] = {63, 57, 229, 243, 204};

TextColourTable Table(int n) {
  return gTextColours[n];
}

void PrintIn(int table, int x, int y, const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  DrawString(gPane[kPaneScreen], x, y, Table(table), text);
}

void PrintTextIn(int table, int x, int y, const char* text) {
  DrawString(gPane[kPaneScreen], x, y, Table(table), text);
}

void AddSheetButton(int id, int x, int y, const char* caption, const char* help) {
  const ShapeHandle sheet = gMenuBut1;
  // Without the button sheet, or when the shape button can't be added, a plain text entry with the
  // same id takes its place, so the choice can still be clicked.
  if (sheet.empty() ||
      AddShapeTextButton(&gScreenMenu, id, x, y, sheet, 20, "%s", caption) == nullptr) {
    AddMenuTextAt(id, x, y, &gScreenMenu, "%s", caption);
  }
  if (help != nullptr) SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

bool Listed(int unit, int side) {
  return unit >= 0 && unit < kMaxUnits && gUnit[unit].InPlay != 0 && gUnit[unit].Side == side;
}

// Draws the page from entry `first`; returns the entry of the last row drawn and counts the
// units seen from `first` on.
int DrawRoster(int side, int select, int first, int* seen) {
  // The menu is built anew for each page: the row buttons carry unit numbers, so those of the
  // former page must not stay behind.
  gCurPane = kPaneScreen;
  OpenMenu(&gScreenMenu);
  InitMenu(&gScreenMenu, 0, 0, 0, "");
  DrawBackgroundShape("BIGLCD7.Shp");
  const struct {
    int x;
    const char* text;
  } heads[] = {{80, "ID"},     {118, "Name"}, {233, "Status"}, {323, "Move"},
               {358, "Shots"}, {403, "Sup"},  {433, "HE"},     {457, "/"},
               {465, "AP"},    {484, "Dam"},  {510, "Exp"},    {540, "Mor"}};
  for (const auto& h : heads) PrintTextIn(4, h.x, 55, h.text);
  int rows = 0;
  int last = first;
  *seen = 0;
  // The count is clamped before it bounds the loop, so a negative count gives an empty page and a
  // large one can't run past entry 999.
  const int entries = std::clamp<int>(gRosterLists.UnitEntryCount, 0, 1000);
  for (int e = first; e < entries; ++e) {
    const int unit = gRosterLists.Units[e].Unit;
    if (!Listed(unit, side)) continue;
    ++*seen;
    // Once the page is full the loop goes on, only to count. With 60 listed entries the first page
    // ends with 25 rows and *seen at 60, and that difference brings up the NEXT button.
    if (rows >= kRows) continue;
    const UnitRec& u = gUnit[unit];
    const int y = 70 + 14 * rows;
    char id[16];
    std::snprintf(id, sizeof id, "%-s%-d", FormatFormationLetters(u.FormationIndex),
                  u.FormationPlace);
    // Core and support units are told apart only in a campaign: outside one no unit is core,
    // and an "s" on every line would mean nothing (the unit list marks them the same way).
    const char mark = u.CoreUnit != 0 ? ' ' : (u.AuxStatus != 0 ? 'x' : (gCamp != 0 ? 's' : ' '));
    char label[24];
    // The id is padded or cut to six characters so that the mark falls in the same column on each
    // row: "A0" with mark 'x' gives two blanks, "A0", four blanks and "x".
    std::snprintf(label, sizeof label, "  %-6.6s%c", id, mark);
    AddSheetButton(unit + 1, 50, 68 + 14 * rows, label, nullptr);
    if (select != 0) SetButtonHelp(static_cast<std::int16_t>(unit + 1), "Goto %.15s", u.Name);
    char name[16];
    std::snprintf(name, sizeof name, "%.15s", u.Name);
    PrintTextIn(0, 118, y, name);
    int table = 0;
    // The first matching case wins, so a carried unit whose Status is 1 gets table 2 and not table
    // 4.
    if (u.Status >= 2) {
      table = 3;
    } else if (u.Status == 1) {
      table = 2;
    } else if (u.CarriedBy >= 0) {
      table = 4;
    } else if (u.OffMap != 0) {
      table = 5;
    }
    // The status text is formatted with the editor flag at 0, and the flag is put back straight
    // after. Leaving between the two would drop the game out of editor mode.
    const std::uint8_t editor = gEditorMode;
    gEditorMode = 0;
    PrintTextIn(table, 233, y, FormatUnitStatus(unit, false));
    gEditorMode = editor;
    PrintIn(0, 323, y, "%d", std::max(0, u.Speed - u.MovePointsUsed));
    const int shots = ComputeShotsLeft(static_cast<std::int16_t>(unit), 0, 0);
    PrintIn(shots > 3 ? 4 : (shots >= 1 ? 2 : 3), 358, y, "%d", shots);
    PrintTextIn(0, 366, y, ":");
    // Slot 0 stands before the colon; after it comes the highest figure of slots 1 to 3. Starting
    // from 0 keeps a negative result off the screen.
    int best = 0;
    for (int slot = 1; slot < 4; ++slot) {
      best = std::max<int>(best, ComputeShotsLeft(static_cast<std::int16_t>(unit),
                                                  static_cast<std::int16_t>(slot), 0));
    }
    PrintIn(0, 374, y, "%d", best);
    PrintIn(0, 403, y, "%d", u.Suppression);
    PrintIn(0, 433, y, "%d", u.Ammo[0][0]);
    PrintTextIn(0, 457, y, "/");
    PrintIn(0, 465, y, "%d", u.Ammo[0][1]);
    PrintIn(u.Damage > 0 ? 3 : 0, 490, y, "%d", u.Damage);
    PrintIn(0, 510, y, "%d", u.Experience);
    PrintIn(0, 540, y, "%d", u.Morale);
    last = e;
    ++rows;
  }
  AddSheetButton(kEscapeButtonId, 215, 430, "EXIT", "Exit this menu");
  if (first != 0) AddSheetButton(kFirstPage, 280, 430, "FIRST", "First page of units");
  if (*seen > rows) AddSheetButton(kNextPage, 345, 430, "NEXT", "Next page of units");
  UpdateScreenWith(kPaneScreen);
  return last;
}

}  // namespace

int ShowUnitRoster(int side, int select) {
  if (side != 0 && side != 1) return -1;
  // The roster sets its own text pane, margin and font: the screen it opens over gets its own
  // back.
  const TextStateKeeper keep;
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  ClearButtonHelp();
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  const std::int16_t margin = gLeftMargin;
  gLeftMargin = 68;
  StopPaletteCycling();
  BuildRosterLists(side);
  const std::uint8_t saved_ink = gTextColours[5][kTextInkEntry];
  // DrawRoster prints the status of off-map units with table 5. The table is shared by other text,
  // so its ink is saved first and restored after the loop.
  gTextColours[5][kTextInkEntry] = 79;
  int first = 0;
  int last = 0;
  int seen = 0;
  int picked = -1;
  bool redraw = true;
  for (;;) {
    if (!NextScreenPass()) break;
    if (redraw) {
      last = DrawRoster(side, select, first, &seen);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(15, 0);
    PresentScreen();
    if (id == -1) continue;
    if (id >= 1 && id <= 999) {
      const int unit = id - 1;
      // With select 0, or on a unit whose Status is above 3, the click does nothing and the roster
      // stays open.
      if (select != 0 && gUnit[unit].Status <= 3) {
        picked = unit;
        break;
      }
      continue;
    }
    if (id == kFirstPage) {
      first = 0;
      redraw = true;
      continue;
    }
    if (id == kNextPage) {
      const int entries = std::clamp<int>(gRosterLists.UnitEntryCount, 0, 1000);
      // The next page starts on the last row drawn, so one unit is repeated, but no later than 25
      // entries before the end. With 60 listed entries the pages start at 0, 24 and 35; the max
      // keeps a list shorter than a page at 0.
      first = std::max(0, std::min(last, entries - kRows));
      redraw = true;
      continue;
    }
    // An id that is neither a unit nor a page button ends the screen with nothing picked.
    break;
  }
  gTextColours[5][kTextInkEntry] = saved_ink;
  gLeftMargin = margin;
  SetFont(gFont1);
  CloseMenu(&gScreenMenu);
  // An off-map unit can be clicked and closes the roster, but the caller gets -1 for it.
  if (picked >= gUnitCount || (picked >= 0 && gUnit[picked].OffMap != 0)) picked = -1;
  return picked;
}

int GetPriorityHexAllowance(int side) {
  if (side != 0 && side != 1) return 0;
  if (gEditorMode != 0) return 10;
  // When both sides have the same mission the base is 1 and an observer adds nothing for merely
  // being there. Otherwise the mission's low two bits choose the base, which keeps the index
  // inside the table.
  const bool same = gScenario.SideMission[0] == gScenario.SideMission[1];
  static constexpr int kByStance[4] = {5, 3, 2, 4};
  int n = same ? 1 : kByStance[gScenario.SideMission[side] & 3];
  for (int unit = 0; unit < kMaxUnits; ++unit) {
    const UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || u.Side != side ||
        std::find(std::begin(kObserverClasses), std::end(kObserverClasses), u.UnitClass) ==
            std::end(kObserverClasses)) {
      continue;
    }
    // The bonuses add up for each observer. With differing missions, one in a battle of year 70 or
    // later, with EwRating 15 and RangeFinder 20, brings 1 + 1 + 2 + 1 = 5, which lifts a base of
    // 5 to the limit of 10.
    if (!same) ++n;
    if (gScenario.BattleYear >= 70) ++n;
    if (u.EwRating == 15) n += 2;
    if (u.RangeFinder >= 20) ++n;
  }
  return std::min(n, 10);
}

void TogglePriorityHex(int side) {
  if (side != 0 && side != 1) return;
  const int n = GetPriorityHexAllowance(side);
  const int x = gMapCursorX, y = gMapCursorY;
  bool freed = false;
  for (int k = 0; k < n; ++k) {
    std::uint8_t* entry = gPri[side][k];
    // An entry is six bytes: byte 0 is 1 when in use, bytes 2-3 hold X and bytes 4-5 hold Y. The
    // flag is tested first because a freed entry still holds numbers in its coordinates.
    if (entry[0] == 1 && PriorityHexWord(entry, 2) == x && PriorityHexWord(entry, 4) == y) {
      const std::uint8_t free_entry[6] = {0, 0, 222, 0, 222, 0};
      std::memcpy(entry, free_entry, sizeof free_entry);
      freed = true;
      break;
    }
  }
  if (!freed) {
    // This runs only if no mark was freed, or the same call would set the hex again. When all n
    // entries are taken, nothing is marked.
    for (int k = 0; k < n; ++k) {
      std::uint8_t* entry = gPri[side][k];
      if (entry[0] != 0) continue;
      entry[0] = 1;
      const std::int16_t hx = static_cast<std::int16_t>(x), hy = static_cast<std::int16_t>(y);
      std::memcpy(entry + 2, &hx, 2);
      std::memcpy(entry + 4, &hy, 2);
      break;
    }
  }
  ShowMissionMarkers();
}
