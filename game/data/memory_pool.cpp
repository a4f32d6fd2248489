/*
 * Hands out memory from one large block allocated up front, and loads whole files into it. Each
 * piece of the pool starts with a header and sits on either the free or the used list, both doubly
 * linked by offsets from g_pool. Allocation takes the smallest free block that fits and splits off
 * the rest; freeing puts the block back and joins it with free neighbours. InitMemoryPool has to
 * run before anything can be allocated, and FreeMemoryPool ends the life of every pointer handed
 * out.
 */
#include "game/data/memory_pool.hpp"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "platform/files/files.hpp"

PoolOutOfMemoryCallback gPoolOutOfMemoryCallback = nullptr;
void* gScreenShapeFile = nullptr;
std::int32_t gScreenShapeLength = 0;

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;  // list link that names no block
constexpr std::int16_t kRetryLimit = 1;
constexpr std::int32_t kMinBlockSize = kPoolHeaderSize;  // a split may leave a bare header
constexpr std::int32_t kSplitMinimum = 12;
// The header and the guard byte at the block's end: 13 bytes on top of each request.
constexpr std::int32_t kBlockOverhead = kPoolHeaderSize + 1;

std::uint8_t* g_pool = nullptr;
std::int32_t g_size = 0;
std::uint32_t g_free_head = kNone;
std::uint32_t g_used_head = kNone;
std::string g_screen_shape_name;

// The size covers the whole block, header and guard byte included, so offset plus size is where
// the next block in memory begins.
struct Header {
  std::int32_t size;
  std::uint32_t next;
  std::uint32_t prev;
};
static_assert(sizeof(Header) == kPoolHeaderSize);

// Copied with memcpy because block sizes are not rounded: a header can start at any byte, where
// access through a Header pointer could be misaligned.
Header ReadHeader(std::uint32_t at) {
  Header h;
  std::memcpy(&h, g_pool + at, sizeof h);
  return h;
}

void WriteHeader(std::uint32_t at, const Header& h) {
  std::memcpy(g_pool + at, &h, sizeof h);
}

void SetNext(std::uint32_t at, std::uint32_t next) {
  std::memcpy(g_pool + at + 4, &next, sizeof next);
}

void SetPrev(std::uint32_t at, std::uint32_t prev) {
  std::memcpy(g_pool + at + 8, &prev, sizeof prev);
}

void SetSize(std::uint32_t at, std::int32_t size) {
  std::memcpy(g_pool + at, &size, sizeof size);
}

// A header that can be followed without reading outside the pool.
bool IsSaneBlock(std::uint32_t at) {
  // The first test leaves room for a header, so reading the size below stays inside the pool.
  if (at == kNone || at > static_cast<std::uint32_t>(g_size - kMinBlockSize)) return false;
  std::int32_t size = ReadHeader(at).size;
  return size >= kMinBlockSize && size <= g_size - static_cast<std::int32_t>(at);
}

std::uint8_t GuardOf(std::uint32_t at) {
  return g_pool[at + ReadHeader(at).size - 1];
}

// Leaves the block's own links as they were; PushHead overwrites both when the block joins a list.
void Unlink(std::uint32_t& head, std::uint32_t at) {
  Header h = ReadHeader(at);
  if (h.prev != kNone) {
    SetNext(h.prev, h.next);
  } else {
    head = h.next;
  }
  if (h.next != kNone) SetPrev(h.next, h.prev);
}

void PushHead(std::uint32_t& head, std::uint32_t at) {
  SetNext(at, head);
  SetPrev(at, kNone);
  if (head != kNone) SetPrev(head, at);
  head = at;
}

// Walks one list; a broken link or a list longer than the pool can hold ends the walk with false.
template <typename F>
bool WalkList(std::uint32_t head, F visit) {
  // Blocks are at least 12 bytes, so a pool of 1200 allows a budget of 101; a list that loops uses
  // it up instead of running forever.
  std::int64_t budget = g_size / kMinBlockSize + 1;
  for (std::uint32_t at = head; at != kNone; at = ReadHeader(at).next) {
    if (!IsSaneBlock(at) || --budget < 0) return false;
    // A visitor that stops the walk early still gives true, so a caller that stops on damage needs
    // a flag of its own.
    if (!visit(at)) return true;
  }
  return true;
}

// The header offset of a payload pointer, or kNone when it does not point at a payload inside
// the pool.
std::uint32_t HeaderOf(const void* payload) {
  if (g_pool == nullptr || payload == nullptr) return kNone;
  auto p = reinterpret_cast<std::uintptr_t>(payload);
  auto base = reinterpret_cast<std::uintptr_t>(g_pool);
  if (p < base + kPoolHeaderSize || p >= base + static_cast<std::uintptr_t>(g_size)) return kNone;
  auto at = static_cast<std::uint32_t>(p - base - kPoolHeaderSize);
  return IsSaneBlock(at) ? at : kNone;
}

