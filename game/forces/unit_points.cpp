// A unit's point value. Kept apart from the unit table because the cost scaling belongs to the
// forces subsystem.
#include <algorithm>

#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/unit_costs.hpp"

namespace {

bool IsUnitNumber(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}

}  // namespace

int GetUnitPointValue(int unit, bool scale) {
  if (!IsUnitNumber(unit)) return 1;
  const UnitRec& u = gUnit[unit];
  std::int32_t value = ScaleCostByRatings(u.Morale, u.Experience, u.Cost);
  if (gSpecialBattle >= 4 && scale) value *= 5;
  return std::max<std::int32_t>(value, 1);
}
