// Saving and loading a whole battle through the save container, against the floor of the same
// work without the container: packing every block and writing and reading back as many bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/save_container.hpp"
#include "platform/files/files.hpp"

namespace {

namespace fs = std::filesystem;

// A full battle: every saved table filled with long runs and scattered values, as a battle's
// tables look (most bytes repeat, some do not).
void FillBattle() {
  std::uint32_t state = 12345;
  for (const SaveBlockRow& row : gSaveBlockTable) {
    if (row.id <= 0 || row.address == nullptr || row.size <= 0) continue;
    auto* bytes = static_cast<std::uint8_t*>(row.address);
    for (std::int32_t i = 0; i < row.size; ++i) {
      state = state * 1103515245u + 12345u;
      bytes[i] = (state >> 24) < 40 ? static_cast<std::uint8_t>(state >> 16)
                                    : static_cast<std::uint8_t>((i / 300) & 0xFF);
    }
  }
  gEmail = EmailRec{};
  gEmail.ComputerSide = 2;
  gMaxX = 160;
  gMaxY = 200;
}

struct Fixture {
  fs::path root;
  Fixture() {
    root = fs::temp_directory_path() / "brix_save_bench";
    fs::create_directories(root / "saved games");
    files::SetGameRoot(root);
    InitMemoryPool(40000000);
    FillBattle();
  }
};

Fixture& Setup() {
  static Fixture fixture;
  return fixture;
}

void BM_SaveBattle(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    if (!SaveGameFile(1, 5, 0, &gDefaultBlockList)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveBattle)->Unit(benchmark::kMillisecond);

void BM_LoadBattle(benchmark::State& state) {
  Setup();
  SaveGameFile(1, 5, 0, &gDefaultBlockList);
  for (auto _ : state) {
    if (!LoadGameFile(1, 5, 0, &gDefaultBlockList)) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadBattle)->Unit(benchmark::kMillisecond);

// The floor: pack every listed block, write that many bytes atomically, read them back.
void BM_FloorPackWriteRead(benchmark::State& state) {
  Fixture& f = Setup();
  std::vector<std::uint8_t> out;
  for (auto _ : state) {
    out.clear();
    for (const SaveBlockRow& row : gSaveBlockTable) {
      if (row.id <= 0 || row.address == nullptr || row.size <= 0) continue;
      if (!IsBlockInList(row.id, gDefaultBlockList)) continue;
      std::vector<std::uint8_t> packed;
      PackBlock(static_cast<const std::uint8_t*>(row.address), row.size, packed);
      out.insert(out.end(), packed.begin(), packed.end());
    }
    files::WriteFileAtomic(f.root / "floor.dat", out);
    files::ReadResult read = files::ReadWholeFile(f.root / "floor.dat", 64u << 20);
    benchmark::DoNotOptimize(read.bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_FloorPackWriteRead)->Unit(benchmark::kMillisecond);

}  // namespace
