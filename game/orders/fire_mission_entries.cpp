// The list of the mission-plotting screen for fire on a hex: which units of the side may bombard
// the hex, fire smoke on it or fire cluster munitions at it, one row of command buttons per unit,
// their response delays, paging and the air entry and exit zone buttons.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/data/button_help.hpp"
#include "game/data/fire_plan.hpp"
#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/orders/mission_plot.hpp"
#include "game/rules/artillery_missions.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/rules/spotting.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/gfx8/shape_frames.hpp"

// Works in two passes over the units. The first sets three flags per unit (bombard, smoke,
// cluster) from its state, ammunition and the turn; the second gives each flagged unit on the
// current page a row of buttons, after settling its Target. Rows whose unit already has a mission
// or cannot reach the hex lose their flags again, so the flags are both the input to the drawing
// and a result left behind for after the call. gPlanStep selects the fire plan step that supplies
// the missions on turn 0.
std::int16_t gPlanStep = 0;

namespace {

using rules::IsOneOf;

constexpr int kRowsPerPage = 21;
constexpr int kPressed = 2;
constexpr int kInactive = 4;

// Conditions shared by all three missions. A unit that has moved, is being carried, is retreating
// or worse, or is still due as a reinforcement gets no flag at all.
bool Common(const UnitRec& u, int side) {
  return u.InPlay != 0 && u.IndirectFire != 0 && u.Side == side && u.HexesMoved == 0 &&
         u.CarriedBy < 0 && u.Status < kStatusRetreating && u.ReinforcementTurn == 0;
}

// One loaded slot is enough: the first with rounds of ammunition type 0 and a weapon class outside
// the excluded list settles it.
bool MayBombard(const UnitRec& u) {
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(u, s);
    if (w != nullptr && u.WeaponCacheIndex[s] > 0 && u.Ammo[s][0] > 0 &&
        !IsOneOf(w->WeaponClass, {1, 2, 4, 5, 12, 13, 15, 19, 20, 21, 27})) {
      return true;
    }
  }
  return false;
}

// The last slot with AP rounds decides.
std::uint8_t ClusterFlag(const UnitRec& u, bool editor, int turn) {
  // A later slot overwrites an earlier one, so slot order matters. With class 3 in slot 0 and
  // class 15 in slot 1, both loaded, turn 2 outside the editor gives 1 and then 0. Slots skipped
  // by the test below leave the flag as it was.
  std::uint8_t flag = 0;
  for (int s = 0; s < 4; ++s) {
    const WeaponCacheRec* w = rules::SlotWeapon(u, s);
    if (w == nullptr || u.WeaponCacheIndex[s] <= 0 || u.Ammo[s][1] == 0 || w->WeaponClass == 1) {
      continue;
    }
    if (w->WeaponClass != 15) {
      flag = 1;
    } else if (turn < 3 && !editor) {
      flag = 0;
    } else {
      flag = IsOneOf(u.UnitClass, {210, 211}) ? 1 : 0;
    }
  }
  return flag;
}

void ClearFlags(int unit) {
  gMissionBombardOk[unit] = gMissionSmokeOk[unit] = gMissionClusterOk[unit] = 0;
}

bool AnyFlag(int unit) {
  return gMissionBombardOk[unit] != 0 || gMissionSmokeOk[unit] != 0 || gMissionClusterOk[unit] != 0;
}

// FrameSize packs the width in the upper 16 bits and the height in the lower 16. A missing shape
// or frame measures 0, so callers that need a usable step raise it to 1.
int FrameWidth(ShapeHandle shape, int frame) {
  if (shape.empty() || frame < 0 || frame >= gfx8::FrameCount(shape)) return 0;
  return static_cast<int>(gfx8::FrameSize(shape, frame) >> 16);
}

