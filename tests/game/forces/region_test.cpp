// The battle region and date choice: home regions, campaign terrain, season and theme, special
// battles and water conditions, the region table, and the date fits to the nations' service.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "game/data/setup_state.hpp"
#include "game/forces/battle_location.hpp"
#include "game/forces/region_choice.hpp"
#include "game/shell/preferences_screen.hpp"
#include "tests/game/fakes.hpp"
#include "tests/game/forces/stand_ins.hpp"

namespace {

// Every test starts from reset globals and a fixed seed, with campaign, editor and water settings
// out of the way, so a test that wants one of them must set it itself.
class Region : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    fakes::Reset();
    forces_stand_ins::Reset();
    SeedRandom(21);
    gEditorMode = 0;
    gWaterConditions = 0;
    gSettlementChoice = -1;
    gArid = 0;
    gScenario.BattleLocationIndex = 999;
    // Tests rewrite the climate and special kind of row 107, so the row is copied here and put
    // back in TearDown. Without that, a changed row would carry over into later tests that read
    // the table.
    saved_ = gBattleRegion[107];
    // Greece against nation 94: no location rule covers the pair, so the home regions decide.
    Battle(31, 94, 6, 73);
  }
  void TearDown() override {
    gBattleRegion[107] = saved_;
    gEditorMode = 0;
    gWaterConditions = 0;
    gArid = 0;
  }
  // Years count from 1900, so 73 is 1973. All four values are narrowed to a byte, so none may
  // exceed 255.
  static void Battle(int nation0, int nation1, int month, int year) {
    gScenario.SideNation[0] = static_cast<std::uint8_t>(nation0);
    gScenario.SideNation[1] = static_cast<std::uint8_t>(nation1);
    gScenario.BattleMonth = static_cast<std::uint8_t>(month);
    gScenario.BattleYear = static_cast<std::uint8_t>(year);
  }
  BattleRegionRec saved_{};
};

TEST_F(Region, TableRowsAndNames) {
  EXPECT_STREQ(RegionName(0), "Northern Europe");
  EXPECT_STREQ(RegionName(74), "Afghanistan (Green Zone)");
  EXPECT_STREQ(RegionName(250), "Shatt al-Arab");
  EXPECT_STREQ(RegionName(251), "");
  EXPECT_STREQ(RegionName(-1), "");
  EXPECT_STREQ(RegionName(350), "");
  EXPECT_EQ(BattleRegionRow(350), nullptr);
  int dated = 0, rivers = 0;
  for (int id = 0; id < kRegionCount; ++id) {
    const BattleRegionRec& r = gBattleRegion[id];
    // Ids above 250 exist in the table but must be zero throughout. The continue keeps them away
    // from the checks below, which expect 99 in both nation fields.
    if (id > 250) {
      const BattleRegionRec zero{};
      EXPECT_EQ(std::memcmp(&r, &zero, sizeof r), 0) << id;
      continue;
    }
    EXPECT_EQ(r.NationA, 99);
    EXPECT_EQ(r.NationB, 99);
    EXPECT_LE(r.Month, 12);
    EXPECT_TRUE(r.RoadCode <= 5 || r.RoadCode == 255) << id;
    EXPECT_LE(r.TerrainModCode, 7) << id;
    // A row counts as dated only when month and year are both set. A zero in either one leaves the
    // year unchecked.
    if (r.Month != 0 && r.Year != 0) {
      ++dated;
      EXPECT_GE(r.Year, 39);
      EXPECT_LE(r.Year, 45);
    }
    if (r.SpecialKind == 1) ++rivers;
  }
  EXPECT_EQ(dated, 168);
  EXPECT_EQ(rivers, 5);
  // These rows include every region that PickRandomDesertRegion can return in the test below, its
  // fallback 12 among them. Climate 0 is also the value that yields season 0 in the season test.
  for (int id : {3, 12, 32, 33, 34, 71, 72, 142, 143, 148, 151, 190, 192, 195}) {
    EXPECT_EQ(gBattleRegion[id].Climate, 0) << id;
  }
  for (int id :
       {4, 65, 73, 76, 78, 80, 81, 83, 85, 86, 87, 88, 89, 91, 94, 96, 101, 116, 200, 219}) {
    EXPECT_EQ(gBattleRegion[id].Climate, 1) << id;
  }
  // The values follow the field order of the record, and the comparison covers the whole of it, so
  // moving a field or changing one value in row 239 fails here.
  const BattleRegionRec cassino{99, 99, 1, 44, 0, 20, 0, 6, 15, 5, 5, 5, 25, 2, 5, 0, 0};
  EXPECT_EQ(std::memcmp(&gBattleRegion[239], &cassino, sizeof cassino), 0);
  EXPECT_EQ(gBattleRegion[248].SpecialKind, 3);
  EXPECT_EQ(gBattleRegion[248].Climate, 190);
}

