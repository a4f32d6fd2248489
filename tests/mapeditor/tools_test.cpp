// The MAP EDIT screen's terrain tools and editor commands: every tool is undone byte for byte,
// the line tools, fill area and the buttons' rules, and the undo points of the commands.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/globals.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/painters.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_view.hpp"
#include "mapeditor/edit_screen.hpp"
#include "mapeditor/map_state.hpp"
#include "mapeditor/selection.hpp"
#include "platform/sal/sal.hpp"
#include "tests/mapeditor/editor_fixture.hpp"

namespace {

using editor_fixture::EditorTest;
using editor_fixture::FirstDifference;
using editor_fixture::Snapshot;

class ToolsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    gHouseSizeMode = 1;
  }
  // A ring with no slot filled, then the screen's entry push.
  static void FreshRing() {
    ClearUndoStores();
    gUndoRing.WriteIndex = gUndoRing.ReadIndex = 0;
    PushUndoState();
  }
  static void CursorTo(int x, int y) {
    gMapCursorX = static_cast<std::int16_t>(x);
    gMapCursorY = static_cast<std::int16_t>(y);
  }
};

sal::ScriptedMessage Key(int key) {
  return {sal::kWmKeyDown, static_cast<std::uintptr_t>(key), 0};
}

// The answer to a question: the key after the steps the question's own drawing takes.
std::vector<sal::ScriptedMessage> Answer(int key) {
  return {{}, {}, {}, Key(key)};
}

// Typed text for a prompt: each key after three quiet steps (a redraw drops earlier input), then
// Enter.
std::vector<sal::ScriptedMessage> Typed(const char* text) {
  std::vector<sal::ScriptedMessage> script;
  for (const char* p = text; *p != 0; ++p) {
    script.insert(script.end(), 3, sal::ScriptedMessage{});
    script.push_back({sal::kWmChar, static_cast<std::uintptr_t>(*p), 0});
  }
  script.insert(script.end(), 3, sal::ScriptedMessage{});
  script.push_back(Key(13));
  return script;
}

// An undo restores a map without shading; a copy taken while a selection shows is compared so.
void ClearShading(MapStateRec& copy) {
  for (auto& column : copy.Block) {
    for (BlockRec& b : column) b.Shade = 0;
  }
}

// Every tool code a button of the screen makes current (map text is a typed label, tested apart).
std::vector<int> PaintTools() {
  std::vector<int> codes = {7,  8,  9,  10, 11, 12, 13, 17, 18, 19, 21, 22, 23, 24, 28, 29, 30,
                            31, 32, 33, 34, 48, 49, 50, 51, 52, 53, 57, 58, 62, 63, 64, 65, 66,
                            67, 68, 69, 73, 74, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86};
  for (int level = 36; level <= 47; ++level) codes.push_back(level);
  return codes;
}

TEST_F(ToolsTest, UndoAndRedoRestoreTheMapByteForByteAfterEveryTool) {
  int changed = 0;
  for (int code : PaintTools()) {
    for (bool right : {false, true}) {
      FreshRing();
      const MapStateRec& before = Snapshot(0);
      MapEditState s;
      s.Tool = static_cast<std::int16_t>(code);
      CursorTo(20, 21);
      right ? ApplyToolRight(s) : ApplyToolLeft(s);
      changed += FirstDifference(before).empty() ? 0 : 1;
      UndoMapEdit();
      ASSERT_EQ(FirstDifference(before), "") << "undo of tool " << code << (right ? " right" : "");
      RedoMapEdit();  // the ring's other copy, the map on entry
      ASSERT_EQ(FirstDifference(before), "") << "redo of tool " << code << (right ? " right" : "");
    }
  }
  // Nearly every tool changes the hex (a level-1 hill on level-1 ground may not).
  EXPECT_GT(changed, static_cast<int>(PaintTools().size()));
}

TEST_F(ToolsTest, LineToolsAreUndoneByteForByteAndLayTheirLayer) {
  struct Line {
    int code;
    HexLayer16* layer;
  };
  for (const Line line : {Line{14, &gRoad}, Line{15, &gPaved}, Line{16, &gRiver}, Line{55, &gRiver},
                          Line{56, &gRiver}, Line{59, &gRoad}, Line{61, &gRoad}}) {
    FreshRing();
    const MapStateRec& before = Snapshot(0);
    MapEditState s;
    RunToolButton(s, line.code < 50 ? line.code
                                    : (line.code == 55   ? 308
                                       : line.code == 56 ? 309
                                       : line.code == 59 ? 310
                                                         : 311));
    ASSERT_EQ(s.Tool, line.code);
    CursorTo(12, 10);
    ApplyToolLeft(s);
    EXPECT_EQ(int{gBlock[12][10].Shade}, 1) << line.code;
    CursorTo(24, 18);
    ApplyToolLeft(s);
    EXPECT_NE((*line.layer)[24][18], before.Road[0][0] == -2 ? 0 : -1) << line.code;
    EXPECT_NE((*line.layer)[12][10], -1) << line.code;
    EXPECT_EQ(int{gBlock[12][10].Shade}, 0) << line.code;
    EXPECT_EQ(s.LineStarted[0] + s.LineStarted[2] + s.LineStarted[5], 0);
    UndoMapEdit();
    UndoMapEdit();
    ASSERT_EQ(FirstDifference(before), "") << "line tool " << line.code;
  }
}

