// The generator's passes: water lines, roads, hills, ground cover, towns, beaches and the
// finishing steps, with the line choosers and tracers the map edit screens share.
#pragma once

#include <cstdint>

// ---- Map types, valleys, slopes, hedgerows and towns ----
void ShapeRiverValleys();
// ShapeRiverValleys already ends with this step, so calling both roughens the slopes twice.
void RoughenSlopes();
// Reads gRoadCode, gRoadOverride and gTerrainModCode, which must be set first.
void ApplyTerrainModCode();
void PlaceTowns();
// Styles 1 to 4 have an effect; other values leave the map unchanged.
void DressFieldEdges(int style);
void DressRoadVerges();
void LayBocage();
void RaiseRoadsOnBanks(int pavedOnly);
// `first` and `last` are columns, both included. A zero in either, or first not below last, means
// no heavier band.
void ApplyWarDamage(int passes, int first, int last);
void LineRoadsWithHedgerows(int paved, int roads);
void SurroundFieldsWithHedgerows();
// Works on gHedgerowCandidates alone, so the caller fills that grid first.
void ThinHedgerowCandidates();
// Leaves the hex without a hedgerow piece; the caller has to choose one afterwards.
void MakeHedgerowHex(int x, int y);
void RebuildHedgerows();
void DressStreamBanks(int x, int y, int kind, int swampKind, int roughKind);
// The result is a number of turns to add and can be negative on a small map.
std::int16_t ComputeExtraBattleTurns(int regionId);

// ---- Streams, rivers and line pieces ----
std::int16_t ChooseRiverGraphic(int x, int y, int* arm);
std::int16_t ChooseHedgerowGraphic(int x, int y, int* arm);
std::int16_t ChooseTrenchGraphic(int x, int y, int* arm);
std::int16_t TraceRiverLine(int x0, int y0, int x1, int y1, int direction);
std::int16_t TraceHedgerowLine(int x0, int y0, int x1, int y1, int direction);
std::int16_t TraceTrenchLine(int x0, int y0, int x1, int y1, int direction);
std::int16_t LayCrossingRiver();
// The driver runs either this or LayCrossingRiver, and passes the level as it was given, unscaled.
void LayStreams(int level);
// The driver passes the width digit plus one, so 1 to 10.
void WidenRivers(int radius);
void FinishStreamHexes();
bool MeasureWaterRun(int direction, int x, int y);

// ---- Roads, railways and junction graphics ----
std::int16_t ChooseRoadGraphic(int x, int y, int* arm);
std::int16_t ChoosePavedRoadGraphic(int x, int y, int* arm);
std::int16_t ChooseRailGraphic(int x, int y, int* arm);
std::int16_t ChooseTramGraphic(int x, int y, int* arm);
void PrepareHexForRoad(int x, int y);
void PrepareHexForPavedRoad(int x, int y);
void PrepareHexForRail(int x, int y);
void PrepareHexForTram(int x, int y);
std::int16_t TraceRoadLine(int x0, int y0, int x1, int y1, int direction);
std::int16_t TracePavedRoadLine(int x0, int y0, int x1, int y1, int direction);
std::int16_t TraceRailLine(int x0, int y0, int x1, int y1, int direction);
std::int16_t TraceTramLine(int x0, int y0, int x1, int y1, int direction);
void CombineRoadPiecesAtHex(int x, int y);
void UpdateRoadAndRailGraphics();
// The three road and rail passes take the urbanisation argument after scaling by map size.
void LayMainRoads(int urbanisation);
void LaySecondaryRoads(int urbanisation);
void LayRailway(int urbanisation);
void PlantRoadsideTrees(int x, int y);

// ---- Hills, rises and rough ground ----
void RaiseHills(int hillNumber, int maxHillHeight, int hillBaseSize);
void LayLowRises(int hillNumber);
void LayRoughGround(int hillNumber);
void RoughenHillSlopes(int hillNumber);

// ---- Ground cover ----
void LayGrassWalks(int level);
void LayGrassPatchWalks(int level);
void LayLakeWalks(int level);
void LayMarshWalks(int level);
void LayMudClusters(int level);
void LayFields(int level);
void LayOrchards(int level);
void LayWoods(int level);
void LayFieldTreeLines(int x, int y, int r);
void TraceTreeLine(int x, int y, int direction);
void LayLeafLitter(int x, int y);
bool IsAreaFreeForFeature(int x, int y, int r);

// ---- Towns, buildings and city blocks ----
void LayCityBlocks(int urbanisation);
void BuildCityGrid(int x, int y, int radius);
// Gets gUrbanLevel, which the town step may have raised just before.
void LayVillages(int urbanisation);
void PlaceBuildingAtHex(int x, int y, int kind);
void LayTownGround(int x, int y);
// Also declared in map_finishing.hpp for other subsystems; change both declarations together.
void RebuildBuildingFlags();
bool IsAreaDry(int x, int y, int r);

// ---- Beach landings and water finishing ----
void LayBeach(int side);
// Declared in map_finishing.hpp as well, so the two must keep the same signature.
void FinishWaterHexes();
std::int16_t RiverToWaterGraphic(int graphic);
std::int16_t FindFreeMapTextSlot();
