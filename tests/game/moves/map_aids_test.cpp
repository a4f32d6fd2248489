// The map aids of the orders screens: the reach display, the front arc, the wire casualty roll
// and the bridge removal of the map set-up.
#include <gtest/gtest.h>

#include <string>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/hex_moves.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/undo_move.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/shell/battle_messages.hpp"
#include "tests/game/moves/moves_fixture.hpp"

namespace {

namespace hf = hex_flag;
constexpr int kInfantry = 1;
constexpr int kMediumTank = 13;

class MapAidsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    moves_test::ResetMap(20, 20);
    gPref[pref::kMoveRadius] = 1;
    gPref[pref::kMines] = 1;
    ResetBattleMessageLog();
  }
  static int ClearHexes() {
    int n = 0;
    for (int x = 0; x < kMapWidthMax; ++x) {
      for (int y = 0; y < kMapHeightMax; ++y) n += gBlock[x][y].Shade == 0;
    }
    return n;
  }
};

// Clear ground costs a man on foot 2 a hex: 10 points reach 5 hexes out and no farther, and each
// reached hex keeps the best movement left that the walk found.
TEST_F(MapAidsTest, ReachFollowsTheCostOfTheGround) {
  UnitRec& u = moves_test::PlaceUnit(0, 0, kInfantry, 0, 10, 10);
  u.Speed = 10;
  ShadeMoveRadius(0);
  for (int x = 1; x <= gMaxX - 2; ++x) {
    for (int y = 1; y <= gMaxY - 2; ++y) {
      if (x == 10 && y == 10) continue;
      const int d = HexDistance(10, 10, x, y);
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      if (d <= 5) {
        EXPECT_EQ(gBlock[x][y].Shade, 0);
        EXPECT_EQ(gReachGrid[x][y], 10 - 2 * d);
      } else {
        EXPECT_EQ(gBlock[x][y].Shade, 1);
        EXPECT_EQ(gReachGrid[x][y], -1);
      }
    }
  }
  EXPECT_EQ(gReachProbe.Active, 0);
}

TEST_F(MapAidsTest, AnUnmovedUnitMayAlwaysEnterOneNeighbour) {
  UnitRec& u = moves_test::PlaceUnit(0, 0, kInfantry, 0, 10, 10);
  u.Speed = 1;  // less than the 2 of any neighbour
  ShadeMoveRadius(0);
  EXPECT_EQ(ClearHexes(), 6);
  EXPECT_EQ(gReachGrid[11][10], 0);
  // Once it has moved, the same allowance reaches nothing.
  u.Speed = 2;
  u.MovePointsUsed = 1;
  ShadeMoveRadius(0);
  EXPECT_EQ(ClearHexes(), 0);
}

