// Stand-ins for the class tests the movement cost calls, owned by subsystems not built yet.
#include <cstdint>

#include "game/data/globals.hpp"
#include "game/forces/small_unit_routines.hpp"
#include "game/forces/unit_classes.hpp"
#include "game/rules/demolitions.hpp"

bool IsEngineerClass(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return false;
  switch (gUnit[unit].UnitClass) {
    case 20:
    case 36:
    case 37:
    case 140:
    case 141:
    case 145:
    case 166:
    case 170:
    case 171:
    case 174:
    case 195:
    case 250:
      return true;
    default:
      return false;
  }
}

// Weak, so that a test that links the set-up routines gets the real one.
__attribute__((weak)) int IsSkiUnit(int unit) {
  if (unit < 0 || unit >= kMaxUnits) return 0;
  const UnitRec& u = gUnit[unit];
  return (u.UnitClass >= 162 && u.UnitClass <= 169) || u.MoveClass == 8 ? 1 : 0;
}
