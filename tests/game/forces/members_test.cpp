// Formation member resolution: service dates, substitutes, sub-formations, prices, the available
// type tables, and damaged or missing OOB data.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/random.hpp"
#include "game/forces/member_resolution.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/unit_costs.hpp"
#include "platform/files/files.hpp"
#include "tests/game/oob_image_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace L = oob_layout;

constexpr int kNation = 12;

class Members : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_root_ = files::GameRoot();
    files::SetGameRoot(dir_.path());
    ResetGameGlobals();
    ResetUnitCaches();
    SeedRandom(11);
    gPref[pref::kCountryExp] = 0;
    gPref[pref::kTroopQuality] = 70;  // prices equal base costs
    gArtySupportApplies = 0;
    gArtySupportMode = 0;
    gScenario.SideNation[0] = kNation;
    gScenario.SideNation[1] = kNation;
    SetDate(6, 85);
  }
  void TearDown() override {
    gArtySupportApplies = 0;
    files::SetGameRoot(previous_root_);
  }

  static void SetDate(int month, int year) {
    gScenario.BattleMonth = static_cast<std::uint8_t>(month);
    gScenario.BattleYear = static_cast<std::uint8_t>(year);
  }
  // A unit type of the nation in service from first_year to last_year (whole years).
  void Type(int t, int cls, int cost, int first_year, int last_year, int radio = 0,
            int nation = kNation) {
    oob_.Byte(L::kUnitClass, t, static_cast<std::uint8_t>(cls));
    oob_.Word(L::kUnitCost, t, static_cast<std::uint16_t>(cost));
    oob_.Byte(L::kUnitFirstYear, t, static_cast<std::uint8_t>(first_year));
    oob_.Byte(L::kUnitLastYear, t, static_cast<std::uint8_t>(last_year));
    oob_.Byte(L::kUnitFirstMonth, t, 1).Byte(L::kUnitLastMonth, t, 12);
    oob_.Byte(L::kUnitRadio, t, static_cast<std::uint8_t>(radio));
    oob_.Byte(L::kUnitNation, t, static_cast<std::uint8_t>(nation));
  }
  // A formation template available 1946..2025.
  void Formation(int f, int form_type, std::initializer_list<int> members) {
    oob_.Byte(L::kFormType, f, static_cast<std::uint8_t>(form_type));
    oob_.Byte(L::kFormFromMonth, f, 1).Byte(L::kFormFromYear, f, 46);
    oob_.Byte(L::kFormToMonth, f, 12).Byte(L::kFormToYear, f, 125);
    int slot = 0;
    for (int m : members) {
      const std::size_t at =
          L::Entry(L::kFormMembers, f, 20) + 2 * static_cast<std::size_t>(slot++);
      oob_.bytes()[at] = static_cast<std::uint8_t>(m & 0xFF);
      oob_.bytes()[at + 1] = static_cast<std::uint8_t>((m >> 8) & 0xFF);
    }
  }
  void Write() {
    oob_.WriteNation(dir_.path(), kNation);
    ResetUnitCaches();  // the next load reads the file again
  }
  static std::vector<int> Types() {
    std::vector<int> out;
    for (const ResolvedMember& m : gResolvedMembers) out.push_back(m.type);
    while (!out.empty() && out.back() == 0) out.pop_back();
    return out;
  }

  test_support::TempDir dir_;
  std::filesystem::path previous_root_;
  test_oob::ImageBuilder oob_;
};

