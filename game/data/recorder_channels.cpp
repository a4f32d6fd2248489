/*
 * Keeps each recorder channel in two halves: the saved record in gRecChannel, with sizes,
 * positions and flags, and the real buffer pointer in g_buffer. A channel gets its buffer by
 * creation or by adopting one, and freeing it clears both halves.
 */
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/turn_recorder.hpp"

std::uint8_t gRecorderAvailable = 0;
std::uint8_t gRecorderReplaying = 0;

namespace {

std::uint8_t* g_buffer[kRecChannelCount] = {};

bool IsChannel(int channel) {
  return channel >= 0 && channel < kRecChannelCount;
}

void ClearChannelRecord(int channel) {
  std::memset(&gRecChannel[channel], 0, sizeof gRecChannel[channel]);
}

}  // namespace

bool CreateRecorderChannel(std::int32_t capacity, int channel, bool recording) {
  if (!IsChannel(channel)) return false;
  RecChannelRec& rec = gRecChannel[channel];
  // An existing channel keeps its capacity, positions and recording flag, whatever the arguments
  // say. A record marked as existing but without a buffer gets a new one.
  if (rec.Exists != 0 && g_buffer[channel] != nullptr) return true;
  if (capacity <= 0) return false;
  auto* buffer = static_cast<std::uint8_t*>(PoolCalloc(1, capacity));
  if (buffer == nullptr) return false;
  // The old buffer is released only after the new allocation succeeded, so a failure leaves the
  // channel as it was.
  PoolFree(g_buffer[channel]);
  g_buffer[channel] = buffer;
  rec.Capacity = capacity;
  rec.WritePos = 0;
  rec.ReadPos = 0;
  // A nonzero marker, 1 for channel 0, since the 32-bit field cannot hold a host pointer.
  rec.Buffer = static_cast<std::uint32_t>(channel + 1);
  rec.Recording = recording ? 1 : 0;
  rec.Exists = 1;
  return true;
}

void FreeRecorderChannel(int channel) {
  if (!IsChannel(channel)) return;
  g_buffer[channel] = static_cast<std::uint8_t*>(PoolFree(g_buffer[channel]));
  ClearChannelRecord(channel);
}

void EnableRecorderChannel(int channel) {
  if (IsChannel(channel) && gRecChannel[channel].Exists != 0) gRecChannel[channel].Recording = 1;
}

void DisableRecorderChannel(int channel) {
  if (IsChannel(channel) && gRecChannel[channel].Exists != 0) gRecChannel[channel].Recording = 0;
}

// A negative position leaves that field unchanged; one beyond the capacity is set to the capacity.
void SetRecorderChannelPositions(int channel, std::int32_t write_pos, std::int32_t read_pos) {
  if (!IsChannel(channel)) return;
  RecChannelRec& rec = gRecChannel[channel];
  const std::int32_t capacity = rec.Capacity > 0 ? rec.Capacity : 0;
  if (write_pos >= 0) rec.WritePos = write_pos < capacity ? write_pos : capacity;
  if (read_pos >= 0) rec.ReadPos = read_pos < capacity ? read_pos : capacity;
}

std::uint8_t* GetRecorderChannelBuffer(int channel) {
  if (!IsChannel(channel) || gRecChannel[channel].Exists == 0) return nullptr;
  return g_buffer[channel];
}

// Takes ownership, so the buffer must come from the pool and hold kRecChannelSize bytes, whatever
// the length. The positions already in the record are checked against the length: with 500 bytes,
// write 700 and read 600 both become 500.
void AdoptRecorderChannelBuffer(int channel, std::uint8_t* buffer, std::int32_t length) {
  if (!IsChannel(channel) || buffer == nullptr) return;
  if (g_buffer[channel] != buffer) PoolFree(g_buffer[channel]);
  g_buffer[channel] = buffer;
  RecChannelRec& rec = gRecChannel[channel];
  rec.Capacity = kRecChannelSize;
  if (length < 0) length = 0;
  if (length > kRecChannelSize) length = kRecChannelSize;
  if (rec.WritePos < 0 || rec.WritePos > length) rec.WritePos = length;
  if (rec.ReadPos < 0 || rec.ReadPos > rec.WritePos) rec.ReadPos = rec.WritePos;
  rec.Buffer = static_cast<std::uint32_t>(channel + 1);
  rec.Recording = rec.Recording != 0 ? 1 : 0;  // the saved game's own recording state
  rec.Exists = 1;
}
