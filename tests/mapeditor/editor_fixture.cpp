/*
 * Sets up what the map editor's tests share and gives them tools to inspect it. A global
 * environment starts the graphics and memory pool once per program, while the fixture restarts the
 * system layer and generates a fresh map for each test. The map lives in the game's global arrays,
 * so tests compare it with snapshots taken earlier. Printed texts are caught by a draw hook while
 * recording is on.
 */
#include "tests/mapeditor/editor_fixture.hpp"

#include <cstring>
#include <filesystem>
#include <memory>

#include "bench/map_scene.hpp"
#include "game/data/battle_regions.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/random.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/preferences_screen.hpp"
#include "game/shell/waits.hpp"
#include "mapeditor/main_menu.hpp"
#include "mapeditor/selection.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/support/temp_dir.hpp"

namespace editor_fixture {

namespace {

// Four map copies, allocated at the first Snapshot and freed with the environment; references to
// them end there.
std::unique_ptr<MapStateRec[]> g_copies;

// The data kit's files are written and the graphics started once for the whole test program.
class GraphicsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(map_scene::StartGraphics(dir_.path(), 800, 600, &error)) << error;
    files::SetGameRoot(dir_.path());
    // The install's map folder (the data kit's sample maps live there).
    std::filesystem::create_directories(dir_.path() / "maps");
    InitMemoryPool(8 << 20);
  }
  void TearDown() override {
    FreeMemoryPool();
    map_scene::StopGraphics();
    g_copies.reset();
  }

 private:
  test_support::TempDir dir_;
};

// Registered during static initialisation, before the tests run. GoogleTest owns the object and
// deletes it.
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new GraphicsEnvironment);

std::vector<std::string> g_texts;

void RecordText(PaneHandle, int, int, TextColourTable, const char* text) {
  // Building a std::string from a null pointer is undefined, so null texts are skipped.
  if (text != nullptr) g_texts.emplace_back(text);
}

}  // namespace

const std::vector<std::string>& PrintedTexts() {
  return g_texts;
}

bool WasPrinted(const std::string& part) {
  for (const std::string& t : g_texts) {
    if (t.find(part) != std::string::npos) return true;
  }
  return false;
}

void RecordTexts(bool on) {
  // Switching off clears the list too, so read the texts before recording stops.
  g_texts.clear();
  SetTextDrawHook(on ? RecordText : nullptr);
}

void EditorTest::SetUp() {
  // The backend must be chosen before start-up, and the map size set before GenerateMap, which
  // uses it.
  sal::SalUseBackend(sal::MakeNullBackend());
  ASSERT_TRUE(sal::SalStartUp("map editor", nullptr));
  sal::SalSetWindowProc(EditorWindowProc);
  gDelaysEnabled = 0;
  ResetInputState();
  gEditorMode = 1;
  gMaxX = 60;
  gMaxY = 50;
  gScenario.TerrainSeason = 1;
  gScenario.BattleMonth = 7;
  gScenario.TerrainTheme = 2;
  GenerateMap(62, 1234);
  // Generation comes first, so the test begins with a finished map and nothing to undo; equal ring
  // indexes mean an empty ring.
  ClearUndoStores();
  gUndoRing.WriteIndex = gUndoRing.ReadIndex = 0;
  ResetSelection();
  ClearPasteBuffer();
}

void EditorTest::TearDown() {
  RecordTexts(false);
  sal::SalScriptInput({});
  sal::SalShutDown();
  ResetMenus();
  gDelaysEnabled = 1;
}

// Seeding right before generating makes a region and seed give the same map again. The changed
// road and river values stay in the region table afterwards.
void EditorTest::GenerateMap(int region, unsigned seed) {
  gBattleRegion[region].RoadCode = 2;
  gBattleRegion[region].RiverTrees = 10;
  gScenario.RegionId = static_cast<std::int16_t>(region);
  SeedRandom(seed);
  GenerateMapForRegion(0);
}

std::string FirstDifference(const MapStateRec& c) {
  struct Plane {
    const char* name;
    const void* live;
    const void* copy;
    std::size_t size;
  };
  const Plane planes[] = {
      {"terrain", gTerrain, c.Terrain, sizeof c.Terrain},
      {"river", gRiver, c.River, sizeof c.River},
      {"road", gRoad, c.Road, sizeof c.Road},
      {"paved", gPaved, c.Paved, sizeof c.Paved},
      {"field", gField, c.Field, sizeof c.Field},
      {"edge", gEdge, c.Edge, sizeof c.Edge},
      {"terrain kind", gTerId, c.TerId, sizeof c.TerId},
      {"hex records", gBlock, c.Block, sizeof c.Block},
      {"map objects", gLoc, c.Loc, sizeof c.Loc},
  };
  // Planes are compared byte by byte in table order, so the first name returned may not be the
  // sole difference; the size is checked last.
  for (const Plane& p : planes) {
    if (std::memcmp(p.live, p.copy, p.size) != 0) return p.name;
  }
  if (c.Width != gMaxX || c.Height != gMaxY) return "map size";
  return "";
}

// The slot must be 0 to 3. Reusing one overwrites the map behind references returned for it
// before.
MapStateRec& Snapshot(int which) {
  if (!g_copies) g_copies = std::make_unique<MapStateRec[]>(4);
  CopyMapIn(g_copies[which]);
  return g_copies[which];
}

}  // namespace editor_fixture
