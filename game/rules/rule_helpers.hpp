// Layer 4 of the game (game/layers.txt): game/rules, the battle rules. Its files include
// game/data, game/shell and game/mapgen only; the services of the computer player and of the
// orders screens they call are declared in computer_services.hpp and orders_services.hpp.
//
// Small checked look-ups the battle rules share: every unit number, weapon index and hex read
// from a record is tested here before it indexes a table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"

namespace rules {

// A unit number below gUnitCount (and inside the table).
inline bool IsUnitInUse(int unit) {
  return unit >= 0 && unit < std::min<int>(gUnitCount, kMaxUnits);
}

inline bool IsSlot(int slot) {
  return slot >= 0 && slot < 4;
}

// The cache entry, or null for an index outside 0..499.
inline const WeaponCacheRec* WeaponAt(int index) {
  return index >= 0 && index < kWeaponCacheSize ? &gWeaponCache[index] : nullptr;
}

// The cache entry of the unit's slot, or null for an empty slot or a bad index.
inline const WeaponCacheRec* SlotWeapon(const UnitRec& unit, int slot) {
  return IsSlot(slot) ? WeaponAt(unit.WeaponCacheIndex[slot]) : nullptr;
}

// The hex record, or null off the tables.
inline const BlockRec* BlockAt(int x, int y) {
  return x >= 0 && x < kMapWidthMax && y >= 0 && y < kMapHeightMax ? &gBlock[x][y] : nullptr;
}

inline std::uint32_t HexFlagsAt(int x, int y) {
  const BlockRec* b = BlockAt(x, y);
  return b != nullptr ? b->HexFlags : 0;
}

inline int GroundAt(int x, int y) {
  const BlockRec* b = BlockAt(x, y);
  return b != nullptr ? b->GroundHeight : 0;
}

inline bool IsOneOf(int value, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Missile weapon classes: SAM, ATGM, anti-radiation, air-to-surface, top-attack, multi-charge and
// NLOS missiles.
inline bool IsMissileWeaponClass(int weapon_class) {
  return IsOneOf(weapon_class, {12, 13, 16, 17, 20, 21, 27});
}

// The weapon's kill byte for an ammunition kind: HE kill for HE, AP kill for AP and sabot, and the
// warhead (its copy) for HEAT.
inline int KillByteFor(const WeaponCacheRec& w, int kind) {
  if (kind == 0) return w.HeKill;
  if (kind == 1 || kind == 2) return w.ApKill;
  return w.WarheadSize2;
}

// value x num / den, truncated toward zero: the rules' "x 0.75" and the like.
inline std::int32_t Scale(std::int32_t value, std::int32_t num, std::int32_t den) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * num / den);
}

// RandomBelow and RandomFromOne for int arguments (the same draw).
inline int Below(int n) {
  return RandomBelowInt(n);
}
inline int FromOne(int n) {
  return n == 0 ? 0 : RandomBelowInt(n) + 1;
}

// Adds to a byte counter, stopping at 255 (and at 0 below).
inline std::uint8_t SaturatingAdd(std::uint8_t counter, int amount) {
  return static_cast<std::uint8_t>(std::clamp(counter + amount, 0, 255));
}

}  // namespace rules

// The colour of a blast circle: 13 on winter ground outside the jungle, else 11.
inline int BlastCircleColour() {
  constexpr int kJungleTheme = 3;
  constexpr int kWinterSeason = 2;
  const bool winter = gScenario.TerrainSeason == kWinterSeason;
  return winter && gScenario.TerrainTheme != kJungleTheme ? 13 : 11;
}
