// Map edges by nations, battle preparation and the small unit routines around battles.
#include "game/forces/battle_preparation.hpp"

#include <gtest/gtest.h>

#include <set>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/small_unit_routines.hpp"
#include "game/data/uniform_sets.hpp"
#include "game/forces/map_edges.hpp"
#include "game/forces/purchase_state.hpp"
#include "platform/files/files.hpp"
#include "tests/game/fakes.hpp"
#include "tests/game/forces/stand_ins.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

class Preparation : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_root_ = files::GameRoot();
    files::SetGameRoot(dir_.path());
    ResetGameGlobals();
    ResetUnitCaches();
    fakes::Reset();
    forces_stand_ins::Reset();
    SeedRandom(5);
    gMaxX = 40;
    gMaxY = 30;
    gMapSidesLocked = 0;
    gArtyShareCheckOff = 0;
    for (LocRec& loc : gLoc) {
      loc.X = loc.Y = -1;
      loc.Owner = -1;
    }
  }
  void TearDown() override { files::SetGameRoot(previous_root_); }

  static void AddUnit(int u, int side, int cls = 1) {
    gUnit[u].InPlay = 1;
    gUnit[u].Side = static_cast<std::uint8_t>(side);
    gUnit[u].UnitClass = static_cast<std::uint8_t>(cls);
    gUnit[u].FirstPassenger = -1;
    gUnit[u].CarriedBy = -1;
    gUnit[u].TypeCacheIndex = -1;
    for (int slot = 0; slot < 4; ++slot) gUnit[u].WeaponCacheIndex[slot] = -1;
    if (u >= gUnitCount) gUnitCount = static_cast<std::int16_t>(u + 1);
  }

  test_support::TempDir dir_;
  std::filesystem::path previous_root_;
};

TEST_F(Preparation, MapEdgesFollowTheHomeNation) {
  struct Case {
    int nation0, nation1, edge0_before, edge0, edge1;
  };
  const Case cases[] = {
      {44, 11, 1, 0, 1},                    // Germany against Russia: Germany takes edge 0
      {11, 44, 0, 1, 0},                    // the same rule with the sides swapped
      {44, 7, 0, 1, 0},                     // Germany against GB: edge 1
      {11, 5, 1, 0, 1},                     // Russia against Japan: Russia edge 0, whichever side
      {5, 11, 0, 1, 0},  {11, 7, 0, 1, 0},  // Russia against anyone else: edge 1
      {4, 3, 1, 0, 1},                      // Israel against Syria
      {3, 4, 0, 1, 0},   {17, 10, 1, 0, 1}, {10, 17, 1, 1, 0},
      {12, 13, 1, 0, 1},  // the marines are the home nation when either side has them
      {12, 11, 1, 0, 1},  // Russia's rule comes before the US rule
      {27, 28, 1, 1, 0},  // no rule: side 0 keeps its edge
      {27, 28, 0, 0, 1}, {66, 65, 1, 0, 1}, {66, 12, 0, 0, 1},
      {39, 6, 0, 1, 0},  // France's rule comes first
      {6, 33, 0, 1, 0},  {7, 6, 0, 1, 0},
  };
  for (const Case& c : cases) {
    gScenario.SideNation[0] = static_cast<std::uint8_t>(c.nation0);
    gScenario.SideNation[1] = static_cast<std::uint8_t>(c.nation1);
    gScenario.SideMapEdge[0] = static_cast<std::uint8_t>(c.edge0_before);
    gScenario.SideMapEdge[1] = 7;
    DecideMapEdgesByNations();
    EXPECT_EQ(+gScenario.SideMapEdge[0], c.edge0) << c.nation0 << " vs " << c.nation1;
    EXPECT_EQ(+gScenario.SideMapEdge[1], c.edge1) << c.nation0 << " vs " << c.nation1;
  }
  // Israel against the PLO is drawn, one draw a decision.
  std::set<int> seen;
  for (int i = 0; i < 30; ++i) {
    gScenario.SideNation[0] = 4;
    gScenario.SideNation[1] = 8;
    DecideMapEdgesByNations();
    EXPECT_EQ(+gScenario.SideMapEdge[0] + gScenario.SideMapEdge[1], 1);
    seen.insert(gScenario.SideMapEdge[0]);
  }
  EXPECT_EQ(seen.size(), 2u);
  // Locked map sides change nothing.
  gMapSidesLocked = 1;
  gScenario.SideNation[0] = 44;
  gScenario.SideNation[1] = 11;
  gScenario.SideMapEdge[0] = 1;
  gScenario.SideMapEdge[1] = 0;
  DecideMapEdgesByNations();
  EXPECT_EQ(+gScenario.SideMapEdge[0], 1);
  gMapSidesLocked = 0;
}

