// The price of entering a hex, by terrain, mover and obstacle.
#include "game/rules/hex_movement_cost.hpp"

#include <gtest/gtest.h>

#include <random>

#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/hex_moves.hpp"
#include "tests/game/moves/moves_fixture.hpp"

namespace {

namespace hf = hex_flag;
// Hex (6, 6) lies well inside the 20 by 20 map, so neither it nor the unit's hex to the west
// touches the border, where every price is impassable.
constexpr int kX = 6;
constexpr int kY = 6;
constexpr int kNo = kImpassableCost;

// Movement classes.
constexpr int kFoot = 0;
constexpr int kWheeled = 1;
constexpr int kAllTerrain = 2;
constexpr int kTracked = 3;
constexpr int kLanding = 4;
constexpr int kBoat = 5;
constexpr int kAmphibious = 6;
constexpr int kOverSnow = 8;

constexpr int kRifles = 10;  // a plain class: not air, commando, engineer or barred from wire

// One row of the price table. The setup hook runs after the unit is placed and the flags are
// written, so it can change the unit, the heights or the scenario for that row; without a hook the
// row is priced on the freshly reset map.
struct CostCase {
  const char* name;
  int unit_class;
  int move_class;
  std::uint32_t flags;
  int expected;
  void (*setup)(UnitRec& u) = nullptr;
};

// Season 2 with month 1 is the state in which streams freeze and open ground costs 1 more.
void Winter(UnitRec&) {
  gScenario.TerrainSeason = 2;
  gScenario.BattleMonth = 1;
}
// Still season 2, but by month 3 the stream has thawed: the wheeled price is 28 here against 4 in
// January.
void March(UnitRec&) {
  gScenario.TerrainSeason = 2;
  gScenario.BattleMonth = 3;
}
// Height -1 is the shallow case: it halves a stream's price and lets foot units wade through water
// for 9.
void Ford(UnitRec&) {
  gBlock[kX][kY].GroundHeight = -1;
}
// One step lower than a ford, at height -2, water stops a foot unit altogether.
void DeepWater(UnitRec&) {
  gBlock[kX][kY].GroundHeight = -2;
}
void Wire(UnitRec&) {
  gWire[kX][kY] = 1;
}

class HexMoveCostTest : public ::testing::Test {
 protected:
  // The table tests also call this by hand before each row, since the framework runs it only once
  // per test and a row must not inherit wire, season or heights from the one before.
  void SetUp() override { moves_test::ResetMap(20, 20); }

