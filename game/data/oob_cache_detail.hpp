// Small helpers of the unit caches, shared by the cache loader and the unit-type application.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"

namespace oob_cache_detail {

// Negative numbers are refused as well as those past the end, so a passing number can index a
// table of kMaxUnits.
inline bool IsUnitNumber(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

// Null when the unit's cached index lies outside the table, so the caller must test the result.
inline const UnitTypeCacheRec* TypeOf(const UnitRec& unit) {
  int index = unit.TypeCacheIndex;
  if (index < 0 || index >= kUnitTypeCacheSize) return nullptr;
  return &gUnitTypeCache[index];
}

// Only the stored index is range-checked; slot must already be one that WeaponCacheIndex has.
inline const WeaponCacheRec* WeaponOf(const UnitRec& unit, int slot) {
  int index = unit.WeaponCacheIndex[slot];
  if (index < 0 || index >= kWeaponCacheSize) return nullptr;
  return &gWeaponCache[index];
}

template <std::size_t N>
inline bool IsOneOf(int value, const int (&list)[N]) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

inline bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

// Clamping before the cast keeps 300 at 255 and -5 at 0, where the cast alone would wrap to 44 and
// 251.
inline std::uint8_t ToByte(int value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace oob_cache_detail
