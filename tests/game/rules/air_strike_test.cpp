// Air strikes: the attack run and the gunship circuit flown from their air zones, shot at and
// spotted on the way; the target choice; what an aircraft sees; the approach edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/rules/air_approach_edges.hpp"
#include "game/rules/air_strikes.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/panes_text.hpp"
#include "game/shell/waits.hpp"
#include "tests/game/rules/air_stand_ins.hpp"
#include "tests/game/rules/air_test_fixture.hpp"
#include "tests/game/rules/blast_test_stand_ins.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

using air_test::AirStrikeTest;
using air_test::kAir;
using air_test::kAirDefenceClass;
using air_test::kBomb;
using air_test::kGuidedBomb;
using air_test::printed;

TEST_F(AirStrikeTest, AttackRunComesInFromItsZoneIsShotAtAndSpottedAndGoesHome) {
  UnitRec& a = PlaceAircraft(kAir, 0, 44, 20, 20);
  a.Armour[0][0] = 10;
  a.AirExitEdge = 0;  // home toward the top left
  a.Suppression = 20;
  rules_test::PlaceUnit(1, 1, 13, 20, 20);  // the target: a tank
  rules_test::PlaceUnit(2, 1, 22, 28, 21);  // air defence beside the approach
  gUnit[1].IsVehicle = 1;
  gLoc[1].Hidden = 0;
  std::strcpy(a.Name, "Hawk");
  std::strcpy(gUnit[1].Name, "T-80");
  AirDefenceHits(1);
  SeedRandom(7);

  FlyAttackRun(kAir);

  // In along row 20 from the right-hand edge, spotted and fired on every fourth hex (speed 3),
  // then away toward the top left after the pass.
  ASSERT_GE(sightings.size(), 4u);
  EXPECT_EQ(sightings[0].x, 34);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(sightings[i].y, 20);
    EXPECT_EQ(sightings[i].x, 34 - 4 * i);
  }
  EXPECT_EQ(sightings[1].los, 1) << "the air defence sees the aircraft it fires at";
  EXPECT_LT(sightings.back().y, 20);
  // The tank ahead is seen from the air and attacked, then the aim hex is strafed seven times.
  const auto& orders = blast_test::Get().fire_orders;
  ASSERT_GE(orders.size(), 8u);
  EXPECT_EQ(orders.front().b, 1);
  for (std::size_t i = orders.size() - 7; i < orders.size(); ++i) {
    EXPECT_EQ(orders[i].b, 1004);
    EXPECT_EQ(orders[i].a, -1);
  }
  EXPECT_NE(std::find(printed.begin(), printed.end(), "Hawk diving in to attack"), printed.end());
  EXPECT_NE(std::find(printed.begin(), printed.end(), "targeting T-80"), printed.end());
  EXPECT_NE(std::find(printed.begin(), printed.end(), "Hawk climbing away"), printed.end());
  // Back in the air pool, hit but flying.
  EXPECT_EQ(int{a.Damage}, static_cast<int>(sightings.size()));
  EXPECT_EQ(a.Status, kStatusReady);
  EXPECT_EQ(a.OffMap, 1);
  EXPECT_EQ(int{a.Target}, -1);
  EXPECT_EQ(a.TargetX, 0);
  EXPECT_EQ(a.MissionCounter, 0);
  EXPECT_EQ(a.Suppression, 10) << "halved after the pass";
  EXPECT_EQ(a.Stabiliser, 10);
  EXPECT_EQ(a.MovePointsUsed, 40);
  EXPECT_EQ(int{gLoc[kAir].X}, -1);
  EXPECT_EQ(int{gLoc[kAir].Owner}, 0);
  EXPECT_EQ(gAttackRunMode, 0);
  EXPECT_EQ(gUnit[1].Status, kStatusReady) << "the stand-in fire does no harm";
}

