#include "game/data/memory_pool.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/files/files.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

class MemoryPool : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(InitMemoryPool(200)); }
  void TearDown() override {
    gPoolOutOfMemoryCallback = nullptr;
    FreeMemoryPool();
  }
  static auto* Bytes(void* p) { return static_cast<std::uint8_t*>(p); }
};

TEST_F(MemoryPool, StartsAsOneFreeBlockAndKeepsItsSizeWhenAskedAgain) {
  EXPECT_EQ(GetPoolFreeTotal(), 200);
  EXPECT_EQ(GetPoolUsedTotal(), 0);
  EXPECT_TRUE(InitMemoryPool(5000));
  EXPECT_EQ(GetPoolSize(), 200);
  EXPECT_TRUE(CheckMemoryPool());
}

TEST_F(MemoryPool, RefusesEmptyAndImpossibleRequests) {
  EXPECT_EQ(PoolAlloc(0), nullptr);
  EXPECT_EQ(PoolAlloc(-5), nullptr);
  EXPECT_EQ(PoolAlloc(188), nullptr);  // needs 201 bytes
  EXPECT_EQ(PoolCalloc(1 << 16, 1 << 16), nullptr);
  EXPECT_EQ(GetPoolFreeTotal(), 200);
}

TEST_F(MemoryPool, ElevenSpareBytesStayInTheBlockTwelveSplitOff) {
  // 200 - (176 + 13) = 11 spare: the whole pool is taken.
  void* whole = PoolAlloc(176);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(GetPoolBlockSize(whole), 200);
  EXPECT_EQ(GetPoolFreeTotal(), 0);
  PoolFree(whole);

  // 200 - (175 + 13) = 12 spare: a bare 12-byte free block is left.
  void* split = PoolAlloc(175);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(GetPoolBlockSize(split), 188);
  EXPECT_EQ(GetPoolFreeTotal(), 12);
  EXPECT_EQ(GetPoolUsedTotal(), 188);
  EXPECT_TRUE(CheckMemoryPool());
}

TEST_F(MemoryPool, BestFitTakesTheSmallestBlockThatFits) {
  void* a = PoolAlloc(30);  // blocks of 43, 23, 23, 23 bytes; free tail of 88
  void* b = PoolAlloc(10);
  void* c = PoolAlloc(10);
  void* d = PoolAlloc(10);
  ASSERT_TRUE(a && b && c && d);
  PoolFree(a);
  PoolFree(c);
  EXPECT_EQ(PoolAlloc(10), c);   // 23 fits exactly, before the 43 and the 88
  void* second = PoolAlloc(20);  // needs 33: the 43-byte hole, 10 spare bytes kept
  EXPECT_EQ(second, a);
  EXPECT_EQ(GetPoolBlockSize(second), 43);
  EXPECT_EQ(GetPoolFreeTotal(), 88);
  EXPECT_TRUE(CheckMemoryPool());
}

TEST_F(MemoryPool, EqualSizesAreTakenInFreeListOrder) {
  void* a = PoolAlloc(10);
  void* b = PoolAlloc(10);
  void* c = PoolAlloc(10);
  void* d = PoolAlloc(10);
  ASSERT_TRUE(a && b && c && d);
  PoolFree(a);
  PoolFree(c);  // c is pushed last, so it heads the free list
  EXPECT_EQ(PoolAlloc(10), c);
  EXPECT_EQ(PoolAlloc(10), a);
  // With both holes taken the next request is cut from the tail behind d.
  void* e = PoolAlloc(50);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(Bytes(e), Bytes(d) + 23);
}

TEST_F(MemoryPool, FreeingBetweenTwoFreeNeighboursLeavesOneBlock) {
  void* a = PoolAlloc(10);
  void* b = PoolAlloc(10);
  void* c = PoolAlloc(10);
  void* d = PoolAlloc(10);
  ASSERT_TRUE(a && b && c && d);
  PoolFree(a);
  PoolFree(c);
  EXPECT_EQ(PoolFree(b), nullptr);
  EXPECT_EQ(GetPoolFreeTotal(), 200 - 23);
  // The merged block spans 69 bytes from a's header: an exact fit returns a's payload.
  void* merged = PoolAlloc(69 - 13);
  EXPECT_EQ(merged, a);
  EXPECT_EQ(GetPoolBlockSize(merged), 69);
  // Freeing everything joins the tail too: the pool is one block again.
  PoolFree(merged);
  PoolFree(d);
  void* all = PoolAlloc(187);
  EXPECT_EQ(all, a);
  EXPECT_TRUE(CheckMemoryPool());
}

TEST_F(MemoryPool, SecondFreeChangesNothing) {
  void* a = PoolAlloc(10);
  void* b = PoolAlloc(10);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(PoolFree(a), nullptr);
  std::int32_t free_total = GetPoolFreeTotal();
  EXPECT_FALSE(IsPoolBlockLive(a));
  EXPECT_EQ(PoolFree(a), nullptr);
  EXPECT_EQ(GetPoolFreeTotal(), free_total);
  EXPECT_TRUE(IsPoolBlockLive(b));
  EXPECT_TRUE(CheckMemoryPool());
}

TEST_F(MemoryPool, PointersOutsideThePoolAreIgnored) {
  int outside = 0;
  EXPECT_EQ(PoolFree(&outside), nullptr);
  EXPECT_EQ(PoolFree(nullptr), nullptr);
  EXPECT_EQ(GetPoolBlockSize(&outside), 0);
  EXPECT_FALSE(IsPoolBlockLive(&outside));
  EXPECT_EQ(GetPoolFreeTotal(), 200);
}

