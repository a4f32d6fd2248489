// Nation service periods, common service windows and the flag of a nation at the battle date.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/data/nation_flags.hpp"
#include "game/data/nation_service.hpp"

namespace {

// Each test starts from reset globals, because the flag lookup takes its date from the scenario
// and not from arguments.
class Nations : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameGlobals(); }
  static void SetDate(int month, int year) {
    gScenario.BattleMonth = static_cast<std::uint8_t>(month);
    gScenario.BattleYear = static_cast<std::uint8_t>(year);
  }
};

struct ServiceCase {
  int nation, month, year, in_service;
};

// The rows come mostly as neighbouring months on either side of a limit. Nation 24 is out in 12/47
// and in from 1/48, still in at 4/75 and out in 5/75. Codes such as 97, 150 and -3 have no period
// of their own and count as in service, and nation 0 shows where the game itself ends, after
// 12/125.
TEST_F(Nations, ServiceWindowsIncludeBothEnds) {
  const ServiceCase cases[] = {
      {24, 4, 75, 1},  {24, 5, 75, 0},  {24, 12, 47, 0}, {24, 1, 48, 1}, {36, 9, 90, 1},
      {36, 10, 90, 0}, {36, 9, 49, 0},  {36, 10, 49, 1}, {44, 4, 49, 0}, {44, 5, 49, 1},
      {0, 1, 46, 1},   {0, 12, 125, 1}, {0, 1, 126, 0},  {97, 6, 80, 1}, {150, 6, 80, 1},
      {-3, 6, 80, 1},  {72, 11, 46, 0}, {72, 12, 46, 1}, {57, 2, 92, 0}, {57, 3, 92, 1},
      {76, 4, 90, 1},  {76, 5, 90, 0},  {86, 4, 80, 1},  {86, 5, 80, 0}, {70, 10, 90, 0},
  };
  for (const ServiceCase& c : cases) {
    EXPECT_EQ(IsNationInServiceAt(c.nation, c.month, c.year), c.in_service)
        << "nation " << c.nation << " at " << c.month << "/" << c.year;
  }
}

// Both answers would turn round if the battle date of 7/83 were used in place of the arguments:
// nation 36 still serves in 1983, and nation 24 no longer does.
TEST_F(Nations, ServiceTestLeavesTheBattleDateAlone) {
  SetDate(7, 83);
  EXPECT_EQ(IsNationInServiceAt(36, 10, 90), 0);
  EXPECT_EQ(IsNationInServiceAt(24, 1, 60), 1);
  EXPECT_EQ(gScenario.BattleMonth, 7);
  EXPECT_EQ(gScenario.BattleYear, 83);
}

TEST_F(Nations, UnlistedCodesServeTheWholeGame) {
  for (int nation : {0, 1, 3, 94, 99, 100, 255}) {
    int fm = 0, fy = 0, lm = 0, ly = 0;
    // The returned 12 is the last month, which together with the last year 125 ends the period in
    // December 2025.
    EXPECT_EQ(GetNationServiceDates(nation, &fm, &fy, &lm, &ly), 12);
    EXPECT_EQ(fm, 1);
    EXPECT_EQ(fy, 46);
    EXPECT_EQ(ly, 125);
  }
}

TEST_F(Nations, CommonWindowIsTheLatestStartAndEarliestEnd) {
  int fm = 0, fy = 0, lm = 0, ly = 0;
  EXPECT_EQ(GetCommonServiceWindow(72, 72, 24, 24, &fm, &fy, &lm, &ly), 4);
  // Nation 72 starts in 12/46 and nation 24 in 1/48, so 1/48 is the later start. Months count only
  // together with their year, or 12 would beat 1 here.
  EXPECT_EQ((std::array{fm, fy, lm, ly}), (std::array{1, 48, 4, 75}));
  GetCommonServiceWindow(72, 72, 72, 72, &fm, &fy, &lm, &ly);
  EXPECT_EQ((std::array{fm, fy, lm, ly}), (std::array{12, 46, 4, 75}));
  // DDR against Rhodesia: the later first date and the earlier last date.
  GetCommonServiceWindow(36, 86, 36, 86, &fm, &fy, &lm, &ly);
  // Nation 36 supplies the start, 10/49; its own end of 9/90 gives way to the 4/80 of nation 86.
  EXPECT_EQ((std::array{fm, fy, lm, ly}), (std::array{10, 49, 4, 80}));
  GetCommonServiceWindow(0, 12, 7, 11, &fm, &fy, &lm, &ly);
  EXPECT_EQ((std::array{fm, fy, lm, ly}), (std::array{1, 46, 12, 125}));
}

