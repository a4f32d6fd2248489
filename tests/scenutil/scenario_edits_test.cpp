/*
 * Runs the scenario utility's edits of leaders, formations, icons and ratings against the global
 * tables gUnit, gLeader and gForm. Each test starts from the same four units and three leaders,
 * applies one kind of edit, then checks the tables and the returned text or report cells. The
 * tables are shared globals, so the set-up rebuilds them before every test. Grid and report rows
 * are the record number plus one: leader 2 is grid row 3.
 */
#include "scenutil/scenario_edits.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "scenutil/unit_report.hpp"
#include "tests/scenutil/scenario_fixture.hpp"

namespace {

using scenutil::RatingGroup;

class Edits : public scen_test::ScenarioSet {
 protected:
  // MakeScenario has to come before the leader links, because it sets every unit's LeaderIndex to
  // -1. Leaders 1 and 2 share kNation, while leader 3 gets RankSet 4 so that tests can see which
  // leaders a nation filter passes over.
  void SetUp() override {
    ScenarioSet::SetUp();
    MakeScenario(4, 6, 85, 0, 1);
    std::memset(gLeader, 0, sizeof gLeader);
    std::memset(gForm, 0, sizeof gForm);
    for (int n : {1, 2, 3}) {
      gLeader[n].LeaderInUse = 1;
      gLeader[n].RankSet = scen_test::kNation;
      scenutil::SetUnitNameText(gLeader[n].LeaderName, "Leader " + std::to_string(n));
    }
    gLeader[3].RankSet = 4;
    gUnit[1].LeaderIndex = 2;
    gUnit[3].LeaderIndex = 2;
  }
};

TEST_F(Edits, TheLeaderGridShowsAndStoresWithinTheFieldsRanges) {
  scenutil::LeaderGrid grid = scenutil::FillLeaderGrid();
  EXPECT_EQ(grid[3][11], "3");  // the highest unit led by the leader
  EXPECT_EQ(grid[3][12], "Unit 3");
  EXPECT_EQ(grid[5][1], "No");
  grid[2][2] = "A name longer than fifteen";
  grid[2][5] = "20";      // rank held at 11
  grid[2][6] = "-4";      // a negative rating becomes 0
  grid[2][7] = "300";     // ratings are held at 255, not wrapped
  grid[2][8] = "x";       // not a number: kept
  grid[2][10] = "60000";  // kills held at 50000
  grid[5][2] = "unused";  // a leader not in use is skipped
  // Set after the grid was filled, so 33 survives only if the store skips the cell holding "x";
  // writing back the value read at fill time would give 0.
  gLeader[1].ArmourCommand = 33;
  scenutil::StoreLeaderGrid(grid);
  EXPECT_EQ(std::string(gLeader[1].LeaderName), "A name longer t");
  EXPECT_EQ(gLeader[1].Rank, 11);
  EXPECT_STREQ(scenutil::RankName(gLeader[1].Rank), "?");
  EXPECT_STREQ(scenutil::RankName(10), "Brigader");
  EXPECT_EQ(gLeader[1].RallyRating, 0);
  EXPECT_EQ(gLeader[1].InfantryCommand, 255);
  EXPECT_EQ(gLeader[1].ArmourCommand, 33);
  EXPECT_EQ(static_cast<int>(gLeader[1].Kills), 50000);
  EXPECT_EQ(gLeader[4].LeaderName[0], 0);

  int row = 0;
  // The search starts after the row passed in and returns a leader number: leader 1's new name
  // lacks the text, so the first hit is leader 2, on grid row 3.
  EXPECT_TRUE(scenutil::FindLeaderName(grid, "leader", &row));
  EXPECT_EQ(row, 2);
  EXPECT_FALSE(scenutil::FindLeaderName(grid, "Leader 2", &row));  // only the current hit
  EXPECT_EQ(scenutil::RenationaliseLeaders(scen_test::kNation, 9), 2);
  EXPECT_EQ(gLeader[3].RankSet, 4);
  EXPECT_EQ(gUnit[0].Nation, scen_test::kNation);
}

TEST_F(Edits, FormationLinesAndLevels) {
  gForm[0].FormationInUse = 1;
  gForm[0].Designation = 0;
  gUnit[0].FormationIndex = 0;
  gUnit[2].FormationIndex = 0;
  gUnit[2].LeaderIndex = 1;
  ASSERT_TRUE(scenutil::StoreFormation(0, "First Platoon of many", 2));
  EXPECT_EQ(gForm[0].CommandLevel, 1);  // "2 = UNUSED!" stores 1
  const std::string line = scenutil::FormationListLine(0);
  EXPECT_NE(line.find("0 - A -> First Platoon o level = 1 Company"), std::string::npos) << line;
  EXPECT_EQ(scenutil::FormationListLine(1), "1 - INACTIVE - ");
  std::vector<int> leaders;
  // The leader list runs parallel to the lines: unit 0 has no leader and gives -1, unit 2 gives 1.
  const auto members = scenutil::FormationMemberLines(0, &leaders);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(leaders, (std::vector<int>{-1, 1}));
  EXPECT_NE(members[1].find("1> Unit 2 : GB (Leader 1 Leader 1)"), std::string::npos) << members[1];
  EXPECT_FALSE(scenutil::StoreFormation(-1, "x", 0));
  EXPECT_TRUE(scenutil::FormationMemberLines(400, &leaders).empty());
}

TEST_F(Edits, IconReplaceChangesOnlyTheCheckedKinds) {
  auto report = std::make_unique<scenutil::UnitReport>();
  gUnit[1].Icon = 500;
  gUnit[1].DesertIcon = 500;
  gUnit[2].WinterIcon = 500;
  gUnit[6].Icon = 500;  // not in play
  EXPECT_EQ(scenutil::SearchIcon(500).size(), 2u);
  // The three flags select the normal, desert and winter icons. Only desert is on, so unit 2,
  // which matches by its winter icon, is left alone and the count is 1.
  const auto lines = scenutil::ReplaceIcon(500, 42, false, true, false, report.get());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "001 - Unit 1  - i500 d42 w0 -");
  EXPECT_EQ(lines[1], "Changed 1");
  EXPECT_EQ(report->At(2, scenutil::kColDesertIcon), "42");
  // The report was never filled, so this cell stays empty unless the replace writes more than the
  // kind it changed.
  EXPECT_EQ(report->At(2, scenutil::kColIcon), "");
  EXPECT_EQ(static_cast<int>(gUnit[6].Icon), 500);
}

