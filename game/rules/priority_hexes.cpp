// The priority hexes a side marks on the map (the orders screens toggle them; the artillery's
// missions prefer them).
#include <cstdint>
#include <cstring>

#include "game/data/globals.hpp"
#include "game/rules/orders_services.hpp"

std::int16_t PriorityHexWord(const std::uint8_t* entry, int at) {
  std::int16_t v = 0;
  std::memcpy(&v, entry + at, 2);
  return v;
}

bool IsPriorityHex(int side, int x, int y) {
  if (side != 0 && side != 1) return false;
  for (const auto& entry : gPri[side]) {
    if (entry[0] == 1 && PriorityHexWord(entry, 2) == x && PriorityHexWord(entry, 4) == y) {
      return true;
    }
  }
  return false;
}
