// The formation details of the HQ menu, the company organisation screen and the cross-attach
// screen. The only lasting change made here is a platoon's higher HQ.
#include "game/orders/formation_info.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/rules/rally.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/message_pauses.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"

namespace {

// Prints a formation's details and runs two paged menus, one showing a company's platoons and one
// moving a platoon to another company. The two printing functions draw into a menu the caller has
// set up, while ShowCompanyDetails and CrossAttachPlatoon take over gScreenMenu and loop through
// build, poll and react. The first opens the second, which closes that shared menu, so the first
// must set up and rebuild afterwards. Both list formations through FormationPage, whose order ties
// button ids to formations. A platoon belongs to the company whose HQ unit number stands in its
// FormationLeader.
constexpr int kExit = 900, kFirstPage = 901, kNextPage = 902, kAction = 903;
// List buttons count up from here and must stay below kExit. A column from y 80 holds 20 of them,
// ids 100 to 119.
constexpr int kListId = 100;

bool ValidFormation(int f) {
  return f >= 0 && f < kMaxForms;
}

bool ValidLeader(int l) {
  return l >= 0 && l < kMaxLeaders;
}

std::string Letters(int f) {
  return FormatFormationLetters(f);
}

// The mark after a designation: none for a core unit, "x" for an auxiliary, "s" for support.
const char* DesignationMark(const UnitRec& u) {
  if (u.CoreUnit != 0) return "";
  return u.AuxStatus != 0 ? "x" : "s";
}

// An invalid leader number gives an empty string, so callers can print the result without testing
// it first. The name is cut at 15 characters.
std::string LeaderLine(int leader) {
  if (!ValidLeader(leader)) return "";
  char text[48];
  std::snprintf(text, sizeof text, "%s %.15s", LeaderRankName(leader), gLeader[leader].LeaderName);
  return text;
}

int CurrentInk() {
  return gTextColours[0][kTextInkEntry];
}

// Prints at x on the text cursor's line.
template <typename... Args>
void Line(int x, const char* format, Args... args) {
  PrintAt(x, gTextCursorY, format, args...);
}
// Plain text without arguments picks this overload over the template and goes through "%s", so a
// percent sign in it is printed and not read as a format.
void Line(int x, const char* text) {
  PrintAt(x, gTextCursorY, "%s", text);
}

// A font that reports no height counts as 8 pixels, so that successive lines never land on top of
// each other.
int LineHeight() {
  const int h = FontLineHeightOf(gCurFont);
  return h > 0 ? h : 8;
}

}  // namespace

// Prints on the line of gTextCursorY and touches only the columns at x 465 and 485, leaving the
// rest of the row to the caller. The cursor line and the ink are put back at the end.
void DrawRosterUnitState(int unit) {
  if (unit < 0 || unit >= kMaxUnits) return;
  const UnitRec& u = gUnit[unit];
  const int y = gTextCursorY;
  const int ink = CurrentInk();
  // The first match wins, so the graver state hides the lesser: a destroyed unit with speed 0
  // shows KO, not IM. Foot units are exempt from IM and go on to the damage figure. That figure
  // fills two characters: 12 prints as "12", 7 as "-7" and 0 as "--".
  if (u.Status == kStatusAbandoned) {
    PrintAt(485, y, "AB");
  } else if (u.Status == kStatusDestroyed) {
    PrintAt(485, y, "KO");
  } else if (u.Speed == 0 && gClassMoveKind[u.UnitClass] != kMoveFoot) {
    PrintAt(485, y, "IM");
  } else if (u.Damage >= 10) {
    PrintAt(485, y, "%2d", u.Damage);
  } else if (u.Damage > 0) {
    PrintAt(485, y, "-%d", u.Damage);
  } else {
    PrintAt(485, y, "--");
  }
  // The radio mark carries two facts: its letter tells whether Radio is 1, and its ink the command
  // link, with 11 for 2 or more, 14 for 1 and 15 for the rest.
  SetInk(u.CommandLink >= 2 ? 11 : (u.CommandLink == 1 ? 14 : 15));
  PrintAt(465, y, u.Radio == 1 ? "R" : "*");
  SetInk(ink);
  gTextCursorY = static_cast<std::int16_t>(y);
}

