// Stand-ins for the class tests the movement cost calls, owned by subsystems not built yet.
#include <cstdint>

#include "game/data/globals.hpp"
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

