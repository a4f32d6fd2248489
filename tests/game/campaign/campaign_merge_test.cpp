// A user campaign node's battle file merged with the force the campaign keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/data/fire_plan.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/save_container.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Checks how LoadCampaignBattleKeepingCore joins a saved battle file with the force already in the
// global tables. The tests build the file's units in those same tables, save them, reset
// everything, build the campaign's force and only then load, because saving and loading both work
// on the one set of globals. After a merge the units have new numbers, so the tests recognise them
// by their cost, which AddUnit derives from the old number. This constant is the campaign number
// under which the files are both saved and loaded, so the two must agree.
constexpr int kCampaign = 7;

class CampaignMergeTest : public toolkit_fixture::ToolkitTest {
 protected:
  // The working directory moves into the test's temporary directory, so that relative paths lead
  // there and not into the directory the tests were started from.
  void SetUp() override {
    ToolkitTest::SetUp();
    previous_ = fs::current_path();
    fs::current_path(dir_.path());
    fs::create_directories("campaigns");
    ResetGameGlobals();
    ResetUnitCaches();
    gMaxX = 30;
    gMaxY = 30;
  }
  void TearDown() override {
    // The old directory comes back before dir_ is destroyed, so the process is not left standing
    // in a temporary directory that is going away.
    fs::current_path(previous_);
    ToolkitTest::TearDown();
  }
  // Fills a unit whose origin can be told after renumbering: unit 40 costs 140 and is its own
  // leader, so a correct merge keeps the 140 and changes the leader to the new number.
  static void AddUnit(int u, int side, int aux = 0) {
    UnitRec& r = gUnit[u];
    r.InPlay = 1;
    r.Side = static_cast<std::uint8_t>(side);
    r.AuxStatus = static_cast<std::uint8_t>(aux);
    // Links to other records are set to -1 for none, since 0 would point at a real unit or
    // formation.
    r.FormationIndex = -1;
    r.LeaderIndex = static_cast<std::int16_t>(u);
    r.CarriedBy = -1;
    r.FirstPassenger = -1;
    r.CrewLink = -1;
    r.TypeCacheIndex = -1;
    r.Cost = static_cast<std::uint16_t>(100 + u);
    // Keeps x within 1 to 20 on the map of 30: unit 5 stands at 6, and units 40 and 60 both at 1.
    gLoc[u].X = static_cast<std::int16_t>(1 + u % 20);
    gLoc[u].Y = 2;
    gLoc[u].Owner = static_cast<std::int16_t>(side);
  }
  // The node's battle file: side 1's units and side 0's auxiliaries at the given numbers.
  static void WriteNodeFile(int node, const std::vector<int>& side1, const std::vector<int>& aux) {
    // Saving takes what the tables hold, so they are emptied first and again after the save. A
    // caller must therefore build its own force after this call.
    ResetGameGlobals();
    gMaxX = 30;
    gMaxY = 30;
    for (int u : side1) AddUnit(u, 1);
    for (int u : aux) AddUnit(u, 0, 1);
    ASSERT_TRUE(
        SaveGameFile(kSaveCampaignBattle, kCampaign, static_cast<std::int16_t>(node), nullptr));
    ResetGameGlobals();
    gMaxX = 30;
    gMaxY = 30;
  }
  test_support::TempDir dir_;
  fs::path previous_;
};

