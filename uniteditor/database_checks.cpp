/*
 * Turns the loaded order of battle in gOobData into list rows and consistency reports, returned as
 * lines of text. The reports scan the tables by number from 1 and follow the member codes of
 * formations: 1 to 999 is a unit, 1001 to 1999 is formation code minus 1000, and 0 is an empty
 * slot. Nationality is judged against gLoadedNation, so that number and the tables must be filled
 * before a report is run. ClearUnusedWeapons is the one function here that writes to the tables.
 * Lines that start with a three-digit record number can be mapped back to it by ReportLineNumber.
 */
#include "uniteditor/database_checks.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "oob/oob_file.hpp"
#include "oob/oob_tables.hpp"
#include "platform/msgbox/message_box.hpp"
#include "uniteditor/page_state.hpp"
#include "uniteditor/unit_page.hpp"

namespace {

// Indexes the shared table with no range check of its own, so callers either loop over 1 to 999 or
// test IsUnitCode first.
const TOobUnit& Unit(int n) {
  return gOobData.units[static_cast<std::size_t>(n)];
}
const TOobFormation& Formation(int n) {
  return gOobData.formations[static_cast<std::size_t>(n)];
}
const TOobWeapon& Weapon(int n) {
  return gOobData.weapons[static_cast<std::size_t>(n)];
}
// Emptiness tests on units and formations go through this trimmed form, so an entry whose trimmed
// name is empty counts as absent.
std::string Name(const std::string& name) {
  return TrimOobName(name);
}
bool IsUnitCode(int m) {
  return m >= 1 && m <= 999;
}
// The formation a member code names, when it names one that exists in the table.
std::optional<int> SubFormation(int m) {
  // Code 1000 is refused because formation numbers start at 1: 1001 gives 1, 1999 gives 999, while
  // 1000 and 2000 give nothing. Callers must test the result before using it as an index.
  if (m < 1001 || m > 1999) return std::nullopt;
  return m - 1000;
}
// The format must hold exactly one int conversion, since one value is passed. Results longer than
// 31 characters are cut by snprintf.
std::string Format(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}
// The cast wraps modulo 256, so 256 would yield the name of class 0; pass 0 to 255.
std::string ClassName(int c) {
  return GetIniUnitClassName(static_cast<std::uint8_t>(c));
}
std::string TypeName(int t) {
  return GetFormationTypeName(static_cast<std::uint8_t>(t));
}
// Brings 0 up to 1 and 13 down to 12, so that Day can build a valid calendar date and MonthIndex
// cannot spill into a neighbouring year.
int Month(int m) {
  return std::clamp(m, 1, 12);
}
// A date as months since 1900; a month outside 1..12 counts as the nearest of them.
int MonthIndex(int year, int month) {
  // March 1949 is year 49, month 3: 49 * 12 + 3 - 1 = 590. The way back is 590 % 12 + 1 = 3 and
  // 590 / 12 + 1900 = 1949, which FormationDateCheck uses for its messages.
  return year * 12 + Month(month) - 1;
}
// Days of the first day of a month (years since 1900).
int Day(int year, int month) {
  using namespace std::chrono;
  // The count starts at 1 January 1970, so earlier dates are negative: year 70, month 1 gives 0
  // and year 49, month 1 gives -7670. Comparisons and differences work across zero.
  const sys_days d =
      year_month_day{std::chrono::year{1900 + year},
                     std::chrono::month{static_cast<unsigned>(Month(month))}, std::chrono::day{1}};
  return static_cast<int>(d.time_since_epoch().count());
}
// The precision in the formats pads with zeros: month 3 of year 49 prints as 03/049. Three digits
// for the year keep room for years from 2000 on, such as 105.
std::string Availability(const TOobUnit& u) {
  return Format(" - Available %.2d", u.firstMonth) + "/" + Format("%.3d", u.firstYear) + " to " +
         Format("%.2d", u.lastMonth) + "/" + Format("%.3d", u.lastYear);
}

}  // namespace

// The last decimal digit of the radio value decides, so 3, 13 and 93 all qualify. The code test
// runs first, which keeps empty slots and formation codes from indexing the unit table.
bool IsX3Unit(int unit) {
  return IsUnitCode(unit) && Unit(unit).radio % 10 == 3;
}

bool IsTemplateUnit(int unit) {
  return IsUnitInAnyFormation(unit);
}

// Class 0 is included, so a row's index equals its class number.
ReportLines UnitClassRows() {
  ReportLines rows;
  for (int c = 0; c <= 255; ++c) rows.push_back(TwoDigits(c) + " - " + ClassName(c));
  return rows;
}

