/*
 * Lists one side's units and the OOB types they can become, describes either one, and rebuilds
 * checked units in place. FillUnitAndTypeLists has to run first, because it fills
 * gTargetTypeOfRow, through which DescribeTargetType and ChangeCheckedUnits turn a list row into
 * an OOB type. The rows belong to the side they were built for, so later calls must pass the same
 * side. ChangeCheckedUnits hands each accepted unit to ChangeUnitType, which charges the price to
 * gSpent and gMoney.
 */
#include "scenutil/unit_type_change.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/oob_columns.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/rules/unit_creation.hpp"
#include "oob/oob_layout.hpp"
#include "scenutil/unit_report.hpp"

namespace scenutil {

std::array<std::uint8_t, 256> gProblemClass = {};
std::vector<std::int16_t> gTargetTypeOfRow;

namespace {

namespace col = oob_column;

template <typename... Args>
std::string Format(const char* format, Args... args) {
  // snprintf cuts a longer line to 159 characters plus the NUL, so the buffer cannot overrun.
  char line[160];
  std::snprintf(line, sizeof line, format, args...);
  return line;
}

// A side other than 1 is read as side 0, so the index stays within the two entries.
int SideNation(int side) {
  return gScenario.SideNation[side == 1 ? 1 : 0];
}

// Row 0 of the report holds the titles, hence unit + 1. A y or Y anywhere in the cell counts as a
// problem mark.
bool IsProblemRow(const UnitReport& report, int unit) {
  const std::string& cell = report.At(unit + 1, kColProblem);
  return cell.find_first_of("yY") != std::string::npos;
}

// Months matter only in the first and last year, and both end months count as in service. For a
// type running from 6/1943 to 3/1945, May 1943 fails, every month of 1944 passes and April 1945
// fails.
bool InServiceAt(int type, int year, int month) {
  const int first = col::TypeFirstYear(type);
  const int last = col::TypeLastYear(type);
  if (first > year || year > last) return false;
  if (first == year && col::TypeFirstMonth(type) > month) return false;
  if (last == year && col::TypeLastMonth(type) < month) return false;
  return true;
}

// The class indexes gClassName without a check, so it must be a valid class number. Class 7 is
// shown as 007.
std::string ClassText(int unit_class) {
  return Format("Class: %3.3d %s", unit_class, gClassName[static_cast<std::size_t>(unit_class)]);
}

// DescribeUnit starts from these labels, so whatever it does not fill in keeps its dashes.
// oob_slot stays empty.
TypeChangeDetails EmptyDetails() {
  TypeChangeDetails d;
  d.name = "Inactive";
  d.unit_class = " ---";
  d.crew = " --- ";
  d.cost = " ---";
  d.weapons.fill(" ---");
  return d;
}

}  // namespace

TypeChangeLists FillUnitAndTypeLists(int side, const UnitReport& report, bool only_problem_units,
                                     bool only_problem_classes) {
  TypeChangeLists lists;
  gProblemClass.fill(0);
  const int nation = SideNation(side);
  LoadOobFile(nation);
  for (int u = 0; u < kMaxUnits; ++u) {
    const UnitRec& unit = gUnit[u];
    // Units that do not qualify still get a placeholder line. That keeps the line index equal to
    // the unit number, which is how ChangeCheckedUnits reads its flags.
    if (unit.InPlay == 0) {
      lists.units.push_back(Format("%3.3d %s", u, "---"));
    } else if (unit.Side != side) {
      lists.units.push_back(Format("%3.3d %s", u, "-Enemy Unit-"));
    } else if (only_problem_units && !IsProblemRow(report, u)) {
      lists.units.push_back(Format("%3.3d %s", u, "-Non Problem Unit-"));
    } else {
      // Flags are set only when problem units alone are listed. With only_problem_classes but not
      // only_problem_units, no flag is set and the type list comes out empty.
      if (only_problem_units) gProblemClass[unit.UnitClass] = 1;
      const std::string designation =
          Format("%s%d", FormatFormationLetters(unit.FormationIndex), unit.FormationPlace);
      lists.units.push_back(Format("%3.3d - %s - %.15s - OOB index: %3.3d %s", u,
                                   designation.c_str(), UnitNameText(unit.Name).c_str(),
                                   unit.OobType, ClassText(unit.UnitClass).c_str()));
    }
  }

  gTargetTypeOfRow.clear();
  const int year = gScenario.BattleYear;
  const int month = gScenario.BattleMonth;
  // Going through the classes outermost groups the type list by class, with OOB slots ascending
  // inside each class.
  for (int k = 0; k < 256; ++k) {
    if (only_problem_classes && gProblemClass[static_cast<std::size_t>(k)] == 0) continue;
    for (int t = 0; t < oob_layout::kUnitEntries; ++t) {
      if (col::TypeNation(t) != nation || col::TypeClass(t) != k) continue;
      if (!InServiceAt(t, year, month)) continue;
      char name[16];
      col::TypeName(t, name);
      lists.types.push_back(
          Format("%s  - Class: %3.3d %s", name, k, gClassName[static_cast<std::size_t>(k)]));
      // Pushed together with the text line, so row n of lists.types and gTargetTypeOfRow[n] stay
      // the same type.
      gTargetTypeOfRow.push_back(static_cast<std::int16_t>(t));
    }
  }
  return lists;
}

TypeChangeDetails DescribeUnit(int side, int unit) {
  LoadOobFile(SideNation(side));
  TypeChangeDetails d = EmptyDetails();
  if (unit < 0 || unit >= kMaxUnits || gUnit[unit].InPlay == 0) return d;
  const UnitRec& u = gUnit[unit];
  d.name = UnitNameText(u.Name);
  d.unit_class = ClassText(u.UnitClass);
  d.crew = "Men : " + std::to_string(u.Men);
  d.cost = "Cost @70: " + std::to_string(u.Cost);
  for (int i = 0; i < 4; ++i) {
    // An index outside the cache, such as the -1 that ChangeUnitType writes, means no weapon to
    // name.
    const int index = u.WeaponCacheIndex[i];
    if (index >= 0 && index < kWeaponCacheSize)
      d.weapons[i] = Format("%.15s", gWeaponCache[index].Name);
  }
  return d;
}

TypeChangeDetails DescribeTargetType(int side, int row) {
  LoadOobFile(SideNation(side));
  if (row < 0 || row >= static_cast<int>(gTargetTypeOfRow.size())) return {};
  const int t = gTargetTypeOfRow[static_cast<std::size_t>(row)];
  TypeChangeDetails d;
  char name[16];
  col::TypeName(t, name);
  d.name = name;
  d.unit_class = ClassText(col::TypeClass(t));
  d.crew = "Men : " + std::to_string(col::TypeCrew(t));
  d.cost = "Cost @70: " + std::to_string(col::TypeCost(t));
  d.oob_slot = "OOB Slot: " + std::to_string(t);
  for (int i = 0; i < 4; ++i) {
    const int w = col::TypeWeapon(t, i);
    // Weapon number 0 marks an empty weapon slot.
    if (w == 0) {
      d.weapons[i] = " ---";
    } else {
      col::WeaponName(w, name);
      d.weapons[i] = name;
    }
  }
  return d;
}

bool ChangeUnitType(int unit, int type, bool keep_name) {
  if (unit < 0 || unit >= kMaxUnits || type < 0 || type >= oob_layout::kUnitEntries) return false;
  UnitRec& u = gUnit[unit];
  const int side = u.Side == 1 ? 1 : 0;
  // A type that cannot be made leaves the unit as it was (never out of play).
  const UnitRec before = u;
  // Saved before CreateUnitFromType and put back after it, so the unit keeps them whatever the
  // set-up writes.
  const int experience = u.Experience;
  const int morale = u.Morale;
  u.Damage = 0;
  for (int i = 0; i < 4; ++i) {
    u.WeaponCacheIndex[i] = -1;
    u.ReservedSlotWord[i] = -1;
    u.WeaponNation[i] = 0;
    u.WeaponNumber[i] = 0;
  }
  // Copied out as a string, because the set-up may overwrite the name in the record.
  const std::string name = UnitNameText(u.Name);
  // The unit is created only once the OOB has loaded. On failure the whole record is restored,
  // including the damage and weapon fields cleared above, and no money has been charged yet.
  if (LoadOobFile(SideNation(side)) == nullptr || CreateUnitFromType(unit, type, side, 0) < 0) {
    u = before;
    return false;
  }
  // Rebuilt from its type: the set-up takes its armour and icons from the type again.
  u.Changed = 0;
  const int cost = ComputeRatedUnitCost(col::TypeCost(type), side, 0, 0);
  gSpent += cost;
  gMoney -= cost;
  u.Experience = static_cast<std::uint8_t>(experience);
  u.Morale = static_cast<std::uint8_t>(morale);
  // The record holds 16 bits, so the price is clamped to keep it from wrapping. A price of 70000
  // is stored as 65535, while gSpent and gMoney move by the full 70000.
  u.Cost = static_cast<std::uint16_t>(std::clamp(cost, 0, 65535));
  if (keep_name) SetUnitNameText(u.Name, name);
  return true;
}

int ChangeCheckedUnits(int side, const std::vector<bool>& checked, int row, bool keep_name) {
  if (row < 0 || row >= static_cast<int>(gTargetTypeOfRow.size())) return 0;
  const int type = gTargetTypeOfRow[static_cast<std::size_t>(row)];
  int changed = 0;
  const int count = std::min<int>(static_cast<int>(checked.size()), kMaxUnits);
  for (int u = 0; u < count; ++u) {
    // Placeholder lines can be checked too, so units out of play or of the other side are skipped
    // here.
    if (!checked[static_cast<std::size_t>(u)] || gUnit[u].InPlay == 0 || gUnit[u].Side != side) {
      continue;
    }
    if (ChangeUnitType(u, type, keep_name)) ++changed;
  }
  return changed;
}

}  // namespace scenutil
