// Stand-in for the demolition attack of explosives-carrying units: no charge goes off.
#include "game/rules/fire_resolution.hpp"

__attribute__((weak)) std::int16_t DemolitionAttack(std::int16_t) {
  return 0;
}
