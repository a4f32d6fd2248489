// Reinforcements (set-up, arrival rolls, cargo) and auxiliary units (status cycling, placement).
#include "game/forces/reinforcements.hpp"

#include <gtest/gtest.h>

#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "game/forces/auxiliaries.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/preferences_screen.hpp"
#include "tests/game/fakes.hpp"
#include "tests/game/forces/stand_ins.hpp"

namespace {

// Each test builds its units by hand on a 40 by 40 map, with a fixed seed so that the arrival
// rolls repeat from run to run.
class Reinforcements : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    fakes::Reset();
    forces_stand_ins::Reset();
    SeedRandom(8);
    gEditorMode = 0;
    gMaxX = 40;
    gMaxY = 40;
    // A position of -1 means off the map and an owner of -1 means nobody, so slots that a test
    // never fills cannot pass for units on the map.
    for (LocRec& loc : gLoc) {
      loc.X = loc.Y = -1;
      loc.Owner = -1;
    }
  }
  void TearDown() override { gEditorMode = 0; }

  // The links are set to -1 because 0 is a valid unit number. The unit count grows to the highest
  // number used plus one, so a test may leave gaps, and the slots between are not in play.
  static void AddUnit(int u, int side, int x = 5, int y = 5) {
    UnitRec& r = gUnit[u];
    r.InPlay = 1;
    r.Side = static_cast<std::uint8_t>(side);
    r.FirstPassenger = -1;
    r.CarriedBy = -1;
    r.FormationIndex = -1;
    gLoc[u].X = static_cast<std::int16_t>(x);
    gLoc[u].Y = static_cast<std::int16_t>(y);
    gLoc[u].Owner = static_cast<std::int16_t>(side);
    if (u >= gUnitCount) gUnitCount = static_cast<std::int16_t>(u + 1);
  }
  // Sets both ends of the link, which the code under test follows downwards through
  // FirstPassenger. It does not move the passenger.
  static void Load(int carrier, int passenger) {
    gUnit[carrier].FirstPassenger = static_cast<std::int16_t>(passenger);
    gUnit[passenger].CarriedBy = static_cast<std::int16_t>(carrier);
  }
  // Turn 0 marks a unit that is no longer awaited, so a waiting reinforcement needs a turn of 1 or
  // more.
  static void Reinforce(int u, int turn, int chance, int x, int y) {
    gUnit[u].ReinforcementTurn = static_cast<std::uint8_t>(turn);
    gUnit[u].ArrivalChance = static_cast<std::uint8_t>(chance);
    gUnit[u].ArrivalX = static_cast<std::uint8_t>(x);
    gUnit[u].ArrivalY = static_cast<std::uint8_t>(y);
  }
};

TEST_F(Reinforcements, SetUpTakesThemOffTheMapWithTheirCargo) {
  AddUnit(0, 0);  // HQ, on the map
  AddUnit(1, 0);  // a truck with two passengers, arriving on turn 3
  AddUnit(2, 0);
  AddUnit(3, 0);
  // The second passenger hangs on the first, not on the truck, so the arrival turn has to travel
  // down two links to reach unit 3.
  Load(1, 2);
  Load(2, 3);
  Reinforce(1, 3, 100, 9, 9);
  gUnit[1].DugIn = 1;
  AddUnit(4, 1);  // an off-map battery
  // This unit has no arrival turn. The flag alone must take it off the map.
  gUnit[4].OffMapUnit = 1;
  EXPECT_EQ(SetUpReinforcements(), 5);
  EXPECT_EQ(+gLoc[0].X, 5);
  EXPECT_EQ(+gLoc[1].X, -1);
  EXPECT_EQ(gUnit[1].OffMap, 1);
  EXPECT_EQ(gUnit[1].DugIn, 0);
  EXPECT_EQ(gLoc[1].Hidden, 1);
  EXPECT_EQ(gUnit[2].ReinforcementTurn, 3);
  EXPECT_EQ(gUnit[3].ReinforcementTurn, 3);
  EXPECT_EQ(+gLoc[4].X, -1);
}

