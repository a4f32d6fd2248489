// The movement step: direction attempts, refusals of bad input, mines, wire, bogging, barges,
// rafts and boats, collapsing buildings, objectives, dust and trenches.
#include "game/rules/movement_step.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/undo_move.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/waits.hpp"
#include "tests/game/rules/move_test_stand_ins.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

using namespace hex_flag;

constexpr int kInfantry = 1, kTank = 13, kTruck = 27, kEngineer = 20, kBargeCarrier = 48;

class MovementStepTestBase : public ::testing::Test {
 protected:
  // Tests also call this by hand in the middle of their bodies. It puts the preferences back on
  // and reseeds with 7, so a test must set its own seed or preference after the call, not before.
  void SetUp() override {
    rules_test::ResetBattlefield();
    move_test::Reset(2);
    for (auto& column : gRoad) {
      // -1 means no road sprite. Any other value counts as a road, which would keep vehicles from
      // bogging down.
      for (auto& r : column) r = -1;
    }
    gPref[pref::kBreakdowns] = 1;
    gPref[pref::kMines] = 1;
    gPref[pref::kAnimation] = 0;
    gActiveSide = 0;
    gComputerSide = 2;
    gScenario.Visibility = 20;
    gDelaysEnabled = 0;
    SeedRandom(7);
  }
  // A unit ready to move: speed 20, the move class given, no last direction.
  static void Mover(int unit, int side, int unit_class, int move_class, int x, int y) {
    rules_test::PlaceUnit(unit, side, unit_class, x, y);
    UnitRec& u = gUnit[unit];
    u.Speed = 20;
    u.MoveClass = static_cast<std::uint8_t>(move_class);
    // Move class 0 is on foot; every class above it makes the unit a vehicle.
    u.IsVehicle = move_class > 0 ? 1 : 0;
    u.PullBackDirection = 9;
    u.Target = -1;
  }
  // The goal comes before the unit in MoveUnitStep, the reverse of the order here. The last four
  // arguments are fixed, so a test that needs another value calls MoveUnitStep itself.
  static std::uint8_t Step(int unit, int gx, int gy) {
    return MoveUnitStep(static_cast<std::int16_t>(gx), static_cast<std::int16_t>(gy),
                        static_cast<std::int16_t>(unit), 0, 0, 1, 0);
  }
  // A minefield (or wire, strength above 1000) object on the hex.
  static void LayObstacle(int object, int x, int y, int strength) {
    gLoc[object].X = static_cast<std::int16_t>(x);
    gLoc[object].Y = static_cast<std::int16_t>(y);
    gLoc[object].Overlay = static_cast<std::int16_t>(strength);
    gLoc[object].Hidden = 1;
    // The part above 1000 is the number of wire strands, so 1002 is wire of two strands, while
    // 1000 itself is still a minefield. The grid flag and the object have to agree, since the
    // tests read both.
    if (strength > 1000) {
      gWire[x][y] = 1;
    } else {
      gMine[x][y] = 1;
    }
  }
};

// Adds nothing to the base; it only gives the step tests a suite name apart from the engineers'
// tests.
class MovementStepTest : public MovementStepTestBase {};

// The direct neighbour (11, 10) lies in direction 0 and costs 2, so one step leaves 2 points used,
// one hex moved and 0 as both heading and last direction.
TEST_F(MovementStepTest, StepMovesOneHexAndChargesThePoints) {
  Mover(0, 0, kInfantry, 0, 10, 10);
  gUnit[0].Target = 1001;
  gUnit[0].TargetX = 5;
  EXPECT_EQ(Step(0, 13, 10), 1);
  EXPECT_EQ(+gLoc[0].X, 11);
  EXPECT_EQ(+gLoc[0].Y, 10);
  EXPECT_EQ(+gUnit[0].MovePointsUsed, 2);
  EXPECT_EQ(+gUnit[0].HexesMoved, 1);
  EXPECT_EQ(+gUnit[0].PullBackDirection, 0);
  EXPECT_EQ(+gLoc[0].Heading, 0);
  EXPECT_EQ(+gUnit[0].Target, -1);  // moving drops the bombard order
  EXPECT_EQ(+gUnit[0].TargetX, 0);
  // The flag marker moved with the unit.
  EXPECT_EQ(+gLoc[loc_slot::kFlag].X, 11);
}

