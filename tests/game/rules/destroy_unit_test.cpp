// Destroying units and what they carry, the wreck markers, abandoned vehicles claimed by the enemy,
// and the experience a kill or a hit earns.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/experience_awards.hpp"
#include "game/rules/unit_marker.hpp"
#include "game/shell/battle_messages.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

constexpr int kKiller = 1;
constexpr int kApc = 2;
constexpr int kSquadA = 3;
constexpr int kSquadB = 4;
constexpr int kTank = 5;
constexpr int kCostTen = 7;  // a type cache entry that costs 10 points

class DestroyUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_test::ResetBattlefield();
    ResetUnitCaches();
    ResetBattleMessageLog();
    SeedRandom(11);
    gPref[19] = -1;
    gUnitTypeCache[kCostTen].InUse = 1;
    gUnitTypeCache[kCostTen].Cost = 40;
    Place(kKiller, 1, 13, 5, 5);
    gUnit[kKiller].Experience = 60;
    Place(kApc, 0, 18, 10, 10);
    gUnit[kApc].IsVehicle = 1;
    gUnit[kApc].HardTarget = 1;
    gUnit[kApc].Men = 3;
    gUnit[kApc].Cost = 90;
    Place(kSquadA, 0, 1, 10, 10);
    Place(kSquadB, 0, 1, 10, 10);
    gUnit[kSquadA].Men = 9;
    gUnit[kSquadB].Men = 8;
    // The chain: APC -> squad A -> squad B.
    gUnit[kApc].FirstPassenger = kSquadA;
    gUnit[kSquadA].CarriedBy = kApc;
    gUnit[kSquadA].FirstPassenger = kSquadB;
    gUnit[kSquadB].CarriedBy = kSquadA;
    Place(kTank, 0, 13, 20, 20);
    gUnit[kTank].IsVehicle = 1;
    gUnit[kTank].HardTarget = 1;
  }

  static void Place(int unit, int side, int cls, int x, int y) {
    rules_test::PlaceUnit(unit, side, cls, x, y);
    gLoc[unit].Hidden = 1;
    gLoc[unit].Sprite = 100;
    gUnit[unit].TypeCacheIndex = kCostTen;
    gUnit[unit].LeaderIndex = -1;
    gUnit[unit].CrewLink = -1;
    gUnit[unit].FormationIndex = -1;
    gUnit[unit].Cost = 30;
    for (int s = 0; s < 4; ++s) gUnit[unit].WeaponCacheIndex[s] = -1;
  }
};

TEST_F(DestroyUnitTest, ALoadedCarrierTakesItsPassengersWithIt) {
  DestroyUnit(kApc, kKiller);
  for (int u : {kApc, kSquadA, kSquadB}) {
    SCOPED_TRACE(u);
    EXPECT_EQ(+gUnit[u].Status, kStatusDestroyed);
    EXPECT_EQ(+gUnit[u].Men, 0);
    EXPECT_EQ(+gUnit[u].Damage, +gUnit[u].Cost);
    EXPECT_EQ(+gUnit[u].FirstPassenger, -1);
    EXPECT_EQ(+gLoc[u].Hidden, 0);
  }
  EXPECT_EQ(+gUnit[kApc].LossCount, 3);
  EXPECT_EQ(+gUnit[kSquadA].LossCount, 9);
  EXPECT_EQ(+gUnit[kSquadB].LossCount, 8);
  EXPECT_EQ(+gUnit[kSquadA].CarriedBy, -1);
  EXPECT_EQ(+gUnit[kSquadB].CarriedBy, -1);
  // The carrier is a hard target and stays as a wreck; the squads leave the map.
  EXPECT_EQ(+gLoc[kApc].X, 10);
  EXPECT_EQ(+gLoc[kSquadA].X, -1);
  EXPECT_EQ(+gLoc[kSquadB].X, -1);
  EXPECT_EQ(+gLoc[4221 + kSquadA].X, -1);
  // Three kills credited: each is two draws below 200 for a green firer.
  EXPECT_GT(gUnitExp[kKiller], 0);
  EXPECT_EQ(+gLeader[kKiller].Kills, 3);
  EXPECT_EQ(gDestroyingUnit, 0);
}

