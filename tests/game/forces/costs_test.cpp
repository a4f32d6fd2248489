// Point costs by crew ratings, the nation-by-era ratings, the class and formation tests and the
// artillery share of a side's force.
#include <gtest/gtest.h>

#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/unit_classes.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/unit_costs.hpp"
#include "tests/game/oob_image_builder.hpp"

namespace {

namespace L = oob_layout;

// Checks the pricing chain from both ends: ScaleCostByRatings with ratings given directly, then
// ComputeRatedUnitCost, which first finds a side's ratings from its nation and era or from the
// troop quality preference. Other tests fill unit records through AddUnit and read back force
// totals and artillery shares, or install a small OOB image and question its formations. All of
// this reads shared globals, so SetUp resets them and sets both troop qualities to 70, the rating
// that leaves a price unchanged.
class Costs : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    ResetUnitCaches();
    gCapturedPurchase = 0;
    gArtyShareCheckOff = 0;
    gPref[pref::kTroopQuality] = 70;
    gPref[pref::kTroopQuality + 1] = 70;
  }
  void TearDown() override {
    gCapturedPurchase = 0;
    gArtyShareCheckOff = 0;
  }
  // Writes only the four fields the force sums depend on and leaves gUnitCount alone. The cost is
  // stored in 16 bits, so it must stay below 65536.
  static void AddUnit(int u, int side, int cls, int cost, int in_play = 1) {
    gUnit[u].InPlay = static_cast<std::uint8_t>(in_play);
    gUnit[u].Side = static_cast<std::uint8_t>(side);
    gUnit[u].UnitClass = static_cast<std::uint8_t>(cls);
    gUnit[u].Cost = static_cast<std::uint16_t>(cost);
  }
};

TEST_F(Costs, ScalingRoundsAwayFromTheBaseCost) {
  struct Case {
    int morale, experience, cost, price;
  };
  // A price below the base cost loses its fraction and one above it is rounded up, but the result
  // is at least 1. Ratings under the lowest band take the lowest factors: -20 and -20 on a cost of
  // 5 give 5 x 0.88 x 0.8 = 3.52, so 3.
  const Case cases[] = {
      {75, 60, 10, 9},                          // 0.96: 9.6 rounds down
      {75, 80, 10, 11},                         // 1.03: 10.3 rounds up
      {30, 30, 1, 1},                           // 0.88 x 0.8 falls below 1
      {70, 70, 250, 250},  {79, 72, 250, 250},  // factors of 1 keep the price
      {75, 118, 100, 115}, {75, 200, 100, 115}, {75, 117, 100, 114},    {75, 43, 100, 90},
      {75, 46, 100, 92},  // no 0.91 band
      {75, 100, 100, 109}, {75, 103, 100, 110}, {75, 39, 100, 88},      {40, 70, 100, 80},
      {41, 70, 100, 85},   {90, 70, 100, 105},  {89, 70, 100, 103},     {55, 70, 200, 190},
      {60, 70, 200, 195},  {-20, -20, 5, 3},    {75, 60, 40000, 38400},  // a dear type keeps its
                                                                         // price (not read as a
                                                                         // negative word)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleCostByRatings(c.morale, c.experience, c.cost), c.price)
        << "morale " << c.morale << " experience " << c.experience << " cost " << c.cost;
  }
}

TEST_F(Costs, EraColumns) {
  // The pairs sit on the edges of the columns. Years up to 38 share column 0, 45 to 49 share
  // column 7, and everything from 110 up to the byte limit of 255 stays in column 14.
  const int years[][2] = {{0, 0},    {38, 0},   {39, 1},   {44, 6},   {45, 7},  {49, 7},
                          {50, 8},   {59, 8},   {60, 9},   {79, 10},  {89, 11}, {99, 12},
                          {100, 13}, {109, 13}, {110, 14}, {125, 14}, {255, 14}};
  for (const auto& y : years) EXPECT_EQ(EraOfYear(y[0]), y[1]) << "year " << y[0];
}

