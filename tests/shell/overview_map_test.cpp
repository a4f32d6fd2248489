/*
 * Checks the overview map: the colour rule for one hex, the drawing of ground, objectives, units
 * and view rectangle, and the handling of clicks. A box pixel stands for the hex at box position
 * plus gOverviewWindowX and gOverviewWindowY, and the expected positions below follow from that
 * sum. Drawing also clamps the window, so code that reads the window after a change of map size
 * depends on a draw having run first. The tests share the game's globals, which SetUp resets and
 * then sets to a 160 x 200 map.
 */
#include "game/shell/overview_map.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "tests/shell/toolkit_fixture.hpp"

namespace {

class OverviewTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ResetGameGlobals();
    ResetMapViewState();
    gMaxX = 160;
    gMaxY = 200;
    gGameStateInitialised = 1;
    gAirMissionActive = 0;
    // Side 2 is neither player, so no side is the computer's until a test says otherwise.
    gComputerSide = 2;
    gSelectedFormation = -1;
  }
  void TearDown() override {
    gGameStateInitialised = 0;
    ToolkitTest::TearDown();
  }
  // Reads a pixel in the box's own coordinates, not in hexes.
  int Box(int x, int y) const { return gfx8::GetPixel(gPane[kPaneOverview], x, y); }
  // A unit in play on a hex.
  static void PlaceUnit(int u, int x, int y, int side, int formation, int hidden) {
    gUnit[u].InPlay = 1;
    gUnit[u].Side = static_cast<std::uint8_t>(side);
    gUnit[u].FormationIndex = static_cast<std::int16_t>(formation);
    gLoc[u].X = static_cast<std::int16_t>(x);
    gLoc[u].Y = static_cast<std::int16_t>(y);
    gLoc[u].Hidden = static_cast<std::uint8_t>(hidden);
    // The count must lie above the highest unit number placed; it grows here and never shrinks, so
    // units can be placed in any order.
    if (gUnitCount <= u) gUnitCount = static_cast<std::int16_t>(u + 1);
  }
};

// One hex and the colour expected for it. The hex position matters because some flags count on
// even hexes and not on odd ones.
struct ColourCase {
  const char* what;
  std::uint32_t flags;
  int height;
  int terrain;
  int x, y;
  int expected;
};