  // The unit stands west of the hex priced.
  UnitRec& Mover(int unit_class, int move_class) {
    // It is always unit 0 of side 0, which is the unit number passed to the pricing calls. The
    // reference lets a test set weight, swim speed or other fields after placing it.
    return moves_test::PlaceUnit(0, 0, unit_class, move_class, kX - 1, kY);
  }
};

TEST_F(HexMoveCostTest, TerrainRowsAndTheirModifiers) {
  // Most prices are a ground price plus adders. Trees cost a wheeled vehicle 3 + 8 = 11 but foot
  // only 2 + 1 = 3, and winter adds 1, so a road of 1 becomes 2. Other features replace the ground
  // price instead: a road brings wheels down from 3 to 1, though a stone building on the same hex
  // keeps it at 18. Slopes charge 1 only when the hex entered is higher than the unit's own.
  const CostCase cases[] = {
      // The table's clear row for every movement class.
      {"clear foot", kRifles, kFoot, 0, 2},
      {"clear wheeled", kRifles, kWheeled, 0, 3},
      {"clear all-terrain", kRifles, kAllTerrain, 0, 2},
      {"clear tracked", kRifles, kTracked, 0, 2},
      {"clear landing craft", kRifles, kLanding, 0, kNo},
      {"clear boat", kRifles, kBoat, 0, kNo},
      {"clear amphibious", kRifles, kAmphibious, 0, 2},
      {"clear over-snow counts as tracked", kRifles, kOverSnow, 0, 2},
      {"field wheeled", kRifles, kWheeled, hf::kField, 4},
      {"rough tracked", kRifles, kTracked, hf::kRough, 5},
      {"stone building wheeled", kRifles, kWheeled, hf::kStoneBuilding, 18},
      {"wooden building tracked", kRifles, kTracked, hf::kWoodenBuilding, 10},
      {"swamp wheeled", kRifles, kWheeled, hf::kSwamp, 12},
      {"volcanic sand all-terrain", kRifles, kAllTerrain, hf::kVolcanicSand, 21},
      {"thick ice foot", kRifles, kFoot, 0, 3, [](UnitRec&) { gTerId[kX][kY] = 431; }},
      // Roads, bridges and the paved area.
      {"secondary road wheeled", kRifles, kWheeled, hf::kSecondaryRoad, 1},
      {"paved road foot", kRifles, kFoot, hf::kPavedRoad, 1},
      {"tramlines tracked", kRifles, kTracked, hf::kTramlines, 1},
      {"wooden bridge boat", kRifles, kBoat, hf::kWoodenBridge, 2},
      {"stone bridge landing craft", kRifles, kLanding, hf::kStoneBridge, kNo},
      {"paved area amphibious", kRifles, kAmphibious, hf::kCity, 1},
      {"road through a stone building", kRifles, kWheeled, hf::kPavedRoad | hf::kStoneBuilding,
       18},
      {"road with a hole", kRifles, kFoot, hf::kSecondaryRoad | hf::kCrater, 2},
      {"road and railway, vehicle", kRifles, kTracked, hf::kSecondaryRoad | hf::kRailway, 3},
      {"road and railway, foot", kRifles, kFoot, hf::kSecondaryRoad | hf::kRailway, 2},
      {"railway alone prices the ground", kRifles, kFoot, hf::kRailway, 2},
      {"road in winter", kRifles, kWheeled, hf::kSecondaryRoad, 2, Winter},
      {"road in winter on skis", 162, kFoot, hf::kSecondaryRoad, 1, Winter},
      {"road uphill", kRifles, kFoot, hf::kSecondaryRoad | hf::kSlope, 2,
       [](UnitRec&) { gBlock[kX][kY].GroundHeight = 3; }},
      {"road downhill", kRifles, kFoot, hf::kSecondaryRoad | hf::kSlope, 1,
       [](UnitRec&) { gBlock[kX - 1][kY].GroundHeight = 3; }},
      // Streams: frozen in the first months of winter, halved at a ford.
      {"stream tracked", kRifles, kTracked, hf::kFord, 18},
      {"ford tracked", kRifles, kTracked, hf::kFord, 9, Ford},
      {"ford foot", kRifles, kFoot, hf::kFord, 3, Ford},
      {"ford boat at least 2", kRifles, kBoat, hf::kFord, 2, Ford},
      {"frozen stream in January", kRifles, kWheeled, hf::kFord, 3 + 1, Winter},  // winter adds 1
      {"frozen deep stream", kRifles, kWheeled, hf::kFord, 4,
       [](UnitRec& u) {
         // Freezing ignores depth: at height -2 the price is 3 for the ground plus 1 for winter,
         // the same 4 as for an ordinary stream.
         Winter(u);
         DeepWater(u);
       }},
      {"stream in March", kRifles, kWheeled, hf::kFord, 28, March},
      {"ford in March", kRifles, kWheeled, hf::kFord, 14,
       [](UnitRec& u) {
         // The thawed stream costs wheels 28, and the ford halves it to 14.
         March(u);
         Ford(u);
       }},
      {"jungle stream never freezes", kRifles, kWheeled, hf::kFord, 28,
       [](UnitRec& u) {
         // Theme 3 overrides the freeze, so the row expects the full 28, with no extra 1 for
         // winter.
         Winter(u);
         gScenario.TerrainTheme = 3;
       }},
      // Hedgerows, mud and trenches.
      {"hedgerow foot", kRifles, kFoot, hf::kHedgerow, 5},
      {"hedgerow wheeled", kRifles, kWheeled, hf::kHedgerow, 23},
      {"hedgerow all-terrain", kRifles, kAllTerrain, hf::kHedgerow, 17},
      {"hedgerow tracked", kRifles, kTracked, hf::kHedgerow, 11},
      {"hedgerow motorcycle", 49, kFoot, hf::kHedgerow, 15},
      {"mud foot", kRifles, kFoot, hf::kMud, 10},
      {"mud wheeled", kRifles, kWheeled, hf::kMud, 30},
      {"mud all-terrain", kRifles, kAllTerrain, hf::kMud, 21},
      {"mud tracked", kRifles, kTracked, hf::kMud, 14},
      {"mud over-snow", kRifles, kOverSnow, hf::kMud, 18},
      {"trench foot", kRifles, kFoot, hf::kTrench, 4},
      {"trench tracked", kRifles, kTracked, hf::kTrench, 18},
      // Adders.
      {"trees foot", kRifles, kFoot, hf::kTrees, 3},
      {"trees tracked vehicle", kRifles, kTracked, hf::kTrees, 6},
      {"trees wheeled vehicle", kRifles, kWheeled, hf::kTrees, 11},
      {"soft sand foot", kRifles, kFoot, hf::kSoftSand, 3},
      {"soft sand wheeled", kRifles, kWheeled, hf::kSoftSand, 7},
      {"soft sand tracked", kRifles, kTracked, hf::kSoftSand, 5},
      {"soft sand bicycle", 172, kFoot, hf::kSoftSand, 4},
      {"snowdrifts foot", kRifles, kFoot, hf::kSnowdrifts, 3},
      {"snowdrifts tracked", kRifles, kTracked, hf::kSnowdrifts, 5},
      {"snowdrifts on skis", 162, kTracked, hf::kSnowdrifts, 3},
      {"winter ground", kRifles, kFoot, 0, 3, Winter},
      {"winter grass", kRifles, kFoot, hf::kGrass, 2, Winter},
      {"winter on skis", 165, kFoot, 0, 2, Winter},
      {"hole", kRifles, kFoot, hf::kCrater, 3},
      {"slope uphill", kRifles, kFoot, hf::kSlope, 3,
       [](UnitRec&) { gBlock[kX][kY].GroundHeight = 2; }},
      {"slope level", kRifles, kFoot, hf::kSlope, 2},
      // Impassable hexes.
      {"impassable foot", kRifles, kFoot, hf::kImpassable, 6},
      {"impassable commando", 84, kFoot, hf::kImpassable, 4},
      {"impassable vehicle", kRifles, kTracked, hf::kImpassable, kNo},
      {"impassable cavalry", 3, kFoot, hf::kImpassable, kNo},
      {"impassable bicycle", 172, kFoot, hf::kImpassable, 20},
      {"impassable railway, no stacking part", kRifles, kTracked,
       hf::kImpassable | hf::kRailway, 3, [](UnitRec&) { gOccupancy[kX][kY] = 3; }},
      // Water.
      {"shallow water foot", kRifles, kFoot, hf::kWater, 9, Ford},
      {"deep water foot", kRifles, kFoot, hf::kWater, kNo, DeepWater},
      {"water by terrain id", kRifles, kFoot, 0, kNo,
       [](UnitRec& u) {
         DeepWater(u);
         gTerId[kX][kY] = 40;
       }},
      {"deep water with a boat, planning", kRifles, kFoot, hf::kWater, 2,
       [](UnitRec& u) {
         DeepWater(u);
         u.CarriedBoat = 1;
       }},
      {"swimmer afloat", kRifles, kAmphibious, hf::kWater, 1,
       [](UnitRec& u) {
         // Swimming is priced at 1 while the points used are below the swim speed; 3 of 4 leaves
         // one to spend. With 4 of 4 used, the next row pays 9 for the same hex.
         DeepWater(u);
         u.SwimSpeed = 4;
         u.MovePointsUsed = 3;
       }},
      {"swimmer out of swimming points", kRifles, kAmphibious, hf::kWater, 9,
       [](UnitRec& u) {
         DeepWater(u);
         u.SwimSpeed = 4;
         u.MovePointsUsed = 4;
       }},
      {"boat under a bridge", kRifles, kBoat, hf::kWater | hf::kWoodenBridge | hf::kCrater, 8,
       [](UnitRec& u) { u.SwimSpeed = 4; }},
      {"boat on land while planning", kRifles, kBoat, 0, 5,
       [](UnitRec& u) {
         // A boat without land speed still gets a finite price on dry ground here, one above its
         // swim speed: 4 + 1 = 5.
         u.SwimSpeed = 4;
         u.Speed = 0;
       }},
      {"rice paddy foot", kRifles, kFoot, hf::kField, 5, [](UnitRec&) { gTerId[kX][kY] = 235; }},
      {"rice paddy swimmer", kRifles, kAmphibious, hf::kField, 2,
       [](UnitRec& u) {
         // This terrain id turns a field into a paddy. Foot pays 5 for it, while a unit with swim
         // speed pays 2.
         gTerId[kX][kY] = 235;
         u.SwimSpeed = 3;
       }},
      // The hovercraft.
      {"hovercraft clear", 239, kAmphibious, 0, 2},
      {"hovercraft trees", 239, kAmphibious, hf::kTrees, kNo},
      {"hovercraft building", 239, kAmphibious, hf::kStoneBuilding, kNo},
      {"hovercraft road", 239, kAmphibious, hf::kPavedRoad, 1},
      {"hovercraft hedgerow", 239, kAmphibious, hf::kHedgerow, kNo},
      {"hovercraft water", 239, kAmphibious, hf::kWater, 1, DeepWater},
      {"hovercraft on wire", 239, kAmphibious, 0, kNo, Wire},
      // Air classes fly over everything.
      {"helicopter over deep water", 53, 7, hf::kWater, 1, DeepWater},
  };
  for (const CostCase& c : cases) {
    SetUp();
    UnitRec& u = Mover(c.unit_class, c.move_class);
    gBlock[kX][kY].HexFlags = c.flags;
    // The hook must come after the flags and the unit are in place, because it refines both.
    if (c.setup != nullptr) c.setup(u);
    EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), c.expected) << c.name;
  }
}

