/*
 * Checks where each kind of preference stops when it is stepped or typed. The tests put a start
 * value straight into gPref, call StepPrefItem or SetPrefItemValue with an item number, then read
 * the entry back. Item and entry numbers can differ, as items 36 and 37 use entries 80 and 81, so
 * the table-driven test looks entries up through PrefEntryOfItem.
 */
#include "game/shell/preferences_screen.hpp"

#include <gtest/gtest.h>

#include "game/data/globals.hpp"
#include "game/data/preferences_file.hpp"

namespace {

TEST(PreferencesScreen, StepsKeepEachKindsBounds) {
  struct Case {
    int item;
    std::int16_t start;
    int direction;
    std::int16_t want;
  };
  const Case cases[] = {
      {20, 30, -1, 30},   {20, 250, +1, 250},  {20, 100, +1, 110},  // searching, player 1
      {26, 35, -1, 30},   {27, 120, +1, 120},                       // troop quality
      {32, 10, -1, 10},   {32, 990, +1, 1000},                      // artillery
      {17, 0, -1, 0},     {17, 4, +1, 4},                           // sound volume
      {38, -1, -1, -1},   {39, 50, +1, 50},                         // air sorties
      {33, 160, +1, 160}, {41, 20, -1, 20},                         // map width, height
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    gPref[PrefEntryOfItem(c.item)] = c.start;
    StepPrefItem(c.item, c.direction);
    EXPECT_EQ(gPref[PrefEntryOfItem(c.item)], c.want);
  }
}

TEST(PreferencesScreen, BattlePointsStepBy250AndDropSmallValuesToDefault) {
  EXPECT_EQ(PrefEntryOfItem(36), 80);
  EXPECT_EQ(PrefEntryOfItem(37), 81);
  gPref[80] = 300;
  StepPrefItem(36, -1);
  EXPECT_EQ(gPref[80], 0);  // 50 is below 100
  // Entries are signed 16-bit, so 64900 is stored as -636 and has to be read back unsigned. A full
  // step would reach 65150, which is held at 65000.
  gPref[80] = static_cast<std::int16_t>(static_cast<std::uint16_t>(64900));
  StepPrefItem(36, +1);
  EXPECT_EQ(static_cast<std::uint16_t>(gPref[80]), 65000);
  SetPrefItemValue(37, 70000);
  EXPECT_EQ(static_cast<std::uint16_t>(gPref[81]), 65000);
  SetPrefItemValue(37, 99);
  EXPECT_EQ(gPref[81], 0);
}

TEST(PreferencesScreen, TypedValuesAreClampedAndACancelGivesTheSmallest) {
  SetPrefItemValue(20, -9999);  // a cancelled prompt
  EXPECT_EQ(gPref[20], 30);
  SetPrefItemValue(22, 400);
  EXPECT_EQ(gPref[22], 250);
  SetPrefItemValue(39, 7);
  EXPECT_EQ(gPref[39], 7);
}

}  // namespace
