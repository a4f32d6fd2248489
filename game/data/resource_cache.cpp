/*
 * Keeps numbered files in memory and gives up the least recently used one when room is needed.
 * InitResourceCache must come first; ReserveResourceSlots then hands out a run of slots whose
 * first index serves as the group number, and LoadResource fills the caller's pointer cell for one
 * part and stamps its use. Eviction chooses by that stamp among loaded, unlocked slots and empties
 * the cell, so a caller must recheck its cell after anything that may evict, unless the part is
 * locked. InitGameResourceCache ties all this to the memory pool through its out-of-memory
 * callback. The state is shared in g_cache.
 */
#include "game/data/resource_cache.hpp"

#include <cstdio>
#include <cstring>
#include <vector>

#include "game/data/memory_pool.hpp"
#include "platform/files/files.hpp"

// Group numbers are slot indexes, so -1 means nothing is reserved and SlotAt turns it away.
int gIconResourceGroup = -1;
int gTerrainResourceGroup[kTerrainZoomLevels] = {-1, -1, -1, -1, -1, -1};

namespace {

struct Cache {
  ResourceSlot* slots = nullptr;
  int count = 0;
  std::uint32_t counter = 0;
  ResourceAllocate allocate = nullptr;
  ResourceRelease release = nullptr;
  ResourceFileSize file_size = nullptr;
  ResourceMakePath make_path = nullptr;
  // May be null; LoadResource then allocates and reads the file itself.
  ResourceLoad load = nullptr;
  // The callers' cells; a slot's HandleCell is an index into this table plus 1.
  std::vector<void**> cells;
  char path[kResourcePathSize] = {};
};

Cache g_cache;

ResourceSlot* SlotAt(int slot) {
  if (g_cache.slots == nullptr || slot < 0 || slot >= g_cache.count) return nullptr;
  return &g_cache.slots[slot];
}

void** CellOf(const ResourceSlot& slot) {
  std::uint32_t handle = slot.HandleCell;
  // Handle 0 means no cell, which is why stored handles are the index plus 1.
  if (handle == 0 || handle > g_cache.cells.size()) return nullptr;
  return g_cache.cells[handle - 1];
}

bool IsLoaded(const ResourceSlot& slot) {
  void** cell = CellOf(slot);
  return cell != nullptr && *cell != nullptr;
}

void MakePath(int group, int part) {
  // Cleared first, so a callback that writes nothing leaves an empty path instead of the previous
  // one.
  std::memset(g_cache.path, 0, sizeof g_cache.path);
  g_cache.make_path(g_cache.path, group, part);
  g_cache.path[kResourcePathSize - 1] = 0;
}

// Reads exactly `size` bytes of the file at the start of `data`.
bool ReadPart(const char* path, void* data, std::int32_t size) {
  std::FILE* file = std::fopen(files::Resolve(path).c_str(), "rb");
  if (file == nullptr) return false;
  std::size_t read = std::fread(data, 1, static_cast<std::size_t>(size), file);
  std::fclose(file);
  // A file shorter than size fails; a longer one passes with only its first bytes read.
  return read == static_cast<std::size_t>(size);
}

void Stamp(ResourceSlot& slot) {
  slot.LastUse = g_cache.counter;
  ++g_cache.counter;
}

// The slot of (group, part) when it lies inside its reserved group.
ResourceSlot* GroupSlot(int group, int part) {
  ResourceSlot* first = SlotAt(group);
  if (first == nullptr || part < 0) return nullptr;
  // Added in 64 bits so a huge part cannot overflow int. With group 10 holding 4 slots, part 3
  // gives slot 13, while part 4 gives 14 and is refused.
  long long s = static_cast<long long>(group) + part;
  if (s >= g_cache.count || s >= static_cast<long long>(first->FirstSlot) + first->GroupCount) {
    return nullptr;
  }
  ResourceSlot* slot = &g_cache.slots[s];
  return slot->InUse != 0 ? slot : nullptr;
}

}  // namespace

int InitResourceCache(int slot_count, ResourceAllocate allocate, ResourceRelease release,
                      ResourceFileSize file_size, ResourceMakePath make_path, ResourceLoad load) {
  if (allocate == nullptr || release == nullptr || file_size == nullptr || make_path == nullptr) {
    return -1;
  }
  // A second call is refused until FreeResourceCache has dropped the existing table.
  if (g_cache.slots != nullptr || slot_count <= 0) return -1;
  long long bytes =
      static_cast<long long>(slot_count) * static_cast<long long>(sizeof(ResourceSlot));
  if (bytes > INT32_MAX) return -1;
  void* table = allocate(static_cast<std::int32_t>(bytes));
  if (table == nullptr) return -1;
  // Zeroing marks every slot as not in use, which the search in ReserveResourceSlots relies on.
  std::memset(table, 0, static_cast<std::size_t>(bytes));
  g_cache.slots = static_cast<ResourceSlot*>(table);
  g_cache.count = slot_count;
  g_cache.counter = 0;
  g_cache.allocate = allocate;
  g_cache.release = release;
  g_cache.file_size = file_size;
  g_cache.make_path = make_path;
  g_cache.load = load;
  g_cache.cells.clear();
  return slot_count;
}

