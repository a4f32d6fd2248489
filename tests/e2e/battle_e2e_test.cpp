// The whole game, headless, from the main menu through a generated battle that the computer plays
// for both sides to its report and back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "game/data/class_tables.hpp"
#include "tests/e2e/headless_battle.hpp"

namespace {

using headless_battle::BattleSettings;
using headless_battle::Describe;
using headless_battle::GameFolder;
using headless_battle::PlayNewBattle;
using headless_battle::PlaySavedBattle;
using headless_battle::RunResult;
using headless_battle::SavePoint;
using headless_battle::UnitTrack;

// What the units of one kind of one side did over the battle.
struct KindCount {
  int placed = 0;
  int moved = 0;
  int fired = 0;
  int lost = 0;
};

// Main battle tanks and the other tanks of the class table.
bool IsTankClass(int cls) {
  for (int c : {12, 13, 14, 15, 17, 59, 102, 103, 104, 105, 106, 107, 131, 132, 135, 159, 175}) {
    if (c == cls) return true;
  }
  return false;
}

KindCount CountUnits(const RunResult& run, int side, bool (*of_kind)(int cls)) {
  KindCount k;
  for (const UnitTrack& t : run.units) {
    if (t.side != side || !t.placed || !of_kind(t.unitClass)) continue;
    ++k.placed;
    k.moved += t.moved ? 1 : 0;
    k.fired += t.fired ? 1 : 0;
    k.lost += t.lost ? 1 : 0;
  }
  return k;
}

std::string Show(const char* what, const KindCount& k) {
  std::ostringstream out;
  out << what << ": placed " << k.placed << ", moved " << k.moved << ", fired " << k.fired
      << ", lost " << k.lost;
  return out.str();
}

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

// A meeting engagement large enough for tanks on both sides: the computer fights it with every
// kind of its units. Over the battle most tanks and most infantry of each side leave their start
// hexes, both sides fire and both lose men.
TEST_F(BattleEndToEnd, BothSidesFightWithTheirTanksAndTheirInfantry) {
  BattleSettings settings = Settings(6);
  settings.mapWidth = 40;
  settings.mapHeight = 30;
  settings.points = 3000;
  const GameFolder folder(settings);
  ASSERT_TRUE(folder.ok()) << folder.error();
  const RunResult run = PlayNewBattle(folder, settings);
  ExpectPlayed(run);
  const auto infantry = [](int cls) { return gClassKind[cls] == kKindFoot; };
  for (int side = 0; side < 2; ++side) {
    const KindCount tanks = CountUnits(run, side, IsTankClass);
    const KindCount men = CountUnits(run, side, infantry);
    const KindCount all = CountUnits(run, side, [](int) { return true; });
    SCOPED_TRACE(testing::Message() << "side " << side << "\n"
                                    << Show("tanks", tanks) << "\n"
                                    << Show("infantry", men) << "\n"
                                    << Show("all units", all) << "\n"
                                    << Describe(run.report));
    ASSERT_GE(tanks.placed, 2);
    EXPECT_GT(2 * tanks.moved, tanks.placed);
    EXPECT_GE(men.placed, 4);
    EXPECT_GT(2 * men.moved, men.placed);
    EXPECT_GT(tanks.fired, 0);
    EXPECT_GT(all.fired, all.placed / 4);
    EXPECT_GT(run.report.menLost[side], 0);
  }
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
