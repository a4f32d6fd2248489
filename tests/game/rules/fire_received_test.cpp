// A filtered unit that is fired on widens its op-fire filter toward the kind of firer and the
// range it was fired from; an unfiltered unit and bad unit numbers change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/rules/reaction_fire.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

constexpr int kTarget = 1;  // the filtered unit, side 0 infantry
constexpr int kFirer = 2;   // side 1; its kind is set by each case
constexpr int kStrongGun = 7;
constexpr int kPeaShooter = 8;

// Clears the whole cache record first, so a field not set here is 0. HeatPen is one of them, and a
// case that fires HEAT must set it itself.
void SetWeapon(int index, int ap_pen) {
  WeaponCacheRec& w = gWeaponCache[index];
  std::memset(static_cast<void*>(&w), 0, sizeof w);
  std::snprintf(w.Name, sizeof w.Name, "Gun %d", index);
  w.InUse = 1;
  w.WeaponClass = 6;
  w.WarheadSize = 4;
  w.ApPen = static_cast<std::uint8_t>(ap_pen);
  w.Range = 30;
}

// The filter a player left on the target: every range 5, armour band 50..60, AAA held.
OpFireFilter StartingFilter() {
  // Value initialisation leaves every field not named below at zero.
  OpFireFilter f{};
  f.Filtered = 1;
  f.AfvArmourMin = 50;
  f.AfvArmourMax = 60;
  f.AfvRange = 5;
  f.InfantryRange = 5;
  f.SoftVehicleRange = 5;
  f.AtgRange = 5;
  f.OverwatchX = -1;
  f.OverwatchY = -1;
  f.AaaHold = 1;
  return f;
}

// SetUp builds the complete starting state, filter included, because it is run by the framework
// before each test and again by the table test before each of its cases.
class FireReceivedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_test::ResetBattlefield();
    ResetUnitCaches();
    SetWeapon(kStrongGun, 200);
    SetWeapon(kPeaShooter, 1);
    rules_test::PlaceUnit(kTarget, 0, 1, 10, 10);
    rules_test::PlaceUnit(kFirer, 1, 1, 16, 10);
    // All filters are reset before the target's own is stored; in the other order the reset could
    // undo it.
    ResetAllOpFireFilters();
    StoreOpFireFilter(kTarget, StartingFilter());
    // Kind 1 is AP in these cases. The HEAT case overrides it with 3 and the HE case with 0, both
    // after SetUp.
    gLastAmmoKind = 1;
    SeedRandom(5);
  }

  static OpFireFilter Filter(int unit) {
    OpFireFilter f{};
    LoadOpFireFilter(unit, &f);
    return f;
  }

  // A tank whose thinnest armour is 20 everywhere and whose front armour against AP is 90.
  static void MakeTank(int unit) {
    // Changes the kind and armour of a unit that is already placed, leaving its side and position
    // as they were.
    UnitRec& u = gUnit[unit];
    u.UnitClass = 13;
    u.IsVehicle = 1;
    u.HardTarget = 1;
    std::memset(u.Armour, 20, sizeof u.Armour);
    // Must follow the memset, which would otherwise put this entry back to 20. At 90 it lies above
    // the filter's band of 50 to 60.
    u.Armour[0][1] = 90;
  }
};

