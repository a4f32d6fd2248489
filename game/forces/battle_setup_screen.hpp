// The set-up screens of a new battle and of a side's purchase. Their owner defines them.
#pragma once

#include <cstdint>

// The battle set-up screen: nations, date, visibility, stances, who buys and deploys (gCompBuy,
// gCompDeploy, gSide0BuyMode), gCustomMap and the map size. Cancel sets gMoveInterrupted to 1.
void RunBattleSetupScreen();
// The BUY UNITS screen of the side, spending gAllowed into gSpent and counting mines into
// gMineBuy: 1 when done, 0 when cancelled.
std::uint8_t RunBuyUnitsScreen(std::int16_t side);
// The change-unit menu of the scenario editor: the unit becomes another type of its nation.
void RunChangeUnitMenu(int unit);