// The gunship circuit: no unit near the target, so it circles the target hex itself, firing once
// at the start of each of its seven legs.
TEST_F(AirStrikeTest, GunshipWithoutTargetUnitFliesSevenLegsAndFiresSevenTimes) {
  UnitRec& g = PlaceAircraft(kAir, 0, 215, 20, 20);
  std::strcpy(g.Name, "Spooky");
  g.Ammo[0][0] = 30;
  SeedRandom(3);

  FlyGunshipRun(kAir);

  const auto& orders = blast_test::Get().fire_orders;
  ASSERT_EQ(orders.size(), 7u);
  for (const auto& c : orders) EXPECT_EQ(c.b, 1004);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Spooky completes run"), 1);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Spooky returns to base!"), 0);
  EXPECT_EQ(g.Status, kStatusReady);
  EXPECT_EQ(g.OffMap, 1);
  EXPECT_EQ(int{g.Target}, -1);
  EXPECT_EQ(g.TargetX, 0);
  EXPECT_EQ(g.Stabiliser, 10);
  EXPECT_EQ(g.MovePointsUsed, 4);
  EXPECT_EQ(gMapCursorHidden, 0);
  EXPECT_EQ(int{gLoc[kAir].X}, -1);
}

// A gunship without rounds in its first slot does not fire; it goes home at the first leg.
TEST_F(AirStrikeTest, GunshipWithoutRoundsReturnsWithoutFiring) {
  UnitRec& g = PlaceAircraft(kAir, 0, 215, 20, 20);
  std::strcpy(g.Name, "Spooky");
  g.Ammo[0][0] = 0;

  FlyGunshipRun(kAir);

  EXPECT_TRUE(blast_test::Get().fire_orders.empty());
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Spooky returns to base!"), 1);
  EXPECT_EQ(g.OffMap, 1);
}

// One point of damage sends the gunship home (once); at its capacity it goes down and falls 10
// a step from 120, so it crashes on the map, destroyed with its damage word at its cost.
TEST_F(AirStrikeTest, GunshipShotDownCrashesOnTheMap) {
  UnitRec& g = PlaceAircraft(kAir, 0, 215, 20, 20);
  std::strcpy(g.Name, "Spooky");
  g.Armour[0][0] = 1;
  g.Cost = 77;
  rules_test::PlaceUnit(2, 1, kAirDefenceClass, 32, 26);
  AirDefenceHits(1);
  gPref[19] = 9;

  FlyGunshipRun(kAir);

  ASSERT_GE(sightings.size(), 1u);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Spooky GOING DOWN ***"), 1);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Spooky returns to base!"), 1);
  EXPECT_EQ(g.Status, kStatusDestroyed);
  EXPECT_EQ(int{g.Damage}, 77);
  EXPECT_EQ(g.OffMap, 0);
  EXPECT_EQ(int{gLoc[kAir].X}, -1);
  EXPECT_EQ(gPref[19], 9) << "the message delay comes back after the crash";
  EXPECT_EQ(gMapCursorHidden, 0);
}

// An aircraft that goes down but leaves the map before its altitude is gone ends Destroyed.
TEST_F(AirStrikeTest, AttackRunGoingDownThatLeavesTheMapEndsDestroyed) {
  UnitRec& a = PlaceAircraft(kAir, 0, 44, 20, 20);
  std::strcpy(a.Name, "Hawk");
  a.Armour[0][0] = 1;
  a.Speed = 0;  // seen, and hit, from the first hex on
  rules_test::PlaceUnit(2, 1, kAirDefenceClass, 30, 21);
  AirDefenceHits(1);
  SeedRandom(7);

  FlyAttackRun(kAir);

  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Hawk GOING DOWN ***"), 1);
  EXPECT_TRUE(blast_test::Get().fire_orders.empty()) << "no attack once going down";
  EXPECT_EQ(a.Status, kStatusDestroyed);
  EXPECT_EQ(a.OffMap, 0);
  EXPECT_EQ(int{gLoc[kAir].X}, -1);
}