TEST_F(Edits, RatingsOfOneNation) {
  SeedRandom(3);
  // Each group holds an on switch, a low value, a high value and a range switch. Without the range
  // the low value is used alone, so 300 is stored as 255 and 20 as 20.
  std::array<RatingGroup, 6> groups;
  groups[scenutil::kMorale] = {true, 50, 65, true};
  groups[scenutil::kExperience] = {true, 130, 200, true};
  groups[scenutil::kRally] = {true, 70, 60, true};  // high below low: fixed at 70
  groups[scenutil::kInfCommand] = {true, 300, 0, false};
  groups[scenutil::kArmCommand] = {false, 1, 2, true};
  groups[scenutil::kArtCommand] = {true, 20, 0, false};
  gUnit[3].Nation = 5;
  scenutil::ApplyRatings(scen_test::kNation, groups);
  for (int u = 0; u < 3; ++u) {
    EXPECT_GE(gUnit[u].Morale, 50);
    EXPECT_LT(gUnit[u].Morale, 65);
    EXPECT_GE(gUnit[u].Experience, 130);
    EXPECT_LE(gUnit[u].Experience, 140);
  }
  EXPECT_EQ(gUnit[3].Morale, 70);  // another nation
  EXPECT_FALSE(groups[scenutil::kRally].range);
  EXPECT_EQ(groups[scenutil::kRally].high, 70);
  EXPECT_EQ(gLeader[1].RallyRating, 70);
  EXPECT_EQ(gLeader[1].InfantryCommand, 255);
  EXPECT_EQ(gLeader[1].ArtilleryCommand, 20);
  EXPECT_EQ(gLeader[1].ArmourCommand, 0);
  EXPECT_EQ(gLeader[3].RallyRating, 0);
  scenutil::ApplyRatings(0, groups);  // nation 0 changes nothing
  EXPECT_EQ(gLeader[1].RallyRating, 70);
}

}  // namespace
