// The WAY-POINTS screen: the player sets a formation's route of movement way-points on the map.
#include "game/orders/waypoints.hpp"

#include <algorithm>
#include <cctype>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/forces/screen_kit.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

constexpr int kPoints = 125;

bool ValidFormation(int f) {
  return f >= 0 && f < kMaxForms;
}

bool ValidPoint(WayPoint p) {
  // The outermost ring of hexes is excluded: on a map 100 wide X may be 1 to 98. A cleared point
  // of -1, -1 fails as well, which is how empty entries are recognised.
  return p.X > 0 && p.X < gMaxX - 1 && p.Y > 0 && p.Y < gMaxY - 1;
}

// The HQ unit, or its carrier when it rides: the route starts on that unit's hex. -1 when the
// formation has no HQ unit.
int RouteUnit(int f) {
  const int hq = gForm[f].FormationHq;
  if (hq < 0 || hq >= kMaxUnits) return -1;
  // A carried HQ has no hex of its own: its carrier's (unit 0 included) is taken.
  const int carrier = gUnit[hq].CarriedBy;
  return carrier >= 0 && carrier < kMaxUnits ? carrier : hq;
}

void RouteStart(int f, int* x, int* y) {
  const int unit = RouteUnit(f);
  *x = unit >= 0 ? gLoc[unit].X : -1;
  *y = unit >= 0 ? gLoc[unit].Y : -1;
}

void DrawRoute(int f, int colour) {
  int px = 0, py = 0;
  RouteStart(f, &px, &py);
  // The start may lie on the map's edge, unlike a way-point. If it is off the map, the first valid
  // point merely begins the line and nothing is drawn to it.
  const bool start_on_map = px >= 0 && px < gMaxX && py >= 0 && py < gMaxY;
  bool have_previous = start_on_map;
  for (int i = 0; i < kPoints; ++i) {
    const WayPoint p = gWay[f].Point[i];
    // Empty entries are stepped over, so the points on either side of a gap are joined directly.
    if (!ValidPoint(p)) continue;
    if (have_previous) DrawHexLineInColour(px, py, p.X, p.Y, colour);
    px = p.X;
    py = p.Y;
    have_previous = true;
  }
}

int NextIndex(int f) {
  int last = -1;
  for (int i = 0; i < kPoints; ++i) {
    if (ValidPoint(gWay[f].Point[i])) last = i;
  }
  // The next point goes after the last valid one, and gaps before it are not filled. Points 0 to 2
  // give 3 and an empty route gives 0; with entry 124 taken the result stays 124, so a further
  // point replaces the last.
  return std::min(last + 1, kPoints - 1);
}

// `count` is the index at which the next point is stored, as NextIndex gives it. `last_x` and
// `last_y` are the hex from which the guide line to the cursor starts.
struct WaypointScreen {
  int f = 0;
  int count = 0;
  int last_x = 0, last_y = 0;
  int side = 0;
};

void Redraw(WaypointScreen& s) {
  ComputeScreenLayout(0);
  gCurPane = kPaneSide;
  if (gPane[kPaneSide] != nullptr) gfx8::Fill(gPane[kPaneSide], 0);
  gLeftMargin = 4;
  InitMenu(&gScreenMenu, 4, 1, -1, "   WAY-POINTS");
  // The button ids 2, 3, 7, 9 and 10 are the cases of the switch in RunWaypointScreen, so the two
  // must change together.
  AddPanelButton(2, 4, 20, 300, '+', "+", "Zoom the Map\n");
  AddPanelButton(3, 36, 20, 305, '-', "-", "Unzoom the Map\n");
  AddPanelButton(9, 68, 20, 40, 'c', "Clr", "Clear All Way-Points\n");
  AddPanelButton(7, 4, 50, 455, 'f', "HQ", "Go to the Formation HQ Unit\n");
  AddPanelButton(10, 36, 50, 440, 'q', "Quit", "Return to the HQ Menu\n");
  OpenMenu(&gScreenMenu);
  DrawOverviewMap(gActiveSide, 1);
  if (gPane[kPaneMessage] != nullptr) gfx8::Fill(gPane[kPaneMessage], 0);
  gTextBackground = -1;
  DrawTurnStatusLine();
  gCurPane = kPaneMessage;
  SetInk(13);
  // The player counts from 1, so index 0 is announced as way-point 1.
  PrintAt(14, 14, "MOVE CURSOR TO WAY-POINT %d", s.count + 1);
  SetInk(10);
  gCurPane = kPaneScreen;
  UpdateScreen();
}

