// Buying formations: units, leaders and formation records, points, caps, air strikes, and the
// purchases that cannot be completed.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/forces/formation_purchase.hpp"
#include "game/forces/leaders.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/unit_costs.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/preferences_screen.hpp"
#include "platform/files/files.hpp"
#include "tests/game/fakes.hpp"
#include "tests/game/oob_image_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace L = oob_layout;

constexpr int kNation = 12;
// Type numbers in the test's OOB image; their classes and costs are given in SetUp.
constexpr int kRifles = 1, kTank = 2, kHq = 3, kBunker = 4, kJet = 5, kDear = 6;

// Buys from a small OOB file written for nation 12. Both sides belong to that nation, side 0
// defends and side 1 attacks, and each test begins with 5000 points and empty unit and formation
// records.
class Purchase : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_root_ = files::GameRoot();
    files::SetGameRoot(dir_.path());
    ResetGameGlobals();
    ResetUnitCaches();
    fakes::Reset();
    SeedRandom(17);
    gPref[pref::kCountryExp] = 0;
    gPref[pref::kTroopQuality] = 70;
    gPref[pref::kTroopQuality + 1] = 70;
    gCapturedPurchase = 0;
    gArtySupportApplies = 0;
    gEditorMode = 0;
    gScenario.SideNation[0] = kNation;
    gScenario.SideNation[1] = kNation;
    gScenario.SideMission[0] = 3;
    gScenario.SideMission[1] = 0;
    gScenario.BattleMonth = 6;
    gScenario.BattleYear = 85;
    gAllowed = 5000;
    gSpent = 0;
    for (int f = 0; f < kMaxForms; ++f) ClearFormation(f);
    for (int n = 0; n < 100; ++n) {
      for (int c = 0; c < 100; ++c) {
        // The name carries its nation, as in "N12Name05", so a test can tell which list a leader
        // was drawn from. Nine characters and the terminator fit the 16 bytes.
        std::snprintf(gLeaderNames[n][c], 16, "N%02dName%02d", n, c);
      }
    }
    Type(kRifles, 1, 40);
    Type(kTank, 13, 300);
    Type(kHq, 55, 60);
    Type(kBunker, 0, 20);
    Type(kJet, 44, 500);
    Type(kDear, 13, 4000);
    Formation(10, 0, {kHq, kRifles, kRifles});
    Formation(11, 0, {kTank, kTank});
    // A member of 1000 or more refers to another formation: 1010 brings in formation 10 and 1011
    // formation 11.
    Formation(20, 4, {kHq, 1010, 1011});  // a company with two platoons
    Formation(30, 0, {kJet});
    Formation(31, 0, {kDear, kRifles});
    Formation(32, 0, {kBunker});
    oob_.Name(L::kFormName, 10, "Rifle Platoon");
    oob_.Name(L::kFormName, 20, "Battle Group");
    // The file is a copy of the image at this moment. A test that changes oob_ later has to write
    // it again and reset the caches, as CrewRatings does.
    oob_.WriteNation(dir_.path(), kNation);
  }
  void TearDown() override {
    gCapturedPurchase = 0;
    files::SetGameRoot(previous_root_);
  }

  void Type(int t, int cls, int cost) {
    oob_.Unit(t, "Type", static_cast<std::uint8_t>(cls), 4);
    oob_.Word(L::kUnitCost, t, static_cast<std::uint16_t>(cost));
    // The type is on offer from January 1950 to December 2020, which takes in both battle years
    // used here, 1985 and 1970.
    oob_.Byte(L::kUnitFirstYear, t, 50).Byte(L::kUnitLastYear, t, 120);
    oob_.Byte(L::kUnitFirstMonth, t, 1).Byte(L::kUnitLastMonth, t, 12);
    oob_.Byte(L::kUnitNation, t, kNation);
  }
  void Formation(int f, int form_type, std::initializer_list<int> members) {
    oob_.Byte(L::kFormType, f, static_cast<std::uint8_t>(form_type));
    oob_.Byte(L::kFormFromMonth, f, 1).Byte(L::kFormFromYear, f, 46);
    oob_.Byte(L::kFormToMonth, f, 12).Byte(L::kFormToYear, f, 125);
    int slot = 0;
    for (int m : members) {
      // A formation has 20 bytes for its members, ten words of two bytes; an eleventh member would
      // write into the next formation.
      const std::size_t at =
          L::Entry(L::kFormMembers, f, 20) + 2 * static_cast<std::size_t>(slot++);
      // Words are stored low byte first: 1010 becomes 242 and then 3, as 3 * 256 + 242 = 1010.
      oob_.bytes()[at] = static_cast<std::uint8_t>(m & 0xFF);
      oob_.bytes()[at + 1] = static_cast<std::uint8_t>((m >> 8) & 0xFF);
    }
  }
  // Pricing comes before buying, for the same formation and side. The two calls take their
  // arguments in opposite order, and as both are plain ints the compiler would not notice a swap.
  static bool Buy(int side, int formation) {
    ComputeOobFormationCost(formation, side);
    return BuyOobFormation(side, formation);
  }
  static int FormationsInUse(int side) { return CountFormationsOfSide(side); }
  // Side `side` gets `n` units in play (no formation), from unit `first` on.
  static void Fill(int side, int first, int n) {
    for (int u = first; u < first + n; ++u) {
      gUnit[u].InPlay = 1;
      gUnit[u].Side = static_cast<std::uint8_t>(side);
    }
    // The count has to follow the loop, or it would miss the units just put in play.
    CountUnits(-1);
  }

  test_support::TempDir dir_;
  std::filesystem::path previous_root_;
  test_oob::ImageBuilder oob_;
};

