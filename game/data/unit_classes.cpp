/*
 * Answers role questions about units and formations by looking a unit class number up in fixed
 * lists. The formation queries share AnyMemberClass, which feeds the class of each member type to
 * one of the class tests. The lists overlap, so a class can have several roles: 44 is an air unit,
 * an air strike and off-map support.
 */
#include "game/data/unit_classes.hpp"

#include <algorithm>
#include <iterator>

#include "game/data/globals.hpp"
#include "game/data/oob_columns.hpp"

namespace {

template <std::size_t N>
bool IsOneOf(int value, const int (&list)[N]) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

constexpr int kAirUnitClasses[] = {44,  47,  50,  53,  60,  61,  62,  203,
                                   204, 205, 214, 215, 221, 222, 223, 253};
// Each entry is also in kAirUnitClasses, so a formation with an air strike also answers true to
// FormationHasAirUnit.
constexpr int kAirStrikeClasses[] = {44, 50, 62, 203, 214, 215, 221, 222, 223, 253};
constexpr int kOffMapSupportClasses[] = {10, 31, 44, 50, 155, 156, 210, 211, 214, 215, 223};
constexpr int kArtilleryClasses[] = {5,   9,   10,  21,  31,  38,  43,  56,  130, 133,
                                     137, 139, 151, 152, 153, 154, 155, 156, 184, 196,
                                     200, 201, 202, 210, 211, 236, 245, 252, 255};
static_assert(std::size(kArtilleryClasses) == 29);

// Calls test(class) for every member type of the formation, sub-formations one level down, until
// it answers true; true when it did.
template <typename Test>
bool AnyMemberClass(int formation, Test test) {
  for (int slot = 0; slot < 10; ++slot) {
    // Values 1..999 are types and 1000 or more a sub-formation, so 1012 means formation 12. Empty
    // slots are skipped and do not end the walk.
    const int member = oob_column::FormMember(formation, slot);
    if (member <= 0) continue;
    if (member < 1000) {
      if (test(oob_column::TypeClass(member))) return true;
      continue;
    }
    const int sub = member - 1000;
    for (int s = 0; s < 10; ++s) {
      const int type = oob_column::FormMember(sub, s);
      // Deeper sub-formations are ignored, which limits the walk to 100 types and keeps formations
      // that name each other from looping.
      if (type <= 0 || type >= 1000) continue;
      if (test(oob_column::TypeClass(type))) return true;
    }
  }
  return false;
}

}  // namespace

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

bool IsAirUnitClass(int unitClass) {
  return IsOneOf(unitClass, kAirUnitClasses);
}

bool IsAirStrikeClass(int unitClass) {
  return IsOneOf(unitClass, kAirStrikeClasses);
}

bool IsOffMapSupportClass(int unitClass) {
  return IsOneOf(unitClass, kOffMapSupportClasses);
}

bool IsArtilleryUnit(int unit) {
  if (unit < 0 || unit >= kMaxUnits) return false;
  return IsOneOf(gUnit[unit].UnitClass, kArtilleryClasses);
}

bool FormationHasHelicopter(int formation) {
  return AnyMemberClass(formation, [](int c) { return IsHelicopterClass(c) != 0; });
}

bool FormationHasAirUnit(int formation) {
  return AnyMemberClass(formation, IsAirUnitClass);
}

bool FormationHasAirStrike(int formation) {
  return AnyMemberClass(formation, IsAirStrikeClass);
}

bool FormationIsAllOffMapSupport(int formation) {
  // Looks for a member that is not off-map support and negates the answer, so a formation without
  // member types gives true.
  return !AnyMemberClass(formation, [](int c) { return !IsOffMapSupportClass(c); });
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
