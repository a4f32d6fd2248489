// Line of sight, concealment, spotting ability and the spotting pass.
#include "game/rules/spotting.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/data/undo_move.hpp"
#include "game/orders/deployment.hpp"
#include "game/rules/air_mission_lists.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "tests/game/rules/blast_test_stand_ins.hpp"
#include "tests/game/rules/rules_test_support.hpp"

namespace {

using rules_test::PlaceUnit;

constexpr int kInfantry = 1, kTank = 13, kTruck = 27, kFighter = 44, kDemolition = 134;

std::uint8_t Sees(int observer, int target) {
  return gLosList[observer * 1000 + target];
}

class SpottingTest : public ::testing::Test {
 protected:
  void SetUp() override { rules_test::ResetBattlefield(); }
};

// --- Line of sight and ranges --------------------------------------------------------------------

TEST_F(SpottingTest, LineOfSightRangeAnswersRangeOr999) {
  PlaceUnit(0, 0, kInfantry, 10, 10);
  PlaceUnit(1, 1, kInfantry, 20, 10);
  PlaceUnit(2, 1, kInfantry, 10, 10);  // same hex
  PlaceUnit(3, 1, kInfantry, 35, 10);  // beyond visibility 20
  EXPECT_EQ(GetLineOfSightRange(0, 1, 0), 10);
  EXPECT_EQ(GetLineOfSightRange(0, 2, 0), 0);
  EXPECT_EQ(GetLineOfSightRange(0, 3, 0), 999);
  // A hex target is named by negative numbers.
  EXPECT_EQ(GetLineOfSightRange(0, -15, -10), 5);
  EXPECT_EQ(GetLineOfSightRange(0, -15, 10), 5);
  // Bad numbers and hexes outside the map answer "no sight" without reading a table.
  EXPECT_EQ(GetLineOfSightRange(1000, 1, 0), 999);
  EXPECT_EQ(GetLineOfSightRange(-1, 1, 0), 999);
  EXPECT_EQ(GetLineOfSightRange(0, 1000, 0), 999);
  EXPECT_EQ(GetLineOfSightRange(0, -500, -10), 999);
  EXPECT_EQ(GetLineOfSightRange(0, -32768, -32768), 999);
}

TEST_F(SpottingTest, GroundAboveTheLineAndSmokeBlockSight) {
  PlaceUnit(0, 0, kInfantry, 10, 10);
  PlaceUnit(1, 1, kInfantry, 20, 10);
  gBlock[15][10].GroundHeight = 20;
  EXPECT_EQ(GetLineOfSightRange(0, 1, 0), 999);
  gBlock[15][10].GroundHeight = 0;
  gBlock[15][10].SmokeLevel = 60;
  EXPECT_EQ(GetLineOfSightRange(0, 1, 0), 999);
  // Sensors see through smoke at a fifteenth of its level.
  gUnit[0].SightRange = 40;
  EXPECT_EQ(HasSensorAdvantage(0, 1), 1);
  EXPECT_EQ(GetLineOfSightRange(0, 1, 0), 10);
}

TEST_F(SpottingTest, FlyingAircraftBeyondVisibilityIsSeenByFireControl) {
  PlaceUnit(0, 0, kTank, 5, 10);
  PlaceUnit(1, 1, kFighter, 30, 10);
  gUnit[1].IsAircraft = 1;
  gLoc[1].Altitude = 200;
  gUnit[0].FireControl = 99;
  EXPECT_EQ(GetLineOfSightRange(0, 1, 0), 999);
  gUnit[0].FireControl = 100;
  EXPECT_EQ(GetLineOfSightRange(0, 1, 0), 25);
  // Smoke on the way costs a fifteenth against an aircraft then, out of 999 points.
  gBlock[12][10].SmokeLevel = 100;
  EXPECT_EQ(GetLineOfSightRange(0, 1, 0), 25);
  // A grounded aircraft (height 0) is not.
  gLoc[1].Altitude = 0;
  EXPECT_EQ(GetLineOfSightRange(0, 1, 0), 999);
}

// Two units off the map share the spot (-1, -1); they do not see each other there.
TEST_F(SpottingTest, UnitsOffTheMapNeverSeeEachOther) {
  PlaceUnit(0, 0, kInfantry, -1, -1);
  PlaceUnit(1, 1, kInfantry, -1, -1);
  EXPECT_EQ(GetLineOfSightRange(0, 1, 0), 999);
  PlaceUnit(2, 1, kInfantry, 10, 10);
  EXPECT_EQ(GetLineOfSightRange(0, 2, 0), 999);
  EXPECT_EQ(GetLineOfSightRange(2, 0, 0), 999);
}

TEST_F(SpottingTest, RangesHeightsAndSightBudgets) {
  PlaceUnit(0, 0, kInfantry, 10, 10);
  PlaceUnit(1, 1, kTruck, 14, 10);
  PlaceUnit(2, 1, kInfantry, 5, 5);
  gUnit[2].CarriedBy = 1;  // carried: taken where the truck is
  EXPECT_EQ(GetRangeBetweenUnits(0, 1), 4);
  EXPECT_EQ(GetRangeBetweenUnits(0, 2), 4);
  gUnit[2].CarriedBy = 5000;  // a damaged link: its own position
  EXPECT_EQ(GetRangeBetweenUnits(0, 2), GetHexRange(10, 10, 5, 5));
  PlaceUnit(3, 0, kInfantry, -1, -1);
  PlaceUnit(4, 1, kInfantry, -1, -1);
  EXPECT_EQ(GetRangeBetweenUnits(3, 4), 100);
  EXPECT_EQ(GetRangeBetweenUnits(-1, 1), 0);
  EXPECT_EQ(GetRangeBetweenUnits(0, 1000), 0);

  gBlock[10][10].GroundHeight = 7;
  EXPECT_EQ(GetLosHeight(0), 10);
  gUnit[0].IsAircraft = 1;
  gLoc[0].Altitude = 150;
  EXPECT_EQ(GetLosHeight(0), 150);
  EXPECT_EQ(GetLosHeight(3), 0);   // off the map
  EXPECT_EQ(GetLosHeight(5), 0);   // not below gUnitCount
  EXPECT_EQ(GetLosHeight(-1), 0);  // bad number
  EXPECT_EQ(GetLosHeight(999), 0);

  gScenario.Visibility = 8;
  gUnit[1].SightRange = 12;
  EXPECT_EQ(GetVisibilityRange(0), 8);
  EXPECT_EQ(GetVisibilityRange(1), 12);
  EXPECT_EQ(GetSightPoints(0), 9);
  EXPECT_EQ(GetSightPoints(1), 12);
  gUnit[1].SightRange = 45;
  EXPECT_EQ(GetSightPoints(1), 30);
  EXPECT_EQ(GetVisibilityRange(1000), 0);
  EXPECT_EQ(GetSightPoints(-3), 0);
}

// --- Concealment and ability
// ----------------------------------------------------------------------

// Infantry at 10 hexes on open ground: size 3, cover 2 (15), experience 70, activity 0, then
// (10 + 15) / 10 and x 1.25 for foot that has not moved.
TEST_F(SpottingTest, ConcealmentOfHiddenInfantry) {
  struct Case {
    const char* what;
    void (*set)();
    std::int32_t expected;
  };
  const Case cases[] = {
      {"open ground", [] {}, 8202},
      {"dug in", [] { gUnit[1].DugIn = 1; }, 30077},
      {"in woods", [] { gBlock[20][10].HexFlags = 0x4; }, 30077},
      {"dug in, in woods",
       [] {
         gUnit[1].DugIn = 1;
         gBlock[20][10].HexFlags = 0x10;
       },
       41015},
      {"on higher ground", [] { gBlock[20][10].GroundHeight = 5; }, 30077},
      {"moved 2 hexes",
       [] {
         gUnit[1].HexesMoved = 2;
         gUnit[1].MovePointsUsed = 4;
       },
       3280},
      {"fired twice", [] { gUnit[1].ShotsUsed = 2; }, 1093},
      {"fired, hidden fire off",
       [] {
         gUnit[1].ShotsUsed = 2;
         gPref[35] = 0;
       },
       0},
      {"launch signature", [] { gLaunchSignature = 1; }, 271},
      {"not hidden", [] { gLoc[1].Hidden = 0; }, 0},
      {"demolition charge", [] { gUnit[1].UnitClass = kDemolition; }, 999},
      // 999 replaces the product: 999 x 10 / 20 = 499, x 25 / 10 = 1247, x 1.25.
      {"observer in transit 5", [] { gUnit[0].TransitMode = 5; }, 1558},
  };
  for (const Case& c : cases) {
    rules_test::ResetBattlefield();
    PlaceUnit(0, 0, kInfantry, 10, 10);
    PlaceUnit(1, 1, kInfantry, 20, 10);
    c.set();
    EXPECT_EQ(GetConcealment(0, 1), c.expected) << c.what;
  }
}

TEST_F(SpottingTest, ConcealmentRaisesMovedLastTurnAndAnswersBadNumbers) {
  PlaceUnit(0, 0, kInfantry, 10, 10);
  PlaceUnit(1, 1, kInfantry, 20, 10);
  gUnit[1].HexesMoved = 4;
  gUnit[1].HexesMovedLastTurn = 1;
  GetConcealment(0, 1);
  EXPECT_EQ(gUnit[1].HexesMovedLastTurn, 4);
  EXPECT_EQ(GetConcealment(0, 2), 0);  // not below gUnitCount
  EXPECT_EQ(GetConcealment(0, 1000), 0);
  EXPECT_EQ(GetConcealment(-1, 1), 0);
  EXPECT_EQ(GetSpottingAbility(0, 1000), 0);
  EXPECT_EQ(GetSpottingAbility(-5, 1), 0);
}

TEST_F(SpottingTest, CloseRangeAndTheSpotPreference) {
  PlaceUnit(0, 0, kInfantry, 10, 10);
  PlaceUnit(1, 1, kInfantry, 11, 10);
  EXPECT_EQ(GetConcealment(0, 1), 523);  // 525 / 2 = 262, x 16 / 10 = 419, x 1.25
  gPref[20] = 150;                       // side 0's SPOT preference
  EXPECT_EQ(GetConcealment(0, 1), 0);
  gPref[20] = 125;
  EXPECT_NE(GetConcealment(0, 1), 0);
  gUnit[1].ShotsUsed = 1;  // active
  EXPECT_EQ(GetConcealment(0, 1), 0);
  // An owner that is no player counts as 100 percent, and reads no preference out of range.
  gLoc[0].Owner = 7000;
  EXPECT_NE(GetConcealment(0, 1), 0);
}

// Experience 70 gives 10500 before the observer's state is taken into account.
TEST_F(SpottingTest, SpottingAbilityOfTheObserver) {
  struct Case {
    const char* what;
    int observer_class;
    void (*set)();
    std::int32_t expected;
  };
  const Case cases[] = {
      {"foot, facing the target", kInfantry, [] {}, 10500},
      {"retreating", kInfantry, [] { gUnit[0].Status = 2; }, 0},
      {"pinned", kInfantry, [] { gUnit[0].Status = 1; }, 2625},
      {"in smoke", kInfantry, [] { gBlock[10][10].SmokeLevel = 50; }, 5250},
      {"SPOT 150", kInfantry, [] { gPref[20] = 150; }, 15750},
      {"moved 5 hexes", kInfantry, [] { gUnit[0].HexesMoved = 5; }, 7000},
      {"moved 12 hexes", kInfantry, [] { gUnit[0].HexesMoved = 12; }, 3500},
      {"foot, facing away", kInfantry, [] { gUnit[0].Facing = 180; }, 5250},
      {"empty tank", kTank, [] {}, 5250},
      {"tank carrying", kTank, [] { gUnit[0].FirstPassenger = 5; }, 10500},
      {"empty tank, hull away", kTank, [] { gUnit[0].Facing = 180; }, 875},
      {"truck, facing away", kTruck, [] { gUnit[0].Facing = 180; }, 2625},
      {"turret on the target, hull away", kTank,
       [] {
         gLoc[0].SecondSprite = 10;
         gUnit[0].Facing = 180;
       },
       5250},
      {"turret and hull away", kTank,
       [] {
         gLoc[0].SecondSprite = 10;
         gUnit[0].Facing = 180;
         gUnit[0].TurretFacing = 90;
       },
       1312},
      {"fighter 10 degrees off", kFighter,
       [] {
         gUnit[0].IsAircraft = 1;
         gUnit[0].Facing = 10;
       },
       10500},
      {"fighter 20 degrees off", kFighter,
       [] {
         gUnit[0].IsAircraft = 1;
         gUnit[0].Facing = 20;
       },
       0},
  };
  for (const Case& c : cases) {
    rules_test::ResetBattlefield();
    PlaceUnit(0, 0, c.observer_class, 10, 10);
    PlaceUnit(1, 1, kInfantry, 20, 10);
    c.set();
    EXPECT_EQ(GetSpottingAbility(0, 1), c.expected) << c.what;
  }
}

// --- The spotting pass
// ----------------------------------------------------------------------------

TEST_F(SpottingTest, ModeThreeRefreshesWhomTheUnitSeesAndRevealsThem) {
  PlaceUnit(0, 0, kInfantry, 10, 10);
  PlaceUnit(1, 1, kInfantry, 15, 10);  // seen
  PlaceUnit(2, 1, kInfantry, 35, 10);  // too far
  PlaceUnit(3, 0, kInfantry, 12, 10);  // a friend
  gLosList[2] = 1;                     // stale entries are rewritten
  gLosList[1 * 1000 + 0] = 1;          // the column is not touched in mode 3
  gUndoMove.Unit = 0;
  UpdateSpotting(0, 3, 0);
  EXPECT_EQ(Sees(0, 1), 1);
  EXPECT_EQ(Sees(0, 2), 0);
  EXPECT_EQ(Sees(1, 0), 1);
  EXPECT_EQ(gLoc[1].Hidden, 0);
  EXPECT_EQ(gLoc[2221 + 1].Hidden, 0);
  EXPECT_EQ(gLoc[4221 + 1].Hidden, 0);
  EXPECT_EQ(gLoc[2].Hidden, 1);
  EXPECT_EQ(gUndoMove.Unit, -1);  // a move that reveals an enemy cannot be undone
  EXPECT_EQ(gLoc[0].Hidden, 1);   // mode 3 does not change the unit's own flag
  EXPECT_TRUE(rules_test::Get().reactions.empty());
}

TEST_F(SpottingTest, ModeTwoShowsTheFirerToWhoeverSeesItAndOffersThemAShot) {
  PlaceUnit(0, 0, kInfantry, 10, 10);
  PlaceUnit(1, 1, kInfantry, 15, 10);
  gUnit[1].Facing = 180;               // looking back at unit 0
  PlaceUnit(2, 1, kInfantry, 38, 10);  // too far
  gMapCursorX = gMapCursorY = 1;
  UpdateSpotting(0, 2, 0);
  EXPECT_EQ(Sees(1, 0), 1);
  EXPECT_EQ(Sees(2, 0), 0);
  EXPECT_EQ(Sees(0, 1), 0);  // the row is not touched in mode 2
  EXPECT_EQ(gLoc[0].Hidden, 0);
  EXPECT_EQ(gLoc[4221].Hidden, 0);
  EXPECT_EQ(gMapCursorX, 10);
  EXPECT_EQ(gMapCursorY, 10);
  ASSERT_EQ(rules_test::Get().reactions.size(), 1u);
  EXPECT_EQ(rules_test::Get().reactions[0], (std::pair<std::int16_t, std::int16_t>{1, 0}));
  // Once nobody sees it any more, the unit hides again.
  MoveMapObject(0, 2, 30);
  UpdateSpotting(0, 2, 0);
  EXPECT_EQ(Sees(1, 0), 0);
  EXPECT_EQ(gLoc[0].Hidden, 1);
  EXPECT_EQ(gLoc[4221].Hidden, 1);
}

// The firer of a long-range missile launch draws two numbers per enemy that sees it: a reaction
// only when RandomBelow(100) <= range and RandomBelow(100) <= the enemy's experience.
TEST_F(SpottingTest, LaunchSignatureDrawsBeforeEachReaction) {
  PlaceUnit(0, 0, kInfantry, 10, 10);
  PlaceUnit(1, 1, kInfantry, 15, 10);
  gUnit[1].Facing = 180;
  gLaunchSignature = 1;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    rules_test::Get().reactions.clear();
    SeedRandom(seed);
    const bool first = RandomBelow(100) <= 5;
    const bool expect_reaction = first && RandomBelow(100) <= 70;
    const std::uint64_t after = GetRandomState();
    SeedRandom(seed);
    UpdateSpotting(0, 2, 0);
    EXPECT_EQ(rules_test::Get().reactions.size(), expect_reaction ? 1u : 0u) << seed;
    if (first) {
      EXPECT_EQ(GetRandomState(), after) << seed;
    }
  }
}

