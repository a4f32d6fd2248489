// Stand-ins for the services of other subsystems that the movement step reaches, with what they
// were asked. The hex movement cost reads a per-hex grid the tests fill.
#pragma once

#include <cstdint>
#include <vector>

#include "game/data/globals.hpp"

namespace move_test {

struct Call {
  int x, y, value, side;
};

struct StandIns {
  std::int16_t cost[kMapWidthMax][kMapHeightMax];  // GetHexMoveCost
  std::vector<std::int16_t> wire_crossings;        // ApplyWireCrossing (unit)
  std::vector<Call> artillery_calls;               // CallComputerArtilleryOnHex
  std::vector<Call> smoke;                         // AddSmokeToHex (x, y, amount)
  std::vector<Call> men_killed;                    // KillMenInHex (x, y, amount)
  std::vector<Call> blasts;                        // DamageHexByBlast (x, y, strength)
  std::vector<int> created_types;                  // CreateUnitFromType
  int demolition_result = 1;                       // DemolitionAttack
  std::vector<std::int16_t> demolitions;
};

StandIns& Get();
// Every hex costs `cost`; the calls are forgotten.
void Reset(std::int16_t cost);

}  // namespace move_test
