// The computer's automatic deployment on a sample map: a defender ends inside its half on hexes
// its units may hold, with its wire, mines and dragon's teeth on the play area and off the
// objectives; an attacker's held-back reserves stay off the map.
#include "game/ai/auto_deploy.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "game/ai/defender_obstacles.hpp"
#include "game/ai/deploy_refinement.hpp"
#include "game/ai/fire_plans_reserves.hpp"
#include "game/data/globals.hpp"
#include "game/data/hex_geometry.hpp"
#include "game/data/map_objects.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/rules/hex_movement_cost.hpp"
#include "game/rules/hex_path.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/preferences_screen.hpp"
#include "tests/game/moves/moves_fixture.hpp"

namespace {

namespace hf = hex_flag;

constexpr int kSize = 60;
constexpr int kChargeClass = 134;

class AutoDeploy : public ::testing::Test {
 protected:
  void SetUp() override {
    moves_test::ResetMap(kSize, kSize);
    gEditorMode = 0;
    gScenario.BattleLength = 30;
    gScenario.BattleYear = 85;
    gScenario.BattleMonth = 6;
    gScenario.SideMapEdge[0] = 0;
    gScenario.SideMapEdge[1] = 1;
    gScenario.SideNation[0] = 11;
    gScenario.SideNation[1] = 12;
    // A stream with a bridge and a road across the middle rows, woods and a village on the
    // defender's side.
    for (int y = 0; y < kSize; ++y) {
      gBlock[33][y].HexFlags = hf::kWater;
      gBlock[33][y].GroundHeight = -3;
    }
    gBlock[33][20].HexFlags = hf::kWater | hf::kStoneBridge;
    for (int x = 1; x < kSize - 1; ++x) gBlock[x][20].HexFlags |= hf::kPavedRoad;
    for (int x = 40; x < 46; ++x) {
      for (int y = 30; y < 38; ++y) gBlock[x][y].HexFlags |= hf::kTrees;
    }
    for (int x = 48; x < 51; ++x) {
      for (int y = 10; y < 13; ++y) gBlock[x][y].HexFlags |= hf::kStoneBuilding | hf::kCity;
    }
    // Three objectives near the middle and on the defender's side.
    Objective(0, 36, 20);
    Objective(1, 42, 40);
    Objective(2, 31, 10);
  }

  static void Objective(int i, int x, int y) {
    gScenario.ObjectiveX[i] = static_cast<std::uint8_t>(x);
    gScenario.ObjectiveY[i] = static_cast<std::uint8_t>(y);
  }
  static bool IsObjective(int x, int y) {
    for (int i = 0; i < 21; ++i) {
      if ((gScenario.ObjectiveX[i] != 0 || gScenario.ObjectiveY[i] != 0) &&
          gScenario.ObjectiveX[i] == x && gScenario.ObjectiveY[i] == y) {
        return true;
      }
    }
    return false;
  }
  // A formation of the side whose first member is its HQ; every member starts on the side's edge.
  int Formation(int side, std::initializer_list<int> classes) {
    const int f = next_form_++;
    FormRec& form = gForm[f];
    form.FormationInUse = 1;
    form.FormationSide = static_cast<std::int16_t>(side);
    form.FormationHq = static_cast<std::int16_t>(next_unit_);
    form.DeployState = 10;
    form.ReactionTurn = 99;
    const int row = side == 0 ? 1 : kSize - 2;
    for (int cls : classes) {
      const int u = next_unit_++;
      const bool vehicle = cls == 13 || cls == 53 || cls == 203;
      UnitRec& r = moves_test::PlaceUnit(u, side, cls, vehicle ? 3 : 0, row, 5 + u % 50);
      r.FormationIndex = static_cast<std::int16_t>(f);
      r.FormationPlace = static_cast<std::uint8_t>(u - form.FormationHq);
      r.TransportPartner = -1;
      r.LeaderIndex = -1;
      r.HardTarget = vehicle ? 1 : 0;
      if (cls == 53 || cls == 203) r.IsAircraft = 0;
    }
    return f;
  }

