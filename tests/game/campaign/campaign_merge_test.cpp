// A user campaign node's battle file merged with the force the campaign keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/save_container.hpp"
#include "tests/shell/toolkit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kCampaign = 7;

class CampaignMergeTest : public toolkit_fixture::ToolkitTest {
 protected:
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
    fs::current_path(previous_);
    ToolkitTest::TearDown();
  }
  static void AddUnit(int u, int side, int aux = 0) {
    UnitRec& r = gUnit[u];
    r.InPlay = 1;
    r.Side = static_cast<std::uint8_t>(side);
    r.AuxStatus = static_cast<std::uint8_t>(aux);
    r.FormationIndex = -1;
    r.LeaderIndex = static_cast<std::int16_t>(u);
    r.CarriedBy = -1;
    r.FirstPassenger = -1;
    r.CrewLink = -1;
    r.TypeCacheIndex = -1;
    r.Cost = static_cast<std::uint16_t>(100 + u);
    gLoc[u].X = static_cast<std::int16_t>(1 + u % 20);
    gLoc[u].Y = 2;
    gLoc[u].Owner = static_cast<std::int16_t>(side);
  }
  // The node's battle file: side 1's units and side 0's auxiliaries at the given numbers.
  static void WriteNodeFile(int node, const std::vector<int>& side1, const std::vector<int>& aux) {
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

TEST_F(CampaignMergeTest,
       TheKeptForceComesFirstThenTheFilesAuxiliariesThenSide1WithLinksRenumbered) {
  // The file: side 1's units 40 to 42, unit 41 riding in unit 40, and side 0's auxiliary 60.
  for (int u : {40, 41, 42}) AddUnit(u, 1);
  AddUnit(60, 0, 1);
  gUnit[41].CarriedBy = 40;
  gUnit[40].FirstPassenger = 41;
  ASSERT_TRUE(SaveGameFile(kSaveCampaignBattle, kCampaign, 1, nullptr));
  ResetGameGlobals();
  gMaxX = gMaxY = 30;

  // The campaign's force: side 0's core units 5 and 9, 9 carried by 5.
  gCampNum = kCampaignUser;
  AddUnit(5, 0);
  AddUnit(9, 0);
  gUnit[9].CarriedBy = 5;
  gUnit[5].FirstPassenger = 9;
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
  const Want wants[] = {{0, 0, 105}, {1, 0, 109}, {2, 0, 160},
                        {3, 1, 140}, {4, 1, 141}, {5, 1, 142}};
  for (const Want& w : wants) {
    EXPECT_EQ(gUnit[w.unit].InPlay, 1) << w.unit;
    EXPECT_EQ(gUnit[w.unit].Side, w.side) << w.unit;
    EXPECT_EQ(static_cast<int>(gUnit[w.unit].Cost), w.cost) << w.unit;
    EXPECT_EQ(static_cast<int>(gUnit[w.unit].LeaderIndex), w.unit);
  }
  EXPECT_EQ(gUnit[6].InPlay, 0);
  EXPECT_EQ(static_cast<int>(gUnit[1].CarriedBy), 0);
  EXPECT_EQ(static_cast<int>(gUnit[0].FirstPassenger), 1);
  EXPECT_EQ(static_cast<int>(gUnit[4].CarriedBy), 3);
  EXPECT_EQ(static_cast<int>(gUnit[3].FirstPassenger), 4);
  // Side 1's units stand where the file put them.
  EXPECT_EQ(static_cast<int>(gLoc[3].X), 1 + 40 % 20);
}

TEST_F(CampaignMergeTest, AForceAndAFileThatDoNotFitTheTablesTogetherChangeNothing) {
  std::vector<int> side1;
  for (int u = 0; u < 500; ++u) side1.push_back(u);
  WriteNodeFile(0, side1, {});
  gCampNum = kCampaignUser;
  for (int u = 0; u < 600; ++u) AddUnit(u, 0);
  auto kept = std::make_unique<UnitRec[]>(kMaxUnits);
  std::memcpy(kept.get(), gUnit, sizeof gUnit);

  EXPECT_EQ(LoadCampaignBattleKeepingCore(kCampaign, 0, 0), 0);

  EXPECT_EQ(std::memcmp(kept.get(), gUnit, sizeof gUnit), 0);
  EXPECT_EQ(gCampNum, kCampaignUser);
  // A missing file changes nothing either.
  EXPECT_EQ(LoadCampaignBattleKeepingCore(kCampaign, 5, 0), 0);
  EXPECT_EQ(std::memcmp(kept.get(), gUnit, sizeof gUnit), 0);
}

}  // namespace
