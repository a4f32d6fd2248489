// The battle region table: each region id (350 slots, 0..250 in use) gives a date, a special
// battle kind, a climate and map-generator levels, and a name that becomes the battle's location
// name. The location modifiers tell the next map generation how the chosen place differs from its
// region's row.
#pragma once

#include <cstdint>

inline constexpr int kRegionCount = 350;

#pragma pack(push, 1)
struct BattleRegionRec {
  std::uint8_t NationA;  // 99 = no nation pair
  std::uint8_t NationB;
  std::uint8_t Month;        // 0 = any month
  std::uint8_t Year;         // year minus 1900, 0 = any year
  std::uint8_t SpecialKind;  // 1 river crossing, 2 beach landing, other: none
  // 0 desert, 1 jungle, 2 temperate without winter, 3..255 the winter chance in percent.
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
  std::uint8_t Lakes;
  std::uint8_t Marsh;
};
#pragma pack(pop)
static_assert(sizeof(BattleRegionRec) == 17);

// The rows; the map generator screen writes 99 into a row's climate when its user picks winter.
extern BattleRegionRec gBattleRegion[kRegionCount];
// Region names by id; ids without a name give "".
extern const char* const gRegionName[kRegionCount];

// The row of a region id, or null outside 0..349.
BattleRegionRec* BattleRegionRow(int region);
// The name of a region id; "" outside the table.
const char* RegionName(int region);

// --- Location modifiers -------------------------------------------------------------------------

inline constexpr int kLocationNameSize = 31;  // 30 characters and the terminator

extern char gLocationName[kLocationNameSize];
extern std::int16_t gSettlementSize;
extern std::int16_t gClimateCode;
extern std::uint8_t gArid;
extern std::uint8_t gSavannah;
extern std::uint8_t gFrozenRivers;
extern std::int16_t gRoadOverride;
extern std::int16_t gFeatureChance;
extern std::int16_t gDesertBuildings;
extern std::uint8_t gPlainFields;
extern std::uint8_t gGrassInJungle;

// Sets the special-feature chance: the percent when it lies in 0..100, else 0.
void SetFeatureChance(std::int16_t percent);
// Clears the modifiers (not the desert buildings, plain fields and jungle grass flags) and returns
// -1, the no-region result.
std::int16_t ResetLocationModifiers();
// Arid ground from April to August, savannah in the other months; climate code 96.
void SetAridOrSavannahByMonth();
// Savannah from May to August; other months leave both flags.
void SetSavannahInMidYear();
// A desert region: 12, or the last of six rolls above 66 among 33, 195, 32, 190, 192 and 71.
// Sets the desert buildings, and arid ground unless keep_arid is 1.
std::int16_t PickRandomDesertRegion(std::uint8_t keep_arid);