void GuideLine(const WaypointScreen& s) {
  // Called after DrawFormationWaypoints, which centres the map and redraws the routes; the guide
  // line goes on top of that picture.
  DrawHexLine(s.last_x, s.last_y, gMapCursorX, gMapCursorY);
  gCurPane = kPaneMap;
  UpdateScreen();
}

void GoToHq(WaypointScreen& s) {
  const int unit = RouteUnit(s.f);
  // This moves the map cursor as well as the view, and callers read the HQ's hex back from the
  // cursor. Without an HQ unit the cursor stays where it is.
  if (unit >= 0) CentreViewOnUnit(unit);
}

}  // namespace

std::int16_t DrawFormationWaypoints(int x, int y, int formation) {
  if (!ValidFormation(formation)) return 0;
  CentreMapOn(x, y, 1, gMapViewSide);
  const int colour = gScenario.TerrainSeason == 1 ? 9 : 1;
  const int side = gForm[formation].FormationSide;
  for (int i = 0; i < kMaxForms; ++i) {
    if (gForm[i].FormationInUse != 0 && gForm[i].FormationSide == side) DrawRoute(i, colour);
  }
  // The formation's own route was already drawn in the common colour with the rest of its side, so
  // it comes last to lie on top in colour 14.
  DrawRoute(formation, 14);
  gCurPane = kPaneMap;
  UpdateScreen();
  return static_cast<std::int16_t>(NextIndex(formation));
}

