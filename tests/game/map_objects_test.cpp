/*
 * Checks the play-area test and the calls that move, remove and restack map objects, working
 * straight on the global tables. The fixture takes all objects off the map and puts units 0 to 5
 * in play, so a test sees just the stacks it builds. Results are read back from gLoc and from the
 * events the fakes collect. Those events pile up until fakes::Reset, so a count covers all moves
 * since the last reset.
 */
#include "game/data/map_objects.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/turn_recorder.hpp"
#include "tests/game/fakes.hpp"

namespace {

TEST(PlayArea, BorderAndBeyondAreOutside) {
  ResetGameGlobals();
  gMaxX = 40;
  gMaxY = 30;
  struct Case {
    int x, y;
    bool outside;
  };
  // On a 40 by 30 map the inside runs from 1 to 38 across and 1 to 28 down; column 39 and row 29
  // are already border.
  const Case cases[] = {
      {1, 1, false},  {38, 28, false}, {0, 5, true},   {5, 0, true},   {-1, -1, true},
      {-1, 5, true},  {5, -3, true},   {39, 5, true},  {5, 29, true},  {40, 5, true},
      {38, 29, true}, {39, 28, true},  {1, 28, false}, {38, 1, false}, {200, 200, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsOutsidePlayArea(c.x, c.y), c.outside) << c.x << "," << c.y;
  }
}

class MapObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    fakes::Reset();
    gMaxX = 40;
    gMaxY = 40;
    std::memset(static_cast<void*>(gLoc), 0xFF, sizeof gLoc);  // all objects off the map
    gUnitCount = 6;
    for (int u = 0; u < 6; ++u) gUnit[u].InPlay = 1;
  }
};

TEST_F(MapObjects, MovingAUnitOntoTwoOthersStacksThreeInUnitOrder) {
  MoveMapObject(4, 10, 10);
  MoveMapObject(1, 10, 10);
  MoveMapObject(2, 10, 10);
  for (auto [unit, place] : {std::pair{1, 0}, {2, 1}, {4, 2}}) {
    EXPECT_EQ(gLoc[unit].StackPlace, place) << unit;
    EXPECT_EQ(gLoc[unit].StackCount, 3) << unit;
  }
}

TEST_F(MapObjects, LeavingAHexRestacksTheUnitsLeftBehind) {
  MoveMapObject(1, 10, 10);
  MoveMapObject(2, 10, 10);
  MoveMapObject(3, 10, 10);
  // Both hexes must be restacked: units 2 and 3 drop from places 1 and 2 to 0 and 1, and unit 1
  // starts a new stack.
  MoveMapObject(1, 11, 10);
  EXPECT_EQ(gLoc[2].StackPlace, 0);
  EXPECT_EQ(gLoc[3].StackPlace, 1);
  EXPECT_EQ(gLoc[2].StackCount, 2);
  EXPECT_EQ(gLoc[1].StackPlace, 0);
  EXPECT_EQ(gLoc[1].StackCount, 1);
  RemoveMapObject(2);
  EXPECT_EQ(+gLoc[2].X, -1);
  EXPECT_EQ(gLoc[3].StackPlace, 0);
  EXPECT_EQ(gLoc[3].StackCount, 1);
}

TEST_F(MapObjects, UnitsNotInPlayOrBeyondTheCountAreNotStacked) {
  gUnit[2].InPlay = 0;
  gLoc[7].X = 10;  // unit 7 is beyond gUnitCount
  gLoc[7].Y = 10;
  gUnit[7].InPlay = 1;
  MoveMapObject(2, 10, 10);
  MoveMapObject(1, 10, 10);
  EXPECT_EQ(gLoc[1].StackCount, 1);
  EXPECT_EQ(gLoc[1].StackPlace, 0);
}

TEST_F(MapObjects, AUnitTakesItsFlagMarkerAlongWhileRoutedOrBetter) {
  gUnit[3].UnitClass = 53;  // a helicopter: its altitude follows the hex while it can fly
  gUnit[3].AltitudeMode = 1;
  gBlock[12][14].GroundHeight = 20;
  gBlock[12][14].ObstacleHeight = 25;
  gBlock[13][14].GroundHeight = 40;
  gLoc[3].Hidden = 1;
  gLoc[3].Owner = 1;
  gUnit[3].Status = kStatusRouted;
  MoveMapObject(3, 12, 14);
  // The flag of unit n is object kFlag + n, so one move records two events, the unit first.
  const LocRec& flag = gLoc[loc_slot::kFlag + 3];
  EXPECT_EQ(+flag.X, 12);
  EXPECT_EQ(+flag.Y, 14);
  EXPECT_EQ(flag.Hidden, 1);
  EXPECT_EQ(+flag.Owner, 1);
  ASSERT_EQ(fakes::Get().events.size(), 2u);
  EXPECT_EQ(fakes::Get().events[0].type, kRecEventMapObject);
  EXPECT_EQ(fakes::Get().events[0].value, 3);
  EXPECT_EQ(fakes::Get().events[1].value, loc_slot::kFlag + 3);
  EXPECT_EQ(+gLoc[3].Altitude, 25 + 9);

  fakes::Reset();
  gUnit[3].Status = kStatusAbandoned;
  // This hex has other heights than 12,14, so an altitude still at 34 shows that no update took
  // place.
  MoveMapObject(3, 13, 14);
  EXPECT_EQ(+gLoc[loc_slot::kFlag + 3].X, 12);  // stays where the unit broke
  EXPECT_EQ(fakes::Get().events.size(), 1u);
  EXPECT_EQ(+gLoc[3].Altitude, 25 + 9);  // not updated for a broken unit
}

TEST_F(MapObjects, OtherObjectsMoveAloneAndBadNumbersAreIgnored) {
  MoveMapObject(6500, 5, 5);
  EXPECT_EQ(+gLoc[6500].X, 5);
  EXPECT_EQ(fakes::Get().events.size(), 1u);
  MoveMapObject(32000, 5, 5);
  MoveMapObject(-1, 5, 5);
  EXPECT_EQ(fakes::Get().events.size(), 1u);
}

TEST_F(MapObjects, RestackIgnoresHexesOutsideThePlayArea) {
  gLoc[1].X = 0;
  gLoc[1].Y = 5;
  // A restack of one unit could not give 9, so its survival shows the hex was skipped.
  gLoc[1].StackCount = 9;
  RestackHex(0, 5);
  EXPECT_EQ(gLoc[1].StackCount, 9);
}

}  // namespace