  int next_form_ = 0;
  int next_unit_ = 0;
};

TEST_F(AutoDeploy, ADefenderDeploysInItsHalfWithObstaclesOnlyOnTheMap) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    SetUp();
    next_form_ = next_unit_ = 0;
    gComputerSide = 1;
    gScenario.SideMission[0] = 0;
    gScenario.SideMission[1] = 3;
    gMineBuy2[1] = 140;
    Formation(1, {55, 1});                                   // the battalion HQ
    for (int i = 0; i < 5; ++i) Formation(1, {1, 1, 1, 4});  // rifle platoons with a MG
    Formation(1, {13, 13, 13});                              // a tank platoon
    Formation(1, {5, 5});                                    // mortars: a zone of their own
    Formation(1, {kChargeClass, kChargeClass, kChargeClass, kChargeClass});
    SeedRandom(seed);
    AutoDeploySide(1);

    const int half = kSize / 2;
    for (int u = 0; u < gUnitCount; ++u) {
      const UnitRec& r = gUnit[u];
      if (r.InPlay != 1 || r.Side != 1 || r.OffMap != 0 || r.CarriedBy >= 0) continue;
      const int x = gLoc[u].X, y = gLoc[u].Y;
      ASSERT_FALSE(IsOutsidePlayArea(x, y)) << u << " at " << x << "," << y;
      if (r.UnitClass == kChargeClass) {
        EXPECT_GE(x, half) << u;  // charges go on the centre column and behind it
        continue;
      }
      EXPECT_GT(x, half) << u << " at " << x << "," << y;
      EXPECT_LT(GetHexMoveCost(x, y, static_cast<std::int16_t>(u), 0), 19999) << u;
      EXPECT_EQ(gBlock[x][y].HexFlags & hf::kWater, 0u) << u << " at " << x << "," << y;
      EXPECT_EQ(gMine[x][y], 0) << u << " at " << x << "," << y;
    }
    // Obstacles: only on the play area, never on an objective, each with its object.
    int mines = 0, wire = 0;
    for (int x = 0; x < kMapWidthMax; ++x) {
      for (int y = 0; y < kMapHeightMax; ++y) {
        if (gMine[x][y] == 0 && gWire[x][y] == 0 && gDragon[x][y] == 0) continue;
        ASSERT_FALSE(IsOutsidePlayArea(x, y)) << x << "," << y;
        ASSERT_LT(x, kSize);
        ASSERT_LT(y, kSize);
        EXPECT_FALSE(IsObjective(x, y)) << x << "," << y;
        EXPECT_FALSE(gMine[x][y] != 0 && gWire[x][y] != 0) << x << "," << y;
        mines += gMine[x][y];
        wire += gWire[x][y];
      }
    }
    EXPECT_GT(mines, 0);
    for (int s = loc_slot::kMinefield; s < loc_slot::kMinefield + 1000; ++s) {
      const LocRec& o = gLoc[s];
      if (o.X < 1 && o.Y < 1) continue;
      EXPECT_FALSE(IsOutsidePlayArea(o.X, o.Y));
      EXPECT_EQ(+o.Owner, 1);
      if (o.Sprite == 1491) {
        EXPECT_EQ(gWire[o.X][o.Y], 1);
      } else {
        EXPECT_EQ(gMine[o.X][o.Y], 1);
        EXPECT_GE(+o.Sprite, 1426);
        EXPECT_LE(+o.Sprite, 1429);
      }
    }
    // The whole band is the defender's.
    EXPECT_EQ(+gDeployBandMin[1], 1);
    EXPECT_EQ(+gDeployBandMax[1], kSize - 1);
  }
}

