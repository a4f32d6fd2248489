/*
 * Runs the load order for one unit. A unit that already carries passengers unloads them at once;
 * otherwise a side panel and the map stay up until the player cancels, mounts the formation by
 * button, or clicks a unit that can be paired with this one. The loop redraws only when a flag
 * asks for it, and the unit returned is the carrier chosen, or the unit itself when nothing was
 * loaded. Rules on distance apply only in battle, not at set-up.
 */
#include "game/shell/load_unit_screen.hpp"

#include <algorithm>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/auxiliaries.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/unit_messages.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

enum LoadButton {
  kZoomIn = 2,
  kZoomOut = 3,
  kCentre = 4,
  kCancel = 5,
  kMountHex = 6,
  kMountPlatoon = 7,
};

constexpr int kClassLandingBarge = 41;
constexpr int kClassAssaultBoat = 42;

// The comparison is strict, so a unit whose status is exactly kStatusPinned may still load; only
// higher values are turned away as fleeing.
bool Worse(int unit, int status) {
  return gUnit[unit].Status > status;
}

// In battle (past the set-up turn) and outside the view that shows both sides.
bool BattleView() {
  return gScenario.CurrentTurn > 0 && gShowAllObjects == 0;
}

bool IsBoat(int unit) {
  const int cls = gUnit[unit].UnitClass;
  return cls == kClassLandingBarge || cls == kClassAssaultBoat;
}

// Builds the side panel and its help, then the map and overview, and presents them together. It is
// called again after each zoom, scroll or failed click, so it sets up the menu from the start.
void DrawLoadScreen(int unit) {
  ComputeScreenLayout(0);
  gCurPane = kPaneSide;
  gfx8::Fill(gPane[kPaneSide], 0);
  InitMenu(&gScreenMenu, 4, 4, 0, "Load Unit");
  // One button a line down the side panel.
  static constexpr struct {
    int id;
    const char* caption;
  } kButtons[] = {{kZoomIn, "Zoom In"}, {kZoomOut, "Zoom Out"},   {kCentre, "Centre"},
                  {kCancel, "Cancel"},  {kMountHex, "Mount Hex"}, {kMountPlatoon, "Mount All"}};
  int y = 28;
  for (const auto& button : kButtons) {
    AddMenuTextAt(button.id, 6, y, &gScreenMenu, "%s", button.caption);
    y += 20;
  }
  SetButtonHelp(kZoomIn, "Zoom the Map");
  SetButtonHelp(kZoomOut, "Unzoom the Map");
  SetButtonHelp(kCentre, "Centre on the unit");
  SetButtonHelp(kCancel, "Cancel Load Order");
  SetButtonHelp(kMountHex, "Mount up all units into platoon transport(s) - ONLY for this hex");
  SetButtonHelp(kMountPlatoon, "Mount up ALL units into platoon transport(s) - ENTIRE platoon");
  OpenMenu(&gScreenMenu);
  gCurPane = kPaneMap;
  RedrawMap(0, gActiveSide);
  DrawOverviewMap(gActiveSide, 0);
  PresentScreen();
  (void)unit;
}

// Mounts the whole platoon of the unit: in battle each member boards on its own hex; at set-up
// (or in the view of both sides) the formation mounts as a whole and the unit's outermost carrier
// is the one chosen. Returns the carrier chosen, or the unit.
int MountPlatoon(int unit) {
  const UnitRec& u = gUnit[unit];
  if (BattleView()) {
    // A negative answer means no carrier was found, and the unit itself is returned in its place.
    const int carrier = MountFormationInHex(u.Side, u.FormationIndex, -1, -1);
    return carrier >= 0 ? carrier : unit;
  }
  MountFormationIntoTransports(u.Side, u.FormationIndex, 0);
  const int outer = FindOutermostCarrier(unit);
  return outer >= 0 ? outer : unit;
}