TEST_F(Region, LocationModifiers) {
  // Set beforehand to show that the reset leaves this flag alone, while the three flags on the
  // next line must drop to 0.
  gDesertBuildings = 1;
  gArid = gSavannah = gFrozenRivers = 1;
  std::strcpy(gLocationName, "Somewhere");
  EXPECT_EQ(ResetLocationModifiers(), -1);
  EXPECT_EQ(gRoadOverride, -1);
  EXPECT_EQ(gDesertBuildings, 1);
  EXPECT_EQ(gArid + gSavannah + gFrozenRivers, 0);
  EXPECT_STREQ(gLocationName, "");
  // Each row is month, arid, savannah. The months sit on both sides of the two changes: March is
  // savannah and April arid, August is arid and September savannah.
  const int months[][3] = {{3, 0, 1}, {4, 1, 0}, {8, 1, 0}, {9, 0, 1}};
  for (const auto& m : months) {
    gScenario.BattleMonth = static_cast<std::uint8_t>(m[0]);
    SetAridOrSavannahByMonth();
    EXPECT_EQ(gArid, m[1]);
    EXPECT_EQ(gSavannah, m[2]);
    EXPECT_EQ(gClimateCode, 96);
  }
  gArid = 1;
  gSavannah = 0;
  gScenario.BattleMonth = 4;
  SetSavannahInMidYear();
  EXPECT_EQ(gArid, 1);
  gScenario.BattleMonth = 5;
  SetSavannahInMidYear();
  EXPECT_EQ(gArid, 0);
  EXPECT_EQ(gSavannah, 1);
  // Desert regions: six rolls, the last one above 66 decides.
  int sixth_wins = 0;
  // The six rolls are drawn first, then the same seed is set again so that the function draws the
  // same numbers. This holds only while it rolls in the same order and range.
  for (std::uint32_t seed = 0; seed < 300; ++seed) {
    SeedRandom(seed);
    int rolls[6];
    for (int& r : rolls) r = RandomBelow(99);
    SeedRandom(seed);
    gArid = 0;
    // Argument 0, used for even seeds, turns gArid on, and argument 1 leaves it at 0.
    const int region = PickRandomDesertRegion(seed % 2 == 0 ? 0 : 1);
    int expected = 12;
    const int candidates[] = {33, 195, 32, 190, 192, 71};
    // Later hits overwrite earlier ones. Rolls of 70, 10, 80, 5, 5, 5 first give 33, then 32, so
    // 32 is expected. With no roll above 66, region 12 stands, and a roll of exactly 66 does not
    // count.
    for (int i = 0; i < 6; ++i) {
      if (rolls[i] > 66) expected = candidates[i];
    }
    EXPECT_EQ(region, expected);
    EXPECT_EQ(gArid, seed % 2 == 0 ? 1 : 0);
    EXPECT_EQ(gDesertBuildings, 1);
    sixth_wins += rolls[5] > 66;
  }
  // Makes sure that at least one seed let the last candidate win, so the sixth roll was really put
  // to the test.
  EXPECT_GT(sixth_wins, 0);
}

TEST_F(Region, UncoveredPairsReturnNoRegion) {
  // The two start rolls are drawn and nothing else.
  SeedRandom(4);
  RandomFromOne(100);
  RandomFromOne(100);
  // Comparing generator states catches an extra or a missing draw, which would shift every random
  // choice that follows.
  const std::uint64_t after_two_rolls = GetRandomState();
  SeedRandom(4);
  // Leftovers from an earlier battle. They must be cleared even though the call finds no region.
  gSettlementSize = 5;
  gArid = 1;
  std::strcpy(gLocationName, "Old");
  EXPECT_EQ(ChooseBattleLocation(80, 6, 0, 0), -1);
  EXPECT_EQ(GetRandomState(), after_two_rolls);
  EXPECT_EQ(gSettlementSize, 0);
  EXPECT_EQ(gArid, 0);
  EXPECT_EQ(gRoadOverride, -1);
  EXPECT_STREQ(gLocationName, "");
}