TEST_F(Members, ListedTypesInServiceAreKeptAndPriced) {
  Type(1, 1, 40, 60, 99);    // rifle squad
  Type(2, 13, 300, 80, 99);  // tank
  Formation(5, 0, {1, 1, 2});
  Write();
  // The listed type is the only candidate of its class: no contest, no draw.
  const std::uint64_t state = GetRandomState();
  EXPECT_EQ(ComputeOobFormationCost(5, 0), 380);
  EXPECT_EQ(GetRandomState(), state);
  EXPECT_EQ(Types(), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(gResolvedMembers[0].source, 5);
  EXPECT_EQ(gResolvedMembers[2].source, 5);
  EXPECT_EQ(gResolvedMembers[2].group, 0);
}

TEST_F(Members, WindowOutsideTheBattleDateGivesNothing) {
  Type(1, 1, 40, 60, 99);
  Formation(5, 0, {1});
  oob_.Byte(L::kFormToMonth, 5, 4).Byte(L::kFormToYear, 5, 85);
  Write();
  EXPECT_EQ(ComputeOobFormationCost(5, 0), 0);
  EXPECT_TRUE(Types().empty());
  EXPECT_FALSE(IsOobFormationAvailable(5, 0));
  EXPECT_FALSE(IsOobFormationAvailable(5, -1));
  SetDate(4, 85);
  EXPECT_TRUE(IsOobFormationAvailable(5, 0));
  EXPECT_EQ(ComputeOobFormationCost(5, 0), 40);
}

TEST_F(Members, OutOfServiceTypesAreReplacedWithinClassAndNation) {
  Type(1, 13, 300, 50, 70);         // listed, retired by 1985
  Type(2, 13, 350, 80, 99);         // in service: the substitute
  Type(3, 13, 100, 80, 99, 0, 44);  // another nation's tank
  Type(4, 13, 1000, 80, 99);        // too dear to substitute
  Type(5, 1, 40, 50, 70);           // a retired squad with no successor
  Type(6, 13, 200, 86, 99);         // not yet in service
  Formation(7, 0, {1, 5, 1});
  Write();
  EXPECT_EQ(ComputeOobFormationCost(7, 0), 700);
  // The second tank takes the first's choice; the squad's entry stays empty and buys nothing.
  EXPECT_EQ(Types(), (std::vector<int>{2, 0, 2}));
  // With the successor gone only the dear type and the foreign one remain: nothing is chosen.
  Type(2, 13, 350, 50, 70);
  Write();
  EXPECT_EQ(ComputeOobFormationCost(7, 0), 0);
  EXPECT_TRUE(Types().empty());
}

TEST_F(Members, MonthsBoundTheFirstAndLastYear) {
  Type(1, 1, 40, 85, 85);
  oob_.Byte(L::kUnitFirstMonth, 1, 3).Byte(L::kUnitLastMonth, 1, 9);
  Write();
  ASSERT_NE(LoadOobFile(kNation), nullptr);
  const int cases[][2] = {{2, 0}, {3, 1}, {9, 1}, {10, 0}};
  for (const auto& c : cases) {
    SetDate(c[0], 85);
    EXPECT_EQ(IsTypeInServiceForSide(1, 0), c[1] == 1) << "month " << c[0];
  }
  // A first year below 10 counts as 10.
  Type(2, 1, 40, 0, 125);
  Write();
  ASSERT_NE(LoadOobFile(kNation), nullptr);
  SetDate(1, 9);
  EXPECT_FALSE(IsTypeInServiceForSide(2, 0));
  SetDate(1, 10);
  EXPECT_TRUE(IsTypeInServiceForSide(2, 0));
}

TEST_F(Members, FormTypeFiveResolvesTheFirstSlotOnly) {
  Type(1, 1, 40, 60, 99);
  Type(2, 13, 300, 60, 99);
  Formation(8, 5, {2, 1, 1});
  Write();
  EXPECT_EQ(ComputeOobFormationCost(8, 0), 300);
  EXPECT_EQ(Types(), (std::vector<int>{2}));
}

TEST_F(Members, SubFormationsAreGroupedAndRepeatsCopied) {
  Type(1, 1, 40, 60, 99);
  Type(2, 13, 300, 60, 99);
  Type(3, 2, 90, 60, 99);
  Formation(20, 0, {2, 2, 2});  // tank platoon
  Formation(21, 1, {1, 3, 3});  // infantry platoon
  Formation(22, 3, {1});        // form type 3 takes in only form type 0
  Formation(30, 4, {1, 1020, 1021, 1022});
  Write();
  const std::uint64_t state = GetRandomState();
  EXPECT_EQ(ComputeOobFormationCost(30, 0), 40 + 900 + 40 + 180 + 40);
  EXPECT_EQ(GetRandomState(), state);
  EXPECT_EQ(Types(), (std::vector<int>{1, 2, 2, 2, 1, 3, 3, 1}));
  const int groups[] = {0, 1, 1, 1, 2, 2, 2, 3};
  const int sources[] = {30, 20, 0, 0, 21, 0, 0, 22};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(gResolvedMembers[i].group, groups[i]) << i;
    EXPECT_EQ(gResolvedMembers[i].source, sources[i]) << i;
  }
  // Form type 2 takes in only sub-formations of type 0 or 1; form types 0 and 1 take in none.
  Formation(31, 2, {1020, 1022, 1030});
  Formation(22, 2, {1});
  Formation(32, 1, {1020, 1});
  Write();
  EXPECT_EQ(ComputeOobFormationCost(31, 0), 900);
  EXPECT_EQ(ComputeOobFormationCost(32, 0), 40);
  EXPECT_EQ(Types(), (std::vector<int>{1}));
}