TEST_F(Costs, RatingTablesFollowServiceAndRanges) {
  for (int n = 0; n < kNationCount; ++n) {
    for (int era = 0; era < kEraCount; ++era) {
      const int e = gNationEraExperience[n][era];
      const int m = gNationEraMorale[n][era];
      // Columns before 1945 hold no ratings. Skipping them also keeps the index era - 7 below from
      // going negative.
      if (era < 7) {
        EXPECT_EQ(e, 0);
        EXPECT_EQ(m, 0);
        continue;
      }
      // An era holds troops exactly when the nation's service overlaps its years.
      static constexpr int kFirst[] = {45, 50, 60, 70, 80, 90, 100, 110};
      static constexpr int kLast[] = {49, 59, 69, 79, 89, 99, 109, 125};
      int fm, fy, lm, ly;
      GetNationServiceDates(n, &fm, &fy, &lm, &ly);
      // Two spans overlap when each starts no later than the other ends. Service from 48 to 52
      // meets both 45-49 and 50-59, but not 60-69, because 52 is less than 60.
      const bool serves = ly >= kFirst[era - 7] && fy <= kLast[era - 7];
      EXPECT_EQ(e != 0, serves) << "nation " << n << " era " << era;
      EXPECT_EQ(m != 0, serves) << "nation " << n << " era " << era;
      if (e != 0) {
        EXPECT_GE(e, 55);
        EXPECT_LE(e, 81);
        EXPECT_GE(m, 52);
        EXPECT_LE(m, 82);
      }
    }
  }
  // These rows must equal row 0 in every era, so a change to row 0 has to be repeated in them.
  for (int n = 94; n < 100; ++n) {
    EXPECT_EQ(std::memcmp(gNationEraExperience[n], gNationEraExperience[0],
                          sizeof gNationEraExperience[0]),
              0);
    EXPECT_EQ(std::memcmp(gNationEraMorale[n], gNationEraMorale[0], sizeof gNationEraMorale[0]), 0);
  }
  // Spot values, compared from column 7 on because the earlier columns are zero. The trailing
  // zeros in the second row are eras without service.
  const std::int16_t israel[] = {66, 72, 76, 78, 79, 80, 81, 81};
  const std::int16_t rhodesia_morale[] = {77, 78, 79, 79, 65, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&gNationEraExperience[4][7], israel, sizeof israel), 0);
  EXPECT_EQ(std::memcmp(&gNationEraMorale[86][7], rhodesia_morale, sizeof rhodesia_morale), 0);
}

TEST_F(Costs, RatedCostWithNationalRatings) {
  gPref[pref::kCountryExp] = 1;
  gScenario.SideNation[0] = 7;  // GB
  gScenario.SideNation[1] = 24;
  gScenario.BattleYear = 85;  // era 11: GB 80/81
  EXPECT_EQ(GetSideBaseExperience(0), 79);
  EXPECT_EQ(GetSideBaseMorale(0), 81);
  EXPECT_EQ(ComputeRatedUnitCost(100, 0, 0, 0), ScaleCostByRatings(81, 79, 100));
  EXPECT_EQ(ComputeRatedUnitCost(100, 0, 0, 0), 106);  // 1.03 x 1.025
  // The third argument adjusts morale and the fourth experience: 81 - 20 = 61 and 79 - 30 = 49.
  // ScaleCostByRatings takes them in the same order, morale first.
  EXPECT_EQ(ComputeRatedUnitCost(100, 0, -20, -30), ScaleCostByRatings(61, 49, 100));
  // S.Vietnam fields nobody in 1985: ratings are the modifiers alone, the lowest factors.
  EXPECT_EQ(GetSideBaseExperience(1), 0);
  // Ratings of 0 give 100 x 0.88 x 0.8 = 70.4, rounded down.
  EXPECT_EQ(ComputeRatedUnitCost(100, 1, 0, 0), 70);
  // Captured units are rated by the side's own purchase nation.
  gCapturedPurchase = 1;
  // The purchase nation is kept per side. Nation 7 gives side 1 the same price side 0 paid above.
  gPurchaseNation[1] = 7;
  EXPECT_EQ(ComputeRatedUnitCost(100, 1, 0, 0), 106);
  EXPECT_EQ(GetSideBaseExperience(1), 0);  // the shown base ratings ignore it
}

