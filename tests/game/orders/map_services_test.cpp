// Unit selection, the hex services and the companion markers of the orders screens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/undo_move.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/map_markers.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/preferences_screen.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

using rules_test::PlaceUnit;

constexpr int kInfantry = 1, kTank = 13, kTruck = 27, kGun = 6;

class MapServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_test::ResetBattlefield();
    gEditorMode = 0;
    gActiveSide = 0;
  }
  static void Put(int unit, int side, int formation, int place, int x = 5, int y = 5) {
    PlaceUnit(unit, side, kInfantry, x, y);
    gUnit[unit].FormationIndex = static_cast<std::int16_t>(formation);
    gUnit[unit].FormationPlace = static_cast<std::uint8_t>(place);
  }
};

TEST_F(MapServicesTest, CyclingFollowsFormationOrderAndWraps) {
  Put(0, 0, 3, 1);
  Put(1, 0, 2, 0);
  Put(2, 0, 2, 2);
  Put(3, 0, 3, 0);
  Put(4, 1, 1, 0);  // the other side
  Put(5, 0, 2, 1);
  gUnit[5].CarriedBy = 0;  // a passenger is not selectable
  // Order: 1 (2,0), 2 (2,2), 3 (3,0), 0 (3,1).
  EXPECT_EQ(SelectNextUnit(-1, 0, false), 1);
  EXPECT_EQ(SelectNextUnit(1, 0, false), 2);
  EXPECT_EQ(SelectNextUnit(2, 0, false), 3);
  EXPECT_EQ(SelectNextUnit(3, 0, false), 0);
  EXPECT_EQ(SelectNextUnit(0, 0, false), 1);  // wraps to the lowest formation
  EXPECT_EQ(SelectNextUnit(1, 0, true), 5);   // include all takes the passenger
  EXPECT_EQ(SelectPreviousUnit(1), 0);        // backward from the lowest HQ wraps
  EXPECT_EQ(SelectPreviousUnit(0), 3);
  EXPECT_EQ(SelectPreviousUnit(3), 2);
  EXPECT_EQ(SelectNextUnit(-1, 1, false), 4);
  gUnit[4].Status = kStatusAbandoned;
  EXPECT_EQ(SelectNextUnit(-1, 1, false), -1);
  EXPECT_EQ(SelectNextUnit(4, 1, false), 4);  // no other: the unit itself
  EXPECT_EQ(SelectNextUnit(1200, 0, false), -1);
}

TEST_F(MapServicesTest, NextFormationSkipsUnitsOffTheMap) {
  Put(0, 0, 1, 0);
  Put(1, 0, 4, 2);
  Put(2, 0, 4, 1);
  Put(3, 0, 2, 0, -1, -1);               // formation 2 waits off the map
  EXPECT_EQ(SelectNextFormation(0), 1);  // lowest-numbered unit of formation 4
  EXPECT_EQ(SelectNextFormation(1), 0);  // wraps to the smallest formation
}

TEST_F(MapServicesTest, FindAndCountUnitsOnAHex) {
  Put(0, 0, 0, 0, 7, 8);
  Put(1, 1, 0, 0, 7, 8);
  Put(2, 1, 0, 0, 7, 8);
  Put(3, 1, 0, 0, 9, 9);
  gLoc[1].Hidden = 0;
  gUnit[0].InPlay = 0;
  EXPECT_EQ(FindUnitAtHex(7, 8), 1);
  EXPECT_EQ(CountUnitsAtHex(7, 8), 2);
  EXPECT_EQ(CountVisibleUnitsAtHex(7, 8), 1);
  EXPECT_EQ(FindUnitAtHex(1, 1), -1);
  EXPECT_EQ(FindUnitAtHex(-1, 5), -1);
  EXPECT_EQ(FindUnitAtHex(5, gMaxY), -1);
  EXPECT_EQ(FindUnitAtHex(100000, 5), -1);
}

TEST_F(MapServicesTest, ClearHexShadingClearsTheWholeMap) {
  gBlock[0][0].Shade = 1;
  gBlock[gMaxX - 1][gMaxY - 1].Shade = 1;
  ClearHexShading();
  EXPECT_EQ(+gBlock[0][0].Shade, 0);
  EXPECT_EQ(+gBlock[gMaxX - 1][gMaxY - 1].Shade, 0);
}

