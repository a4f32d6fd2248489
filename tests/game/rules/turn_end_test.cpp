// The end of a side's turn and its parts: rally, surrender, crews coming back, resupply, command
// links, timed objectives, the start of the next turn, and a whole turn ended on a small battle.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/rules/ammo_resupply.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/end_side_turn.hpp"
#include "game/rules/rally.hpp"
#include "game/rules/retreat_moves.hpp"
#include "game/rules/surrender.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/waits.hpp"
#include "tests/game/rules/fire_order_stand_ins.hpp"
#include "tests/game/rules/fire_stand_ins.hpp"
#include "tests/game/rules/move_test_stand_ins.hpp"
#include "tests/game/rules/rules_test_support.hpp"
#include "tests/game/rules/turnend_stand_ins.hpp"

namespace {

class TurnEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_test::ResetBattlefield();
    ResetUnitCaches();
    fire_stand_ins::Reset();
    fire_order_stand_ins::Reset();
    turnend_stand_ins::Get() = turnend_stand_ins::State{};
    move_test::Reset(2);
    for (auto& column : gRoad) {
      for (auto& r : column) r = -1;
    }
    for (auto& column : gTerrain) {
      for (auto& t : column) t = 1;  // open ground that units may cross
    }
    gActiveSide = 0;
    gForceBroken[0] = gForceBroken[1] = 0;
    gDelaysEnabled = 0;
    gPref[19] = -1;
    gPref[24] = gPref[25] = 100;  // rally chances unscaled
    gPref[11] = 1;                // command links on
    gPref[12] = 1;                // morale on
    for (auto& f : gForm) f.FormationHq = f.FormationLeader = f.HigherHq = -1;
    for (auto& l : gLeader) l = LeaderRec{};
    SeedRandom(5);
  }
  void TearDown() override { gDelaysEnabled = 1; }

  // A unit of the side with its own leader (leader records are numbered like units).
  UnitRec& Place(int unit, int side, int cls, int x, int y, int rally = 0) {
    rules_test::PlaceUnit(unit, side, cls, x, y);
    UnitRec& u = gUnit[unit];
    u.LeaderIndex = static_cast<std::int16_t>(unit);
    u.CrewLink = -1;
    u.Morale = 60;
    u.Speed = 20;
    u.PullBackDirection = 9;
    u.CommandLink = 2;
    u.TypeCacheIndex = -1;
    for (int s = 0; s < 4; ++s) u.WeaponCacheIndex[s] = -1;
    gLoc[unit].Hidden = 0;
    gLeader[unit].LeaderInUse = 1;
    gLeader[unit].LeaderUnit = static_cast<std::int16_t>(unit);
    gLeader[unit].RallyRating = static_cast<std::uint8_t>(rally);
    return u;
  }

  // A seed whose first draw RandomBelow(n) gives a value for which `ok` holds.
  static void SeedFirstDraw(int n, bool (*ok)(int)) {
    for (std::uint32_t seed = 1; seed < 10000; ++seed) {
      SeedRandom(seed);
      if (ok(RandomBelow(static_cast<std::int16_t>(n)))) {
        SeedRandom(seed);
        return;
      }
    }
    FAIL() << "no seed";
  }
};

// ---- Rally ----