void FreeResourceCache() {
  if (g_cache.slots != nullptr && g_cache.release != nullptr) {
    g_cache.slots = static_cast<ResourceSlot*>(g_cache.release(g_cache.slots));
  }
  g_cache.slots = nullptr;  // the table is gone whatever the callback stored back
  g_cache.count = 0;
  g_cache.cells.clear();
}

// Takes the first free run that is long enough and returns its first slot, or -1. A negative size
// is accepted and makes LoadResource ask for the file's length when there is no load callback. The
// addresses of the cells are kept, so the caller's array must stay in place as long as the cache
// uses it.
int ReserveResourceSlots(int count, std::int32_t size, void** cells, std::int32_t flags) {
  if (count <= 0 || size == 0 || cells == nullptr || g_cache.slots == nullptr) return -1;
  for (int start = 0; start + count <= g_cache.count; ++start) {
    int run = 0;
    while (run < count && g_cache.slots[start + run].InUse == 0) ++run;
    if (run < count) {
      // With slot 1 in use and count 3, start 0 gives run 1, start becomes 1, and the loop's
      // increment resumes at 2.
      start += run;  // the slot at start + run is in use; the next run starts after it
      continue;
    }
    for (int j = 0; j < count; ++j) {
      ResourceSlot& slot = g_cache.slots[start + j];
      g_cache.cells.push_back(&cells[j]);
      // Taken after the push, so the size is already the new index plus 1.
      slot.HandleCell = static_cast<std::uint32_t>(g_cache.cells.size());
      slot.FirstSlot = start;
      slot.GroupCount = count;
      slot.Size = size;
      slot.LastUse = 0;
      slot.Dirty = 0;
      slot.Flags = flags;
      slot.InUse = 1;
      slot.Locked = 0;
    }
    return start;
  }
  return -1;
}

bool ResourceFileExists(int group, int part) {
  if (GroupSlot(group, part) == nullptr || g_cache.file_size == nullptr) return false;
  MakePath(group, part);
  return g_cache.file_size(g_cache.path) > 0;
}

bool LoadResource(int group, int part) {
  ResourceSlot* slot = GroupSlot(group, part);
  if (slot == nullptr) return false;
  void** cell = CellOf(*slot);
  if (cell == nullptr) return false;
  // Already in memory: only the use stamp is renewed.
  if (*cell != nullptr) {
    Stamp(*slot);
    return true;
  }
  // Locked while loading, so that an eviction the allocation sets off cannot pick this part.
  std::uint8_t was_locked = slot->Locked;
  slot->Locked = 1;
  bool ok = false;
  MakePath(group, part);
  if (g_cache.load != nullptr) {
    *cell = g_cache.load(g_cache.path);
    ok = *cell != nullptr;
  } else {
    std::int32_t size = slot->Size > 0 ? slot->Size : g_cache.file_size(g_cache.path);
    if (size > 0) {
      *cell = g_cache.allocate(size);
      if (*cell != nullptr) {
        ok = ReadPart(g_cache.path, *cell, size);
        // The cell takes what release returns, so that must be null for the part to count as
        // unloaded.
        if (!ok) *cell = g_cache.release(*cell);
      }
    }
  }
  if (ok) {
    slot->Dirty = 0;
    Stamp(*slot);
  }
  slot->Locked = was_locked;
  // Stamping 4294967295 wraps the counter to 0. Old high stamps would then look newer than fresh
  // ones, so all are reset to an equal footing.
  if (ok && g_cache.counter == 0) {
    for (int s = 0; s < g_cache.count; ++s) g_cache.slots[s].LastUse = 0;
  }
  return ok;
}

// The lock is a flag, not a count: one UnlockResource undoes any number of locks. Locking does not
// load the part.
void LockResource(int group, int part) {
  ResourceSlot* slot = GroupSlot(group, part);
  if (slot != nullptr) slot->Locked = 1;
}

void UnlockResource(int group, int part) {
  ResourceSlot* slot = GroupSlot(group, part);
  if (slot != nullptr) slot->Locked = 0;
}