// Unnamed units still get a row with just their number; dropping them would break the rule that
// row r stands for unit r + 1.
ReportLines TemplateUnitRows() {
  ReportLines rows;
  for (int u = 1; u <= 999; ++u) {
    std::string row = ThreeDigits(u) + " - ";
    if (!Name(Unit(u).name).empty()) {
      row += Name(Unit(u).name);
      if (IsTemplateUnit(u))
        row += std::string(" - Template Unit ") + (IsX3Unit(u) ? " (X3!)" : "");
    }
    rows.push_back(row);
  }
  return rows;
}

ReportLines PlatoonRows() {
  ReportLines rows;
  for (int f = 1; f <= 999; ++f) {
    const TOobFormation& t = Formation(f);
    // Types 0, 1 and 4 are valid here and types 2 and 3 in CompanyRows, so a named formation is
    // valid in at most one of the two lists. Invalid entries keep their row, so that row r stays
    // formation r + 1.
    const bool valid = !Name(t.name).empty() && (t.formType <= 1 || t.formType == 4);
    std::string row = ThreeDigits(f) + " - " + (valid ? Name(t.name) : "*INVALID*");
    if (valid && t.country != gLoadedNation)
      row += " - nation is " + std::to_string(t.country) + "!";
    rows.push_back(row);
  }
  return rows;
}

ReportLines CompanyRows() {
  ReportLines rows;
  for (int f = 1; f <= 999; ++f) {
    const TOobFormation& t = Formation(f);
    const bool valid = !Name(t.name).empty() && (t.formType == 2 || t.formType == 3);
    std::string row = ThreeDigits(f) + " - ";
    if (valid) {
      row += Name(t.name) + " - " + TypeName(t.formType);
      // The nation note is a warning, not a reason to reject: the entry stays valid and keeps its
      // name.
      if (t.country != gLoadedNation) row += " - nation is " + std::to_string(t.country) + "!";
    } else {
      row += "*INVALID*";
    }
    rows.push_back(row);
  }
  return rows;
}

ReportLines WeaponRows() {
  ReportLines rows;
  for (int w = 1; w <= 249; ++w) rows.push_back(ThreeDigits(w) + " - " + Name(Weapon(w).name));
  return rows;
}

ReportLines WeaponClassRows() {
  ReportLines rows;
  // Starts at 1, so unlike UnitClassRows the row index is one less than the class number.
  for (int c = 1; c <= 27; ++c) {
    rows.push_back(ThreeDigits(c) + " - " + Name(GetWeaponClassName(static_cast<std::uint8_t>(c))));
  }
  return rows;
}

ReportLines UnitClassReport(int unitClass) {
  ReportLines lines;
  int found = 0;
  for (int f = 1; f <= 999; ++f) {
    const TOobFormation& t = Formation(f);
    bool uses = false;
    bool x3 = false;
    // Walks every member so that the X3 mark is complete, yet the formation is listed and counted
    // once however many members share the class. An X3 unit of another class does not set the
    // mark.
    for (std::uint16_t m : t.members) {
      if (IsUnitCode(m) && Unit(m).classId == unitClass) {
        uses = true;
        x3 = x3 || IsX3Unit(m);
      }
    }
    if (!uses) continue;
    ++found;
    char window[48];
    std::snprintf(window, sizeof window, "%.2d/%.2d-%.2d/%.2d", t.fromMonth, t.fromYear, t.toMonth,
                  t.toYear);
    lines.push_back(ThreeDigits(f) + "  " + Name(t.name) + " - Available: " + window +
                    (x3 ? " *X3 CODE*" : ""));
  }
  lines.push_back(std::to_string(found) + " formations found using UC " +
                  std::to_string(unitClass));
  return lines;
}

