// Map clearing, the border ring, hex utilities and the generator's shared state.
#include <algorithm>
#include <cstring>

#include "game/data/map_objects.hpp"
#include "game/data/random.hpp"
#include "game/data/terrain_edges.hpp"
#include "game/data/terrain_kinds.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/shell/overview_map.hpp"

std::int16_t gUrbanLevel = 0;
std::int16_t gTreeLevel = 0;
std::int16_t gStreamsLevel = 0;
std::int16_t gHillNumber = 0;
std::uint8_t gBigCityFlag = 0;
std::int16_t gHouseSizeMode = 0;
std::int16_t gRoughLevel = 0;
std::uint16_t gRoadCode = 0;
std::uint16_t gTerrainModCode = 0;
std::int16_t gFieldsLevel = 0;
std::int16_t gRiverTreesLevel = 0;
std::int16_t gRiverMarshLevel = 0;
std::int16_t gRiverMudLevel = 0;
std::int16_t gRiverRoughLevel = 0;
std::int16_t gMudLevel = 0;
std::int16_t gOrchardsLevel = 0;
std::int16_t gLakesLevel = 0;
std::int16_t gMarshLevel = 0;
std::int16_t gGroundGroup = 1;
// PaintCobbles stores the cobble kind it has just painted here, replacing the starting value 47.
std::int16_t gYardKind = 47;
std::uint8_t gJungle = 0;
std::uint8_t gBuiltUpMap = 0;
std::int16_t gRiverCrossingRequest = 0;
std::uint8_t gBeachLandingRequest = 0;
std::int16_t gPresetRiverWidth = -1;
SavedModifiers gSavedModifiers{};
std::int16_t gLockedHouseType = -1;
std::int16_t gLastHouseType = -1;
std::uint8_t gSectorGrid[kSectorGridBytes];
std::uint8_t gCityMark[kMapWidthMax][kMapHeightMax];
std::uint8_t gHedgerowCandidates[kMapWidthMax][kMapHeightMax];

namespace {
constexpr int kBorderKind = 47;
// Graphics are numbered 250 to a set, so 6250 to 6499 is exactly set 25.
constexpr int kBuildingSetFirst = 6250;
constexpr int kBuildingSetLast = 6499;
}  // namespace

// Builds the picture number from the kind's set, 250 numbers apart, plus 31 and a drawn variant:
// set 2 with a draw of 3 gives 500 + 31 + 3 = 534. The draw is fresh on each call, so hexes of one
// kind can look different. A kind outside the table gives -1.
std::int16_t GroundGraphic(int kind) {
  if (kind < 0 || kind >= kTerrainKindCount) return -1;
  const TerrainKindRec& row = gTerrainKind[kind];
  return static_cast<std::int16_t>(RandomBelow(row.variants) + row.set * 250 + 31);
}

void SetGroundKind(int x, int y, int kind) {
  if (!IsOnMap(x, y)) return;
  gTerrain[x][y] = GroundGraphic(kind);
  gTerId[x][y] = static_cast<std::int16_t>(kind);
}

// Finds the table row of a ground group at a height level. Levels 0 to 3 follow the group's first
// row; from level 4 the eight groups listed continue in a separate run, so group 1 gives row 4 at
// level 3 but row 57 at level 4. Other groups keep their rows together: group 450 at level 7 is
// row 457.
int GroundRow(int group, int level) {
  level = std::clamp(level, 0, 15);
  if (level >= 4) {
    switch (group) {
      case 1:
        return 53 + level;
      case 5:
        return 65 + level;
      case 12:
        return 77 + level;
      case 18:
        return 89 + level;
      case 22:
        return 101 + level;
      case 26:
        return 113 + level;
      case 32:
        return 137 + level;
      case 36:
        return 125 + level;
      default:
        break;
    }
  }
  return group + level;
}

// Ten height units make a level, so height 37 is level 3. Negative beds clamp to 0, as does a hex
// off the map.
int HexLevel(int x, int y) {
  if (!IsOnMap(x, y)) return 0;
  return std::clamp(gBlock[x][y].GroundHeight / 10, 0, 15);
}

// -1 stands for no overlay. HexFlags stays as it was, so a painter must reset the flags itself.
void ClearOverlays(int x, int y) {
  if (!IsOnMap(x, y)) return;
  gSmoke[x][y] = gRiver[x][y] = gRoad[x][y] = gPaved[x][y] = gField[x][y] = -1;
  gBlock[x][y].SmokeLevel = 0;
}

// Sectors are numbered eight to a column: base 0, size 10 and hex (25, 31) give 2 * 8 + 3 = 19.
// Cells are distinct only while y / size stays below 8.
int SectorCell(int base, int x, int y, int size) {
  if (size <= 0 || x < 0 || y < 0) return -1;
  const int cell = base + (x / size) * 8 + y / size;
  return cell >= 0 && cell < kSectorGridBytes ? cell : -1;
}

