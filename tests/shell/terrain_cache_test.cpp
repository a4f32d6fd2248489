#include "game/shell/terrain_cache.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/memory_pool.hpp"
#include "game/data/resource_cache.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "sprites/shp_encoder.hpp"
#include "sprites/shp_format.hpp"
#include "sprites/shp_writer.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

std::vector<std::string> g_printed;

void RecordText(PaneHandle, int, int, TextColourTable, const char* text) {
  g_printed.emplace_back(text != nullptr ? text : "");
}

// A full-size frame: a solid picture of one colour.
struct SolidFrame {
  int width, height;
  std::uint8_t colour;
};

sprites::IndexedImage Solid(const SolidFrame& f) {
  return sprites::IndexedImage(f.width, f.height, f.colour);
}

// A picture with few repeats, so that its records are about as large as its pixels.
sprites::IndexedImage Noisy(int width, int height) {
  sprites::IndexedImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.Set(x, y, static_cast<std::uint8_t>((x * 7 + y * 13) % 200 + 1));
    }
  }
  return image;
}

std::int32_t I32At(const Bytes& bytes, std::size_t at) {
  return sprites::GetI32(bytes.data() + at);
}

class TerrainCacheTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    previous_root_ = files::GameRoot();
    files::SetGameRoot(dir_.path());
    fs::create_directories(Graphics());
    clock_.SetAutoStep(1);
    gDelaysEnabled = 1;
    gfx8::SetPresentHook([this](const gfx8::BufferView&) { ++presents_; });
    g_printed.clear();
    SetTextDrawHook(RecordText);
    StartRun();
    SetZoomLevel(0);
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    EndRun();
    gTerrainCacheExitCode = 0;
    gScreenSettings.build_all_ter = false;
    files::SetGameRoot(previous_root_);
    ToolkitTest::TearDown();
  }

  // A program run: a fresh pool and resource cache, nothing resident.
  void StartRun(std::int32_t pool = 4000000) {
    ASSERT_TRUE(InitMemoryPool(pool));
    ASSERT_TRUE(InitShapeResourceCache());
  }
  void EndRun() {
    FreeResourceCache();
    FreeMemoryPool();
    gPoolOutOfMemoryCallback = nullptr;
  }
  void NextRun() {
    EndRun();
    StartRun();
  }

  fs::path Graphics() const { return dir_ / "Game Data" / "Graphics"; }
  fs::path SourcePath(int set) const {
    char name[32];
    std::snprintf(name, sizeof name, "TER%02dZ4.SHP", set);  // spelt otherwise than the game
    return Graphics() / name;
  }
  fs::path CachePath(int set, int zoom) const {
    char name[32];
    std::snprintf(name, sizeof name, "ter%02dz%d.shp", set, zoom);
    return Graphics() / name;
  }
  void WriteSourceSet(int set, const std::vector<sprites::IndexedImage>& frames) {
    std::vector<sprites::ShpWriterImage> images;
    for (const sprites::IndexedImage& frame : frames) images.push_back({frame, 0, 0, {}, 256});
    std::string error;
    ASSERT_TRUE(sprites::WriteShpFile(SourcePath(set), images, error)) << error;
  }
  ResourceSlot& Slot(int zoom, int set) {
    return *GetResourceSlot(gTerrainResourceGroup[zoom] + set);
  }
  // The cache file and the resident image are one and the same (the resident block may run a few
  // bytes longer).
  void ExpectResidentIsFile(int zoom, int set) {
    const Bytes file = test_support::ReadBytes(CachePath(set, zoom));
    const gfx8::ShapeBytes resident = ResidentTerrainSet(zoom, set);
    ASSERT_GE(resident.size(), file.size());
    EXPECT_TRUE(std::equal(file.begin(), file.end(), resident.begin()));
  }

  test_support::TempDir dir_;
  fs::path previous_root_;
  clocks::ManualClock clock_;
  clocks::ScopedClock scoped_clock_{&clock_};
  int presents_ = 0;
};

