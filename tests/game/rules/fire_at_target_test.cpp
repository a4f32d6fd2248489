// A fire order: every refusal with its code and what it leaves unchanged, the routes the weapon
// slots take, and the firing lines the player reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/rules/fire_resolution.hpp"
#include "game/shell/battle_messages.hpp"
#include "game/shell/main_menu.hpp"
#include "tests/game/rules/fire_order_stand_ins.hpp"
#include "tests/game/rules/fire_stand_ins.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

// Unit 0 stays free, because one refusal case needs to place it as a firer of its own.
constexpr int kFirer = 1;
constexpr int kTarget = 2;
constexpr int kGun = 1;      // HE and AP, range 30
constexpr int kFlame = 2;    // vehicle flame, range 2
constexpr int kMissile = 3;  // ATGM, range 30, minimum 3
constexpr int kBombs = 4;    // explosives
constexpr int kRifle = 5;    // infantry weapon, warhead 1

// Clears the whole cache record first, so a weapon keeps nothing from an earlier test. Every
// weapon gets the same penetration and kill values, so they differ only by index, class, warhead
// and ranges. sabot_range doubles as the minimum range of missiles: kMissile passes 3.
void SetWeapon(int index, int weapon_class, int warhead, int range, int sabot_range = 0) {
  WeaponCacheRec& w = gWeaponCache[index];
  std::memset(static_cast<void*>(&w), 0, sizeof w);
  std::snprintf(w.Name, sizeof w.Name, "Weapon%d", index);
  w.InUse = 1;
  w.WeaponClass = static_cast<std::uint8_t>(weapon_class);
  w.WarheadSize = static_cast<std::uint8_t>(warhead);
  w.HePen = 5;
  w.ApPen = 20;
  w.HeKill = 5;
  w.Range = static_cast<std::uint8_t>(range);
  w.SabotRange = static_cast<std::uint8_t>(sabot_range);
}

// Loads one slot and marks it active. Only the HE (0) and AP (1) columns are written. Call it
// after Place, which empties all four slots and would undo it.
void Arm(int unit, int slot, int weapon, int he, int ap) {
  UnitRec& u = gUnit[unit];
  u.WeaponCacheIndex[slot] = static_cast<std::int16_t>(weapon);
  u.WeaponActive[slot] = 1;
  u.Ammo[slot][0] = static_cast<std::uint8_t>(he);
  u.Ammo[slot][1] = static_cast<std::uint8_t>(ap);
}

class FireAtTargetTest : public ::testing::Test {
 protected:
  // The tests also call this by hand to start over in mid-test, so it has to rebuild everything
  // they alter on the two units. Order flags such as gAreaFireOrder and gSingleWeapon are put back
  // by the tests that set them.
  void SetUp() override {
    rules_test::ResetBattlefield();
    ResetUnitCaches();
    fire_stand_ins::Reset();
    fire_order_stand_ins::Reset();
    ResetBattleMessageLog();
    SeedRandom(7);
    gPref[19] = -1;  // no message pauses
    SetWeapon(kGun, 6, 3, 30);
    SetWeapon(kFlame, 9, 2, 2);
    SetWeapon(kMissile, 13, 4, 30, 3);
    SetWeapon(kBombs, 25, 4, 1);
    SetWeapon(kRifle, 1, 1, 8);
    Place(kFirer, 0, 13, 10, 10);
    std::strcpy(gUnit[kFirer].Name, "Leopard");
    Arm(kFirer, 0, kGun, 10, 10);
    gUnit[kFirer].RateOfFire = 6;
    gUnit[kFirer].Speed = 10;
    Place(kTarget, 1, 13, 15, 10);
    std::strcpy(gUnit[kTarget].Name, "T-72");
    gUnit[kTarget].IsVehicle = 1;
    gUnit[kTarget].HardTarget = 1;
    gUnit[kTarget].Armour[1][1] = 30;
    // Target holds a unit number here. Codes from 1001 up stand for missions at the hex in TargetX
    // and TargetY, and -1 for no target.
    gUnit[kFirer].Target = kTarget;
  }

