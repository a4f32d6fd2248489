// Feeds arbitrary bytes to the palette-cycling reader as "game data\cycle.dat"; every row it keeps
// must stay a range inside the palette with its position inside the range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "fuzz/input_file.hpp"
#include "fuzz/savegame_fuzz_root.hpp"
#include "game/shell/palette_cycling.hpp"
#include "platform/files/files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    std::filesystem::create_directories(FuzzGameRoot() / "game data");
    return true;
  }();
  (void)ready;
  static const std::filesystem::path file = files::Resolve("game data\\cycle.dat");
  if (!WriteInputFile(file, data, size)) return 0;
  ReadCycleFile();
  for (const CycleRow& r : gCycleTable) {
    if (r.first < 0 || r.first > r.last || r.last > 255 || r.length != r.last - r.first + 1 ||
        r.position < 0 || r.position >= r.length) {
      std::abort();
    }
  }
  return 0;
}
