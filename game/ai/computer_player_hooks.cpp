/*
 * Fills six entries of gComputerHooks with the addresses of the computer player's routines, so
 * that callers can reach them through that table.
 */
#include "game/ai/computer_reactions.hpp"

void InstallComputerPlayerHooks() {
  gComputerHooks.call_artillery_on_hex = &CallComputerArtilleryOnHex;
  gComputerHooks.score_vehicles_near_unit = &ScoreVehiclesNearUnit;
  gComputerHooks.has_anti_radiation_missile = &HasAntiRadiationMissile;
  gComputerHooks.nearest_enemy_range = &GetNearestEnemyRange;
  gComputerHooks.nearest_visible_enemy = &FindNearestVisibleEnemy;
  gComputerHooks.poll_turn_keys = &PollComputerTurnKeys;
}