TEST_F(Nations, PeriodWithinWindow) {
  struct Case {
    // Both arrays hold first month, first year, last month, last year.
    int window[4], period[4], inside;
  };
  // Limits are inclusive and compared as whole dates. Against an end of 4/80, a period ending in
  // 12/79 is inside although 12 is more than 4, and one ending in 1/81 is outside although 1 is
  // less.
  const Case cases[] = {
      {{1, 48, 4, 80}, {3, 48, 4, 80}, 1},     {{1, 48, 4, 80}, {12, 47, 1, 50}, 0},
      {{3, 48, 4, 80}, {1, 48, 1, 50}, 0},     {{1, 48, 4, 80}, {1, 50, 5, 80}, 0},
      {{1, 48, 4, 80}, {1, 50, 12, 79}, 1},    {{1, 48, 4, 80}, {1, 50, 1, 81}, 0},
      {{1, 46, 12, 125}, {1, 46, 12, 125}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsPeriodWithinWindow(c.window[0], c.window[1], c.window[2], c.window[3], c.period[0],
                                   c.period[1], c.period[2], c.period[3]),
              c.inside);
  }
}

// The first call passes with an end of 12/75 although nation 24 stops serving in 4/75, because
// year 75 is not past 75.
TEST_F(Nations, YearsTestComparesYearsOnly) {
  // Ends: S.Vietnam (last year 75) fails a campaign running to 76; months are not compared.
  EXPECT_EQ(AreNationsInServiceForYears(24, 12, 12, 12, 12, 70, 12, 75, 1, 0), 1);
  EXPECT_EQ(AreNationsInServiceForYears(24, 12, 12, 12, 1, 70, 1, 76, 1, 0), 0);
  // Starts: Israel (first year 48) fails a campaign starting in 47.
  EXPECT_EQ(AreNationsInServiceForYears(12, 4, 4, 4, 1, 47, 1, 50, 0, 0), 0);
  EXPECT_EQ(AreNationsInServiceForYears(12, 4, 4, 4, 1, 48, 1, 50, 0, 0), 1);
  // With both closing flags set, even 47 to 126 passes, wider than nation 24's 48 to 75.
  EXPECT_EQ(AreNationsInServiceForYears(24, 4, 51, 57, 1, 47, 1, 126, 1, 1), 1);
}

TEST_F(Nations, ShortNamesAndTheDataService) {
  EXPECT_STREQ(NationShortName(44), "Germany");
  EXPECT_STREQ(NationShortName(57), "Bosnia-Herzegovina ");
  EXPECT_STREQ(NationShortName(93), "Georgia");
  // 99 is the last code that gives a text; beyond it and below zero the result is an empty string,
  // never null.
  EXPECT_STREQ(NationShortName(99), "99");
  EXPECT_STREQ(NationShortName(100), "");
  EXPECT_STREQ(NationShortName(-1), "");
  // The pointer is cleared first, so a value found after the install call must come from that
  // call.
  gDataServices.NationShortName = nullptr;
  InstallNationNameService();
  ASSERT_NE(gDataServices.NationShortName, nullptr);
  EXPECT_STREQ(gDataServices.NationShortName(12), "U.S.Army");
  gDataServices.NationShortName = nullptr;
}

TEST_F(Nations, FlagsFollowTheBattleDate) {
  struct Case {
    int nation, month, year, set, icon;
  };
  // A change takes effect from its month on, and a flag can return: in set 3 nation 26 has 95
  // until 12/73, 96 from 1/74, 102 in 1/102 and 95 again in 2/102. Codes without a flag of their
  // own, such as 150 and -5, get the icons of nation 0, which are 43 in set 3 and 228 in set 1.
  // Sets 0 and 4 give 65535.
  const Case cases[] = {
      {11, 7, 91, 3, 11},    {11, 8, 91, 3, 49},    {11, 8, 91, 1, 320},  {11, 7, 91, 2, 9711},
      {26, 12, 73, 3, 95},   {26, 1, 74, 3, 96},    {26, 1, 102, 3, 102}, {26, 2, 102, 3, 95},
      {26, 2, 102, 1, 552},  {0, 6, 80, 3, 43},     {0, 6, 80, 1, 228},   {94, 6, 80, 3, 43},
      {99, 6, 80, 1, 228},   {44, 6, 80, 2, 9700},  {44, 6, 80, 1, 13},   {100, 6, 80, 3, 105},
      {100, 6, 80, 2, 9805}, {100, 6, 80, 1, 228},  {17, 12, 58, 3, 130}, {17, 1, 59, 3, 129},
      {17, 8, 63, 1, 248},   {17, 1, 108, 3, 126},  {3, 5, 62, 3, 125},   {3, 3, 63, 1, 28},
      {86, 5, 79, 3, 94},    {86, 5, 80, 3, 90},    {93, 5, 91, 1, 738},  {93, 1, 104, 3, 131},
      {12, 6, 80, 4, 65535}, {12, 6, 80, 0, 65535}, {150, 6, 80, 3, 43},  {-5, 6, 80, 1, 228},
  };
  for (const Case& c : cases) {
    SetDate(c.month, c.year);
    EXPECT_EQ(GetNationFlagIcon(c.nation, c.set), c.icon)
        << "nation " << c.nation << " set " << c.set << " at " << c.month << "/" << c.year;
  }
  // 6 is the month of the last row: the lookup leaves the date as it was set.
  EXPECT_EQ(gScenario.BattleMonth, 6);
}

}  // namespace
