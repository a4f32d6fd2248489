// The OOB CSV dump: the loaded OOB (gOobData) written as three comma-separated reports, one for
// unit types, one for weapons and one for formations, for reading in a spreadsheet.
//
// Every line starts with gLoadedNation and its name, then the slot number, then the slot's fields
// or, for a slot whose name is empty, "XUNUSEDX" and a fixed number of "-" cells. Every cell is
// followed by a comma (the unit header's last cell excepted). Lines end in "\r\n": the files are
// read by spreadsheets and the data comes from Windows; the paste-buffer files use the same.
//
// Text cells (names, code texts) are written bare unless they hold a comma, a double quote or a
// line end; then they are quoted, with inner quotes doubled ("a,b" -> "\"a,b\""), so a name with a
// comma no longer shifts the cells of its line. Numbers are written in decimal as stored; nothing
// is clamped or trimmed on the way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Line end of every CSV file the OOB library writes.
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// Appends `text` as one cell and its comma: bare, or quoted when it holds a comma, a double quote,
// a carriage return or a line feed.
void AppendCsvText(std::string& out, std::string_view text);
// Appends a decimal number and its comma.
void AppendCsvNumber(std::string& out, long long value);

// The dump files of a nation: "obatDUMP07unit.csv", "obatDUMP42wpns.csv", "obatDUMP07fmns.csv"
// (two digits below 10; `kind` is "unit", "wpns" or "fmns").
std::string CsvDumpFileName(int nation, std::string_view kind);

// Writes the three dump files of gOobData into the host folder `folder`, named after `nation`, in
// the order unit, weapon, formation. A file that cannot be written is reported with a warning box
// "Unable to open csv output file " + its path and skipped; the others are still written.
// Returns true when all three were written.
bool WriteOobCsvDump(int nation, const std::filesystem::path& folder);

// Each writes its file whole (header line and one line per slot: 1000, 250 and 1000 lines) through
// an atomic write. On failure: the warning box above, the previous file (if any) is kept, and the
// result is false.
bool WriteUnitCsvDump(const std::filesystem::path& fileName);
bool WriteWeaponCsvDump(const std::filesystem::path& fileName);
bool WriteFormationCsvDump(const std::filesystem::path& fileName);