// A stand-off attack that fired a guided weapon ends the run at once; a SEAD aircraft ends after
// any stand-off attack; an anti-radiation missile alone lets others dive in as well.
TEST_F(AirStrikeTest, StandOffAttackEndsTheRunUnlessOnlyAnArmWasFired) {
  struct Case {
    int cls;
    std::uint8_t arm, pgm;
    bool ends;
  };
  for (const Case c :
       {Case{44, 0, 1, true}, Case{44, 1, 0, false}, Case{214, 1, 0, true}, Case{44, 1, 1, true}}) {
    SetUp();
    UnitRec& a = PlaceAircraft(kAir, 0, c.cls, 20, 20);
    std::strcpy(a.Name, "Hawk");
    air_test::Get().standoff = [c](std::int16_t, std::uint8_t* arm, std::uint8_t* pgm) {
      EXPECT_EQ(gAttackRunMode, 1);
      *arm = c.arm;
      *pgm = c.pgm;
      return true;
    };
    FlyAttackRun(kAir);
    const bool ended =
        std::count(printed.begin(), printed.end(), "Hawk Completes Stand-Off Attack") == 1;
    EXPECT_EQ(ended, c.ends) << "class " << c.cls << " arm " << int{c.arm};
    EXPECT_EQ(ended, blast_test::Get().fire_orders.empty());
    EXPECT_EQ(a.OffMap, 1);
    EXPECT_EQ(gAttackRunMode, 0);
  }
}

// After a run the extra passes are used up while bombs are left; an aircraft back without bombs
// and unhurt is marked with one point of damage.
TEST_F(AirStrikeTest, PassAccountingAfterTheAttackRun) {
  struct Case {
    int bombs, passes, damage;
    int passes_after, damage_after;
  };
  for (const Case c : {Case{2, 1, 0, 0, 0}, Case{0, 1, 0, 1, 1}, Case{0, 0, 2, 0, 2}}) {
    SetUp();
    UnitRec& a = PlaceAircraft(kAir, 0, 44, 20, 20);
    a.Armour[8][3] = static_cast<std::uint8_t>(c.passes);
    a.Damage = static_cast<std::uint16_t>(c.damage);
    a.Armour[0][0] = 50;
    air_test::Get().standoff = [&a, c](std::int16_t, std::uint8_t*, std::uint8_t* pgm) {
      a.Ammo[0][0] = static_cast<std::uint8_t>(c.bombs);
      *pgm = 1;
      return true;
    };
    FlyAttackRun(kAir);
    EXPECT_EQ(a.Armour[8][3], c.passes_after);
    EXPECT_EQ(int{a.Damage}, c.damage_after);
  }
}

// What an aircraft sees: within 15 hexes, not hidden and within 10 degrees of its hull facing.
TEST_F(AirStrikeTest, AircraftSeesOnlyANarrowConeAhead) {
  PlaceAircraft(kAir, 0, 44, 20, 20);
  gLoc[kAir].X = 10;
  gLoc[kAir].Y = 20;
  gLoc[kAir].Altitude = 100;
  gUnit[kAir].Facing = 0;  // toward larger x
  struct Case {
    int x, y;
    bool hidden;
    bool seen;
  };
  // (12, 21) lies about 20 degrees off the facing, 2 hexes away.
  const Case cases[] = {{12, 20, false, true},  {24, 20, false, true}, {25, 20, false, false},
                        {12, 21, false, false}, {14, 20, true, false}, {8, 20, false, false}};
  int unit = 1;
  for (const Case& c : cases) {
    rules_test::PlaceUnit(unit, 1, 13, c.x, c.y);
    gLoc[unit].Hidden = c.hidden ? 1 : 0;
    ++unit;
  }
  ASSERT_GT(AngleDifference(BearingDegrees(10, 20, 12, 21), 0), 10);
  gLosList[kAir * 1000 + 999] = 1;
  SpotFromAircraft(kAir);
  unit = 1;
  for (const Case& c : cases) {
    EXPECT_EQ(gLosList[kAir * 1000 + unit], c.seen ? 1 : 0) << c.x << "," << c.y;
    ++unit;
  }
  EXPECT_EQ(gLosList[kAir * 1000 + 999], 0) << "the whole row is rewritten";
}

TEST_F(AirStrikeTest, GuidedBombsNeedRoundsLeft) {
  UnitRec& a = PlaceAircraft(kAir, 0, 44, 20, 20);
  EXPECT_FALSE(HasGuidedBombs(kAir));
  a.WeaponCacheIndex[2] = kGuidedBomb;
  EXPECT_FALSE(HasGuidedBombs(kAir));
  a.Ammo[2][0] = 1;
  EXPECT_TRUE(HasGuidedBombs(kAir));
  EXPECT_FALSE(HasGuidedBombs(-1));
}

