// Weapon and slot choice, rounds, shot counters, the movement cost of firing, which slots may
// engage a target, and the marker over a knocked-out unit.
#include "game/rules/weapon_choice.hpp"

#include "game/rules/penetration.hpp"
#include "game/rules/shots_fired.hpp"
#include "game/rules/unit_marker.hpp"
#include "tests/game/rules/rules_fixture.hpp"

namespace {

using rules_test::DrawsSince;
using rules_test::GiveWeapon;
using rules_test::PlaceUnit;
using rules_test::SetWeapon;
using rules_test::WeaponSpec;

// Unit numbers, used directly as indices into gUnit and gLoc. Both stay below gUnitCount, while
// the tests use -1, 10 and 1000 as numbers that fall outside it.
constexpr int kFirer = 1;
constexpr int kTarget = 2;

class WeaponChoice : public rules_test::RulesTest {
 protected:
  // The two units stand five columns apart on row 10 and on opposite sides, which agrees with the
  // range of 5 that the choice tests pass in.
  void SetUp() override {
    RulesTest::SetUp();
    PlaceUnit(kFirer, 13, 0, 10, 10).RateOfFire = 6;
    PlaceUnit(kTarget, 13, 1, 15, 10);
    // Weapons 1..4: AP 20, 30, 30, 0 at range 30.
    const int ap[] = {20, 30, 30, 0};
    // Weapon i + 1 takes ap[i], so number 0 stays free to mean an empty slot in the case tables.
    // Weapons 2 and 3 share AP 30 to make a tie possible.
    for (int i = 0; i < 4; ++i) {
      WeaponSpec w;
      w.ap = ap[i];
      SetWeapon(i + 1, w);
    }
  }
};

// A slot replaces the best so far only when its estimate is strictly higher, starting from 0. With
// weapons {1, 3, 2, 0} the AP values are 20, 30, 30: slot 1 beats slot 0, slot 2 merely equals it,
// and the answer is 1.
TEST_F(WeaponChoice, TheHighestEstimateWinsAndTiesKeepTheEarlierSlot) {
  struct Case {
    const char* what;
    int weapons[4];  // weapon per slot, 0 = empty
    int expected_slot;
  };
  const Case cases[] = {
      {"better later slot", {1, 2, 0, 0}, 1},       {"tie keeps the earlier slot", {2, 3, 0, 0}, 0},
      {"tie after a worse slot", {1, 3, 2, 0}, 1},  {"a score of 0 never wins", {4, 0, 0, 0}, -1},
      {"empty slots are skipped", {0, 0, 0, 1}, 3}, {"nothing at all", {0, 0, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    // Slots are emptied before they are filled, because weapons from the previous case would
    // otherwise still compete.
    for (int s = 0; s < 4; ++s) {
      gUnit[kFirer].WeaponCacheIndex[s] = -1;
      gUnit[kFirer].WeaponActive[s] = 0;
      if (c.weapons[s] != 0) GiveWeapon(kFirer, s, c.weapons[s]);
    }
    EXPECT_EQ(ChooseSlotForRange(kFirer, 5, kTarget), c.expected_slot) << c.what;
    // The weapon chooser must agree with the slot chooser, but it returns a weapon number. The
    // guard keeps an expected slot of -1 from being used as an index.
    const int weapon = ChooseWeaponForRange(kFirer, 5, kTarget);
    EXPECT_EQ(weapon, c.expected_slot < 0 ? -1 : c.weapons[c.expected_slot]) << c.what;
  }
}

// Slot 0 holds AP 30 and slot 1 AP 20, so slot 0 wins until something rules it out. Each case
// spoils slot 0 in one way, and the answer must then fall to slot 1.
TEST_F(WeaponChoice, UnusableSlotsAreSkipped) {
  GiveWeapon(kFirer, 0, 2);  // the best
  GiveWeapon(kFirer, 1, 1);
  struct Case {
    const char* what;
    // A plain function pointer is enough since the lambdas capture nothing and change only
    // globals.
    void (*spoil)();
    int expected_slot;
  };
  const Case cases[] = {
      {"usable", [] {}, 0},
      {"switched off", [] { gUnit[kFirer].WeaponActive[0] = 0; }, 1},
      {"knocked out", [] { gUnit[kFirer].WeaponKnockedOut[0] = 1; }, 1},
      {"no suitable ammunition", [] { fire_stand_ins::gAmmoKindForSlot[0] = 9; }, 1},
      {"out of range", [] { gWeaponCache[2].Range = 4; }, 1},
      {"bad cache index", [] { gUnit[kFirer].WeaponCacheIndex[0] = 600; }, 1},
  };
  for (const Case& c : cases) {
    GiveWeapon(kFirer, 0, 2);
    GiveWeapon(kFirer, 1, 1);
    fire_stand_ins::Reset();
    // Weapon 2 is written afresh on each pass because the out-of-range case cuts its range to 4,
    // below the 5 asked for, and that would leak into the next case.
    SetWeapon(2, [] {
      WeaponSpec w;
      w.ap = 30;
      return w;
    }());
    c.spoil();
    EXPECT_EQ(ChooseSlotForRange(kFirer, 5, kTarget), c.expected_slot) << c.what;
  }
  // The slot variant also needs shots left; the weapon variant does not.
  GiveWeapon(kFirer, 0, 2);
  gUnit[kFirer].Ammo[0][0] = gUnit[kFirer].Ammo[0][1] = 0;
  EXPECT_EQ(ChooseSlotForRange(kFirer, 5, kTarget), 1);
  EXPECT_EQ(ChooseWeaponForRange(kFirer, 5, kTarget), 2);
}

// The last check is the control: the same weapon and range give slot 0 for a valid unit, so the -1
// answers come from the unit number alone.
TEST_F(WeaponChoice, UnitsOutsideTheCountChooseNothing) {
  GiveWeapon(kFirer, 0, 2);
  EXPECT_EQ(ChooseWeaponForRange(-1, 5, kTarget), -1);
  EXPECT_EQ(ChooseWeaponForRange(10, 5, kTarget), -1);
  EXPECT_EQ(ChooseSlotForRange(1000, 5, kTarget), -1);
  EXPECT_EQ(ChooseSlotForRange(kFirer, 5, kTarget), 0);
}

TEST_F(WeaponChoice, RoundsAreCountedAndSpentOnlyUnderTheAmmoPreference) {
  UnitRec& u = gUnit[kFirer];
  GiveWeapon(kFirer, 2, 1);
  u.Ammo[2][0] = 4;
  u.Ammo[2][1] = 3;
  u.Ammo[2][2] = 2;
  u.Ammo[2][3] = 1;
  EXPECT_EQ(GetSlotAmmo(kFirer, 2, kAmmoSabot), 2);
  // Kind -1 asks for the sum over the four kinds, 4 + 3 + 2 + 1 = 10. A kind of 4 or a slot of 4
  // is past the end and counts as 0.
  EXPECT_EQ(GetSlotAmmo(kFirer, 2, -1), 10);
  EXPECT_EQ(GetSlotAmmo(kFirer, 2, 4), 0);
  EXPECT_EQ(GetSlotAmmo(kFirer, 4, 0), 0);
  EXPECT_EQ(GetSlotAmmo(-1, 2, 0), 0);
  EXPECT_EQ(GetSlotAmmo(1000, 2, 0), 0);

  SpendRound(kFirer, 2, kAmmoHeat);
  EXPECT_EQ(u.Ammo[2][3], 0);
  SpendRound(kFirer, 2, kAmmoHeat);  // none left: stays 0
  EXPECT_EQ(u.Ammo[2][3], 0);
  gPref[pref::kAmmoLimit] = 0;
  SpendRound(kFirer, 2, kAmmoHe);
  EXPECT_EQ(u.Ammo[2][0], 4);
  // The preference has to be on again here, or the calls below would leave the rounds alone
  // whatever their arguments were.
  gPref[pref::kAmmoLimit] = 1;
  SpendRound(kFirer, 4, kAmmoHe);
  SpendRound(kFirer, 2, 4);
  // Kind -1 means all kinds only when counting; spending ignores it. The total is therefore 9, the
  // original 10 less the single HEAT round.
  SpendRound(kFirer, 2, -1);
  SpendRound(10, 2, kAmmoHe);  // not below gUnitCount
  SpendRound(-1, 2, kAmmoHe);
  EXPECT_EQ(GetSlotAmmo(kFirer, 2, -1), 9);
}

TEST_F(WeaponChoice, ShotCountersSaturateAndMarkTheFirer) {
  UnitRec& u = gUnit[kFirer];
  GiveWeapon(kFirer, 1, 1);
  // Switching this off keeps the movement charge, which AddShotsFired also triggers, out of a test
  // about counters.
  gPref[pref::kMoveAndShoot] = 0;
  u.ShotsFired[1] = 250;
  u.ShotsUsed = 250;
  // 250 + 300 is 550, which has to stop at 255; a byte that wrapped would show 38.
  AddShotsFired(kFirer, 1, 300, 1);  // a large count from damage
  EXPECT_EQ(u.ShotsFired[1], 255);
  EXPECT_EQ(u.ShotsUsed, 255);
  EXPECT_EQ(u.HasFired, 1);
  // Every slot at once; no mark.
  u.HasFired = 0;
  // Slot 4 is one past the last slot and here stands for all of them. Slot 1 is already at 255 and
  // stays there.
  AddShotsFired(kFirer, 4, 6, 1);
  EXPECT_EQ(u.ShotsFired[0], 6);
  EXPECT_EQ(u.ShotsFired[3], 6);
  EXPECT_EQ(u.ShotsFired[1], 255);
  EXPECT_EQ(u.HasFired, 0);
  // Once the fire action has fired, shots used are no longer charged.
  u.ShotsUsed = 1;
  gShotFired = 1;
  // The slot's own counter still rises, 6 + 2 = 8, while ShotsUsed keeps its 1.
  AddShotsFired(kFirer, 0, 2, 1);
  EXPECT_EQ(u.ShotsFired[0], 8);
  EXPECT_EQ(u.ShotsUsed, 1);
  // Bad units, slots and counts change nothing.
  const UnitRec copy = u;
  AddShotsFired(kFirer, 0, -3, 1);
  AddShotsFired(-1, 0, 1, 1);
  AddShotsFired(1000, 0, 1, 1);
  AddShotsFired(kFirer, -1, 1, 1);
  EXPECT_EQ(u.ShotsFired[0], copy.ShotsFired[0]);
  EXPECT_EQ(u.ShotsUsed, copy.ShotsUsed);
}

TEST_F(WeaponChoice, FiringChargesMovementBySpeed) {
  struct Case {
    const char* what;
    int speed, cost_before, used_before, experience, rate;
    int cost_after, used_after;
  };
  // An immobile unit has both fields set to 1 outright, even when that lowers the points used from
  // 5. For the others the same amount is added to both fields, and nothing is added once the cost
  // has reached its threshold: 2 at speed 3, 3 at speed 6, 5 at speed 10.
  const Case cases[] = {
      {"immobile: exactly 1 and 1", 0, 0, 5, 0, 6, 1, 1},
      {"slow: one more below 2", 3, 1, 4, 0, 6, 2, 5},
      {"slow: no more at 2", 3, 2, 4, 0, 6, 2, 4},
      {"medium: one more below 3", 6, 2, 2, 0, 6, 3, 3},
      // Speed 10, k = 6 / 2 = 3: trunc(10 x 0.5 / 3 + 0.5 + value) adds 2.
      {"fast", 10, 0, 3, 0, 6, 2, 5},
      // k above 6 becomes 9 at experience 150: trunc(5 / 9 + 0.5) adds 1.
      {"fast veteran", 10, 0, 3, 150, 14, 1, 4},
      {"fast, already half charged", 10, 5, 5, 0, 6, 5, 5},
  };
  for (const Case& c : cases) {
    UnitRec& u = PlaceUnit(kFirer, 13, 0, 10, 10);
    GiveWeapon(kFirer, 0, 1);
    u.Speed = static_cast<std::uint8_t>(c.speed);
    u.FireMoveCost = static_cast<std::uint8_t>(c.cost_before);
    u.MovePointsUsed = static_cast<std::uint8_t>(c.used_before);
    u.Experience = static_cast<std::uint8_t>(c.experience);
    u.RateOfFire = static_cast<std::uint8_t>(c.rate);
    AddShotsFired(kFirer, 0, 1, 1);
    EXPECT_EQ(u.FireMoveCost, c.cost_after) << c.what;
    EXPECT_EQ(u.MovePointsUsed, c.used_after) << c.what;
  }
  // Nothing with the preference off, for aircraft and off-map artillery classes, or in water.
  UnitRec& u = PlaceUnit(kFirer, 13, 0, 10, 10);
  GiveWeapon(kFirer, 0, 1);
  gPref[pref::kMoveAndShoot] = 0;
  ChargeFireMovement(kFirer, 0);
  // Each step undoes the one before, so only one reason at a time can block the charge. With the
  // preference left off, the class and water checks would pass without testing anything.
  gPref[pref::kMoveAndShoot] = 1;
  u.UnitClass = 10;
  ChargeFireMovement(kFirer, 0);
  u.UnitClass = 13;
  gBlock[10][10].HexFlags = hex_flag::kWater;
  ChargeFireMovement(kFirer, 0);
  // One check at the end covers all three calls, as a charge from any of them would still show.
  EXPECT_EQ(u.MovePointsUsed, 0);
  EXPECT_EQ(u.FireMoveCost, 0);
}

TEST_F(WeaponChoice, WhoMayEngageWhom) {
  // Weapons: 5 flak, 6 SAM range 200, 7 SAM range 150, 8 rifle, 9 flame, 10 gun.
  auto weapon = [](int index, int cls, int warhead, int range) {
    WeaponSpec w;
    w.weapon_class = cls;
    w.warhead = warhead;
    w.range = range;
    SetWeapon(index, w);
  };
  weapon(5, 4, 2, 110);
  weapon(6, 12, 2, 200);
  weapon(7, 12, 2, 150);
  weapon(8, 1, 1, 8);
  weapon(9, 8, 1, 3);
  weapon(10, 6, 2, 30);
  struct Case {
    const char* what;
    int firer_class;
    int target_class;
    bool target_flies;
    int weapon;
    // Runs after the units are placed and armed, so it can override the defaults for that case.
    void (*extra)();
    int year;
    int expected;
  };
  // The year is two digits, 85 for 1985. It decides the bomber cases for heavy flak: the same
  // weapon 5 is refused in 85 and accepted in 55. Among the SAMs, range 200 is enough and 150 is
  // not.
  const Case cases[] = {
      {"ground target", 13, 13, false, 10, [] {}, 85, 1},
      {"passenger", 1, 13, false, 8, [] { gUnit[kFirer].CarriedBy = 5; }, 85, 0},
      {"demolition charge by a sniper", 45, 134, false, 8, [] {}, 85, 1},
      {"demolition charge by infantry", 1, 134, false, 8, [] {}, 85, 0},
      {"jet by flak", 13, 44, true, 5, [] {}, 85, 1},
      {"jet by a gun", 13, 44, true, 10, [] {}, 85, 0},
      {"low jet by rifles close by", 1, 44, true, 8, [] {}, 85, 1},
      {"high jet by rifles", 1, 44, true, 8, [] { gLoc[kTarget].Altitude = 3; }, 85, 0},
      {"landed helicopter by a gun", 13, 53, true, 10, [] { gUnit[kTarget].AltitudeMode = 0; }, 85,
       1},
      {"hovering helicopter by a gun", 13, 53, true, 10, [] {}, 85, 1},
      {"moving helicopter by a gun", 13, 53, true, 10, [] { gUnit[kTarget].HexesMoved = 9; }, 85,
       0},
      {"moving helicopter by flame", 1, 53, true, 9,
       [] {
         gUnit[kTarget].HexesMoved = 9;
         gLoc[kTarget].Altitude = 3;
       },
       85, 0},
      {"level bomber in 1985 by a long SAM", 13, 62, true, 6, [] {}, 85, 1},
      {"level bomber in 1985 by a shorter SAM", 13, 62, true, 7, [] {}, 85, 0},
      {"level bomber in 1985 by heavy flak", 13, 62, true, 5, [] {}, 85, 0},
      {"level bomber in 1955 by heavy flak", 13, 62, true, 5, [] {}, 55, 1},
  };
  for (const Case& c : cases) {
    PlaceUnit(kFirer, c.firer_class, 0, 10, 10);
    UnitRec& t = PlaceUnit(kTarget, c.target_class, 1, 14, 10);
    // Flying targets start airborne at altitude 1, four columns from the firer. Cases that need a
    // landed or higher target change this in their extra step.
    t.IsAircraft = c.target_flies ? 1 : 0;
    t.AltitudeMode = c.target_flies ? 1 : 0;
    gLoc[kTarget].Altitude = c.target_flies ? 1 : 0;
    GiveWeapon(kFirer, 0, c.weapon);
    gScenario.BattleYear = static_cast<std::uint8_t>(c.year);
    c.extra();
    EXPECT_EQ(CanSlotEngage(kFirer, kTarget, 0), c.expected) << c.what;
  }
  // Hex targets, empty slots and bad numbers.
  PlaceUnit(kFirer, 13, 0, 10, 10);
  // Target numbers above the units stand for hexes, and these may be engaged. An empty slot is not
  // refused either, so an answer of 1 does not prove that the slot holds a weapon.
  EXPECT_EQ(CanSlotEngage(kFirer, 1001, 0), 1);
  EXPECT_EQ(CanSlotEngage(kFirer, kTarget, 1), 1);  // empty slot
  // Unlike in AddShotsFired, slot 4 has no special meaning here and is refused.
  EXPECT_EQ(CanSlotEngage(kFirer, kTarget, 4), 0);
  EXPECT_EQ(CanSlotEngage(kFirer, kTarget, -1), 0);
  EXPECT_EQ(CanSlotEngage(kFirer, -1, 0), 0);
  EXPECT_EQ(CanSlotEngage(1000, kTarget, 0), 0);
}

TEST_F(WeaponChoice, MarkersOverKnockedOutUnits) {
  // The marker lives in the unit's companion entry of gLoc. Taking it off the map first means that
  // the position checked below can only come from the call.
  gLoc[loc_slot::kCompanion + kTarget].X = -1;
  const std::uint64_t before = GetRandomState();
  PlaceUnitMarker(kTarget, 1483, 3);
  // One draw for each of the two sprites, picked from three in a row starting at the base: 1483 to
  // 1485.
  EXPECT_EQ(DrawsSince(before), 2);
  const LocRec& marker = gLoc[loc_slot::kCompanion + kTarget];
  // The unary plus yields a promoted copy, so the macro compares a plain number instead of binding
  // a reference to the field.
  EXPECT_EQ(+marker.X, 15);
  EXPECT_EQ(+marker.Y, 10);
  EXPECT_GE(+marker.Sprite, 1483);
  EXPECT_LE(+marker.Sprite, 1485);
  EXPECT_GE(+marker.SecondSprite, 1483);
  EXPECT_LE(+marker.SecondSprite, 1485);
  EXPECT_EQ(+marker.Heading, 5);
  EXPECT_EQ(+marker.Overlay, 5);
  EXPECT_EQ(+marker.Owner, 2);
  EXPECT_EQ(marker.Hidden, 0);
  EXPECT_EQ(gBlock[15][10].SmokeLevel, 0);
  // A burning wreck also smokes.
  PlaceUnitMarker(kTarget, kBurningWreckSprite, 3);
  EXPECT_EQ(gBlock[15][10].SmokeLevel, 102);
  // On deep water the unit sinks: its own object leaves the map and no marker is placed.
  PlaceUnit(3, 13, 1, 20, 20);
  // Both the water flag and the negative ground height are set before the call, since the sinking
  // case depends on the hex under the unit.
  gBlock[20][20].HexFlags = hex_flag::kWater;
  gBlock[20][20].GroundHeight = -2;
  PlaceUnitMarker(3, kBurningWreckSprite, 3);
  EXPECT_EQ(+gLoc[3].X, -1);
  EXPECT_EQ(+gLoc[loc_slot::kCompanion + 3].X, -1);
  // Bad numbers are ignored.
  PlaceUnitMarker(-1, 1483, 3);
  PlaceUnitMarker(1000, 1483, 3);
}

}  // namespace
