// The campaign rules that need no screen: the mission roll, the purchase points between battles,
// the date step and the core force's reset after a battle.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_setup.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/mapgen/map_generator.hpp"

namespace {

class CampaignRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    ResetUnitCaches();
    gSpecialBattlePending = 0;
    gBeachLandingRequest = 0;
    gScenario.BattleMonth = 6;
    gScenario.BattleYear = 85;
  }
  // Side 0's force: units of side 0 in play worth `value` points together.
  static void SetForce(std::int32_t value) {
    for (int u = 0; value > 0; ++u) {
      gUnit[u].InPlay = 1;
      gUnit[u].Side = 0;
      gUnit[u].Cost = static_cast<std::uint16_t>(std::min<std::int32_t>(value, 10000));
      value -= gUnit[u].Cost;
    }
  }
};

TEST_F(CampaignRulesTest, TheMissionModifierTakesTheFirstRuleThatMatchesTheNationsAndDate) {
  struct Case {
    int n0, n1, month, year, m;
  };
  const Case cases[] = {
      {11, 70, 6, 95, 55},    // Russia against Chechnya
      {11, 22, 6, 85, 55},    // rule 1 before rule 8 (Mujahideen)
      {7, 45, 5, 82, 55},     // the Falklands, 1982 only
      {7, 45, 5, 83, 0},      // ... not a year later
      {45, 7, 5, 82, -50},    // the other way round
      {12, 23, 6, 68, 45},    // the U.S. against North Vietnam
      {26, 11, 6, 85, -30},   // Afghanistan as side 0
      {72, 12, 6, 68, -40},   // the Viet Cong as side 0
      {52, 56, 6, 85, 35},    // South Africa before the insurgent enemy rule
      {7, 22, 6, 85, 20},     // an insurgent enemy
      {12, 14, 11, 50, -10},  // China in late 1950
      {12, 14, 1, 51, 0},     // ... but not in 1951
      {12, 11, 6, 85, 0},
  };
  for (const Case& c : cases) {
    gScenario.SideNation[0] = static_cast<std::uint8_t>(c.n0);
    gScenario.SideNation[1] = static_cast<std::uint8_t>(c.n1);
    gScenario.BattleMonth = static_cast<std::uint8_t>(c.month);
    gScenario.BattleYear = static_cast<std::uint8_t>(c.year);
    EXPECT_EQ(CampaignMissionModifier(), c.m)
        << c.n0 << " vs " << c.n1 << " " << c.month << "/" << c.year;
  }
  // Iraq in 1991 draws: nine chances in ten of +45, else no rule matches.
  gScenario.SideNation[0] = 12;
  gScenario.SideNation[1] = 17;
  gScenario.BattleYear = 91;
  int plus = 0;
  SeedRandom(3);
  for (int i = 0; i < 200; ++i) {
    const int m = CampaignMissionModifier();
    ASSERT_TRUE(m == 45 || m == 0) << m;
    plus += m == 45 ? 1 : 0;
  }
  EXPECT_GT(plus, 150);
  EXPECT_LT(plus, 200);
}

TEST_F(CampaignRulesTest, TheNationsModifierIsDrawnBeforeTheMissionRoll) {
  // Iraq in 1991: the modifier's draw of one to ten comes first, then the roll of 0..99. A user
  // campaign keeps the missions of the roll as they fall.
  int differs = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SetUp();
    gCampNum = kCampaignUser;
    campaign::SetBattlesFought(4);
    gScenario.SideNation[0] = 12;
    gScenario.SideNation[1] = 17;
    gScenario.BattleYear = 91;
    SeedRandom(seed);
    const int m = RandomFromOne(10) > 1 ? 45 : 0;
    const int d = RandomBelow(100) + m;
    SeedRandom(seed);
    const int first = RandomBelow(100);
    const int swapped = first + (RandomFromOne(10) > 1 ? 45 : 0);
    const int want = d > 85    ? kMissionAssault
                     : d >= 66 ? kMissionAdvance
                     : d >= 31 ? kMissionAdvance
                     : d >= 16 ? kMissionDelay
                               : kMissionDefend;
    const int wantEnemy = d > 85    ? kMissionDefend
                          : d >= 66 ? kMissionDelay
                          : d >= 31 ? kMissionAdvance
                          : d >= 16 ? kMissionAdvance
                                    : kMissionAssault;
    differs += (d > 85) != (swapped > 85) || (d >= 66) != (swapped >= 66) ? 1 : 0;
    SeedRandom(seed);
    ChooseCampaignBattleMissions();
    EXPECT_EQ(gScenario.SideMission[0], want) << "seed " << seed << ", d " << d;
    EXPECT_EQ(gScenario.SideMission[1], wantEnemy) << "seed " << seed << ", d " << d;
  }
  EXPECT_GT(differs, 0);  // the seeds tell the two orders apart
}

