#include "game/data/unit_helpers.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/uniform_sets.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "tests/game/fakes.hpp"

namespace {

class UnitHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    ResetUnitCaches();
    fakes::Reset();
    gMaxX = 40;
    gMaxY = 30;
  }

  static void PutInPlay(int unit, int side, int formation = 0) {
    UnitRec& u = gUnit[unit];
    std::memset(static_cast<void*>(&u), 0, sizeof u);
    u.InPlay = 1;
    u.Side = static_cast<std::uint8_t>(side);
    u.FormationIndex = static_cast<std::int16_t>(formation);
    u.FirstPassenger = -1;
    u.CarriedBy = -1;
    u.LeaderIndex = static_cast<std::int16_t>(unit);
    CountUnits(-1);
  }

  static void UseFormation(int formation, int side, int designation) {
    FormRec& f = gForm[formation];
    f.FormationInUse = 1;
    f.FormationSide = static_cast<std::int16_t>(side);
    f.Designation = static_cast<std::int16_t>(designation);
  }
};

TEST_F(UnitHelpers, ASideWithFiveHundredUnitsGetsNoMoreEvenWithRecordsFree) {
  for (int u = 0; u < 500; ++u) gUnit[u].InPlay = 1;  // side 0
  EXPECT_EQ(AllocateUnitSlot(0), -1);
  int unit = AllocateUnitSlot(1);
  EXPECT_EQ(unit, 500);
  EXPECT_EQ(gUnit[unit].Side, 1);
  EXPECT_EQ(+gUnit[unit].TypeCacheIndex, -1);
  EXPECT_EQ(+gUnit[unit].CarriedBy, -1);
  EXPECT_EQ(+gUnit[unit].FirstPassenger, -1);
  EXPECT_EQ(+gUnit[unit].LeaderIndex, -1);
  EXPECT_EQ(+gUnit[unit].CrewLink, -1);
  EXPECT_EQ(+gUnit[unit].Target, -1);
  EXPECT_EQ(+gUnit[unit].ReservedSlotWord[3], -1);
  EXPECT_EQ(AllocateUnitSlot(2), -1);  // no such side
  EXPECT_EQ(AllocateUnitSlot(-1), -1);

  // Side 1 filling the other 500 records: the table is full for both.
  for (int u = 500; u < 1000; ++u) {
    gUnit[u].InPlay = 1;
    gUnit[u].Side = 1;
  }
  gUnit[700].Side = 0;
  gUnit[10].InPlay = 0;
  EXPECT_EQ(CountUnits(1), 499);
  EXPECT_EQ(AllocateUnitSlot(0), -1);  // 499 of its own below 500, and unit 700
  EXPECT_EQ(AllocateUnitSlot(1), 10);
  gUnit[10].InPlay = 1;
  gUnit[700].Side = 1;
  EXPECT_EQ(CountUnits(0), 499);
  EXPECT_EQ(AllocateUnitSlot(0), -1);  // every record in play
  EXPECT_EQ(gUnitCount, 1000);
}

TEST_F(UnitHelpers, CountingAndWalkingUnitsOfASide) {
  PutInPlay(2, 0);
  PutInPlay(4, 1);
  PutInPlay(7, 0);
  EXPECT_EQ(CountUnits(0), 2);
  EXPECT_EQ(CountUnits(-1), 3);
  EXPECT_EQ(gUnitCount, 8);
  EXPECT_EQ(FindFirstUnitOfSide(1), 4);
  EXPECT_EQ(FindNextUnitOfSide(0, 2, false), 7);
  EXPECT_EQ(FindNextUnitOfSide(0, 7, false), -1);
  EXPECT_EQ(FindNextUnitOfSide(0, 7, true), 2);
  EXPECT_EQ(FindNextUnitOfSide(1, 4, true), -1);  // back at the start
  EXPECT_EQ(FindNextUnitOfSide(0, -1, false), 2);
  EXPECT_EQ(FindNextUnitOfSide(0, 5000, true), -1);
}

