// The computer's choice of target: which enemy a unit scores highest and shoots at.
#include <gtest/gtest.h>

#include "game/ai/computer_fire.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "oob/oob_layout.hpp"
#include "tests/game/ai/ai_fixture.hpp"

namespace {

using namespace ai_test;

class FireTargetTest : public AiTest {};

TEST_F(FireTargetTest, ATankRanksTheEnemyTankAboveMenAndAnEmptyTruck) {
  Tank(0, 0, 10, 10);
  Infantry(1, 1, 13, 10);  // 3 hexes
  UnitRec& truck = Place(2, 26, 1, 14, 10);
  truck.IsVehicle = 1;
  truck.HardTarget = 1;
  Tank(3, 1, 18, 10);  // 8 hexes
  for (int t = 1; t <= 3; ++t) See(0, t);
  const std::int16_t score = ChooseComputerFireTarget(0, 6);
  EXPECT_EQ(+gUnit[0].Target, 3);
  EXPECT_GT(score, 50);  // the hit chance plus 50 for a tank against a tank in range

  // Without the enemy tank the men are next; the unarmed truck is never a target so early.
  gLosList[3] = 0;
  EXPECT_EQ(ChooseComputerFireTarget(0, 6), 5);  // 8 - 3 hexes: a crewed firer against men
  EXPECT_EQ(+gUnit[0].Target, 1);
}

TEST_F(FireTargetTest, NobodyInSightClearsAnOldTarget) {
  Tank(0, 0, 10, 10);
  Tank(1, 1, 15, 10);
  gUnit[0].Target = 1;
  EXPECT_EQ(ChooseComputerFireTarget(0, 0), -1);
  EXPECT_EQ(+gUnit[0].Target, -1);
  // Seen but off the map as a fighting unit, or not yet arrived: still nothing.
  See(0, 1);
  gUnit[1].OffMapUnit = 1;
  EXPECT_EQ(ChooseComputerFireTarget(0, 0), -1);
  gUnit[1].OffMapUnit = 0;
  gUnit[0].ReinforcementTurn = 3;
  EXPECT_EQ(ChooseComputerFireTarget(0, 0), -1);
}

TEST_F(FireTargetTest, EarlyPassesKeepATankOffDistantMenAndCrewsAreSparedBeyondTwoHexes) {
  Tank(0, 0, 10, 10);
  Infantry(1, 1, 17, 10);  // 7 hexes
  See(0, 1);
  EXPECT_EQ(ChooseComputerFireTarget(0, 2), -1);
  EXPECT_EQ(ChooseComputerFireTarget(0, 3), 1);  // 8 - 7
  EXPECT_EQ(+gUnit[0].Target, 1);

  gUnit[1].UnitClass = 54;  // a crew that left its vehicle
  EXPECT_EQ(ChooseComputerFireTarget(0, 9), -1);
  MoveMapObject(1, 12, 10);
  EXPECT_EQ(ChooseComputerFireTarget(0, 9), 6);
}

TEST_F(FireTargetTest, EqualScoresGoToTheLowerUnitNumber) {
  Tank(0, 0, 10, 10);
  Tank(4, 1, 16, 10);
  Tank(2, 1, 10, 16);
  gUnit[2].Armour[0][1] = gUnit[4].Armour[0][1] = 40;
  See(0, 4);
  See(0, 2);
  rules_test::SetWeapon(ai_test::kGun,
                        {.weapon_class = 2, .warhead = 6, .ap = 120, .accuracy = 99, .range = 30});
  gHitChanceDisplay = 1;  // the same chance on every call
  ChooseComputerFireTarget(0, 6);
  gHitChanceDisplay = 0;
  EXPECT_EQ(+gUnit[0].Target, 2);
}

TEST_F(FireTargetTest, GuidedMissileCarriersAreKnownByTheirFirstWeapon) {
  rules_test::SetWeapon(5, {.weapon_class = 13, .warhead = 5, .range = 30});
  Infantry(0, 0, 10, 10);
  EXPECT_FALSE(HasGuidedMissileWeapon(0));
  rules_test::GiveWeapon(0, 1, 5);
  // The first slot holding a weapon answers: the rifles.
  EXPECT_FALSE(HasGuidedMissileWeapon(0));
  gUnit[0].WeaponCacheIndex[0] = -1;
  EXPECT_TRUE(HasGuidedMissileWeapon(0));
}

}  // namespace

namespace {

TEST(FormationOobKindTest, TheKindComesFromTheOobImageOfTheFormationsOobNumber) {
  ResetGameGlobals();
  gOobImage[oob_layout::kFormType + 7] = 3;
  gForm[12].HigherHq = 7;
  EXPECT_EQ(GetFormationOobKind(12), 3);
  gForm[12].HigherHq = 0;
  EXPECT_EQ(GetFormationOobKind(12), 1);
  EXPECT_EQ(GetFormationOobKind(400), 1);
  gOobImage[oob_layout::kFormType + 7] = 0;
}

}  // namespace
