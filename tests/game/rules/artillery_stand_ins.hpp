// Stand-ins for the services the artillery, counter-battery and landing rules call that other
// subsystems build (priority hexes, the computer's turn, air runs, evasion). Each records its
// calls.
#pragma once

#include <cstdint>
#include <vector>

namespace artillery_test {

struct StandIns {
  std::vector<std::int16_t> air_runs;     // FlyAttackRun, FlyBombingRun, FlyGunshipRun
  std::vector<std::int16_t> evasions;     // TakeEvasiveAction
  std::vector<std::int16_t> demolitions;  // DemolitionAttack
  int demolition_result = 0;              // what DemolitionAttack answers
  struct ArtilleryCall {
    int x, y, value, side;
  };
  std::vector<ArtilleryCall> computer_artillery;  // CallComputerArtilleryOnHex
  std::uint8_t has_arm = 0;                       // HasAntiRadiationMissile
};

StandIns& Get();

}  // namespace artillery_test
