// The hit chance: refusals, the clamps and floors at the ends of the chain, display mode, the
// order of its draws, its helpers and bad input.
#include "game/rules/hit_chance.hpp"

#include "tests/game/rules/rules_fixture.hpp"

namespace {

using rules_test::DrawsSince;
using rules_test::GiveWeapon;
using rules_test::PlaceUnit;
using rules_test::SetWeapon;
using rules_test::WeaponSpec;

constexpr int kFirer = 1;
constexpr int kTarget = 2;
constexpr int kGun = 1;   // medium gun: warhead 2, accuracy 10, range 30
constexpr int kAtgm = 2;  // guided missile, minimum range 3, range 40
constexpr int kFlak = 3;  // AA autocannon, weapon class 4 (rifles where a test says so)
constexpr int kLong = 4;  // long gun, range 60

class HitChance : public rules_test::RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    WeaponSpec gun;
    gun.ap = 30;
    SetWeapon(kGun, gun);
    WeaponSpec atgm;
    atgm.weapon_class = 13;
    atgm.heat = 60;
    atgm.accuracy = 30;
    atgm.range = 40;
    atgm.sabot_range = 3;
    SetWeapon(kAtgm, atgm);
    WeaponSpec flak;
    flak.weapon_class = 4;
    flak.accuracy = 8;
    flak.range = 20;
    SetWeapon(kFlak, flak);
    WeaponSpec long_gun = gun;
    long_gun.range = 60;
    long_gun.accuracy = 25;
    SetWeapon(kLong, long_gun);
    UnitRec& f = PlaceUnit(kFirer, 13, 0, 10, 10);
    f.IsVehicle = 1;
    f.HardTarget = 1;
    GiveWeapon(kFirer, 0, kGun);
    UnitRec& t = PlaceUnit(kTarget, 13, 1, 15, 10);
    t.IsVehicle = 1;
    t.HardTarget = 1;
  }

  static int Chance(int range, int weapon = kGun) {
    return GetHitChance(kFirer, static_cast<std::int16_t>(weapon), kTarget,
                        static_cast<std::int16_t>(range), 0);
  }
};

TEST_F(HitChance, RefusalsComeBeforeAnyChance) {
  gHitChanceDisplay = 1;
  struct Case {
    const char* what;
    int firer, weapon, target, range, slot;
    void (*set)();
    int expected;
  };
  const Case cases[] = {
      {"firer 1000", 1000, kGun, kTarget, 5, 0, [] {}, -9},
      {"firer -1", -1, kGun, kTarget, 5, 0, [] {}, -9},
      {"target 1000", kFirer, kGun, 1000, 5, 0, [] {}, -9},
      {"target -1", kFirer, kGun, -1, 5, 0, [] {}, -9},
      {"weapon 500", kFirer, 500, kTarget, 5, 0, [] {}, -9},
      {"weapon -1", kFirer, -1, kTarget, 5, 0, [] {}, -9},
      {"retreating firer", kFirer, kGun, kTarget, 5, 0,
       [] { gUnit[kFirer].Status = kStatusRetreating; }, -9},
      {"routed firer", kFirer, kGun, kTarget, 5, 0, [] { gUnit[kFirer].Status = kStatusRouted; },
       -9},
      {"passenger", kFirer, kGun, kTarget, 5, 0, [] { gUnit[kFirer].CarriedBy = 7; }, 0},
      {"slot out of range", kFirer, kGun, kTarget, 5, 6, [] {}, 0},
      {"target on the map border", kFirer, kGun, kTarget, 5, 0, [] { gLoc[kTarget].X = 39; }, -8},
      {"target off the map", kFirer, kGun, kTarget, 5, 0, [] { gLoc[kTarget].X = -1; }, -8},
      {"HE beyond range", kFirer, kGun, kTarget, 31, 0, [] {}, -20},
      {"AP beyond range", kFirer, kGun, kTarget, 31, 0, [] { gShotAmmo = 1; }, -30},
      {"indirect AP beyond range", kFirer, kGun, kTarget, 31, 0,
       [] {
         gShotAmmo = 1;
         gIndirectShell = 1;
       },
       -20},
      {"missile inside its minimum range", kFirer, kAtgm, kTarget, 2, 0, [] { gShotAmmo = 3; },
       -30},
  };
  for (const Case& c : cases) {
    gShotAmmo = 0;
    gIndirectShell = 0;
    PlaceUnit(kFirer, 13, 0, 10, 10).IsVehicle = 1;
    GiveWeapon(kFirer, 0, kGun);
    PlaceUnit(kTarget, 13, 1, 15, 10).IsVehicle = 1;
    c.set();
    EXPECT_EQ(GetHitChance(static_cast<std::int16_t>(c.firer), static_cast<std::int16_t>(c.weapon),
                           static_cast<std::int16_t>(c.target), static_cast<std::int16_t>(c.range),
                           static_cast<std::int16_t>(c.slot)),
              c.expected)
        << c.what;
  }
  // A pinned firer still fires; an attack run reaches targets beyond the play area.
  PlaceUnit(kFirer, 13, 0, 10, 10).Status = kStatusPinned;
  GiveWeapon(kFirer, 0, kGun);
  EXPECT_GT(Chance(5), 0);
  gLoc[kTarget].X = 39;
  gAttackRunMode = 1;
  EXPECT_GT(Chance(5), 0);
}

