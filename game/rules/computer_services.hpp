// The computer player's services that the battle rules call, as one table of hooks: its
// artillery's reaction to what happened on a hex, the enemy ranges its units judge by, the keys
// read between its units, and the weights of an air strike's targets. The computer player installs
// the table at start-up (InstallComputerPlayerHooks, game/ai/computer_reactions.hpp); until then
// each entry holds a quiet default (no reaction, no enemy in range, no key), so the rules need no
// header above them and a battle without a computer player still runs.
#pragma once

#include <cstdint>

struct ComputerHooks {
  // Something of the given weight happened on the hex (side: the side that caused it).
  void (*call_artillery_on_hex)(int x, int y, int value, int side);
  // The vehicles-and-men score round the centre unit: mode 1 the reference unit's side, 0 the
  // enemy.
  std::int16_t (*score_vehicles_near_unit)(std::int16_t reference, std::int16_t centre,
                                           std::uint8_t mode);
  bool (*has_anti_radiation_missile)(std::int16_t unit);
  // Range to the nearest enemy in play (hidden ones too); 999 when none.
  std::int16_t (*nearest_enemy_range)(std::int16_t unit);
  // Range to the nearest enemy not hidden (written to *enemy, -1 none; enemy may be null); 999
  // when none.
  std::int16_t (*nearest_visible_enemy)(std::int16_t unit, std::int16_t* enemy);
  // One message-pump step and at most one key, between units.
  void (*poll_turn_keys)();
};

// The table the rules call through; starts with the quiet defaults.
extern ComputerHooks gComputerHooks;
// The quiet defaults, e.g. to put the table back after a test.
ComputerHooks DefaultComputerHooks();