TEST_F(MapAidsTest, NoReachForUnitsThatCannotMove) {
  struct Case {
    const char* name;
    int status;
    int used;
    int pref;
    int clear;  // -1: every hex clear (the display is off)
  };
  const Case cases[] = {
      {"retreating", kStatusRetreating, 0, 1, 0},
      {"pinned men on foot", kStatusPinned, 0, 1, 0},
      {"allowance spent", kStatusReady, 10, 1, 0},
      {"display off", kStatusReady, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitRec& u = moves_test::PlaceUnit(0, 0, kInfantry, 0, 10, 10);
    u.Status = static_cast<std::uint8_t>(c.status);
    u.MovePointsUsed = static_cast<std::uint8_t>(c.used);
    gPref[pref::kMoveRadius] = static_cast<std::int16_t>(c.pref);
    ShadeMoveRadius(0);
    EXPECT_EQ(ClearHexes(), c.clear < 0 ? kMapWidthMax * kMapHeightMax : c.clear);
  }
}

TEST_F(MapAidsTest, ReachStopsAtImpassableHexes) {
  UnitRec& u = moves_test::PlaceUnit(0, 0, kInfantry, 1, 10, 10);  // wheeled
  u.Speed = 30;
  // A wall of deep water across the map two columns east of the unit.
  for (int y = 0; y < gMaxY; ++y) {
    gBlock[12][y].HexFlags = hf::kWater;
    gBlock[12][y].GroundHeight = -2;
  }
  ShadeMoveRadius(0);
  for (int x = 12; x < gMaxX; ++x) {
    for (int y = 0; y < gMaxY; ++y) EXPECT_EQ(gBlock[x][y].Shade, 1) << x << "," << y;
  }
  EXPECT_EQ(gBlock[11][10].Shade, 0);
}

TEST_F(MapAidsTest, FrontArcWrapsRoundNorth) {
  moves_test::PlaceUnit(0, 0, kInfantry, 0, 10, 10);
  const int bearing = BearingDegrees(10, 10, 10, 4);
  struct Case {
    int facing;
    bool in_arc;
  };
  for (const Case c :
       {Case{bearing, true}, Case{(bearing + 40) % 360, true}, Case{(bearing + 320) % 360, true},
        Case{(bearing + 90) % 360, false}, Case{(bearing + 180) % 360, false}}) {
    gUnit[0].Facing = static_cast<std::int16_t>(c.facing);
    EXPECT_EQ(IsHexInFrontArc(0, 10, 4), c.in_arc) << "facing " << c.facing;
  }
}

TEST_F(MapAidsTest, WireCostsMenOnFootAndSpendsTheUndo) {
  UnitRec& u = moves_test::PlaceUnit(0, 0, kInfantry, 0, 10, 10);
  u.Men = 5;
  u.Experience = 0;
  gUndoMove.Unit = 0;
  SeedRandom(7);
  ApplyWireCrossing(200, 0);  // a chance no roll can miss
  EXPECT_EQ(gUndoMove.Unit, -1);
  const int men = u.Men;
  const int damage = u.Damage;
  EXPECT_LT(men, 5);
  EXPECT_EQ(damage, 5 - men);
  EXPECT_EQ(u.LossCount, 5 - men);
  EXPECT_GT(u.Suppression, 0);
  ASSERT_FALSE(BattleMessageLog().empty());
  EXPECT_NE(BattleMessageLog().back().find("CROSSING WIRE"), std::string::npos);
}

TEST_F(MapAidsTest, WireSparesVehiclesAndGamesWithoutMines) {
  UnitRec& tank = moves_test::PlaceUnit(0, 0, kMediumTank, 3, 10, 10);
  UnitRec& men = moves_test::PlaceUnit(1, 0, kInfantry, 0, 11, 10);
  ApplyWireCrossing(200, 0);
  gPref[pref::kMines] = 0;
  ApplyWireCrossing(200, 1);
  ApplyWireCrossing(200, 999);  // not a unit in the table
  ApplyWireCrossing(200, -1);
  const int tank_damage = tank.Damage;
  const int men_damage = men.Damage;
  EXPECT_EQ(tank_damage, 0);
  EXPECT_EQ(men_damage, 0);
  EXPECT_EQ(men.Suppression, 0);
  EXPECT_TRUE(BattleMessageLog().empty());
}

TEST_F(MapAidsTest, BridgesComeOffWaterAndIceOnly) {
  gBlock[5][5].HexFlags = hf::kWater | hf::kStoneBridge | hf::kPavedRoad;
  gRoad[5][5] = 12;
  gPaved[5][5] = 3;
  gBlock[6][6].HexFlags = hf::kWoodenBridge;
  gTerId[6][6] = kThickIceTerrainId;
  gRoad[6][6] = 4;
  gBlock[7][7].HexFlags = hf::kWoodenBridge | hf::kSecondaryRoad;  // a bridge over dry ground
  gRoad[7][7] = 8;
  RemoveBridges();
  auto flags = [](int x, int y) { return static_cast<std::uint32_t>(gBlock[x][y].HexFlags); };
  EXPECT_EQ(flags(5, 5), hf::kWater);
  EXPECT_EQ(gRoad[5][5], -1);
  EXPECT_EQ(gPaved[5][5], -1);
  EXPECT_EQ(flags(6, 6), 0u);
  EXPECT_EQ(gRoad[6][6], -1);
  EXPECT_EQ(flags(7, 7), hf::kWoodenBridge | hf::kSecondaryRoad);
  EXPECT_EQ(gRoad[7][7], 8);
}

}  // namespace
