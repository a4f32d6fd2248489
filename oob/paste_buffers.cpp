/*
 * Keeps three global transfer buffers and turns each into CSV text and back. One export template
 * and one import template serve the three record types: a PasteKind supplies the words, header and
 * buffer, and a visitor walks the record's fields with their ranges in cell order. Export builds
 * the text in memory and hands it to an atomic write. Import loads the file, checks its title
 * cell, then moves one CsvCursor through the lines, filling a staged copy of a slot and committing
 * it once the line has parsed.
 */
#include "oob/paste_buffers.hpp"

#include <algorithm>
#include <charconv>
#include <type_traits>

#include "oob/oob_csv_dump.hpp"
#include "oob/oob_tables.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"

std::array<TXferUnit, kXferSlots + 1> gXferUnits{};
std::array<TXferWeapon, kXferSlots + 1> gXferWeapons{};
std::array<TXferFormation, kXferSlots + 1> gXferFormations{};

namespace {

// A paste file of 999 slots is well under 1 MiB; anything far larger is not one.
constexpr std::size_t kMaxPasteFileBytes = 16u << 20;

// The import compares the whole name cell with this, case included, so "xunusedx" would be taken
// as an ordinary name.
constexpr std::string_view kUnusedName = "XUNUSEDX";

// Ranges of the carried fields: the unit editor's entry ranges within what the field can hold.
constexpr int kByteMax = 255;
constexpr int kWeaponNumberMax = oob_layout::kMaxWeapon;  // 249
constexpr int kYearMax = 125;
constexpr int kCostMax = 999;
constexpr int kPictureMax = 65535;  // icons and pictures: 0-99999 in the editor, 16 bits here
constexpr int kMemberMax = 1999;

// Slot, name and the 58 cells of ForEachCarriedUnitField. The import skips the header line unread,
// so nothing checks these titles against the field walk: a column added or moved there must be
// changed here by hand.
constexpr std::array<std::string_view, 60> kUnitHeader = {"Slot No",
                                                          "Name",
                                                          "Nationality",
                                                          "Class",
                                                          "Cost",
                                                          "Size",
                                                          "Crew",
                                                          "Speed",
                                                          "Swim Speed",
                                                          "Movement Class",
                                                          "Radio%",
                                                          "Survivability",
                                                          "Lift Capacity",
                                                          "Load Cost",
                                                          "1st Year Avail",
                                                          "Last Year Avail",
                                                          "Fire Control",
                                                          "Stabiliser",
                                                          "Vision",
                                                          "No of SD",
                                                          "Rate of Fire",
                                                          "EW Factor",
                                                          "Range Finder",
                                                          "Weapon 1",
                                                          "Wpn1 HE Rds",
                                                          "Wpn1 AP Rds",
                                                          "Wpn1 HEAT Rds",
                                                          "Wpn1 SABOT Rds",
                                                          "Weapon 2",
                                                          "Wpn2 HE Rds",
                                                          "Wpn2 AP Rds",
                                                          "Weapon 3",
                                                          "Wpn3 HE Rds",
                                                          "Wpn3 AP Rds",
                                                          "Weapon 4",
                                                          "Wpn4 HE Rds",
                                                          "Wpn4 AP Rds",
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
                                                          "Graphic (Icon) ID",
                                                          "Picture (LBM) ID"};

// Slot, name and the 12 fields of ForEachCarriedWeaponField, in the same order.
constexpr std::array<std::string_view, 14> kWeaponHeader = {
    "Slot No", "Name",    "Weapon Class", "Weapon Size", "Warhead Size", "HE Pen",    "HE Kill",
    "AP Pen",  "AP Kill", "Accuracy",     "Range",       "Sabot Range",  "Sabot Pen", "HEAT Pen"};

constexpr std::array<std::string_view, 27> kFormationHeader = {
    "Slot No",  "Name",       "Country",  "Form Type",  "Category", "Avail From",
    "To",       "Subunit 01", "Count 01", "Subunit 02", "Count 02", "Subunit 03",
    "Count 03", "Subunit 04", "Count 04", "Subunit 05", "Count 05", "Subunit 06",
    "Count 06", "Subunit 07", "Count 07", "Subunit 08", "Count 08", "Subunit 09",
    "Count 09", "Subunit 10", "Count 10"};

// Calls f(field, minimum, maximum) for every field a file carries, in the order of the file's
// cells. Export and import both walk these lists, so they cannot disagree on the order.
template <class Unit, class F>
void ForEachCarriedUnitField(Unit& u, F&& f) {
  // Unit is deduced as const when exporting and as mutable when importing, so the same list serves
  // for reading and for writing fields.
  f(u.nation, 0, kByteMax);
  f(u.classId, 0, kByteMax);
  f(u.cost, 0, kCostMax);
  f(u.size, 0, kByteMax);
  f(u.crew, 0, kByteMax);
  f(u.speed, 0, kByteMax);
  f(u.swimSpeed, 0, kByteMax);
  f(u.moveClass, 0, kByteMax);
  f(u.radio, 0, kByteMax);
  f(u.survivability, 0, kByteMax);
  f(u.liftCap, 0, kByteMax);
  f(u.loadCost, 0, kByteMax);
  f(u.firstYear, 0, kYearMax);
  f(u.lastYear, 0, kYearMax);
  f(u.fireControl, 0, kByteMax);
  f(u.stabiliser, 0, kByteMax);
  f(u.vision, 0, kByteMax);
  f(u.smokeDischargers, 0, kByteMax);
  f(u.rateOfFire, 0, kByteMax);
  f(u.ew, 0, kByteMax);
  f(u.rangeFinder, 0, kByteMax);
  // The first weapon takes five cells and the other three take three each, 14 in all, because the
  // HEAT and sabot rounds exist once per unit and follow weapon 1.
  for (std::size_t w = 0; w < 4; ++w) {
    f(u.weapons[w], 0, kWeaponNumberMax);
    f(u.rounds[w][0], 0, kByteMax);
    f(u.rounds[w][1], 0, kByteMax);
    if (w == 0) {
      f(u.heatRounds, 0, kByteMax);
      f(u.sabotRounds, 0, kByteMax);
    }
  }
  for (auto& kind : u.armour) {
    for (auto& value : kind) f(value, 0, kByteMax);
  }
  for (auto& value : u.era) f(value, 0, kByteMax);
  f(u.icon, 0, kPictureMax);
  f(u.picture, 0, kPictureMax);
}

template <class Weapon, class F>
void ForEachCarriedWeaponField(Weapon& w, F&& f) {
  // The braced list of pointers compiles only while these fields all have one type. A field of
  // another type needs its own call, placed so that the cell order still matches kWeaponHeader.
  for (auto* field : {&w.weaponClass, &w.weaponSize, &w.warheadSize, &w.hePen, &w.heKill, &w.apPen,
                      &w.apKill, &w.accuracy, &w.range, &w.sabotRange, &w.sabotPen, &w.heatPen}) {
    f(*field, 0, kByteMax);
  }
}

template <class Formation, class F>
void ForEachCarriedFormationField(Formation& fm, F&& f) {
  f(fm.country, 0, kByteMax);
  f(fm.formType, 0, kByteMax);
  f(fm.buyPage, 0, kByteMax);
  f(fm.fromYear, 0, kYearMax);
  f(fm.toYear, 0, kYearMax);
  // The header names these cells as alternating subunit and count, but the walk treats them alike,
  // so a count is also limited to 1999 and not to a byte.
  for (auto& member : fm.members) f(member, 0, kMemberMax);
}

// What differs between the three kinds of file.
template <class Record, std::size_t HeaderCells>
struct PasteKind {
  std::string_view word;   // "UNIT", "WEAPON", "FORMATION"
  std::string_view title;  // start of the title line
  // A reference, so the array named here must outlive the kind; the ones used below are namespace
  // constants.
  const std::array<std::string_view, HeaderCells>& header;
  // The count has no effect on reading back, since the import skips the rest of an unused line.
  int unusedFillers;  // "X" cells after "XUNUSEDX"
  // The reference is to a mutable array, which lets the import write slots through a const
  // PasteKind.
  std::array<Record, kXferSlots + 1>& buffer;
};

// Both directions share this message, and the import also shows it for a file above
// kMaxPasteFileBytes, since every failed read ends here.
void ShowCannotOpen(const std::filesystem::path& fileName) {
  msgbox::Show(msgbox::Kind::kWarning, "Warning",
               "Unable to open csv output file " + fileName.string());
}

// The title passed in holds the kind word and "PASTE", the two things NamesKind looks for; a title
// without them would make the import refuse the program's own exports.
std::string TitleCell(std::string_view title) {
  std::string cell(title);
  cell += gOobFolder;
  cell += "\\Obat";
  // Pads to two digits: nation 7 gives "Obat07" and nation 12 gives "Obat12".
  if (gLoadedNation < 10) cell += '0';
  cell += std::to_string(gLoadedNation);
  cell += " - ";
  cell += GetIniNationName(gLoadedNation);
  return cell;
}

template <class Record, std::size_t HeaderCells, class Visit>
PasteCsvResult ExportPasteCsv(const std::filesystem::path& fileName,
                              const PasteKind<Record, HeaderCells>& kind, Visit visit) {
  std::string out;
  AppendCsvText(out, TitleCell(kind.title));
  out += kCsvLineEnd;
  for (std::string_view cell : kind.header) AppendCsvText(out, cell);
  out += kCsvLineEnd;

  // Unused slots get a line too, because the import knows a slot only by the position of its line.
  for (int slot = 1; slot <= kXferSlots; ++slot) {
    const Record& record = kind.buffer[slot];
    AppendCsvNumber(out, slot);
    if (record.used) {
      AppendCsvText(out, record.name);
      // The ranges are ignored here: a value outside its range is written as held and is clamped
      // only when the file is read back.
      visit(record, [&out](auto value, int, int) { AppendCsvNumber(out, value); });
    } else {
      AppendCsvText(out, kUnusedName);
      for (int i = 0; i < kind.unusedFillers; ++i) AppendCsvText(out, "X");
    }
    out += kCsvLineEnd;
  }

  if (!files::WriteFileAtomic(fileName, out).ok) {
    ShowCannotOpen(fileName);
    return PasteCsvResult::kCannotOpen;
  }
  return PasteCsvResult::kOk;
}

// A whole decimal integer, optionally signed and surrounded by blanks, within 32 bits.
std::optional<std::int32_t> ParseCsvInteger(std::string_view cell) {
  // Only spaces and tabs count as blanks. A carriage return or line feed stays in the cell and
  // makes it invalid, which the import relies on to notice a line with too few cells.
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!cell.empty() && blank(cell.front())) cell.remove_prefix(1);
  while (!cell.empty() && blank(cell.back())) cell.remove_suffix(1);
  // from_chars takes a minus sign but no plus sign, so the plus is removed first. The digit check
  // after it stops "+-5" from being read as -5.
  if (!cell.empty() && cell.front() == '+') {
    cell.remove_prefix(1);
    if (cell.empty() || cell.front() < '0' || cell.front() > '9') return std::nullopt;
  }
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // An empty cell or a value beyond 32 bits sets the error; "12a" and "1.5" parse in part and are
  // caught by the end check.
  if (error != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
  return value;
}

// `slot` is the first slot not taken over. With slot 5 the text ends in "slots 5 to 999 were left
// unchanged."
PasteCsvResult ReportTruncated(const std::filesystem::path& fileName, int slot, bool midLine) {
  std::string text = fileName.string() + (midLine ? " ends in the middle of the line of slot "
                                                  : " ends before the line of slot ");
  text += std::to_string(slot);
  text += ": slots " + std::to_string(slot) + " to " + std::to_string(kXferSlots) +
          " were left unchanged.";
  msgbox::Show(msgbox::Kind::kWarning, "Warning", text);
  return PasteCsvResult::kTruncated;
}

// Both words may stand anywhere in the cell and must be in capitals.
bool NamesKind(std::string_view firstCell, std::string_view word) {
  if (firstCell.find(word) == std::string_view::npos) return false;
  return firstCell.find("PASTE") != std::string_view::npos ||
         firstCell.find("DUMP") != std::string_view::npos;
}

template <class Record, std::size_t HeaderCells, class Visit>
PasteCsvResult ImportPasteCsv(const std::filesystem::path& fileName,
                              const PasteKind<Record, HeaderCells>& kind, Visit visit) {
  files::ReadResult file = files::ReadWholeFile(fileName, kMaxPasteFileBytes);
  if (!file.ok()) {
    ShowCannotOpen(fileName);
    return PasteCsvResult::kCannotOpen;
  }
  // The cursor only views the bytes, so `file` must stay alive and unchanged until the loop is
  // done.
  CsvCursor cursor{
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size())};

