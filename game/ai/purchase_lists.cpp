/*
 * Builds the numbered list of formations, points, chances and counts by which a side makes its
 * purchases. The values are layered: built-in defaults, then a nation's own built-in values, then
 * a list file, and last a few nation and date rules that override even the file. Which file
 * applies is found in two steps: a table by enemy gives a list set, and that set's date rows give
 * the list number. Files are checked completely before a value from them is used. A damaged one
 * brings a warning and leaves the built-in values or a default number in force, while an absent
 * one is passed over silently.
 */
#include "game/ai/purchase_lists.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"

namespace {

// A purchase-list file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxListFileBytes = 64 * 1024;
// Date rows past this many lines are neither checked nor used.
constexpr int kMaxDateLines = 300;
// The bound also keeps the digit loop of ParseNumbers from overflowing, as it is tested after
// every digit.
constexpr std::int32_t kMaxListValue = 1000000;

// The entries that name an OOB formation (the others are points, chances and counts).
constexpr int kFormationEntries[] = {
    1,   2,   5,   8,   9,   10,  13,  16,  17,  18,  19,  20,  22,  23,  27,  28,  29,
    30,  31,  32,  33,  34,  35,  37,  38,  40,  41,  43,  44,  46,  47,  49,  51,  54,
    56,  59,  61,  64,  66,  69,  72,  75,  78,  81,  82,  84,  87,  88,  89,  90,  91,
    92,  93,  94,  95,  96,  97,  98,  99,  100, 102, 108, 109, 111, 112, 113, 115, 116,
    117, 118, 119, 120, 127, 128, 130, 131, 133, 134, 135, 140, 141, 142, 143, 144, 145};

// Writes the given index and value pairs and leaves the other entries alone. Indexes are not
// checked, so they must stay below kPicklistEntries.
void Set(PicklistRec& l, std::initializer_list<std::pair<int, std::int32_t>> values) {
  for (const auto& [i, v] : values) l.Entry[i] = v;
}

// Entries first..last := v.
void Fill(PicklistRec& l, int first, int last, std::int32_t v) {
  for (int i = first; i <= last; ++i) l.Entry[i] = v;
}

// Shows the warning only; the caller must still return its own fallback value.
void Refuse(const std::string& name, const char* why) {
  const std::string text = "The purchase list file \"" + name + "\" is damaged (" + why +
                           ") and was not used; the built-in purchase list applies.";
  msgbox::Show(msgbox::Kind::kWarning, "Purchase List", text);
}

// kMissing also covers a file that exists but cannot be read. kTooLarge is separate because the
// callers warn about it.
enum class FileText { kMissing, kRead, kTooLarge };

// The lines of the file, each without its line end.
FileText ReadLines(const std::string& name, std::vector<std::string>& lines) {
  const std::filesystem::path path = files::Resolve(name);
  if (!files::FileExists(path)) return FileText::kMissing;
  files::ReadResult read = files::ReadWholeFile(path, kMaxListFileBytes);
  if (read.status == files::ReadStatus::kTooLarge) return FileText::kTooLarge;
  if (!read.ok()) return FileText::kMissing;
  std::string line;
  for (std::uint8_t c : read.bytes) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      // Carriage returns are dropped wherever they occur, so both common line endings read alike.
      line.push_back(static_cast<char>(c));
    }
  }
  // A last line without a line end still counts; a final line end adds no empty line.
  if (!line.empty()) lines.push_back(line);
  return FileText::kRead;
}