// A vehicle facing an incoming missile turns toward its firer; the smoke it fires costs no shot.
TEST_F(AirStrikeTest, MissileDefenceTurnsTowardTheFirerWithoutUsingASmokeShot) {
  rules_test::PlaceUnit(1, 0, 13, 20, 20);
  rules_test::PlaceUnit(2, 1, 13, 26, 20);
  gUnit[1].IsVehicle = 1;
  gUnit[1].SmokeDischargers = 0;
  TurnAndFireSmokeDischargers(1, 2);
  EXPECT_EQ(gUnit[1].SmokeDischargers, 0);
  EXPECT_EQ(int{gLoc[1].Overlay}, 0);
  EXPECT_EQ(int{gUnit[1].TurretFacing}, 17);
  gUnit[1].SmokeDischargers = 2;
  rules_test::PlaceUnit(3, 1, 13, 14, 20);
  FireCloseInWeaponSystem(1, 3);
  EXPECT_EQ(gUnit[1].SmokeDischargers, 2);
  EXPECT_EQ(int{gLoc[1].Overlay}, 3);
  EXPECT_EQ(int{gUnit[1].TurretFacing}, (180 + 17) % 360);
}

// The target choice with a fixed search radius of 15: an experienced aircraft (no random
// widening) whose spotter stands off the map (so it never doubles the radius).
class AirTargetChoiceTest : public AirStrikeTest {
 protected:
  UnitRec& Aircraft() {
    UnitRec& a = PlaceAircraft(kAir, 0, 44, 20, 20);
    a.Experience = 200;
    a.Spotter = 9;
    rules_test::PlaceUnit(9, 0, 63, -1, -1);
    return a;
  }
  void Enemy(int unit, int x, int y) {
    rules_test::PlaceUnit(unit, 1, 13, x, y);
    gLoc[unit].Hidden = 0;
  }
};

TEST_F(AirTargetChoiceTest, OnlyCandidatesWithinTheRadiusCount) {
  UnitRec& a = Aircraft();
  Enemy(1, 36, 20);  // 16 hexes away
  ChooseAirStrikeTarget(kAir);
  EXPECT_EQ(a.TargetX, 20);
  EXPECT_EQ(a.Target, 1001) << "the target code is not changed";
  Enemy(2, 35, 20);  // 15 hexes away
  ChooseAirStrikeTarget(kAir);
  EXPECT_EQ(a.TargetX, 35);
  EXPECT_EQ(a.TargetY, 20);
}

TEST_F(AirTargetChoiceTest, LowestScoreWinsAndTheFirstOfEqualScores) {
  UnitRec& a = Aircraft();
  Enemy(1, 24, 20);  // 4 hexes, size 3: score 12
  Enemy(2, 16, 20);  // 4 hexes the other way: also 12, later in unit order
  Enemy(3, 30, 20);
  ChooseAirStrikeTarget(kAir);
  EXPECT_EQ(a.TargetX, 24);
  // Units near a candidate make it more (enemies) or less (friends) attractive.
  air_test::Get().near_score = [](std::int16_t, std::int16_t centre, std::uint8_t mode) {
    return static_cast<std::int16_t>(centre == 3 && mode == 0 ? 5 : 0);
  };
  gUnit[3].UnitSize = 1;  // weight 15 - 5 = 10 at 10 hexes: 100, worse than 12
  a.TargetX = 20;
  ChooseAirStrikeTarget(kAir);
  EXPECT_EQ(a.TargetX, 24);
}

// On a bridge hex the unit there is attacked directly, marked seen by the aircraft; under the
// stand-off attack the aircraft fires at once.
TEST_F(AirTargetChoiceTest, UnitOnABridgeIsTakenAndUnderStandOffFiredAt) {
  UnitRec& a = Aircraft();
  Enemy(1, 20, 20);
  gLoc[1].Hidden = 1;
  gBlock[20][20].HexFlags |= 0x200;
  ChooseAirStrikeTarget(kAir);
  EXPECT_EQ(a.Target, 1);
  EXPECT_EQ(gLoc[1].Hidden, 0);
  EXPECT_EQ(gLosList[kAir * 1000 + 1], 1);
  EXPECT_TRUE(blast_test::Get().fire_orders.empty());
  gAttackRunMode = 1;
  gUnit[1].Status = kStatusRetreating;  // no longer kept: the hex itself
  ChooseAirStrikeTarget(kAir);
  gAttackRunMode = 0;
  EXPECT_EQ(a.Target, 1004);
  ASSERT_EQ(blast_test::Get().fire_orders.size(), 1u);
  EXPECT_EQ(blast_test::Get().fire_orders[0].b, 1004);
}

