#include "game/shell/terrain_cache.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "game/data/memory_pool.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"
#include "platform/files/files.hpp"
#include "sprites/shp_format.hpp"

void* gIconCache[kIconParts] = {};
void* gTerrainCache[kTerrainZoomLevels][kTerrainParts] = {};
int gTerrainCacheExitCode = 0;

namespace {

constexpr int kFullSizeLevel = 4;
constexpr std::int64_t kIndexStart = 8;
constexpr std::int64_t kEntrySize = 8;

// The payload of a live pool block (the pool keeps every loaded part).
gfx8::ShapeBytes BlockBytes(const void* block) {
  if (block == nullptr || !IsPoolBlockLive(block)) return {};
  const std::int32_t payload = GetPoolBlockSize(block) - kPoolHeaderSize - 1;
  if (payload <= 0) return {};
  return {static_cast<const std::uint8_t*>(block), static_cast<std::size_t>(payload)};
}

bool ValidZoom(int zoom) {
  return zoom >= 0 && zoom < kTerrainZoomLevels;
}

bool ValidSet(int set) {
  return set >= 0 && set < kTerrainParts;
}

// The whole index, as long as the count says, lies inside the bytes.
bool IndexFits(gfx8::ShapeBytes bytes) {
  return bytes.size() >= kIndexStart &&
         static_cast<std::uint32_t>(gfx8::FrameCount(bytes)) == sprites::GetU32(bytes.data() + 4);
}

// A terrain set of a scaled level can be drawn from: its index fits and, in a cache file, every
// record offset lies between the index's end and the end of the bytes, in frame order.
bool IsUsableTerrainSet(gfx8::ShapeBytes bytes) {
  if (!IndexFits(bytes)) return false;
  const std::uint32_t count = sprites::GetU32(bytes.data() + 4);
  if (std::memcmp(bytes.data(), sprites::kZoomCacheVersion, 4) != 0) return true;
  std::int64_t previous = kIndexStart + kEntrySize * count;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::int64_t offset = sprites::GetI32(bytes.data() + kIndexStart + kEntrySize * i + 4);
    if (offset < previous || offset > static_cast<std::int64_t>(bytes.size())) return false;
    previous = offset;
  }
  return true;
}

// Files found missing. The map is redrawn for every change, and looking again for a file that is
// not there on every draw of every hex would search the folder each time; an install gains no
// sprite files while the game runs. The marks go when the cache is set up again.
bool g_iconMissing[kIconParts];
bool g_terrainMissing[kTerrainZoomLevels][kTerrainParts];

void DropPart(void*& cell) {
  cell = PoolFree(cell);
}

