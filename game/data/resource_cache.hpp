// The resource cache: the unit icon sprite files and the terrain sprite files of each zoom level
// are many small files loaded on demand and dropped again when memory runs short. Each file part
// has a slot; a part is loaded the first time it is drawn, each use is stamped, and when the pool
// cannot satisfy an allocation the least recently used part that is loaded and not locked is
// evicted. The cache knows nothing of file names or memory: callbacks supply them.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kResourcePathSize = 260;
// Slot flag: write the data back to its file before eviction.
inline constexpr std::int32_t kResourceWriteBack = 2;

#pragma pack(push, 1)

// One part. The handle cell is a 32-bit handle of the caller's cell (0 = none), never a host
// pointer; the cell receives the pointer to the loaded data (null = not loaded).
struct ResourceSlot {
  std::uint32_t HandleCell;
  std::int32_t FirstSlot;   // first slot of the group
  std::uint32_t LastUse;    // use counter at the last use
  std::int32_t GroupCount;  // parts in the group
  std::int32_t Size;        // bytes; 0 or less = ask the file-size callback
  std::uint8_t Dirty;       // the data was changed and may be written back
  std::int32_t Flags;       // kResourceWriteBack
  std::uint8_t InUse;       // the slot belongs to a reserved group
  std::uint8_t Locked;      // eviction skips the slot
};

#pragma pack(pop)

static_assert(sizeof(ResourceSlot) == 27);
static_assert(offsetof(ResourceSlot, FirstSlot) == 4);
static_assert(offsetof(ResourceSlot, LastUse) == 8);
static_assert(offsetof(ResourceSlot, GroupCount) == 12);
static_assert(offsetof(ResourceSlot, Size) == 16);
static_assert(offsetof(ResourceSlot, Dirty) == 20);
static_assert(offsetof(ResourceSlot, Flags) == 21);
static_assert(offsetof(ResourceSlot, InUse) == 25);
static_assert(offsetof(ResourceSlot, Locked) == 26);

using ResourceAllocate = void* (*)(std::int32_t size);
// Releases a block; returns what the cell stores afterwards (the pool's release gives null).
using ResourceRelease = void* (*)(void* data);
using ResourceFileSize = std::int32_t (*)(const char* path);  // -1 when it cannot be read
// Fills the path buffer (kResourcePathSize bytes) with the file of the group's part.
using ResourceMakePath = void (*)(char* path, int group, int part);
// Loads a whole file into a new block; null on failure.
using ResourceLoad = void* (*)(const char* path);

// Sets the cache up; the slot count, or -1 when a required callback is missing, the cache
// already exists or the table cannot be allocated. `load` may be null.
int InitResourceCache(int slot_count, ResourceAllocate allocate, ResourceRelease release,
                      ResourceFileSize file_size, ResourceMakePath make_path, ResourceLoad load);
// Releases the slot table; loaded parts are not released one by one (they go with the pool).
void FreeResourceCache();
// Reserves a group of `count` consecutive free slots, one per cell; the first slot, or -1.
int ReserveResourceSlots(int count, std::int32_t size, void** cells, std::int32_t flags);
// True when the part is loaded (now or already), stamping its use.
bool LoadResource(int group, int part);
// True when the part's file can be read (its size is above 0); the part is not loaded.
bool ResourceFileExists(int group, int part);
void LockResource(int group, int part);
void UnlockResource(int group, int part);
// Evicts the least recently used part that is loaded and not locked (never `spare`); true when a
// part was evicted.
bool EvictLeastRecentlyUsed(int spare);
// Writes a dirty part with the write-back flag to its file; true when nothing had to be written
// or the write succeeded. A failed write keeps the dirty byte, so the data is not forgotten.
bool WriteBackResource(int group, int part, bool force);
// The pool's out-of-memory callback: evicts one part; adds 1 to the counter when none could be.
bool EvictResourceForPool(std::int16_t* counter);

int GetResourceSlotCount();
// The slot, or null outside the table (for the drawing code and tests).
ResourceSlot* GetResourceSlot(int slot);
std::uint32_t GetResourceUseCounter();
void SetResourceUseCounter(std::uint32_t value);

// The game's configuration: 4550 slots on the memory pool; one group of 300 unit icon files
// ("Game Data\Graphics\icon%4.4d.shp") and six groups of 700 terrain sprite files
// ("Game Data\Graphics\ter%2.2dz%1.1d.shp", one per zoom level 0..5), and the pool's
// out-of-memory callback evicting parts. False when the cache cannot be set up.
inline constexpr int kGameResourceSlots = 4550;
inline constexpr int kIconParts = 300;
inline constexpr int kTerrainParts = 700;
inline constexpr int kTerrainZoomLevels = 6;
bool InitGameResourceCache(void** icon_cells, void** terrain_cells[kTerrainZoomLevels]);
// First slots of the game's groups (-1 before InitGameResourceCache).
extern int gIconResourceGroup;
extern int gTerrainResourceGroup[kTerrainZoomLevels];