TEST_F(HexMoveCostTest, WireDragonsTeethAndMines) {
  struct ObstacleCase {
    const char* name;
    int unit_class;
    int move_class;
    int weight;
    int expected;
  };
  // Each price is the clear ground plus a wire surcharge: foot 2 + 12, commandos 2 + 4, wheels 3 +
  // 60. Heavier vehicles pay less. All-terrain drops from 40 to 30 between weights 14 and 15;
  // tracks go from 25 to 15 at 15 and to 10 at 25. A halftrack of 30 still pays the middle 15, and
  // an amphibious vehicle pays nothing extra.
  const ObstacleCase wire[] = {
      {"foot", kRifles, kFoot, 0, 14},
      {"commando", 147, kFoot, 0, 6},
      {"wheeled", kRifles, kWheeled, 10, 63},
      {"light all-terrain", kRifles, kAllTerrain, 14, 42},
      {"heavy all-terrain", kRifles, kAllTerrain, 15, 32},
      {"light tracked", kRifles, kTracked, 14, 27},
      {"medium tracked", kRifles, kTracked, 24, 17},
      {"heavy tracked", kRifles, kTracked, 25, 12},
      {"heavy halftrack", 24, kTracked, 30, 17},
      {"amphibious", kRifles, kAmphibious, 30, 2},
      {"cavalry", 3, kFoot, 0, kNo},
      {"motorcycle", 49, kWheeled, 0, kNo},
      {"bicycle", 179, kFoot, 0, kNo},
      {"wagon", 188, kWheeled, 0, kNo},
      {"boat", 197, kBoat, 0, kNo},
  };
  for (const ObstacleCase& c : wire) {
    SetUp();
    Mover(c.unit_class, c.move_class).Weight = static_cast<std::uint8_t>(c.weight);
    gWire[kX][kY] = 1;
    EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 1), c.expected) << "wire, " << c.name;
  }

  // Dragon's teeth stop vehicles, not foot or aircraft.
  SetUp();
  Mover(kRifles, kTracked);
  gDragon[kX][kY] = 1;
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), kNo);
  // Only the aircraft flag changes, not the movement class, so the flag alone lifts the obstacle
  // and leaves the clear tracked price of 2.
  gUnit[0].IsAircraft = 1;
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 2);
  Mover(kRifles, kFoot);
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 2);

  // Mines: known minefields cost 10 plus stacking and wire, whatever the terrain; laid but
  // unknown ones only for a defender.
  SetUp();
  Mover(kRifles, kWheeled);
  gBlock[kX][kY].HexFlags = hf::kStoneBuilding;
  gOccupancy[kX][kY] = 2;
  gMine[kX][kY] = 1;
  // The mine is laid but not detected, and side 0 is not the defender, so the building's 18 still
  // applies, plus 2 for the two occupants.
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 2 + 18);
  gScenario.SideMission[0] = 3;
  // Mission 3 makes side 0 the defender, who knows its own mines: the minefield's 10 replaces the
  // building's 18.
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 2 + 10);
  gScenario.SideMission[0] = 1;
  gMineDetect[kX][kY] = 1;
  gWire[kX][kY] = 1;
  // Detection now does what the mission did before, so side 0 pays for the mine without defending.
  // Wire adds the wheeled surcharge of 60, giving 2 + 60 + 10 = 72.
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 2 + 60 + 10);
  Mover(239, kAmphibious);
  // Wire alone would stop the hovercraft, so it is removed to leave the building as the one
  // obstacle that can.
  gWire[kX][kY] = 0;
  EXPECT_GE(GetHexMoveCost(kX, kY, 0, 0), kNo) << "the hovercraft ignores mines, not buildings";
}

