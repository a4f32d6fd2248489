// The CHANGE UNIT MENU: the candidate types of a unit by what it is, the change itself, and the
// screen with the unit list to pick the unit from.
#include "game/forces/change_unit_menu.hpp"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/oob_columns.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/buy_units.hpp"
#include "game/forces/formation_deletion.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/forces/unit_list_panel.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/unit_creation.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "oob/oob_layout.hpp"
#include "platform/clock/clock.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"

namespace {

namespace col = oob_column;
namespace L = oob_layout;

// Turns one unit, or a group of units of one type, into another OOB type. RunChangeUnitMenu loops
// over input and calls Redraw after each button. Redraw has ListChangeCandidates fill the
// ScreenState, and a click on a candidate goes through that array to ChangeUnitType or
// ChangeAllUnitsOfType. Type data comes from the one OOB held in memory, so the OOB of the unit's
// side must be loaded before candidates are listed or priced. Two rule sets decide what fits:
// EditorAllows in the scenario editor and ReequipAllows outside it, where gMoney limits the choice
// as well.
constexpr int kFirstCandidateId = 2;
constexpr int kCandidatesPerPage = 20;
constexpr int kMaxCandidates = 999;
constexpr int kMoreId = 1000;
constexpr int kPreviousId = 1001;
constexpr int kFirstPageId = 2000;  // + page 1..4
constexpr int kToggleId = 2098;
constexpr int kExitId = 2099;
constexpr int kCrewType = 249;
constexpr int kNavalArtillery = 10;

// The page of a class kind on this screen (carriers belong to Misc here).
constexpr int kPageOfKind[9] = {0, 1, 4, 2, 3, 3, 4, 2, 0};

constexpr const char* kPageNames[5] = {"", "Armour", "Artillery", "Infantry", "Misc"};
constexpr int kPageButtonX[5] = {0, 237, 237, 357, 357};
constexpr int kPageButtonY[5] = {0, 367, 400, 367, 400};

// A plain linear search, which is enough for the short class lists used here.
bool In(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

bool IsUnit(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

// The mask keeps the table index within 0..255 whatever number comes in; -1, for example, reads
// entry 255.
int KindOf(int cls) {
  return gClassKind[static_cast<std::size_t>(cls & 0xFF)];
}

// Kinds outside 0..8 get page 0, the same as kinds 0 and 8. No page button leads to page 0, and
// EditorAllows accepts nothing on it. Kind 7, for example, gives page 2, Artillery.
int PageOfKind(int kind) {
  return kind >= 0 && kind <= 8 ? kPageOfKind[kind] : 0;
}

// Looks at the type's first weapon and no other.
bool NavalGun(int type) {
  return col::WeaponClass(col::TypeWeapon1(type)) == kNavalArtillery;
}

// The unit list and the type list differ in class 223: a unit of that class cannot be changed in
// the editor, while a type of that class is refused further down by the rule of page 1.
constexpr std::initializer_list<int> kAirUnitClasses = {44, 47, 50, 60, 61, 62, 214, 215, 223, 253};
constexpr std::initializer_list<int> kAirTypeClasses = {44, 47, 50, 60, 61, 62, 214, 215, 253};
constexpr std::initializer_list<int> kHelicopterClasses = {53, 203, 204, 205, 221, 222};
constexpr std::initializer_list<int> kSupportWeaponClasses = {4,   29,  144, 149, 176,
                                                              177, 193, 194, 254};
constexpr std::initializer_list<int> kObserverClasses = {63, 229, 243};

// The scenario editor's rules: no air changes, the page's kinds, no boats or crews.
bool EditorAllows(int unit_class, int page, bool first_of_side0, int t) {
  const int tc = col::TypeClass(t);
  const int tk = KindOf(tc);
  if (In(unit_class, kAirUnitClasses) || In(tc, kAirTypeClasses)) return false;
  if (In(tc, {42, 54}) || In(unit_class, {42, 54})) return false;
  const int tpage = PageOfKind(tk);
  switch (page) {
    case 1:
      // Class 0 is kept off pages 1 and 2 and accepted on page 4, whatever kind the class table
      // gives it.
      return tpage == 1 && !In(tc, {0, 44, 223});
    case 2:
      return tpage == 2 && tc != 0;
    case 3:
      // The first unit of side 0 may also take armour types from the infantry page.
      return tpage == 3 || (tpage == 1 && first_of_side0);
    case 4:
      return tpage == 4 || tc == 0;
    default:
      return false;
  }
}

// The rules outside the editor, by what the unit is (the first rule that matches decides).
bool ReequipAllows(int unit_class, int unit_kind, bool first_of_side, int t) {
  const int tc = col::TypeClass(t);
  const int tk = KindOf(tc);
  if (In(tc, {0, 41, 42, 43, 44, 46, 47, 48, 50, 54, 55, 60, 61, 62, 134, 214, 215, 253})) {
    return false;
  }
  // The side's first unit skips the rules by kind, so it may become anything not refused above,
  // apart from types with a naval gun.
  if (first_of_side) return !NavalGun(t);
  // Must stay ahead of the kind 1 rules, because this test goes by class alone and gives
  // helicopters their own choice: another helicopter class or a type of kind 2.
  if (In(unit_class, kHelicopterClasses)) return In(tc, kHelicopterClasses) || tk == 2;
  if (unit_kind == 1) {
    if (In(unit_class, {18,  19,  21,  22,  30,  38,  39,  52,  53,  128, 130,
                        133, 137, 139, 181, 203, 204, 205, 221, 222, 245})) {
      return In(tk, {1, 2, 3, 7}) && !NavalGun(t);
    }
    if (In(unit_class, {11, 32, 108})) return tk == 1 || tk == 2;
    if (unit_class == 57) {
      return (In(tc, {57, 63, 204, 229, 243}) || In(tk, {2, 3, 7})) && !NavalGun(t);
    }
    // What is left of kind 1 stays within kind 1.
    return tk == 1;
  }
  if (unit_kind == 2 || unit_kind == 6) {
    return tk == 2 || tk == 6 || In(tc, {11, 32, 49, 108, 187, 188});
  }
  if (unit_kind == 3 || unit_kind == 7) {
    const bool fits =
        tk == 3 || tk == 7 ||
        In(tc, {4,   18,  19,  21,  22,  29,  30,  38,  39,  52,  57,  63,  128, 130,
                133, 137, 139, 144, 149, 176, 177, 193, 194, 204, 229, 243, 245, 254});
    if (!fits || NavalGun(t)) return false;
    // A unit of kind 7 may take what a unit of kind 3 may, except the support weapon classes.
    return !(unit_kind == 7 && In(tc, kSupportWeaponClasses));
  }
  if (unit_kind == 4 || unit_kind == 5) {
    // Decided before the kind tests, so a type of class 57 is open to observer units and to no
    // others of kinds 4 and 5.
    if (tc == 57) return In(unit_class, kObserverClasses);
    if (tk == 3) return In(unit_class, kSupportWeaponClasses) && !NavalGun(t);
    return tk == 4 || tk == 5;
  }
  // Units of kinds 0 and 8 end here and get no candidates, unless they are the first of their side
  // or a helicopter class.
  return false;
}

// Any value but 1 counts as side 0, so the result can index the two sides' tables.
int Side01(int side) {
  return side == 1 ? 1 : 0;
}

// Reads the cost from the loaded OOB. Listing, charging and the check in ChangeAllUnitsOfType
// share this function, so the price that lets a type into the list is the price that is charged.
int PriceOf(int type, int side) {
  return ComputeRatedUnitCost(col::TypeCost(type), side, 0, 0);
}

// What the screen remembers between passes. `reselected` starts true so that the first Redraw
// picks the page and loads the OOB. `candidates` holds the types in listing order, and button ids
// are turned into positions in it, so it must match what was last drawn.
struct ScreenState {
  int unit = -1;
  int page = 0;
  int first_candidate = 0;
  bool change_all = false;
  bool reselected = true;
  int candidates[kMaxCandidates] = {};
  int candidate_count = 0;
  UnitListPaging list;
};

void Ink(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

int EditorPage(int unit) {
  return PageOfKind(KindOf(gUnit[unit].UnitClass));
}

// Builds the whole menu anew, including the candidates, because a change alters both the unit and
// the points left.
void Redraw(ScreenState& s) {
  const int side = Side01(gUnit[s.unit].Side);
  // Done once per selected unit. Later redraws keep the page chosen in the editor. The OOB must be
  // in memory before the candidates are listed below.
  if (s.reselected) {
    s.page = EditorPage(s.unit);
    LoadOobFile(gScenario.SideNation[side]);
    s.reselected = false;
  }
  OpenMenu(&gScreenMenu);
  UseScreenShapeFile("batbut.shp");
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  InitMenu(&gScreenMenu, 10, 40, 0, "");
  ClearButtonHelp();
  gActiveSide = static_cast<std::int16_t>(side);
  gChangeUnitActive = 1;
  if (s.list.first < 0) s.list.Reset(side);
  s.list.last = DrawUnitListPanel(1, s.list.first, 1, 1, s.unit);
  Ink(243);
  PrintAt(67, 44, "CHANGE UNIT MENU");
  if (gEditorMode == 0) {
    Ink(13);
    PrintAt(45, 59, "Spend: %d\n", gMoney);
  }
  Ink(1);
  PrintAt(38, 76, "   SELECT UNIT TYPE");
  Ink(13);

  // The candidates of the page (the editor's page, or the unit's own outside it).
  s.candidate_count = ListChangeCandidates(s.unit, s.page, s.candidates, kMaxCandidates);
  int line = 0;
  // Ids count rows of the page, not candidates, so the click handler adds first_candidate back.
  // The last of the 20 rows lies at y = 90 + 13 * 19 = 337, and the paging lines follow at 350 and
  // 363.
  for (int i = s.first_candidate; i < s.candidate_count && line < kCandidatesPerPage; ++i) {
    const int t = s.candidates[i];
    char name[16] = {};
    std::snprintf(
        name, sizeof name, "%.15s",
        reinterpret_cast<const char*>(&gOobImage[L::Entry(L::kUnitName, t, L::kNameSize)]));
    const bool gun = KindOf(col::TypeClass(t)) == 3;
    const bool still = gOobImage[L::Entry(L::kUnitSpeed, t)] == 0;
    const bool big = gOobImage[L::Entry(L::kUnitSize, t)] > 2;
    const int id = kFirstCandidateId + line;
    const int y = 90 + 13 * line;
    // Types of kind 3 with speed 0 get one star, and two when their size is above 2. The test for
    // two stars has to come first, since the weaker test would match them too.
    if (gun && still && big) {
      AddMenuTextAt(id, 38, y, &gScreenMenu, "  %.15s**\n", name);
    } else if (gun && still) {
      AddMenuTextAt(id, 38, y, &gScreenMenu, "  %.15s*\n", name);
    } else {
      AddMenuTextAt(id, 38, y, &gScreenMenu, "  %.15s\n", name);
    }
    SetButtonHelp(static_cast<std::int16_t>(id), "%.15s", name);
    ++line;
  }
  const int after = 90 + 13 * kCandidatesPerPage;
  // With 45 candidates this line shows at first_candidate 0 and 20 (20 + 20 < 45) and is gone at
  // 40.
  if (s.first_candidate + kCandidatesPerPage < s.candidate_count) {
    AddMenuTextAt(kMoreId, 38, after, &gScreenMenu, "%s", "  More units\n");
    SetButtonHelp(kMoreId, "Show more unit types");
  }
  if (s.first_candidate > 0) {
    AddMenuTextAt(kPreviousId, 38, after + 13, &gScreenMenu, "%s", "  Previous\n");
    SetButtonHelp(kPreviousId, "Show previous unit types");
  }
  if (gEditorMode != 0) {
    for (int page = 1; page <= 4; ++page) {
      AddMenuTextAt(kFirstPageId + page, kPageButtonX[page], kPageButtonY[page], &gScreenMenu, "%s",
                    kPageNames[page]);
      SetButtonHelp(static_cast<std::int16_t>(kFirstPageId + page), "%s", kPurchasePageHelp[page]);
    }
  } else {
    AddMenuTextAt(kToggleId, 150, 400, &gScreenMenu, "%s",
                  s.change_all ? "Change All" : "Change One");
    SetButtonHelp(kToggleId, "%s",
                  s.change_all ? "Change the selected unit AND all others of its OOB type "
                               : "Change only the selected unit");
  }
  AddMenuTextAt(kExitId, 50, 400, &gScreenMenu, "%s", "Exit");
  SetButtonHelp(kExitId, "Exit Change unit screen");
  SetDefaultTextColours();
}

}  // namespace

// Goes through the classes in rising order and through all types within each, so the result is
// ordered by class and then by type number.
int ListChangeCandidates(int unit, int page_in, int* out, int max_out) {
  if (!IsUnit(unit)) return 0;
  const UnitRec& u = gUnit[unit];
  const int side = Side01(u.Side);
  const int nation = gScenario.SideNation[side];
  const int unit_class = u.UnitClass;
  const int unit_kind = KindOf(unit_class);
  // The first unit of either side gets the wider choice outside the editor; inside it, side 0
  // alone does.
  const bool first_of_side = unit == FindFirstUnitOfSide(side);
  const int page = page_in > 0 ? page_in : PageOfKind(unit_kind);
  int n = 0;
  // Class 0 is offered in the editor only.
  for (int cls = gEditorMode != 0 ? 0 : 1; cls <= 255; ++cls) {
    for (int t = 0; t < L::kUnitEntries; ++t) {
      const int tc = col::TypeClass(t);
      if (tc != cls) continue;
      // Classes 41 and 42 pass here for any nation, but the rules below still decide: outside the
      // editor both are refused, and in the editor 42 is.
      if (col::TypeNation(t) != nation && tc != 41 && tc != 42) continue;
      if (!IsTypeInServiceAtBattleDate(t)) continue;
      if (gEditorMode != 0) {
        if (!EditorAllows(unit_class, page, first_of_side && side == 0, t)) continue;
      } else {
        if (!ReequipAllows(unit_class, unit_kind, first_of_side, t)) continue;
        if (PriceOf(t, side) > gMoney) continue;
      }
      // Counting goes on when the array is full. A result above max_out tells the caller that the
      // list was cut, and only the first max_out entries may be read.
      if (n < max_out) out[n] = t;
      ++n;
    }
  }
  return n;
}

// The order is load, save ratings, clear, create, restore, charge. Each failure returns before the
// charge.
bool ChangeUnitType(int unit, int type) {
  if (!IsUnit(unit) || type <= 0 || type >= L::kUnitEntries) return false;
  UnitRec& u = gUnit[unit];
  const int side = Side01(u.Side);
  // No type can be made while the side's OOB cannot be read: the unit stays as it is.
  if (LoadOobFile(gScenario.SideNation[side]) == nullptr) return false;
  // Read now because the unit is rebuilt below; both values are put back afterwards if it has men.
  const int experience = u.Experience;
  const int morale = u.Morale;
  u.Damage = 0;
  const int crew = u.CrewLink;
  // The crew is remounted only if the link holds in both directions and the linked unit is in play
  // as a crew type. A one-sided link could name a unit that now belongs elsewhere.
  if (IsUnit(crew) && gUnit[crew].CrewLink == unit && gUnit[crew].InPlay != 0 &&
      gUnit[crew].OobType == kCrewType) {
    RemountCrew(static_cast<std::int16_t>(unit), static_cast<std::int16_t>(crew), 1000);
  }
  // Clears all four weapon slots before creation, so that no cache index or count of the old type
  // is carried into the new one.
  for (int i = 0; i < 4; ++i) {
    u.WeaponCacheIndex[i] = -1;
    u.ReservedSlotWord[i] = -1;
    u.WeaponNation[i] = 0;
    u.WeaponNumber[i] = 0;
  }
  // Taken before the unit is created anew, since it describes the old unit and is needed again
  // afterwards.
  const bool with_men = u.Men > 0;
  if (CreateUnitFromType(unit, type, side, with_men ? 0 : 1) < 0) return false;  // not charged
  if (with_men) {
    u.Morale = static_cast<std::uint8_t>(morale);
    // Outside the editor a change costs five percent of the experience, rounded down: 70 becomes
    // 66.
    u.Experience = static_cast<std::uint8_t>(gEditorMode != 0 ? experience : experience * 95 / 100);
  }
  const int price = PriceOf(type, side);
  gSpent += price;
  gMoney -= price;
  u.Cost = static_cast<std::uint16_t>(price);
  return true;
}

void ChangeAllUnitsOfType(int unit, int type, int side) {
  if (!IsUnit(unit)) return;
  // Copied before the loop, because the unit itself changes type on the way and could no longer
  // serve as the pattern.
  const int old_type = gUnit[unit].OobType;
  const int old_nation = gUnit[unit].Nation;
  const int price = PriceOf(type, side);
  for (int i = 0; i < kMaxUnits; ++i) {
    const UnitRec& u = gUnit[i];
    if (u.OobType != old_type || u.Nation != old_nation || u.CoreUnit == 0) continue;
    // Each change is paid in full: none once the points left do not cover it.
    if (gMoney < price) break;
    ChangeUnitType(i, type);
  }
}

// Does nothing for a unit that is out of range or not in play. The side is taken from this first
// unit and kept for the whole visit.
void RunChangeUnitMenu(int unit) {
  if (!IsUnit(unit) || gUnit[unit].InPlay == 0) return;
  ScreenState s;
  s.unit = unit;
  const int side = Side01(gUnit[unit].Side);
  s.list.Reset(side);
  bool redraw = true;
  std::int32_t cx = 0, cy = 0;
  GetCentringOffsets(&cx, &cy);
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      Redraw(s);
      redraw = false;
    }
    PaneRec* pane = gPane[kPaneScreen];
    gfx8::DrawLine(pane, 266 + cx, 23 + cy, 427 + cx, 23 + cy, 0, 14);
    gfx8::DrawLine(pane, 266 + cx, 104 + cy, 427 + cx, 104 + cy, 0, 14);
    gfx8::DrawLine(pane, 266 + cx, 23 + cy, 266 + cx, 104 + cy, 0, 14);
    gfx8::DrawLine(pane, 427 + cx, 23 + cy, 427 + cx, 104 + cy, 0, 14);
    const int id = PollMenuInput(1);
    UpdateHoverHelp(243, 0);
    // Also leaves when the platform layer has shut down, so the loop cannot go on waiting for a
    // click.
    if (!sal::SalIsUp() || id == kExitId) break;
    if (id >= kFirstCandidateId && id < kFirstCandidateId + kCandidatesPerPage) {
      // With first_candidate 20, id 5 means entry 20 + 5 - 2 = 23.
      const int index = s.first_candidate + id - kFirstCandidateId;
      // The count may be larger than the array, so both limits are tested.
      if (index < s.candidate_count && index < kMaxCandidates) {
        const int t = s.candidates[index];
        if (s.change_all && gEditorMode == 0) {
          ChangeAllUnitsOfType(s.unit, t, side);
        } else {
          ChangeUnitType(s.unit, t);
        }
      }
    } else if (id == kMoreId) {
      s.first_candidate += kCandidatesPerPage;
    } else if (id == kPreviousId) {
      // Goes back to the first page from any later one.
      s.first_candidate = 0;
    } else if (id > kFirstPageId && id <= kFirstPageId + 4 && gEditorMode != 0) {
      s.page = id - kFirstPageId;
    } else if (id == kToggleId && gEditorMode == 0) {
      s.change_all = !s.change_all;
    } else if (const int picked = id - kUnitLineButton; picked >= 0 && picked < kMaxUnits) {
      if (gUnit[picked].InPlay != 0) {
        s.unit = picked;
        s.reselected = true;
      }
    } else if (s.list.Page(id, side)) {
      if (id == kFirstUnitButton) s.first_candidate = 0;
    }
    // Any button, known or not, causes a redraw; a negative id means that nothing was pressed.
    if (id >= 0) redraw = true;
    PresentScreen();
  }
  // Resets the screen flags and gives the text pane its place on the top line back before the menu
  // closes.
  gCurPane = kPaneScreen;
  gChangeUnitActive = 0;
  gFormationScreenActive = 0;
  gHoverPictureOn = 0;
  SetMainTextPane(gLayoutRect[kPaneTopLine][0], gLayoutRect[kPaneTopLine][1],
                  gLayoutRect[kPaneTopLine][2], gLayoutRect[kPaneTopLine][3]);
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
}
