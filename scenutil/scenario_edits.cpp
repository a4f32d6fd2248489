/*
 * Shows and changes the leaders, formations, icons and ratings of the scenario held in the game's
 * globals. Readers turn gUnit, gForm and gLeader into list lines or a text grid, and writers put
 * edits straight back into those records, with levels and ratings clamped first. The leader grid
 * goes round a loop: FillLeaderGrid builds it, FindLeaderName searches it and StoreLeaderGrid
 * reads it back, with leader n in row n + 1 throughout.
 */
#include "scenutil/scenario_edits.hpp"

#include <algorithm>
#include <cstdio>

#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "scenutil/unit_report.hpp"

namespace scenutil {

// An asterisk marks the columns StoreLeaderGrid reads back. It and FillLeaderGrid use fixed column
// numbers, so the order here has to match both.
const std::array<const char*, kLeaderColumns> kLeaderTitles = {
    "Leader ID", "Active?", "*Name",           "Nat ID",      "Nation",
    "*Rank",     "*Rally",  "*Inf Cmd",        "*Arm Cmd",    "*Art Cmd",
    "*Kills",    "Unit ID", "Associated Unit", "Unit Morale", "Unit Exp."};

namespace {

std::string N(long long value) {
  return std::to_string(value);
}

// A leader's name: at most 15 characters, cut at a line feed.
std::string LeaderNameText(const char* name) {
  std::string text = UnitNameText(name);
  const std::size_t cut = text.find('\n');
  if (cut != std::string::npos) text.resize(cut);
  return text;
}

// Level 2 has no word of its own; SetFormationLevel stores 1 in its place.
const char* LevelWord(int level) {
  switch (level) {
    case 0:
      return "Platoon";
    case 1:
      return "Company";
    case 3:
      return "Force HQ";
    default:
      return "UNKNOWN!";
  }
}

std::string UnitLine(int u) {
  const UnitRec& unit = gUnit[u];
  char number[8];
  std::snprintf(number, sizeof number, "%3.3d", u);
  return std::string(number) + " - " + UnitNameText(unit.Name) + "  - i" +
         N(static_cast<std::uint16_t>(unit.Icon)) + " d" +
         N(static_cast<std::uint16_t>(unit.DesertIcon)) + " w" +
         N(static_cast<std::uint16_t>(unit.WinterIcon)) + " -";
}

}  // namespace

const char* RankName(int rank) {
  static const char* const kRanks[11] = {"Pvt.", "L/Cpl.", "Cpl.",     "Sgt.", "2nd Lt.", "Lt.",
                                         "Cpt.", "Maj.",   "Lt. Col.", "Col.", "Brigader"};
  return rank >= 0 && rank <= 10 ? kRanks[rank] : "?";
}

std::string FormationListLine(int f) {
  if (f < 0 || f >= kMaxForms) return {};
  const FormRec& form = gForm[f];
  if (form.FormationInUse == 0) return N(f) + " - INACTIVE - ";
  return N(f) + " - " + FormatFormationLetters(f) + " -> " + UnitNameText(form.Name) +
         " level = " + N(form.CommandLevel) + " " + LevelWord(form.CommandLevel);
}

// Entry i of leaders belongs to line i. The index is passed on as the unit holds it, even outside
// gLeader, so a caller must check its range before use. Members are numbered from 0 in unit order.
std::vector<std::string> FormationMemberLines(int f, std::vector<int>* leaders) {
  std::vector<std::string> lines;
  leaders->clear();
  if (f < 0 || f >= kMaxForms) return lines;
  const std::string letters = FormatFormationLetters(f);
  int k = 0;
  for (int u = 0; u < kMaxUnits; ++u) {
    const UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0 || unit.FormationIndex != f) continue;
    const int leader = unit.LeaderIndex;
    const std::string leader_name =
        leader >= 0 && leader < kMaxLeaders ? LeaderNameText(gLeader[leader].LeaderName) : "";
    lines.push_back(N(u) + " - " + letters + N(k) + "> " + UnitNameText(unit.Name) + " : " +
                    NationShortName(unit.Nation) + " (Leader " + N(leader) + " " + leader_name +
                    ")");
    leaders->push_back(leader);
    ++k;
  }
  return lines;
}

bool StoreFormation(int f, std::string_view name, int level) {
  if (f < 0 || f >= kMaxForms) return false;
  SetUnitNameText(gForm[f].Name, name);
  SetFormationLevel(f, level);
  return true;
}

