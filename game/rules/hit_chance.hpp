// Hit chance of the battle rules: the percent chance that one shot of a weapon slot hits a target.
#pragma once

#include <cstdint>

// Refusals of GetHitChance (every result below 1 means "no chance to fire").
inline constexpr std::int16_t kHitRefusedUnits = -9;        // bad number, firer Retreating or worse
inline constexpr std::int16_t kHitRefusedOutside = -8;      // target outside the play area
inline constexpr std::int16_t kHitRefusedHeReach = -20;     // HE (or indirect AP) out of reach
inline constexpr std::int16_t kHitRefusedOtherReach = -30;  // other ammunition out of reach

// Results of GetAccuracyAtRange below 0.
inline constexpr std::int32_t kAccuracyBadWeapon = -4;
inline constexpr std::int32_t kAccuracyBeyondRange = -2;
inline constexpr std::int32_t kAccuracyInsideMinimum = -3;

// 1 when unit a has a height advantage over unit b (dug in, on a stone building or rough hex, or
// more than 1 higher), else 0.
std::uint8_t HasHeightAdvantage(std::int16_t a, std::int16_t b);

// Percent 1..99 that one shot of the weapon (cache index) in the firer's slot hits the target at
// the range; 0 when the slot may not engage the target, or one of the refusals above. While
// gHitChanceDisplay is set the result draws no random number and is the same on every call.
std::int16_t GetHitChance(std::int16_t firer, std::int16_t weapon, std::int16_t target,
                          std::int16_t range, std::int16_t slot);
// Weapon accuracy at the range, or one of the kAccuracy refusals.
std::int32_t GetAccuracyAtRange(std::int16_t weapon, std::int16_t range);
// Percent factor of the target's size class z.
std::int16_t GetSizeHitFactor(std::int16_t z, std::int16_t target);
// The chance lowered in poor visibility (6 hexes or less), clamped to 1..99.
std::int16_t ApplyLowVisibility(std::int16_t chance);
// The best GetHitChance over the firer's usable slots at the range between the two units; 0 when
// none or when the target is not a unit in use.
std::int16_t GetBestHitChance(std::int16_t firer, std::int16_t target);