// The new numbers run group by group and by old number within a group: 5 and 9 become 0 and 1, the
// auxiliary 60 becomes 2 ahead of the lower-numbered 40, and 40 to 42 become 3 to 5.
TEST_F(CampaignMergeTest,
       TheKeptForceComesFirstThenTheFilesAuxiliariesThenSide1WithLinksRenumbered) {
  // The file: side 1's units 40 to 42, unit 41 riding in unit 40, and side 0's auxiliary 60.
  for (int u : {40, 41, 42}) AddUnit(u, 1);
  AddUnit(60, 0, 1);
  gUnit[41].CarriedBy = 40;
  gUnit[40].FirstPassenger = 41;
  ASSERT_TRUE(SaveGameFile(kSaveCampaignBattle, kCampaign, 1, nullptr));
  // From here on the saved file alone holds these units, so whatever turns up of them after the
  // load was read from it.
  ResetGameGlobals();
  gMaxX = gMaxY = 30;

  // The campaign's force: side 0's core units 5 and 9, 9 carried by 5.
  gCampNum = kCampaignUser;
  AddUnit(5, 0);
  AddUnit(9, 0);
  gUnit[9].CarriedBy = 5;
  gUnit[5].FirstPassenger = 9;
  // The file was saved before these values were set, so a load that let the file's header win
  // would change them.
  campaign::SetNode(1);
  campaign::SetBattlesFought(1);
  gMoney = 1234;

  ASSERT_EQ(LoadCampaignBattleKeepingCore(kCampaign, 1, 0), 1);

  EXPECT_EQ(gCampNum, kCampaignUser);
  EXPECT_EQ(gMoney, 1234);
  EXPECT_EQ(campaign::Node(), 1);
  EXPECT_EQ(campaign::BattlesFought(), 1);
  struct Want {
    int unit, side, cost;
  };
  // Each cost is 100 plus the old number, so 160 at unit 2 is the file's unit 60.
  const Want wants[] = {{0, 0, 105}, {1, 0, 109}, {2, 0, 160},
                        {3, 1, 140}, {4, 1, 141}, {5, 1, 142}};
  for (const Want& w : wants) {
    EXPECT_EQ(gUnit[w.unit].InPlay, 1) << w.unit;
    EXPECT_EQ(gUnit[w.unit].Side, w.side) << w.unit;
    EXPECT_EQ(static_cast<int>(gUnit[w.unit].Cost), w.cost) << w.unit;
    EXPECT_EQ(static_cast<int>(gUnit[w.unit].LeaderIndex), w.unit);
  }
  // Two core units, one auxiliary and three of side 1 make six, so 6 is the first free number.
  EXPECT_EQ(gUnit[6].InPlay, 0);
  // The links must be rewritten with the units: 9 carried by 5 becomes 1 carried by 0, and 41
  // riding in 40 becomes 4 riding in 3.
  EXPECT_EQ(static_cast<int>(gUnit[1].CarriedBy), 0);
  EXPECT_EQ(static_cast<int>(gUnit[0].FirstPassenger), 1);
  EXPECT_EQ(static_cast<int>(gUnit[4].CarriedBy), 3);
  EXPECT_EQ(static_cast<int>(gUnit[3].FirstPassenger), 4);
  // Side 1's units stand where the file put them.
  EXPECT_EQ(static_cast<int>(gLoc[3].X), 1 + 40 % 20);
}