bool TotalsAddUp() {
  std::int32_t free_total = GetPoolFreeTotal();
  std::int32_t used_total = GetPoolUsedTotal();
  return used_total >= 0 && free_total >= 0 &&
         static_cast<std::int64_t>(free_total) + used_total == g_size;
}

}  // namespace

// A second call keeps the existing pool, whatever its size. The smallest pool accepted, 14 bytes,
// holds a header, one byte of payload and the guard; it starts as a single free block.
bool InitMemoryPool(std::int32_t size) {
  if (g_pool != nullptr) return true;
  if (size < kBlockOverhead + 1) return false;
  auto* block = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(size) + 4, 1));
  if (block == nullptr) return false;
  g_pool = block;
  g_size = size;
  g_used_head = kNone;
  g_free_head = 0;
  WriteHeader(0, Header{size, kNone, kNone});
  return true;
}

void FreeMemoryPool() {
  if (g_pool == nullptr) return;
  std::free(g_pool);
  g_pool = nullptr;
  g_size = 0;
  g_free_head = kNone;
  g_used_head = kNone;
  // The screen shape file lives in the pool, so its pointer would dangle.
  gScreenShapeFile = nullptr;
  g_screen_shape_name.clear();
}

bool IsMemoryPoolReady() {
  return g_pool != nullptr;
}

std::int32_t GetPoolSize() {
  return g_pool != nullptr ? g_size : 0;
}

void* PoolAlloc(std::int32_t size) {
  if (g_pool == nullptr || size <= 0 || g_free_head == kNone) return nullptr;
  // Computed in 64 bits, as a size near the 32-bit limit would overflow with the overhead added.
  std::int64_t need = static_cast<std::int64_t>(size) + kBlockOverhead;
  if (need > g_size) return nullptr;
  std::int16_t retries = 0;
  for (;;) {
    std::uint32_t best = kNone;
    std::int32_t best_size = 0;
    WalkList(g_free_head, [&](std::uint32_t at) {
      std::int32_t s = ReadHeader(at).size;
      if (s >= need && (best == kNone || s < best_size)) {
        best = at;
        best_size = s;
      }
      return true;
    });
    if (best != kNone) {
      auto take = static_cast<std::int32_t>(need);
      Unlink(g_free_head, best);
      // A request for 100 needs 113 bytes: a free block of 1000 leaves a tail of 887, while one of
      // 120 is used whole because the 7 bytes over cannot hold a header.
      if (best_size - take >= kSplitMinimum) {
        auto tail = best + static_cast<std::uint32_t>(take);
        WriteHeader(tail, Header{best_size - take, kNone, kNone});
        PushHead(g_free_head, tail);
        SetSize(best, take);
      }
      // The size is read back from the header, since an unsplit block ends later than the bytes
      // needed.
      g_pool[best + ReadHeader(best).size - 1] = kPoolGuardUsed;
      PushHead(g_used_head, best);
      if (!TotalsAddUp()) return nullptr;
      return g_pool + best + kPoolHeaderSize;
    }
    // The callback may free memory for another search. It gets the counter by address, and the
    // loop never raises it itself.
    if (gPoolOutOfMemoryCallback == nullptr || retries >= kRetryLimit) return nullptr;
    if (!gPoolOutOfMemoryCallback(&retries)) return nullptr;
    // The callback may have released the whole pool.
    if (g_pool == nullptr) return nullptr;
  }
}

void* PoolCalloc(std::int32_t count, std::int32_t size) {
  std::int64_t total = static_cast<std::int64_t>(count) * size;
  if (count <= 0 || size <= 0 || total > std::numeric_limits<std::int32_t>::max()) return nullptr;
  void* payload = PoolAlloc(static_cast<std::int32_t>(total));
  // A reused block still holds its former contents.
  if (payload != nullptr) std::memset(payload, 0, static_cast<std::size_t>(total));
  return payload;
}