TEST_F(TurnEndTest, RallyTakesOffHalfTheSuppressionAndSpendsTwoPointsOfTheLeader) {
  struct Case {
    int status, damage, men, suppression;
    int draw;      // the rally draw RandomBelow(100)
    bool rallied;  // expected outcome
    int suppression_after;
  };
  // Rating 60: a Pinned unit without damage succeeds below 60; a Routed unit with 5 damage points
  // has (60 - 15) / 2 = 22.
  const Case cases[] = {
      {kStatusPinned, 0, 9, 7, 59, true, 3},    {kStatusPinned, 0, 9, 8, 0, true, 4},
      {kStatusPinned, 0, 9, 8, 60, false, 8},   {kStatusRouted, 5, 9, 40, 21, true, 20},
      {kStatusRouted, 5, 9, 40, 22, false, 40},
  };
  for (const Case& c : cases) {
    SetUp();
    UnitRec& u = Place(1, 0, 1, 10, 10, 60);
    u.Status = static_cast<std::uint8_t>(c.status);
    u.Damage = static_cast<std::uint16_t>(c.damage);
    u.Men = static_cast<std::uint8_t>(c.men);
    u.Suppression = static_cast<std::uint8_t>(c.suppression);
    u.Morale = 99;
    u.FormationIndex = -1;
    for (std::uint32_t seed = 1;; ++seed) {
      SeedRandom(seed);
      if (RandomBelow(100) == c.draw) {
        SeedRandom(seed);
        break;
      }
    }
    EXPECT_EQ(AttemptRally(1, 0), c.rallied) << c.draw;
    EXPECT_EQ(u.Suppression, c.suppression_after) << c.draw;
    EXPECT_EQ(gLeader[1].RallyUsed, c.rallied ? 2 : 60) << c.draw;
  }
}

TEST_F(TurnEndTest, ALeaderWhoFailedIsSpentAndTheFormationLeaderNeedsContact) {
  // The formation's commander leads its HQ, unit 2, next to the unit; the formation's link word
  // names unit 3, the HQ above it, far away.
  UnitRec& u = Place(1, 0, 1, 10, 10, 0);
  Place(2, 0, 55, 11, 10, 90);
  Place(3, 0, 55, 40, 40, 90);
  u.FormationIndex = 3;
  gForm[3].FormationHq = 2;
  gForm[3].FormationLeader = 3;
  u.Suppression = 30;
  u.Status = kStatusPinned;
  u.CommandLink = 1;  // radio contact only: the formation leader may not try
  EXPECT_FALSE(AttemptRally(1, 0));
  EXPECT_EQ(gLeader[2].RallyUsed, 0);
  u.CommandLink = 2;
  SeedFirstDraw(100, [](int d) { return d >= 90; });  // the formation leader fails
  EXPECT_FALSE(AttemptRally(1, 0));
  EXPECT_EQ(gLeader[2].RallyUsed, 90);
  EXPECT_EQ(gLeader[3].RallyUsed, 0);  // the HQ above is too far away to try
  SeedRandom(1);
  EXPECT_FALSE(AttemptRally(1, 0));  // spent for the rest of the turn
  EXPECT_EQ(u.Suppression, 30);
}

TEST_F(TurnEndTest, TheFormationLeaderWhoRalliesIsTheLeaderOfTheFormationsOwnHq) {
  // Unit 2 is the formation's HQ and carries leader record 6, the formation's commander; the HQ
  // above (unit 4) stands next to the unit too, and both have points to spend. The first try is
  // the commander's: he rallies the unit and pays for it.
  UnitRec& u = Place(1, 0, 1, 10, 10, 0);
  Place(2, 0, 55, 11, 10, 0).LeaderIndex = 6;
  Place(4, 0, 55, 10, 11, 100);
  gLeader[6].LeaderInUse = 1;
  gLeader[6].LeaderUnit = 2;
  gLeader[6].RallyRating = 100;
  u.FormationIndex = 3;
  gForm[3].FormationHq = 2;
  gForm[3].FormationLeader = 4;
  u.Suppression = 30;
  u.Status = kStatusPinned;
  SeedRandom(1);
  EXPECT_TRUE(AttemptRally(1, 0));
  EXPECT_EQ(u.Suppression, 15);
  EXPECT_EQ(gLeader[6].RallyUsed, 2);
  EXPECT_EQ(gLeader[4].RallyUsed, 0);
  EXPECT_EQ(gLeader[2].RallyUsed, 0);
  // Without an HQ unit, or when the HQ unit has lost its leader, the first try is skipped and
  // the HQ above has its turn.
  for (int hq : {-1, 2}) {
    SetUp();
    UnitRec& v = Place(1, 0, 1, 10, 10, 0);
    Place(2, 0, 55, 11, 10, 0).LeaderIndex = -1;
    Place(4, 0, 55, 10, 11, 100);
    v.FormationIndex = 3;
    gForm[3].FormationHq = static_cast<std::int16_t>(hq);
    gForm[3].FormationLeader = 4;
    v.Suppression = 30;
    v.Status = kStatusPinned;
    SeedRandom(1);
    EXPECT_TRUE(AttemptRally(1, 0)) << hq;
    EXPECT_EQ(gLeader[4].RallyUsed, 2) << hq;
  }
}