TEST_F(Reinforcements, ArrivalsOnTheirTurnWithTheirChance) {
  gComputerSide = 1;
  AddUnit(0, 0);
  AddUnit(1, 0, -1, -1);
  AddUnit(2, 0, -1, -1);
  Load(1, 2);
  Reinforce(1, 3, 100, 9, 7);
  gUnit[1].OffMap = 1;
  gUnit[2].OffMap = 1;
  // The passenger gets a turn but no chance of its own, so its arrival has to come through the
  // carrier.
  gUnit[2].ReinforcementTurn = 3;
  gUnit[1].FormationIndex = 4;
  gForm[4].ReactionTurn = 99;
  AddUnit(5, 1, -1, -1);  // the computer's reinforcement: no message
  Reinforce(5, 2, 100, 30, 30);
  gUnit[5].OffMap = 1;
  AddUnit(6, 0, -1, -1);  // an off-map unit arrives but stays off the map
  // Due on turn 1 but first rolled on turn 2: a unit whose turn has passed can still arrive.
  Reinforce(6, 1, 100, 12, 12);
  gUnit[6].OffMapUnit = 1;
  gScenario.CurrentTurn = 2;
  RollReinforcementArrivals(0);
  EXPECT_EQ(gUnit[1].ReinforcementTurn, 3);  // not yet
  EXPECT_EQ(gUnit[6].ReinforcementTurn, 0);
  EXPECT_EQ(+gLoc[6].X, -1);
  EXPECT_EQ(forces_stand_ins::Get().arrival_messages, (std::vector<int>{6}));
  gScenario.CurrentTurn = 3;
  RollReinforcementArrivals(0);
  EXPECT_EQ(gUnit[1].ReinforcementTurn, 0);
  EXPECT_EQ(+gLoc[1].X, 9);
  EXPECT_EQ(+gLoc[1].Y, 7);
  EXPECT_EQ(gUnit[1].OffMap, 0);
  EXPECT_EQ(gLoc[1].Hidden, 1);
  // The formation's reaction turn of 99 drops to 0 as soon as its unit arrives.
  EXPECT_EQ(gForm[4].ReactionTurn, 0);
  EXPECT_EQ(gUnit[2].ReinforcementTurn, 0);  // the passenger came with it
  EXPECT_EQ(gUnit[2].OffMap, 0);
  EXPECT_EQ(forces_stand_ins::Get().arrival_messages, (std::vector<int>{6, 1}));
  RollReinforcementArrivals(1);
  EXPECT_EQ(+gLoc[5].X, 30);
  EXPECT_EQ(forces_stand_ins::Get().arrival_messages.size(), 2u);
  // Three calls were made and each brought in one unit, the off-map unit included.
  EXPECT_EQ(fakes::Get().flag_refreshes, 3);
}

TEST_F(Reinforcements, ChanceHoldsUnitsBackAndTheEditorStopsArrivals) {
  AddUnit(0, 0);
  AddUnit(1, 0, -1, -1);
  Reinforce(1, 1, 10, 4, 4);
  gScenario.CurrentTurn = 1;
  // The unit is due now, so only the editor mode keeps it from being rolled for.
  gEditorMode = 1;
  RollReinforcementArrivals(0);
  EXPECT_EQ(gUnit[1].ReinforcementTurn, 1);
  gEditorMode = 0;
  int turns = 0;
  // The turn number stands still, and each call is a new roll at 10 %. The limit of 500 only keeps
  // the test from hanging should the unit never arrive.
  while (gUnit[1].ReinforcementTurn != 0 && turns < 500) {
    RollReinforcementArrivals(0);
    ++turns;
  }
  EXPECT_GT(turns, 1);
  EXPECT_LT(turns, 500);
  // A chance of 0 never arrives.
  AddUnit(2, 0, -1, -1);
  Reinforce(2, 1, 0, 4, 4);
  for (int i = 0; i < 50; ++i) RollReinforcementArrivals(0);
  EXPECT_EQ(gUnit[2].ReinforcementTurn, 1);
}

TEST_F(Reinforcements, CargoChainsAreBounded) {
  // A chain that loops back on itself stops after 12 links.
  for (int u = 0; u < 5; ++u) AddUnit(u, 0);
  // The links run 0, 1, 2, 3, 4 and back to 1, so following them never meets an end marker.
  for (int u = 0; u < 4; ++u) gUnit[u].FirstPassenger = static_cast<std::int16_t>(u + 1);
  gUnit[4].FirstPassenger = 1;
  SetCargoReinforcementTurn(0, 7);
  for (int u = 0; u < 5; ++u) EXPECT_EQ(gUnit[u].ReinforcementTurn, 7);
  ArriveCargoOfUnit(0);
  for (int u = 1; u < 5; ++u) EXPECT_EQ(gUnit[u].ReinforcementTurn, 0);
  // Unit 3 itself must still get the new turn, because its own number is reached before the bad
  // link is read.
  gUnit[3].FirstPassenger = 5000;  // a damaged link ends the chain
  SetCargoReinforcementTurn(0, 9);
  EXPECT_EQ(gUnit[3].ReinforcementTurn, 9);
  // These calls have no expectation of their own: they pass by returning, although no unit set up
  // here has these numbers.
  SetCargoReinforcementTurn(-1, 9);
  SetCargoReinforcementTurn(1000, 9);
}

