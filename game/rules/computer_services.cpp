/*
 * Supplies the hook table the battle rules call through, filled with defaults that do nothing or
 * report no enemy, so that each entry can be called from the start.
 */
#include "game/rules/computer_services.hpp"

namespace {

void NoArtilleryReaction(int, int, int, int) {}
std::int16_t NoVehicleScore(std::int16_t, std::int16_t, std::uint8_t) {
  return 0;
}
bool NoAntiRadiationMissile(std::int16_t) {
  return false;
}
std::int16_t NoEnemyInRange(std::int16_t) {
  return 999;
}
std::int16_t NoVisibleEnemy(std::int16_t, std::int16_t* enemy) {
  if (enemy != nullptr) *enemy = -1;
  return 999;
}
void NoTurnKeys() {}

constexpr ComputerHooks kDefaultComputerHooks{NoArtilleryReaction,    NoVehicleScore,
                                              NoAntiRadiationMissile, NoEnemyInRange,
                                              NoVisibleEnemy,         NoTurnKeys};

}  // namespace

// Copied from a constant, so it is filled before any dynamic initialiser runs.
ComputerHooks gComputerHooks = kDefaultComputerHooks;

ComputerHooks DefaultComputerHooks() {
  return kDefaultComputerHooks;
}