ReportLines BrokenLinksReport(const std::string& startedAt) {
  ReportLines lines{"Started at " + startedAt};
  for (int f = 1; f <= 999; ++f) {
    const TOobFormation& t = Formation(f);
    if (Name(t.name).empty()) continue;
    const std::string head = "Formation " + std::to_string(f) + " - " + Name(t.name) + " - ";
    if (t.country != gLoadedNation) {
      lines.push_back(head + "Formation is not of this nationality ( is " +
                      std::to_string(t.country) + " )");
    }
    // Both flags gather over the formation's own units and those of its direct sub formations, so
    // a mix that arises only through a sub formation is found too.
    bool air = false;
    bool ground = false;
    // Empty slots and codes from 1000 up say nothing about air or ground and leave the flags
    // alone.
    auto count = [&](int m) {
      if (!IsUnitCode(m)) return;
      (IsAirClass(Unit(m).classId) ? air : ground) = true;
    };
    for (int slot = 1; slot <= 10; ++slot) {
      const int m = t.members[static_cast<std::size_t>(slot - 1)];
      count(m);
      std::optional<int> sub = SubFormation(m);
      if (!sub) continue;
      // Goes one level down and no further. Nested codes are reported, not followed, so a
      // formation that refers to itself cannot cause endless recursion.
      for (std::uint16_t inner : Formation(*sub).members) {
        if (inner == 0) continue;
        count(inner);
        if (inner >= 1000) {
          lines.push_back(head + "Slot " + std::to_string(slot) + " points to sub formation " +
                          std::to_string(*sub) + " " + Name(Formation(*sub).name) +
                          " which itself contains formations - ILLEGAL!");
        }
      }
    }
    // Must come after the slot loop, when both flags are final. One aircraft and one ground unit
    // with buyPage 4 give this line; with buyPage 5 they do not.
    if (air && ground && t.buyPage != 5) {
      lines.push_back(head +
                      "Formation contains mixed air and ground units, but is NOT type 5 purchase "
                      "screen");
    }
    for (int slot = 1; slot <= 10; ++slot) {
      const int m = t.members[static_cast<std::size_t>(slot - 1)];
      if (m == 0) continue;
      const std::string s = std::to_string(slot);
      // Tested before the link checks, so a code of 1000 or more in slot 1 gives this one line
      // from the loop, whether or not its target exists.
      if (slot == 1 && m >= 1000) {
        lines.push_back(head + "Formation in slot 1 or unit>" + std::to_string(m));
      } else if (IsUnitCode(m)) {
        if (Name(Unit(m).name).empty()) {
          lines.push_back(head + "Slot " + s + " Points to a non-existing unit " +
                          std::to_string(m));
        }
      } else if (m >= 1000) {
        // Computed apart from SubFormation so that the message has a number even for codes that
        // function refuses: 1000 is shown as 0 and 2100 as 1100.
        const int n = m - 1000;
        std::optional<int> sub = SubFormation(m);
        // The test of sub must stay first, since the name is read through it; the nation test
        // below relies on this branch having caught the missing ones.
        if (!sub || Name(Formation(*sub).name).empty()) {
          lines.push_back(head + "Slot " + s + " Points to a non-existing formation " +
                          std::to_string(n));
        } else if (Formation(*sub).country != gLoadedNation) {
          lines.push_back(head + "Slot " + s + " Points to a sub formation not of the parent " +
                          "nationality " + std::to_string(n) + " " + Name(Formation(*sub).name) +
                          " " + " (is nation " + std::to_string(Formation(*sub).country) + ")");
        }
      }
    }
  }
  lines.push_back("Run completed");
  return lines;
}

ReportLines TemplateUnitReport(int unit) {
  ReportLines lines;
  // An unknown or unnamed unit gives an empty report. The range test comes first and guards the
  // table access after it.
  if (!IsUnitCode(unit) || Name(Unit(unit).name).empty()) return lines;
  lines.push_back("unit " + std::to_string(unit) + " " + Name(Unit(unit).name) +
                  (IsX3Unit(unit) ? " has an X3 Radio Code" : ""));
  for (int f = 1; f <= 999; ++f) {
    const auto& members = Formation(f).members;
    // Stops at the first match, so a formation holding the unit in several slots is listed once.
    if (std::find(members.begin(), members.end(), unit) != members.end()) {
      lines.push_back("Used in Formation " + std::to_string(f) + " " + Name(Formation(f).name));
    }
  }
  return lines;
}

ReportLines PlatoonReport(int platoon) {
  ReportLines lines;
  if (platoon < 1 || platoon > 999) return lines;
  lines.push_back("Platoon " + std::to_string(platoon) + " " + Name(Formation(platoon).name) +
                  " used in the following:");
  for (int f = 1; f <= 999; ++f) {
    const TOobFormation& t = Formation(f);
    // Members refer to formations by number plus 1000, so platoon 12 is sought as 1012.
    if (std::find(t.members.begin(), t.members.end(), 1000 + platoon) != t.members.end()) {
      lines.push_back("Used in Formation " + std::to_string(f) + " " + Name(t.name) + " of type " +
                      std::to_string(t.formType) + " - " + TypeName(t.formType));
    }
  }
  return lines;
}

ReportLines CompanyReport(int company) {
  ReportLines lines;
  if (company < 1 || company > 999) return lines;
  const TOobFormation& c = Formation(company);
  lines.push_back("Company " + std::to_string(company) + " " + Name(c.name) +
                  " uses the following subordinate units or platoons:");
  for (std::uint16_t m : c.members) {
    if (m == 0) continue;
    // Splits the codes three ways: above 1000 a formation, exactly 1000 a link to nothing, and 1
    // to 999 a unit, which makes the direct unit lookup in the last branch valid.
    if (m >= 1001) {
      std::optional<int> sub = SubFormation(m);
      const bool known = sub && !Name(Formation(*sub).name).empty();
      // A code of 2000 or more has no table entry; it is printed as a broken link, with the name
      // of type 0 standing in for its type. Code 2005 appears as formation 1005.
      std::string line = "Formation " + std::to_string(m - 1000) + " " +
                         (known ? Name(Formation(*sub).name) : "BROKEN LINK!") + " (" +
                         TypeName(sub ? Formation(*sub).formType : 0) + ")";
      if (sub && Formation(*sub).country != gLoadedNation) {
        line += " Wrong Country! (" + std::to_string(Formation(*sub).country) + ")";
      }
      lines.push_back(line);
    } else if (m == 1000) {
      lines.push_back("Template Unit 1000 BROKEN LINK!");
    } else {
      const TOobUnit& u = Unit(m);
      std::string line = "Template Unit " + std::to_string(m) + " " +
                         (Name(u.name).empty() ? "BROKEN LINK!" : Name(u.name)) + " (class " +
                         std::to_string(u.classId) + " " + ClassName(u.classId) + ")";
      if (u.nation != gLoadedNation) line += " Wrong Country! (" + std::to_string(u.nation) + ")";
      lines.push_back(line);
    }
  }
  return lines;
}

