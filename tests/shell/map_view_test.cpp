// The map view's geometry: viewport sizes, hex and pixel transforms, picking, scrolling and
// centring.
#include "game/shell/map_view.hpp"

#include <gtest/gtest.h>

#include "game/data/globals.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/startup.hpp"
#include "platform/clock/clock.hpp"
#include "tests/shell/toolkit_fixture.hpp"

namespace {

class MapViewTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ResetGameGlobals();
    ResetMapViewState();
    ResetMapDrawingState();
    gMaxX = 60;
    gMaxY = 40;
    clock_.SetAutoStep(1);
    gGameSettings.scroll_speed = 5;
    gGameSettings.scroll_sensitivity = 12;
  }
  void TearDown() override {
    ResetGameGlobals();
    ResetMapViewState();
    ToolkitTest::TearDown();
  }
  // Puts a unit on a hex with its stack place and count.
  static void PlaceUnit(int unit, int x, int y, int place, int count) {
    gUnit[unit].InPlay = 1;
    gLoc[unit].X = static_cast<std::int16_t>(x);
    gLoc[unit].Y = static_cast<std::int16_t>(y);
    gLoc[unit].StackPlace = static_cast<std::uint8_t>(place);
    gLoc[unit].StackCount = static_cast<std::uint8_t>(count);
    if (unit + 1 > gUnitCount) gUnitCount = static_cast<std::int16_t>(unit + 1);
  }
  // Clicks the map pane at a pixel of the pane.
  static void ClickMap(int px, int py, int button) {
    gMouseX = gPaneRect[0].x0 + px;
    gMouseY = gPaneRect[0].y0 + py;
    gMouseButtons[button] = 1;
  }
  clocks::ManualClock clock_;
  clocks::ScopedClock scoped_{&clock_};
};

TEST_F(MapViewTest, ViewportSizeFollowsTheZoomLevel) {
  // The design map area is 534 x 420 pixels.
  struct Case {
    int level, columns, rows;
  } cases[] = {{0, (534 - 5) / 11, (420 - 3) / 7},
               {1, (534 - 11) / 23, (420 - 5) / 18},
               {2, (534 - 17) / 35, (420 - 8) / 27},
               {3, (534 - 23) / 47, (420 - 11) / 36},
               {4, 9, 9},
               {-1, 9, 9},
               {6, 9, 9}};
  for (const Case& c : cases) {
    SetZoomLevel(c.level);
    EXPECT_EQ(gViewColumns, c.columns) << "level " << c.level;
    EXPECT_EQ(gViewRows, c.rows) << "level " << c.level;
  }
  // Level 5 is refused on a 640-wide screen, its scale and step with it.
  SetZoomLevel(5);
  EXPECT_EQ(gZoomLevel, 4);
  EXPECT_EQ(gZoomScale, 65536);
  SetZoomLevel(0);
  EXPECT_EQ(gZoomScale, 15000);
  EXPECT_EQ(gScrollStep, 16);
}

TEST_F(MapViewTest, OddRowsShiftRightAndTheRowAboveAnEvenOriginShiftsLeft) {
  SetZoomLevel(0);
  int px = 0, py = 0;
  gViewOriginY = 1;
  HexOffsetToScreen(0, 0, &px, &py);
  EXPECT_EQ(px, 6);
  EXPECT_EQ(py, 0);
  HexOffsetToScreen(0, 1, &px, &py);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 7);
  gViewOriginY = 0;
  HexOffsetToScreen(2, -1, &px, &py);
  EXPECT_EQ(px, 22 - 6);
  EXPECT_EQ(py, -7);
  SetZoomLevel(4);
  HexOffsetToScreenCentre(1, 1, &px, &py);
  EXPECT_EQ(px, 52 + 26 + 26);
  EXPECT_EQ(py, 44 + 26);  // the centre's y offset is half of byte 2 as well
}

TEST_F(MapViewTest, ViewOffsetsOffTheMapHaveNoHex) {
  SetZoomLevel(4);
  gViewOriginX = 58;
  int x = 0, y = 0, px = 0, py = 0;
  EXPECT_TRUE(ViewCellAt(1, 0, &x, &y, &px, &py));
  EXPECT_EQ(x, 59);
  EXPECT_FALSE(ViewCellAt(2, 0, &x, &y, &px, &py));
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  gViewOriginX = 0;
  ViewOffsetToHex(-1, 0, &x, &y);
  EXPECT_EQ(x, -1);
}

