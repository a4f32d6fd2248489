// The whole game, headless, from the main menu through a generated battle that the computer plays
// for both sides to its report and back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/e2e/headless_battle.hpp"

namespace {

using headless_battle::BattleSettings;
using headless_battle::Describe;
using headless_battle::GameFolder;
using headless_battle::PlayNewBattle;
using headless_battle::PlaySavedBattle;
using headless_battle::RunResult;
using headless_battle::SavePoint;

class BattleEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { folder_ = std::make_unique<GameFolder>(Settings(1)); }
  static void TearDownTestSuite() { folder_.reset(); }
  static BattleSettings Settings(std::uint32_t seed) {
    BattleSettings s;
    s.seed = seed;
    return s;
  }
  static void ExpectPlayed(const RunResult& run) {
    std::string actions;
    for (const std::string& a : run.actions) actions += "\n  " + a;
    EXPECT_EQ(run.failure, "") << Describe(run.report) << actions;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.report.shown);
    for (const std::string& m : run.messages) ADD_FAILURE() << "message box: " << m;
  }
  static std::unique_ptr<GameFolder> folder_;
};

std::unique_ptr<GameFolder> BattleEndToEnd::folder_;

TEST_F(BattleEndToEnd, AComputerBattleIsPlayedToItsReportTheSameWayForTheSameSeed) {
  ASSERT_TRUE(folder_->ok()) << folder_->error();
  const RunResult first = PlayNewBattle(*folder_, Settings(7));
  ExpectPlayed(first);
  // Both sides bought, deployed and fought: the battle lasted turns and both sides had units.
  EXPECT_GE(first.report.turn, 1);
  EXPECT_GT(first.turnsPlayed, 1);
  EXPECT_GT(first.report.unitsInPlay[0], 0);
  EXPECT_GT(first.report.unitsInPlay[1], 0);
  // The forces met and fired: men were lost.
  EXPECT_GT(first.report.menLost[0] + first.report.menLost[1], 0) << Describe(first.report);

  const RunResult again = PlayNewBattle(*folder_, Settings(7));
  ExpectPlayed(again);
  EXPECT_EQ(again.report, first.report) << Describe(again.report) << "\n" << Describe(first.report);
  EXPECT_EQ(again.turnsPlayed, first.turnsPlayed);
  for (std::size_t i = 0; i < 3 && i < first.trace.size() && i < again.trace.size(); ++i) {
    EXPECT_EQ(again.trace[i], first.trace[i]);
  }

  const RunResult other = PlayNewBattle(*folder_, Settings(8));
  ExpectPlayed(other);
  EXPECT_NE(other.report, first.report) << "a different seed played the same battle";
}

TEST_F(BattleEndToEnd, ABattleSavedInTheMiddleResumesToTheSameReport) {
  ASSERT_TRUE(folder_->ok()) << folder_->error();
  SavePoint save;
  save.turn = 2;
  save.side = 1;
  save.slot = 1;
  const RunResult unbroken = PlayNewBattle(*folder_, Settings(11), &save);
  ExpectPlayed(unbroken);
  ASSERT_TRUE(unbroken.saved);
  ASSERT_GT(unbroken.report.turn, save.turn) << Describe(unbroken.report);

  const RunResult resumed = PlaySavedBattle(*folder_, Settings(11), save);
  ExpectPlayed(resumed);
  EXPECT_TRUE(resumed.resumed);
  // START on the saved game went through the player-control menu.
  EXPECT_NE(std::find(resumed.actions.begin(), resumed.actions.end(), "click 199 Continue"),
            resumed.actions.end());
  EXPECT_EQ(resumed.report, unbroken.report) << Describe(resumed.report) << "\n"
                                             << Describe(unbroken.report);
}

}  // namespace
