// Feeds arbitrary bytes to the preferences reader as "\game data\Game Preferences.ini"; every
// keyed entry must come out inside its bounds, and a write and second read must agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/input_file.hpp"
#include "fuzz/savegame_fuzz_root.hpp"
#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"
#include "platform/files/files.hpp"

namespace {

void CheckBounds() {
  auto in = [](int entry, int low, int high) {
    if (gPref[entry] < low || gPref[entry] > high) std::abort();
  };
  for (int entry : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 34, 35, 40}) {
    in(entry, 0, 1);
  }
  in(17, 0, 32767);
  in(18, 0, 32767);
  in(19, 0, 4);
  for (int entry = 20; entry <= 32; ++entry) in(entry, 1, 32767);
  in(33, 20, 160);
  in(38, -1, 50);
  in(39, -1, 50);
  in(41, 20, 200);
  for (int entry : {80, 81}) {
    if (static_cast<std::uint16_t>(gPref[entry]) > 65000) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    std::filesystem::create_directories(FuzzGameRoot() / "game data");
    return true;
  }();
  (void)ready;
  static const std::filesystem::path path = files::Resolve(kPreferencesFile);
  if (!WriteInputFile(path, data, size)) return 0;
  ReadPreferencesFile();
  CheckBounds();
  std::int16_t first[kPrefCount];
  std::memcpy(first, gPref, sizeof first);
  if (WritePreferencesFile()) {
    ReadPreferencesFile();
    if (std::memcmp(first, gPref, sizeof first) != 0) std::abort();
  }
  return 0;
}