void PutI32(std::uint8_t* p, std::int64_t value) {
  sprites::PutU32(p, static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
}

// The position at which DrawFrameScaledRotated must centre a frame of `extent` pixels scaled by
// `scale` for the scaled picture to start at pixel 0: the library centres the extent on
// x - extent / 2 + extent / 2.0 (whole-pixel placement at full size), and the scaled picture
// reaches half its scaled extent to either side.
int ScaledOrigin(std::int64_t extent, std::int32_t scale) {
  const double half = static_cast<double>(extent) * (scale / 65536.0) / 2.0;
  return static_cast<int>(std::floor(half - static_cast<double>(extent % 2) / 2.0 + 0.5));
}

// One frame of the full-size set scaled into the work area at its origin.
struct ScaledFrame {
  std::int64_t width = 0;  // the frame's extent
  std::int64_t height = 0;
  std::int64_t scaledWidth = 0;
  std::int64_t scaledHeight = 0;
};

ScaledFrame Measure(gfx8::ShapeBytes source, int frame, std::int32_t scale) {
  const std::uint32_t extent = gfx8::FrameExtent(source, frame);
  ScaledFrame f;
  f.width = extent >> 16;
  f.height = extent & 0xFFFF;
  f.scaledWidth = f.width * scale / 65536;
  f.scaledHeight = f.height * scale / 65536;
  return f;
}

enum class MakeResult { kMade, kNoWorkBuffer };

// Fills the work area with 255, draws the frame scaled into it and makes its record: the size in
// `size`, and the record itself into `target` when that is not empty (size -1 when it does not
// fit). A frame that does not exist makes an empty record.
MakeResult MakeScaledRecord(PaneRec* work, gfx8::ShapeBytes source, int frame, std::int32_t scale,
                            std::span<std::uint8_t> target, std::int32_t* size) {
  *size = 0;
  gfx8::Fill(work, 255);
  const ScaledFrame f = Measure(source, frame, scale);
  const std::int64_t workBytes = f.width * f.height;
  if (workBytes <= 0) return MakeResult::kMade;
  void* buffer = workBytes <= std::numeric_limits<std::int32_t>::max()
                     ? PoolAlloc(static_cast<std::int32_t>(workBytes))
                     : nullptr;
  if (buffer == nullptr) return MakeResult::kNoWorkBuffer;
  const std::span<std::uint8_t> workBuffer(static_cast<std::uint8_t*>(buffer),
                                           static_cast<std::size_t>(workBytes));
  gfx8::DrawFrameScaledRotated(work, source, frame, ScaledOrigin(f.width, scale),
                               ScaledOrigin(f.height, scale), workBuffer, 0, scale, scale, 0);
  if (f.scaledWidth > 0 && f.scaledHeight > 0 && f.scaledWidth <= 65536 &&
      f.scaledHeight <= 65536) {
    *size = gfx8::MakeFrameFromPane(work, 255, static_cast<int>(f.scaledWidth),
                                    static_cast<int>(f.scaledHeight), target);
  }
  PoolFree(buffer);
  return MakeResult::kMade;
}

void ShowProgress(const char* mark) {
  PrintAtCursor("%s", mark);
  UpdateScreenWith(kPaneMessage);
}

void AfterFrame() {
  PresentScreen();
  WaitMilliseconds(50);
}

// Builds the scaled copy of a full-size set at level `zoom` into its cell and writes it to disk.
bool BuildScaledSet(int zoom, int set, std::int32_t scale) {
  const int fullGroup = gTerrainResourceGroup[kFullSizeLevel];
  const int group = gTerrainResourceGroup[zoom];
  void*& cell = gTerrainCache[zoom][set];
  if (cell == nullptr && g_terrainMissing[zoom][set]) return false;
  LockResource(fullGroup, set);
  LockResource(group, set);
  const gfx8::ShapeBytes source = ResidentTerrainSet(kFullSizeLevel, set);

  gCurPane = kPaneMessage;
  gfx8::Fill(gPane[kPaneMessage], 0);
  UpdateScreenWith(kPaneMessage);
  SetTextCursor(0, 0);
  const int side = kTerrainWorkSize[zoom];
  PaneRec work{gMainBuffer, 0, 0, side, side};

  auto finish = [&](bool result) {
    UnlockResource(fullGroup, set);
    UnlockResource(group, set);
    gfx8::Fill(&work, 0);
    return result;
  };
  auto noWorkBuffer = [&] {
    std::printf("\nCan't create shape tranbuf\n");
    std::fflush(stdout);
    gTerrainCacheExitCode = kExitNoWorkBuffer;
    DropPart(cell);
    return finish(false);
  };

  // First pass: the record sizes.
  const int count = gfx8::FrameCount(source);
  std::vector<std::int32_t> sizes(static_cast<std::size_t>(count), 0);
  std::int64_t total = kIndexStart + kEntrySize * count;
  for (int i = 0; i < count; ++i) {
    std::int32_t& size = sizes[static_cast<std::size_t>(i)];
    if (MakeScaledRecord(&work, source, i, scale, {}, &size) == MakeResult::kNoWorkBuffer) {
      return noWorkBuffer();
    }
    total += size;
    if (i % 16 == 0) ShowProgress(">");
    AfterFrame();
  }

  // The cache image.
  if (total <= std::numeric_limits<std::int32_t>::max()) {
    cell = PoolAlloc(static_cast<std::int32_t>(total));
  }
  if (cell == nullptr) {
    SetZoomLevel(-1);
    return finish(false);
  }
  std::uint8_t* image = static_cast<std::uint8_t*>(cell);
  std::memcpy(image, sprites::kZoomCacheVersion, 4);
  PutI32(image + 4, count);

  // Second pass: the entries and records.
  std::int64_t offset = kIndexStart + kEntrySize * count;
  for (int i = 0; i < count; ++i) {
    const std::int32_t size = sizes[static_cast<std::size_t>(i)];
    std::uint8_t* entry = image + kIndexStart + kEntrySize * i;
    PutI32(entry, 0);
    PutI32(entry + 4, offset);
    if (size > 0) {
      std::int32_t made = 0;
      const std::span<std::uint8_t> target(image + offset, static_cast<std::size_t>(size));
      if (MakeScaledRecord(&work, source, i, scale, target, &made) == MakeResult::kNoWorkBuffer) {
        return noWorkBuffer();
      }
      if (made != size) {  // the frame came out differently the second time: no half-built set
        DropPart(cell);
        return finish(false);
      }
      offset += size;
    }
    if (i % 16 == 0) ShowProgress(".");
    AfterFrame();
  }

  char name[64];
  std::snprintf(name, sizeof name, "Game Data\\Graphics\\ter%2.2dz%1.1d.shp", set, zoom);
  files::WriteFileAtomic(files::Resolve(name), image, static_cast<std::size_t>(total));
  LoadResource(group, set);  // resident already: the new set counts as just used
  return finish(true);
}

}  // namespace