TEST_F(Members, FixedTypesAreTakenOnlyWhereListed) {
  Type(1, 13, 300, 60, 99);
  Type(2, 13, 50, 60, 99, 3);  // fixed: cheap, but only ever taken where it is listed
  Formation(40, 0, {2});
  Formation(41, 0, {1});
  Formation(42, 4, {1043});
  Formation(43, 0, {2});
  Write();
  EXPECT_EQ(ComputeOobFormationCost(40, 0), 50);
  EXPECT_EQ(Types(), (std::vector<int>{2}));
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(ComputeOobFormationCost(41, 0), 300);
    EXPECT_EQ(Types(), (std::vector<int>{1}));
  }
  // Inside a sub-formation a fixed type is never chosen, not even where it is listed.
  EXPECT_EQ(ComputeOobFormationCost(42, 0), 300);
  EXPECT_EQ(Types(), (std::vector<int>{1}));
}

TEST_F(Members, ArtillerySupportDiscountsThePrice) {
  Type(1, 154, 100, 60, 99);
  Formation(50, 0, {1});
  Write();
  gArtySupportApplies = 1;
  gArtySupportMode = 1;
  EXPECT_EQ(ComputeOobFormationCost(50, 0), 75);
  gArtySupportMode = 2;
  EXPECT_EQ(ComputeOobFormationCost(50, 0), 50);
  gArtySupportApplies = 0;
  EXPECT_EQ(ComputeOobFormationCost(50, 0), 100);
}

TEST_F(Members, FormationModifiersAndRatingsSetThePrice) {
  Type(1, 1, 100, 60, 99);
  Formation(51, 0, {1});
  oob_.Byte(L::kFormExpMod, 51, static_cast<std::uint8_t>(-30));
  oob_.Byte(L::kFormMorMod, 51, 20);
  Write();
  EXPECT_EQ(ComputeOobFormationCost(51, 0), ScaleCostByRatings(90, 40, 100));
}

