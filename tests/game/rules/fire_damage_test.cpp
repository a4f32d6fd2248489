// Shots followed from the fire order through the hit, the armour and the damage: at infantry, at
// a tank, at a helicopter and at a loaded carrier; the crews that bail out, disperse or give up;
// the demolition charge and the sound of a shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/undo_move.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/rules/casualties.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/rules/penetration.hpp"
#include "game/rules/shot_display.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/waits.hpp"
#include "tests/game/oob_image_builder.hpp"
#include "tests/game/rules/fire_damage_stand_ins.hpp"
#include "tests/game/rules/rules_fixture.hpp"

namespace {

constexpr int kRifle = 1;    // infantry rifle: warhead 1, range 8
constexpr int kTankGun = 2;  // 105 mm gun: HE, AP and sabot, range 40
constexpr int kFlak = 3;     // flak cannon, range 20
constexpr int kCharge = 4;   // explosives, warhead 6

constexpr int kShooter = 1;
constexpr int kTarget = 2;
constexpr int kPassenger = 3;

void SetWeapon(int index, int weapon_class, int warhead, int range, int he_pen, int ap_pen,
               int sabot_pen, int he_kill) {
  rules_test::SetWeapon(index, {weapon_class, warhead, he_pen, ap_pen, sabot_pen, 0, he_kill, 20,
                                range, sabot_pen > 0 ? range : 0});
  WeaponCacheRec& w = gWeaponCache[index];
  std::snprintf(w.Name, sizeof w.Name, "Weapon%d", index);
  w.Key = index;
  w.ApKill = 2;
}

void Place(int unit, int side, int cls, int x, int y, const char* name) {
  UnitRec& u = rules_test::PlaceUnit(unit, cls, side, x, y);
  u.Men = 9;
  u.Experience = 70;
  u.Morale = 70;
  u.UnitSize = 3;
  u.FireRange = 99;
  std::snprintf(u.Name, sizeof u.Name, "%s", name);
  gLoc[unit].SecondSprite = -1;
  gUnitCount = static_cast<std::int16_t>(std::max<int>(gUnitCount, unit + 1));
}

void Arm(int unit, int slot, int weapon, int he, int ap, int sabot = 0) {
  UnitRec& u = gUnit[unit];
  u.WeaponCacheIndex[slot] = static_cast<std::int16_t>(weapon);
  u.WeaponActive[slot] = 1;
  u.Ammo[slot][0] = static_cast<std::uint8_t>(he);
  u.Ammo[slot][1] = static_cast<std::uint8_t>(ap);
  u.Ammo[slot][2] = static_cast<std::uint8_t>(sabot);
}

void MakeTank(int unit) {
  UnitRec& u = gUnit[unit];
  u.UnitClass = 13;
  u.IsVehicle = 1;
  u.HardTarget = 1;
  u.Men = 4;
  u.Speed = 20;
  u.Survivability = 3;
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 4; ++col) u.Armour[row][col] = 6;
  }
}

bool Logged(const std::string& text) {
  for (const std::string& line : BattleMessageLog()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string LogText() {
  std::string all;
  for (const std::string& line : BattleMessageLog()) all += line + " | ";
  return all;
}

class FireDamageTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }

  // A fresh battlefield: a flat 30 x 30 map, no pauses, full armour toughness.
  static void Reset() {
    ResetGameGlobals();
    ResetUnitCaches();
    ResetBattleMessageLog();
    fire_damage_stand_ins::Get() = fire_damage_stand_ins::Calls{};
    std::memset(static_cast<void*>(gLoc), 0xFF, sizeof gLoc);
    for (auto& loc : gLoc) {
      loc.Hidden = 0;
      loc.Altitude = 0;
    }
    gMaxX = 30;
    gMaxY = 30;
    gScenario.Visibility = 30;
    gScenario.CurrentTurn = 2;
    gScenario.BattleYear = 85;
    gPref[19] = -1;
    gPref[28] = gPref[29] = 100;  // TANK_TOUGH
    gPref[10] = 1;                // rounds are spent
    gDelaysEnabled = 0;
    gComputerSide = 2;
    gUndoMove.Unit = -1;
    SetWeapon(kRifle, 1, 1, 8, 0, 0, 0, 4);
    SetWeapon(kTankGun, 6, 5, 40, 4, 20, 30, 8);
    SetWeapon(kFlak, 4, 2, 20, 2, 3, 0, 6);
    SetWeapon(kCharge, 25, 6, 1, 8, 0, 0, 12);
  }

  // Runs the arrangement and the shot for seeds 1.. until `done` holds; the seed, or 0.
  static int FirstSeedWhere(const std::function<void()>& arrange, const std::function<void()>& shot,
                            const std::function<bool()>& done, int tries = 400) {
    for (int seed = 1; seed <= tries; ++seed) {
      Reset();
      arrange();
      SeedRandom(static_cast<std::uint32_t>(seed));
      shot();
      if (done()) return seed;
    }
    return 0;
  }
};

TEST_F(FireDamageTest, RiflesKillMenOfAnInfantrySquad) {
  const auto arrange = [] {
    Place(kShooter, 0, 1, 10, 10, "Rifles");
    Arm(kShooter, 0, kRifle, 50, 0);
    Place(kTarget, 1, 1, 12, 10, "Grenadiers");
    gUnit[kShooter].Target = kTarget;
  };
  const auto shot = [] { FireAtTarget(kShooter, -1); };
  const int seed = FirstSeedWhere(arrange, shot,
                                  [] { return gUnit[kTarget].Men < 9 && gUnit[kTarget].Men > 0; });
  ASSERT_NE(seed, 0);
  const int lost = 9 - gUnit[kTarget].Men;
  EXPECT_EQ(gShotFired, 1);
  EXPECT_TRUE(Logged("Rifles firing at Grenadiers")) << LogText();
  EXPECT_TRUE(Logged("firing Weapon1")) << LogText();
  EXPECT_TRUE(Logged("Hit Chance")) << LogText();
  EXPECT_TRUE(Logged(lost == 1 ? " 1 CASUALTY  (" : " men are CASUALTIES  (")) << LogText();
  EXPECT_EQ(gUnit[kTarget].Damage, lost);
  EXPECT_EQ(gUnit[kTarget].LossCount, lost);
  EXPECT_EQ(gUnit[kShooter].Ammo[0][0], 49);  // one round taken for the order
  EXPECT_GT(gUnit[kShooter].ShotsFired[0], 0);
  // The same seed gives the same shot.
  const std::string first = LogText();
  Reset();
  arrange();
  SeedRandom(static_cast<std::uint32_t>(seed));
  shot();
  EXPECT_EQ(LogText(), first);
}

