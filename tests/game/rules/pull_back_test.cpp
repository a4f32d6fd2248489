// The hex a unit pulls back to, and the counting of enemies on a hex.
#include <gtest/gtest.h>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/random.hpp"
#include "game/rules/blasts.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

constexpr int kInfantry = 1, kTank = 13;

class PullBackTest : public ::testing::Test {
 protected:
  // Tests that loop over seeds call this again to start from the same state. gUnitCount goes back
  // to 0 so that PlaceUnit, which raises it to the unit number plus 1, leaves it just past the
  // highest unit placed.
  void SetUp() override {
    rules_test::ResetBattlefield();
    gScenario.SideMapEdge[0] = 0;  // side 0 comes from x 0: home is direction 3
    gScenario.SideMapEdge[1] = 1;
    gUnitCount = 0;
  }
  // An enemy (side 1) unit in direction d of (x, y).
  void PlaceEnemyToward(int unit, int d, int x = 20, int y = 20) {
    // StepHex works out the neighbour, so a test names only a direction and does not depend on how
    // the hex rows are offset.
    int nx = 0, ny = 0;
    StepHex(d, 1, x, y, &nx, &ny);
    rules_test::PlaceUnit(unit, 1, kInfantry, nx, ny);
  }
};

TEST_F(PullBackTest, AUnitSurroundedOnAllSixSidesCannotPullBack) {
  // Being surrounded has to decide the answer by itself, so it is tried under 25 seeds with the
  // board rebuilt before each.
  for (std::uint32_t seed = 1; seed <= 25; ++seed) {
    SetUp();
    rules_test::PlaceUnit(0, 0, kInfantry, 20, 20);
    gUnit[0].Morale = 255;
    for (int d = 0; d < 6; ++d) PlaceEnemyToward(1 + d, d);
    SeedRandom(seed);
    EXPECT_EQ(FindPullBackHex(0), kNoPullBack) << seed;
  }
}

TEST_F(PullBackTest, SurroundingEnemiesThatDoNotCountLeaveTheWayOpen) {
  // Enemies that are routed, aircraft or crews do not hold a hex.
  rules_test::PlaceUnit(0, 0, kInfantry, 20, 20);
  // Direction d gets unit d + 1, so below unit 2 is the aircraft in direction 1, unit 3 the crew
  // in direction 2 and unit 4 stands in the home direction 3.
  for (int d = 0; d < 6; ++d) PlaceEnemyToward(1 + d, d);
  gUnit[1].Status = kStatusRouted;
  gUnit[2].IsAircraft = 1;
  gUnit[3].OobType = 249;
  gUnit[4].Status = kStatusRouted;
  gUnit[5].Status = kStatusRouted;
  gUnit[6].Status = kStatusRouted;
  SeedRandom(4);
  EXPECT_NE(FindPullBackHex(0), kNoPullBack);
}

TEST_F(PullBackTest, AFreeUnitPullsBackTowardItsOwnEdge) {
  rules_test::PlaceUnit(0, 0, kInfantry, 20, 20);
  SeedRandom(1);
  EXPECT_EQ(FindPullBackHex(0), 3);
  // Only the side changes: map edge 1 makes direction 0 home, the opposite of 3.
  gUnit[0].Side = 1;
  EXPECT_EQ(FindPullBackHex(0), 0);
}

TEST_F(PullBackTest, DragonsTeethTurnAVehicleAside) {
  rules_test::PlaceUnit(0, 0, kTank, 20, 20);
  gUnit[0].IsVehicle = 1;
  int hx = 0, hy = 0;
  StepHex(3, 1, 20, 20, &hx, &hy);
  // The obstacle lies on the hex in direction 3, the very one the free unit above chooses.
  gDragon[hx][hy] = 3;
  EXPECT_EQ(ScorePullBackDirection(0, 3), -2);
  EXPECT_EQ(ScorePullBackDirection(0, 2), 18);
  SeedRandom(1);
  EXPECT_EQ(FindPullBackHex(0), 2);  // the first of the two next-best directions
}

TEST_F(PullBackTest, AHeavilyPressedBraveUnitTakesTheFirstFreeNeighbour) {
  rules_test::PlaceUnit(0, 0, kInfantry, 20, 20);
  gUnit[0].Morale = 255;  // never below RandomBelow (120)
  // Directions 1 and 5 stay free. The expected answer 1 is the lower of them, and home direction 3
  // is blocked.
  for (int d : {0, 2, 3, 4}) PlaceEnemyToward(1 + d, d);
  SeedRandom(9);
  EXPECT_EQ(FindPullBackHex(0), 1);
}

TEST_F(PullBackTest, AnEnemyOnTheUnitsOwnHexStopsAShakenUnit) {
  rules_test::PlaceUnit(0, 0, kInfantry, 20, 20);
  rules_test::PlaceUnit(1, 1, kInfantry, 20, 20);
  gUnit[0].Morale = 0;  // morale - 5 is below every RandomBelow (100)
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    SeedRandom(seed);
    EXPECT_EQ(FindPullBackHex(0), kNoPullBack) << seed;
  }
}

TEST_F(PullBackTest, BadUnitNumbersAndDirectionsChangeNothing) {
  rules_test::PlaceUnit(0, 0, kInfantry, 20, 20);
  SeedRandom(6);
  const std::uint64_t before = GetRandomState();
  // One unit is placed, so gUnitCount is 1 and unit 1 is the first number past the end. The other
  // values test the table's limits.
  for (int unit : {-1, 1, 999, 1000, 32767}) {
    EXPECT_EQ(FindPullBackHex(unit), kNoPullBack) << unit;
    EXPECT_EQ(ScorePullBackDirection(unit, 0), -2) << unit;
  }
  // Here the unit is valid and only the direction is outside 0 to 5. The random state must still
  // match, so a refusal may not use up a draw.
  for (int d : {-1, 6, 99}) EXPECT_EQ(ScorePullBackDirection(0, d), -2) << d;
  EXPECT_EQ(GetRandomState(), before);
}

TEST_F(PullBackTest, EnemiesOnAHexAreCountedByStatusAndSight) {
  rules_test::PlaceUnit(0, 1, kInfantry, 5, 5);  // hidden by PlaceUnit
  rules_test::PlaceUnit(1, 1, kInfantry, 5, 5);
  rules_test::PlaceUnit(2, 1, kInfantry, 5, 5);
  rules_test::PlaceUnit(3, 0, kInfantry, 5, 5);  // own side
  gLoc[1].Hidden = 0;
  gLoc[2].Hidden = 0;
  gUnit[2].Status = kStatusRetreating;
  // The last argument is the side whose enemies are counted. Unit 2 is left out here because it is
  // retreating, yet it counts as visible below, where hidden unit 0 drops out instead.
  EXPECT_EQ(CountEnemiesInHex(5, 5, 0), 2);         // units 0 and 1
  EXPECT_EQ(CountVisibleEnemiesInHex(5, 5, 0), 2);  // units 1 and 2
  EXPECT_EQ(CountEnemiesInHex(5, 6, 0), 0);
  EXPECT_EQ(CountEnemiesInHex(-1, 900, 0), 0);
}

}  // namespace