  std::optional<std::string> firstCell = ReadCsvCell(cursor);
  // An empty file, or one without a comma, yields no first cell and is reported as the wrong kind,
  // not as truncated.
  if (!firstCell || !NamesKind(*firstCell, kind.word)) {
    msgbox::Show(msgbox::Kind::kWarning, "Warning",
                 fileName.string() + " appears NOT to be a valid WinQor .csv file! ");
    return PasteCsvResult::kWrongKind;
  }
  // ReadCsvCell has already consumed the title cell whole, so a line feed inside its quotes is not
  // mistaken for the end of this line.
  SkipCsvLine(cursor);  // the rest of the title line
  SkipCsvLine(cursor);  // the header line

  for (int slot = 1; slot <= kXferSlots; ++slot) {
    if (cursor.AtEnd()) return ReportTruncated(fileName, slot, false);
    // The slot cell's value is not used: the n-th line always fills slot n.
    if (!ReadCsvCell(cursor)) return ReportTruncated(fileName, slot, true);
    std::optional<std::string> name = ReadCsvCell(cursor);
    if (!name) return ReportTruncated(fileName, slot, true);

    if (*name != kUnusedName) {
      // Fill a copy, so that a line cut short or holding a bad cell leaves the slot as it was.
      Record staged = kind.buffer[slot];
      bool complete = true;
      std::optional<std::string> badCell;
      visit(staged, [&](auto& field, int minimum, int maximum) {
        // The visitor cannot be stopped midway, so once a cell has failed the remaining calls do
        // nothing. The first bad cell is therefore the one reported, and at most one of the two
        // failures is set.
        if (!complete || badCell) return;
        std::optional<std::string> cell = ReadCsvCell(cursor);
        if (!cell) {
          complete = false;
          return;
        }
        // ReadCsvCell runs across line ends. If a line ends early in "5,\r\n2," the next cell is
        // "\r\n2", which fails here, so a short line stops the import instead of drawing values
        // from the following slot.
        std::optional<std::int32_t> value = ParseCsvInteger(*cell);
        if (!value) {
          badCell = std::move(*cell);
          return;
        }
        using Field = std::remove_reference_t<decltype(field)>;
        // Clamps the 32-bit value before narrowing it; the other way round a large number could
        // wrap into the range. A cost of 1200 becomes 999, and -5 becomes 0.
        field = static_cast<Field>(std::clamp(*value, minimum, maximum));
      });
      if (badCell) {
        msgbox::Show(msgbox::Kind::kError, "Error", InvalidIntegerMessage(*badCell));
        return PasteCsvResult::kBadNumber;
      }
      if (!complete) return ReportTruncated(fileName, slot, true);
      // Cuts by bytes; a shorter name is kept whole.
      staged.name = name->substr(0, oob_layout::kNameSize);
      staged.used = true;
      staged.sourceNation = kImportedSourceNation;
      // The only write to the buffer. Every return above leaves this slot untouched and the
      // earlier slots already replaced.
      kind.buffer[slot] = std::move(staged);
    }
    // Drops the "X" fillers of an unused line and any extra cells after the carried ones. The last
    // line may lack its line feed, but not the comma after its last carried cell.
    SkipCsvLine(cursor);
  }
  // Text after the line of slot 999 is ignored.
  return PasteCsvResult::kOk;
}