// What the roll leaves: both missions, the special battle and its pending byte, the river.
struct Roll {
  int m0, m1, special, pending, river;
};

TEST_F(CampaignRulesTest, TheMissionRollKeepsItsRulesOverManySeeds) {
  struct Case {
    std::string name;
    std::uint8_t kind;
    int fought;
    int n0, n1;
    std::int32_t force;
    std::uint8_t beach;
    std::int16_t presetSpecial;
    std::function<bool(const Roll&)> holds;  // for every seed
    std::function<bool(const Roll&)> seen;   // for at least one seed
  };
  auto any = [](const Roll&) { return true; };
  auto advanceBoth = [](const Roll& r) {
    return r.m0 == kMissionAdvance && r.m1 == kMissionAdvance && r.special == 0 && r.pending == 0 &&
           r.river == 0;
  };
  const Case cases[] = {
      {"a generated campaign's first battle", kCampaignGenerated, 0, 12, 11, 1000, 0, 0,
       advanceBoth, any},
      {"a PBEM campaign's third battle", kCampaignPbem, 2, 12, 11, 1000, 0, 0, advanceBoth, any},
      {"a PBEM campaign's fourth battle", kCampaignPbem, 3, 12, 11, 1000, 0, 0, any,
       [](const Roll& r) { return r.m0 != kMissionAdvance || r.m1 != kMissionAdvance; }},
      {"a user campaign's first battle rolls at least 33", kCampaignUser, 0, 12, 11, 1000, 0, 0,
       [](const Roll& r) { return r.m0 == kMissionAssault || r.m0 == kMissionAdvance; }, any},
      {"Russia against Chechnya attacks", kCampaignGenerated, 4, 11, 70, 1000, 0, 0,
       [](const Roll& r) { return r.m0 == kMissionAssault || r.m0 == kMissionAdvance; },
       [](const Roll& r) { return r.m0 == kMissionAssault; }},
      {"a small force is sent to defend", kCampaignGenerated, 4, 12, 11, 1000, 0, 0, any,
       [](const Roll& r) { return r.m0 == kMissionDefend && r.m1 == kMissionAssault; }},
      {"a force of 30000 never defends", kCampaignGenerated, 4, 23, 11, 30000, 0, 0,
       [](const Roll& r) { return r.m0 != kMissionDefend; },
       [](const Roll& r) { return r.m0 == kMissionAssault; }},
      {"a user campaign keeps a big force's defence", kCampaignUser, 4, 23, 11, 30000, 0, 0, any,
       [](const Roll& r) { return r.m0 == kMissionDefend; }},
      {"a beach landing has no special battle and no river", kCampaignGenerated, 4, 12, 11, 1000, 1,
       0, [](const Roll& r) { return r.special == 0 && r.pending == 0 && r.river == 0; }, any},
      {"a special battle already set is kept", kCampaignGenerated, 4, 12, 11, 1000, 0, 1,
       [](const Roll& r) { return r.special == 1; }, any},
      {"special battles and river crossings come up", kCampaignGenerated, 4, 12, 11, 1000, 0, 0,
       any, [](const Roll& r) { return r.special == 1 && r.pending == 1; }},
      {"pursuits come up", kCampaignGenerated, 4, 12, 11, 1000, 0, 0, any,
       [](const Roll& r) { return r.special == 2 && r.pending == 0; }},
      {"river crossings come up after an assault roll", kCampaignGenerated, 4, 11, 70, 1000, 0, 0,
       any, [](const Roll& r) { return r.river == 1 && r.m0 == kMissionAssault; }},
  };
  for (const Case& c : cases) {
    bool seen = false;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
      SetUp();
      SetForce(c.force);
      gCampNum = c.kind;
      campaign::SetBattlesFought(c.fought);
      gScenario.SideNation[0] = static_cast<std::uint8_t>(c.n0);
      gScenario.SideNation[1] = static_cast<std::uint8_t>(c.n1);
      gBeachLandingRequest = c.beach;
      gSpecialBattle = c.presetSpecial;
      gWideRiver = 1;
      gScenario.TimedObjectiveScore[0] = 7;
      gScenario.TimedObjectiveScore[1] = 9;
      SeedRandom(seed);
      ChooseCampaignBattleMissions();
      const Roll r = {gScenario.SideMission[0], gScenario.SideMission[1], gSpecialBattle,
                      gSpecialBattlePending, gWideRiver};
      ASSERT_TRUE(c.holds(r)) << c.name << ", seed " << seed << ": " << r.m0 << "/" << r.m1
                              << " special " << r.special << " pending " << r.pending << " river "
                              << r.river;
      const std::int32_t timed0 = gScenario.TimedObjectiveScore[0];
      const std::int32_t timed1 = gScenario.TimedObjectiveScore[1];
      ASSERT_EQ(timed0, 0) << c.name;
      ASSERT_EQ(timed1, 0) << c.name;
      seen = seen || c.seen(r);
    }
    EXPECT_TRUE(seen) << c.name;
  }
}

