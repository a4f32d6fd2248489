// Feeds arbitrary bytes to the save container loader as a file of every kind: the first byte picks
// the kind (1..7) and the block list, the rest is the file. A load that fails must leave the
// tables untouched, which the target checks on a few small globals and a digest of gUnit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/savegame_fuzz_root.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/save_container.hpp"
#include "game/data/turn_recorder.hpp"
#include "platform/files/files.hpp"

namespace {

std::uint64_t Digest(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

struct Watch {
  std::int32_t max_x, max_y;
  std::uint64_t units, scenario, email;
  static Watch Take() {
    return {gMaxX, gMaxY, Digest(gUnit, sizeof gUnit), Digest(&gScenario, sizeof gScenario),
            Digest(&gEmail, sizeof gEmail)};
  }
  bool operator==(const Watch&) const = default;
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

  std::string name;
  MakeSaveFileName(name, kind, 1, 2);
  const auto path = files::Resolve(name);
  std::filesystem::create_directories(path.parent_path());
  files::WriteFileAtomic(path, data + 1, size - 1);

  ResetGameGlobals();
  ClearPbemPasswords();
  gMaxX = 77;
  const Watch before = Watch::Take();
  if (!LoadGameFile(kind, 1, 2, list)) {
    if (!(Watch::Take() == before)) std::abort();  // a failed load changed the tables
  }
  for (int channel = 0; channel < kRecChannelCount; ++channel) FreeRecorderChannel(channel);
  if (GetPoolUsedTotal() < 0 || !CheckMemoryPool()) std::abort();
  return 0;
}
