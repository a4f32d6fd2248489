// The BUY UNITS screen: the formations of the side's nation in service at the battle date, page
// by page, with the points left, the force's value and artillery share, the units bought, and the
// purchase's side errands (allies, obstacles, map, encyclopaedia, mission, more points).
#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/deployment_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/nation_flags.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/oob_columns.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/data/unit_classes.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/buy_units.hpp"
#include "game/forces/deployment_phase.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/forces/formation_deletion.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/formation_purchase_screen.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/forces/nationality_picker.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/region_choice.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/forces/unit_list_panel.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "oob/oob_layout.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

namespace col = oob_column;
namespace L = oob_layout;

// Formation lines use ids 2 to 26. The picture and unit type arrays are indexed by id - 2, which
// is the line on the page.
constexpr int kFirstFormationId = 2;
constexpr int kFormationsPerPage = 25;
constexpr int kFirstPageId = 1000;  // + page
constexpr int kAlliesId = 7000;
constexpr int kDoneId = 999;
constexpr int kExitId = 9999;
constexpr int kObstaclesId = 2001;
constexpr int kViewMapId = 104;
constexpr int kArtyModeId = 106;
constexpr int kEncyclopaediaId = 102;
constexpr int kMissionId = 101;
constexpr int kMaxPointsId = 103;
constexpr int kRepairPointsId = 105;
constexpr int kNextFormationsId = 8001;
constexpr int kPreviousFormationsId = 8002;

// Limits the formations a side may hold. Redraw also uses it as the unit limit shown for core
// troops.
constexpr int kMaxSideFormations = 200;
constexpr int kObstacleBatchCost = 10;
constexpr int kDefend = 3;

// The BUY UNITS page of each class kind (0 none).
constexpr int kPageOfKind[9] = {0, 1, 3, 2, 3, 3, 4, 2, 0};

constexpr std::int16_t kMinButtonWidth = 94;
constexpr const char* kPageNames[5] = {"", "ARMOUR", "ARTILLERY", "INFANTRY", "MISC"};
// Indexed by page, with entry 0 unused. The buttons form two rows: INFANTRY and ARMOUR at y 169,
// ARTILLERY and MISC at y 198.
constexpr int kPageButtonX[5] = {0, 341, 242, 242, 341};
constexpr int kPageButtonY[5] = {0, 169, 198, 169, 198};

constexpr const char* kArtyModeNames[3] = {"Arty - Under Command", "Arty - Direct Support",
                                           "Arty - General Support"};
constexpr const char* kArtyModeHelp[3] = {"Artillery is Under Command - press to change",
                                          "Artillery in Direct Support - press to change",
                                          "Artillery in General Support - press to change"};
// These texts carry a %d for the overload points, so they are passed as the format itself. The
// plain texts above go through %s.
constexpr const char* kArtyModeOverHelp[3] = {
    "Artillery is Under Command - press to change (VP to Enemy: %d)",
    "Artillery in Direct Support - press to change (VP to Enemy: %d) ",
    "Artillery in General Support - press to change (VP to Enemy: %d) "};

// Answers about a formation's members, kept because each redraw runs Listed over the whole
// formation table. They describe the OOB loaded when they were cached.
struct FormationFlags {
  bool air = false;
  bool strike = false;
  bool helicopter = false;
  bool all_off_map = false;
};

// State of one run of the screen. Redraw fills listed, shown, shown_count and repair_offered, and
// Dispatch reads them to interpret the next click, so a click is matched against what was last
// drawn.
struct ScreenState {
  int side = 0;
  int page = kArmourPage;
  // Counts from 0, and is set back to 0 whenever the page, nation or artillery mode changes, since
  // the list behind it is then a different one.
  int formation_page = 0;
  int unit_cap = 500;
  int nation = 0;
  // The allied picker writes its choice into the scenario, so the original nation is held here and
  // put back when the screen closes.
  int entry_nation = 0;
  // Balance on entry, against which MaxPointsOffered detects that something was bought or granted.
  std::int32_t left_at_entry = 0;
  bool repair_offered = false;
  int listed = 0;  // formations listed on the page
  // Formations by line, which turns a clicked id back into a formation without listing again.
  ListedFormation shown[kFormationsPerPage] = {};
  int shown_count = 0;
  UnitListPaging list;
};

void Ink(int colour) {
  gTextColours[0][kTextInkEntry] = static_cast<std::uint8_t>(colour);
}

int Side01(int side) {
  // Any value other than 1 becomes side 0, which keeps the index within the two-entry side arrays.
  return side == 1 ? 1 : 0;
}