TEST_F(Purchase, AFormationBecomesUnitsLeadersAndARecord) {
  ASSERT_TRUE(Buy(0, 10));
  EXPECT_EQ(CountUnits(0), 3);
  // One HQ at 60 and two rifle units at 40 make 140.
  EXPECT_EQ(gSpent, 140);
  const int rec = gUnit[0].FormationIndex;
  ASSERT_GE(rec, 0);
  const FormRec& f = gForm[rec];
  EXPECT_EQ(f.FormationInUse, 1);
  EXPECT_STREQ(f.Name, "Rifle Platoon");
  // The unary plus hands EXPECT_EQ a copy of the value, so no reference is bound to the record's
  // own field.
  EXPECT_EQ(+f.FirstHq, 0);
  EXPECT_EQ(+f.FormationHq, 0);
  EXPECT_EQ(+f.HigherHq, 10);
  EXPECT_EQ(f.CommandLevel, 3);  // the side's first formation
  EXPECT_EQ(+gWay[rec].Point[124].X, -1);
  for (int u = 0; u < 3; ++u) {
    EXPECT_EQ(gUnit[u].InPlay, 1);
    EXPECT_EQ(+gUnit[u].FormationIndex, rec);
    EXPECT_EQ(gUnit[u].FormationPlace, u);
    // A leader sits at the same index as its unit.
    EXPECT_EQ(+gUnit[u].LeaderIndex, u);
    EXPECT_EQ(gLeader[u].LeaderInUse, 1);
    // rfind from position 0 tests for a prefix; the digits after it depend on the random draw.
    EXPECT_EQ(std::string(gLeader[u].LeaderName).rfind("N12Name", 0), 0u) << gLeader[u].LeaderName;
  }
  EXPECT_EQ(+gUnit[0].Cost, 60);
  EXPECT_EQ(gUnit[0].UnitClass, 55);
  EXPECT_EQ(gLeader[0].Rank, 8);  // the side's first HQ
  EXPECT_EQ(gLeader[1].Rank, 2);
  // A second formation is headed by its own first unit, under the side's HQ.
  ASSERT_TRUE(Buy(0, 11));
  // Units 0 to 2 belong to the first purchase, so the second one starts at unit 3.
  const int rec2 = gUnit[3].FormationIndex;
  EXPECT_NE(rec2, rec);
  EXPECT_EQ(+gForm[rec2].FormationLeader, 0);
  EXPECT_EQ(gForm[rec2].CommandLevel, 0);
  EXPECT_TRUE(gLeader[3].Rank == 3 || gLeader[3].Rank == 4 || gLeader[3].Rank == 5);
  // Two tanks at 300 on top of the 140 already spent.
  EXPECT_EQ(gSpent, 740);
}