TEST_F(ToolsTest, RightPickWithALineToolPaintsNothingAndPushesNoUndoPoint) {
  FreshRing();
  MapEditState s;
  RunToolButton(s, 14);
  const MapStateRec& before = Snapshot(0);
  const auto write = gUndoRing.WriteIndex;
  CursorTo(20, 20);
  ApplyToolRight(s);
  EXPECT_EQ(FirstDifference(before), "");
  EXPECT_EQ(gUndoRing.WriteIndex, write);
}

TEST_F(ToolsTest, TwoPicksOnOneHexPlaceOneStreamPiece) {
  MapEditState s;
  RunToolButton(s, 16);
  CursorTo(30, 30);
  ApplyToolLeft(s);
  EXPECT_EQ(std::uint32_t{gBlock[30][30].HexFlags & hexflag::kStream}, 0u);
  EXPECT_EQ(int{gBlock[30][30].Shade}, 1);
  ApplyToolLeft(s);
  EXPECT_NE(std::uint32_t{gBlock[30][30].HexFlags & hexflag::kStream}, 0u);
  EXPECT_EQ(int{gBlock[30][30].Shade}, 0);
  EXPECT_EQ(s.LineStarted[2], 0);
}

TEST_F(ToolsTest, FillAreaPaintsTheRadiusExceptWithRoadsAndStreams) {
  for (int tool : {14, 15, 16}) {
    MapEditState s;
    s.Tool = static_cast<std::int16_t>(tool);
    const MapStateRec& before = Snapshot(0);
    const auto write = gUndoRing.WriteIndex;
    CursorTo(30, 25);
    RunToolButton(s, 111);
    EXPECT_EQ(FirstDifference(before), "") << tool;
    EXPECT_EQ(gUndoRing.WriteIndex, write) << tool;
  }
  MapEditState s;
  s.Tool = 12;  // water
  CursorTo(30, 25);
  RunToolButton(s, 111);
  int water = 0;
  for (int x = 25; x <= 35; ++x) {
    for (int y = 20; y <= 30; ++y) water += (gBlock[x][y].HexFlags & hexflag::kWater) != 0 ? 1 : 0;
  }
  EXPECT_GE(water, 19);  // the hex and two rings around it
  UndoMapEdit();
  EXPECT_EQ((gBlock[30][25].HexFlags & hexflag::kWater) != 0,
            (gUndoRing.Slot[gUndoRing.ReadIndex].Block[30][25].HexFlags & hexflag::kWater) != 0);
}

TEST_F(ToolsTest, ButtonRulesForHillsBuildingsIceAndWater) {
  MapEditState s;
  // The fifth hill button follows TopHillLevel; after 15 the cycle returns to 5.
  for (int i = 0; i < 10; ++i) RunToolButton(s, 38);
  EXPECT_EQ(s.TopHillLevel, 15);
  EXPECT_EQ(s.Tool, 47);
  RunToolButton(s, 38);
  EXPECT_EQ(s.TopHillLevel, 5);
  RunToolButton(s, 37);
  EXPECT_EQ(s.Tool, 37);
  // Special buildings: 32, 33, 34, 31, 32 ...
  gSpecialBuildingIndex = 0;
  std::vector<int> special;
  for (int i = 0; i < 5; ++i) {
    RunToolButton(s, 31);
    special.push_back(s.Tool);
  }
  EXPECT_EQ(special, (std::vector<int>{32, 33, 34, 31, 32}));
  EXPECT_EQ(gHouseSizeMode, 2);
  RunToolButton(s, 17);
  EXPECT_EQ(gHouseSizeMode, 1);
  // Thick ice only in a winter January or February without jungle.
  gScenario.TerrainSeason = 2;
  gJungle = 0;
  gScenario.BattleMonth = 12;
  s.Tool = 6;
  RunToolButton(s, 74);
  EXPECT_EQ(s.Tool, 6);
  gScenario.BattleMonth = 1;
  RunToolButton(s, 74);
  EXPECT_EQ(s.Tool, 74);
  // The water button asks for the depth: 2 is shallow, anything else deep.
  sal::SalScriptInput(Answer('2'));
  RunToolButton(s, 12);
  EXPECT_EQ(s.Tool, 86);
  sal::SalScriptInput(Answer('x'));
  RunToolButton(s, 12);
  EXPECT_EQ(s.Tool, 12);
}