// Compares the service dates of each X3 member with the dates of the formation that holds it. A
// slot with a problem adds two lines, the place and then the reasons.
ReportLines X3DatesReport() {
  ReportLines lines{" problem X3 template units in formations found:"};
  for (int f = 1; f <= 999; ++f) {
    const TOobFormation& t = Formation(f);
    if (Name(t.name).empty()) continue;
    for (int slot = 1; slot <= 10; ++slot) {
      const int m = t.members[static_cast<std::size_t>(slot - 1)];
      if (!IsX3Unit(m)) continue;
      const TOobUnit& u = Unit(m);
      std::string reasons;
      // Months are compared only when the years are equal. A unit from 9/50 in a formation from
      // 6/50 takes the second branch; a unit from 1/51 takes the first, although its month is
      // lower.
      if (t.fromYear < u.firstYear) {
        reasons += " -- Unit start year (" + std::to_string(u.firstYear) +
                   ") > formation start year (" + std::to_string(t.fromYear) + ") ";
      } else if (t.fromYear == u.firstYear && t.fromMonth < u.firstMonth) {
        reasons += " -- Start years equal(" + std::to_string(t.fromYear) +
                   " }, but unit start month (" + std::to_string(u.firstMonth) +
                   ") > Formation start month (" + std::to_string(t.fromMonth) + ")";
      }
      // Independent of the start test, so a unit that both arrives late and leaves early has the
      // two reasons joined in one line.
      if (u.lastYear < t.toYear) {
        reasons += " -- Unit end year (" + std::to_string(u.lastYear) + ") < Formation end year (" +
                   std::to_string(t.toYear) + ") ";
      } else if (u.lastYear == t.toYear && u.lastMonth < t.toMonth) {
        reasons += " -- End Years equal (" + std::to_string(t.toYear) + "), but Unit End Month (" +
                   std::to_string(u.lastMonth) + ") is < Formation End Month (" +
                   std::to_string(t.toMonth) + ") ";
      }
      if (reasons.empty()) continue;
      lines.push_back("Formation " + std::to_string(f) + " " + Name(t.name) + " Slot " +
                      std::to_string(slot) + " " + Name(u.name));
      lines.push_back(" ==> " + reasons);
    }
  }
  return lines;
}

namespace {

// For each class, the months (since 1900) in which a named unit of the loaded nation serves,
// without and with an X3 radio.
struct ClassService {
  // Pairs of first and last month, both inclusive, as MonthIndex values. Windows may overlap and
  // are not sorted.
  std::vector<std::pair<int, int>> plain;
  std::vector<std::pair<int, int>> x3;
};

// Built once per check, so that FormationDateCheck need not scan 999 units again for every slot
// and month. A class without a suitable unit keeps empty lists.
std::array<ClassService, 256> BuildClassService() {
  std::array<ClassService, 256> service;
  for (int u = 1; u <= 999; ++u) {
    const TOobUnit& unit = Unit(u);
    if (Name(unit.name).empty() || unit.nation != gLoadedNation) continue;
    auto& list = IsX3Unit(u) ? service[unit.classId].x3 : service[unit.classId].plain;
    list.emplace_back(MonthIndex(unit.firstYear, unit.firstMonth),
                      MonthIndex(unit.lastYear, unit.lastMonth));
  }
  return service;
}

// An empty list serves no month, and neither does a window whose last month lies before its first.
bool Serves(const std::vector<std::pair<int, int>>& windows, int month) {
  return std::any_of(windows.begin(), windows.end(),
                     [month](const auto& w) { return w.first <= month && month <= w.second; });
}

}  // namespace