// A carrier of live explosives is marked Destroyed before its charges go off (the charges see it
// so); it still loses its men to the loss count, takes its passengers with it and is a kill.
TEST_F(DestroyUnitTest, ACarrierOfLiveChargesIsDestroyedWithItsMenAndPassengers) {
  constexpr int kCharges = 9;
  gWeaponCache[kCharges] = WeaponCacheRec{};
  gWeaponCache[kCharges].InUse = 1;
  gWeaponCache[kCharges].WeaponClass = 25;
  gWeaponCache[kCharges].WarheadSize = 6;
  gUnit[kApc].WeaponCacheIndex[1] = kCharges;
  gUnit[kApc].WeaponActive[1] = 1;
  gUnit[kApc].Ammo[1][0] = 2;
  DestroyUnit(kApc, kKiller);
  for (int u : {kApc, kSquadA, kSquadB}) {
    SCOPED_TRACE(u);
    EXPECT_EQ(+gUnit[u].Status, kStatusDestroyed);
    EXPECT_EQ(+gUnit[u].Men, 0);
    EXPECT_EQ(+gUnit[u].Damage, +gUnit[u].Cost);
    EXPECT_EQ(+gLoc[u].Hidden, 0);
  }
  EXPECT_EQ(+gUnit[kApc].LossCount, 3);
  EXPECT_EQ(+gUnit[kSquadA].LossCount, 9);
  EXPECT_EQ(+gUnit[kSquadA].CarriedBy, -1);
  EXPECT_EQ(+gLeader[kKiller].Kills, 3);
  EXPECT_EQ(gDestroyingUnit, 0);

  // Destroyed once, it is not destroyed again.
  const UnitRec before = gUnit[kApc];
  DestroyUnit(kApc, kKiller);
  EXPECT_EQ(std::memcmp(&before, &gUnit[kApc], sizeof before), 0);
  EXPECT_EQ(+gLeader[kKiller].Kills, 3);
}

TEST_F(DestroyUnitTest, TheChainStopsAtADestroyedOrOutOfPlayUnit) {
  gUnit[kSquadA].InPlay = 0;
  DestroyUnit(kApc, -1);
  EXPECT_EQ(+gUnit[kApc].Status, kStatusDestroyed);
  EXPECT_EQ(+gUnit[kSquadA].Status, kStatusReady);
  EXPECT_EQ(+gUnit[kSquadB].Status, kStatusReady);
  EXPECT_EQ(+gUnit[kSquadB].Men, 8);

  // A bad number or an already destroyed unit changes nothing.
  const UnitRec before = gUnit[kApc];
  DestroyUnit(kApc, kKiller);
  DestroyUnit(-1, kKiller);
  DestroyUnit(1000, kKiller);
  EXPECT_EQ(std::memcmp(&before, &gUnit[kApc], sizeof before), 0);
  EXPECT_EQ(gUnitExp[kKiller], 0);
}

TEST_F(DestroyUnitTest, ACrewUnitLeavesPlayAltogether) {
  gUnit[kSquadA].OobType = 249;
  gUnit[kApc].FirstPassenger = -1;
  gUnit[kSquadA].CarriedBy = -1;
  gUnit[kSquadA].FirstPassenger = -1;
  DestroyUnit(kSquadA, kKiller);
  EXPECT_EQ(+gUnit[kSquadA].InPlay, 0);
}

TEST_F(DestroyUnitTest, AnAmmunitionCarrierExplodesUnlessAbandoned) {
  gUnit[kTank].UnitClass = 56;
  gUnit[kTank].Status = kStatusAbandoned;
  DestroyUnit(kTank, kKiller);
  EXPECT_TRUE(BattleMessageLog().empty());
  EXPECT_EQ(+gUnit[kTank].Status, kStatusDestroyed);

  SetUp();
  gUnit[kTank].UnitClass = 56;
  DestroyUnit(kTank, kKiller);
  ASSERT_FALSE(BattleMessageLog().empty());
  EXPECT_EQ(BattleMessageLog()[0], "Ammo Explosion at 20,20!");
  for (std::size_t i = 1; i < BattleMessageLog().size(); ++i) {
    EXPECT_EQ(BattleMessageLog()[i].rfind("Secondary Explosion at ", 0), 0u);
  }
  EXPECT_EQ(gShotSound, 47);
}

