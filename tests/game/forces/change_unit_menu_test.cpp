// The CHANGE UNIT MENU: the types offered by what the unit is and what the repair points pay,
// the change keeping place, ratings and leader, Change All within the points, and the screen.
#include "game/forces/change_unit_menu.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/oob_columns.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/unit_list_panel.hpp"
#include "game/rules/unit_creation.hpp"
#include "tests/game/forces/purchase_screen_fixture.hpp"

namespace {

using purchase_fixture::Point;

constexpr Point kExit{53, 402};
constexpr Point kToggle{153, 402};
Point CandidateLine(int line) {
  return {41, 92 + 13 * line};
}

class ChangeUnit : public purchase_fixture::PurchaseScreenTest {
 protected:
  void SetUp() override {
    PurchaseScreenTest::SetUp();
    Type(1, 13, "Medium Tank", 300);
    Type(2, 59, "Battle Tank", 400);
    Type(3, 1, "Rifles", 40);
    Type(4, 4, "Machinegun", 30);
    Type(5, 6, "AT Gun", 60);
    Type(6, 25, "APC", 100);
    Type(7, 18, "Assault Gun", 250);
    Type(8, 10, "Off-Map Arty", 200);
    Type(9, 5, "Mortar", 50);
    Type(10, 59, "Dear Tank", 3000);
    Type(11, 59, "Old Tank", 300);
    oob_.Byte(oob_layout::kUnitLastYear, 11, 70);  // out of service
    Type(12, 59, "Foreign Tank", 300, 7);
    Install();
    gMoney = 1000;
    // The side's head (unit 0) and one unit of each kind.
    for (int t : {3, 1, 7, 3, 4}) Make(t);
  }
  int Make(int type) {
    const int unit = gUnitCount;
    EXPECT_GT(CreateUnitFromType(unit, type, 0, 1), 0);
    gUnit[unit].Men = 4;
    gUnit[unit].FormationPlace = static_cast<std::uint8_t>(unit);  // the list's order
    gUnitCount = static_cast<std::int16_t>(unit + 1);
    return unit;
  }
  std::vector<int> Candidates(int unit, int page = 0) {
    int out[999];
    const int n = ListChangeCandidates(unit, page, out, 999);
    return std::vector<int>(out, out + n);
  }
  int Price(int type) { return ComputeRatedUnitCost(oob_column::TypeCost(type), 0, 0, 0); }
};

TEST_F(ChangeUnit, TypesOfferedByWhatTheUnitIs) {
  // By class order, then type; too dear (10), out of service (11) and foreign (12) types never.
  EXPECT_EQ(Candidates(1), (std::vector<int>{1, 7, 2}));              // a tank: armour only
  EXPECT_EQ(Candidates(2), (std::vector<int>{9, 5, 8, 1, 7, 6, 2}));  // an assault gun: guns too
  EXPECT_EQ(Candidates(3), (std::vector<int>{3, 4}));                 // a squad: no gun
  EXPECT_EQ(Candidates(4), (std::vector<int>{3, 4, 9, 5}));           // a machine gun: guns too
  EXPECT_EQ(Candidates(0), (std::vector<int>{3, 4, 9, 5, 8, 1, 7, 6, 2}));  // the HQ: any
  gMoney = 299;
  EXPECT_EQ(Candidates(1), (std::vector<int>{7}));
  // In the editor every type of the page in service, whatever it costs.
  gEditorMode = 1;
  EXPECT_EQ(Candidates(1), (std::vector<int>{1, 7, 2, 10}));
  EXPECT_EQ(Candidates(1, 2), (std::vector<int>{9, 5, 8}));
  EXPECT_EQ(Candidates(-1), (std::vector<int>{}));
}

TEST_F(ChangeUnit, ChangeOneKeepsLeaderAndRatingsAndChargesThePrice) {
  UnitRec& tank = gUnit[1];
  tank.Experience = 80;
  tank.Morale = 66;
  tank.CoreUnit = 1;
  const int leader = tank.LeaderIndex;
  const std::int32_t spent = gSpent;
  // The tank's candidates are Medium Tank, Assault Gun, Battle Tank: pick Battle Tank, Exit.
  Clicks({CandidateLine(2), kExit});
  RunChangeUnitMenu(1);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_EQ(+tank.OobType, 2);
  EXPECT_EQ(+tank.UnitClass, 59);
  EXPECT_EQ(+tank.LeaderIndex, leader);
  EXPECT_EQ(+tank.Experience, 76);
  EXPECT_EQ(+tank.Morale, 66);
  EXPECT_EQ(+tank.Cost, Price(2));
  EXPECT_EQ(gMoney, 1000 - Price(2));
  EXPECT_EQ(gSpent, spent + Price(2));
  EXPECT_EQ(gChangeUnitActive, 0);
  // Without a readable OOB for the side's nation nothing changes and nothing is charged.
  gScenario.SideNation[0] = 55;
  EXPECT_FALSE(ChangeUnitType(1, 1));
  EXPECT_EQ(+tank.OobType, 2);
  EXPECT_EQ(+tank.InPlay, 1);
  EXPECT_EQ(gMoney, 1000 - Price(2));
  gScenario.SideNation[0] = purchase_fixture::kNation;
  // In the editor the experience stays whole.
  gEditorMode = 1;
  ChangeUnitType(1, 1);
  EXPECT_EQ(+tank.Experience, 76);
}

TEST_F(ChangeUnit, ChangeAllStopsWhenThePointsNoLongerPay) {
  const int a = Make(1), b = Make(1), c = Make(1);
  for (int u : {1, a, b, c}) gUnit[u].CoreUnit = 1;
  const int not_core = Make(1);
  gMoney = 2 * Price(7) + 10;
  // The Change All toggle, then Assault Gun (line 1).
  Clicks({kToggle, CandidateLine(1), kExit});
  RunChangeUnitMenu(1);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_EQ(+gUnit[1].OobType, 7);
  EXPECT_EQ(+gUnit[a].OobType, 7);
  EXPECT_EQ(+gUnit[b].OobType, 1);
  EXPECT_EQ(+gUnit[c].OobType, 1);
  EXPECT_EQ(+gUnit[not_core].OobType, 1);
  EXPECT_EQ(gMoney, 10);
}

TEST_F(ChangeUnit, PickingAnotherUnitFromTheListAndLeaving) {
  // Unit 3 (a squad) from the list; its candidates are Rifles, Machinegun.
  // Lines are 14 high and follow one another: the middle of the fourth line.
  Clicks({{481, 45 + 3 * 14 + 7}, CandidateLine(1), kExit});
  RunChangeUnitMenu(1);
  EXPECT_EQ(+gUnit[3].OobType, 4);
  EXPECT_EQ(+gUnit[1].OobType, 1);
  // A unit out of play or out of range: nothing runs.
  RunChangeUnitMenu(999);
  RunChangeUnitMenu(-5);
}

}  // namespace
