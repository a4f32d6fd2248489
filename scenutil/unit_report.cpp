/*
 * Turns the game's unit table into a grid of text cells, marks units whose OOB entry, weapons or
 * ammunition do not fit together, and writes edited cells back. Unit u sits in grid row u + 1,
 * below the titles in row 0. FillUnitReport first has the weapon marks made, then writes the cells
 * and remembers each icon as loaded. StoreUnitReportEdits compares the cells with those icons, so
 * a fill has to come before it, and it ends by saving the slot. The renaming and nation changes
 * work on the game's tables directly and leave the grid as it was.
 */
#include "scenutil/unit_report.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>

#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/save_container.hpp"
#include "game/data/unit_helpers.hpp"
#include "oob/oob_layout.hpp"
#include "scenutil/scenario_slots.hpp"

namespace scenutil {

// Title c goes to column c, so the order must match the kCol indexes. The titles ending in * are
// the columns StoreUnitReportEdits reads back; edits in the others are ignored.
const std::array<const char*, kReportColumns> kReportTitles = {
    "Unit",          "Name*",       "Player",  "OOB*",         "Nation",       "Changed?*",
    "Auxiliary?",    "id tag*",     "Icon*",   "Desert Icon*", "Winter Icon*", "Formation",
    "Form Leader? ", "Experience*", "Morale*", "Men*",         "OOB Index*",   "Problem?"};

namespace {

// Characters of a name without its closing NUL; the field itself takes one byte more.
constexpr int kNameLength = 15;

std::string Number(long long value) {
  return std::to_string(value);
}

// Works in long long so that a typed number is limited before it is narrowed to a byte: 300
// becomes 255 and not 44.
long long Clamp(long long value, long long low, long long high) {
  return std::min(std::max(value, low), high);
}

}  // namespace

// Text of nothing but white space gives an empty string. The casts to unsigned char are needed
// because isspace is undefined for negative values.
std::string Trim(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first])) != 0) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])) != 0) --last;
  return std::string(text.substr(first, last - first));
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Succeeds only if the whole trimmed text is one decimal number: " 12 " gives 12, while "12a", an
// empty cell or a number too large for long long gives false and leaves *value alone.
bool ParseWhole(std::string_view text, long long* value) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return false;
  const char* first = trimmed.data();
  const char* last = trimmed.data() + trimmed.size();
  // from_chars does not accept a leading plus sign.
  if (*first == '+') ++first;
  long long parsed = 0;
  const auto [end, error] = std::from_chars(first, last, parsed);
  if (error != std::errc() || end != last) return false;
  *value = parsed;
  return true;
}

// Stops after 15 characters even without a NUL, so a completely filled name is not read past its
// end.
std::string UnitNameText(const char* name) {
  std::size_t length = 0;
  while (length < kNameLength && name[length] != 0) ++length;
  return std::string(name, length);
}

// Clears all 16 bytes first: a shorter name leaves no remains of the old one, and a cut name still
// ends in NUL.
void SetUnitNameText(char* name, std::string_view text) {
  std::memset(name, 0, kNameLength + 1);
  std::memcpy(name, text.data(), std::min<std::size_t>(text.size(), kNameLength));
}

// FindWeaponProblems exempts these classes from its check of AP rounds.
bool IsAircraftClass(int unit_class) {
  return unit_class == 44 || unit_class == 62 || unit_class == 214 || unit_class == 215 ||
         unit_class == 223 || unit_class == 253;
}

namespace {

// Names are blank-padded or NUL-padded: either way nothing printable means empty. A missing
// file counts every name as empty, so its units are listed as problems.
bool NameEmptyIn(const std::uint8_t* image, int type) {
  if (image == nullptr || type < 0 || type >= oob_layout::kUnitEntries) return true;
  const std::uint8_t* name = image + oob_layout::kUnitName + type * oob_layout::kNameSize;
  for (std::size_t i = 0; i < oob_layout::kNameSize && name[i] != 0; ++i)
    if (name[i] != ' ') return false;
  return true;
}

}  // namespace

// The type is checked before the OOB file is asked for. FillUnitReport keeps its own table of
// empty names instead of calling this for every unit.
bool IsOobSlotNameEmpty(int nation, int type) {
  if (type < 0 || type >= oob_layout::kUnitEntries) return true;
  return NameEmptyIn(LoadOobFile(nation), type);
}

// Clears the unit rows too, so it belongs before a fill. The fill only ever sets problem_found,
// which makes this the place where it is reset.
void SetUnitReportHeaders(UnitReport& report) {
  for (std::string& cell : report.cells) cell.clear();
  for (int c = 0; c < kReportColumns; ++c) report.At(0, c) = kReportTitles[c];
  report.problem_found = false;
}

