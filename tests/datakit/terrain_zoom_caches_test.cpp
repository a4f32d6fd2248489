// The scaled terrain sets the kit writes are the files the game's first use of a zoom level would
// write, and the game loads them instead of building them.
#include "datakit/terrain_zoom_caches.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "datakit/terrain_sets.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/resource_cache.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/terrain_cache.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kScaledLevels[] = {0, 1, 2, 3, 5};

fs::path Graphics(const fs::path& root) {
  return root / "game data" / "graphics";
}
std::string SetFile(int set, int zoom) {
  char name[32];
  std::snprintf(name, sizeof name, "ter%2.2dz%d.shp", set, zoom);
  return name;
}

int g_progress_marks = 0;
void CountMarks(PaneHandle, int, int, TextColourTable, const char* text) {
  if (text != nullptr && (std::string(text) == ">" || std::string(text) == ".")) {
    ++g_progress_marks;
  }
}

// A run of the game on a folder: its pool, resource cache and 1024 x 768 screen, its pauses on
// (a driven clock lets them pass at once).
class GameRun {
 public:
  explicit GameRun(const fs::path& root) : previous_clock_(clocks::SetClock(&clock_)) {
    clock_.SetAutoStep(1);
    files::SetGameRoot(root);
    gDelaysEnabled = 1;
    gConfiguredScreenWidth = 1024;
    gConfiguredScreenHeight = 768;
    gScreenSizeMode = 0;
    gFullScreen = 1;
    ComputeScreenLayout(0);
    CreateDrawingBuffers();
    EXPECT_TRUE(InitMemoryPool(40000000));
    EXPECT_TRUE(InitShapeResourceCache());
    g_progress_marks = 0;
    SetTextDrawHook(CountMarks);
  }
  ~GameRun() {
    SetTextDrawHook(nullptr);
    FreeResourceCache();
    FreeMemoryPool();
    DestroyPanesAndBuffers();
    gTerrainCacheExitCode = 0;
    clocks::SetClock(previous_clock_);
    files::SetGameRoot(fs::temp_directory_path());
  }
  // The set at the level, as the map drawing asks for it.
  static bool Use(int zoom, int set) {
    SetZoomLevel(zoom);
    return BuildTerrainShapeCache(set);
  }

 private:
  clocks::ManualClock clock_;
  clocks::Clock* previous_clock_;
};

// The kit's full-size sets are made once for the suite; an install with a few of them (a ground
// set, the map cursor, smoke and fire, and the kit's last set) gets its zoom caches from the kit.
class TerrainZoomCaches : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kit_ = new test_support::TempDir;
    install_ = new test_support::TempDir;
    std::string error;
    ASSERT_TRUE(WriteKitTerrainSets(kit_->path(), &error)) << error;
    int last = 0;
    for (int set = 0; set < kKitTerrainSetLimit; ++set) {
      if (KitTerrainSetFrameCount(set) > 0) last = set;
    }
    sets_.clear();
    for (int set : {0, 23, 32, last}) {
      if (KitTerrainSetFrameCount(set) > 0) sets_.push_back(set);
    }
    ASSERT_GE(sets_.size(), 3u);
    CopyFullSizeSets(install_->path());
    ASSERT_TRUE(WriteKitTerrainZoomCaches(install_->path(), &error)) << error;
  }
  static void TearDownTestSuite() {
    delete kit_;
    delete install_;
    kit_ = install_ = nullptr;
  }
  static void CopyFullSizeSets(const fs::path& root, const std::vector<int>& sets = sets_) {
    fs::create_directories(Graphics(root));
    for (int set : sets) {
      fs::copy_file(Graphics(kit_->path()) / SetFile(set, 4), Graphics(root) / SetFile(set, 4));
    }
  }
  static Bytes Installed(int set, int zoom) {
    return test_support::ReadBytes(Graphics(install_->path()) / SetFile(set, zoom));
  }

  static test_support::TempDir* kit_;
  static test_support::TempDir* install_;
  static std::vector<int> sets_;
};
test_support::TempDir* TerrainZoomCaches::kit_ = nullptr;
test_support::TempDir* TerrainZoomCaches::install_ = nullptr;
std::vector<int> TerrainZoomCaches::sets_;

TEST_F(TerrainZoomCaches, EveryScaledLevelOfEverySetIsWritten) {
  for (int set = 0; set < kKitTerrainSetLimit; ++set) {
    const bool installed = fs::exists(Graphics(install_->path()) / SetFile(set, 4));
    for (int zoom : kScaledLevels) {
      EXPECT_EQ(fs::exists(Graphics(install_->path()) / SetFile(set, zoom)), installed)
          << SetFile(set, zoom);
    }
  }
}

TEST_F(TerrainZoomCaches, TheyEqualWhatTheGameBuildsOnFirstUse) {
  for (int set : sets_) {
    // A fresh install holding only the full-size set: the game builds each level itself.
    test_support::TempDir fresh;
    CopyFullSizeSets(fresh.path(), {set});
    GameRun run(fresh.path());
    for (int zoom : kScaledLevels) {
      SCOPED_TRACE(SetFile(set, zoom));
      ASSERT_TRUE(GameRun::Use(zoom, set));
      const Bytes built = test_support::ReadBytes(Graphics(fresh.path()) / SetFile(set, zoom));
      ASSERT_FALSE(built.empty());
      EXPECT_EQ(Installed(set, zoom), built);
    }
    EXPECT_GT(g_progress_marks, 0);  // the game did build them
  }
}

TEST_F(TerrainZoomCaches, TheGameLoadsThemWithoutBuilding) {
  const fs::path file = Graphics(install_->path()) / SetFile(sets_[0], 2);
  const fs::file_time_type written = fs::last_write_time(file);
  GameRun run(install_->path());
  for (int zoom : kScaledLevels) {
    for (int set : sets_) EXPECT_TRUE(GameRun::Use(zoom, set)) << set;
  }
  EXPECT_EQ(g_progress_marks, 0);
  EXPECT_EQ(fs::last_write_time(file), written);
}

TEST_F(TerrainZoomCaches, AStaleCacheFileIsWrittenAgain) {
  test_support::TempDir other;
  CopyFullSizeSets(other.path(), {sets_[0]});
  // A cache file left from other sets, spelt otherwise than the game writes it.
  const std::string stale = "TER" + SetFile(sets_[0], 1).substr(3, 2) + "Z1.SHP";
  test_support::WriteBytes(Graphics(other.path()) / stale, Bytes(64, 7));
  std::string error;
  ASSERT_TRUE(WriteKitTerrainZoomCaches(other.path(), &error)) << error;
  EXPECT_FALSE(fs::exists(Graphics(other.path()) / stale));
  EXPECT_EQ(test_support::ReadBytes(Graphics(other.path()) / SetFile(sets_[0], 1)),
            Installed(sets_[0], 1));
  // The process is left as it was found.
  EXPECT_FALSE(IsMemoryPoolReady());
  EXPECT_EQ(gDelaysEnabled, 1);
}

}  // namespace
