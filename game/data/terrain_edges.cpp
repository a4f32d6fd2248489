/*
 * Works out which blend sprites lie over each hex and turns feature codes into sprite numbers.
 * RebuildTerrainEdges visits the hexes in use; for each, RebuildHex compares its terrain key with
 * those of its six neighbours, fills gEdge and may change the height and slope flag in gBlock.
 * gTerId must be set before the rebuild. The sprite getters share one numbering, 250 per set plus
 * a frame.
 */
#include "game/data/terrain_edges.hpp"

#include <algorithm>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/terrain_kinds.hpp"
#include "game/data/text_output.hpp"

const std::uint8_t kEdgePatterns[31] = {
    0x4,  0x8, 0x10, 0x20, 0x1,  0x2,  0x6,  0xc, 0x18, 0x30, 0x21, 0x3,  0xe,  0x1c, 0x38, 0x31,
    0x23, 0x7, 0x1e, 0x3c, 0x39, 0x33, 0x27, 0xf, 0x1f, 0x3e, 0x3d, 0x3b, 0x37, 0x2f, 0x3f};

std::int16_t gClimateWinterSet = 77;
// The winter trench set is not fixed by the summer (52) and desert (54) sets around it; it is
// taken as the set between them.
std::int16_t gSeasonWinterSet = 53;

namespace {

bool IsKind(int t) {
  return t >= 0 && t < kTerrainKindCount;
}

// Level outweighs precedence: rough at level 0 gives 62, summer ground at level 1 gives 1022.
int KeyOf(int t) {
  return gTerrainKind[t].precedence + 1000 * gTerrainKind[t].level;
}

// Blend sprites for one hex.
void RebuildHex(int x, int y) {
  EdgeRec& edge = gEdge[x][y];
  int n = 0;
  int t = gTerId[x][y];
  if (!IsKind(t) || gTerrainKind[t].precedence == -1) {
    edge.Count = 0;
    return;
  }
  int key_t = KeyOf(t);
  int candidate[6];
  for (int d = 0; d < 6; ++d) {
    candidate[d] = -1;
    int nx, ny;
    StepHex(d, 1, x, y, &nx, &ny);
    if (IsOutsidePlayArea(nx, ny)) continue;
    int u = gTerId[nx][ny];
    // Strictly higher only, so of two neighbours at most one carries the blend between them.
    if (!IsKind(u) || gTerrainKind[u].precedence == -1 || KeyOf(u) <= key_t) continue;
    candidate[d] = u;
  }
  // Takes terrains from the lowest key up, so the highest comes last and its level sets the final
  // height; each pass clears the picked kind's directions, so the loop ends.
  for (;;) {
    int pick = -1;
    for (int d = 0; d < 6; ++d) {
      if (candidate[d] >= 0 && (pick < 0 || KeyOf(candidate[d]) < KeyOf(candidate[pick]))) {
        pick = d;
      }
    }
    if (pick < 0) break;
    int u = candidate[pick];
    int blend = u;
    // Green crops at level 1 (kind 169) blend onto level 1 ground through kind 9, set 4, but onto
    // level 0 through their own set 39.
    if (gTerrainKind[u].level == gTerrainKind[t].level && gTerrainKind[u].group != -1) {
      blend = gTerrainKind[u].group;
    }
    if (gTerrainKind[t].level < gTerrainKind[u].level) {
      BlockRec& hex = gBlock[x][y];
      if (hex.GroundHeight >= 0) {
        hex.GroundHeight = static_cast<std::int16_t>(gTerrainKind[u].level * 10 - 5);
      }
      hex.HexFlags |= hex_flag::kSlope;
    }
    int mask = 0;
    for (int d = 0; d < 6; ++d) {
      if (candidate[d] == u) {
        mask |= 1 << d;
        candidate[d] = -1;
      }
    }
    if (!IsKind(blend)) continue;
    // Patterns rise in bit count, so scanning down takes the largest first: mask 0x0b gives index
    // 11 (0x3), then index 1 (0x8).
    for (int index = 30; index >= 0 && mask != 0; --index) {
      int p = kEdgePatterns[index];
      if ((p & mask) == p && n < 6) {
        edge.Sprite[n++] = static_cast<std::int16_t>(gTerrainKind[blend].set * 250 + index);
        mask &= ~p;
      }
    }
  }
  edge.Count = static_cast<std::uint8_t>(n);
}

int FeatureFrame(int code) {
  int frame = code - 133;
  return frame > 13 ? code - 146 : frame;
}

}  // namespace

void RebuildTerrainEdges() {
  int width = std::clamp<int>(gMaxX, 0, kMapWidthMax);
  int height = std::clamp<int>(gMaxY, 0, kMapHeightMax);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) RebuildHex(x, y);
  }
}

int GetClimateFeatureSprite(int code) {
  bool winter_months = gScenario.TerrainSeason == 2 && gScenario.TerrainTheme != 3 && gBeach == 0 &&
                       gWideRiver == 0 &&
                       (gScenario.BattleMonth == 1 || gScenario.BattleMonth == 2);
  int set = winter_months ? gClimateWinterSet : gTerrainKind[11].set;
  return FeatureFrame(code) + 250 * set;
}

int GetSet24Sprite(int code) {
  return gTerrainKind[16].set * 250 + code - 936;
}

int GetDesertFeatureSprite(int code) {
  return FeatureFrame(code) + 250 * (gScenario.TerrainSeason == 2 ? 51 : 50);
}

int GetSeasonFeatureSprite(int code) {
  int season = gScenario.TerrainSeason;
  // Any season but 0 and 1 takes the winter set.
  int set = season == 0 ? 54 : (season == 1 ? 52 : gSeasonWinterSet);
  gTextColours[0][kTextInkEntry] = season <= 1 ? 10 : 14;
  return FeatureFrame(code) + 250 * set;
}