// An enemy that fires at the moving unit is seen by the unit's formation-mates, which answer it;
// one that cannot shoot lays smoke when the last shot came from more than 5 hexes.
TEST_F(SpottingTest, CallForHelpAfterReactionFire) {
  PlaceUnit(0, 0, kInfantry, 10, 10);  // moves
  PlaceUnit(1, 1, kInfantry, 18, 10);  // fires at it
  PlaceUnit(2, 0, kTank, 10, 12);      // same formation as unit 0
  PlaceUnit(3, 0, kInfantry, 10, 8);   // another formation
  PlaceUnit(4, 0, kInfantry, 30, 30);  // same formation, cannot see unit 1
  gUnit[1].Facing = 180;
  gUnit[3].FormationIndex = 9;
  gUnit[2].SmokeRounds = 3;
  gUnit[2].WeaponCacheIndex[0] = 0;  // a main gun that can fire smoke
  gWeaponCache[0].WarheadSize = 5;
  gLastShotRange = 8;
  rules_test::Get().reaction_fire = [](std::int16_t observer, std::int16_t) {
    return static_cast<std::int16_t>(observer == 1 ? 1 : 0);
  };
  UpdateSpotting(0, 1, 0);
  const auto& s = rules_test::Get();
  using Pair = std::pair<std::int16_t, std::int16_t>;
  EXPECT_EQ(s.reactions, (std::vector<Pair>{{1, 0}, {2, 1}}));
  // The smoke screen is a fire order at the hex three quarters of the way to the enemy.
  EXPECT_EQ(blast_test::Get().fire_orders, (std::vector<blast_test::Call>{{2, -1, 1003, 0}}));
  EXPECT_EQ(gUnit[2].TargetX, 16);
  EXPECT_EQ(gUnit[2].TargetY, 10);
  EXPECT_EQ(Sees(2, 1), 1);
  EXPECT_EQ(Sees(3, 1), 1);  // seen, though not asked to answer
  EXPECT_EQ(gLoc[1].Hidden, 0);
  // In free-ammunition mode only the computer's units call for help.
  rules_test::ResetBattlefield();
  PlaceUnit(0, 0, kInfantry, 10, 10);
  PlaceUnit(1, 1, kInfantry, 18, 10);
  PlaceUnit(2, 0, kInfantry, 10, 12);
  gUnit[1].Facing = 180;
  rules_test::Get().reaction_fire = [](std::int16_t observer, std::int16_t) {
    return static_cast<std::int16_t>(observer == 1 ? 1 : 0);
  };
  gFreeAmmoMode = 1;
  gComputerSide = 1;
  UpdateSpotting(0, 1, 0);
  EXPECT_EQ(rules_test::Get().reactions.size(), 1u);
  EXPECT_EQ(Sees(2, 1), 0);
}