TEST_F(TurnEndTest, TheHigherHqThatRalliesIsTheHigherHqUnitNotTheOobNumber) {
  // Without contact the formation leader may not try, so the higher HQ unit (unit 4, next to the
  // unit) is the one to rally it. The formation's OOB number, 5, is also the number of a unit far
  // away whose leader would rally it too.
  UnitRec& u = Place(1, 0, 1, 10, 10, 0);
  Place(2, 0, 55, 11, 10, 0);
  Place(4, 0, 55, 10, 11, 100);
  Place(5, 0, 55, 40, 40, 100);
  u.FormationIndex = 3;
  gForm[3].FormationHq = 2;
  gForm[3].FormationLeader = 4;
  gForm[3].HigherHq = 5;
  u.Suppression = 30;
  u.Status = kStatusPinned;
  u.CommandLink = 1;
  SeedRandom(1);
  EXPECT_TRUE(AttemptRally(1, 0));
  EXPECT_EQ(u.Suppression, 15);
  EXPECT_EQ(gLeader[4].RallyUsed, 2);
  EXPECT_EQ(gLeader[5].RallyUsed, 0);
}

TEST_F(TurnEndTest, ThePlayerMayNotRallyAUnitBelowSuppressionTwo) {
  UnitRec& u = Place(1, 0, 1, 10, 10, 99);
  u.Suppression = 1;
  const std::uint64_t before = GetRandomState();
  EXPECT_FALSE(AttemptRally(1, 1));
  EXPECT_EQ(GetRandomState(), before);
  EXPECT_EQ(gLeader[1].RallyUsed, 0);
  EXPECT_FALSE(AttemptRally(1000, 1));
  EXPECT_FALSE(AttemptRally(-1, 0));
}

// ---- Surrender ----

TEST_F(TurnEndTest, ARoutedUnitNextToAReadyEnemyMaySurrenderAndIsCreditedToIt) {
  UnitRec& u = Place(1, 0, 1, 10, 10);
  Place(2, 1, 1, 11, 10);
  u.Status = kStatusRouted;
  u.Damage = 30;  // chance 3 + 60 (+10) at least
  // The first draws: the experience roll, then the two surrender rolls.
  for (std::uint32_t seed = 1;; ++seed) {
    SeedRandom(seed);
    RandomBelow(300);
    if (RandomBelow(100) <= 50 && RandomBelow(100) <= 63) {
      SeedRandom(seed);
      break;
    }
  }
  CheckSurrenders(0);
  EXPECT_EQ(u.Men, 0);
  EXPECT_GE(u.Status, kStatusDestroyed);
  EXPECT_EQ(gUnit[2].Men, 5);
}