// Gives null on every path, so a caller can free and clear a pointer in one assignment. A pointer
// that names no block, or a block without the used mark in its last byte, is ignored.
void* PoolFree(void* payload) {
  std::uint32_t freed = HeaderOf(payload);
  if (freed == kNone || GuardOf(freed) != kPoolGuardUsed) return nullptr;
  g_pool[freed + ReadHeader(freed).size - 1] = kPoolGuardFree;
  Unlink(g_used_head, freed);
  PushHead(g_free_head, freed);

  // Merge with free neighbours until a whole scan merges nothing; the survivor is always the
  // block at the lower address.
  bool merged = true;
  while (merged) {
    merged = false;
    // The lists are not in address order, so neighbours are found by scanning. With free blocks at
    // 0..113 and 226..1000, freeing 113..226 takes two merges to give one block of 1000.
    WalkList(g_free_head, [&](std::uint32_t b) {
      if (b == freed) return true;
      std::int32_t b_size = ReadHeader(b).size;
      std::int32_t f_size = ReadHeader(freed).size;
      if (b + static_cast<std::uint32_t>(b_size) == freed) {
        Unlink(g_free_head, freed);
        SetSize(b, b_size + f_size);
        freed = b;
        merged = true;
      } else if (freed + static_cast<std::uint32_t>(f_size) == b) {
        Unlink(g_free_head, b);
        SetSize(freed, f_size + b_size);
        merged = true;
      }
      // Stops after a merge, before the walk follows a link of a block just unlinked.
      return !merged;
    });
  }
  return nullptr;
}

// A broken list, or a total above the pool size, gives -1, which TotalsAddUp treats as damage.
std::int32_t GetPoolFreeTotal() {
  if (g_pool == nullptr) return 0;
  std::int64_t total = 0;
  if (!WalkList(g_free_head, [&](std::uint32_t at) {
        total += ReadHeader(at).size;
        return true;
      })) {
    return -1;
  }
  return total > g_size ? -1 : static_cast<std::int32_t>(total);
}

std::int32_t GetPoolUsedTotal() {
  if (g_pool == nullptr) return 0;
  std::int64_t total = 0;
  bool damaged = false;
  if (!WalkList(g_used_head,
                [&](std::uint32_t at) {
                  if (GuardOf(at) != kPoolGuardUsed) {
                    damaged = true;
                    return false;
                  }
                  total += ReadHeader(at).size;
                  return true;
                }) ||
      damaged) {
    return -1;
  }
  return total > g_size ? -1 : static_cast<std::int32_t>(total);
}

// Counts the header and guard byte, so the result is larger than the size requested.
std::int32_t GetPoolBlockSize(const void* payload) {
  std::uint32_t at = HeaderOf(payload);
  return at == kNone ? 0 : ReadHeader(at).size;
}

bool IsPoolBlockLive(const void* payload) {
  std::uint32_t at = HeaderOf(payload);
  return at != kNone && GuardOf(at) == kPoolGuardUsed;
}

bool CheckMemoryPool() {
  return g_pool == nullptr || TotalsAddUp();
}

// A missing file, a directory or a file over the 32-bit limit gives -1.
std::int32_t GetFileLength(std::string_view path) {
  std::error_code ec;
  auto resolved = files::Resolve(path);
  if (!std::filesystem::is_regular_file(resolved, ec)) return -1;
  auto size = std::filesystem::file_size(resolved, ec);
  if (ec || size > static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max())) {
    return -1;
  }
  return static_cast<std::int32_t>(size);
}

// With a null buffer the data goes into a new pool block, to be released with PoolFree. An empty
// file, or one larger than the given buffer, gives null.
void* LoadWholeFile(std::string_view path, void* buffer, std::int32_t buffer_size,
                    std::int32_t* loaded_length) {
  if (loaded_length != nullptr) *loaded_length = 0;
  std::int32_t length = GetFileLength(path);
  if (length <= 0) return nullptr;
  if (buffer != nullptr && length > buffer_size) return nullptr;
  files::ReadResult read =
      files::ReadWholeFile(files::Resolve(path), static_cast<std::size_t>(length));
  if (!read.ok() || read.bytes.size() != static_cast<std::size_t>(length)) return nullptr;
  // Allocated only after the read has succeeded, so a failed read leaves no block behind.
  void* destination = buffer != nullptr ? buffer : PoolAlloc(length);
  if (destination == nullptr) return nullptr;
  std::memcpy(destination, read.bytes.data(), read.bytes.size());
  if (loaded_length != nullptr) *loaded_length = length;
  return destination;
}

void* LoadGraphicsFile(std::string_view name, std::int32_t* loaded_length) {
  std::string path = "game data/graphics/";
  path.append(name);
  return LoadWholeFile(path, nullptr, 0, loaded_length);
}

bool UseScreenShapeFile(std::string_view name) {
  if (gScreenShapeFile != nullptr && files::NamesEqualNoCase(g_screen_shape_name, name)) {
    return true;
  }
  // The old file is freed first so that its room can serve the new one. If the load fails the
  // pointer stays null, and the next call with the same name tries again.
  gScreenShapeFile = PoolFree(gScreenShapeFile);
  g_screen_shape_name.assign(name.substr(0, 119));
  gScreenShapeFile = LoadGraphicsFile(g_screen_shape_name, &gScreenShapeLength);
  return gScreenShapeFile != nullptr;
}