TEST_F(MapViewTest, ScreenPointsTurnIntoHexesAndHeightPercentages) {
  SetZoomLevel(4);
  gViewOriginX = 3;
  gViewOriginY = 2;
  int x = -5, y = -5, part = -5;
  // The centre of view cell (2, 1): an odd row, shifted right by 26.
  int px = 0, py = 0;
  HexOffsetToScreen(2, 1, &px, &py);
  ASSERT_TRUE(
      ScreenPointToHex(0, gPaneRect[0].x0 + px + 26, gPaneRect[0].y0 + py + 26, &x, &y, &part));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(part, 26 * 100 / 52);
  // Outside the pane nothing is touched.
  x = y = part = -5;
  EXPECT_FALSE(ScreenPointToHex(0, gPaneRect[0].x1, gPaneRect[0].y0 + 5, &x, &y, &part));
  EXPECT_EQ(x, -5);
  EXPECT_EQ(part, -5);
  // A point far beside a map narrower than the view finds no hex.
  gMaxX = 5;
  gViewOriginX = 0;
  EXPECT_FALSE(ScreenPointToHex(0, gPaneRect[0].x0 + 450, gPaneRect[0].y0 + 30, &x, &y, &part));
  EXPECT_EQ(x, -1);
  EXPECT_EQ(part, 0);
}

TEST_F(MapViewTest, ClampKeepsTheLastColumnVisibleAndCentringUsesIt) {
  SetZoomLevel(4);
  gViewOriginX = -4;
  gViewOriginY = 100;
  ClampViewport();
  EXPECT_EQ(gViewOriginX, 0);
  EXPECT_EQ(gViewOriginY, 40 - 9 - 1);
  gFrameHooksOn = 0;  // centring redraws; nothing to draw here
  CentreMapOn(59, 20, 0, 0);
  gFrameHooksOn = 1;
  EXPECT_EQ(gViewOriginX, 60 - 9 - 1);
  EXPECT_EQ(gViewOriginY, 20 - 4);
  EXPECT_EQ(gOverviewWindowX, gViewOriginX);
  // A map narrower than the view shows empty space at the left.
  gMaxX = 8;
  ClampViewport();
  EXPECT_EQ(gViewOriginX, 8 - 9 - 1);
}

TEST_F(MapViewTest, OneArrowKeyPressScrollsOnceInTheFixedOrder) {
  SetZoomLevel(4);
  gViewOriginX = 10;
  gViewOriginY = 10;
  gArrowCount[kArrowLeft] = 3;
  gArrowCount[kArrowDown] = 1;
  EXPECT_TRUE(ScrollMapFromInput());
  EXPECT_EQ(gViewOriginY, 12);  // down comes before left
  EXPECT_EQ(gViewOriginX, 10);
  for (int c : gArrowCount) EXPECT_EQ(c, 0);
  // Every scroll waits the scroll speed, moved or not.
  const std::uint32_t before = clock_.Milliseconds();
  gViewOriginY = 0;
  gArrowCount[kArrowUp] = 1;
  EXPECT_FALSE(ScrollMapFromInput());
  EXPECT_GE(clock_.Milliseconds() - before, 5u);
}

TEST_F(MapViewTest, MouseEdgeScrollingWithSensitivityZero) {
  SetZoomLevel(4);
  gGameSettings.scroll_sensitivity = 0;
  struct Case {
    int mx, my, dx, dy;
  } cases[] = {
      {0, 200, -2, 0}, {200, 0, 0, -2}, {639, 200, 0, 0}, {200, 479, 0, 0}, {200, 200, 0, 0}};
  for (const Case& c : cases) {
    gViewOriginX = 10;
    gViewOriginY = 10;
    gMouseX = c.mx;
    gMouseY = c.my;
    EXPECT_EQ(ScrollMapFromInput(), c.dx != 0 || c.dy != 0) << c.mx << "," << c.my;
    EXPECT_EQ(gViewOriginX, 10 + c.dx) << c.mx << "," << c.my;
    EXPECT_EQ(gViewOriginY, 10 + c.dy) << c.mx << "," << c.my;
  }
  // Resting on the overview box scrolls nothing, even at the screen's corner.
  gGameSettings.scroll_sensitivity = 12;
  gMouseX = 637;
  gMouseY = 478;
  EXPECT_FALSE(ScrollMapFromInput());
  EXPECT_EQ(gViewOriginX, 10);
}

