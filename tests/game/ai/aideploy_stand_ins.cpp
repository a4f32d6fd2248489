// Stand-ins for the routines of subsystems not built yet that the computer's purchase and
// deployment call.
#include <cstdint>

#include "game/forces/formation_purchase.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/shell/battle_setup.hpp"

// The shell's purchase of the side's HQ formation.
__attribute__((weak)) void BuyComputerForces(std::int16_t side) {
  ComputeOobFormationCost(1, side);
  BuyOobFormation(side, 1);
}

// The battle flow's broken-force bytes, which the purchase wrapper clears.
__attribute__((weak)) std::uint8_t gForceBroken[2] = {};

// The campaign's leader change sheet, shown when a leader hands over.
__attribute__((weak)) void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}