// Splits a line into whole numbers. False when a field is not a whole number or lies beyond
// +-kMaxListValue.
bool ParseNumbers(std::string_view line, std::vector<std::int32_t>& out) {
  // Numbers are appended to out. A blank line succeeds and adds none, which callers use to
  // recognise it; after a failure, out may hold the numbers read before the bad field.
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size()) break;
    bool negative = false;
    if (line[i] == '-' || line[i] == '+') negative = line[i++] == '-';
    std::int64_t v = 0;
    std::size_t digits = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
      v = v * 10 + (line[i++] - '0');
      if (v > kMaxListValue) return false;
      ++digits;
    }
    // Refuses a sign with no digits after it, as well as a field that starts with a letter.
    if (digits == 0) return false;
    // A number must end at a space, a tab or the line's end, so "12a" and "1.5" are refused.
    if (i < line.size() && line[i] != ' ' && line[i] != '\t') return false;
    out.push_back(static_cast<std::int32_t>(negative ? -v : v));
  }
  return true;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The nation is padded to three digits: nation 7 gives PK200700.dat.
std::string EnemyTableName(int nation) {
  char name[64];
  std::snprintf(name, sizeof name, "game data/picklists/PK2%3.3d00.dat", nation);
  return name;
}

// Nation 7 with set 12 gives PK007012.dat. Three digits are why sets end at 999.
std::string DateTableName(int nation, int set) {
  char name[64];
  std::snprintf(name, sizeof name, "game data/picklists/PK%3.3d%3.3d.dat", nation, set);
  return name;
}

// Nation 7 with list 12 gives P0070012.dat; the list number has four digits, hence the limit of
// 9999.
std::string ListName(int nation, int list_number) {
  char name[64];
  std::snprintf(name, sizeof name, "game data/picklists/P%3.3d%4.4d.dat", nation, list_number);
  return name;
}

// The pairs and the zero fills together cover all the entries from 0 to 145, so nothing of the
// default list remains. When adding or removing a pair, adjust the fills to match, or a default
// value shows through.
void ApplyNation93(PicklistRec& l, int side, int enemy) {
  Set(l, {{0, 4},     {1, 13},    {2, 6},     {3, 1200},  {4, 75},    {8, 39},    {9, 14},
          {10, 7},    {11, 1000}, {12, 80},   {16, 38},   {17, 63},   {18, 34},   {19, 112},
          {20, 0},    {21, 2},    {22, 47},   {23, 0},    {24, 1500}, {25, 10},   {26, 2},
          {27, 273},  {28, 305},  {29, 260},  {30, 0},    {31, 264},  {32, 0},    {33, 306},
          {34, 274},  {35, 270},  {36, 30},   {37, 300},  {38, 299},  {39, 1000}, {40, 300},
          {41, 299},  {42, 1000}, {43, 302},  {44, 301},  {45, 2500}, {46, 317},  {47, 316},
          {48, 1500}, {59, 253},  {60, 200},  {64, 108},  {65, 500},  {66, 107},  {67, 1000},
          {68, 95},   {72, 2},    {73, 2000}, {74, 60},   {81, 253},  {82, 250},  {83, 70},
          {84, 250},  {85, 1000}, {86, 70},   {87, 0},    {88, 150},  {89, 150},  {90, 284},
          {91, 283},  {92, 287},  {93, 286},  {94, 81},   {98, 295},  {99, 294},  {100, 311},
          {101, 500}, {102, 314}, {103, 33},  {104, 310}, {105, 0},   {106, 313}, {107, 30},
          {111, 46},  {112, 45},  {113, 0},   {114, 50},  {115, 271}, {116, 272}, {117, 4},
          {118, 274}, {119, 0},   {120, 0},   {121, 500}, {122, 30},  {123, 60},  {124, 0},
          {125, 0},   {126, 3},   {127, 43},  {128, 44},  {129, 300}, {133, 43},  {139, 2},
          {140, 292}, {141, 0},   {142, 42}});
  Fill(l, 5, 7, 0);
  Fill(l, 13, 15, 0);
  Fill(l, 49, 58, 0);
  Fill(l, 61, 63, 0);
  Fill(l, 69, 71, 0);
  Fill(l, 75, 80, 0);
  Fill(l, 95, 97, 0);
  Fill(l, 108, 110, 0);
  Fill(l, 130, 132, 0);
  Fill(l, 134, 138, 0);
  Fill(l, 143, 145, 0);
  const int mission = gScenario.SideMission[side & 1];
  if (mission == 2 || mission == 3) {
    l.Entry[9] = 14;
    // On a high roll entries 9 and 10 both take entry 2, which is 6 at this point; otherwise they
    // stay 14 and 7.
    if (RandomBelow(99) > 50) l.Entry[9] = l.Entry[10] = l.Entry[2];
    // Entry 117 changes from 4 to entry 8's 39.
    l.Entry[117] = l.Entry[8];
  }
  // This comes after the mission's changes and so wins for entries 9 and 10, which become 8 and 20
  // whatever the roll gave. Entry 117 keeps the mission's value.
  if ((enemy == 17 || enemy == 22) && IsDateInRange(1, 106, 12, 120)) {
    Set(l, {{1, 10},
            {2, 18},
            {9, 8},
            {10, 20},
            {27, 4},
            {29, 4},
            {30, 4},
            {31, 4},
            {32, 4},
            {33, 4},
            {64, 52},
            {66, 52},
            {72, 8},
            {75, 8},
            {82, 107}});
  }
}

