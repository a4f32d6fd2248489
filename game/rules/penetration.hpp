// Armour penetration of a hit, in the units of the OOB penetration columns (compared directly
// with armour values). No screen code: the armour-penetration calculator shares these.
#pragma once

#include <cstdint>

// Ammunition kinds, the second index of a slot's Ammo and of a weapon's penetration columns.
inline constexpr int kAmmoHe = 0;
inline constexpr int kAmmoAp = 1;
inline constexpr int kAmmoSabot = 2;
inline constexpr int kAmmoHeat = 3;  // HESH for weapon class 26
// An AP column holding this value marks a weapon that fires HEAT rounds.
inline constexpr int kFiresHeatMarker = 222;

struct WeaponCacheRec;

// The weapon's penetration column for the ammunition kind 0..3 (0 for any other kind).
int WeaponPenColumn(const WeaponCacheRec& weapon, int kind);

// The penetration of one hit as the hit resolution rolls it; 0 for a weapon index outside
// 0..499.
std::int16_t GetPenetrationWithSpread(std::int16_t weapon, std::int16_t range, std::int16_t kind);
// The random penetration roll, never negative; 0 for a bad weapon index or kind.
std::int16_t GetPenetration(std::int16_t weapon, std::int16_t range, std::int16_t kind);
// The expected penetration without randomness; 0 for a bad weapon index or a kind outside 0..3.
std::int16_t EstimatePenetration(std::int16_t weapon, std::int16_t range, std::int16_t kind);