TEST_F(SpottingTest, UnitsOutOfTheFightAndUnitsWithoutMen) {
  PlaceUnit(0, 0, kInfantry, 10, 10);
  PlaceUnit(1, 1, kInfantry, 14, 10);
  PlaceUnit(2, 1, kInfantry, 15, 10);
  PlaceUnit(3, 1, kInfantry, 16, 10);
  PlaceUnit(4, 1, kInfantry, 12, 10);
  PlaceUnit(5, 1, kDemolition, 11, 10);
  gUnit[1].Status = 3;  // Routed: out unless asked for
  gUnit[2].CarriedBy = 1;
  gUnit[3].Men = 0;  // destroyed when met
  gUnit[4].InPlay = 0;
  gUnit[5].Men = 0;  // a charge has no men
  for (int i = 1; i <= 5; ++i) gLosList[i * 1000] = 1;
  UpdateSpotting(0, 1, 0);
  EXPECT_EQ(Sees(1, 0), 0);
  EXPECT_EQ(Sees(2, 0), 0);
  EXPECT_EQ(Sees(4, 0), 0);
  EXPECT_EQ(gUnit[3].Status, kStatusDestroyed);
  EXPECT_EQ(gUnit[3].ShotsUsed, 20);
  EXPECT_EQ(Sees(0, 3), 0);
  EXPECT_EQ(Sees(0, 5), 0);  // a charge is never spotted
  // Routed units take part when asked.
  UpdateSpotting(0, 3, 1);
  EXPECT_EQ(Sees(0, 1), 1);
}