TEST_F(TurnEndTest, NobodySurrendersToPinnedEnemiesOrDemolitionChargesOrFromAfar) {
  struct Case {
    const char* name;
    void (*arrange)();
  };
  const Case cases[] = {
      {"captor pinned", [] { gUnit[2].Status = kStatusPinned; }},
      {"captor a charge", [] { gUnit[2].UnitClass = 134; }},
      {"unit a charge", [] { gUnit[1].UnitClass = 134; }},
      {"enemy two hexes away", [] { gLoc[2].X = 12; }},
      {"not routed", [] { gUnit[1].Status = kStatusRetreating; }},
      {"captor an aircraft", [] { gUnit[2].IsAircraft = 1; }},
  };
  for (const Case& c : cases) {
    SetUp();
    Place(1, 0, 1, 10, 10).Status = kStatusRouted;
    gUnit[1].Damage = 200;
    Place(2, 1, 1, 11, 10);
    c.arrange();
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
      SeedRandom(seed);
      CheckSurrenders(0);
    }
    EXPECT_EQ(gUnit[1].Men, 5) << c.name;
  }
}

// ---- Crews at the battle's end ----

TEST_F(TurnEndTest, AtTheBattlesEndACrewRemountsEvenWhenItsVehicleIsNumberedFirst) {
  UnitRec& v = Place(1, 0, 13, 10, 10);
  UnitRec& c = Place(2, 0, 54, 10, 10);
  v.Status = kStatusAbandoned;
  v.Men = 0;
  v.HardTarget = 1;
  v.CrewLink = 2;
  v.CoreUnit = 0;  // the flag went with the crew
  c.OobType = 249;
  c.CrewLink = 1;
  c.CoreUnit = 1;
  c.Men = 3;
  c.Status = kStatusPinned;
  Place(3, 1, 1, 20, 20).CoreUnit = 0;  // an auxiliary: removed
  ReturnCrewsAtBattleEnd();
  EXPECT_EQ(gScenario.CurrentTurn, 99);
  EXPECT_EQ(v.InPlay, 1);
  EXPECT_EQ(v.CoreUnit, 1);
  EXPECT_EQ(v.Men, 3);
  EXPECT_EQ(v.Status, kStatusReady);
  EXPECT_EQ(static_cast<int>(v.CrewLink), -1);
  EXPECT_EQ(c.InPlay, 0);
  EXPECT_EQ(gUnit[3].InPlay, 0);
}

// ---- Resupply ----

TEST_F(TurnEndTest, CarriersRefillNeighboursOutOfTheirPointsInUnitOrder) {
  UnitTypeCacheRec& full = gUnitTypeCache[1];
  full = UnitTypeCacheRec{};
  full.Rounds[0][0] = 20;
  full.Rounds[0][1] = 10;
  full.Rounds[1][0] = 20;
  full.SabotRounds = 6;
  UnitTypeCacheRec& ordinary = gUnitTypeCache[2];
  ordinary = UnitTypeCacheRec{};
  ordinary.Crew = 2;
  ordinary.Speed = 10;
  WeaponCacheRec& gun = gWeaponCache[7];
  gun = WeaponCacheRec{};
  gun.InUse = 1;
  gun.WeaponClass = 6;
  gun.WarheadSize = 10;  // price 9
  WeaponCacheRec& mg = gWeaponCache[8];
  mg = WeaponCacheRec{};
  mg.InUse = 1;
  mg.WeaponClass = 4;
  mg.WarheadSize = 2;  // price 1 (below 5: one round more)

  UnitRec& carrier = Place(1, 0, 56, 10, 10);
  carrier.TypeCacheIndex = 2;
  for (int u : {2, 3}) {
    UnitRec& t = Place(u, 0, 13, 10, u == 2 ? 11 : 9);
    t.TypeCacheIndex = 1;
    t.WeaponCacheIndex[0] = 7;
    t.WeaponCacheIndex[1] = 8;
  }
  UnitRec& far = Place(4, 0, 13, 14, 10);
  far.TypeCacheIndex = 1;
  far.WeaponCacheIndex[0] = 7;
  UnitRec& enemy = Place(5, 1, 13, 10, 11);
  enemy.TypeCacheIndex = 1;
  enemy.WeaponCacheIndex[0] = 7;

  ResupplyAmmoFromCarriers(0);
  // Unit 2: 40 points buy 4 gun HE rounds (40 - 4 x 10 = 0 left); nothing more for anyone.
  EXPECT_EQ(gUnit[2].Ammo[0][0], 4);
  EXPECT_EQ(gUnit[2].Ammo[0][1], 0);
  EXPECT_EQ(gUnit[2].Ammo[1][0], 0);
  EXPECT_EQ(gUnit[3].Ammo[0][0], 0);
  EXPECT_EQ(gUnit[4].Ammo[0][0], 0);
  EXPECT_EQ(enemy.Ammo[0][0], 0);

  // A carrier that moved 3 hexes supplies nobody; a fresh turn has fresh points.
  carrier.HexesMoved = 3;
  ResupplyAmmoFromCarriers(0);
  EXPECT_EQ(gUnit[3].Ammo[0][0], 0);
  carrier.HexesMoved = 0;
  gUnit[2].Status = kStatusPinned;  // not Ready: not served
  gUnit[3].WeaponCacheIndex[0] = -1;
  ResupplyAmmoFromCarriers(0);
  // Unit 3's machine gun: 40 / 1 + 1 = 41 rounds, capped at the full load of 20.
  EXPECT_EQ(gUnit[3].Ammo[1][0], 20);
  EXPECT_EQ(gUnit[2].Ammo[0][0], 4);
}