// Works down the screen by the text cursor, so each block starts where the one before ended.
// `first` is the formation number from which subordinates are listed; a negative value means from
// 0. On return the margin is restored, but the pane, the font and the cursor are not.
void DrawFormationInfo(int formation, int first) {
  if (!ValidFormation(formation)) return;
  const FormRec& form = gForm[formation];
  const std::string letters = Letters(formation);
  gCurPane = kPaneScreen;
  // The left margin is global and is restored on the last line, so the early return for a bad
  // formation has to stay above this point.
  const std::int16_t margin = gLeftMargin;
  gLeftMargin = 275;
  SetFont(gStdFont);
  SetTextCursor(275, 36);
  SetInk(14);
  const bool hq_formation = form.CommandLevel == 1 || form.CommandLevel == 3;
  const char* kind = form.CommandLevel == 1   ? "Company HQ"
                     : form.CommandLevel == 3 ? "Battle Group HQ"
                                              : "Platoon";
  Line(275, "FORMATION %s (%s)\n", letters.c_str(), kind);
  SetInk(11);
  Line(275, "%.15s\n", form.Name);
  SetInk(13);
  Line(275, "%s Controlled\n\n", gFormCon[formation] != 0 ? "Computer" : "Human");
  SetInk(118);
  SetFont(gFont1);
  if (form.ReactionTurn > 0) Line(275, "Reaction Turn: %d\n\n", form.ReactionTurn);
  if (form.FormationLeader >= 0 && ValidLeader(form.FormationLeader)) {
    const LeaderRec& l = gLeader[form.FormationLeader];
    SetInk(242);
    Line(275, "Leader   %s\n\n", LeaderLine(form.FormationLeader).c_str());
    SetInk(67);
    static constexpr const char* kLink[] = {"None", "Radio", "Contact"};
    // Only the last digit counts, and it is held to 0..2 to stay inside kLink: 12 gives 2,
    // Contact, and 17 gives 7, which is cut to 2 as well.
    int link = form.FormationLink % 10;
    if (link < 0) link = 0;
    if (link > 2) link = 2;
    // The rally row shows what is left: a rating of 60 with 20 used prints 40. The other rows are
    // printed as stored.
    const struct {
      const char* label;
      int value;
    } rows[] = {{"Rally", l.RallyRating - l.RallyUsed},
                {"Infantry", l.InfantryCommand},
                {"Artillery", l.ArtilleryCommand},
                {"Armour", l.ArmourCommand}};
    Line(275, "CHQ Link");
    Line(368, "%s\n", kLink[link]);
    for (const auto& row : rows) {
      Line(275, "%s", row.label);
      Line(368, "%3d\n", row.value);
    }
  } else {
    SetInk(15);
    Line(275, "<<Leader Dead!>>");
  }
  SetInk(11);
  Line(368, "\n\n");
  SetInk(15);
  Line(275, "UNITS\n\n");
  SetInk(13);
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    const UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || u.FormationIndex != formation) continue;
    Line(266, "%s%d>  ", letters.c_str(), u.FormationPlace);
    Line(290, "%-15.15s ", u.Name);
    Line(380, "%s \n", FormatUnitStatusShort(unit, 1));
  }
  Line(272, "\n");
  SetInk(40);
  if (hq_formation) {
    Line(275, "Commands:\n");
    const int own_hq = form.FormationHq < 0 ? 0 : form.FormationHq;
    for (int g = first < 0 ? 0 : first; g < kMaxForms; ++g) {
      const FormRec& other = gForm[g];
      // Subordinates are found by the HQ unit number in their FormationLeader. Levels 2 and up are
      // left out, so a battle group HQ lists the companies and platoons directly under it.
      if (other.FormationInUse == 0 || other.FormationSide != form.FormationSide ||
          other.FormationLeader != own_hq || other.CommandLevel >= 2) {
        continue;
      }
      // Keeps the block bounded however many formations follow: the first one met at y 317 or
      // lower is still printed, then the notice ends the list.
      if (gTextCursorY >= 317) {
        Line(275, "%s - %.15s \n", Letters(g).c_str(), other.Name);
        Line(275, "(+ more not listed)\n");
        break;
      }
      Line(275, "%s - %.15s\n", Letters(g).c_str(), other.Name);
    }
  } else if (IsUnitNumber(form.FormationLeader)) {
    const UnitRec& hq = gUnit[form.FormationLeader];
    const int company = hq.FormationIndex;
    if (ValidFormation(company)) {
      const std::string co_letters = Letters(company);
      Line(275, "Commanded by %s Company\n", co_letters.c_str());
      Line(275, "%.15s\n", gForm[company].Name);
      if (gForm[company].FormationLeader < 0) {
        SetInk(15);
        Line(275, "<<LEADER IS DEAD!>>\n");
      } else {
        Line(275, "%s%d %.15s \n", co_letters.c_str(), hq.FormationPlace, hq.Name);
        Line(275, "%s\n", LeaderLine(gForm[company].FormationLeader).c_str());
      }
    }
  }
  SetInk(10);
  gLeftMargin = margin;
}

