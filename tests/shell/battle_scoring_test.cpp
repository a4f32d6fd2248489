// Battle scoring on hand-made unit tables.
#include "game/flow/battle_scoring.hpp"

#include <gtest/gtest.h>

#include "game/data/globals.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/shell/startup.hpp"

namespace {
// Counts the calls to the ShowBattleReport below; SetUp clears it for each test.
int g_reports = 0;
}  // namespace

// Takes the place of the report screen so that scoring can run without drawing. It stands outside
// the unnamed namespace because ScoreBattle needs a symbol with external linkage. Being weak, it
// gives way to an ordinary definition in the same link instead of clashing with it.
__attribute__((weak)) void ShowBattleReport() {
  ++g_reports;
}

namespace {

constexpr int kTank = 13, kCrew = 54, kHelicopter = 53, kLevelBomber = 62, kInfantry = 1;
constexpr int kTruck = 27;  // a soft vehicle

// Builds small unit and objective tables in the game globals, runs ScoreBattle on them and reads
// back totals, tallies and unit states. SetUp resets the globals first, so a test states only what
// matters to it.
class ScoringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    ClearPbemPasswords();
    // Keeps the password hashing in the forced-result test cheap; TearDown puts the interactive
    // cost back, because the setting is global.
    gPasswordHashCost = PasswordHashCost::kMinimum;
    gGameExited = 0;
    gForcedResult = 0;
    gScreenSettings.cheat_on = false;
    gMaxX = 40;
    gMaxY = 30;
    g_reports = 0;
  }
  void TearDown() override {
    ClearPbemPasswords();
    gPasswordHashCost = PasswordHashCost::kInteractive;
  }

  // Fills slot u as a unit in play with no crew, carrier or passengers. Units stand side by side
  // on row 5 at x = 5 + u, inside the 40-wide map for the small numbers used here. Callers adjust
  // the returned record afterwards.
  static UnitRec& Unit(int u, int side, int cls, int status, int cost) {
    UnitRec& unit = gUnit[u];
    unit.InPlay = 1;
    unit.Side = static_cast<std::uint8_t>(side);
    unit.UnitClass = static_cast<std::uint8_t>(cls);
    unit.Status = static_cast<std::uint8_t>(status);
    unit.Cost = static_cast<std::uint16_t>(cost);
    unit.TypeCacheIndex = 0;
    unit.CrewLink = -1;
    unit.CarriedBy = -1;
    unit.FirstPassenger = -1;
    unit.HardTarget = cls == kInfantry || cls == kCrew ? 0 : 1;
    gLoc[u].X = static_cast<std::int16_t>(5 + u);
    gLoc[u].Y = 5;
    gLoc[u].Owner = static_cast<std::int16_t>(side);
    // The count only grows, so slots may be filled in any order and the highest one stays covered.
    gUnitCount = static_cast<std::int16_t>(std::max<int>(gUnitCount, u + 1));
    return unit;
  }
  static void Objective(int o, int owner, int value) {
    gScenario.ObjectiveOwner[o] = static_cast<std::uint8_t>(owner);
    gScenario.ObjectiveValue[o] = static_cast<std::uint8_t>(value);
  }
  static std::int32_t Tally(int index) { return gScenario.LossTallies[index]; }
  static std::uint32_t Total(int side) {
    return static_cast<std::uint32_t>(gScenario.VictoryPoints[side]);
  }
  // Objectives worth 30 to side 0 and 15 to side 1, 5 neutral; the rest unplaced.
  static void StandardObjectives() {
    // Clears all 21 slots first, so that just the four set below carry value; owner 2 means
    // neutral.
    for (int o = 0; o < 21; ++o) Objective(o, 0, 0);
    Objective(0, 0, 10);
    Objective(1, 0, 20);
    Objective(2, 1, 15);
    Objective(3, 2, 5);
  }
};

