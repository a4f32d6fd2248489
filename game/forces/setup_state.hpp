// The set-up globals that the battle and scenario set-up screens write and the battle flow, the
// region choice, purchase and map generation read.
#pragma once

#include <cstdint>

// 1: the scenario editor has locked the sides' map edges.
extern std::uint8_t gMapSidesLocked;
// 0 no major water, 1 wide river north to south, 2 beach, 3 wide river in a random direction.
extern std::int16_t gWaterConditions;
// 1: the wide river runs in a random direction.
extern std::uint8_t gRandomRiver;
// The settlement size chosen on the set-up screen, -1 none.
extern std::int16_t gSettlementChoice;
