// Feeds arbitrary bytes to the save container loader as a file of every kind: the first byte picks
// the kind (1..7) and the block list, the rest is the file. A load that fails must leave the
// tables untouched, which the target checks on a few small globals and the whole of gUnit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/input_file.hpp"
#include "fuzz/savegame_fuzz_root.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/save_container.hpp"
#include "game/data/turn_recorder.hpp"
#include "platform/files/files.hpp"

namespace {

// A copy of the globals a failed load must leave as they were. The copies are kept for the whole
// run and compared whole with memcmp: a byte-by-byte digest cost more than the load itself.
struct Watch {
  std::int32_t max_x, max_y;
  UnitRec units[kMaxUnits];
  decltype(gScenario) scenario;
  decltype(gEmail) email;
  void Take() {
    max_x = gMaxX;
    max_y = gMaxY;
    std::memcpy(units, gUnit, sizeof units);
    std::memcpy(&scenario, &gScenario, sizeof scenario);
    std::memcpy(&email, &gEmail, sizeof email);
  }
  bool Unchanged() const {
    return max_x == gMaxX && max_y == gMaxY && std::memcmp(units, gUnit, sizeof units) == 0 &&
           std::memcmp(&scenario, &gScenario, sizeof scenario) == 0 &&
           std::memcmp(&email, &gEmail, sizeof email) == 0;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    FuzzGameRoot();
    InitMemoryPool(16000000);
    gRecorderAvailable = 1;
    gPasswordHashCost = PasswordHashCost::kMinimum;
    return true;
  }();
  (void)ready;
  if (size < 1) return 0;
  const auto kind = static_cast<std::int16_t>(1 + data[0] % 7);
  const BlockList* lists[] = {
      &gRecorderBlockList, nullptr, &gMapLoadBlockList, nullptr, &gCampaignMapBlockList,
      &gPbemBlockList,     nullptr};
  const BlockList* list = lists[kind - 1];
  gRecorderAvailable = (data[0] & 0x80) != 0 ? 0 : 1;

  // Each kind's file name is resolved and its folder made once.
  static std::filesystem::path paths[7];
  std::filesystem::path& path = paths[kind - 1];
  if (path.empty()) {
    std::string name;
    MakeSaveFileName(name, kind, 1, 2);
    path = files::Resolve(name);
    std::filesystem::create_directories(path.parent_path());
  }
  if (!WriteInputFile(path, data + 1, size - 1)) return 0;

  // The tables are cleared (some 5 MB) only after a load that succeeded: one that fails must
  // leave them as they were, which is checked, so they still hold the cleared state.
  static bool loaded = true;
  static Watch before;
  if (loaded) ResetGameGlobals();
  ClearPbemPasswords();
  gMaxX = 77;
  if (loaded) before.Take();
  loaded = LoadGameFile(kind, 1, 2, list);
  if (!loaded && !before.Unchanged()) std::abort();  // a failed load changed the tables
  for (int channel = 0; channel < kRecChannelCount; ++channel) FreeRecorderChannel(channel);
  if (GetPoolUsedTotal() < 0 || !CheckMemoryPool()) std::abort();
  return 0;
}
