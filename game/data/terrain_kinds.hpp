// The table of terrain kinds: one row per terrain type id (the value of gTerId). The map
// generator defines it; other subsystems read the columns they need by name.
#pragma once

#include <cstdint>

struct TerrainKindRec {
  std::int16_t precedence;  // blend precedence; -1 = never drawn over its neighbours
  std::int16_t value1;      // not read outside the map generator
  std::int16_t value2;
  std::int16_t variants;  // number of random base graphics
  std::int16_t group;     // substitute kind used for blends between equal levels; -1 = itself
  std::int16_t level;     // elevation level 0..15
  std::int16_t set;       // graphics set: sprite number = set x 250 + frame
};

inline constexpr int kTerrainKindCount = 550;

// Terrain id of thick ice over deep water.
inline constexpr int kThickIceTerrainId = 431;

extern const TerrainKindRec gTerrainKind[kTerrainKindCount];

// The road junction pieces: each row holds two road pieces and the piece that joins them.
inline constexpr int kRoadJunctionCount = 44;
inline constexpr std::int16_t kRoadJunctionPieces[kRoadJunctionCount][3] = {
    {936, 937, 938},  {936, 952, 953},   {937, 952, 939},   {936, 954, 960},   {936, 955, 961},
    {988, 989, 990},  {988, 1004, 1005}, {989, 1004, 991},  {988, 1006, 1012}, {988, 1007, 1013},
    {940, 941, 951},  {942, 943, 950},   {944, 945, 939},   {936, 940, 968},   {936, 941, 949},
    {992, 993, 1003}, {994, 995, 1002},  {996, 997, 991},   {988, 992, 1020},  {988, 993, 1001},
    {937, 944, 969},  {937, 945, 947},   {944, 952, 967},   {937, 942, 948},   {941, 952, 965},
    {989, 996, 1021}, {989, 997, 999},   {996, 1004, 1019}, {989, 994, 1000},  {993, 1004, 1017},
    {942, 952, 970},  {937, 943, 971},   {940, 952, 972},   {937, 941, 973},   {936, 944, 983},
    {936, 945, 984},  {945, 952, 985},   {994, 1004, 1022}, {989, 995, 1023},  {992, 1004, 1024},
    {989, 993, 1025}, {988, 996, 1035},  {988, 997, 1036},  {997, 1004, 1037},
};