TEST_F(AutoDeploy, AnAttackerKeepsItsReserveOffTheMap) {
  int held_armour = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    SetUp();
    next_form_ = next_unit_ = 0;
    gComputerSide = 0;
    gScenario.SideMission[0] = 0;
    gScenario.SideMission[1] = 0;  // equal missions: armour is held back more often
    Formation(0, {55});
    for (int i = 0; i < 4; ++i) Formation(0, {1, 1, 1});
    for (int i = 0; i < 8; ++i) gForm[Formation(0, {13, 13, 13})].CommandLevel = 0;
    Formation(0, {53});   // a transport helicopter: always held back
    Formation(0, {203});  // an attack helicopter
    SeedRandom(seed);
    AutoDeploySide(0);
    int held = 0;
    for (int u = 0; u < gUnitCount; ++u) {
      const UnitRec& r = gUnit[u];
      if (r.ReinforcementTurn == 0) continue;
      ++held;
      if (r.UnitClass == 13) ++held_armour;
      EXPECT_EQ(r.OffMap, 1) << u;
      EXPECT_EQ(+gLoc[u].X, -1) << u;
      EXPECT_GE(r.ReinforcementTurn, 2) << u;
      EXPECT_EQ(r.ArrivalChance, 100) << u;
      EXPECT_EQ(r.ArrivalX, 1) << u;  // its own edge
    }
    EXPECT_GE(held, 1);
    // Everything else stands on the map, an attacker behind its hold line.
    for (int u = 0; u < gUnitCount; ++u) {
      const UnitRec& r = gUnit[u];
      if (r.ReinforcementTurn != 0 || r.CarriedBy >= 0) continue;
      EXPECT_FALSE(IsOutsidePlayArea(+gLoc[u].X, +gLoc[u].Y)) << u;
      EXPECT_LT(+gLoc[u].X, kSize / 2 - static_cast<int>((kSize / 2) * 0.4)) << u;
    }
  }
  EXPECT_GT(held_armour, 0);
}

TEST_F(AutoDeploy, ADesignedScenarioHoldsNothingBack) {
  gComputerSide = 0;
  gScenario.SideMission[0] = 1;
  gScenario.SideMission[1] = 3;
  gScenario.ScenarioBattle = 1;
  Formation(0, {55});
  Formation(0, {53});
  SeedRandom(3);
  AutoDeploySide(0);
  EXPECT_EQ(gUnit[1].ReinforcementTurn, 0);
  EXPECT_EQ(gUnit[1].OffMap, 0);
}

TEST_F(AutoDeploy, PlacementTestsOfTheRefinement) {
  gScenario.SideMission[0] = 3;
  UnitRec& rifle = moves_test::PlaceUnit(0, 0, 1, 0, 10, 10);
  UnitRec& tank = moves_test::PlaceUnit(1, 0, 13, 3, 12, 10);
  (void)rifle;
  gBlock[10][11].HexFlags = hf::kStoneBuilding;
  gBlock[10][12].HexFlags = hf::kWater;
  gMine[10][13] = 1;
  gWire[10][14] = 1;
  EXPECT_TRUE(IsGoodDeployHex(10, 11, 0));
  EXPECT_FALSE(IsGoodDeployHex(10, 11, 1));
  EXPECT_FALSE(IsGoodDeployHex(10, 12, 0));
  EXPECT_FALSE(IsGoodDeployHex(10, 13, 0));
  EXPECT_FALSE(IsGoodDeployHex(10, 14, 1));
  EXPECT_FALSE(IsGoodDeployHex(0, 14, 0));
  // A swimming vehicle of an assaulting side may stand in water.
  tank.SwimSpeed = 3;
  EXPECT_FALSE(IsGoodDeployHex(10, 12, 1));
  gScenario.SideMission[0] = 0;
  EXPECT_TRUE(IsGoodDeployHex(10, 12, 1));
  // Scores: a vehicle never moves onto a building, a carried unit never moves.
  EXPECT_EQ(ScoreUnitPositionHex(1, 10, 11), -150);
  gUnit[1].CarriedBy = 0;
  EXPECT_EQ(ScoreUnitPositionHex(1, 12, 10), -331);
  gUnit[1].CarriedBy = -1;
  gBlock[11][10].HexFlags = hf::kRough;
  gBlock[11][10].GroundHeight = 2;
  ImproveUnitPosition(0);  // (11, 10) is a neighbour of (10, 10)
  EXPECT_EQ(+gLoc[0].X, 11);
  EXPECT_EQ(+gLoc[0].Y, 10);
}