// Rows that set two flags show which of them wins. With 0x1000 | 0x10000 the answer is 30, while
// 0x10000 alone gives 140, so 0x1000 is decided first. Rows with a height show where a band
// starts: 119 gives 36 and 120 gives 37.
TEST_F(OverviewTest, HexColourRule) {
  const ColourCase cases[] = {
      {"open ground", 0, 0, 0, 1, 1, 18},
      {"water", 0x1, 0, 0, 1, 1, 96},
      {"water of terrain 230..245", 0x1, 0, 240, 1, 1, 100},
      {"water over height band", 0x1, 15, 0, 1, 1, 19},
      {"bit 0x2", 0x2, 0, 0, 1, 1, 34},
      {"bit 0x20000", 0x20000, 5, 0, 1, 1, 59},
      {"bit 0x400", 0x400, 9, 0, 1, 1, 212},
      {"low 0x800000", 0x800000 | 0x1000, 0, 0, 1, 1, 178},
      {"low 0x1000", 0x1000 | 0x10000, 0, 0, 1, 1, 30},
      {"low 0x10000", 0x10000, 0, 0, 1, 1, 140},
      {"0x1000 ignored when high", 0x1000, 10, 0, 1, 1, 19},
      {"height 29", 0, 29, 0, 1, 1, 21},
      {"height 119", 0, 119, 0, 1, 1, 36},
      {"height 120", 0, 120, 0, 1, 1, 37},
      {"height 130", 0, 130, 0, 1, 1, 38},
      {"height 140", 0, 140, 0, 1, 1, 147},
      {"height 150", 0, 150, 0, 1, 1, 150},
      {"bits 0x808", 0x8, 150, 0, 1, 1, 127},
      {"0x8 at height -1", 0x8, -1, 0, 1, 1, 240},
      {"0x800 at height -1", 0x800, -1, 0, 1, 1, 230},
      {"0x8 wins over 0x800 at -1", 0x808, -1, 0, 1, 1, 240},
      {"0x30", 0x20 | 0x1000000, 0, 466, 1, 1, 4},
      {"terrain 466", 0x1000000, 0, 466, 1, 1, 19},
      {"terrain 450", 0, 0, 450, 1, 1, 31},
      {"terrain 482", 0, 0, 482, 1, 1, 35},
      {"terrain 483", 0, 0, 483, 1, 1, 5},
      {"0x1000000", 0x1000000 | 0x200000, 0, 0, 1, 1, 6},
      {"0x200000", 0x200000, 0, 0, 1, 1, 191},
      {"0x400000 odd hex", 0x400000, 0, 0, 1, 2, 18},
      {"0x400000 even hex", 0x400000 | 0x30, 0, 0, 2, 2, 78},
      {"0x4000000", 0x4000000, 0, 0, 1, 1, 31},
      {"0x2000000 even", 0x2000000, 0, 0, 0, 4, 8},
      {"0x2000000 odd", 0x2000000, 0, 0, 0, 3, 18},
      {"last even mark wins", 0x2000000 | 0x40000 | 0x80000, 0, 0, 4, 0, 20},
      {"0x40000 even", 0x2000000 | 0x40000, 0, 0, 4, 0, 10},
      {"0x40000000", 0x40000000 | 0x4000000, 0, 0, 1, 1, 89},
      {"0x4 even", 0x4 | 0x40000000, 0, 0, 2, 0, 210},
      {"0x4 odd", 0x4, 0, 0, 3, 0, 18},
      {"0x8000000", 0x8000000 | 0x100000, 0, 0, 1, 1, 1},
      {"0x10000000", 0x10000000, 0, 0, 1, 1, 1},
      {"0x100000", 0x100000 | 0x40, 0, 0, 1, 1, 148},
      {"0x40", 0x40 | 0x80, 0, 0, 1, 1, 146},
      {"0x100", 0x100, 0, 0, 1, 1, 146},
      {"0x80", 0x80, 0, 0, 1, 1, 3},
      {"0x200", 0x200 | 0x4000000, 0, 0, 1, 1, 3},
  };
  for (const ColourCase& c : cases) {
    gBlock[c.x][c.y].HexFlags = c.flags;
    gBlock[c.x][c.y].GroundHeight = static_cast<std::int16_t>(c.height);
    gTerId[c.x][c.y] = static_cast<std::int16_t>(c.terrain);
    EXPECT_EQ(OverviewHexColour(c.x, c.y), c.expected) << c.what;
    // The hex is cleared after its row, since many rows use hex 1,1 and would otherwise inherit
    // the terrain or flags of the one before.
    gBlock[c.x][c.y] = BlockRec{};
    gTerId[c.x][c.y] = 0;
  }

  // Terrain 431 in a winter battle before March shows as snow, whatever the flags.
  gTerId[5][5] = 431;
  // These flags give 127 at height 0 once the month is 3, so the 9 expected for month 2 proves
  // that the snow rule is decided before them.
  gBlock[5][5].HexFlags = 0x808;
  gScenario.TerrainSeason = 2;
  gScenario.BattleMonth = 2;
  EXPECT_EQ(OverviewHexColour(5, 5), 9);
  gScenario.BattleMonth = 3;
  EXPECT_EQ(OverviewHexColour(5, 5), 127);
  // A hex off the map gives 0 instead of reading outside the arrays; with gMaxX at 160, column 160
  // is the first one outside.
  EXPECT_EQ(OverviewHexColour(-1, 0), 0);
  EXPECT_EQ(OverviewHexColour(160, 0), 0);
}

TEST_F(OverviewTest, NarrowMapSitsAtTheBoxRight) {
  gMaxX = 60;
  gMaxY = 100;
  gOverviewWindowX = 10;
  gOverviewWindowY = 50;
  gViewOriginX = 0;
  gViewOriginY = 20;
  gViewColumns = 9;
  gViewRows = 9;
  // Colour 77 is none of the expected ones, so a pixel that the draw leaves alone would show up.
  gfx8::Fill(gPane[kPaneOverview], 77);
  gOverviewStale = 1;
  DrawOverviewMap(2, 0);
  // The box is 100 wide and 80 high. A map of 60 columns gives 60 - 100 = -40, which puts it
  // against the right edge; 100 rows give 100 - 80 = 20, the lowest window position that still
  // fills the box.
  EXPECT_EQ(gOverviewWindowX, -40);
  EXPECT_EQ(gOverviewWindowY, 20);
  EXPECT_EQ(gOverviewStale, 0);
  // Columns 0..39 of the box lie left of the map; 40..99 show hexes 0..59.
  EXPECT_EQ(Box(0, 50), 0);
  EXPECT_EQ(Box(39, 50), 0);
  EXPECT_EQ(Box(40, 50), 18);
  EXPECT_EQ(Box(99, 50), 18);
  // Rows of the box below the map stay empty.
  gMaxY = 60;
  gOverviewWindowY = 5;
  DrawOverviewMap(2, 0);
  // The two directions differ on a small map: 60 rows would give 60 - 80 = -20, but y stops at 0,
  // so a short map sits at the top of the box.
  EXPECT_EQ(gOverviewWindowY, 0);
  EXPECT_EQ(Box(70, 59), 18);
  EXPECT_EQ(Box(70, 60), 0);
  // The view rectangle: corners at the view's origin and far edges, less the window.
  EXPECT_EQ(Box(40, 20), 15);
  // The view starts at hex 0,20 and is 9 by 9. With the window at -40,0 its corners fall on 40,20
  // and 40 + 9, 20 + 9 = 49,29. It is an outline: 45,25 inside it keeps the ground colour.
  EXPECT_EQ(Box(49, 29), 15);
  EXPECT_EQ(Box(45, 20), 15);
  EXPECT_EQ(Box(45, 25), 18);
}

