// The unit report of the loaded scenario: one row per unit of gUnit with its problem marks, the
// problem rules behind them, and storing the report's edited columns back into the units.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scenutil {

inline constexpr int kReportColumns = 18;
inline constexpr int kReportRows = 1001;  // titles, then unit u in row u + 1

enum ReportColumn {
  kColUnit = 0,
  kColName = 1,
  kColPlayer = 2,
  kColOob = 3,
  kColNation = 4,
  kColChanged = 5,
  kColAuxiliary = 6,
  kColIdTag = 7,
  kColIcon = 8,
  kColDesertIcon = 9,
  kColWinterIcon = 10,
  kColFormation = 11,
  kColFormLeader = 12,
  kColExperience = 13,
  kColMorale = 14,
  kColMen = 15,
  kColOobIndex = 16,
  kColProblem = 17,
};

extern const std::array<const char*, kReportColumns> kReportTitles;

enum AmmoKind { kAmmoHe = 0, kAmmoAp = 1, kAmmoSabot = 2, kAmmoHeat = 3 };

struct UnitReport {
  std::vector<std::string> cells = std::vector<std::string>(kReportRows * kReportColumns);
  std::int32_t weapon_problem[1000][4] = {};
  std::uint8_t ammo_problem[1000][4][4] = {};
  bool problem_found = false;
  std::uint16_t loaded_icon[1000] = {};
  std::uint16_t loaded_desert_icon[1000] = {};
  std::uint16_t loaded_winter_icon[1000] = {};

  std::string& At(int row, int column) { return cells[row * kReportColumns + column]; }
  const std::string& At(int row, int column) const { return cells[row * kReportColumns + column]; }
};

bool IsAircraftClass(int unit_class);
// True when the nation's OOB holds an empty name for the unit type (also when the file cannot be
// read or the type lies outside 0..999, so such a unit is listed as a problem).
bool IsOobSlotNameEmpty(int nation, int type);

// Empties every cell, writes the titles and clears the problem mark.
void SetUnitReportHeaders(UnitReport& report);
void FindWeaponProblems(UnitReport& report);
// Fills rows 1..1000 from gUnit and runs the problem rules.
void FillUnitReport(UnitReport& report);
// Experience and morale columns again (after the ratings change).
void RefreshRatingColumns(UnitReport& report);
// The next unit after `*row` (wrapping) whose name cell holds the text, ignoring case and the
// text's outer spaces; false for an empty text or no hit.
bool FindUnitName(const UnitReport& report, std::string_view text, int* row);
// Stores the editable columns into the units in play and writes the scenario into the slot.
bool StoreUnitReportEdits(UnitReport& report, int slot);

// The nation change: units in play of nation `from` (and their ID tags when asked), and the
// side nations and objective owners when asked.
void ApplyNationChange(int from, int to, bool change_id_tag, bool change_victory_hexes);
// Gives every unit record whose name equals `from` (ignoring case) the name `to`; both trimmed
// and cut to 15 characters. Returns the count renamed.
int RenameUnits(std::string_view from, std::string_view to);

// The problem listing: the title line, a rule, an empty line and one line per problem unit.
std::vector<std::string> ListProblemUnits(const UnitReport& report, std::string_view title);

// Helpers shared with the dialogs.
std::string Trim(std::string_view text);
std::string Lower(std::string_view text);
// A whole decimal number (optional sign); false when the text is not one.
bool ParseWhole(std::string_view text, long long* value);
std::string UnitNameText(const char* name);               // at most 15 characters, ends at NUL
void SetUnitNameText(char* name, std::string_view text);  // 16 bytes, NUL-terminated

}  // namespace scenutil