bool IsUnitType(int value) {
  // Screens a raw member value before it is used to look up a type; 0 and negative values fail.
  return value >= 1 && value <= L::kMaxFormation;
}

std::int32_t PointsLeft() {
  // Computed on demand, so a change to either gAllowed or gSpent shows at the next redraw without
  // further bookkeeping.
  return gAllowed - gSpent;
}

// The predicates of every formation of the loaded OOB, cached on (re)start.
FormationFlags gFormationFlags[L::kFormationEntries];

}  // namespace

void CacheBuyFormationFlags() {
  // Must run again after an OOB of another nation is loaded. The f > 0 tests come first so that
  // the predicates are not called for entry 0, whose flags all stay false.
  for (int f = 0; f < L::kFormationEntries; ++f) {
    FormationFlags& c = gFormationFlags[f];
    c.air = f > 0 && FormationHasAirUnit(f);
    c.strike = f > 0 && FormationHasAirStrike(f);
    c.helicopter = f > 0 && FormationHasHelicopter(f);
    c.all_off_map = f > 0 && FormationIsAllOffMapSupport(f);
  }
}

namespace {

// The lead unit type of a formation: slot 0 (or the first member of the sub-formation in slot 0),
// or a Barge-Carrier in slot 1. 0 when there is none.
int LeadType(int f) {
  // A member value of 1000 or more refers to a sub-formation: 1023 means formation 23, whose own
  // slot 0 is then read. One level is followed and no more.
  int lead = col::FormMember(f, 0);
  if (lead >= 1000) lead = col::FormMember(lead - 1000, 0);
  if (!IsUnitType(lead)) lead = 0;
  // A class 48 type in slot 1 wins over slot 0, even when slot 0 held no usable type.
  const int second = col::FormMember(f, 1);
  if (IsUnitType(second) && col::TypeClass(second) == 48) lead = second;
  return lead;
}

bool IsOneOf(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

// Kind and class are the ones Listed ends up with after its substitutions, so the sort order may
// differ from the lead type's own class.
struct ListingKey {
  int kind;
  int cls;
  int formation;
  int lead_type;
};

// Whether formation f is listed on the page; fills the key it is ordered by.
bool Listed(int f, int side, int page, int nation, ListingKey* key) {
  // A chain of refusals: the first rule that fails returns false, and the key is filled once all
  // have passed. Class, kind and movement may be replaced on the way, so the order of the tests
  // matters.
  const FormationFlags& flags = gFormationFlags[f];
  const int lead = LeadType(f);
  if (lead == 0) return false;  // an empty or damaged member list
  int cls = col::TypeClass(lead);
  int kind = gClassKind[static_cast<std::size_t>(cls)];
  int carrier = gClassMoveKind[static_cast<std::size_t>(cls)];
  int from_year = col::FormFromYear(f);
  // A start year of 0 is read as 10, so such a formation counts as in service from year 10
  // onwards.
  if (from_year == 0) from_year = 10;
  // One air unit among the members puts the whole formation under the air rules, whatever its lead
  // type is.
  if (flags.air) carrier = kMoveAir;
  int buy_page = gOobImage[L::Entry(L::kFormBuyPage, f)];
  const int strikes = AirStrikesLeft(side);
  // Buy page 5 is not a real page: these formations are shown under INFANTRY, with a class that
  // depends on whether air strikes remain. Kind and movement are looked up again because both
  // derive from the class.
  if (buy_page == 5) {
    if (gExpandCoreMode != 0) return false;
    buy_page = kInfantryPage;
    cls = strikes > 0 ? 1 : 44;
    kind = gClassKind[static_cast<std::size_t>(cls)];
    carrier = gClassMoveKind[static_cast<std::size_t>(cls)];
  }
  // True for the purchase of core forces before the first campaign battle, where helicopters are
  // let through without any air strikes left.
  const bool core_purchase = gCamp != 0 && CampaignBattlesFought() == 0 && gCoreBuyRestriction == 1;
  if (carrier == kMoveAir) {
    // With no strikes left outside the editor, air formations are refused except for that
    // helicopter case. With strikes left or in the editor, the core restrictions still let
    // helicopters alone through.
    if (strikes == 0 && gEditorMode == 0) {
      if (!(core_purchase && flags.helicopter)) return false;
    } else if ((gExpandCoreMode == 1 || gCoreBuyRestriction == 1) && !flags.helicopter) {
      return false;
    }
  }
  const int form_type = col::FormType(f);
  const int mission = gScenario.SideMission[Side01(side)];
  // During such a landing the classes tested below are listed as form type 4 instead of their
  // usual types. The form type test near the end admits type 4 in this situation alone.
  const bool attacker_landing = gBeach == 1 && (mission == 0 || mission == 1);
  if (attacker_landing && IsOneOf(cls, {10, 31, 155, 156, 210, 211}) && form_type != 4) {
    return false;
  }
  const bool restricted = gExpandCoreMode == 1 || gCoreBuyRestriction == 1;
  // Class 0 is for a defending side and is refused in any core purchase.
  if (cls == 0 && (mission != kDefend || restricted)) return false;
  if (cls == 134 && restricted) return false;
  if ((form_type == 2 || form_type == 3) && flags.strike) return false;
  // A formation with no buy page of its own gets one from its class kind; otherwise the stored
  // page must match. Kind 5, for example, leads to page 3, INFANTRY. Kinds 0 and 8 map to 0, which
  // matches no page.
  if (buy_page == 0) {
    const int kind_page = kind >= 0 && kind <= 8 ? kPageOfKind[kind] : 0;
    switch (page) {
      case kArmourPage:
        if (kind_page != kArmourPage || IsOneOf(cls, {0, 44, 134, 223})) return false;
        break;
      case kArtilleryPage:
      case kInfantryPage:
        if (kind_page != page) return false;
        break;
      case kMiscPage:
        // Class 0 is accepted on MISC whatever its kind maps to, matching its exclusion from
        // ARMOUR above.
        if (kind_page != kMiscPage && cls != 0) return false;
        break;
      default:
        return false;
    }
  } else if (buy_page != page) {
    return false;
  }
  // ListBuyableFormations sets this flag before it starts scanning. While it is 1, formations that
  // are not wholly off-map support drop out.
  if (gArtySupportApplies == 1 && !flags.all_off_map) return false;
  const int year = gScenario.BattleYear;
  const int to_year = col::FormToYear(f);
  if (!IsDateInRange(col::FormFromMonth(f), from_year, col::FormToMonth(f), to_year)) return false;
  // The year limits are applied in addition to the month test, both ends included: service from 43
  // to 45 refuses battle year 46.
  if (from_year > year || year > to_year) return false;
  if (gOobImage[L::Entry(L::kFormCountry, f)] != nation) return false;
  if (!(form_type < 4 || (form_type == 4 && attacker_landing))) return false;
  key->kind = kind;
  key->cls = cls;
  key->formation = f;
  key->lead_type = lead;
  return true;
}

void TextButton(int id, int x, int y, const char* label, const char* help) {
  AddMenuTextAt(id, x, y, &gScreenMenu, "%s", label);
  if (help != nullptr) SetButtonHelp(static_cast<std::int16_t>(id), "%s", help);
}

bool MaxPointsOffered(const ScreenState& s) {
  // The button disappears once the balance moves away from its entry value, and returns if the
  // balance gets back to exactly that figure.
  return gCamp == 0 && s.side == 0 && PointsLeft() == s.left_at_entry;
}

// The points cap of a campaign support purchase by side 0's mission.
std::int32_t RepairPointsCap() {
  // The cap is compared before 750 points are added, so the total can end somewhat above it: 64249
  // still qualifies and becomes 64999.
  switch (gScenario.SideMission[0]) {
    case 2:
      return 31750;
    case kDefend:
      return 25250;
    default:
      return 64250;
  }
}

bool RepairPointsOffered() {
  // One exchange costs 1000, hence the test for more than 999.
  return gCamp != 0 && CampaignBattlesFought() >= 1 && gExpandCoreMode == 0 && gMoney > 999 &&
         gAllowed < RepairPointsCap();
}

void DrawFormationList(ScreenState& s) {
  // Sized for the whole formation table so that no listed formation is cut off before the page is
  // chosen. The list is built anew at each redraw because strikes, mode and nation may have
  // changed.
  std::vector<ListedFormation> listed(L::kFormationEntries);
  s.listed = ListBuyableFormations(s.side, s.page, s.nation, listed.data(),
                                   static_cast<int>(listed.size()));
  // 60 formations give 60 / 25 + 1 = 3 pages, and an empty list still counts as one. Dispatch
  // repeats this formula when it turns pages.
  const int pages = s.listed / kFormationsPerPage + 1;
  // The list may have become shorter since the page was chosen; falling back to the first page
  // avoids an index beyond the end.
  if (s.formation_page >= pages) s.formation_page = 0;
  s.shown_count = 0;
  // The second page starts at entry 25, while its lines use ids 2 to 26 again. The meaning of an
  // id therefore depends on s.shown, filled below.
  const int first = s.formation_page * kFormationsPerPage;
  for (int i = first; i < s.listed && i < first + kFormationsPerPage; ++i) {
    const ListedFormation& lf = listed[static_cast<std::size_t>(i)];
    const int line = s.shown_count;
    const int id = kFirstFormationId + line;
    s.shown[s.shown_count++] = lf;
    char name[16] = {};
    col::FormName(lf.formation, name);
    if (gGameSettings.show_id_nos) {
      AddMenuTextAt(id, 52, 55 + 14 * line, &gScreenMenu, "%d - %.15s", lf.formation, name);
    } else {
      AddMenuTextAt(id, 52, 55 + 14 * line, &gScreenMenu, "%.15s", name);
    }
    char type_name[16];
    col::TypeName(lf.lead_type, type_name);
    SetButtonHelp(static_cast<std::int16_t>(id), "%.15s", type_name);
    // The hover help shows the type that stands for the formation, which may be a substitute for
    // its real lead.
    gButtonPicture[id - 2] = static_cast<std::int16_t>(col::TypePicture(lf.lead_type));
    gButtonUnitType[id - 2] = static_cast<std::int16_t>(lf.lead_type);
  }
  Ink(14);
  PrintAt(100, 405, "Page %d of %d\n", s.formation_page + 1, pages);
  if (s.listed > kFormationsPerPage || s.formation_page > 0) {
    AddMenuTextAt(kNextFormationsId, 52, 418, &gScreenMenu, "%s", "Next Formations Page");
    if (pages > 1) {
      AddMenuTextAt(kPreviousFormationsId, 52, 432, &gScreenMenu, "%s", "Previous Formations Page");
    }
  }
}

void Redraw(ScreenState& s) {
  // Draws the whole screen from the state and globals. The menu is reopened and the help cleared
  // first, so buttons that no longer apply simply are not added again.
  StopPaletteCycling();
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  OpenMenu(&gScreenMenu);
  UseScreenShapeFile("batbut.shp");
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  InitMenu(&gScreenMenu, 4, 80, 0, "");
  ClearButtonHelp();
  // Cleared because a shorter page fills fewer entries, and the rest would keep pictures from the
  // lines of an earlier page.
  std::fill(std::begin(gButtonPicture), std::end(gButtonPicture), std::int16_t{0});
  std::fill(std::begin(gButtonUnitType), std::end(gButtonUnitType), std::int16_t{0});
  // The list starts at the side's first unit once there is one.
  if (s.list.first < 0) s.list.Reset(s.side);
  // The panel reports the last unit it drew, and the paging of the unit list needs it when the
  // player moves on.
  s.list.last = DrawUnitListPanel(1, s.list.first, 1, 1, -1);

  const char* nation = NationShortName(s.nation);
  Ink(14);
  if (gCamp == 0 || gCamp == 1) {
    PrintCentred(340, 135, 350, 136, " %s  POINTS %d     \n", nation, PointsLeft());
  } else {
    PrintCentred(340, 135, 350, 136, " %s  SUPPORT POINTS %d    \n", nation, PointsLeft());
  }
  std::int32_t over_points = 0;
  // The result is used twice below: for the colour of the percentage and for the choice of help
  // text on the artillery button.
  const bool over = CheckArtilleryShare(s.side, &over_points);
  Ink(13);
  PrintAt(260, 149, "FORCE VALUE %d", SumSideUnitCost(s.side));
  Ink(over ? 14 : 13);
  PrintAt(370, 149, "Artillery%% %d", GetArtilleryPercent(s.side));
  Ink(10);
  PrintAt(260, 139, "Base Experience: %d Morale: %d", GetSideBaseExperience(s.side),
          GetSideBaseMorale(s.side));

  Ink(14);
  PrintAt(65, 40, "SELECT FORMATION");
  for (int page = kArmourPage; page <= kMiscPage; ++page) {
    const int id = kFirstPageId + page;
    TextButton(id, kPageButtonX[page], kPageButtonY[page], kPageNames[page],
               kPurchasePageHelp[page]);
    if (page == s.page) {
      SetButtonState(&gScreenMenu, id, 2);
      SetButtonMark(&gScreenMenu, id, 1);
      RedrawButton(&gScreenMenu, id);
    }
  }
  // A gCamp of 1 replaces the allies button with the room left for core troops: 180 units show 20
  // remaining.
  if (gCamp != 1) {
    TextButton(kAlliesId, 242, 225, "ALLIES", "Choose units from a different nation");
  } else {
    const int units = CountUnits(s.side);
    if (units < kMaxSideFormations) {
      Ink(13);
      PrintAt(240, 34, "Max Core Troops ~= %d [%d remain]", kMaxSideFormations,
              kMaxSideFormations - units);
    } else {
      Ink(14);
      PrintAt(240, 34, "Max Core Troops ~= %d - limit reached", kMaxSideFormations);
    }
  }
  TextButton(kDoneId, 341, 225, "DONE", "End Unit Selection and begin your deployment");
  // Dispatch checks the same flag, so the id is ignored as well while the button is hidden.
  if (gHideBuyExit == 0) {
    TextButton(kExitId, 292, 365, "EXIT",
               "Exit back to opening menu. CAUTION!! This cancels any purchasing!");
  }
  // Offered to a defending side outside gCamp 1 that can pay for a batch. Dispatch repeats the
  // conditions, and the two must be kept in step.
  if (gScenario.SideMission[Side01(s.side)] == kDefend && gCamp != 1 &&
      PointsLeft() >= kObstacleBatchCost) {
    TextButton(kObstaclesId, 258, 279, "Mines/DT/Trenches/BW x5",
               "Spend 10 to Purchase 5 Mines/Dragon Teeth/Barbed Wire or Trenches");
  }
  if (gCamp != 1) {
    TextButton(kViewMapId, 258, 294, "View map", "Go view the map");
    // The mode indexes tables of three texts, so it is clamped before use.
    const int mode = std::clamp<int>(gArtySupportMode, 0, 2);
    // Added without help because the text depends on the artillery share and is set just below.
    TextButton(kArtyModeId, 258, 259, kArtyModeNames[mode], nullptr);
    if (over) {
      SetButtonHelp(kArtyModeId, kArtyModeOverHelp[mode], over_points);
    } else {
      SetButtonHelp(kArtyModeId, "%s", kArtyModeHelp[mode]);
    }
  }
  TextButton(kEncyclopaediaId, 258, 309, "Encyclopaedia", "View Weapons Encyclopaedia");
  if (gCamp != 1) TextButton(kMissionId, 258, 324, "Mission", "Show Mission Data");
  // Cleared first, so that a click on the repair button counts only if this redraw offered it. The
  // two buttons can share one position because one needs gCamp to be 0 and the other needs it
  // non-zero.
  s.repair_offered = false;
  if (MaxPointsOffered(s)) {
    TextButton(kMaxPointsId, 258, 339, "Max Points", "Set Purchase Points to Maximum");
  } else if (RepairPointsOffered()) {
    s.repair_offered = true;
    TextButton(kRepairPointsId, 258, 339, "Use Repair Points", nullptr);
    SetButtonHelp(kRepairPointsId,
                  "Spend 1000 Campaign Repair Points (%d remain) to gain 750 Build Points for "
                  "support troops now",
                  gMoney);
  }

  Ink(242);
  PrintAt(275, 401, "Units");
  PrintAt(275, 411, "Formations");
  PrintAt(275, 421, "Mines/DT/Trench/BW");
  PrintAt(275, 431, "Remaining Air Strikes");
  Ink(118);
  PrintAt(389, 401, "%d", CountUnits(s.side));
  PrintAt(389, 411, "%d", CountFormationsOfSide(s.side));
  PrintAt(389, 421, "%d", gMineBuy);
  PrintAt(389, 431, "%d", AirStrikesLeft(s.side));

  DrawFormationList(s);
  SetDefaultTextColours();
}

// Loads the OOB of the side's scenario nation and the tables the lists read.
void Restart(ScreenState& s) {
  // The OOB must come first, since the cached flags are computed from the loaded data. The list
  // also needs the type tables that follow. Runs on entry and after the allied picker, the two
  // points where the nation can change.
  LoadOobFile(gScenario.SideNation[s.side]);
  CacheBuyFormationFlags();
  BuildAvailableTypeTables(s.side);
  s.list.Reset(s.side);
}

void BuyFormation(ScreenState& s, int line) {
  // The last page may hold fewer than 25 lines, and entries past shown_count are left over from
  // earlier drawings.
  if (line < 0 || line >= s.shown_count) return;
  // At either limit the click is dropped without a message. The limits are tested before the
  // purchase screen opens, not while it runs.
  if (CountFormationsOfSide(s.side) >= kMaxSideFormations || CountUnits(s.side) >= s.unit_cap) {
    return;
  }
  RunFormationPurchaseScreen(s.side, s.shown[line].formation);
}

void CycleArtySupportMode(ScreenState& s) {
  // Steps 0, 1, 2 and back to 0. The formation page is reset because a non-zero mode filters the
  // ARTILLERY and MISC lists and so changes their length.
  gArtySupportMode = static_cast<std::uint8_t>(gArtySupportMode >= 2 ? 0 : gArtySupportMode + 1);
  s.formation_page = 0;
}

void ViewMap(const ScreenState& s) {
  // Set-up on the map is allowed to side 0 before the first turn, outside the editor and campaign
  // number 3; otherwise the map can just be looked at.
  gMapSetupAllowed = static_cast<std::uint8_t>(
      s.side == 0 && gScenario.CurrentTurn == 0 && gCampNum != 3 && gEditorMode == 0 ? 1 : 0);
  RunDeploymentPhase(2);
  // Makes the buying side active again after the visit to the map.
  gActiveSide = static_cast<std::int16_t>(s.side);
}

void UseRepairPoints(const ScreenState& s) {
  // Checks again what Redraw offered, because the exchange must not take gMoney below zero.
  if (!s.repair_offered || gMoney <= 999) return;
  // With gMoney at 2500, one use leaves 1500 and raises gAllowed by 750.
  gMoney -= 1000;
  gAllowed += 750;
  // Campaign number 5 keeps a separate balance for each side. The screen copies it into gMoney on
  // entry, so the new value has to be written back.
  if (gCampNum == 5) gMoney2[s.side] = gMoney;
}

// Acts on a clicked id; false when the screen is left.
bool Dispatch(ScreenState& s, int id, bool* done) {
  // Returning false ends the screen, and *done alone separates a finished purchase from a
  // cancelled one. The id ranges are tried in turn, with the unit list's own paging buttons last.
  if (id == kDoneId) {
    *done = true;
    return false;
  }
  if (id == kExitId) {
    if (gHideBuyExit != 0) return true;
    // Leaving by EXIT also switches campaign mode off, so code that runs afterwards no longer sees
    // a campaign.
    gCamp = 0;
    DrawTiledBackground(0);
    return false;
  }
  if (id >= kFirstFormationId && id < kFirstFormationId + kFormationsPerPage) {
    BuyFormation(s, id - kFirstFormationId);
  } else if (id > kFirstPageId && id <= kFirstPageId + kMiscPage) {
    s.page = id - kFirstPageId;
    s.formation_page = 0;
  } else if (id == kAlliesId && gCamp != 1) {
    // The picker leaves its choice in the scenario as well, and Restart reads it from there to
    // load the matching OOB.
    s.nation = RunAlliedNationPicker(s.side);
    s.formation_page = 0;
    Restart(s);
  } else if (id == kObstaclesId) {
    // Affordability and mission are checked again at the click, so the batch cannot be charged
    // when the balance is below 10.
    if (gScenario.SideMission[Side01(s.side)] != kDefend || gCamp == 1 ||
        PointsLeft() < kObstacleBatchCost) {
      return true;
    }
    gMineBuy = static_cast<std::int16_t>(gMineBuy + 5);
    gSpent += kObstacleBatchCost;
  } else if (id == kViewMapId && gCamp != 1) {
    ViewMap(s);
  } else if (id == kArtyModeId && gCamp != 1) {
    CycleArtySupportMode(s);
  } else if (id == kEncyclopaediaId) {
    RunEncyclopaedia();
    // Puts the buying nation's OOB back after the encyclopaedia. The cached flags need no
    // rebuilding because they were made from this same nation's data.
    LoadOobFile(s.nation);
  } else if (id == kMissionId && gCamp != 1) {
    ShowMissionSummary(s.side);
  } else if (id == kMaxPointsId) {
    if (!MaxPointsOffered(s)) return true;
    // The maximum follows side 0's mission: 26000 when it defends, 65000 otherwise.
    gAllowed = gScenario.SideMission[0] == kDefend ? 26000 : 65000;
  } else if (id == kRepairPointsId) {
    UseRepairPoints(s);
  } else if (id == kNextFormationsId) {
    const int pages = s.listed / kFormationsPerPage + 1;
    // Turning pages wraps at both ends: with three pages, Next goes from index 2 to 0 and Previous
    // from 0 to 2.
    s.formation_page = s.formation_page + 1 >= pages ? 0 : s.formation_page + 1;
  } else if (id == kPreviousFormationsId) {
    const int pages = s.listed / kFormationsPerPage + 1;
    s.formation_page = s.formation_page > 0 ? s.formation_page - 1 : pages - 1;
  } else if (id >= kUnitLineButton && id < kUnitLineButton + kMaxUnits) {
    const int unit = id - kUnitLineButton;
    // The list position is adjusted only if something was deleted, since a refused deletion leaves
    // the units where they were.
    if (DeleteLastFormation(unit)) s.list.AfterDeletion(unit, s.side);
  } else if (!s.list.Page(id, s.side)) {
    return true;  // no button
  }
  return true;
}

constexpr int kCapturedId = 200;
constexpr int kPickerPreferencesId = 197;
constexpr int kPickerExitId = 198;
constexpr int kPickerContinueId = 199;
constexpr int kPickerFlagId = 1000;

void DrawAlliedNationPicker(int side) {
  std::int32_t cx = 0, cy = 0;
  // Builds the picker's menu from the current scenario nation and captured flag. Both appear in
  // the captions and help texts, so either change requires a full redraw.
  LayOutCentredPanes(&cx, &cy);
  OpenMenu(&gScreenMenu);
  UseScreenShapeFile("battle.shp");
  const ShapeHandle sheet = CurrentScreenShape();
  DrawBackgroundShape("BIGLCD2.SHP");
  SetMainTextPane(cx + 66, cy + 4, cx + 572, cy + 20);
  ClearButtonHelp();
  gCurPane = kPaneScreen;
  gTextBackground = -1;
  InitMenu(&gScreenMenu, 110, 330, 0, "");
  AddFlagGridButtons(sheet);
  const int nation = gScenario.SideNation[side];
  const char* name = NationShortName(nation);
  AddShapeButton(&gScreenMenu, kPickerFlagId, 297, 325, sheet, GetNationFlagIcon(nation, 1), 0);
  SetButtonHelp(kPickerFlagId, "Player %d nationality is %s", side + 1, name);
  Ink(14);
  if (gCapturedPurchase != 0) {
    PrintAt(284, 308, "CAPTURED");
  } else {
    PrintAt(296, 308, "ALLIED");
  }
  // The button names the state a click would switch to, while the heading above names the present
  // one.
  const bool captured = gCapturedPurchase != 0;
  AddShapeTextButton(&gScreenMenu, kCapturedId, 50, 390, sheet, 8, "%s",
                     captured ? "SET ALLIED" : "SET CAPTURED");
  SetButtonHelp(kCapturedId,
                captured ? "Set %s units to allied status" : "Use %s units as captured items",
                name);
  AddShapeTextButton(&gScreenMenu, kPickerPreferencesId, 185, 390, sheet, 8, "PREFERENCES");
  SetButtonHelp(kPickerPreferencesId, "Go to the Preference Menu");
  AddShapeTextButton(&gScreenMenu, kPickerExitId, 320, 390, sheet, 8, "EXIT");
  SetButtonHelp(kPickerExitId, "Cancel this selection");
  AddShapeTextButton(&gScreenMenu, kPickerContinueId, 455, 390, sheet, 8, "CONTINUE");
  SetButtonHelp(kPickerContinueId,
                captured ? "Pick %s as captured units and return to purchase menu"
                         : "Pick %s as an ally and return to purchase menu",
                name);
  // The four command buttons share one colour scheme, attached by id once they are in the menu.
  for (int id : {kCapturedId, kPickerPreferencesId, kPickerExitId, kPickerContinueId}) {
    SetButtonDrawHook(&gScreenMenu, id, UseTextColourScheme1);
  }
  SetDefaultTextColours();
  UpdateScreenWith(kPaneScreen);
}

}  // namespace

int RunAlliedNationPicker(int side_in) {
  const int side = Side01(side_in);
  // Flag clicks write straight into the scenario so that the redraw can show them. This copy lets
  // EXIT or a closed window undo the choice.
  const std::uint8_t entry_nation = gScenario.SideNation[side];
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  ClearMenuList();
  // Hover pictures belong to the purchase screen underneath. They are switched off here and the
  // old setting is restored on the way out.
  const std::uint8_t picture_on = gHoverPictureOn;
  gHoverPictureOn = 0;
  gHoverBoxOn = 0;
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      DrawAlliedNationPicker(side);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (!sal::SalIsUp() || id == kPickerExitId) {
      gScenario.SideNation[side] = entry_nation;
      break;
    }
    if (id == kPickerContinueId) break;
    if (id == kCapturedId) {
      gCapturedPurchase = static_cast<std::uint8_t>(gCapturedPurchase != 0 ? 0 : 1);
      redraw = true;
    } else if (id == kPickerPreferencesId) {
      RunPreferencesScreen(false, false);
      redraw = true;
    } else {
      // Ids that are no nation flag, including the absence of input, come back negative and change
      // nothing.
      const int nation = NationOfFlagButton(id);
      if (nation >= 0) {
        gScenario.SideNation[side] = static_cast<std::uint8_t>(nation);
        redraw = true;
      }
    }
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
  gHoverPictureOn = picture_on;
  return gScenario.SideNation[side];
}

int ListBuyableFormations(int side, int page, int nation, ListedFormation* out, int max_out) {
  // Must be settled before the scan because Listed reads it for each formation. The support mode
  // affects the ARTILLERY and MISC pages and leaves the other two unfiltered.
  gArtySupportApplies = 0;
  if (gArtySupportMode > 0 && (page == kArtilleryPage || page == kMiscPage)) {
    gArtySupportApplies = 1;
  }
  std::vector<ListingKey> keys;
  for (int f = 0; f < L::kFormationEntries; ++f) {
    ListingKey key{};
    // Passing the page rules is not enough: a formation whose final kind lies outside 1 to 8 is
    // left out of the list.
    if (Listed(f, side, page, nation, &key) && key.kind >= 1 && key.kind <= 8) {
      keys.push_back(key);
    }
  }
  // The keys were collected in rising formation number, and a stable sort keeps that order among
  // equal kinds and classes. An unstable sort could shuffle lines between redraws.
  std::stable_sort(keys.begin(), keys.end(), [](const ListingKey& a, const ListingKey& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.cls < b.cls;
  });
  int n = 0;
  for (const ListingKey& k : keys) {
    // Counting continues after the output is full, so the result can exceed max_out and callers
    // must not read that many entries blindly.
    if (n < max_out) {
      int shown_type = k.lead_type;
      // An unavailable lead type is replaced for display by the cheapest one the formation can
      // use. If there is none, the original type stays; the formation number is unaffected.
      if (IsUnitType(shown_type) && gTypeAvailable[shown_type] == 0) {
        const int cheapest = GetCheapestTypeForFormationLead(k.formation);
        if (cheapest > 0) shown_type = cheapest;
      }
      out[n] = {k.formation, shown_type};
    }
    ++n;
  }
  return n;
}

std::uint8_t RunBuyUnitsScreen(std::int16_t side_in) {
  // The screen sets its own text pane and prints in its own colours: the set-up screen it opens
  // over gets its own back.
  const TextStateKeeper keep;
  ScreenState s;
  // From here on the side is 0 or 1, which the direct indexing by s.side below depends on.
  s.side = Side01(side_in);
  StopPaletteCycling();
  gArtySupportMode = 0;
  gArtySupportApplies = 0;
  // Cleared for the new purchase and worked out again from the final force when the screen closes.
  gScenario.ArtilleryOverloadPoints[s.side] = 0;
  DrawTiledBackground(0);
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);
  SetMainTextPane(cx + 202, 2, cx + 436, 16);
  // The call yields a reference that can be assigned. With 99 strikes, Listed does not refuse air
  // formations for want of strikes while the core is being expanded.
  if (gExpandCoreMode == 1) AirStrikesLeft(s.side) = 99;
  // Taken before anything can be bought, as the reference value for the Max Points offer.
  s.left_at_entry = PointsLeft();
  gActiveSide = static_cast<std::int16_t>(s.side);
  if (gCampNum == 5) gMoney = gMoney2[s.side];
  SetMouseCursor(nullptr, sal::kCursorArrow);
  gForceBroken[0] = gForceBroken[1] = 0;
  // Unit limit for this run, tested by BuyFormation: 200 with gCamp at 1 and 500 otherwise.
  s.unit_cap = gCamp == 1 ? 200 : 500;
  s.nation = gScenario.SideNation[s.side];
  s.entry_nation = s.nation;
  Restart(s);
  gHoverPictureOn = 1;
  // Side by side, the page buttons stand 99 pixels apart: the wider minimum the main menu
  // leaves would lay each over its neighbour. The formation purchase screen keeps this one.
  const std::int16_t entry_min_width = gMinButtonWidth;
  gMinButtonWidth = kMinButtonWidth;