// The number in the type must equal the header array's size, or the reference would not bind. A
// new column therefore changes the header, this number and the field walk together.
const PasteKind<TXferUnit, 60> kUnitKind{"UNIT", "UNIT PASTE BUFFER FROM ", kUnitHeader, 59,
                                         gXferUnits};
const PasteKind<TXferWeapon, 14> kWeaponKind{"WEAPON", "WEAPON PASTE BUFFER FROM ", kWeaponHeader,
                                             13, gXferWeapons};
const PasteKind<TXferFormation, 27> kFormationKind{"FORMATION", "FORMATION PASTE BUFFER FROM ",
                                                   kFormationHeader, 27, gXferFormations};

// A function template cannot be passed as an argument without choosing its types. These generic
// lambdas can, and each accepts both the const record of an export and the staged copy of an
// import.
constexpr auto kVisitUnit = [](auto& record, auto&& f) { ForEachCarriedUnitField(record, f); };
constexpr auto kVisitWeapon = [](auto& record, auto&& f) { ForEachCarriedWeaponField(record, f); };
constexpr auto kVisitFormation = [](auto& record, auto&& f) {
  ForEachCarriedFormationField(record, f);
};

}  // namespace

// Old field values stay behind in a cleared slot. As the import starts from a copy of the slot, a
// field the file does not carry can still come from the entry cleared here.
void InitPasteBuffers() {
  for (int slot = 1; slot <= kXferSlots; ++slot) {
    gXferUnits[slot].used = false;
    gXferUnits[slot].sourceNation = kNoSourceNation;
    gXferWeapons[slot].used = false;
    gXferWeapons[slot].sourceNation = kNoSourceNation;
    gXferFormations[slot].used = false;
    gXferFormations[slot].sourceNation = kNoSourceNation;
  }
}