  // Puts a visible unit on the map with no weapons and with its crew, type and leader links at -1,
  // so no other record takes part in the result. Arm the unit afterwards.
  static void Place(int unit, int side, int cls, int x, int y) {
    rules_test::PlaceUnit(unit, side, cls, x, y);
    gLoc[unit].Hidden = 0;
    for (int s = 0; s < 4; ++s) gUnit[unit].WeaponCacheIndex[s] = -1;
    gUnit[unit].CrewLink = -1;
    gUnit[unit].TypeCacheIndex = -1;
    gUnit[unit].LeaderIndex = -1;
    gUnit[unit].Morale = 60;
  }

  // Turns a unit that is already placed into an unarmoured foot unit. Its position, weapons and
  // orders stay as they were.
  static void Infantry(int unit) {
    gUnit[unit].UnitClass = 1;
    gUnit[unit].IsVehicle = 0;
    gUnit[unit].HardTarget = 0;
    gUnit[unit].Armour[1][1] = 0;
  }
};

// One row of the refusal table. `arrange` runs on a fresh SetUp scene and changes only what should
// cause the refusal.
struct Refusal {
  const char* what;
  std::function<void()> arrange;
  // For example, 178 in the table stands for code 177.
  int code;            // the result (the refusal's code plus 1)
  bool drops_target;   // TargetCode becomes -1
  // Rows that leave this out use kFirer. The value -2 is no unit but a marker: the loop turns it
  // into kFirer with an order of 0 shots.
  int firer = kFirer;  // the unit ordered to fire
};

