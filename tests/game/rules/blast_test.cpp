// The blast around an impact, the damage an impact does to the hex, the men buried in it, the
// spread of suppression and the men lost to hits.
#include <gtest/gtest.h>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/rules/blast_damage.hpp"
#include "game/rules/blasts.hpp"
#include "game/shell/main_menu.hpp"
#include "platform/clock/clock.hpp"
#include "tests/game/rules/blast_test_stand_ins.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

using namespace hex_flag;

constexpr int kInfantry = 1, kTank = 13;
constexpr int kWeapon = 7;
constexpr int kNoUnit = 1004;

class BlastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_test::ResetBattlefield();
    gShowAllObjects = 0;
    for (auto& column : gSmoke) {
      for (auto& s : column) s = -1;
    }
    for (auto& column : gRoad) {
      for (auto& s : column) s = -1;
    }
    for (auto& column : gPaved) {
      for (auto& s : column) s = -1;
    }
    // The firer: a tank three hexes from the impact hex (10, 10).
    rules_test::PlaceUnit(0, 0, kTank, 13, 10);
    gUnit[0].IsVehicle = 1;
    gUnit[0].Target = 1001;  // a hex order that is not area fire
    SetWeapon(2, 3, 8);
  }
  void TearDown() override { gShowAllObjects = 0; }
  static void SetWeapon(int weapon_class, int warhead, int he_kill) {
    WeaponCacheRec& w = gWeaponCache[kWeapon];
    w = WeaponCacheRec{};
    w.WeaponClass = static_cast<std::uint8_t>(weapon_class);
    w.WarheadSize = static_cast<std::uint8_t>(warhead);
    w.HeKill = static_cast<std::uint8_t>(he_kill);
    w.ApKill = static_cast<std::uint8_t>(he_kill);
  }
  // A unit that takes no suppression draws: Pinned, morale 255.
  static void PlaceQuietUnit(int unit, int unit_class, int x, int y) {
    rules_test::PlaceUnit(unit, 1, unit_class, x, y);
    gUnit[unit].Status = kStatusPinned;
    gUnit[unit].Morale = 255;
    gUnit[unit].HexesMoved = 1;
  }
  clocks::ManualClock clock_;
  clocks::ScopedClock scoped_{&clock_};
};

// The random draws of a blast on men on the impact hex, in order: the radius, the two hit rolls,
// and the morale roll of a hit.
TEST_F(BlastTest, BlastOnMenDrawsInTheOrderOfTheRules) {
  int hits = 0, misses = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SetUp();
    PlaceQuietUnit(1, kInfantry, 10, 10);
    SeedRandom(seed);
    RandomBelow(5);
    bool hit = RandomBelow(99) > 50;
    if (!hit) hit = RandomBelow(99) > 80;
    if (hit) RandomBelow(125);
    const std::uint64_t expected = GetRandomState();
    SeedRandom(seed);
    ApplyBlastAroundImpact(10, 10, kNoUnit, 0, kWeapon, 0);
    EXPECT_EQ(GetRandomState(), expected) << seed;
    const auto& calls = blast_test::Get().men_hits;
    if (hit) {
      ++hits;
      // Kill value 8, warhead 3, the firer as attacker.
      EXPECT_EQ(calls, (std::vector<blast_test::Call>{{1, 8, 3, 0}})) << seed;
    } else {
      ++misses;
      EXPECT_TRUE(calls.empty()) << seed;
    }
  }
  EXPECT_GT(hits, 0);
  EXPECT_GT(misses, 0);
}