TEST_F(HitChance, DisplayedChancesDrawNothingAndRepeat) {
  gHitChanceDisplay = 1;
  gLeader[kFirer].ArmourCommand = 90;
  gUnit[kFirer].LeaderIndex = kFirer;
  struct Case {
    const char* what;
    int weapon, range;
    void (*set)();
  };
  const Case cases[] = {
      {"direct fire", kGun, 5, [] {}},
      {"a guided missile", kAtgm, 12, [] { gShotAmmo = 3; }},
      {"a bombardment", kGun, 5, [] { gUnit[kFirer].Target = 1001; }},
      {"point blank", kGun, 1, [] { gPref[pref::kHitting] = 5; }},
  };
  for (const Case& c : cases) {
    gShotAmmo = 0;
    gUnit[kFirer].Target = -1;
    gPref[pref::kHitting] = 100;
    c.set();
    GiveWeapon(kFirer, 0, c.weapon);
    const std::uint64_t before = GetRandomState();
    const int first = Chance(c.range, c.weapon);
    EXPECT_EQ(DrawsSince(before), 0) << c.what;
    EXPECT_GE(first, 1) << c.what;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Chance(c.range, c.weapon), first) << c.what;
  }
}

TEST_F(HitChance, TheOrderOfDrawsIsFixed) {
  // No leaders, no ranging: the leader draw d1 = RandomBelow(100) gives L = 65 (the experience)
  // below 50 and L = 0 from 50; the leader draw of step 21, d2 = RandomBelow(R + 50), is
  // followed by a second one only when it is not above L.
  constexpr int kRange = 5;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SeedRandom(seed);
    const int d1 = NextRandomDraw() % 100;
    const int d2 = NextRandomDraw() % (kRange + 50);
    const int leader = d1 < 50 ? 65 : 0;
    SeedRandom(seed);
    const std::uint64_t before = GetRandomState();
    EXPECT_GE(Chance(kRange), 1);
    EXPECT_EQ(DrawsSince(before), d2 > leader ? 2 : 3) << seed;
  }
  // A bombardment always draws twice (the leader, then RandomBelow(110)); point blank with a
  // strong leader adds RandomBelow(4) at the end.
  gUnit[kFirer].Target = 1001;
  std::uint64_t before = GetRandomState();
  Chance(kRange);
  EXPECT_EQ(DrawsSince(before), 2);
  gUnit[kFirer].Target = -1;
  gLeader[kFirer].ArmourCommand = 90;
  gUnit[kFirer].LeaderIndex = kFirer;
  gPref[pref::kHitting] = 1;
  // The leader draw from 50 takes the own leader's 90; RandomBelow(51) is never above it, so
  // step 21 draws twice; then RandomBelow(4).
  rules_test::FindSeed(1, [](const std::int32_t* d) { return d[0] % 100 >= 50; });
  before = GetRandomState();
  const int chance = Chance(1);
  EXPECT_EQ(DrawsSince(before), 4);
  EXPECT_GE(chance, 30);  // RandomBelow(4) + 90 / 3
  EXPECT_LE(chance, 33);
}

