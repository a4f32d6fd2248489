/*
 * Sorts unit class numbers into helicopters, air units and snipers with fixed lists, returning 1
 * or 0. Each helicopter class is in the air list as well, so a new one must be added to both
 * switches.
 */
#include "game/forces/unit_classes.hpp"

std::uint8_t IsHelicopterClass(int unitClass) {
  switch (unitClass) {
    case 53:
    case 203:
    case 204:
    case 205:
    case 221:
    case 222:
      return 1;
    default:
      return 0;
  }
}

std::uint8_t IsAirUnitClass(int unitClass) {
  switch (unitClass) {
    case 44:
    case 47:
    case 50:
    case 53:
    case 60:
    case 61:
    case 62:
    case 203:
    case 204:
    case 205:
    case 214:
    case 215:
    case 221:
    case 222:
    case 223:
    case 253:
      return 1;
    default:
      return 0;
  }
}

std::uint8_t IsSniperClass(int unitClass) {
  switch (unitClass) {
    case 45:
    case 143:
    case 147:
    case 164:
    case 235:
    case 242:
    case 249:
      return 1;
    default:
      return 0;
  }
}