// A click on unit w: loads the pair or says why not. Returns the carrier, or -1 when nothing was
// loaded.
int TryLoad(int unit, int w) {
  const UnitRec& u = gUnit[unit];
  const UnitRec& o = gUnit[w];
  // The cheap refusals come first, and each shows its own message; LoadUnitOnto is reached only
  // when all of them pass.
  if (w == unit) {
    ShowUnitMessage(unit, "<<<CANNOT LOAD SELF>>>");
    return -1;
  }
  if (o.Side != u.Side) {
    ShowUnitMessage(unit, "<<<WRONG PLAYER>>>");
    return -1;
  }
  if (BattleView() && o.AuxStatus == 2) {
    ShowAuxiliaryNotice(1);
    return -1;
  }
  if (BattleView()) {
    const bool same_hex = gLoc[w].X == gLoc[unit].X && gLoc[w].Y == gLoc[unit].Y;
    const bool near = HexDistance(gLoc[w].X, gLoc[w].Y, gLoc[unit].X, gLoc[unit].Y) <= 1;
    // Boats may load across one hex side: a squad next to a landing barge passes at distance 1,
    // while a squad next to a truck is refused.
    if (!same_hex && !((IsBoat(unit) || IsBoat(w)) && near)) {
      ShowUnitMessage(unit, "<<< %.15s IS TOO FAR AWAY>>>", o.Name);
      return -1;
    }
  }
  if (Worse(w, kStatusPinned)) {
    ShowUnitMessage(unit, "<<< %.15s IS FLEEING>>>", o.Name);
    return -1;
  }
  // The one with the larger capacity carries; the clicked unit on a tie.
  const bool unit_carries = u.CarryCapacity > o.CarryCapacity;
  const int carrier = unit_carries ? unit : w;
  const int passenger = unit_carries ? w : unit;
  // A result of 0 or more is handed back as the carrier; the negative codes pick the message
  // below.
  const int result = LoadUnitOnto(carrier, passenger);
  if (result >= 0) return result;
  switch (result) {
    case -2:
      ShowUnitMessage(unit, "<<< %.15s IS TOO HEAVY>>>", gUnit[passenger].Name);
      break;
    case -5:
      ShowUnitMessage(unit, "<<<YOU CANNOT LOAD TROOPS HERE>>>");
      break;
    case -6:
      ShowUnitMessage(unit, "<<<ONE VEHICLE ALREADY LOADED>>>");
      break;
    default:
      ShowUnitMessage(unit, "<<< %.15s NOT LOADED>>>", gUnit[passenger].Name);
      break;
  }
  return -1;
}

}  // namespace

// A unit number out of range or a fleeing unit comes straight back unchanged, without opening the
// screen.
int RunLoadUnitScreen(int unit) {
  if (unit < 0 || unit >= kMaxUnits || unit >= gUnitCount) return unit;
  UnitRec& u = gUnit[unit];
  if (Worse(unit, kStatusPinned)) {
    ShowUnitMessage(unit, "<<< %.15s IS FLEEING>>>", u.Name);
    return unit;
  }
  // With passengers aboard the order means unload, and the load panel never opens.
  if (u.FirstPassenger >= 0) {
    const int result = UnloadPassengers(unit, true, 0, 0, -1);
    if (result == -2) ShowUnitMessage(unit, "<<< %.15s CANNOT UNLOAD HERE>>>", u.Name);
    if (result == -3) ShowUnitMessage(unit, "<<<YOU CANNOT UNLOAD HERE>>>");
    // This can be a negative code such as -2 or -3, so the caller may not use it as a unit index
    // unchecked.
    return result;
  }
  int chosen = unit;
  bool redraw = true;
  for (;;) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    if (redraw) {
      DrawLoadScreen(unit);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(0, 0);
    if (!sal::SalIsUp() || id == kCancel || id == kEscapeButtonId) break;
    if (id == kZoomIn || id == kZoomOut) {
      // The zoom is held within 0 to 5, so Zoom In at level 5 stays there; the viewport is clamped
      // after it because the visible area has changed.
      SetZoomLevel(std::clamp(gZoomLevel + (id == kZoomIn ? 1 : -1), 0, 5));
      ClampViewport();
      redraw = true;
      continue;
    }
    if (id == kCentre) {
      CentreMapOn(gLoc[unit].X, gLoc[unit].Y, 0, gActiveSide);
      redraw = true;
      continue;
    }
    if (id == kMountHex) {
      const int carrier = MountFormationInHex(u.Side, u.FormationIndex, gLoc[unit].X, gLoc[unit].Y);
      // The screen closes even when nothing mounted; chosen then still holds the unit.
      if (carrier >= 0) chosen = carrier;
      break;
    }
    if (id == kMountPlatoon) {
      chosen = MountPlatoon(unit);
      break;
    }
    if (ScrollMapFromInput()) {
      redraw = true;
      continue;
    }
    if (HandleOverviewClick(gActiveSide, 0)) {
      redraw = true;
      continue;
    }
    if (PickHexAtLeftClick()) {
      // Read straight after the pick; the range check covers a hex without a unit.
      const int w = gCursorUnit;
      if (w >= 0 && w < gUnitCount) {
        const int carrier = TryLoad(unit, w);
        if (carrier >= 0) {
          chosen = carrier;
          break;
        }
      }
      // A refused load does not end the order: the screen is drawn afresh and the player may click
      // another unit.
      redraw = true;
      continue;
    }
    PresentScreen();
  }
  CloseMenu(&gScreenMenu);
  ClearButtonHelp();
  RedrawMap(1, gActiveSide);
  return chosen;
}
