// Armour penetration: the estimate by kind and range, the roll's bounds, HEAT duds by year, the
// spread roll's draws and bad input.
#include "game/rules/penetration.hpp"

#include "tests/game/rules/rules_fixture.hpp"

namespace {

using rules_test::DrawsSince;
using rules_test::FindSeed;
using rules_test::SetWeapon;
using rules_test::WeaponSpec;

constexpr int kGun = 1;
constexpr int kHeatGun = 2;
constexpr int kMissile = 3;
constexpr int kCannon = 4;

class Penetration : public rules_test::RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    // A medium gun: HE 10, AP 30, sabot 45 (sabot range 15), HEAT 20, range 30.
    WeaponSpec gun;
    gun.warhead = 4;
    gun.he = 10;
    gun.ap = 30;
    gun.sabot = 45;
    gun.heat = 20;
    gun.sabot_range = 15;
    SetWeapon(kGun, gun);
    // A gun whose AP column marks HEAT rounds.
    WeaponSpec heat = gun;
    heat.ap = kFiresHeatMarker;
    heat.heat = 40;
    heat.sabot_range = 0;
    SetWeapon(kHeatGun, heat);
    // A guided missile.
    WeaponSpec atgm;
    atgm.weapon_class = 13;
    atgm.heat = 60;
    atgm.range = 40;
    SetWeapon(kMissile, atgm);
    // An aircraft cannon.
    WeaponSpec cannon;
    cannon.weapon_class = 11;
    cannon.warhead = 3;
    cannon.he = 10;
    cannon.range = 10;
    SetWeapon(kCannon, cannon);
  }
};

TEST_F(Penetration, EstimateByKindAndRange) {
  struct Case {
    int weapon, range, kind, expected;
  };
  const Case cases[] = {
      // AP falls linearly from the full value at point blank to a third at maximum range.
      {kGun, 0, kAmmoAp, 30},
      {kGun, 15, kAmmoAp, 20},
      {kGun, 30, kAmmoAp, 10},
      // Sabot uses its own (sabot) range.
      {kGun, 0, kAmmoSabot, 45},
      {kGun, 15, kAmmoSabot, 15},
      // HE: ((10 + 10) + 16) / 6 + 4 / 2 at half range.
      {kGun, 15, kAmmoHe, 8},
      // HEAT does not fall with range.
      {kGun, 0, kAmmoHeat, 20},
      {kGun, 30, kAmmoHeat, 20},
      // A 222 in the AP column answers from the HEAT column with the HEAT rule.
      {kHeatGun, 25, kAmmoAp, 40},
      // No sabot range: no sabot.
      {kHeatGun, 5, kAmmoSabot, 0},
      // Missiles fly at full effect at every range.
      {kMissile, 35, kAmmoHeat, 60},
      // Bad weapon numbers and kinds.
      {-1, 5, kAmmoAp, 0},
      {500, 5, kAmmoAp, 0},
      {kGun, 5, 4, 0},
      {kGun, 5, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        EstimatePenetration(static_cast<std::int16_t>(c.weapon), static_cast<std::int16_t>(c.range),
                            static_cast<std::int16_t>(c.kind)),
        c.expected)
        << c.weapon << " at " << c.range << " kind " << c.kind;
  }
}

TEST_F(Penetration, ApRollsStayNearTheLineAndNeverGoNegative) {
  // A quality-0 gun: at point blank every roll is the full 30 or one more; at maximum range a
  // third of it, give or take one.
  WeaponSpec plain;
  plain.warhead = 0;
  plain.ap = 30;
  plain.accuracy = 5;
  SetWeapon(5, plain);
  for (int i = 0; i < 300; ++i) {
    const int near = GetPenetration(5, 1, kAmmoAp);
    EXPECT_TRUE(near == 30 || near == 31) << near;
    const int far = GetPenetration(5, 30, kAmmoAp);
    EXPECT_TRUE(far >= 9 && far <= 11) << far;
  }
  for (int kind = 0; kind < 4; ++kind) {
    for (int range = 0; range < 40; range += 3) {
      EXPECT_GE(
          GetPenetration(kGun, static_cast<std::int16_t>(range), static_cast<std::int16_t>(kind)),
          0);
    }
  }
}

TEST_F(Penetration, ApRollDrawsQualityThenKeep) {
  // Quality 4 at range 5 (within Q x 10): base 26; the quality draw d0 gives +2 above 66, else
  // +1; the keep draw d1 keeps the gain only at 10 or below. Exactly two draws.
  struct Case {
    bool high_quality, keep;
    int expected;
  };
  const Case cases[] = {{true, true, 28}, {false, true, 27}, {true, false, 26}, {false, false, 26}};
  for (const Case& c : cases) {
    FindSeed(2, [&c](const std::int32_t* d) {
      return (d[0] % 100 > 66) == c.high_quality && (d[1] % 100 <= 10) == c.keep;
    });
    const std::uint64_t before = GetRandomState();
    EXPECT_EQ(GetPenetration(kGun, 5, kAmmoAp), c.expected) << c.high_quality << c.keep;
    EXPECT_EQ(DrawsSince(before), 2);
  }
}

