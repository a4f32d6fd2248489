// The formation purchase screen: a formation of the BUY UNITS screen resolved at the battle date,
// with its members, price and modifiers, the types of each class in service to swap in, and BUY.
#pragma once

// Runs until EXIT, or until no more can be bought; needs BuildAvailableTypeTables(side) current.
void RunFormationPurchaseScreen(int side, int formation);
// The pop-up of a formation that offers no type at the battle date.
void ShowNoUnitsAvailable();