TEST_F(OverviewTest, WindowClampsOnALargeMapAndNothingBeforeStartUp) {
  gOverviewWindowX = 90;
  gOverviewWindowY = -5;
  DrawOverviewMap(0, 0);
  // The furthest right the window can go is 160 - 100 = 60.
  EXPECT_EQ(gOverviewWindowX, 60);
  EXPECT_EQ(gOverviewWindowY, 0);

  // Before the game state is set up the draw returns at once: it neither clamps the window nor
  // touches the pane, so 90 and 77 both survive.
  gGameStateInitialised = 0;
  gOverviewWindowX = 90;
  gfx8::Fill(gPane[kPaneOverview], 77);
  DrawOverviewMap(0, 0);
  EXPECT_EQ(gOverviewWindowX, 90);
  EXPECT_EQ(Box(50, 50), 77);
}

TEST_F(OverviewTest, ObjectivesAndUnitsBySide) {
  gOverviewWindowX = 10;
  gOverviewWindowY = 10;
  gViewOriginX = 100;  // the view rectangle lies outside the box
  gPref[pref::kObjectiveFlags] = 1;
  for (int i = 0; i < 21; ++i) {
    gScenario.ObjectiveX[i] = 5;  // left of the window: outside the box
    gScenario.ObjectiveY[i] = 5;
  }
  // This objective lands at box 30 - 10, 40 - 10 = 20,30. Its mark also covers 21,31, so it is
  // larger than one pixel.
  gScenario.ObjectiveX[3] = 30;
  gScenario.ObjectiveY[3] = 40;
  PlaceUnit(0, 20, 20, 0, 1, 0);  // own
  PlaceUnit(1, 25, 20, 0, 4, 0);  // own, selected formation
  PlaceUnit(2, 30, 20, 1, 2, 0);  // enemy in sight
  PlaceUnit(3, 35, 20, 1, 2, 1);  // enemy hidden
  PlaceUnit(4, 40, 20, 0, 1, 0);  // own, destroyed
  gUnit[4].Status = 5;
  PlaceUnit(5, 45, 20, 0, 1, 0);  // not in play
  gUnit[5].InPlay = 0;
  gSelectedFormation = 4;
  DrawOverviewMap(0, 0);
  // Colours in the box: 13 an objective, 14 an own unit, 10 an own unit of the selected formation,
  // 15 an enemy in sight, 18 bare ground. A unit's pixel is its hex less 10, so unit 0 at 20,20 is
  // read at 10,10.
  EXPECT_EQ(Box(20, 30), 13);
  EXPECT_EQ(Box(21, 31), 13);
  EXPECT_EQ(Box(10, 10), 14);
  EXPECT_EQ(Box(11, 10), 18);
  EXPECT_EQ(Box(15, 10), 10);
  EXPECT_EQ(Box(16, 11), 10);
  EXPECT_EQ(Box(20, 10), 15);
  EXPECT_EQ(Box(21, 10), 15);
  EXPECT_EQ(Box(25, 10), 18);
  EXPECT_EQ(Box(30, 10), 18);
  EXPECT_EQ(Box(35, 10), 18);

  // Without objective flags, and for side 1: its own units show, side 0's hidden nothing.
  gPref[pref::kObjectiveFlags] = 0;
  gLoc[0].Hidden = 1;
  DrawOverviewMap(1, 0);
  EXPECT_EQ(Box(20, 30), 18);
  EXPECT_EQ(Box(10, 10), 18);
  // Unit 1 belongs to the selected formation but is an enemy of side 1, so it gets the enemy
  // colour 15 and not 10.
  EXPECT_EQ(Box(15, 10), 15);
  EXPECT_EQ(Box(20, 10), 14);
  // Unit 3 is hidden, yet its own side still sees it; hiding counts against the other side.
  EXPECT_EQ(Box(25, 10), 14);

  // While an air mission resolves, the computer's side sees the other side's picture.
  gAirMissionActive = 1;
  gComputerSide = 1;
  // Drawn for side 1, but with side 0's view: unit 2 turns from own (14) to enemy (15).
  DrawOverviewMap(1, 0);
  EXPECT_EQ(Box(20, 10), 15);
  EXPECT_EQ(Box(10, 10), 14);  // side 0's own hidden unit
  gAirMissionActive = 0;
}