TEST_F(MovementStepTest, BadInputIsRefusedWithNothingChanged) {
  struct Case {
    const char* what;
    void (*prepare)();
    int unit, gx, gy;
  } cases[] = {
      {"unit number too high", [] {}, 5, 12, 10},
      {"negative unit number", [] {}, -1, 12, 10},
      {"unit not in play", [] { gUnit[0].InPlay = 0; }, 0, 12, 10},
      {"carried unit", [] { gUnit[0].CarriedBy = 1; }, 0, 12, 10},
      {"unit off the map",
       [] {
         gLoc[0].X = -1;
         gLoc[0].Y = -1;
       },
       0, 12, 10},
      {"move off the map edge",
       [] {
         gLoc[0].X = 1;
         gLoc[0].Y = 10;
       },
       0, -3, 10},
      {"impassable hex (unknown terrain)", [] { move_test::Get().cost[11][10] = 19999; }, 0, 11,
       10},
      {"full allowance used", [] { gUnit[0].MovePointsUsed = 20; }, 0, 12, 10},
      {"no speed", [] { gUnit[0].Speed = 0; }, 0, 12, 10},
      {"pinned infantry", [] { gUnit[0].Status = kStatusPinned; }, 0, 12, 10},
  };
  for (const Case& c : cases) {
    SetUp();
    Mover(0, 0, kInfantry, 0, 10, 10);
    Mover(1, 0, kTruck, 1, 20, 20);
    c.prepare();
    // The copies are taken after prepare, so only changes made by the step itself can fail the
    // comparison. For unit numbers 5 and -1 they show that unit 0 was not touched instead.
    const UnitRec before = gUnit[0];
    const LocRec loc_before = gLoc[0];
    EXPECT_EQ(Step(c.unit, c.gx, c.gy), 0) << c.what;
    EXPECT_EQ(std::memcmp(&before, &gUnit[0], sizeof before), 0) << c.what;
    EXPECT_EQ(std::memcmp(&loc_before, &gLoc[0], sizeof loc_before), 0) << c.what;
  }
}

