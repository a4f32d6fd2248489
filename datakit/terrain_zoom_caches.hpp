// The scaled terrain sets of zoom levels 0, 1, 2, 3 and 5 ("game data/graphics/ter%2.2dz%d.shp"),
// built from the full-size sets by the game's own terrain-cache builder with its pauses off, so
// that the game finds every level on disk and never builds one while a player waits.
#pragma once

#include <filesystem>
#include <string>

// Writes the scaled cache files of every full-size set in the install folder (a stale cache file
// is built again); false when one of them could not be built. Needs the full-size sets written
// first. Uses, and leaves as it found them, the
// game root, the memory pool, the drawing buffers and the resource cache of this process.
bool WriteKitTerrainZoomCaches(const std::filesystem::path& installFolder, std::string* error);
