// A map painted on the MAP EDIT screen by scripted input (keys and clicks through the editor's
// window procedure), saved by the quick save, loaded back through the save container and drawn
// by the game's map view; and damaged map files, which leave the map as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "game/data/button_help.hpp"
#include "game/data/globals.hpp"
#include "game/data/save_container.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/slot_lists.hpp"
#include "mapeditor/edit_screen.hpp"
#include "mapeditor/map_state.hpp"
#include "mapeditor/selection.hpp"
#include "platform/files/files.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/sal/sal.hpp"
#include "tests/mapeditor/editor_fixture.hpp"

namespace {

using editor_fixture::EditorTest;
using editor_fixture::FirstDifference;
using editor_fixture::Snapshot;
using editor_fixture::WasPrinted;

struct Hex {
  int x, y;
};

class SessionTest : public EditorTest {
 protected:
  // Appends an action after three quiet steps (a redraw drops input that came before it).
  void Add(const std::vector<sal::ScriptedMessage>& messages) {
    script_.insert(script_.end(), 3, sal::ScriptedMessage{});
    script_.insert(script_.end(), messages.begin(), messages.end());
  }
  void Press(int key) { Add({{sal::kWmKeyDown, static_cast<std::uintptr_t>(key), 0}}); }
  void Type(char c) { Add({{sal::kWmChar, static_cast<std::uintptr_t>(c), 0}}); }
  void ClickAt(int px, int py, bool left = true) {
    const auto point = sal::PackPoint(px, py);
    Add({{sal::kWmMouseMove, 0, point},
         {left ? sal::kWmLButtonDown : sal::kWmRButtonDown, 0, point}});
  }
  // A left or right click on the centre of a hex of the map view as it stands now. The hex keeps
  // off the view's edges, where a pick would move the view under the clicks that follow.
  void Click(const Hex& hex, bool left = true) {
    const int dx = hex.x - gViewOriginX, dy = hex.y - gViewOriginY;
    ASSERT_TRUE(dx >= kViewMargin && dx < gViewColumns - kViewMargin && dy >= kViewMargin &&
                dy < gViewRows - kViewMargin)
        << hex.x << "," << hex.y << " near the edge of the view " << gViewOriginX << ","
        << gViewOriginY << " " << gViewColumns << "x" << gViewRows;
    int px = 0, py = 0;
    HexOffsetToScreenCentre(dx, dy, &px, &py);
    px += gPaneRect[kPaneMap].x0;
    py += gPaneRect[kPaneMap].y0;
    int hx = -1, hy = -1, part = 0;
    ASSERT_TRUE(ScreenPointToHex(kPaneMap, px, py, &hx, &hy, &part))
        << hex.x << "," << hex.y << " at " << px << "," << py << " pane " << gPaneRect[kPaneMap].x0
        << "," << gPaneRect[kPaneMap].y0 << "-" << gPaneRect[kPaneMap].x1 << ","
        << gPaneRect[kPaneMap].y1 << " zoom " << gZoomLevel;
    ASSERT_EQ(hx, hex.x);
    ASSERT_EQ(hy, hex.y);
    ClickAt(px, py, left);
  }
  // A click on the middle of a button of the panel as the screen laid it out.
  void ClickButton(int id) {
    const ButtonRec* b = FindButton(&gScreenMenu, id);
    ASSERT_NE(b, nullptr) << "no button " << id << " on the panel";
    const ScreenAreaRec pane = gPaneRect[gScreenMenu.pane];
    ClickAt(pane.x0 + (b->x0 + b->x1) / 2, pane.y0 + (b->y0 + b->y1) / 2);
  }
  // The hex of the view at (fx, fy) of a 24 x 24 grid laid over the part of the view that keeps
  // off its edges: the strokes follow the view as the panel's layout leaves it.
  static Hex InView(int fx, int fy) {
    auto place = [](int f, int origin, int count) {
      const int low = origin + kViewMargin, high = origin + count - kViewMargin - 1;
      return low + (f * (high - low) + 11) / 23;
    };
    return {place(fx, gViewOriginX, gViewColumns), place(fy, gViewOriginY, gViewRows)};
  }
  // Enters the screen; the clicks of the script are placed on the map view as the entry left it.
  void Enter() {
    // The mouse rests in the middle of the map: at an edge it would scroll the map.
    gMouseX = (gPaneRect[kPaneMap].x0 + gPaneRect[kPaneMap].x1) / 2;
    gMouseY = (gPaneRect[kPaneMap].y0 + gPaneRect[kPaneMap].y1) / 2;
    EnterMapEditScreen(state_);
    for (int pass = 0; pass < 3; ++pass) {
      sal::SalPumpStep();
      RunMapEditPass(state_);
    }
  }
  // Runs the screen's loop on the script so far (ESC at its end) and leaves it. When the script
  // runs out before the screen ends (an action that went astray took the ESC), the test fails
  // instead of waiting for input that never comes.
  void Run() {
    Press(27);
    sal::SalScriptInput(script_);
    script_.clear();
    bool ended = false;
    for (int quiet = 0; quiet < kQuietPasses;) {
      sal::SalPumpStep();
      if (!RunMapEditPass(state_)) {
        ended = true;
        break;
      }
      if (sal::SalScriptRemaining() == 0) ++quiet;
    }
    LeaveMapEditScreen(state_);
    EXPECT_TRUE(ended) << "the screen still ran when its input had run out";
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  }
  // Picks this near the edge of the view move it (the editor keeps the map cursor well inside).
  static constexpr int kViewMargin = 2;
  static constexpr int kQuietPasses = 50;
  MapEditState state_;
  std::vector<sal::ScriptedMessage> script_;
};

TEST_F(SessionTest, APaintedMapSavesAndLoadsBackAndTheMapViewDrawsIt) {
  SetZoomLevel(1);
  CentreMapOn(30, 25, 0, 2);
  Enter();
  // A river from the north-west down to the south, then widened to a river.
  Press('s');
  Click(InView(0, 0));
  Click(InView(5, 12));
  Click(InView(5, 12));
  Click(InView(11, 23));
  // A secondary road across it.
  Press('d');
  Click(InView(0, 20));
  Click(InView(23, 6));
  // A village of wooden and stone houses beside the road, and trees around it.
  Press('h');
  const std::vector<Hex> wooden = {InView(12, 8), InView(14, 8), InView(16, 8)};
  for (const Hex& h : wooden) Click(h);
  Press('b');
  Click(InView(13, 10));
  Click(InView(15, 10));
  Press('t');
  Click(InView(19, 13), false);
  // One stray stroke of the clear tool on a wooded hex away from the other strokes, undone by the
  // panel's Undo button.
  Hex stray{-1, -1};
  for (int fx = 19; fx <= 23 && stray.x < 0; ++fx) {
    for (int fy = 17; fy <= 23 && stray.x < 0; ++fy) {
      const Hex h = InView(fx, fy);
      if (gBlock[h.x][h.y].ObstacleHeight != 0) stray = h;
    }
  }
  ASSERT_GE(stray.x, 0) << "no wooded hex in the south-east of the view";
  const BlockRec strayBefore = gBlock[stray.x][stray.y];
  Press('c');
  Click(stray);
  ClickButton(335);
  Type('~');
  Run();

  // The stray stroke is gone, the village stands, the river and road run.
  EXPECT_EQ(int{gBlock[stray.x][stray.y].ObstacleHeight}, int{strayBefore.ObstacleHeight});
  EXPECT_EQ(std::uint32_t{gBlock[stray.x][stray.y].HexFlags}, std::uint32_t{strayBefore.HexFlags});
  int houses = 0, river = 0, road = 0;
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      houses += (gBlock[x][y].HexFlags & hexflag::kBuilding) != 0 && x >= wooden.front().x - 2 &&
                        x <= wooden.back().x + 2
                    ? 1
                    : 0;
      river += (gBlock[x][y].HexFlags & hexflag::kStream) != 0 ? 1 : 0;
      road += gRoad[x][y] != -1 ? 1 : 0;
    }
  }
  EXPECT_GE(houses, 4);
  EXPECT_GE(river, 20);
  EXPECT_GE(road, 25);
  EXPECT_TRUE(std::filesystem::exists(files::Resolve("maps/vtmap999.dat")));
  ReadMapComment(999);
  EXPECT_STREQ(gMapComment, "AUTO-SAVE MAP 999");

  // Loaded back over another map, every plane comes back byte for byte.
  MapStateRec& painted = Snapshot(0);
  GenerateMap(142, 99);
  ASSERT_NE(FirstDifference(painted), "");
  ASSERT_TRUE(LoadGameFile(3, 999, 0, &gMapLoadBlockList));
  EXPECT_EQ(FirstDifference(painted), "");

  // The game's map view draws it: a picture to look at.
  SetZoomLevel(3);
  CentreMapOn(25, 28, 0, 2);
  RedrawMap(0, 2);
  const std::filesystem::path out = MAP_PICTURES_DIR;
  std::filesystem::create_directories(out);
  std::string error;
  EXPECT_TRUE(WriteScreenPng((out / "painted_map.png").string(), &error)) << error;
  const gfx8::ClipRect clip = gfx8::PaneClip(gPane[kPaneMap]);
  std::set<int> colours;
  for (auto y = clip.top; y <= clip.bottom; y += 4) {
    for (auto x = clip.left; x <= clip.right; x += 4) colours.insert(*clip.At(x, y));
  }
  EXPECT_GT(colours.size(), 8u);
}