// Leaves the weapon's cache index in weapon_problem, or -1 for no problem, and a flag for each
// kind of round in ammo_problem. Both are reset first, so units out of play carry no marks.
void FindWeaponProblems(UnitReport& report) {
  for (auto& unit : report.weapon_problem) std::fill(std::begin(unit), std::end(unit), -1);
  std::memset(report.ammo_problem, 0, sizeof report.ammo_problem);
  for (int u = 0; u < kMaxUnits; ++u) {
    const UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0) continue;
    for (int j = 0; j < 4; ++j) {
      const int w = unit.WeaponCacheIndex[j];
      // Index 0 and indexes outside the cache are skipped; a slot marked below thus holds at least
      // 1 and cannot be confused with -1.
      if (w <= 0 || w >= kWeaponCacheSize) continue;
      const WeaponCacheRec& weapon = gWeaponCache[w];
      const int he = unit.Ammo[j][kAmmoHe];
      const int ap = unit.Ammo[j][kAmmoAp];
      const int sabot = unit.Ammo[j][kAmmoSabot];
      const int heat = unit.Ammo[j][kAmmoHeat];
      const int rounds = he + ap + sabot + heat;
      const bool named = weapon.Name[0] != 0;
      // A name and rounds must go together: an unnamed weapon with 10 HE rounds is marked, and so
      // is a named one with no rounds; an unnamed one without rounds is not.
      if ((!named && rounds > 0) || (named && rounds == 0)) report.weapon_problem[u][j] = w;
      // AP rounds need AP penetration. A value of 222 counts only if the weapon has HEAT
      // penetration as well: 222 with HEAT 0 is marked, 222 with HEAT 90 is not.
      if (ap > 0 && !IsAircraftClass(unit.UnitClass) &&
          (weapon.ApPen == 0 || (weapon.ApPen == 222 && weapon.HeatPen == 0)))
        report.ammo_problem[u][j][kAmmoAp] = 1;
      // Sabot and HEAT rounds are checked in the first weapon slot only, AP and HE in all four.
      if (j == 0 && sabot > 0 && weapon.SabotPen == 0) report.ammo_problem[u][j][kAmmoSabot] = 1;
      if (j == 0 && heat > 0 && weapon.HeatPen == 0) report.ammo_problem[u][j][kAmmoHeat] = 1;
      if (he > 0 && weapon.HeKill == 0) report.ammo_problem[u][j][kAmmoHe] = 1;
    }
  }
}

