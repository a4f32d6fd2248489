// Smoke levels and sprites, drift with the wind, smoke screens, smoke dischargers and the scatter
// of an aim point.
#include <gtest/gtest.h>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/rules/blasts.hpp"
#include "platform/clock/clock.hpp"
#include "tests/game/rules/blast_test_stand_ins.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

constexpr int kInfantry = 1, kTank = 13;

class SmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_test::ResetBattlefield();
    for (auto& column : gSmoke) {
      for (auto& s : column) s = -1;
    }
  }
  clocks::ManualClock clock_;
  clocks::ScopedClock scoped_{&clock_};
};

TEST_F(SmokeTest, LevelsAreCappedAndSpritesFollowTheAmount) {
  struct Case {
    int start, amount, level;
    int sprite_lo, sprite_hi;  // -1, -1: no sprite
  };
  const Case cases[] = {
      {95, 20, 100, 8005, 8014},  // capped at 100; a dense level shows frames 5..14
      {0, 10, 10, -1, -1},        // thin smoke from a small amount shows nothing
      {10, 50, 60, 8000, 8004},   // a large amount shows frames 0..4
      {5, 12, 17, 8015, 8019},    // a thin level from a small amount shows frames 15..19
      {101, 20, 101, -1, -1},     // a burning hex is left alone
  };
  for (const Case& c : cases) {
    gBlock[10][10].SmokeLevel = static_cast<std::uint8_t>(c.start);
    gSmoke[10][10] = -1;
    SeedRandom(3);
    AddSmokeToHex(10, 10, c.amount);
    EXPECT_EQ(gBlock[10][10].SmokeLevel, c.level) << c.start << "+" << c.amount;
    if (c.sprite_lo < 0) {
      EXPECT_EQ(gSmoke[10][10], -1) << c.start << "+" << c.amount;
    } else {
      EXPECT_GE(gSmoke[10][10], c.sprite_lo) << c.start << "+" << c.amount;
      EXPECT_LE(gSmoke[10][10], c.sprite_hi) << c.start << "+" << c.amount;
    }
  }
}

TEST_F(SmokeTest, HexesOffThePlayAreaTakeNoSmoke) {
  SeedRandom(5);
  const std::uint64_t before = GetRandomState();
  for (auto [x, y] : {std::pair{0, 5}, {gMaxX - 1, 5}, {5, -1}, {5, gMaxY}, {-3, 500}, {900, 2}}) {
    AddSmokeToHex(x, y, 60);
  }
  EXPECT_EQ(gBlock[0][5].SmokeLevel, 0);
  EXPECT_EQ(gBlock[gMaxX - 1][5].SmokeLevel, 0);
  EXPECT_EQ(GetRandomState(), before);
}

// One smoke hex on an even row with the wind toward x - 1: all three neighbours lie in the column
// already passed, so one pass moves the smoke once.
TEST_F(SmokeTest, DriftGivesTheNeighboursDownwindAndKeepsTheRest) {
  gScenario.BattleRandom = 3;
  int drifted = 0, stayed = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SetUp();
    gScenario.BattleRandom = 3;
    gScenario.CurrentTurn = 3;
    gBlock[10][10].SmokeLevel = 100;
    SeedRandom(seed);
    RandomBelow(10);  // the sprite of the faded level
    const bool drifts = RandomBelow(100) <= 25;
    SeedRandom(seed);
    DriftSmoke();
    int wx = 0, wy = 0, lx = 0, ly = 0, rx = 0, ry = 0;
    StepHex(3, 1, 10, 10, &wx, &wy);
    StepHex(2, 1, 10, 10, &lx, &ly);
    StepHex(4, 1, 10, 10, &rx, &ry);
    if (drifts) {
      ++drifted;
      // b = 10, f = min(90 / 10, 5), m = min(85 / 10, 5), from the level as read (100).
      EXPECT_EQ(gBlock[10][10].SmokeLevel, 80) << seed;
      EXPECT_EQ(gBlock[wx][wy].SmokeLevel, 10) << seed;
      EXPECT_EQ(gBlock[lx][ly].SmokeLevel, 5) << seed;
      EXPECT_EQ(gBlock[rx][ry].SmokeLevel, 5) << seed;
    } else {
      ++stayed;
      EXPECT_EQ(gBlock[10][10].SmokeLevel, 70) << seed;  // faded to 0.7
      EXPECT_EQ(gBlock[wx][wy].SmokeLevel, 0) << seed;
    }
  }
  EXPECT_GT(drifted, 0);
  EXPECT_GT(stayed, 0);
}