TEST_F(HexMoveCostTest, StackingStatusAndDemolitions) {
  // Each occupant adds 1 to the clear price of 2, giving 6 for four. When the unit's side is the
  // computer's, the same crowd costs 10 instead of 4. Computer side 3 matches neither side used
  // here, which brings the 6 back before status 1 adds its 7.
  Mover(kRifles, kFoot);
  gOccupancy[kX][kY] = 4;
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 6);
  gComputerSide = 0;
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 12) << "the computer avoids crowded hexes";
  gComputerSide = 3;
  gUnit[0].Status = 1;
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 13);

  // A demolition charge of the enemy: the computer pays 20 once it is known.
  SetUp();
  gComputerSide = 0;
  Mover(kRifles, kFoot);
  moves_test::PlaceUnit(1, 1, 134, 0, kX, kY);
  // Hiding is relative to the side asking: side 0 cannot see the charge, while side 1, which
  // placed it, can. Until it is revealed the price stays at 2, so the computer gains no hidden
  // knowledge from it.
  gLoc[1].Hidden = 1;
  EXPECT_FALSE(IsKnownDemolitionAt(0, kX, kY));
  EXPECT_TRUE(IsKnownDemolitionAt(1, kX, kY));
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 2);
  gLoc[1].Hidden = 0;
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 2 + 20);
  gUnit[0].UnitClass = 20;  // engineers do not fear it
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 2);
  // A charge out of play no longer counts, even though it is still unhidden and on the same hex.
  gUnit[1].InPlay = 0;
  EXPECT_FALSE(IsKnownDemolitionAt(0, kX, kY));
}

