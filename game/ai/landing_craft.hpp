// Landing craft for a side that assaults from the sea: the units that cannot swim ashore are
// loaded onto craft created for them (support units, not charged), then onto the side's own
// amphibians, barges and hovercraft.
#pragma once

#include <cstdint>

// Does nothing unless the side assaults in a beach battle. In the scenario editor it first asks
// on pane 4; "n" buys nothing.
void BuyLandingCraft(std::int16_t side);
