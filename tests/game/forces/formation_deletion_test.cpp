// Deleting bought formations: refusals, confirmations, refunds, air strikes, the HQ chain, and
// the unit list's page after a deletion.
#include "game/forces/formation_deletion.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/data/user_campaign.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/shell/preferences_screen.hpp"
#include "tests/game/fakes.hpp"
#include "tests/game/forces/stand_ins.hpp"

namespace {

class Deletion : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    ResetUnitCaches();
    fakes::Reset();
    forces_stand_ins::Reset();
    gEditorMode = 0;
    gArtyShareCheckOff = 0;
    gUserCampaign.CoreType = 0;
    for (int f = 0; f < kMaxForms; ++f) ClearFormation(f);
    // Side 0: HQ formation 0 (unit 0), formation 1 (units 1, 2) under the HQ, formation 2
    // (units 3, 4) under formation 1's HQ.
    Form(0, 0, -1);
    Form(1, 1, 0);
    Form(2, 3, 1);
    Unit(0, 0, 100);
    Unit(1, 1, 40);
    Unit(2, 1, 40);
    Unit(3, 2, 300);
    Unit(4, 2, 300);
    gSpent = 780;
    gAllowed = 1000;
  }
  void TearDown() override {
    gEditorMode = 0;
    gArtyShareCheckOff = 0;
    gUserCampaign.CoreType = 0;
  }
  static void Form(int f, int first, int higher) {
    gForm[f].FormationInUse = 1;
    gForm[f].FormationSide = 0;
    gForm[f].Designation = static_cast<std::int16_t>(f);
    gForm[f].FirstHq = static_cast<std::int16_t>(first);
    gForm[f].FormationHq = static_cast<std::int16_t>(first);
    gForm[f].FormationLeader = static_cast<std::int16_t>(higher);
  }
  static void Unit(int u, int f, int cost, int side = 0) {
    gUnit[u].InPlay = 1;
    gUnit[u].Side = static_cast<std::uint8_t>(side);
    gUnit[u].FormationIndex = static_cast<std::int16_t>(f);
    gUnit[u].Cost = static_cast<std::uint16_t>(cost);
    gUnit[u].UnitClass = 1;
    gUnit[u].TypeCacheIndex = -1;
    for (int s = 0; s < 4; ++s) gUnit[u].WeaponCacheIndex[s] = -1;
    gUnit[u].FirstPassenger = gUnit[u].CarriedBy = -1;
    CountUnits(-1);
  }
};

TEST_F(Deletion, AFormationGoesWithItsPointsAndItsSubordinatesMoveUp) {
  EXPECT_TRUE(DeleteLastFormation(2));
  EXPECT_EQ(gUnit[1].InPlay, 0);
  EXPECT_EQ(gUnit[2].InPlay, 0);
  EXPECT_EQ(gUnit[3].InPlay, 1);
  EXPECT_EQ(gForm[1].FormationInUse, 0);
  EXPECT_EQ(+gForm[2].FormationLeader, 0);  // now under the side's HQ
  EXPECT_EQ(gSpent, 700);
  EXPECT_TRUE(forces_stand_ins::Get().pop_ups.empty());
}

TEST_F(Deletion, RefusedFormations) {
  EXPECT_FALSE(DeleteLastFormation(0));  // the side's first formation stays
  EXPECT_EQ(gUnit[0].InPlay, 1);
  gUnit[3].AuxStatus = 1;
  EXPECT_FALSE(DeleteLastFormation(3));
  EXPECT_EQ(forces_stand_ins::Get().pop_ups,
            (std::vector<std::string>{"You cannot delete an auxiliary troop formation!"}));
  EXPECT_EQ(gUnit[3].InPlay, 1);
  gEditorMode = 1;  // the scenario editor may delete auxiliaries
  EXPECT_TRUE(DeleteLastFormation(3));
  gEditorMode = 0;
  // Formation record 0 of the other side is never deleted.
  Unit(10, 5, 50, 1);
  Unit(11, 0, 50, 1);
  Form(5, 10, -1);
  gForm[5].FormationSide = 1;
  EXPECT_FALSE(DeleteLastFormation(11));
  EXPECT_EQ(gUnit[11].InPlay, 1);
  EXPECT_EQ(gSpent, 180);
}

TEST_F(Deletion, CoreFormationsAskBeforeTheFirstBattleAndRefuseAfter) {
  gCamp = 1;
  gUnit[3].CoreUnit = 1;
  forces_stand_ins::Get().answer = 0;
  EXPECT_FALSE(DeleteLastFormation(3));
  EXPECT_EQ(gUnit[3].InPlay, 1);
  EXPECT_EQ(forces_stand_ins::Get().pop_ups.back(), "Delete existing core formation? Y/N");
  forces_stand_ins::Get().answer = 1;
  EXPECT_TRUE(DeleteLastFormation(3));
  EXPECT_EQ(gSpent, 180);  // the full cost back before any battle
  // After a battle: refused, unless the rebuild screen has run, which refunds cost less damage.
  Form(2, 3, 1);
  Unit(3, 2, 300);
  Unit(4, 2, 300);
  gUnit[4].MarkByte = 1;  // carried over from the last battle
  gUnit[3].Damage = 100;
  gScenario.ResultTallies[3] = 1;
  forces_stand_ins::Reset();
  EXPECT_FALSE(DeleteLastFormation(3));
  EXPECT_EQ(forces_stand_ins::Get().pop_ups,
            (std::vector<std::string>{"You cannot delete an existing core formation!"}));
  gArtyShareCheckOff = 1;
  forces_stand_ins::Get().answer = 1;
  EXPECT_TRUE(DeleteLastFormation(4));
  EXPECT_EQ(gAllowed, 1000 + 200 + 300);
  EXPECT_EQ(gSpent, 180);
  gCamp = 0;
}

TEST_F(Deletion, AnAirStrikeComesBack) {
  gUnit[3].UnitClass = 44;  // a fighter-bomber heads formation 2
  AirStrikesLeft(0) = 0;
  EXPECT_TRUE(DeleteLastFormation(4));
  EXPECT_EQ(AirStrikesLeft(0), 1);
  EXPECT_TRUE(DeleteLastFormation(1));
  EXPECT_EQ(AirStrikesLeft(0), 1);
}

TEST_F(Deletion, UnitListPageAfterADeletion) {
  // Units 5..8 in formation 3, 9 in formation 4.
  Form(3, 5, 0);
  Form(4, 9, 0);
  for (int u = 5; u <= 8; ++u) Unit(u, 3, 10);
  Unit(9, 4, 10);
  // The page showed only the deleted formation: back one page.
  EXPECT_EQ(FindUnitListPageStart(3, 4, 3), -1);
  // A page starting in an earlier formation keeps its start.
  EXPECT_EQ(FindUnitListPageStart(1, 9, 3), 1);
  // The page started in the deleted formation: it starts after it, as far in as before.
  DeleteLastFormation(3);
  EXPECT_EQ(FindUnitListPageStart(3, 9, 3), 5);
  EXPECT_EQ(FindUnitListPageStart(4, 9, 3), 6);
  // A page whose first formation is not below its last: back one page.
  EXPECT_EQ(FindUnitListPageStart(9, 5, 5), -1);
  EXPECT_EQ(FindUnitListPageStart(-1, 5, 5), -1);
}

}  // namespace
