/*
 * Tests a unit's class against the engineer list, after turning away numbers outside the unit
 * table.
 */
#include "game/rules/demolitions.hpp"

#include "game/data/globals.hpp"
#include "game/rules/rule_helpers.hpp"

bool IsEngineerClass(std::int16_t unit) {
  if (unit < 0 || unit >= kMaxUnits) return false;
  return rules::IsOneOf(gUnit[unit].UnitClass,
                        {20, 36, 37, 140, 141, 145, 166, 170, 171, 174, 195, 250});
}