namespace {

// The set-up both organisation screens share before their loop.
void BeginOrganisationScreen() {
  ClearMenuList();
  ClearMouseClicks();
  StopPaletteCycling();
}

// The rebuild both screens share: the centred pane, the sheet, the background and the help line.
void OpenOrganisationScreen() {
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  gCurPane = kPaneScreen;
  OpenMenu(&gScreenMenu);
  UseScreenShapeFile("battle.shp");
  DrawBackgroundShape("BIGLCD7.SHP");
  gTextBackground = -1;
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  InitMenu(&gScreenMenu, 110, 330, -1, "");
}

// Leaves gScreenMenu closed and gFont1 selected, so a caller with a menu of its own has to build
// that again.
void EndOrganisationScreen() {
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
  gCurPane = kPaneScreen;
  SetFont(gFont1);
}

ShapeHandle ScreenSheet() {
  return CurrentScreenShape();
}

// Text that can't be put on a shape becomes a plain text button with the same id and place, so the
// loops handle both alike.
void AddSheetTextButton(int id, int x, int y, ShapeHandle sheet, int frame, const char* text) {
  if (sheet.empty() ||
      AddShapeTextButton(&gScreenMenu, id, x, y, sheet, frame, "%s", text) == nullptr) {
    AddMenuTextAt(id, x, y, &gScreenMenu, "%s", text);
  }
}

// A paged column of formation buttons (ids 100 up) at x 24, 15 pixels apart, from y on. The
// formations from `start` on that `wanted` accepts are listed until a button would pass y 375;
// a page that finds nothing is tried once more from formation 0.
struct FormationPage {
  // Formation number at which the search for this page begins, not a page number.
  int start = 0;
  // The position in this list is the button id less kListId, so it must be filled in the order the
  // buttons are added.
  std::vector<int> listed;
  // Set when an accepted formation was found that no longer had room, so it means that there
  // really is a next page.
  bool full = false;
};

template <typename Wanted, typename Caption>
void ListFormationButtons(FormationPage& page, int y, Wanted wanted, Caption caption,
                          const char* help_format) {
  // The second attempt serves a page that has emptied since the last build. If the only platoon of
  // the second page is moved to another company, the search from the old start finds nothing, and
  // the list falls back to the first page.
  for (int attempt = 0; attempt < 2; ++attempt) {
    page.listed.clear();
    page.full = false;
    int row_y = y;
    for (int f = page.start; f < kMaxForms; ++f) {
      if (!wanted(f)) continue;
      // Tested after `wanted`, so formations that would not be shown can't mark the page full.
      // From y 80 the buttons stand at 80, 95 and so on to 365; the 21st would stand at 380 and
      // ends the page.
      if (row_y >= 375) {
        page.full = true;
        break;
      }
      const int id = kListId + static_cast<int>(page.listed.size());
      UseTextColourScheme2();
      AddSheetTextButton(id, 24, row_y, gMenuBut1, 10, caption(f).c_str());
      SetButtonHelp(static_cast<std::int16_t>(id), help_format, Letters(f).c_str());
      page.listed.push_back(f);
      row_y += 15;
    }
    // A start of 0 has already searched everything, so an empty result is final.
    if (!page.listed.empty() || page.start == 0) break;
    page.start = 0;
  }
  // The list's colour scheme is global, and this puts scheme 1 back for whatever is drawn next.
  UseTextColourScheme1();
}

void AddPagingButtons(const FormationPage& page, int y) {
  if (!page.full) return;
  SetFont(gFont1);
  SetInk(11);
  AddMenuTextAt(kFirstPage, 24, y, &gScreenMenu, "First Page");
  SetButtonHelp(kFirstPage, "Move to first page of platoons listing");
  AddMenuTextAt(kNextPage, 120, y, &gScreenMenu, "Next Page");
  SetButtonHelp(kNextPage, "Move to next page of platoons listing");
}

// The screen's way out (EXIT or CANCEL) in the title font, and the paging buttons.
void AddExitAndPaging(const FormationPage& page, const char* caption) {
  SetFont(gFontV1);
  UseTextColourScheme1();
  AddSheetTextButton(kExit, 85, 420, ScreenSheet(), 8, caption);
  SetButtonHelp(kExit, "Exit this screen [Esc]");
  AddPagingButtons(page, 380);
  SetFont(gFont1);
}

// The next page starts after the last formation listed: after 57 it is 58. Running past the
// highest number wraps to 0, and an empty page keeps its start.
void TurnPage(FormationPage& page, int id) {
  if (id == kFirstPage) {
    page.start = 0;
  } else if (!page.listed.empty()) {
    page.start = page.listed.back() + 1;
    if (page.start >= kMaxForms) page.start = 0;
  }
}

// The caller must have checked the unit number, since it indexes gUnit directly. An auxiliary unit
// at place 2 of formation A prints as "A2x" and its name.
void PrintDesignatedUnit(int x, int y, const char* prefix, int unit, const char* tail) {
  const UnitRec& u = gUnit[unit];
  const char* mark = DesignationMark(u);
  PrintAt(x, y, "%s%s%d%s %.15s %s", prefix, Letters(u.FormationIndex).c_str(), u.FormationPlace,
          mark, u.Name, tail);
}

// The members of a formation, one line each: the designation and name at x, the status at
// status_x and the leader at leader_x. Returns the y below the last line.
int PrintMembers(int formation, int highlight, int x, int y, int status_x, int leader_x,
                 bool split_name) {
  // Measured from the font selected at the time of the call, so the caller has to set the font
  // first.
  const int step = LineHeight();
  for (int unit = 0; unit < gUnitCount && unit < kMaxUnits; ++unit) {
    const UnitRec& u = gUnit[unit];
    if (u.InPlay == 0 || u.FormationIndex != formation) continue;
    SetInk(unit == highlight ? 11 : 40);
    const std::string letters = Letters(formation);
    const char* mark = DesignationMark(u);
    if (split_name) {
      PrintAt(x, y, "%s%d%s>", letters.c_str(), u.FormationPlace, mark);
      PrintAt(x + 30, y, "%-15.15s ", u.Name);
    } else if (mark[0] == 0) {
      // The space stands where a mark would, so marked and unmarked lines have the same number of
      // characters before the name.
      PrintAt(x, y, "%s%d > %.15s", letters.c_str(), u.FormationPlace, u.Name);
    } else {
      PrintAt(x, y, "%s%d%s> %.15s", letters.c_str(), u.FormationPlace, mark, u.Name);
    }
    // A unit past routed gets its status but no leader. Up to routed, the leader is printed in the
    // same ink as the status: 14 from status 1 on, otherwise the ink of the line.
    if (u.Status > kStatusRouted) {
      SetInk(15);
      PrintAt(status_x, y, "%s", FormatUnitStatusShort(unit, 1));
    } else {
      if (u.Status >= 1) SetInk(14);
      PrintAt(status_x, y, "%s", FormatUnitStatusShort(unit, 1));
      if (u.LeaderIndex >= 0) PrintAt(leader_x, y, "%s", LeaderLine(u.LeaderIndex).c_str());
    }
    y += step;
  }
  // With no members this is the starting y, so a caller placing something below needs no special
  // case.
  return y;
}

// Asked twice by ShowCompanyDetails, once to offer the button and once before acting on its id.
bool CrossAttachAllowed() {
  return gScenario.CurrentTurn == 0 || gEditorMode != 0;
}

// A selection that is not on the current page marks nothing.
void MarkSelected(const FormationPage& page, int selected) {
  for (std::size_t i = 0; i < page.listed.size(); ++i) {
    if (page.listed[i] != selected) continue;
    const int id = kListId + static_cast<int>(i);
    SetButtonState(&gScreenMenu, id, 2);
    SetButtonMark(&gScreenMenu, id, 1);
  }
}

// The reverse of the numbering in ListFormationButtons: id 103 is the fourth entry. Ids outside
// the list, such as 900 with index 800, give -1, so the loops can pass in any id they have not
// handled.
int SelectedFrom(const FormationPage& page, int id) {
  const int index = id - kListId;
  if (index < 0 || index >= static_cast<int>(page.listed.size())) return -1;
  return page.listed[static_cast<std::size_t>(index)];
}

int FormationOfUnit(int unit) {
  return IsUnitNumber(unit) ? gUnit[unit].FormationIndex : -1;
}

}  // namespace