TEST_F(HitChance, TheFormationsCommandRatingIsThatOfTheLeaderOfItsOwnHq) {
  // The firer (no leader of its own) is in formation 5, whose HQ is unit 6 led by leader 8; the
  // formation's link word names unit 7, the HQ above it. Point blank with the HIT preference at
  // 1 and a leader draw below 50: the formation's rating counts when it beats the firer's own
  // (none), else the firer's experience of 65; the chance is then RandomBelow(4) + that / 3.
  constexpr int kFormation = 5;
  constexpr int kOwnHq = 6;
  constexpr int kHqAbove = 7;
  constexpr int kCommander = 8;
  struct Case {
    int commander, above;  // ArmourCommand of the formation's commander and of the HQ above
    int low;               // lowest chance: rating / 3
  };
  const Case cases[] = {{90, 0, 30}, {0, 90, 21}, {60, 99, 20}, {99, 60, 33}};
  for (const Case& c : cases) {
    PlaceUnit(kOwnHq, 13, 0, 3, 3).LeaderIndex = kCommander;
    PlaceUnit(kHqAbove, 13, 0, 4, 4).LeaderIndex = kHqAbove;
    gLeader[kCommander].ArmourCommand = static_cast<std::uint8_t>(c.commander);
    gLeader[kHqAbove].ArmourCommand = static_cast<std::uint8_t>(c.above);
    gLeader[kOwnHq].ArmourCommand = 0;
    gForm[kFormation].FormationHq = kOwnHq;
    gForm[kFormation].FormationLeader = kHqAbove;
    gUnit[kFirer].FormationIndex = kFormation;
    gPref[pref::kHitting] = 1;
    rules_test::FindSeed(1, [](const std::int32_t* d) { return d[0] % 100 < 50; });
    const int chance = Chance(1);
    EXPECT_GE(chance, c.low) << c.commander << " / " << c.above;
    EXPECT_LE(chance, c.low + 3) << c.commander << " / " << c.above;
  }
  // A formation whose HQ is gone, or whose HQ unit has no leader, has no rating.
  gLeader[kCommander].ArmourCommand = 90;
  for (int hq : {-1, 1000}) {
    gForm[kFormation].FormationHq = static_cast<std::int16_t>(hq);
    rules_test::FindSeed(1, [](const std::int32_t* d) { return d[0] % 100 < 50; });
    EXPECT_LE(Chance(1), 24) << hq;
  }
  gForm[kFormation].FormationHq = kOwnHq;
  gUnit[kOwnHq].LeaderIndex = -1;
  rules_test::FindSeed(1, [](const std::int32_t* d) { return d[0] % 100 < 50; });
  EXPECT_LE(Chance(1), 24);
}

TEST_F(HitChance, WithTheHitPreferenceAt0EveryChanceEndsAtItsFloor) {
  gHitChanceDisplay = 1;
  gPref[pref::kHitting] = 0;
  struct Case {
    int ranging, range, expected;
  };
  const Case cases[] = {{0, 5, 2}, {3, 5, 5}, {10, 12, 12}, {0, 25, 2}};
  for (const Case& c : cases) {
    gUnit[kFirer].RangingShots = static_cast<std::uint8_t>(c.ranging);
    EXPECT_EQ(Chance(c.range), c.expected) << c.ranging << " at " << c.range;
  }
  // Point blank, the leader's third (display: the fixed draw 3) when it beats the chance.
  gUnit[kFirer].RangingShots = 0;
  gLeader[kFirer].ArmourCommand = 60;
  gUnit[kFirer].LeaderIndex = kFirer;
  EXPECT_EQ(Chance(1), 23);
}

TEST_F(HitChance, ClampsAtTheTop) {
  gHitChanceDisplay = 1;
  UnitRec& f = gUnit[kFirer];
  f.Experience = 255;
  f.FireControl = 60;
  f.RangeFinder = 60;
  f.Stabiliser = 9;
  gUnit[kTarget].UnitSize = 6;
  EXPECT_EQ(Chance(2), 99);
  // During an attack run at most 90.
  gAttackRunMode = 1;
  EXPECT_EQ(Chance(2), 90);
  gAttackRunMode = 0;
  // Outside missiles, never above 100 - R / 5.
  GiveWeapon(kFirer, 0, kLong);
  EXPECT_EQ(Chance(50, kLong), 90);
  // Poor visibility takes a quarter off.
  gScenario.Visibility = 6;
  EXPECT_EQ(Chance(2), 74);
}

TEST_F(HitChance, SabotAgainstInfantryMissesTheBonusesOfHighExplosive) {
  gHitChanceDisplay = 1;
  UnitRec& t = PlaceUnit(kTarget, 1, 1, 15, 10);
  t.Men = 20;
  gShotAmmo = 0;
  const int he = Chance(5);
  gShotAmmo = 2;
  const int sabot = Chance(5);
  EXPECT_GT(he, sabot);
  EXPECT_GE(sabot, 1);
}

