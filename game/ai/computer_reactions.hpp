// The computer player's reactions and judgements that the battle rules reach through the hook
// table of game/rules/computer_services.hpp: its artillery's reaction to what happened on a hex,
// the enemy ranges its units judge by, the keys read between its units, and the weights of an air
// strike's targets. InstallComputerPlayerHooks points the table at these.
#pragma once

#include <cstdint>

#include "game/rules/computer_services.hpp"

// Tells the computer opponent's artillery that something of the given weight happened on the hex
// (side: the side that caused it).
void CallComputerArtilleryOnHex(int x, int y, int value, int side);
// The vehicles-and-men score round the centre unit: mode 1 the reference unit's side, 0 the
// enemy.
std::int16_t ScoreVehiclesNearUnit(std::int16_t reference, std::int16_t centre, std::uint8_t mode);
bool HasAntiRadiationMissile(std::int16_t unit);
// Range to the nearest enemy in play (hidden ones too); 999 when none.
std::int16_t GetNearestEnemyRange(std::int16_t unit);
// Range to the nearest enemy not hidden (written to *enemy, -1 none; enemy may be null); 999
// when none.
std::int16_t FindNearestVisibleEnemy(std::int16_t unit, std::int16_t* enemy);
// One message-pump step and at most one key, between units: display preferences only, or a
// request for the turn menu.
void PollComputerTurnKeys();

// Points every entry of gComputerHooks at the computer player's routines above. The program's
// services installer calls it at start-up, and so do harnesses that run whole battles.
void InstallComputerPlayerHooks();