TEST_F(HexMoveCostTest, TheReachProbeStandsInForTheUnitsHexOnRoads) {
  // The unit's hex is at 5 and the target at 2, so the road runs downhill and costs 1. The probe
  // south of the target stands lower than 2, so the same road becomes a climb and costs 2.
  Mover(kRifles, kFoot);
  gBlock[kX][kY].HexFlags = hf::kSecondaryRoad | hf::kSlope;
  gBlock[kX][kY].GroundHeight = 2;
  gBlock[kX - 1][kY].GroundHeight = 5;
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 1);
  gReachProbe = ReachProbeRec{1, kX, kY + 1};  // the probe steps from lower ground
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 2);
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 1), 1) << "a real step uses the unit's own hex";
}

// Coordinates off the map, the outermost rows and bad unit numbers must yield the impassable price
// rather than index the tables. The later checks break one field at a time and restore it before
// the next, so each result has a single cause.
TEST_F(HexMoveCostTest, BadInputIsImpassable) {
  Mover(kRifles, kFoot);
  EXPECT_EQ(GetHexMoveCost(-1, kY, 0, 0), kNo);
  EXPECT_EQ(GetHexMoveCost(gMaxX, kY, 0, 0), kNo);
  EXPECT_EQ(GetHexMoveCost(kX, 0, 0, 0), kNo);
  EXPECT_EQ(GetHexMoveCost(kX, gMaxY - 1, 0, 0), kNo);
  EXPECT_EQ(GetHexMoveCost(kX, 500, 0, 0), kNo);
  EXPECT_EQ(GetHexMoveCost(kX, kY, -1, 0), kNo);
  EXPECT_EQ(GetHexMoveCost(kX, kY, 1000, 0), kNo);
  gTerrain[kX][kY] = 0;
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), kNo) << "a hex without terrain";
  gTerrain[kX][kY] = 1;
  gUnit[0].MoveClass = 9;
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), kNo) << "a movement class outside the table";
  gUnit[0].MoveClass = 0;
  // With side 7 the undetected mine must not be charged, which leaves the clear price of 2 instead
  // of 10.
  gUnit[0].Side = 7;  // a side outside the mission table is never the defender
  gMine[kX][kY] = 1;
  EXPECT_EQ(GetHexMoveCost(kX, kY, 0, 0), 2);
}

