// The game's MAP EDIT screen driven by scripted keys and clicks: each kind of tool paints from the
// screen, lines go on from the end of each segment, the exit question, regeneration with the
// screen's copy of the location modifiers, a painted map saved and loaded back, and the SEASON
// menu.
#include "game/orders/map_editor/map_edit_screen.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/map_scene.hpp"
#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/random.hpp"
#include "game/data/save_container.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Everything a hex holds in the map's tables.
struct HexState {
  std::int16_t terrain, river, road, paved, field, terId;
  BlockRec block;
  bool operator==(const HexState& o) const {
    return terrain == o.terrain && river == o.river && road == o.road && paved == o.paved &&
           field == o.field && terId == o.terId && std::memcmp(&block, &o.block, sizeof block) == 0;
  }
};

HexState Hex(int x, int y) {
  return {gTerrain[x][y], gRiver[x][y], gRoad[x][y], gPaved[x][y],
          gField[x][y],   gTerId[x][y], gBlock[x][y]};
}

// The map's tables whole, as the map file holds them.
struct MapTables {
  std::vector<std::uint8_t> bytes;
  static MapTables Take() {
    MapTables t;
    auto add = [&t](const void* p, std::size_t n) {
      const auto* b = static_cast<const std::uint8_t*>(p);
      t.bytes.insert(t.bytes.end(), b, b + n);
    };
    add(gTerrain, sizeof gTerrain);
    add(gRiver, sizeof gRiver);
    add(gRoad, sizeof gRoad);
    add(gPaved, sizeof gPaved);
    add(gField, sizeof gField);
    add(gTerId, sizeof gTerId);
    add(gBlock, sizeof gBlock);
    add(gMapText, sizeof gMapText);
    add(&gMaxX, sizeof gMaxX);
    add(&gMaxY, sizeof gMaxY);
    return t;
  }
};

// The data kit's graphics are written and started once for the whole test program; the game's
// folder is the kit's.
class GraphicsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(map_scene::StartGraphics(dir_.path(), 640, 480, &error)) << error;
    files::SetGameRoot(dir_.path());
    InitMemoryPool(8 << 20);
  }
  void TearDown() override {
    FreeMemoryPool();
    map_scene::StopGraphics();
  }

 private:
  test_support::TempDir dir_;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new GraphicsEnvironment);

std::vector<std::string> g_printed;

// The test's clock: a screen still waiting long after its script ran out has failed to leave; the
// system layer is shut down so that its loop ends and the test goes on.
class WatchdogClock : public clocks::ManualClock {
 public:
  void Sleep(std::uint32_t ms) override {
    ManualClock::Sleep(ms);
    idle_ = sal::SalScriptRemaining() == 0 ? idle_ + 1 : 0;
    if (idle_ == 500 && sal::SalIsUp()) {
      ADD_FAILURE() << "the screen did not leave at the end of its script";
      sal::SalShutDown();
    }
  }

 private:
  int idle_ = 0;
};

constexpr std::uint32_t kClickHex = 0x0402;
constexpr std::uint32_t kClickButton = 0x0401;

void ClickAtPoint(std::intptr_t point) {
  MainWindowProc(sal::kWmMouseMove, 0, point);
  MainWindowProc(sal::kWmLButtonDown, 0, point);
}

// The game's window procedure, with two test messages that click a hex of the map view or a
// button of the screen menu where they are when the message arrives.
std::intptr_t TestWindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == kClickHex) {
    int px = 0, py = 0;
    HexOffsetToScreenCentre(static_cast<int>(wParam) - gViewOriginX,
                            static_cast<int>(lParam) - gViewOriginY, &px, &py);
    ClickAtPoint(sal::PackPoint(gPaneRect[kPaneMap].x0 + px, gPaneRect[kPaneMap].y0 + py));
    return 0;
  }
  if (message == kClickButton) {
    const ButtonRec* b = FindButton(&gScreenMenu, static_cast<int>(wParam));
    if (b == nullptr) {
      ADD_FAILURE() << "no button " << wParam;
      return 0;
    }
    const ScreenAreaRec& pane = gPaneRect[gScreenMenu.pane];
    ClickAtPoint(sal::PackPoint(pane.x0 + (b->x0 + b->x1) / 2, pane.y0 + (b->y0 + b->y1) / 2));
    return 0;
  }
  return MainWindowProc(message, wParam, lParam);
}

