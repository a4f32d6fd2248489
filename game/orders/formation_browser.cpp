// The HQ menu: the unit list of the active side grouped by formation on the right, the
// formation's details in the middle and the column of formation HQs on the left.
#include "game/orders/formation_browser.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/orders/formation_info.hpp"
#include "game/orders/orders_phase.hpp"
#include "game/orders/unit_info_screen.hpp"
#include "game/orders/waypoints.hpp"
#include "game/rules/rally.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/prompts.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/gfx8/shape_frames.hpp"

namespace {

// Turns the active side's roster into one menu of numbered buttons and carries out the command of
// the button pressed. ShowFormationBrowser keeps a Browser record and loops: Redraw builds the
// whole menu from it, PollMenuInput returns a button id, and Command changes the record or the
// global tables and says whether to redraw. Within Redraw the unit list must come before the HQ
// column, because it marks which formations are on the page. Picks and hand-overs go straight into
// globals such as gSelectedUnit and gFormCon, so leaving the menu undoes none of them.
constexpr int kExit = 7, kReaction = 8, kFixCommand = 9, kCompany = 10, kShowIds = 12,
              kFixLeader = 13, kFirst = 8000, kNext = 8001;
// Bases of id ranges: a button's id is its base plus a formation or unit number, so 3012 hands
// formation 12 to the human and 5037 picks unit 37. The formation ranges leave room for 1000
// numbers each. kMaxUnits has to stay at or below 3000, or the unit range, which Command tests
// first, would swallow kFirst and kNext.
constexpr int kWaypoints = 1000, kToComputer = 2000, kToHuman = 3000, kPickFormation = 4000,
              kPickUnit = 5000;
// Bounds the HQ column as well as the list: 20 rows of 20 pixels from y 40 put the last row at y
// 420.
constexpr int kMaxPerPage = 20;
// The sheet's small square face of the HQ column's buttons, 20 pixels a row.
constexpr int kRowFace = 10;

// Off-map artillery and the fighter classes take no action from this menu.
bool TakesNoAction(int unit_class) {
  return unit_class == 10 || unit_class == 44 || unit_class == 155 || unit_class == 156 ||
         unit_class == 223;
}

// The classes whose buttons say "not available".
bool ShownNotAvailable(int unit_class) {
  return unit_class == 10 || unit_class == 44 || unit_class == 155 || unit_class == 156;
}

bool ValidFormation(int f) {
  return f >= 0 && f < kMaxForms;
}

// Gives -1 both for a bad formation number and for an HQ entry that is no unit number, so callers
// must test the result before indexing gUnit with it.
int HqOf(int f) {
  if (!ValidFormation(f)) return -1;
  const int hq = gForm[f].FormationHq;
  return IsUnitNumber(hq) ? hq : -1;
}

// The gate for commands from the HQ column. The buttons are drawn for every listed HQ, so the
// refusal happens here when Command runs, not when the button is made.
bool HqActs(int f) {
  const int hq = HqOf(f);
  return hq >= 0 && !TakesNoAction(gUnit[hq].UnitClass);
}

// The menu's state between redraws. Command writes current and page_first, DrawUnitList writes the
// rest.
struct Browser {
  int side = 0;
  int current = 0;
  // Lowest formation number the page may show; 0 is the first page.
  int page_first = 0;
  // Has a meaning only while overflow is true.
  int next_page = 0;
  bool overflow = false;
  // Indexed by formation number, and refilled by DrawUnitList on each redraw; DrawHqColumn shows
  // no formation that is unmarked here.
  std::array<bool, kMaxForms> listed{};
};

ShapeHandle Sheet() {
  return CurrentScreenShape();
}

// Falls back to a plain text button under the same id when the sheet or the shape button can't be
// had, so the command stays reachable without the artwork.
void AddColumnButton(int id, int y, const char* caption, const char* help) {
  const ShapeHandle sheet = Sheet();
  if (sheet.empty() ||
      AddShapeTextButton(&gScreenMenu, id, 268, y, sheet, 40, "%s", caption) == nullptr) {
    AddMenuTextAt(id, 268, y, &gScreenMenu, "%s", caption);
  }
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

// A button of the HQ column: the sheet's small face with its letter printed over it, or the
// letter alone when the sheet is missing. Every row has the same hot key, so a key reaches the
// first row's button.
void AddRowButton(int id, int x, int y, int key, const char* letter, const char* help) {
  const ShapeHandle sheet = Sheet();
  if (sheet.empty() || gfx8::FrameSize(sheet, kRowFace) == 0 ||
      AddShapeTextButtonKey(&gScreenMenu, id, x, y, sheet, kRowFace, key, "%s", letter) ==
          nullptr) {
    AddMenuTextAt(id, x, y, &gScreenMenu, "%s", letter);
    // AddMenuTextAt takes no key, so the hot key is put into the button's record afterwards;
    // without this the text fallback would answer to the mouse alone.
    if (ButtonRec* b = FindButton(&gScreenMenu, id); b != nullptr) {
      b->hotKey = static_cast<std::int16_t>(key);
    }
  }
  SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

// Lets DrawUnitList measure a formation before drawing its first line. The entry count is clamped
// to 0..1000, the same bound DrawUnitList uses for its own walk.
int MembersInRoster(int f) {
  int n = 0;
  const int entries = std::clamp<int>(gRosterLists.UnitEntryCount, 0, 1000);
  for (int e = 0; e < entries; ++e) {
    if (gRosterLists.Units[e].Formation == f) ++n;
  }
  return n;
}

// Prints on the line of gTextCursorY, so the caller sets the text cursor first. A level above 3 is
// shown as level 0, which keeps the index inside the four letters.
void HqLetter(int f) {
  static constexpr struct {
    const char* text;
    int ink;
  } kLetters[] = {{"P", 118}, {"C", 14}, {"B", 243}, {"H", 15}};
  const int level = gForm[f].CommandLevel <= 3 ? gForm[f].CommandLevel : 0;
  SetInk(kLetters[level].ink);
  PrintAt(455, gTextCursorY, "%s", kLetters[level].text);
}

// The unit list of the page; marks the formations it lists and finds where the next page starts.
void DrawUnitList(Browser& b) {
  b.listed.fill(false);
  b.overflow = false;
  int y = 35;
  int formations = 0;
  int previous = -1;
  const int entries = std::clamp<int>(gRosterLists.UnitEntryCount, 0, 1000);
  for (int e = 0; e < entries; ++e) {
    const int unit = gRosterLists.Units[e].Unit;
    if (!IsUnitNumber(unit) || gUnit[unit].InPlay == 0 || gUnit[unit].Side != b.side) continue;
    const UnitRec& u = gUnit[unit];
    const int f = u.FormationIndex;
    // Pages are cut by formation number: everything below page_first is skipped. This relies on
    // the roster giving formations in rising order, since a lower number met after the cut would
    // not reach the next page.
    if (!ValidFormation(f) || f < b.page_first) continue;
    if (f != previous) {
      // A formation is measured and counted once. If its units turn up again after another
      // formation's, they only get the 3 pixel gap.
      if (!b.listed[static_cast<std::size_t>(f)]) {
        const bool page_empty = formations == 0;
        if (formations == kMaxPerPage) {
          b.overflow = true;
          b.next_page = f;
          break;
        }
        // Each formation needs a 3 pixel gap and 7 pixels a member, and is kept whole on one page.
        // With 5 members it needs 38: from y 398 it ends at 436 and fits, from y 400 it would end
        // at 438 and goes to the next page. The first formation of a page is taken whatever its
        // size, otherwise an oversized one would stop the paging.
        if (!page_empty && y + 3 + 7 * MembersInRoster(f) > 436) {
          b.overflow = true;
          // The page after starts one formation back, so the last one shows again; when that
          // would not move past this page's start the next page begins at the formation itself.
          b.next_page = f - 1 > b.page_first ? f - 1 : f;
          break;
        }
        b.listed[static_cast<std::size_t>(f)] = true;
        ++formations;
      }
      y += 3;
      previous = f;
    }
    SetTextCursor(455, y);
    if (unit == gForm[f].FormationHq) {
      HqLetter(f);
    } else {
      SetInk(11);
      PrintAt(475, y, "-");
    }
    // The cursor is put back on the row after the printing above, because DrawRosterUnitState
    // takes its line from gTextCursorY.
    SetTextCursor(455, y);
    DrawRosterUnitState(unit);
    SetInk(13);
    const std::string letters = FormatFormationLetters(f);
    const char* mark = "";
    // Outside a campaign (gCampNum 0) no unit is marked, whatever its CoreUnit says.
    if (gCampNum != 0 && u.CoreUnit == 0) mark = u.AuxStatus != 0 ? "x" : "s";
    AddMenuTextAt(kPickUnit + unit, 505, y, &gScreenMenu, "%s%s> %.15s\n", letters.c_str(), mark,
                  u.Name);
    y += 7;
  }
}

void DrawHqColumn(Browser& b) {
  int row = 0;
  for (int f = 0; f < kMaxForms; ++f) {
    const FormRec& form = gForm[f];
    if (form.FormationInUse == 0 || form.FormationSide != b.side) continue;
    const int hq = form.FormationHq;
    if (hq < 0 || hq >= gUnitCount || hq >= kMaxUnits) continue;
    // HQs with a status above 3 get no row, and neither do formations that the unit list did not
    // reach on this page.
    if (gUnit[hq].InPlay == 0 || gUnit[hq].Status > 3 || !b.listed[static_cast<std::size_t>(f)]) {
      continue;
    }
    const int y = 40 + 20 * row;
    // Rows are counted apart from f, so skipped formations leave no gap: the third one shown
    // stands at y 80 whatever its number.
    ++row;
    const bool not_available = ShownNotAvailable(gUnit[hq].UnitClass);
    AddRowButton(kWaypoints + f, 35, y, 'w', "W",
                 not_available ? "not available" : "Set Movement Way-Points");
    // The letter shows who is in control now, while the id carries the opposite command: a
    // computer-held formation shows C and its button hands it to the human.
    if (gFormCon[f] != 0) {
      AddRowButton(kToHuman + f, 57, y, 'c', "C",
                   not_available ? "not available" : "Toggle to Human Control\n");
    } else {
      AddRowButton(kToComputer + f, 57, y, 'h', "H",
                   not_available ? "not available" : "Toggle to Computer Control\n");
    }
    const std::string letters = FormatFormationLetters(f);
    static constexpr const char* kLevel[] = {"", "%s>     Company HQ", "%s>     Batallion HQ",
                                             "%s>     Battle Group HQ"};
    static constexpr int kInk[] = {118, 14, 243, 15};
    // Level 0 uses its own format, so the empty first entry of kLevel is never printed. Levels
    // above 3 get the bare letters, which keeps both table lookups in range.
    if (form.CommandLevel <= 3) {
      SetInk(kInk[form.CommandLevel]);
      PrintAt(80, y + 6, form.CommandLevel == 0 ? "%s>" : kLevel[form.CommandLevel],
              letters.c_str());
    } else {
      SetInk(11);
      PrintAt(80, y + 6, "%s>", letters.c_str());
    }
    SetInk(13);
    const int leader = gUnit[hq].LeaderIndex;
    const char* name = leader >= 0 && leader < kMaxLeaders ? gLeader[leader].LeaderName : "";
    AddMenuTextAt(kPickFormation + f, 96, y + 3, &gScreenMenu, " %s %.15s", LeaderRankName(leader),
                  name);
  }
}

// Rebuilds everything from an empty menu, so no button of the previous page survives. The order
// matters: InitMenu precedes the buttons, BuildRosterLists precedes DrawUnitList, and the sheet is
// loaded before a helper asks for it through Sheet.
void Redraw(Browser& b) {
  ClearMenuList();
  OpenMenu(&gScreenMenu);
  StopPaletteCycling();
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  gCurPane = kPaneScreen;
  DrawBackgroundShape("BIGLCD7.SHP");
  InitMenu(&gScreenMenu, 210, 25, -1, "");
  gSelectedFormation = static_cast<std::int16_t>(b.current);
  const int hq = HqOf(b.current);
  BuildRosterLists(hq >= 0 ? gUnit[hq].Side : b.side);
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  UseScreenShapeFile("batbut.shp");
  gTextBackground = -1;
  // The unit lines stand 7 pixels apart: the small font, and buttons without a bevel.
  SetFont(gFont2);
  // The style is global, so it is saved here and put back straight after the list; the buttons
  // added later would otherwise lose their bevel too.
  const ButtonStyleOverride style = gButtonStyle;
  gButtonStyle = ButtonStyleOverride{true, 0, 0, 0, 0, 0, nullptr};
  DrawUnitList(b);
  gButtonStyle = style;
  SetFont(gStdFont);
  SetInk(13);
  if (b.page_first != 0) {
    AddMenuTextAt(kFirst, 540, 445, &gScreenMenu, "First\n");
    SetButtonHelp(kFirst, "Back to the first unit.");
  }
  if (b.overflow) {
    AddMenuTextAt(kNext, 488, 445, &gScreenMenu, "Next\n");
    SetButtonHelp(kNext, "Start with the next formation.");
  }
  if (hq >= 0) {
    gMapCursorX = gLoc[hq].X;
    gMapCursorY = gLoc[hq].Y;
  }
  DrawFormationInfo(b.current, -1);
  gCurPane = kPaneScreen;
  // DrawFormationInfo leaves gFont1 selected, so the font is chosen again for the column buttons.
  SetFont(gStdFont);
  if (gEditorMode != 0) {
    AddColumnButton(kReaction, 400, "REACTION", "Set the AI defenders Reaction Turn\n");
    AddColumnButton(kFixCommand, 380, "FIX CMD", "fix cmd level ID (old scenarios)");
  }
  AddColumnButton(kCompany, 340, "Show Company Details",
                  "Show this company's organisational detail");
  AddColumnButton(kShowIds, 360, "Show/Hide Formation IDs",
                  "Show or hide the organisational detail labels on the troops");
  if (gScenario.CurrentTurn == 0) {
    AddColumnButton(kFixLeader, 380, "Fix Formation Leader",
                    "If the formation leader is currently not unit 0 of the platoon - make it so");
  }
  SetFont(gFontV1);
  const ShapeHandle sheet = Sheet();
  if (sheet.empty() ||
      AddShapeTextButton(&gScreenMenu, kExit, 299, 420, sheet, 40, "%s", "EXIT") == nullptr) {
    AddMenuTextAt(kExit, 299, 420, &gScreenMenu, "EXIT");
  }
  SetButtonHelp(kExit, "Quit the HQ Menu\n");
  SetFont(gStdFont);
  if (gScenario.CurrentTurn == 0) {
    SetInk(13);
    PrintAt(125, 445, "Formations : %d", CountFormationsOfSide(b.side));
    const int units = CountUnits(b.side);
    PrintAt(225, 445, "Units : %d", units);
    PrintAt(299, 445, "FORCE VALUE %d", static_cast<int>(SumSideUnitCost(b.side, 0)));
  }
  DrawHqColumn(b);
  SetInk(10);
  UpdateScreenWith(kPaneScreen);
}

// A cancelled or out-of-range answer changes nothing.
void AskReactionTurn(int f) {
  const int answer = PromptNumber(
      kPaneTopLine, "Enter AI Reaction Turn (99=AI decides, 98=AI will never react) : ");
  if (answer < 0 || answer > 255) return;
  gForm[f].ReactionTurn = static_cast<std::uint8_t>(answer);
}

// An answer of 2 is in range but not offered by the prompt, and is stored as 0.
void AskCommandLevel(int f) {
  const int answer = PromptNumber(kPaneTopLine, "Enter correct level (0=Plt 1=Co 3=BGHQ) :");
  if (answer < 0 || answer > 3) return;
  gForm[f].CommandLevel = static_cast<std::uint8_t>(answer == 1 || answer == 3 ? answer : 0);
}

// Carries out one command; false when it asks for no redraw.
bool Command(Browser& b, int id) {
  if (id >= kPickUnit && id < kPickUnit + kMaxUnits) {
    const int unit = id - kPickUnit;
    if (!ValidFormation(gUnit[unit].FormationIndex)) return true;
    b.current = gUnit[unit].FormationIndex;
    // The formation becomes current in any case, but a unit that takes no action leaves
    // gSelectedUnit as it was.
    if (!TakesNoAction(gUnit[unit].UnitClass)) gSelectedUnit = static_cast<std::int16_t>(unit);
    return true;
  }
  if (id >= kPickFormation && id < kPickFormation + kMaxForms) {
    const int f = id - kPickFormation;
    b.current = f;
    if (HqActs(f)) gSelectedUnit = static_cast<std::int16_t>(HqOf(f));
    return true;
  }
  if (id >= kToHuman && id < kToHuman + kMaxForms) {
    if (HqActs(id - kToHuman)) gFormCon[id - kToHuman] = 0;
    return true;
  }
  if (id >= kToComputer && id < kToComputer + kMaxForms) {
    if (HqActs(id - kToComputer)) gFormCon[id - kToComputer] = 1;
    return true;
  }
  if (id >= kWaypoints && id < kWaypoints + kMaxForms) {
    if (HqActs(id - kWaypoints)) RunWaypointScreen(id - kWaypoints);
    return true;
  }
  switch (id) {
    case kReaction:
      if (gEditorMode != 0) AskReactionTurn(b.current);
      return true;
    case kFixCommand:
      if (gEditorMode != 0) AskCommandLevel(b.current);
      return true;
    case kCompany: {
      const int hq = HqOf(b.current);
      ShowCompanyDetails(b.current, hq >= 0 ? gUnit[hq].Side : b.side);
      return true;
    }
    case kShowIds:
      gShowFormationLabels = static_cast<std::uint8_t>(gShowFormationLabels != 0 ? 0 : 1);
      // The one known command that asks for no redraw; the screen already drawn stays up.
      return false;
    case kFixLeader:
      if (gScenario.CurrentTurn == 0) RepairFormationHq(b.current);
      return true;
    case kFirst:
      b.page_first = 0;
      return true;
    case kNext:
      // The guard matters because next_page is set only when the list overflowed.
      if (b.overflow) b.page_first = b.next_page;
      return true;
    default:
      return id > 1;
  }
}

}  // namespace

// Control passes through Redraw, PollMenuInput and Command until EXIT, Esc or a failed
// NextScreenPass. A negative formation starts at 0. gSelectedUnit is reset to -1 on entry, so
// afterwards a number there means a unit was picked in this run.
int ShowFormationBrowser(int formation) {
  const int side = gActiveSide == 1 ? 1 : 0;
  if (formation > kMaxForms - 1) {
    const int first = FindFirstUnitOfSide(side);
    gSelectedUnit = static_cast<std::int16_t>(first);
    if (!IsUnitNumber(first)) return 0;
    // A unit without a formation has a negative index, which is returned as 0 so that the caller
    // gets a usable number.
    return std::max<int>(gUnit[first].FormationIndex, 0);
  }
  Browser b;
  b.side = side;
  b.current = formation >= 0 ? formation : 0;
  ClearMenuList();
  ClearButtonHelp();
  gSelectedUnit = -1;
  LoadOobFile(gScenario.SideNation[side]);
  bool redraw = true;
  for (;;) {
    if (!NextScreenPass()) break;
    if (redraw) {
      Redraw(b);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(15, 0);
    if (id == kExit || id == kEscapeButtonId) break;
    // Ids of 1 and below count as no command and leave redraw false, so an idle pass only presents
    // the screen and does not rebuild the menu.
    if (id > 1) redraw = Command(b, id);
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
  return b.current;
}