// Accepts any formation. A company or battle group HQ is shown itself, while a platoon leads to
// the company of its higher HQ unit. Platoons are then listed for `side` only.
void ShowCompanyDetails(int formation, int side) {
  // The details print in their own panes and colours: the screen under them gets its text state
  // back.
  const TextStateKeeper keep;
  if (!ValidFormation(formation)) return;
  int company = formation;
  int company_hq = gForm[formation].FormationHq;
  if (gForm[formation].CommandLevel != 1 && gForm[formation].CommandLevel != 3) {
    // The higher HQ unit, the word after the OOB formation number.
    company_hq = gForm[formation].FormationLeader;
    company = FormationOfUnit(company_hq);
  }
  // Leaves before the set-up, so when no company can be found the caller's menu is still intact.
  if (!ValidFormation(company) || !IsUnitNumber(company_hq)) return;
  BeginOrganisationScreen();
  FormationPage page;
  int selected = -1;
  // The first platoon is preselected once, on opening. After a page turn or a transfer the details
  // stay empty until the player picks a platoon.
  bool first_build = true;
  bool redraw = true;
  for (;;) {
    if (!NextScreenPass()) break;
    if (redraw) {
      redraw = false;
      OpenOrganisationScreen();
      const FormRec& co = gForm[company];
      const std::string co_letters = Letters(company);
      SetFont(gFontV1);
      SetInk(240);
      if (co.CommandLevel == 3) {
        PrintAt(50, 37, "STRUCTURE OF BATTLE GROUP HQ (%s COMPANY)", co_letters.c_str());
      } else {
        PrintAt(50, 37, "STRUCTURE OF %s COMPANY", co_letters.c_str());
      }
      if (gUnit[company_hq].CoreUnit != 0) PrintAt(400, 37, "CORE");
      SetFont(gFont1);
      SetInk(11);
      PrintAt(50, 55, "Company Name : %.15s\n", co.Name);
      if (co.FormationLeader < 0) {
        SetInk(15);
        PrintAt(250, 55, "Commander : DEAD!\n");
        SetInk(11);
      } else {
        PrintAt(250, 55, "Commander : %s\n", LeaderLine(co.FormationLeader).c_str());
      }
      PrintDesignatedUnit(460, 55, "Unit: ", company_hq, "\n");
      SetFont(gFontV1);
      SetInk(13);
      PrintAt(50, 66, "HQ Platoon\n");
      SetFont(gFont1);
      // The platoon list starts below the members, so its length depends on them. With 8 pixel
      // lines the members start at y 78; five of them end at 118, the list starts at 138 and holds
      // 16 buttons.
      const int below =
          PrintMembers(company, company_hq, 50, 66 + LineHeight() + 4, 180, 280, true);
      ListFormationButtons(
          page, below + 20,
          [&](int f) {
            const FormRec& p = gForm[f];
            // Membership is compared by HQ unit number, not by company formation number, so a
            // platoon moved by CrossAttachPlatoon drops out at the next build.
            return p.FormationInUse != 0 && p.FormationSide == side &&
                   p.FormationLeader == company_hq && p.CommandLevel == 0;
          },
          [](int f) {
            char text[48];
            std::snprintf(text, sizeof text, " %s Platoon - %.15s", Letters(f).c_str(),
                          gForm[f].Name);
            return std::string(text);
          },
          "Show details of %s platoon");
      if (first_build && !page.listed.empty()) selected = page.listed.front();
      first_build = false;
      AddExitAndPaging(page, "EXIT");
      // After paging selected is -1, so it has to be checked before it indexes gForm.
      if (ValidFormation(selected)) {
        MarkSelected(page, selected);
        if (CrossAttachAllowed()) {
          AddSheetTextButton(kAction, 350, 435, gMenuBut1, 10, "Cross-Attach Platoon");
          SetButtonHelp(kAction, "Place this platoon under a different Company Commander");
        }
        const FormRec& p = gForm[selected];
        const int p_hq = p.FormationHq;
        const bool core = IsUnitNumber(p_hq) && gUnit[p_hq].CoreUnit != 0;
        SetFont(gStdFont);
        SetInk(118);
        PrintAt(290, 157, core ? "%s Platoon - %.15s CORE" : "%s Platoon - %.15s",
                Letters(selected).c_str(), p.Name);
        SetFont(gFont1);
        if (p.FormationLeader < 0) {
          SetInk(15);
          PrintAt(290, 170, "Commander is Dead!");
        } else {
          SetInk(14);
          PrintAt(290, 170, "Commander : %s", LeaderLine(p.FormationLeader).c_str());
        }
        if (IsUnitNumber(p_hq)) PrintDesignatedUnit(450, 170, "Unit: ", p_hq, "\n\n");
        PrintMembers(selected, p_hq, 270, 170 + 2 * LineHeight(), 400, 490, false);
      }
      SetInk(10);
      UpdateScreenWith(kPaneScreen);
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(15, 0);
    PresentScreen();
    // Nothing was pressed. Going on here keeps the loop from rebuilding the screen on each idle
    // pass.
    if (id == -1) continue;
    if (id == kExit || id == kEscapeButtonId) break;
    redraw = true;
    if (id == kFirstPage || id == kNextPage) {
      TurnPage(page, id);
      // The chosen platoon is not on the page to come, so its details and the transfer button must
      // go with it.
      selected = -1;
    } else if (id == kAction && ValidFormation(selected) && CrossAttachAllowed()) {
      // 1 comes back only from the CANCEL button and keeps the platoon selected. An assignment
      // returns 0, and the selection is dropped because the platoon no longer belongs to the
      // company shown; Esc returns 0 too.
      if (CrossAttachPlatoon(selected, gForm[selected].FormationHq, company, side) == 0) {
        selected = -1;
      }
      // The cross-attach screen has closed the shared menu, so the set-up is repeated; redraw is
      // already true and the next pass opens the menu again.
      BeginOrganisationScreen();
    } else if (SelectedFrom(page, id) >= 0) {
      selected = SelectedFrom(page, id);
    }
  }
  EndOrganisationScreen();
}

// Picks a new company for the platoon and returns 1 for the CANCEL button, 0 otherwise, so a 0
// does not prove that anything was assigned. It ends by closing gScreenMenu, which the calling
// screen shares.
std::uint8_t CrossAttachPlatoon(int platoon, int platoon_hq, int company, int side) {
  if (!ValidFormation(platoon)) return 0;
  // Taken from the platoon's HQ unit, and decides both the title and which companies are offered.
  // An invalid HQ number counts as not core.
  const bool core = IsUnitNumber(platoon_hq) && gUnit[platoon_hq].CoreUnit != 0;
  BeginOrganisationScreen();
  ClearButtonHelp();
  FormationPage page;
  int selected = -1;
  bool redraw = true;
  std::uint8_t result = 0;
  for (;;) {
    if (!NextScreenPass()) break;
    if (redraw) {
      redraw = false;
      OpenOrganisationScreen();
      const FormRec& p = gForm[platoon];
      SetFont(gFontV1);
      SetInk(240);
      PrintAt(50, 37,
              core ? "Cross Attaching Core Platoon %s" : "Cross Attaching Support Platoon %s",
              Letters(platoon).c_str());
      SetFont(gFont1);
      SetInk(11);
      PrintAt(50, 55, "Platoon Name : %.15s\n", p.Name);
      if (p.FormationLeader >= 0) {
        PrintAt(250, 55, "Commander : %s\n", LeaderLine(p.FormationLeader).c_str());
      }
      if (IsUnitNumber(platoon_hq)) PrintDesignatedUnit(460, 55, "Unit: ", platoon_hq, "\n");
      ListFormationButtons(
          page, 80,
          [&](int f) {
            const FormRec& c = gForm[f];
            // Candidates are formations of the same side with a command level of at least 1,
            // without the company the platoon is in now.
            if (c.FormationInUse == 0 || c.FormationSide != side || f == company ||
                c.CommandLevel < 1) {
              return false;
            }
            // A core platoon may go only to a company whose HQ unit is core as well; any other
            // platoon may go to either kind.
            return !core || (IsUnitNumber(c.FormationHq) && gUnit[c.FormationHq].CoreUnit != 0);
          },
          [](int f) {
            char text[48];
            std::snprintf(text, sizeof text, " %s Co - %.15s", Letters(f).c_str(), gForm[f].Name);
            return std::string(text);
          },
          "Place under Command of %s Company HQ");
      // Unlike the company screen this fills an empty selection at every build, so after a page
      // turn the first company listed is chosen again.
      if (!ValidFormation(selected) && !page.listed.empty()) selected = page.listed.front();
      AddExitAndPaging(page, "CANCEL");
      if (ValidFormation(selected)) {
        MarkSelected(page, selected);
        AddSheetTextButton(kAction, 350, 435, gMenuBut1, 10, "Assign to this CHQ");
        SetButtonHelp(kAction, "Assign this platoon to this Company");
        const FormRec& c = gForm[selected];
        const bool core_co = IsUnitNumber(c.FormationHq) && gUnit[c.FormationHq].CoreUnit != 0;
        SetFont(gStdFont);
        SetInk(118);
        PrintAt(290, 157, core_co ? "%s Co - %.15s CORE \n" : "%s Co - %.15s \n",
                Letters(selected).c_str(), c.Name);
        SetFont(gFont1);
        SetInk(14);
        if (c.FormationLeader >= 0) {
          PrintAt(290, 170, "Commander : %s\n", LeaderLine(c.FormationLeader).c_str());
        }
      }
      SetInk(10);
      UpdateScreenWith(kPaneScreen);
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(15, 0);
    PresentScreen();
    if (id == -1) continue;
    if (id == kEscapeButtonId) break;
    if (id == kExit) {
      result = 1;
      break;
    }
    redraw = true;
    if (id == kFirstPage || id == kNextPage) {
      TurnPage(page, id);
      selected = -1;
    } else if (id == kAction && ValidFormation(selected)) {
      // Stores the number of the new company's HQ unit, not its formation number, because that is
      // what the platoon list and DrawFormationInfo compare. The other fields of the platoon and
      // its units stay as they are.
      gForm[platoon].FormationLeader = gForm[selected].FormationHq;
      SetInk(14);
      PrintAt(350, 425, "%s Platoon Assigned To %s Company", Letters(platoon).c_str(),
              Letters(selected).c_str());
      SetInk(10);
      // The message has to be brought to the screen before the wait, as the loop is left
      // afterwards without another PresentScreen.
      UpdateScreenWith(kPaneScreen);
      WaitMessageDelay();
      break;
    } else if (SelectedFrom(page, id) >= 0) {
      selected = SelectedFrom(page, id);
    }
  }
  EndOrganisationScreen();
  return result;
}