TEST_F(SpottingTest, PassDoesNothingWhileDeployingOrBusyOrForBadUnits) {
  PlaceUnit(0, 0, kInfantry, 10, 10);
  PlaceUnit(1, 1, kInfantry, 15, 10);
  PlaceUnit(2, 0, kDemolition, 10, 11);
  gDeploying = 1;
  UpdateSpotting(0, 1, 0);
  EXPECT_EQ(Sees(0, 1), 0);
  EXPECT_EQ(gLoc[1].Hidden, 1);
  gDeploying = 0;
  for (int unit : {-1, 3, 999}) UpdateSpotting(static_cast<std::int16_t>(unit), 1, 0);
  UpdateSpotting(2, 3, 0);  // a demolition charge spots nothing
  EXPECT_EQ(Sees(2, 1), 0);
  EXPECT_EQ(gLoc[1].Hidden, 1);
  EXPECT_EQ(gSpottingBusy, 0);
}

// Reaction fire inside the pass may start another pass; it returns at once, and the guard is
// cleared when the outer pass ends.
TEST_F(SpottingTest, ReEntryGuardStopsANestedPass) {
  PlaceUnit(0, 0, kInfantry, 10, 10);
  PlaceUnit(1, 1, kInfantry, 15, 10);
  PlaceUnit(2, 0, kInfantry, 14, 12);
  gUnit[1].Facing = 180;
  bool nested_ran = false;
  rules_test::Get().reaction_fire = [&nested_ran](std::int16_t observer, std::int16_t) {
    EXPECT_EQ(gSpottingBusy, 1);
    UpdateSpotting(2, 3, 0);
    nested_ran = Sees(2, 1) == 1;
    return static_cast<std::int16_t>(observer == 99);
  };
  UpdateSpotting(0, 2, 0);
  EXPECT_EQ(rules_test::Get().reactions.size(), 1u);
  EXPECT_FALSE(nested_ran);
  EXPECT_EQ(gSpottingBusy, 0);
  UpdateSpotting(2, 3, 0);
  EXPECT_EQ(Sees(2, 1), 1);
}