int FrameHeight(ShapeHandle shape, int frame) {
  if (shape.empty() || frame < 0 || frame >= gfx8::FrameCount(shape)) return 0;
  return static_cast<int>(gfx8::FrameSize(shape, frame) & 0xFFFF);
}

// The target hex is out of the unit's reach.
bool OutOfReach(const UnitRec& u, int unit, int tx, int ty) {
  // Slot 0 alone decides the reach, even if another slot holds the ammunition that set the flag.
  const WeaponCacheRec* w = rules::SlotWeapon(u, 0);
  const int range = GetHexRange(gLoc[unit].X, gLoc[unit].Y, tx, ty);
  const int weapon_range = w != nullptr ? w->Range : 0;
  // Ranges of 200 and up count as 1000, while 199 stays 199. Off-map units that have arrived get a
  // limit large enough to cover the map.
  int most = weapon_range > 199 ? 1000 : weapon_range;
  const bool off_map = u.OffMapUnit == 1 && u.OffMap == 1;
  if (off_map && u.ReinforcementTurn == 0) most = 1 << 20;
  int least = 0;
  if (off_map) {
    least = IsMortarArtilleryClass(u.UnitClass) ? 2 : 0;
  } else if (IsMortarArtilleryClass(u.UnitClass)) {
    least = w != nullptr ? w->SabotRange : 0;
  } else {
    // Direct weapons used indirectly need a fifth of their range as minimum distance, held between
    // 5 and 20: range 60 gives 12, range 150 gives 20 rather than 30. Without a weapon the maximum
    // is 0 and the minimum 5, so no hex is in reach.
    least = std::clamp(weapon_range / 5, 5, 20);
  }
  return range > most || range < least;
}

void SetState(ButtonRec* b, int state) {
  if (b == nullptr) return;
  b->state = state;
  DrawButton(&gScreenMenu, b);
}

}  // namespace