void SetFormationLevel(int f, int level) {
  if (f < 0 || f >= kMaxForms) return;
  // Level 2 becomes 1; other values are clamped to 0..3, so 7 becomes 3 and -1 becomes 0.
  gForm[f].CommandLevel = static_cast<std::uint8_t>(level == 2 ? 1 : std::clamp(level, 0, 3));
}

LeaderGrid FillLeaderGrid() {
  LeaderGrid grid(kMaxLeaders + 1);
  for (int c = 0; c < kLeaderColumns; ++c) grid[0][c] = kLeaderTitles[c];
  for (int n = 0; n < kMaxLeaders; ++n) {
    auto& row = grid[n + 1];
    LeaderRec& leader = gLeader[n];
    row[0] = N(n);
    if (leader.LeaderInUse == 0) {
      row[1] = "No";
      continue;
    }
    row[1] = "Yes";
    row[2] = LeaderNameText(leader.LeaderName);
    row[3] = N(leader.RankSet);
    // Filling the grid can change the game record: a number above 99 is reset to 0 before the name
    // lookup, while column 3 keeps the number found.
    if (leader.RankSet > 99) leader.RankSet = 0;
    row[4] = NationShortName(leader.RankSet);
    row[5] = N(leader.Rank);
    row[6] = N(leader.RallyRating);
    row[7] = N(leader.InfantryCommand);
    row[8] = N(leader.ArmourCommand);
    row[9] = N(leader.ArtilleryCommand);
    row[10] = N(leader.Kills);
    for (int k = 0; k < kMaxUnits; ++k) {
      const UnitRec& unit = gUnit[k];
      // The loop does not stop at the first unit, so when several name the same leader the last
      // one is shown.
      if (unit.InPlay == 0 || unit.LeaderIndex != n) continue;
      row[11] = N(k);
      row[12] = UnitNameText(unit.Name);
      row[13] = N(unit.Morale);
      row[14] = N(unit.Experience);
    }
  }
  return grid;
}

// Whether a leader is in use comes from the record, not from the Active? cell. Rows missing from a
// short grid leave their leaders unchanged.
void StoreLeaderGrid(const LeaderGrid& grid) {
  for (int n = 0; n < kMaxLeaders && n + 1 < static_cast<int>(grid.size()); ++n) {
    LeaderRec& leader = gLeader[n];
    if (leader.LeaderInUse == 0) continue;
    const auto& row = grid[n + 1];
    SetUnitNameText(leader.LeaderName, row[2]);
    long long value = 0;
    auto read = [&](int column, long long cap) {
      // A cell that does not parse leaves the field as it was. Clamping happens in long long
      // before the cast, so 300 in a byte field becomes 255 and does not wrap to 44.
      if (!ParseWhole(row[column], &value)) return false;
      value = std::clamp(value, 0LL, cap);
      return true;
    };
    if (read(5, 11)) leader.Rank = static_cast<std::uint8_t>(value);
    if (read(6, 255)) leader.RallyRating = static_cast<std::uint8_t>(value);
    if (read(7, 255)) leader.InfantryCommand = static_cast<std::uint8_t>(value);
    if (read(8, 255)) leader.ArmourCommand = static_cast<std::uint8_t>(value);
    if (read(9, 255)) leader.ArtilleryCommand = static_cast<std::uint8_t>(value);
    if (read(10, 50000)) leader.Kills = static_cast<std::uint16_t>(value);
  }
}

int RenationaliseLeaders(int from, int to) {
  int count = 0;
  for (LeaderRec& leader : gLeader) {
    if (leader.LeaderInUse == 0 || leader.RankSet != from) continue;
    leader.RankSet = static_cast<std::uint8_t>(to & 0xFF);
    ++count;
  }
  return count;
}

// *row is a leader number, both start and answer. The search begins after it and wraps round to
// the leaders before it, so repeated calls step through the matches: with hits at 4 and 9, a start
// of 4 gives 9 and a start of 9 gives 4. Pass -1 to begin at leader 0.
bool FindLeaderName(const LeaderGrid& grid, std::string_view text, int* row) {
  const std::string needle = Lower(Trim(text));
  if (needle.empty()) return false;
  const int start = *row;
  auto hit = [&](int n) {
    return n + 1 < static_cast<int>(grid.size()) &&
           Lower(grid[n + 1][2]).find(needle) != std::string::npos;
  };
  for (int n = start + 1; n < kMaxLeaders; ++n) {
    *row = n;
    if (hit(n)) return true;
  }
  for (int n = 0; n < start; ++n) {
    *row = n;
    if (hit(n)) return true;
  }
  return false;
}