TEST_F(FireAtTargetTest, EveryRefusalGivesItsCodeAndFiresNothing) {
  const Refusal cases[] = {
      {"unit number beyond the unit count", [] {}, 102, false, 700},
      {"unit number negative", [] {}, 102, false, -1},
      {"demolition unit without radio",
       [] {
         gUnit[kFirer].UnitClass = 134;
         gUnit[kFirer].CommandLink = 1;
       },
       11714, false},
      {"demolition unit without command link",
       [] {
         gUnit[kFirer].UnitClass = 134;
         gUnit[kFirer].Radio = 1;
       },
       11715, false},
      {"explosives on an area-fire order",
       [] {
         // The loaded gun stays in slot 0, so the row also shows that explosives in one slot
         // refuse the whole order.
         Arm(kFirer, 1, kBombs, 2, 0);
         gAreaFireOrder = 1;
       },
       11713, false},
      {"explosives at a hex",
       [] {
         Arm(kFirer, 1, kBombs, 2, 0);
         gUnit[kFirer].Target = 1004;
         gUnit[kFirer].TargetX = 12;
         gUnit[kFirer].TargetY = 10;
       },
       11713, false},
      {"explosives go off as a demolition attack",
       [] {
         Arm(kFirer, 1, kBombs, 2, 0);
         fire_order_stand_ins::Get().demolition_result = 1;
       },
       100, false},
      {"retreating firer", [] { gUnit[kFirer].Status = 2; }, 118, false},
      {"reinforcement still to arrive", [] { gUnit[kFirer].ReinforcementTurn = 3; }, 998, false},
      {"aircraft target already shot down",
       [] {
         gUnit[kTarget].UnitClass = 44;
         gUnit[kTarget].Armour[0][0] = 5;
         // Damage equal to the capacity in Armour[0][0] is enough to count as shot down: 5 of 5.
         gUnit[kTarget].Damage = 5;
       },
       102, false},
      {"unit 0 at its own side",
       [] {
         // SetUp builds only units 1 and 2, so unit 0 needs its own place, gun and target here.
         // The last value of the row makes it the firer.
         Place(0, 0, 13, 12, 10);
         Arm(0, 0, kGun, 10, 10);
         gUnit[0].Target = kTarget;
         gUnit[kTarget].Side = 0;
       },
       103, false, 0},
      {"target hex off the map",
       [] {
         gUnit[kFirer].Target = 1004;
         gUnit[kFirer].TargetX = 39;
         gUnit[kFirer].TargetY = 10;
       },
       104, false},
      {"target hex in column 0",
       [] {
         gUnit[kFirer].Target = 1004;
         gUnit[kFirer].TargetX = 0;
         gUnit[kFirer].TargetY = 10;
       },
       104, false},
      {"slot without ammunition",
       [] {
         // Both columns must be emptied, since a tank can be engaged with HE or AP and either one
         // would let the slot fire.
         gUnit[kFirer].Ammo[0][0] = 0;
         gUnit[kFirer].Ammo[0][1] = 0;
       },
       178, true},
      {"slot without weapon", [] { gUnit[kFirer].WeaponCacheIndex[0] = -1; }, 178, true},
      {"damaged weapon record (index beyond the cache)",
       [] { gUnit[kFirer].WeaponCacheIndex[0] = 4000; }, 178, true},
      {"weapon knocked out", [] { gUnit[kFirer].WeaponKnockedOut[0] = 1; }, 178, true},
      {"air firer without shots at a unit", [] { gUnit[kFirer].UnitClass = 62; }, 155, true, -2},
      {"no target", [] { gUnit[kFirer].Target = -1; }, 101, true},
      {"target unit beyond the unit count", [] { gUnit[kFirer].Target = 900; }, 101, true},
      {"target not in play", [] { gUnit[kTarget].InPlay = 0; }, 101, true},
      {"firer not in play", [] { gUnit[kFirer].InPlay = 0; }, 157, true},
      {"mission code 1005",
       [] {
         // The hex is a valid one on the map, so the refusal comes from the mission code and not
         // from the coordinates.
         gUnit[kFirer].Target = 1005;
         gUnit[kFirer].TargetX = 12;
         gUnit[kFirer].TargetY = 10;
       },
       110, false},
      {"mission still delayed",
       [] {
         gUnit[kFirer].Target = 1001;
         gUnit[kFirer].TargetX = 12;
         gUnit[kFirer].TargetY = 10;
         // The same 1001 order without this counter is fired as artillery in
         // HexOrdersGoToTheirMissions.
         gUnit[kFirer].MissionCounter = 2;
       },
       110, false},
      {"direct smoke of a foot unit beyond range 1",
       [] {
         Infantry(kFirer);
         gUnit[kFirer].SmokeRounds = 3;
         gUnit[kFirer].Target = 1003;
         // Column 12 is 2 hexes from the firer in column 10, just past the limit of 1.
         gUnit[kFirer].TargetX = 12;
         gUnit[kFirer].TargetY = 10;
       },
       110, false},
      {"men target and only AP rounds that cannot hurt men",
       [] {
         Infantry(kTarget);
         // With HE left the gun could engage men, so only the 10 AP rounds remain.
         gUnit[kFirer].Ammo[0][0] = 0;
       },
       106, true},
      {"AP at a helicopter that is not marked a vehicle",
       [] {
         gUnit[kTarget].UnitClass = 53;
         gUnit[kTarget].IsVehicle = 0;
         gUnit[kFirer].Ammo[0][0] = 0;
       },
       998, true},
      {"fortification facing away",
       [] {
         gUnit[kFirer].UnitClass = 0;
         // The target lies to the east, outside the arc of a fortification facing 180. A unit
         // behind it gives 109, while a hex behind it gives 15 in the slot test below.
         gUnit[kFirer].Facing = 180;
       },
       109, false},
      {"target out of sight", [] { gLoc[kTarget].X = 36; }, 161, true},
      {"fast jet with target out of sight",
       [] {
         gUnit[kFirer].UnitClass = 44;
         // 26 hexes away is still within the gun's range of 30, so sight decides and not range. A
         // jet gets its own code, 194 instead of 161.
         gLoc[kTarget].X = 36;
       },
       194, true},
  };
  for (const Refusal& c : cases) {
    SetUp();
    // SetUp does not set this flag itself, and the area-fire row would otherwise pass it on to the
    // rows after it.
    gAreaFireOrder = 0;
    c.arrange();
    int firer = c.firer;
    int shots = -1;
    if (firer == -2) {  // the air firer case orders no shots at all
      firer = kFirer;
      shots = 0;
    }
    // The rows with units 700 and -1 have no record to compare, and indexing gUnit with them would
    // read outside the array.
    const bool valid = firer >= 0 && firer < gUnitCount;
    UnitRec before{};
    if (valid) before = gUnit[firer];
    const UnitRec target_before = gUnit[kTarget];
    // Starts from a stale 1, so the check for 0 proves that even the earliest refusal clears the
    // flag.
    gShotFired = 1;
    const std::int16_t code =
        FireAtTarget(static_cast<std::int16_t>(firer), static_cast<std::int16_t>(shots));
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_EQ(int{gShotFired}, 0) << c.what;
    EXPECT_TRUE(fire_order_stand_ins::Get().calls.empty()) << c.what;
    if (valid) {
      UnitRec after = gUnit[firer];
      EXPECT_EQ(int{after.Target}, c.drops_target ? -1 : int{before.Target}) << c.what;
      // Target has just been checked by itself. It and the fields that turning and spotting may
      // change are set back, so memcmp reports any other difference.
      after.Target = before.Target;
      after.Facing = before.Facing;  // turning toward the target is not firing
      after.TurretFacing = before.TurretFacing;
      after.Spotter = before.Spotter;
      EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << c.what;
    }
    EXPECT_EQ(std::memcmp(&gUnit[kTarget], &target_before, sizeof target_before), 0) << c.what;
  }
  gAreaFireOrder = 0;
}

