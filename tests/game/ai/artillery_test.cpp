// The computer's artillery: the spotter's choice of target, reflex fire on a hex, smoke, and the
// shift or cancelling of running bombardments.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/ai/computer_artillery.hpp"
#include "game/ai/computer_fire.hpp"
#include "tests/game/ai/ai_fixture.hpp"

namespace {

using namespace ai_test;

class ArtilleryTest : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    gScenario.CurrentTurn = 6;
    gScenario.SideMission[0] = 0;
    gScenario.SideMission[1] = 3;
    Formation(1, 0, 0);
  }
  // A mortar of side 0 in formation 1 on the hex.
  UnitRec& Mortar(int unit, int x, int y) {
    UnitRec& u = Place(unit, 5, 0, x, y);
    u.FormationIndex = 1;
    u.SmokeRounds = 5;
    rules_test::GiveWeapon(unit, 0, ai_test::kMortar);
    return u;
  }
};

TEST_F(ArtilleryTest, TheSpotterShellsTheBestTargetAndItsScoreDoesNotWrap) {
  Infantry(0, 0, 5, 20);  // the spotter
  Mortar(1, 6, 20);
  // Observers among ten rifle squads: 40 men x 25 x 6 (seen) x 4 x (33 + 4) = 888000, which in
  // 16 bits would wrap to a negative score and hand the choice to a rifle squad.
  UnitRec& observers = Place(2, 63, 1, 25, 20);
  observers.Men = 40;
  for (int i = 3; i < 13; ++i) Infantry(i, 1, 25, 21);
  See(0, 2);
  // A lone rifle team elsewhere scores far less.
  Infantry(13, 1, 15, 10).Men = 2;
  ChooseArtilleryTargetForSpotter(0);
  EXPECT_EQ(+gUnit[2].BombardCount, 3);  // 2 for the choice, 1 for the battery sent
  EXPECT_EQ(+gUnit[1].Target, 1001);
  EXPECT_EQ(+gUnit[1].TargetX, 25);
  EXPECT_EQ(+gUnit[1].TargetY, 20);
  EXPECT_EQ(+gUnit[1].Spotter, 0);
  // The marked unit is not picked again while its count stands.
  gUnit[1].Target = -1;
  ChooseArtilleryTargetForSpotter(0);
  EXPECT_NE(+gUnit[1].TargetY, 20);
}

// A vehicle scores 2 when the steel armour of its second turret side is above 1, else a roll of
// 1 to 3. Of two vehicles that score alike the first in unit order is shelled, so the second one
// wins only when its roll comes up 3.
TEST_F(ArtilleryTest, TheSpotterRatesVehiclesByTheArmourOfTheSecondTurretSide) {
  struct Case {
    int turret_front;
    int second_turret_side;
    bool sometimes_chosen;
  };
  for (const Case c : {Case{5, 0, true}, Case{0, 5, false}}) {
    SCOPED_TRACE(testing::Message()
                 << "turret front " << c.turret_front << ", second side " << c.second_turret_side);
    int chosen = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      SetUp();
      Infantry(0, 0, 5, 20);  // the spotter
      Mortar(1, 6, 20);
      Tank(2, 1, 20, 10).Armour[6][0] = 5;  // always scores 2
      UnitRec& rated = Tank(3, 1, 20, 30);
      rated.Armour[4][0] = static_cast<std::uint8_t>(c.turret_front);
      rated.Armour[6][0] = static_cast<std::uint8_t>(c.second_turret_side);
      SeedRandom(seed);
      ChooseArtilleryTargetForSpotter(0);
      ASSERT_EQ(+gUnit[1].Target, 1001);
      if (gUnit[3].BombardCount >= 2) ++chosen;
    }
    EXPECT_EQ(chosen > 0, c.sometimes_chosen) << chosen;
  }
}

TEST_F(ArtilleryTest, ReflexFireTakesTubesOnlyInsideTheirRange) {
  Mortar(1, 5, 20);  // range 25
  Mortar(2, 10, 20);
  CallComputerArtilleryOnHex(30, 20, 100, 1);  // 25 hexes from unit 1, 20 from unit 2
  EXPECT_EQ(+gUnit[1].Target, -1);
  EXPECT_EQ(+gUnit[2].Target, 1001);
  EXPECT_EQ(+gUnit[2].TargetX, 30);
  // Seen by the computer's own side, or before the battle: nothing.
  gUnit[2].Target = -1;
  CallComputerArtilleryOnHex(30, 20, 100, 0);
  gScenario.CurrentTurn = 0;
  CallComputerArtilleryOnHex(30, 20, 100, 1);
  EXPECT_EQ(+gUnit[2].Target, -1);
}

