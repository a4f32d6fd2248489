// What the computer turn's stand-ins were asked.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace aiturn_stand_ins {

struct State {
  std::vector<std::int16_t> rallies;
  std::vector<std::pair<std::int16_t, std::int16_t>> assaults;
  std::vector<std::int16_t> evasions;
  std::vector<std::int16_t> reversals;
  // ChooseAmmoKind: the AP rounds of every slot defeat the target's armour.
  bool penetrates = true;
};

State& Get();
void Reset();

}  // namespace aiturn_stand_ins