// The computer's movement decision does not look for a path when the step would be refused
// toward any goal: then every goal must leave the same tables behind, and any neighbour the step
// could look at (a unit to spot, a river to launch on, the map edge) or allowance left must make
// the question answer no.
TEST_F(MovementStepTest, AStepRefusedTowardEveryGoalIsKnownBeforehand) {
  struct Case {
    const char* what;
    void (*prepare)();
    // The answer expected from IsStepAllowanceUsedUp. True promises that a step toward any goal is
    // refused with the same effects.
    bool used_up;
  } cases[] = {
      {"allowance used up, free hexes all round", [] {}, true},
      {"allowance used up, units two hexes away", [] { Mover(2, 1, kInfantry, 0, 12, 10); }, true},
      {"a point of allowance left", [] { gUnit[0].MovePointsUsed = 19; }, false},
      {"an enemy on a neighbour", [] { Mover(2, 1, kInfantry, 0, 11, 10); }, false},
      {"a friend on a neighbour", [] { Mover(2, 0, kTruck, 1, 9, 10); }, false},
      {"a river on a neighbour", [] { gBlock[10][11].HexFlags = kWater; }, false},
      {"a bridged river on a neighbour", [] { gBlock[10][11].HexFlags = kWater | kWoodenBridge; },
       true},
      {"next to the map edge",
       [] {
         gLoc[0].X = 1;
         gLoc[0].Y = 10;
       },
       false},
      {"a boat", [] { gUnit[0].MoveClass = 4; }, false},
      {"pinned infantry", [] { gUnit[0].Status = kStatusPinned; }, false},
      {"a carried unit", [] { gUnit[0].CarriedBy = 1; }, false},
  };
  // The six neighbours of (10, 10) on an even row, then two far goals in opposite directions.
  const int goals[][2] = {{11, 10}, {10, 11}, {9, 11}, {9, 10}, {9, 9}, {10, 9}, {30, 25}, {2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Mover(0, 0, kInfantry, 0, 10, 10);
    Mover(1, 0, kTruck, 1, 20, 20);
    // Equal to the speed of 20, so nothing is left. It is set before prepare, which lets one case
    // lower it to 19 and so leave a single point.
    gUnit[0].MovePointsUsed = 20;
    c.prepare();
    EXPECT_EQ(IsStepAllowanceUsedUp(0), c.used_up);
    // A no promises nothing about the step, so these cases end with the question.
    if (!c.used_up) continue;
    std::vector<UnitRec> units(gUnit, gUnit + 3);
    std::vector<LocRec> locs(gLoc, gLoc + 3);
    std::vector<std::uint8_t> seen(gLosList, gLosList + 3 * kMaxUnits);
    const std::uint64_t random_state = GetRandomState();
    std::vector<UnitRec> first_units;
    std::vector<std::uint8_t> first_seen;
    for (const auto& g : goals) {
      // Each goal starts from the same tables and random state; otherwise the effects of one
      // refused step would leak into the next comparison.
      std::copy(units.begin(), units.end(), gUnit);
      std::copy(locs.begin(), locs.end(), gLoc);
      std::copy(seen.begin(), seen.end(), gLosList);
      SetRandomState(random_state);
      EXPECT_EQ(Step(0, g[0], g[1]), 0);
      EXPECT_EQ(GetRandomState(), random_state);
      EXPECT_EQ(std::memcmp(gLoc, locs.data(), sizeof(LocRec) * 3), 0);
      // A refused step may still change the unit records and the sighting list, so the first
      // goal's result is the yardstick for the others. Locations and the random state are held to
      // their starting values instead.
      if (first_units.empty()) {
        first_units.assign(gUnit, gUnit + 3);
        first_seen.assign(gLosList, gLosList + 3 * kMaxUnits);
      }
      EXPECT_EQ(std::memcmp(gUnit, first_units.data(), sizeof(UnitRec) * 3), 0);
      EXPECT_EQ(std::memcmp(gLosList, first_seen.data(), first_seen.size()), 0);
    }
  }
}

TEST_F(MovementStepTest, DirectionLadderTakesDearHexesOnlyWhenPressed) {
  // Urgency 0: a neighbour of cost 2 is taken only after three refused attempts (back on the
  // base direction); one of cost 10 only when it is the goal.
  Mover(0, 0, kInfantry, 0, 10, 10);
  EXPECT_EQ(Step(0, 13, 10), 1);
  EXPECT_EQ(+gLoc[0].X, 11);

  move_test::Reset(10);
  Mover(0, 0, kInfantry, 0, 10, 10);
  // All six neighbours cost 10 and none of them is the goal, so the unit stays where it is.
  EXPECT_EQ(Step(0, 13, 10), 0);
  EXPECT_EQ(+gLoc[0].X, 10);
  EXPECT_EQ(Step(0, 11, 10), 1);  // the goal itself
  EXPECT_EQ(+gLoc[0].X, 11);

  // A cheap side hex is taken before a dear direct one.
  move_test::Reset(5);
  Mover(0, 0, kInfantry, 0, 10, 10);
  move_test::Get().cost[10][11] = 1;  // down-right of (10, 10)
  move_test::Get().cost[9][11] = 1;   // down-left
  move_test::Get().cost[10][9] = 1;   // up-right
  move_test::Get().cost[9][9] = 1;    // up-left
  EXPECT_EQ(Step(0, 14, 10), 1);
  // On row 10 both right-hand diagonals, (10, 11) and (10, 9), keep x at 10. An x of 9 would mean
  // a left-hand diagonal, away from the goal, and 11 the dear direct hex.
  EXPECT_EQ(+gLoc[0].X, 10);
  EXPECT_NE(+gLoc[0].Y, 10);

  // With no points used the goal may cost up to 79 whatever the allowance.
  move_test::Reset(79);
  Mover(0, 0, kInfantry, 0, 10, 10);
  // An allowance of 4 is far below the cost of 79. The first step is still made and charged in
  // full; the second is refused because points have now been used.
  gUnit[0].Speed = 4;
  EXPECT_EQ(Step(0, 11, 10), 1);
  EXPECT_EQ(+gUnit[0].MovePointsUsed, 79);
  EXPECT_EQ(Step(0, 12, 10), 0);
}

TEST_F(MovementStepTest, MinefieldHurtsFootAndStopsVehicles) {
  // A dense minefield always goes off under men on foot.
  Mover(0, 0, kInfantry, 0, 10, 10);
  LayObstacle(loc_slot::kMinefield, 11, 10, 1000);
  // The step counts as made even though the mine goes off, because the unit does enter the hex.
  EXPECT_EQ(Step(0, 12, 10), 1);
  EXPECT_EQ(+gLoc[0].X, 11);
  // The unit starts with 5 men and loses one or two. The points used jump to 99 or more, well past
  // its speed of 20, so it goes no further this turn.
  EXPECT_LT(+gUnit[0].Men, 5);
  EXPECT_GE(+gUnit[0].Men, 3);
  EXPECT_GE(+gUnit[0].MovePointsUsed, 99);
  EXPECT_EQ(+gMineDetect[11][10], 1);
  // Each explosion spends one point of strength, here from 1000 to 999.
  EXPECT_EQ(+gLoc[loc_slot::kMinefield].Overlay, 999);
  EXPECT_EQ(+gLoc[loc_slot::kMinefield].Sprite, 1429);
  EXPECT_EQ(+gUndoMove.Unit, -1);

  // A heavy tank is immobilised, never destroyed (size above every roll of 9).
  SetUp();
  Mover(0, 0, kTank, 3, 10, 10);
  gUnit[0].UnitSize = 9;
  LayObstacle(loc_slot::kMinefield, 11, 10, 1000);
  EXPECT_EQ(Step(0, 12, 10), 1);
  EXPECT_EQ(+gUnit[0].Speed, 0);
  EXPECT_EQ(+gLoc[loc_slot::kCompanion].Sprite, 1483);
  EXPECT_EQ(+gLoc[loc_slot::kCompanion].X, 11);

  // A last mine that goes off spends the minefield; a lone man is destroyed.
  SetUp();
  Mover(0, 0, kInfantry, 0, 10, 10);
  gUnit[0].Men = 1;
  gUnit[0].HexesMoved = 60;
  LayObstacle(loc_slot::kMinefield, 11, 10, 1);
  EXPECT_EQ(Step(0, 12, 10), 1);
  // The strength falls from 1 to 0, so the grid flag is cleared and the object leaves the map
  // together; one without the other would leave a phantom minefield.
  EXPECT_EQ(+gMine[11][10], 0);
  EXPECT_EQ(+gLoc[loc_slot::kMinefield].X, -1);
  EXPECT_EQ(+gUnit[0].Men, 0);
  EXPECT_EQ(+gUnit[0].Status, kStatusDestroyed);

  // With the MINES preference off nothing happens.
  SetUp();
  // Has to follow SetUp, which switches mines back on.
  gPref[pref::kMines] = 0;
  Mover(0, 0, kInfantry, 0, 10, 10);
  LayObstacle(loc_slot::kMinefield, 11, 10, 1000);
  EXPECT_EQ(Step(0, 12, 10), 1);
  EXPECT_EQ(+gUnit[0].Men, 5);
  EXPECT_EQ(+gMineDetect[11][10], 0);
}

TEST_F(MovementStepTest, EngineersDetectOrSetOffMines) {
  int detected = 0, exploded = 0;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    SetUp();
    SeedRandom(seed);
    Mover(0, 0, kEngineer, 0, 10, 10);
    // The mines lie under the engineer's own hex, because ResolveMinefieldEntry is called directly
    // and no step is made.
    LayObstacle(loc_slot::kMinefield, 10, 10, 20);
    ResolveMinefieldEntry(10, 10, 0);
    EXPECT_EQ(+gMineDetect[10][10], 1) << seed;  // known either way
    // A loss of men is the only sign used to tell an explosion from a detection.
    if (gUnit[0].Men < 5) {
      ++exploded;
    } else {
      ++detected;
      EXPECT_EQ(+gUnit[0].MovePointsUsed, 20) << seed;  // the engineer stops
      EXPECT_EQ(+gLoc[loc_slot::kMinefield].Hidden, 0) << seed;
    }
  }
  // Detection has to win in more than half of the 200 runs, while at least one run must still go
  // wrong.
  EXPECT_GT(detected, 100);
  EXPECT_GT(exploded, 0);
}

