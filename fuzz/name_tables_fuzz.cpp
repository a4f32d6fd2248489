// Feeds arbitrary bytes to the leader and rank name readers as "game data\names\ldr00.dat" and
// "game data\ranks\rnk00.dat"; every name must come out NUL-terminated inside its slot.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "fuzz/savegame_fuzz_root.hpp"
#include "game/shell/graphics_assets.hpp"
#include "platform/files/files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    std::filesystem::create_directories(FuzzGameRoot() / "game data" / "names");
    std::filesystem::create_directories(FuzzGameRoot() / "game data" / "ranks");
    return true;
  }();
  (void)ready;
  files::WriteFileAtomic(files::Resolve("game data\\names\\ldr00.dat"), data, size);
  files::WriteFileAtomic(files::Resolve("game data\\ranks\\rnk00.dat"), data, size);
  ReadLeaderNames();
  ReadRankNames();
  for (const auto& name : gLeaderNames[0]) {
    if (strnlen(name, sizeof name) == sizeof name) std::abort();
  }
  for (const auto& rank : gRankNames[0]) {
    if (strnlen(rank, sizeof rank) == sizeof rank) std::abort();
  }
  return 0;
}