TEST_F(UnitHelpers, FormationLettersRunFromAToZThenAA) {
  struct Case {
    int designation;
    const char* letters;
  };
  const Case cases[] = {{0, "A"},   {25, "Z"},   {26, "AA"}, {51, "AZ"},
                        {52, "BA"}, {399, "OJ"}, {-3, ""},   {400, ""}};
  for (const Case& c : cases) {
    UseFormation(3, 0, c.designation);
    EXPECT_STREQ(FormatFormationLetters(3), c.letters) << c.designation;
  }
  gForm[3].FormationInUse = 0;
  EXPECT_STREQ(FormatFormationLetters(3), "");
  EXPECT_STREQ(FormatFormationLetters(400), "");
  EXPECT_STREQ(FormatFormationLetters(-1), "");
}

TEST_F(UnitHelpers, NewFormationsTakeTheLowestFreeDesignationUpToTwoHundredPerSide) {
  UseFormation(0, 0, 0);
  UseFormation(1, 0, 2);
  UseFormation(2, 1, 1);  // the other side's numbers do not count
  int f = CreateFormation(0);
  EXPECT_EQ(f, 3);
  EXPECT_EQ(+gForm[f].Designation, 1);
  EXPECT_EQ(+gForm[f].FormationSide, 0);
  EXPECT_EQ(+gForm[f].FormationLeader, -1);
  EXPECT_EQ(+gForm[f].FormationHq, -1);

  for (int i = 0; i < 200; ++i) UseFormation(10 + i, 1, i + 2);
  EXPECT_EQ(CountFormationsOfSide(1), 201);
  EXPECT_EQ(CreateFormation(1), -1);
  gForm[2].FormationInUse = 0;
  EXPECT_EQ(CreateFormation(1), -1);  // 200 in use is the cap
  gForm[10].FormationInUse = 0;
  EXPECT_EQ(CreateFormation(1), 2);
  EXPECT_EQ(+gForm[2].Designation, 0);
}

TEST_F(UnitHelpers, NextAndPreviousFormationWrapWithinTheSide) {
  UseFormation(4, 0, 0);
  UseFormation(9, 1, 0);
  UseFormation(12, 0, 1);
  EXPECT_EQ(NextFormationOfSide(4, 0), 12);
  EXPECT_EQ(NextFormationOfSide(12, 0), 4);
  EXPECT_EQ(PreviousFormationOfSide(4, 0), 12);
  EXPECT_EQ(PreviousFormationOfSide(12, 0), 4);
  EXPECT_EQ(NextFormationOfSide(9, 1), 9);
  gForm[9].FormationInUse = 0;
  EXPECT_EQ(NextFormationOfSide(9, 1), 9);  // none of the side: the given one
  EXPECT_EQ(NextFormationOfSide(-5, 0), -5);
  // -1 asks for the side's first formation.
  EXPECT_EQ(NextFormationOfSide(-1, 0), 4);
  EXPECT_EQ(NextFormationOfSide(-1, 1), -1);  // the side has none
}

TEST_F(UnitHelpers, AFallenLeaderHandsEachFormationToItsFirstUnitStillFighting) {
  UseFormation(1, 0, 0);
  UseFormation(2, 0, 1);
  UseFormation(3, 1, 0);
  for (int u : {5, 6, 7}) PutInPlay(u, 0, 1);
  PutInPlay(8, 0, 2);
  PutInPlay(9, 1, 3);
  gUnit[6].Status = kStatusAbandoned;  // passed over
  for (int u = 5; u <= 9; ++u) gLeader[u].LeaderInUse = 1;
  gForm[1].FormationHq = 5;
  gForm[2].FormationHq = 5;  // leads two formations
  gForm[3].FormationHq = 5;  // another side's formation is not handed on
  gUnit[5].InPlay = 0;

  ReplaceFallenLeader(5, true);
  EXPECT_EQ(gLeader[5].LeaderInUse, 0);
  EXPECT_EQ(+gForm[1].FormationHq, 7);
  EXPECT_EQ(+gForm[1].FirstHq, 7);
  EXPECT_EQ(+gForm[2].FormationHq, 8);
  EXPECT_EQ(+gForm[3].FormationHq, 5);
  EXPECT_EQ(fakes::Get().leader_sheets, (std::vector<std::int16_t>{7, 8}));

  gLeader[5].LeaderInUse = 0;
  ReplaceFallenLeader(5, true);  // a leader not in use: nothing
  ReplaceFallenLeader(1000, true);
  ReplaceFallenLeader(-1, true);
  EXPECT_EQ(fakes::Get().leader_sheets.size(), 2u);
}

