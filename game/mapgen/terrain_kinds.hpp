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

extern const TerrainKindRec gTerrainKind[kTerrainKindCount];