TEST_F(Preparation, UniformSetsOfTheTwoSides) {
  struct Case {
    int nation0, nation1, season, set0, set1;
  };
  const Case cases[] = {
      {7, 7, 1, 1, 3},                   // the same nation: side 1 uses set 3
      {7, 0, 0, 3, 0},                   // desert: the set-1 side takes set 3
      {0, 7, 0, 0, 3}, {7, 5, 0, 1, 3},  // against a set-3 nation it keeps set 1
      {7, 0, 1, 1, 0}, {11, 12, 2, 2, 1}, {8, 17, 1, 4, 3},
  };
  for (const Case& c : cases) {
    gScenario.SideNation[0] = static_cast<std::uint8_t>(c.nation0);
    gScenario.SideNation[1] = static_cast<std::uint8_t>(c.nation1);
    gScenario.TerrainSeason = static_cast<std::uint8_t>(c.season);
    EXPECT_EQ(AssignSideUniformSets(), c.set1);
    EXPECT_EQ(+gSideUniformSet[0], c.set0) << c.nation0 << " vs " << c.nation1;
    EXPECT_EQ(+gSideUniformSet[1], c.set1) << c.nation0 << " vs " << c.nation1;
  }
  const std::pair<int, int> samples[] = {{0, 0},  {4, 1},  {5, 3},  {8, 4},  {11, 2},
                                         {44, 0}, {80, 3}, {87, 4}, {93, 0}, {99, 0}};
  for (auto [nation, set] : samples) EXPECT_EQ(+gNationUniformSet[nation], set) << nation;
}

