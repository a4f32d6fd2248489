// Feeds arbitrary bytes to playback as a recorder channel's stream (what a saved or PBEM game
// carries in blocks 49 and 50). Playback must stop at the first bad event and never touch memory
// outside the buffer or the tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/turn_recorder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    InitMemoryPool(8000000);
    gRecorderAvailable = 1;
    return CreateRecorderChannel(kRecChannelSize, 3, false);
  }();
  if (!ready || size > 100000) return 0;
  std::uint8_t* buffer = GetRecorderChannelBuffer(3);
  std::memcpy(buffer, data, size);
  SetRecorderChannelPositions(3, static_cast<std::int32_t>(size), 0);
  PlayBackChannel(3, 1000000);
  if (gRecChannel[3].ReadPos != gRecChannel[3].WritePos) std::abort();
  if (gUnitCount < 0 || gUnitCount > kMaxUnits) std::abort();
  return 0;
}