TEST_F(MovementStepTest, WireSlowsFootAndIsFlattenedByVehicles) {
  Mover(0, 0, kInfantry, 0, 10, 10);
  LayObstacle(loc_slot::kMinefield, 11, 10, 1003);
  EXPECT_EQ(Step(0, 12, 10), 1);
  ASSERT_EQ(move_test::Get().wire_crossings.size(), 1u);

  int flattened = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SetUp();
    SeedRandom(seed);
    Mover(0, 0, kTank, 3, 10, 10);
    gUnit[0].Weight = 60;
    LayObstacle(loc_slot::kMinefield, 11, 10, 1002);
    EXPECT_EQ(Step(0, 12, 10), 1);
    // ApplyWireCrossing is for foot units; a vehicle either flattens the wire or passes without a
    // call to it.
    EXPECT_TRUE(move_test::Get().wire_crossings.empty());
    const auto& calls = move_test::Get().artillery_calls;
    // Flattening calls the computer's artillery, so an empty list means the wire held and must
    // keep both strands.
    if (calls.empty()) {
      EXPECT_EQ(+gLoc[loc_slot::kMinefield].Overlay, 1002) << seed;
      continue;
    }
    ++flattened;
    // The call's value is 5 plus 4 for each strand flattened, so 9, 13 and 17 give back 1, 2 and
    // 3. Two or more use up wire of strength 1002; one leaves 1001.
    const int strands = (calls[0].value - 5) / 4;
    EXPECT_GE(strands, 1);
    EXPECT_LE(strands, 3);
    if (strands >= 2) {
      EXPECT_EQ(+gWire[11][10], 0) << seed;
      EXPECT_EQ(+gLoc[loc_slot::kMinefield].X, -1) << seed;
    } else {
      EXPECT_EQ(+gWire[11][10], 1) << seed;
      EXPECT_EQ(+gLoc[loc_slot::kMinefield].Overlay, 1001) << seed;
    }
  }
  EXPECT_GT(flattened, 20);  // chance 90 for a weight of 60
}

