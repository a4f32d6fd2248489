// Feeds arbitrary bytes to the PBEM counter store as "DxScreens.dll": the first two bytes pick a
// slot (also outside 0..249) and a flow state, the rest is the store. Reads, the checks of an
// opened PBEM game and a record rewrite must never read outside the store or fail to write it
// whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/input_file.hpp"
#include "fuzz/savegame_fuzz_root.hpp"
#include "game/data/globals.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "platform/files/files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    FuzzGameRoot();
    gPasswordHashCost = PasswordHashCost::kMinimum;
    gEmail.Password[0][0] = 1;  // the counters move only while a password is set
    return true;
  }();
  (void)ready;
  if (size < 2) return 0;
  const auto slot = static_cast<std::int16_t>(static_cast<int>(data[0]) * 2 - 20);
  gScenario.BattleFlowState = static_cast<std::uint8_t>(data[1] % 12);
  gPBEMMode = (data[1] & 0x80) != 0 ? 333 : 0;
  static const std::filesystem::path store = files::Resolve(kCounterStoreName);
  if (!WriteInputFile(store, data + 2, size - 2)) return 0;

  if (ReadCounterStoreRecord(slot)) {
    gCounterStoreRecord.Word[kStoreQuit1] += 1;
  }
  std::memcpy(&gPbemBlock, data + 2, size - 2 < sizeof gPbemBlock ? size - 2 : sizeof gPbemBlock);
  gPbemBlock.Folder1[255] = 0;
  gPbemBlock.Folder2[255] = 0;
  OpenPbemGame(slot);
  if (slot >= 0 && slot < kCounterStoreSlots && (data[1] & 0x40) != 0) {
    if (WriteCounterStoreRecord(slot)) {
      const auto size_now = std::filesystem::file_size(store);
      if (size_now != static_cast<std::uintmax_t>(kCounterStoreSlots) * kCounterStoreRecordBytes) {
        std::abort();
      }
    }
  }
  return 0;
}