TEST_F(UnitHelpers, TheRepairPassMakesLeadersDesignationsAndHqsWhole) {
  UseFormation(0, 0, 4);
  UseFormation(1, 0, 4);    // duplicate: gets 0
  UseFormation(2, 0, 900);  // out of range: gets the next free, 1
  UseFormation(3, 1, 4);    // the other side keeps its 4
  PutInPlay(3, 0, 0);
  PutInPlay(6, 0, 0);
  PutInPlay(8, 1, 3);
  gUnit[6].LeaderIndex = -1;     // needs a leader
  gUnit[6].UnitClass = 5;        // a gun: leader kind 1
  gForm[0].FormationLeader = 8;  // of the other side
  gForm[0].FirstHq = 6;
  gForm[3].FirstHq = 42;  // not a member

  RepairFormationsAndLeaders();
  ASSERT_EQ(fakes::Get().leaders_created.size(), 1u);
  EXPECT_EQ(fakes::Get().leaders_created[0].unit, 6);
  EXPECT_EQ(fakes::Get().leaders_created[0].rank, 3);
  EXPECT_EQ(fakes::Get().leaders_created[0].kind, 1);
  EXPECT_EQ(+gUnit[6].LeaderIndex, 6);
  EXPECT_EQ(+gLeader[6].LeaderUnit, 6);
  EXPECT_EQ(+gForm[0].Designation, 4);
  EXPECT_EQ(+gForm[1].Designation, 0);
  EXPECT_EQ(+gForm[2].Designation, 1);
  EXPECT_EQ(+gForm[3].Designation, 4);
  EXPECT_EQ(+gForm[0].FormationLeader, 3);  // first unit of side 0
  // Members numbered in unit order; the HQ stays the first HQ.
  EXPECT_EQ(+gForm[0].FormationHq, 6);
  EXPECT_EQ(gUnit[3].FormationPlace, 0);
  EXPECT_EQ(gUnit[6].FormationPlace, 1);
  // A first HQ that is not a member is replaced by the first member.
  EXPECT_EQ(+gForm[3].FirstHq, 8);
  EXPECT_EQ(+gForm[3].FormationHq, 8);
  EXPECT_EQ(+gForm[3].DeployState, 10);
}

TEST_F(UnitHelpers, TheRepairPassGivesEachClassItsLeaderKind) {
  const struct {
    int unit_class;
    int leader_kind;
  } cases[] = {
      {1, 0},    // infantry (foot)
      {4, 0},    // machinegun (support team)
      {5, 1},    // mortar (gun)
      {63, 1},   // forward observer: a foot class, led as an observer
      {229, 1},  // para FO
      {243, 1},  // marine FO
      {57, 1},   // FO vehicle
      {204, 1},  // light helicopter
      {13, 2},   // medium tank
  };
  int unit = 0;
  for (const auto& c : cases) {
    PutInPlay(unit, 0);
    gUnit[unit].UnitClass = static_cast<std::uint8_t>(c.unit_class);
    gUnit[unit].LeaderIndex = -1;
    ++unit;
  }
  RepairFormationsAndLeaders();
  const auto& created = fakes::Get().leaders_created;
  ASSERT_EQ(created.size(), std::size(cases));
  for (std::size_t i = 0; i < created.size(); ++i) {
    SCOPED_TRACE(cases[i].unit_class);
    EXPECT_EQ(created[i].unit, static_cast<int>(i));
    EXPECT_EQ(created[i].kind, cases[i].leader_kind);
  }
}