TEST_F(Costs, RatedCostFromTroopQuality) {
  gPref[pref::kCountryExp] = 0;
  gScenario.SideNation[0] = 7;
  gScenario.BattleYear = 85;
  gPref[pref::kTroopQuality] = 70;
  EXPECT_EQ(ComputeRatedUnitCost(100, 0, 0, 0), 100);
  EXPECT_EQ(GetSideBaseExperience(0), 70);
  EXPECT_EQ(GetSideBaseMorale(0), 70);
  // Troop quality moves the experience factor only; morale for pricing is 70 + the modifier.
  gPref[pref::kTroopQuality] = 100;
  EXPECT_EQ(ComputeRatedUnitCost(100, 0, 0, 0), 109);
  EXPECT_EQ(ComputeRatedUnitCost(100, 0, 20, 0), ScaleCostByRatings(90, 100, 100));
  // The preference following kTroopQuality belongs to side 1.
  gPref[pref::kTroopQuality + 1] = 40;
  EXPECT_EQ(ComputeRatedUnitCost(100, 1, 0, 0), 89);
  // Experience falls to 40 - 60 = -20 and morale to 10. The scaled price would drop below 1, so
  // the minimum holds it there.
  EXPECT_EQ(ComputeRatedUnitCost(1, 1, -60, -60), 1);
}

TEST_F(Costs, ForceValueCountsUnitsInPlayOfTheSide) {
  AddUnit(0, 0, 13, 300);
  AddUnit(5, 0, 1, 40);
  AddUnit(6, 1, 1, 45);
  // Slot 999 is the last one. With gaps between the units and gUnitCount never set here, the sum
  // has to scan the whole array: 300 + 40 + 7 = 347.
  AddUnit(999, 0, 1, 7);
  AddUnit(7, 0, 1, 1000, 0);  // out of play
  EXPECT_EQ(SumSideUnitCost(0), 347);
  EXPECT_EQ(SumSideUnitCost(1), 45);
}

TEST_F(Costs, ClassSets) {
  int air = 0, strike = 0, offmap = 0, heli = 0;
  // Runs through every value a class byte can hold, so adding or removing a single class changes a
  // total below.
  for (int c = 0; c < 256; ++c) {
    air += IsAirUnitClass(c);
    strike += IsAirStrikeClass(c);
    offmap += IsOffMapSupportClass(c);
    heli += IsHelicopterClass(c);
    // An air strike class outside these seven must also be a helicopter class.
    if (IsAirStrikeClass(c) && c != 44 && c != 50 && c != 62 && c != 214 && c != 215 && c != 223 &&
        c != 253) {
      EXPECT_TRUE(IsHelicopterClass(c)) << c;
    }
  }
  EXPECT_EQ(air, 16);
  EXPECT_EQ(strike, 10);
  EXPECT_EQ(offmap, 11);
  EXPECT_EQ(heli, 6);
  int arty = 0;
  for (int c = 0; c < 256; ++c) {
    // IsArtilleryUnit takes a unit index, not a class, so slot 0 is given each class in turn.
    gUnit[0].UnitClass = static_cast<std::uint8_t>(c);
    arty += IsArtilleryUnit(0);
  }
  EXPECT_EQ(arty, 29);
  gUnit[0].UnitClass = 56;  // ammunition carrier
  EXPECT_TRUE(IsArtilleryUnit(0));
  gUnit[0].UnitClass = 43;  // rocket landing craft
  EXPECT_TRUE(IsArtilleryUnit(0));
  // An index outside the unit array gives false instead of reading past its ends.
  EXPECT_FALSE(IsArtilleryUnit(-1));
  EXPECT_FALSE(IsArtilleryUnit(1000));
}

