// The game's one source of random numbers. The order of draws is part of the rules: every random
// decision goes through RandomBelow or RandomFromOne.
#pragma once

#include <cstdint>

// One draw: state := state x 22695477 + 1 (mod 2^64); the result is the upper 32 bits of the new
// state with the top bit cleared (0..2^31-1).
std::int32_t NextRandomDraw();

// draw modulo n (0..n-1); 0 for n = 0, and then no draw is made.
std::int32_t RandomBelowInt(std::int32_t n);
std::int16_t RandomBelow(std::int16_t n);
// RandomBelow(n) + 1, 1..n; 0 for n = 0 without a draw.
std::int16_t RandomFromOne(std::int16_t n);

// state := (seed x 22695477 + 1) mod 2^32 in the lower half, 0 in the upper half.
void SeedRandom(std::uint32_t seed);
// Seeds from the millisecond clock (the set-up, save and load screens do this).
void SeedRandomFromClock();

std::uint64_t GetRandomState();
void SetRandomState(std::uint64_t state);
