// Beach landings, the finishing of water hexes after every generation, edit or load, stream
// mouths and free map text labels.
#include <algorithm>
#include <initializer_list>

#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/map_passes.hpp"

namespace {

using namespace hexflag;

bool IsIn(int value, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Either sign is enough: a set gJungle or terrain theme 3. When it holds, the passes below drop
// their winter results, so a jungle map never gets ice from FinishWaterHexes.
bool IsJungleMap() {
  return gJungle != 0 || gScenario.TerrainTheme == 3;
}

// Month 12 counts here, while ShoreKind and the freezing in FinishWaterHexes take months 1 and 2
// alone. In month 12 a stream mouth can therefore get kind 433 beside open water.
bool DeepWinter() {
  const int m = gScenario.BattleMonth;
  return gScenario.TerrainSeason == 2 && (m == 12 || m <= 2);
}

// The first match wins, so winter comes before the region lists. Region 20 gives 431 in month 1 of
// season 2 (off a jungle map), 434 in season 0 and 466 in season 1.
int ShoreKind() {
  const int region = gScenario.RegionId;
  const int m = gScenario.BattleMonth;
  if (gScenario.TerrainSeason == 2 && (m == 1 || m == 2) && !IsJungleMap()) return 431;
  if (gScenario.TerrainSeason == 0) {
    if (IsIn(region, {20, 34, 72, 145, 148, 153, 159, 171, 174})) return 434;
    if (IsIn(region, {140, 143, 146, 150, 151, 154, 162})) return 366;
    if (IsIn(region, {155, 161})) return 350;
  }
  if (region == 100 && IsJungleMap()) return 285;
  if (region == 84) return 366;
  return 466;
}

// Not the same table as ShoreKind: season 2 gives 350 in any month, and region 140 in season 0
// gives 350 here but 366 there. Keep the two apart when changing a region.
int BeachKind() {
  const int region = gScenario.RegionId;
  const int season = gScenario.TerrainSeason;
  if (season == 2 && !IsJungleMap()) return 350;
  if (region == 100 && IsJungleMap() && season == 1) return 285;
  if (region == 84) return 350;
  if (season == 0) {
    if (IsIn(region, {20, 34, 72, 148, 153, 155, 159, 171, 174})) return 334;
    if (IsIn(region, {140, 143, 146, 150, 151, 154, 161, 162})) return 350;
    if (region == 145) return 434;
  }
  return 466;
}

// Height -1 is below land, so the hex is not taken for dry ground again, yet above the -3 from
// which FinishWaterHexes treats a hex as water whatever its kind.
void MakeShore(int x, int y, int kind) {
  gBlock[x][y].GroundHeight = -1;
  SetGroundKind(x, y, kind);
}

}  // namespace

// Works in passes over one half of the map: sea, beach strip, shallow band, ragged shallows, then
// the common finishing. Side 1 puts the sea in the right half and side 0 in the left; a negative
// side lets the scenario decide.
void LayBeach(int side) {
  double c = 0.33;
  if (side < 0) {
    // The sea goes to the half of the side whose mission is 0: side 0 if its mission is 0, else
    // side 1. When both missions are set, side 0's edge decides.
    int seaSide = gScenario.SideMission[0] != 0 ? 1 : 0;
    if (gScenario.SideMission[0] != 0 && gScenario.SideMission[1] != 0) {
      gBeach = 0;
      seaSide = 0;
    }
    const int e = gScenario.SideMapEdge[seaSide];
    // With gMaxX 100, edge 0 gives d = 66, which is beyond 50 and selects 0.66, the left half. Any
    // other edge gives 33 and the right half.
    const int d = static_cast<int>(gMaxX * (e != 0 ? 0.33 : 0.66));
    c = d > gMaxX / 2 ? 0.66 : 0.33;
  } else {
    c = side == 1 ? 0.33 : 0.66;
  }
  int seaFrom = 0;
  int seaTo = 0;
  int bandFrom = 0;
  int bandTo = 0;
  // With gMaxX 100 the left sea covers columns 0 to 49 with the shallow band at 44 to 50; the
  // right sea covers 50 to 99 with the band at 45 to 55.
  if (static_cast<int>(gMaxX * c) > gMaxX / 2) {
    seaFrom = 0;
    seaTo = static_cast<int>(gMaxX * 0.5);
    bandFrom = static_cast<int>(gMaxX * 0.44);
    bandTo = static_cast<int>(gMaxX * 0.51);
  } else {
    seaFrom = static_cast<int>(gMaxX * 0.5);
    seaTo = gMaxX;
    bandFrom = static_cast<int>(gMaxX * 0.45);
    bandTo = static_cast<int>(gMaxX * 0.56);
  }
  const int stripFrom = static_cast<int>(gMaxX * 0.47);
  const int stripTo = static_cast<int>(gMaxX * 0.53);
  for (int y = 1; y <= gMaxY - 2; ++y) {
    for (int x = seaFrom; x < seaTo; ++x) {
      BlockRec& b = gBlock[x][y];
      gRiver[x][y] = gRoad[x][y] = gPaved[x][y] = gField[x][y] = -1;
      b.ObstacleHeight = 0;
      b.Density = 0;
      // The height -4 marks sea laid by this call, and the strip and band passes look for exactly
      // that value. Streams lie at -3 and keep their flags, so those passes leave them alone.
      if ((b.HexFlags & kStream) != 0) {
        b.GroundHeight = -3;
        b.HexFlags |= kWater;
      } else {
        b.GroundHeight = -4;
        b.HexFlags = kWater;
      }
      SetGroundKind(x, y, 40);
    }
  }
  const int beach = BeachKind();
  std::uint32_t beachFlag = kBeach;
  if (gScenario.RegionId == 100 && IsJungleMap()) beachFlag = kVolcanic;
  if (gScenario.RegionId == 84 || (gScenario.TerrainSeason == 0 && gScenario.RegionId == 145)) {
    beachFlag = kRough;
  }
  int n = 0;
  for (int y = 1; y <= gMaxY - 2; ++y) {
    // The strip drifts from row to row by a random walk: n goes up only while below 2 and down
    // only while at least -1, so it stays within -2 to 2. With gMaxX 100 the strip starts between
    // columns 45 and 49.
    if (RandomBelow(99) < 20 && n < 2) ++n;
    if (RandomBelow(99) < 20 && n >= -1) --n;
    for (int x = stripFrom + n; x < stripTo + n; ++x) {
      if (!IsOnMap(x, y)) continue;
      BlockRec& b = gBlock[x][y];
      // Land and the sea just laid may become beach; water that was there before, and streams at
      // -3, may not.
      if (b.GroundHeight < 0 && b.GroundHeight != -4) continue;
      const bool stream = (b.HexFlags & kStream) != 0;
      if (!stream) gRiver[x][y] = -1;
      gRoad[x][y] = gPaved[x][y] = gField[x][y] = -1;
      b.ObstacleHeight = 0;
      b.Density = 0;
      if (!stream) b.HexFlags = beachFlag;
      SetGroundKind(x, y, beach);
    }
  }
  // Strip hexes cut from the sea still stand at -4. They come up here along with the shallows, for
  // FinishWaterHexes would turn anything below -2 back into water.
  for (int y = 1; y <= gMaxY - 2; ++y) {
    for (int x = bandFrom; x < bandTo; ++x) {
      if (gBlock[x][y].GroundHeight == -4) gBlock[x][y].GroundHeight = -1;
    }
  }
  for (int y = 1; y <= gMaxY - 2; ++y) {
    for (int x = bandFrom; x < bandTo; ++x) {
      const BlockRec& b = gBlock[x][y];
      if (b.GroundHeight != -1 || (b.HexFlags & kWater) == 0) continue;
      for (int d = 0; d < 6; ++d) {
        int nx = 0;
        int ny = 0;
        StepHex(d, 1, x, y, &nx, &ny);
        if (IsOutsidePlayArea(nx, ny)) continue;
        BlockRec& nb = gBlock[nx][ny];
        if ((nb.HexFlags & kWater) == 0 || nb.GroundHeight >= -1) continue;
        // A hex raised here can act as a source itself when the scan reaches it later, so shallows
        // may run out further than one hex.
        if (RandomBelow(99) > 80) nb.GroundHeight = -1;
      }
    }
  }
  // The finishing changes ground kinds and heights, so the edges are rebuilt after it. It also
  // reads gBeach and gWideRiver, and here sees them as they were before the two assignments below.
  FinishWaterHexes();
  RebuildTerrainEdges();
  gBeach = 1;
  gWideRiver = 0;
}

// One sweep that reads and changes neighbours as it goes: a water hex turns adjoining land into
// shore and adjoining rivers into stream mouths. It also sets building heights, so the building
// flags must be right before the call.
void FinishWaterHexes() {
  const int shore = ShoreKind();
  const int m = gScenario.BattleMonth;
  const bool winter = gScenario.TerrainSeason == 2;
  const bool jungle = IsJungleMap();
  for (int x = 0; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) {
      BlockRec& b = gBlock[x][y];
      const bool stream = (b.HexFlags & kStream) != 0;
      if (stream && b.GroundHeight >= 0) {
        b.GroundHeight = -1;
        b.ObstacleHeight = 0;
        b.Density = 0;
      }
      // A beach flag may not stay on streams, water, kind 431 or any ground below 0.
      if (stream || (b.HexFlags & kWater) != 0 || gTerId[x][y] == 431 || b.GroundHeight < 0) {
        b.HexFlags &= ~kBeach;
      }
      if ((b.HexFlags & kWooden) != 0) {
        // The height is rolled anew on each call, from a base of 14 for wood and 19 for stone,
        // while the density is only ever raised, to at least 100.
        b.ObstacleHeight = static_cast<std::int16_t>(RandomBelow(5) + 14);
        b.Density = static_cast<std::int16_t>(std::max<int>(b.Density, 100));
      } else if ((b.HexFlags & kStone) != 0) {
        b.ObstacleHeight = static_cast<std::int16_t>(RandomBelow(5) + 19);
        b.Density = static_cast<std::int16_t>(std::max<int>(b.Density, 100));
      }
      // Only kind 40 or a depth below -2 goes on. Shore at -1 and ice at -2 stop here, so the
      // kWater flag that shores receive below does not make the water spread on the next call.
      if (gTerId[x][y] != 40 && b.GroundHeight >= -2) continue;
      if (gTerId[x][y] == 40 && b.GroundHeight < -3) b.GroundHeight = -3;
      b.Density = 0;
      b.ObstacleHeight = 0;
      // The flags are about to be overwritten with kWater, so the crossing is remembered first. It
      // comes back only if its road still runs here: gRoad for a wooden bridge, gPaved for a stone
      // one.
      std::uint32_t bridge = 0;
      if ((b.HexFlags & kWoodBridge) != 0) {
        bridge = kWoodBridge;
      } else if ((b.HexFlags & kStoneBridge) != 0) {
        bridge = kStoneBridge;
      }
      const bool railway = (b.HexFlags & (kRail | kTram)) != 0;
      bool frozen = false;
      if (!winter || jungle) {
        SetGroundKind(x, y, 40);
        b.HexFlags = kWater;
      } else {
        frozen = (m == 1 || m == 2) && (gWideRiver == 0 || IsRiverFrozen() != 0);
        // Ice needs a height of -2 or more, or exactly -3 on a wide river. In months 1 and 2 a hex
        // at -3 without a wide river is neither frozen nor reset.
        if (frozen && (b.GroundHeight >= -2 || (b.GroundHeight == -3 && gWideRiver != 0))) {
          SetGroundKind(x, y, 431);
          b.HexFlags &= ~kWater;
          b.GroundHeight = -2;
        } else if (!frozen) {
          SetGroundKind(x, y, 40);
          b.HexFlags = kWater;
        }
      }
      if (bridge == kWoodBridge && gRoad[x][y] != -1) b.HexFlags |= kWoodBridge;
      if (bridge == kStoneBridge && gPaved[x][y] != -1) b.HexFlags |= kStoneBridge;
      if (bridge != 0 && railway) b.HexFlags |= kRail;
      for (int d = 0; d < 6; ++d) {
        int nx = 0;
        int ny = 0;
        StepHex(d, 1, x, y, &nx, &ny);
        if (IsOutsidePlayArea(nx, ny)) continue;
        BlockRec& nb = gBlock[nx][ny];
        if (gRiver[nx][ny] == -1) {
          if (nb.GroundHeight >= 0) MakeShore(nx, ny, shore);
        } else {
          // The water graphic is derived from the river graphic, so this must come before gRiver
          // is cleared. Once cleared, the mouth at -1 is neither river nor land to the next water
          // hex and is not converted twice.
          gTerrain[nx][ny] = RiverToWaterGraphic(gRiver[nx][ny]);
          gRiver[nx][ny] = -1;
          gTerId[nx][ny] =
              static_cast<std::int16_t>(DeepWinter() && !jungle && gBeach == 0 ? 433 : 56);
          nb.GroundHeight = -1;
          for (int e = 0; e < 6; ++e) {
            int sx = 0;
            int sy = 0;
            StepHex(e, 1, nx, ny, &sx, &sy);
            if (IsOutsidePlayArea(sx, sy)) continue;
            const int kind = gTerId[sx][sy];
            // Open water and winter mouths round the new mouth keep their ground; the rest of the
            // ring becomes shore.
            if (gBlock[sx][sy].GroundHeight < 0 && (kind == 433 || kind == 40)) continue;
            MakeShore(sx, sy, shore);
          }
        }
        if (!frozen) nb.HexFlags |= kWater;
      }
    }
  }
}

// Graphics are numbered in sets of 250 and the place within the set is kept: 1512 is number 12 of
// set 6 and becomes 8512, number 12 of set 34.
std::int16_t RiverToWaterGraphic(int graphic) {
  const int set = graphic / 250;
  // Streams of the winter set become the winter water set; streams of the ordinary set the
  // open-water set. Any other line graphic (hedgerow, trench) gives plain water.
  if (set == 77) return static_cast<std::int16_t>(graphic - 77 * 250 + 78 * 250);
  if (set == 6) return static_cast<std::int16_t>(graphic - 6 * 250 + 34 * 250);
  return GroundGraphic(40);
}

// A label is free when its first character is zero. Slot 0 is not searched, and 100 means that all
// of 1 to 99 are taken, so a caller has to test for it before writing.
std::int16_t FindFreeMapTextSlot() {
  for (int label = 1; label < 100; ++label) {
    if (gMapText[label][0] == 0) return static_cast<std::int16_t>(label);
  }
  return 100;
}
