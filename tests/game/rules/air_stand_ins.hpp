// Stand-ins for the services the air strikes and air missions call that other subsystems build:
// the stand-off attack, the computer opponent's target tests and the demolition trigger.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace air_test {

struct StandIns {
  // FireStandoffMissiles: the answer and the kinds fired (unset: nothing fired).
  std::function<bool(std::int16_t unit, std::uint8_t* arm, std::uint8_t* pgm)> standoff;
  std::vector<std::int16_t> standoff_calls;
  // ScoreVehiclesNearUnit: the answer (0 when unset).
  std::function<std::int16_t(std::int16_t reference, std::int16_t centre, std::uint8_t mode)>
      near_score;
  std::vector<std::int16_t> demolition_checks;  // TriggerDemolitionOnEntry: the unit
};

StandIns& Get();

}  // namespace air_test