// Runs three passes over the formations: unit gaps month by month, sub formation dates against the
// parent's, and companies nested in companies. The progress callback may be empty, and is called
// in the first two passes.
ReportLines FormationDateCheck(const ReportProgress& progress) {
  ReportLines lines{"Checking gaps in formations", ""};
  const std::array<ClassService, 256> service = BuildClassService();
  auto status = [&](int f) {
    if (progress) progress("Checking " + std::to_string(f) + " == " + Name(Formation(f).name));
  };
  for (int f = 1; f <= 999; ++f) {
    const TOobFormation& t = Formation(f);
    if (Name(t.name).empty()) continue;
    status(f);
    // Limits the search to 1949 to 2020. The month is kept when the year is moved, so a start of
    // 6/46 becomes 6/49.
    const int fromYear = std::max<int>(t.fromYear, 49);
    const int toYear = std::min<int>(t.toYear, 120);
    bool x3 = false;
    bool failed = false;
    // Stops after the first month with a gap, so a long gap gives no line per month. The slot loop
    // still finishes that month, and each unit slot lacking service then gets its own line.
    for (int month = MonthIndex(fromYear, t.fromMonth);
         month <= MonthIndex(toYear, t.toMonth) && !failed; ++month) {
      for (int slot = 1; slot <= 10; ++slot) {
        const int m = t.members[static_cast<std::size_t>(slot - 1)];
        if (!IsUnitCode(m)) continue;
        const ClassService& s = service[Unit(m).classId];
        // The slot's unit stands for its class: any named unit of the loaded nation in that class
        // without an X3 radio fills the slot for this month.
        if (Serves(s.plain, month)) continue;
        // Notes that an X3 unit would have covered the month. It does not cancel the finding, but
        // explains it in the warning after the loop.
        x3 = x3 || Serves(s.x3, month);
        failed = true;
        lines.push_back("Formation " + std::to_string(f) + "  " + Name(t.name) + " - Slot " +
                        std::to_string(slot) + " " + ClassName(Unit(m).classId) +
                        " not available at date " + std::to_string(month % 12 + 1) + "\\" +
                        std::to_string(month / 12 + 1900));
      }
    }
    if (x3) {
      lines.insert(
          lines.end(),
          {"", "WARNING  Formation " + std::to_string(f) + " - Units ignored due to X3 radiocode",
           ""});
    }
  }
  lines.insert(lines.end(), {"", "============ checking formations =========", ""});
  for (int f = 1; f <= 999; ++f) {
    const TOobFormation& t = Formation(f);
    if (Name(t.name).empty()) continue;
    status(f);
    // Uses the stored dates without the 1949 to 2020 limits of the first pass.
    const int firstF = MonthIndex(t.fromYear, t.fromMonth);
    const int lastF = MonthIndex(t.toYear, t.toMonth);
    for (int slot = 1; slot <= 10; ++slot) {
      std::optional<int> sub = SubFormation(t.members[static_cast<std::size_t>(slot - 1)]);
      if (!sub) continue;
      const TOobFormation& s = Formation(*sub);
      const int firstS = MonthIndex(s.fromYear, s.fromMonth);
      const int lastS = MonthIndex(s.toYear, s.toMonth);
      const std::string prefix = std::to_string(f) + " - " + Name(t.name) + " - " +
                                 " Sub Formation Slot " + std::to_string(slot) + " => " +
                                 std::to_string(*sub) + " " + Name(s.name);
      // The four tests are not exclusive. With a formation from 1/50 to 12/55 (600 to 671) and a
      // sub formation starting 1/56 (672), both the ERROR line and the "Starts after" line appear.
      if (firstS > lastF) lines.push_back(prefix + " Starts AFTER Formation END Date - ERROR!");
      if (lastS < firstF) lines.push_back(prefix + " Ends BEFORE Company START Date - ERROR!");
      if (firstS > firstF) lines.push_back(prefix + " Starts after Company Start Date");
      if (lastS < lastF) lines.push_back(prefix + " Finishes Before Company End Date");
    }
  }
  lines.insert(lines.end(),
               {"", "============ companies containing companies check =========", ""});
  for (int f = 1; f <= 999; ++f) {
    const TOobFormation& t = Formation(f);
    // Formations of type 0 or 1 are skipped as parents, and below as children, so a finding needs
    // a higher type on both sides.
    if (Name(t.name).empty() || t.formType == 0 || t.formType == 1) continue;
    for (int slot = 1; slot <= 10; ++slot) {
      std::optional<int> sub = SubFormation(t.members[static_cast<std::size_t>(slot - 1)]);
      if (!sub || Formation(*sub).formType <= 1) continue;
      lines.push_back("Checking " + std::to_string(f) + " == " + Name(t.name) +
                      " Sub Formation Slot " + std::to_string(slot) + " => " +
                      std::to_string(*sub) + " " + Name(Formation(*sub).name) +
                      " is a COMPANY inside a COMPANY type formation!");
    }
  }
  lines.insert(lines.end(), {"", "============ run complete =========", ""});
  return lines;
}