TEST_F(CampaignRulesTest, TheDateMovesByTheStepAndEndsTheCampaignPastItsEndDate) {
  struct Case {
    int month, year, step, accumulator, endMonth, endYear;
    int wantMonth, wantYear, wantAccumulator;
  };
  const Case cases[] = {
      {6, 85, 250, 0, 12, 90, 8, 85, 50},     // 2 months and a half
      {8, 85, 250, 50, 12, 90, 11, 85, 0},    // 3 months with what was left
      {11, 85, 250, 0, 12, 90, 1, 86, 50},    // across the new year
      {11, 90, 250, 0, 12, 90, 1, 126, 50},   // past the end month
      {12, 125, 100, 0, 12, 127, 1, 126, 0},  // past 2025
      {6, 85, 50, 0, 12, 90, 6, 85, 50},      // less than a month
      {6, 85, -300, 0, 12, 90, 6, 85, 0},     // a damaged negative step moves nothing
  };
  for (const Case& c : cases) {
    gScenario.BattleMonth = static_cast<std::uint8_t>(c.month);
    gScenario.BattleYear = static_cast<std::uint8_t>(c.year);
    campaign::SetWordAt(campaign::kDateStep, c.step);
    campaign::SetWordAt(campaign::kDateAccumulator, c.accumulator);
    campaign::SetWordAt(campaign::kEndMonth, c.endMonth);
    campaign::SetWordAt(campaign::kEndYear, c.endYear);
    AdvanceCampaignDate();
    EXPECT_EQ(gScenario.BattleMonth, c.wantMonth) << c.month << "/" << c.year;
    EXPECT_EQ(gScenario.BattleYear, c.wantYear) << c.month << "/" << c.year;
    EXPECT_EQ(campaign::WordAt(campaign::kDateAccumulator), c.wantAccumulator);
  }
}

TEST_F(CampaignRulesTest, BattlePointsFollowTheForceMissionsAndDifficulty) {
  gCampNum = kCampaignGenerated;
  auto points = [](int m0, int m1, std::int32_t force, int side = 0) {
    gScenario.SideMission[0] = static_cast<std::uint8_t>(m0);
    gScenario.SideMission[1] = static_cast<std::uint8_t>(m1);
    SeedRandom(5);
    return CampaignBattlePoints(side, force);
  };
  // Advance against advance: a tenth of the force, and 0..149 more.
  const std::int32_t advance = points(kMissionAdvance, kMissionAdvance, 10000);
  EXPECT_GE(advance, 1000);
  EXPECT_LT(advance, 1150);
  // A defence with a force worth 27000 buys nothing.
  EXPECT_EQ(points(kMissionDefend, kMissionAssault, 27000), 0);
  EXPECT_EQ(points(kMissionDelay, kMissionAdvance, 33000), 0);
  // An assault gets 3000..3999 more on top of 278 per cent.
  const std::int32_t assault = points(kMissionAssault, kMissionDefend, 10000);
  EXPECT_GE(assault, 2780 + 3000);
  EXPECT_LT(assault, 2780 + 4000 + 150);
  // A small force against a defending enemy still gets the difficulty's minimum.
  EXPECT_GE(points(kMissionAdvance, kMissionDelay, 0), 1500);
  gScenario.CampaignByte475 = static_cast<std::uint8_t>(-3);
  EXPECT_GE(points(kMissionAdvance, kMissionDelay, 0), 2500 + 300);
  gScenario.CampaignByte475 = 0;
  // Two decisive victories add 4 points; a special battle halves the sum.
  campaign::SetTally(2, 0, 2);
  EXPECT_EQ(points(kMissionAdvance, kMissionAdvance, 10000), advance + 4);
  gSpecialBattle = 1;
  EXPECT_EQ(points(kMissionAdvance, kMissionAdvance, 20000), (2000 + 4) / 2 + (advance - 1000));
  gSpecialBattle = 0;
  // Side 1: exactly the force in an advance against advance, else its share and 100 more.
  EXPECT_EQ(points(kMissionAdvance, kMissionAdvance, 10000, 1), 10000);
  EXPECT_EQ(points(kMissionAdvance, kMissionDefend, 10000, 1), 3600 + 100 + 50);
  EXPECT_EQ(points(kMissionDefend, kMissionAssault, 100, 1), 378);
  EXPECT_EQ(points(kMissionAssault, kMissionDelay, 10, 1), 150);
}