TEST_F(FireDamageTest, AGunThatPenetratesATankDestroysItOrHurtsItsCrew) {
  const auto arrange = [] {
    Place(kShooter, 0, 13, 10, 10, "Leopard");
    MakeTank(kShooter);
    Arm(kShooter, 0, kTankGun, 10, 10, 10);
    Place(kTarget, 1, 13, 14, 10, "T-55");
    MakeTank(kTarget);
    gUnit[kShooter].Target = kTarget;
  };
  const auto shot = [] { FireAtTarget(kShooter, -1); };
  // A shot that goes through the armour.
  const int seed = FirstSeedWhere(arrange, shot, [] {
    return gUnit[kTarget].Status == kStatusDestroyed || gUnit[kTarget].Damage > 0;
  });
  ASSERT_NE(seed, 0);
  EXPECT_TRUE(Logged("Leopard firing at T-55")) << LogText();
  EXPECT_TRUE(Logged("Pen ")) << LogText();
  EXPECT_TRUE(Logged("hit by Weapon2 using ")) << LogText();
  if (gUnit[kTarget].Status == kStatusDestroyed) {
    EXPECT_TRUE(Logged("T-55 DESTROYED")) << LogText();
    EXPECT_EQ(gUnit[kTarget].Men, 0);
  }
  // Armour the gun cannot pass: a hit does nothing.
  const auto thick = [&arrange] {
    arrange();
    for (auto& row : gUnit[kTarget].Armour) {
      for (auto& value : row) value = 250;
    }
  };
  const int no_effect = FirstSeedWhere(thick, shot, [] { return Logged("No Effect"); });
  ASSERT_NE(no_effect, 0);
  EXPECT_EQ(gUnit[kTarget].Status != kStatusDestroyed, true);
  EXPECT_EQ(gUnit[kTarget].Men, 4);
}

TEST_F(FireDamageTest, FlakHitsAHelicopterUntilItComesDown) {
  const auto arrange = [] {
    Place(kShooter, 0, 8, 10, 10, "Gepard");
    gUnit[kShooter].IsVehicle = 1;
    gUnit[kShooter].HardTarget = 1;
    gUnit[kShooter].FireControl = 50;
    Arm(kShooter, 0, kFlak, 60, 0);
    Place(kTarget, 1, 53, 16, 10, "Hind");
    UnitRec& h = gUnit[kTarget];
    h.IsVehicle = 1;
    h.IsAircraft = 1;
    h.AltitudeMode = 1;
    h.Men = 3;
    h.Armour[0][0] = 3;  // damage capacity
    h.Armour[1][0] = 0;
    gUnit[kShooter].Target = kTarget;
  };
  const auto shot = [] {
    for (int n = 0; n < 4 && gUnit[kTarget].InPlay != 0 && gUnit[kTarget].Status < kStatusDestroyed;
         ++n) {
      gUnit[kShooter].ShotsFired[0] = 0;
      FireAtVehicle(kShooter, 0, kTarget);
    }
  };
  const auto down = [] {
    return gUnit[kTarget].InPlay == 0 || gUnit[kTarget].Status >= kStatusDestroyed;
  };
  // Damage short of its capacity: still flying, with its damage points.
  const int seed =
      FirstSeedWhere(arrange, shot, [&down] { return Logged("Hind damaged (") && !down(); });
  ASSERT_NE(seed, 0);
  EXPECT_TRUE(Logged("Hind hit by Gepard")) << LogText();
  EXPECT_GT(gUnit[kTarget].Damage, 0) << seed << LogText();
  EXPECT_LT(gUnit[kTarget].Damage, 3);
  // Damage that reaches the capacity brings it down.
  const int shot_down = FirstSeedWhere(arrange, shot, down);
  ASSERT_NE(shot_down, 0);
  EXPECT_TRUE(Logged("Hind damaged (")) << LogText();
}

TEST_F(FireDamageTest, ALoadedCarrierDestroyedTakesItsPassengersOrSetsThemDown) {
  const auto arrange = [] {
    Place(kShooter, 0, 13, 10, 10, "Leopard");
    MakeTank(kShooter);
    Arm(kShooter, 0, kTankGun, 10, 10, 10);
    Place(kTarget, 1, 18, 13, 10, "BTR");
    MakeTank(kTarget);
    gUnit[kTarget].UnitClass = 18;
    gUnit[kTarget].ProtectedCarrier = 1;  // passengers ride inside
    for (auto& row : gUnit[kTarget].Armour) {
      for (auto& value : row) value = 1;
    }
    Place(kPassenger, 1, 1, 13, 10, "Squad");
    gUnit[kTarget].FirstPassenger = kPassenger;
    gUnit[kPassenger].CarriedBy = kTarget;
    gUnit[kShooter].Target = kTarget;
  };
  const auto shot = [] { FireAtTarget(kShooter, -1); };
  const int seed = FirstSeedWhere(arrange, shot, [] { return gUnit[kTarget].Status >= 5; });
  ASSERT_NE(seed, 0) << LogText();
  EXPECT_TRUE(Logged("BTR DESTROYED")) << LogText();
  // No passenger is left riding in a wreck.
  const UnitRec& p = gUnit[kPassenger];
  const int carried_by = p.CarriedBy;
  EXPECT_FALSE(p.InPlay != 0 && carried_by == kTarget && p.Status < kStatusDestroyed);
  EXPECT_EQ(+gUnit[kTarget].FirstPassenger, -1);
}

TEST_F(FireDamageTest, BadArgumentsChangeNothing) {
  Place(kShooter, 0, 1, 10, 10, "Rifles");
  Arm(kShooter, 0, kRifle, 5, 0);
  Place(kTarget, 1, 13, 12, 10, "Tank");
  MakeTank(kTarget);
  const UnitRec before = gUnit[kTarget];
  FireAtMen(kShooter, 0, 1004);
  EXPECT_TRUE(Logged("BAD TARGET"));
  FireAtMen(kShooter, 7, kTarget);
  FireAtVehicle(-1, 0, kTarget);
  FireAtVehicle(kShooter, 0, 1000);
  ResolveVehicleHit(kTarget, 500, 3, 1, kShooter, 10);
  ResolveVehicleHit(1000, kTankGun, 3, 1, kShooter, 10);
  ResolveHeHitOnVehicle(kTarget, -1, kShooter, 0, 0);
  EXPECT_EQ(std::memcmp(&before, &gUnit[kTarget], sizeof before), 0);
  EXPECT_EQ(gUnit[kShooter].Ammo[0][0], 5);
}

