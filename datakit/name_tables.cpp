/*
 * Generates numbered text files of surnames and rank abbreviations, one entry a line, under the
 * install folder. The file number picks one of six styles and, for surnames, also seeds a small
 * generator that joins stems to endings, so a table depends on nothing but its number. The writer
 * makes both folders first, then the surname files, then the rank files, and stops at the first
 * that fails.
 */
#include "datakit/name_tables.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <set>

#include "platform/files/files.hpp"

namespace {

// Surnames are a stem and an ending of one of six naming styles; each file takes its style from
// its number and draws its own mix of stems and endings, so no two files read alike.
struct NameStyle {
  std::vector<const char*> stems;
  std::vector<const char*> endings;
};

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::array<NameStyle, 6>& Styles() {
  static const std::array<NameStyle, 6> styles = {{
      {{"Ash", "Brad", "Carr", "Dal",  "Ell",   "Fair", "Gar",  "Hal",  "Kent",  "Lang", "Mar",
        "Nor", "Pem",  "Rad",  "Shel", "Thorn", "Wal",  "Whit", "Yard", "Brook", "Cald", "Hart"},
       {"ford", "ley", "ton", "well", "wick", "by", "ridge", "more", "field", "man", "son", "ham",
        "den", "croft"}},
      {{"Bren", "Dorn", "Eck", "Falk", "Gries", "Hol", "Kess", "Lind", "Mohr", "Rau", "Schaff",
        "Stein", "Treu", "Vogt", "Wend", "Zell", "Brau", "Kirch"},
       {"ler", "mann", "berg", "hardt", "bach", "inger", "er", "dorf", "wald", "hofer", "feld"}},
      {{"Bel", "Dor", "Grom", "Kal", "Lev", "Mor", "Pav", "Rud", "Sok", "Tar", "Vol", "Zor", "Bog",
        "Kras", "Dub", "Yar"},
       {"ov", "enko", "insky", "ich", "ev", "yak", "chuk", "anov", "ovsky", "in"}},
      {{"Alv", "Bel", "Cas", "Dom", "Esc", "Ferr", "Gal", "Lor", "Mont", "Nav", "Orl", "Ped", "Ros",
        "Sar", "Val", "Ver"},
       {"ari", "ero", "ino", "ez", "etti", "ano", "eda", "osa", "ardo", "ella", "ales"}},
      {{"Berg", "Dahl", "Eke", "Fors", "Hag", "Holm", "Lund", "Nys", "Sand", "Sjo", "Strand", "Vik",
        "Ask", "Lind"},
       {"gren", "strom", "berg", "qvist", "lund", "dal", "sen", "vik", "holm", "back"}},
      {{"Ar", "Bar", "Dar", "Har", "Kar", "Mal", "Nas", "Sal", "Tam", "Zar", "Qad", "Ras"},
       {"ani", "avi", "adeh", "ouni", "imi", "ari", "azi", "ahan", "uli", "ezi"}},
  }};
  return styles;
}

// Each row must fill all kRanksPerFile places: a shorter row still compiles but leaves null
// pointers at its end, from which no std::string may be built.
constexpr std::array<std::array<const char*, kRanksPerFile>, 6> kRankStyles = {{
    {"Rec", "Pvt", "Cpl", "Sgt", "2Lt", "1Lt", "Cpt", "Maj", "LtC", "Col", "Gen"},
    {"Rct", "Pte", "LCpl", "Sgt", "2Lt", "Lt", "Capt", "Maj", "LtCol", "Col", "Brig"},
    {"Rekr", "Sold", "Gefr", "Uffz", "Lt", "Oblt", "Hptm", "Maj", "Obstlt", "Oberst", "Gen"},
    {"Novob", "Ryad", "Efr", "Serzh", "MlLt", "Lt", "StLt", "Kapt", "Maj", "PPolk", "Polk"},
    {"Recl", "Sold", "Cabo", "Sarg", "Alf", "Ten", "Cap", "Cmdt", "TCor", "Cor", "Gral"},
    {"Rekr", "Men", "Korp", "Serg", "Fenr", "Ltn", "Kapt", "Maj", "Oblt", "Ovl", "Gen"},
}};

// A small generator of its own, so the tables are the same at every run.
struct Lcg {
  std::uint32_t state;
  // Returns a number in 0..below - 1; below must not be 0. The state wraps modulo 2^32, and the
  // low 8 bits are dropped because the low bits of such a generator repeat after short cycles.
  // From state 17 the next state is 1042201148, shifted 4071098, so Next(22) gives 20.
  std::uint32_t Next(std::uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % below;
  }
};

bool WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                std::string* error) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  files::WriteResult written = files::WriteFileAtomic(path, text);
  // The file name goes in front of the message because the caller writes many files; on success
  // the error string is left as it was.
  if (!written.ok && error != nullptr) *error = path.filename().string() + ": " + written.error;
  return written.ok;
}

}  // namespace

// Tables 0 and 6 share style 0 but start from the seeds 17 and 47531, so they draw different
// sequences.
std::vector<std::string> KitLeaderNames(int table) {
  const NameStyle& style = Styles()[static_cast<std::size_t>(table) % Styles().size()];
  Lcg random{static_cast<std::uint32_t>(table) * 7919u + 17u};
  std::vector<std::string> names;
  std::set<std::string> seen;
  const std::size_t combinations = style.stems.size() * style.endings.size();
  const std::size_t wanted = std::min<std::size_t>(kNamesPerFile, combinations);
  // Repeated names are thrown away and drawn again, so the loop ends only if the style can spell
  // at least `wanted` different names. The cap covers this while no two pairs spell the same name;
  // keep that true when adding stems or endings.
  while (names.size() < wanted) {
    std::string name =
        std::string(style.stems[random.Next(static_cast<std::uint32_t>(style.stems.size()))]) +
        style.endings[random.Next(static_cast<std::uint32_t>(style.endings.size()))];
    // The longest joined names, such as Schaffinger, have 11 letters, so the cut acts only if
    // longer parts are added.
    name.resize(std::min<std::size_t>(name.size(), 15));
    if (seen.insert(name).second) names.push_back(name);
  }
  return names;
}

// By number table 11 would take row 5, so the exception moves it to row 0; 12 % 6 is 0 already,
// and tables 0 and 6 land there too.
std::vector<std::string> KitRankNames(int table) {
  // Table 12 and its neighbour 11 (the file-to-nation numbering may count from 0 or from 1)
  // keep the game's own ranks; the others take a style by number.
  const std::size_t style = (table == 11 || table == 12) ? 0 : static_cast<std::size_t>(table) % 6;
  return {kRankStyles[style].begin(), kRankStyles[style].end()};
}

bool WriteKitNameTables(const std::filesystem::path& installFolder, std::string* error) {
  const std::filesystem::path names = installFolder / "game data" / "names";
  const std::filesystem::path ranks = installFolder / "game data" / "ranks";
  std::error_code ec;
  std::filesystem::create_directories(names, ec);
  std::filesystem::create_directories(ranks, ec);
  char file[16];
  for (int j = 0; j < kLeaderFiles; ++j) {
    // Pads to two digits, so 3 gives "ldr03.dat"; the buffer has room for numbers of up to eight
    // digits.
    std::snprintf(file, sizeof file, "ldr%2.2d.dat", j);
    if (!WriteLines(names / file, KitLeaderNames(j), error)) return false;
  }
  for (int j = 0; j < kRankFiles; ++j) {
    std::snprintf(file, sizeof file, "rnk%2.2d.dat", j);
    if (!WriteLines(ranks / file, KitRankNames(j), error)) return false;
  }
  return true;
}