// A click position within the box, the window before the click and the window expected after it.
struct ClickCase {
  int rx, ry;
  int startX, startY;
  int expectX, expectY;
};

// Positions up to 20 from the left or top count as an edge: 20,20 moves the window and 21,21 does
// not. A vertical move is 20 hexes, as in 30 to 50 or 30 to 10. The last row would reach 190 + 20
// = 210 and stops at gMaxY, 200.
TEST_F(OverviewTest, ClickMovesTheWindowButNeverRight) {
  const ClickCase cases[] = {
      {50, 40, 30, 30, 30, 30},    // the middle
      {99, 40, 30, 30, 30, 30},    // right edge: no sideways move
      {80, 79, 30, 30, 30, 50},    // bottom right: down only
      {90, 0, 30, 30, 30, 10},     // top right: up only
      {20, 20, 30, 30, 0, 10},     // top left corner, clamped at 0
      {21, 21, 50, 30, 50, 30},    // just inside the middle
      {0, 70, 100, 190, 60, 200},  // clamped to the map size
  };
  for (const ClickCase& c : cases) {
    gOverviewWindowX = static_cast<std::int16_t>(c.startX);
    gOverviewWindowY = static_cast<std::int16_t>(c.startY);
    MoveOverviewWindowForClick(c.rx, c.ry);
    EXPECT_EQ(gOverviewWindowX, c.expectX) << c.rx << "," << c.ry;
    EXPECT_EQ(gOverviewWindowY, c.expectY) << c.rx << "," << c.ry;
  }
}

TEST_F(OverviewTest, ClickInTheBoxSetsTheCursorAndCentresTheMap) {
  SetZoomLevel(4);
  const ScreenAreaRec box = gPaneRect[kPaneOverview];
  gOverviewWindowX = 20;
  gOverviewWindowY = 30;
  gCursorUnit = 5;
  gMouseButtons[0] = 1;
  gMouseX = box.x0 + 70;
  gMouseY = box.y0 + 40;
  ASSERT_TRUE(HandleOverviewClick(0, 1));
  // Box position plus window: 70 + 20 = 90 and 40 + 30 = 70. A new cursor hex also drops the unit
  // and the part picked before.
  EXPECT_EQ(gMapCursorX, 90);
  EXPECT_EQ(gMapCursorY, 70);
  EXPECT_EQ(gLastPickX, 90);
  EXPECT_EQ(gLastPickY, 70);
  EXPECT_EQ(gLastPickPart, -1);
  EXPECT_EQ(gCursorUnit, -1);
  EXPECT_EQ(gViewOriginX, 90 - gViewColumns / 2);
  EXPECT_EQ(gViewOriginY, 70 - gViewRows / 2);

  // Without setCursor the cursor stays; outside the box or without the button nothing happens.
  gMouseX = box.x0 + 50;
  // Setting the cursor would have given 50 + 20 = 70; it stays at 90, though the click still
  // counts as handled.
  ASSERT_TRUE(HandleOverviewClick(0, 0));
  EXPECT_EQ(gMapCursorX, 90);
  // The rectangle's x1 is exclusive, so this is the first column outside the box.
  gMouseX = box.x1;
  EXPECT_FALSE(HandleOverviewClick(0, 1));
  gMouseX = box.x0;
  gMouseButtons[0] = 0;
  EXPECT_FALSE(HandleOverviewClick(0, 1));

  // A click left of a narrow map takes the nearest hex.
  gMaxX = 60;
  // The draw has to come before the click, because it moves the window to -40. The click at 10
  // then means column 10 - 40 = -30, which is brought up to 0.
  DrawOverviewMap(0, 0);
  ASSERT_EQ(gOverviewWindowX, -40);
  gMouseButtons[0] = 1;
  gMouseX = box.x0 + 10;
  ASSERT_TRUE(HandleOverviewClick(0, 1));
  EXPECT_EQ(gMapCursorX, 0);
}

}  // namespace
