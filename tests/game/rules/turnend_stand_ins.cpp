// Weak stand-ins for the routines the reaction-fire and end-of-turn tests reach that other
// developers build: the penetration test of the fire resolution and the close assault.
#include "tests/game/rules/turnend_stand_ins.hpp"

#include "game/rules/close_assault.hpp"
#include "game/rules/fire_resolution.hpp"

namespace turnend_stand_ins {

State& Get() {
  static State state;
  return state;
}

}  // namespace turnend_stand_ins

__attribute__((weak)) std::uint8_t CanPenetrateTarget(std::int16_t, std::int16_t, std::int16_t,
                                                      std::int16_t, std::int16_t) {
  return turnend_stand_ins::Get().penetrates;
}

__attribute__((weak)) void ResolveInfantryAssault(std::int16_t attacker, std::int16_t defender,
                                                  int) {
  turnend_stand_ins::Get().assaults.emplace_back(attacker, defender);
}
