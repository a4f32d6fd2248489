// Units fired upon turning toward their attacker, and vehicles firing their smoke dischargers.
#include "game/rules/fire_reactions.hpp"

#include <gtest/gtest.h>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"
#include "tests/game/rules/fire_order_stand_ins.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

constexpr int kUnit = 1;
constexpr int kAttacker = 2;

class FireReactionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_test::ResetBattlefield();
    fire_order_stand_ins::Reset();
    rules_test::PlaceUnit(kUnit, 0, 13, 10, 10);  // a medium tank
    rules_test::PlaceUnit(kAttacker, 1, 13, 10, 20);
    gUnit[kUnit].IsVehicle = 1;
    gUnit[kUnit].Speed = 10;
    gUnit[kUnit].Experience = 130;
    gUnit[kUnit].SmokeDischargers = 2;
    gLoc[kUnit].SecondSprite = 50;
    gLoc[kAttacker].Hidden = 0;
  }

  // Over many seeds: how often the unit turned (its turret bearing changed).
  template <typename React>
  int TurnsOverSeeds(React react, int seeds) {
    int turned = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
      // The -1 is a marker: a seed counts as a turn when the reaction has written some other value
      // over it.
      gUnit[kUnit].TurretFacing = -1;
      SeedRandom(static_cast<std::uint32_t>(seed));
      react();
      if (gUnit[kUnit].TurretFacing != -1) ++turned;
    }
    return turned;
  }
};

TEST_F(FireReactionsTest, AVeteranVehicleTurnsHullAndTurretTowardItsAttacker) {
  const int turned = TurnsOverSeeds([] { TurnVehicleToFaceAttacker(kUnit, kAttacker); }, 200);
  // A stationary undamaged vehicle refuses 5 %; a veteran reacts when 1..125 falls below 60.
  EXPECT_GT(turned, 60);
  // Values 1 to 59 out of 125 react, so the chance is 0.95 x 59 / 125, about 45 %, or some 90
  // turns in 200. The bounds 60 and 120 leave room on both sides.
  EXPECT_LT(turned, 120);
  // Looks for the first seed that brings a turn, checks the bearing once and stops. The count
  // above has already shown that many seeds turn.
  for (int seed = 1; seed < 200; ++seed) {
    SeedRandom(static_cast<std::uint32_t>(seed));
    gUnit[kUnit].TurretFacing = -1;
    TurnVehicleToFaceAttacker(kUnit, kAttacker);
    if (gUnit[kUnit].TurretFacing != -1) {
      // The unary plus promotes the field to a plain integer value before the macro takes it.
      EXPECT_EQ(+gUnit[kUnit].TurretFacing, BearingDegrees(10, 10, 10, 20) + 17);
      break;
    }
  }
}

TEST_F(FireReactionsTest, RoutedUnitsAndAircraftAttackersBringNoReaction) {
  gUnit[kUnit].Status = 3;
  EXPECT_EQ(TurnsOverSeeds([] { TurnVehicleToFaceAttacker(kUnit, kAttacker); }, 100), 0);
  // Status goes back to 0 so that the next zero count can come from the attacker's class alone.
  gUnit[kUnit].Status = 0;
  gUnit[kAttacker].UnitClass = 44;
  EXPECT_EQ(TurnsOverSeeds([] { TurnVehicleToFaceAttacker(kUnit, kAttacker); }, 100), 0);
  // A SEAD aircraft is not ignored by the vehicle reaction, but is by the other one.
  gUnit[kAttacker].UnitClass = 214;
  EXPECT_GT(TurnsOverSeeds([] { TurnVehicleToFaceAttacker(kUnit, kAttacker); }, 100), 0);
  gUnit[kUnit].IsVehicle = 0;
  gUnit[kUnit].UnitClass = 1;
  // The attacker must be hidden here: men ignore one they can see, so with a visible attacker a
  // count of zero would say nothing about class 214.
  gLoc[kAttacker].Hidden = 1;
  EXPECT_EQ(TurnsOverSeeds([] { TurnToFaceAttacker(kUnit, kAttacker); }, 100), 0);
}

TEST_F(FireReactionsTest, MenTurnOnlyTowardAnAttackerTheyCannotSee) {
  gUnit[kUnit].IsVehicle = 0;
  gUnit[kUnit].UnitClass = 1;
  EXPECT_EQ(TurnsOverSeeds([] { TurnToFaceAttacker(kUnit, kAttacker); }, 200), 0);
  gLoc[kAttacker].Hidden = 1;
  EXPECT_GT(TurnsOverSeeds([] { TurnToFaceAttacker(kUnit, kAttacker); }, 400), 0);
}

TEST_F(FireReactionsTest, SmokeDischargersNeverFireAtRangeOneOrLess) {
  // Y 11 is next to the unit's Y 10, which makes the range one.
  gLoc[kAttacker].Y = 11;
  TurnsOverSeeds([] { TurnVehicleToFaceAttacker(kUnit, kAttacker); }, 200);
  EXPECT_TRUE(fire_order_stand_ins::Get().calls.empty());
  // The log is not cleared between the two halves, so the empty check has to come before the
  // attacker moves out to six hexes.
  gLoc[kAttacker].Y = 16;
  gLoc[kAttacker].Hidden = 1;
  TurnsOverSeeds([] { TurnVehicleToFaceAttacker(kUnit, kAttacker); }, 400);
  EXPECT_FALSE(fire_order_stand_ins::Get().calls.empty());
}

}  // namespace