void ApplyNation40Against40(PicklistRec& l) {
  // Clearing first makes this a full replacement: entries not named below are 0, even if a list
  // file had set them.
  Fill(l, 0, kPicklistEntries - 1, 0);
  Set(l, {{0, 6},     {1, 503},   {2, 31},    {3, 1000},  {4, 20},    {8, 501},   {9, 519},
          {10, 520},  {11, 750},  {12, 70},   {16, 519},  {17, 125},  {18, 500},  {19, 23},
          {21, 2},    {27, 216},  {28, 241},  {29, 241},  {34, 504},  {35, 500},  {59, 183},
          {60, 200},  {64, 26},   {65, 1000}, {81, 183},  {88, 150},  {89, 150},  {90, 226},
          {91, 225},  {92, 231},  {93, 266},  {94, 81},   {95, 171},  {98, 236},  {99, 234},
          {100, 262}, {101, 500}, {115, 175}, {116, 206}, {117, 513}, {118, 511}, {119, 509},
          {120, 509}, {121, 60},  {122, 70},  {123, 60},  {124, 60},  {125, 60},  {126, 6},
          {127, 505}, {128, 517}, {129, 300}, {133, 505}, {134, 516}, {139, 5},   {140, 103},
          {142, 206}});
}

}  // namespace

// Decides which limits LoadPurchaseList applies to a value: a formation number or an amount.
bool IsPicklistFormationEntry(int entry) {
  return std::find(std::begin(kFormationEntries), std::end(kFormationEntries), entry) !=
         std::end(kFormationEntries);
}

int PicklistEntryOfLine(int line) {
  if (line < 54) return line;
  if (line < 59) return std::array<int, 5>{56, 57, 58, 54, 55}[static_cast<std::size_t>(line - 54)];
  return line;
}

PicklistRec DefaultPurchaseList() {
  // The record starts zeroed, so entries without a pair below are 0.
  PicklistRec l{};
  Set(l,
      {{0, 1},    {1, 6},    {2, 7},     {3, 1600}, {4, 20},    {8, 39},    {9, 4},     {16, 37},
       {17, 63},  {18, 41},  {19, 65},   {21, 4},   {22, 43},   {24, 2500}, {25, 10},   {26, 2},
       {27, 30},  {28, 33},  {29, 18},   {31, 19},  {33, 20},   {34, 29},   {36, 20},   {37, 49},
       {38, 55},  {39, 600}, {40, 50},   {41, 56},  {42, 1000}, {43, 51},   {44, 57},   {45, 1500},
       {46, 47},  {47, 53},  {48, 1500}, {59, 9},   {60, 300},  {72, 2},    {73, 850},  {81, 15},
       {88, 150}, {89, 150}, {90, 31},   {94, 81},  {98, 34},   {100, 17},  {101, 500}, {109, 80},
       {111, 46}, {112, 45}, {114, 30},  {115, 35}, {117, 8},   {118, 16},  {122, 30},  {123, 60},
       {126, 3},  {127, 21}, {129, 300}, {139, 2},  {140, 32},  {142, 42}});
  return l;
}