TEST_F(FireAtTargetTest, AVehicleTargetGoesByTheVehicleRouteWithTheFiringLines) {
  // Setting 1 gives the range in metres: 5 hexes at 50 metres each read as 250.
  gRangeUnits = 1;
  EXPECT_EQ(FireAtTarget(kFirer, -1), 4);  // code 3 (vehicle route) plus 1
  EXPECT_EQ(int{gShotFired}, 1);
  const auto& calls = fire_order_stand_ins::Get().calls;
  // Must be an ASSERT, because the next lines read calls[0].
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].route, "vehicle");
  EXPECT_EQ(calls[0].slot, 0);
  const auto& log = BattleMessageLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "Leopard firing at T-72");
  EXPECT_EQ(log[1], "range 250 metres\n\n");
  // The hull turned east toward the target.
  EXPECT_EQ(int{gUnit[kFirer].Facing}, BearingDegrees(10, 10, 15, 10));
}

// The shots of an order are drawn while the recorder takes the drawing, so the other side's replay
// shows them; afterwards the recording is as it was before the order.
TEST_F(FireAtTargetTest, TheRecorderTakesTheDrawingOfTheShots) {
  // One entry per shot: whether the recorder was hooked to the drawing at the moment the shot was
  // handed on.
  std::vector<bool> recording;
  const auto watch = [&recording] {
    recording.clear();
    fire_order_stand_ins::Get().on_shot = [&recording](int, int, int) {
      recording.push_back(IsRecorderHookedToDrawing());
    };
  };
  watch();
  HookRecorderToDrawing(false);
  EXPECT_EQ(FireAtTarget(kFirer, -1), 4);
  // Comparing the whole list checks two things at once: exactly one shot was handed on, and the
  // hook was on while it was.
  EXPECT_EQ(recording, std::vector<bool>{true});
  EXPECT_FALSE(IsRecorderHookedToDrawing());
  // A refusal leaves the recording off as well.
  gUnit[kFirer].Target = -1;
  EXPECT_EQ(FireAtTarget(kFirer, -1), 101);
  EXPECT_FALSE(IsRecorderHookedToDrawing());
  // An order inside another recorded one (a reaction) keeps the outer recording on.
  SetUp();
  watch();
  HookRecorderToDrawing(true);
  EXPECT_EQ(FireAtTarget(kFirer, -1), 4);
  EXPECT_EQ(recording, std::vector<bool>{true});
  EXPECT_TRUE(IsRecorderHookedToDrawing());
  // The hook is global state, so it is switched off again for the tests that follow.
  HookRecorderToDrawing(false);
}

TEST_F(FireAtTargetTest, MenGoByTheMenRoute) {
  Infantry(kTarget);
  // Setting 2 gives the range in hexes, where setting 1 gives metres.
  gRangeUnits = 2;
  EXPECT_EQ(FireAtTarget(kFirer, -1), 3);  // code 2 plus 1
  const auto& calls = fire_order_stand_ins::Get().calls;
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].route, "men");
  EXPECT_EQ(BattleMessageLog().at(1), "range 5 hexes\n\n");
}

