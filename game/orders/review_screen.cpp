// The REVIEW map screen: after a battle the whole map and every unit can be inspected.
#include <cctype>

#include "game/data/button_help.hpp"
#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/small_unit_routines.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/encyclopaedia.hpp"
#include "game/forces/unit_panel.hpp"
#include "game/forces/unit_sheets.hpp"
#include "game/orders/unit_info_screen.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hex_path.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/help_screens.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/screen_present.hpp"
#include "platform/clock/clock.hpp"
#include "platform/sal/sal.hpp"

namespace {

constexpr int kPrefHexSide = 4;
// Both ranges are inclusive and cover 1000 map objects each, so loops over them must use <=.
constexpr int kMarkerFirst = 2221, kMarkerLast = 3220;
constexpr int kMinefieldFirst = 5221, kMinefieldLast = 6220;
constexpr int kMaxZoom = 5;

// A unit of -1 means none is selected, and code that indexes by it tests for that first. Setting
// `leave` ends the screen loop after the current pass.
struct ReviewState {
  int unit = -1;
  int side = 0;
  bool leave = false;
};

// An out-of-range number is ignored, so a search that finds nothing keeps the current unit. An
// owner other than 1 counts as side 0.
void Select(ReviewState& s, int unit) {
  if (unit < 0 || unit >= kMaxUnits) return;
  s.unit = unit;
  s.side = gLoc[unit].Owner == 1 ? 1 : 0;
  gSelectedFormation = gUnit[unit].FormationIndex;
}

// The side comes from gActiveSide, which the screen loop copies from the state at the start of
// each pass.
void CentreOnCursor() {
  CentreMapOn(gMapCursorX, gMapCursorY, 0, gActiveSide);
}

void DrawReview(const ReviewState& s) {
  OpenMenu(&gScreenMenu);
  ClearMouseClicks();
  UseScreenShapeFile("newbut.shp");
  // The layout has to be computed before the pane rectangles are read further down.
  ComputeScreenLayout(0);
  if (gScreenWidth == 640) {
    DrawActionMenuFrame(kPaneScreen, 12, 0);
  } else {
    gfx8::Fill(gPane[kPaneScreen], 0);
  }
  StartPaletteCycling();
  RedrawMap(0, s.side);
  SetMainTextPane(gLayoutRect[kPaneTopLine][0], gLayoutRect[kPaneTopLine][1],
                  gLayoutRect[kPaneTopLine][2], gLayoutRect[kPaneTopLine][3]);
  if (s.unit >= 0) DrawUnitPanel(s.unit);
  DrawTurnStatusLine();
  gCurPane = kPaneSide;
  gTextBackground = -1;
  gLeftMargin = 1;
  gMinButtonWidth = 94;
  InitMenu(&gScreenMenu, 4, 7, 0, "");
  SetFont(gFontV1);
  PrintAt(25, 3, "REVIEW");
  SetFont(gFont1);
  const ShapeHandle sheet = CurrentScreenShape();
  struct Button {
    int id, x, y, frame;
    char key;
    const char* help;
  };
  // The ids must match the cases in RunAction and be above 1, because the loop takes 0 and 1 as no
  // button. The hex side entry depends on a preference, so the table is built anew on each redraw.
  // A key of 0 gives the button no shortcut.
  const Button buttons[] = {
      {9, 36, 235, 300, '+', "Zoom In"},
      {10, 68, 235, 305, '-', "Zoom Out"},
      {21, 68, 305, 440, 'q', "exit viewing the map"},
      {4, 4, 270, 310, 'c', "Clear Dark and Smoke Hexes\n"},
      {199, 4, 340, 700, '?', "Goto the Help Screen"},
      {215, 4, 305, gPref[kPrefHexSide] == 1 ? 550 : 555, 0,
       gPref[kPrefHexSide] == 1 ? "Visible Hex Sides are ON - Press to Change"
                                : "Visible Hex Sides are OFF - Press to Change"},
      {3, 4, 235, 290, 'v', "Show Area Visable to Current Unit\n"},
      {7, 4, 55, 200, 'n', "Go to the Next Unit\n"},
      {11, 36, 55, 210, 'p', "Go to the Previous Unit\n"},
      {6, 68, 55, 455, 'f', "Find the Current Unit on the Map\n"},
      {401, 68, 270, 635, 0, "Go to the Weapons Encyclopaedia"},
  };
  for (const Button& b : buttons) {
    AddShapeButton(&gScreenMenu, b.id, b.x, b.y, sheet, b.frame, b.key);
    SetButtonHelp(static_cast<std::int16_t>(b.id), "%s", b.help);
  }
  AddShapeTextButtonKey(&gScreenMenu, 197, 25, 380, gMenuBut1, 20, 'x', "%s", "Preferences");
  SetButtonHelp(197, "Go to the preferences menu");
  DrawOverviewMap(s.side, 0);
  UpdateScreenWith(kPaneScreen);
}

// Actions mostly just change state; the loop redraws the whole screen after each one.
void RunAction(ReviewState& s, int id) {
  switch (id) {
    case 9:
      // Zoom stays within 0 to 5. The view is centred on the cursor even when the limit stops the
      // change.
      if (gZoomLevel < kMaxZoom) SetZoomLevel(gZoomLevel + 1);
      CentreOnCursor();
      break;
    case 10:
      if (gZoomLevel > 0) SetZoomLevel(gZoomLevel - 1);
      CentreOnCursor();
      break;
    case 21:
      gCurPane = kPaneSide;
      s.leave = true;
      break;
    case 4:
      gShowSmoke = gShowSmoke != 0 ? 0 : 1;
      ClearHexShading();
      break;
    case 197:
      RunPreferencesScreen(true, false);
      break;
    case 199:
      // Palette cycling is stopped while the help screen has the display and started again
      // afterwards.
      StopPaletteCycling();
      ShowHelp(3);
      StartPaletteCycling();
      break;
    case 215:
      // This flips between 0 and 1 and relies on the preference holding one of those two values.
      gPref[kPrefHexSide] = static_cast<std::int16_t>(1 - gPref[kPrefHexSide]);
      break;
    case 3:
      // Despite the button's wording, this darkens hexes outside the front arc as well as those
      // out of sight.
      if (s.unit >= 0) ShadeHexesOutsideArc(s.unit);
      break;
    case 7:
      Select(s, GetNextActiveUnit(s.unit, 1));
      ClearHexShading();
      break;
    case 11:
      if (s.unit >= 0) Select(s, SelectPreviousUnit(s.unit));
      ClearHexShading();
      break;
    case 6:
      if (s.unit >= 0) {
        CentreViewOnUnit(s.unit);
        gSelectedFormation = gUnit[s.unit].FormationIndex;
        ClearHexShading();
      }
      break;
    case 401:
      RunEncyclopaedia();
      break;
    default:
      break;
  }
}

// Clicks on the map: a left pick selects the unit on the hex, a right pick on the current unit's
// hex shows its information screen. True when something was picked.
bool PickOnMap(ReviewState& s) {
  // A left pick wins: the right button is looked at only when there was no left pick.
  const bool left = PickHexAtLeftClick();
  const bool right = !left && PickHexAtRightClick(s.side);
  if (!left && !right) return false;
  // The occupancy map is rebuilt for the current side before the unit on the hex is looked up.
  BuildOccupancyMap(static_cast<std::int16_t>(s.side));
  const int onHex = FindUnitAtHex(gLastPickX, gLastPickY);
  // An empty hex or a right pick drops the cursor unit, while a left pick on another unit sets it
  // below. A left pick on the unit already selected leaves it alone.
  if (onHex < 0 || right) gCursorUnit = -1;
  if (left && onHex >= 0 && onHex != s.unit) {
    Select(s, onHex);
    gCursorUnit = static_cast<std::int16_t>(onHex);
  }
  if (right && s.unit >= 0 && gLoc[s.unit].X == gLastPickX && gLoc[s.unit].Y == gLastPickY) {
    s.side = gLoc[s.unit].Owner == 1 ? 1 : 0;
    ShowUnitInfoScreen(s.unit);
  }
  return true;
}

}  // namespace

