// The computer purchase wrapper: the points handicap or advantage, the artillery points, and the
// enemy-air and frozen-river queries.
#include <gtest/gtest.h>

#include "game/ai/computer_purchase_wrapper.hpp"
#include "game/data/globals.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/startup.hpp"
#include "tests/game/fakes.hpp"
#include "tests/game/forces/stand_ins.hpp"

namespace {

// Replaces the list buy with a recorder, so a test sees the points and nation handed to it as well
// as the globals PurchaseComputerForce leaves behind. Input and results pass through shared
// globals, so SetUp resets them and the recorder before each test. The sides get different nations
// so that mixing them up shows.
class ComputerPurchase : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    fakes::Reset();
    forces_stand_ins::Reset();
    gGameSettings.ai_adjust_percent = 0;
    gScenario.SideNation[0] = 12;
    gScenario.SideNation[1] = 11;
  }
  void TearDown() override { gGameSettings.ai_adjust_percent = 0; }
};

TEST_F(ComputerPurchase, PointsScaleOnlyForTheComputersSide) {
  struct Case {
    int computer_side, side, percent;
    std::int32_t allowed, scaled;
  };
  // The fraction is dropped (7001 at 50 % gives 3500) and the result stops at 65000, where 40000
  // at 200 % would reach 80000. A percentage of 0 changes nothing. gComputerSide 3 scales side 0,
  // while 1 and 2 leave it alone.
  const Case cases[] = {
      {1, 1, 150, 10000, 15000}, {1, 1, 200, 40000, 65000}, {1, 1, 100, 7000, 7000},
      {1, 1, 0, 7000, 7000},     {1, 1, 50, 7001, 3500},    {1, 0, 200, 7000, 7000},
      {2, 0, 200, 7000, 7000},   {3, 0, 200, 7000, 14000},  {0, 0, -50, 7000, 7000},
  };
  for (const Case& c : cases) {
    forces_stand_ins::Reset();
    gComputerSide = static_cast<std::int16_t>(c.computer_side);
    gGameSettings.ai_adjust_percent = c.percent;
    gAllowed = c.allowed;
    gForceBroken[c.side] = 1;
    PurchaseComputerForce(c.side);
    EXPECT_EQ(gAllowed, c.scaled) << c.computer_side << " " << c.side << " " << c.percent;
    ASSERT_EQ(forces_stand_ins::Get().picklist_buys.size(), 1u);
    EXPECT_EQ(forces_stand_ins::Get().picklist_buys[0].allowed, c.scaled);
    EXPECT_EQ(forces_stand_ins::Get().picklist_buys[0].nation, c.side == 0 ? 12 : 11);
    EXPECT_EQ(gForceBroken[c.side], 0);
    EXPECT_EQ(gActiveSide, c.side);
  }
}

TEST_F(ComputerPurchase, ArtilleryPointsAreStoredAfterTheBuy) {
  gComputerSide = 1;
  gScenario.SideMission[1] = 3;  // defending: 15 %
  // The units appear only during the buy, so a share worked out before it would find an empty
  // force.
  forces_stand_ins::Get().on_picklist_buy = [](int side) {
    gUnit[0] = UnitRec{};
    gUnit[0].InPlay = 1;
    gUnit[0].Side = static_cast<std::uint8_t>(side);
    gUnit[0].UnitClass = 13;
    gUnit[0].Cost = 800;
    gUnit[1] = gUnit[0];
    gUnit[1].UnitClass = 154;
    gUnit[1].Cost = 200;
  };
  PurchaseComputerForce(1);
  EXPECT_EQ(gScenario.ArtilleryOverloadPoints[1], 25);  // (200 - 150) / 2
  // Left in place, the hook would put the cost back to 200 during the next buy.
  forces_stand_ins::Get().on_picklist_buy = nullptr;
  gUnit[1].Cost = 100;
  PurchaseComputerForce(1);
  EXPECT_EQ(gScenario.ArtilleryOverloadPoints[1], 0);
}

TEST_F(ComputerPurchase, EnemyAirAndFrozenRivers) {
  gUnit[3].InPlay = 1;
  gUnit[3].Side = 0;
  gUnit[3].IsAircraft = 1;
  gUnit[4].InPlay = 1;
  gUnit[4].Side = 1;
  gUnit[4].IsAircraft = 1;
  gUnitCount = 5;
  EXPECT_EQ(CountEnemyAircraft(1), 1);
  EXPECT_EQ(CountEnemyAircraft(0), 1);
  CheckEnemyAirAbsent(1);
  EXPECT_EQ(gNoEnemyAir, 0);
  gUnit[3].InPlay = 0;
  CheckEnemyAirAbsent(1);
  EXPECT_EQ(gNoEnemyAir, 1);
  // The flag is still 1 from the call for side 1, so the 0 below shows that this call clears it.
  gUnit[4].InPlay = 0;
  CheckEnemyAirAbsent(0);  // side 0 never learns it
  EXPECT_EQ(gNoEnemyAir, 0);
  gMapFrozenRivers = 1;
  EXPECT_EQ(IsRiverFrozen(), 1);
  gMapFrozenRivers = 0;
}

}  // namespace