TEST_F(MovementStepTest, VehiclesBogDownOnSoftGroundOnly) {
  // Sends a truck onto one kind of hex under 300 seeds and counts the runs that end with speed 0.
  // The lambda captures nothing, so it repeats the resets it needs instead of calling SetUp.
  auto run = [](std::uint32_t flags, bool road, int month, int& bogged) {
    bogged = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
      rules_test::ResetBattlefield();
      move_test::Reset(2);
      for (auto& column : gRoad) {
        for (auto& r : column) r = -1;
      }
      gPref[pref::kBreakdowns] = 1;
      gScenario.TerrainSeason = 2;
      gScenario.BattleMonth = static_cast<std::uint8_t>(month);
      SeedRandom(seed);
      Mover(0, 0, kTruck, 1, 10, 10);
      // Starts above zero so that the loss of swimming speed on bogging down can be seen.
      gUnit[0].SwimSpeed = 3;
      gBlock[11][10].HexFlags = flags;
      gBlock[11][10].GroundHeight = -1;
      if (road) gRoad[11][10] = 5;
      // The truck enters the hex whether or not it bogs down, so the return value cannot tell the
      // two apart.
      EXPECT_EQ(Step(0, 12, 10), 1);
      if (gUnit[0].Speed == 0) {
        ++bogged;
        EXPECT_EQ(+gUnit[0].SwimSpeed, 0);
        // Bogging down also wipes the 2 points that the step would have cost.
        EXPECT_EQ(+gUnit[0].MovePointsUsed, 0);
      }
    }
  };
  int bogged = 0;
  run(kSwamp, false, 6, bogged);
  EXPECT_GT(bogged, 30);
  // Soft ground must catch the truck often but not in every run.
  EXPECT_LT(bogged, 300);
  run(kMud, false, 6, bogged);
  EXPECT_GT(bogged, 30);
  run(kSwamp, true, 6, bogged);  // a road sprite on the hex
  EXPECT_EQ(bogged, 0);
  run(kField, false, 6, bogged);
  EXPECT_EQ(bogged, 0);
  run(kFord, false, 1, bogged);  // winter ford in January: roll 200
  EXPECT_EQ(bogged, 0);
  gPref[pref::kBreakdowns] = 0;
}

