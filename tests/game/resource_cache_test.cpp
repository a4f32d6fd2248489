/*
 * Exercises a cache that loads numbered file parts into pool memory and drops old ones when the
 * pool is full. A group reserves a run of slots tied to the caller's cells; LoadResource puts a
 * part's address in its cell, and eviction sets the cell back to null. Cache and pool call each
 * other: loading allocates from the pool, and a full pool calls back into the cache to evict. Both
 * are global, so the pool must be set up before the cache and freed after it.
 */
#include "game/data/resource_cache.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/memory_pool.hpp"
#include "platform/files/files.hpp"
#include "tests/game/fakes.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr int kPartSize = 1000;

// The cache gets its memory, file sizes and paths through callbacks; these plain functions supply
// them from the real pool and file layer.
void* Allocate(std::int32_t size) {
  return PoolAlloc(size);
}
void* Release(void* data) {
  return PoolFree(data);
}
std::int32_t FileSize(const char* path) {
  return GetFileLength(path);
}
// Builds names such as Parts\g2_p0.bin, where the group is the number of its first slot. The
// folder on disk is lower-case "parts", so a load also depends on the file layer resolving case
// and backslashes.
void MakePath(char* path, int group, int part) {
  std::snprintf(path, kResourcePathSize, "Parts\\g%d_p%d.bin", group, part);
}
void* Load(const char* path) {
  return LoadWholeFile(path);
}

// The real memory pool, small enough that three parts fill it, with the cache's eviction as its
// out-of-memory callback.
class ResourceCache : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_root_ = files::GameRoot();
    files::SetGameRoot(dir_.path());
    std::filesystem::create_directories(dir_ / "parts");
    // Clears whatever an earlier test left, cache first, because its memory is given back through
    // the pool.
    FreeResourceCache();
    FreeMemoryPool();
    // Each pool block costs 13 extra bytes, so three parts take 3 * 1013 = 3039. Another 8 * 27 +
    // 13 = 229 is for the table of eight slots and 200 is spare, 3468 in all. A fourth part needs
    // 1013 and cannot fit without an eviction.
    ASSERT_TRUE(InitMemoryPool(3 * (kPartSize + 13) + 8 * 27 + 13 + 200));
    gPoolOutOfMemoryCallback = EvictResourceForPool;
    ASSERT_EQ(InitResourceCache(8, Allocate, Release, FileSize, MakePath, nullptr), 8);
  }
  void TearDown() override {
    FreeResourceCache();
    gPoolOutOfMemoryCallback = nullptr;
    FreeMemoryPool();
    files::SetGameRoot(previous_root_);
  }

  // The fill byte lets a test tell from the loaded memory which part it got.
  void WritePart(int group, int part, std::size_t size, std::uint8_t fill) {
    char name[64];
    std::snprintf(name, sizeof name, "g%d_p%d.bin", group, part);
    test_support::WriteBytes(dir_ / "parts" / name, std::vector<std::uint8_t>(size, fill));
  }

  test_support::TempDir dir_;
  std::filesystem::path previous_root_;
  // The cache writes into these cells but the fixture owns them; they start as null, which means
  // not loaded.
  void* cells_[8] = {};
};

TEST_F(ResourceCache, SetUpNeedsItsCallbacksAndHappensOnce) {
  // SetUp has already initialised the cache, so a second call is refused until FreeResourceCache
  // runs.
  EXPECT_EQ(InitResourceCache(8, Allocate, Release, FileSize, MakePath, nullptr), -1);
  FreeResourceCache();
  EXPECT_EQ(GetResourceSlotCount(), 0);
  EXPECT_EQ(InitResourceCache(8, nullptr, Release, FileSize, MakePath, nullptr), -1);
  EXPECT_EQ(InitResourceCache(8, Allocate, nullptr, FileSize, MakePath, nullptr), -1);
  EXPECT_EQ(InitResourceCache(8, Allocate, Release, nullptr, MakePath, nullptr), -1);
  EXPECT_EQ(InitResourceCache(8, Allocate, Release, FileSize, nullptr, nullptr), -1);
  // The callbacks are valid here; it is the slot count that fails, being far beyond what a
  // 3468-byte pool could hold.
  EXPECT_EQ(InitResourceCache(100000, Allocate, Release, FileSize, MakePath, nullptr), -1);
  EXPECT_EQ(InitResourceCache(8, Allocate, Release, FileSize, MakePath, Load), 8);
}