ReportLines PlatoonInPlatoonCheck(const ReportProgress& progress) {
  ReportLines lines{"Checking for any platoons containing platoons", ""};
  for (int f = 1; f <= 999; ++f) {
    const TOobFormation& t = Formation(f);
    if (Name(t.name).empty() || t.formType != 0) continue;
    const std::string head = "Checking " + std::to_string(f) + " == " + Name(t.name);
    if (progress) progress(head);
    bool first = true;
    // Slot 1 is passed over here; BrokenLinksReport is the one that reports a formation code
    // there.
    for (int slot = 2; slot <= 10; ++slot) {
      const int m = t.members[static_cast<std::size_t>(slot - 1)];
      if (m < 1000) continue;
      // The heading is held back until the first finding, so formations without one add no lines.
      if (first) lines.push_back(head + " is a platoon");
      first = false;
      lines.push_back("  ERROR -  Slot " + std::to_string(slot) + " contains a platoon (" +
                      std::to_string(m) + ")");
    }
  }
  lines.insert(lines.end(), {"", "============ run complete =========", ""});
  return lines;
}

ReportLines FindUnitsOfClass(int unitClass) {
  ReportLines lines{"Searching for Units of class " + std::to_string(unitClass) + " " +
                    ClassName(unitClass)};
  for (int u = 1; u <= 999; ++u) {
    const TOobUnit& unit = Unit(u);
    if (unit.classId != unitClass || Name(unit.name).empty()) continue;
    // The name is cut to 15 characters and not trimmed, unlike in the emptiness test above.
    std::string line = ThreeDigits(u) + " - " + unit.name.substr(0, 15) + " " + Availability(unit) +
                       " " + (IsX3Unit(u) ? "*has X3 Radio Code*" : "");
    if (unit.nation != gLoadedNation) {
      line += " - Foreign Unit (nat " + std::to_string(unit.nation) + ") ";
    }
    lines.push_back(line);
  }
  return lines;
}

ReportLines ForeignUnitsReport() {
  ReportLines lines{"Foreign uints found:"};
  for (int u = 1; u <= 999; ++u) {
    const TOobUnit& unit = Unit(u);
    if (Name(unit.name).empty() || unit.nation == gLoadedNation) continue;
    lines.push_back("Unit " + ThreeDigits(u) + " - " + " " + Name(unit.name) + " (class " +
                    std::to_string(unit.classId) + " " + ClassName(unit.classId) + ")" +
                    " is assigned to nation " + std::to_string(unit.nation) + " " +
                    GetIniNationName(unit.nation));
  }
  return lines;
}

// First collects which unit classes the formations use and when, then lists the loaded nation's
// units with unused classes marked, and last looks for dates in a unit's service without a
// formation for its class.
ReportLines OrphanClassesReport(const ReportProgress& progress) {
  ReportLines lines;
  // The classes of the member units of every formation, with the formations' windows in days.
  std::array<bool, 256> used{};
  std::array<std::vector<std::pair<int, int>>, 256> windows;
  for (int f = 1; f <= 999; ++f) {
    const TOobFormation& t = Formation(f);
    for (std::uint16_t m : t.members) {
      if (!IsUnitCode(m)) continue;
      const int c = Unit(m).classId;
      used[static_cast<std::size_t>(c)] = true;
      // One window per member slot, so a formation with three units of a class adds the same
      // window three times; this costs time but does not alter the result.
      windows[static_cast<std::size_t>(c)].emplace_back(Day(t.fromYear, t.fromMonth),
                                                        Day(t.toYear, t.toMonth));
    }
  }
  auto head = [](int u) {
    const TOobUnit& unit = Unit(u);
    return ThreeDigits(u) + " - " + Name(unit.name) + " (" + ThreeDigits(unit.classId) + " - " +
           ClassName(unit.classId) + ") ";
  };
  for (int u = 1; u <= 999; ++u) {
    if (Unit(u).nation != gLoadedNation) continue;
    // Use is judged by class: a unit that no formation names is not orphaned while another unit of
    // its class is a member somewhere.
    lines.push_back(head(u) + (used[Unit(u).classId] ? "" : " - ORPHANED -"));
  }
  lines.insert(lines.end(), {" ", " ==================== ",
                             "Searching for units which do not have a container formation at a "
                             "particular date",
                             " ==================== ", " "});
  for (int u = 1; u <= 999; ++u) {
    const TOobUnit& unit = Unit(u);
    if (unit.nation != gLoadedNation) continue;
    if (progress) progress(head(u));
    const int start = Day(unit.firstYear, unit.firstMonth);
    const int end = Day(unit.lastYear, unit.lastMonth);
    // Whole weeks, rounded down, and 0 when the dates are equal or reversed. From 1/50 to 3/50 is
    // 59 days, so 8 weeks, and the days tested are 7 to 56 after the start.
    const int weeks = end > start ? (end - start) / 7 : 0;
    const auto& covers = windows[unit.classId];
    for (int k = 1; k <= weeks; ++k) {
      const int day = start + 7 * k;
      const bool covered = std::any_of(covers.begin(), covers.end(), [day](const auto& w) {
        return w.first <= day && day <= w.second;
      });
      if (covered) continue;
      using namespace std::chrono;
      // Turns the day number back into a calendar date, which is printed as month and years since
      // 1900, so March 1950 reads 3/50.
      const year_month_day date{sys_days{days{day}}};
      lines.push_back(head(u) + " - has no corresponding formation at - " +
                      std::to_string(static_cast<unsigned>(date.month())) + "/" +
                      std::to_string(static_cast<int>(date.year()) - 1900));
      // One line per unit: the first uncovered week ends the search, and later gaps are not
      // listed.
      break;
    }
  }
  lines.insert(lines.end(), {" ", " ==================== ", "**** Run Complete ****"});
  return lines;
}

