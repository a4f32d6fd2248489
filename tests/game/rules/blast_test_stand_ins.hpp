// Stand-ins for the fire-resolution services that the blast, smoke and pull-back rules call and
// that are built elsewhere (fire orders, hits on men and vehicles, unit destruction). Each records
// its calls; the hooks let a test answer or act.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace blast_test {

struct Call {
  int unit;
  int a;
  int b;
  int c;
  bool operator==(const Call&) const = default;
};

struct StandIns {
  std::vector<Call> fire_orders;   // FireAtTarget: unit, shots, target code
  std::vector<Call> men_hits;      // ResolveHitOnMen: unit, kill value, warhead, attacker
  std::vector<Call> vehicle_hits;  // ResolveVehicleHit: unit, weapon, range, ammunition kind
  std::vector<int> destroyed;      // DestroyUnit
  // IsInfantryOrGunTarget; when empty, a unit that is not a vehicle counts as men.
  std::function<bool(int unit)> is_men_target;
  // Called by DestroyUnit after it records the call.
  std::function<void(int unit)> on_destroy;
};

StandIns& Get();

}  // namespace blast_test