TEST_F(UnitHelpers, StatusTexts) {
  PutInPlay(1, 0);
  UnitRec& u = gUnit[1];
  u.IsVehicle = 1;
  u.Speed = 10;
  EXPECT_STREQ(FormatUnitStatus(1, false), "Ready");
  u.Status = kStatusPinned;
  EXPECT_STREQ(FormatUnitStatus(1, false), "Buttoned");
  u.Status = kStatusReady;
  u.Speed = 0;
  u.HexesMoved = 3;
  EXPECT_STREQ(FormatUnitStatus(1, true), "Immobilised");
  EXPECT_EQ(u.HexesMoved, 0);
  u.UnitClass = 56;  // an ammunition carrier without a type speed is not immobilised
  EXPECT_STREQ(FormatUnitStatus(1, false), "Ready");
  u.IsVehicle = 0;
  u.DugIn = 1;
  u.Status = kStatusRouted;
  u.AuxStatus = 2;
  EXPECT_STREQ(FormatUnitStatus(1, false), "Routed,Dug In [Fix]");  // turn 0 shows the aux mark
  gScenario.CurrentTurn = 3;
  u.HexesMoved = 2;
  EXPECT_STREQ(FormatUnitStatus(1, true), "Routed,Dug In, moving at 4 mph");
  u.CarriedBy = 0;
  EXPECT_STREQ(FormatUnitStatus(1, false), "Passenger");
  u.CarriedBy = -1;
  u.ReinforcementTurn = 5;
  u.ArrivalX = 3;
  u.ArrivalY = 9;
  u.ArrivalChance = 50;
  EXPECT_STREQ(FormatUnitStatus(1, false), "Reinforce 5 ");
  gShowAllObjects = 1;
  EXPECT_STREQ(FormatUnitStatus(1, false), "Routed,Dug In [Fix],Reinforce turn 5 at 3:9 50%");
  u.Status = 9;  // a damaged record
  EXPECT_NO_FATAL_FAILURE(FormatUnitStatus(1, false));
  EXPECT_STREQ(FormatUnitStatus(-1, false), "");
}

TEST_F(UnitHelpers, AHelicopterAskedToClimbFromTheGroundEndsNineAboveGroundOrObstacle) {
  PutInPlay(2, 0);
  gUnit[2].UnitClass = 53;
  gUnit[2].Speed = 30;
  gLoc[2].X = 5;
  gLoc[2].Y = 6;
  gBlock[5][6].GroundHeight = 12;
  gBlock[5][6].ObstacleHeight = 20;
  gCursorUnit = 2;
  UpdateHelicopterAltitude(2, 0);
  EXPECT_EQ(+gLoc[2].Altitude, 23);
  UpdateHelicopterAltitude(2, 1);
  EXPECT_EQ(+gUnit[2].AltitudeMode, 1);
  EXPECT_EQ(+gLoc[2].Altitude, 29);
  EXPECT_EQ(gUnit[2].MovePointsUsed, 15);
  EXPECT_EQ(gCursorUnit, -1);
  gUnit[2].AltitudeMode = 2;
  UpdateHelicopterAltitude(2, 1);
  EXPECT_EQ(+gLoc[2].Altitude, 250);
  // Not a helicopter, or not on the map: nothing.
  gUnit[2].UnitClass = 13;
  gUnit[2].AltitudeMode = 0;
  UpdateHelicopterAltitude(2, 1);
  EXPECT_EQ(+gLoc[2].Altitude, 250);
  gUnit[2].UnitClass = 53;
  gLoc[2].X = -1;
  UpdateHelicopterAltitude(2, 1);
  EXPECT_EQ(+gUnit[2].AltitudeMode, 0);
}