std::vector<std::string> SearchIcon(int icon) {
  const auto wanted = static_cast<std::uint16_t>(icon);
  std::vector<std::string> lines;
  for (int u = 0; u < kMaxUnits; ++u) {
    const UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0) continue;
    // Compared as unsigned 16-bit numbers, so a search for 40000 finds a field holding -25536.
    if (static_cast<std::uint16_t>(unit.DesertIcon) == wanted ||
        static_cast<std::uint16_t>(unit.WinterIcon) == wanted ||
        static_cast<std::uint16_t>(unit.Icon) == wanted)
      lines.push_back(UnitLine(u));
  }
  return lines;
}

std::vector<std::string> ReplaceIcon(int target, int replacement, bool standard, bool desert,
                                     bool winter, UnitReport* report) {
  const auto t = static_cast<std::uint16_t>(target);
  const auto n = static_cast<std::int16_t>(static_cast<std::uint16_t>(replacement));
  const std::string text = N(static_cast<std::uint16_t>(replacement));
  std::vector<std::string> lines;
  int changed = 0;
  for (int u = 0; u < kMaxUnits; ++u) {
    UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0) continue;
    bool any = false;
    if (standard && static_cast<std::uint16_t>(unit.Icon) == t) {
      unit.Icon = n;
      if (report != nullptr) report->At(u + 1, kColIcon) = text;
      any = true;
    }
    if (desert && static_cast<std::uint16_t>(unit.DesertIcon) == t) {
      unit.DesertIcon = n;
      if (report != nullptr) report->At(u + 1, kColDesertIcon) = text;
      any = true;
    }
    if (winter && static_cast<std::uint16_t>(unit.WinterIcon) == t) {
      unit.WinterIcon = n;
      if (report != nullptr) report->At(u + 1, kColWinterIcon) = text;
      any = true;
    }
    if (!any) continue;
    // A unit counts once even when two or three of its icons changed. Its line is built after the
    // writes and shows the new numbers.
    ++changed;
    lines.push_back(UnitLine(u));
  }
  lines.push_back("Changed " + N(changed));
  return lines;
}

void ApplyRatings(int nation, std::array<RatingGroup, 6>& groups) {
  for (RatingGroup& group : groups) {
    if (!group.on) continue;
    // A range whose top is not above its bottom becomes the fixed value low. This is written to
    // the caller's groups, even when the nation turns out to be 0 and no record changes.
    if (!group.range || group.high <= group.low) {
      group.range = false;
      group.high = group.low;
    }
  }
  nation = std::clamp(nation, 0, 99);
  if (nation == 0) return;
  auto value = [&](RatingKind kind, int cap) {
    const RatingGroup& group = groups[kind];
    // high - low is at least 1 here because of the check above. A new number is drawn at each
    // call, so units and leaders of one nation can differ.
    const int drawn = group.range ? group.low + RandomBelowInt(group.high - group.low) : group.low;
    return static_cast<std::uint8_t>(std::clamp(drawn, 0, cap));
  };
  for (UnitRec& unit : gUnit) {
    if (unit.InPlay == 0 || unit.Nation != nation) continue;
    if (groups[kMorale].on) unit.Morale = value(kMorale, 95);
    if (groups[kExperience].on) unit.Experience = value(kExperience, 140);
  }
  // The command ratings are bytes: they are held to 0..255 rather than wrapped.
  const std::pair<RatingKind, int> passes[] = {
      {kRally, 100}, {kInfCommand, 255}, {kArtCommand, 255}, {kArmCommand, 255}};
  // One rating is done for all matching leaders before the next begins; swapping the loops would
  // hand the random draws to different leaders and ratings.
  for (const auto& [kind, cap] : passes) {
    if (!groups[kind].on) continue;
    for (LeaderRec& leader : gLeader) {
      if (leader.LeaderInUse == 0 || leader.RankSet != nation) continue;
      const std::uint8_t v = value(kind, cap);
      if (kind == kRally) leader.RallyRating = v;
      if (kind == kInfCommand) leader.InfantryCommand = v;
      if (kind == kArtCommand) leader.ArtilleryCommand = v;
      if (kind == kArmCommand) leader.ArmourCommand = v;
    }
  }
}

}  // namespace scenutil