// Units 9 and 40 become 0 and 1, formations 3 and 12 become 0 and 1. The data checked here lies in
// tables of its own, indexed by unit or formation number, so it has to be moved along with the
// unit records.
TEST_F(CampaignMergeTest, WayPointsFirePlansAndExperienceProgressFollowTheirUnitsNewNumbers) {
  // The file: side 1's unit 40 of formation 12, with its way-points, plan and experience progress.
  AddUnit(40, 1);
  gUnit[40].FormationIndex = 12;
  gForm[12].FormationInUse = 1;
  gForm[12].FormationSide = 1;
  gWay[12].Point[0] = WayPoint{21, 22};
  gUnitExp[40] = 55;
  gLeadExp[40][2] = 66;
  FirePlanOf(40).Active = 1;
  FirePlanOf(40).Step[2] = FirePlanStep{2, 23, 24, 1, {}};
  ASSERT_TRUE(SaveGameFile(kSaveCampaignBattle, kCampaign, 1, nullptr));
  ResetGameGlobals();
  gMaxX = gMaxY = 30;

  // The campaign's core unit 9 of formation 3.
  gCampNum = kCampaignUser;
  AddUnit(9, 0);
  gUnit[9].FormationIndex = 3;
  gForm[3].FormationInUse = 1;
  gWay[3].Point[0] = WayPoint{7, 8};
  gUnitExp[9] = 77;
  // Gives the four values 10 to 13, so the 13 expected at index 3 also shows that their order is
  // kept.
  for (int r = 0; r < 4; ++r) gLeadExp[9][r] = static_cast<std::uint16_t>(10 + r);
  FirePlanOf(9).Active = 1;
  FirePlanOf(9).Step[1] = FirePlanStep{1, 5, 6, 2, {}};
  campaign::SetNode(1);

  ASSERT_EQ(LoadCampaignBattleKeepingCore(kCampaign, 1, 0), 1);

  // Unit 0 is the core unit, formation 0 its formation; unit 1 and formation 1 are the file's.
  ASSERT_EQ(static_cast<int>(gUnit[0].Cost), 109);
  // These stop the test on failure, because the table below looks everything up by the new
  // numbers.
  ASSERT_EQ(static_cast<int>(gUnit[0].FormationIndex), 0);
  ASSERT_EQ(static_cast<int>(gUnit[1].Cost), 140);
  ASSERT_EQ(static_cast<int>(gUnit[1].FormationIndex), 1);
  struct Want {
    const char* what;
    int got, want;
  };
  // The values are copied into the table here, after the load. The last four rows check that
  // entries were moved and not just copied: a plan left at 9 would belong to whichever unit gets
  // that number next.
  const Want wants[] = {
      {"core way-point x", gWay[0].Point[0].X, 7},
      {"file way-point x", gWay[1].Point[0].X, 21},
      {"file way-point y", gWay[1].Point[0].Y, 22},
      {"core experience progress", gUnitExp[0], 77},
      {"file experience progress", gUnitExp[1], 55},
      {"core leader progress", gLeadExp[0][3], 13},
      {"file leader progress", gLeadExp[1][2], 66},
      {"core plan", FirePlanOf(0).Active, 1},
      {"core plan target", FirePlanOf(0).Step[1].TargetX, 5},
      {"file plan target", FirePlanOf(1).Step[2].TargetY, 24},
      // The old numbers keep nothing of their units.
      {"old core number's plan", FirePlanOf(9).Active, 0},
      {"old core number's progress", gUnitExp[9], 0},
      {"old formation number's way-point", gWay[3].Point[0].X, 0},
      {"old file number's progress", gUnitExp[40], 0},
  };
  for (const Want& w : wants) EXPECT_EQ(w.got, w.want) << w.what;
}

// 600 kept units and 500 from the file make 1100, more than the unit table holds, so the load must
// return 0 and leave the force as it was.
TEST_F(CampaignMergeTest, AForceAndAFileThatDoNotFitTheTablesTogetherChangeNothing) {
  std::vector<int> side1;
  // The file's numbers 0 to 499 overlap those of the kept force, so a unit written before the
  // refusal would land on a kept one.
  for (int u = 0; u < 500; ++u) side1.push_back(u);
  WriteNodeFile(0, side1, {});
  gCampNum = kCampaignUser;
  for (int u = 0; u < 600; ++u) AddUnit(u, 0);
  // These two marks sit outside the unit and location tables, which the byte comparisons below do
  // not reach.
  gUnitExp[3] = 33;
  FirePlanOf(4).Active = 1;
  // The copy takes sizeof gUnit bytes, so the buffer must have as many records as the table; the
  // location table has its own length, kMaxLocs.
  auto kept = std::make_unique<UnitRec[]>(kMaxUnits);
  std::memcpy(kept.get(), gUnit, sizeof gUnit);
  auto keptLoc = std::make_unique<LocRec[]>(kMaxLocs);
  std::memcpy(keptLoc.get(), gLoc, sizeof gLoc);

  EXPECT_EQ(LoadCampaignBattleKeepingCore(kCampaign, 0, 0), 0);

  EXPECT_EQ(std::memcmp(kept.get(), gUnit, sizeof gUnit), 0);
  // The force stands where it stood, not on the map objects of the file's units.
  EXPECT_EQ(std::memcmp(keptLoc.get(), gLoc, sizeof gLoc), 0);
  EXPECT_EQ(gUnitExp[3], 33);
  EXPECT_EQ(FirePlanOf(4).Active, 1);
  EXPECT_EQ(gCampNum, kCampaignUser);
  // A missing file changes nothing either.
  EXPECT_EQ(LoadCampaignBattleKeepingCore(kCampaign, 5, 0), 0);
  // The copy dates from before the first load, so this comparison covers both refused loads
  // together.
  EXPECT_EQ(std::memcmp(kept.get(), gUnit, sizeof gUnit), 0);
}

}  // namespace