ReportLines BadAmmoReport() {
  ReportLines lines{" ", " ==================== ", "Searching for bad ammo assignments"};
  for (int u = 1; u <= 999; ++u) {
    const TOobUnit& unit = Unit(u);
    if (Name(unit.name).empty()) continue;
    for (int slot = 1; slot <= 4; ++slot) {
      const std::size_t j = static_cast<std::size_t>(slot - 1);
      const int w = unit.weapons[j];
      const int he = unit.rounds[j][0];
      const int ap = unit.rounds[j][1];
      const std::string head = "Unit " + std::to_string(u) + "  " + unit.name + " weapon slot " +
                               std::to_string(slot) + " - ";
      if (w == 0) {
        // Sabot and HEAT rounds are stored once per unit rather than per slot, so they are checked
        // with slot 1 alone, both here and below.
        const bool rounds =
            he > 0 || ap > 0 || (slot == 1 && (unit.sabotRounds > 0 || unit.heatRounds > 0));
        if (rounds) lines.push_back(head + "Ammo Issued to null weapon slot");
        continue;
      }
      // Numbers above 249 are passed over before the weapon table is read.
      if (w > 249) continue;
      const TOobWeapon& weapon = Weapon(w);
      std::string findings;
      if (slot == 1 && unit.sabotRounds > 0 && weapon.sabotPen == 0) {
        findings += " - bad Sabot ammo ";
      }
      if (slot == 1 && unit.heatRounds > 0 && weapon.heatPen == 0) findings += " - bad HEAT ammo ";
      if (he > 0 && weapon.heKill == 0) findings += " - bad HE ammo ";
      const int c = unit.classId;
      // Units of these four classes are exempt from both AP tests; their other ammunition is still
      // checked.
      if (ap > 0 && c != 44 && c != 214 && c != 215 && c != 223) {
        if (weapon.apPen == 0) findings += " - bad AP ammo ";
        // An apPen of 222 is accepted as long as heatPen is not 0. As it is not 0 itself, this
        // finding and the one above exclude each other.
        if (weapon.apPen == 222 && weapon.heatPen == 0) {
          findings += " - bad HEAT AP ammo (222 code)";
        }
      }
      if (!findings.empty()) lines.push_back(head + weapon.name + findings);
    }
  }
  lines.insert(lines.end(), {"", "== Run Complete =="});
  return lines;
}

ReportLines WeaponUsersReport(int weapon) {
  ReportLines lines;
  if (weapon < 1 || weapon > 249) return lines;
  lines.push_back("users of weapon ID " + std::to_string(weapon) + " " + Name(Weapon(weapon).name) +
                  ":");
  for (int u = 1; u <= 999; ++u) {
    const TOobUnit& unit = Unit(u);
    if (Name(unit.name).empty()) continue;
    for (int slot = 1; slot <= 4; ++slot) {
      // No early exit, so a unit carrying the weapon in two slots gets two lines, one for each
      // slot number.
      if (unit.weapons[static_cast<std::size_t>(slot - 1)] != weapon) continue;
      lines.push_back(ThreeDigits(u) + " - " + Name(unit.name) +
                      Format(" - uClass %.3d : ", unit.classId) + " slot " + std::to_string(slot) +
                      Availability(unit));
    }
  }
  return lines;
}

ReportLines WeaponsOfClassReport(int weaponClass) {
  ReportLines lines{"Weapons of weapon Class " + std::to_string(weaponClass) + ":"};
  for (int w = 1; w <= 249; ++w) {
    if (Weapon(w).weaponClass == weaponClass) {
      lines.push_back(ThreeDigits(w) + " - " + Weapon(w).name);
    }
  }
  return lines;
}

namespace {

// A weapon of class 0 counts as unused even when a named unit carries it, and weapons on unnamed
// units do not count. ClearUnusedWeapons erases by this answer, so a change here alters what gets
// deleted.
bool WeaponUsed(int w) {
  if (Weapon(w).weaponClass == 0) return false;
  for (int u = 1; u <= 999; ++u) {
    const TOobUnit& unit = Unit(u);
    if (Name(unit.name).empty()) continue;
    if (std::find(unit.weapons.begin(), unit.weapons.end(), w) != unit.weapons.end()) return true;
  }
  return false;
}

}  // namespace

