// The mission plotting screen's lists of air landings and observation passes.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/rules/mission_plotting.hpp"
#include "game/rules/sight_detail.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "platform/gfx8/shape_frames.hpp"

using sight_detail::IsUnitNumber;

namespace {

constexpr int kMaxRows = 21;

enum class AirList { kLandings, kObservation };

// Light aircraft riding on another unit are left out, as they cannot fly a pass of their own.
bool IsListClass(AirList list, const UnitRec& u) {
  if (list == AirList::kLandings) {
    return u.UnitClass == 47 || u.UnitClass == 60 || u.UnitClass == 61;
  }
  return u.UnitClass == 50 && u.CarriedBy < 0;
}

// Steps 1 and 2 of the eligibility: the may-plot flag of every aircraft of the list that the
// side may send.
void MarkEligible(AirList list, int side) {
  // The three flag arrays are shared with other mission lists, so they are wiped first. Here just
  // the bombard flag is ever set; the other two stay 0, and AddAirListEntries lists a unit when at
  // least one of the three is set.
  std::memset(gMissionBombardOk, 0, sizeof gMissionBombardOk);
  std::memset(gMissionSmokeOk, 0, sizeof gMissionSmokeOk);
  std::memset(gMissionClusterOk, 0, sizeof gMissionClusterOk);
  const int count = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  for (int i = 0; i < count; ++i) {
    const UnitRec& u = gUnit[i];
    // Leaves out units not in play, units of the other side and units in a state worse than
    // pinned.
    if (u.InPlay == 0 || gLoc[i].Owner != side || u.Status > kStatusPinned) continue;
    // Undamaged means exactly 0 here. The air runs set damage to 1 on an aircraft that has done
    // its job, which takes it off these lists.
    if (u.ReinforcementTurn != 0 || u.Damage != 0 || !IsListClass(list, u)) continue;
    gMissionBombardOk[i] = 1;
    // Without a command link the flag just set is withdrawn, so the aircraft is not listed.
    if (u.CommandLink == 0) gMissionBombardOk[i] = gMissionSmokeOk[i] = gMissionClusterOk[i] = 0;
  }
  const int own = side == 1 ? 1 : 0;
  // A side counts as defending with mission 2 or 3, or when both sides have the same mission.
  const bool defending = gScenario.SideMission[own] == 2 || gScenario.SideMission[own] == 3 ||
                         gScenario.SideMission[0] == gScenario.SideMission[1];
  // During turns 0 and 1 a defending side gets an empty list, except in the editor.
  if (gScenario.CurrentTurn < 2 && gEditorMode == 0 && defending) {
    for (int i = 0; i < count; ++i) {
      if (gUnit[i].InPlay != 0 && gLoc[i].Owner == side && IsListClass(list, gUnit[i])) {
        gMissionBombardOk[i] = gMissionSmokeOk[i] = gMissionClusterOk[i] = 0;
      }
    }
  }
}

int ShapeHeight(ShapeHandle shape, int frame) {
  // The height is the low 16 bits of the packed frame size.
  return shape.empty() ? 0 : static_cast<int>(gfx8::FrameSize(shape, frame) & 0xFFFF);
}

// Places the button right after the previous one of the row; returns the next x.
int AddRowButton(int id, int x, int y, ShapeHandle shape, int frame) {
  ButtonRec* b = AddShapeButton(&gScreenMenu, id, x, y, shape, frame, 0);
  // If the button could not be added, x stays put and the next button takes its place.
  return b != nullptr ? b->x1 : x;
}

// Each button id is a base number plus the unit's index, so the id alone tells which action and
// which aircraft was pressed: 5007 asks for information about unit 7. The bases are 1000 apart, so
// unit indexes must stay below 1000 to keep the ids distinct.
int AddAirListEntries(AirList list, std::int16_t unit, int with_zones, std::int16_t shift_unit,
                      int page) {
  if (!IsUnitNumber(unit)) return 0;
  const int side = gLoc[unit].Owner;
  MarkEligible(list, side);
  const bool landings = list == AirList::kLandings;
  const ShapeHandle screen = CurrentScreenShape();
  // A missing shape gives height 0; the minimum of 1 keeps the rows from all landing on y 30.
  const int h = std::max(ShapeHeight(gMenuBut1, 40), 1);
  const int count = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  int rows = 0;
  int listed = 0;
  bool more = false;
  for (int i = 0; i < count; ++i) {
    if (gMissionBombardOk[i] == 0 && gMissionSmokeOk[i] == 0 && gMissionClusterOk[i] == 0) {
      continue;
    }
    ++listed;
    // `page` counts aircraft to skip and is not a page number: with 21, the 22nd eligible aircraft
    // fills the first row.
    if (listed <= page) continue;
    // The limit is tested after an eligible aircraft has been found, so "Next page" appears only
    // when there is at least one more to show.
    if (rows == kMaxRows) {
      more = true;
      break;
    }
    const UnitRec& u = gUnit[i];
    const char* letters = FormatFormationLetters(u.FormationIndex);
    char label[64];
    std::snprintf(label, sizeof label, "%s%d> %.15s", letters, u.FormationPlace, u.Name);
    char padded[64];
    // Short labels are filled up to 19 characters, and longer ones are kept whole.
    std::snprintf(padded, sizeof padded, "%-19s", label);
    const int y = 30 + rows * h;
    int x = 14;
    ButtonRec* name = AddShapeTextButton(&gScreenMenu, 1000 + i, x, y, gMenuBut1, 40, "%s", padded);
    if (name != nullptr) x = name->x1;
    SetButtonHelp(static_cast<std::int16_t>(1000 + i),
                  landings ? "Goto Landing Zone hex of %.15s" : "Goto Observation Area of %.15s",
                  u.Name);
    // Marks the aircraft whose target is the hex under the map cursor.
    if (u.TargetX == gMapCursorX && u.TargetY == gMapCursorY) {
      SetButtonState(&gScreenMenu, 1000 + i, 2);
    }
    x = AddRowButton(5000 + i, x, y, screen, 505);
    SetButtonHelp(static_cast<std::int16_t>(5000 + i), "Show information about %.15s", u.Name);
    x = AddRowButton(2000 + i, x, y, screen, 525);
    SetButtonHelp(
        static_cast<std::int16_t>(2000 + i),
        landings ? "%s%d> %.15s pick a Landing Zone" : "%s%d> %.15s pick an area to Observe",
        letters, u.FormationPlace, u.Name);
    if (gMissionBombardOk[i] == 0) SetButtonState(&gScreenMenu, 2000 + i, kButtonLabel);
    x = AddRowButton(4000 + i, x, y, screen, 535);
    SetButtonHelp(static_cast<std::int16_t>(4000 + i),
                  landings ? "%s%d> %.15s Cancel this Landing Zone"
                           : "%s%d> %.15s Cancel this Observation Pass",
                  letters, u.FormationPlace, u.Name);
    x = AddRowButton(6000 + i, x, y, gMenuBut3, 10);
    SetButtonHelp(static_cast<std::int16_t>(6000 + i),
                  i == shift_unit ? "%s%d> %.15s press to cancel shift fire mission"
                                  : "%s%d> %.15s press to shift the fire mission",
                  letters, u.FormationPlace, u.Name);
    if (i == shift_unit) SetButtonState(&gScreenMenu, 6000 + i, 2);
    // The counter is shown in whole units of six and the remainder: 15 prints as 2.3.
    PrintAt(x + 3, y + 3, "%d.%d", u.MissionCounter / 6, u.MissionCounter % 6);
    if (u.Target == 1001) SetButtonState(&gScreenMenu, 2000 + i, 2);
    if (u.Target == 1002) SetButtonState(&gScreenMenu, 3000 + i, 2);
    if (u.Target == 1006) SetButtonState(&gScreenMenu, 7000 + i, 2);
    ++rows;
  }
  if (more) {
    // "Next page" sits one row lower than "First page", so both fit when a middle page is shown.
    // After 21 rows of height 20 they are at y 470 and y 450.
    AddShapeTextButton(&gScreenMenu, 8001, 14, 30 + (rows + 1) * h, gMenuBut1, 40, "Next page");
    SetButtonHelp(8001, "Show the next page of units");
  }
  if (page != 0) {
    AddShapeTextButton(&gScreenMenu, 8000, 14, 30 + rows * h, gMenuBut1, 40, "First page");
    SetButtonHelp(8000, "Show the first page of units");
  }
  if (with_zones != 0) AddAirZoneButtons();
  // Paging and zone buttons are not part of the count.
  return rows;
}

}  // namespace

int AddLandingZoneEntries(std::int16_t unit, int with_zones, std::int16_t shift_unit, int page) {
  return AddAirListEntries(AirList::kLandings, unit, with_zones, shift_unit, page);
}

int AddObservationPassEntries(std::int16_t unit, int with_zones, std::int16_t shift_unit,
                              int page) {
  return AddAirListEntries(AirList::kObservation, unit, with_zones, shift_unit, page);
}
