// The battle region table and the location modifiers that the battle-location choice leaves for
// the next map generation.
#pragma once

#include <cstdint>

inline constexpr int kBattleRegionCount = 350;

#pragma pack(push, 1)
struct BattleRegionRec {
  std::uint8_t NationA;
  std::uint8_t NationB;
  std::uint8_t Month;
  std::uint8_t Year;
  std::uint8_t SpecialKind;
  std::uint8_t Climate;
  std::uint8_t RoadCode;
  std::uint8_t TerrainModCode;
  std::uint8_t ExtraTurns;
  std::uint8_t RiverTrees;
  std::uint8_t RiverMarsh;
  std::uint8_t RiverMud;
  std::uint8_t RiverRough;
  std::uint8_t Mud;
  std::uint8_t Orchards;
  std::uint8_t Reserved15;
  std::uint8_t Lakes;
  std::uint8_t Marsh;
};
#pragma pack(pop)
static_assert(sizeof(BattleRegionRec) == 18);

extern BattleRegionRec gBattleRegion[kBattleRegionCount];

// The location modifiers.
extern std::int16_t gSettlementSize;
extern std::int16_t gClimateCode;
extern std::uint8_t gArid;
extern std::uint8_t gSavannah;
extern std::uint8_t gFrozenRivers;
extern std::int16_t gRoadOverride;  // -1 none
extern std::int16_t gFeatureChance;
extern std::int16_t gDesertBuildings;
extern std::uint8_t gPlainFields;
extern std::uint8_t gGrassInJungle;