TEST_F(TurnEndTest, ALargeCarrierServesTwoHexesAwayAtHalfTheRounds) {
  UnitTypeCacheRec& full = gUnitTypeCache[1];
  full = UnitTypeCacheRec{};
  full.Rounds[0][0] = 50;
  full.SabotRounds = 9;
  UnitTypeCacheRec& large = gUnitTypeCache[2];
  large = UnitTypeCacheRec{};
  large.Crew = 6;
  WeaponCacheRec& gun = gWeaponCache[7];
  gun = WeaponCacheRec{};
  gun.InUse = 1;
  gun.WeaponClass = 6;
  gun.WarheadSize = 6;  // price 5
  UnitRec& carrier = Place(1, 0, 56, 10, 10);
  carrier.TypeCacheIndex = 2;
  carrier.Weight = 50;
  UnitRec& t = Place(2, 0, 13, 12, 10);
  t.TypeCacheIndex = 1;
  t.WeaponCacheIndex[0] = 7;
  t.WeaponCacheIndex[1] = 7;
  ResupplyAmmoFromCarriers(0);
  // 60 / 5 = 12 HE halved to 6 (36 points spent); then sabot 24 / 5 = 4 halved to 2.
  EXPECT_EQ(t.Ammo[0][0], 6);
  EXPECT_EQ(t.Ammo[0][2], 2);
  EXPECT_EQ(t.Ammo[1][2], 0);  // sabot only for slot 0
}

// ---- Command links, timed objectives, the next turn ----

TEST_F(TurnEndTest, CommandLinksSkipFormationsWithoutAnHqAndUnitsWithoutAClass) {
  UnitRec& a = Place(1, 0, 1, 10, 10);
  a.FormationIndex = 5;  // gForm[5] has no HQ
  a.Experience = 0;
  UnitRec& b = Place(2, 0, 0, 30, 30);  // class 0: kind... the table decides, no crash either way
  b.FormationIndex = 6;
  gForm[6].FormationInUse = 1;
  gForm[6].FormationSide = 0;
  gForm[6].FormationHq = 3;
  gForm[6].HigherHq = 40;  // the OOB formation number
  gForm[6].FormationLeader = 3;
  gForm[6].FormationLink = 7;
  Place(3, 0, 55, 10, 30).Radio = 1;
  b.Radio = 1;
  gForm[5].FormationInUse = 1;
  gForm[5].FormationLink = 9;
  gScenario.BattleYear = 85;
  UpdateCommandLinks(0);
  EXPECT_EQ(gForm[5].FormationLink, 9);  // no HQ: kept
  EXPECT_EQ(gForm[6].FormationLink, 2);  // its own higher HQ
  EXPECT_LE(a.CommandLink, 2);
  EXPECT_LE(b.CommandLink, 2);
}