std::int16_t AddFireMissionEntries(std::int16_t unit, std::uint8_t show_zones,
                                   std::int16_t shift_unit, std::int16_t first) {
  // Clearing comes before the argument check, so an invalid unit returns 0 with no flags left from
  // an earlier call.
  for (int u = 0; u < kMaxUnits; ++u) ClearFlags(u);
  if (unit < 0 || unit >= kMaxUnits) return 0;
  const int side = gLoc[unit].Owner;
  const int tx = gUnit[unit].TargetX;
  const int ty = gUnit[unit].TargetY;
  const bool editor = gEditorMode != 0;
  const int turn = gScenario.CurrentTurn;
  const int count = std::min<int>(gUnitCount, kMaxUnits);
  for (int n = 0; n < count; ++n) {
    const UnitRec& u = gUnit[n];
    const bool air = u.IsAircraft != 0;
    if (Common(u, side)) {
      gMissionSmokeOk[n] = u.SmokeRounds > 0 && !air ? 1 : 0;
      // Aircraft can qualify for bombardment alone, and only while undamaged.
      gMissionBombardOk[n] = (!air || u.Damage == 0) && MayBombard(u) ? 1 : 0;
      gMissionClusterOk[n] = air ? 0 : ClusterFlag(u, editor, turn);
    }
    // Command link and fire plan are ignored on turn 0, which keeps planned units listed for the
    // plan step handling below. The editor waives the link on later turns too.
    const bool out_of_contact = !editor && u.Side == side && u.CommandLink == 0 && turn > 0;
    const bool planned = turn > 0 && FirePlanOf(n).Active != 0;
    const bool stranded = u.InPlay != 0 && u.IndirectFire != 0 && u.Side == side && gLoc[n].X < 0 &&
                          gLoc[n].Y < 0 && u.OffMapUnit == 0;
    if (out_of_contact || planned || stranded) ClearFlags(n);
  }
  // Only an attacking side plots the opening fire.
  const int stance = side == 0 || side == 1 ? gScenario.SideMission[side] : 0;
  // On turns 0 and 1 equal missions bar both sides; otherwise a side with a mission value above 1
  // is barred. Missions 1 and 2 therefore leave side 0 its list and empty that of side 1.
  if (!editor && turn < 2 && (gScenario.SideMission[0] == gScenario.SideMission[1] || stance > 1)) {
    for (int n = 0; n < count; ++n) {
      if (gUnit[n].InPlay != 0 && gUnit[n].IndirectFire != 0 && gUnit[n].Side == side) {
        ClearFlags(n);
      }
    }
  }

  const int h = std::max(FrameHeight(gMenuBut1, 40), 1);
  const ShapeHandle screen = CurrentScreenShape();
  int rows = 0;
  int qualifying = 0;
  bool more = false;
  for (int n = 0; n < count; ++n) {
    if (!AnyFlag(n)) continue;
    UnitRec& u = gUnit[n];
    // Once the ranging shots reach the rate of fire the mission is dropped. This comes before the
    // plan step, which may assign a new one on turn 0.
    if (u.RangingShots >= u.RateOfFire) {
      u.Target = -1;
      u.RangingShots = 0;
    }
    // The range check on gPlanStep protects the Step index. Targets 1001, 1002 and 1006 stand for
    // bombard, smoke and cluster; a smoke step falls back to bombard when no smoke rounds remain.
    if (turn == 0 && !IsOneOf(u.UnitClass, {47, 50, 60, 61}) && FirePlanOf(n).Active != 0 &&
        gPlanStep >= 0 && gPlanStep < kFirePlanSteps) {
      switch (FirePlanOf(n).Step[gPlanStep].Kind) {
        case 1:
          u.Target = 1001;
          break;
        case 2:
          u.Target = u.SmokeRounds > 0 ? 1002 : 1001;
          break;
        case 3:
          u.Target = 1006;
          break;
        default:
          u.Target = -1;
          break;
      }
    }
    // Counted before the paging tests, so first is the number of qualifying units to skip: with
    // 21, the 22nd opens the page. Target updates above also reach units on other pages.
    ++qualifying;
    if (rows >= kRowsPerPage) {
      more = true;
      continue;
    }
    if (qualifying <= first) continue;
    const int y = 30 + rows * h;
    const char* letters = FormatFormationLetters(u.FormationIndex);
    char label[64];
    const char* support = u.ArtillerySupport == 1   ? "D/S: "
                          : u.ArtillerySupport == 2 ? "G/S: "
                                                    : "";
    std::snprintf(label, sizeof label, "%s%s%d> %.15s", support, letters, u.FormationPlace, u.Name);
    char padded[64];
    std::snprintf(padded, sizeof padded, "%-19s", label);
    // Button ids carry the command in the thousands and the unit index in the rest, so 2007 is
    // bombard for unit 7. Indices must stay below 1000 to keep the blocks apart.
    ButtonRec* name =
        AddShapeTextButton(&gScreenMenu, 1000 + n, 14, y, gMenuBut1, 40, "%s", padded);
    if (u.TargetX == gMapCursorX && u.TargetY == gMapCursorY) SetState(name, kPressed);
    SetButtonHelp(static_cast<std::int16_t>(1000 + n), "Goto target hex of %.15s", u.Name);
    int x = 14 + std::max(FrameWidth(gMenuBut1, 40), 1);
    struct Part {
      int id;
      ShapeHandle shape;
      int frame;
    };
    // The order sets both the left-to-right layout and the indices used for the named pointers
    // below.
    const Part parts[] = {{5000 + n, screen, 505},   {2000 + n, screen, 525},
                          {3000 + n, screen, 530},   {4000 + n, screen, 535},
                          {6000 + n, gMenuBut3, 10}, {7000 + n, gMenuBut3, 15}};
    ButtonRec* buttons[6] = {};
    for (int i = 0; i < 6; ++i) {
      buttons[i] =
          AddShapeButton(&gScreenMenu, parts[i].id, x, y, parts[i].shape, parts[i].frame, 0);
      x += FrameWidth(parts[i].shape, parts[i].frame);
    }
    ButtonRec* bombard = buttons[1];
    ButtonRec* smoke = buttons[2];
    ButtonRec* cancel = buttons[3];
    ButtonRec* shift = buttons[4];
    ButtonRec* cluster = buttons[5];
    SetButtonHelp(static_cast<std::int16_t>(5000 + n), "Show data for %.15s", u.Name);
    SetButtonHelp(static_cast<std::int16_t>(2000 + n), "%s%d> %.15s bombard the target hex",
                  letters, u.FormationPlace, u.Name);
    SetButtonHelp(static_cast<std::int16_t>(3000 + n), "%s%d> %.15s fire smoke at the target hex",
                  letters, u.FormationPlace, u.Name);
    SetButtonHelp(static_cast<std::int16_t>(4000 + n),
                  "%s%d> %.15s Cancel bombard or smoke mission", letters, u.FormationPlace, u.Name);
    SetButtonHelp(static_cast<std::int16_t>(6000 + n),
                  n == shift_unit ? "%s%d> %.15s press to cancel shift fire mission"
                                  : "%s%d> %.15s press to shift the fire mission",
                  letters, u.FormationPlace, u.Name);
    SetButtonHelp(static_cast<std::int16_t>(7000 + n),
                  "%s%d> %.15s Bombard target hex with Cluster munitions", letters,
                  u.FormationPlace, u.Name);
    // Inactive states go first so that a mission already assigned can still show its button
    // pressed afterwards.
    if (gMissionBombardOk[n] == 0) SetState(bombard, kInactive);
    if (gMissionSmokeOk[n] == 0) SetState(smoke, kInactive);
    if (gMissionClusterOk[n] == 0) SetState(cluster, kInactive);
    bool marked = true;
    int figure = u.MissionCounter;
    if (u.Target == 1002) {
      SetState(smoke, kPressed);
    } else if (u.Target == 1001) {
      SetState(bombard, kPressed);
    } else if (u.Target == 1006) {
      SetState(cluster, kPressed);
    } else {
      marked = false;
      // Without a mission there is no running counter, so the row shows the delay an order to this
      // unit would bring.
      figure = GetArtilleryResponseDelay(static_cast<std::int16_t>(n), unit, 0);
      if (!IsOneOf(u.UnitClass, {44, 62, 215, 223, 253}) && OutOfReach(u, n, tx, ty)) {
        marked = true;
        SetState(cancel, kPressed);
        SetButtonHelp(static_cast<std::int16_t>(4000 + n), "%.15s Can not target this hex", u.Name);
      }
    }
    // PrintAt takes no pane argument, so the current pane is switched for the figure and then
    // restored.
    const std::int32_t saved_pane = gCurPane;
    gCurPane = gScreenMenu.pane;
    // The digit after the point counts sixths, not tenths: 20 prints as 3.2.
    PrintAt(17 + (x - 14), 33 + rows * h, "%d.%d", figure / 6, figure % 6);
    gCurPane = saved_pane;
    // Must follow the button states above, which read these flags.
    if (marked) ClearFlags(n);
    if (n == shift_unit) SetState(shift, kPressed);
    ++rows;
  }
  if (more) {
    // Placed one row lower than the first page button, so both fit on a middle page.
    AddShapeTextButton(&gScreenMenu, 8001, 14, 30 + (rows + 1) * h, gMenuBut1, 40, "Next page");
    SetButtonHelp(8001, "Show the next page of units");
  }
  if (first != 0) {
    AddShapeTextButton(&gScreenMenu, 8000, 14, 30 + rows * h, gMenuBut1, 40, "First page");
    SetButtonHelp(8000, "Show the first page of units");
  }
  if (show_zones != 0) AddAirZoneButtons();
  return static_cast<std::int16_t>(rows);
}
