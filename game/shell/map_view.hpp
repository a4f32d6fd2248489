// The map view shared by the map screens: which part of the hex map the map pane shows, at which
// zoom level, the transforms between hexes, view offsets and pane pixels, picking a hex and a unit
// under the mouse, scrolling, centring and the map cursor.
//
// Hexes are pointy-topped in horizontal rows; rows with an odd y are shifted right by half a hex.
// A view offset (dx, dy) is a hex relative to the view origin; pixel positions are relative to the
// map pane.
#pragma once

#include <cstdint>

inline constexpr int kZoomLevels = 6;
inline constexpr int kDefaultZoomLevel = 4;  // pictures at their stored size

// One row of the zoom table: the hex outline as six segments (x0, y0, x1, y1) from the hex's
// top-left corner, and the scale and scroll step of the level.
struct ZoomRow {
  std::uint8_t outline[24];
  std::int32_t scale;  // 16.16
  std::int16_t scrollStep;
};
extern const ZoomRow kZoomTable[kZoomLevels];

// The bytes of the current level's outline the geometry reads: column step (byte 0), byte 1,
// byte 2, row step (byte 3), odd-row shift (byte 6) and byte 8.
int ZoomByte(int index);
int HexColumnStep();  // w
int HexRowStep();
int HexRowShift();

extern std::int16_t gMapPane;
extern std::int16_t gViewColumns;
extern std::int16_t gViewRows;
extern std::int16_t gViewOriginX;
extern std::int16_t gViewOriginY;
extern std::int16_t gZoomLevel;
extern std::int32_t gZoomScale;
extern std::int16_t gScrollStep;
extern std::int16_t gMapCursorX;
extern std::int16_t gMapCursorY;
extern std::int16_t gMapCursorSprite;  // terrain sprite: set x 250 + frame
extern std::uint8_t gMapCursorHidden;
extern std::uint8_t gMapViewSide;  // the side a recentring redraw shows
extern std::int16_t gActiveSide;
// The unit picked at the map cursor, -1 none. Loading, unloading and a climbing helicopter set it
// to -1 so that it is looked up again.
extern std::int16_t gCursorUnit;
extern std::int16_t gOverviewWindowX;
extern std::int16_t gOverviewWindowY;
// The last pick on the map: hex and height percentage (-1 at start).
extern std::int16_t gLastPickX;
extern std::int16_t gLastPickY;
extern std::int16_t gLastPickPart;

// Levels 0..3 and 5 take their row, anything else level 4; level 5 on a 640-wide screen is 4.
void SetZoomLevel(int level);
void FitViewportToPane(int area);
void FitViewportToSize(int width, int height);

// The hex at a view offset; both -1 when it lies off the map.
void ViewOffsetToHex(int dx, int dy, int* x, int* y);
void HexOffsetToScreen(int dx, int dy, int* px, int* py);
void HexOffsetToScreenCentre(int dx, int dy, int* px, int* py);
// The hex at a view offset and, when it is on the map, its pixel position; false off the map.
bool ViewCellAt(int dx, int dy, int* x, int* y, int* px, int* py);
// The hex under a screen point of a pane area; part is the height percentage inside the hex.
bool ScreenPointToHex(int area, int sx, int sy, int* x, int* y, int* part);

void ClampViewport();
bool ScrollMap(int dx, int dy);
bool ScrollMapFromInput();
void CentreMapOn(int x, int y, int present, int side);
void KeepCursorInView();
void KeepCursorWellInView();
void KeepHexInView(int x, int y);
void ClampHexToMap(int* x, int* y);
void StepMapCursor(int direction, int redraw, int recentre, int steps);

bool PickHexAtLeftClick();
bool PickHexAtRightClick(int side);

void ResetMapView();
// Copies the design rectangles of panes 0..5 and the overview box into gPaneRect.
void InitCursorsAndLayout();

// Puts every variable above back to its start value (tests).
void ResetMapViewState();