TEST_F(FireAtTargetTest, SlotsFireInOrderAndAnInterruptionStopsTheNextOne) {
  Arm(kFirer, 1, kGun, 10, 10);
  Arm(kFirer, 2, kGun, 10, 10);
  EXPECT_EQ(FireAtTarget(kFirer, -1), 4);
  // All three guns fire, one call per slot, yet the result is the same 4 as for a single gun.
  EXPECT_EQ(fire_order_stand_ins::Get().calls.size(), 3u);

  SetUp();
  Arm(kFirer, 1, kGun, 10, 10);
  // The interruption comes during the first shot. That shot still counts, so gShotFired stays 1,
  // but slot 1 is never reached and the order returns 112.
  fire_order_stand_ins::Get().on_shot = [](int, int, int) { gFireInterrupted = 1; };
  EXPECT_EQ(FireAtTarget(kFirer, -1), 112);
  EXPECT_EQ(fire_order_stand_ins::Get().calls.size(), 1u);
  EXPECT_EQ(int{gShotFired}, 1);
}

TEST_F(FireAtTargetTest, SingleWeaponAndMinimumRangeHoldSlotsBack) {
  Arm(kFirer, 1, kMissile, 0, 4);
  // The value is the slot number plus 1: 2 lets only slot 1 fire, which holds the missile. It goes
  // back to 0 below because SetUp does not set it.
  gSingleWeapon = 2;
  FireAtTarget(kFirer, -1);
  ASSERT_EQ(fire_order_stand_ins::Get().calls.size(), 1u);
  EXPECT_EQ(fire_order_stand_ins::Get().calls[0].slot, 1);
  gSingleWeapon = 0;

  SetUp();
  // The gun has no minimum range and would fire at 2 hexes, so it is taken out to leave the
  // missile alone.
  gUnit[kFirer].WeaponCacheIndex[0] = -1;
  Arm(kFirer, 1, kMissile, 0, 4);
  gLoc[kTarget].X = 12;  // range 2, inside the missile's minimum range
  EXPECT_EQ(FireAtTarget(kFirer, -1), 178);
}

