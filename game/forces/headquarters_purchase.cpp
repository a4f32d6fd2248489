/*
 * Prices formation 1 for a side and then buys it, the cost being computed before the purchase.
 */
#include "game/forces/headquarters_purchase.hpp"

#include "game/forces/formation_purchase.hpp"
#include "game/forces/member_resolution.hpp"

namespace {
constexpr int kHeadquartersFormation = 1;
}

void BuyHeadquartersFormation(int side) {
  ComputeOobFormationCost(kHeadquartersFormation, side);
  BuyOobFormation(side, kHeadquartersFormation);
}