TEST_F(CampaignRulesTest, TheCoreForceIsResetAfterABattleAndOneBattlesPurchasesGo) {
  gCampNum = kCampaignGenerated;
  gUnitCount = 6;
  auto unit = [](int u, int side, int formation) -> UnitRec& {
    UnitRec& r = gUnit[u];
    r.InPlay = 1;
    r.Side = static_cast<std::uint8_t>(side);
    r.CoreUnit = side == 0 ? 1 : 0;
    r.FormationIndex = static_cast<std::int16_t>(formation);
    r.CrewLink = -1;
    r.CarriedBy = -1;
    r.FirstPassenger = -1;
    r.TypeCacheIndex = -1;
    gLoc[u].X = 5;
    gLoc[u].Y = 5;
    return r;
  };
  for (int f = 0; f < 3; ++f) {
    gForm[f].FormationInUse = 1;
    gForm[f].FormationSide = f == 2 ? 1 : 0;
    gForm[f].PurchaseCampMode = f == 1 ? 2 : 1;
  }
  UnitRec& routed = unit(0, 0, 0);
  routed.Status = kStatusRouted;
  routed.Suppression = 40;
  routed.Target = 3;
  routed.ReinforcementTurn = 4;
  routed.CarriedBy = 1;
  UnitRec& vehicle = unit(1, 0, 0);
  vehicle.Status = kStatusDestroyed;
  vehicle.CrewLink = 2;
  vehicle.FirstPassenger = 0;
  UnitRec& crew = unit(2, 0, 0);
  crew.OobType = 249;
  crew.Status = kStatusAbandoned;
  crew.CrewLink = 1;
  unit(3, 0, 1);
  unit(4, 1, 2);
  gLoc[1500].X = 7;
  gPri[0][0][0] = 1;

  ResetUnitsAfterBattle();

  EXPECT_EQ(static_cast<int>(gUnit[0].Status), kStatusReady);
  EXPECT_EQ(static_cast<int>(gUnit[0].Suppression), 0);
  EXPECT_EQ(static_cast<int>(gUnit[0].Target), -1);
  EXPECT_EQ(static_cast<int>(gUnit[0].ReinforcementTurn), 0);
  EXPECT_EQ(static_cast<int>(gUnit[0].CarriedBy), -1);
  EXPECT_EQ(static_cast<int>(gLoc[0].X), -1);
  // A destroyed vehicle stays in the force; its crew that left it and was lost goes.
  EXPECT_EQ(static_cast<int>(gUnit[1].InPlay), 1);
  EXPECT_EQ(static_cast<int>(gUnit[1].Status), kStatusDestroyed);
  EXPECT_EQ(static_cast<int>(gUnit[1].CrewLink), -1);
  EXPECT_EQ(static_cast<int>(gUnit[1].FirstPassenger), -1);
  EXPECT_EQ(static_cast<int>(gUnit[2].InPlay), 0);
  // The formation bought for one battle and side 1's are gone; the core formation stays.
  EXPECT_EQ(static_cast<int>(gForm[0].FormationInUse), 1);
  EXPECT_EQ(static_cast<int>(gForm[1].FormationInUse), 0);
  EXPECT_EQ(static_cast<int>(gForm[2].FormationInUse), 0);
  EXPECT_EQ(static_cast<int>(gLoc[1500].X), -1);
  EXPECT_EQ(gPri[0][0][0], 0);
}

}  // namespace
