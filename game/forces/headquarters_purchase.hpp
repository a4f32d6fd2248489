// The headquarters formation a side gets before its purchase screen.
#pragma once

// Prices OOB formation 1, the headquarters formation, for the side and buys it.
void BuyHeadquartersFormation(int side);