TEST_F(FireDamageTest, ChooseAmmoKindPicksTheRoundThatBeatsTheArmour) {
  Place(kShooter, 0, 13, 10, 10, "Leopard");
  MakeTank(kShooter);
  Place(kTarget, 1, 13, 13, 10, "T-55");
  MakeTank(kTarget);
  // Against men: HE whenever the slot holds it.
  Place(kPassenger, 1, 1, 12, 10, "Squad");
  Arm(kShooter, 0, kTankGun, 5, 5, 5);
  SeedRandom(3);
  EXPECT_EQ(ChooseAmmoKind(kShooter, 0, kPassenger, nullptr, -1), 0);
  // Against thick armour sabot beats AP and HE.
  for (auto& row : gUnit[kTarget].Armour) {
    for (auto& value : row) value = 12;
  }
  std::uint8_t penetrates = 9;
  EXPECT_EQ(ChooseAmmoKind(kShooter, 0, kTarget, &penetrates, 0), 2);
  EXPECT_EQ(penetrates, 1);
  // Nothing loaded, a hex code without HE, or a bad slot: 9.
  Arm(kShooter, 1, kTankGun, 0, 0, 0);
  EXPECT_EQ(ChooseAmmoKind(kShooter, 1, kTarget, nullptr, -1), 9);
  EXPECT_EQ(ChooseAmmoKind(kShooter, 1, 1004, nullptr, -1), 9);
  EXPECT_EQ(ChooseAmmoKind(kShooter, 0, 1004, nullptr, -1), 0);
  EXPECT_EQ(ChooseAmmoKind(kShooter, 5, kTarget, nullptr, -1), 9);
  EXPECT_EQ(ChooseAmmoKind(1000, 0, kTarget, nullptr, -1), 9);
}

class CrewTest : public FireDamageTest {
 protected:
  void SetUp() override {
    FireDamageTest::SetUp();
    Place(kTarget, 0, 13, 10, 10, "Tank");
    MakeTank(kTarget);
    gUnit[kTarget].LeaderIndex = kTarget;
    gLeader[kTarget].LeaderInUse = 1;
    gLeader[kTarget].Rank = 4;
  }
};

TEST_F(CrewTest, AVoluntaryBailOutOfAMovingReadyVehicleDoesNothing) {
  const UnitRec before = gUnit[kTarget];
  EXPECT_EQ(BailOutCrew(kTarget, 0, 0), -1);
  EXPECT_EQ(std::memcmp(&before, &gUnit[kTarget], sizeof before), 0);
  EXPECT_EQ(BailOutCrew(1000, 1, 0), -1);
  EXPECT_EQ(BailOutCrew(-1, 1, 0), -1);
}

// The crew type cannot be found (no OOB file): nothing of the vehicle changes, its passengers
// stay aboard and no unit record is taken.
TEST_F(CrewTest, AFailedBailOutLeavesTheVehicleAsItWas) {
  Place(kPassenger, 0, 1, 10, 10, "Squad");
  gUnit[kTarget].FirstPassenger = kPassenger;
  gUnit[kPassenger].CarriedBy = kTarget;
  gUnit[kTarget].UnitClass = 30;  // a gun: its gun sprite would go
  gLoc[kTarget].SecondSprite = 77;
  const UnitRec vehicle = gUnit[kTarget];
  const UnitRec passenger = gUnit[kPassenger];
  const int count = gUnitCount;
  EXPECT_EQ(BailOutCrew(kTarget, 1, 0), -1);
  EXPECT_EQ(std::memcmp(&vehicle, &gUnit[kTarget], sizeof vehicle), 0);
  EXPECT_EQ(std::memcmp(&passenger, &gUnit[kPassenger], sizeof passenger), 0);
  EXPECT_EQ(gLoc[kTarget].SecondSprite, 77);
  EXPECT_EQ(gUnitCount, count);
  for (int u = kPassenger + 1; u < kMaxUnits; ++u) ASSERT_EQ(gUnit[u].InPlay, 0) << u;
}

// A platoon whose HQ is the tank: its command goes with the leader into the crew and comes back
// on remounting, while the company HQ above the platoon stays its higher HQ throughout.
TEST_F(CrewTest, AnHqCrewTakesItsFormationsCommandAndTheHqAboveItStays) {
  constexpr int kNation = 12;
  constexpr int kCompanyHq = 5;
  constexpr int kPlatoon = 3;
  test_oob::ImageBuilder oob;
  oob.Unit(249, "Crew", 54, 4);
  ResetUnitCaches();
  ASSERT_TRUE(InstallOobImage(kNation, oob.bytes().data(), oob.bytes().size()));
  gScenario.SideNation[0] = kNation;
  gScenario.CurrentTurn = 5;
  Place(kCompanyHq, 0, 55, 14, 10, "Company HQ");
  FormRec& platoon = gForm[kPlatoon];
  platoon.FormationInUse = 1;
  platoon.FormationSide = 0;
  platoon.FormationHq = kTarget;
  platoon.FormationLeader = kCompanyHq;  // the HQ above the platoon
  gUnit[kTarget].FormationIndex = kPlatoon;
  gUnit[kTarget].Speed = 0;  // immobile: free to bail out

  const int crew = BailOutCrew(kTarget, 0, 0);
  ASSERT_GE(crew, 0);
  EXPECT_EQ(+gUnit[crew].OobType, 249);
  EXPECT_EQ(+platoon.FormationHq, crew);
  EXPECT_EQ(+platoon.FormationLeader, kCompanyHq);
  EXPECT_EQ(FormationCommander(kPlatoon), crew);
  EXPECT_EQ(+gLeader[crew].Rank, 4);

  EXPECT_EQ(RemountCrew(kTarget, static_cast<std::int16_t>(crew), 1), kTarget);
  EXPECT_EQ(+platoon.FormationHq, kTarget);
  EXPECT_EQ(+platoon.FormationLeader, kCompanyHq);
  EXPECT_EQ(FormationCommander(kPlatoon), kTarget);
  EXPECT_EQ(+gLeader[kTarget].Rank, 4);
  ResetUnitCaches();
}