TEST_F(MovementStepTest, EnemyDemolitionChargesGoOffAsUnitsEnter) {
  // Returns how often a charge fires in 400 runs. The unit already stands on the charge's hex and
  // the trigger is resolved directly, without a step.
  auto triggered = [this](int unit_class, int hexes_moved, bool hidden_charge) {
    int fired = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
      SetUp();
      SeedRandom(seed);
      Mover(0, 0, unit_class, 0, 11, 10);
      gUnit[0].HexesMoved = static_cast<std::uint8_t>(hexes_moved);
      // Unit 1 is the enemy charge and unit 2 a friendly one on the same hex, so each recorded
      // demolition must name unit 1.
      Mover(1, 1, 134, 0, 11, 10);
      gLoc[1].Hidden = hidden_charge ? 1 : 0;
      Mover(2, 0, 134, 0, 11, 10);  // a friendly charge never fires
      fired += ResolveDemolitionTriggers(0, 0, 0);
      for (std::int16_t charge : move_test::Get().demolitions) EXPECT_EQ(charge, 1);
    }
    return fired;
  };
  const int infantry = triggered(kInfantry, 0, true);  // chance 70
  // A chance of 70 in 100 gives about 280 of 400 runs, and the bounds allow 40 either way. The
  // halved chance of 35 gives about 140 with the same margin, and the engineer's 2 gives about 8.
  EXPECT_GT(infantry, 240);
  EXPECT_LT(infantry, 320);
  const int seen = triggered(kInfantry, 0, false);  // halved: 35
  EXPECT_GT(seen, 100);
  EXPECT_LT(seen, 180);
  EXPECT_LT(triggered(kEngineer, 0, true), 25);  // a Ready engineer that has not moved: 2
  // A charge that does not go off, or a unit out of range, reports nothing.
  move_test::Get().demolition_result = 0;
  EXPECT_EQ(ResolveDemolitionTriggers(0, 0, 0), 0);
  EXPECT_EQ(ResolveDemolitionTriggers(0, 0, 900), 0);
}

TEST_F(MovementStepTest, BargeCarrierLaunchesItsBargeAndTheBargeCrossesTheRiver) {
  Mover(0, 0, kBargeCarrier, 1, 10, 10);
  gUnit[0].CarriedBoat = 1;
  gUnit[0].FormationIndex = 4;
  gUnit[0].FormationPlace = 2;
  Mover(1, 0, kInfantry, 0, 10, 10);
  // Being carried takes three settings that must agree: the passenger names its carrier, the
  // carrier names its first passenger, and the passenger's own location is off the map.
  gUnit[1].CarriedBy = 0;
  gUnit[0].FirstPassenger = 1;
  gLoc[1].X = gLoc[1].Y = -1;
  gBlock[11][10].HexFlags = kWater;
  gBlock[12][10].HexFlags = kWater;
  // The answer is 0 because the carrier itself does not move, although the launch has changed
  // several records.
  EXPECT_EQ(Step(0, 13, 10), 0);
  EXPECT_EQ(+gLoc[0].X, 10);  // the carrier stays
  EXPECT_EQ(+gUnit[0].CarriedBoat, 0);
  EXPECT_EQ(+gUnit[1].CarriedBy, -1);  // passengers set down
  ASSERT_EQ(move_test::Get().created_types, std::vector<int>{247});
  // Records 0 and 1 are taken, so the new barge gets the next one.
  const int barge = 2;
  EXPECT_EQ(+gUnit[barge].InPlay, 1);
  EXPECT_EQ(+gLoc[barge].X, 11);
  EXPECT_EQ(+gUnit[barge].FormationIndex, 4);
  // The barge joins the carrier's formation at the carrier's place plus 50, here 2 + 50.
  EXPECT_EQ(+gUnit[barge].FormationPlace, 52);
  EXPECT_EQ(+gUnit[barge].MovePointsUsed, 3);
  EXPECT_EQ(+gUndoMove.Unit, -1);

  // The barge takes the infantry over the water and beaches on the far bank.
  gLoc[1].X = 11;
  gLoc[1].Y = 10;
  // Boards the infantry by hand, as no boarding step is made here.
  gUnit[1].CarriedBy = static_cast<std::int16_t>(barge);
  gUnit[barge].FirstPassenger = 1;
  gLoc[1].X = gLoc[1].Y = -1;
  gUnit[barge].MovePointsUsed = 0;
  gUnit[barge].PullBackDirection = 9;
  move_test::Get().cost[12][10] = 1;  // water is cheap for a boat
  gScenario.CurrentTurn = 0;
  EXPECT_EQ(MoveUnitStep(14, 10, barge, 0, 0, 1, 0), 1);
  EXPECT_EQ(+gLoc[barge].X, 12);
  // The bank at (13, 10) is not water, so the barge runs ashore. The answer is 0 although it moves
  // on to x 13, so a caller cannot take 0 to mean that the unit stayed put.
  EXPECT_EQ(MoveUnitStep(14, 10, barge, 0, 0, 1, 0), 0);  // beaches on the bank
  EXPECT_EQ(+gLoc[barge].X, 13);
  EXPECT_EQ(+gUnit[1].CarriedBy, -1);
  EXPECT_EQ(+gLoc[1].X, 13);
}