TEST_F(AutoDeploy, UnitsOnAFlankArePulledInAboutTwoTimesInThree) {
  gScenario.SideMission[0] = 3;
  moves_test::PlaceUnit(0, 0, 1, 0, 20, 2);
  // Water on the first columns in: the trial hexes there are refused, never stood on.
  for (int x = 0; x < kSize; ++x) gBlock[x][4].HexFlags = hf::kWater;
  int pulled = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    MoveMapObject(0, 20, 2);
    SeedRandom(seed);
    PullUnitFromFlankEdge(0, -1);
    const int x = gLoc[0].X, y = gLoc[0].Y;
    if (x == 20 && y == 2) continue;
    ++pulled;
    EXPECT_NE(y, 4);
    EXPECT_GT(y, 2);
    EXPECT_TRUE(IsGoodDeployHex(x, y, 0));
  }
  EXPECT_GT(pulled, 170);
  EXPECT_LT(pulled, 230);
}

TEST_F(AutoDeploy, TheAmbushIsLaidByAFootFormationOtherThanTheFirstOnALongEnoughPath) {
  // Side 1's path runs from objective 0 to row 2. From the far side of the map the point taken
  // back along it lies in the side's own part of the map: the rifle formation (not the first
  // formation, the HQ) goes there, hidden and facing the enemy.
  gActiveSide = 1;
  Objective(0, kSize - 3, 20);
  Formation(1, {55});
  Formation(1, {1, 1});
  const int hq_x = gLoc[0].X, hq_y = gLoc[0].Y;
  for (std::uint32_t seed = 1; seed < 6; ++seed) {
    SCOPED_TRACE(seed);
    for (int u = 0; u < 3; ++u) {
      MoveMapObject(u, kSize - 2, 5 + u);
      gLoc[u].Hidden = 0;
    }
    SeedRandom(seed);
    PlaceAmbushFormation();
    EXPECT_EQ(+gLoc[0].X, hq_x);
    EXPECT_EQ(+gLoc[0].Y, hq_y);
    for (int u = 1; u < 3; ++u) {
      EXPECT_GE(+gLoc[u].X, kSize * 0.6 - 1) << u;
      EXPECT_NE(+gLoc[u].X, kSize - 2) << u;
      EXPECT_EQ(+gLoc[u].Hidden, 1) << u;
      EXPECT_EQ(+gLoc[u].Heading, 3) << u;
    }
  }
  // Objective 0 next to row 2: the path is shorter than any distance taken back along it, so
  // nothing moves.
  Objective(0, 3, 20);
  for (std::uint32_t seed = 1; seed < 6; ++seed) {
    for (int u = 0; u < 3; ++u) MoveMapObject(u, kSize - 2, 5 + u);
    SeedRandom(seed);
    PlaceAmbushFormation();
    for (int u = 0; u < 3; ++u) EXPECT_EQ(+gLoc[u].X, kSize - 2) << seed << " " << u;
  }
}

TEST_F(AutoDeploy, ObjectiveMinefieldsSkipUnusedObjectivesAndWire) {
  gActiveSide = 1;
  gScenario.SideMission[1] = 3;
  // Objective slots 3..20 are unused (0, 0); wire around objective 1.
  for (int dir = 0; dir < 6; ++dir) {
    int wx = 0, wy = 0;
    StepHex(dir, 1, 42, 40, &wx, &wy);
    ASSERT_TRUE(PlaceWireAt(wx, wy));
  }
  for (std::uint32_t seed = 1; seed < 8; ++seed) {
    gMineBuy2[1] = 45;
    SeedRandom(seed);
    LayDefenderObstacles();
  }
  EXPECT_EQ(gMine[0][0], 0);
  EXPECT_EQ(gMine[1][0], 0);
  EXPECT_EQ(gMine[0][1], 0);
  for (int s = loc_slot::kMinefield; s < loc_slot::kMinefield + 1000; ++s) {
    const LocRec& o = gLoc[s];
    if (o.X < 1 && o.Y < 1) continue;
    // A wire object never turns into a minefield.
    if (gWire[o.X][o.Y] != 0) {
      EXPECT_EQ(+o.Sprite, 1491);
    }
  }
}