TEST_F(FireReceivedTest, TheFilterWidensByTheFirersKindRangeAndWeapon) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int range;
    int weapon;
    std::function<void(OpFireFilter&)> expect;  // changes to the starting filter
  };
  // The rows expect a shot at or beyond the stored range to set that range to one hex more. With 5
  // stored, range 8 gives 9 and range 5 gives 6, while range 3 changes nothing. Range 400 would
  // give 401, which a byte cannot hold, so 255 is expected.
  const Case cases[] = {
      {"foot firer beyond the infantry range", [] {}, 8, kStrongGun,
       [](OpFireFilter& f) { f.InfantryRange = 9; }},
      {"foot firer at exactly the infantry range", [] {}, 5, kStrongGun,
       [](OpFireFilter& f) { f.InfantryRange = 6; }},
      {"foot firer inside the infantry range", [] {}, 3, kStrongGun, [](OpFireFilter&) {}},
      {"support team firer", [] { gUnit[kFirer].UnitClass = 2; }, 7, kStrongGun,
       [](OpFireFilter& f) { f.InfantryRange = 8; }},
      {"towed gun firer", [] { gUnit[kFirer].UnitClass = 5; }, 12, kStrongGun,
       [](OpFireFilter& f) { f.AtgRange = 13; }},
      {"off-map artillery firer (kind 7)", [] { gUnit[kFirer].UnitClass = 10; }, 12, kStrongGun,
       [](OpFireFilter&) {}},
      {"a range beyond a byte is kept at 255", [] {}, 400, kStrongGun,
       [](OpFireFilter& f) { f.InfantryRange = 255; }},
      {"soft vehicle firer",
       [] {
         gUnit[kFirer].UnitClass = 23;
         gUnit[kFirer].IsVehicle = 1;
       },
       9, kStrongGun, [](OpFireFilter& f) { f.SoftVehicleRange = 10; }},
      {"helicopter firer: the hold on aircraft ends, soft range widens",
       [] {
         gUnit[kFirer].UnitClass = 53;
         gUnit[kFirer].IsVehicle = 1;
         gUnit[kFirer].IsAircraft = 1;
       },
       9, kStrongGun,
       [](OpFireFilter& f) {
         f.AaaHold = 0;
         f.SoftVehicleRange = 10;
       }},
      {"tank firing AP that penetrates", [] { MakeTank(kFirer); }, 9, kStrongGun,
       [](OpFireFilter& f) {
         f.AfvRange = 10;
         // Front armour of 90 is above the band's top of 60, so the top rises to 90 and the bottom
         // stays at 50.
         f.AfvArmourMax = 90;
       }},
      {"tank firing HEAT that penetrates, front armour below the band",
       [] {
         MakeTank(kFirer);
         // Set after MakeTank, which writes 90 here. With 30 below the band's bottom of 50, the
         // bottom is expected to drop to 30. The shot comes from range 2, inside the stored 5, so
         // the range stays as it is and the band is seen to change on its own.
         gUnit[kFirer].Armour[0][1] = 30;
         gLastAmmoKind = 3;
         gWeaponCache[kStrongGun].HeatPen = 200;
       },
       2, kStrongGun, [](OpFireFilter& f) { f.AfvArmourMin = 30; }},
      {"tank firing HE",
       [] {
         MakeTank(kFirer);
         gLastAmmoKind = 0;
       },
       9, kStrongGun, [](OpFireFilter&) {}},
      {"tank whose AP cannot penetrate the target's armour",
       [] {
         MakeTank(kFirer);
         // The pea shooter's AP penetration is 1 against armour of 100 on every face, so neither
         // the range nor the band may move.
         std::memset(gUnit[kTarget].Armour, 100, sizeof gUnit[kTarget].Armour);
       },
       9, kPeaShooter, [](OpFireFilter&) {}},
      {"the target's filter is off",
       [] {
         // Replaces the filter SetUp stored. Range 9 is beyond the stored 5 and would widen the
         // infantry range if the filter were on.
         OpFireFilter f = StartingFilter();
         f.Filtered = 0;
         StoreOpFireFilter(kTarget, f);
       },
       9, kStrongGun, [](OpFireFilter& f) { f.Filtered = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the previous case did to units, weapons, ammunition kind and filter, so the rows
    // do not depend on their order.
    SetUp();
    c.arrange();
    // Read after arrange and before the shot is recorded: the expectation then starts from the
    // filter as the case left it, with the row's changes laid on top.
    OpFireFilter expected = Filter(kTarget);
    c.expect(expected);
    RecordFireReceived(kTarget, kFirer, static_cast<std::int16_t>(c.range),
                       static_cast<std::int16_t>(c.weapon));
    const OpFireFilter got = Filter(kTarget);
    // Comparing the whole record also catches a change to a field the row does not mention. The
    // message casts the fields to int because byte-sized ones would print as characters.
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
        << "afv " << int(got.AfvRange) << " inf " << int(got.InfantryRange) << " soft "
        << int(got.SoftVehicleRange) << " atg " << int(got.AtgRange) << " min "
        << int(got.AfvArmourMin) << " max " << int(got.AfvArmourMax) << " aaa " << int(got.AaaHold);
  }
}

TEST_F(FireReceivedTest, BadUnitNumbersChangeNoFilter) {
  // Keeps a copy of the entire block, so a stray write made through a bad index shows up wherever
  // in the block it lands.
  const std::vector<std::uint8_t> before(std::begin(gExtraBlock), std::end(gExtraBlock));
  const std::int16_t bad[] = {-1, 1000, 32000};
  // Each bad number is tried as the target with a good firer, then as the firer with a good
  // target, so both arguments are checked separately.
  for (std::int16_t target : bad) RecordFireReceived(target, kFirer, 9, kStrongGun);
  for (std::int16_t firer : bad) RecordFireReceived(kTarget, firer, 9, kStrongGun);
  // A unit number past the units in play is no unit either.
  RecordFireReceived(kTarget, 900, 9, kStrongGun);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), std::begin(gExtraBlock)));
}

}  // namespace