// The per-slot limits that hold a slot back and the code the order then returns (code + 1).
TEST_F(FireAtTargetTest, SlotsHeldBackByArcMinimumRangeJetsAndShots) {
  // SetUp defines only weapons 1 to 5, so each case that uses 6 or 7 fills in the record itself.
  constexpr int kRadarMissile = 6;  // anti-radiation missile, minimum range 5
  constexpr int kFlak = 7;          // flak, range 5
  struct Case {
    const char* what;
    std::function<void()> arrange;
    // -1 is the ordinary order used by the other tests; 0 orders no shots at all.
    int shots;  // the shots argument
    int code;
    int fired;  // shots handed on
  };
  const auto area_fire_behind = [] {
    gUnit[kFirer].Target = 1004;
    gUnit[kFirer].TargetX = 15;
    gUnit[kFirer].TargetY = 10;
    // The remainder keeps the opposite heading below 360: a bearing of 270 becomes 90, not 450.
    gUnit[kFirer].Facing = static_cast<std::int16_t>((BearingDegrees(10, 10, 15, 10) + 180) % 360);
  };
  const Case cases[] = {
      {"a fortification at a hex behind it",
       [&area_fire_behind] {
         area_fire_behind();
         gUnit[kFirer].UnitClass = 0;
       },
       -1, 15, 0},
      {"a fortification at a hex in front of it",
       [] {
         gUnit[kFirer].UnitClass = 0;
         gUnit[kFirer].Target = 1004;
         gUnit[kFirer].TargetX = 15;
         gUnit[kFirer].TargetY = 10;
         gUnit[kFirer].Facing = static_cast<std::int16_t>(BearingDegrees(10, 10, 15, 10));
       },
       -1, 2, 1},
      {"the hull weapon of a turreted tank at a hex behind it",
       [&area_fire_behind] {
         area_fire_behind();
         // The second sprite makes this a turreted tank. With slot 0 emptied only the hull weapon
         // in slot 3 is left, and it cannot bear on a hex behind the hull.
         gLoc[kFirer].SecondSprite = 5;
         gUnit[kFirer].WeaponCacheIndex[0] = -1;
         Arm(kFirer, 3, kGun, 10, 10);
       },
       -1, 14, 0},
      {"the main gun of a turreted tank at a hex behind it",
       [&area_fire_behind] {
         area_fire_behind();
         // Same facing as the case before, but the gun is in slot 0 and turns with the turret, so
         // it fires.
         gLoc[kFirer].SecondSprite = 5;
       },
       -1, 2, 1},
      {"an anti-radiation missile inside its minimum range",
       [] {
         SetWeapon(kRadarMissile, 16, 4, 30, 5);
         gUnit[kFirer].WeaponCacheIndex[0] = -1;
         Arm(kFirer, 1, kRadarMissile, 0, 4);
         gUnit[kTarget].FireControl = 100;
         gLoc[kTarget].X = 13;  // range 3
       },
       -1, 13, 0},
      {"an anti-radiation missile beyond its minimum range",
       [] {
         // The target stays at 5 hexes, exactly the minimum of 5, and the missile fires: the
         // minimum itself is allowed. In the case before, range 3 is refused.
         SetWeapon(kRadarMissile, 16, 4, 30, 5);
         gUnit[kFirer].WeaponCacheIndex[0] = -1;
         Arm(kFirer, 1, kRadarMissile, 0, 4);
         gUnit[kTarget].FireControl = 100;
       },
       -1, 4, 1},
      {"flak at the edge of its range after a gun held back from a jet",
       [] {
         SetWeapon(kFlak, 4, 2, 5);
         Arm(kFirer, 1, kFlak, 10, 0);
         gUnit[kTarget].UnitClass = 44;
         // Damage equal to this capacity counts as shot down, so it must be above the jet's damage
         // for the order to get as far as the slots.
         gUnit[kTarget].Armour[0][0] = 5;  // the jet's damage capacity
       },
       -1, 10, 0},
      {"flak one hex inside its range after a gun held back from a jet",
       [] {
         SetWeapon(kFlak, 4, 2, 5);
         Arm(kFirer, 1, kFlak, 10, 0);
         gUnit[kTarget].UnitClass = 44;
         gUnit[kTarget].Armour[0][0] = 5;
         // Range 4 against a flak range of 5 fires, while range 5 in the case before is held back:
         // against a jet the flak must be strictly inside its range.
         gLoc[kTarget].X = 14;
       },
       -1, 3, 1},
      {"a fast jet ordered to fire no shots at a unit", [] { gUnit[kFirer].UnitClass = 44; }, 0, 11,
       0},
  };
  for (const Case& c : cases) {
    SetUp();
    c.arrange();
    EXPECT_EQ(FireAtTarget(kFirer, static_cast<std::int16_t>(c.shots)), c.code) << c.what;
    EXPECT_EQ(fire_order_stand_ins::Get().calls.size(), static_cast<std::size_t>(c.fired))
        << c.what;
  }
}

TEST_F(FireAtTargetTest, HexOrdersGoToTheirMissions) {
  gUnit[kFirer].Target = 1001;
  gUnit[kFirer].TargetX = 20;
  gUnit[kFirer].TargetY = 12;
  EXPECT_EQ(FireAtTarget(kFirer, -1), 2);
  ASSERT_EQ(fire_order_stand_ins::Get().calls.size(), 1u);
  EXPECT_EQ(fire_order_stand_ins::Get().calls[0].route, "artillery");
  // The target hex arrives as one number, column times 1000 plus row: 20 * 1000 + 12.
  EXPECT_EQ(fire_order_stand_ins::Get().calls[0].target, 20012);
  EXPECT_EQ(BattleMessageLog().at(1), "indirect fire\n\n");

  SetUp();
  // Without smoke rounds a 1002 order could still use HE, so the rounds are needed to reach the
  // smoke route.
  gUnit[kFirer].SmokeRounds = 4;
  gUnit[kFirer].Target = 1002;
  gUnit[kFirer].TargetX = 20;
  gUnit[kFirer].TargetY = 12;
  EXPECT_EQ(FireAtTarget(kFirer, -1), 5);
  EXPECT_EQ(fire_order_stand_ins::Get().calls.at(0).route, "smoke");
}