TEST_F(Region, HomeRegionsAreTheFallBack) {
  PickBattleRegion();
  EXPECT_EQ(gScenario.RegionId, 107);
  EXPECT_STREQ(gScenario.BattleLocation, "Greece");
  EXPECT_EQ(forces_stand_ins::Get().summaries, (std::vector<int>{0}));
  EXPECT_GE(gScenario.Visibility, 1);
  // Each row is nation 0, nation 1 and the expected region. Two sides of the same nation still get
  // a home region.
  const int pairs[][3] = {{0, 0, 0}, {94, 0, 1}, {0, 31, 107}, {31, 31, 107}};
  for (const auto& p : pairs) {
    Battle(p[0], p[1], 6, 85);
    PickBattleRegion();
    EXPECT_EQ(gScenario.RegionId, p[2]) << p[0] << " vs " << p[1];
    EXPECT_STREQ(gScenario.BattleLocation, RegionName(p[2]));
  }
}

TEST_F(Region, SeasonAndThemeFromTheClimate) {
  // In the season column 0 is desert, 1 summer and 2 winter. A season of -1 means the outcome
  // depends on the dice, and any season but desert passes.
  struct Case {
    int climate, month, arid, season, theme;
  };
  const Case cases[] = {
      {0, 7, 0, 0, 0},  {1, 1, 0, 1, 3},  {2, 1, 0, 1, 2},  {40, 12, 0, 2, 2},
      {40, 2, 0, 2, 2}, {40, 7, 0, 1, 2}, {40, 4, 0, 1, 2}, {99, 11, 0, -1, 2},
  };
  for (const Case& c : cases) {
    // Forty seeds per case show that the fixed outcomes do not hang on a lucky roll.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
      SeedRandom(seed);
      gBattleRegion[107].Climate = static_cast<std::uint8_t>(c.climate);
      gScenario.BattleMonth = static_cast<std::uint8_t>(c.month);
      gArid = static_cast<std::uint8_t>(c.arid);
      PickBattleRegion();
      if (c.season >= 0) {
        ASSERT_EQ(gScenario.TerrainSeason, c.season) << c.climate << " in " << c.month;
      } else {
        ASSERT_NE(gScenario.TerrainSeason, 0);
      }
      ASSERT_EQ(gScenario.TerrainTheme, c.theme);
    }
  }
  // A chance of 12 % in December (climate 4) gives some winters, not all.
  gArid = 0;
  gBattleRegion[107].Climate = 4;
  gScenario.BattleMonth = 12;
  int winters = 0;
  for (std::uint32_t seed = 0; seed < 400; ++seed) {
    SeedRandom(seed);
    PickBattleRegion();
    winters += gScenario.TerrainSeason == 2;
  }
  // 12 % of 400 picks is about 48, so these bounds leave room for chance but reject a rule that
  // never or nearly always gives winter.
  EXPECT_GT(winters, 20);
  EXPECT_LT(winters, 90);
}

TEST_F(Region, SpecialBattlesAndWaterConditions) {
  // The beach needs two things at once: a region of this kind and a side whose mission is 0, the
  // assault.
  gBattleRegion[107].SpecialKind = 2;
  gScenario.SideMission[0] = 3;
  gScenario.SideMission[1] = 0;  // side 1 assaults a beach
  PickBattleRegion();
  EXPECT_EQ(gBeach, 1);
  // Cleared by hand so that the 0 expected below cannot be confused with a flag left by the
  // previous pick.
  gBeach = 0;
  gScenario.SideMission[1] = 1;  // nobody assaults
  PickBattleRegion();
  EXPECT_EQ(gBeach, 0);
  gScenario.SideMission[1] = 0;
  gWaterConditions = 3;  // overrides the beach of the region
  PickBattleRegion();
  EXPECT_EQ(gBeach, 0);
  EXPECT_EQ(gWideRiver, 1);
  EXPECT_EQ(gRandomRiver, 1);
  // The wide river is still set from the pick before, so this also shows that a new water
  // condition clears the flag of the old one.
  gWaterConditions = 2;
  PickBattleRegion();
  EXPECT_EQ(gBeach, 1);
  EXPECT_EQ(gWideRiver, 0);
  // With the water condition back at 0 the region decides again, and kind 1 brings the wide river.
  gBattleRegion[107].SpecialKind = 1;
  gBeach = gWideRiver = 0;
  gWaterConditions = 0;
  PickBattleRegion();
  EXPECT_EQ(gWideRiver, 1);
}

