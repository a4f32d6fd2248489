/*
 * Holds the state of the map window and converts between hexes, view offsets and pane pixels. The
 * zoom level selects a row of kZoomTable, the pane rectangle divided by that row's steps gives the
 * visible columns and rows, and the origin says which hex is at the top left. Scrolling, centring
 * and cursor following change the origin, pass it through ClampViewport and, except for scrolling,
 * redraw. Mouse picks run the conversion backwards and then choose a unit in the hex. Pane
 * rectangles must be filled before a zoom level is set, because setting it refits the view.
 */
#include "game/shell/map_view.hpp"

#include <algorithm>
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/terrain_kinds.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/sound_effects.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"

// Each row: the six outline segments, the scale and the scroll step.
const ZoomRow kZoomTable[kZoomLevels] = {
    {{11, 3, 11, 7, 11, 7, 6, 10, 5, 10, 0, 7, 0, 7, 0, 3, 0, 3, 5, 0, 6, 0, 11, 3}, 15000, 16},
    {{23, 5, 23, 18, 23, 18, 12, 23, 11, 23, 0, 18, 0, 18, 0, 5, 0, 5, 11, 0, 12, 0, 23, 5},
     30000,
     8},
    {{35, 8, 35, 27, 35, 27, 18, 35, 17, 35, 0, 27, 0, 27, 0, 8, 0, 8, 17, 0, 18, 0, 35, 8},
     45000,
     4},
    {{47, 11, 47, 36, 47, 36, 24, 47, 23, 47, 0, 36, 0, 36, 0, 11, 0, 11, 23, 0, 24, 0, 47, 11},
     60000,
     2},
    {{52, 13, 52, 44, 52, 44, 26, 56, 26, 56, 0, 44, 0, 44, 0, 13, 0, 13, 26, 0, 26, 0, 52, 13},
     65536,
     2},
    {{78, 20, 78, 66, 78, 66, 39, 84, 39, 84, 0, 66, 0, 66, 0, 20, 0, 20, 39, 0, 39, 0, 78, 20},
     98304,
     2},
};

std::int16_t gMapPane = 0;
std::int16_t gViewColumns = 0;
std::int16_t gViewRows = 0;
// Map hex at the view's top left corner; view offsets dx, dy count from here.
std::int16_t gViewOriginX = 0;
std::int16_t gViewOriginY = 0;
std::int16_t gZoomLevel = kDefaultZoomLevel;
// Copied from the zoom row. Row 4 has 65536 with a 52 pixel column step; row 5 has 1.5 times both,
// 98304 and 78.
std::int32_t gZoomScale = 65536;
std::int16_t gScrollStep = 2;
std::int16_t gMapCursorX = 1;
std::int16_t gMapCursorY = 1;
// Stays -1 until ResetMapView works out the sprite from the first terrain kind.
std::int16_t gMapCursorSprite = -1;
std::uint8_t gMapCursorHidden = 0;
std::uint8_t gMapViewSide = 0;
std::int16_t gActiveSide = 0;
std::int16_t gCursorUnit = -1;
std::int16_t gOverviewWindowX = 0;
std::int16_t gOverviewWindowY = 0;
// Hex and height of the last pick. A click that repeats all three keeps gCursorUnit instead of
// searching afresh.
std::int16_t gLastPickX = -1;
std::int16_t gLastPickY = -1;
std::int16_t gLastPickPart = -1;