std::int16_t ReadPicklistEnemyTable(std::int16_t nation, std::int16_t enemy) {
  // Set 0 is the answer for numbers out of range and for an absent or damaged table.
  if (nation < 1 || nation > 99 || enemy < 1 || enemy > 99) return 0;
  const std::string name = EnemyTableName(nation);
  std::vector<std::string> lines;
  const FileText got = ReadLines(name, lines);
  if (got == FileText::kMissing) return 0;
  if (got == FileText::kTooLarge) {
    Refuse(name, "too large");
    return 0;
  }
  // Every line is checked, also those past the enemy's, so that a damaged table is never used.
  std::int32_t result = 0;
  int read = 0;
  for (const std::string& line : lines) {
    std::vector<std::int32_t> numbers;
    if (!ParseNumbers(line, numbers) || numbers.size() > 1) {
      Refuse(name, "a line is not one whole number");
      return 0;
    }
    // Blank lines are skipped without being counted, so they do not shift the enemies' positions.
    if (numbers.empty()) continue;
    if (numbers[0] < 0 || numbers[0] > 999) {
      Refuse(name, "a list set lies outside 0..999");
      return 0;
    }
    // The result settles on the number at the enemy's position, counted from 1. With 5, 0, 7, 9
    // enemy 3 gets 7; in a table that is too short the enemy gets the last number.
    if (read < enemy) result = numbers[0];
    ++read;
  }
  return static_cast<std::int16_t>(result);
}

std::int16_t ReadPicklistDateTable(std::int16_t nation, std::int16_t enemy) {
  // A nation above 99 gets set 0 here but may still have a date table. List 1 is the fallback
  // throughout.
  const std::int16_t set = ReadPicklistEnemyTable(nation, enemy);
  if (nation < 0 || nation > 999) return 1;
  const std::string name = DateTableName(nation, set);
  std::vector<std::string> lines;
  const FileText got = ReadLines(name, lines);
  if (got == FileText::kMissing) return 1;
  if (got == FileText::kTooLarge) {
    Refuse(name, "too large");
    return 1;
  }
  // Fields a short line leaves out keep the values of the line before.
  std::int32_t f[5] = {46, 1, 12, 125, -1};
  // Rows are collected before a date is compared, so damage in a later row also rejects the table.
  std::vector<std::array<std::int32_t, 5>> rows;
  for (std::size_t i = 0; i < lines.size() && i < kMaxDateLines; ++i) {
    std::vector<std::int32_t> numbers;
    if (!ParseNumbers(lines[i], numbers) || numbers.size() > 5) {
      Refuse(name, "a line is not five whole numbers");
      return 1;
    }
    if (numbers.empty()) break;  // a line without numbers ends the table
    // After a row "1 110 12 112 5", the line "1 113 12 115" keeps list 5. The first row must give
    // all five fields, because the starting list number of -1 fails the check below.
    for (std::size_t k = 0; k < numbers.size(); ++k) f[k] = numbers[k];
    // Fields 0 and 2 are the months and 1 and 3 the years of the range's start and end.
    if (f[0] < 1 || f[0] > 12 || f[2] < 1 || f[2] > 12 || f[1] < 0 || f[1] > 255 || f[3] < 0 ||
        f[3] > 255) {
      Refuse(name, "a date lies outside the calendar");
      return 1;
    }
    if (f[4] < 0 || f[4] > 9999) {
      Refuse(name, "a list number lies outside 0..9999");
      return 1;
    }
    rows.push_back({f[0], f[1], f[2], f[3], f[4]});
  }
  for (const auto& r : rows) {
    // The first matching row wins, so the order of overlapping ranges matters.
    if (IsDateInRange(r[0], r[1], r[2], r[3])) return static_cast<std::int16_t>(r[4]);
  }
  return 1;
}

