// The computer's movement decisions: advancing on objectives, way-points, falling back, and the
// side's objective.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "game/ai/computer_artillery.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/rules/sight_detail.hpp"
#include "tests/game/ai/ai_fixture.hpp"

namespace {

using namespace ai_test;

class UnitMovesTest : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    gScenario.SideMission[0] = 0;  // side 0 assaults
    gScenario.SideMission[1] = 3;  // side 1 defends
    gScenario.SideMapEdge[0] = 0;
    gScenario.SideMapEdge[1] = 1;
    Objective(0, 30, 20, 1, 50);
  }
  static int DistanceTo(int unit, int x, int y) {
    return HexDistance(gLoc[unit].X, gLoc[unit].Y, x, y);
  }
};

TEST_F(UnitMovesTest, AnAssaultingUnitAdvancesOnTheEnemyObjective) {
  Infantry(0, 0, 8, 20).Speed = 8;
  EXPECT_EQ(ChooseUnitMoveGoal(0), 0);
  const int before = DistanceTo(0, 30, 20);
  int moves = 0;
  while (moves < 20 && DecideUnitMove(0)) ++moves;
  EXPECT_GE(moves, 3);
  EXPECT_LE(DistanceTo(0, 30, 20), before - moves);
  EXPECT_EQ(+gLoc[0].Y, 20);  // straight along its row toward the objective's column
}