TEST_F(CrewTest, SurvivabilityDecidesHowManyOfTheCrewLive) {
  // Survivability 15 against severity 50: the crew is hit only when RandomBelow(20) comes above
  // 15 - 2 x (50 / 10) = 5.
  int hit = 0;
  for (int seed = 1; seed <= 200; ++seed) {
    Reset();
    Place(kTarget, 0, 13, 10, 10, "Tank");
    MakeTank(kTarget);
    gUnit[kTarget].Survivability = 15;
    gUnit[kTarget].Experience = 0;
    SeedRandom(static_cast<std::uint32_t>(seed));
    const int r = RandomBelow(20);
    SeedRandom(static_cast<std::uint32_t>(seed));
    RollBailOut(kTarget, 50);
    if (r <= 5) {
      // The crew is whole; with no crew type the bail-out itself fails and the men stay.
      EXPECT_EQ(gUnit[kTarget].Men, 4) << seed;
      EXPECT_EQ(gUnit[kTarget].LossCount, 0) << seed;
    } else {
      ++hit;
      EXPECT_LE(gUnit[kTarget].Men, 4) << seed;
    }
  }
  EXPECT_GT(hit, 0);
  // Nothing on deep water, nor for a unit without a crew, nor out of the table.
  Reset();
  Place(kTarget, 0, 1, 10, 10, "Squad");
  RollBailOut(kTarget, 50);
  RollBailOut(1200, 50);
  EXPECT_EQ(gUnit[kTarget].Men, 9);
}

TEST_F(CrewTest, BeatenMenDisperseOrSurrender) {
  Place(kPassenger, 0, 1, 12, 12, "Squad");
  UnitRec& s = gUnit[kPassenger];
  s.Morale = 200;  // never too proud
  s.Men = 2;
  s.Damage = 6;  // three times the men: the survivors disperse
  DisperseOrSurrender(kPassenger, kShooter, 0);
  EXPECT_TRUE(Logged("Squad Survivors disperse !!!")) << LogText();
  EXPECT_EQ(gUnit[kPassenger].Men, 0);
  // Worn down but not broken, with an enemy next to it and nowhere to go: it surrenders.
  Reset();
  Place(kPassenger, 0, 1, 12, 12, "Squad");
  gUnit[kPassenger].Morale = 200;
  gUnit[kPassenger].Men = 3;
  gUnit[kPassenger].Damage = 5;
  Place(kShooter, 1, 1, 13, 12, "Enemy");
  DisperseOrSurrender(kPassenger, kShooter, 1);
  EXPECT_TRUE(Logged("Squad SURRENDERS !!!")) << LogText();
  EXPECT_EQ(gUnit[kPassenger].Men, 0);
  // A vehicle with a crew never does either.
  ResetBattleMessageLog();
  DisperseOrSurrender(kTarget, kShooter, 1);
  EXPECT_TRUE(BattleMessageLog().empty());
}

TEST_F(CrewTest, TakingCoverDropsTheTargetsAndHides) {
  Place(kShooter, 1, 1, 12, 12, "Enemy");
  gUnit[kShooter].Target = kTarget;
  gUnit[kShooter].RangingShots = 3;
  gUnit[kTarget].Target = kShooter;
  gUnit[kTarget].MovePointsUsed = 3;
  ApplyTakeCover(kTarget, 1);
  EXPECT_EQ(+gUnit[kTarget].Target, -1);
  EXPECT_EQ(+gUnit[kTarget].Spotter, -1);
  EXPECT_EQ(gUnit[kTarget].MovePointsUsed, 5);
  EXPECT_EQ(gLoc[kTarget].Hidden, 1);
  EXPECT_EQ(+gUnit[kShooter].Target, -1);
  EXPECT_EQ(gUnit[kShooter].RangingShots, 0);
}

TEST_F(FireDamageTest, ADemolitionChargeBlastsItsHexAndEndsTheCarrier) {
  Place(kShooter, 0, 134, 10, 10, "Charge");
  Arm(kShooter, 0, kCharge, 1, 0);
  Place(kTarget, 1, 1, 10, 10, "Squad");
  EXPECT_EQ(DemolitionAttack(kShooter), 1);
  EXPECT_EQ(gUnit[kShooter].Ammo[0][0], 0);
  EXPECT_GE(gUnit[kShooter].Status, kStatusDestroyed);
  EXPECT_FALSE(IsRecorderHookedToDrawing());
  // Set off by a shot inside a recorded fire order, the charge leaves that order recorded.
  Reset();
  Place(kShooter, 0, 134, 10, 10, "Charge");
  Arm(kShooter, 0, kCharge, 1, 0);
  HookRecorderToDrawing(true);
  EXPECT_EQ(DemolitionAttack(kShooter), 1);
  EXPECT_TRUE(IsRecorderHookedToDrawing());
  HookRecorderToDrawing(false);
  // No charge, or off the map: nothing.
  Reset();
  Place(kShooter, 0, 134, 10, 10, "Charge");
  EXPECT_EQ(DemolitionAttack(kShooter), 0);
  Arm(kShooter, 0, kCharge, 1, 0);
  gUnit[kShooter].OffMap = 1;
  EXPECT_EQ(DemolitionAttack(kShooter), 0);
  EXPECT_EQ(DemolitionAttack(1000), 0);
}

TEST_F(FireDamageTest, TheSoundOfAShotFollowsTheWeapon) {
  Place(kShooter, 0, 13, 10, 10, "Leopard");
  struct Case {
    int weapon_class, warhead, kill, target, sound;
  };
  const Case cases[] = {
      {9, 2, 5, 2, 8},     // vehicle flame
      {4, 2, 20, 2, 200},  // flak, kill 20
      {4, 3, 5, 2, 213},   // flak
      {6, 5, 12, 2, 221},  // big gun, large kill
      {6, 6, 5, 2, 212},   // warhead 6
      {6, 7, 5, 2, 73},    // warhead 7
      {6, 8, 5, 2, 74},    // warhead 8
      {6, 4, 5, 2, 23},    // warhead 4
      {1, 1, 14, 2, 212},  // small arms by kill value
      {1, 1, 11, 2, 209}, {1, 1, 6, 2, 51}, {1, 1, 4, 2, 52}, {14, 3, 5, 1001, 28},  // cluster
  };
  for (const Case& c : cases) {
    SetWeapon(9, c.weapon_class, c.warhead, 10, 0, 0, 0, c.kill);
    Arm(kShooter, 0, 9, 1, 0);
    gUnit[kShooter].UnitClass = c.weapon_class == 1 ? 1 : 13;
    EXPECT_EQ(ChooseShotSound(kShooter, 0, c.target), c.sound)
        << c.weapon_class << " " << c.warhead << " " << c.kill;
  }
}

