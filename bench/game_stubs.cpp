// Services of later subsystems reachable from the benchmarked code, reduced to no-ops.
#include "game/rules/reaction_fire.hpp"

// The spotting pass offers reaction fire. Its calls for smoke and removals of units without men
// reach the fire-resolution stand-ins of the rules tests.
std::int16_t TryReactionFire(std::int16_t, std::int16_t) {
  return 0;
}
