/*
 * Defines the shared purchase settings, which start at zero: no mode is on and no modifier
 * applies.
 */
#include "game/forces/purchase_state.hpp"

std::uint8_t gCapturedPurchase = 0;
std::uint8_t gPurchaseNation[2] = {};
std::uint8_t gArtySupportApplies = 0;
std::uint8_t gArtySupportMode = 0;
std::int8_t gBuyExpMod = 0;
std::int8_t gBuyMorMod = 0;
std::uint8_t gArtyShareCheckOff = 0;
std::uint8_t gExpandCoreMode = 0;
std::uint8_t gHideBuyExit = 0;