TEST_F(MovementStepTest, BargeLaunchWithNoFreeRecordChangesNothing) {
  // Fills all 500 records so that no new unit can be made. Units 0 and 1 are then changed into the
  // carrier and its passenger.
  for (int u = 0; u < 500; ++u) Mover(u, 0, kInfantry, 0, 30, 30);
  Mover(0, 0, kBargeCarrier, 1, 10, 10);
  gUnit[0].CarriedBoat = 1;
  gUnit[1].CarriedBy = 0;
  gUnit[0].FirstPassenger = 1;
  gLoc[1].X = gLoc[1].Y = -1;
  gBlock[11][10].HexFlags = kWater;
  const UnitRec carrier = gUnit[0];
  const UnitRec passenger = gUnit[1];
  EXPECT_EQ(Step(0, 12, 10), 0);
  // The free record has to be looked for before anything else is done; a later check would leave
  // the passengers set down or the boat gone with no barge to show for it.
  EXPECT_EQ(std::memcmp(&carrier, &gUnit[0], sizeof carrier), 0);
  EXPECT_EQ(std::memcmp(&passenger, &gUnit[1], sizeof passenger), 0);
  EXPECT_TRUE(move_test::Get().created_types.empty());
}

TEST_F(MovementStepTest, RaftCarrierBoardsItsRaft) {
  Mover(0, 0, kInfantry, 0, 10, 10);
  gUnit[0].CarriedBoat = 1;
  gBlock[11][10].HexFlags = kWater;
  EXPECT_EQ(Step(0, 12, 10), 0);
  ASSERT_EQ(move_test::Get().created_types, std::vector<int>{246});
  EXPECT_EQ(+gUnit[0].CarriedBoat, 0);
  EXPECT_EQ(+gUnit[1].Men, 3);
  // Unlike the barge carrier, which stays ashore, the unit goes aboard the raft it has just
  // launched, which takes record 1.
  EXPECT_EQ(+gUnit[0].CarriedBy, 1);
}

TEST_F(MovementStepTest, VehicleCollapsesABuilding) {
  Mover(0, 0, kTank, 3, 10, 10);
  gBlock[11][10].HexFlags = kStoneBuilding | kField;
  // SetUp leaves the road grid at -1, so finding 77 there afterwards shows that it was copied from
  // the paved grid.
  gPaved[11][10] = 77;
  EXPECT_EQ(Step(0, 12, 10), 1);
  // Both building flags go and rough ground takes their place, while the blast and the loss of men
  // are asked for once each.
  EXPECT_EQ(gBlock[11][10].HexFlags & (kStoneBuilding | kWoodenBuilding), 0u);
  EXPECT_NE(gBlock[11][10].HexFlags & kRough, 0u);
  EXPECT_EQ(gRoad[11][10], 77);
  ASSERT_EQ(move_test::Get().blasts.size(), 1u);
  EXPECT_EQ(move_test::Get().blasts[0].value, 99);
  ASSERT_EQ(move_test::Get().men_killed.size(), 1u);
  EXPECT_EQ(move_test::Get().men_killed[0].value, 2);  // a field hex
}

TEST_F(MovementStepTest, CaptureDustAndTrench) {
  gScenario.ObjectiveX[3] = 11;
  gScenario.ObjectiveY[3] = 10;
  gScenario.ObjectiveOwner[3] = 1;
  gScenario.Visibility = 95;
  gScenario.TerrainTheme = 0;
  Mover(0, 0, kTank, 3, 10, 10);
  gUnit[0].HexesMoved = 4;
  gBlock[11][10].HexFlags = kTrench;
  // Called directly because Step would pass 0 for the fifth argument.
  EXPECT_EQ(MoveUnitStep(12, 10, 0, 0, 1, 1, 0), 1);
  EXPECT_EQ(+gScenario.ObjectiveOwner[3], 0);
  // The marker object has the same index as the objective, so objective 3 uses the third slot
  // after the first.
  EXPECT_EQ(+gLoc[loc_slot::kObjective + 3].X, 11);
  EXPECT_EQ(+gUnit[0].DugIn, 1);
  EXPECT_EQ(+gBlock[10][10].SmokeLevel, 24);  // dust on the hex left
  // The capture and the dust each call the computer's artillery.
  EXPECT_EQ(move_test::Get().artillery_calls.size(), 2u);
}

}  // namespace

