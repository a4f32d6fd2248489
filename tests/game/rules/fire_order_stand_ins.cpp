/*
 * Link-time substitutes for the routines a fire order calls, so a test can see what was ordered
 * without any shot being worked out. The substitutes share one State: the firing routines append
 * to its calls in the order made, while the demolition attack only reads the answer set there. The
 * State lasts for the whole process, so a test that must not see earlier calls or settings starts
 * with Reset.
 */
#include "tests/game/rules/fire_order_stand_ins.hpp"

#include "game/rules/artillery_missions.hpp"
#include "game/rules/fire_reactions.hpp"
#include "game/rules/fire_resolution.hpp"

namespace fire_order_stand_ins {

State& Get() {
  static State state;
  return state;
}

__attribute__((weak)) void Reset() {
  // Drops the on_shot callback and returns the demolition result to 0, besides emptying the calls.
  Get() = State{};
}

}  // namespace fire_order_stand_ins

namespace {

__attribute__((weak)) void Note(const char* route, int firer, int slot, int target) {
  auto& s = fire_order_stand_ins::Get();
  s.calls.push_back({route, firer, slot, target});
  // The call is already in the list when on_shot runs. The callback must not call Reset, which
  // would replace the function being run.
  if ((std::string(route) == "men" || std::string(route) == "vehicle") && s.on_shot) {
    s.on_shot(firer, slot, target);
  }
}

}  // namespace

__attribute__((weak)) void FireAtMen(std::int16_t firer, std::int16_t slot, std::int16_t target) {
  Note("men", firer, slot, target);
}
__attribute__((weak)) void FireAtVehicle(std::int16_t firer, std::int16_t slot,
                                         std::int16_t target) {
  Note("vehicle", firer, slot, target);
}
__attribute__((weak)) std::int16_t DemolitionAttack(std::int16_t) {
  // Leaves no entry in calls.
  return fire_order_stand_ins::Get().demolition_result;
}
__attribute__((weak)) void FireSmokeDischargers(std::int16_t unit) {
  Note("dischargers", unit, -1, unit);
}
__attribute__((weak)) void FireArtilleryMission(std::int16_t firer, std::int16_t slot,
                                                std::int16_t x, std::int16_t y) {
  // A hex is packed into one number: x 14, y 12 gives 14012.
  Note("artillery", firer, slot, x * 1000 + y);
}
__attribute__((weak)) void FireSmokeMission(std::int16_t firer, std::int16_t slot, std::int16_t x,
                                            std::int16_t y) {
  Note("smoke", firer, slot, x * 1000 + y);
}
__attribute__((weak)) void FireClusterMission(std::int16_t firer, std::int16_t slot, std::int16_t x,
                                              std::int16_t y) {
  Note("cluster", firer, slot, x * 1000 + y);
}