TEST_F(MemoryPool, DamagedGuardIsReportedAndTheBlockIsNotFreed) {
  void* a = PoolAlloc(10);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Bytes(a)[10], kPoolGuardUsed);
  Bytes(a)[10] = 0;  // one byte past the payload
  EXPECT_FALSE(CheckMemoryPool());
  EXPECT_EQ(GetPoolUsedTotal(), -1);
  PoolFree(a);
  EXPECT_EQ(GetPoolFreeTotal(), 200 - 23);
  EXPECT_EQ(PoolAlloc(10), nullptr);  // the totals no longer add up
}

TEST_F(MemoryPool, CallocZeroesThePayload) {
  void* a = PoolAlloc(40);
  std::memset(a, 0xAB, 40);
  PoolFree(a);
  auto* z = static_cast<std::uint8_t*>(PoolCalloc(4, 10));
  ASSERT_NE(z, nullptr);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(z[i], 0) << i;
}

void* g_victim = nullptr;
int g_calls = 0;

bool FreeVictim(std::int16_t*) {
  ++g_calls;
  g_victim = PoolFree(g_victim);
  return true;
}

bool GiveUp(std::int16_t* counter) {
  ++g_calls;
  ++*counter;
  return false;
}

TEST_F(MemoryPool, OutOfMemoryCallbackCanFreeRoomForTheRequest) {
  g_victim = PoolAlloc(100);
  void* victim_address = g_victim;
  ASSERT_NE(g_victim, nullptr);
  EXPECT_EQ(PoolAlloc(100), nullptr);  // no callback: plain failure
  g_calls = 0;
  gPoolOutOfMemoryCallback = FreeVictim;
  EXPECT_EQ(PoolAlloc(100), victim_address);
  EXPECT_EQ(g_calls, 1);
}

TEST_F(MemoryPool, CallbackThatCannotFreeAnythingIsAskedOnce) {
  ASSERT_NE(PoolAlloc(100), nullptr);
  g_calls = 0;
  gPoolOutOfMemoryCallback = GiveUp;
  EXPECT_EQ(PoolAlloc(100), nullptr);
  EXPECT_EQ(g_calls, 1);
}

TEST(MemoryPoolLifecycle, NotReadyPoolRefusesAndReportsZero) {
  FreeMemoryPool();
  EXPECT_EQ(PoolAlloc(10), nullptr);
  EXPECT_EQ(GetPoolFreeTotal(), 0);
  EXPECT_EQ(GetPoolUsedTotal(), 0);
  EXPECT_TRUE(CheckMemoryPool());
  EXPECT_FALSE(InitMemoryPool(12));  // cannot hold one block
  EXPECT_FALSE(IsMemoryPoolReady());
}

class WholeFile : public MemoryPool {
 protected:
  void SetUp() override {
    FreeMemoryPool();
    ASSERT_TRUE(InitMemoryPool(100000));
    previous_root_ = files::GameRoot();
    files::SetGameRoot(dir_.path());
  }
  void TearDown() override {
    files::SetGameRoot(previous_root_);
    MemoryPool::TearDown();
  }
  test_support::TempDir dir_;
  std::filesystem::path previous_root_;
};

TEST_F(WholeFile, ReadsIntoANewPoolBlock) {
  test_support::WriteText(dir_ / "data.bin", "hello");
  EXPECT_EQ(GetFileLength("data.bin"), 5);
  auto* p = static_cast<char*>(LoadWholeFile("DATA.BIN"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::string(p, 5), "hello");
  EXPECT_EQ(GetPoolBlockSize(p), 5 + 13 + 0);
}

TEST_F(WholeFile, MissingOrEmptyFileFailsAndLeavesNoBlock) {
  test_support::WriteText(dir_ / "empty.bin", "");
  EXPECT_EQ(GetFileLength("missing.bin"), -1);
  EXPECT_EQ(LoadWholeFile("missing.bin"), nullptr);
  EXPECT_EQ(LoadWholeFile("empty.bin"), nullptr);
  EXPECT_EQ(GetPoolUsedTotal(), 0);
}

TEST_F(WholeFile, CallerBufferIsNeverOverrun) {
  test_support::WriteText(dir_ / "long.bin", "0123456789");
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(LoadWholeFile("long.bin", buffer, sizeof buffer), nullptr);
  EXPECT_EQ(std::string(buffer, 8), "xxxxxxxx");  // a refused load leaves the buffer alone
  char big[16] = {};
  EXPECT_EQ(LoadWholeFile("long.bin", big, sizeof big), big);
  EXPECT_EQ(std::string(big), "0123456789");
  EXPECT_EQ(GetPoolUsedTotal(), 0);  // a caller's buffer takes no pool block
}

TEST_F(WholeFile, GraphicsFilesAndTheScreenShapeFile) {
  std::filesystem::create_directories(dir_ / "game data" / "graphics");
  test_support::WriteText(dir_ / "game data" / "graphics" / "BATTLE.SHP", "shape");
  void* g = LoadGraphicsFile("battle.shp");
  ASSERT_NE(g, nullptr);
  PoolFree(g);

  EXPECT_TRUE(UseScreenShapeFile("BATTLE.SHP"));
  void* current = gScreenShapeFile;
  ASSERT_NE(current, nullptr);
  // Same name in other letter case: no reload, even with the file gone.
  std::filesystem::remove(dir_ / "game data" / "graphics" / "BATTLE.SHP");
  EXPECT_TRUE(UseScreenShapeFile("battle.shp"));
  EXPECT_EQ(gScreenShapeFile, current);
  // Another name that cannot be loaded: no file is current and the old one is freed.
  EXPECT_FALSE(UseScreenShapeFile("other.shp"));
  EXPECT_EQ(gScreenShapeFile, nullptr);
  EXPECT_EQ(GetPoolUsedTotal(), 0);
}

}  // namespace