void RunWaypointScreen(int formation) {
  if (!ValidFormation(formation)) return;
  WaypointScreen s;
  s.f = formation;
  ComputeScreenLayout(0);
  ClearHexShading();
  CloseMenu(&gScreenMenu);
  int sx = 0, sy = 0;
  RouteStart(formation, &sx, &sy);
  s.count = DrawFormationWaypoints(sx, sy, formation);
  s.last_x = sx;
  s.last_y = sy;
  // The view opens on the HQ's hex and moves to the latest way-point if there is one. With three
  // points set count is 3, and Point[2] becomes the start of the guide line.
  if (s.count > 0 && ValidPoint(gWay[formation].Point[s.count - 1])) {
    const WayPoint p = gWay[formation].Point[s.count - 1];
    DrawFormationWaypoints(p.X, p.Y, formation);
    s.last_x = p.X;
    s.last_y = p.Y;
  }
  gMapCursorX = static_cast<std::int16_t>(s.last_x);
  gMapCursorY = static_cast<std::int16_t>(s.last_y);
  s.side = gActiveSide;
  ClearButtonHelp();
  const std::int16_t margin = gLeftMargin;
  bool redraw = true;
  bool leave = false;
  while (!leave) {
    if (!NextScreenPass()) break;
    // Set afresh on each pass, since Enter clears it for the pass in which it is pressed.
    bool click_pick = true;
    if (redraw) {
      Redraw(s);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    UpdateHoverHelp(15, 1);
    switch (id) {
      case 2:
      case 3:
        // The zoom level is kept within 0 to 5; at either end the button just redraws the screen.
        if (id == 2 && gZoomLevel < 5) SetZoomLevel(gZoomLevel + 1);
        if (id == 3 && gZoomLevel > 0) SetZoomLevel(gZoomLevel - 1);
        s.count = DrawFormationWaypoints(gMapCursorX, gMapCursorY, s.f);
        CentreMapOn(gMapCursorX, gMapCursorY, 1, s.side);
        redraw = true;
        break;
      case 9:
        // Points of -1, -1 fail ValidPoint, so the route counts as empty and the next point goes
        // to index 0, matching the count set below.
        for (int i = 0; i < kPoints; ++i) gWay[s.f].Point[i] = WayPoint{-1, -1};
        GoToHq(s);
        s.last_x = gMapCursorX;
        s.last_y = gMapCursorY;
        s.count = 0;
        redraw = true;
        break;
      case 7:
        GoToHq(s);
        s.count = DrawFormationWaypoints(gMapCursorX, gMapCursorY, s.f);
        if (s.count > 0) {
          s.last_x = gWay[s.f].Point[s.count - 1].X;
          s.last_y = gWay[s.f].Point[s.count - 1].Y;
        }
        redraw = true;
        break;
      case 10:
      case kEscapeButtonId:
        leave = true;
        break;
      default:
        break;
    }
    if (id == -1 && gLastKey != 0) {
      const int key = std::tolower(gLastKey);
      // The key is used up here, or the next pass would act on it again.
      gLastKey = 0;
      static const char kSteps[6] = {'6', '3', '1', '4', '7', '9'};
      // The key's place in the list is the direction number given to StepMapCursor: '6' is 0, '3'
      // is 1, and so on to '9' at 5. The keys '8' and '2' are not in it and move the cursor by one
      // row below.
      const char* step = std::find(std::begin(kSteps), std::end(kSteps), key);
      if (step != std::end(kSteps)) {
        StepMapCursor(static_cast<int>(step - kSteps), 0, 0, 1);
        s.count = DrawFormationWaypoints(gMapCursorX, gMapCursorY, s.f);
        GuideLine(s);
        redraw = true;
      } else if (key == '8' || key == '2') {
        if (key == '8' && gMapCursorY > 0) --gMapCursorY;
        if (key == '2' && gMapCursorY < gMaxY - 1) ++gMapCursorY;
        DrawFormationWaypoints(gMapCursorX, gMapCursorY, s.f);
        GuideLine(s);
        redraw = true;
      } else if (key == 'i' || key == 'm' || key == 'j' || key == 'k') {
        int x = gMapCursorX, y = gMapCursorY;
        // These keys jump ten hexes and stop at the edge. From row 14 'i' goes to 4 and from row 9
        // to 0; on a map 60 high 'm' goes from row 49 or 50 to 59.
        if (key == 'i') y = y > 9 ? y - 10 : 0;
        if (key == 'm') y = y < gMaxY - 10 ? y + 10 : gMaxY - 1;
        if (key == 'j') x = x > 9 ? x - 10 : 0;
        if (key == 'k') x = x < gMaxX - 10 ? x + 10 : gMaxX - 1;
        gMapCursorX = static_cast<std::int16_t>(x);
        gMapCursorY = static_cast<std::int16_t>(y);
        s.count = DrawFormationWaypoints(gMapCursorX, gMapCursorY, s.f);
        redraw = true;
      } else if (key == 13) {
        // Enter acts as a left click on the cursor's own hex: with click_pick off, the test below
        // reads the button state and does not look for a hex under the mouse.
        gMouseButtons[0] = 1;
        click_pick = false;
      }
    }
    if (id == -1 && !redraw && ScrollMapFromInput()) {
      // After a scroll the cursor goes to the middle of the view: with origin 10 and 20 columns it
      // lands on column 20.
      gMapCursorX = static_cast<std::int16_t>(gViewOriginX + gViewColumns / 2);
      gMapCursorY = static_cast<std::int16_t>(gViewOriginY + gViewRows / 2);
      ClampViewport();
      s.count = DrawFormationWaypoints(gMapCursorX, gMapCursorY, s.f);
      redraw = true;
    }
    if (!leave && HandleOverviewClick(gActiveSide, 1)) {
      // The click has been spent on the overview map and must not set a way-point too.
      gMouseButtons[0] = 0;
      redraw = true;
      DrawOverviewMap(gActiveSide, 1);
      s.count = DrawFormationWaypoints(gMapCursorX, gMapCursorY, s.f);
    }
    // A point is set only in a pass where nothing else has asked for a redraw, so a click never
    // lands on a map that has just moved.
    if (!leave && !redraw) {
      const bool picked = click_pick ? PickHexAtLeftClick() : gMouseButtons[0] != 0;
      if (picked) {
        ClearMouseClicks();
        const int x = gMapCursorX, y = gMapCursorY;
        // The same limits as ValidPoint, so a stored point is one that DrawRoute and NextIndex
        // will accept. A click on the border ring is used up without storing anything.
        if (x > 0 && x < gMaxX - 1 && y > 0 && y < gMaxY - 1) {
          gWay[s.f].Point[s.count].X = static_cast<std::int16_t>(x);
          gWay[s.f].Point[s.count].Y = static_cast<std::int16_t>(y);
          s.count = DrawFormationWaypoints(x, y, s.f);
          s.last_x = x;
          s.last_y = y;
        }
        redraw = true;
      }
    }
    PresentScreen();
  }
  // Redraw sets the margin to 4. The exit caused by NextScreenPass comes through here too, so the
  // margin is restored in either case.
  gLeftMargin = margin;
  CloseMenu(&gScreenMenu);
  ClearMouseClicks();
  ClearHexShading();
  gTextBackground = -1;
}