TEST_F(FireDamageTest, SmallFireChecks) {
  Place(kShooter, 0, 13, 10, 10, "Leopard");
  MakeTank(kShooter);
  Arm(kShooter, 0, kTankGun, 5, 5, 5);
  Place(kTarget, 1, 13, 14, 10, "T-55");
  MakeTank(kTarget);
  // The thinnest facing counts; the top only from much higher ground.
  for (auto& row : gUnit[kTarget].Armour) {
    for (auto& value : row) value = 250;
  }
  gUnit[kTarget].Armour[8][1] = 0;
  SeedRandom(4);
  EXPECT_EQ(CanPenetrateArmour(kTankGun, 4, 1, kShooter, kTarget), 0);
  gBlock[10][10].GroundHeight = 10;
  SeedRandom(4);
  EXPECT_EQ(CanPenetrateArmour(kTankGun, 4, 1, kShooter, kTarget), 1);
  gUnit[kTarget].Armour[3][1] = 0;
  gBlock[10][10].GroundHeight = 0;
  EXPECT_EQ(CanPenetrateArmour(kTankGun, 4, 1, kShooter, kTarget), 1);
  EXPECT_EQ(CanPenetrateArmour(kTankGun, 4, 4, kShooter, kTarget), 0);
  EXPECT_EQ(CanPenetrateArmour(kTankGun, 4, 1, kShooter, 1000), 0);

  // Area fire: the range within the reach, 0 on the same hex, 999 beyond it or off the table.
  EXPECT_EQ(GetAreaFireRange(kShooter, kTarget, 0), 4);
  EXPECT_EQ(GetAreaFireRange(kShooter, -12, -10), 2);
  EXPECT_EQ(GetAreaFireRange(kShooter, -10, 10), 0);
  gUnit[kShooter].Ammo[0][0] = 0;  // no HE: no weapon for area fire
  EXPECT_EQ(GetAreaFireRange(kShooter, kTarget, 0), 999);
  EXPECT_EQ(GetAreaFireRange(1000, kTarget, 0), 999);
  EXPECT_EQ(GetAreaFireRange(kShooter, -500, -10), 999);

  // Salvos: rockets fire their rate, mortars one more from 5, minelets 1 or up to 3.
  struct Case {
    int cls, rate, salvo;
  };
  const Case cases[] = {{31, 6, 6},  {5, 4, 4},   {5, 6, 7},   {50, 0, 9}, {210, 8, 1},
                        {211, 2, 2}, {211, 9, 3}, {211, 0, 1}, {30, 3, 3}};
  for (const Case& c : cases) {
    gUnit[kShooter].UnitClass = static_cast<std::uint8_t>(c.cls);
    gUnit[kShooter].RateOfFire = static_cast<std::uint8_t>(c.rate);
    EXPECT_EQ(GetSalvoSize(kShooter), c.salvo) << c.cls << " " << c.rate;
  }
  EXPECT_EQ(GetSalvoSize(-1), 0);
}

// A SAM launch gives the launcher away by the first of three tests that holds (a stand-off attack,
// a class-214 target, the target's EW); a failed test goes on to the next. Against a target whose
// EW is 20 the last test always holds, so the launcher is always seen.
TEST_F(FireDamageTest, ASamLauncherIsSeenByTheFirstTestThatHolds) {
  struct Case {
    const char* what;
    int target_class;
    bool standoff;
    int ew;
    bool always_seen;
  };
  const Case cases[] = {
      {"stand-off, helicopter, high EW", 53, true, 20, true},
      {"class 214, high EW", 214, false, 20, true},
      {"stand-off, helicopter, no EW", 53, true, 0, false},
  };
  constexpr int kSam = 5;
  for (const Case& c : cases) {
    int hidden = 0, seen = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
      Reset();
      SetWeapon(kSam, 12, 3, 60, 10, 0, 0, 6);
      Place(kShooter, 0, 8, 10, 10, "Roland");
      gUnit[kShooter].IsVehicle = 1;
      Arm(kShooter, 0, kSam, 8, 0);
      gLoc[kShooter].Hidden = 1;
      Place(kTarget, 1, c.target_class, 20, 10, "Hind");
      UnitRec& t = gUnit[kTarget];
      t.IsVehicle = 1;
      t.IsAircraft = 1;
      t.AltitudeMode = 2;
      t.Armour[0][0] = 50;  // damage capacity
      t.EwRating = static_cast<std::uint8_t>(c.ew);
      gUnit[kShooter].Target = kTarget;
      gAttackRunMode = c.standoff ? 1 : 0;
      SeedRandom(seed);
      FireAtVehicle(kShooter, 0, kTarget);
      gAttackRunMode = 0;
      (gLoc[kShooter].Hidden != 0 ? hidden : seen)++;
    }
    EXPECT_GT(seen, 0) << c.what;
    if (c.always_seen) {
      EXPECT_EQ(hidden, 0) << c.what;
    } else {
      EXPECT_GT(hidden, 0) << c.what;
    }
  }
}

// One hit on a tank, followed draw by draw. The target is Pinned and still to arrive, so it takes
// no suppression and its suppression rolls do not mix into the draws; it has no speed (no
// running-gear roll) and stands on open, level ground unless a case says otherwise. Each test
// draws, from the same seed, what the rules draw in their order (the location and penetration
// rolls through their own functions) and expects the hit to leave the random source where those
// draws left it.
class VehicleHitDrawTest : public FireDamageTest {
 protected:
  static constexpr int kWeapon = 9;
  void SetUp() override { Arrange(4); }

