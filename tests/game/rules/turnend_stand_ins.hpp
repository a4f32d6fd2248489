// Weak stand-ins for the reaction-fire and end-of-turn tests: what they answer and the calls they
// saw.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace turnend_stand_ins {

struct State {
  std::uint8_t penetrates = 1;                                  // CanPenetrateTarget's answer
  std::vector<std::pair<std::int16_t, std::int16_t>> assaults;  // ResolveInfantryAssault calls
  // The end-of-turn steps other developers build, in the order they were called ("bombard 1").
  std::vector<std::string> steps;
  std::vector<std::int16_t> dispersed;  // DisperseOrSurrender (unit)
  std::vector<std::int16_t> bail_outs;  // RollBailOut (vehicle)
};

State& Get();

}  // namespace turnend_stand_ins