TEST_F(Preparation, PreparesUnitsMarkersAndArtilleryPoints) {
  gUnitTypeCache[3].InUse = 1;
  gUnitTypeCache[3].Icon = 501;
  gUnitTypeCache[3].WinterIcon = 502;
  gUnitTypeCache[3].DesertIcon = 0;
  gUnitTypeCache[3].Armour[0] = 44;
  AddUnit(0, 0, 13);  // a tank from the type
  gUnit[0].TypeCacheIndex = 3;
  AddUnit(1, 0, 13);  // edited by hand: keeps its icons, fills those that are 0
  gUnit[1].TypeCacheIndex = 3;
  gUnit[1].Changed = 1;
  gUnit[1].Icon = 777;
  gUnit[1].Armour[0][0] = 9;
  AddUnit(2, 1, 44);  // a fighter-bomber leaves the map
  gLoc[2].X = 10;
  gLoc[2].Y = 10;
  AddUnit(3, 0, 154);  // howitzers: 40 % of side 0, defending
  gUnit[0].Cost = 300;
  gUnit[1].Cost = 300;
  gUnit[3].Cost = 400;
  gScenario.SideMission[0] = 3;
  gLoc[5221].Overlay = 5;
  gLoc[5222].Overlay = 25;
  gLoc[5223].Overlay = 40;
  gLoc[5224].Overlay = 1500;
  gLoc[5224].Hidden = 1;
  gLoc[4221].Sprite = 33;
  gLoc[4221].X = 3;
  PrepareUnitsForBattle();
  EXPECT_EQ(
      forces_stand_ins::Get().order,
      (std::vector<std::string>{"ResetMapBorder", "FinishWaterHexes", "RebuildBuildingFlags"}));
  EXPECT_EQ(+gUnit[0].Icon, 501);
  EXPECT_EQ(+gUnit[0].WinterIcon, 502);
  EXPECT_EQ(+gUnit[0].DesertIcon, 0);
  EXPECT_EQ(+gUnit[0].Armour[0][0], 44);
  EXPECT_EQ(+gUnit[1].Icon, 777);
  EXPECT_EQ(+gUnit[1].WinterIcon, 502);
  EXPECT_EQ(+gUnit[1].DesertIcon, 777);  // the type has none: the unit's own icon
  EXPECT_EQ(+gUnit[1].Armour[0][0], 9);
  EXPECT_EQ(+gLoc[2].X, -1);
  EXPECT_EQ(forces_stand_ins::Get().map_icons, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(+gLoc[5221].Sprite, 1426);
  EXPECT_EQ(+gLoc[5222].Sprite, 1427);
  EXPECT_EQ(+gLoc[5223].Sprite, 1429);
  EXPECT_EQ(+gLoc[5224].Sprite, 1491);
  EXPECT_EQ(+gLoc[5224].Hidden, 0);
  EXPECT_EQ(+gLoc[4221].Sprite, -1);
  EXPECT_EQ(+gLoc[4221].X, -1);
  EXPECT_EQ(fakes::Get().flag_refreshes, 1);
  // 400 of 1000 is 40 %: 400 - 150 over the limit gives the enemy 125 points.
  EXPECT_EQ(+gScenario.ArtilleryOverloadPoints[0], 125);
  EXPECT_EQ(+gScenario.ArtilleryOverloadPoints[1], 0);
  // After turn 0 the type data and icons are left alone.
  gScenario.CurrentTurn = 3;
  gUnit[0].Icon = 12;
  PrepareUnitsForBattle();
  EXPECT_EQ(+gUnit[0].Icon, 12);
}

TEST_F(Preparation, ABattleUnderWayKeepsItsMapAsSaved) {
  // A saved battle resumes on the map it was saved on: the map is finished only when the battle
  // starts, never again on resuming (the water pass would draw new building heights and the
  // border and edge passes new graphics).
  gEdge[5][5].Count = 3;
  gEdge[5][5].Sprite[0] = 1234;
  gScenario.CurrentTurn = 2;
  PrepareUnitsForBattle();
  EXPECT_EQ(forces_stand_ins::Get().order, (std::vector<std::string>{"RebuildBuildingFlags"}));
  EXPECT_EQ(+gEdge[5][5].Count, 3);
  EXPECT_EQ(+gEdge[5][5].Sprite[0], 1234);

  forces_stand_ins::Get().order.clear();
  gScenario.CurrentTurn = 0;
  PrepareUnitsForBattle();
  EXPECT_EQ(
      forces_stand_ins::Get().order,
      (std::vector<std::string>{"ResetMapBorder", "FinishWaterHexes", "RebuildBuildingFlags"}));
  EXPECT_NE(+gEdge[5][5].Count, 3);
}

TEST_F(Preparation, WireMarksAndEmplacementsNeedTheirObjects) {
  gWire[4][5] = 1;
  gWire[6][7] = 1;
  gLoc[5300].X = 4;
  gLoc[5300].Y = 5;
  gLoc[5300].Sprite = 1491;
  ClearStaleWireMarks();
  EXPECT_EQ(+gWire[4][5], 1);
  EXPECT_EQ(+gWire[6][7], 0);
  gBlock[2][2].HexFlags = hex_flag::kGunEmplacement | hex_flag::kTrees;
  gBlock[3][3].HexFlags = hex_flag::kGunEmplacement;
  gBlock[8][8].HexFlags = hex_flag::kGunEmplacement;
  gLoc[2221 + 7].X = 3;  // a dug-in marker in use
  gLoc[2221 + 7].Y = 3;
  gLoc[2221 + 7].Owner = 0;
  gLoc[2221 + 9].X = 8;  // one not in use
  gLoc[2221 + 9].Y = 8;
  ClearOrphanEmplacementFlags();
  EXPECT_EQ(+gBlock[2][2].HexFlags, hex_flag::kTrees);
  EXPECT_EQ(+gBlock[3][3].HexFlags, hex_flag::kGunEmplacement);
  EXPECT_EQ(+gBlock[8][8].HexFlags, 0u);
}

TEST_F(Preparation, DeletingASideKeepsTheOther) {
  AddUnit(0, 0);
  AddUnit(1, 1);
  AddUnit(2, 0);
  for (int u = 0; u < 3; ++u) {
    gLoc[2221 + u].X = 5;
    gLoc[2221 + u].Y = 5;
  }
  gForm[0].FormationInUse = 1;
  gForm[0].FormationSide = 0;
  gForm[1].FormationInUse = 1;
  gForm[1].FormationSide = 1;
  DeleteSideUnits(0);
  EXPECT_EQ(+gUnit[0].InPlay, 0);
  EXPECT_EQ(+gUnit[1].InPlay, 1);
  EXPECT_EQ(+gUnit[2].InPlay, 0);
  EXPECT_EQ(+gLoc[2221 + 1].X, -1);  // side 1's dug-in marker is taken off too
  DeleteSideFormations(0);
  EXPECT_EQ(+gForm[0].FormationInUse, 0);
  EXPECT_EQ(+gForm[1].FormationInUse, 1);
}

TEST_F(Preparation, VisibilityStaysWithinOneTo97) {
  std::set<int> seen;
  for (std::uint32_t seed = 0; seed < 3000; ++seed) {
    SeedRandom(seed);
    RollVisibility();
    ASSERT_GE(gScenario.Visibility, 1);
    ASSERT_LE(gScenario.Visibility, 97);
    seen.insert(gScenario.Visibility);
  }
  EXPECT_TRUE(seen.count(1) && seen.count(4));  // fog
  EXPECT_GT(*seen.rbegin(), 80);
}

TEST_F(Preparation, AutoSaveWritesAWholeCommentRecord) {
  gEmail.Password[1][0] = 1;
  AutoSaveGame();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "saved games" / "VtSv000.cmt"));
  gEmail.Password[1][0] = 0;
  std::filesystem::create_directories(dir_ / "saved games");
  AutoSaveGame();
  const auto comment = test_support::ReadBytes(dir_ / "saved games" / "VtSv000.cmt");
  ASSERT_EQ(comment.size(), 200u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(comment.data())), ">> Auto-Saved Game");
  for (std::size_t i = sizeof kAutoSaveComment; i < comment.size(); ++i) ASSERT_EQ(comment[i], 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "saved games" / "VtSv000.dat"));
}