namespace {

// Shares the base setup under a suite name of its own.
class EngineersTest : public MovementStepTestBase {};

TEST_F(EngineersTest, MineclearTankLiftsKnownMinesOnly) {
  Mover(0, 0, 36, 3, 10, 10);
  gUnit[0].Morale = 99;
  LayObstacle(loc_slot::kMinefield, 10, 10, 6);
  EngineersClearMines(0);
  // The first call comes before the mines are known and must leave the strength at 6. Only the
  // detection flag differs for the second call.
  EXPECT_EQ(+gLoc[loc_slot::kMinefield].Overlay, 6);  // mines not known: nothing
  gMineDetect[10][10] = 1;
  EngineersClearMines(0);
  const bool cleared = gMine[10][10] == 0;
  // One call may lift the whole field or only part of it, so both outcomes pass, but some strength
  // has to be gone.
  EXPECT_TRUE(cleared || gLoc[loc_slot::kMinefield].Overlay < 6);
  if (cleared) {
    EXPECT_EQ(+gLoc[loc_slot::kMinefield].X, -1);
  }
  EXPECT_FALSE(move_test::Get().artillery_calls.empty());
}

TEST_F(EngineersTest, EngineerTankCutsWireAndClearsTeethAhead) {
  int cut = 0, teeth_cleared = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SetUp();
    SeedRandom(seed);
    Mover(0, 0, 37, 3, 10, 10);
    gLoc[0].Heading = 0;  // facing (11, 10)
    LayObstacle(loc_slot::kMinefield, 11, 10, 1002);
    EngineersClearWire(0);
    // One call may remove both strands, one or none. The object must leave the map exactly when
    // the grid flag is cleared.
    if (gWire[11][10] == 0) {
      ++cut;
      EXPECT_EQ(+gLoc[loc_slot::kMinefield].X, -1) << seed;
    } else {
      const int left = gLoc[loc_slot::kMinefield].Overlay;
      EXPECT_TRUE(left == 1002 || left == 1001) << seed;
    }
    // The teeth are laid only after the wire work is done, on the same hex ahead, so that each job
    // is judged alone.
    gDragon[11][10] = 1;
    gLoc[loc_slot::kDragonTeeth].X = 11;
    gLoc[loc_slot::kDragonTeeth].Y = 10;
    gLoc[loc_slot::kDragonTeeth].Overlay = 30;
    EngineersClearDragonTeeth(0);
    // Any loss of strength counts; the teeth need not be gone after one call.
    if (gLoc[loc_slot::kDragonTeeth].Overlay < 30) ++teeth_cleared;
  }
  EXPECT_GT(cut, 15);
  EXPECT_GT(teeth_cleared, 30);
}

TEST_F(EngineersTest, UpkeepDrownsUnitsOnDeepWaterAndSpendsMinelets) {
  gBlock[10][10].HexFlags = kWater;
  gBlock[10][10].GroundHeight = -2;
  Mover(0, 0, kTank, 3, 10, 10);
  Mover(1, 0, kTank, 6, 10, 10);
  // Both units stand on the same water hex of height -2, and unit 1, with its swimming speed, has
  // to survive there.
  gUnit[1].SwimSpeed = 4;  // amphibious
  Mover(2, 0, kTank, 3, 12, 12);
  gWeaponCache[7].InUse = 1;
  gWeaponCache[7].WeaponClass = 15;
  // Weapon slot 1 points to cache entry 7 and the other three are empty at -1. The knocked out
  // mark is therefore looked for under the slot number 1, not the cache number 7.
  gUnit[2].WeaponCacheIndex[1] = 7;
  gUnit[2].WeaponCacheIndex[0] = -1;
  gUnit[2].WeaponCacheIndex[2] = gUnit[2].WeaponCacheIndex[3] = -1;
  EndTurnUpkeep();
  EXPECT_EQ(+gUnit[0].Status, kStatusDestroyed);
  EXPECT_NE(+gUnit[1].Status, kStatusDestroyed);
  // A drowned unit is also taken off the map, not just marked destroyed.
  EXPECT_EQ(+gLoc[0].X, -1);
  EXPECT_EQ(+gLoc[1].X, 10);
  EXPECT_EQ(+gUnit[2].WeaponKnockedOut[1], 1);
}

}  // namespace
