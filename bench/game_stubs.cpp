// Services of later subsystems reachable from the benchmarked code, reduced to no-ops.
#include "game/rules/hit_chance.hpp"

std::uint8_t HasHeightAdvantage(std::int16_t, std::int16_t) {
  return 0;
}
