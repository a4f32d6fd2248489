// Layer 5 of the game (game/layers.txt): game/forces, forces and battle set-up, with the
// screens' kit and unit panel. Its files include the folders of layers 1 to 4 only.
//
// The purchase's shared state: what the buying screens set for the rules that price and create
// units.
#pragma once

#include <cstdint>

// 1 while captured units are bought: crews, ratings and names come from gPurchaseNation of the
// side, not from the nation whose OOB is shown.
extern std::uint8_t gCapturedPurchase;
extern std::uint8_t gPurchaseNation[2];
// Artillery support in force for this purchase, and its mode (1 direct, 2 general support).
extern std::uint8_t gArtySupportApplies;
extern std::uint8_t gArtySupportMode;
// The experience and morale modifiers of the formation last bought; units created later get them.
extern std::int8_t gBuyExpMod;
extern std::int8_t gBuyMorMod;
// 1: the artillery-share check is off (set while the campaign rebuild screen buys).
extern std::uint8_t gArtyShareCheckOff;
// 1 while the campaign rebuild screen's Expand Core purchase runs BUY UNITS.
extern std::uint8_t gExpandCoreMode;
// 1: BUY UNITS offers no EXIT.
extern std::uint8_t gHideBuyExit;

// The campaign battles fought (the scenario header's count).
int CampaignBattlesFought();

// The role marker of the computer's current purchase group, copied into each unit created. The
// computer's purchase sets it; its storage is with that purchase.
extern std::uint8_t gPicklistRoleFlag;
