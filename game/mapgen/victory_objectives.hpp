// Victory objectives and the frozen-river setting of the battle set-up, used by the map
// generator.
#pragma once

#include <cstdint>

// Places the battle's victory objectives on the map in use.
void PlaceVictoryObjectives();
// The frozen-river setting of the map (river-crossing battles in winter).
std::uint8_t IsRiverFrozen();

// The set-up screens' choices that the map generator reads.
extern std::uint8_t gRandomRiver;       // 1: widen the generated streams into the river
extern std::int16_t gSettlementChoice;  // settlement size asked for, -1 none
