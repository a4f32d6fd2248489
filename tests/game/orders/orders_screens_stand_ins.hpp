// What the stand-ins of other developers' screens were asked to do.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace orders_screens_stand_ins {
struct Calls {
  int banners = 0, banner_waits = 0, encyclopaedia = 0, rally_hex = 0, refreshes = 0;
  int rally_hex_result = -1;  // the unit the rally screen hands back; -1 leaves it
  std::vector<int> improved;
  std::vector<int> changed_units;
  std::vector<std::pair<int, int>> leader_sheets;  // leader, kind
};
extern Calls gCalls;
void Reset();
}  // namespace orders_screens_stand_ins
