// The PBEM campaign's turns and its score. The turn menu, the computer's turn, the end of a side's
// turn, the rebuild screen and the PBEM save stand in at link time; every other screen is left by
// ESC at its first poll.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "game/ai/unit_moves.hpp"
#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/data/globals.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/shell/menus.hpp"
#include "tests/shell/flow_screen_fixture.hpp"

namespace {

// The objective hexes a side's turn found when the computer's part of it began.
struct TurnStart {
  int side;
  int x;
  int y;
  bool operator==(const TurnStart&) const = default;
};

void PrintTo(const TurnStart& t, std::ostream* os) {
  *os << "side " << t.side << " at " << t.x << "," << t.y;
}

// A PBEM save: the player who saved, the state and the water of the battle it hands over.
struct Save {
  int player;
  int state;
  int beach;
  int wideRiver;
};

std::vector<TurnStart> g_turnStarts;
std::vector<Save> g_saves;

}  // namespace

extern "C" bool __wrap__Z11RunTurnMenui(int) {
  return true;
}
extern "C" void __wrap__Z15RunComputerTurns(std::int16_t side) {
  g_turnStarts.push_back({side, gAiObjectiveX[side & 1], gAiObjectiveY[side & 1]});
}
extern "C" void __wrap__Z11EndSideTurns(std::int16_t) {}
extern "C" void __wrap__Z16RunRebuildScreeni(int) {}
extern "C" void __wrap__Z12SavePbemTurnib(int player, bool) {
  g_saves.push_back({player, gScenario.BattleFlowState, gBeach, gWideRiver});
}
extern "C" std::int16_t __wrap__Z13PollMenuInputi(int consume) {
  return consume != 0 ? kEscapeButtonId : std::int16_t{-1};
}

namespace {

class PbemCampaignTurns : public flow_screen_fixture::FlowScreenTest {
 protected:
  void SetUp() override {
    FlowScreenTest::SetUp();
    g_turnStarts.clear();
    g_saves.clear();
    gCampNum = kCampaignPbem;
    campaign::SetStarted(1);
    gScenario.BattleLength = 20;
    gMaxX = 40;
    gMaxY = 30;
  }
};

TEST_F(PbemCampaignTurns, ATurnNeverDrivesAtTheObjectiveHexesOfAnEarlierBattle) {
  // The hexes a battle played before this call left in memory (here outside the map): no PBEM
  // file holds them, so either player's turn forgets them and the computer's part chooses anew.
  struct Case {
    std::uint8_t state;
    int side;
    std::uint8_t next;
  };
  const Case cases[] = {{kFlowSide0Turn, 0, kFlowSide1Turn}, {kFlowSide1Turn, 1, kFlowSide0Turn}};
  for (const Case& c : cases) {
    for (int side = 0; side < 2; ++side) {
      gAiObjectiveX[side] = 200;
      gAiObjectiveY[side] = 150;
    }
    gScenario.BattleFlowState = c.state;
    gScenario.CurrentTurn = 5;
    g_turnStarts.clear();
    g_saves.clear();
    RunPbemCampaign();
    EXPECT_EQ(g_turnStarts, (std::vector<TurnStart>{{c.side, 0, 0}})) << "side " << c.side;
    // The turn was played and handed over to the other player.
    EXPECT_EQ(gScenario.BattleFlowState, c.next) << "side " << c.side;
    ASSERT_EQ(g_saves.size(), 1u) << "side " << c.side;
    EXPECT_EQ(g_saves[0].player, c.side);
  }
}

TEST_F(PbemCampaignTurns, ABattleIsScoredAfterAGameLeftThroughExitGameEarlierInTheRun) {
  // Player 2's machine scores the last battle of the campaign; earlier in the same run a game was
  // left through EXIT GAME, and the result of that game's last battle is still in the header.
  gGameExited = 1;
  campaign::SetResult(0, -2);
  campaign::SetWordAt(campaign::kBattles, 1);
  campaign::SetBattlesFought(0);
  gScenario.BattleMonth = 6;
  gScenario.BattleYear = 85;
  // Side 0 holds the only objective: it won.
  gScenario.ObjectiveX[0] = 10;
  gScenario.ObjectiveY[0] = 10;
  gScenario.ObjectiveValue[0] = 200;
  gScenario.ObjectiveOwner[0] = 0;
  gScenario.BattleFlowState = 13;  // the battle is over, to be scored
  RunPbemCampaign();
  EXPECT_GT(campaign::Result(0), 0);
  EXPECT_EQ(campaign::Tally(-2, 0), 0);
  EXPECT_EQ(campaign::Tally(campaign::Result(0), 0), 1);
  EXPECT_EQ(campaign::BattlesFought(), 1);
  EXPECT_EQ(gScenario.BattleFlowState, 8);  // the campaign is over
}

TEST_F(PbemCampaignTurns, TheNextBattleIsHandedOverWithoutTheBeachOrRiverOfTheLastOne) {
  // Player 2's machine scores a beach landing across a wide river (the campaign goes on) and hands
  // the game to player 1 for the next battle, whose region decides its own water.
  campaign::SetWordAt(campaign::kBattles, 5);
  campaign::SetBattlesFought(3);
  gScenario.BattleMonth = 6;
  gScenario.BattleYear = 85;
  gBeach = 1;
  gWideRiver = 1;
  gScenario.BattleFlowState = 13;
  RunPbemCampaign();
  ASSERT_FALSE(g_saves.empty());
  const Save& handOver = g_saves.back();
  EXPECT_EQ(handOver.player, 1);
  EXPECT_EQ(handOver.state, 12);  // player 1 sees the result, then sets up the next battle
  EXPECT_EQ(handOver.beach, 0);
  EXPECT_EQ(handOver.wideRiver, 0);
}

}  // namespace
