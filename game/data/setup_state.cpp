/*
 * Gives the battle set-up globals the values they hold until other code writes them.
 */
#include "game/data/setup_state.hpp"

std::uint8_t gMapSidesLocked = 0;
std::int16_t gWaterConditions = 0;
std::uint8_t gRandomRiver = 0;
std::int16_t gSettlementChoice = -1;
std::int16_t gSide0BuyMode = 2;
std::uint8_t gCustomMap = 0;
std::int16_t gLightCondition = 5;
std::uint8_t gCoreBuyRestriction = 0;