TEST_F(TurnEndTest, AFormationsCommandLinkRunsToTheHigherHqUnitNotToTheOobNumber) {
  // The platoon HQ (unit 1) stands next to its company HQ (unit 2); the formation's OOB number,
  // 3, is also the number of a unit far away without a radio.
  Place(1, 0, 1, 10, 10).Radio = 0;
  Place(2, 0, 55, 11, 10).Radio = 0;
  Place(3, 0, 1, 40, 40).Radio = 0;
  FormRec& f = gForm[6];
  f.FormationInUse = 1;
  f.FormationSide = 0;
  f.FormationHq = 1;
  f.HigherHq = 3;
  f.FormationLeader = 2;
  f.FormationLink = 12;
  gUnit[1].FormationIndex = 6;
  gScenario.BattleYear = 85;
  UpdateCommandLinks(0);
  EXPECT_EQ(f.FormationLink, 2);  // in contact
  // Far from the company HQ and without radios: no link.
  Place(2, 0, 55, 30, 10).Radio = 0;
  UpdateCommandLinks(0);
  EXPECT_EQ(f.FormationLink, 0);
}

TEST_F(TurnEndTest, TimedObjectivesOfADefenderInAThirtyTurnBattle) {
  gScenario.TimedObjectiveValue = 3;
  gScenario.BattleLength = 30;
  gScenario.SideMission[0] = 3;
  gScenario.SideMission[1] = 0;
  for (int i = 0; i < 21; ++i) gScenario.ObjectiveOwner[i] = 2;
  gScenario.ObjectiveOwner[0] = gScenario.ObjectiveOwner[4] = 0;
  struct Case {
    int turn, gain;
  };
  for (const Case c : {Case{0, 0}, Case{9, 0}, Case{10, 6}, Case{19, 6}, Case{20, 12}}) {
    gScenario.CurrentTurn = static_cast<std::uint8_t>(c.turn);
    gScenario.TimedObjectiveScore[0] = 0;
    ShowTurnScoreReport(0);
    EXPECT_EQ(static_cast<int>(gScenario.TimedObjectiveScore[0]), c.gain) << c.turn;
  }
  gScenario.CurrentTurn = 20;
  EXPECT_FALSE(AddTimedObjectivePoints(1));  // an attacker never scores them
}

TEST_F(TurnEndTest, TheNextSideStartsWithHalfItsUnusedShotsAndFreshLeaders) {
  UnitRec& u = Place(1, 1, 1, 10, 10);
  u.ShotsFired[0] = 9;
  u.ShotsUsed = 4;
  u.HasFired = 1;
  u.HexesMoved = 0;
  u.MissionCounter = 8;
  u.PullBackDirection = 2;
  gLeader[7].RallyUsed = 5;
  gBlock[10][10].HexFlags = hex_flag::kFoxholes;
  CarryOverShots(1);
  BeginSideTurn(1);
  EXPECT_LE(u.ShotsFired[0], 4);
  EXPECT_EQ(u.ShotsUsed, 0);
  EXPECT_EQ(u.HasFired, 0);
  EXPECT_EQ(gLeader[7].RallyUsed, 0);
  EXPECT_EQ(u.DugIn, 1);
  EXPECT_EQ(u.MissionCounter, 2);
  EXPECT_EQ(u.PullBackDirection, 9);
}