TEST_F(UnitHelpers, PointValueFireSupportAndMapEdgeEntry) {
  PutInPlay(1, 0);
  gUnit[1].Cost = 100;
  gUnit[1].Morale = 5;
  gUnit[1].Experience = 6;
  EXPECT_EQ(GetUnitPointValue(1, true), 111);
  gSpecialBattle = 4;
  EXPECT_EQ(GetUnitPointValue(1, true), 555);
  EXPECT_EQ(GetUnitPointValue(1, false), 111);
  gUnit[1].Cost = 0;
  gUnit[1].Morale = 0;
  gUnit[1].Experience = 0;
  EXPECT_EQ(GetUnitPointValue(1, false), 1);

  // Fire support: a radio, Ready or Pinned; with SPOTTERS on only a first HQ or an observer.
  gUnit[1].Radio = 1;
  EXPECT_TRUE(CanCallArtillery(1));
  gPref[13] = 1;
  EXPECT_FALSE(CanCallArtillery(1));
  gForm[0].FirstHq = 1;
  EXPECT_TRUE(CanCallArtillery(1));
  gUnit[1].UnitClass = 5;  // a mortar HQ does not spot
  EXPECT_FALSE(CanCallArtillery(1));
  gUnit[1].UnitClass = 63;  // an observer does
  gUnit[1].Status = kStatusRetreating;
  EXPECT_FALSE(CanCallArtillery(1));
  EXPECT_FALSE(CanCallArtillery(2));
  EXPECT_FALSE(CanCallArtillery(-1));

  int x = -1;
  int y = 0;
  PlaceOffMapUnitOnEdge(1, &x, &y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 15);
  gScenario.SideMapEdge[0] = 1;
  x = 40;
  PlaceOffMapUnitOnEdge(1, &x, &y);
  EXPECT_EQ(x, 39);
  x = 7;
  y = 3;
  PlaceOffMapUnitOnEdge(1, &x, &y);  // already on the map
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 3);

  gBlock[3][4].HexFlags = hex_flag::kWater;
  EXPECT_TRUE(IsWaterHex(3, 4));
  EXPECT_FALSE(IsWaterHex(4, 4));
  EXPECT_FALSE(IsWaterHex(-1, 4));
  EXPECT_FALSE(IsWaterHex(160, 4));
}

TEST_F(UnitHelpers, FootUnitsAndGunsTakeSpritesByMenAndUniformSet) {
  gSideUniformSet[1] = 2;
  struct Case {
    int cls, men;
    std::int16_t body, second, overlay;
  };
  const Case cases[] = {
      {1, 10, 1200 + 9, -1, 0},  // rifle squad: base + 9 for ten men
      {1, 1, 1200 + 36, -1, 0},  // one man
      {2, 4, 1242, -1, 0},       // anti-tank team
      {4, 3, 1260, -1, 0},       // machine-gun team
      {3, 8, 1257 - 6, 77, 55},  // cavalry: body only
      {5, 3, 500, 3012 - 6, 4},  // a gun keeps its body, crew by men, overlay = heading
      {1, 0, 500, -1, 55},       // no men: only the second sprite goes
  };
  for (const Case& c : cases) {
    PutInPlay(3, 1);
    gUnit[3].UnitClass = static_cast<std::uint8_t>(c.cls);
    gUnit[3].Men = static_cast<std::uint8_t>(c.men);
    gLoc[3].Sprite = 500;
    gLoc[3].SecondSprite = 77;
    gLoc[3].Overlay = 55;
    gLoc[3].Heading = 4;
    ChooseUnitSprites(3);
    EXPECT_EQ(+gLoc[3].Sprite, c.body) << c.cls << "/" << c.men;
    EXPECT_EQ(+gLoc[3].SecondSprite, c.second) << c.cls << "/" << c.men;
    EXPECT_EQ(+gLoc[3].Overlay, c.overlay) << c.cls << "/" << c.men;
  }
  // A set outside 0..4 changes nothing; nor does a tank.
  gSideUniformSet[1] = 7;
  PutInPlay(3, 1);
  gUnit[3].UnitClass = 1;
  gUnit[3].Men = 5;
  gLoc[3].Sprite = 500;
  ChooseUnitSprites(3);
  EXPECT_EQ(+gLoc[3].Sprite, 500);
  gSideUniformSet[1] = 0;
  gUnit[3].UnitClass = 13;
  ChooseUnitSprites(3);
  EXPECT_EQ(+gLoc[3].Sprite, 500);
}

}  // namespace
