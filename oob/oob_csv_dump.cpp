/*
 * Turns the tables of gOobData into CSV text, with one writer each for units, weapons and
 * formations. A writer builds its whole report in a string: the header, then for each slot from 1
 * up the common line start followed by the fields or the unused-slot filler. WriteCsvText then
 * puts the string on disk in a single atomic write. The order of the append calls is the column
 * order, so header tables and writers have to change together. The data is only read, so an OOB
 * has to be in gOobData beforehand.
 */
#include "oob/oob_csv_dump.hpp"

#include <array>

#include "oob/oob_file.hpp"
#include "oob/oob_tables.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"

namespace {

// Cells written after "XUNUSEDX" on the line of an unused slot.
constexpr int kUnusedUnitFillers = 71;
constexpr int kUnusedWeaponFillers = 16;
constexpr int kUnusedFormationFillers = 30;

// The 75 names match, in order, what WriteUnitCsvDump appends for a named slot: 3 cells of line
// start, 4 for name, nation and class, 6 numbers, the move class name, 15 numbers, 22 weapon
// cells, 14 armour, 7 ERA and 3 at the end. Too many names fail to compile, but too few leave
// empty cells at the end without an error.
constexpr std::array<std::string_view, 75> kUnitHeader = {"Nation ID",
                                                          "Nationality",
                                                          "OB Slot No",
                                                          "Name",
                                                          "Nation",
                                                          "Class ID",
                                                          "Class",
                                                          "Cost",
                                                          "Size",
                                                          "Crew",
                                                          "Speed",
                                                          "Swim Spd",
                                                          "Move Class ID",
                                                          "Move Class",
                                                          "Radio%",
                                                          "Survivability",
                                                          "Lift Cap",
                                                          "Load Cost",
                                                          "1st Month Avail",
                                                          "1st Year Avail",
                                                          "Last Month Avail",
                                                          "Last Year Avail",
                                                          "Fire Control",
                                                          "Stabiliser",
                                                          "Vision",
                                                          "Nr S/D",
                                                          "Rate of Fire",
                                                          "EW",
                                                          "Range Finder",
                                                          "Weapon 1",
                                                          "Wpn 1 Name",
                                                          "Wpn1 HE Rds",
                                                          "Wpn1 AP Rds",
                                                          "Wpn1 HEAT Rds",
                                                          "Wpn1 SABOT Rds",
                                                          "Wpn1 Sound",
                                                          "Weapon 2",
                                                          "Wpn 2 Name",
                                                          "Wpn2 HE Rds",
                                                          "Wpn2 AP Rds",
                                                          "Wpn2 Sound",
                                                          "Weapon 3",
                                                          "Wpn 3 Name",
                                                          "Wpn3 HE Rds",
                                                          "Wpn3 AP Rds",
                                                          "Wpn3 Sound",
                                                          "Weapon 4",
                                                          "Wpn 4 Name",
                                                          "Wpn4 HE Rds",
                                                          "Wpn4 AP Rds",
                                                          "Wpn4 Sound",
                                                          "Steel HF",
                                                          "Steel HS",
                                                          "Steel HR",
                                                          "Steel TF",
                                                          "Steel TS",
                                                          "Steel TR",
                                                          "Steel Top",
                                                          "HEAT HF",
                                                          "HEAT HS",
                                                          "HEAT HR",
                                                          "HEAT TF",
                                                          "HEAT TS",
                                                          "HEAT TR",
                                                          "HEAT Top",
                                                          "ERA HF",
                                                          "ERA HS",
                                                          "ERA HR",
                                                          "ERA TF",
                                                          "ERA TS",
                                                          "ERA TR",
                                                          "ERA Top",
                                                          "Unit Sound",
                                                          "Graphic (Icon) ID",
                                                          "Picture (LBM) ID"};

// A named slot fills these 16 columns with 3 cells of line start, the name and 12 numbers in the
// order of the list in WriteWeaponCsvDump.
constexpr std::array<std::string_view, 16> kWeaponHeader = {
    "Nation ID",    "Nationality", "OB Slot No", "Name",    "Weapon Class", "Weapon Size",
    "Warhead Size", "HE Pen",      "HE Kill",    "AP Pen",  "AP Kill",      "Accuracy",
    "Range",        "Sabot Range", "Sabot Pen",  "HEAT Pen"};

// A named slot fills the 35 columns with 3 cells of line start, the name, 5 cells for country,
// type and buy page, 6 for dates and modifiers, and a number and description for each of the 10
// members.
constexpr std::array<std::string_view, 35> kFormationHeader = {
    "Nation ID",    "Nationality", "OB Slot No",   "Name",          "Country",       "Form Type",
    "FT Desc",      "Buy Page",    "BP Desc",      "Avail From Mo", "Avail From Yr", "Avail To Mo",
    "Avail To Yr",  "Exp Mod",     "Mor Mod",      "Subunit 01",    "Description1",  "Subunit 02",
    "Description2", "Subunit 03",  "Description3", "Subunit 04",    "Description4",  "Subunit 05",
    "Description5", "Subunit 06",  "Description6", "Subunit 07",    "Description7",  "Subunit 08",
    "Description8", "Subunit 09",  "Description9", "Subunit 10",    "Description"};

// A bare comma would start a new cell and a bare line end a new row, and a bare quote could be
// taken as the start of quoted text. Blanks don't call for quotes.
bool NeedsQuotes(std::string_view text) {
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

// The two nation cells and the slot number that start every data line.
void AppendLineStart(std::string& out, int slot) {
  AppendCsvNumber(out, gLoadedNation);
  AppendCsvText(out, GetIniNationName(gLoadedNation));
  AppendCsvNumber(out, slot);
}

void AppendUnusedRest(std::string& out, int fillers) {
  AppendCsvText(out, "XUNUSEDX");
  for (int i = 0; i < fillers; ++i) AppendCsvText(out, "-");
}

// N is deduced from the table, so one function serves all three sizes. The last cell also gets a
// comma, which only the unit writer removes.
template <std::size_t N>
void AppendHeader(std::string& out, const std::array<std::string_view, N>& header) {
  for (std::string_view cell : header) AppendCsvText(out, cell);
}

// Name of weapon `number` of gOobData; empty for 0 and for numbers past the weapon table.
std::string_view WeaponNameOf(std::uint8_t number) {
  // A weapon number is a byte and can exceed the table, so the bound is tested before indexing.
  // The returned view points into gOobData and holds only while that name is unchanged.
  if (number == 0 || number > oob_layout::kMaxWeapon) return {};
  return gOobData.weapons[number].name;
}

// Description of a formation member: "[unit name]" for 1-999, the formation's name for
// 1000 + f, empty for 0 and for numbers above 1999 (outside what a member can name).
std::string MemberDescription(std::uint16_t member) {
  // Member 5 gives the name of unit 5 in brackets and member 1005 the name of formation 5 without
  // them, which keeps the two kinds apart in the report. A member that points to an unnamed unit
  // gives "[]", not an empty cell.
  if (member >= 1 && member <= oob_layout::kMaxUnit) {
    return "[" + gOobData.units[member].name + "]";
  }
  if (member >= 1000 && member <= 1000 + oob_layout::kMaxFormation) {
    return gOobData.formations[member - 1000].name;
  }
  return {};
}

bool WriteCsvText(const std::filesystem::path& fileName, const std::string& text) {
  files::WriteResult result = files::WriteFileAtomic(fileName, text);
  if (!result.ok) {
    msgbox::Show(msgbox::Kind::kWarning, "Warning",
                 "Unable to open csv output file " + fileName.string());
    return false;
  }
  return true;
}

}  // namespace

void AppendCsvText(std::string& out, std::string_view text) {
  if (!NeedsQuotes(text)) {
    out.append(text);
  } else {
    // The text a"b comes out as "a""b", with the outer quotes added here and below and the inner
    // one doubled in the loop.
    out.push_back('"');
    for (char c : text) {
      if (c == '"') out.push_back('"');
      out.push_back(c);
    }
    out.push_back('"');
  }
  // Empty text still appends its comma, so the cell is kept and later columns don't move.
  out.push_back(',');
}

// Byte-sized fields are widened to long long on the way in, so a value of 65 is written as 65 and
// not as a letter.
void AppendCsvNumber(std::string& out, long long value) {
  out.append(std::to_string(value));
  out.push_back(',');
}

std::string CsvDumpFileName(int nation, std::string_view kind) {
  std::string name = nation <= 9 ? "obatDUMP0" : "obatDUMP";
  name += std::to_string(nation);
  name += kind;
  name += ".csv";
  return name;
}

bool WriteOobCsvDump(int nation, const std::filesystem::path& folder) {
  // Each result goes into its own variable before the && below. Joining the calls directly with &&
  // would skip the later files after a first failure. The nation argument goes into the file names
  // only; the rows take theirs from gLoadedNation.
  bool units = WriteUnitCsvDump(files::ResolveIn(folder, CsvDumpFileName(nation, "unit")));
  bool weapons = WriteWeaponCsvDump(files::ResolveIn(folder, CsvDumpFileName(nation, "wpns")));
  bool formations =
      WriteFormationCsvDump(files::ResolveIn(folder, CsvDumpFileName(nation, "fmns")));
  return units && weapons && formations;
}

bool WriteUnitCsvDump(const std::filesystem::path& fileName) {
  std::string out;
  AppendHeader(out, kUnitHeader);
  out.pop_back();  // the header's last cell has no comma
  out += kCsvLineEnd;

  for (int slot = 1; slot <= oob_layout::kMaxUnit; ++slot) {
    const TOobUnit& u = gOobData.units[slot];
    AppendLineStart(out, slot);
    if (u.name.empty()) {
      // The 3 cells of line start, the marker and 71 fillers make 75, the width of the header.
      AppendUnusedRest(out, kUnusedUnitFillers);
      out += kCsvLineEnd;
      continue;
    }
    AppendCsvText(out, u.name);
    AppendCsvNumber(out, u.nation);
    AppendCsvNumber(out, u.classId);
    AppendCsvText(out, GetIniUnitClassName(u.classId));
    // The casts give the braced list one element type; cost is a 16-bit value among bytes, and a
    // mixed list would not compile.
    for (int v : {int{u.cost}, int{u.size}, int{u.crew}, int{u.speed}, int{u.swimSpeed},
                  int{u.moveClass}}) {
      AppendCsvNumber(out, v);
    }
    AppendCsvText(out, GetMoveClassName(u.moveClass));
    for (int v : {u.radio, u.survivability, u.liftCap, u.loadCost, u.firstMonth, u.firstYear,
                  u.lastMonth, u.lastYear, u.fireControl, u.stabiliser, u.vision,
                  u.smokeDischargers, u.rateOfFire, u.ew, u.rangeFinder}) {
      AppendCsvNumber(out, v);
    }
    for (std::size_t w = 0; w < 4; ++w) {
      AppendCsvNumber(out, u.weapons[w]);
      AppendCsvText(out, WeaponNameOf(u.weapons[w]));
      AppendCsvNumber(out, u.rounds[w][0]);
      AppendCsvNumber(out, u.rounds[w][1]);
      // The record has one HEAT and one sabot count for the whole unit, and the header puts both
      // under weapon 1. That gives weapon 1 seven cells and the other three five each, 22 in all.
      if (w == 0) {
        AppendCsvNumber(out, u.heatRounds);
        AppendCsvNumber(out, u.sabotRounds);
      }
      AppendCsvNumber(out, u.weaponSounds[w]);
    }
    // The 14 values fill the Steel columns and then the HEAT columns, each in the order HF, HS,
    // HR, TF, TS, TR, Top.
    for (const auto& kind : u.armour) {
      for (std::uint8_t v : kind) AppendCsvNumber(out, v);
    }
    for (std::uint8_t v : u.era) AppendCsvNumber(out, v);
    AppendCsvNumber(out, u.unitSound);
    AppendCsvNumber(out, u.icon);
    AppendCsvNumber(out, u.picture);
    out += kCsvLineEnd;
  }
  return WriteCsvText(fileName, out);
}

bool WriteWeaponCsvDump(const std::filesystem::path& fileName) {
  std::string out;
  AppendHeader(out, kWeaponHeader);
  out += kCsvLineEnd;

  for (int slot = 1; slot <= oob_layout::kMaxWeapon; ++slot) {
    const TOobWeapon& w = gOobData.weapons[slot];
    AppendLineStart(out, slot);
    if (w.name.empty()) {
      AppendUnusedRest(out, kUnusedWeaponFillers);
    } else {
      AppendCsvText(out, w.name);
      // Penetration and kill alternate here: HE pen, HE kill, AP pen, AP kill. The OOB file keeps
      // a pair of pen values and a pair of kill values instead, so this order follows the header
      // and not the file.
      for (int v : {w.weaponClass, w.weaponSize, w.warheadSize, w.hePen, w.heKill, w.apPen,
                    w.apKill, w.accuracy, w.range, w.sabotRange, w.sabotPen, w.heatPen}) {
        AppendCsvNumber(out, v);
      }
    }
    out += kCsvLineEnd;
  }
  return WriteCsvText(fileName, out);
}

bool WriteFormationCsvDump(const std::filesystem::path& fileName) {
  std::string out;
  AppendHeader(out, kFormationHeader);
  out += kCsvLineEnd;

  for (int slot = 1; slot <= oob_layout::kMaxFormation; ++slot) {
    const TOobFormation& f = gOobData.formations[slot];
    AppendLineStart(out, slot);
    if (f.name.empty()) {
      AppendUnusedRest(out, kUnusedFormationFillers);
    } else {
      AppendCsvText(out, f.name);
      AppendCsvNumber(out, f.country);
      AppendCsvNumber(out, f.formType);
      AppendCsvText(out, GetFormationTypeName(f.formType));
      AppendCsvNumber(out, f.buyPage);
      AppendCsvText(out, GetBuyPageName(f.buyPage));
      // The casts give the list one type, since the two modifiers are signed and the dates are
      // not. An expMod of -5 is therefore printed as -5.
      for (int v : {int{f.fromMonth}, int{f.fromYear}, int{f.toMonth}, int{f.toYear}, int{f.expMod},
                    int{f.morMod}}) {
        AppendCsvNumber(out, v);
      }
      // Unused members are written too, as 0 and an empty cell, so each named formation has its 20
      // member cells.
      for (std::uint16_t member : f.members) {
        AppendCsvNumber(out, member);
        AppendCsvText(out, MemberDescription(member));
      }
    }
    out += kCsvLineEnd;
  }
  return WriteCsvText(fileName, out);
}