TEST_F(Preparation, CrewsAndLossesLeaveBetweenBattles) {
  AddUnit(0, 0, 54);  // a routed crew
  gUnit[0].Status = kStatusRouted;
  gUnit[0].Suppression = 40;
  gUnit[0].Target = 7;
  gLoc[0].X = 3;
  AddUnit(1, 0, 13);  // a destroyed tank
  gUnit[1].Status = kStatusDestroyed;
  AddUnit(2, 0, 13);  // a pinned tank stays
  gUnit[2].Status = kStatusPinned;
  gUnit[2].Suppression = 20;
  AddUnit(3, 1, 54);  // the other side's crew
  RemoveCrewsAndLosses(0);
  EXPECT_EQ(+gUnit[0].Status, kStatusReady);
  EXPECT_EQ(+gUnit[0].OffMap, 1);
  EXPECT_EQ(+gUnit[0].Suppression, 0);
  EXPECT_EQ(+gUnit[0].Target, -1);
  EXPECT_EQ(+gLoc[0].X, -1);
  EXPECT_EQ(+gUnit[1].Status, kStatusDestroyed);
  EXPECT_EQ(+gUnit[1].OffMap, 1);
  EXPECT_EQ(+gUnit[2].Suppression, 20);
  EXPECT_EQ(+gUnit[2].OffMap, 0);
  EXPECT_EQ(+gUnit[3].OffMap, 0);
}

TEST_F(Preparation, NextActiveUnit) {
  AddUnit(2, 0);
  AddUnit(5, 1);
  AddUnit(7, 0);
  gUnitCount = 9;
  const int cases[][3] = {{2, 0, 5},  {5, 0, 7}, {7, 0, -1}, {7, 1, 2},
                          {-1, 0, 2}, {8, 1, 2}, {3, 1, 5}};
  for (const auto& c : cases) EXPECT_EQ(GetNextActiveUnit(c[0], c[1]), c[2]) << c[0];
  ResetGameGlobals();
  AddUnit(4, 0);
  gUnitCount = 6;
  EXPECT_EQ(GetNextActiveUnit(4, 1), 4);  // itself after a full circle
  gUnit[4].InPlay = 0;
  EXPECT_EQ(GetNextActiveUnit(4, 1), -1);
  gUnitCount = 0;
  EXPECT_EQ(GetNextActiveUnit(0, 1), -1);
}

TEST_F(Preparation, TransportsOnTheMapUnload) {
  auto carrier = [](int u, int passenger, int x) {
    AddUnit(u, 0, 25);
    gUnit[u].IsVehicle = 1;
    gUnit[u].FirstPassenger = static_cast<std::int16_t>(passenger);
    AddUnit(passenger, 0, 1);
    gUnit[passenger].CarriedBy = static_cast<std::int16_t>(u);
    gLoc[u].X = static_cast<std::int16_t>(x);
    gLoc[u].Y = 6;
    gLoc[u].Owner = 0;
  };
  carrier(0, 1, 5);
  carrier(2, 3, -1);  // off the map
  carrier(4, 5, 7);
  gUnit[4].AuxStatus = 2;  // a Fixed Auxiliary keeps its load
  carrier(6, 7, 8);
  gUnit[6].ReinforcementTurn = 3;
  UnloadAllTransports(0);
  EXPECT_EQ(+gUnit[0].FirstPassenger, -1);
  EXPECT_EQ(+gUnit[1].CarriedBy, -1);
  EXPECT_EQ(+gLoc[1].X, 5);
  EXPECT_EQ(+gUnit[2].FirstPassenger, 3);
  EXPECT_EQ(+gUnit[4].FirstPassenger, 5);
  EXPECT_EQ(+gUnit[6].FirstPassenger, 7);
}

TEST_F(Preparation, SkiUnits) {
  const int cases[][3] = {{161, 0, 0}, {162, 0, 1}, {169, 0, 1}, {170, 0, 0}, {1, 8, 1}};
  for (const auto& c : cases) {
    gUnit[0].UnitClass = static_cast<std::uint8_t>(c[0]);
    gUnit[0].MoveClass = static_cast<std::uint8_t>(c[1]);
    EXPECT_EQ(IsSkiUnit(0), c[2]) << c[0];
  }
  EXPECT_EQ(IsSkiUnit(-1), 0);
  EXPECT_EQ(IsSkiUnit(1000), 0);
}

}  // namespace
