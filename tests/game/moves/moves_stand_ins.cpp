// The ski test the movement cost calls, without the set-up routines that define it (they would
// bring the purchase code into the movement tests).
#include <cstdint>

#include "game/data/globals.hpp"
#include "game/data/small_unit_routines.hpp"
#include "game/data/unit_classes.hpp"

// Weak, so that a test that links the set-up routines gets the real one.
__attribute__((weak)) int IsSkiUnit(int unit) {
  if (unit < 0 || unit >= kMaxUnits) return 0;
  const UnitRec& u = gUnit[unit];
  return (u.UnitClass >= 162 && u.UnitClass <= 169) || u.MoveClass == 8 ? 1 : 0;
}

// The wire casualty roll can end a unit; the destruction and the spread of suppression belong to
// the fire rules, which the movement tests do not carry.
__attribute__((weak)) void DestroyUnit(std::int16_t, std::int16_t) {}
__attribute__((weak)) void SpreadSuppression(int) {}
