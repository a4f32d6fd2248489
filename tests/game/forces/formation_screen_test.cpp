// The formation purchase screen: swapping a class, buying, and a formation with nothing in
// service.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "game/ai/computer_purchase.hpp"
#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/formation_purchase_screen.hpp"
#include "game/forces/formation_swaps.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/forces/unit_data_sheet.hpp"
#include "game/forces/unit_sheets.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/rules/target_kinds.hpp"
#include "game/rules/unit_selection.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/screen_present.hpp"
#include "game/shell/text_pager.hpp"
#include "game/shell/waits.hpp"
#include "game/shell/window_proc.hpp"
#include "platform/clock/clock.hpp"
#include "platform/files/files.hpp"
#include "platform/sal/sal.hpp"
#include "tests/game/forces/purchase_screen_fixture.hpp"
#include "tests/game/oob_image_builder.hpp"
#include "tests/support/temp_dir.hpp"

// Stand-ins for the services of subsystems not built yet.
std::uint8_t gPicklistRoleFlag = 0;
int g_data_sheets = 0;
// Weak, so a strong definition linked into the same test program takes its place instead of
// clashing with it.
__attribute__((weak)) std::uint8_t IsInfantryOrGunTarget(std::int16_t) {
  return true;
}
__attribute__((weak)) void ShowUnitWeaponsScreen(int, int, int) {}
void ShowUnitDataSheetAndWait(int, int) {
  ++g_data_sheets;
}
void ShowFormationText(int, int) {}
__attribute__((weak)) void RefreshUnitFlagMarkers() {}
void ShowLeaderChangeSheet(std::int16_t, std::int16_t, std::int16_t, int) {}
// Searches upward from the slot after unit and wraps at kMaxUnits, so unit itself is tried last,
// at step kMaxUnits, and comes back when it is the side's only one in play.
__attribute__((weak)) int SelectNextUnit(int unit, int side, bool) {
  for (int step = 1; step <= kMaxUnits; ++step) {
    const int u = (unit + step) % kMaxUnits;
    if (gUnit[u].InPlay != 0 && gUnit[u].Side == side) return u;
  }
  return unit;
}

namespace {

namespace L = oob_layout;
using purchase_fixture::kNation;

// Types 1 and 2 share class 13, which makes each an alternative for the other, while type 3 is
// alone in class 1. Formation 10 lists the old tank twice, so one swap has two members to change.
class FormationScreen : public purchase_fixture::PurchaseScreenTest {
 protected:
  void SetUp() override {
    PurchaseScreenTest::SetUp();
    Type(1, 13, "Old Tank", 300);
    Type(2, 13, "New Tank", 350);
    Type(3, 1, "Rifles", 40);
    Formation(10, {1, 1, 3}, "Tank Platoon");
    Install();
  }
};

TEST(FormationSwaps, ASwapReplacesEveryMemberOfTheClass) {
  ResetGameGlobals();
  test_oob::ImageBuilder oob;
  // Type 1 gets a class but no cost, because no member is of that type any more when the prices
  // are added up.
  oob.Byte(L::kUnitClass, 1, 13).Byte(L::kUnitClass, 2, 13).Byte(L::kUnitClass, 3, 1);
  oob.Word(L::kUnitCost, 2, 350).Word(L::kUnitCost, 3, 40);
  ASSERT_TRUE(InstallOobImage(kNation, oob.bytes().data(), oob.bytes().size()));
  // At quality 70 prices equal base costs, so the total further down is a plain sum: 350 + 40 +
  // 350 = 740.
  gPref[pref::kTroopQuality] = 70;
  gResolvedMembers[0] = {1, 0, 10};
  gResolvedMembers[1] = {3, 0, 10};
  gResolvedMembers[2] = {1, 1, 11};  // in a sub-formation
  ResolvedClass classes[kResolvedMemberCount];
  // Three members give two entries: the third is of class 13 like the first and adds none.
  ASSERT_EQ(ListResolvedClasses(classes), 2);
  EXPECT_EQ(classes[0].cls, 13);
  EXPECT_EQ(classes[1].type, 3);
  // Only the new type is passed. Members of its class change, the one in the sub-formation
  // included, and the class 1 member stays.
  SwapResolvedClass(2);
  EXPECT_EQ(gResolvedMembers[0].type, 2);
  EXPECT_EQ(gResolvedMembers[1].type, 3);
  EXPECT_EQ(gResolvedMembers[2].type, 2);
  EXPECT_EQ(PriceResolvedMembers(10, 0), 740);
  gResolvedMembers[0] = gResolvedMembers[1] = gResolvedMembers[2] = {};
  // At most 23 alternatives of a class, in OOB order.
  for (int t = 100; t < 130; ++t) {
    gTypeAvailable[t] = 1;
    oob.Byte(L::kUnitClass, t, 5);
  }
  ASSERT_TRUE(InstallOobImage(kNation, oob.bytes().data(), oob.bytes().size()));
  int types[kMaxListedAlternatives];
  // Thirty types, 100 to 129, are flagged, so the list ends at 122 and leaves out the last seven.
  ASSERT_EQ(ListAlternativeTypes(5, types), 23);
  EXPECT_EQ(types[0], 100);
  EXPECT_EQ(types[22], 122);
  // The flags are global and this test has no fixture to reset them afterwards.
  for (int t = 100; t < 130; ++t) gTypeAvailable[t] = 0;
}

TEST_F(FormationScreen, SwapThenBuy) {
  // The tank class lists Old Tank (y 96) and New Tank (y 111); pick New Tank, BUY, EXIT.
  Script({Click(40, 113), Click(36, 38), Click(133, 38)});
  std::int32_t cx = 0, cy = 0;
  LayOutCentredPanes(&cx, &cy);  // as the BUY UNITS screen leaves them
  RunFormationPurchaseScreen(0, 10);
  // Nothing left in the script means the screen took all three clicks and did not leave early.
  EXPECT_EQ(sal::SalScriptRemaining(), 0u);
  EXPECT_EQ(CountUnits(0), 3);
  // Two new tanks and the rifles: 350 + 350 + 40. Without the swap it would be 640.
  EXPECT_EQ(gSpent, 740);
  EXPECT_EQ(+gUnit[0].OobType, 2);
  EXPECT_EQ(+gUnit[1].OobType, 2);
  EXPECT_EQ(+gUnit[2].OobType, 3);
}

TEST_F(FormationScreen, NothingInServiceShowsThePopUpAndLeaves) {
  gScenario.BattleYear = 130;  // past every type's service
  // Availability is worked out from the battle date when the tables are built, so they are rebuilt
  // after the year changes. The call succeeds even if no type is in service.
  ASSERT_TRUE(BuildAvailableTypeTables(0));
  RunFormationPurchaseScreen(0, 10);
  EXPECT_EQ(CountUnits(0), 0);
}

}  // namespace
