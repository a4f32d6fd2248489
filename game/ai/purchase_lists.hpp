// The computer's purchase lists: 146 numbers naming the OOB formations, points and chances of each
// group of a computer purchase. They come from the optional "picklists" text files, chosen by
// buying nation, enemy nation and battle date, over built-in defaults. The files are outside
// input: a damaged one is refused with a message and the built-in values stand.
#pragma once

#include <cstdint>

inline constexpr int kPicklistEntries = 146;

struct PicklistRec {
  std::int32_t Entry[kPicklistEntries];
};

// True for the entries that name an OOB formation (the others hold points, chances and counts).
bool IsPicklistFormationEntry(int entry);
// The entry that line `line` (0-based) of a purchase-list file fills: 0..53, then 56, 57, 58, 54,
// 55, then 59..145.
int PicklistEntryOfLine(int line);

// The built-in defaults.
PicklistRec DefaultPurchaseList();

// The list set to use against the enemy: the number on line `enemy` of the nation's enemy table
// (the last number of a shorter file), 0 when either nation is outside 1..99, the file is
// missing, or it is damaged (then with a message).
std::int16_t ReadPicklistEnemyTable(std::int16_t nation, std::int16_t enemy);

// The list number of the first line of the date table (nation, list set) valid at the battle
// date; 1 when the file is missing, damaged (with a message) or no line is valid.
std::int16_t ReadPicklistDateTable(std::int16_t nation, std::int16_t enemy);

// Reads the nation's purchase-list file over `list`. False with `list` untouched when the file is
// missing or damaged (a damaged file is reported with a message).
bool LoadPurchaseList(PicklistRec& list, int nation, int list_number);

// Builds the purchase list of a computer purchase: defaults, the built-in list of nation 93, the
// file, then the built-in corrections. Returns true when the built-in list of nation 40 against
// nation 40 replaced everything (the air-defence limit is then 1).
bool BuildPurchaseList(PicklistRec& list, int side, int nation, int enemy, int list_number);
