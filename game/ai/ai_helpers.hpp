// Small checked look-ups the computer opponent's routines share.
#pragma once

#include <algorithm>
#include <cstdint>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/rules/rule_helpers.hpp"
#include "game/shell/main_menu.hpp"

namespace ai {

// A side the computer plays: gComputerSide itself, or either side when it is 3.
inline bool IsComputerSide(int side) {
  return gComputerSide == 3 || gComputerSide == side;
}
// One past the last unit number to scan.
inline int UnitLimit() {
  return std::min<int>(gUnitCount, kMaxUnits);
}
inline bool IsUnit(int unit) {
  return unit >= 0 && unit < kMaxUnits;
}
// The unit's map object stands on the map (x and y at least 1).
inline bool OnMap(int unit) {
  return gLoc[unit].X >= 1 && gLoc[unit].Y >= 1;
}
// The maximum range of the unit's slot-0 weapon (0 without one).
inline int MaxRange(const UnitRec& u) {
  const WeaponCacheRec* w = rules::SlotWeapon(u, 0);
  return w != nullptr ? w->Range : 0;
}
inline int Kind(const UnitRec& u) {
  return gClassKind[u.UnitClass];
}
inline int Mobility(const UnitRec& u) {
  return gClassMoveKind[u.UnitClass];
}
inline int LengthReference() {
  return gScenario.BattleLength != 0 ? gScenario.BattleLength : 30;
}
// The formation's computer-control byte (0 for a unit without a formation).
inline int FormCon(const UnitRec& u) {
  return u.FormationIndex >= 0 && u.FormationIndex < kMaxForms ? gFormCon[u.FormationIndex] : 0;
}

}  // namespace ai