// Side 0 holds the field with 30 objective points against 15, which decides the fate of the two
// abandoned trucks. Losses score for the opponent at unit cost.
TEST_F(ScoringTest, TotalsAndLossCountsFromTheUnitTable) {
  StandardObjectives();
  UnitRec& tank = Unit(0, 0, kTank, kStatusDestroyed, 100);
  tank.LossCount = 4;
  tank.CrewLink = 1;
  Unit(1, 0, kCrew, kStatusDestroyed, 10).LossCount = 2;  // counted with its vehicle only
  Unit(2, 1, kHelicopter, kStatusDestroyed, 200);
  Unit(3, 1, kLevelBomber, kStatusDestroyed, 300);
  Unit(4, 1, kInfantry, kStatusReady, 40).Damage = 50;       // only its cost counts
  Unit(5, 1, kTruck, kStatusAbandoned, 60);                  // the field's holder takes it
  Unit(6, 0, kTruck, kStatusAbandoned, 70);                  // side 0 holds the field: kept
  UnitRec& gone = Unit(7, 0, kTank, kStatusDestroyed, 500);  // off the map: not counted
  // Overrides the position Unit gave it; neither its cost of 500 nor its 9 men may appear in the
  // results.
  gLoc[7].X = -1;
  gone.LossCount = 9;
  gScenario.ArtilleryOverloadPoints[0] = 11;
  gScenario.ArtilleryOverloadPoints[1] = 7;
  gScenario.TimedObjectiveScore[0] = 3;
  gScenario.LossTallies[1] = 5;  // side 0's campaign AFV losses so far
  gScenario.SideMenLost[0] = 10;

  ScoreBattle();

  // Objectives, helicopter, bomber, damaged infantry, captured truck, side 1's overload points and
  // side 0's own timed points: 640 in all.
  EXPECT_EQ(Total(0), 30u + 200 + 300 + 40 + 60 + 7 + 3);
  EXPECT_EQ(Total(1), 15u + 100 + 10 + 11);
  EXPECT_EQ(std::int32_t{gScenario.NeutralObjectiveTotal}, 5);
  // Damage of 50 is cut to the unit's cost of 40 in the table itself, so a unit never yields more
  // than it is worth.
  EXPECT_EQ(gUnit[4].Damage, 40);
  EXPECT_GE(gUnit[5].Status, kStatusDestroyed);
  EXPECT_EQ(gUnit[6].Status, kStatusAbandoned);
  // Battle counts: men 6 of side 0; AFV and crew (category 4) of side 0; side 1 a helicopter,
  // a bomber and a soft vehicle.
  EXPECT_EQ(Tally(20), 6);
  EXPECT_EQ(Tally(22 + 1), 1);
  EXPECT_EQ(Tally(22 + 4), 1);
  EXPECT_EQ(Tally(32 + 9), 1);
  EXPECT_EQ(Tally(32 + 8), 1);
  EXPECT_EQ(Tally(32 + 6), 1);
  // Campaign counts grow from what they held.
  EXPECT_EQ(Tally(1), 6);
  EXPECT_EQ(std::uint16_t{gScenario.SideMenLost[0]}, 16);
  EXPECT_EQ(g_reports, 1);
}

// At 10 points each the tie goes to side index 1: it keeps its own truck and gains 60 for side
// 0's.
TEST_F(ScoringTest, EqualObjectivesMakeSideTwoTheHolderOfTheField) {
  Objective(0, 0, 10);
  Objective(1, 1, 10);
  Unit(0, 0, kTruck, kStatusAbandoned, 60);
  Unit(1, 1, kTruck, kStatusAbandoned, 60);
  ScoreBattle();
  EXPECT_GE(gUnit[0].Status, kStatusDestroyed);
  EXPECT_EQ(gUnit[1].Status, kStatusAbandoned);
  EXPECT_EQ(Total(1), 10u + 60);
}

TEST_F(ScoringTest, AGameLeftThroughExitIsNotScored) {
  Unit(0, 0, kTank, kStatusDestroyed, 100);
  gScenario.VictoryPoints[0] = 123;
  // Slot 23 is 22 + 1, the one a destroyed tank of side 0 counts in, so any scoring would disturb
  // it.
  gScenario.LossTallies[23] = 4;
  gGameExited = 1;
  ScoreBattle();
  EXPECT_EQ(Total(0), 123u);
  EXPECT_EQ(Tally(23), 4);
  EXPECT_EQ(g_reports, 0);
}