TEST_F(ArtilleryTest, SmokeGoesToTheFirstMortarThatMayFireAndStaleMissionsAreDropped) {
  Infantry(0, 0, 5, 20);
  Mortar(1, 6, 20).Target = 1001;
  gUnit[1].TargetX = 200;  // a mission on a hex off the map
  Mortar(2, 6, 21);
  gScenario.SideMission[0] = 0;
  // Every unit is considered when the first RandomFromOne(3) is 1 for it; try seeds until the
  // first mortar's stale mission is looked at.
  bool dropped = false;
  for (std::uint32_t seed = 1; seed < 200 && !dropped; ++seed) {
    SeedRandom(seed);
    gUnit[1].Target = 1001;
    gUnit[2].Target = -1;
    AssignSmokeMission(0, 12, 20);
    dropped = gUnit[1].Target == -1 || gUnit[1].Target == 1002;
    if (dropped) {
      EXPECT_TRUE(gUnit[1].Target == 1002 || gUnit[2].Target == 1002);
    }
  }
  EXPECT_TRUE(dropped);
}

TEST_F(ArtilleryTest, ABombardmentAmongFriendsIsCancelled) {
  Mortar(1, 5, 20).Target = 1001;
  gUnit[1].TargetX = 20;
  gUnit[1].TargetY = 20;
  gUnit[1].MissionCounter = 3;
  for (int i = 2; i < 5; ++i) Infantry(i, 0, 20, 21);
  ShiftComputerBombardTargets(0);
  EXPECT_EQ(+gUnit[1].Target, -1);

  // With enemies near, the mission moves onto the best of them instead.
  gUnit[1].Target = 1001;
  for (int i = 5; i < 9; ++i) Infantry(i, 1, 22, 20);
  gUnit[5].UnitClass = 0;  // a fortification does not count
  ShiftComputerBombardTargets(0);
  EXPECT_EQ(+gUnit[1].Target, 1001);
  EXPECT_EQ(+gUnit[1].TargetX, 22);
  EXPECT_EQ(+gUnit[1].MissionCounter, 4);
}

}  // namespace

namespace {

TEST_F(ArtilleryTest, AirStrikesAimAtTheEnemySideOfTheMapAndOnlyForTheComputer) {
  for (int edge = 0; edge < 2; ++edge) {
    SCOPED_TRACE(edge);
    gScenario.SideMapEdge[0] = static_cast<std::uint8_t>(edge);
    UnitRec& plane = Place(1, 214, 0, -1, -1);
    plane.OffMap = 1;
    PlanComputerAirStrikes(0);
    EXPECT_EQ(+plane.Target, 1001);
    const int aim = edge == 0 ? 34 : 6;  // 0.85 or 0.15 of 40 columns
    EXPECT_LE(std::abs(plane.TargetX - aim), 8);
    EXPECT_LE(std::abs(plane.TargetY - 20), 10);
    EXPECT_GE(plane.MissionCounter, 1);
  }
  gComputerSide = 1;
  Place(1, 214, 0, -1, -1);
  PlanComputerAirStrikes(0);
  EXPECT_EQ(+gUnit[1].Target, -1);
}

TEST_F(ArtilleryTest, OpeningFireMissionsAreForAnAssaultOnly) {
  Infantry(0, 0, 5, 20);
  Mortar(1, 6, 20);
  gScenario.SideMission[0] = 1;  // advance
  for (std::uint32_t seed = 1; seed < 30; ++seed) {
    SeedRandom(seed);
    gScenario.CurrentTurn = static_cast<std::uint8_t>(seed % 10);
    PlanComputerFireMission(0);
  }
  EXPECT_EQ(+gUnit[1].Target, -1);
  // With no enemy on the map, no concentration to bombard either.
  UnitRec& battery = Place(2, 10, 0, -1, -1);
  battery.OffMap = 1;
  rules_test::GiveWeapon(2, 0, ai_test::kMortar);
  BombardEnemyConcentration(0, 0);
  EXPECT_EQ(+battery.Target, -1);
}

}  // namespace

namespace {

TEST_F(ArtilleryTest, TheEnemyCentreOfALargeArmyOnHighRowsDoesNotWrap) {
  // 400 enemy units on rows 180..199 of a 160 x 200 map: their rows add up to more than 65535.
  gMaxX = 160;
  gMaxY = 200;
  for (auto& column : gBlock) {
    for (auto& b : column) b.GroundHeight = 10;  // every candidate hex passes the height draw
  }
  gScenario.CurrentTurn = 0;
  gScenario.SideMission[0] = gScenario.SideMission[1] = 0;
  gScenario.SideMapEdge[0] = 0;
  gScenario.SideMapEdge[1] = 1;
  Infantry(0, 0, 20, 100);
  UnitRec& battery = Place(1, 10, 0, -1, -1);
  battery.OffMap = 1;
  battery.FormationIndex = 1;
  rules_test::GiveWeapon(1, 0, ai_test::kMortar);
  for (int i = 0; i < 400; ++i) Infantry(2 + i, 1, 100 + i % 40, 180 + i / 40 * 2);
  PlanComputerBombardment(0);
  ASSERT_TRUE(battery.Target == 1001 || battery.Target == 1002);
  EXPECT_GE(battery.TargetY, 150);  // near the enemy, not near row 26 as a 16-bit sum gives
}

}  // namespace
