// What the forces tests' stand-ins were asked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace forces_stand_ins {

struct Calls {
  std::vector<std::string> order;     // map repairs, in call order
  std::vector<int> map_icons;         // units given SetUnitMapIcons
  std::vector<int> summaries;         // sides shown the mission summary
  std::vector<int> arrival_messages;  // units whose arrival was shown
  std::vector<int> notices;           // auxiliary notice codes shown
  std::vector<int> cursors;           // SetMouseCursor kinds
  struct PicklistBuy {
    int side, nation;
    std::int32_t allowed;
  };
  std::vector<PicklistBuy> picklist_buys;
  std::function<void(int side)> on_picklist_buy;  // buys for the computer in a test
  std::vector<std::string> pop_ups;               // purchase messages and questions shown
  int answer = 0;                                 // the answer to a purchase question
};

Calls& Get();
inline void Reset() {
  Get() = Calls{};
}

}  // namespace forces_stand_ins