// The pricer of the path search gives GetHexMoveCost's price for every hex, mover and obstacle:
// random maps of many flags at once, every layer the price reads, charges, the reach probe.
TEST_F(HexMoveCostTest, ThePricerOfARunOfLookUpsGivesTheSamePrices) {
  struct MoverCase {
    int unit_class;
    int move_class;
    void (*setup)(UnitRec& u);
  };
  // The rows are chosen to reach the special classes, the wire weight bands, boats, swimmers with
  // their points spent, aircraft by class and aircraft by flag. A mover with a new pricing rule
  // belongs here, or the two pricers can drift apart unnoticed.
  const MoverCase movers[] = {
      {kRifles, kFoot, nullptr},
      {85, kFoot, nullptr},     // commando
      {20, kFoot, nullptr},     // engineers
      {172, kFoot, nullptr},    // bicycles
      {49, kWheeled, nullptr},  // light transport
      {kRifles, kWheeled, [](UnitRec& u) { u.Status = 1; }},
      {kRifles, kAllTerrain, [](UnitRec& u) { u.Weight = 10; }},
      {24, kTracked, [](UnitRec& u) { u.Weight = 20; }},  // halftrack
      {kRifles, kTracked, [](UnitRec& u) { u.Weight = 40; }},
      {167, kOverSnow, nullptr},
      {kRifles, kLanding, [](UnitRec& u) { u.SwimSpeed = 4; }},
      {kRifles, kBoat,
       [](UnitRec& u) {
         u.SwimSpeed = 6;
         u.Speed = 0;
       }},
      {kRifles, kAmphibious,
       [](UnitRec& u) {
         u.SwimSpeed = 3;
         u.MovePointsUsed = 5;
       }},
      {kRifles, kFoot, [](UnitRec& u) { u.CarriedBoat = 1; }},
      {239, kAmphibious, [](UnitRec& u) { u.SwimSpeed = 5; }},  // hovercraft
      {44, 7, [](UnitRec& u) { u.IsAircraft = 1; }},            // an air class
      {kRifles, kFoot, [](UnitRec& u) { u.IsAircraft = 1; }},
  };
  const std::uint32_t flags[] = {
      hf::kField,         hf::kSlope,          hf::kTrees,         hf::kFord,
      hf::kStoneBuilding, hf::kWoodenBuilding, hf::kSecondaryRoad, hf::kPavedRoad,
      hf::kWoodenBridge,  hf::kStoneBridge,    hf::kSwamp,         hf::kWater,
      hf::kRough,         hf::kCrater,         hf::kMud,           hf::kHedgerow,
      hf::kSnowdrifts,    hf::kSoftSand,       hf::kTrench,        hf::kVolcanicSand,
      hf::kClear,         hf::kGrass,          hf::kRailway,       hf::kTramlines,
      hf::kCity,          hf::kImpassable};
  // Four of the nine entries are 0, so nearly half the hexes are priced by their flags alone and
  // the special ids do not drown out the rest.
  const std::int16_t ids[] = {0, 0, 0, 0, 40, 230, 245, 431, 55};
  // The fixed seed makes a failing map come up again on the next run of the same build.
  std::mt19937 rng(4242);
  // Returns 0 to n - 1, so n must be above zero.
  const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int compared = 0;
  for (int map = 0; map < 24; ++map) {
    moves_test::ResetMap(18, 18);
    // The different periods mix the settings. Map 5, for example, gets season 2, month 1 and theme
    // 1, where streams freeze; map 11 has season 2 but month 2 and theme 3, where they never do.
    gScenario.TerrainSeason = static_cast<std::uint8_t>(map % 3);
    gScenario.BattleMonth = static_cast<std::uint8_t>(1 + map % 5);
    gScenario.TerrainTheme = static_cast<std::uint8_t>(map % 4);
    gScenario.SideMission[0] = static_cast<std::uint8_t>(map % 2 == 0 ? 3 : 1);
    gComputerSide = static_cast<std::int16_t>(map % 3 == 0 ? 0 : map % 3 == 1 ? 1 : 3);
    // Few kinds of hex, so that the pricer meets each many times.
    std::uint32_t kinds[12];
    // Up to three flags are combined, and a repeated draw simply leaves fewer. A draw of none
    // gives a clear hex.
    for (std::uint32_t& kind : kinds) {
      kind = 0;
      for (int i = pick(4); i > 0; --i) kind |= flags[pick(std::size(flags))];
    }
    for (int x = 0; x < gMaxX; ++x) {
      for (int y = 0; y < gMaxY; ++y) {
        gBlock[x][y].HexFlags = kinds[pick(std::size(kinds))];
        // Heights run from -3 to 2, covering deep water, fords, level ground and slopes both ways.
        gBlock[x][y].GroundHeight = static_cast<std::int16_t>(pick(6) - 3);
        gTerId[x][y] = ids[pick(std::size(ids))];
        gOccupancy[x][y] = static_cast<std::uint8_t>(pick(3) == 0 ? pick(7) : 0);
        if (pick(30) == 0) gTerrain[x][y] = 0;
        if (pick(20) == 0) gWire[x][y] = static_cast<std::uint8_t>(1 + pick(2));
        if (pick(20) == 0) gDragon[x][y] = static_cast<std::uint8_t>(1 + pick(2));
        if (pick(20) == 0) gMine[x][y] = 1;
        if (pick(25) == 0) gMineDetect[x][y] = 1;
      }
    }
    // Demolition charges of both sides, some hidden.
    for (int c = 1; c < 5; ++c) {
      moves_test::PlaceUnit(c, c % 2, 134, 0, 1 + pick(16), 1 + pick(16));
      gLoc[c].Hidden = static_cast<std::uint8_t>(pick(2));
    }
    gReachProbe = map % 4 == 3 ? ReachProbeRec{1, 5, 5} : ReachProbeRec{0, 0, 0};
    for (const MoverCase& mc : movers) {
      // On maps 4, 9, 14 and 19 the mover stands at row -1, off the map, so both pricers must cope
      // with a unit that has no hex of its own to compare heights with.
      UnitRec& u = moves_test::PlaceUnit(0, 0, mc.unit_class, mc.move_class, 1 + pick(16),
                                         map % 5 == 4 ? -1 : 1 + pick(16));
      if (mc.setup != nullptr) mc.setup(u);
      for (const bool scoped : {false, true}) {
        const auto compare = [&] {
          // A fresh pricer is built for each comparison, after the map and the mover are set, so
          // prices remembered from another mover or map cannot leak in. Within one comparison it
          // is kept across all hexes, which is what puts its reuse to the test.
          HexPricer prices(GetHexMoverTraits(0));
          // Both loops run one step past each edge, so the refusal of outside coordinates is
          // compared too.
          for (int x = -1; x <= gMaxX; ++x) {
            for (int y = -1; y <= gMaxY; ++y) {
              const int want = GetHexMoveCost(x, y, 0, 0);
              // The quick look-up is called only inside the border. Elsewhere the expected price
              // stands in for it, so that only the full look-up is judged there.
              const bool in_play = x > 0 && x < gMaxX - 1 && y > 0 && y < gMaxY - 1;
              // In the play area, once priced in full and twice from the kinds met.
              const int got = prices.Price(x, y);
              const int quick = in_play ? prices.PriceInPlay(x, y) : want;
              const int again = in_play ? prices.PriceInPlay(x, y) : want;
              if (got != want || quick != want || again != want) {
                ADD_FAILURE() << "map " << map << " class " << mc.unit_class << " move class "
                              << mc.move_class << " hex " << x << "," << y << " flags "
                              << (x >= 0 && y >= 0 ? gBlock[x][y].HexFlags : 0) << ": " << got
                              << ", " << quick << ", " << again << " instead of " << want;
                // Leaves only the lambda: one mismatch is reported per mover and mode, and the run
                // goes on with the next.
                return;
              }
              ++compared;
            }
          }
        };
        if (scoped) {
          // The scope object has to live until the comparison ends. Running with and without it
          // checks that it never alters a price.
          const DemolitionChargeScope charges;
          compare();
        } else {
          compare();
        }
      }
    }
  }
  // Guards against a run that passes by comparing nothing. A full run makes 24 maps x 17 movers x
  // 2 modes x 400 coordinates = 326400 comparisons.
  EXPECT_GT(compared, 200000);
  // A unit number outside the table prices every hex as impassable.
  HexPricer nobody(GetHexMoverTraits(-1));
  EXPECT_EQ(nobody.Price(kX, kY), kNo);
}

}  // namespace

