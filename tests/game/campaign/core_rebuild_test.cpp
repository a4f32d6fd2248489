// The campaign's core units between battles: the repair points a battle earns, repairs and their
// charges, the refit from the unit type, and the SELECT UNIT TO REBUILD screen driven by clicks.
#include "game/campaign/core_rebuild.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datakit/kit_canvas.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/user_campaign.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/shell/graphics_assets.hpp"
#include "platform/files/files.hpp"
#include "tests/game/campaign/campaign_stand_ins.hpp"
#include "tests/game/orders/orders_screen_fixture.hpp"

namespace {

// The entry SetUp fills for each test; Core points its units at it, so repairs and refits have
// known values to restore.
constexpr int kType = 5;   // the type cache entry of the test units
constexpr int kRifle = 7;  // weapon cache entries
constexpr int kMissile = 8;

// Each test starts from one cached unit type, two weapons, two formations and an empty purse.
// Tests place units with Core, queue clicks with ClickButton and then open the screen with Run,
// which plays those clicks.
class CoreRebuildTest : public orders_screen_fixture::OrdersScreenTest {
 protected:
  void SetUp() override {
    OrdersScreenTest::SetUp();
    campaign_stand_ins::Reset();
    // The side buttons (frame 5) and the timed-objective button (frame 40) of "menubut1.shp".
    std::vector<sprites::ShpWriterImage> buttons;
    PlaceFrames(buttons, 5, KitButtonFaces(248, 20));
    PlaceFrames(buttons, 40, KitButtonFaces(160, 20));
    std::string error;
    ASSERT_TRUE(WriteKitSheet(dir_.path(), "menubut1.shp", buttons, &error)) << error;
    menubut1_ = files::ReadWholeFile(dir_ / "game data/graphics/menubut1.shp", 1 << 20).bytes;
    ASSERT_FALSE(menubut1_.empty());
    gMenuBut1 = ShapeHandle(menubut1_);
    // Side 0's formation 0 and side 1's formation 1 hold the units.
    gForm[0].FormationInUse = 1;
    gForm[1].FormationInUse = 1;
    gForm[1].FormationSide = 1;
    UnitTypeCacheRec& t = gUnitTypeCache[kType];
    t = UnitTypeCacheRec{};
    t.InUse = 1;
    t.Crew = 9;
    t.Speed = 12;
    t.SwimSpeed = 3;
    t.Cost = 100;
    t.FireControl = 4;
    t.Ew = 2;
    t.RadioPercent = 0;
    // The four round counts differ from one another, so a refit that swaps slots or ammunition
    // kinds fails the test.
    t.Rounds[0][0] = 30;
    t.Rounds[0][1] = 8;
    t.Rounds[1][0] = 5;
    t.Rounds[1][1] = 6;
    t.SabotRounds = 4;
    t.HeatRounds = 0;
    t.SmokeDischargers = 2;
    gWeaponCache[kRifle] = WeaponCacheRec{};
    gWeaponCache[kRifle].InUse = 1;
    gWeaponCache[kRifle].WeaponClass = 1;
    gWeaponCache[kRifle].WarheadSize = 1;
    gWeaponCache[kMissile] = gWeaponCache[kRifle];
    // The missile copies the rifle and differs only in its class, so the smoke round cases turn on
    // the class alone.
    gWeaponCache[kMissile].WeaponClass = 13;
    gMoney = 0;
    gSpent = 0;
    // Campaign 1 takes the ordinary grant. In the grant cases 3 reads the user campaign's node and
    // 5 gives side 1 its own purse.
    gCampNum = 1;
    gSpecialBattle = 0;
    // Refits draw random numbers, so a fixed seed keeps the tests repeatable.
    SeedRandom(77);
  }
  // Places an undamaged core unit: 9 men match the type's crew, and each unit adds 100 to the
  // force's cost unless a test changes it. The name carries the unit number because the screen
  // test searches the printed text for it.
  static UnitRec& Core(int unit, int side = 0) {
    UnitRec& u = Make(unit, side, unit % 10, 10 + unit % 10, 10 + unit / 10);
    u.Side = static_cast<std::uint8_t>(side);
    gLoc[unit].Owner = static_cast<std::int16_t>(side);
    u.CoreUnit = 1;
    u.TypeCacheIndex = kType;
    u.Cost = 100;
    u.Men = 9;
    std::snprintf(u.Name, sizeof u.Name, "Core %d", unit);
    return u;
  }
  void TearDown() override {
    gMenuBut1 = {};
    OrdersScreenTest::TearDown();
  }
  void Run(int side) {
    RunScript([side] { RunRebuildScreen(side); }, false);
  }
  // Kept in the fixture because gMenuBut1 is made from these bytes and stays in use until TearDown
  // clears it.
  std::vector<std::uint8_t> menubut1_;
};

TEST_F(CoreRebuildTest, TheGrantFollowsTheForceTheResultAndTheCampaign) {
  struct Case {
    const char* name;
    int force;
    int result;
    int special;
    int camp;
    std::int32_t build;  // user campaign node's build points
    std::int32_t money;
    int side;
    std::int32_t expected;
  };
  // The ordinary grant is a fifth of the force's cost plus 100, at least 150, adjusted by the
  // result. A force of 4900 gives 5000 / 5 = 1000, and a draw adds 100. The decisive loss gives
  // 1000 x 0.66 = 660, plus 66. A negative node value is granted exactly and passes the 20000
  // limit, a positive one is an upper bound, and 0 leaves the ordinary grant.
  const Case cases[] = {
      {"draw with a force of 4900", 4900, 0, 0, 1, 0, 0, 0, 1100},
      {"decisive victory", 4900, 2, 0, 1, 0, 0, 0, 1530},
      {"decisive loss", 4900, -2, 0, 1, 0, 0, 0, 726},
      {"a tiny force still gets 150", 0, -1, 0, 1, 0, 0, 0, 225},
      {"the points held stop at 20000", 4900, 0, 0, 1, 0, 19900, 0, 20000},
      {"a won special battle", 4900, 1, 1, 1, 0, 0, 0, 2650},
      {"a user node of -500 gives exactly 500", 4900, 2, 0, 3, -500, 100, 0, 600},
      {"a user node of 300 caps the grant", 4900, 0, 0, 3, 300, 0, 0, 300},
      {"user grants pass 20000", 4900, 0, 0, 3, -500, 19900, 0, 20400},
      {"a user node without points: the ordinary grant", 4900, 0, 0, 3, 0, 0, 0, 1100},
      {"side 1 of a PBEM campaign starts from its own purse", 4900, 0, 0, 5, 0, 9999, 1, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The grant changes the purse and the scores, so every case starts from a fresh fixture.
    SetUp();
    UnitRec& u = Core(0, c.side);
    // One unit carries the cost of the whole force. For a force of 0 it is also taken out of play.
    u.Cost = static_cast<std::uint16_t>(c.force);
    if (c.force == 0) u.InPlay = 0;
    gScenario.ResultTallies[c.side] = static_cast<std::int16_t>(c.result);
    gScenario.ResultTallies[2] = 4;  // the user campaign's current node
    gUserCampaign.NodeBuildPoints[4] = c.build;
    gSpecialBattle = static_cast<std::int16_t>(c.special);
    gCampNum = static_cast<std::uint8_t>(c.camp);
    gMoney = c.money;
    // Only the PBEM case for side 1 uses this: 400 + 1100 = 1500, and the 9999 in gMoney is
    // dropped.
    gMoney2[1] = 400;
    // Both scores start above zero, so the checks below show that a grant to one side clears the
    // two of them.
    gScenario.TimedObjectiveScore[0] = gScenario.TimedObjectiveScore[1] = 9;
    GrantRebuildPoints(c.side);
    EXPECT_EQ(gMoney, c.expected);
    EXPECT_EQ(+gScenario.TimedObjectiveScore[0], 0);
    EXPECT_EQ(+gScenario.TimedObjectiveScore[1], 0);
    TearDown();
  }
  // The test framework calls TearDown after the body, so the fixture must be set up once more.
  SetUp();
}

TEST_F(CoreRebuildTest, ARepairChargesHalfTheDamageAndRestoresTheUnit) {
  UnitRec& u = Core(3);
  u.Damage = 7;
  u.Men = 2;
  u.Speed = 0;
  u.Status = kStatusRouted;
  // The shown cost rounds half of 7 up to 4, while the charge rounds it down to 3.
  EXPECT_EQ(ShownFixCost(3), 4);
  EXPECT_EQ(RepairCharge(3), 3);
  gMoney = 10;
  RepairUnit(3);
  EXPECT_EQ(gMoney, 7);
  EXPECT_EQ(gSpent, 3);
  EXPECT_EQ(+u.Damage, 0);
  EXPECT_EQ(u.Men, 9);
  EXPECT_EQ(u.Speed, 12);
  EXPECT_EQ(u.SwimSpeed, 3);
  EXPECT_EQ(u.Status, kStatusReady);
  // Damage beyond the type's cost counts as the cost; a scratch costs 1.
  u.Damage = 500;
  // The unit's own cost of 300 must not raise the limit: the type costs 100, so the charge is 100
  // / 2 = 50.
  u.Cost = 300;
  EXPECT_EQ(RepairCharge(3), 50);
  u.Damage = 1;
  EXPECT_EQ(RepairCharge(3), 1);
}

TEST_F(CoreRebuildTest, ARepairThatCannotBePaidOrRebuiltChangesNothing) {
  UnitRec& u = Core(3);
  u.Damage = 40;
  u.Men = 2;
  gMoney = 19;  // the charge is 20
  // Comparing the whole record catches a change to any field, not just the damage and the men.
  const UnitRec before = u;
  RepairUnit(3);
  EXPECT_EQ(std::memcmp(&before, &u, sizeof u), 0);
  EXPECT_EQ(gMoney, 19);
  // A unit without men whose type cannot be read again (no OOB file) stays in the force as it
  // was, and costs nothing.
  u.Men = 0;
  // The purse now covers the charge of 20, so only the unreadable type can stop the repair.
  gMoney = 100;
  const UnitRec empty = u;
  RepairUnit(3);
  EXPECT_EQ(std::memcmp(&empty, &u, sizeof u), 0);
  EXPECT_EQ(u.InPlay, 1);
  EXPECT_EQ(gMoney, 100);
  EXPECT_EQ(gSpent, 0);
  // Bad unit numbers.
  for (int unit : {-1, 1000}) {
    RepairUnit(unit);
    RefitUnit(unit);
  }
  EXPECT_EQ(gMoney, 100);
}

TEST_F(CoreRebuildTest, TheRefitTakesRoundsAndRatingsFromTheTypeAndClearsTheTurnState) {
  UnitRec& u = Core(2);
  u.UnitClass = 1;  // infantry
  u.WeaponCacheIndex[0] = kRifle;
  u.WeaponCacheIndex[1] = kRifle;
  u.WeaponKnockedOut[0] = 1;
  // Stale counts that the refit must overwrite: slot 0 gets the type's 4 sabot rounds here, and
  // slot 1 below gets 0 because sabot and HEAT rounds go to the first slot only.
  u.Ammo[0][2] = 9;
  u.Ammo[1][3] = 9;
  u.Ammo[2][0] = 77;  // no weapon in slot 2: left alone
  u.SmokeRounds = 5;
  u.Suppression = 30;
  u.Status = kStatusPinned;
  u.Target = 4;
  u.CarriedBy = 1;
  u.FirstPassenger = 1;
  u.ShotsFired[1] = 2;
  u.ShotsUsed = 2;
  u.HexesMoved = 3;
  u.MovePointsUsed = 5;
  u.FireMoveCost = 4;
  u.LossCount = 6;
  RefitUnit(2);
  EXPECT_EQ(u.WeaponKnockedOut[0], 0);
  EXPECT_EQ(u.Ammo[0][0], 30);
  EXPECT_EQ(u.Ammo[0][1], 8);
  EXPECT_EQ(u.Ammo[0][2], 4);
  EXPECT_EQ(u.Ammo[0][3], 0);
  EXPECT_EQ(u.Ammo[1][0], 5);
  EXPECT_EQ(u.Ammo[1][1], 6);
  EXPECT_EQ(u.Ammo[1][2], 0);
  EXPECT_EQ(u.Ammo[1][3], 0);
  EXPECT_EQ(u.Ammo[2][0], 77);
  EXPECT_EQ(u.FireControl, 4);
  EXPECT_EQ(u.EwRating, 2);
  EXPECT_EQ(u.SmokeDischargers, 0);  // foot units carry none
  // The suppression rule keeps a trace of 1 once a unit was suppressed.
  EXPECT_LE(u.Suppression, 1);
  EXPECT_EQ(u.Status, kStatusReady);
  EXPECT_EQ(+u.Target, -1);
  EXPECT_EQ(+u.CarriedBy, -1);
  EXPECT_EQ(+u.FirstPassenger, -1);
  EXPECT_EQ(u.ShotsFired[1], 0);
  EXPECT_EQ(u.ShotsUsed, 0);
  EXPECT_EQ(u.HexesMoved, 0);
  EXPECT_EQ(u.MovePointsUsed, 0);
  EXPECT_EQ(u.FireMoveCost, 0);
  EXPECT_EQ(u.LossCount, 0);
}

TEST_F(CoreRebuildTest, SmokeRoundsByClassMissionAndWeapon) {
  struct Case {
    const char* name;
    int unit_class;
    int mission;
    int weapon;
    int low, high;
  };
  const Case cases[] = {
      {"crew class 54", 54, 0, kRifle, 1, 1},
      {"mortar in the attack", 5, 0, kRifle, 5, 11},
      {"mortar on the defence", 5, 3, kRifle, 11, 17},
      {"infantry platoon member", 1, 0, kRifle, 2, 3},
      {"ATGM team (missile in slot 0)", 1, 0, kMissile, 0, 0},
      {"a truck", 23, 0, kRifle, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The number of rounds is drawn at random, so each case runs on 20 seeds and every result must
    // stay within its bounds.
    for (int seed = 1; seed <= 20; ++seed) {
      SeedRandom(static_cast<std::uint32_t>(seed));
      UnitRec& u = Core(2);
      u.UnitClass = static_cast<std::uint8_t>(c.unit_class);
      u.WeaponCacheIndex[0] = static_cast<std::int16_t>(c.weapon);
      gScenario.SideMission[0] = static_cast<std::uint8_t>(c.mission);
      gScenario.SideMission[1] = 0;
      RefitUnit(2);
      EXPECT_GE(u.SmokeRounds, c.low);
      EXPECT_LE(u.SmokeRounds, c.high);
    }
  }
  // The same seed gives the same refit.
  SeedRandom(9);
  Core(2).UnitClass = 5;
  RefitUnit(2);
  const int first = gUnit[2].SmokeRounds;
  // Comparing the generator's state as well proves that both refits made the same draws, not
  // merely that they ended on the same count.
  const std::uint64_t state = GetRandomState();
  SeedRandom(9);
  Core(2).UnitClass = 5;
  RefitUnit(2);
  EXPECT_EQ(gUnit[2].SmokeRounds, first);
  EXPECT_EQ(GetRandomState(), state);
}

TEST_F(CoreRebuildTest, RefitCoreUnitsTakesOnlySideZerosCoreUnitsInPlay) {
  Core(0).Suppression = 20;
  Core(0).DugIn = 1;
  // Units 1 to 3 each fail one condition: unit 1 belongs to side 1, unit 2 is not a core unit and
  // unit 3 is out of play. Their leftover values must survive.
  Core(1, 1).Suppression = 20;
  Core(2).CoreUnit = 0;
  gUnit[2].Suppression = 20;
  Core(3).InPlay = 0;
  gUnit[3].Target = 5;
  RefitCoreUnits();
  EXPECT_LE(gUnit[0].Suppression, 1);
  EXPECT_EQ(gUnit[0].DugIn, 0);
  EXPECT_EQ(+gUnit[1].Suppression, 20);
  EXPECT_EQ(gUnit[2].Suppression, 20);
  EXPECT_EQ(+gUnit[3].Target, 5);
}

TEST_F(CoreRebuildTest, TheScreenRepairsAClickedRowAndPagesThroughTheCoreUnits) {
  // Damage of 10 costs 5 to repair. Unit 26 is left off the list below but still counts in the
  // force's cost, which is why the grant is worked out from 2700.
  for (int u = 0; u < 27; ++u) {
    Core(u).Damage = 10;
  }
  gUnit[26].OobType = 249;  // a crew that left its vehicle is not listed
  gMoney = 0;
  gScenario.ResultTallies[0] = 0;
  // The grant: 2700 cost + 100 gives 560, + 100 for the draw.
  ClickButton(2);  // the second row: unit 1 in roster order
  // Turns to the second page. A page holds 25 rows, so row 1 there is unit 25.
  ClickButton(300);
  ClickButton(1);  // the 26th unit, alone on the second page
  ClickButton(102);
  Run(0);
  EXPECT_EQ(+gUnit[1].Damage, 0);
  EXPECT_EQ(+gUnit[25].Damage, 0);
  EXPECT_EQ(+gUnit[0].Damage, 10);
  // Two repairs at 5 points each.
  EXPECT_EQ(gMoney, 660 - 10);
  EXPECT_TRUE(Printed("SELECT UNIT TO REBUILD     Points: 660\n"));
  EXPECT_TRUE(Printed(" Next Unit\n"));
  EXPECT_TRUE(Printed(" First Unit\n"));
  EXPECT_FALSE(Printed("Core 26"));
  EXPECT_EQ(gRebuildOpen, 0);
  EXPECT_EQ(gArtyShareCheckOff, 0);
  // Every core unit was refitted on leaving, and marked while the screen ran.
  EXPECT_EQ(gUnit[0].Ammo[0][0], 0);  // no weapon in slot 0: nothing loaded
  EXPECT_EQ(+gUnit[0].Target, -1);
  EXPECT_EQ(gUnit[0].MarkByte, 1);
}

TEST_F(CoreRebuildTest, FixAllChangeReviewAndTheTimedObjectives) {
  Core(0).Damage = 300;  // charge 50
  Core(1).Damage = 300;
  gScenario.ResultTallies[0] = -2;
  gMoney = 0;        // the grant: (200 + 100) / 5 = 60, x 0.66 = 39, at least 150, + 66 = 216
  ClickButton(101);  // both repaired: 100 of 216
  ClickButton(201);  // Change mode
  ClickButton(1);
  // Each press adds 3, so ten presses reach 30 and the eleventh goes back to 0.
  for (int i = 0; i < 11; ++i) ClickButton(1404);
  ClickButton(102);
  Run(0);
  EXPECT_EQ(gMoney, 116);
  EXPECT_EQ(+gUnit[0].Damage, 0);
  EXPECT_EQ(+gUnit[1].Damage, 0);
  EXPECT_EQ(campaign_stand_ins::Get().changed, (std::vector<int>{0}));
  EXPECT_EQ(gScenario.TimedObjectiveValue, 0);  // 3, 6 ... 30, then OFF
  EXPECT_TRUE(Printed("Timed Objectives - 30"));
  // Ten presses leave it at 30; side 1 sees the setting and cannot change it.
  for (int i = 0; i < 10; ++i) ClickButton(1404);
  ClickButton(102);
  Run(0);
  EXPECT_EQ(gScenario.TimedObjectiveValue, 30);
  // Gives side 1 a core unit of its own. If its press counted, the setting would go from 30 back
  // to 0.
  Core(5, 1);
  ClickButton(1404);
  ClickButton(102);
  Run(1);
  EXPECT_EQ(gScenario.TimedObjectiveValue, 30);
}

TEST_F(CoreRebuildTest, ExpandCoreBuysWithTheRepairPoints) {
  Core(0).Cost = 400;
  gScenario.ResultTallies[0] = 0;
  gMoney = 0;  // the grant: (400 + 100) / 5 = 100, at least 150, + 100 = 250
  // Buying runs with gCamp at 1, so a starting value of 2 shows that the screen puts the old one
  // back.
  gCamp = 2;
  campaign_stand_ins::Get().spend = 120;
  ClickButton(205);
  ClickButton(102);
  Run(0);
  const campaign_stand_ins::State& buy = campaign_stand_ins::Get();
  ASSERT_EQ(buy.purchases, 1);
  EXPECT_EQ(buy.expand_core_mode, 1);
  EXPECT_EQ(buy.hide_exit, 1);
  EXPECT_EQ(buy.camp, 1);
  // The purchase limit is the force's cost plus the points: 400 + 250 = 650. The 400 counts as
  // already spent, which leaves the 250 to buy with.
  EXPECT_EQ(buy.allowed, 650);
  EXPECT_EQ(buy.spent, 400);
  EXPECT_EQ(gMoney, 130);
  EXPECT_EQ(gCamp, 2);
  EXPECT_EQ(gExpandCoreMode, 0);
  EXPECT_EQ(gHideBuyExit, 0);
}

TEST_F(CoreRebuildTest, ABadSideOpensNothing) {
  // Three queued messages that must all remain, since a refused side returns before reading any
  // input or granting points.
  const std::vector<sal::ScriptedMessage> script(3);
  for (int side : {-1, 2}) {
    sal::SalScriptInput(script);
    RunRebuildScreen(side);
    EXPECT_EQ(sal::SalScriptRemaining(), 3u);
  }
  EXPECT_EQ(gMoney, 0);
}

}  // namespace