TEST_F(Purchase, SubFormationsGetTheirOwnRecordsUnderTheTopHq) {
  ASSERT_TRUE(Buy(1, 20));
  // The company's own HQ, three units from formation 10 and two from formation 11.
  EXPECT_EQ(CountUnits(1), 6);
  const int top = FindFirstUnitOfSide(1);
  const int top_rec = gUnit[top].FormationIndex;
  EXPECT_EQ(gForm[top_rec].CommandLevel, 1);
  EXPECT_EQ(gLeader[top].Rank, 8);  // first formation of the side: raised to 8
  int records = 0;
  for (int f = 0; f < kMaxForms; ++f) {
    if (gForm[f].FormationInUse == 0 || f == top_rec) continue;
    ++records;
    EXPECT_EQ(+gForm[f].FormationLeader, top);
    const int hq = gForm[f].FormationHq;
    // Each platoon's HQ is one of its own units, while its leader is the HQ at the top of the
    // company.
    EXPECT_EQ(+gUnit[hq].FormationIndex, f);
  }
  EXPECT_EQ(records, 2);
  EXPECT_EQ(FormationsInUse(1), 3);
}

TEST_F(Purchase, PointsDecideWhatIsBought) {
  gAllowed = 100;
  EXPECT_FALSE(Buy(0, 11));  // two tanks of 300: nothing
  EXPECT_EQ(CountUnits(0), 0);
  EXPECT_EQ(FormationsInUse(0), 0);
  EXPECT_EQ(gSpent, 0);
  // The dear member is skipped and the cheap one still bought.
  gAllowed = 100;
  // 4000 is beyond the 100 points and 40 is within them, so one unit counts as a successful
  // purchase.
  ASSERT_TRUE(Buy(0, 31));
  EXPECT_EQ(CountUnits(0), 1);
  EXPECT_EQ(gSpent, 40);
}

TEST_F(Purchase, BeachAttackersAndCampaignCoresStopAtTheirCaps) {
  gBeach = 1;
  // SetUp gives side 1 mission 0, an attack, so the beach limit applies until the mission changes
  // to 3.
  Fill(1, 0, 351);  // side 1 assaults with 351 units
  EXPECT_FALSE(Buy(1, 10));
  EXPECT_EQ(CountUnits(1), 351);
  gScenario.SideMission[1] = 3;  // a defender may still buy
  EXPECT_TRUE(Buy(1, 10));
  gBeach = 0;
  ResetGameGlobals();
  for (int f = 0; f < kMaxForms; ++f) ClearFormation(f);
  // The reset wiped the scenario and the points, so what a purchase needs is set again before the
  // campaign case.
  gScenario.SideNation[0] = kNation;
  gScenario.BattleMonth = 6;
  gScenario.BattleYear = 85;
  gAllowed = 5000;
  gCamp = 1;
  // With 199 units there is room for one more but not for all three, so this case shows a
  // formation going through whole or not at all.
  Fill(0, 0, 199);
  EXPECT_FALSE(Buy(0, 10));  // the third unit would pass 200: nothing stays bought
  EXPECT_EQ(CountUnits(0), 199);
  EXPECT_EQ(gSpent, 0);
  EXPECT_EQ(FormationsInUse(0), 0);
  gCamp = 0;
}