namespace {

TEST(GetDirectionToHexTest, NeighboursThenTheBroadDirection) {
  // Every neighbour, on an even and an odd row, gives the direction that steps onto it.
  for (const int y0 : {6, 7}) {
    // The step and the direction look-up must be inverses. Both row parities are tried because a
    // neighbour's column depends on whether its row is even or odd.
    for (int d = 0; d < 6; ++d) {
      int x = 0;
      int y = 0;
      StepHex(d, 1, 10, y0, &x, &y);
      EXPECT_EQ(GetDirectionToHex(10, y0, x, y), d) << "row " << y0 << " direction " << d;
    }
  }
  struct Far {
    int x1, y1, expected;
  };
  // From (10, 10), the target (13, 14) has dx 3 and dy 4; 4 is above 0.67 x 3 = 2.01, so the
  // answer is the diagonal 1 rather than 0. Turning the signs of dx and dy gives the other sides:
  // (7, 8) is nearly level and gives 3, while (7, 6) is steep and gives 4.
  const Far far[] = {
      {13, 12, 0},  // dx 3, dy 2: 2 is not above 0.67 x 3
      {7, 8, 3},   {13, 14, 1}, {13, 6, 5}, {7, 14, 2},
      {7, 6, 4},   {10, 20, 2},  // straight down: x1 is not beyond x0, so the west side
  };
  for (const Far& f : far) {
    EXPECT_EQ(GetDirectionToHex(10, 10, f.x1, f.y1), f.expected) << f.x1 << "," << f.y1;
  }
}

}  // namespace