// With no units or objectives the totals are pure bonus. Overload points cross to the opponent,
// timed points stay with their side; adding twice would give 200 and 80.
TEST_F(ScoringTest, TheBonusPointsAreAddedOnce) {
  gScenario.ArtilleryOverloadPoints[1] = 100;
  gScenario.TimedObjectiveScore[1] = 40;
  ScoreBattle();
  EXPECT_EQ(Total(0), 100u);
  EXPECT_EQ(Total(1), 40u);
}

TEST_F(ScoringTest, ForcedResultsNeedTheDebugFlagAndNoPassword) {
  gForcedResult = 2;
  ScoreBattle();
  EXPECT_EQ(Total(0), 0u);  // the debug flag is off
  gScreenSettings.cheat_on = true;
  ASSERT_TRUE(SetPbemPassword(0, "alpha"));
  ScoreBattle();
  EXPECT_EQ(Total(0), 0u);
  ClearPbemPasswords();
  // The forced result was not set again, so the two refused runs must have left it at 2. Once
  // applied, it is cleared.
  ScoreBattle();
  EXPECT_EQ(Total(0), 2000u);
  EXPECT_EQ(Total(1), 500u);
  EXPECT_EQ(gForcedResult, 0);
  gScreenSettings.cheat_on = false;
}

TEST_F(ScoringTest, ResultLevelsFromTheTotals) {
  struct Case {
    std::uint32_t s0, s1;
    int level0;
  };
  // A marginal win needs more than double: 201 to 100 wins, 200 to 100 draws. The eightfold edge
  // differs by side: 800 to 100 is decisive for side 0, while side 1 needs 801. The last case
  // exceeds a signed 32-bit integer, so totals must compare as unsigned.
  const Case cases[] = {{800, 100, 2}, {100, 800, -1}, {100, 801, -2}, {201, 100, 1},
                        {200, 100, 0}, {0, 0, 0},      {100, 201, -1}, {4000000000u, 1, 2}};
  for (const Case& c : cases) {
    // 9 is no result level, so an output left unwritten fails the checks.
    int l0 = 9, l1 = 9;
    ClassifyBattleResult(c.s0, c.s1, &l0, &l1);
    EXPECT_EQ(l0, c.level0) << c.s0 << " " << c.s1;
    EXPECT_EQ(l1, -c.level0) << c.s0 << " " << c.s1;
  }
  EXPECT_STREQ(BattleResultName(-2), "Decisive defeat");
  EXPECT_STREQ(BattleResultName(0), "Draw");
  EXPECT_STREQ(BattleResultName(2), "Decisive victory");
}

// The category is the offset added to 22 or 32 in the battle tallies; class numbers out of range
// give 0.
TEST_F(ScoringTest, LossCategoriesOfClasses) {
  EXPECT_EQ(LossCategoryOfClass(kTank), 1);
  EXPECT_EQ(LossCategoryOfClass(kCrew), 4);
  EXPECT_EQ(LossCategoryOfClass(kLevelBomber), 8);
  EXPECT_EQ(LossCategoryOfClass(44), 8);
  EXPECT_EQ(LossCategoryOfClass(kHelicopter), 9);
  EXPECT_EQ(LossCategoryOfClass(47), 9);  // a glider
  EXPECT_EQ(LossCategoryOfClass(kTruck), 6);
  EXPECT_EQ(LossCategoryOfClass(-1), 0);
  EXPECT_EQ(LossCategoryOfClass(300), 0);
}

TEST_F(ScoringTest, TheLeadUnitIsLostWithItsCrew) {
  Unit(0, 0, kInfantry, kStatusReady, 10);
  // Tank and crew link to each other. An abandoned vehicle counts as lost only when its crew is
  // destroyed too, whereas a unit without a crew is judged by its own status, and routed is not
  // lost.
  Unit(1, 1, kTank, kStatusAbandoned, 100).CrewLink = 2;
  Unit(2, 1, kCrew, kStatusReady, 5).CrewLink = 1;
  EXPECT_FALSE(IsLeadUnitLost(0));
  EXPECT_FALSE(IsLeadUnitLost(1));  // its crew still fights
  gUnit[2].Status = kStatusDestroyed;
  EXPECT_TRUE(IsLeadUnitLost(1));
  gUnit[0].Status = kStatusRouted;
  EXPECT_FALSE(IsLeadUnitLost(0));
  gUnit[0].Status = kStatusDestroyed;
  EXPECT_TRUE(IsLeadUnitLost(0));
}

}  // namespace
