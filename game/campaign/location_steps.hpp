// The small steps the theatre rules of the battle location choice are written in: fresh rolls,
// settlement sizes, place names, the feature chance and the random desert region.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "game/campaign/battle_regions.hpp"
#include "game/campaign/location_rules.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"

namespace location_steps {

// A fresh RandomBelow(99) above / below the constant.
inline bool R99Above(int c) {
  return RandomBelow(99) > c;
}
inline bool R99Below(int c) {
  return RandomBelow(99) < c;
}
// A fresh RandomBelow(100) below the constant.
inline bool R100Below(int c) {
  return RandomBelow(100) < c;
}
// base + RandomBelow(spread): "6+r3" is Plus(6, 3).
inline int Plus(int base, int spread) {
  return base + RandomBelow(static_cast<std::int16_t>(spread));
}
inline void S(int size) {
  gSettlementSize = static_cast<std::int16_t>(size);
}
inline void Name(const char* name) {
  SetLocationName(name);
}
// The chance of the generator's special feature; values outside 0..100 store 0.
inline void Feature(int percent) {
  gFeatureChance = static_cast<std::int16_t>(percent >= 0 && percent <= 100 ? percent : 0);
}
// "(r99 < 10: feature 60)", the common chance of large buildings.
inline void MaybeFeature60() {
  if (R99Below(10)) Feature(60);
}
// "desert" and "desert, keep arid": a random desert region as the result.
inline void Desert(LocationCall& call, bool keep_arid = false) {
  call.result = PickRandomDesertRegion(keep_arid ? 1 : 0);
}
// "within m1/y1-m2/y2" on the battle date.
inline bool Within(int m1, int y1, int m2, int y2) {
  return IsDateInRange(m1, y1, m2, y2);
}
inline bool InMonth(int month, int year) {
  return IsDateInRange(month, year, month, year);
}

// A region roll: r99 above `above` makes `region` the result, and sets S when size is not -1.
struct RegionRoll {
  std::int16_t above;
  std::int16_t region;
  std::int16_t size = -1;
};

// Region rolls in turn, each success replacing the region: the last success decides.
template <std::size_t N>
void RollRegions(LocationCall& call, const RegionRoll (&rolls)[N]) {
  for (const RegionRoll& r : rolls) {
    if (R99Above(r.above)) {
      call.result = r.region;
      if (r.size >= 0) S(r.size);
    }
  }
}

// Whether the nation is one of the list.
inline bool OneOf(int nation, std::initializer_list<int> list) {
  for (int n : list) {
    if (n == nation) return true;
  }
  return false;
}

}  // namespace location_steps

// The place of the Arab states: reset, desert buildings, S 0, then r99 > 70: a desert region,
// else region 32 changed by four rolls r99 > 50 to 3, 34, 151 and 33 in turn.
void ArabStatesRegion(LocationCall& call);
