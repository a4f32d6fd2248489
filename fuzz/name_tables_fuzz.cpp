// Feeds arbitrary bytes to the leader and rank name readers as the text of "game
// data\names\ldr00.dat" and "game data\ranks\rnk00.dat"; every name must come out NUL-terminated
// inside its slot. The file readers hand each file's text to these same routines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "game/shell/graphics_assets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ParseLeaderNames(0, text);
  ParseRankNames(0, text);
  for (const auto& name : gLeaderNames[0]) {
    if (strnlen(name, sizeof name) == sizeof name) std::abort();
  }
  for (const auto& rank : gRankNames[0]) {
    if (strnlen(rank, sizeof rank) == sizeof rank) std::abort();
  }
  return 0;
}