TEST_F(Reinforcements, AuxiliaryStatusCycles) {
  AddUnit(0, 0);  // the side's HQ
  AddUnit(1, 0, 11, 12);
  AddUnit(2, 0, 11, 12);
  Load(1, 2);
  AddUnit(3, 1);
  // Both units are refused with a notice, 6 for unit 3 and 5 for the headquarters, and their
  // status stays 0.
  CycleAuxiliaryStatus(3);
  CycleAuxiliaryStatus(0);
  EXPECT_EQ(forces_stand_ins::Get().notices, (std::vector<int>{6, 5}));
  EXPECT_EQ(gUnit[3].AuxStatus, 0);
  EXPECT_EQ(gUnit[0].AuxStatus, 0);
  // The status runs 0, 1, 2 and back to 0, and the passenger follows its carrier at each step. On
  // reaching 2 the current hex is stored as the arrival position, and the return to 0 clears it.
  CycleAuxiliaryStatus(1);
  EXPECT_EQ(gUnit[1].AuxStatus, 1);
  EXPECT_EQ(gUnit[2].AuxStatus, 1);
  CycleAuxiliaryStatus(1);
  EXPECT_EQ(gUnit[1].AuxStatus, 2);
  EXPECT_EQ(gUnit[2].AuxStatus, 2);
  EXPECT_EQ(gUnit[1].ArrivalX, 11);
  EXPECT_EQ(gUnit[1].ArrivalY, 12);
  CycleAuxiliaryStatus(1);
  EXPECT_EQ(gUnit[1].AuxStatus, 0);
  EXPECT_EQ(gUnit[2].AuxStatus, 0);
  EXPECT_EQ(gUnit[1].ArrivalX, 0);
  gUnit[1].AuxStatus = 9;  // outside 0..2: kept
  CycleAuxiliaryStatus(1);
  EXPECT_EQ(gUnit[1].AuxStatus, 9);
  EXPECT_STREQ(AuxiliaryNoticeText(1),
               "Loading/unloading is not available for 'Fixed Auxiliary' units in deployment");
  EXPECT_STREQ(AuxiliaryNoticeText(7),
               "This option is not available for 'Fixed Auxiliary' units in deployment");
}

TEST_F(Reinforcements, AuxiliariesArePlaced) {
  AddUnit(0, 0);
  AddUnit(1, 0, 3, 3);  // Aux: off the map
  gUnit[1].AuxStatus = 1;
  AddUnit(2, 0, 20, 20);  // Fix, moved since: back to its fixed hex, hidden
  gUnit[2].AuxStatus = 2;
  gUnit[2].ArrivalX = 8;
  gUnit[2].ArrivalY = 9;
  AddUnit(3, 0, 6, 6);  // a carried Fix unit stays with its carrier
  AddUnit(4, 0, 6, 6);
  Load(4, 3);
  gUnit[3].AuxStatus = 2;
  // The stored hex differs from the carrier's on purpose: had the unit been moved, its X would be
  // 15 and not 6.
  gUnit[3].ArrivalX = 15;
  AddUnit(5, 0, 7, 7);  // a Fix reinforcement is left alone
  gUnit[5].AuxStatus = 2;
  gUnit[5].ReinforcementTurn = 4;
  PlaceFixedAuxiliaries(0);
  EXPECT_EQ(+gLoc[1].X, -1);
  EXPECT_EQ(+gLoc[2].X, 8);
  EXPECT_EQ(+gLoc[2].Y, 9);
  EXPECT_EQ(gLoc[2].Hidden, 1);
  EXPECT_EQ(+gLoc[3].X, 6);
  EXPECT_EQ(+gLoc[5].X, 7);
  // Cleared so that the call for side 1 would show itself by hiding this side 0 unit again.
  gLoc[2].Hidden = 0;
  PlaceFixedAuxiliaries(1);
  EXPECT_EQ(gLoc[2].Hidden, 0);
}

}  // namespace