TEST_F(TurnEndTest, ACarriedUnitLosesTenAndMenLostBeyondTheirNumberKeepTen) {
  UnitRec& carrier = Place(1, 0, 23, 10, 10);
  UnitRec& passenger = Place(2, 0, 1, 10, 10);
  passenger.CarriedBy = 1;
  carrier.FirstPassenger = 2;
  passenger.Suppression = 30;
  UnitRec& worn = Place(3, 0, 1, 30, 30);
  worn.Men = 2;
  worn.Damage = 5;
  worn.Suppression = 11;
  gScenario.CurrentTurn = 20;  // no early-turn bonus, not a multiple of 3... 20 is not
  RecoverSuppression(0);
  EXPECT_LE(passenger.Suppression, 20);
  EXPECT_GE(worn.Suppression, 10);
}

TEST_F(TurnEndTest, ARoutedUnitAtTheMapEdgeLeavesTheBattle) {
  UnitRec& u = Place(1, 0, 1, 3, 10);
  u.Status = kStatusRouted;
  u.Suppression = 60;
  RetreatUnitTowardHex(1, 1, 10);
  EXPECT_EQ(u.OffMap, 1);
  EXPECT_LT(static_cast<int>(gLoc[1].X), 0)
      << static_cast<int>(gLoc[1].X) << " mp " << static_cast<int>(u.MovePointsUsed);
}

TEST_F(TurnEndTest, ATankReversesAwayFromItsFacingAndKeepsIt) {
  UnitRec& t = Place(1, 0, 13, 10, 10);
  t.IsVehicle = 1;
  t.MoveClass = 3;
  gLoc[1].Heading = 1;
  int bx = 0, by = 0;
  StepHex(4, 1, 10, 10, &bx, &by);
  ReverseUnit(1, 0, 0);
  EXPECT_EQ(static_cast<int>(gLoc[1].X), bx);
  EXPECT_EQ(static_cast<int>(gLoc[1].Y), by);
  EXPECT_EQ(static_cast<int>(gLoc[1].Heading), 1);

  // Infantry and fleeing vehicles do not reverse.
  Place(2, 0, 1, 20, 20);
  gLoc[2].Heading = 1;
  ReverseUnit(2, 0, 1);
  EXPECT_EQ(static_cast<int>(gLoc[2].X), 20);
  t.Status = kStatusRetreating;
  ReverseUnit(1, 0, 0);
  EXPECT_EQ(static_cast<int>(gLoc[1].X), bx);
}

TEST_F(TurnEndTest, ARetreatingUnitMakesForItsFormationsRallyHex) {
  UnitRec& u = Place(1, 0, 1, 20, 20);
  u.Status = kStatusRetreating;
  u.Suppression = 25;
  u.Morale = 0;  // never stops
  u.FormationIndex = 4;
  gForm[4].RallyX = 20;
  gForm[4].RallyY = 30;
  gScenario.SideMapEdge[0] = 0;
  gForceBroken[0] = 1;
  MoveRetreatingUnits(0, -1);
  EXPECT_GT(static_cast<int>(gLoc[1].Y), 20);  // toward the rally hex, not the west edge
  EXPECT_EQ(static_cast<int>(u.Target), -1);
}

// ---- A whole side's turn ----

struct Row {
  int status, suppression, men, in_play, off_map, x, y;
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.status << ", " << r.suppression << ", " << r.men << ", " << r.in_play
            << ", " << r.off_map << ", " << r.x << ", " << r.y << "}";
}

