// Services of later subsystems reachable from the benchmarked code, reduced to no-ops.
#include "game/rules/blasts.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/reaction_fire.hpp"

// The spotting pass offers reaction fire, calls for smoke and removes units without men.
std::int16_t TryReactionFire(std::int16_t, std::int16_t) {
  return 0;
}
void LaySmokeScreenToward(std::int16_t, std::int16_t) {}
void DestroyUnit(std::int16_t, std::int16_t) {}