void FillUnitReport(UnitReport& report) {
  std::fill(std::begin(report.loaded_icon), std::end(report.loaded_icon), 0);
  std::fill(std::begin(report.loaded_desert_icon), std::end(report.loaded_desert_icon), 0);
  std::fill(std::begin(report.loaded_winter_icon), std::end(report.loaded_winter_icon), 0);
  FindWeaponProblems(report);
  std::array<std::vector<std::uint8_t>, 256> empty_names;
  for (int u = 0; u < kMaxUnits; ++u) {
    const int row = u + 1;
    for (int c = 0; c < kReportColumns; ++c) report.At(row, c).clear();
    report.At(row, kColUnit) = Number(u);
    UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0) {
      report.At(row, kColName) = " - INACTIVE - ";
      continue;
    }
    report.At(row, kColName) = UnitNameText(unit.Name);
    report.At(row, kColPlayer) = Number(unit.Side);
    report.At(row, kColOob) = Number(unit.Nation);
    // Changes the game's table, not just the report. The OOB cell was written before this, so a
    // nation of 120 still shows "120" there while the unit now holds 0; storing that cell gives 0
    // again.
    if (unit.Nation > 99) unit.Nation = 0;
    report.At(row, kColNation) = NationShortName(unit.Nation);
    report.At(row, kColChanged) = unit.Changed != 0 ? "Yes" : "No";
    report.At(row, kColAuxiliary) = unit.AuxStatus != 0 ? "Yes" : "No";
    report.At(row, kColIdTag) = Number(unit.FlagNation);
    // Read as unsigned so that a stored -1 shows as 65535; StoreUnitReportEdits converts back the
    // same way.
    const auto icon = static_cast<std::uint16_t>(unit.Icon);
    const auto desert = static_cast<std::uint16_t>(unit.DesertIcon);
    const auto winter = static_cast<std::uint16_t>(unit.WinterIcon);
    report.At(row, kColIcon) = Number(icon);
    report.At(row, kColDesertIcon) = Number(desert);
    report.At(row, kColWinterIcon) = Number(winter);
    report.loaded_icon[u] = icon;
    report.loaded_desert_icon[u] = desert;
    report.loaded_winter_icon[u] = winter;
    const int formation = unit.FormationIndex;
    const std::string letters = FormatFormationLetters(formation);
    report.At(row, kColFormation) = Number(static_cast<std::uint16_t>(formation)) + " - " +
                                    letters + " [" + letters + Number(unit.FormationPlace) + "]";
    // The range test must come first, as the formation number indexes gForm.
    const bool commands = formation >= 0 && formation < kMaxForms && gForm[formation].FirstHq == u;
    report.At(row, kColFormLeader) =
        commands ? "Yes [" + Number(formation) + " - " + letters + "]" : std::string("No");
    report.At(row, kColExperience) = Number(unit.Experience);
    report.At(row, kColMorale) = Number(unit.Morale);
    report.At(row, kColMen) = Number(unit.Men);
    report.At(row, kColOobIndex) = Number(unit.OobType);
    std::string problem = "No";
    // Each nation's OOB is read once per fill, not once per unit: units of two nations that
    // alternate would otherwise read the two files in turn for every unit.
    std::vector<std::uint8_t>& empty = empty_names[unit.Nation];
    // An empty vector means this nation has not been read yet; afterwards it holds one flag per
    // OOB entry, even if the file was missing.
    if (empty.empty()) {
      empty.resize(oob_layout::kUnitEntries);
      const std::uint8_t* image = LoadOobFile(unit.Nation);
      for (int type = 0; type < oob_layout::kUnitEntries; ++type)
        empty[type] = NameEmptyIn(image, type) ? 1 : 0;
    }
    if (unit.OobType >= oob_layout::kUnitEntries || empty[unit.OobType] != 0) {
      problem = "Yes";
      report.problem_found = true;
    }
    bool weapon_mark = false;
    bool ammo_mark = false;
    for (int j = 0; j < 4; ++j) {
      if (report.weapon_problem[u][j] >= 0) weapon_mark = true;
      for (int k = 0; k < 4; ++k)
        if (report.ammo_problem[u][j][k] != 0) ammo_mark = true;
    }
    if (weapon_mark || ammo_mark) report.problem_found = true;
    // These texts replace a plain "Yes" from the OOB check. Each must keep the word "Yes", which
    // ListProblemUnits looks for.
    if (weapon_mark && ammo_mark) {
      problem = "Yes - Wpn + Ammo";
    } else if (ammo_mark) {
      problem = "Yes - Ammo ";
    } else if (weapon_mark) {
      problem = "Yes - Wpn ";
    }
    report.At(row, kColProblem) = problem;
  }
}

// Rewrites just these two columns, so unsaved edits in the other cells survive.
void RefreshRatingColumns(UnitReport& report) {
  for (int u = 0; u < kMaxUnits; ++u) {
    const bool in_play = gUnit[u].InPlay != 0;
    report.At(u + 1, kColExperience) = in_play ? Number(gUnit[u].Experience) : std::string();
    report.At(u + 1, kColMorale) = in_play ? Number(gUnit[u].Morale) : std::string();
  }
}

// *row is a unit number, not a grid row. The search runs from the next unit to the end, then from
// 0 up to the start, which is not tried itself. *row moves along, so after a miss it holds the
// last unit tried; an empty text leaves it unchanged.
bool FindUnitName(const UnitReport& report, std::string_view text, int* row) {
  const std::string needle = Lower(Trim(text));
  if (needle.empty()) return false;
  const int start = *row;
  auto hit = [&](int u) {
    return Lower(report.At(u + 1, kColName)).find(needle) != std::string::npos;
  };
  for (int i = start + 1; i < kMaxUnits; ++i) {
    *row = i;
    if (hit(i)) return true;
  }
  for (int j = 0; j < start; ++j) {
    *row = j;
    if (hit(j)) return true;
  }
  return false;
}

