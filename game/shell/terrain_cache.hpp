// The sprite files the map is drawn from, held in the resource cache: the unit icon files and the
// terrain sets of each zoom level. Terrain sets other than the full-size level are scaled copies
// built on first use and written to disk, so that later runs load them.
//
// The terrain cache file ("Game Data\Graphics\ter%2.2dz%1.1d.shp"): the text "01.1", int32 frame
// count n, n entries of (int32 0, int32 record offset), then the frame records back to back; an
// empty frame takes no bytes and its entry holds the offset of the next record.
#pragma once

#include "game/data/resource_cache.hpp"
#include "platform/gfx8/shape_frames.hpp"

// Work-area sides by zoom level.
inline constexpr int kTerrainWorkSize[6] = {90, 120, 150, 180, 220, 330};

// Exit code of a start-up whose terrain build could not take a work buffer.
inline constexpr int kExitNoWorkBuffer = 77;

// The resource cache's cells: the loaded icon files and terrain sets (null = not loaded).
extern void* gIconCache[kIconParts];
extern void* gTerrainCache[kTerrainZoomLevels][kTerrainParts];

// Empties the cells and sets the game's resource cache up on them (InitGameResourceCache); false
// when it cannot be set up.
bool InitShapeResourceCache();

// The bytes of a loaded part; empty when it is not resident (or the number is out of range).
// The span is the part's whole pool block, which may run a few bytes (fewer than 12) past the
// end of the file; the shape readers never look past the index and records.
gfx8::ShapeBytes ResidentIconFile(int file);
gfx8::ShapeBytes ResidentTerrainSet(int zoom, int set);
// Loads the icon file through the cache; false when it cannot (file 300 and above never loads).
bool LoadIconFile(int file);

// True when the set is available at the current zoom level: resident, loaded from its cache file,
// or built now from the full-size set and written to disk. A cache file that cannot be a terrain
// set (index or record offsets outside the file) is dropped and built again.
bool BuildTerrainShapeCache(int set);
// With the BuildAllTer option only: builds every set at levels 0, 1, 2, 3 and 5, then level 5.
// Stops at a build that could not take its work buffer.
void BuildAllTerrainCaches();

// 0, or kExitNoWorkBuffer once a build could not take a work buffer ("Can't create shape
// tranbuf" was printed). The start-up ends the program with it; during play the set is simply
// not drawn.
extern int gTerrainCacheExitCode;