TEST_F(HitChance, FastAircraftAreNearlyImpossibleWithoutFireControl) {
  gHitChanceDisplay = 1;
  WeaponSpec mg;
  mg.weapon_class = 1;
  mg.warhead = 1;
  mg.he_kill = 3;
  mg.range = 8;
  SetWeapon(kFlak, mg);
  PlaceUnit(kFirer, 1, 0, 10, 10);
  GiveWeapon(kFirer, 0, kFlak);
  const int ground = Chance(6, kFlak);
  UnitRec& jet = PlaceUnit(kTarget, 44, 1, 15, 10);
  jet.IsAircraft = 1;
  jet.AltitudeMode = 1;
  jet.Speed = 10;
  jet.HexesMoved = 40;
  gLoc[kTarget].Altitude = 1;
  const int air = Chance(6, kFlak);
  EXPECT_GE(ground, 10);
  EXPECT_LE(air, 2);
  EXPECT_GE(air, 1);
}

TEST_F(HitChance, RecordsFullOfHighBytesStillGiveAPercent) {
  // Every byte a damaged save could max out, on both units and the weapon.
  for (int display = 0; display < 2; ++display) {
    gHitChanceDisplay = static_cast<std::uint8_t>(display);
    for (UnitRec* u : {&gUnit[kFirer], &gUnit[kTarget]}) {
      u->UnitSize = 255;
      u->Experience = 255;
      u->FireControl = 255;
      u->RangeFinder = 255;
      u->Stabiliser = 255;
      u->Men = 255;
      u->HexesMoved = 255;
      u->RangingShots = 255;
      u->Suppression = 255;
      u->EwRating = 255;
      u->LeaderIndex = 32000;
      u->FormationIndex = -5;
    }
    gUnit[kFirer].Target = kTarget;
    gLoc[kFirer].X = display != 0 ? 5000 : -1;  // and a firer position off every table
    WeaponCacheRec& w = gWeaponCache[kGun];
    w.Accuracy = 255;
    w.WarheadSize = 255;
    w.HeKill = 255;
    w.Range = 255;
    for (int ammo = 0; ammo < 4; ++ammo) {
      gShotAmmo = static_cast<std::uint8_t>(ammo);
      for (int range : {0, 1, 2, 30, 255, 32767, -5}) {
        const int c = Chance(range);
        EXPECT_TRUE(c == kHitRefusedHeReach || c == kHitRefusedOtherReach || (c >= 1 && c <= 99))
            << c << " at " << range;
      }
    }
  }
}

TEST_F(HitChance, SizeFactorTable) {
  struct Case {
    int z;
    bool vehicle;
    int expected;
  };
  const Case cases[] = {{-9, false, 3},  {-7, false, 3},  {-6, false, 4},  {-5, false, 5},
                        {-4, false, 6},  {-3, false, 10}, {-2, false, 15}, {-1, false, 25},
                        {0, false, 50},  {1, false, 75},  {1, true, 100},  {2, true, 125},
                        {3, false, 180}, {6, true, 270}};
  for (const Case& c : cases) {
    gUnit[kTarget].IsVehicle = c.vehicle ? 1 : 0;
    EXPECT_EQ(GetSizeHitFactor(static_cast<std::int16_t>(c.z), kTarget), c.expected) << c.z;
  }
  EXPECT_EQ(GetSizeHitFactor(1, -1), 75);
  EXPECT_EQ(GetSizeHitFactor(1, 1000), 75);
}

TEST_F(HitChance, AccuracyAtRange) {
  WeaponSpec rifle;
  rifle.weapon_class = 1;
  rifle.warhead = 1;
  rifle.accuracy = 10;
  rifle.range = 20;
  SetWeapon(5, rifle);
  struct Case {
    int weapon, range, attack_run, expected;
  };
  const Case cases[] = {
      {500, 1, 0, kAccuracyBadWeapon},
      {-1, 1, 0, kAccuracyBadWeapon},
      {kGun, 31, 0, kAccuracyBeyondRange},
      {kGun, 5, 0, 370},   // (100 - 50) x 240 / 100 + 250
      {kGun, 10, 0, 250},  // at the accuracy's own reach
      {kGun, 15, 0, 190},  // 250 - (150 - 100) x 240 / (300 - 100)
      {5, 6, 0, 310},      // warhead 1 beyond 4: 80; (80 - 60) x 240 / 80 + 250
      {5, 9, 0, 205},      // and beyond 8: 64; 250 - (90 - 64) x 240 / (200 - 64)
      {kAtgm, 2, 0, kAccuracyInsideMinimum},
      {kAtgm, 4, 0, 75},   // inside twice the minimum: a quarter of 300
      {kAtgm, 6, 0, 150},  // then half
  };
  for (const Case& c : cases) {
    gAttackRunMode = static_cast<std::uint8_t>(c.attack_run);
    EXPECT_EQ(
        GetAccuracyAtRange(static_cast<std::int16_t>(c.weapon), static_cast<std::int16_t>(c.range)),
        c.expected)
        << c.weapon << " at " << c.range;
  }
}

