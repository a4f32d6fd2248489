/*
 * Rebuilds the scaled terrain caches, zoom levels 0 to 3 and 5, in an install folder by running
 * the game's own cache builder. BuildRun first points the game's globals at that folder and sets
 * up screen buffers, memory pool and shape cache; its destructor puts the saved settings back on
 * every return path. In between, old scaled files are deleted, the builder runs, and the results
 * are checked against the full-size files on disk.
 */
#include "datakit/terrain_zoom_caches.hpp"

#include <cstdio>
#include <system_error>

#include "game/data/memory_pool.hpp"
#include "game/data/resource_cache.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/terrain_cache.hpp"
#include "game/shell/waits.hpp"
#include "platform/files/files.hpp"

namespace {

constexpr int kScaledLevels[] = {0, 1, 2, 3, 5};
constexpr int kFullSizeLevel = 4;
constexpr std::int32_t kPoolSize = 40000000;  // the game's own pool

// The path is relative to the game root, so it must go through files::Resolve; set 6 at zoom 0
// gives ter06z0.shp.
std::string CacheName(int set, int zoom) {
  char name[64];
  std::snprintf(name, sizeof name, "Game Data\\Graphics\\ter%2.2dz%1.1d.shp", set, zoom);
  return name;
}

// Returns false so that a caller can report and leave in one statement; a null error drops the
// text.
bool Fail(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
  return false;
}

// The game's state a build touches, set up as the game sets it and given back afterwards.
class BuildRun {
 public:
  explicit BuildRun(const std::filesystem::path& installFolder)
      : root_(files::GameRoot()),
        delays_(gDelaysEnabled),
        buildAll_(gScreenSettings.build_all_ter),
        zoom_(gZoomLevel),
        width_(gConfiguredScreenWidth),
        height_(gConfiguredScreenHeight),
        sizeMode_(gScreenSizeMode),
        fullScreen_(gFullScreen) {
    files::SetGameRoot(installFolder);
    gDelaysEnabled = 0;  // no pause after each frame
    gScreenSettings.build_all_ter = true;
    // Cleared so that a code left by an earlier run is not read as a failure of this one.
    gTerrainCacheExitCode = 0;
    // A screen wide enough for level 5 (the game uses it only above 640 pixels).
    gConfiguredScreenWidth = 1024;
    gConfiguredScreenHeight = 768;
    gScreenSizeMode = 0;
    gFullScreen = 1;
    ComputeScreenLayout(0);
    CreateDrawingBuffers();
    ownPool_ = !IsMemoryPoolReady();
    // The pool comes first: if creating it fails, the shape cache is not attempted.
    ready_ = (!ownPool_ || InitMemoryPool(kPoolSize)) && InitShapeResourceCache();
  }
  ~BuildRun() {
    FreeResourceCache();
    // A pool that existed before this run is left in place.
    if (ownPool_) FreeMemoryPool();
    DestroyPanesAndBuffers();
    gTerrainCacheExitCode = 0;
    gConfiguredScreenWidth = width_;
    gConfiguredScreenHeight = height_;
    gScreenSizeMode = sizeMode_;
    gFullScreen = fullScreen_;
    SetZoomLevel(zoom_);
    gScreenSettings.build_all_ter = buildAll_;
    gDelaysEnabled = delays_;
    files::SetGameRoot(root_);
  }
  BuildRun(const BuildRun&) = delete;
  BuildRun& operator=(const BuildRun&) = delete;
  bool ready() const { return ready_; }

 private:
  std::filesystem::path root_;
  std::uint8_t delays_;
  bool buildAll_;
  int zoom_;
  std::int32_t width_;
  std::int32_t height_;
  std::int16_t sizeMode_;
  std::uint8_t fullScreen_;
  bool ownPool_ = false;
  bool ready_ = false;
};

}  // namespace

bool WriteKitTerrainZoomCaches(const std::filesystem::path& installFolder, std::string* error) {
  BuildRun run(installFolder);
  if (!run.ready()) return Fail(error, "no memory pool for the terrain caches");
  // A cache file found on disk would be taken as it is: the sets may have changed since.
  for (int set = 0; set < kTerrainParts; ++set) {
    for (int zoom : kScaledLevels) {
      std::error_code ec;
      // The error code overload does not throw, and a file that is not there is no error.
      std::filesystem::remove(files::Resolve(CacheName(set, zoom)), ec);
    }
  }
  BuildAllTerrainCaches();
  if (gTerrainCacheExitCode != 0) return Fail(error, "the terrain cache builder ran out of memory");
  for (int set = 0; set < kTerrainParts; ++set) {
    // A set without a full-size file is skipped, so its missing scaled files do not count as a
    // failure.
    if (!std::filesystem::exists(files::Resolve(CacheName(set, kFullSizeLevel)))) continue;
    for (int zoom : kScaledLevels) {
      const std::string name = CacheName(set, zoom);
      if (!std::filesystem::exists(files::Resolve(name))) {
        return Fail(error, "terrain cache not written: " + name);
      }
    }
  }
  return true;
}
