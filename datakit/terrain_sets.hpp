// The full-size terrain shape sets "game data/graphics/ter%2.2dz4.shp": one file per graphics set,
// sprite number = set x 250 + frame.
//
// Ground sets (the sets of the terrain kinds): frames 0..30 are the blends of the kind over a
// lower neighbour, one per direction pattern of kEdgePatterns (the sides of those directions
// covered, the rest transparent); frames 31 .. 31 + variants - 1 the whole-hex ground pictures.
// Overlay sets: the map cursor (set 23: frame 0 a plain outline, frame 1 the cursor), streams
// (6; frozen 77), hedgerows (50, 51), trenches (52..54), road pieces (24) and railway and
// tramline pieces (57), desert houses (25), wooden and stone multi-hex buildings (26, 27), houses
// (29), smoke and fire (32), trees and orchards (frames 0 .. variants - 1 of their kind's set,
// with a wooded hex at 31 onwards).
//
// Every frame is drawn at the hex's top-left pixel: a hex picture is 52 x 57 pixels (the hexes of
// the full-size zoom level tile with a column step of 52 and a row step of 44).
#pragma once

#include <filesystem>
#include <string>

inline constexpr int kKitHexWidth = 52;
inline constexpr int kKitHexHeight = 57;
// Sets 0..kKitTerrainSetLimit - 1 may be written.
inline constexpr int kKitTerrainSetLimit = 100;

// The number of frames the kit writes for a set; 0 for a set it does not make.
int KitTerrainSetFrameCount(int set);

bool WriteKitTerrainSets(const std::filesystem::path& installFolder, std::string* error);