namespace {

// Every table lookup by zoom goes through this fallback, so a bad gZoomLevel cannot index outside
// kZoomTable.
int ZoomRowIndex() {
  return (gZoomLevel >= 0 && gZoomLevel < kZoomLevels) ? gZoomLevel : kDefaultZoomLevel;
}

// Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536.
std::int16_t Short(int v) {
  return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

bool OnMap(int x, int y) {
  return x >= 0 && x < gMaxX && y >= 0 && y < gMaxY;
}

// Inside a pane rectangle, right and bottom exclusive.
bool InsideRect(int x0, int y0, int x1, int y1, int x, int y) {
  return x >= x0 && x < x1 && y >= y0 && y < y1;
}

bool UnitStandsOn(int unit, int x, int y) {
  const LocRec& loc = gLoc[unit];
  return loc.X == x && loc.Y == y && gUnit[unit].InPlay != 0;
}

// The left pick's filter: not hidden or the active side's own, and not while Shift keeps the
// current selection.
bool LeftPickSees(int unit) {
  const LocRec& loc = gLoc[unit];
  if (loc.Hidden != 0 && loc.Owner != gActiveSide) return false;
  // With Shift held no unit passes the filter, so a pick at a new spot leaves gCursorUnit at -1.
  return !IsShiftHeld();
}

// Side -1 sees everything; any other side sees its own units and those not hidden.
bool RightPickSees(int unit, int side) {
  const LocRec& loc = gLoc[unit];
  return side == -1 || loc.Hidden == 0 || loc.Owner == side;
}

// The shared part of both picks; `left` chooses the filter.
bool PickHexAt(bool left, int side) {
  int x = 0, y = 0, part = 0;
  if (!ScreenPointToHex(kPaneMap, gMouseX, gMouseY, &x, &y, &part)) return false;
  gMapCursorX = Short(x);
  gMapCursorY = Short(y);
  PlayClickSound();
  const int units = std::clamp<int>(gUnitCount, 0, kMaxUnits);
  auto sees = [&](int unit) { return left ? LeftPickSees(unit) : RightPickSees(unit, side); };
  if (x != gLastPickX || y != gLastPickY || part != gLastPickPart) {
    gLastPickX = Short(x);
    gLastPickY = Short(y);
    gLastPickPart = Short(part);
    gCursorUnit = -1;
    for (int unit = 0; unit < units; ++unit) {
      if (!UnitStandsOn(unit, x, y) || !sees(unit)) continue;
      const int place = gLoc[unit].StackPlace;
      const int count = std::max<int>(gLoc[unit].StackCount, 1);
      // Units in a stack share the hex in horizontal slices. With three units, place 0 takes parts
      // 0 to 32, place 1 takes 33 to 65 and place 2 takes 66 to 99.
      if (part >= place * 100 / count && part < (place * 100 + 100) / count) {
        gCursorUnit = static_cast<std::int16_t>(unit);
        break;
      }
    }
  }
  ClearMouseClicks();
  // A hex is taller than its column step, so a part can lie outside 0 to 99 and match no slice. A
  // left pick then takes the first unit it can see on the hex; a right pick stays at -1.
  if (left && gCursorUnit == -1 && gOccupancy[x][y] > 0 && !IsOutsidePlayArea(x, y)) {
    for (int unit = 0; unit < units; ++unit) {
      if (UnitStandsOn(unit, x, y) && sees(unit)) {
        gCursorUnit = static_cast<std::int16_t>(unit);
        break;
      }
    }
  }
  return true;
}

// Moves the origin so that the hex at e, g of the view stays two hexes inside its edges.
void NudgeOriginTowards(int e, int g) {
  if (e < 2) gViewOriginX = Short(gViewOriginX - 2);
  if (g < 2) gViewOriginY = Short(gViewOriginY - 2);
  if (e > gViewColumns - 2) gViewOriginX = Short(gViewOriginX + 2);
  if (g > gViewRows - 2) gViewOriginY = Short(gViewOriginY + 2);
}

void KeepInView(int x, int y, int inset_low, int inset_high, int centre_side) {
  // With origin 10, 12 columns and insets 1 and 2, columns 11 to 19 count as inside and only nudge
  // the view; any other column recentres it.
  const bool inside = x >= gViewOriginX + inset_low &&
                      x < gViewOriginX + gViewColumns - inset_high &&
                      y >= gViewOriginY + inset_low && y < gViewOriginY + gViewRows - inset_high;
  if (inside) {
    NudgeOriginTowards(x - gViewOriginX, y - gViewOriginY);
    ClampViewport();
    RedrawMap(1, gMapViewSide);
  } else {
    CentreMapOn(x, y, 1, centre_side);
  }
}

}  // namespace

int ZoomByte(int index) {
  if (index < 0 || index >= 24) return 0;
  return kZoomTable[ZoomRowIndex()].outline[index];
}
int HexColumnStep() {
  return ZoomByte(0);
}
// Smaller than the hex's full height, because rows interlock: 44 against an outline reaching 56 in
// row 4.
int HexRowStep() {
  return ZoomByte(3);
}
int HexRowShift() {
  return ZoomByte(6);
}

// An invalid level such as -1 selects the default, as does level 5 on screens up to 640 wide. The
// refit comes last because it reads the new gZoomLevel.
void SetZoomLevel(int level) {
  if (level < 0 || level >= kZoomLevels) level = kDefaultZoomLevel;
  if (level == 5 && gScreenWidth <= 640) level = kDefaultZoomLevel;
  gZoomLevel = static_cast<std::int16_t>(level);
  gZoomScale = kZoomTable[level].scale;
  gScrollStep = kZoomTable[level].scrollStep;
  FitViewportToPane(kPaneMap);
}

void FitViewportToPane(int area) {
  if (area < 0 || area >= kPaneCount) return;
  const ScreenAreaRec& r = gPaneRect[area];
  FitViewportToSize(r.x1 - r.x0, r.y1 - r.y0);
}

// Room is kept for the sideways shift of odd rows and for the last row's lower tip, so counted
// hexes fit whole. In zoom row 4, a 640 by 480 pane gives (640 - 26) / 52 = 11 columns and (480 -
// 13) / 44 = 10 rows.
void FitViewportToSize(int width, int height) {
  gViewColumns = Short((width - ZoomByte(8)) / HexColumnStep());
  gViewRows = Short((height - ZoomByte(1)) / HexRowStep());
}

void ViewOffsetToHex(int dx, int dy, int* x, int* y) {
  *x = gViewOriginX + dx;
  *y = gViewOriginY + dy;
  if (!OnMap(*x, *y)) *x = *y = -1;
}

// The map row, not the view row, decides the shift: with origin row 3 in zoom row 4, dy 0 moves
// right by 26 pixels and dy 1 does not.
void HexOffsetToScreen(int dx, int dy, int* px, int* py) {
  *py = dy * HexRowStep();
  // The remainder keeps the dividend's sign: the row above an even origin row shifts left.
  *px = dx * HexColumnStep() + HexRowShift() * ((gViewOriginY + dy) % 2);
}

void HexOffsetToScreenCentre(int dx, int dy, int* px, int* py) {
  HexOffsetToScreen(dx, dy, px, py);
  *px += (HexColumnStep() + 1) / 2;
  *py += (ZoomByte(2) + 1) / 2;
}

// Testing x is enough, since both coordinates become -1 together. On false, px and py are left
// unwritten.
bool ViewCellAt(int dx, int dy, int* x, int* y, int* px, int* py) {
  ViewOffsetToHex(dx, dy, x, y);
  if (*x < 0) return false;
  HexOffsetToScreen(dx, dy, px, py);
  return true;
}

// Dividing by the steps gives only a rough cell, as it ignores row shift and interlocking, so the
// nearest centre among the 25 cells around it decides. The part is the height within the hex as a
// percentage of the column step: 13 pixels down at step 52 gives 25. A point outside the pane
// returns false with the outputs untouched.
bool ScreenPointToHex(int area, int sx, int sy, int* x, int* y, int* part) {
  if (area < 0 || area >= kPaneCount) return false;
  const ScreenAreaRec& r = gPaneRect[area];
  if (!InsideRect(r.x0, r.y0, r.x1, r.y1, sx, sy)) return false;
  const int px = sx - r.x0, py = sy - r.y0;
  const int w = HexColumnStep();
  const int c = w / 2;
  const int column = px / w, row = py / HexRowStep();
  int best = -1, best_x = -1, best_y = -1, best_py = 0;
  for (int dx = column - 2; dx <= column + 2; ++dx) {
    for (int dy = row - 2; dy <= row + 2; ++dy) {
      int hx = 0, hy = 0, cx = 0, cy = 0;
      if (!ViewCellAt(dx, dy, &hx, &hy, &cx, &cy)) continue;
      const int d = IntegerDistance(px, py, cx + c, cy + c);
      if (best == -1 || d < best) {
        best = d;
        best_x = hx;
        best_y = hy;
        best_py = cy;
      }
    }
  }
  if (best == -1) {
    *x = *y = -1;
    *part = 0;
    return false;
  }
  *x = best_x;
  *y = best_y;
  *part = (py - best_py) * 100 / w;
  return true;
}

// With gMaxX 50 and 11 columns, an origin of 40 is pulled back to 38. On a map smaller than the
// view the upper limit wins and the origin turns negative; ViewOffsetToHex reports the cells
// beyond the map as -1.
void ClampViewport() {
  if (gViewOriginX < 0) gViewOriginX = 0;
  if (gViewOriginX + gViewColumns >= gMaxX) gViewOriginX = Short(gMaxX - gViewColumns - 1);
  if (gViewOriginY < 0) gViewOriginY = 0;
  if (gViewOriginY + gViewRows >= gMaxY) gViewOriginY = Short(gMaxY - gViewRows - 1);
}

// Returns whether the origin changed after clamping and leaves redrawing to the caller.
bool ScrollMap(int dx, int dy) {
  const std::int16_t old_x = gViewOriginX, old_y = gViewOriginY;
  gViewOriginX = Short(gViewOriginX + dx);
  gViewOriginY = Short(gViewOriginY + dy);
  ClampViewport();
  bool moved = false;
  if (gViewOriginX != old_x || gViewOriginY != old_y) {
    // The overview window follows by the requested step, within its own limit: gMaxY 120 allows 0
    // to 40. Maps of 80 rows or fewer leave it still.
    if (dy != 0 && gMaxY > 80) {
      gOverviewWindowY = Short(std::clamp<int>(gOverviewWindowY + dy, 0, gMaxY - 80));
    }
    if (dx != 0 && gMaxX > 100) {
      gOverviewWindowX = Short(std::clamp<int>(gOverviewWindowX + dx, 0, gMaxX - 100));
    }
    moved = true;
  }
  // Runs even when nothing moved, so scrolling against the map's edge keeps the same pace.
  WaitMilliseconds(gGameSettings.scroll_speed);
  return moved;
}

bool ScrollMapFromInput() {
  if (gArrowCount[kArrowUp] > 0 || gArrowCount[kArrowDown] > 0 || gArrowCount[kArrowLeft] > 0 ||
      gArrowCount[kArrowRight] > 0) {
    // Reloads gScrollStep and the view size from the current zoom before they are used.
    SetZoomLevel(gZoomLevel);
    const int step = gScrollStep;
    bool moved = false;
    if (gArrowCount[kArrowUp] > 0) {
      moved = ScrollMap(0, -step);
    } else if (gArrowCount[kArrowDown] > 0) {
      moved = ScrollMap(0, step);
    } else if (gArrowCount[kArrowLeft] > 0) {
      moved = ScrollMap(-step, 0);
    } else {
      moved = ScrollMap(step, 0);
    }
    // All counts are dropped, so several queued presses give one step in one direction, and up is
    // tested first.
    for (std::int32_t& count : gArrowCount) count = 0;
    return moved;
  }
  const std::int32_t* box = gLayoutRect[6];
  if (InsideRect(box[0], box[1], box[2], box[3], gMouseX, gMouseY)) return false;
  SetZoomLevel(gZoomLevel);
  const int s = gGameSettings.scroll_sensitivity;
  bool moved = false;
  if (gMouseX <= s) moved = ScrollMap(-gScrollStep, 0);
  if (gMouseX >= gScreenWidth - s) moved = ScrollMap(gScrollStep, 0);
  // Vertical scrolling waits until the sideways one has no effect: in a corner the map runs
  // sideways to its edge first.
  if (!moved && gMouseY <= s) moved = ScrollMap(0, -gScrollStep);
  if (!moved && gMouseY >= gScreenHeight - s) moved = ScrollMap(0, gScrollStep);
  return moved;
}

// The overview window takes the origin after clamping, so near the map's edge the hex is not in
// the middle.
void CentreMapOn(int x, int y, int present, int side) {
  gViewOriginX = Short(x - gViewColumns / 2);
  gViewOriginY = Short(y - gViewRows / 2);
  ClampViewport();
  RedrawMap(present, side);
  gOverviewWindowX = gViewOriginX;
  gOverviewWindowY = gViewOriginY;
  DrawOverviewMap(side, present);
}

void KeepCursorInView() {
  KeepInView(gMapCursorX, gMapCursorY, 0, 0, gMapViewSide);
}

void KeepCursorWellInView() {
  KeepInView(gMapCursorX, gMapCursorY, 1, 2, gMapViewSide);
}

void KeepHexInView(int x, int y) {
  KeepInView(x, y, 1, 2, gActiveSide);
}

// The inner max keeps the upper bound from falling below 0 on an empty map, which std::clamp does
// not allow.
void ClampHexToMap(int* x, int* y) {
  *x = std::clamp<int>(*x, 0, std::max<int>(gMaxX - 1, 0));
  *y = std::clamp<int>(*y, 0, std::max<int>(gMaxY - 1, 0));
}

// A redraw takes precedence over recentring; with both flags 0 only the cursor position changes.
void StepMapCursor(int direction, int redraw, int recentre, int steps) {
  int x = gMapCursorX, y = gMapCursorY;
  StepHex(direction, steps, x, y, &x, &y);
  ClampHexToMap(&x, &y);
  gMapCursorX = Short(x);
  gMapCursorY = Short(y);
  if (redraw != 0) {
    RedrawMap(1, gActiveSide);
  } else if (recentre != 0) {
    CentreMapOn(gMapCursorX, gMapCursorY, 1, gMapViewSide);
  }
}

bool PickHexAtLeftClick() {
  if (gMouseButtons[0] == 0) return false;
  return PickHexAt(true, gActiveSide);
}

bool PickHexAtRightClick(int side) {
  if (gMouseButtons[1] == 0) return false;
  return PickHexAt(false, side);
}

void ResetMapView() {
  gViewOriginX = gViewOriginY = 0;
  gMapPane = 0;
  SetZoomLevel(-1);
  FitViewportToPane(kPaneMap);
  // Filling with 0xFF makes the signed fields read -1, which puts every map object off the map.
  std::memset(gLoc, 0xFF, sizeof gLoc);
  gMapCursorX = gMapCursorY = 1;
  gMapCursorHidden = 0;
  gMapCursorSprite = Short(gTerrainKind[0].set * 250 + 1);
}

void InitCursorsAndLayout() {
  for (int pane = 0; pane < 7; ++pane) {
    const std::int32_t* r = kDesignLayoutRect[pane];
    // The seventh design rectangle belongs to the overview pane; the first six keep their own
    // numbers.
    const int target = pane < 6 ? pane : kPaneOverview;
    gPaneRect[target] = {Short(r[0]), Short(r[1]), Short(r[2]), Short(r[3])};
  }
}

// Unlike ResetMapView, this leaves gLoc alone and does not fit the view, which has no columns or
// rows until a zoom level is set.
void ResetMapViewState() {
  gMapPane = 0;
  gViewColumns = gViewRows = 0;
  gViewOriginX = gViewOriginY = 0;
  gZoomLevel = kDefaultZoomLevel;
  gZoomScale = 65536;
  gScrollStep = 2;
  gMapCursorX = gMapCursorY = 1;
  gMapCursorSprite = -1;
  gMapCursorHidden = 0;
  gMapViewSide = 0;
  gActiveSide = 0;
  gCursorUnit = -1;
  gOverviewWindowX = gOverviewWindowY = 0;
  gLastPickX = gLastPickY = gLastPickPart = -1;
}