TEST_F(Purchase, FullUnitTableBuysNothingHalfway) {
  Fill(0, 0, 499);  // one slot left below the side's 500
  EXPECT_FALSE(Buy(0, 10));
  EXPECT_EQ(CountUnits(0), 499);
  EXPECT_EQ(gSpent, 0);
  EXPECT_EQ(FormationsInUse(0), 0);
  // The one free slot must not keep a unit or leader from the failed purchase.
  EXPECT_EQ(gUnit[499].InPlay, 0);
  EXPECT_EQ(gLeader[499].LeaderInUse, 0);
  // All 1000 records in play.
  Fill(1, 499, 501);
  EXPECT_FALSE(Buy(1, 32));
  EXPECT_EQ(CountUnits(1), 501);
}

TEST_F(Purchase, FullFormationTableBuysNothingHalfway) {
  for (int f = 0; f < kMaxForms; ++f) {
    gForm[f].FormationInUse = 1;
    // Side 0 holds records 0 to 149 and side 1 the other 250. Designations count from 0 within
    // each side, so record 150 is number 0 of side 1.
    gForm[f].FormationSide = static_cast<std::int16_t>(f < 150 ? 0 : 1);
    gForm[f].Designation = static_cast<std::int16_t>(f < 150 ? f : f - 150);
  }
  gForm[7].FormationInUse = 0;  // one of the 400 records free: the company needs three
  EXPECT_FALSE(Buy(0, 20));
  EXPECT_EQ(CountUnits(0), 0);
  EXPECT_EQ(gSpent, 0);
  EXPECT_EQ(gForm[7].FormationInUse, 0);
  EXPECT_TRUE(Buy(0, 10));  // a platoon fits in the one record
  EXPECT_EQ(gForm[7].FormationInUse, 1);
}

TEST_F(Purchase, AirStrikeFormationsUseUpTheAllowance) {
  AirStrikesLeft(0) = 1;
  ASSERT_TRUE(Buy(0, 10));
  EXPECT_EQ(AirStrikesLeft(0), 1);
  ASSERT_TRUE(Buy(0, 30));
  EXPECT_EQ(AirStrikesLeft(0), 0);
  // An empty allowance does not block the purchase; the count just stays at 0.
  ASSERT_TRUE(Buy(0, 30));
  EXPECT_EQ(AirStrikesLeft(0), 0);  // never below 0
  AirStrikesLeft(1) = 2;
  gEditorMode = 1;
  ASSERT_TRUE(Buy(1, 30));
  EXPECT_EQ(AirStrikesLeft(1), 2);  // not in the scenario editor
  gEditorMode = 0;
}

TEST_F(Purchase, CrewRatings) {
  oob_.Byte(L::kFormMorMod, 32, 40);
  // The modifier is signed but stored in a byte, so -10 is written as 246.
  oob_.Byte(L::kFormExpMod, 32, static_cast<std::uint8_t>(-10));
  oob_.WriteNation(dir_.path(), kNation);
  // The cached image still holds the old modifiers, and emptying the caches makes the next
  // purchase read the new file.
  ResetUnitCaches();
  ASSERT_TRUE(Buy(0, 32));
  // 70 plus the modifier of 40 is 110, and even the lowest spread of 9 below leaves it above 95;
  // 95 + 30 gives 125.
  EXPECT_EQ(gUnit[0].Morale, 125);  // capped at 95, then a fortification's 30
  // The quality of 70 varies by up to 9 either way before the modifier of -10, so the range is 51
  // to 69.
  EXPECT_GE(gUnit[0].Experience, 70 - 9 - 10);
  EXPECT_LE(gUnit[0].Experience, 70 + 9 - 10);
  EXPECT_EQ(gBuyMorMod, 40);
  // National ratings: S.Vietnam in 1970 fields men of 63 experience and morale.
  gPref[pref::kCountryExp] = 1;
  gScenario.SideNation[1] = 24;
  gScenario.BattleYear = 70;
  // The members have to belong to nation 24 as well, since SetUp gave these types to nation 12.
  oob_.Byte(L::kUnitNation, kRifles, 24).Byte(L::kUnitNation, kHq, 24);
  oob_.Byte(L::kFormMorMod, 10, 0);
  oob_.WriteNation(dir_.path(), 24);
  ResetUnitCaches();
  ASSERT_TRUE(Buy(1, 10));
  const int u = FindFirstUnitOfSide(1);
  EXPECT_GE(gUnit[u].Experience, 63 - 9);
  EXPECT_LE(gUnit[u].Experience, 63 + 9);
  EXPECT_EQ(gLeader[u].RankSet, 24);
}

