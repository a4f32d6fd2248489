// The undo ring, the user snapshot, the selection with its clipboard, and damage removal, on a
// generated map.
#include <gtest/gtest.h>

#include "game/data/globals.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/shell/map_view.hpp"
#include "mapeditor/map_state.hpp"
#include "mapeditor/selection.hpp"
#include "tests/mapeditor/editor_fixture.hpp"

namespace {

using editor_fixture::EditorTest;
using editor_fixture::FirstDifference;
using editor_fixture::Snapshot;

// Both fixtures add nothing to EditorTest; the two names just group the tests by subject.
class UndoRingTest : public EditorTest {};
class ClipboardTest : public EditorTest {};

// A change of the map that any plane comparison sees.
void Mark(int value) {
  // The two planes are marked at different hexes, so a restore that brings back one plane but not
  // the other still shows.
  gTerrain[10][10] = static_cast<std::int16_t>(value);
  gBlock[11][11].GroundHeight = static_cast<std::int16_t>(value);
}

// Three pushes fill slots 0 to 2 with 100, 101 and 102; the 999 written afterwards is in no slot,
// so the first undo discards it.
TEST_F(UndoRingTest, UndoStepsBackAndWrapsToTheNewestRedoSkipsEmptySlots) {
  for (int i = 0; i < 3; ++i) {
    Mark(100 + i);
    PushUndoState();
  }
  Mark(999);
  ASSERT_EQ(gUndoRing.ReadIndex, 3);
  // The read index starts at 3 and steps to 2, 1 and 0. The fourth undo has nothing below slot 0
  // and goes to the newest filled slot, 2, instead of the empty slot 11.
  for (int expected : {102, 101, 100, 102}) {
    UndoMapEdit();
    EXPECT_EQ(gTerrain[10][10], expected);
  }
  EXPECT_EQ(gUndoRing.ReadIndex, 2);
  RedoMapEdit();  // from slot 2 over the empty slots 3..11 to slot 0
  EXPECT_EQ(gUndoRing.ReadIndex, 0);
  EXPECT_EQ(gTerrain[10][10], 100);
  EXPECT_EQ(gUndoRing.WriteIndex, 3);
}

// Twelve pushes fill slots 0 to 11 with 0 to 11. The thirteenth writes 12 over slot 0 and leaves
// the write index at 1.
TEST_F(UndoRingTest, ThirteenthPushOverwritesSlotZeroAndRedoWrapsFromEleven) {
  for (int i = 0; i < 13; ++i) {
    Mark(i);
    PushUndoState();
  }
  EXPECT_EQ(gUndoRing.WriteIndex, 1);
  EXPECT_EQ(gUndoRing.Slot[0].Terrain[10][10], 12);
  // Setting the index by hand puts redo just before the ring's end: the first step reads slot 11,
  // the second wraps to slot 0, which now holds the newest state.
  gUndoRing.ReadIndex = 10;
  RedoMapEdit();
  EXPECT_EQ(gTerrain[10][10], 11);
  RedoMapEdit();
  EXPECT_EQ(gTerrain[10][10], 12);
}

TEST_F(UndoRingTest, RestoringACopyOfAnotherSizeTakesItsSizeAndResetsTheBorder) {
  PushUndoState();  // 60 x 50
  gMaxX = 100;
  gMaxY = 80;
  // Column 59 is the last one of a map 60 wide but lies well inside one 100 wide, so the value
  // written here must not outlast the return to the smaller size.
  gTerrain[59][20] = 4242;  // the old right border is inside the bigger map
  UndoMapEdit();
  EXPECT_EQ(gMaxX, 60);
  EXPECT_EQ(gMaxY, 50);
  EXPECT_NE(gTerrain[59][20], 4242);
}

TEST_F(UndoRingTest, UndoKeepsSmokeMinesAndLabelsAndClearsShading) {
  PushUndoState();
  // These values are set after the push, so slot 0 holds older ones; finding them unchanged after
  // the undo proves that it leaves these planes alone.
  gSmoke[5][5] = 77;
  gMine[5][5] = 3;
  gWire[6][6] = 1;
  gMapText[1][0] = 'A';
  gBlock[7][7].Shade = 1;
  // Shading is planted in the stored copy itself, so a restore that carried it over without
  // clearing would leave 1 on hex 8,8.
  gUndoRing.Slot[0].Block[8][8].Shade = 1;
  UndoMapEdit();
  EXPECT_EQ(gSmoke[5][5], 77);
  EXPECT_EQ(gMine[5][5], 3);
  EXPECT_EQ(gWire[6][6], 1);
  EXPECT_EQ(gMapText[1][0], 'A');
  EXPECT_EQ(int{gBlock[8][8].Shade}, 0);
}

TEST_F(UndoRingTest, SnapshotRestoresTheSameMapEveryTimeAndASecondSaveReplacesIt) {
  RestoreUserSnapshot();  // none taken: nothing happens
  EXPECT_EQ(gSnapshotTaken, 0);
  Mark(1);
  SaveUserSnapshot();
  Mark(2);
  SaveUserSnapshot();
  // Taken while the map still holds the second mark, this copy is the yardstick for both restores.
  // The second restore shows that restoring does not use up the saved state.
  const MapStateRec& saved = Snapshot(0);
  Mark(3);
  RestoreUserSnapshot();
  EXPECT_EQ(FirstDifference(saved), "");
  Mark(4);
  RestoreUserSnapshot();
  EXPECT_EQ(FirstDifference(saved), "");
  EXPECT_EQ(gTerrain[10][10], 2);
}

// The selection calls take their hex from the map cursor, so the cursor has to move before each of
// them. Both corners belong to the rectangle, and they may be given in either order.
void MarkRectangle(int x0, int y0, int x1, int y1) {
  gMapCursorX = static_cast<std::int16_t>(x0);
  gMapCursorY = static_cast<std::int16_t>(y0);
  SetSelectionAnchor();
  gMapCursorX = static_cast<std::int16_t>(x1);
  gMapCursorY = static_cast<std::int16_t>(y1);
  SetSelectionCorner();
}

// A single hex gets shaded but does not count as a zone, so the copy returns 0 and the paste
// buffer stays invalid.
TEST_F(ClipboardTest, OneHexIsNoZoneAndCopiesNothing) {
  MarkRectangle(12, 12, 12, 12);
  EXPECT_EQ(int{gBlock[12][12].Shade}, 1);
  EXPECT_EQ(gSelection.ZoneMarked, 0);
  EXPECT_EQ(CopySelection(0), 0);
  EXPECT_EQ(gPasteBuffer.Valid, 0);
}

// The rectangle is drawn from its larger corner to its smaller one. After the copy the anchor is
// the smaller corner, 14,9; the size is 20 - 14 + 1 = 7 by 15 - 9 + 1 = 7, and OddY is 1 because
// row 9 is odd.
TEST_F(ClipboardTest, ASelectionMadeEitherWayCopiesTheSameHexes) {
  MarkRectangle(20, 15, 14, 9);
  ASSERT_EQ(CopySelection(0), 1);
  EXPECT_EQ(gSelection.AnchorX, 14);
  EXPECT_EQ(gSelection.AnchorY, 9);
  EXPECT_EQ(gPasteBuffer.Copy.Width, 7);
  EXPECT_EQ(gPasteBuffer.Copy.Height, 7);
  EXPECT_EQ(gPasteBuffer.OddY, 1);
  for (int x = 14; x <= 20; ++x) {
    for (int y = 9; y <= 15; ++y) {
      ASSERT_EQ(gPasteBuffer.Copy.Terrain[x - 14][y - 9], gTerrain[x][y]);
      ASSERT_EQ(gPasteBuffer.Copy.TerId[x - 14][y - 9], gTerId[x][y]);
    }
  }
}

// A copy's first row has to land on a row of the same parity. When the target row differs in
// parity, the paste moves one row down: a copy from row 7 aimed at 10 lands on 11, while one aimed
// at 9 stays there.
TEST_F(ClipboardTest, PasteKeepsRowParity) {
  struct Case {
    int firstRow, target, expected;
  };
  for (const Case c : {Case{7, 10, 11}, Case{7, 9, 9}, Case{8, 9, 10}, Case{8, 20, 20}}) {
    ResetSelection();
    MarkRectangle(5, c.firstRow, 7, c.firstRow + 2);
    ASSERT_EQ(CopySelection(0), 1);
    gTerrain[5][c.firstRow] = 31000;  // marks the copy's first hex after copying
    // PasteAt takes its hexes from the buffer, so this marker turns up in column 30 at the row
    // where the copy's first row really landed.
    gPasteBuffer.Copy.Terrain[0][0] = 31000;
    ASSERT_EQ(PasteAt(30, static_cast<std::int16_t>(c.target)), 1);
    EXPECT_EQ(gTerrain[30][c.expected], 31000) << c.firstRow << " -> " << c.target;
  }
}

// The copy starts on even row 10 and the target rows 20, 48 and 0 are even too, so no parity shift
// disturbs the expected rectangles. At 58,48 on the 60 x 50 map just two columns and two rows are
// left of the 3 x 4 block.
TEST_F(ClipboardTest, PasteChangesExactlyTheBlockAndClipsAtTheMapEdges) {
  MarkRectangle(10, 10, 12, 13);  // 3 columns, 4 rows
  ASSERT_EQ(CopySelection(0), 1);
  for (int bx = 0; bx < 3; ++bx) {
    for (int by = 0; by < 4; ++by) gPasteBuffer.Copy.Terrain[bx][by] = 30000;
  }
  struct Target {
    int x, y, columns, rows;
  };
  for (const Target t : {Target{30, 20, 3, 4}, Target{58, 48, 2, 2}, Target{0, 0, 3, 4}}) {
    // The reference copy is taken anew before each paste, so the count of changed hexes outside
    // the block belongs to that paste alone.
    const MapStateRec& before = Snapshot(1);
    ASSERT_EQ(PasteAt(static_cast<std::int16_t>(t.x), static_cast<std::int16_t>(t.y)), 1);
    int changed = 0;
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) {
        const bool inside = x >= t.x && x < t.x + t.columns && y >= t.y && y < t.y + t.rows;
        // The border is reset after the paste; check the graphics inside it.
        if (x == 0 || y == 0 || x == gMaxX - 1 || y == gMaxY - 1) continue;
        if (inside) {
          EXPECT_EQ(gTerrain[x][y], 30000) << x << "," << y;
        } else if (gTerrain[x][y] != before.Terrain[x][y]) {
          ++changed;
        }
      }
    }
    EXPECT_EQ(changed, 0) << "paste at " << t.x << "," << t.y;
  }
}

