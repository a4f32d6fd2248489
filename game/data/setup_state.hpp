// The set-up globals that the battle and scenario set-up screens write and the battle flow, the
// region choice, purchase and map generation read.
#pragma once

#include <cstdint>

// 1: the scenario editor has locked the sides' map edges.
extern std::uint8_t gMapSidesLocked;
// 0 no major water, 1 wide river north to south, 2 beach, 3 wide river in a random direction.
extern std::int16_t gWaterConditions;
// 1 when the rivers of the current map are frozen (set by the map generator and editor).
extern std::uint8_t gMapFrozenRivers;
// The frozen-river setting of the map (river-crossing battles in winter): gMapFrozenRivers.
// Defined in frozen_rivers.cpp, apart, so a test program may put its own in.
std::uint8_t IsRiverFrozen();
// 1: the wide river runs in a random direction.
extern std::uint8_t gRandomRiver;
// The settlement size chosen on the set-up screen, -1 none.
extern std::int16_t gSettlementChoice;
// Who buys side 0: 2 the player, 1 the player unless gCompBuy of side 0 is set, else the computer.
extern std::int16_t gSide0BuyMode;
// 1: the battle is fought on a map loaded from the map list instead of a generated one.
extern std::uint8_t gCustomMap;
// The light of the battle: 5 noon.
extern std::int16_t gLightCondition;
// 1: a campaign core purchase: the purchase lists fewer formation kinds; the battle set-up clears
// it.
extern std::uint8_t gCoreBuyRestriction;