// The twenty frames of the layout test (colour 255: fully transparent).
const SolidFrame kFrames[] = {
    {52, 44, 30}, {100, 80, 31}, {26, 22, 32},  {5, 5, 33},    {4, 100, 34},
    {64, 64, 35}, {200, 3, 36},  {30, 30, 255}, {90, 90, 38},  {17, 9, 39},
    {52, 44, 40}, {33, 70, 41},  {52, 44, 42},  {128, 16, 43}, {52, 44, 44},
    {9, 300, 45}, {52, 44, 46},  {60, 61, 47},  {52, 44, 48},  {3, 3, 49},
};
constexpr int kSet = 5;

int Scaled(int side) {
  return side * 15000 / 65536;
}

TEST_F(TerrainCacheTest, ABuiltSetIsWrittenInTheCacheLayoutAndIsResident) {
  std::vector<sprites::IndexedImage> frames;
  for (const SolidFrame& f : kFrames) frames.push_back(Solid(f));
  // Frame 0 has a left stripe and a top stripe four pixels wide: at a quarter of the size they
  // must still show at the left and top edges of the scaled frame.
  for (int y = 0; y < 44; ++y) {
    for (int x = 0; x < 52; ++x) {
      if (y < 4) {
        frames[0].Set(x, y, 21);
      } else if (x < 4) {
        frames[0].Set(x, y, 20);
      }
    }
  }
  WriteSourceSet(kSet, frames);
  PaneRec probe{gMainBuffer, 91, 0, 91, 0};
  gfx8::Fill(&probe, 7);  // just outside the work area
  const std::uint32_t start = clock_.Milliseconds();

  ASSERT_TRUE(BuildTerrainShapeCache(kSet));
  const std::uint32_t elapsed = clock_.Milliseconds() - start;

  const Bytes file = test_support::ReadBytes(CachePath(kSet, 0));
  ASSERT_GE(file.size(), 168u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "01.1");
  EXPECT_EQ(I32At(file, 4), 20);
  std::int64_t offset = 168;
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(I32At(file, 8 + 8 * static_cast<std::size_t>(i)), 0);
    ASSERT_EQ(I32At(file, 12 + 8 * static_cast<std::size_t>(i)), offset);
    const int width = Scaled(kFrames[i].width), height = Scaled(kFrames[i].height);
    if (width == 0 || height == 0) continue;  // an empty record
    Bytes expected;
    if (i != 0) {
      expected = sprites::EncodeShpRecord(sprites::IndexedImage(width, height, kFrames[i].colour));
    } else {  // drawn below
      expected.assign(file.begin() + offset, file.begin() + I32At(file, 20));
    }
    ASSERT_LE(offset + static_cast<std::int64_t>(expected.size()),
              static_cast<std::int64_t>(file.size()));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin() + offset));
    EXPECT_EQ(gfx8::FrameSize(file, i), static_cast<std::uint32_t>(width << 16 | height));
    offset += static_cast<std::int64_t>(expected.size());
  }
  EXPECT_EQ(static_cast<std::int64_t>(file.size()), offset);  // 8 + 8n + the records, exactly
  ExpectResidentIsFile(0, kSet);

  // Frame 0 drawn from the file: 11 by 10 pixels from the origin, stripes at the edges.
  gfx8::BufferHandle buffer = gfx8::CreateBuffer(20, 20);
  PaneRec pane{buffer, 0, 0, 19, 19};
  ASSERT_TRUE(gfx8::DrawFrame(&pane, file, 0, 0, 0));
  EXPECT_EQ(gfx8::GetPixel(&pane, 5, 0), 21);
  EXPECT_EQ(gfx8::GetPixel(&pane, 0, 5), 20);
  EXPECT_EQ(gfx8::GetPixel(&pane, 5, 5), 30);
  EXPECT_EQ(gfx8::GetPixel(&pane, 10, 9), 30);
  EXPECT_EQ(gfx8::GetPixel(&pane, 11, 5), 0);
  EXPECT_EQ(gfx8::GetPixel(&pane, 5, 10), 0);
  gfx8::DestroyBuffer(buffer);

  // Progress: ">" at frames 0 and 16, then "."; the message pane shown at the start and with
  // each mark, the screen after every frame of both passes, 50 ms each.
  EXPECT_EQ(g_printed, (std::vector<std::string>{">", ">", ".", "."}));
  EXPECT_EQ(presents_, 1 + 2 * (20 + 2));
  EXPECT_GE(elapsed, 2u * 20u * 50u);
  EXPECT_EQ(gCurPane, kPaneMessage);
  // The work area is left filled with 0, and nothing outside it was touched; both parts unlocked.
  PaneRec work{gMainBuffer, 0, 0, 90, 90};
  for (int y = 0; y <= 90; y += 10) {
    for (int x = 0; x <= 90; x += 10) ASSERT_EQ(gfx8::GetPixel(&work, x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(gfx8::GetPixel(&probe, 0, 0), 7);
  EXPECT_EQ(Slot(0, kSet).Locked, 0);
  EXPECT_EQ(Slot(4, kSet).Locked, 0);
}

TEST_F(TerrainCacheTest, ALaterRunLoadsTheWrittenFileAndBuildsNothing) {
  WriteSourceSet(kSet, {Noisy(52, 44), Noisy(30, 60), Solid({20, 20, 9})});
  ASSERT_TRUE(BuildTerrainShapeCache(kSet));
  const Bytes built = test_support::ReadBytes(CachePath(kSet, 0));
  // Resident: available at once.
  presents_ = 0;
  EXPECT_TRUE(BuildTerrainShapeCache(kSet));
  EXPECT_EQ(presents_, 0);

  NextRun();
  fs::remove(SourcePath(kSet));  // the full-size set is not needed any more
  g_printed.clear();
  const std::uint32_t before = clock_.Milliseconds();
  EXPECT_TRUE(BuildTerrainShapeCache(kSet));
  EXPECT_EQ(presents_, 0);
  EXPECT_TRUE(g_printed.empty());
  EXPECT_LT(clock_.Milliseconds() - before, 50u);
  EXPECT_EQ(test_support::ReadBytes(CachePath(kSet, 0)), built);
  ExpectResidentIsFile(0, kSet);
  EXPECT_EQ(gfx8::FrameCount(ResidentTerrainSet(0, kSet)), 3);
}

TEST_F(TerrainCacheTest, NothingIsBuiltWithoutAFullSizeSetOrForASetOutOfRange) {
  EXPECT_FALSE(BuildTerrainShapeCache(kSet));  // no full-size set
  WriteSourceSet(kSet, {Solid({52, 44, 9})});
  SetZoomLevel(4);
  EXPECT_TRUE(BuildTerrainShapeCache(kSet));  // the full-size set itself
  EXPECT_FALSE(BuildTerrainShapeCache(kSet + 1));
  // A full-size set shorter than its own index is no source.
  test_support::WriteBytes(SourcePath(kSet + 2), {'1', '.', '1', '0', 20, 0, 0, 0, 0, 0});
  SetZoomLevel(2);
  EXPECT_FALSE(BuildTerrainShapeCache(kSet + 2));

  const std::uint32_t uses = GetResourceUseCounter();
  for (int set : {-1, 700, 701, 100000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(set);
    EXPECT_FALSE(BuildTerrainShapeCache(set));
    EXPECT_TRUE(ResidentTerrainSet(2, set).empty());
  }
  EXPECT_EQ(GetResourceUseCounter(), uses);  // no part was even looked at
  EXPECT_EQ(presents_, 0);
  EXPECT_TRUE(g_printed.empty());
  for (int zoom = 0; zoom < kTerrainZoomLevels; ++zoom) {
    if (zoom != 4) {
      EXPECT_FALSE(fs::exists(CachePath(kSet, zoom))) << zoom;
    }
    EXPECT_FALSE(fs::exists(CachePath(kSet + 2, zoom))) << zoom;
  }
  EXPECT_EQ(Slot(4, kSet).Locked, 0);
  EXPECT_EQ(Slot(2, kSet + 2).Locked, 0);
}

TEST_F(TerrainCacheTest, ADamagedCacheFileIsBuiltAgain) {
  WriteSourceSet(kSet, {Noisy(52, 44), Solid({4, 4, 9}), Noisy(40, 40), Solid({60, 50, 12})});
  ASSERT_TRUE(BuildTerrainShapeCache(kSet));
  const Bytes good = test_support::ReadBytes(CachePath(kSet, 0));
  ASSERT_EQ(I32At(good, 8 + 12), I32At(good, 8 + 20));  // frame 1 is empty

  auto withWord = [&](std::size_t at, std::int32_t value) {
    Bytes bytes = good;
    sprites::PutU32(bytes.data() + at, static_cast<std::uint32_t>(value));
    return bytes;
  };
  auto withEntry = [&](int frame, std::int32_t offset) {
    return withWord(12 + 8 * static_cast<std::size_t>(frame), offset);
  };
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"shorter than a header", {'0', '1', '.', '1', 4}},
      {"cut inside the index", Bytes(good.begin(), good.begin() + 30)},
      {"a huge frame count", withWord(4, 0x7FFFFFFF)},
      {"a record offset past the end", withEntry(2, static_cast<std::int32_t>(good.size()) + 1)},
      {"a negative record offset", withEntry(3, -100)},
      {"a record inside the index", withEntry(0, 16)},
      {"records out of order", withEntry(2, I32At(good, 12 + 8 * 3) + 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NextRun();
    test_support::WriteBytes(CachePath(kSet, 0), c.bytes);
    presents_ = 0;
    EXPECT_TRUE(BuildTerrainShapeCache(kSet));
    EXPECT_GT(presents_, 0);
    EXPECT_EQ(test_support::ReadBytes(CachePath(kSet, 0)), good);
    ExpectResidentIsFile(0, kSet);
  }

  // A cache file cut short inside its last record still passes as a set: it is only drawn from,
  // and its frames draw no further than its bytes.
  NextRun();
  const Bytes cut(good.begin(), good.end() - 10);
  test_support::WriteBytes(CachePath(kSet, 0), cut);
  presents_ = 0;
  EXPECT_TRUE(BuildTerrainShapeCache(kSet));
  EXPECT_EQ(presents_, 0);
  const gfx8::ShapeBytes resident = ResidentTerrainSet(0, kSet);
  for (int frame = 0; frame < 5; ++frame) {
    gfx8::DrawFrame(gPane[kPaneScreen], resident, frame, 200, 200);
  }
}

TEST_F(TerrainCacheTest, AWorkBufferThatCannotBeTakenEndsTheBuildWithExitCode77) {
  WriteSourceSet(kSet, {Solid({20, 20, 9}), Solid({200, 200, 9})});
  ASSERT_TRUE(LoadResource(gTerrainResourceGroup[4], kSet));
  // Leave room for the first frame's work buffer only.
  void* filler = PoolAlloc(GetPoolFreeTotal() - kPoolHeaderSize - 1 - 20000);
  ASSERT_NE(filler, nullptr);
  ASSERT_NE(ResidentTerrainSet(4, kSet).data(), nullptr);

  testing::internal::CaptureStdout();
  EXPECT_FALSE(BuildTerrainShapeCache(kSet));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nCan't create shape tranbuf\n");
  EXPECT_EQ(gTerrainCacheExitCode, kExitNoWorkBuffer);
  EXPECT_FALSE(fs::exists(CachePath(kSet, 0)));
  EXPECT_TRUE(ResidentTerrainSet(0, kSet).empty());
  EXPECT_EQ(Slot(0, kSet).Locked, 0);
  EXPECT_EQ(Slot(4, kSet).Locked, 0);
  EXPECT_FALSE(ResidentTerrainSet(4, kSet).empty());  // the locked source was never evicted
  PoolFree(filler);
  // Later draws do not try again (each try would pause at every frame before failing).
  const std::uint32_t before = clocks::Milliseconds();
  EXPECT_FALSE(BuildTerrainShapeCache(kSet));
  EXPECT_LT(clocks::Milliseconds() - before, 50u);  // the clock steps only as it is read
}

TEST_F(TerrainCacheTest, ACacheImageThatCannotBeAllocatedFallsBackToTheDefaultZoom) {
  std::vector<sprites::IndexedImage> frames(10, Noisy(60, 60));
  WriteSourceSet(kSet, frames);
  SetZoomLevel(3);
  ASSERT_TRUE(LoadResource(gTerrainResourceGroup[4], kSet));
  // Every work buffer fits, the image of ten records of about 3000 bytes does not.
  void* filler = PoolAlloc(GetPoolFreeTotal() - kPoolHeaderSize - 1 - 10000);
  ASSERT_NE(filler, nullptr);

  EXPECT_FALSE(BuildTerrainShapeCache(kSet));
  EXPECT_EQ(gZoomLevel, 4);
  EXPECT_EQ(gTerrainCacheExitCode, 0);
  EXPECT_FALSE(fs::exists(CachePath(kSet, 3)));
  EXPECT_TRUE(ResidentTerrainSet(3, kSet).empty());
  EXPECT_EQ(Slot(3, kSet).Locked, 0);
  EXPECT_EQ(Slot(4, kSet).Locked, 0);
  EXPECT_EQ(g_printed.size(), 1u);  // the first pass ran; the second never started

  // With the memory back the same set builds.
  PoolFree(filler);
  SetZoomLevel(3);
  EXPECT_TRUE(BuildTerrainShapeCache(kSet));
  ExpectResidentIsFile(3, kSet);
}

TEST_F(TerrainCacheTest, BuildAllTerrainCachesBuildsEveryScaledLevelOnlyWithItsOption) {
  WriteSourceSet(3, {Solid({52, 44, 9}), Solid({40, 40, 10})});
  BuildAllTerrainCaches();
  EXPECT_EQ(presents_, 0);
  EXPECT_EQ(gZoomLevel, 0);

  gScreenSettings.build_all_ter = true;
  gScreenWidth = 800;  // level 5 exists only on screens wider than 640
  BuildAllTerrainCaches();
  EXPECT_EQ(gZoomLevel, 5);
  for (int zoom : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(zoom);
    ASSERT_TRUE(fs::exists(CachePath(3, zoom)));
    const Bytes file = test_support::ReadBytes(CachePath(3, zoom));
    const std::int32_t scale = kZoomTable[zoom].scale;
    EXPECT_EQ(gfx8::FrameSize(file, 0),
              static_cast<std::uint32_t>((52 * scale / 65536) << 16 | (44 * scale / 65536)));
  }
  EXPECT_FALSE(fs::exists(CachePath(3, 4)));
  EXPECT_FALSE(fs::exists(CachePath(4, 0)));
}

TEST_F(TerrainCacheTest, AMissingFileIsLookedForOncePerRun) {
  // Every redraw asks for the same sets and icons; a file found missing is not searched for
  // again until the cache is set up anew (an install gains no sprite files during a run).
  EXPECT_FALSE(BuildTerrainShapeCache(kSet));
  EXPECT_FALSE(LoadIconFile(44));
  WriteSourceSet(kSet, {Solid({52, 44, 9})});
  std::vector<sprites::ShpWriterImage> images{{Solid({10, 10, 3}), 0, 0, {}, 256}};
  std::string error;
  ASSERT_TRUE(sprites::WriteShpFile(Graphics() / "icon0044.shp", images, error));
  EXPECT_FALSE(BuildTerrainShapeCache(kSet));
  EXPECT_FALSE(LoadIconFile(44));
  // Not even the full-size set was read for it.
  EXPECT_TRUE(ResidentTerrainSet(4, kSet).empty());
  NextRun();
  SetZoomLevel(0);
  EXPECT_TRUE(BuildTerrainShapeCache(kSet));
  EXPECT_TRUE(LoadIconFile(44));
}

TEST_F(TerrainCacheTest, IconFilesLoadThroughTheCache) {
  std::vector<sprites::ShpWriterImage> images{{Solid({10, 10, 3}), 0, 0, {}, 256}};
  std::string error;
  ASSERT_TRUE(sprites::WriteShpFile(Graphics() / "ICON0042.shp", images, error));
  EXPECT_TRUE(ResidentIconFile(42).empty());
  EXPECT_TRUE(LoadIconFile(42));
  EXPECT_EQ(gfx8::FrameCount(ResidentIconFile(42)), 1);
  EXPECT_FALSE(LoadIconFile(43));
  for (int file : {-1, 300, INT_MAX}) {
    EXPECT_FALSE(LoadIconFile(file)) << file;
    EXPECT_TRUE(ResidentIconFile(file).empty()) << file;
  }
}

}  // namespace