// Side 0 ends its turn: a pinned platoon rallied by its HQ during the turn, a routed squad far
// from the enemy that retreats toward its own edge, a tank whose crew stands beside it, and a
// routed squad pressed by two Ready enemy squads.
class SampleBattleTest : public TurnEndTest {
 protected:
  void Build() {
    SetUp();
    Place(0, 0, 55, 10, 20, 70).Radio = 1;  // the HQ
    gForm[0].FormationInUse = 1;
    gForm[0].FormationSide = 0;
    gForm[0].FormationHq = 0;
    gForm[0].FormationLeader = 0;
    gForm[0].HigherHq = 0;
    UnitRec& pinned = Place(1, 0, 1, 11, 20);
    pinned.Status = kStatusPinned;
    pinned.Suppression = 12;
    UnitRec& routed = Place(2, 0, 1, 25, 10);
    routed.Status = kStatusRouted;
    routed.Suppression = 70;
    routed.Morale = 10;
    UnitRec& tank = Place(3, 0, 13, 12, 22);
    tank.Status = kStatusAbandoned;
    tank.Men = 0;
    tank.HardTarget = 1;
    tank.IsVehicle = 1;
    tank.CrewLink = 4;
    UnitRec& crew = Place(4, 0, 54, 12, 22);
    crew.OobType = 249;
    crew.CrewLink = 3;
    crew.Men = 3;
    UnitRec& pressed = Place(5, 0, 1, 30, 30);
    pressed.Status = kStatusRouted;
    pressed.Suppression = 80;
    pressed.Damage = 30;
    Place(6, 1, 1, 31, 30);
    Place(7, 1, 1, 30, 31);
    for (int u = 6; u <= 7; ++u) gUnit[u].FormationIndex = 1;
    gScenario.SideMapEdge[0] = 0;
    gScenario.SideMapEdge[1] = 1;
    gScenario.CurrentTurn = 4;
    gScenario.BattleYear = 85;
  }

  std::vector<Row> Table() const {
    std::vector<Row> rows;
    for (int u = 0; u < 8; ++u) {
      const UnitRec& r = gUnit[u];
      rows.push_back({r.Status, r.Suppression, r.Men, r.InPlay, r.OffMap, gLoc[u].X, gLoc[u].Y});
    }
    return rows;
  }
};

TEST_F(SampleBattleTest, AWholeTurnEndsWithARetreatARallyARemountAndASurrender) {
  // The seed is the first for which the pressed squad gives up: the table below is that turn.
  std::uint32_t seed = 1;
  for (; seed < 500; ++seed) {
    Build();
    SeedRandom(seed);
    const bool rallied = AttemptRally(1, 0);
    EndSideTurn(0);
    if (rallied && gUnit[5].Men == 0) break;
  }
  ASSERT_LT(seed, 500u);
  EXPECT_EQ(seed, 2u);

  // The retreat: the routed squad walked west toward its own edge.
  EXPECT_LT(static_cast<int>(gLoc[2].X), 25);
  // The remount: the crew is back in its tank.
  EXPECT_EQ(gUnit[3].Men, 3);
  EXPECT_EQ(gUnit[4].InPlay, 0);
  EXPECT_EQ(static_cast<int>(gUnit[3].CrewLink), -1);
  // The surrender.
  EXPECT_GE(gUnit[5].Status, kStatusDestroyed);

  // status, suppression, men, in play, off map, x, y
  const std::vector<Row> expected = {
      {0, 0, 5, 1, 0, 10, 20},   // the HQ
      {0, 5, 5, 1, 0, 11, 20},   // rallied from 12 to 6, then recovered to 5: Ready
      {3, 70, 5, 1, 0, 19, 10},  // retreated six hexes west, still Routed
      {0, 0, 3, 1, 0, 12, 22},   // the tank, manned again by its crew of 3
      {0, 0, 3, 0, 0, -1, -1},   // the crew unit, gone into the tank
      {5, 80, 0, 1, 0, -1, -1},  // surrendered: Destroyed, no men, off the board
      {0, 0, 5, 1, 0, 31, 30},   // the enemy squads
      {0, 0, 5, 1, 0, 30, 31},
  };
  EXPECT_EQ(Table(), expected);

  // The steps other rules own ran in their places, the bombardment for the other side.
  const std::vector<std::string> steps = {"air landings 0",    "parachutes 0",
                                          "bombardment 1",     "counter-battery 0",
                                          "charges cleared 0", "shot counters 0"};
  EXPECT_EQ(turnend_stand_ins::Get().steps, steps);
  EXPECT_EQ(gHideMapCursor, 0);
}

}  // namespace