TEST_F(ToolsTest, CityGridSizeIsKeptBetweenOneAndNinetyNine) {
  struct Case {
    const char* typed;
    int size;
  };
  for (const Case c : {Case{"150", 99}, Case{"0", 1}, Case{"4", 4}}) {
    sal::SalScriptInput(Typed(c.typed));
    MapEditState s;
    CursorTo(30, 25);
    s.CursorX = 30;
    s.CursorY = 25;
    RunToolButton(s, 23);
    EXPECT_EQ(s.CityGridSize, c.size) << c.typed;
    EXPECT_EQ(s.Tool, 0);
  }
}

TEST_F(ToolsTest, HexValueKeysStoreTheNumberAndEscapeLeavesTheHex) {
  MapEditState s;
  s.CursorX = 15;
  s.CursorY = 15;
  gBlock[15][15].GroundHeight = 7;
  sal::SalScriptInput(Typed("42"));
  RunDirectKey(s, '*');
  EXPECT_EQ(int{gBlock[15][15].GroundHeight}, 42);
  UndoMapEdit();
  EXPECT_EQ(int{gBlock[15][15].GroundHeight}, 7);
  sal::SalScriptInput({{}, {}, {}, Key(27)});
  RunDirectKey(s, '<');
  sal::SalScriptInput({{}, {}, {}, Key(27)});
  RunDirectKey(s, '*');
  EXPECT_EQ(int{gBlock[15][15].GroundHeight}, 7);
}

TEST_F(ToolsTest, CutCanBeUndoneAndCopyPushesNothing) {
  FreshRing();
  MapEditState s;
  CursorTo(10, 10);
  RunEditorCommand(s, 339);  // Mark
  CursorTo(14, 13);
  RunEditorCommand(s, 340);  // Set
  ASSERT_EQ(gSelection.ZoneMarked, 1);
  const auto write = gUndoRing.WriteIndex;
  RunEditorCommand(s, 342);  // COPY
  EXPECT_EQ(gUndoRing.WriteIndex, write);
  EXPECT_EQ(gCopyMade, 1);
  EXPECT_EQ(gSelection.AnchorSet, 0);
  CursorTo(10, 10);
  RunEditorCommand(s, 339);
  CursorTo(14, 13);
  RunEditorCommand(s, 340);
  MapStateRec& before = Snapshot(0);
  ClearShading(before);
  RunEditorCommand(s, 343);  // CUT
  EXPECT_NE(FirstDifference(before), "");
  UndoMapEdit();
  EXPECT_EQ(FirstDifference(before), "");
}

TEST_F(ToolsTest, ConfirmedCommandsPushTheirUndoPointOnlyAfterYes) {
  FreshRing();
  MapEditState s;
  CursorTo(10, 10);
  RunEditorCommand(s, 339);
  CursorTo(20, 20);
  RunEditorCommand(s, 340);
  MapStateRec& before = Snapshot(0);
  ClearShading(before);
  const auto write = gUndoRing.WriteIndex;
  sal::SalScriptInput(Answer('n'));
  RunEditorCommand(s, 352);  // ZAP, refused
  EXPECT_EQ(gUndoRing.WriteIndex, write);
  EXPECT_EQ(gSelection.ZoneMarked, 1);
  sal::SalScriptInput(Answer('y'));
  RunEditorCommand(s, 352);
  EXPECT_NE(gUndoRing.WriteIndex, write);
  EXPECT_EQ(gSelection.AnchorSet, 0);
  EXPECT_EQ(gTerId[15][15], gGroundGroup);
  UndoMapEdit();
  EXPECT_EQ(FirstDifference(before), "");
  // Paste: y pastes after an undo point; the buffer stays for the next paste.
  CursorTo(10, 10);
  RunEditorCommand(s, 339);
  CursorTo(12, 12);
  RunEditorCommand(s, 340);
  RunEditorCommand(s, 342);
  CursorTo(40, 30);
  const MapStateRec& beforePaste = Snapshot(1);
  sal::SalScriptInput(Answer('y'));
  RunEditorCommand(s, 349);
  EXPECT_EQ(gTerrain[40][30], gTerrain[10][10]);
  UndoMapEdit();
  EXPECT_EQ(FirstDifference(beforePaste), "");
  EXPECT_EQ(gPasteBuffer.Valid, 1);
}

TEST_F(ToolsTest, EraseAsksAndClearsTheMapBehindAnUndoPoint) {
  FreshRing();
  const MapStateRec& before = Snapshot(0);
  MapEditState s;
  sal::SalScriptInput(Answer('n'));
  RunToolButton(s, 27);
  EXPECT_EQ(FirstDifference(before), "");
  sal::SalScriptInput(Answer('y'));
  RunToolButton(s, 27);
  for (int x = 1; x < gMaxX - 1; ++x) EXPECT_EQ(gRoad[x][25], -1);
  UndoMapEdit();
  EXPECT_EQ(FirstDifference(before), "");
}

}  // namespace