TEST_F(MapServicesTest, FlagMarkersFollowUnitsOnTheMapOnly) {
  gScenario.SideNation[0] = gScenario.SideNation[1] = 7;
  Put(0, 0, 0, 0, 4, 4);
  Put(1, 1, 0, 0, 6, 6);
  Put(2, 1, 0, 0, 0, 6);  // column 0
  Put(3, 0, 0, 0, 4, 4);
  gUnit[3].CarriedBy = 0;
  gUnit[0].FlagNation = gUnit[1].FlagNation = 7;
  RefreshUnitFlagMarkers();
  EXPECT_EQ(+gLoc[loc_slot::kFlag + 0].Sprite, 72);
  EXPECT_EQ(+gLoc[loc_slot::kFlag + 1].Sprite, 1002);  // same nations: side 1 shows nation 100
  EXPECT_EQ(+gLoc[loc_slot::kFlag + 1].X, 6);
  EXPECT_EQ(+gLoc[loc_slot::kFlag + 1].Owner, 1);
  EXPECT_EQ(+gLoc[loc_slot::kFlag + 1].Hidden, 1);
  for (int u : {2, 3}) {
    EXPECT_EQ(+gLoc[loc_slot::kFlag + u].X, -1) << u;
    EXPECT_EQ(+gLoc[loc_slot::kFlag + u].Sprite, -1) << u;
  }
}

// Each marker moved restacks the hex it leaves and the hex it enters, whatever stack places the
// units there held before; hexes off the play area keep theirs.
TEST_F(MapServicesTest, FlagMarkersRestackTheHexesTheyLeaveAndEnter) {
  gScenario.SideNation[0] = 3;
  gScenario.SideNation[1] = 7;
  int u = 0;
  // 300 units on one hex: the count stops at 255, the places run on past it.
  for (; u < 300; ++u) Put(u, u % 2, 0, 0, 8, 8);
  // Stacks on hexes a flag leaves: the flags of units 300..303 stand where 304..309 are.
  for (int i = 0; i < 10; ++i, ++u) Put(u, 0, 0, 0, i < 4 ? 20 : 12 + i % 3, 12);
  for (int i = 0; i < 4; ++i) {
    gLoc[loc_slot::kFlag + 300 + i].X = static_cast<std::int16_t>(12 + i % 3);
  }
  gUnit[305].InPlay = 0;    // not counted
  Put(u++, 1, 0, 0, 0, 9);  // the map's edge: never restacked
  Put(u++, 1, 0, 0, 9, 0);
  Put(u++, 0, 0, 0, 30, 30);  // carried: its flag leaves the map
  gUnit[u - 1].CarriedBy = 0;
  for (int i = 0; i < u; ++i) {
    gLoc[i].StackPlace = 77;
    gLoc[i].StackCount = 99;
  }
  // What restacking each hex, move by move, gives.
  const std::vector<LocRec> before(gLoc, gLoc + kMaxLocs);
  const std::vector<UnitRec> units(gUnit, gUnit + kMaxUnits);
  for (int i = 0; i < u; ++i) {
    const LocRec& flag = gLoc[loc_slot::kFlag + i];
    RestackHex(flag.X, flag.Y);
    const bool stays = units[i].CarriedBy == -1 && units[i].InPlay != 0;
    if (stays) RestackHex(gLoc[i].X, gLoc[i].Y);
  }
  std::vector<std::pair<int, int>> expected;
  for (int i = 0; i < u; ++i) expected.emplace_back(gLoc[i].StackPlace, gLoc[i].StackCount);
  std::copy(before.begin(), before.end(), gLoc);
  RefreshUnitFlagMarkers();
  for (int i = 0; i < u; ++i) {
    EXPECT_EQ(gLoc[i].StackPlace, expected[static_cast<std::size_t>(i)].first) << i;
    EXPECT_EQ(gLoc[i].StackCount, expected[static_cast<std::size_t>(i)].second) << i;
  }
  EXPECT_EQ(+gLoc[299].StackPlace, 299 % 256);
  EXPECT_EQ(+gLoc[299].StackCount, 255);
  EXPECT_EQ(+gLoc[308].StackCount, 1);  // 305 beside it is out of play
  EXPECT_EQ(+gLoc[u - 3].StackPlace, 77);
  EXPECT_EQ(+gLoc[u - 2].StackPlace, 77);
}

