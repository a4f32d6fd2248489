// The op-fire filter: the limits within which a unit opens reaction fire during the other side's
// turn, kept per unit inside the saved gExtraBlock, and the three standard filters of the presets
// file "game data/opfire.INI".
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct OpFireFilter {
  std::uint8_t Filtered;      // 1 = the filter applies to the unit
  std::uint8_t AfvArmourMin;  // steel front armour band of armoured targets
  std::uint8_t AfvArmourMax;
  std::uint8_t AfvRange;  // engagement ranges in hexes
  std::uint8_t InfantryRange;
  std::uint8_t SoftVehicleRange;
  std::uint8_t AtgRange;
  std::int16_t OverwatchX;  // 0 or -1 = no overwatch hex
  std::int16_t OverwatchY;
  std::int16_t OverwatchRadius;  // hexes round the overwatch hex, 0 = the hex only
  std::uint8_t CircleAfv;        // engage inside the overwatch radius whatever the range
  std::uint8_t CircleInfantry;
  std::uint8_t CircleSoftVehicles;
  std::uint8_t CircleAtg;
  std::uint8_t AaaHold;  // 1 = hold fire against aircraft
  std::uint8_t Reserved18[7];
};
#pragma pack(pop)
static_assert(sizeof(OpFireFilter) == 25);
static_assert(offsetof(OpFireFilter, OverwatchX) == 7);
static_assert(offsetof(OpFireFilter, OverwatchY) == 9);
static_assert(offsetof(OpFireFilter, OverwatchRadius) == 11);
static_assert(offsetof(OpFireFilter, CircleAfv) == 13);
static_assert(offsetof(OpFireFilter, AaaHold) == 17);

// Largest overwatch radius kept; a larger answer would wrap the 16-bit field.
inline constexpr int kMaxOverwatchRadius = 200;

// The unit's record inside gExtraBlock, or null for a unit number outside 0..999. The record is
// copied in and out (the block is packed bytes).
bool LoadOpFireFilter(int unit, OpFireFilter* out);
void StoreOpFireFilter(int unit, const OpFireFilter& filter);

// Reads standard filter 1..3 from the presets file into `out` (defaults for a missing file, key or
// a value the file cannot hold); Filtered and the overwatch hex are cleared. Any other preset
// number leaves `out` untouched.
void ReadOpFireFilter(int preset, OpFireFilter* out);
// Writes the eleven keys of standard filter 1..3; any other preset number writes nothing.
void WriteOpFireFilter(int preset, const OpFireFilter& filter);
// The unit's filter back to "not filtered", every limit 0, no overwatch hex.
void ResetOpFireFilter(int unit);
void ResetAllOpFireFilters();
// Moves the unit's overwatch marker to (x, y); x or y below 1 removes it.
void ShowOverwatchMarker(int unit, int x, int y);
// The OP FIRE FILTER screen of the unit.
void RunOpFireFilterScreen(int unit);
