/*
 * Weak definitions let a test program link with or without the real subsystems, since a strong
 * definition in the link takes precedence. Two of the functions answer through callbacks a test
 * stores in one shared state, while the missile check reads the unit and weapon tables directly.
 */
#include "tests/game/rules/air_stand_ins.hpp"

#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_reactions.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/guided_missiles.hpp"
#include "game/rules/mission_plotting.hpp"

namespace air_test {

// Built on first use and kept until the program ends, so callbacks and recorded calls carry over
// between tests unless reset.
StandIns& Get() {
  static StandIns state;
  return state;
}

}  // namespace air_test

__attribute__((weak)) std::uint8_t FireStandoffMissiles(std::int16_t unit, std::int16_t* fired_arm,
                                                        std::int16_t* fired_pgm) {
  // The callback fills these bytes, which start at 0 and are widened for the caller; either output
  // pointer may be null.
  std::uint8_t arm = 0;
  std::uint8_t pgm = 0;
  auto& s = air_test::Get();
  s.standoff_calls.push_back(unit);
  const bool fired = s.standoff ? s.standoff(unit, &arm, &pgm) : false;
  if (fired_arm != nullptr) *fired_arm = arm;
  if (fired_pgm != nullptr) *fired_pgm = pgm;
  return fired ? 1 : 0;
}

__attribute__((weak)) bool HasAntiRadiationMissile(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return false;
  const UnitRec& u = gUnit[unit];
  for (int slot = 0; slot < 4; ++slot) {
    const int w = u.WeaponCacheIndex[slot];
    // The index is range-checked before the cache is read, so a slot holding -1 is skipped; class
    // 16 with 0 rounds does not count.
    if (w >= 0 && w < kWeaponCacheSize && gWeaponCache[w].WeaponClass == 16 &&
        u.Ammo[slot][0] > 0) {
      return true;
    }
  }
  return false;
}

__attribute__((weak)) std::int16_t ScoreVehiclesNearUnit(std::int16_t reference,
                                                         std::int16_t centre, std::uint8_t mode) {
  auto& s = air_test::Get();
  return s.near_score ? s.near_score(reference, centre, mode) : 0;
}

// The mission plotting screen's flags.
__attribute__((weak)) std::uint8_t gMissionBombardOk[1000];
__attribute__((weak)) std::uint8_t gMissionSmokeOk[1000];
__attribute__((weak)) std::uint8_t gMissionClusterOk[1000];

namespace {

// The rules reach these through the computer player's hook table: point it at whichever
// definition the link chose (this stand-in, or the real one where it is linked).
[[maybe_unused]] const bool kComputerHooksInstalled = [] {
  gComputerHooks.score_vehicles_near_unit = &ScoreVehiclesNearUnit;
  gComputerHooks.has_anti_radiation_missile = &HasAntiRadiationMissile;
  // The value is only a vehicle for running the two assignments during static initialisation.
  return true;
}();

}  // namespace