bool InitShapeResourceCache() {
  std::memset(g_iconMissing, 0, sizeof g_iconMissing);
  std::memset(g_terrainMissing, 0, sizeof g_terrainMissing);
  std::memset(gIconCache, 0, sizeof gIconCache);
  std::memset(gTerrainCache, 0, sizeof gTerrainCache);
  void** terrain[kTerrainZoomLevels];
  for (int z = 0; z < kTerrainZoomLevels; ++z) terrain[z] = gTerrainCache[z];
  return InitGameResourceCache(gIconCache, terrain);
}

gfx8::ShapeBytes ResidentIconFile(int file) {
  if (file < 0 || file >= kIconParts) return {};
  return BlockBytes(gIconCache[file]);
}

gfx8::ShapeBytes ResidentTerrainSet(int zoom, int set) {
  if (!ValidZoom(zoom) || !ValidSet(set)) return {};
  return BlockBytes(gTerrainCache[zoom][set]);
}

bool LoadIconFile(int file) {
  if (file < 0 || file >= kIconParts || g_iconMissing[file]) return false;
  if (LoadResource(gIconResourceGroup, file)) return true;
  // A load that failed for want of memory is tried again next time.
  g_iconMissing[file] = !ResourceFileExists(gIconResourceGroup, file);
  return false;
}

bool BuildTerrainShapeCache(int set) {
  const int zoom = gZoomLevel;
  if (!ValidSet(set) || !ValidZoom(zoom)) return false;
  const int group = gTerrainResourceGroup[zoom];
  void*& cell = gTerrainCache[zoom][set];
  // A set found missing on disk is not looked for again: every redraw asks for it at every hex.
  if (cell == nullptr && g_terrainMissing[zoom][set]) return false;

  // 1. Resident, or its cache file loads.
  const bool wasResident = cell != nullptr;
  if (LoadResource(group, set)) {
    if (wasResident || zoom == kFullSizeLevel ||
        IsUsableTerrainSet(ResidentTerrainSet(zoom, set))) {
      return true;
    }
    DropPart(cell);  // a damaged cache file is built again
  }
  if (zoom == kFullSizeLevel) {
    g_terrainMissing[zoom][set] = !ResourceFileExists(group, set);
    return false;
  }
  // Once a build could not get its work buffer no set is built again: each try would pause at
  // every frame only to fail the same way.
  if (gTerrainCacheExitCode != 0) return false;

  // 2. The full-size set; one shorter than its own index is no source.
  if (!LoadResource(gTerrainResourceGroup[kFullSizeLevel], set)) {
    // Neither the scaled copy nor its source is on disk: nothing to look for again.
    g_terrainMissing[zoom][set] = !ResourceFileExists(gTerrainResourceGroup[kFullSizeLevel], set) &&
                                  !ResourceFileExists(group, set);
    return false;
  }
  if (!IndexFits(ResidentTerrainSet(kFullSizeLevel, set))) return false;
  return BuildScaledSet(zoom, set, gZoomScale);
}

void BuildAllTerrainCaches() {
  if (!gScreenSettings.build_all_ter) return;
  for (int zoom : {0, 1, 2, 3, 5}) {
    SetZoomLevel(zoom);
    for (int set = 0; set < kTerrainParts; ++set) {
      BuildTerrainShapeCache(set);
      if (gTerrainCacheExitCode != 0) return;
    }
  }
  SetZoomLevel(5);
}