void RunReviewScreen() {
  // The turn is kept here because the screen runs with it one lower, for example 11 instead of 12,
  // and the last line puts it back. The test for 0 stops the unsigned byte from wrapping to 255.
  const std::uint8_t turn = gScenario.CurrentTurn;
  if (gScenario.CurrentTurn > 0) --gScenario.CurrentTurn;
  BuildOccupancyMap(0);
  RefreshUnitFlagMarkers();
  ClearMenuList();
  ClearButtonHelp();
  UpdateVictoryHexMarkers(false, false);
  gShowAllObjects = 0;
  // Units, markers and minefields of both sides are revealed. Their flags are not put back on
  // leaving.
  for (int o = 0; o < kMaxUnits; ++o) gLoc[o].Hidden = 0;
  for (int o = kMarkerFirst; o <= kMarkerLast; ++o) gLoc[o].Hidden = 0;
  for (int o = kMinefieldFirst; o <= kMinefieldLast; ++o) gLoc[o].Hidden = 0;

  gCurPane = kPaneScreen;
  gTextBackground = -1;
  ReviewState s;
  int first = FindFirstUnitOfSide(0);
  // The first choice is a unit of side 0. If there is none, or it is routed or worse, the search
  // moves on to the next.
  if (first < 0 || first >= kMaxUnits || gUnit[first].Status >= kStatusRouted) {
    first = SelectNextUnit(first, 0, true);
  }
  // A carried unit is replaced by its carrier, so the screen opens on the carrier.
  if (first >= 0 && first < kMaxUnits && gUnit[first].CarriedBy >= 0 &&
      gUnit[first].CarriedBy < kMaxUnits) {
    first = gUnit[first].CarriedBy;
  }
  // When no unit was found the state keeps -1 and the map cursor stays where it was.
  if (first >= 0 && first < kMaxUnits) {
    s.unit = first;
    gMapCursorX = gLoc[first].X;
    gMapCursorY = gLoc[first].Y;
  }
  ComputeScreenLayout(0);
  DefineLayoutPanes();
  gfx8::Fill(gPane[kPaneScreen], 0);
  CentreOnCursor();

  bool redraw = true;
  while (!s.leave) {
    sal::SalPumpStep();
    sal::SalIdle(5);
    // Selecting a unit can change the side, so the global is brought into line on each pass before
    // anything is drawn or centred.
    gActiveSide = static_cast<std::int16_t>(s.side);
    if (redraw) {
      DrawReview(s);
      redraw = false;
    }
    const int id = PollMenuInput(1);
    // Once the window is gone the pass stops here, but the clean-up after the loop still runs and
    // restores the turn.
    if (!sal::SalIsUp()) break;
    if (id <= 1 && HandleOverviewClick(s.side, 0)) {
      // The click is used up so that the rest of the pass does not take it for a pick on the map.
      gMouseButtons[0] = 0;
      DrawOverviewMap(s.side, 0);
      CentreOnCursor();
      redraw = true;
    }
    UpdateHoverHelp(15, 1);
    if (id > 1) {
      RunAction(s, id);
      redraw = true;
      ClearMouseClicks();
    } else if (std::tolower(gLastKey) == ' ') {
      gLastKey = 0;
      if (s.unit >= 0) {
        s.side = gLoc[s.unit].Owner == 1 ? 1 : 0;
        ShowUnitInfoScreen(s.unit);
      }
      redraw = true;
    } else if (!ScrollMapFromInput() && PickOnMap(s)) {
      redraw = true;
      ClearMouseClicks();
    }
    PresentScreen();
  }
  ClearMouseClicks();
  ClearHexShading();
  CloseMenu(&gScreenMenu);
  ClearMenuList();
  StopPaletteCycling();
  gScenario.CurrentTurn = turn;
}