TEST_F(Purchase, CapturedUnitsTakeTheSidesOwnNation) {
  gCapturedPurchase = 1;
  gPurchaseNation[0] = 7;
  ASSERT_TRUE(Buy(0, 11));
  // The unit counts as the side's own nation 12, while its flag and its leader's rank set and name
  // come from purchase nation 7.
  EXPECT_EQ(gUnit[0].Nation, kNation);
  EXPECT_EQ(gUnit[0].FlagNation, 7);
  EXPECT_EQ(gLeader[0].RankSet, 7);
  EXPECT_EQ(std::string(gLeader[0].LeaderName).rfind("N07Name", 0), 0u);
}

TEST_F(Purchase, LeaderNamesAreMarkedAndClearedForEveryNation) {
  ClearUsedLeaderNames();
  for (int i = 0; i < 30; ++i) AssignRandomLeaderName(0, i);
  int used = 0;
  // Names are marked at nation * 100 + number, so name 5 of nation 12 is entry 1205. Thirty marks
  // for thirty leaders mean that no name was drawn twice.
  for (int c = 0; c < 100; ++c) used += gNameUsed[kNation * 100 + c];
  EXPECT_EQ(used, 30);  // 30 different names
  // A mark for nation 98, which takes no part in the battle, shows that the clearing reaches
  // beyond the nations in play.
  gNameUsed[98 * 100 + 99] = 1;
  ClearUsedLeaderNames();
  for (std::uint8_t b : gNameUsed) ASSERT_EQ(b, 0);
  // All 100 used: the draw still ends.
  for (int c = 0; c < 100; ++c) gNameUsed[kNation * 100 + c] = 1;
  AssignRandomLeaderName(0, 5);
  EXPECT_NE(gLeader[5].LeaderName[0], 0);
  // Units are numbered 0 to 999, so 1000 and -1 lie just outside and give no leader.
  EXPECT_EQ(CreateLeaderForUnit(0, 0, 2, 1000), -1);
  EXPECT_EQ(CreateLeaderForUnit(0, 0, 2, -1), -1);
}

TEST_F(Purchase, LeaderSkillsFollowTheLeadersKind) {
  gPref[pref::kCountryExp] = 0;
  gPref[pref::kTroopQuality] = 90;  // skills from 80, or 20 off the leader's own kind
  // Class 55 is the HQ class, set before the call because the artillery bonus depends on it.
  gUnit[9].UnitClass = 55;
  EXPECT_EQ(CreateLeaderForUnit(0, 2, 4, 9), 9);
  EXPECT_EQ(gLeader[9].Rank, 4);
  // Kind 2 favours armour: that skill starts from 80, while infantry and artillery start from 20.
  EXPECT_GE(gLeader[9].ArmourCommand, 80 - 9);
  EXPECT_LE(gLeader[9].InfantryCommand, 20 + 19);
  // The lowest artillery skill is 20 - 9 + 15 = 26, which a leader without the HQ bonus could
  // miss.
  EXPECT_GE(gLeader[9].ArtilleryCommand, 20 - 9 + 15);  // an HQ's artillery bonus
  CreateLeaderForUnit(0, 3, 2, 8);                      // kind 3: every skill from 80
  // 71 is the base of 80 less the widest spread of 9.
  EXPECT_GE(gLeader[8].InfantryCommand, 71);
  EXPECT_GE(gLeader[8].ArtilleryCommand, 71);
  EXPECT_GE(gLeader[8].ArmourCommand, 71);
}

}  // namespace