TEST_F(HitChance, LowVisibility) {
  gScenario.Visibility = 6;
  EXPECT_EQ(ApplyLowVisibility(40), 30);
  EXPECT_EQ(ApplyLowVisibility(1), 1);
  gScenario.Visibility = 7;
  EXPECT_EQ(ApplyLowVisibility(40), 40);
  EXPECT_EQ(ApplyLowVisibility(0), 1);
  EXPECT_EQ(ApplyLowVisibility(150), 99);
}

TEST_F(HitChance, HeightAdvantage) {
  struct Case {
    const char* what;
    void (*set)();
    int expected;
  };
  const Case cases[] = {
      {"level ground", [] {}, 0},
      {"dug in, even after moving",
       [] {
         gUnit[kFirer].DugIn = 1;
         gUnit[kFirer].HexesMoved = 3;
       },
       1},
      {"stone building", [] { gBlock[10][10].HexFlags = hex_flag::kStoneBuilding; }, 1},
      {"rough", [] { gBlock[10][10].HexFlags = hex_flag::kRough; }, 1},
      {"moved off the building",
       [] {
         gBlock[10][10].HexFlags = hex_flag::kStoneBuilding;
         gUnit[kFirer].HexesMoved = 1;
       },
       0},
      {"aircraft",
       [] {
         gUnit[kFirer].IsAircraft = 1;
         gBlock[10][10].GroundHeight = 9;
       },
       0},
      {"two higher", [] { gBlock[10][10].GroundHeight = 2; }, 1},
      {"one higher", [] { gBlock[10][10].GroundHeight = 1; }, 0},
  };
  for (const Case& c : cases) {
    PlaceUnit(kFirer, 13, 0, 10, 10);
    gBlock[10][10] = BlockRec{};
    c.set();
    EXPECT_EQ(HasHeightAdvantage(kFirer, kTarget), c.expected) << c.what;
  }
  EXPECT_EQ(HasHeightAdvantage(-1, kTarget), 0);
  EXPECT_EQ(HasHeightAdvantage(kFirer, 1000), 0);
  gLoc[kFirer].X = -1;  // off the map: no hex to stand on
  EXPECT_EQ(HasHeightAdvantage(kFirer, kTarget), 0);
}

TEST_F(HitChance, BestChanceOverTheUsableSlots) {
  gHitChanceDisplay = 1;
  GiveWeapon(kFirer, 1, kLong);
  const int range = 5;  // the stand-in range between the units
  const int gun = Chance(range, kGun);
  const int long_gun = GetHitChance(kFirer, kLong, kTarget, static_cast<std::int16_t>(range), 1);
  ASSERT_NE(gun, long_gun);
  EXPECT_EQ(GetBestHitChance(kFirer, kTarget), std::max(gun, long_gun));
  const int worse_slot = gun < long_gun ? 0 : 1;
  const int better_slot = 1 - worse_slot;
  gUnit[kFirer].WeaponKnockedOut[better_slot] = 1;
  EXPECT_EQ(GetBestHitChance(kFirer, kTarget), std::min(gun, long_gun));
  gUnit[kFirer].WeaponKnockedOut[better_slot] = 0;
  for (int k = 0; k < 4; ++k) gUnit[kFirer].Ammo[better_slot][k] = 0;  // no round suits
  EXPECT_EQ(GetBestHitChance(kFirer, kTarget), std::min(gun, long_gun));
  gUnit[kFirer].WeaponActive[worse_slot] = 0;
  EXPECT_EQ(GetBestHitChance(kFirer, kTarget), 0);
  EXPECT_EQ(GetBestHitChance(kFirer, 10), 0);  // not below gUnitCount
  EXPECT_EQ(GetBestHitChance(-1, kTarget), 0);
}

}  // namespace