TEST_F(Penetration, HeatDudsAndDegradedRoundsByYear) {
  // Quality 0 draws nothing for the spread, so the outcome rests on the degradation roll
  // r = RandomFromOne(100) and, from 1970 on, the draw after it.
  WeaponSpec heat;
  heat.warhead = 0;
  heat.heat = 20;
  SetWeapon(6, heat);
  struct Case {
    int year;
    int r;           // the degradation roll
    bool next_high;  // the following RandomBelow(99) above 33
    int expected;
  };
  const Case cases[] = {
      {60, 1, true, 0},                      // a dud before 1970
      {85, 1, true, 4},                      // degraded to a fifth later
      {85, 1, false, 0},                     // or still a dud
      {60, 3, true, 4},                      // a fifth in every year
      {85, 3, true, 4},   {60, 8, true, 5},  // a quarter before 1970
      {85, 8, true, 6},                      // a third later
      {85, 8, false, 5},                     //   unless the second draw fails
      {85, 17, true, 15},                    // three quarters from 1970
      {60, 18, true, 20},                    // rolls 18..95 leave the round alone
      {60, 95, true, 20},
  };
  for (const Case& c : cases) {
    gScenario.BattleYear = static_cast<std::uint8_t>(c.year);
    FindSeed(2, [&c](const std::int32_t* d) {
      return d[0] % 100 + 1 == c.r && ((d[1] % 99 > 33) == c.next_high);
    });
    EXPECT_EQ(GetPenetration(6, 5, kAmmoHeat), c.expected)
        << "year " << c.year << " roll " << c.r << " second " << c.next_high;
  }
  // Before 1970 rolls 9..17 divide by 1, 2 or 3.
  gScenario.BattleYear = 60;
  for (int third = 1; third <= 3; ++third) {
    FindSeed(2, [third](const std::int32_t* d) {
      return d[0] % 100 + 1 == 12 && d[1] % 3 + 1 == third;
    });
    EXPECT_EQ(GetPenetration(6, 5, kAmmoHeat), 20 / third);
  }
}

TEST_F(Penetration, SpreadAlwaysDrawsItsQualityRollFirst) {
  // For an ordinary shot the spread is the roll itself, after one RandomBelow(Q + 1).
  for (int kind = 0; kind < 4; ++kind) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      SeedRandom(seed);
      const int spread = GetPenetrationWithSpread(kGun, 7, static_cast<std::int16_t>(kind));
      const std::uint64_t after_spread = GetRandomState();
      SeedRandom(seed);
      RandomBelow(5);
      const int roll = GetPenetration(kGun, 7, static_cast<std::int16_t>(kind));
      EXPECT_EQ(spread, roll) << kind << " " << seed;
      EXPECT_EQ(GetRandomState(), after_spread) << kind << " " << seed;
    }
  }
}

TEST_F(Penetration, AircraftCannonHeSpreadsAroundItsValue) {
  // Range 1..5: (10 + RandomBelow(4)) scaled by 0.4, 0.5, 0.75 or 1 by the roll h, at least 1.
  struct Case {
    int h;
    int expected_for_g0;
  };
  const Case cases[] = {{95, 4}, {80, 5}, {60, 7}, {10, 10}};
  for (const Case& c : cases) {
    FindSeed(2, [&c](const std::int32_t* d) { return d[0] % 4 == 0 && d[1] % 100 + 1 == c.h; });
    const std::uint64_t before = GetRandomState();
    EXPECT_EQ(GetPenetrationWithSpread(kCannon, 3, kAmmoHe), c.expected_for_g0) << c.h;
    EXPECT_EQ(DrawsSince(before), 2) << c.h;
  }
}

TEST_F(Penetration, BadInputAnswersZeroWithoutDrawing) {
  const std::uint64_t before = GetRandomState();
  EXPECT_EQ(GetPenetrationWithSpread(500, 3, kAmmoAp), 0);
  EXPECT_EQ(GetPenetrationWithSpread(-7, 3, kAmmoAp), 0);
  EXPECT_EQ(GetPenetration(500, 3, kAmmoAp), 0);
  EXPECT_EQ(GetPenetration(kGun, 3, 7), 0);
  EXPECT_EQ(GetPenetration(kGun, 3, -2), 0);
  EXPECT_EQ(GetPenetration(kHeatGun, 3, kAmmoSabot), 0);  // no sabot range
  EXPECT_EQ(DrawsSince(before), 0);
}

}  // namespace