TEST_F(ResourceCache, GroupsTakeTheFirstRunOfFreeSlots) {
  EXPECT_EQ(ReserveResourceSlots(0, 10, cells_, 0), -1);
  EXPECT_EQ(ReserveResourceSlots(2, 0, cells_, 0), -1);
  EXPECT_EQ(ReserveResourceSlots(2, 10, nullptr, 0), -1);
  // The return value is the group's first slot, which later calls use as the group number. A size
  // of -1 is accepted and leaves the size to the file, while 0 is refused.
  EXPECT_EQ(ReserveResourceSlots(3, -1, cells_, 0), 0);
  EXPECT_EQ(ReserveResourceSlots(2, -1, cells_ + 3, 0), 3);
  EXPECT_EQ(ReserveResourceSlots(4, -1, cells_ + 5, 0), -1);  // only three left
  EXPECT_EQ(ReserveResourceSlots(3, -1, cells_ + 5, 0), 5);
  const ResourceSlot* slot = GetResourceSlot(4);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(+slot->FirstSlot, 3);
  EXPECT_EQ(+slot->GroupCount, 2);
  EXPECT_EQ(slot->InUse, 1);
  EXPECT_EQ(GetResourceSlot(8), nullptr);
}

TEST_F(ResourceCache, APartOutsideItsGroupIsNeverLoaded) {
  ASSERT_EQ(ReserveResourceSlots(2, -1, cells_, 0), 0);
  ASSERT_EQ(ReserveResourceSlots(2, -1, cells_ + 2, 0), 2);
  // All four files exist, so the refusals below come from the group bounds and not from a missing
  // file.
  for (int part = 0; part < 4; ++part) WritePart(0, part, kPartSize, 1);
  EXPECT_FALSE(LoadResource(0, 2));  // the next group's first slot
  EXPECT_FALSE(LoadResource(0, -1));
  EXPECT_FALSE(LoadResource(-1, 1));
  EXPECT_FALSE(LoadResource(7, 0));  // not reserved
  EXPECT_FALSE(LoadResource(100, 0));
  for (void* cell : cells_) EXPECT_EQ(cell, nullptr);
  EXPECT_TRUE(LoadResource(0, 1));
  EXPECT_NE(cells_[1], nullptr);
  EXPECT_EQ(static_cast<std::uint8_t*>(cells_[1])[kPartSize - 1], 1);
}

TEST_F(ResourceCache, MissingAndShortFilesLeaveTheCellEmptyAndThePoolAsItWas) {
  ASSERT_EQ(ReserveResourceSlots(2, -1, cells_, 0), 0);
  ASSERT_EQ(ReserveResourceSlots(1, kPartSize, cells_ + 2, 0), 2);
  // Taken after the reservations, so the comparison at the end covers only what the failed loads
  // did.
  std::int32_t used = GetPoolUsedTotal();
  EXPECT_FALSE(LoadResource(0, 0));   // no file
  WritePart(2, 0, kPartSize - 1, 7);  // one byte short of the slot's size
  EXPECT_FALSE(LoadResource(2, 0));
  WritePart(0, 1, 0, 7);  // empty
  EXPECT_FALSE(LoadResource(0, 1));
  EXPECT_EQ(cells_[0], nullptr);
  EXPECT_EQ(cells_[1], nullptr);
  EXPECT_EQ(cells_[2], nullptr);
  EXPECT_EQ(GetPoolUsedTotal(), used);
}