// A 60 x 60 summer map, cleared; the view shows its top left corner, where the picks are made.
class MapEditScreenTest : public ::testing::Test {
 public:
  // Each action after enough quiet pump steps for the redraw that follows a command (a redraw
  // drops earlier input); `wait` more after a command that draws a lot.
  void Press(char c, int wait = 0) {
    Quiet(8 + wait);
    script_.push_back({sal::kWmChar, static_cast<unsigned char>(c), 0});
  }
  void ClickHex(int x, int y) {
    Quiet(8);
    script_.push_back({kClickHex, static_cast<std::uintptr_t>(x), y});
  }
  void ClickButton(int id, int wait = 0) {
    Quiet(8 + wait);
    script_.push_back({kClickButton, static_cast<std::uintptr_t>(id), 0});
  }
  void Escape() {
    Quiet(8);
    script_.push_back({sal::kWmKeyDown, sal::kVkEscape, 0});
  }
  void Quiet(int n) { script_.insert(script_.end(), static_cast<std::size_t>(n), {}); }

 protected:
  void SetUp() override {
    sal::SalUseBackend(sal::MakeNullBackend());
    ASSERT_TRUE(sal::SalStartUp("map edit", nullptr));
    gDelaysEnabled = 0;
    ResetInputState();
    g_printed.clear();
    SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
      g_printed.emplace_back(text != nullptr ? text : "");
    });
    gEditorMode = 0;
    gMaxX = 60;
    gMaxY = 60;
    gScenario.TerrainSeason = 1;
    gScenario.BattleMonth = 7;
    gScenario.TerrainTheme = 2;
    gScenario.RegionId = 62;
    SetZoomLevel(0);
    ClearMap();
    std::error_code ec;
    fs::remove_all(files::Resolve("maps"), ec);
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    sal::SalScriptInput({});
    sal::SalShutDown();
    ResetMenus();
    gDelaysEnabled = 1;
  }
  // Leaves through the exit question.
  void Quit() {
    Press('q');
    Press('y');
  }
  // Runs `screen` on the script so far; the whole script must be used.
  void Run(const std::function<void()>& screen) {
    sal::SalScriptInput(script_);
    script_.clear();
    sal::SalSetWindowProc(TestWindowProc);
    WatchdogClock clock;
    clock.SetAutoStep(1);
    clocks::ScopedClock scoped(&clock);
    screen();
    EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  }
  // The first drawing of the map builds its zoom caches over many pump steps: the script starts
  // after it.
  void RunScreen() {
    script_.insert(script_.begin(), 60, sal::ScriptedMessage{});
    Run([] { RunMapEditScreen(); });
  }
  static bool WasPrinted(const std::string& text) {
    for (const std::string& p : g_printed) {
      if (p.find(text) != std::string::npos) return true;
    }
    return false;
  }
  static int CountChanged(const std::vector<HexState>& before) {
    int changed = 0;
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) {
        changed += before[static_cast<std::size_t>(x * gMaxY + y)] == Hex(x, y) ? 0 : 1;
      }
    }
    return changed;
  }
  static std::vector<HexState> AllHexes() {
    std::vector<HexState> v;
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) v.push_back(Hex(x, y));
    }
    return v;
  }

  std::vector<sal::ScriptedMessage> script_;
};

TEST_F(MapEditScreenTest, EachKindOfToolPaintsFromTheScreen) {
  struct Case {
    const char* name;
    std::function<void(MapEditScreenTest&)> script;
    std::function<bool()> painted;
  };
  const auto flag = [](int x, int y, std::uint32_t bit) { return (gBlock[x][y].HexFlags & bit); };
  const std::vector<Case> cases = {
      {"trees", [](MapEditScreenTest& t) { t.Press('t'), t.ClickHex(8, 8); },
       [] { return gField[8][8] != -1 && gBlock[8][8].ObstacleHeight >= 8; }},
      {"shallow water", [](MapEditScreenTest& t) { t.Press('w'), t.Press('2'), t.ClickHex(8, 8); },
       [&] { return flag(8, 8, hexflag::kWater) != 0 && gBlock[8][8].GroundHeight < 0; }},
      {"level 2 hill", [](MapEditScreenTest& t) { t.Press('2'), t.ClickHex(8, 8); },
       [] { return HexLevel(8, 8) == 2; }},
      {"wooden house", [](MapEditScreenTest& t) { t.Press('h'), t.ClickHex(8, 8); },
       [&] { return flag(8, 8, hexflag::kBuilding) != 0; }},
      {"one stream piece",
       [](MapEditScreenTest& t) { t.Press('s'), t.ClickHex(8, 8), t.ClickHex(8, 8); },
       [&] { return flag(8, 8, hexflag::kStream) != 0; }},
      // Three picks lay two segments: the second goes on from the end of the first.
      {"chained road",
       [](MapEditScreenTest& t) {
         t.Press('d'), t.ClickHex(5, 6), t.ClickHex(10, 6), t.ClickHex(10, 10);
       },
       [] { return gRoad[5][6] != -1 && gRoad[9][6] != -1 && gRoad[10][10] != -1; }},
      {"swamp over the fill range",
       [](MapEditScreenTest& t) { t.Press('u'), t.ClickHex(8, 8), t.Press('7'); },
       [] {
         return gTerId[8][8] != gTerId[40][40] && gTerId[10][8] == gTerId[8][8] &&
                gTerId[8][12] == gTerId[8][8];
       }},
  };
  for (const Case& c : cases) {
    ClearMap();
    const std::vector<HexState> clear = AllHexes();
    c.script(*this);
    Quit();
    RunScreen();
    EXPECT_TRUE(c.painted()) << c.name;
    EXPECT_GT(CountChanged(clear), 0) << c.name;
    if (std::string(c.name).starts_with("swamp")) {
      EXPECT_GE(CountChanged(clear), 40) << c.name;
    }
    // Hexes far from the picks keep what they had.
    EXPECT_EQ(Hex(40, 40), clear[static_cast<std::size_t>(40 * gMaxY + 40)]) << c.name;
  }
}