  // The firer at (10, 10), the target `range` hexes east of it.
  static void Arrange(int range) {
    Reset();
    gMaxX = 40;
    gMaxY = 40;
    Place(kShooter, 0, 13, 10, 10, "Leopard");
    MakeTank(kShooter);
    Place(kTarget, 1, 13, 10 + range, 10, "T-55");
    MakeTank(kTarget);
    UnitRec& t = gUnit[kTarget];
    t.Status = kStatusPinned;
    t.ReinforcementTurn = 1;
    t.Speed = 0;
    t.Men = 200;
    gLoc[kTarget].SecondSprite = 5;  // long location names
    gLastShotRange = static_cast<std::int16_t>(range);
    SetWeapon(kWeapon, 6, 5, 40, 20, 20, 0, 8);
  }
  static void SetArmour(int column, int value) {
    for (auto& row : gUnit[kTarget].Armour) row[column] = static_cast<std::uint8_t>(value);
  }
  static void SetEra(int value) {
    for (auto& cells : gUnit[kTarget].Era) cells = static_cast<std::uint8_t>(value);
  }
  // The target turned so that the firer sees the given aspect (0 front, 1 side): the location roll
  // then gives that aspect at angle 0.
  static void Face(int aspect) {
    const int bearing = BearingDegrees(gLoc[kTarget].X, gLoc[kTarget].Y, 10, 10);
    const int facing = ((bearing - 90 * aspect) % 360 + 360) % 360;
    gUnit[kTarget].Facing = static_cast<std::int16_t>(facing);
    gUnit[kTarget].TurretFacing = static_cast<std::int16_t>(facing);
  }
  // The draws every hit starts with: the shock roll and the location.
  static int OpeningDraws() {
    RandomBelow(3);
    int part = 0;
    RollHitAspect(kTarget, kShooter, &part, false);
    return part;
  }
  static std::string PenLine() {
    for (const std::string& line : BattleMessageLog()) {
      if (line.rfind("Pen ", 0) == 0) return line;
    }
    return "";
  }
};

// Reactive armour against HEAT: one cell, a second with a roll above 80 for a warhead above 3, and
// a roll below the cells (plus one for advanced cells, one for a warhead of 5 or less) stops it.
TEST_F(VehicleHitDrawTest, ReactiveArmourAgainstHeat) {
  for (int era : {1, 3, 11, 13}) {
    int stopped = 0, through = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      SetUp();
      SetWeapon(kWeapon, 13, 5, 30, 0, 0, 0, 8);
      gWeaponCache[kWeapon].HeatPen = 10;
      SetArmour(3, 200);
      SetEra(era);
      const bool advanced = era > 10;
      int value = era;
      const auto cells = [&value] { return value > 10 ? value - 10 : value; };
      const auto use = [&value, &cells] {
        if (cells() <= 0) return;
        if (--value == 10) value = 0;
      };
      SeedRandom(seed);
      OpeningDraws();
      const int before = cells();
      use();
      if (RandomBelow(99) > 80) use();
      const bool stops = RandomBelow(16) < before + (advanced ? 1 : 0) + 1;
      if (!stops) {
        GetPenetration(kWeapon, 4, 3);
        RandomBelow(5);  // no effect
      }
      const std::uint64_t expected = GetRandomState();
      SeedRandom(seed);
      ResolveVehicleHit(kTarget, kWeapon, 4, 3, kShooter, 0);
      EXPECT_EQ(GetRandomState(), expected) << era << " " << seed;
      int changed = 0;
      for (int row = 0; row < 9; ++row) changed += gUnit[kTarget].Era[row] != era ? 1 : 0;
      EXPECT_EQ(changed, 1) << era << " " << seed;
      for (int row = 0; row < 9; ++row) {
        if (gUnit[kTarget].Era[row] != era) {
          EXPECT_EQ(gUnit[kTarget].Era[row], value) << seed;
        }
      }
      const char* stop_line = advanced ? "Advanced ERA CELL defeats HEAT warhead"
                                       : "REACTIVE CELL defeats HEAT warhead";
      EXPECT_EQ(Logged(stop_line), stops) << era << " " << seed << LogText();
      EXPECT_EQ(Logged("No Effect"), !stops) << era << " " << seed;
      (stops ? stopped : through)++;
    }
    EXPECT_GT(stopped, 0) << era;
    EXPECT_GT(through, 0) << era;
  }
}

// HESH: the armour rolls of the HEAT-over-steel difference, then the reactive armour's own HESH
// rolls; a cell stops the warhead unless the last roll is 90 or more.
TEST_F(VehicleHitDrawTest, HeshMeetsArmourAndReactiveCells) {
  struct Case {
    int steel, heat, era;
  };
  const Case cases[] = {{90, 100, 0}, {100, 100, 0}, {90, 100, 3}, {90, 100, 12}};
  for (const Case& c : cases) {
    int stopped = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      SetUp();
      SetWeapon(kWeapon, 26, 5, 30, 0, 0, 0, 8);
      gWeaponCache[kWeapon].HeatPen = 10;
      SetArmour(1, c.steel);
      SetArmour(3, c.heat);
      SetEra(c.era);
      const int d = c.heat - c.steel;
      const int w = 5;
      int value = c.era;
      const bool advanced = value > 10;
      const int v = advanced ? value - 10 : 0;
      const auto cells = [&value] { return value > 10 ? value - 10 : value; };
      const auto use = [&value, &cells] {
        if (cells() <= 0) return;
        if (--value == 10) value = 0;
      };
      SeedRandom(seed);
      OpeningDraws();
      if (!(d > 0 && RandomBelow(30) > w)) RandomBelow(30);
      bool stops = false;
      if (cells() > 0) {
        use();
        use();
        if (RandomBelow(10) < w && cells() > 0) {
          use();
          if (!advanced && RandomBelow(99) < 30 && cells() > 0) use();
        }
        if (RandomBelow(10) < w && cells() > 0 && v > 0) use();
        stops = RandomBelow(100) < 90;
      }
      if (!stops) {
        GetPenetration(kWeapon, 4, 3);
        RandomBelow(5);  // no effect
      }
      const std::uint64_t expected = GetRandomState();
      SeedRandom(seed);
      ResolveVehicleHit(kTarget, kWeapon, 4, 3, kShooter, 0);
      EXPECT_EQ(GetRandomState(), expected) << c.era << " " << d << " " << seed;
      EXPECT_EQ(Logged("ERA Cell defeats HESH warhead"), stops) << seed << LogText();
      EXPECT_EQ(Logged("<<HESH warhead defeats ERA Armour>>"), c.era != 0 && !stops) << seed;
      if (!stops) {
        EXPECT_TRUE(Logged("using HESH ammo")) << seed << LogText();
      }
      stopped += stops ? 1 : 0;
    }
    if (c.era != 0) {
      EXPECT_GT(stopped, 0) << c.era;
    }
  }
}

