// Layer 3 of the game (game/layers.txt): game/mapgen, the random map generator. Its files
// include game/data and game/shell only; its screens are in game/orders/map_editor.
//
// The random map generator: the driver, its parameters and the passes it runs. Every pass works
// in place on the global per-hex layers of the map in use (gMaxX x gMaxY) and draws its random
// numbers in a fixed order, so one seed always gives one map.
#pragma once

#include <cstdint>

#include "game/data/globals.hpp"

// ---- Hex flag bits the generator reads and writes ----
namespace hexflag {
inline constexpr std::uint32_t kField = 0x1;
inline constexpr std::uint32_t kBeach = 0x2;  // also the raised edge
inline constexpr std::uint32_t kTrees = 0x4;
inline constexpr std::uint32_t kStream = 0x8;
inline constexpr std::uint32_t kStone = 0x10;
inline constexpr std::uint32_t kWooden = 0x20;
inline constexpr std::uint32_t kRoad = 0x40;
inline constexpr std::uint32_t kPaved = 0x80;
inline constexpr std::uint32_t kWoodBridge = 0x100;
inline constexpr std::uint32_t kStoneBridge = 0x200;
inline constexpr std::uint32_t kSwamp = 0x400;
inline constexpr std::uint32_t kWater = 0x800;
inline constexpr std::uint32_t kRough = 0x1000;
inline constexpr std::uint32_t kMud = 0x10000;
inline constexpr std::uint32_t kHedgerow = 0x20000;
inline constexpr std::uint32_t kSnowDrifts = 0x40000;
inline constexpr std::uint32_t kSoftSand = 0x80000;
inline constexpr std::uint32_t kTrench = 0x100000;
inline constexpr std::uint32_t kVolcanic = 0x200000;
inline constexpr std::uint32_t kWinterGrass = 0x400000;
inline constexpr std::uint32_t kGrassField = 0x800000;
inline constexpr std::uint32_t kTownGround = 0x1000000;
inline constexpr std::uint32_t kColdGrass = 0x4000000;
inline constexpr std::uint32_t kRail = 0x8000000;
inline constexpr std::uint32_t kTram = 0x10000000;
inline constexpr std::uint32_t kImpassable = 0x40000000;
inline constexpr std::uint32_t kBuilding = kStone | kWooden;
inline constexpr std::uint32_t kBridge = kWoodBridge | kStoneBridge;
}  // namespace hexflag

// ---- The region terrain table ----
inline constexpr int kRegionTerrainCount = 350;
struct RegionTerrainRec {
  std::int16_t Urbanisation;
  std::int16_t HillNumber;
  std::int16_t TreeLevel;
  std::int16_t StreamsMarsh;
  std::int16_t MaxHillHeight;
  std::int16_t HillBaseSize;
  std::int16_t Grassland;
  std::int16_t Rough;
  std::int16_t Fields;
  std::int16_t Spare9;
  std::int16_t Spare10;
};
static_assert(sizeof(RegionTerrainRec) == 22);
extern const RegionTerrainRec gRegionTerrain[kRegionTerrainCount];

// ---- The generator's parameters (MapGenParams) ----
extern std::int16_t gUrbanLevel;    // scaled urbanisation level
extern std::int16_t gTreeLevel;     // scaled tree level
extern std::int16_t gStreamsLevel;  // streams/marsh level
extern std::int16_t gHillNumber;
extern std::uint8_t gBigCityFlag;    // 1: the first dense city block may be a big city
extern std::int16_t gHouseSizeMode;  // 0 random size (generator), 1 single hex, 2 multiple hex
extern std::int16_t gRoughLevel;
extern std::uint16_t gRoadCode;        // 0..5 or 255
extern std::uint16_t gTerrainModCode;  // 0..7
extern std::int16_t gFieldsLevel;
extern std::int16_t gRiverTreesLevel;
extern std::int16_t gRiverMarshLevel;
extern std::int16_t gRiverMudLevel;
extern std::int16_t gRiverRoughLevel;
extern std::int16_t gMudLevel;
extern std::int16_t gOrchardsLevel;
extern std::int16_t gLakesLevel;
extern std::int16_t gMarshLevel;
extern std::int16_t gGroundGroup;  // terrain kind group of the map's plain ground
extern std::int16_t gYardKind;     // ground kind of settlement yards: 47, 482 or 483
extern std::uint8_t gJungle;
extern std::uint8_t gBuiltUpMap;

// Requests that the set-up and campaign code leave for the next generation.
extern std::int16_t gRiverCrossingRequest;  // 1: make a river-crossing map
extern std::uint8_t gBeachLandingRequest;   // 1: make a beach-landing map
extern std::int16_t gPresetRiverWidth;      // 0..9, -1 none

// The location modifiers as they were when the last generation started.
struct SavedModifiers {
  std::uint8_t GrassInJungle;
  std::uint8_t Arid;
  std::uint8_t FrozenRivers;  // the map's frozen-river setting
  std::uint8_t PlainFields;
  std::int16_t ClimateCode;
  std::int16_t RoadOverride;
  std::int16_t SettlementSize;
  std::uint8_t Savannah;
  char LocationName[110];
};
extern SavedModifiers gSavedModifiers;

// Building placement state.
extern std::int16_t gLockedHouseType;  // -1 none
extern std::int16_t gLastHouseType;    // -1 none

// The sector grids: the stream (feature) grid at cell 0 and the road grid at cell 80 of one byte
// array; a sector's index is (x div n) x 8 + (y div n). Large maps reach past the 80 cells of a
// grid, so the array is kept large enough for every index a 160 x 200 map allows.
inline constexpr int kSectorGridBytes = 256;
extern std::uint8_t gSectorGrid[kSectorGridBytes];
inline constexpr int kRoadSectorBase = 80;

// Hexes inside a city block's square (cleared by ClearMap).
extern std::uint8_t gCityMark[kMapWidthMax][kMapHeightMax];
// Hexes where a hedgerow is to grow.
extern std::uint8_t gHedgerowCandidates[kMapWidthMax][kMapHeightMax];

// ---- The driver ----
void GenerateRandomMap(std::int16_t streamsMarsh, std::int16_t hillNumber,
                       std::int16_t urbanisation, std::int16_t treeLevel,
                       std::int32_t maxHillHeight, std::int32_t hillBaseSize,
                       std::int32_t grassland, std::int16_t rough);
// Generates the map of the scenario's battle region.
void GenerateMapForRegion(std::uint8_t redraw);
void ResetObjectivesAndStreamSectors();

// ---- Map clearing, border and hex utilities ----
void ClearMap();
void ResetMapBorder();
void RemoveBuildingAtHex(int x, int y);
std::int16_t ClassifyBuildingGraphic(int x, int y);
std::int16_t PickRandomRoadHexInRow(int x);

// ---- Small helpers shared by the passes ----
// True for a hex of the map in use.
inline bool IsOnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < gMaxX && y < gMaxY && x < kMapWidthMax && y < kMapHeightMax;
}
// A random base graphic of a terrain kind (no draw for a kind without variants).
std::int16_t GroundGraphic(int kind);
// Writes a random graphic of the kind and the kind itself into the hex.
void SetGroundKind(int x, int y, int kind);
// The row of group `group` at `level` (0..15).
int GroundRow(int group, int level);
// The hex's ground level: height / 10 limited to 0..15.
int HexLevel(int x, int y);
// Clears gSmoke, gRiver, gRoad, gPaved and gField and the smoke byte.
void ClearOverlays(int x, int y);
// The index of a sector grid cell, or -1 outside the array.
int SectorCell(int base, int x, int y, int size);
