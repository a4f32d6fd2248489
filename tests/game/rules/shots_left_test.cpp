// Shots left this turn: the base rate, the bombard boost, the penalties, guided missiles,
// minelets, shots already used and bad input.
#include "game/rules/shots_left.hpp"

#include <functional>

#include "tests/game/rules/rules_fixture.hpp"

namespace {

using rules_test::GiveWeapon;
using rules_test::PlaceUnit;
using rules_test::SetWeapon;
using rules_test::WeaponSpec;

constexpr int kUnit = 1;
// The comments describe the rows that SetUp writes. The gun row uses the WeaponSpec defaults
// unchanged.
constexpr int kGunWeapon = 1;  // medium gun, warhead 2
constexpr int kRifle = 2;      // weapon class 1, warhead 1
constexpr int kFlakMg = 3;     // weapon class 4, warhead 1
constexpr int kAtgm = 4;       // weapon class 13
constexpr int kMinelets = 5;   // weapon class 15

class ShotsLeft : public rules_test::RulesTest {
 protected:
  void SetUp() override {
    // The base setup must run first because it resets the weapon cache. Rows written before it
    // would be lost.
    RulesTest::SetUp();
    WeaponSpec gun;
    SetWeapon(kGunWeapon, gun);
    WeaponSpec rifle;
    rifle.weapon_class = 1;
    rifle.warhead = 1;
    SetWeapon(kRifle, rifle);
    WeaponSpec flak;
    flak.weapon_class = 4;
    flak.warhead = 1;
    SetWeapon(kFlakMg, flak);
    WeaponSpec atgm;
    atgm.weapon_class = 13;
    SetWeapon(kAtgm, atgm);
    WeaponSpec minelets;
    minelets.weapon_class = 15;
    SetWeapon(kMinelets, minelets);
  }

