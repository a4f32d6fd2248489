// The scenario editor's BUY on a side without units: the side's headquarters formation comes
// first, priced for the side, and the BUY UNITS screen opens on it.
#include <gtest/gtest.h>

#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/buy_units.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/orders/scenario_editor/scenario_editor_actions.hpp"
#include "tests/game/forces/purchase_screen_fixture.hpp"

namespace {

using purchase_fixture::Point;

constexpr Point kDone{344, 227};  // BUY UNITS' DONE (design layout, the test font)

class ScenarioEditorBuy : public purchase_fixture::PurchaseScreenTest {
 protected:
  void SetUp() override {
    PurchaseScreenTest::SetUp();
    gEditorMode = 1;
    gPref[pref::kMapWidth] = 40;
    gPref[pref::kMapHeight] = 30;
    gMaxX = 40;
    gMaxY = 30;
    Type(1, 13, "Command Tank", 300);
    Type(3, 1, "Rifles", 40);
    Formation(1, {1, 3, 3}, "HQ Section");
    Formation(10, {3, 3}, "Rifle Platoon");
    Install();
  }
};

TEST_F(ScenarioEditorBuy, ASideWithoutUnitsGetsItsHeadquartersFormationFirst) {
  // Formation 10 was priced last: what the purchase resolved for it must not be what is bought
  // as the headquarters.
  ComputeOobFormationCost(10, 0);
  Clicks({kDone});
  EditorBuyForSide(0);
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  ASSERT_EQ(CountUnits(0), 3);
  EXPECT_EQ(+gUnit[0].OobType, 1);
  EXPECT_EQ(+gUnit[1].OobType, 3);
  EXPECT_EQ(gMoney, 100);
  // A side that has units buys nothing before the screen.
  Clicks({kDone});
  EditorBuyForSide(0);
  EXPECT_EQ(CountUnits(0), 3);
}

}  // namespace