PasteCsvResult ExportUnitPasteCsv(const std::filesystem::path& fileName) {
  return ExportPasteCsv(fileName, kUnitKind, kVisitUnit);
}
PasteCsvResult ExportWeaponPasteCsv(const std::filesystem::path& fileName) {
  return ExportPasteCsv(fileName, kWeaponKind, kVisitWeapon);
}
PasteCsvResult ExportFormationPasteCsv(const std::filesystem::path& fileName) {
  return ExportPasteCsv(fileName, kFormationKind, kVisitFormation);
}

// Uses the same kind and visitor as the export, so cell order and ranges have a single source.
PasteCsvResult ImportUnitPasteCsv(const std::filesystem::path& fileName) {
  return ImportPasteCsv(fileName, kUnitKind, kVisitUnit);
}
PasteCsvResult ImportWeaponPasteCsv(const std::filesystem::path& fileName) {
  return ImportPasteCsv(fileName, kWeaponKind, kVisitWeapon);
}
PasteCsvResult ImportFormationPasteCsv(const std::filesystem::path& fileName) {
  return ImportPasteCsv(fileName, kFormationKind, kVisitFormation);
}

// Works on a local position and moves the cursor only on leaving. The text `"A ""B"", C",5,` gives
// `A "B", C` and then `5`.
std::optional<std::string> ReadCsvCell(CsvCursor& cursor) {
  std::string cell;
  std::string_view text = cursor.text;
  std::size_t pos = cursor.pos;
  // Only a quote in first place opens a quoted cell; in `5" gun,` the quote is an ordinary
  // character.
  if (pos < text.size() && text[pos] == '"') {
    ++pos;
    for (;;) {
      if (pos >= text.size()) {
        cursor.pos = text.size();
        return std::nullopt;  // the quoted part never closed
      }
      char c = text[pos++];
      if (c != '"') {
        cell.push_back(c);
      } else if (pos < text.size() && text[pos] == '"') {
        // `pos` is already past the first quote, so a second one right there is the doubled form:
        // one quote is kept and both are consumed.
        cell.push_back('"');
        ++pos;
      } else {
        break;
      }
    }
  }
  // Searching from after the closing quote keeps commas inside the quotes from ending the cell.
  std::size_t comma = text.find(',', pos);
  // Text without a closing comma counts as no cell: a final "12" is dropped, because a file cut
  // off there might have lost further digits.
  if (comma == std::string_view::npos) {
    cursor.pos = text.size();
    return std::nullopt;
  }
  cell.append(text.substr(pos, comma - pos));
  cursor.pos = comma + 1;
  return cell;
}

void SkipCsvLine(CsvCursor& cursor) {
  // In "A,B\r\nC," a cursor at 2 moves to 5, the "C". At the end of the text nothing is found and
  // the cursor stays there. Quotes have no meaning here.
  std::size_t end = cursor.text.find('\n', cursor.pos);
  cursor.pos = end == std::string_view::npos ? cursor.text.size() : end + 1;
}