TEST_F(SessionTest, EscapeLeavesFromSelectionModeAndQTypedThereRunsStop) {
  Enter();
  Press('z');  // Select
  Press('q');  // Stop, not ALL
  Press('z');
  Run();
  EXPECT_EQ(gSelection.AnchorSet, 0);  // the exit resets the selection
  EXPECT_EQ(gSelection.CornerX, -1);
}

TEST_F(SessionTest, TheAutomaticSaveRunsFiveMinutesAfterEntry) {
  std::error_code ec;
  std::filesystem::remove(files::Resolve("maps/vtmap999.dat"), ec);
  // The test clock steps 1 ms a reading; a long quiet script passes five minutes.
  editor_fixture::RecordTexts(true);
  script_.assign(20, sal::ScriptedMessage{});
  Add({});
  sal::SalScriptInput(script_);
  MapEditState s;
  EnterMapEditScreen(s);
  s.LastAutoSave -= kAutoSaveMs;  // as if five minutes had passed
  RunMapEditPass(s);
  EXPECT_TRUE(WasPrinted("AUTO Saved Map to save slot 999..."));
  EXPECT_TRUE(std::filesystem::exists(files::Resolve("maps/vtmap999.dat")));
  LeaveMapEditScreen(s);
}

TEST_F(SessionTest, DamagedMapFilesLeaveTheMapAsItWas) {
  MapEditState s;
  QuickSaveMap(s);
  const std::filesystem::path file = files::Resolve("maps/vtmap999.dat");
  std::vector<char> bytes(std::filesystem::file_size(file));
  std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<long>(bytes.size()));
  GenerateMap(76, 5);
  const MapStateRec& before = Snapshot(0);
  const std::int32_t width = gMaxX;
  struct Damage {
    const char* what;
    std::size_t keep;
    std::size_t flip;  // bytes of the first block's record (id, size, packing) overwritten
    bool loads;        // a file with no blocks at all loads as nothing
  };
  for (const Damage d :
       {Damage{"cut short", bytes.size() / 2, 0, false},
        Damage{"cut in a block record", 25, 0, false}, Damage{"header only", 20, 0, true},
        Damage{"empty", 0, 0, false}, Damage{"block record changed", bytes.size(), 9, false}}) {
    std::vector<char> damaged(bytes.begin(), bytes.begin() + static_cast<long>(d.keep));
    for (std::size_t i = 20; i < 20 + d.flip && i < damaged.size(); ++i) damaged[i] = '\x7f';
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(damaged.data(), static_cast<long>(damaged.size()));
    EXPECT_EQ(LoadGameFile(3, 999, 0, &gMapLoadBlockList), d.loads) << d.what;
    EXPECT_EQ(FirstDifference(before), "") << d.what;
    EXPECT_EQ(gMaxX, width) << d.what;
  }
}

