// The unit-type change of the loaded scenario: the list of one side's units (optionally only its
// problem units), the OOB types of the side's nation in service at the battle date, their
// details, and turning checked units into the chosen type in place.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace scenutil {

struct UnitReport;

// One flag per unit class, set for the class of every problem unit listed.
extern std::array<std::uint8_t, 256> gProblemClass;
// The OOB type of each row of the type list.
extern std::vector<std::int16_t> gTargetTypeOfRow;

struct TypeChangeLists {
  std::vector<std::string> units;  // one line per unit number 0..999
  std::vector<std::string> types;  // one line per row of gTargetTypeOfRow
};

// Rebuilds both lists for side 0 or 1 with the side's OOB loaded.
TypeChangeLists FillUnitAndTypeLists(int side, const UnitReport& report, bool only_problem_units,
                                     bool only_problem_classes);

// The detail labels of a unit (name, class, crew, cost, four weapons) or a type (the same and
// its OOB slot).
struct TypeChangeDetails {
  std::string name, unit_class, crew, cost, oob_slot;
  std::array<std::string, 4> weapons;
};
TypeChangeDetails DescribeUnit(int side, int unit);
// Empty labels for a row outside the type list.
TypeChangeDetails DescribeTargetType(int side, int row);

// Rebuilds the unit in place as OOB type `type` of its side's nation, keeping its number,
// formation, position, leader, experience and morale (and its name when asked); charges the
// rated price of the type. False, with the unit unchanged, when the type cannot be made.
bool ChangeUnitType(int unit, int type, bool keep_name);
// Changes every checked unit in play of the side into the type of the row; a row outside the
// type list changes nothing. Returns the count changed.
int ChangeCheckedUnits(int side, const std::vector<bool>& checked, int row, bool keep_name);

}  // namespace scenutil