// Three parts fill the pool; a fourth evicts the least recently used part that is not locked.
TEST_F(ResourceCache, ThePoolEvictsTheLeastRecentlyUsedPartButNeverALockedOne) {
  ASSERT_EQ(ReserveResourceSlots(4, -1, cells_, 0), 0);
  for (int part = 0; part < 4; ++part)
    WritePart(0, part, kPartSize, static_cast<std::uint8_t>(part));
  // The order of these loads sets the ages: part 0 is the oldest and part 2 the newest.
  ASSERT_TRUE(LoadResource(0, 0));
  ASSERT_TRUE(LoadResource(0, 1));
  ASSERT_TRUE(LoadResource(0, 2));
  LockResource(0, 0);  // the oldest, but locked
  ASSERT_TRUE(LoadResource(0, 3));
  EXPECT_NE(cells_[0], nullptr);
  EXPECT_EQ(cells_[1], nullptr);  // evicted
  EXPECT_NE(cells_[2], nullptr);
  EXPECT_NE(cells_[3], nullptr);
  EXPECT_EQ(static_cast<std::uint8_t*>(cells_[0])[0], 0);

  // Using part 2 again makes part 3 the oldest unlocked one.
  ASSERT_TRUE(LoadResource(0, 2));
  ASSERT_TRUE(LoadResource(0, 1));
  EXPECT_NE(cells_[0], nullptr);
  EXPECT_NE(cells_[2], nullptr);
  EXPECT_EQ(cells_[3], nullptr);

  // With every loaded part locked nothing can go: the load fails and the callback counts.
  LockResource(0, 1);
  LockResource(0, 2);
  EXPECT_FALSE(LoadResource(0, 3));
  EXPECT_NE(cells_[0], nullptr);
  EXPECT_NE(cells_[1], nullptr);
  EXPECT_NE(cells_[2], nullptr);
  std::int16_t counter = 0;
  // Called directly, the callback adds one to the counter only when it finds nothing to evict; the
  // successful call further down leaves it at 1.
  EXPECT_FALSE(EvictResourceForPool(&counter));
  EXPECT_EQ(counter, 1);
  EXPECT_TRUE(CheckMemoryPool());

  // Part 1 was loaded last, yet it is the one to go, because it is now the only loaded part
  // without a lock.
  UnlockResource(0, 1);
  EXPECT_TRUE(EvictResourceForPool(&counter));
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(cells_[1], nullptr);
}

TEST_F(ResourceCache, OnEqualStampsTheLaterSlotGoesAndTheSparedSlotStays) {
  ASSERT_EQ(ReserveResourceSlots(3, -1, cells_, 0), 0);
  for (int part = 0; part < 3; ++part) WritePart(0, part, 10, 1);
  for (int part = 0; part < 3; ++part) ASSERT_TRUE(LoadResource(0, part));
  // Equal stamps take age out of the choice. The tie rule would pick slot 2, but the argument
  // spares it, so slot 1 goes before slot 0.
  for (int s = 0; s < 3; ++s) GetResourceSlot(s)->LastUse = 5;
  EXPECT_TRUE(EvictLeastRecentlyUsed(2));
  EXPECT_EQ(cells_[1], nullptr);
  EXPECT_NE(cells_[2], nullptr);
}

TEST_F(ResourceCache, AWrappedUseCounterResetsEveryStamp) {
  ASSERT_EQ(ReserveResourceSlots(2, -1, cells_, 0), 0);
  WritePart(0, 0, 10, 1);
  WritePart(0, 1, 10, 1);
  ASSERT_TRUE(LoadResource(0, 0));
  // The next use wraps the counter to 0. Old stamps would then look newer than fresh ones, so all
  // of them are set to 0 and the ages start again.
  SetResourceUseCounter(0xFFFFFFFFu);
  ASSERT_TRUE(LoadResource(0, 1));
  EXPECT_EQ(GetResourceUseCounter(), 0u);
  EXPECT_EQ(+GetResourceSlot(0)->LastUse, 0u);
  EXPECT_EQ(+GetResourceSlot(1)->LastUse, 0u);
}