// A unit that stands off the map leaves the map cursor where it was.
TEST_F(SpottingTest, CursorStaysOnTheMapForAUnitOffIt) {
  PlaceUnit(0, 0, kInfantry, -1, -1);
  PlaceUnit(1, 1, kInfantry, 15, 10);
  gMapCursorX = 7;
  gMapCursorY = 8;
  UpdateSpotting(0, 1, 0);
  EXPECT_EQ(gMapCursorX, 7);
  EXPECT_EQ(gMapCursorY, 8);
  EXPECT_EQ(gLoc[0].Hidden, 1);
}

// An aircraft on its attack run is seen by fire control of 100 or more even without a line.
TEST_F(SpottingTest, AttackRunIsSeenByFireControl) {
  PlaceUnit(0, 1, kFighter, 10, 10);
  gUnit[0].IsAircraft = 1;
  gLoc[0].Altitude = 200;
  gLoc[0].Hidden = 0;
  PlaceUnit(1, 0, kTank, 15, 10);
  gUnit[1].Facing = 180;
  gUnit[1].FirstPassenger = 5;
  gBlock[12][10].GroundHeight = 400;  // a wall no line passes
  UpdateSpotting(0, 2, 0);
  EXPECT_EQ(Sees(1, 0), 0);
  gAttackRunMode = 1;
  gUnit[1].FireControl = 100;
  UpdateSpotting(0, 2, 0);
  EXPECT_EQ(Sees(1, 0), 1);
}