  // A unit of the class with the weapon in slot 0, rate of fire 6, experience 0.
  static UnitRec& Make(int cls, int weapon) {
    // This PlaceUnit takes the class before the side. It clears the whole record, so a unit made
    // again keeps nothing from the case before.
    UnitRec& u = PlaceUnit(kUnit, cls, 0, 10, 10);
    GiveWeapon(kUnit, 0, weapon);
    u.RateOfFire = 6;
    // PlaceUnit gives experience 65, which would add shots. With 0 the base is plain to follow:
    // rate 6 over warhead 2 is 3 shots.
    u.Experience = 0;
    // Speed is the movement allowance that the movement cases are measured against.
    u.Speed = 6;
    return u;
  }
};

TEST_F(ShotsLeft, ByClassAndState) {
  struct Case {
    const char* what;
    int cls;
    int weapon;
    // std::function is used because some of the setters capture the armour helper.
    std::function<void(UnitRec&)> set;
    int expected;
  };
  auto armour = [](UnitRec& u) {
    u.IsVehicle = 1;
    // Armour on all four locations, together with IsVehicle, makes the unit count as an armoured
    // vehicle and not merely as a tank class.
    for (int loc = 0; loc < 4; ++loc) u.Armour[loc][0] = 20;
  };
  const Case cases[] = {
      {"rate 6, warhead 2", 1, kGunWeapon, [](UnitRec&) {}, 3},
      {"warhead 1 divides by 2", 1, kRifle, [](UnitRec&) {}, 3},
      {"rate 1, warhead 8: 1, raised to 2", 1, kGunWeapon,
       [](UnitRec& u) {
         // 1 / 8 is 0 in whole numbers, so the lower limits decide the result. The shared gun row
         // is changed here, and the loop below restores it before the next case.
         u.RateOfFire = 1;
         gWeaponCache[kGunWeapon].WarheadSize = 8;
       },
       2},
      {"experience 24 adds nothing", 1, kGunWeapon, [](UnitRec& u) { u.Experience = 24; }, 3},
      {"experience 25 adds 1", 1, kGunWeapon, [](UnitRec& u) { u.Experience = 25; }, 4},
      {"base exactly 6 stays 6", 1, kGunWeapon, [](UnitRec& u) { u.RateOfFire = 12; }, 6},
      {"above 6 at experience 99 is 6", 1, kGunWeapon,
       [](UnitRec& u) {
         // 12 / 2 is already 6, so the experience has nothing left to add under the ceiling of 6.
         u.RateOfFire = 12;
         u.Experience = 99;
       },
       6},
      {"above 6 at experience 150 is 9", 1, kGunWeapon,
       [](UnitRec& u) {
         // 14 / 2 = 7 is above 6 before experience counts. The 9 expected here shows that the
         // ceiling rises for very experienced units.
         u.RateOfFire = 14;
         u.Experience = 150;
       },
       9},
      {"mortar bombarding, base 4 -> 6", 5, kGunWeapon,
       [](UnitRec& u) {
         // Target 1001 stands for a bombardment. A mortar gains half, 4 + 2 = 6, while the rocket
         // launcher below triples its 3 and the field gun gets only 1 more.
         u.RateOfFire = 8;
         u.Target = 1001;
       },
       6},
      {"rocket launcher bombarding, base 3 -> 9", 31, kGunWeapon,
       [](UnitRec& u) { u.Target = 1001; }, 9},
      {"field gun bombarding, base 3 -> 4", 9, kGunWeapon, [](UnitRec& u) { u.Target = 1001; }, 4},
      {"no boost once firing was charged", 5, kGunWeapon,
       [](UnitRec& u) {
         u.RateOfFire = 8;
         u.Target = 1001;
         // The same mortar with one firing charge stays at its base of 8 / 2 = 4, so the boost is
         // not given again in mid-bombardment.
         u.FireMoveCost = 1;
       },
       4},
      {"Ready tank at suppression 60 keeps its rate", 13, kGunWeapon,
       [armour](UnitRec& u) {
         armour(u);
         // Infantry under the same suppression loses 60 / 5 = 12 and ends at 0, while this tank
         // loses nothing as long as it is Ready.
         u.Suppression = 60;
       },
       3},
      {"infantry at suppression 60 loses 12", 1, kGunWeapon, [](UnitRec& u) { u.Suppression = 60; },
       0},
      {"infantry at suppression 5 loses 1", 1, kGunWeapon, [](UnitRec& u) { u.Suppression = 5; },
       2},
      {"pinned infantry with a light AA gun loses 1 more", 1, kFlakMg,
       [](UnitRec& u) {
         // 8 / 2 = 4, less 5 / 5 = 1 for suppression and 1 for the light AA gun, leaves 2.
         u.Status = kStatusPinned;
         u.Suppression = 5;
         u.RateOfFire = 8;
       },
       2},
      {"pinned tank with a light AA gun", 13, kFlakMg,
       [armour](UnitRec& u) {
         armour(u);
         // Being pinned ends the exemption of the Ready tank above, so the 3 shots fall to 1.
         u.Status = kStatusPinned;
         u.Suppression = 10;
       },
       1},
      {"aircraft take no suppression", 44, kGunWeapon,
       [](UnitRec& u) {
         u.IsAircraft = 1;
         u.Suppression = 60;
       },
       3},
      {"damage at or above the men: half and 2 more, at least 1", 13, kGunWeapon,
       [](UnitRec& u) {
         // 3 / 2 = 1 and 2 more off gives -1, which the lower limit raises to 1. A badly damaged
         // gun can still fire once.
         u.Damage = 3;
         u.Men = 3;
       },
       1},
      {"damage below the men", 13, kGunWeapon,
       [](UnitRec& u) {
         // 12 / 2 = 6 shots, and damage 2 against 4 men costs one of them.
         u.RateOfFire = 12;
         u.Damage = 2;
         u.Men = 4;
       },
       5},
      {"rifles ignore damage", 1, kRifle, [](UnitRec& u) { u.Damage = 9; }, 3},
      {"moved the whole allowance, no stabiliser: half the allowance", 13, kGunWeapon,
       [](UnitRec& u) {
         // 6 shots less half of the allowance, 6 / 2 = 3, leaves 3. With a stabiliser the next
         // case loses only 6 / 3 = 2.
         u.RateOfFire = 12;
         u.MovePointsUsed = 6;
       },
       3},
      {"the same with a stabiliser: a third", 13, kGunWeapon,
       [](UnitRec& u) {
         u.RateOfFire = 12;
         u.MovePointsUsed = 6;
         u.Stabiliser = 2;
       },
       4},
      {"firing charges are not movement", 13, kGunWeapon,
       [](UnitRec& u) {
         // FireMoveCost is taken off the points used: 2 - 2 = 0 points of real movement, so all 6
         // shots stay. Without this, firing would slow later fire.
         u.RateOfFire = 12;
         u.MovePointsUsed = 2;
         u.FireMoveCost = 2;
       },
       6},
      {"fixed-wing aircraft are not slowed", 44, kGunWeapon,
       [](UnitRec& u) {
         u.IsAircraft = 1;
         u.MovePointsUsed = 6;
       },
       3},
      {"stationary missile vehicle: at most 2", 13, kAtgm,
       [](UnitRec& u) {
         u.IsVehicle = 1;
         u.Stabiliser = 2;
         // 16 / 2 = 8 shots, so the limit of 2 for missiles is what decides.
         u.RateOfFire = 16;
       },
       2},
      {"missile vehicle, stabiliser 2, moved 1 hex", 13, kAtgm,
       [](UnitRec& u) {
         u.IsVehicle = 1;
         u.Stabiliser = 2;
         // Missiles look at HexesMoved, not at the points used, which stay 0 here. One hex is
         // below the stabiliser value of 2 and leaves a shot, and two hexes reach it and leave
         // none.
         u.HexesMoved = 1;
       },
       1},
      {"missile vehicle, stabiliser 2, moved 2 hexes", 13, kAtgm,
       [](UnitRec& u) {
         u.IsVehicle = 1;
         u.Stabiliser = 2;
         u.HexesMoved = 2;
       },
       0},
      {"missile team that moved", 2, kAtgm, [](UnitRec& u) { u.HexesMoved = 1; }, 0},
      {"helicopter missiles within the stabiliser", 53, kAtgm,
       [](UnitRec& u) {
         u.IsAircraft = 1;
         u.Stabiliser = 3;
         // Moving as many hexes as the stabiliser value costs a helicopter nothing, so it keeps
         // the missile limit of 2. In the next case 7 hexes exceed twice 3 and leave no shot.
         u.HexesMoved = 3;
       },
       2},
      {"helicopter missiles beyond twice the stabiliser", 53, kAtgm,
       [](UnitRec& u) {
         u.IsAircraft = 1;
         u.Stabiliser = 3;
         u.HexesMoved = 7;
       },
       0},
      {"minelets on a field gun: 1 even when penalties leave 0", 9, kMinelets,
       [](UnitRec& u) { u.Suppression = 90; }, 1},
      {"minelets on a rocket launcher: the computed value", 31, kMinelets,
       [](UnitRec& u) { u.Suppression = 90; }, 0},
      {"shots used are taken off", 1, kGunWeapon, [](UnitRec& u) { u.ShotsUsed = 2; }, 1},
      {"never below 0", 1, kGunWeapon, [](UnitRec& u) { u.ShotsUsed = 200; }, 0},
      {"parachuting", 1, kGunWeapon, [](UnitRec& u) { u.TransitMode = 1; }, 0},
      {"transit mode 2", 1, kGunWeapon, [](UnitRec& u) { u.TransitMode = 2; }, 0},
      {"swimming", 13, kGunWeapon, [](UnitRec& u) { u.TransitMode = 4; }, 0},
      {"snorkelling", 13, kGunWeapon, [](UnitRec& u) { u.TransitMode = 5; }, 0},
      {"transit mode 3 still fires", 13, kGunWeapon, [](UnitRec& u) { u.TransitMode = 3; }, 3},
      {"Pinned keeps its rate", 1, kGunWeapon, [](UnitRec& u) { u.Status = kStatusPinned; }, 3},
      {"Retreating", 1, kGunWeapon, [](UnitRec& u) { u.Status = kStatusRetreating; }, 0},
      {"Destroyed", 1, kGunWeapon, [](UnitRec& u) { u.Status = kStatusDestroyed; }, 0},
      {"knocked out", 1, kGunWeapon, [](UnitRec& u) { u.WeaponKnockedOut[0] = 1; }, 0},
      {"no ammunition", 1, kGunWeapon, [](UnitRec& u) { u.Ammo[0][0] = u.Ammo[0][1] = 0; }, 0},
      {"smoke rounds count in slot 0", 1, kGunWeapon,
       [](UnitRec& u) {
         // With the same empty slot the case before gives 0, so the smoke rounds alone bring back
         // the 3 shots.
         u.Ammo[0][0] = u.Ammo[0][1] = 0;
         u.SmokeRounds = 3;
       },
       3},
      {"just unloaded gun crew with a gun", 9, kGunWeapon,
       [](UnitRec& u) { u.UnloadedThisTurn = 1; }, 0},
      {"just unloaded gun crew with rifles", 9, kRifle, [](UnitRec& u) { u.UnloadedThisTurn = 1; },
       3},
      {"just unloaded infantry with a missile", 2, kAtgm,
       [](UnitRec& u) { u.UnloadedThisTurn = 1; }, 0},
  };
  for (const Case& c : cases) {
    // One case changes the warhead of this row, so it is written afresh to keep the result
    // independent of the order of the cases.
    SetWeapon(kGunWeapon, WeaponSpec{});
    UnitRec& u = Make(c.cls, c.weapon);
    c.set(u);
    // Slot 0 with the ignore flag at 0, so the movement penalty applies.
    EXPECT_EQ(ComputeShotsLeft(kUnit, 0, 0), c.expected) << c.what;
  }
}

TEST_F(ShotsLeft, MoveAndShootOffOrTheIgnoreFlagDropsTheMovementPenalty) {
  UnitRec& u = Make(13, kGunWeapon);
  u.RateOfFire = 12;  // 6 shots
  u.MovePointsUsed = 6;
  EXPECT_EQ(ComputeShotsLeft(kUnit, 0, 0), 3);
  // The last argument set to 1 drops the 3 lost to movement and gives back all 6. Turning the
  // preference off does the same below.
  EXPECT_EQ(ComputeShotsLeft(kUnit, 0, 1), 6);
  gPref[pref::kMoveAndShoot] = 0;
  EXPECT_EQ(ComputeShotsLeft(kUnit, 0, 0), 6);
  // With the preference off a just-unloaded crew may fire its gun.
  UnitRec& crew = Make(9, kGunWeapon);
  crew.UnloadedThisTurn = 1;
  EXPECT_EQ(ComputeShotsLeft(kUnit, 0, 0), 3);
}

TEST_F(ShotsLeft, SmokeRoundsServeOnlySlotZero) {
  UnitRec& u = Make(1, kGunWeapon);
  GiveWeapon(kUnit, 1, kGunWeapon);
  for (int s = 0; s < 2; ++s) {
    // All four kinds of round are emptied in both slots, since GiveWeapon loads the first two. The
    // slots then differ only in their number.
    for (int k = 0; k < 4; ++k) u.Ammo[s][k] = 0;
  }
  u.SmokeRounds = 4;
  EXPECT_EQ(ComputeShotsLeft(kUnit, 0, 0), 3);
  EXPECT_EQ(ComputeShotsLeft(kUnit, 1, 0), 0);
}

TEST_F(ShotsLeft, BadUnitsSlotsAndWeaponsGiveNoShots) {
  UnitRec& u = Make(1, kGunWeapon);
  EXPECT_EQ(ComputeShotsLeft(-1, 0, 0), 0);
  EXPECT_EQ(ComputeShotsLeft(1000, 0, 0), 0);
  EXPECT_EQ(ComputeShotsLeft(kUnit, 4, 0), 0);
  EXPECT_EQ(ComputeShotsLeft(kUnit, -1, 0), 0);
  // The unit stays valid from here on, and only the weapon index is bad: first the mark of an
  // empty slot, then a number that no weapon here was given.
  u.WeaponCacheIndex[0] = -1;
  EXPECT_EQ(ComputeShotsLeft(kUnit, 0, 0), 0);
  u.WeaponCacheIndex[0] = 500;
  EXPECT_EQ(ComputeShotsLeft(kUnit, 0, 0), 0);
  // The armour test takes bad unit numbers too and answers false without reading a record.
  EXPECT_FALSE(IsArmouredVehicle(-3));
  EXPECT_FALSE(IsArmouredVehicle(1000));
}

}  // namespace