// Clears the full arrays, not just the part inside gMaxX and gMaxY. The border comes last because
// the fill would paint over it.
void ClearMap() {
  for (int object = 1000; object < kMaxLocs; ++object) {
    if (gLoc[object].X != -1) RemoveMapObject(object);
  }
  for (int x = 0; x < kMapWidthMax; ++x) {
    for (int y = 0; y < kMapHeightMax; ++y) {
      gTerrain[x][y] = GroundGraphic(gGroundGroup);
      gTerId[x][y] = gGroundGroup;
      gRiver[x][y] = gRoad[x][y] = gPaved[x][y] = gField[x][y] = gSmoke[x][y] = -1;
      gCityMark[x][y] = 0;
      gMine[x][y] = gWire[x][y] = gMineDetect[x][y] = gDragon[x][y] = 0;
      BlockRec& b = gBlock[x][y];
      b.GroundHeight = b.ObstacleHeight = b.Density = 0;
      b.SmokeLevel = 0;
      b.Shade = 0;
      b.HexFlags = 0;
      b.MapLabel = 0;
    }
  }
  ResetMapBorder();
  RequestOverviewRedraw();
}

namespace {

// The hex is drawn as border, but its gTerId is copied from the inner neighbour, so a reader of
// the ids sees the terrain continue to the edge.
void ResetBorderHex(int x, int y, int inner_x, int inner_y) {
  if (!IsOnMap(x, y)) return;
  gTerrain[x][y] = GroundGraphic(kBorderKind);
  gRoad[x][y] = gPaved[x][y] = gRiver[x][y] = gField[x][y] = -1;
  gEdge[x][y].Count = 0;
  if (IsOnMap(inner_x, inner_y)) gTerId[x][y] = gTerId[inner_x][inner_y];
}

void ClearBorderEdges() {
  for (int y = 0; y < gMaxY; ++y) {
    gEdge[0][y].Count = 0;
    gEdge[gMaxX - 1][y].Count = 0;
  }
  for (int x = 0; x < gMaxX; ++x) {
    gEdge[x][0].Count = 0;
    gEdge[x][gMaxY - 1].Count = 0;
  }
}

}  // namespace

// The columns are done before the rows, which settles the corners: (0, 0) copies from (0, 1),
// which has already copied (1, 1).
void ResetMapBorder() {
  if (gMaxX < 2 || gMaxY < 2 || gMaxX > kMapWidthMax || gMaxY > kMapHeightMax) return;
  for (int y = 0; y < gMaxY; ++y) {
    ResetBorderHex(0, y, 1, y);
    ResetBorderHex(gMaxX - 1, y, gMaxX - 2, y);
  }
  for (int x = 0; x < gMaxX; ++x) {
    ResetBorderHex(x, 0, x, 1);
    ResetBorderHex(x, gMaxY - 1, x, gMaxY - 2);
  }
  // The ring is cleared after the rebuild so that no edges the rebuild puts there remain.
  RebuildTerrainEdges();
  ClearBorderEdges();
}

void RemoveBuildingAtHex(int x, int y) {
  if (!IsOnMap(x, y)) return;
  BlockRec& b = gBlock[x][y];
  for (std::uint32_t flag : {hexflag::kStone, hexflag::kWooden}) {
    if ((b.HexFlags & flag) != 0) {
      b.HexFlags &= ~flag;
      b.ObstacleHeight = 0;
      b.Density = 0;
      gRoad[x][y] = -1;
      gPaved[x][y] = -1;
    }
  }
}

// Returns 0 for no building graphic, 1 for the first thirty of the set (6250 to 6279) and 2 for
// the rest.
std::int16_t ClassifyBuildingGraphic(int x, int y) {
  if (!IsOnMap(x, y)) return 0;
  const int g = gPaved[x][y];
  if (g < kBuildingSetFirst || g > kBuildingSetLast) return 0;
  return g % 250 <= 29 ? 1 : 2;
}

// Walks y at a fixed x, and each later match replaces the earlier one on a coin toss. The choice
// therefore leans to high y: of three matches the last wins half the time, the other two a quarter
// each. Returns -1 when nothing matches.
std::int16_t PickRandomRoadHexInRow(int x) {
  if (x < 0 || x >= gMaxX) return -1;
  constexpr std::uint32_t kRoadish =
      hexflag::kPaved | hexflag::kRoad | hexflag::kWoodBridge | hexflag::kStoneBridge;
  int taken = -1;
  for (int y = 1; y <= gMaxY - 3; ++y) {
    if ((gBlock[x][y].HexFlags & kRoadish) == 0) continue;
    if (taken < 0) {
      taken = y;
    } else if (RandomFromOne(2) == 1) {
      taken = y;
    }
  }
  return static_cast<std::int16_t>(taken);
}
