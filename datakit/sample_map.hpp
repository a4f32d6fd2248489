// The sample map of the map load list: "maps/vtmap%2.2d.dat" (slot kKitSampleMapSlot) written
// through the save container with the map blocks, and its comment file (the name the list shows)
// beside it. Ground, a hill, woods, a stream with a pond, a road with a bridge and a village.
#pragma once

#include <filesystem>
#include <string>

inline constexpr int kKitSampleMapSlot = 1;
inline constexpr int kKitSampleMapWidth = 40;
inline constexpr int kKitSampleMapHeight = 30;

inline constexpr char kKitSampleMapName[] = "Sample: river, hill and village";

// Fills the map layers, the hex records and the blends of the sample map (every entry of the
// 160 x 200 tables; gMaxX and gMaxY become the map's size).
void BuildKitSampleMap();
// BuildKitSampleMap, then the save under the install folder (the game root is put back after).
bool WriteKitSampleMap(const std::filesystem::path& installFolder, std::string* error);