TEST_F(ClipboardTest, CutLeavesBaseTerrainAndTheBufferHoldsTheHexesAsTheyWere) {
  gRoad[21][21] = 700;
  gBlock[21][21].HexFlags = hexflag::kStone;
  // The cut alters the map, so the terrain it should have saved must be captured beforehand.
  const MapStateRec& before = Snapshot(1);
  MarkRectangle(20, 20, 23, 22);
  ASSERT_EQ(CopySelection(1), 1);
  for (int x = 20; x <= 23; ++x) {
    for (int y = 20; y <= 22; ++y) {
      EXPECT_EQ(gTerId[x][y], gGroundGroup);
      EXPECT_EQ(gRoad[x][y], -1);
      EXPECT_EQ(gRiver[x][y], -1);
      EXPECT_EQ(std::uint32_t{gBlock[x][y].HexFlags & hexflag::kBuilding}, 0u);
      EXPECT_EQ(gPasteBuffer.Copy.Terrain[x - 20][y - 20], before.Terrain[x][y]);
    }
  }
  // Buffer positions count from the selection's smaller corner, so map hex 21,21 is entry 1,1. The
  // road is gone from the map but kept here.
  EXPECT_EQ(gPasteBuffer.Copy.Road[1][1], 700);
}

// Object 1500 stands inside the copied area and object 1501 inside the target, which covers 30,20
// to 32,22. An X of -1 means not on the map: the buffer carries no object, the original stays at
// 11,11, and the one under the paste is removed.
TEST_F(ClipboardTest, MapObjectsAreNotCopiedAndDamageOnThePasteTargetIsTakenOff) {
  gLoc[1500] = LocRec{};
  gLoc[1500].X = 11;
  gLoc[1500].Y = 11;
  gLoc[1501] = LocRec{};
  gLoc[1501].X = 31;
  gLoc[1501].Y = 21;
  gLoc[1501].Sprite = 1450;
  gBlock[31][21].HexFlags |= 0x1000 | 0x2000;
  MarkRectangle(10, 10, 12, 12);
  ASSERT_EQ(CopySelection(0), 1);
  EXPECT_EQ(int{gPasteBuffer.Copy.Loc[1500].X}, -1);
  ASSERT_EQ(PasteAt(30, 20), 1);
  EXPECT_EQ(int{gLoc[1500].X}, 11);
  EXPECT_EQ(int{gLoc[1501].X}, -1);
}

