// Edits of the loaded scenario behind the utility's dialogs: formations and leaders, icon search
// and replace, and the ratings of one nation's units and leaders. All work on the game's tables
// in memory; the main form's Save writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scenutil {

struct UnitReport;

inline constexpr int kLeaderColumns = 15;
extern const std::array<const char*, kLeaderColumns> kLeaderTitles;
// The rank text of ranks 0..10; "?" for any other rank.
const char* RankName(int rank);

// Formations: the list line of formation f, the member lines (with each member's leader index)
// and the title line of the formation panel.
std::string FormationListLine(int formation);
std::vector<std::string> FormationMemberLines(int formation, std::vector<int>* leaders);
// Name (cut to 15) and level (2 stored as 1) of one formation; false for no formation.
bool StoreFormation(int formation, std::string_view name, int level);
void SetFormationLevel(int formation, int level);

// The leader grid: rows 0 (titles) to 1000, kLeaderColumns cells each.
using LeaderGrid = std::vector<std::array<std::string, kLeaderColumns>>;
LeaderGrid FillLeaderGrid();
// Stores name, rank, ratings and kills of every leader in use from its row.
void StoreLeaderGrid(const LeaderGrid& grid);
// Leaders in use of nation `from` get nation `to`; returns the count.
int RenationaliseLeaders(int from, int to);
// The next leader after `*row` (wrapping, `*row` itself not tried) whose name cell holds the
// text; false for an empty text or no hit.
bool FindLeaderName(const LeaderGrid& grid, std::string_view text, int* row);

// Icons: the lines of the units that use the icon in any kind.
std::vector<std::string> SearchIcon(int icon);
// Replaces `target` by `replacement` in the checked kinds of the units in play, also in the
// report's icon cells; the lines of the units changed and "Changed n".
std::vector<std::string> ReplaceIcon(int target, int replacement, bool standard, bool desert,
                                     bool winter, UnitReport* report);

// Ratings of one nation: each group off, fixed (low) or drawn from low..high-1.
struct RatingGroup {
  bool on = true;
  int low = 50;
  int high = 65;
  bool range = true;
};
enum RatingKind { kMorale, kExperience, kRally, kInfCommand, kArmCommand, kArtCommand };
// Groups whose high is not above low become fixed (their range is switched off). Nation 0
// changes nothing.
void ApplyRatings(int nation, std::array<RatingGroup, 6>& groups);

}  // namespace scenutil
