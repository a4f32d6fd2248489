/*
 * Stands in at link time for the fire and hit services, filing shots and hits in the one StandIns
 * object that Get returns. The weak definitions yield to a strong one linked beside them;
 * ResolveVehicleHit is strong, so a second strong definition would break the link.
 */
#include "tests/game/rules/blast_test_stand_ins.hpp"

#include "game/data/globals.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/fire_resolution.hpp"

namespace blast_test {

StandIns& Get() {
  static StandIns state;
  return state;
}

}  // namespace blast_test

__attribute__((weak)) std::int16_t FireAtTarget(std::int16_t unit, std::int16_t shots) {
  // The target code is read at the moment of the call, and a unit number outside the table records
  // 0.
  const int code = unit >= 0 && unit < kMaxUnits ? gUnit[unit].Target : 0;
  blast_test::Get().fire_orders.push_back({unit, shots, code, 0});
  return 0;
}

void ResolveVehicleHit(std::int16_t target, std::int16_t weapon, std::int16_t range,
                       std::int16_t kind, std::int16_t, std::int16_t) {
  blast_test::Get().vehicle_hits.push_back({target, weapon, range, kind});
}

__attribute__((weak)) std::uint8_t IsInfantryOrGunTarget(std::int16_t unit) {
  auto& s = blast_test::Get();
  if (s.is_men_target) return s.is_men_target(unit);
  return unit >= 0 && unit < kMaxUnits && gUnit[unit].IsVehicle == 0;
}

__attribute__((weak)) void ResolveHitOnMen(std::int16_t unit, int hits, int hit_value, int,
                                           std::int16_t attacker) {
  blast_test::Get().men_hits.push_back({unit, hits, hit_value, attacker});
}

__attribute__((weak)) std::int16_t BailOutCrew(std::int16_t, int, int) {
  return -1;
}
