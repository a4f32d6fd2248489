/*
 * Checks loading, unloading, weighing and mounting of units against the global unit, location and
 * map tables. Passengers form a single chain under their carrier: FirstPassenger leads down,
 * CarriedBy leads up, and -1 ends it in both directions. The fixture puts four units on one hex
 * before each test, and tests that run through a table of cases call SetUp again for each case
 * because the state is global. The fakes record effects such as hits, captures and spotting
 * updates, and let a test supply the outcome of a bail-out or a minefield.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "tests/game/fakes.hpp"

namespace {

constexpr int kTruck = 1;
constexpr int kRifles = 2;
constexpr int kMortarTeam = 3;
constexpr int kJeep = 4;

class Transport : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    ResetUnitCaches();
    fakes::Reset();
    gMaxX = 40;
    gMaxY = 30;
    // All bits set makes the coordinates -1, which means off the map. Hidden is caught by the same
    // fill and has to be cleared afterwards.
    std::memset(static_cast<void*>(gLoc), 0xFF, sizeof gLoc);
    for (auto& loc : gLoc) loc.Hidden = 0;
    // A truck (capacity 40, takes vehicles), a rifle squad, a towed mortar and a jeep, all of
    // side 0 on hex (10, 10).
    Make(kTruck, 23, true, 240);
    gUnit[kTruck].Speed = 40;
    Make(kRifles, 1, false, 0);
    gUnit[kRifles].Men = 9;
    gUnit[kRifles].Speed = 6;
    Make(kMortarTeam, 5, false, 0);
    gUnit[kMortarTeam].HardTarget = 1;
    gUnit[kMortarTeam].Men = 3;
    gUnit[kMortarTeam].Weight = 4;
    Make(kJeep, 11, true, 0);
    gUnit[kJeep].Weight = 10;
    gUnit[kJeep].Speed = 30;
    // A marker value: a successful load sets the cursor unit to -1, so finding 5 afterwards shows
    // that a refused load left it alone.
    gCursorUnit = 5;
  }

  // Clears the whole record first, then sets the links to -1, since 0 would read as a unit number
  // instead of as no link. A test that needs other fields, such as Men or Speed, must set them
  // after this call.
  static void Make(int unit, int cls, bool vehicle, int capacity, int side = 0, int x = 10,
                   int y = 10) {
    UnitRec& u = gUnit[unit];
    std::memset(static_cast<void*>(&u), 0, sizeof u);
    u.InPlay = 1;
    u.Side = static_cast<std::uint8_t>(side);
    u.UnitClass = static_cast<std::uint8_t>(cls);
    u.IsVehicle = vehicle ? 1 : 0;
    u.CarryCapacity = static_cast<std::uint8_t>(capacity);
    u.FirstPassenger = -1;
    u.CarriedBy = -1;
    u.TypeCacheIndex = -1;
    u.FormationIndex = 1;
    u.FormationPlace = 1;
    gLoc[unit].X = static_cast<std::int16_t>(x);
    gLoc[unit].Y = static_cast<std::int16_t>(y);
    CountUnits(-1);
  }
};

TEST_F(Transport, LoadingRefusesWithTheCodeOfTheFirstRuleBroken) {
  struct Case {
    const char* what;
    std::function<void()> set_up;
    int carrier, passenger, expected;
  };
  // Each entry breaks a rule in an otherwise valid setup. Passenger 9 lies past the fixture's
  // highest unit, 4. A link set on one side alone is enough for kLoadChainBusy. The last three
  // entries vary the capacity: 208 leaves 8 for a squad weighing 9, 40 takes no gun, and 140 takes
  // no vehicle.
  const Case cases[] = {
      {"self", [] {}, kTruck, kTruck, kLoadBadPair},
      {"negative", [] {}, -1, kRifles, kLoadBadPair},
      {"beyond the unit count", [] {}, kTruck, 9, kLoadBadPair},
      {"beyond the table", [] {}, kTruck, 5000, kLoadBadPair},
      {"not in play", [] { gUnit[kRifles].InPlay = 0; }, kTruck, kRifles, kLoadBadPair},
      {"other side", [] { gUnit[kRifles].Side = 1; }, kTruck, kRifles, kLoadBadPair},
      {"aircraft on trees after turn 0",
       [] {
         gUnit[kTruck].IsAircraft = 1;
         gScenario.CurrentTurn = 2;
         gBlock[10][10].HexFlags = hex_flag::kTrees;
       },
       kTruck, kRifles, kLoadCannotLand},
      {"passenger carried", [] { gUnit[kRifles].CarriedBy = kJeep; }, kTruck, kRifles,
       kLoadChainBusy},
      {"carrier carried", [] { gUnit[kTruck].CarriedBy = kJeep; }, kTruck, kRifles, kLoadChainBusy},
      {"passenger carrying", [] { gUnit[kRifles].FirstPassenger = kJeep; }, kTruck, kRifles,
       kLoadChainBusy},
      {"passenger retreating", [] { gUnit[kRifles].Status = kStatusRetreating; }, kTruck, kRifles,
       kLoadStatus},
      {"carrier routed", [] { gUnit[kTruck].Status = kStatusRouted; }, kTruck, kRifles,
       kLoadStatus},
      {"too heavy", [] { gUnit[kTruck].CarryCapacity = 208; }, kTruck, kRifles, kLoadTooHeavy},
      {"foot-only carrier and a gun", [] { gUnit[kTruck].CarryCapacity = 40; }, kTruck, kMortarTeam,
       kLoadTooHeavy},
      {"gun carrier and a vehicle", [] { gUnit[kTruck].CarryCapacity = 140; }, kTruck, kJeep,
       kLoadTooHeavy},
  };
  for (const Case& c : cases) {
    // Undoes the changes of the case before, which would otherwise add a second broken rule.
    SetUp();
    c.set_up();
    EXPECT_EQ(LoadUnitOnto(c.carrier, c.passenger), c.expected) << c.what;
    // The unary plus hands the macro a promoted copy, so no reference is bound to the record's
    // field itself.
    EXPECT_EQ(+gUnit[kTruck].FirstPassenger, -1) << c.what;
    EXPECT_EQ(gCursorUnit, 5) << c.what;  // nothing happened
  }
  // At turn 0 an aircraft may load anywhere.
  SetUp();
  gUnit[kTruck].IsAircraft = 1;
  gBlock[10][10].HexFlags = hex_flag::kTrees;
  EXPECT_EQ(LoadUnitOnto(kTruck, kRifles), kTruck);
}

// The squad boards first and hangs directly under the truck. The mortar team then takes its place
// and carries the squad in turn, giving truck, mortar team, squad.
TEST_F(Transport, ANewPassengerGoesToTheHeadOfTheChain) {
  ASSERT_EQ(LoadUnitOnto(kTruck, kRifles), kTruck);
  ASSERT_EQ(LoadUnitOnto(kTruck, kMortarTeam), kTruck);
  EXPECT_EQ(+gUnit[kTruck].FirstPassenger, kMortarTeam);
  EXPECT_EQ(+gUnit[kMortarTeam].CarriedBy, kTruck);
  EXPECT_EQ(+gUnit[kMortarTeam].FirstPassenger, kRifles);
  EXPECT_EQ(+gUnit[kRifles].CarriedBy, kMortarTeam);
  EXPECT_EQ(FindOutermostCarrier(kRifles), kTruck);
  // A unit that nobody carries is its own outermost carrier.
  EXPECT_EQ(FindOutermostCarrier(kTruck), kTruck);
  EXPECT_EQ(FindCarrierChainEnd(kRifles), kTruck);
  EXPECT_EQ(GetPassengerWeight(kTruck), 9 + 3 + 4);
  EXPECT_EQ(+gLoc[kRifles].X, -1);  // off the map while carried
  EXPECT_EQ(gLoc[kRifles].Hidden, 1);
  EXPECT_EQ(+gUnit[kRifles].Target, -1);
  EXPECT_EQ(gCursorUnit, -1);
  // Moves: the truck pays weight and men of each passenger, the squad half its speed.
  EXPECT_EQ(gUnit[kTruck].MovePointsUsed, 9 + 4 + 3);
  EXPECT_EQ(gUnit[kRifles].MovePointsUsed, 3);
}

TEST_F(Transport, ASecondVehicleIsRefusedUnlessTheCarrierIsABarge) {
  Make(5, 11, true, 0);
  gUnit[5].Weight = 10;
  ASSERT_EQ(LoadUnitOnto(kTruck, kJeep), kTruck);
  // Two vehicles of weight 10 would fit into the capacity of 40, so it is their number that is
  // refused, not their weight.
  EXPECT_EQ(LoadUnitOnto(kTruck, 5), kLoadOneVehicle);
  EXPECT_EQ(LoadUnitOnto(kTruck, kRifles), kTruck);  // foot units still fit

  Make(6, 41, true, 250);  // landing barge
  Make(7, 11, true, 0);
  Make(8, 11, true, 0);
  EXPECT_EQ(LoadUnitOnto(6, 7), 6);
  EXPECT_EQ(LoadUnitOnto(6, 8), 6);
}

TEST_F(Transport, AChainOfTwentyWeighsTooMuchAndADamagedChainEnds) {
  gUnit[kTruck].CarryCapacity = 255;
  int previous = kTruck;
  for (int u = 10; u < 30; ++u) {
    // Make resets both links of the new unit, so it has to run before the unit is tied to the
    // previous one.
    Make(u, 1, false, 0);
    gUnit[previous].FirstPassenger = static_cast<std::int16_t>(u);
    gUnit[u].CarriedBy = static_cast<std::int16_t>(previous);
    previous = u;
  }
  // These units have neither Men nor Weight; the result comes from the length of the chain, not
  // from a sum.
  EXPECT_EQ(GetPassengerWeight(kTruck), kChainTooLong);
  EXPECT_EQ(LoadUnitOnto(kTruck, kRifles), kLoadTooHeavy);
  // Unit 29 is 20 steps below the truck: 19 up to unit 10 and one more. FindOutermostCarrier gives
  // up with -1, while FindCarrierChainEnd returns the unit it has reached, 29 - 10 = 19.
  EXPECT_EQ(FindOutermostCarrier(29), -1);  // more than 15 steps up
  EXPECT_EQ(FindCarrierChainEnd(29), 19);   // 10 steps up

  // A loop from a damaged save: every walk stops.
  gUnit[10].CarriedBy = 11;
  gUnit[11].CarriedBy = 10;
  gUnit[10].FirstPassenger = 11;
  gUnit[11].FirstPassenger = 10;
  EXPECT_EQ(FindOutermostCarrier(10), -1);
  EXPECT_EQ(GetPassengerWeight(10), kChainTooLong);
  // The jeep's chain now runs into the loop 10, 11, 10. Unloading still has to end, and it returns
  // 10, the first passenger.
  gUnit[kJeep].FirstPassenger = 10;
  EXPECT_EQ(UnloadPassengers(kJeep, false, 0, 0, -1), 10);
  // Numbers outside the table are refused.
  EXPECT_EQ(FindOutermostCarrier(-1), -1);
  EXPECT_EQ(GetPassengerWeight(1000), 0);
  EXPECT_EQ(GetCarryCapacity(-2), 0);
}

TEST_F(Transport, WeightsAndCapacities) {
  EXPECT_EQ(GetTransportWeight(kRifles), 9);
  // Men and Weight add up: 3 + 4.
  EXPECT_EQ(GetTransportWeight(kMortarTeam), 7);
  EXPECT_EQ(GetTransportWeight(kJeep), 10);
  Make(5, 56, true, 0);  // an ammunition carrier with no cargo, speed or crew but one
  gUnit[5].Men = 1;
  EXPECT_EQ(GetTransportWeight(5), 6);
  // The stored 240 means a capacity of 40. As the refusal cases show, the hundreds tell what may
  // ride and the rest is the weight limit: 40 is for foot units, 140 stops short of vehicles, 240
  // takes them too.
  EXPECT_EQ(GetCarryCapacity(kTruck), 40);
  Make(6, 0, false, 0);  // fortifications hold 15 without a capacity of their own
  EXPECT_EQ(GetCarryCapacity(6), 15);
}

TEST_F(Transport, ATransportAircraftTakesTheVehiclesCrewToo) {
  Make(5, 61, true, 250);
  Make(6, 54, false, 0);  // the crew that leaves the jeep
  gUnit[6].Men = 2;
  // Names unit 6 as the crew leaving the jeep and -1, no crew, for other vehicles.
  fakes::Get().bail_out = [](std::int16_t vehicle) -> std::int16_t {
    return vehicle == kJeep ? 6 : -1;
  };
  ASSERT_EQ(LoadUnitOnto(5, kJeep), 5);
  // The crew sits above the jeep because the jeep was loaded first and each later passenger goes
  // to the head of the chain.
  EXPECT_EQ(+gUnit[5].FirstPassenger, 6);
  EXPECT_EQ(+gUnit[6].FirstPassenger, kJeep);
  EXPECT_EQ(+gUnit[kJeep].CarriedBy, 6);
}

TEST_F(Transport, UnloadingSetsTheWholeChainDownOnTheCarriersHex) {
  ASSERT_EQ(LoadUnitOnto(kTruck, kRifles), kTruck);
  ASSERT_EQ(LoadUnitOnto(kTruck, kMortarTeam), kTruck);
  gUnit[kTruck].Suppression = 4;
  // Set after the loads, which charge the truck as well, so that the sum checked below starts from
  // a known 30.
  gUnit[kTruck].MovePointsUsed = 30;
  gScenario.CurrentTurn = 3;
  // Cleared after the loads so that the count below belongs to the unloading alone.
  fakes::Get().flag_refreshes = 0;

  // The chain is taken apart from the top, and the result is its former head. Values pass down on
  // the way: each passenger's suppression is one more than that of the unit above it.
  EXPECT_EQ(UnloadPassengers(kTruck, true, 0, 0, -1), kMortarTeam);
  for (int p : {kRifles, kMortarTeam}) {
    EXPECT_EQ(+gLoc[p].X, 10) << p;
    EXPECT_EQ(+gUnit[p].CarriedBy, -1) << p;
    EXPECT_EQ(+gUnit[p].FirstPassenger, -1) << p;
    EXPECT_EQ(gUnit[p].UnloadedThisTurn, 1) << p;
  }
  EXPECT_EQ(+gUnit[kTruck].FirstPassenger, -1);
  EXPECT_EQ(gUnit[kMortarTeam].Suppression, 5);     // the truck's + 1
  EXPECT_EQ(gUnit[kRifles].Suppression, 6);         // the mortar team's + 1
  EXPECT_EQ(gUnit[kMortarTeam].MovePointsUsed, 1);  // capped at speed 0 -> 1
  EXPECT_EQ(gUnit[kRifles].MovePointsUsed, 3 + 1);  // + the mortar team's 1 above it
  // Spotting is updated for the passengers themselves, in chain order. The captures name the unit
  // that was directly above each: the truck for the mortar team, the mortar team for the squad.
  EXPECT_EQ(fakes::Get().spotting_updates, (std::vector<std::int16_t>{kMortarTeam, kRifles}));
  EXPECT_EQ(fakes::Get().captures, (std::vector<std::int16_t>{kTruck, kMortarTeam}));
  EXPECT_EQ(fakes::Get().flag_refreshes, 1);
  EXPECT_EQ(gCursorUnit, -1);
  EXPECT_EQ(gUnit[kTruck].MovePointsUsed, 30 + 10);  // a quarter of its speed
  EXPECT_EQ(UnloadPassengers(kTruck, true, 0, 0, -1), kUnloadNone);
}

TEST_F(Transport, UnloadingOntoTheMapBorderDestroysThePassenger) {
  gLoc[kTruck].X = 0;
  gLoc[kTruck].Y = 12;
  // The squad still stands on (10, 10) here, so loading does not itself demand a shared hex.
  ASSERT_EQ(LoadUnitOnto(kTruck, kRifles), kTruck);
  // Somebody was aboard, yet the result is kUnloadNone: a passenger destroyed on the border is not
  // reported as set down.
  EXPECT_EQ(UnloadPassengers(kTruck, false, 0, 0, 7), kUnloadNone);
  EXPECT_EQ(gUnit[kRifles].Status, kStatusDestroyed);
}

TEST_F(Transport, UnloadingIsRefusedWhereTheCarrierCannotSetDown) {
  struct Case {
    const char* what;
    std::function<void()> set_up;
    int expected;
  };
  const Case cases[] = {
      {"deep water", [] { gBlock[10][10] = {-2, 0, 0, 0, hex_flag::kWater, {}, 0, 0}; },
       kUnloadNotHere},
      {"beach landing, computer side",
       [] {
         gBlock[10][10].HexFlags = hex_flag::kWater;
         gBeach = 1;
         // The truck belongs to side 0, so this makes it a computer unit.
         gComputerSide = 0;
       },
       kUnloadNotHere},
      {"helicopter over trees",
       [] {
         gUnit[kTruck].UnitClass = 53;
         gBlock[10][10].HexFlags = hex_flag::kTrees;
       },
       kUnloadHelicopterCannotLand},
      {"carrier not on the map", [] { gLoc[kTruck].X = -1; }, kUnloadNotHere},
      {"aircraft lost in a minefield",
       [] {
         gUnit[kTruck].IsAircraft = 1;
         gMine[10][10] = 1;
         fakes::Get().on_minefield = [](std::int16_t unit) { gUnit[unit].Men = 0; };
       },
       kUnloadCarrierLost},
  };
  for (const Case& c : cases) {
    SetUp();
    gScenario.CurrentTurn = 2;
    ASSERT_EQ(LoadUnitOnto(kTruck, kRifles), kTruck) << c.what;
    // Applied after the load, so that the changed terrain or carrier can affect the unloading
    // alone.
    c.set_up();
    EXPECT_EQ(UnloadPassengers(kTruck, false, 0, 0, -1), c.expected) << c.what;
    EXPECT_EQ(+gUnit[kRifles].CarriedBy, kTruck) << c.what;  // still aboard
  }
  // A bridge over deep water, and turn 0, allow it.
  SetUp();
  gScenario.CurrentTurn = 2;
  ASSERT_EQ(LoadUnitOnto(kTruck, kRifles), kTruck);
  // The same deep water as in the first case; the bridge flag is the sole difference and turns the
  // refusal into a success.
  gBlock[10][10] = {-2, 0, 0, 0, hex_flag::kWater | hex_flag::kStoneBridge, {}, 0, 0};
  EXPECT_EQ(UnloadPassengers(kTruck, false, 0, 0, -1), kRifles);
}

TEST_F(Transport, HitsOnUnloadedUnitsDependOnHowTheyRode) {
  ASSERT_EQ(LoadUnitOnto(kTruck, kRifles), kTruck);
  EXPECT_EQ(UnloadPassengers(kTruck, false, 3, 20, 9), kRifles);
  ASSERT_EQ(fakes::Get().hits_on_men.size(), 1u);
  EXPECT_EQ(fakes::Get().hits_on_men[0].strength, 150);  // riders, marked during the call
  EXPECT_EQ(fakes::Get().hits_on_men[0].mark, 13);
  // The mark of 13 exists just while the call runs and must be gone afterwards.
  EXPECT_EQ(gUnit[kRifles].MarkByte, 0);

  // Drops the hit recorded above, so that the size check below counts the second unloading alone.
  fakes::Reset();
  gUnit[kTruck].ProtectedCarrier = 1;
  // Takes chance out of the test, because the carrier's protection depends on a random draw
  // against this value.
  gUnit[kTruck].Survivability = 8;  // a draw of 0..8 never exceeds it
  // The squad was already unloaded this turn; that does not keep it from boarding again.
  ASSERT_EQ(LoadUnitOnto(kTruck, kRifles), kTruck);
  EXPECT_EQ(UnloadPassengers(kTruck, false, 3, 20, 9), kRifles);
  ASSERT_EQ(fakes::Get().hits_on_men.size(), 1u);
  EXPECT_EQ(fakes::Get().hits_on_men[0].strength, 40);
  EXPECT_EQ(fakes::Get().hits_on_men[0].mark, 0);
}

TEST_F(Transport, ARaftIsUsedUpByItsCrossing) {
  gUnit[kTruck].OobType = 246;
  ASSERT_EQ(LoadUnitOnto(kTruck, kRifles), kTruck);
  EXPECT_EQ(UnloadPassengers(kTruck, false, 0, 0, -1), kRifles);
  EXPECT_EQ(gUnit[kRifles].CarriedBoat, 1);
  EXPECT_EQ(gUnit[kRifles].HexesMoved, 3);
  // Boarding cost the squad 3, half its speed. Ending at 6, its full speed, leaves it no movement.
  EXPECT_EQ(gUnit[kRifles].MovePointsUsed, 6);
  // The crossing counts as a shot of every slot.
  for (int s = 0; s < 4; ++s) EXPECT_EQ(gUnit[kRifles].ShotsFired[s], 1) << s;
  // The carrier itself is taken out of play and off the map, unlike the truck in the other tests.
  EXPECT_EQ(gUnit[kTruck].InPlay, 0);
  EXPECT_EQ(+gLoc[kTruck].X, -1);
}

// Units 5, 6 and 7 could all carry the load by capacity, but each fails on one point: still in the
// air, on another hex, or in another formation. That leaves the fixture's truck, whose 40 holds
// the squad's 9 and the mortar team's 7.
TEST_F(Transport, MountingInAHexUsesTheFormationsOwnTransportsThere) {
  Make(5, 53, true, 250);  // a helicopter of the formation, still airborne
  gUnit[5].AltitudeMode = 1;
  Make(6, 23, true, 250, 0, 11, 10);  // a truck on another hex
  Make(7, 23, true, 250);             // a truck of another formation
  gUnit[7].FormationIndex = 2;
  EXPECT_EQ(MountFormationInHex(0, 1, 10, 10), kTruck);
  EXPECT_EQ(FindOutermostCarrier(kRifles), kTruck);
  EXPECT_EQ(FindOutermostCarrier(kMortarTeam), kTruck);
  EXPECT_EQ(+gUnit[5].FirstPassenger, -1);
  EXPECT_EQ(+gUnit[6].FirstPassenger, -1);
  EXPECT_EQ(+gUnit[7].FirstPassenger, -1);
  // Both foot units are aboard by now, so a second call finds no work and returns -1.
  EXPECT_EQ(MountFormationInHex(0, 1, 10, 10), -1);  // nobody left to mount
}

TEST_F(Transport, MountingASideLoadsEachFootUnitOntoTheNearestTransport) {
  gScenario.SideMission[0] = 2;  // no per-formation pass first
  // Puts the truck outside the squad's formation. Unit 5 stays in it, so the squad's choice of the
  // truck shows that the lower number breaks the tie, not the formation.
  gUnit[kTruck].FormationIndex = 3;
  Make(5, 23, true, 240, 0, 14, 10);  // farther away
  Make(6, 55, false, 0);              // an HQ stays on foot in mode 1
  gUnit[6].Men = 2;
  // With these two out of play, the squad and units 6 and 8 are the ones left to mount.
  gUnit[kMortarTeam].InPlay = 0;
  gUnit[kJeep].InPlay = 0;
  gLoc[kRifles].X = 12;             // between: 2 from the truck, 2 from 5 -> the lower number first
  // One hex from unit 5 and three from the truck, so here distance decides, not the number.
  Make(8, 1, false, 0, 0, 13, 10);  // nearer to 5
  gUnit[8].Men = 5;
  MountSideIntoTransports(0, 1, false);
  EXPECT_EQ(+gUnit[kRifles].CarriedBy, kTruck);
  EXPECT_EQ(+gUnit[8].CarriedBy, 5);
  // The HQ shares the truck's hex, so it was left on foot for what it is, not for its distance.
  EXPECT_EQ(+gUnit[6].CarriedBy, -1);
  // Air only: a truck does not count.
  gUnit[kRifles].CarriedBy = -1;
  gUnit[kTruck].FirstPassenger = -1;
  MountSideIntoTransports(0, 0, true);
  EXPECT_EQ(+gUnit[kRifles].CarriedBy, -1);
}

}  // namespace
