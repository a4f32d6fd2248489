// The memory pool: one large zeroed block taken at start-up, from which the game serves its own
// dynamic buffers (fonts, shapes, pictures, save work buffers, recorder channels). A best-fit
// allocator over an unordered free list and used list; every block starts with a 12-byte header
// (int32 size, then the 32-bit pool offsets of the next and previous block of its list) and ends
// with a guard byte, 'w' while in use and 'f' once freed. Beside it, the whole-file reads that
// nearly every loader uses.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr std::int32_t kPoolHeaderSize = 12;
inline constexpr std::uint8_t kPoolGuardUsed = 'w';
inline constexpr std::uint8_t kPoolGuardFree = 'f';

// Called when no free block fits a request; receives the request's retry counter and returns true
// when it has freed memory (the search then starts again). A callback that cannot free anything
// adds 1 to the counter and returns false.
using PoolOutOfMemoryCallback = bool (*)(std::int16_t* retry_counter);
extern PoolOutOfMemoryCallback gPoolOutOfMemoryCallback;

// Sets the pool up with `size` bytes. True at once (and nothing changes) when it is already set
// up; false when the size cannot hold one block or the allocator refuses.
bool InitMemoryPool(std::int32_t size);
// Gives the pool back; every payload pointer becomes invalid.
void FreeMemoryPool();
bool IsMemoryPoolReady();
std::int32_t GetPoolSize();

// A payload of `size` bytes, or null (pool not ready, size 0 or negative, nothing fits).
void* PoolAlloc(std::int32_t size);
// PoolAlloc of count x size with the payload zero-filled.
void* PoolCalloc(std::int32_t count, std::int32_t size);
// Frees the block and returns null, so callers clear their handle with the result. Ignores null,
// a pool that is not ready, a pointer outside the pool and a block that is not in use.
void* PoolFree(void* payload);

std::int32_t GetPoolFreeTotal();
// -1 as soon as a used block's guard byte is damaged.
std::int32_t GetPoolUsedTotal();
// Size of the block holding the payload, header and guard included; 0 for null.
std::int32_t GetPoolBlockSize(const void* payload);
bool IsPoolBlockLive(const void* payload);
// False when a used block's guard is damaged or the free and used blocks do not add up to the
// pool; true when they do or the pool is not set up.
bool CheckMemoryPool();

// Byte length of a file (Windows-style names resolved under the game root); -1 when it cannot be
// opened or is too large to count in 32 bits.
std::int32_t GetFileLength(std::string_view path);

// Reads a whole file. With `buffer` null the file goes into a new pool block, which the caller
// frees; otherwise into the caller's buffer of `buffer_size` bytes. A file larger than the
// caller's buffer is refused. Null on any failure (missing, empty, unreadable, changed size); a
// failed load leaves the caller's buffer untouched and no pool block behind. `loaded_length`, when
// given, receives the file's length (0 on failure).
void* LoadWholeFile(std::string_view path, void* buffer = nullptr, std::int32_t buffer_size = 0,
                    std::int32_t* loaded_length = nullptr);

// LoadWholeFile of "game data/graphics/" + name into a new pool block.
void* LoadGraphicsFile(std::string_view name, std::int32_t* loaded_length = nullptr);

// The one current screen shape file (backgrounds and button sheets of the list and menu
// screens). True at once when a file is loaded and its name equals `name` ignoring case;
// otherwise frees the current file, remembers the name (at most 119 characters) and loads it.
bool UseScreenShapeFile(std::string_view name);
extern void* gScreenShapeFile;  // the loaded file, null when none
extern std::int32_t gScreenShapeLength;  // its length in bytes