// A vehicle one hex from a heavy shell: the radius, the size-class roll (and its second chance),
// the stand roll of HE off the impact hex, then the morale roll of a hit or the riders' roll.
TEST_F(BlastTest, BlastOnAVehicleDrawsInTheOrderOfTheRules) {
  int hits = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SetUp();
    SetWeapon(2, 8, 12);
    PlaceQuietUnit(1, kTank, 11, 10);
    gUnit[1].IsVehicle = 1;
    SeedRandom(seed);
    RandomBelow(5);
    bool hit = RandomBelow(99) > 50 - 3;
    if (!hit) hit = RandomBelow(99) > 75 - 3;
    if (hit) hit = RandomBelow(99) >= 25;
    if (hit) {
      RandomBelow(100);
    } else {
      RandomBelow(99);
    }
    const std::uint64_t expected = GetRandomState();
    SeedRandom(seed);
    ApplyBlastAroundImpact(10, 10, kNoUnit, 0, kWeapon, 0);
    EXPECT_EQ(GetRandomState(), expected) << seed;
    const auto& calls = blast_test::Get().vehicle_hits;
    if (hit) {
      ++hits;
      // A shell burst: range 99, HE.
      EXPECT_EQ(calls, (std::vector<blast_test::Call>{{1, kWeapon, 99, 0}})) << seed;
    } else {
      EXPECT_TRUE(calls.empty()) << seed;
    }
  }
  EXPECT_GT(hits, 0);
}

// Warhead 3 outside indirect fire has no radius: only the other units on the impact hex feel it;
// the hit unit, the firer's target and the unit next door do not.
TEST_F(BlastTest, ASmallBlastReachesOnlyTheOtherUnitsOnTheImpactHex) {
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    SetUp();
    rules_test::PlaceUnit(1, 1, kInfantry, 10, 10);  // the unit struck
    rules_test::PlaceUnit(2, 1, kInfantry, 10, 10);  // the firer's target
    rules_test::PlaceUnit(3, 1, kInfantry, 10, 10);  // a bystander on the hex
    rules_test::PlaceUnit(4, 1, kInfantry, 11, 10);  // next door
    gUnit[0].Target = 2;
    SeedRandom(seed);
    ApplyBlastAroundImpact(10, 10, 1, 0, kWeapon, 0);
    EXPECT_GT(gUnit[3].Suppression, 0) << seed;
    for (int unit : {0, 1, 2, 4}) EXPECT_EQ(gUnit[unit].Suppression, 0) << unit << " " << seed;
    for (const auto& c : blast_test::Get().men_hits) EXPECT_EQ(c.unit, 3) << seed;
  }
}

TEST_F(BlastTest, ShotsWithoutABlastAndBadInputChangeNothing) {
  rules_test::PlaceUnit(1, 1, kInfantry, 10, 10);
  struct Case {
    const char* name;
    int x, y, firer, weapon, kind;
  };
  const Case cases[] = {
      {"sabot", 10, 10, 0, kWeapon, 2},
      {"AP in direct fire", 10, 10, 0, kWeapon, 1},
      {"no ammunition kind", 10, 10, 0, kWeapon, 9},
      {"weapon -1", 10, 10, 0, -1, 0},
      {"weapon 500", 10, 10, 0, 500, 0},
      {"firer -1", 10, 10, -1, kWeapon, 0},
      {"firer 1000", 10, 10, 1000, kWeapon, 0},
      {"firer not in play range", 10, 10, 5, kWeapon, 0},
      {"hex x -1", -1, 10, 0, kWeapon, 0},
      {"hex y 200", 10, 200, 0, kWeapon, 0},
      {"hex 30000", 30000, 10, 0, kWeapon, 0},
  };
  for (const Case& c : cases) {
    SeedRandom(4);
    const std::uint64_t before = GetRandomState();
    ApplyBlastAroundImpact(c.x, c.y, kNoUnit, c.firer, c.weapon, c.kind);
    EXPECT_EQ(GetRandomState(), before) << c.name;
    EXPECT_EQ(gUnit[1].Suppression, 0) << c.name;
  }
  SetWeapon(15, 5, 10);  // minelets
  SeedRandom(4);
  const std::uint64_t before = GetRandomState();
  ApplyBlastAroundImpact(10, 10, kNoUnit, 0, kWeapon, 0);
  EXPECT_EQ(GetRandomState(), before);
}

