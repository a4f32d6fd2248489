// The database checks: consistency reports over the loaded OOB (gOobData) as it stands in
// memory. Each report is returned as its lines; only ClearUnusedWeapons changes the OOB.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

using ReportLines = std::vector<std::string>;
// Shows progress text in the status bar and lets the window answer its messages.
using ReportProgress = std::function<void(const std::string& status)>;

bool IsX3Unit(int unit);
bool IsTemplateUnit(int unit);

// List rows.
ReportLines UnitClassRows();     // classes 0..255: "%02d - name"
ReportLines TemplateUnitRows();  // units 1..999
ReportLines PlatoonRows();       // formations 1..999
ReportLines CompanyRows();       // formations 1..999
ReportLines WeaponRows();        // weapons 1..249
ReportLines WeaponClassRows();   // weapon classes 1..27

// Formation checks.
ReportLines UnitClassReport(int unitClass);
ReportLines BrokenLinksReport(const std::string& startedAt);
ReportLines TemplateUnitReport(int unit);  // empty for a nameless unit
ReportLines PlatoonReport(int formation);
ReportLines CompanyReport(int formation);
ReportLines X3DatesReport();
ReportLines FormationDateCheck(const ReportProgress& progress = {});
ReportLines PlatoonInPlatoonCheck(const ReportProgress& progress = {});

// Unit checks.
ReportLines FindUnitsOfClass(int unitClass);
ReportLines ForeignUnitsReport();
ReportLines OrphanClassesReport(const ReportProgress& progress = {});
ReportLines BadAmmoReport();

// Weapon checks.
ReportLines WeaponUsersReport(int weapon);
ReportLines WeaponsOfClassReport(int weaponClass);
ReportLines UnusedWeaponsReport(const ReportProgress& progress = {});
// After "Delete ALL Unused Weapons?" answered Yes: weapon 198 rewritten as the bomb, every
// unused weapon emptied. Nothing (no lines, no change) when the answer is No.
ReportLines ClearUnusedWeapons();

// The record number at the start of a report line (its first three characters), for the jumps
// from the report to the record; nothing for line 0 and lines that do not start with a number.
std::optional<int> ReportLineNumber(const ReportLines& lines, int line);

// FindNextListMatch: the row the find buttons of the window select; `selected` -1 for none.
int FindNextListMatch(const ReportLines& rows, int selected, const std::string& text);

// The scratchpad printed: one printed line per line of the text ("\n" or "\r\n" end a line; a
// line break at the very end adds no empty line).
ReportLines ScratchpadPrintLines(const std::string& text);
// The printer font button's caption: "Printer Font " + name + " " + size + " pt", then " Bold"
// and " Italic" for those styles.
std::string PrinterFontCaption(const std::string& name, int points, bool bold, bool italic);