TEST_F(MapServicesTest, MissionMarkersShowTheFirersSprite) {
  struct Case {
    int target, unit_class, sprite;
  } cases[] = {{1001, 61, 1816}, {1006, 47, 1816}, {1001, 50, 1817},
               {1001, 6, 1800},  {1002, 61, 1803}, {1002, 6, 1803}};
  int u = 0;
  for (const Case& c : cases) {
    PlaceUnit(u, 0, c.unit_class, 3, 3);
    gUnit[u].Target = static_cast<std::int16_t>(c.target);
    gUnit[u].TargetX = static_cast<std::uint8_t>(10 + u);
    gUnit[u].TargetY = 12;
    ++u;
  }
  PlaceUnit(u, 1, 6, 3, 3);  // not the active side
  gUnit[u].Target = 1001;
  gPri[0][3][0] = 1;  // a priority hex in use
  ShowMissionMarkers();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(+gLoc[loc_slot::kMissionTarget + i].Sprite, cases[i].sprite) << i;
    EXPECT_EQ(+gLoc[loc_slot::kMissionTarget + i].X, 10 + i);
  }
  EXPECT_EQ(+gLoc[loc_slot::kMissionTarget + u].X, -1);
  // The markers mark the priority hexes shown (byte 1) and leave their in-use byte alone.
  EXPECT_EQ(gPri[0][9][1], 1);
  EXPECT_EQ(gPri[0][9][0], 0);
  HideMissionMarkers();
  EXPECT_EQ(+gLoc[loc_slot::kMissionTarget].X, -1);
  EXPECT_EQ(gPri[0][0][1], 0);
  EXPECT_EQ(gPri[0][3][0], 1);
}

TEST_F(MapServicesTest, EntrenchmentDigsInEligibleUnits) {
  gScenario.CurrentTurn = 0;
  gScenario.SideMission[0] = 0;  // Assault
  PlaceUnit(0, 0, kInfantry, 5, 5);
  PlaceUnit(1, 0, kTank, 6, 6);
  PlaceUnit(2, 0, kGun, 7, 7);
  PlaceUnit(3, 0, kInfantry, 8, 8);
  gBlock[8][8].HexFlags = hex_flag::kStoneBuilding;
  gUnit[3].DugIn = 1;
  PlaceUnit(4, 0, kInfantry, 9, 9);
  gUnit[4].HexesMovedLastTurn = 2;
  PlaceUnit(5, 0, kInfantry, -1, -1);
  gUnit[5].DugIn = 1;
  EntrenchSideUnits(0);
  EXPECT_EQ(+gUnit[0].DugIn, 1);
  EXPECT_NE(+gBlock[5][5].HexFlags & 0x4000, 0u);
  EXPECT_GE(+gLoc[loc_slot::kDugIn].Sprite, 1464);
  EXPECT_LE(+gLoc[loc_slot::kDugIn].Sprite, 1466);
  EXPECT_EQ(+gUnit[1].DugIn, 0);  // an Assault side never digs in armour
  EXPECT_EQ(+gUnit[2].DugIn, 1);
  EXPECT_NE(+gBlock[7][7].HexFlags & 0x8000, 0u);
  EXPECT_EQ(+gUnit[3].DugIn, 0);  // in a building
  EXPECT_EQ(+gUnit[4].DugIn, 0);  // moved last turn
  EXPECT_EQ(+gUnit[5].DugIn, 0);  // no hex on the map

  // A later pass clears the marks under the side's markers and sets them again.
  gLoc[0].X = 12;
  gScenario.SideMission[0] = 3;
  EntrenchSideUnits(0);
  EXPECT_EQ(+gBlock[5][5].HexFlags & 0x4000, 0u);
  EXPECT_NE(+gBlock[12][5].HexFlags & 0x4000, 0u);
  EXPECT_EQ(+gUnit[1].DugIn, 1);  // a Defend side digs in armour too

  // Advance, Delay and any call after turn 0 change nothing.
  gUnit[1].DugIn = 0;
  gScenario.SideMission[0] = 1;
  EntrenchSideUnits(0);
  gScenario.SideMission[0] = 3;
  gScenario.CurrentTurn = 1;
  EntrenchSideUnits(0);
  EXPECT_EQ(+gUnit[1].DugIn, 0);
  EntrenchSideUnits(7);
}

}  // namespace