ReportLines UnusedWeaponsReport(const ReportProgress& progress) {
  ReportLines lines{"Run starting ", ""};
  for (int w = 1; w <= 249; ++w) {
    if (progress) progress(ThreeDigits(w) + " - " + Weapon(w).name);
    // Slot 198 is kept out of the report because ClearUnusedWeapons fills it with a fixed entry
    // instead of clearing it.
    if (w == 198 || WeaponUsed(w) || Weapon(w).name.empty()) continue;
    lines.push_back(ThreeDigits(w) + " - " + Weapon(w).name + " - UNUSED ");
  }
  lines.insert(lines.end(), {"", "Run completed"});
  return lines;
}

ReportLines ClearUnusedWeapons() {
  // Any answer but yes returns an empty report with the tables untouched.
  if (msgbox::Show(msgbox::Kind::kConfirmation, "Confirm Delete", "Delete ALL Unused Weapons?",
                   msgbox::Buttons::kYesNo) != msgbox::Answer::kYes) {
    return {};
  }
  ReportLines lines{"", "========================", ""};
  TOobWeapon bomb;
  bomb.name = "1000lb Bomb";
  bomb.weaponClass = 11;
  bomb.warheadSize = 48;
  bomb.hePen = 8;
  bomb.heKill = 96;
  bomb.accuracy = 1;
  bomb.range = 1;
  // Overwrites whatever the slot held, used or not. Fields not set above keep the defaults of
  // TOobWeapon. The change is made in memory; nothing is saved here.
  gOobData.weapons[198] = bomb;
  for (int w = 1; w <= 249; ++w) {
    // Use depends on the weapon's own class and on the units, neither of which is altered by
    // clearing other entries, so the order of the loop does not matter.
    if (w == 198 || WeaponUsed(w)) continue;
    TOobWeapon& weapon = gOobData.weapons[static_cast<std::size_t>(w)];
    if (!weapon.name.empty()) {
      lines.push_back(ThreeDigits(w) + " - " + weapon.name + " - UNUSED - DELETED");
    }
    // Resets the entry in place instead of removing it, so the other weapons keep their numbers
    // and the units' references stay valid. Nameless entries are reset too, without a line.
    weapon = TOobWeapon{};
  }
  lines.insert(lines.end(), {"", "RUN COMPLETED"});
  return lines;
}

std::optional<int> ReportLineNumber(const ReportLines& lines, int line) {
  // Index 0 is refused along with those outside the report, so a number on the first line is never
  // returned.
  if (line <= 0 || line >= static_cast<int>(lines.size())) return std::nullopt;
  const std::string head = lines[static_cast<std::size_t>(line)].substr(0, 3);
  // Three digits are required, which also ensures that stoi cannot fail: "012 - Name" gives 12,
  // while "Unit 012" and "12" give nothing. The cast is needed because isdigit is undefined for
  // negative char values.
  if (head.size() < 3 || !std::all_of(head.begin(), head.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
      })) {
    return std::nullopt;
  }
  return std::stoi(head);
}

// Searches without regard to case, from the row after the selection to the end and then again from
// the top. With five rows and row 3 selected, row 4 is tried first, then 0, 1 and 2. Without
// another match the selection is returned, a negative one as 0.
int FindNextListMatch(const ReportLines& rows, int selected, const std::string& text) {
  if (rows.empty()) return selected;
  if (selected < 0) selected = 0;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  // An empty key is found in every row, so an empty search text simply moves to the next row and
  // wraps at the end.
  const std::string key = lower(text);
  const int count = static_cast<int>(rows.size());
  for (int r = selected + 1; r < count; ++r) {
    if (lower(rows[static_cast<std::size_t>(r)]).find(key) != std::string::npos) return r;
  }
  for (int r = 0; r < count; ++r) {
    if (r != selected && lower(rows[static_cast<std::size_t>(r)]).find(key) != std::string::npos) {
      return r;
    }
  }
  return selected;
}

ReportLines ScratchpadPrintLines(const std::string& text) {
  ReportLines lines;
  std::size_t start = 0;
  // Empty lines inside the text are kept, but a final newline adds none: "a\r\n\r\nb\n" gives "a",
  // "" and "b". Empty text gives no lines.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // After a last line without a newline this passes the end of the text, which ends the loop.
    start = end + 1;
  }
  return lines;
}

std::string PrinterFontCaption(const std::string& name, int points, bool bold, bool italic) {
  // The styles are appended in a fixed order, so both together read "Bold Italic"; a plain font
  // ends at "pt".
  std::string caption = "Printer Font " + name + " " + std::to_string(points) + " pt";
  if (bold) caption += " Bold";
  if (italic) caption += " Italic";
  return caption;
}
