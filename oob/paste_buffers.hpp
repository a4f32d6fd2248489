// The unit editor's transfer buffers and the CSV files through which a buffer is saved and read
// back (to keep entries between runs, or to prepare them in a spreadsheet).
//
// A file is a title line ("UNIT PASTE BUFFER FROM " + gOobFolder + "\Obat07 - <nation name>,"), a
// header line, and one line per slot 1 to 999: the slot number, the name, then the carried fields,
// or "XUNUSEDX" followed by "X" cells for an unused slot. Every cell is followed by a comma; lines
// end in "\r\n" (kCsvLineEnd), and the import accepts "\n" as well.
//
// Names (and the title) holding a comma, a double quote or a line end are written as quoted cells
// with inner quotes doubled, and ReadCsvCell reads them back, so such a name survives the round
// trip; other names are written bare.
//
// The import clamps every carried number to its field's range (as the editor's own entry does:
// "300" in a byte field gives 255, never 44). It reads one slot line whole before it changes the
// slot, so a slot is either taken over completely or left as it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "oob/oob_file.hpp"

// Source nation of a slot filled by nobody.
inline constexpr std::int32_t kNoSourceNation = 100;
// Source nation the import gives every slot it fills.
inline constexpr std::int32_t kImportedSourceNation = 99;

// Slots 1 to 999 of each buffer (index 0 unused).
inline constexpr int kXferSlots = 999;

struct TXferUnit : TOobUnit {
  std::int32_t sourceNation = kNoSourceNation;  // nation of the OOB the entry was copied from
  bool used = false;
};

struct TXferWeapon : TOobWeapon {
  std::int32_t sourceNation = kNoSourceNation;
  bool used = false;
};

struct TXferFormation : TOobFormation {
  std::int32_t sourceNation = kNoSourceNation;
  bool used = false;
};

// The buffers live for the whole run of the editor and survive loading other OOBs. The weapon
// buffer has 999 slots too, although an OOB has only 249 weapons.
extern std::array<TXferUnit, kXferSlots + 1> gXferUnits;
extern std::array<TXferWeapon, kXferSlots + 1> gXferWeapons;
extern std::array<TXferFormation, kXferSlots + 1> gXferFormations;

// Clears the used flag and sets the source nation to 100 (none) in slots 1 to 999 of each buffer.
// The other fields keep what they held.
void InitPasteBuffers();

// Outcome of an export or import.
enum class PasteCsvResult {
  kOk,
  kCannotOpen,  // the file could not be read or written ("Unable to open csv output file ...")
  kWrongKind,   // the first cell does not name the kind; the buffer is unchanged
  kBadNumber,   // a carried cell was not an integer; the slots before it were taken over
  kTruncated,   // the file ended before slot 999's line was complete; the slots before were
                // taken over, the rest are unchanged
};

// Write the title line, the header and the 999 slot lines of a buffer to `fileName` (an atomic
// write: a failure keeps the previous file and shows "Unable to open csv output file " + name).
PasteCsvResult ExportUnitPasteCsv(const std::filesystem::path& fileName);
PasteCsvResult ExportWeaponPasteCsv(const std::filesystem::path& fileName);
PasteCsvResult ExportFormationPasteCsv(const std::filesystem::path& fileName);

// Read such a file into a buffer. The file is accepted when its first cell contains "PASTE" and
// the kind word ("UNIT", "WEAPON", "FORMATION"), or "DUMP" and the kind word; otherwise a warning
// "<file> appears NOT to be a valid WinQor .csv file! " and nothing changes. The n-th slot line
// fills slot n: a line named "XUNUSEDX" leaves its slot as it was; any other line sets the used
// flag, source nation 99, the name (at most 15 characters) and the carried fields, clamped to
// their ranges; fields the file does not carry keep what the slot held. A carried cell that is
// not an integer stops the import with "'<cell>' is not a valid integer value" (that slot and the
// later ones unchanged). A file that ends early stops the import with a warning naming the slot.
PasteCsvResult ImportUnitPasteCsv(const std::filesystem::path& fileName);
PasteCsvResult ImportWeaponPasteCsv(const std::filesystem::path& fileName);
PasteCsvResult ImportFormationPasteCsv(const std::filesystem::path& fileName);

// A read position in the text of a CSV file.
struct CsvCursor {
  std::string_view text;
  std::size_t pos = 0;
  bool AtEnd() const { return pos >= text.size(); }
};

// Reads the next cell: the characters up to the next comma, which is consumed and not returned.
// Line ends are ordinary characters. A cell that starts with a double quote is quoted: up to the
// closing quote commas and line ends belong to the cell and "" stands for one quote; characters
// between the closing quote and the comma are kept as they are. Returns nothing when the text
// ends before the cell's comma (the cursor is then at the end).
std::optional<std::string> ReadCsvCell(CsvCursor& cursor);

// Moves past the next line feed (or to the end of the text).
void SkipCsvLine(CsvCursor& cursor);