// Hull-down: a target that shows only its turret makes the location roll again until the hull is
// not struck; the rolls stop at the first turret or top hit.
TEST_F(VehicleHitDrawTest, AHullDownTargetRollsTheLocationAgain) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int range;
    bool hull_down;
  };
  const Case cases[] = {
      {"in the open", [] {}, 4, false},
      {"in trees, not moved", [] { gBlock[14][10].HexFlags = hex_flag::kTrees; }, 4, true},
      {"in trees, moved",
       [] {
         gBlock[14][10].HexFlags = hex_flag::kTrees;
         gUnit[kTarget].HexesMoved = 1;
       },
       4, false},
      {"dug in", [] { gUnit[kTarget].DugIn = 1; }, 4, true},
      {"on higher ground", [] { gBlock[14][10].GroundHeight = 2; }, 4, true},
      {"in trees at range 1", [] { gBlock[11][10].HexFlags = hex_flag::kTrees; }, 1, false},
      {"in trees beyond half the gun's range", [] { gBlock[30][10].HexFlags = hex_flag::kTrees; },
       20, false},
  };
  for (const Case& c : cases) {
    int hull_hits = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      Arrange(c.range);
      c.arrange();
      SetArmour(1, 250);
      SeedRandom(seed);
      RandomBelow(3);
      int part = 0;
      RollHitAspect(kTarget, kShooter, &part, false);
      while (c.hull_down && part == 0) RollHitAspect(kTarget, kShooter, &part, false);
      GetPenetration(kWeapon, static_cast<std::int16_t>(c.range), 1);
      RandomBelow(5);  // no effect
      const std::uint64_t expected = GetRandomState();
      SeedRandom(seed);
      ResolveVehicleHit(kTarget, kWeapon, static_cast<std::int16_t>(c.range), 1, kShooter, 0);
      EXPECT_EQ(GetRandomState(), expected) << c.what << " " << seed;
      hull_hits += Logged("HULL hit by") ? 1 : 0;
    }
    if (c.hull_down) {
      EXPECT_EQ(hull_hits, 0) << c.what;
    } else {
      EXPECT_GT(hull_hits, 0) << c.what;
    }
  }
}

// The margin of a round that reaches the armour at range 4 or more: AP loses a point at margin 0
// on a roll above 50, at margin 1 above 25, and gains one beyond 9 above 66; HE beats the armour
// only with the chance of its margin (25, 33, 45, 50, 66, 75, then 90).
TEST_F(VehicleHitDrawTest, TheMarginTable) {
  struct Case {
    int kind, margin;
  };
  const Case cases[] = {{1, 0}, {1, 1}, {1, 2}, {1, 10}, {0, 0}, {0, 1},
                        {0, 2}, {0, 3}, {0, 4}, {0, 5},  {0, 6}, {0, 9}};
  static constexpr int kHeChance[7] = {25, 33, 45, 50, 66, 75, 90};
  for (const Case& c : cases) {
    int changed = 0, kept = 0;
    const int range = c.kind == 0 ? 16 : 5;  // HE beyond the chip range
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
      Arrange(range);
      SetWeapon(kWeapon, 6, 5, 40, 40, 60, 0, 8);
      Face(0);
      SeedRandom(seed);
      OpeningDraws();
      int p = GetPenetration(kWeapon, static_cast<std::int16_t>(range),
                             static_cast<std::int16_t>(c.kind));
      const int a = p - c.margin;
      if (p < 1 || a < 0 || a > 255) continue;
      const int before = p;
      if (c.kind == 1) {
        if (c.margin == 0 && RandomBelow(99) > 50) --p;
        if (c.margin == 1 && RandomBelow(99) > 25) --p;
        if (c.margin > 9 && RandomBelow(99) > 66) ++p;
      } else if (RandomBelow(100) > kHeChance[std::min(c.margin, 6)]) {
        p = 0;
      }
      SetArmour(c.kind, a);
      SeedRandom(seed);
      ResolveVehicleHit(kTarget, kWeapon, static_cast<std::int16_t>(range),
                        static_cast<std::int16_t>(c.kind), kShooter, 0);
      char line[64];
      if (c.kind == 1) {
        std::snprintf(line, sizeof line, "Pen %d Arm %d @ 0 degrees", p, a);
      } else {
        std::snprintf(line, sizeof line, "Pen %d Arm %d", p, a);
      }
      EXPECT_EQ(PenLine(), line) << c.kind << " margin " << c.margin << " seed " << seed;
      (p != before ? changed : kept)++;
    }
    const bool always_kept = c.kind == 1 && c.margin >= 2 && c.margin <= 9;
    if (always_kept) {
      EXPECT_EQ(changed, 0) << c.kind << " " << c.margin;
    } else {
      EXPECT_GT(changed, 0) << c.kind << " " << c.margin;
    }
    EXPECT_GT(kept, 0) << c.kind << " " << c.margin;
  }
}

// Weak points: a roll above 64 at 10 hexes or less, or 80 or more from 11 to 20 hexes with fire
// control above 29 and a range finder of 20 or more; then the firer's experience decides the bonus.
TEST_F(VehicleHitDrawTest, WeakPoints) {
  struct Case {
    int range, roll, fire_control, range_finder;
    bool possible;
  };
  const Case cases[] = {
      {1, 70, 0, 0, true},     {4, 65, 0, 0, true},     {8, 70, 0, 0, true},
      {4, 64, 0, 0, false},    {15, 85, 30, 20, true},  {15, 79, 30, 20, false},
      {15, 85, 29, 20, false}, {15, 85, 30, 19, false}, {21, 99, 90, 90, false},
  };
  for (const Case& c : cases) {
    int found = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      Arrange(c.range);
      SetWeapon(kWeapon, 6, 5, 50, 40, 60, 0, 8);
      UnitRec& f = gUnit[kShooter];
      f.FireControl = static_cast<std::uint8_t>(c.fire_control);
      f.RangeFinder = static_cast<std::uint8_t>(c.range_finder);
      f.Experience = 90;
      SetArmour(1, 250);
      SeedRandom(seed);
      OpeningDraws();
      int p = GetPenetration(kWeapon, static_cast<std::int16_t>(c.range), 1);
      int bonus = 0;
      if (c.possible && p >= 1 && RandomBelow(100) < 90) {
        bonus = 1;
        if (c.range < 6) {
          if (RandomBelow(120) < 90) bonus += RandomBelow(static_cast<std::int16_t>(p / 2)) + 1;
        } else if (RandomBelow(120) < 90) {
          bonus += 2;
        }
        if (c.range < 2 && RandomBelow(120) < 90) ++bonus;
        if (c.range > 5 && RandomBelow(99) > 33) bonus = std::min(bonus, 6);
      }
      p += bonus;
      RandomBelow(5);  // no effect
      const std::uint64_t expected = GetRandomState();
      SeedRandom(seed);
      ResolveVehicleHit(kTarget, kWeapon, static_cast<std::int16_t>(c.range), 1, kShooter,
                        static_cast<std::int16_t>(c.roll));
      EXPECT_EQ(GetRandomState(), expected) << c.range << " " << c.roll << " " << seed;
      char line[80];
      std::snprintf(line, sizeof line, "Shot hits target weak point for %d extra penetration",
                    bonus);
      EXPECT_EQ(Logged(line), bonus > 0) << c.range << " " << seed << LogText();
      EXPECT_EQ(PenLine().rfind("Pen " + std::to_string(p) + " ", 0), 0u) << seed << LogText();
      found += bonus > 0 ? 1 : 0;
    }
    EXPECT_EQ(found > 0, c.possible) << c.range << " " << c.roll;
  }
}