// An aircraft low over the impact hex is hit only when 5 x the struck unit's side armour against
// HE plus a roll stays at most 10. Without a struck unit (1004 or -1) that armour counts as 0.
TEST_F(BlastTest, AircraftOverTheBlastReadTheArmourOfTheStruckUnitOnly) {
  SetWeapon(2, 8, 12);
  int hits_without = 0;
  for (int hit_unit : {kNoUnit, -1, 2}) {
    for (std::uint32_t seed = 1; seed <= 80; ++seed) {
      SetUp();
      SetWeapon(2, 8, 12);
      PlaceQuietUnit(1, kTank, 10, 10);
      gUnit[1].IsVehicle = 1;
      gUnit[1].IsAircraft = 1;
      gUnit[1].AltitudeMode = 1;
      rules_test::PlaceUnit(2, 1, kTank, 10, 10);
      gUnit[2].Armour[1][0] = 3;
      SeedRandom(seed);
      ApplyBlastAroundImpact(10, 10, hit_unit, 0, kWeapon, 0);
      bool aircraft_hit = false;
      for (const auto& c : blast_test::Get().vehicle_hits) aircraft_hit |= c.unit == 1;
      if (hit_unit == 2) {
        EXPECT_FALSE(aircraft_hit) << seed;  // 15 + roll is always above 10
      } else if (aircraft_hit) {
        ++hits_without;
      }
    }
  }
  EXPECT_GT(hits_without, 0);
}

TEST_F(BlastTest, BlastsBelowSizeSixLeaveTheHexAlone) {
  SeedRandom(8);
  const std::uint64_t before = GetRandomState();
  DamageHexByBlast(10, 10, 5);
  DamageHexByBlast(0, 10, 50);
  DamageHexByBlast(10, -1, 50);
  DamageHexByBlast(500, 10, 50);
  EXPECT_EQ(GetRandomState(), before);
  EXPECT_EQ(int{gLoc[6221].X}, -1);
  EXPECT_EQ(gBlock[10][10].HexFlags & kCrater, 0u);
}

TEST_F(BlastTest, ABlastLeavesOneCraterObjectPerHex) {
  gShowAllObjects = 1;  // no chance to fail
  SeedRandom(3);
  DamageHexByBlast(10, 10, 6);
  EXPECT_EQ(int{gLoc[6221].X}, 10);
  EXPECT_EQ(int{gLoc[6221].Y}, 10);
  EXPECT_NE(gBlock[10][10].HexFlags & kCrater, 0u);
  const int kind = gLoc[6221].Overlay;
  EXPECT_TRUE(kind == 0 || kind == 2) << kind;
  EXPECT_GE(int{gLoc[6221].Sprite}, 1220 + 188);
  EXPECT_LE(int{gLoc[6221].Sprite}, 1228 + 188);
  DamageHexByBlast(10, 10, 6);
  EXPECT_EQ(int{gLoc[6222].X}, -1);  // the second blast reuses the object
  DamageHexByBlast(12, 12, -1);      // size -1: crater only
  EXPECT_EQ(int{gLoc[6222].X}, 12);
  gBlock[14][14].HexFlags = kWater;
  DamageHexByBlast(14, 14, 40);
  EXPECT_EQ(int{gLoc[6223].X}, -1);  // water takes no crater
}

TEST_F(BlastTest, AFallingWoodenBridgeTakesTheUnitsOnItWithIt) {
  gShowAllObjects = 1;
  int collapses = 0;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    SetUp();
    gShowAllObjects = 1;
    gBlock[10][10].HexFlags = kWoodenBridge | kWater;
    rules_test::PlaceUnit(1, 1, kTank, 10, 10);
    SeedRandom(seed);
    const bool falls = RandomBelow(10) < 4;
    SeedRandom(seed);
    DamageHexByBlast(10, 10, 8);
    if (falls) {
      ++collapses;
      EXPECT_EQ(std::uint32_t{gBlock[10][10].HexFlags}, kWater) << seed;
      EXPECT_EQ(blast_test::Get().destroyed, std::vector<int>{1}) << seed;
      EXPECT_EQ(int{gLoc[1].X}, -1) << seed;
    } else {
      EXPECT_EQ(std::uint32_t{gBlock[10][10].HexFlags}, kWoodenBridge | kWater) << seed;
      EXPECT_TRUE(blast_test::Get().destroyed.empty()) << seed;
    }
  }
  EXPECT_GT(collapses, 0);
}