// A cell that does not parse as a number leaves its field as it is. The slot is checked before
// anything changes, but the edits stay in memory even when the save fails.
bool StoreUnitReportEdits(UnitReport& report, int slot) {
  if (slot < 0 || slot >= 1000) return false;
  gScenario.ScenarioBattle = 1;
  for (int u = 0; u < kMaxUnits; ++u) {
    UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0) continue;
    const int row = u + 1;
    long long value = 0;
    auto number = [&](int column) { return ParseWhole(report.At(row, column), &value); };
    SetUnitNameText(unit.Name, report.At(row, kColName));
    if (number(kColOob)) {
      const long long nation = Clamp(value, 0, 255);
      // Nations from 100 up become 0: a typed 300 is limited to 255 and then stored as 0.
      unit.Nation = static_cast<std::uint8_t>(nation >= 100 ? 0 : nation);
    }
    if (number(kColIdTag)) unit.FlagNation = static_cast<std::uint8_t>(Clamp(value, 0, 100));
    bool icon_changed = false;
    // The icon fields are unaligned in the packed record: they are read and written by value.
    auto store_icon = [&](int column, std::uint16_t loaded) -> std::optional<std::int16_t> {
      if (!number(column)) return std::nullopt;
      const auto icon = static_cast<std::uint16_t>(value);
      // Compared with the icon remembered by the fill; any difference marks the unit as changed.
      if (icon != loaded) {
        unit.Changed = 1;
        icon_changed = true;
      }
      return static_cast<std::int16_t>(icon);
    };
    if (auto icon = store_icon(kColIcon, report.loaded_icon[u])) unit.Icon = *icon;
    if (auto icon = store_icon(kColDesertIcon, report.loaded_desert_icon[u]))
      unit.DesertIcon = *icon;
    if (auto icon = store_icon(kColWinterIcon, report.loaded_winter_icon[u]))
      unit.WinterIcon = *icon;
    if (number(kColMorale)) unit.Morale = static_cast<std::uint8_t>(Clamp(value, 0, 255));
    if (number(kColExperience)) unit.Experience = static_cast<std::uint8_t>(Clamp(value, 0, 255));
    if (number(kColMen)) unit.Men = static_cast<std::uint8_t>(Clamp(value, 0, 255));
    if (number(kColOobIndex)) unit.OobType = static_cast<std::uint16_t>(value);
    // After an icon edit the "Changed?" cell is not read, since it may still say "No" from the
    // fill and would undo the mark just set. Otherwise any "y" in it means yes, and an empty cell
    // keeps the old value.
    if (!icon_changed) {
      const std::string changed = Lower(report.At(row, kColChanged));
      if (!changed.empty()) unit.Changed = changed.find('y') != std::string::npos ? 1 : 0;
    }
    // Shows what was really stored: the index is cut to 16 bits, so 70000 comes back as 4464, and
    // an unreadable cell gets the unit's old index again.
    report.At(row, kColOobIndex) = Number(unit.OobType);
  }
  return SaveScenarioSlot(slot);
}

void ApplyNationChange(int from, int to, bool change_id_tag, bool change_victory_hexes) {
  const auto target = static_cast<std::uint8_t>(Clamp(to, 0, 255));
  for (UnitRec& unit : gUnit) {
    if (unit.InPlay == 0 || unit.Nation != from) continue;
    unit.Nation = target;
    if (change_id_tag) unit.FlagNation = target;
  }
  // The switch covers the nations of the sides as well as the owners of the objectives.
  if (!change_victory_hexes) return;
  for (std::uint8_t& nation : gScenario.SideNation)
    if (nation == from) nation = target;
  for (std::uint8_t& owner : gScenario.ObjectiveOwner)
    if (owner == from) owner = target;
}

int RenameUnits(std::string_view from, std::string_view to) {
  // Cut to 15 characters like the stored names, as a longer text could not equal any of them. The
  // whole name must match, ignoring case, and units out of play are renamed and counted too.
  const std::string needle = Lower(Trim(from).substr(0, kNameLength));
  const std::string name = Trim(to).substr(0, kNameLength);
  int count = 0;
  for (UnitRec& unit : gUnit) {
    if (Lower(UnitNameText(unit.Name)) != needle) continue;
    SetUnitNameText(unit.Name, name);
    ++count;
  }
  return count;
}

// Reads the cells and marks of the last fill, not the game's tables. The first three lines are the
// heading, so a result of just three lines means no problem units.
std::vector<std::string> ListProblemUnits(const UnitReport& report, std::string_view title) {
  static const char* const kAmmoText[4] = {" bad HE Ammo>", " bad AP Ammo>", " bad Sabot Ammo>",
                                           " bad HEAT Ammo>"};
  std::vector<std::string> lines = {std::string(title), "===========================", ""};
  for (int u = 0; u < kMaxUnits; ++u) {
    const int row = u + 1;
    if (Lower(report.At(row, kColProblem)).find("yes") == std::string::npos) continue;
    char number[8];
    std::snprintf(number, sizeof number, "%3.3d", u);
    std::string line = std::string(number) + " - " + report.At(row, kColName) + " - OOB " +
                       report.At(row, kColOob) + " " + report.At(row, kColNation) + " " +
                       " (OOB Index " + report.At(row, kColOobIndex) + ")";
    for (int s = 0; s < 4; ++s)
      if (report.weapon_problem[u][s] >= 0)
        line +=
            " [Weapon slot " + Number(s + 1) + " = " + Number(report.weapon_problem[u][s]) + "]";
    for (int s = 0; s < 4; ++s)
      for (int k = 0; k < 4; ++k)
        if (report.ammo_problem[u][s][k] != 0) line += " <Slot " + Number(s + 1) + kAmmoText[k];
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace scenutil