TEST_F(Members, TenSubFormationsOfTenStopAtSixtyMembers) {
  Type(1, 1, 5000, 60, 99);
  for (int f = 61; f <= 70; ++f) Formation(f, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  Formation(60, 4, {1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1069, 1070});
  Write();
  // 60 members of 5000 points: the price saturates instead of wrapping negative.
  EXPECT_EQ(ComputeOobFormationCost(60, 0), 32767);
  EXPECT_EQ(Types().size(), 60u);
  EXPECT_EQ(gResolvedMembers[59].group, 6);
}

TEST_F(Members, DamagedMembersAndMissingFilesBuyNothing) {
  Type(1, 1, 40, 60, 99);
  // Sub-formation numbers outside 1..999, a member naming formation 0 and one of a nested
  // sub-formation are skipped; the good member is still resolved.
  Formation(80, 4, {32767, 1000, 1, -5, 2999});
  Formation(81, 4, {1082});
  // Three members are counted and slots 0..2 taken as packed: the second is no type, the third
  // empty, and the type in slot 3 is never reached.
  Formation(82, 0, {1, 1500, 0, 1});
  Write();
  EXPECT_EQ(ComputeOobFormationCost(80, 0), 40);
  EXPECT_EQ(Types(), (std::vector<int>{1}));
  EXPECT_EQ(ComputeOobFormationCost(81, 0), 40);
  EXPECT_EQ(Types(), (std::vector<int>{1}));
  EXPECT_EQ(ComputeOobFormationCost(0, 0), 0);
  EXPECT_EQ(ComputeOobFormationCost(1000, 0), 0);
  EXPECT_EQ(ComputeOobFormationCost(-3, 0), 0);
  EXPECT_EQ(ComputeOobFormationCost(80, 2), 0);
  // The side's nation has no OOB file: nothing is resolved from another nation's image.
  gScenario.SideNation[1] = 55;
  EXPECT_EQ(ComputeOobFormationCost(80, 1), 0);
  EXPECT_TRUE(Types().empty());
  EXPECT_FALSE(BuildAvailableTypeTables(1));
  for (int k = 0; k < 1000; ++k) ASSERT_EQ(gTypeAvailable[k], 0);
  // A short (damaged) file is refused the same way.
  test_support::WriteBytes(dir_.path() / "game data" / "oobs" / "obat055.obf",
                           std::vector<std::uint8_t>(1000, 7));
  EXPECT_EQ(ComputeOobFormationCost(80, 1), 0);
}

TEST_F(Members, NoUnitsInTheChosenYear) {
  Type(1, 1, 40, 60, 70);
  Type(2, 13, 300, 60, 70);
  Formation(90, 0, {1, 2});
  Write();
  SetDate(6, 100);
  EXPECT_EQ(ComputeOobFormationCost(90, 0), 0);
  EXPECT_TRUE(Types().empty());
  ASSERT_TRUE(BuildAvailableTypeTables(0));
  for (int k = 0; k < 1000; ++k) ASSERT_EQ(gTypeAvailable[k], 0);
  EXPECT_EQ(GetCheapestTypeForFormationLead(90), 0);
}

TEST_F(Members, AvailableTypesAndTheCheapestOfEachClass) {
  Type(1, 13, 300, 60, 99);
  Type(2, 13, 250, 60, 99, 1);  // rare: weight 2250
  Type(3, 13, 400, 60, 99, 2);  // common: weight 240, the cheapest
  Type(4, 13, 300, 60, 99, 3);  // fixed: weight 27000 as a newcomer
  Type(5, 13, 240, 60, 70);     // retired
  Type(6, 13, 100, 60, 99, 0, 44);
  Type(7, 13, 100, 60, 99, 0, kNation);
  oob_.Word(L::kUnitCost, 7, 1200);  // dear: counts as nation 99
  Type(8, 1, 40, 60, 99);
  Type(9, 1, 40, 60, 99);  // a tie goes to the later entry
  Formation(95, 0, {5});
  Formation(96, 4, {1095});
  Write();
  ASSERT_TRUE(BuildAvailableTypeTables(0));
  const int available[] = {0, 1, 1, 1, 1, 0, 0, 0, 1, 1};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(gTypeAvailable[k], available[k]) << k;
  EXPECT_EQ(gCheapestOfClass[13], 3);
  EXPECT_EQ(gCheapestOfClass[1], 9);
  EXPECT_EQ(gCheapestOfClass[2], 0);
  EXPECT_EQ(GetCheapestTypeForFormationLead(95), 3);
  EXPECT_EQ(GetCheapestTypeForFormationLead(96), 3);
  EXPECT_EQ(GetCheapestTypeForFormationLead(97), 0);
}

TEST_F(Members, NavalGunfireOnlyForAttackersOfBeachLandings) {
  oob_.Weapon(1, "Naval Gun", 10, 8, 99);
  oob_.Weapon(2, "Howitzer", 3, 6, 60);
  Type(1, 10, 200, 60, 99);  // naval gunfire (off-map artillery class)
  oob_.Byte(L::kUnitWeapons, 1, 1, 4, 0);
  Type(2, 10, 150, 60, 99);  // off-map artillery with a land gun
  oob_.Byte(L::kUnitWeapons, 2, 2, 4, 0);
  Type(3, 1, 40, 60, 99);
  Write();
  struct Case {
    int beach, mission, naval, land, squad;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 1}, {0, 3, 0, 1, 1}, {1, 0, 1, 0, 1},
      {1, 1, 1, 0, 1}, {1, 2, 0, 1, 1}, {1, 3, 0, 1, 1},
  };
  for (const Case& c : cases) {
    gBeach = static_cast<std::uint8_t>(c.beach);
    gScenario.SideMission[0] = static_cast<std::uint8_t>(c.mission);
    ASSERT_TRUE(BuildAvailableTypeTables(0));
    EXPECT_EQ(gTypeAvailable[1], c.naval) << c.beach << " " << c.mission;
    EXPECT_EQ(gTypeAvailable[2], c.land) << c.beach << " " << c.mission;
    EXPECT_EQ(gTypeAvailable[3], c.squad) << c.beach << " " << c.mission;
  }
}

TEST_F(Members, SubstitutesAreDrawnInTheSameOrderForTheSameSeed) {
  Type(1, 13, 300, 60, 99);
  Type(2, 13, 250, 60, 99, 2);
  Type(3, 13, 280, 60, 99);
  Formation(98, 0, {1});
  Write();
  std::vector<int> first, second;
  SeedRandom(99);
  for (int i = 0; i < 40; ++i) first.push_back((ComputeOobFormationCost(98, 0), Types()[0]));
  SeedRandom(99);
  for (int i = 0; i < 40; ++i) second.push_back((ComputeOobFormationCost(98, 0), Types()[0]));
  EXPECT_EQ(first, second);
  // Each of the three wins sometimes; the listed type (a quarter of its weight as challenger, a
  // third as incumbent) most often.
  int wins[4] = {};
  for (int i = 0; i < 400; ++i) {
    ComputeOobFormationCost(98, 0);
    ++wins[Types()[0]];
  }
  EXPECT_GT(wins[1], wins[2]);
  EXPECT_GT(wins[1], wins[3]);
  EXPECT_GT(wins[2], 0);
  EXPECT_GT(wins[3], 0);
}

}  // namespace