bool LoadPurchaseList(PicklistRec& list, int nation, int list_number) {
  if (nation < 0 || nation > 999 || list_number < 0 || list_number > 9999) return false;
  const std::string name = ListName(nation, list_number);
  std::vector<std::string> lines;
  const FileText got = ReadLines(name, lines);
  if (got == FileText::kMissing) return false;
  if (got == FileText::kTooLarge) {
    Refuse(name, "too large");
    return false;
  }
  // Values go into a copy, so a file refused halfway leaves the caller's list as it was.
  PicklistRec read = list;
  int n = 0;
  for (const std::string& line : lines) {
    if (n == kPicklistEntries) {
      // After the last entry blank lines are allowed; before it a blank line is refused, since
      // each line must hold one number.
      if (!IsBlank(line)) {
        Refuse(name, "more than 146 numbers");
        return false;
      }
      continue;
    }
    std::vector<std::int32_t> numbers;
    if (!ParseNumbers(line, numbers) || numbers.size() != 1) {
      Refuse(name, "a line is not one whole number");
      return false;
    }
    const int entry = PicklistEntryOfLine(n++);
    const std::int32_t v = numbers[0];
    // A formation number may be negative but not above 999; the other entries may be large but not
    // negative.
    if (IsPicklistFormationEntry(entry) ? v > 999 : v < 0) {
      Refuse(name, IsPicklistFormationEntry(entry) ? "a formation number lies above 999"
                                                   : "a points, chance or count entry is negative");
      return false;
    }
    read.Entry[entry] = v;
  }
  if (n < kPicklistEntries) {
    Refuse(name, "fewer than 146 numbers");
    return false;
  }
  // Entry 54 starts a run of as many formations as entry 55 says. Start 990 with count 10 ends at
  // 999 and passes; count 11 would reach 1000. The check waits until both entries are read.
  if (read.Entry[54] > 0 && read.Entry[54] + read.Entry[55] - 1 > 999) {
    Refuse(name, "the beach artillery run passes formation 999");
    return false;
  }
  list = read;
  return true;
}

bool BuildPurchaseList(PicklistRec& list, int side, int nation, int enemy, int list_number) {
  // Whatever the caller's list held is discarded.
  list = DefaultPurchaseList();
  if (nation == 93) ApplyNation93(list, side, enemy);
  // The result is not needed: on failure the built-in values stay, on success the file has
  // replaced all entries, including nation 93's.
  LoadPurchaseList(list, nation, list_number);
  bool replaced = false;
  if (nation == 40) {
    if (enemy == 40 && side == 1 && IsDateInRange(2, 111, 10, 111)) {
      ApplyNation40Against40(list);
      // Only this full replacement makes the function return true; the partial changes below do
      // not.
      replaced = true;
    } else if (IsDateInRange(11, 111, 3, 113)) {
      // Only entries 9 to 15 change here; the rest stay as the file or the defaults left them.
      Set(list, {{9, 520}, {10, 36}, {11, 1250}, {12, 50}, {13, 40}, {14, 1750}, {15, 40}});
    }
  }
  if (nation == 22) {
    static constexpr int kEnemies[] = {3, 4, 9, 16, 17, 22, 32, 64, 68};
    if (std::find(std::begin(kEnemies), std::end(kEnemies), enemy) != std::end(kEnemies) &&
        IsDateInRange(1, 114, 12, 120)) {
      // Applied after the file, so these entries win over its values.
      Set(list, {{1, 19},   {2, 24},    {5, 24},    {8, 44},    {9, 24},   {10, 24},  {13, 24},
                 {29, 7},   {30, 173},  {31, 173},  {33, 175},  {35, 5},   {66, 3},   {98, 131},
                 {99, 130}, {100, 131}, {101, 500}, {102, 241}, {103, 33}, {117, 130}});
    }
  }
  return replaced;
}