// The plan step of a unit: its kind, target x and y (steps of 20 bytes after the active byte).
struct PlannedStep {
  int kind, x, y;
};
PlannedStep PlanStep(int unit, int step) {
  const std::size_t at = 2 + 1000 * 25 + 961 * static_cast<std::size_t>(unit) + 1 + 20 * step;
  return {gExtraBlock[at + 3], gExtraBlock[at + 1], gExtraBlock[at + 2]};
}
bool PlanActive(int unit) {
  return gExtraBlock[2 + 1000 * 25 + 961 * static_cast<std::size_t>(unit)] == 1;
}

TEST_F(AutoDeploy, OpeningFirePlansFitTheBattleAndTheGunsRange) {
  gScenario.SideMission[0] = 0;
  gScenario.SideMission[1] = 3;
  gScenario.BattleLength = 6;
  gWeaponCache[0].Range = 30;
  // An off-map battery in general support and an on-map one far behind the front.
  UnitRec& off = moves_test::PlaceUnit(0, 0, 9, 0, 1, 20);
  off.IndirectFire = 1;
  off.OffMap = 1;
  off.ArtillerySupport = 2;
  off.WeaponCacheIndex[0] = 0;
  UnitRec& on = moves_test::PlaceUnit(1, 0, 9, 0, 2, 30);
  on = off;
  on.OffMap = 0;
  gLoc[1].X = 2;
  gLoc[1].Y = 30;
  // A side the computer does not play gets no plan.
  gComputerSide = 1;
  PlanOpeningFireMissions(0, 20, 10, 30);
  EXPECT_FALSE(PlanActive(0));
  gComputerSide = 0;
  for (std::uint32_t seed = 1; seed < 10; ++seed) {
    SeedRandom(seed);
    PlanOpeningFireMissions(0, 20, 10, 30);
    ASSERT_TRUE(PlanActive(0));
    ASSERT_TRUE(PlanActive(1));
    for (int s = 6; s < 48; ++s) EXPECT_EQ(PlanStep(0, s).kind, 0) << s;  // no more than turns
    for (int s = 0; s < 48; ++s) {
      const PlannedStep p = PlanStep(1, s);
      if (p.kind == 0) continue;
      EXPECT_LT(s, 6);
      EXPECT_LE(HexDistance(2, 30, p.x, p.y), 30) << seed << " step " << s;
    }
  }
}

TEST_F(AutoDeploy, DemolitionChargesGoToCrossingsOrNearTheCentre) {
  gScenario.SideMission[0] = 1;  // (a defender may also send one to an objective)
  gBlock[27][15].HexFlags = hf::kStoneBridge;
  for (int u = 0; u < 3; ++u) moves_test::PlaceUnit(u, 0, kChargeClass, 0, 1, 5 + u);
  int on_crossing = 0;
  for (std::uint32_t seed = 1; seed < 30; ++seed) {
    for (int u = 0; u < 3; ++u) MoveMapObject(u, 1, 5 + u);
    SeedRandom(seed);
    PlaceDemolitionCharges(0);
    for (int u = 0; u < 3; ++u) {
      const int x = gLoc[u].X, y = gLoc[u].Y;
      EXPECT_FALSE(IsOutsidePlayArea(x, y));
      const bool crossing =
          (gBlock[x][y].HexFlags & (hf::kStoneBridge | hf::kPavedRoad)) != 0 && x > kSize / 4;
      // Only charge 0 (a number divisible by 3) scans the crossings of its half.
      if (u == 0 && crossing && x <= kSize / 2) {
        ++on_crossing;
        continue;
      }
      EXPECT_LE(x, kSize / 2) << seed << " " << u;
      EXPECT_GT(x, kSize / 2 - static_cast<int>(kSize * 0.15)) << seed << " " << u;
    }
  }
  EXPECT_GT(on_crossing, 20);
}

}  // namespace
