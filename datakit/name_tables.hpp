// The leader and rank name tables: "game data/names/ldr00.dat".."ldr99.dat" (up to 100 surnames
// a file, one a line, at most 15 characters) and "game data/ranks/rnk00.dat".."rnk98.dat" (the
// 11 rank abbreviations from recruit to general, one a line, at most 8 characters).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

inline constexpr int kLeaderFiles = 100;
inline constexpr int kRankFiles = 99;
inline constexpr int kNamesPerFile = 100;
inline constexpr int kRanksPerFile = 11;

// The names of leader file `table` and the ranks of rank file `table`.
std::vector<std::string> KitLeaderNames(int table);
std::vector<std::string> KitRankNames(int table);

bool WriteKitNameTables(const std::filesystem::path& installFolder, std::string* error);