TEST_F(MapEditScreenTest, OnlyYesAtTheExitQuestionLeavesTheScreen) {
  // No, ESC at the question and ESC on the screen all stay; each question is asked again.
  Press('q');
  Press('n');
  Press('q');
  Escape();
  Escape();
  Press('t');
  ClickHex(8, 8);
  Quit();
  RunScreen();
  int asked = 0;
  for (const std::string& p : g_printed) {
    asked += p.find("Really exit (have you saved your edits?) Y/N ") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(asked, 3);
  EXPECT_NE(gField[8][8], -1);  // the screen still painted after the refusals
}

TEST_F(MapEditScreenTest, RegenerationPutsBackTheModifiersTheScreenStartedWith) {
  SavedModifiers start{};
  start.Arid = 1;
  start.PlainFields = 1;
  start.FrozenRivers = 1;
  start.RoadOverride = 2;
  start.SettlementSize = 3;
  gSavedModifiers = start;
  // The live modifiers were used up by the last generation.
  gArid = gPlainFields = gFrozenRivers = 0;
  gRoadOverride = -1;
  gSettlementSize = 0;
  SeedRandom(5);
  Press('=');
  Press('=', 200);
  Quiet(200);
  Quit();
  RunScreen();
  // Both generations started from the screen's copy: the second's saved modifiers are the first's.
  EXPECT_EQ(gSavedModifiers.Arid, 1);
  EXPECT_EQ(gSavedModifiers.PlainFields, 1);
  EXPECT_EQ(gSavedModifiers.FrozenRivers, 1);
  EXPECT_EQ(gSavedModifiers.RoadOverride, 2);
  EXPECT_EQ(gSavedModifiers.SettlementSize, 3);
  EXPECT_EQ(gMapEditRestore.RoadOverride, 2);
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(gScenario.ObjectiveX[i], 222) << i;
    EXPECT_EQ(gScenario.ObjectiveValue[i], 50) << i;
    EXPECT_EQ(gScenario.ObjectiveOwner[i], 2) << i;
  }
  EXPECT_TRUE(WasPrinted("using Vt Brix map location ID #62"));
}

TEST_F(MapEditScreenTest, APaintedMapSavesAndLoadsBackByteForByte) {
  Press('t');
  ClickHex(7, 7);
  Press('d');
  ClickHex(5, 10);
  ClickHex(11, 10);
  ClickHex(11, 10);
  Press('h');
  ClickHex(9, 5);
  Quit();
  RunScreen();
  const MapTables painted = MapTables::Take();
  // Saved as the save list saves a map (the list itself is the shell's).
  ASSERT_TRUE(SaveGameFile(3, 1, 0, &gMapSaveBlockList));

  ClearMap();
  gMaxX = gMaxY = 40;
  ASSERT_TRUE(LoadGameFile(3, 1, 0, &gMapLoadBlockList));
  EXPECT_TRUE(MapTables::Take().bytes == painted.bytes);
  // Saved again from the loaded tables, the file is the same byte for byte.
  ASSERT_TRUE(SaveGameFile(3, 2, 0, &gMapSaveBlockList));
  EXPECT_EQ(test_support::ReadBytes(files::Resolve("maps/vtmap01.dat")),
            test_support::ReadBytes(files::Resolve("maps/vtmap02.dat")));
}

TEST_F(MapEditScreenTest, TheSeasonMenuSetsTheSeasonByte) {
  struct Case {
    int id, season;
  };
  for (const Case c : {Case{3, 2}, Case{4, 0}, Case{2, 1}}) {
    ClickButton(c.id);
    Run([] { RunSeasonPicker(); });
    EXPECT_EQ(gScenario.TerrainSeason, c.season) << c.id;
  }
}

}  // namespace
