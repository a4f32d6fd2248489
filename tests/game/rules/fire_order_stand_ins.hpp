// Stand-ins for the routines a fire order hands its shots to that are not built yet (the men and
// vehicle routes, the artillery missions, the demolition attack, the smoke dischargers):
// each records its call and does what the test asks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fire_order_stand_ins {

struct Call {
  std::string route;  // "men", "vehicle", "artillery", "smoke", "cluster", "dischargers"
  int firer;
  int slot;
  int target;  // unit, or x * 1000 + y for a hex
};

struct State {
  std::vector<Call> calls;
  std::int16_t demolition_result = 0;
  std::function<void(int firer, int slot, int target)> on_shot;  // men and vehicle routes
};

State& Get();
void Reset();

}  // namespace fire_order_stand_ins