  // Stays false when the window closes or EXIT is pressed, so both return 0.
  bool done = false;
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      Redraw(s);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(15, 0);
    if (!sal::SalIsUp()) break;
    if (!Dispatch(s, id, &done)) break;
    // A negative id means no input and leaves the picture alone. Any real id causes a full redraw,
    // even if Dispatch refused the action.
    if (id >= 0) redraw = true;
    PresentScreen();
  }

  // All ways out of the loop pass through this block, so the global settings changed on entry are
  // put back after a cancel as well.
  gHoverPictureOn = 0;
  gMinButtonWidth = entry_min_width;
  SetMouseCursor(nullptr, sal::kCursorHourglass);
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearMenuList();
  // Undoes any allied choice: the units bought stay, while the side returns to the nation it
  // entered with.
  gScenario.SideNation[s.side] = static_cast<std::uint8_t>(s.entry_nation);
  gCapturedPurchase = 0;
  std::int32_t points = 0;
  // The share is checked while gArtySupportMode still holds the player's choice; the mode is reset
  // after the points have been stored.
  CheckArtilleryShare(s.side, &points);
  gScenario.ArtilleryOverloadPoints[s.side] = points;
  gArtySupportMode = 0;
  gArtySupportApplies = 0;
  return done ? 1 : 0;
}