// The slot number decides what is removed: 5 and 1000 share a hex, yet just 1000 goes. Slot 2500
// is already off the map, and its stack count still returns to 1. Without an object on the hex,
// flag 0x1000 stays while 0x2000 is cleared.
TEST_F(ClipboardTest, DamageRemovalKeepsUnitsAndRoughWithoutADamageObject) {
  gLoc[5].X = 10;
  gLoc[5].Y = 10;
  gLoc[1000].X = 10;
  gLoc[1000].Y = 10;
  gLoc[2500].X = -1;
  gLoc[2500].StackCount = 4;
  gBlock[15][15].HexFlags |= 0x1000;
  gBlock[16][16].HexFlags |= 0x2000;
  RemoveAllDamageFromMap();
  EXPECT_EQ(int{gLoc[5].X}, 10);
  EXPECT_EQ(int{gLoc[1000].X}, -1);
  EXPECT_EQ(int{gLoc[2500].StackCount}, 1);
  EXPECT_NE(std::uint32_t{gBlock[15][15].HexFlags & 0x1000}, 0u);
  EXPECT_EQ(std::uint32_t{gBlock[16][16].HexFlags & 0x2000}, 0u);
}

// With 100 columns and 160 rows, row 159 is valid although it exceeds the width, so a row checked
// against gMaxX would be refused here.
TEST_F(ClipboardTest, ResetAndDamageWorkUpToTheLastRowOfANarrowTallMap) {
  gMaxX = 100;
  gMaxY = 160;
  gBlock[50][159].HexFlags = 0x2000;
  gBlock[50][159].GroundHeight = 5;
  // The call returns 0 and still clears the flag, so its result does not tell whether the hex
  // changed.
  EXPECT_EQ(RemoveDamageAtHex(50, 159), 0);
  EXPECT_EQ(std::uint32_t{gBlock[50][159].HexFlags & 0x2000}, 0u);
  ResetHexToBaseTerrain(50, 159);
  EXPECT_EQ(int{gBlock[50][159].GroundHeight}, 0);
  // Row 160 is the first one past the map, yet the array has room for it, so a missing bounds
  // check would show as a changed height.
  gBlock[50][160].GroundHeight = 5;
  ResetHexToBaseTerrain(50, 160);  // off the map
  EXPECT_EQ(int{gBlock[50][160].GroundHeight}, 5);
}

}  // namespace
