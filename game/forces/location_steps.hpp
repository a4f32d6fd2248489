// The steps the location rules are written in: each roll draws one number where it is called, so
// the rules read in the order their rolls are drawn; the settings of the location modifiers, place
// names, date windows and the random desert region.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "game/data/battle_regions.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"
#include "game/forces/location_rules.hpp"

namespace location {

inline bool IsAnyOf(int nation, std::initializer_list<int> nations) {
  for (int n : nations) {
    if (n == nation) return true;
  }
  return false;
}

// A fresh RandomBelow(99) (0..98) compared with the constant.
inline bool R99Above(int c) {
  return RandomBelow(99) > c;
}
inline bool R99Below(int c) {
  return RandomBelow(99) < c;
}
// A fresh RandomBelow(100) (0..99) below the constant.
inline bool R100Below(int c) {
  return RandomBelow(100) < c;
}
// A fresh RandomFromOne(100) (1..100).
inline int R100() {
  return RandomFromOne(100);
}
// A fresh RandomBelow(99) kept for a ladder of values.
inline int R99() {
  return RandomBelow(99);
}
// base + RandomBelow(spread): "6+r4" is Plus(6, 4).
inline int Plus(int base, int spread) {
  return base + RandomBelow(static_cast<std::int16_t>(spread));
}

// One r99 roll per pair (threshold, region), in order; each roll above its threshold sets its
// region, so the last success decides. Returns `region` when every roll fails.
inline int LastRollAbove(int region, std::initializer_list<std::pair<int, int>> rolls) {
  for (const auto& [above, next] : rolls) {
    if (R99Above(above)) region = next;
  }
  return region;
}

inline void Feature(int percent) {
  SetFeatureChance(static_cast<std::int16_t>(percent));
}
inline void Settle(int size) {
  gSettlementSize = static_cast<std::int16_t>(size);
}
inline void Climate(int code) {
  gClimateCode = static_cast<std::int16_t>(code);
}
inline void DesertBuildings(bool on) {
  gDesertBuildings = on ? 1 : 0;
}
inline void Arid(bool on) {
  gArid = on ? 1 : 0;
}
inline void Savannah(bool on) {
  gSavannah = on ? 1 : 0;
}
inline void Frozen() {
  gFrozenRivers = 1;
}
inline void JungleGrass(bool on) {
  gGrassInJungle = on ? 1 : 0;
}
inline void NoVillageRoads() {
  gRoadOverride = 255;
}
inline bool InJanuaryOrFebruary(int month) {
  return month == 1 || month == 2;
}

// The settlement ladder of many places: r99 > villages_above gives S 4 and the villages name (with
// `feature_roll`, then r99 < 10 feature 60), then r99 > town_above S 5 and the town name, then
// r99 > city_above the city region (unless negative), S city_base + r(city_spread) and the city
// name. A null name leaves the name as it is.
struct SettlementSteps {
  int villages_above;
  const char* villages;
  int town_above;
  const char* town;
  int city_above;
  int city_region;
  int city_base;
  int city_spread;
  const char* city;
  bool feature_roll = false;
};
// Runs the ladder on `region` and returns the region.
int VillagesTownCity(int region, const SettlementSteps& steps);

// The place names of a Mediterranean country: the open land, the high ground, its villages, its
// town and its city.
struct MediterraneanNames {
  const char* land;
  const char* high;
  const char* villages;
  const char* town;
  const char* urban;
};
// Region `base` (r99 > 80: region `alternative`), the land name (r99 > 80: region 239 and the high
// name), then r99 > 80 the villages, a town and a city of the country; returns the region. With
// `feature_roll`, the 20 % chance of feature 90 is drawn between the region and the name.
int MediterraneanPlaces(int base, int alternative, const MediterraneanNames& names,
                        bool feature_roll);

// Whether the nation is one of the list.
inline bool OneOf(int nation, std::initializer_list<int> list) {
  return IsAnyOf(nation, list);
}
inline void S(int size) {
  Settle(size);
}
inline void Name(const char* name) {
  SetLocationName(name);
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

}  // namespace location

// The place of the Arab states: reset, desert buildings, S 0, then r99 > 70: a desert region,
// else region 32 changed by four rolls r99 > 50 to 3, 34, 151 and 33 in turn.
void ArabStatesRegion(LocationCall& call);