TEST_F(BlastTest, MenInACollapsingHexLoseAllButOne) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SetUp();
    rules_test::PlaceUnit(1, 1, kInfantry, 10, 10);
    rules_test::PlaceUnit(2, 1, kTank, 10, 10);
    gUnit[1].Men = 3;
    gUnit[2].Men = 3;
    SeedRandom(seed);
    KillMenInHex(10, 10, 9);
    const int lost = 3 - gUnit[1].Men;
    EXPECT_GE(gUnit[1].Men, 1) << seed;
    EXPECT_EQ(int{gUnit[1].Damage}, lost) << seed;
    EXPECT_EQ(gUnit[1].LossCount, lost) << seed;
    EXPECT_EQ(gUnit[2].Men, 3) << seed;  // not a foot unit
  }
  KillMenInHex(-1, 10, 9);
  KillMenInHex(10, 900, 9);
}

TEST_F(BlastTest, FireAndSmokeFromExplosions) {
  // A large explosion is a flame hit of warhead 50: the hex burns or takes smoke 15.
  gBlock[10][10].HexFlags = kWoodenBuilding | kTrees;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    gBlock[10][10].SmokeLevel = 0;
    SeedRandom(seed);
    ApplyExplosionToHex(10, 10, 999, 1);
    const int level = gBlock[10][10].SmokeLevel;
    EXPECT_TRUE(level == 101 || level == 15) << seed << " " << level;
    if (level == 101) {
      EXPECT_GE(gSmoke[10][10], 8020);
      EXPECT_LT(gSmoke[10][10], 8030);
    }
  }
  // Nothing while indirect fire resolves, off the play area, or for a weapon outside the cache.
  SeedRandom(2);
  const std::uint64_t before = GetRandomState();
  gIndirectShell = 1;
  ApplyExplosionToHex(12, 12, 999, 1);
  gIndirectShell = 0;
  ApplyExplosionToHex(0, 12, 999, 1);
  ApplyExplosionToHex(12, 12, 500, 1);
  ApplyExplosionToHex(12, 12, -1, 1);
  EXPECT_EQ(GetRandomState(), before);
  EXPECT_EQ(gBlock[12][12].SmokeLevel, 0);
}

TEST_F(BlastTest, SuppressionSpreadsToTheOwnersUnitsNearby) {
  rules_test::PlaceUnit(1, 1, kInfantry, 10, 10);
  rules_test::PlaceUnit(2, 1, kInfantry, 11, 10);  // same owner, next door
  rules_test::PlaceUnit(3, 1, kInfantry, 20, 10);  // too far
  rules_test::PlaceUnit(4, 0, kInfantry, 11, 10);  // other side
  for (int unit : {1, 2, 3, 4}) {
    gUnit[unit].Experience = 0;
    gUnit[unit].Morale = 0;
  }
  SeedRandom(5);
  SpreadSuppression(1);
  EXPECT_GT(gUnit[2].Suppression, 0);
  EXPECT_EQ(gUnit[3].Suppression, 0);
  EXPECT_EQ(gUnit[4].Suppression, 0);
  SeedRandom(5);
  const std::uint64_t before = GetRandomState();
  SpreadSuppression(-1);
  SpreadSuppression(1000);
  EXPECT_EQ(GetRandomState(), before);
}

TEST_F(BlastTest, CasualtiesNeverExceedTheMen) {
  rules_test::PlaceUnit(1, 1, kInfantry, 10, 10);
  gUnit[1].Men = 4;
  gPref[31] = 100;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    const int lost = CountCasualtiesFromHits(1, 5, 40, 900);
    EXPECT_GE(lost, 0);
    EXPECT_LE(lost, 4);
  }
  EXPECT_EQ(gUnit[1].Men, 4);  // the men are not changed here
  gPref[31] = 0;               // a toughness of 0 must not divide by zero
  SeedRandom(1);
  EXPECT_LE(CountCasualtiesFromHits(1, 0, 40, 300), 4);
  EXPECT_EQ(CountCasualtiesFromHits(-1, 0, 40, 300), 0);
  EXPECT_EQ(CountCasualtiesFromHits(1000, 0, 40, 300), 0);
}

}  // namespace