TEST_F(Region, CampaignTerrainAndTheEditor) {
  gCamp = 1;
  gCampNum = 1;
  gScenario.BattleLocationIndex = 2;  // mountains
  gSettlementChoice = 4;
  // The region is drawn at random from three mountain regions, so many seeds are tried and each
  // result must be one of them.
  for (std::uint32_t seed = 0; seed < 30; ++seed) {
    SeedRandom(seed);
    PickBattleRegion();
    const int id = gScenario.RegionId;
    EXPECT_TRUE(id == 128 || id == 133 || id == 138) << id;
    EXPECT_STREQ(gScenario.BattleLocation, RegionName(id));
  }
  gCamp = 0;
  gCampNum = 0;
  gScenario.BattleLocationIndex = 999;
  // Outside the campaign the player's settlement choice is carried over into gSettlementSize.
  gSettlementChoice = 4;
  PickBattleRegion();
  EXPECT_EQ(gSettlementSize, 4);
  // The scenario editor keeps season, visibility and place.
  forces_stand_ins::Reset();
  // The recorded summaries were emptied just before, so an empty list at the end proves that the
  // editor's pick made none.
  gEditorMode = 1;
  gScenario.TerrainSeason = 2;
  gScenario.Visibility = 33;
  std::strcpy(gScenario.BattleLocation, "Kept");
  PickBattleRegion();
  EXPECT_EQ(gScenario.TerrainSeason, 2);
  EXPECT_EQ(gScenario.Visibility, 33);
  EXPECT_STREQ(gScenario.BattleLocation, "Kept");
  EXPECT_TRUE(forces_stand_ins::Get().summaries.empty());
}

TEST_F(Region, DateFitsKeepBothNationsInService) {
  // With forward set, a date too early moves up to the later of the two service starts. Without
  // it, a date too late moves back to the earlier end. January 1947 becomes May 1948, so the year
  // fit may change the month as well.
  struct Case {
    int nation0, nation1, month, year, forward, year_fit;  // 1 year fit, 0 month fit
    int new_month, new_year;
  };
  const Case cases[] = {
      {4, 24, 1, 47, 1, 1, 5, 48},  // the later start
      {4, 24, 6, 76, 0, 1, 4, 75},  // the earlier end
      {24, 4, 6, 76, 0, 1, 4, 75},
      {36, 51, 1, 91, 1, 1, 1, 93},  // no common period: the later start stands
      {36, 51, 1, 94, 0, 1, 9, 90},
      {4, 24, 3, 48, 1, 0, 5, 48},  // months of the first year
      {4, 24, 3, 48, 0, 0, 12, 48},
      {4, 24, 6, 75, 0, 0, 4, 75},  // months of the last year
      {4, 24, 6, 75, 1, 0, 1, 75},
      {12, 11, 6, 80, 1, 1, 6, 80},  // both serve: unchanged
      {12, 11, 6, 80, 0, 0, 6, 80},
  };
  // The month fit keeps the year and wraps inside the months served. Going back from March 1948,
  // when service starts in May, gives December 1948. Going forward from June 1975, when it ends in
  // April, gives January 1975.
  for (const Case& c : cases) {
    Battle(c.nation0, c.nation1, c.month, c.year);
    if (c.year_fit) {
      FitYearToService(c.forward);
    } else {
      FitMonthToService(c.forward);
    }
    EXPECT_EQ(gScenario.BattleMonth, c.new_month) << c.nation0 << " vs " << c.nation1;
    EXPECT_EQ(gScenario.BattleYear, c.new_year) << c.nation0 << " vs " << c.nation1;
  }
}

}  // namespace