namespace {

TEST_F(MapServicesTest, UndoPutsTheRememberedUnitBack) {
  Put(0, 0, 0, 0, 5, 5);
  gUnit[0].MovePointsUsed = 2;
  gUnit[0].Facing = 60;
  gLoc[0].Heading = 1;
  RememberUnitForUndo(0);
  EXPECT_EQ(+gUndoMove.Unit, 0);
  gLoc[0].X = 9;
  gUnit[0].MovePointsUsed = 8;
  gUnit[0].Status = kStatusPinned;
  gUnit[0].Facing = 180;
  gLoc[0].Heading = 3;
  UndoLastMove();
  EXPECT_EQ(+gLoc[0].X, 5);
  EXPECT_EQ(+gUnit[0].MovePointsUsed, 2);
  EXPECT_EQ(+gUnit[0].Status, kStatusReady);
  EXPECT_EQ(+gUnit[0].Facing, 60);
  EXPECT_EQ(+gLoc[0].Heading, 1);
  EXPECT_EQ(+gMapCursorX, 5);
  EXPECT_EQ(+gBlock[1][1].Shade, 1);  // the reach shown again
  // Nothing remembered, or a unit out of range: nothing happens.
  gUndoMove.Unit = -1;
  gLoc[0].X = 9;
  UndoLastMove();
  RememberUnitForUndo(4000);
  EXPECT_EQ(+gLoc[0].X, 9);
  EXPECT_EQ(+gUndoMove.Unit, -1);
}

TEST_F(MapServicesTest, VictoryMarkersShowOwnersFlagsAndHideWhenOff) {
  gScenario.SideNation[0] = gScenario.SideNation[1] = 4;
  gScenario.ObjectiveX[0] = 3;
  gScenario.ObjectiveY[0] = 4;
  gScenario.ObjectiveOwner[0] = 1;
  gScenario.ObjectiveX[1] = 6;
  gScenario.ObjectiveY[1] = 6;
  gScenario.ObjectiveOwner[1] = 2;
  gPref[1] = 0;
  UpdateVictoryHexMarkers(false, true);
  EXPECT_EQ(gPref[1], 1);
  EXPECT_EQ(+gLoc[loc_slot::kObjective].Sprite, 9500 + 1003);  // same nations: nation 100
  EXPECT_EQ(+gLoc[loc_slot::kObjective].X, 3);
  EXPECT_EQ(+gLoc[loc_slot::kObjective + 1].Sprite, 9524);
  EXPECT_EQ(+gLoc[loc_slot::kObjective + 1].Heading, 1);
  UpdateVictoryHexMarkers(false, true);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(+gLoc[loc_slot::kObjective + i].X, -1) << i;
}

TEST_F(MapServicesTest, RosterListsHoldTheSidesFormationsAndUnits) {
  for (int f : {0, 2, 5}) {
    gForm[f].FormationInUse = 1;
    gForm[f].FormationSide = f == 5 ? 1 : 0;
    gForm[f].CommandLevel = 3;
    gForm[f].HigherHq = 7;
    std::memset(gForm[f].Name, 'A' + f, sizeof gForm[f].Name);  // no terminating zero
  }
  Put(0, 0, 2, 0);
  Put(1, 0, 2, 1);
  Put(2, 1, 5, 0);
  gUnit[1].InPlay = 0;  // counted in play or not
  BuildRosterLists(0);
  EXPECT_EQ(gRosterLists.FormationCount, 2);
  EXPECT_EQ(gRosterLists.UnitEntryCount, 2);
  EXPECT_EQ(gRosterLists.Formations[2].MemberCount, 2);
  EXPECT_EQ(gRosterLists.Formations[2].CommandLevel, 3);
  EXPECT_EQ(std::string(gRosterLists.Formations[2].Name), std::string(15, 'C'));
  EXPECT_EQ(std::string(gRosterLists.Formations[5].Name), "Unused");
  EXPECT_EQ(gRosterLists.Formations[5].CommandLevel, -1);
  EXPECT_EQ(gRosterLists.Units[1].Unit, 1);
  EXPECT_EQ(gRosterLists.Units[2].Unit, -1);
}

}  // namespace
