// Hits on men: bad input, the men lost and their messages, a unit wiped out, and the crew and
// pull-back services the hits reach.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "game/rules/casualties.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/waits.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

std::vector<int> gBailOuts;    // RollBailOut: the unit
std::vector<int> gDispersals;  // DisperseOrSurrender: the unit

}  // namespace

// Crews and cover belong to other subsystems; these note the calls.
__attribute__((weak)) void RollBailOut(std::int16_t vehicle, int) {
  gBailOuts.push_back(vehicle);
}
__attribute__((weak)) void DisperseOrSurrender(std::int16_t unit, std::int16_t, int) {
  gDispersals.push_back(unit);
}
__attribute__((weak)) void ApplyTakeCover(std::int16_t, int) {}

namespace {

constexpr int kInfantry = 1;
constexpr int kAttacker = 1;
constexpr int kTarget = 2;

bool LogHas(const std::string& text) {
  for (const std::string& line : BattleMessageLog()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

class FireHitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_test::ResetBattlefield();
    ResetBattleMessageLog();
    gBailOuts.clear();
    gDispersals.clear();
    gPref[19] = -1;      // no message pauses
    gDelaysEnabled = 0;  // no waits
    gFiringUnit = -1;
    rules_test::PlaceUnit(kAttacker, 0, kInfantry, 10, 10);
    rules_test::PlaceUnit(kTarget, 1, kInfantry, 12, 10);
    std::strcpy(gUnit[kTarget].Name, "Rifles");
    gUnit[kTarget].Men = 10;
    gUnit[kTarget].HardTarget = 0;
    gLoc[kTarget].Hidden = 0;  // the player sees what befalls it
    gUnit[kAttacker].Target = kTarget;
  }
};

TEST_F(FireHitsTest, BadInputChangesNothing) {
  const UnitRec before = gUnit[kTarget];
  for (int unit : {-1, 1000, 1004, 32767, 500}) {
    SCOPED_TRACE(unit);
    ResolveHitOnMen(static_cast<std::int16_t>(unit), 5, 3, 500, kAttacker);
    EXPECT_EQ(0, std::memcmp(&before, &gUnit[kTarget], sizeof before));
    EXPECT_TRUE(BattleMessageLog().empty());
  }
  // A target without men: no casualties and no message.
  gUnit[kTarget].Men = 0;
  ResolveHitOnMen(kTarget, 5, 3, 500, kAttacker);
  EXPECT_EQ(0, gUnit[kTarget].Damage);
  EXPECT_TRUE(BattleMessageLog().empty());
}

// Whatever the seed, the men lost go to the damage points and the loss count, and the player
// reads the same number.
TEST_F(FireHitsTest, MenLostAreCountedAndReported) {
  int seen_losses = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SetUp();
    SeedRandom(seed);
    ResolveHitOnMen(kTarget, 2, 2, 300, kAttacker);
    const UnitRec& t = gUnit[kTarget];
    if (t.Status >= kStatusDestroyed) continue;
    const int lost = 10 - t.Men;
    EXPECT_EQ(lost, t.Damage) << seed;
    EXPECT_EQ(lost, t.LossCount) << seed;
    if (lost == 1) {
      EXPECT_TRUE(LogHas(" 1 CASUALTY  (1)")) << seed;
    }
    if (lost > 1) {
      const std::string count = std::to_string(lost);
      EXPECT_TRUE(LogHas(" " + count + " men are CASUALTIES  (" + count + ")")) << seed;
    }
    if (lost > 0) ++seen_losses;
  }
  EXPECT_GT(seen_losses, 0);
}

// Hits enough to kill every man wipe the unit out.
TEST_F(FireHitsTest, UnitWipedOut) {
  gUnit[kTarget].Men = 1;
  rules_test::PlaceUnit(kAttacker, 0, kInfantry, 12, 10);  // same hex: melee
  bool destroyed = false;
  for (std::uint32_t seed = 1; seed <= 40 && !destroyed; ++seed) {
    SetUp();
    gUnit[kTarget].Men = 1;
    SeedRandom(seed);
    ResolveHitOnMen(kTarget, 50, 5, 2000, kAttacker);
    destroyed = gUnit[kTarget].Status >= kStatusDestroyed;
  }
  ASSERT_TRUE(destroyed);
  EXPECT_TRUE(LogHas(" Rifles DESTROYED"));
  EXPECT_EQ(1u, gBailOuts.size());
}

// A dug-in unit two hexes from the firer holds its hex when it would pull back, but may still
// break up or give itself up.
TEST_F(FireHitsTest, DugInTargetHoldsItsHex) {
  int dispersals = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SetUp();
    gUnit[kTarget].DugIn = 1;
    gUnit[kTarget].Suppression = 90;
    SeedRandom(seed);
    ResolveHitOnMen(kTarget, 1, 1, 100, kAttacker);
    if (gUnit[kTarget].Status >= kStatusDestroyed) continue;
    EXPECT_EQ(12, gLoc[kTarget].X) << seed;
    EXPECT_EQ(10, gLoc[kTarget].Y) << seed;
    EXPECT_FALSE(LogHas("PULLING BACK")) << seed;
    dispersals += static_cast<int>(gDispersals.size());
  }
  EXPECT_GT(dispersals, 0);
}

// A unit in the open that decides to pull back steps away and breaks off the fire and the move.
TEST_F(FireHitsTest, TargetInTheOpenPullsBack) {
  bool pulled_back = false;
  for (std::uint32_t seed = 1; seed <= 60 && !pulled_back; ++seed) {
    SetUp();
    gUnit[kTarget].Speed = 6;
    gUnit[kTarget].Suppression = 90;
    gFireInterrupted = 0;
    gMoveInterrupted = 0;
    SeedRandom(seed);
    ResolveHitOnMen(kTarget, 1, 1, 100, kAttacker);
    if (!LogHas("Rifles PULLING BACK !!!")) continue;
    pulled_back = true;
    EXPECT_FALSE(gLoc[kTarget].X == 12 && gLoc[kTarget].Y == 10);
    EXPECT_EQ(1, gFireInterrupted);
    EXPECT_EQ(1, gMoveInterrupted);
  }
  EXPECT_TRUE(pulled_back);
}

}  // namespace