// A fortification's men are hurt through armour that holds only by HE; an AP or HEAT round that
// does not beat it has no effect.
TEST_F(VehicleHitDrawTest, OnlyHeHurtsTheMenOfAFortificationThroughItsArmour) {
  for (int kind : {1, 3}) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      SetUp();
      SetWeapon(kWeapon, 6, 5, 40, 27, 27, 0, 8);
      gWeaponCache[kWeapon].HeatPen = 27;
      gUnit[kTarget].UnitClass = 0;
      gUnit[kTarget].Men = 5;
      SetArmour(kind, 80);
      SeedRandom(seed);
      OpeningDraws();
      RandomBelow(10);  // the fortification's extra armour
      RandomBelow(6);
      GetPenetration(kWeapon, 4, static_cast<std::int16_t>(kind));
      RandomBelow(5);  // no effect
      const std::uint64_t expected = GetRandomState();
      SeedRandom(seed);
      ResolveVehicleHit(kTarget, kWeapon, 4, static_cast<std::int16_t>(kind), kShooter, 0);
      EXPECT_EQ(GetRandomState(), expected) << kind << " " << seed;
      EXPECT_EQ(gUnit[kTarget].Men, 5) << kind << " " << seed;
      EXPECT_TRUE(Logged("No Effect")) << kind << " " << seed << LogText();
    }
  }
  // HE through the same armour kills a man now and then.
  int hurt = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SetUp();
    SetWeapon(kWeapon, 6, 5, 40, 27, 27, 0, 8);
    gUnit[kTarget].UnitClass = 0;
    gUnit[kTarget].Men = 5;
    SetArmour(0, 40);
    SeedRandom(seed);
    ResolveVehicleHit(kTarget, kWeapon, 4, 0, kShooter, 0);
    hurt += gUnit[kTarget].Men < 5 ? 1 : 0;
  }
  EXPECT_GT(hurt, 0);
}

// An even hit on the side: the immobilising roll comes first even when the vehicle has no speed to
// lose, then the two weapon rolls and the crew loop; a turret hit rolls for slots 0 and 1.
TEST_F(VehicleHitDrawTest, AnEvenHitOnTheSideRollsImmobilisationFirst) {
  int hull = 0, turret = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Arrange(3);  // no margin roll at range 3
    SetWeapon(kWeapon, 6, 2, 40, 20, 20, 0, 8);
    Face(1);
    SeedRandom(seed);
    const int part = OpeningDraws();
    const int p = GetPenetration(kWeapon, 3, 1);
    if (p < 1) continue;
    const int w = 2;
    bool lost[4] = {};
    if (part == 0) {
      RandomBelow(100);  // immobilised? (no speed to lose)
      lost[2] = RandomBelow(100) < 15 * w;
      lost[3] = RandomBelow(100) < 15 * w;
      ++hull;
    } else {
      lost[0] = RandomBelow(100) < 60;
      lost[1] = RandomBelow(100) < 60;
      ++turret;
    }
    int men = 200;
    const int k = std::min(7 * w + 50, 90);
    while (men > 0 && RandomBelow(100) < k) {
      --men;
      if (part == 0) RandomBelow(5);  // the suppression of a man lost on the side
    }
    const std::uint64_t expected = GetRandomState();
    SetArmour(1, p);
    SeedRandom(seed);
    ResolveVehicleHit(kTarget, kWeapon, 3, 1, kShooter, 0);
    EXPECT_EQ(GetRandomState(), expected) << part << " " << seed << LogText();
    EXPECT_EQ(gUnit[kTarget].Men, men) << seed;
    for (int s = 0; s < 4; ++s) EXPECT_EQ(gUnit[kTarget].WeaponKnockedOut[s] != 0, lost[s]) << s;
    EXPECT_EQ(gUnit[kTarget].Speed, 0);
  }
  EXPECT_GT(hull, 0);
  EXPECT_GT(turret, 0);
}

// A hit that finds the main gun already knocked out kills the whole crew; on the turret as on the
// top, the men lost are counted (the battle's loss table reads them).
TEST_F(VehicleHitDrawTest, AWholeCrewLostToATurretHitIsCounted) {
  int wiped = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    Arrange(3);
    SetWeapon(kWeapon, 6, 2, 40, 20, 20, 0, 8);
    Face(1);
    gUnit[kTarget].WeaponKnockedOut[0] = 1;
    SeedRandom(seed);
    OpeningDraws();
    const int p = GetPenetration(kWeapon, 3, 1);
    if (p < 1) continue;
    SetArmour(1, p);
    SeedRandom(seed);
    ResolveVehicleHit(kTarget, kWeapon, 3, 1, kShooter, 0);
    if (gUnit[kTarget].Men != 0) continue;
    ++wiped;
    EXPECT_TRUE(Logged("TURRET hit by")) << seed << LogText();
    EXPECT_EQ(gUnit[kTarget].LossCount, 200) << seed;
    EXPECT_EQ(gUnit[kTarget].Status, kStatusDestroyed) << seed;
  }
  EXPECT_GT(wiped, 0);
}

}  // namespace