// Every reveal goes to the turn recorder: the unit's own map object and its dug-in marker, as
// they are after the change.
TEST_F(SpottingTest, RevealsAreRecordedForTheReplay) {
  ASSERT_TRUE(InitMemoryPool(1000000));
  gRecorderAvailable = 1;
  ASSERT_TRUE(CreateRecorderChannel(4096, 0, true));
  PlaceUnit(0, 0, kInfantry, 10, 10);
  PlaceUnit(1, 1, kInfantry, 15, 10);
  PlaceUnit(2, 1, kInfantry, 35, 10);
  gUnit[1].Facing = 180;
  UpdateSpotting(0, 3, 0);  // unit 0 sees unit 1
  UpdateSpotting(0, 2, 0);  // unit 1 sees unit 0
  const std::uint8_t* stream = GetRecorderChannelBuffer(0);
  ASSERT_NE(stream, nullptr);
  const int length = gRecChannel[0].WritePos;
  std::vector<int> objects;
  for (int at = 0; at + 25 <= length; at += 25) {
    std::int32_t type = 0;
    std::int16_t object = 0;
    LocRec loc{};
    std::memcpy(&type, stream + at, 4);
    std::memcpy(&object, stream + at + 4, 2);
    std::memcpy(&loc, stream + at + 6, sizeof loc);
    EXPECT_EQ(type, kRecEventMapObject);
    EXPECT_EQ(loc.Hidden, 0) << object;
    objects.push_back(object);
  }
  EXPECT_EQ(length % 25, 0);
  EXPECT_EQ(objects, (std::vector<int>{1, 2222, 0, 2221}));
  FreeRecorderChannel(0);
  gRecorderAvailable = 0;
  FreeMemoryPool();
}