TEST_F(SessionTest, AFailedQuickSaveSaysSoAndKeepsTheMap) {
  // A folder where the map file should be: the write fails.
  const std::filesystem::path file = files::Resolve("maps/vtmap999.dat");
  std::error_code ec;
  std::filesystem::remove(file, ec);
  std::filesystem::create_directories(file / "blocked", ec);
  const MapStateRec& before = Snapshot(0);
  editor_fixture::RecordTexts(true);
  MapEditState s;
  QuickSaveMap(s);
  EXPECT_TRUE(WasPrinted("AUTO Saved Map to save slot 999..."));
  EXPECT_TRUE(WasPrinted(" *** AUTO Save to map save slot 999 - FAILED !! *** "));
  EXPECT_EQ(FirstDifference(before), "");
  std::filesystem::remove_all(file, ec);
}

TEST_F(SessionTest, TheFirstQuickSaveIntoAMissingMapsFolderKeepsItsComment) {
  std::error_code ec;
  const std::filesystem::path maps = files::Resolve("maps");
  const std::filesystem::path kept = maps.string() + ".kept";
  std::filesystem::rename(maps, kept, ec);
  MapEditState s;
  QuickSaveMap(s);
  EXPECT_TRUE(std::filesystem::exists(files::Resolve("maps/vtmap999.dat")));
  std::memset(gMapComment, 0, sizeof gMapComment);
  ReadMapComment(999);
  EXPECT_STREQ(gMapComment, "AUTO-SAVE MAP 999");
  std::filesystem::remove_all(maps, ec);
  std::filesystem::rename(kept, maps, ec);
}

}  // namespace

namespace {

// A hex painted under a still mouse: the status line describes the hex as it is now, not as the
// mouse found it before the paint.
TEST_F(SessionTest, TheStatusLineDescribesTheHexJustPaintedUnderTheMouse) {
  MapEditState s;
  EnterMapEditScreen(s);
  const ScreenAreaRec map = gPaneRect[kPaneMap];
  gMouseX = (map.x0 + map.x1) / 2;
  gMouseY = (map.y0 + map.y1) / 2;
  editor_fixture::RecordTexts(true);
  UpdateHoverHelp(15, 1);
  ASSERT_TRUE(WasPrinted("Density"));
  for (int tool : {7, 16}) {
    RunToolButton(s, tool);
    gMapCursorX = static_cast<std::int16_t>(gHoverHexX);
    gMapCursorY = static_cast<std::int16_t>(gHoverHexY);
    editor_fixture::RecordTexts(true);
    ApplyToolLeft(s);
    UpdateHoverHelp(15, 1);
    EXPECT_TRUE(WasPrinted("Density")) << "tool " << tool;
    editor_fixture::RecordTexts(true);
    UpdateHoverHelp(15, 1);  // the mouse still has not moved: nothing new to say
    EXPECT_FALSE(WasPrinted("Density")) << "tool " << tool;
  }
  LeaveMapEditScreen(s);
}

}  // namespace