TEST_F(Costs, FormationTestsWalkOneLevelOfSubFormations) {
  test_oob::ImageBuilder oob;
  oob.Byte(L::kUnitClass, 1, 1).Byte(L::kUnitClass, 2, 44).Byte(L::kUnitClass, 3, 204);
  oob.Byte(L::kUnitClass, 4, 10).Byte(L::kUnitClass, 5, 155).Byte(L::kUnitClass, 6, 47);
  // Writes a formation's members as 16-bit little-endian words from slot 0 on. An entry is 20
  // bytes, so ten members fit. A value above 1000 names a sub-formation: 1013 is formation 13.
  auto members = [&](int f, std::initializer_list<int> list) {
    int slot = 0;
    for (int m : list) {
      const std::size_t at =
          L::Entry(L::kFormMembers, f, 20) + 2 * static_cast<std::size_t>(slot++);
      oob.bytes()[at] = static_cast<std::uint8_t>(m & 0xFF);
      oob.bytes()[at + 1] = static_cast<std::uint8_t>((m >> 8) & 0xFF);
    }
  };
  members(10, {});          // empty
  members(11, {0, -4, 2});  // an empty slot before a fighter-bomber
  members(12, {1, 1013});   // infantry, then a sub-formation with a light helicopter
  // The helicopter sits in the tenth and last slot, so a search that stops early or ends at an
  // empty slot misses it.
  members(13, {1, 0, 0, 0, 0, 0, 0, 0, 0, 3});
  members(14, {4, 1015});  // all off-map support, two levels
  members(15, {5, 2});
  members(16, {1, 1017});  // a sub-formation nested one level too deep
  members(17, {1018});
  members(18, {2});
  members(19, {6, 32767, 1999});  // a glider; damaged members read as empty
  ASSERT_TRUE(InstallOobImage(3, oob.bytes().data(), oob.bytes().size()));

  struct Case {
    int formation;
    bool heli, air, strike, all_off_map;
  };
  // An empty formation counts as all off-map support, since no member contradicts it, and numbers
  // 0 and 5000 read as empty. A caller that needs actual support units must check for members
  // itself. Formation 16 finds no aircraft because the fighter-bomber lies below the one level
  // that is searched.
  const Case cases[] = {
      {10, false, false, false, true},  {11, false, true, true, true},
      {12, true, true, false, false},   {13, true, true, false, false},
      {14, false, true, true, true},    {15, false, true, true, true},
      {16, false, false, false, false}, {19, false, true, false, false},
      {0, false, false, false, true},   {5000, false, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormationHasHelicopter(c.formation), c.heli) << c.formation;
    EXPECT_EQ(FormationHasAirUnit(c.formation), c.air) << c.formation;
    EXPECT_EQ(FormationHasAirStrike(c.formation), c.strike) << c.formation;
    EXPECT_EQ(FormationIsAllOffMapSupport(c.formation), c.all_off_map) << c.formation;
  }
}

TEST_F(Costs, ArtilleryShareByMission) {
  struct Case {
    int mission0, mission1, total, arty;
    bool over;
    int points;
  };
  // The limit depends on both sides' missions, and only a share above it counts as over. The
  // points are half the excess cost: 2000 against a limit of 1500 gives 250.
  const Case cases[] = {
      {3, 0, 10000, 2000, true, 250},  // defender: 20 % over 15 %
      {3, 0, 10000, 1500, false, 0},   // exactly at the limit
      {2, 0, 10000, 1600, true, 50},
      {1, 1, 10000, 2000, false, 0},  // meeting engagement: 20 % is not over
      {1, 1, 10000, 2100, true, 50},
      {1, 3, 10000, 3000, false, 0},  // advancing against a defender: 30 %
      {1, 3, 10000, 3100, true, 50},
      {0, 3, 10000, 9000, false, 0},  // an assault has no limit
      {3, 0, 0, 0, false, 0},         // an empty force
  };
  for (const Case& c : cases) {
    // Units from the previous case would otherwise remain and fill the force that is meant to be
    // empty.
    ResetGameGlobals();
    gScenario.SideMission[0] = static_cast<std::uint8_t>(c.mission0);
    gScenario.SideMission[1] = static_cast<std::uint8_t>(c.mission1);
    if (c.total > 0) {
      AddUnit(0, 0, 13, c.total - c.arty);
      AddUnit(1, 0, 154, c.arty);  // a howitzer
    }
    AddUnit(2, 1, 154, 5000);  // the other side's guns do not count
    // Starting from -1 shows that the function writes 0 itself when the share is within the limit.
    std::int32_t points = -1;
    EXPECT_EQ(CheckArtilleryShare(0, &points), c.over) << c.mission0 << " " << c.arty;
    EXPECT_EQ(points, c.points) << c.mission0 << " " << c.arty;
  }
  // The last case's units are still in place, and side 1 owns nothing but the howitzer.
  EXPECT_EQ(GetArtilleryPercent(1), 100);
  gArtyShareCheckOff = 1;
  std::int32_t points = -1;
  EXPECT_FALSE(CheckArtilleryShare(1, &points));
  EXPECT_EQ(points, 0);
}

TEST_F(Costs, ArtilleryPercentTruncates) {
  AddUnit(0, 0, 13, 2);
  AddUnit(1, 0, 5, 1);  // a mortar: 33.3 %
  EXPECT_EQ(GetArtilleryPercent(0), 33);
  EXPECT_EQ(SumSideArtilleryCost(0), 1);
  // Side 1 has no units, so its total cost is 0 and the percentage must be 0 without a division.
  EXPECT_EQ(GetArtilleryPercent(1), 0);
}

}  // namespace