TEST_F(MapViewTest, ScrollingMovesTheOverviewWindowOnLargeMaps) {
  SetZoomLevel(4);
  gMaxX = 160;
  gMaxY = 200;
  gOverviewWindowX = 59;
  gOverviewWindowY = 0;
  gViewOriginX = 40;
  gViewOriginY = 40;
  EXPECT_TRUE(ScrollMap(2, 3));
  EXPECT_EQ(gOverviewWindowX, 60);  // clamped to 160 - 100
  EXPECT_EQ(gOverviewWindowY, 3);
  // On a small map the window stays.
  gMaxX = 60;
  gMaxY = 40;
  gOverviewWindowX = gOverviewWindowY = 0;
  gViewOriginX = gViewOriginY = 5;
  EXPECT_TRUE(ScrollMap(1, 1));
  EXPECT_EQ(gOverviewWindowX, 0);
  EXPECT_EQ(gOverviewWindowY, 0);
}

TEST_F(MapViewTest, StackBandsPickTheUnitWhoseBandHoldsTheHeight) {
  SetZoomLevel(4);
  gActiveSide = 0;
  PlaceUnit(3, 2, 2, 0, 3);
  PlaceUnit(5, 2, 2, 1, 3);
  PlaceUnit(7, 2, 2, 2, 3);
  int px = 0, py = 0;
  HexOffsetToScreen(2, 2, &px, &py);
  // The height percentage is (pixels down * 100) / 52 and the bands of three are 0..32, 33..65
  // and 66..99: 17 px gives 32 (place 0), 18 px 34 (place 1), 34 px 65 (place 1), 35 px 67.
  struct Case {
    int down, unit;
  } cases[] = {{0, 3}, {17, 3}, {18, 5}, {34, 5}, {35, 7}};
  for (const Case& c : cases) {
    gLastPickX = gLastPickY = gLastPickPart = -1;
    ClickMap(px + 26, py + c.down, 0);
    ASSERT_TRUE(PickHexAtLeftClick());
    EXPECT_EQ(gCursorUnit, c.unit) << c.down;
    EXPECT_EQ(gMapCursorX, 2);
    EXPECT_EQ(gMouseButtons[0], 0);  // the click was handled
  }
  // The same hex and height again keeps the unit picked first, even when another now fits.
  gLoc[7].StackPlace = 1;
  ClickMap(px + 26, py + 35, 0);
  ASSERT_TRUE(PickHexAtLeftClick());
  EXPECT_EQ(gCursorUnit, 7);
  // Without the button nothing is picked.
  EXPECT_FALSE(PickHexAtLeftClick());
}

TEST_F(MapViewTest, PicksSkipHiddenEnemiesAndFallBackToTheFirstUnit) {
  SetZoomLevel(4);
  gActiveSide = 0;
  PlaceUnit(1, 4, 4, 0, 2);
  PlaceUnit(2, 4, 4, 1, 2);
  gLoc[1].Hidden = 1;
  gLoc[1].Owner = 1;
  gLoc[2].Owner = 0;
  int px = 0, py = 0;
  HexOffsetToScreen(4, 4, &px, &py);
  gOccupancy[4][4] = 2;
  ClickMap(px + 26, py + 2, 0);  // the hidden enemy's band
  ASSERT_TRUE(PickHexAtLeftClick());
  EXPECT_EQ(gCursorUnit, 2);  // the fall-back takes the first unit the side may see
  // The right pick of side 1 sees its own hidden unit; side -1 sees everything.
  gLastPickX = -1;
  ClickMap(px + 26, py + 2, 1);
  ASSERT_TRUE(PickHexAtRightClick(1));
  EXPECT_EQ(gCursorUnit, 1);
  gLastPickX = -1;
  ClickMap(px + 26, py + 2, 1);
  ASSERT_TRUE(PickHexAtRightClick(0));
  EXPECT_EQ(gCursorUnit, -1);  // no fall-back for the right pick
}

TEST_F(MapViewTest, ResetPutsTheViewAndObjectsBackAndSteppingClampsTheCursor) {
  gZoomLevel = 0;
  gViewOriginX = 7;
  gLoc[100].X = 5;
  ResetMapView();
  EXPECT_EQ(gZoomLevel, 4);
  EXPECT_EQ(gViewOriginX, 0);
  const std::int16_t x = gLoc[100].X, sprite = gLoc[31999].Sprite;
  EXPECT_EQ(x, -1);
  EXPECT_EQ(sprite, -1);
  EXPECT_EQ(gMapCursorX, 1);
  EXPECT_EQ(gMapCursorSprite % 250, 1);
  gFrameHooksOn = 0;
  StepMapCursor(3, 1, 0, 5);  // five hexes left from x 1
  EXPECT_EQ(gMapCursorX, 0);
  StepMapCursor(1, 1, 0, 100);
  EXPECT_EQ(gMapCursorY, 39);
  gFrameHooksOn = 1;
}

}  // namespace