TEST_F(DestroyUnitTest, WreckMarkersFollowTheUnitsStates) {
  // A destroyed fortification leaves rubble; an abandoned vehicle without crew the knocked-out
  // marker; a destroyed gun the same; a Ready gun loses its marker.
  gUnit[kApc].UnitClass = 0;
  gUnit[kApc].Status = kStatusDestroyed;
  gUnit[kTank].Status = kStatusAbandoned;
  gUnit[kSquadA].UnitClass = 6;  // a gun class
  gUnit[kSquadA].Status = kStatusDestroyed;
  gUnit[kSquadB].UnitClass = 6;
  gLoc[1000 + kSquadB].X = 10;
  gLoc[1000 + kSquadB].Y = 10;
  RefreshWreckMarkers();
  EXPECT_GE(+gLoc[1000 + kApc].Sprite, 1448);
  EXPECT_LE(+gLoc[1000 + kApc].Sprite, 1449);
  EXPECT_EQ(+gLoc[1000 + kApc].SecondSprite, 1483);
  EXPECT_EQ(+gLoc[1000 + kApc].X, 10);
  EXPECT_EQ(+gLoc[1000 + kTank].Sprite, 1483);
  EXPECT_EQ(+gLoc[1000 + kTank].Owner, 2);
  EXPECT_EQ(+gLoc[1000 + kSquadA].Sprite, 1483);
  EXPECT_EQ(+gLoc[1000 + kSquadB].X, -1);
}

TEST_F(DestroyUnitTest, AReadyEnemyClaimsEveryAbandonedVehicleOnItsHex) {
  gUnit[kApc].FirstPassenger = -1;
  gUnit[kApc].Status = kStatusAbandoned;
  gUnit[kTank].Status = kStatusAbandoned;
  gLoc[kTank].X = 10;
  gLoc[kTank].Y = 10;
  gUnit[kSquadA].Side = 1;  // an enemy squad on the hex, Ready
  gUnit[kSquadA].CarriedBy = -1;
  gUnit[kSquadB].Status = kStatusAbandoned;  // not a vehicle of the other side: own side 0
  ClaimAbandonedVehicles();
  EXPECT_EQ(+gUnit[kApc].Status, kStatusDestroyed);
  EXPECT_EQ(+gUnit[kTank].Status, kStatusDestroyed);
  EXPECT_EQ(+gLoc[1000 + kTank].Sprite / 10, kBurningWreckSprite / 10);

  // A Pinned enemy claims nothing.
  SetUp();
  gUnit[kApc].Status = kStatusAbandoned;
  gUnit[kSquadA].Side = 1;
  gUnit[kSquadA].Status = kStatusPinned;
  gUnit[kSquadA].CarriedBy = -1;
  ClaimAbandonedVehicles();
  EXPECT_EQ(+gUnit[kApc].Status, kStatusAbandoned);
}

TEST_F(DestroyUnitTest, ExperienceAwardsFollowTheFirersExperience) {
  gUnitCount = 10;
  gUnit[kKiller].LeaderIndex = kKiller;
  gUnit[kKiller].Experience = 100;
  AddMinorExperience(kKiller);
  EXPECT_EQ(gUnitExp[kKiller], 0);
  EXPECT_EQ(gLeadExp[kKiller][0], 0);
  AddMajorExperience(kKiller);
  EXPECT_EQ(gUnitExp[kKiller], 1);
  gUnit[kKiller].Experience = 60;
  AddMajorExperience(kKiller);
  EXPECT_EQ(gUnitExp[kKiller], 6);
  AddMinorExperience(999);  // beyond the unit count: ignored
  AddMinorExperience(-1);

  // A green firer's kill of a 10-point target: two draws below 200 each.
  gUnitExp[kKiller] = 0;
  gUnit[kKiller].Suppression = 4;
  AwardKillExperience(kKiller, kTank);
  EXPECT_LT(gUnitExp[kKiller], 400);
  EXPECT_EQ(+gUnit[kKiller].Suppression, 3);

  // The share of a kill goes to the commander of the firer's formation (the leader of its HQ
  // unit), not to the HQ above the formation.
  constexpr int kPlatoonHq = 8;
  constexpr int kCompanyHq = 9;
  for (int hq : {kPlatoonHq, kCompanyHq}) {
    Place(hq, 1, 55, 6, 6);
    gUnit[hq].LeaderIndex = static_cast<std::int16_t>(hq);
    gLeader[hq].LeaderInUse = 1;
  }
  gForm[1].FormationInUse = 1;
  gForm[1].FormationSide = 1;
  gForm[1].FormationHq = kPlatoonHq;
  gForm[1].FormationLeader = kCompanyHq;
  gUnit[kKiller].FormationIndex = 1;
  gUnit[kKiller].Experience = 60;
  AwardKillExperience(kKiller, kTank);
  int platoon = 0;
  for (int i = 0; i < 4; ++i) {
    platoon += gLeadExp[kPlatoonHq][i];
    EXPECT_EQ(gLeadExp[kCompanyHq][i], 0) << i;
  }
  EXPECT_GT(platoon, 0);

  // The accumulators stop at their top.
  gUnitExp[kKiller] = 65534;
  AddMajorExperience(kKiller);
  EXPECT_EQ(gUnitExp[kKiller], 65535);
}

