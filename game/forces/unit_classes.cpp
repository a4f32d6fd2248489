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
