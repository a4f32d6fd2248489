/*
 * Keeps one frozen-river flag, 0 at start, and returns it unchanged.
 */
#include "game/data/setup_state.hpp"

std::uint8_t gMapFrozenRivers = 0;

std::uint8_t IsRiverFrozen() {
  return gMapFrozenRivers;
}