TEST_F(DestroyUnitTest, ACrewRemountsItsVehicleOnlyWithinRangeAndInGoodOrder) {
  constexpr int kCrew = 6;
  gUnit[kApc].FirstPassenger = -1;
  gUnit[kApc].Status = kStatusAbandoned;
  gUnit[kApc].Men = 0;
  gUnit[kApc].LossCount = 1;
  Place(kCrew, 0, 54, 12, 10);
  gUnit[kCrew].OobType = 249;
  gUnit[kCrew].Men = 2;
  gUnit[kCrew].LossCount = 1;
  gUnit[kCrew].Suppression = 7;
  gUnit[kCrew].Status = kStatusPinned;
  gUnit[kCrew].LeaderIndex = kCrew;
  gUnit[kCrew].CoreUnit = 1;
  gUnit[kCrew].FormationIndex = 0;
  gForm[0].FormationHq = kCrew;
  gForm[0].FormationLeader = kTank;  // the HQ above the formation
  gLeader[kCrew].LeaderInUse = 1;
  gLeader[kCrew].Rank = 3;
  gUnit[kApc].FormationIndex = 0;
  gUnit[kApc].CrewLink = kCrew;
  gUnit[kCrew].CrewLink = kApc;

  // Too far, both unnamed, a routed crew: nothing changes.
  EXPECT_EQ(RemountCrew(kApc, kCrew, 1), -1);
  EXPECT_EQ(RemountCrew(-1, -1, 99), -1);
  EXPECT_EQ(RemountCrew(1000, 1000, 99), -1);
  gUnit[kCrew].Status = kStatusRouted;
  EXPECT_EQ(RemountCrew(kApc, kCrew, 3), -1);
  gUnit[kCrew].Status = kStatusPinned;
  EXPECT_EQ(+gUnit[kApc].Status, kStatusAbandoned);
  EXPECT_EQ(+gUnit[kCrew].InPlay, 1);

  // The crew is found by searching from the vehicle.
  EXPECT_EQ(RemountCrew(kApc, -1, 3), kApc);
  EXPECT_EQ(+gUnit[kApc].Status, kStatusPinned);
  EXPECT_EQ(+gUnit[kApc].Men, 2);
  EXPECT_EQ(+gUnit[kApc].Suppression, 7);
  EXPECT_EQ(+gUnit[kApc].LossCount, 2);
  EXPECT_EQ(+gUnit[kApc].CrewLink, -1);
  EXPECT_EQ(+gUnit[kApc].CoreUnit, 1);
  EXPECT_EQ(+gUnit[kApc].LeaderIndex, kApc);
  EXPECT_EQ(+gLeader[kApc].Rank, 3);
  EXPECT_EQ(+gLeader[kApc].LeaderUnit, kApc);
  EXPECT_EQ(+gLeader[kCrew].LeaderInUse, 0);
  EXPECT_EQ(+gForm[0].FormationHq, kApc);
  EXPECT_EQ(+gForm[0].FormationLeader, kTank);
  EXPECT_EQ(+gUnit[kCrew].InPlay, 0);
  EXPECT_EQ(+gLoc[kCrew].X, -1);
}

}  // namespace