TEST_F(UnitMovesTest, UnitsThatMayNotMoveStayPut) {
  struct Case {
    const char* what;
    void (*arrange)();
  };
  const Case cases[] = {
      {"immobilised", [] { gUnit[0].Speed = 0; }},
      {"on an artillery mission", [] { gUnit[0].Target = 1001; }},
      {"already finished this turn", [] { gUnit[0].AiActed = 1; }},
      {"an engineer on a known minefield",
       [] {
         gUnit[0].UnitClass = 20;
         gMineDetect[8][20] = 1;
       }},
      {"a crew whose vehicle is gone", [] { gUnit[0].OobType = 249; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gMineDetect[8][20] = 0;
    Infantry(0, 0, 8, 20).Speed = 8;
    c.arrange();
    EXPECT_FALSE(DecideUnitMove(0));
    EXPECT_EQ(+gLoc[0].X, 8);
    EXPECT_EQ(+gLoc[0].Y, 20);
  }
}

TEST_F(UnitMovesTest, ATargetOfTheUnitsOwnSideIsDropped) {
  Infantry(0, 0, 8, 20).Speed = 8;
  Infantry(1, 0, 9, 20);
  gUnit[0].Target = 1;
  DecideUnitMove(0);
  EXPECT_EQ(+gUnit[0].Target, -1);
}

TEST_F(UnitMovesTest, FormationWayPointsAreFollowedAndDroppedOnceReached) {
  Infantry(0, 0, 8, 20).Speed = 40;
  gUnit[0].FormationIndex = 3;
  Formation(3, 0, 0);
  gWay[3].Point[0] = {16, 12};
  gWay[3].Point[1] = {30, 12};
  gWay[3].Point[2] = {-1, -1};
  EXPECT_TRUE(DecideUnitMove(0));
  EXPECT_LE(DistanceTo(0, 16, 12), 1);
  // Within 5 hexes of the point the formation turns to the next one, without moving.
  const int x = gLoc[0].X, y = gLoc[0].Y;
  EXPECT_FALSE(DecideUnitMove(0));
  EXPECT_EQ(+gLoc[0].X, x);
  EXPECT_EQ(+gLoc[0].Y, y);
  EXPECT_EQ(+gWay[3].Point[0].X, 30);
  EXPECT_EQ(+gWay[3].Point[1].X, -1);
}

TEST_F(UnitMovesTest, AdvanceFormationWaypointNeedsTheFormationCloseOrOnAField) {
  gActiveSide = 0;
  for (int i = 0; i < 3; ++i) {
    Infantry(i, 0, 10 + i, 10).Speed = 10;
    gUnit[i].FormationIndex = 5;
  }
  gWay[5].Point[0] = {11, 10};
  gWay[5].Point[1] = {20, 20};
  Infantry(3, 0, 30, 30).Speed = 10;
  gUnit[3].FormationIndex = 5;  // far away: 4 + 3 x 4 = 16 is not enough for 20 hexes
  AdvanceFormationWaypoint(5);
  EXPECT_EQ(+gWay[5].Point[0].X, 11);
  gUnit[3].Speed = 5;  // too slow to count
  AdvanceFormationWaypoint(5);
  EXPECT_EQ(+gWay[5].Point[0].X, 20);
  EXPECT_EQ(+gWay[5].Point[124].X, -1);
}

TEST_F(UnitMovesTest, AnEmptyTransportUnderFireFallsBackTowardItsOwnEdge) {
  gScenario.CurrentTurn = 3;
  UnitRec& truck = Place(0, 26, 0, 20, 20);
  truck.Speed = 12;
  truck.IsVehicle = 1;
  Infantry(1, 1, 27, 20);  // 7 hexes: too far to reverse, near enough to drive away
  FallBackTransport(0, 1);
  EXPECT_LT(+gLoc[0].X, 20);
  EXPECT_TRUE(aiturn_stand_ins::Get().reversals.empty());
  EXPECT_EQ(gEvasiveMove, 0);

  // 5 hexes away with 9 points left it reverses instead.
  Place(0, 26, 0, 20, 20).Speed = 12;
  MoveMapObject(1, 25, 20);
  FallBackTransport(0, 1);
  EXPECT_EQ(aiturn_stand_ins::Get().reversals, std::vector<std::int16_t>{0});

  // After half the battle, transports no longer fall back.
  gScenario.CurrentTurn = 11;
  Place(0, 26, 0, 20, 20).Speed = 12;
  MoveMapObject(1, 27, 20);
  FallBackTransport(0, 1);
  EXPECT_EQ(+gLoc[0].X, 20);
}

TEST_F(UnitMovesTest, TheSideObjectiveIsTheBestRoadHexNearTheAimFreeOfEnemies) {
  // Side 0 holds nothing and the objective is side 1's: with different missions the held
  // objective is the aim.
  for (int x = 24; x <= 36; ++x) {
    for (int y = 14; y <= 26; ++y) gBlock[x][y].HexFlags = hex_flag::kPavedRoad;
  }
  Infantry(1, 1, 33, 25);
  ChooseSideObjective(0);
  const int x = gAiObjectiveX[0], y = gAiObjectiveY[0];
  EXPECT_NE(gBlock[x][y].HexFlags & hex_flag::kPavedRoad, 0u);
  EXPECT_LE(HexDistance(x, y, 30, 20), 8);
  EXPECT_GE(HexDistance(x, y, 33, 25), 5);

  // Nothing scores 50 near the aim: the map centre.
  for (auto& column : gBlock) {
    for (auto& b : column) b.HexFlags = 0;
  }
  ChooseSideObjective(0);
  EXPECT_EQ(+gAiObjectiveX[0], 20);
  EXPECT_EQ(+gAiObjectiveY[0], 20);
}

TEST_F(UnitMovesTest, MoveGoalsFollowAdvanceDestinationsOnlyInGeneratedBattles) {
  Infantry(0, 0, 8, 20);
  gUnit[0].AdvanceX = 20;
  gUnit[0].AdvanceY = 30;
  gUnit[0].AdvanceTurn = 15;
  gScenario.CurrentTurn = 4;
  EXPECT_EQ(ChooseUnitMoveGoal(0),
            kGoalNone);  // heading for its advance hex, far from the objective
  gScenario.ScenarioBattle = 1;
  EXPECT_EQ(ChooseUnitMoveGoal(0), 0);
  // No objective left to take: nowhere in particular.
  gScenario.ObjectiveOwner[0] = 0;
  EXPECT_EQ(ChooseUnitMoveGoal(0), kGoalNone);
}

// The enemy searches worked out the plain way: every unit looked at in turn, nothing skipped.
struct PlainEnemySearch {
  static const LocRec& Place(int unit) { return sight_detail::RangePlace(unit); }
  static int Range(int a, int b) { return sight_detail::RangeBetweenPlaces(Place(a), Place(b)); }
  // GetNearestEnemyRange (visible false) or FindNearestVisibleEnemy (true) and its enemy.
  static int Nearest(int unit, bool visible, int* enemy) {
    *enemy = -1;
    if (unit < 0 || unit >= kMaxUnits) return 999;
    int best = 999;
    for (int e = 0; e < gUnitCount; ++e) {
      const UnitRec& eu = gUnit[e];
      if (eu.Side != 1 - gLoc[unit].Owner || eu.InPlay == 0 || eu.OffMapUnit != 0 ||
          eu.Status >= 2 || (visible ? gLoc[e].Hidden != 0 : eu.UnitClass == 134)) {
        continue;
      }
      const int r = Range(unit, e);
      if (r < best) best = r, *enemy = e;
    }
    return best;
  }
  // CountSpottedEnemies and the nearest of them (-1 when none is nearer than 0x7FFF).
  static int Spotted(int unit, int* nearest) {
    *nearest = -1;
    if (unit < 0 || unit >= kMaxUnits) return 0;
    int count = 0, best = 0x7FFF;
    for (int e = 0; e < gUnitCount; ++e) {
      const UnitRec& eu = gUnit[e];
      if (gLosList[unit * kMaxUnits + e] == 0 || eu.OffMap != 0 || eu.Status >= 4 ||
          eu.Side == gLoc[unit].Owner) {
        continue;
      }
      ++count;
      const int r = Range(unit, e);
      if (r < best) best = r, *nearest = e;
    }
    return count;
  }
};

// Random unit tables: sides (a third side too), units out of play, off the map or out of action,
// demolition charges, carried units, hidden units, places off the map and sight lists. Every
// search, alone and surveyed together, finds what the plain search finds and leaves the same
// nearest enemy behind.
TEST_F(UnitMovesTest, EnemySearchesFindWhatLookingAtEveryUnitFinds) {
  std::mt19937 random(44);
  const auto pick = [&random](int n) { return static_cast<int>(random() % n); };
  constexpr int kUnits = 70;
  for (int table = 0; table < 150; ++table) {
    SCOPED_TRACE(table);
    gUnitCount = kUnits;
    // Units close together some tables, spread out others, so that ties and far units both occur.
    const int spread = table % 3 == 0 ? 6 : 60;
    for (int i = 0; i < kUnits; ++i) {
      UnitRec& u = gUnit[i];
      LocRec& l = gLoc[i];
      u.Side = static_cast<std::uint8_t>(pick(10) == 0 ? 2 : pick(2));
      u.InPlay = static_cast<std::uint8_t>(pick(8) != 0);
      u.OffMapUnit = static_cast<std::uint8_t>(pick(10) == 0);
      u.OffMap = static_cast<std::uint8_t>(pick(10) == 0);
      u.Status = static_cast<std::uint8_t>(pick(6));
      u.UnitClass = static_cast<std::uint8_t>(pick(6) == 0 ? 134 : 1 + pick(100));
      u.CarriedBy = static_cast<std::int16_t>(pick(6) == 0 ? pick(kUnits) : -1);
      l.Owner = static_cast<std::uint8_t>(pick(2));
      l.Hidden = static_cast<std::uint8_t>(pick(3) == 0);
      const bool off = pick(12) == 0;
      l.X = static_cast<std::int16_t>(off ? -1 : pick(spread));
      l.Y = static_cast<std::int16_t>(off ? -1 : pick(spread));
      for (int e = 0; e < kUnits; ++e) {
        gLosList[i * kMaxUnits + e] = static_cast<std::uint8_t>(pick(3) == 0);
      }
    }
    for (int unit : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, kUnits - 1, kMaxUnits}) {
      SCOPED_TRACE(unit);
      const auto u = static_cast<std::int16_t>(unit);
      int plain_enemy = 0, plain_visible = 0, plain_spotted = 0;
      const int plain = PlainEnemySearch::Nearest(unit, false, &plain_enemy);
      const int plain_view = PlainEnemySearch::Nearest(unit, true, &plain_visible);
      const int count = PlainEnemySearch::Spotted(unit, &plain_spotted);

      gNearestEnemy = 77;
      EXPECT_EQ(GetNearestEnemyRange(u), plain);
      EXPECT_EQ(gNearestEnemy, -1);
      std::int16_t enemy = 77;
      EXPECT_EQ(FindNearestVisibleEnemy(u, &enemy), plain_view);
      EXPECT_EQ(enemy, plain_visible);
      gNearestEnemy = 77;
      EXPECT_EQ(CountSpottedEnemies(u), count);
      EXPECT_EQ(gNearestEnemy, plain_spotted >= 0 ? plain_spotted : 77);

      gNearestEnemy = 77;
      const EnemySurvey two = SurveyEnemies(u, false);
      EXPECT_EQ(two.nearest, plain);
      EXPECT_EQ(two.spotted, count);
      EXPECT_EQ(gNearestEnemy, plain_spotted);
      gNearestEnemy = 77;
      const EnemySurvey three = SurveyEnemies(u, true);
      EXPECT_EQ(three.nearest, plain);
      EXPECT_EQ(three.spotted, count);
      EXPECT_EQ(three.nearest_visible, plain_view);
      EXPECT_EQ(gNearestEnemy, -1);
    }
  }
}

}  // namespace