TEST_F(FireAtTargetTest, FlameCannotReachAnAircraft) {
  gUnit[kFirer].WeaponCacheIndex[0] = -1;
  Arm(kFirer, 1, kFlame, 5, 0);
  gUnit[kTarget].UnitClass = 53;  // a helicopter
  gUnit[kTarget].IsVehicle = 1;
  gUnit[kTarget].Armour[0][0] = 20;
  // At 1 hex the target is well within the flame range of 2, so only its being an aircraft can
  // cause the refusal.
  gLoc[kTarget].X = 11;
  EXPECT_EQ(FireAtTarget(kFirer, -1), 114);
}

// Asks CanWeaponFireAt about a single slot, with no order given. The HEAT rows fix a threshold: 5
// rounds are enough for area fire or against men, 4 are not.
TEST_F(FireAtTargetTest, WhichRoundsSuitWhichTarget) {
  struct Case {
    const char* what;
    int target;  // a unit or a target code
    int slot;
    int he, ap, heat, smoke;
    bool infantry_target;
    int expected;
  };
  const Case cases[] = {
      {"smoke bombardment needs smoke rounds", 1002, 0, 5, 0, 0, 2, false, 1},
      {"smoke bombardment without smoke falls back to HE", 1002, 0, 5, 0, 0, 0, false, 1},
      {"smoke bombardment without smoke or HE", 1002, 0, 0, 5, 0, 0, false, 0},
      {"direct smoke from slot 0", 1003, 0, 0, 0, 0, 2, false, 1},
      {"direct smoke from slot 1 with a small warhead", 1003, 1, 5, 0, 0, 2, false, 0},
      {"bombardment needs HE", 1001, 0, 0, 5, 0, 0, false, 0},
      {"area fire with HE", 1004, 0, 5, 0, 0, 0, false, 1},
      {"area fire from slot 0 with many HEAT rounds", 1004, 0, 0, 0, 5, 0, false, 1},
      {"area fire from slot 0 with few HEAT rounds", 1004, 0, 0, 0, 4, 0, false, 0},
      {"cluster bombardment needs AP", 1006, 0, 0, 5, 0, 0, false, 1},
      {"a tank with AP", kTarget, 0, 0, 5, 0, 0, false, 1},
      {"a tank with HE only", kTarget, 0, 5, 0, 0, 0, false, 1},
      {"a tank with nothing", kTarget, 0, 0, 0, 0, 0, false, 0},
      {"men with HE", kTarget, 0, 5, 0, 0, 0, true, 1},
      {"men with plain AP", kTarget, 0, 0, 5, 0, 0, true, 0},
      {"men with HEAT, a human side", kTarget, 0, 0, 0, 5, 0, true, 1},
      {"men with few HEAT rounds", kTarget, 0, 0, 0, 4, 0, true, 0},
      {"a unit beyond the unit count", 900, 0, 5, 5, 5, 0, false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // Neither side has number 2, so both count as human sides, which the row of men with HEAT
    // depends on.
    gComputerSide = 2;
    Arm(kFirer, c.slot, kGun, c.he, c.ap);
    // Arm writes only HE and AP; HEAT is column 3 of the slot. Smoke rounds are counted for the
    // whole unit and not per slot.
    gUnit[kFirer].Ammo[c.slot][3] = static_cast<std::uint8_t>(c.heat);
    gUnit[kFirer].SmokeRounds = static_cast<std::uint8_t>(c.smoke);
    if (c.infantry_target) Infantry(kTarget);
    EXPECT_EQ(CanWeaponFireAt(kFirer, static_cast<std::int16_t>(c.target),
                              static_cast<std::int16_t>(c.slot)),
              c.expected)
        << c.what;
  }
  // Slots run from 0 to 3, so 4 is the first invalid one. It and a negative unit number must give
  // 0.
  EXPECT_EQ(CanWeaponFireAt(kFirer, kTarget, 4), 0);
  EXPECT_EQ(CanWeaponFireAt(-1, kTarget, 0), 0);
}

}  // namespace