TEST_F(SmokeTest, SmokeDoesNotFadeBeforeTurnThreeAndFiresAlwaysDrift) {
  gScenario.BattleRandom = 3;
  gScenario.CurrentTurn = 2;
  gBlock[10][10].SmokeLevel = 60;
  gBlock[20][20].SmokeLevel = 101;
  SeedRandom(11);
  const bool drifts = RandomBelow(100) <= 25;
  SeedRandom(11);
  DriftSmoke();
  EXPECT_EQ(gBlock[10][10].SmokeLevel, drifts ? 60 - 6 - 5 - 4 : 60);
  EXPECT_EQ(gBlock[20][20].SmokeLevel, 101);
  EXPECT_EQ(gBlock[19][20].SmokeLevel, 10);
}

TEST_F(SmokeTest, ScatteredAimPointsStayOnTheMap) {
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    SeedRandom(seed);
    int x = -1, y = -1;
    const int rx = ScatterAimPoint(6, 1, 0, &x, &y);
    EXPECT_EQ(rx, x);
    EXPECT_TRUE(x >= 0 && x < gMaxX && y >= 0 && y < gMaxY) << x << "," << y;
  }
  // An aim point off the map is not scattered (no draw) and comes back on it, y as well.
  SeedRandom(2);
  const std::uint64_t before = GetRandomState();
  int x = 0, y = 0;
  ScatterAimPoint(3, -4, 900, &x, &y);
  EXPECT_EQ(GetRandomState(), before);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, gMaxY - 1);
}

TEST_F(SmokeTest, SmokeScreenIsFiredOnlyByArmourWithABigGunAtADistantEnemy) {
  struct Case {
    const char* name;
    int unit_class, warhead, enemy_x, unit, enemy;
    bool fires;
  };
  const Case cases[] = {
      {"tank, warhead 4, 8 hexes", kTank, 4, 18, 0, 1, true},
      {"infantry", kInfantry, 6, 18, 0, 1, false},
      {"warhead 3", kTank, 3, 18, 0, 1, false},
      {"enemy 4 hexes away", kTank, 6, 14, 0, 1, false},
      {"unit -1", kTank, 6, 18, -1, 1, false},
      {"enemy 1000", kTank, 6, 18, 0, 1000, false},
      {"enemy not in play range", kTank, 6, 18, 0, 7, false},
  };
  for (const Case& c : cases) {
    SetUp();
    rules_test::PlaceUnit(0, 0, c.unit_class, 10, 10);
    rules_test::PlaceUnit(1, 1, kInfantry, c.enemy_x, 10);
    gUnit[0].WeaponCacheIndex[0] = 3;
    gWeaponCache[3].WarheadSize = static_cast<std::uint8_t>(c.warhead);
    gUnit[0].Target = 5;
    LaySmokeScreenToward(static_cast<std::int16_t>(c.unit), static_cast<std::int16_t>(c.enemy));
    const auto& orders = blast_test::Get().fire_orders;
    if (c.fires) {
      ASSERT_EQ(orders.size(), 1u) << c.name;
      EXPECT_EQ(orders[0], (blast_test::Call{0, -1, 1003, 0})) << c.name;
      EXPECT_EQ(gUnit[0].TargetX, 16) << c.name;  // (10 + 18) / 2 = 14, (14 + 18) / 2 = 16
      EXPECT_EQ(gUnit[0].TargetY, 10) << c.name;
      EXPECT_EQ(int{gUnit[0].Spotter}, 0) << c.name;
    } else {
      EXPECT_TRUE(orders.empty()) << c.name;
      EXPECT_EQ(gUnit[0].Target, 5) << c.name;
    }
  }
}

TEST_F(SmokeTest, DischargersSmokeTheThreeHexesAheadAndUseOneShot) {
  rules_test::PlaceUnit(0, 0, kTank, 10, 10);
  gLoc[0].Heading = 1;
  gLoc[0].SecondSprite = -1;
  gUnit[0].SmokeDischargers = 1;
  FireSmokeDischargers(0);
  EXPECT_EQ(gUnit[0].SmokeDischargers, 0);
  for (int d : {0, 1, 2}) {
    int x = 0, y = 0;
    StepHex(d, 1, 10, 10, &x, &y);
    EXPECT_EQ(gBlock[x][y].SmokeLevel, 75) << d;
  }
  int bx = 0, by = 0;
  StepHex(4, 1, 10, 10, &bx, &by);
  EXPECT_EQ(gBlock[bx][by].SmokeLevel, 0);
  // Without shots, or for a unit number out of range, nothing happens.
  gBlock[11][10].SmokeLevel = 0;
  FireSmokeDischargers(0);
  gUnit[1].SmokeDischargers = 3;  // beyond gUnitCount
  FireSmokeDischargers(1);
  FireSmokeDischargers(-1);
  FireSmokeDischargers(1000);
  EXPECT_EQ(gBlock[11][10].SmokeLevel, 0);
  EXPECT_EQ(gUnit[1].SmokeDischargers, 3);
}

}  // namespace
