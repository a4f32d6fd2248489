// Terrain-transition blends (gEdge) and the feature-sprite lookups of the map.
#pragma once

#include <cstdint>

// The 31 direction masks (bit d = direction d) of the blend patterns, in pattern-index order.
extern const std::uint8_t kEdgePatterns[31];

// Rebuilds gEdge for every hex in use: each neighbour whose terrain ranks higher (precedence plus
// 1000 x level) adds blend sprites over this hex; a hex below a higher terrain level is raised to
// that level's height less 5 and marked as a slope.
void RebuildTerrainEdges();

// Second climate set, used in a winter January or February outside jungle, beach and
// river-crossing maps (77 at start).
extern std::int16_t gClimateWinterSet;
// Trench set of winter maps for GetSeasonFeatureSprite (53 at start).
extern std::int16_t gSeasonWinterSet;

// Feature code c gives the frame c - 133, or c - 146 when that is above 13.
int GetClimateFeatureSprite(int code);
int GetSet24Sprite(int code);
int GetDesertFeatureSprite(int code);
// Also sets the default text ink: 10 on dry and temperate maps, 14 in winter.
int GetSeasonFeatureSprite(int code);
