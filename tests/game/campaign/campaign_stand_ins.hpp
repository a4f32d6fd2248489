// What the stand-ins of the purchase and change-unit screens saw when the rebuild screen called
// them.
#pragma once

#include <cstdint>
#include <vector>

namespace campaign_stand_ins {

struct State {
  // RunBuyUnitsScreen: calls, the flags and points it was opened with, and what it spends.
  int purchases = 0;
  int expand_core_mode = -1;
  int hide_exit = -1;
  int camp = -1;
  std::int32_t allowed = -1;
  std::int32_t spent = -1;
  std::int32_t spend = 0;
  // RunChangeUnitMenu: the units.
  std::vector<int> changed;
  int encyclopaedias = 0;
};

State& Get();
void Reset();

}  // namespace campaign_stand_ins
