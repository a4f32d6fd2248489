// Landing craft of a side that attacks from the sea. The computer opponent's deployment defines
// it.
#pragma once

// Buys the landing craft the side needs to bring its force ashore.
void BuyLandingCraft(int side);