// With an anti-radiation missile only enemy units with radar are candidates.
TEST_F(AirTargetChoiceTest, AntiRadiationMissileLooksOnlyForRadar) {
  UnitRec& a = Aircraft();
  gWeaponCache[7] = gWeaponCache[kBomb];
  gWeaponCache[7].WeaponClass = 16;
  a.WeaponCacheIndex[1] = 7;
  a.Ammo[1][0] = 2;
  gMaxX = 60;
  Enemy(1, 22, 20);  // near, without radar
  Enemy(2, 40, 20);  // 20 hexes: beyond 15, inside 50
  gUnit[2].FireControl = 100;
  ChooseAirStrikeTarget(kAir);
  EXPECT_EQ(a.TargetX, 40);
}

// The approach edge.
class AirApproachTest : public AirStrikeTest {};

TEST_F(AirApproachTest, BombRunLengthCountsClusterRoundsTwice) {
  UnitRec& a = PlaceAircraft(kAir, 0, 62, 20, 20);
  gWeaponCache[8] = gWeaponCache[kBomb];
  gWeaponCache[8].WeaponClass = 14;
  gWeaponCache[8].Range = 9;
  gWeaponCache[9] = gWeaponCache[kBomb];
  gWeaponCache[9].Range = 5;  // a gun: not part of the run
  a.WeaponCacheIndex[1] = 8;
  a.Ammo[1][0] = 3;
  a.WeaponCacheIndex[2] = 9;
  a.Ammo[2][0] = 50;
  EXPECT_EQ(CountBombRunLength(kAir), 4 + 6);
}

TEST_F(AirApproachTest, EntryOverTheMostEnemiesWithTheExitByTheTable) {
  UnitRec& a = PlaceAircraft(kAir, 0, 44, 20, 20);
  a.Ammo[0][0] = 0;
  gScenario.SideMapEdge[0] = 0;             // directions 2, 3 and 4 allowed
  rules_test::PlaceUnit(1, 1, 13, 18, 20);  // 2 hexes in direction 3
  a.AirEntryEdge = 9;
  ChooseAirEntryExitZones(kAir);
  EXPECT_EQ(a.AirEntryEdge, 3);
  EXPECT_EQ(a.AirExitEdge, 0);
  // A friend on the same line outweighs it: no direction scores, the default pair by edge.
  rules_test::PlaceUnit(2, 0, 13, 17, 20);
  rules_test::PlaceUnit(3, 0, 13, 22, 20);  // one hex beyond the target in the run
  ChooseAirEntryExitZones(kAir);
  EXPECT_TRUE((a.AirEntryEdge == 2 && a.AirExitEdge == 4) ||
              (a.AirEntryEdge == 4 && a.AirExitEdge == 2));
  // Near the top row the default comes in from direction 3 and leaves by 5.
  a.TargetY = 10;
  ChooseAirEntryExitZones(kAir);
  EXPECT_EQ(a.AirEntryEdge, 3);
  EXPECT_EQ(a.AirExitEdge, 5);
}

TEST_F(AirApproachTest, TiesGoToTheLowerDirectionAndGroundUnitsAreLeftAlone) {
  UnitRec& a = PlaceAircraft(kAir, 0, 44, 20, 20);
  a.Ammo[0][0] = 0;
  gScenario.SideMapEdge[0] = 1;             // directions 0, 1 and 5
  rules_test::PlaceUnit(1, 1, 13, 22, 20);  // direction 0, 2 hexes
  int x = 0, y = 0;
  StepHex(5, 2, 20, 20, &x, &y);
  rules_test::PlaceUnit(2, 1, 13, x, y);
  EXPECT_EQ(ChooseAirAttackDirection(kAir), 0);
  a.MoveClass = 0;
  a.AirEntryEdge = 7;
  a.AirExitEdge = 7;
  ChooseAirEntryExitZones(kAir);
  EXPECT_EQ(a.AirEntryEdge, 7);
  EXPECT_EQ(a.AirExitEdge, 7);
}

}  // namespace
