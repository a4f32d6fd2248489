// The OP FIRE FILTER screen driven by scripted keys and clicks: edits reach a unit only through
// APPLY, CLEAR or the platoon button; ESC drops them; the overwatch hex is picked on the map;
// presets are loaded and saved; bad unit numbers open nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/shell/map_view.hpp"
#include "platform/sal/sal.hpp"
#include "tests/game/orders/orders_screen_fixture.hpp"

namespace {

constexpr int kTank = 0, kSecond = 1, kThird = 2, kOtherPlatoon = 3, kEnemy = 4;

class OpFireFilterScreenTest : public orders_screen_fixture::OrdersScreenTest {
 protected:
  void SetUp() override {
    OrdersScreenTest::SetUp();
    gForm[0].FormationInUse = 1;
    gForm[0].Designation = 0;  // "A"
    gForm[1].FormationInUse = 1;
    gForm[1].Designation = 1;
    Make(kTank, 0, 0, 10, 10);
    Make(kSecond, 0, 1, 11, 10);
    Make(kThird, 0, 2, 12, 10);
    Make(kOtherPlatoon, 1, 0, 13, 12);
    Make(kEnemy, 0, 0, 20, 20);
    gUnit[kEnemy].Side = 1;
    gLoc[kEnemy].Owner = 1;
    ResetAllOpFireFilters();
  }
  static OpFireFilter Filter(int unit) {
    OpFireFilter f{};
    LoadOpFireFilter(unit, &f);
    return f;
  }
  void Run(int unit) {
    RunScript([unit] { RunOpFireFilterScreen(unit); });
  }
};

TEST_F(OpFireFilterScreenTest, ApplyWritesTheEditedCopyToTheUnit) {
  Press('c');  // armour engagement range
  TypeLine("12");
  Press('x');  // armour maximum
  TypeLine("80");
  Press('z');  // armour minimum above the maximum: lowered to it
  TypeLine("95");
  Press('i');  // i toggles the infantry circle; the infantry range is set by its button only
  Press('u');  // ATG range typed above a byte
  TypeLine("300");
  Press('/');
  Run(kTank);
  const OpFireFilter f = Filter(kTank);
  EXPECT_EQ(f.Filtered, 1);
  EXPECT_EQ(f.AfvRange, 12);
  EXPECT_EQ(f.AfvArmourMax, 80);
  EXPECT_EQ(f.AfvArmourMin, 80);
  EXPECT_EQ(f.CircleInfantry, 1);
  EXPECT_EQ(f.InfantryRange, 0);
  EXPECT_EQ(f.AtgRange, 255);
  EXPECT_TRUE(Printed("Unit A0 - Tank 0 (FILTERED)"));
  // Nobody else was touched.
  EXPECT_EQ(Filter(kSecond).Filtered, 0);
}

TEST_F(OpFireFilterScreenTest, EscapeDropsEditsThatWereNotApplied) {
  OpFireFilter before = Filter(kTank);
  Press('a');
  Press('s');
  Press('c');
  TypeLine("9");
  ClickHex(14, 14);
  Run(kTank);
  const OpFireFilter after = Filter(kTank);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  // The marker is taken off the map on leaving; the cursor is back on the unit.
  EXPECT_LT(static_cast<int>(gLoc[loc_slot::kMissionTarget + kTank].X), 1);
  EXPECT_EQ(gMapCursorX, 10);
  EXPECT_EQ(gMapCursorY, 10);
}

TEST_F(OpFireFilterScreenTest, AClickOnTheMapSetsTheOverwatchHexButNotOnItsBorder) {
  ClickHex(14, 13);
  ClickHex(0, 5);  // border column: ignored
  Press('r');
  TypeLine("3");
  Press('/');
  Run(kTank);
  OpFireFilter f = Filter(kTank);
  EXPECT_EQ(static_cast<int>(f.OverwatchX), 14);
  EXPECT_EQ(static_cast<int>(f.OverwatchY), 13);
  EXPECT_EQ(static_cast<int>(f.OverwatchRadius), 3);
  EXPECT_TRUE(Printed("OVERWATCH HEX (ACTIVE)"));
  EXPECT_TRUE(Printed("Overwatch Hex 014:013 Radius 03 -:-:-:-"));
  // A negative radius clears the hex; a huge one is kept within the map's reach.
  Press('r');
  TypeLine("-1");
  Press('/');
  Run(kTank);
  f = Filter(kTank);
  EXPECT_EQ(static_cast<int>(f.OverwatchX), 0);
  EXPECT_EQ(static_cast<int>(f.OverwatchY), 0);
  EXPECT_EQ(static_cast<int>(f.OverwatchRadius), 0);
  Press('r');
  TypeLine("100000");
  Press('/');
  Run(kTank);
  EXPECT_EQ(static_cast<int>(Filter(kTank).OverwatchRadius), kMaxOverwatchRadius);
}

TEST_F(OpFireFilterScreenTest, ThePlatoonButtonCopiesTheFilterToTheWholeFormation) {
  // A unit of the platoon taken out of play, and the empty records past the units in play, are
  // neither changed nor counted.
  Make(7, 0, 3, 15, 15);
  gUnit[7].InPlay = 0;
  Press('v');
  Press('m');
  Run(kTank);
  for (int u : {kTank, kSecond, kThird}) {
    SCOPED_TRACE(u);
    EXPECT_EQ(Filter(u).Filtered, 1);
    EXPECT_EQ(Filter(u).CircleAtg, 1);
  }
  EXPECT_EQ(Filter(kOtherPlatoon).Filtered, 0);
  EXPECT_EQ(Filter(kEnemy).Filtered, 0);
  EXPECT_EQ(Filter(7).Filtered, 0);
  EXPECT_EQ(Filter(600).Filtered, 0);
  EXPECT_TRUE(Printed("3 Units Changed in formation A"));
}

TEST_F(OpFireFilterScreenTest, ClearAndMovingToAnotherUnit) {
  OpFireFilter set{};
  set.Filtered = 1;
  set.AfvRange = 7;
  StoreOpFireFilter(kSecond, set);
  // Edits on the first unit are dropped when the player moves on; CLEAR acts on the unit shown.
  Press('a');
  Press('n');
  Press('.');
  Run(kTank);
  EXPECT_EQ(Filter(kTank).CircleAfv, 0);
  EXPECT_EQ(Filter(kSecond).Filtered, 0);
  EXPECT_EQ(Filter(kSecond).AfvRange, 7);
  // The screen leaves with the map cursor on the unit it was opened for.
  EXPECT_EQ(gMapCursorX, 10);
}

TEST_F(OpFireFilterScreenTest, PresetsAreSavedAndLoadedAndShowNotFilteredUntilApplied) {
  Press('c');
  TypeLine("21");
  Press(';');
  Press('y');
  ClickButton(27);  // SAVE as standard filter 2 (its hot key belongs to LOAD 2)
  Run(kTank);
  EXPECT_EQ(Filter(kTank).Filtered, 0);  // saving applies nothing
  OpFireFilter read{};
  ReadOpFireFilter(2, &read);
  EXPECT_EQ(read.AfvRange, 21);
  EXPECT_EQ(read.AaaHold, 1);
  // Loading a preset shows the unit as not filtered until APPLY.
  OpFireFilter filtered{};
  filtered.Filtered = 1;
  StoreOpFireFilter(kTank, filtered);
  Press('2');
  Run(kTank);
  EXPECT_TRUE(Printed("(NOT Filtered)"));
  EXPECT_EQ(Filter(kTank).AfvRange, 0);
  Press('2');
  Press('/');
  Run(kTank);
  const OpFireFilter f = Filter(kTank);
  EXPECT_EQ(f.Filtered, 1);
  EXPECT_EQ(f.AfvRange, 21);
  EXPECT_EQ(f.AfvArmourMax, 0);  // as saved from a reset record
  EXPECT_EQ(f.AaaHold, 1);
  EXPECT_TRUE(Printed("Yes"));
}

TEST_F(OpFireFilterScreenTest, BadUnitNumbersOpenNothing) {
  orders_screen_fixture::g_printed.clear();
  std::vector<sal::ScriptedMessage> script(3);
  for (int unit : {-1, 5, 1000, 40000}) {
    SCOPED_TRACE(unit);
    sal::SalScriptInput(script);
    RunOpFireFilterScreen(unit);
    EXPECT_EQ(sal::SalScriptRemaining(), 3u);
  }
  EXPECT_TRUE(orders_screen_fixture::g_printed.empty());
}

}  // namespace