// --- Battle start
// ---------------------------------------------------------------------------------

TEST_F(SpottingTest, BattleStartHidesEveryoneAndSendsAirLiftersToThePool) {
  std::memset(gLosList, 1, sizeof gLosList);
  PlaceUnit(0, 0, kInfantry, 10, 10);
  gLoc[0].Hidden = 0;
  PlaceUnit(1, 1, kInfantry, 12, 10);
  gLoc[1].Hidden = 0;
  gUnit[1].InPlay = 0;
  PlaceUnit(2, 0, 47, 5, 5);  // a glider carrying 3, which carries 4
  gUnit[2].FirstPassenger = 3;
  gUnit[2].DugIn = 1;
  PlaceUnit(3, 0, kInfantry, 5, 5);
  gUnit[3].FirstPassenger = 4;
  gUnit[3].DugIn = 1;
  PlaceUnit(4, 0, kInfantry, 5, 5);
  PlaceUnit(5, 1, 50, -1, -1);  // a light aircraft already off the map
  PrepareBattleSpottingAndAircraft();
  EXPECT_EQ(std::count(gLosList, gLosList + sizeof gLosList, 0), 1000000);
  EXPECT_EQ(gLoc[0].Hidden, 1);
  EXPECT_EQ(gLoc[1].Hidden, 0);  // not in play
  EXPECT_EQ(int{gLoc[2].X}, -1);
  EXPECT_EQ(gLoc[2].Hidden, 1);
  const UnitRec& glider = gUnit[2];
  EXPECT_EQ(glider.IndirectFire, 1);
  EXPECT_EQ(glider.OffMapUnit, 1);
  EXPECT_EQ(glider.OffMap, 1);
  EXPECT_EQ(glider.DugIn, 0);
  for (int p : {3, 4}) {
    EXPECT_EQ(gUnit[p].OffMap, 1) << p;
    EXPECT_EQ(gUnit[p].DugIn, 0) << p;
  }
  EXPECT_EQ(gUnit[5].OffMap, 0);
  EXPECT_EQ(gUnit[5].OffMapUnit, 0);
}

// The chain of passengers is followed for the first passenger and 12 more, so a chain that loops
// or runs on ends; links outside the unit table end it too.
TEST_F(SpottingTest, PassengerChainIsBounded) {
  for (int unit = 0; unit < 20; ++unit) {
    PlaceUnit(unit, 0, kInfantry, 5, 5);
    gUnit[unit].FirstPassenger = static_cast<std::int16_t>(unit + 1);
  }
  TakePassengersOffMap(0);
  for (int unit = 1; unit < 20; ++unit) EXPECT_EQ(gUnit[unit].OffMap, unit <= 13 ? 1 : 0) << unit;
  PlaceUnit(30, 0, kInfantry, 5, 5);
  PlaceUnit(31, 0, kInfantry, 5, 5);
  gUnit[30].FirstPassenger = 31;
  gUnit[31].FirstPassenger = 30;
  TakePassengersOffMap(30);
  EXPECT_EQ(gUnit[31].OffMap, 1);
  gUnit[31].FirstPassenger = 4000;
  TakePassengersOffMap(30);
  TakePassengersOffMap(-1);
  TakePassengersOffMap(1000);
}

}  // namespace