// Slot index spare is never chosen; -1 spares none. Returns false when no loaded, unlocked slot is
// left.
bool EvictLeastRecentlyUsed(int spare) {
  int chosen = -1;
  for (int s = 0; s < g_cache.count; ++s) {
    const ResourceSlot& slot = g_cache.slots[s];
    if (s == spare || slot.InUse == 0 || slot.Locked != 0 || !IsLoaded(slot)) continue;
    // On equal stamps the higher index wins: stamps 5, 3, 3 in slots 0 to 2 choose slot 2.
    if (chosen < 0 || slot.LastUse <= g_cache.slots[chosen].LastUse) chosen = s;
  }
  if (chosen < 0) return false;
  // Must precede the release, because the bytes written come from the cell.
  WriteBackResource(chosen, 0, false);
  void** cell = CellOf(g_cache.slots[chosen]);
  *cell = g_cache.release(*cell);
  return true;
}

// Returns true when there is nothing to write. Force overrides only the Dirty test; the slot must
// still be in use, loaded and flagged for writing back.
bool WriteBackResource(int group, int part, bool force) {
  if (part < 0) return true;
  ResourceSlot* slot = SlotAt(group + part);
  if (slot == nullptr || (slot->Dirty == 0 && !force) || slot->InUse == 0 || !IsLoaded(*slot) ||
      (slot->Flags & kResourceWriteBack) == 0) {
    return true;
  }
  // Size is the byte count to write, so a slot reserved with a negative size cannot be written.
  if (slot->Size <= 0) return false;
  std::uint8_t was_locked = slot->Locked;
  slot->Locked = 1;
  // Eviction passes a bare slot index as group, so the real pair is rebuilt: slot 13 in a run
  // starting at 10 becomes group 10, part 3.
  MakePath(slot->FirstSlot, group + part - slot->FirstSlot);
  files::WriteResult written = files::WriteFileAtomic(files::Resolve(g_cache.path), *CellOf(*slot),
                                                      static_cast<std::size_t>(slot->Size));
  slot->Locked = was_locked;
  return written.ok;
}

// Frees at most one part per call, and raises the counter only when nothing could be evicted.
bool EvictResourceForPool(std::int16_t* counter) {
  bool evicted = EvictLeastRecentlyUsed(-1);
  if (!evicted && counter != nullptr) ++*counter;
  return evicted;
}

int GetResourceSlotCount() {
  return g_cache.count;
}

ResourceSlot* GetResourceSlot(int slot) {
  return SlotAt(slot);
}

std::uint32_t GetResourceUseCounter() {
  return g_cache.counter;
}

// Existing stamps stay as they are, so a lower value makes later uses rank as older than earlier
// ones.
void SetResourceUseCounter(std::uint32_t value) {
  g_cache.counter = value;
}

namespace {

void* PoolAllocate(std::int32_t size) {
  return PoolAlloc(size);
}

void* PoolRelease(void* data) {
  return PoolFree(data);
}

std::int32_t PoolFileSize(const char* path) {
  return GetFileLength(path);
}

void* PoolLoad(const char* path) {
  return LoadWholeFile(path);
}

// Icon part 7 gives icon0007.shp; terrain part 3 at zoom 2 gives ter03z2.shp. An unknown group
// gives an empty path.
void MakeGamePath(char* path, int group, int part) {
  if (group == gIconResourceGroup) {
    std::snprintf(path, kResourcePathSize, "Game Data\\Graphics\\icon%4.4d.shp", part);
    return;
  }
  for (int zoom = 0; zoom < kTerrainZoomLevels; ++zoom) {
    if (group == gTerrainResourceGroup[zoom]) {
      std::snprintf(path, kResourcePathSize, "Game Data\\Graphics\\ter%2.2dz%1.1d.shp", part, zoom);
      return;
    }
  }
  path[0] = 0;
}

}  // namespace

bool InitGameResourceCache(void** icon_cells, void** terrain_cells[kTerrainZoomLevels]) {
  if (icon_cells == nullptr || terrain_cells == nullptr) return false;
  if (InitResourceCache(kGameResourceSlots, PoolAllocate, PoolRelease, PoolFileSize, MakeGamePath,
                        PoolLoad) < 0) {
    return false;
  }
  // Size -1 because PoolLoad reads whole files, so LoadResource never consults the slot's size
  // here.
  gIconResourceGroup = ReserveResourceSlots(kIconParts, -1, icon_cells, 1);
  for (int zoom = 0; zoom < kTerrainZoomLevels; ++zoom) {
    gTerrainResourceGroup[zoom] = ReserveResourceSlots(kTerrainParts, -1, terrain_cells[zoom], 1);
  }
  gPoolOutOfMemoryCallback = EvictResourceForPool;
  return true;
}