TEST_F(ResourceCache, DirtyPartsWithWriteBackAreWrittenBeforeEviction) {
  ASSERT_EQ(ReserveResourceSlots(1, 10, cells_, kResourceWriteBack), 0);
  ASSERT_EQ(ReserveResourceSlots(1, 10, cells_ + 1, 0), 1);
  WritePart(0, 0, 10, 1);
  WritePart(1, 0, 10, 1);
  ASSERT_TRUE(LoadResource(0, 0));
  ASSERT_TRUE(LoadResource(1, 0));
  std::memset(cells_[0], 9, 10);
  std::memset(cells_[1], 9, 10);
  GetResourceSlot(0)->Dirty = 1;
  GetResourceSlot(1)->Dirty = 1;  // no write-back flag: dropped as it is
  // An argument of -1 spares no slot, so two calls empty both cells.
  EXPECT_TRUE(EvictLeastRecentlyUsed(-1));
  EXPECT_TRUE(EvictLeastRecentlyUsed(-1));
  EXPECT_EQ(test_support::ReadBytes(dir_ / "parts/g0_p0.bin"), std::vector<std::uint8_t>(10, 9));
  // The file still holds its old 1s: without the flag, the changed bytes in memory are lost on
  // eviction.
  EXPECT_EQ(test_support::ReadBytes(dir_ / "parts/g1_p0.bin"), std::vector<std::uint8_t>(10, 1));

  // Nothing to write is success; a slot without a size cannot be written.
  EXPECT_TRUE(WriteBackResource(0, 0, false));
  EXPECT_TRUE(WriteBackResource(50, 0, true));
  ASSERT_EQ(ReserveResourceSlots(1, -1, cells_ + 2, kResourceWriteBack), 2);
  WritePart(2, 0, 10, 1);
  ASSERT_TRUE(LoadResource(2, 0));
  // Passing true asks for the write even though Dirty was not set, and it fails because this slot
  // was reserved with size -1.
  EXPECT_FALSE(WriteBackResource(2, 0, true));
}

TEST_F(ResourceCache, TheLoadCallbackReadsTheWholeFileWhenGiven) {
  FreeResourceCache();
  ASSERT_EQ(InitResourceCache(4, Allocate, Release, FileSize, MakePath, Load), 4);
  ASSERT_EQ(ReserveResourceSlots(2, -1, cells_, 0), 0);
  WritePart(0, 0, 33, 4);
  EXPECT_TRUE(LoadResource(0, 0));
  // The block is exactly the 33 bytes of the file plus the pool's 13, so the size came from the
  // file.
  EXPECT_EQ(GetPoolBlockSize(cells_[0]), 33 + 13);
  EXPECT_FALSE(LoadResource(0, 1));
  EXPECT_EQ(cells_[1], nullptr);
}

TEST_F(ResourceCache, TheGameConfigurationNamesIconAndTerrainFiles) {
  FreeResourceCache();
  FreeMemoryPool();
  // The game's own setup reserves more than 3800 slots, whose table would not fit in the fixture's
  // small pool.
  ASSERT_TRUE(InitMemoryPool(400000));
  std::vector<void*> icons(kIconParts);
  std::vector<std::vector<void*>> terrain(kTerrainZoomLevels, std::vector<void*>(kTerrainParts));
  void** terrain_cells[kTerrainZoomLevels];
  for (int z = 0; z < kTerrainZoomLevels; ++z) terrain_cells[z] = terrain[z].data();
  ASSERT_TRUE(InitGameResourceCache(icons.data(), terrain_cells));
  EXPECT_EQ(gIconResourceGroup, 0);
  // Icons take the first 300 slots and each terrain zoom level the next 700, so level 5 starts at
  // 3800.
  EXPECT_EQ(gTerrainResourceGroup[5], 300 + 5 * 700);
  EXPECT_EQ(gPoolOutOfMemoryCallback, &EvictResourceForPool);

  std::filesystem::create_directories(dir_ / "game data" / "graphics");
  test_support::WriteBytes(dir_ / "game data/graphics/icon0042.shp",
                           std::vector<std::uint8_t>(5, 1));
  test_support::WriteBytes(dir_ / "game data/graphics/ter07z3.shp",
                           std::vector<std::uint8_t>(6, 2));
  EXPECT_TRUE(LoadResource(gIconResourceGroup, 42));
  EXPECT_TRUE(LoadResource(gTerrainResourceGroup[3], 7));
  EXPECT_NE(terrain[3][7], nullptr);
  // Only the file for zoom level 3 was written, so this failure shows that the group selects the
  // level in the file name.
  EXPECT_FALSE(LoadResource(gTerrainResourceGroup[2], 7));
}

}  // namespace
