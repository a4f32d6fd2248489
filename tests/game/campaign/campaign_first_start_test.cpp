// The first start of the generated and PBEM campaigns: what a new campaign clears before its
// first force is bought. The set-up screens, the region choice and the purchase stand in at link
// time; the purchase is cancelled, so each run ends right after the clearing.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/data/globals.hpp"
#include "game/shell/menus.hpp"
#include "tests/shell/flow_screen_fixture.hpp"

namespace {
int g_purchases = 0;
}  // namespace

extern "C" std::uint8_t __wrap__Z22RunCampaignSetupScreenv() {
  return 1;
}
extern "C" std::uint8_t __wrap__Z26RunPbemCampaignSetupScreenv() {
  return 1;
}
extern "C" void __wrap__Z16PickBattleRegionv() {}
extern "C" void __wrap__Z24BuyHeadquartersFormationi(int) {}
extern "C" std::uint8_t __wrap__Z17RunBuyUnitsScreens(std::int16_t) {
  ++g_purchases;
  return 0;
}
extern "C" std::int16_t __wrap__Z13PollMenuInputi(int consume) {
  return consume != 0 ? kEscapeButtonId : std::int16_t{-1};
}

namespace {

class CampaignFirstStart : public flow_screen_fixture::FlowScreenTest {
 protected:
  void SetUp() override {
    FlowScreenTest::SetUp();
    g_purchases = 0;
    campaign::SetStarted(0);
    // The results of an earlier campaign, left in the header: every level of both sides.
    for (int level = -2; level <= 2; ++level) {
      for (int side = 0; side < 2; ++side) campaign::SetTally(level, side, 7 + level + side);
    }
  }
  static void ExpectNoResults() {
    for (int level = -2; level <= 2; ++level) {
      for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(campaign::Tally(level, side), 0) << "level " << level << " side " << side;
      }
    }
  }
};

TEST_F(CampaignFirstStart, ANewGeneratedCampaignStartsWithNoResultOfEitherSide) {
  RunGeneratedCampaign();
  ASSERT_EQ(g_purchases, 1);
  ExpectNoResults();
}

TEST_F(CampaignFirstStart, ANewPbemCampaignStartsWithNoResultOfEitherSide) {
  RunPbemCampaign();
  ASSERT_EQ(g_purchases, 1);
  ExpectNoResults();
}

}  // namespace
