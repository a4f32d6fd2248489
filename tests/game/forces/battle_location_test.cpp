// The battle location choice: the chain of theatre rules and the rules of Western and Northern
// Europe, of Russia, Eastern Europe and the Balkans, and of Africa south of the Sahara. Each case
// scripts the random draws the rules are expected to make, in order, and checks the region, the
// place name, the location modifiers and that no other draw was made.
#include "game/forces/battle_location.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/data/battle_regions.hpp"
#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "game/forces/location_rules.hpp"
#include "tests/game/forces/scripted_draws.hpp"

namespace {

using namespace draws;

// The location modifiers after a call; the defaults are the cleared values.
struct Mods {
  // In the tables below a name ending in Villages comes with 4 and one with Town in it comes with
  // 5, but the name does not settle the value: "Ethiopia" and "Eastern Europe" both expect 4 as
  // well.
  int settlement = 0;
  // The month alone does not decide this. Georgia and Finland in January expect 2, the Ukraine in
  // January keeps 0, and Zimbabwe in January expects the 96 that Rhodesia also has in June.
  int climate = 0;
  int feature = 0;
  int arid = 0;
  int savannah = 0;
  // Separate from climate: Austria in December and Kamchatka in January expect climate 2 with this
  // at 0, while the Ukraine in January expects this at 1 with climate 0.
  int frozen = 0;
  // Can be 1 although no region was found, as the Eritrean case and the second Ethiopian case
  // show, so it says nothing about whether a place was chosen.
  int desert = 0;
  // The one field whose cleared value is not 0. Both 0 (Frankfurt) and 255 (the African villages)
  // are real results, so -1 has to stand for a call that set no override.
  int road = -1;
  int jungle = 0;
  // No case sets this field, so for all of them the check is that the leftover 1 from SetUp has
  // been cleared.
  int plain = 0;
};

// One call and all that is expected of it. The mods member can name just the fields that differ
// from the cleared values, and an empty pair of braces there demands that all ten are cleared.
struct Case {
  const char* what;
  // The order of the nations matters, since some rules look at one side only. Years count from
  // 1900, so 85 is 1985 and 108 is 2008. The month stands before the year here, the reverse of the
  // argument order of ChooseBattleLocation.
  int nation0, nation1, month, year;
  // Holds the whole sequence, starting with the two start rolls. A draw gives the range of the
  // roll and the part of it that leads to the expected branch, so a rule that gains, loses or
  // reorders a roll breaks the case even if the place stays the same.
  std::vector<Draw> draws;
  // -1 means that no rule gave a region. 0 is a real region, the one expected with "North
  // Germany", so the two must not be mixed up.
  int region;
  // An empty name does not mean that no region was found: the Netherlands against Russia in 1995
  // gives region 64 with no name.
  const char* name;
  Mods mods;
};

// The rules work on global variables, so the fixture's job is to put those into a known,
// deliberately dirty state before a call and to compare them afterwards. The tables go through
// Run; the tests of single rules and choosers call SetUp, Date and Script themselves.
class BattleLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the assignments below. Run after them, it could wipe the leftovers, and a
    // call that forgot to clear a modifier would then pass unnoticed.
    ResetGameGlobals();
    // Modifiers left over from an earlier choice, which every call clears first.
    gSettlementSize = 7;
    // 99 is not the expected climate of any case, just as 7 is no expected settlement and 50 no
    // expected feature chance, so a value that was not cleared shows up as a mismatch.
    gClimateCode = 99;
    gFeatureChance = 50;
    // As flags these can only be dirtied with 1, which some cases also expect as a result. It is
    // the cases expecting 0 that show the clearing.
    gArid = gSavannah = gFrozenRivers = gPlainFields = gGrassInJungle = 1;
    gDesertBuildings = 1;
    gRoadOverride = 255;
    // The cases that expect an empty name depend on this: with an empty name to start from, they
    // could not tell a cleared name from an untouched one.
    std::strcpy(gLocationName, "Old place");
  }

  // Some choosers take no date argument, ChooseTanzaniaUgandaLocation for one, and find it in the
  // scenario. The date must therefore be stored here as well as passed to the call. Both values
  // are narrowed to 8 bits, which holds years up to 255, well above the 108 used for 2008.
  static void Date(int month, int year) {
    gScenario.BattleMonth = static_cast<std::uint8_t>(month);
    gScenario.BattleYear = static_cast<std::uint8_t>(year);
  }

  // Uses EXPECT rather than ASSERT, so one wrong modifier does not hide the other nine; the case
  // text is attached because many cases share one test.
  static void ExpectMods(const Mods& m, const std::string& what) {
    EXPECT_EQ(gSettlementSize, m.settlement) << what;
    EXPECT_EQ(gClimateCode, m.climate) << what;
    EXPECT_EQ(gFeatureChance, m.feature) << what;
    EXPECT_EQ(gArid, m.arid) << what;
    EXPECT_EQ(gSavannah, m.savannah) << what;
    EXPECT_EQ(gFrozenRivers, m.frozen) << what;
    EXPECT_EQ(gDesertBuildings, m.desert) << what;
    EXPECT_EQ(gRoadOverride, m.road) << what;
    EXPECT_EQ(gGrassInJungle, m.jungle) << what;
    EXPECT_EQ(gPlainFields, m.plain) << what;
  }

  // Each case goes through the same steps: dirty the globals, set the date, load the script, make
  // the call, then compare. A failed case does not stop the ones after it.
  void Run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      // The framework calls SetUp once per test, not once per table entry. Without this call, a
      // case would start from the place and modifiers of the one before it.
      SetUp();
      Date(c.month, c.year);
      // The script must be loaded before the call, because the two start rolls are already taken
      // from it.
      Script(c.draws);
      // Year comes before month, and both are plain int, so swapping them would compile without
      // complaint and test the wrong date.
      const int region = ChooseBattleLocation(c.year, c.month, c.nation0, c.nation1);
      EXPECT_EQ(region, c.region) << c.what;
      // Compared letter by letter, so the tables repeat the rules' own spellings, such as "South
      // Osssetia" and "Chechenya". A changed spelling in a rule needs the same change here.
      EXPECT_STREQ(gLocationName, c.name) << c.what;
      ExpectMods(c.mods, c.what);
      // Region, name and modifiers can all match while a roll too many or too few was made. That
      // would shift the results of later draws, so the use of the script is checked as a result of
      // its own.
      EXPECT_TRUE(Drawn()) << c.what << ": the rules drew other rolls than the script";
    }
  }
};

// Both start rolls of a call, of any value.
constexpr Draw kStart = AnyR100();
// A roll whose value does not matter.
constexpr Draw kAnyR99 = Below(99, 0, 98);

// Covers how the rules follow one another: a rule may end the call, leave its place for a later
// rule to replace, or have a later rule add only modifiers. The two Belgian cases differ just in
// which side Belgium is on.
TEST_F(BattleLocation, TheChain) {
  // With Belgium as side 1 the call makes eight draws and stays at region 63, "Steinau". With
  // Belgium as side 0 the same eight draws are followed by a ninth, 67 to 99 out of 99, which
  // turns the result into region 0, "North Germany".
  Run({
      {"a pair no rule covers: no region, everything cleared",
       0,
       0,
       6,
       80,
       {kStart, kStart},
       -1,
       "",
       {}},
      {"Georgia ends the call at once: Italy's feature roll is never drawn",
       93,
       34,
       1,
       100,
       {kStart, kStart, NotOver(40), NotOver(70)},
       44,
       "Georgia",
       {.settlement = 3, .climate = 2, .frozen = 1}},
      {"Spain against Portugal: Portugal chooses, then Spain replaces region and name",
       73,
       33,
       4,
       90,
       {kStart, kStart, NotOver(60), Over(60), NotOver(70), NotOver(60), NotOver(60), NotOver(70)},
       16,
       "Spain",
       {.climate = 96}},
      {"Belgium as side 0 against Germany: a German place, then still North Germany",
       27,
       44,
       6,
       85,
       {kStart, kStart, FromOne(100, 1, 49), AnyR100(), FromOne(100, 20, 29), AnyR100(),
        NotUnder(20), FromOne(100, 33, 100), FromOne(99, 67, 99)},
       0,
       "North Germany",
       {}},
      {"Belgium as side 1 against Germany: the Belgian rule does not fire",
       44,
       27,
       6,
       85,
       {kStart, kStart, FromOne(100, 1, 49), AnyR100(), FromOne(100, 20, 29), AnyR100(),
        NotUnder(20), FromOne(100, 33, 100)},
       63,
       "Steinau",
       {}},
      {"Italy after the Russian rule chose its place: only Italy's feature roll",
       11,
       34,
       6,
       85,
       {kStart, kStart, NotOver(80), NotUnder(20), NotOver(80), NotOver(80), Under(10)},
       221,
       "Italy",
       {.feature = 60, .savannah = 1}},
      {"Eritrea against Germany: no region, the desert buildings of the reset",
       78,
       44,
       6,
       85,
       {kStart, kStart},
       -1,
       "",
       {.desert = 1}},
  });
}

// No rolls are scripted here, so nothing is said about the full result. Each call is judged by one
// mark that tells whether a certain rule took part: the start of the name, or the road override.
TEST_F(BattleLocation, ChainSkipsAndEntryTestsOfTheOtherTheatres) {
  // Georgia against Iraq is left to the Iraqi rule: rule 1 does not fire.
  Date(6, 85);
  ChooseBattleLocation(85, 6, 93, 17);
  // rfind with position 0 matches at the start of the name only, so this rejects "Georgia" as well
  // as longer forms such as "Georgia - Town", and gives npos for any other name.
  EXPECT_EQ(std::string(gLocationName).rfind("Georgia", 0), std::string::npos) << gLocationName;
  // Cuba against South Africa goes on past the southern-African rule (which lays no village
  // roads); Angola against Cuba runs it.
  SetUp();
  ChooseBattleLocation(85, 6, 49, 52);
  // SetUp left 255, so -1 shows both that the call cleared the override and that no rule it
  // reached set it again.
  EXPECT_EQ(gRoadOverride, -1);
  SetUp();
  ChooseBattleLocation(85, 6, 56, 49);
  // 255 is also what SetUp leaves behind. It counts as the rule's work because the call clears the
  // override to -1 first, as the check before this one shows.
  EXPECT_EQ(gRoadOverride, 255);
}

// Many cases come in pairs that differ in one condition, so that both sides of a limit are fixed:
// 1985 against 1995 for the Netherlands, 1940 against 1941 for Sweden and Norway, March against
// April for Denmark. Changing one of a pair usually means looking at its partner.
TEST_F(BattleLocation, WesternAndNorthernEurope) {
  // For Denmark the month changes the number of draws. In March a 60 roll follows the first 66
  // roll, and passing it gives climate 2; in April the 20 roll comes directly after the 66 roll.
  // GB against Russia in 1995 has four rolls of any value after the start rolls: two from the
  // north, then the two with which the Russian chooser opens.
  Run({
      {"U.S. Army against Russia in 1985: central Germany",
       12,
       11,
       6,
       85,
       {kStart, kStart, FromOne(100, 60, 79), AnyR100(), NotUnder(20), FromOne(100, 33, 100)},
       63,
       "Fulda Gap",
       {}},
      {"U.S. Army against Russia: a city, Frankfurt on the 12 roll",
       12,
       11,
       6,
       85,
       {kStart, kStart, FromOne(100, 90, 94), AnyR100(), Under(20), FromOne(100, 1, 32),
        FromOne(100, 81, 100), Below(3, 2), FromOne(100, 90, 94), Below(5, 4), Under(12),
        NotUnder(50)},
       38,
       "Frankfurt am Main",
       {.settlement = 13, .feature = 80, .road = 0}},
      {"a central German city roll of 95 or more leaves no name",
       12,
       36,
       6,
       85,
       {kStart, kStart, FromOne(100, 95, 100), AnyR100(), NotUnder(20), NotUnder(70),
        FromOne(100, 1, 32), FromOne(100, 81, 100), Below(3, 0), FromOne(100, 95, 100)},
       9,
       "",
       {.settlement = 6, .road = 0}},
      {"GB against the DDR: northern German villages, the Ruhr town",
       7,
       36,
       6,
       85,
       {kStart, kStart, FromOne(100, 70, 74), AnyR100(), NotUnder(20), FromOne(100, 1, 32),
        FromOne(100, 1, 80), FromOne(100, 1, 59), FromOne(100, 70, 79), Under(40)},
       57,
       "Ruhr (Town)",
       {.settlement = 5, .feature = 40}},
      {"GB against Russia after 1991: the rolls of the north, then a Russian place",
       7,
       11,
       6,
       95,
       {kStart, kStart, AnyR100(), AnyR100(), AnyR100(), AnyR100(), Below(99, 0, 89),
        Below(115, 100, 102), Under(35), NotUnder(20)},
       239,
       "Ural Mountains",
       {.settlement = 3}},
      {"France against Russia: the Franco-German border, a town",
       6,
       11,
       6,
       85,
       {kStart, kStart, FromOne(100, 50, 59), AnyR100(), NotUnder(20), Under(70),
        FromOne(100, 1, 24), Below(3, 0), FromOne(100, 1, 80), FromOne(100, 60, 100)},
       66,
       "France (Town)",
       {.settlement = 5, .road = 255}},
      {"Canada against Canada: the Suffield ranges",
       30,
       30,
       6,
       85,
       {kStart, kStart, FromOne(100, 1, 19), AnyR100(), NotUnder(20), FromOne(100, 33, 100),
        NotUnder(33), Over(70)},
       84,
       "Suffield Ranges, Alberta",
       {}},
      {"Germany against Spain: no partner, Spain decides",
       44,
       33,
       6,
       85,
       {kStart, kStart, Over(60), NotOver(60), Over(70), NotOver(66)},
       2,
       "Spain - Town",
       {.settlement = 5, .savannah = 1}},
      {"Netherlands against Russia in 1995: region 64 and no name",
       28,
       11,
       6,
       95,
       {kStart, kStart, Under(20)},
       64,
       "",
       {.feature = 90}},
      {"Netherlands against Russia in 1985: Northern Germany",
       28,
       11,
       6,
       85,
       {kStart, kStart, NotUnder(20), NotOver(33), Over(66), Over(50), NotOver(66)},
       38,
       "Northern Germany",
       {}},
      {"Denmark in March: winter on the 60 roll",
       35,
       0,
       3,
       85,
       {kStart, kStart, NotOver(66), Over(60), NotUnder(20), Over(80), NotOver(60)},
       14,
       "Denmark - Villages",
       {.settlement = 4, .climate = 2}},
      {"Denmark in March without the 60 roll",
       35,
       0,
       3,
       85,
       {kStart, kStart, Over(66), NotOver(60), Under(20), NotOver(80)},
       49,
       "Denmark",
       {.feature = 90}},
      {"Denmark in April: no winter roll",
       35,
       0,
       4,
       85,
       {kStart, kStart, NotOver(66), NotUnder(20), NotOver(80)},
       14,
       "Denmark",
       {}},
      {"Sweden against Norway in 1940: Riksgransen without the 75 roll",
       66,
       29,
       4,
       40,
       {kStart, kStart, NotUnder(15), Over(33), NotOver(60)},
       239,
       "Riksgransen",
       {}},
      {"Sweden against Norway in 1941: the 75 roll fails",
       66,
       29,
       4,
       41,
       {kStart, kStart, NotUnder(15), Over(33), NotOver(60), NotOver(75)},
       239,
       "Sweden (Mountains)",
       {}},
      {"Sweden against nation 0: forests, then villages",
       66,
       0,
       6,
       85,
       {kStart, kStart, NotUnder(15), Below(99, 45, 69), Over(60), Over(70), NotOver(60)},
       227,
       "Sweden (Villages)",
       {.settlement = 4}},
      {"Finland against Norway in January: region 7 and no name, frozen",
       65,
       29,
       1,
       85,
       {kStart, kStart, NotUnder(10), Over(75)},
       7,
       "",
       {.climate = 2, .frozen = 1}},
      {"Finland against Russia: Kuhmo's villages",
       65,
       11,
       6,
       85,
       {kStart, kStart, NotUnder(10), Over(80), NotOver(80), NotOver(80), NotOver(80), NotOver(80),
        NotOver(80), NotOver(80), NotOver(80), Over(50), NotOver(70)},
       23,
       "Finland - Villages",
       {.settlement = 4, .jungle = 1}},
      {"Austria in December: winter, the Tyrol",
       46,
       0,
       12,
       85,
       {kStart, kStart, NotUnder(10), Below(99, 70, 89), NotUnder(40)},
       239,
       "Austria - Tyrol",
       {.climate = 2, .jungle = 1}},
      {"Switzerland: farmland, then a town",
       53,
       0,
       6,
       85,
       {kStart, kStart, Below(99, 60, 69), Over(70)},
       63,
       "Switzerland (Town)",
       {.settlement = 5, .road = 255, .jungle = 1}},
      {"Cyprus: a town that fails the Castiglione roll ends in farmland",
       47,
       0,
       6,
       85,
       {kStart, kStart, Over(66), Over(66), Over(50), NotOver(50), Over(75), NotOver(50), Over(75)},
       63,
       "Cyprus - Farmland",
       {.settlement = 3, .savannah = 1, .jungle = 1}},
      {"Cyprus against Turkey: the call ends at the Turkish rule with the Cypriot place",
       47,
       32,
       6,
       85,
       {kStart, kStart, NotOver(66), NotOver(66)},
       104,
       "Cyprus",
       {.settlement = 3, .savannah = 1, .jungle = 1}},
      {"Turkey against Greece with both rolls failing: Turkish villages",
       32,
       31,
       6,
       85,
       {kStart, kStart, NotUnder(10), NotOver(50), NotOver(40), NotOver(80), NotOver(80), Over(80),
        Over(50), NotOver(60)},
       224,
       "Turkey - Villages",
       {.settlement = 4, .savannah = 1, .desert = 1}},
      {"Turkey against Greece: northern Greece",
       32,
       31,
       6,
       85,
       {kStart, kStart, NotUnder(10), Over(50), NotOver(80), Over(80), NotOver(80)},
       239,
       "Northern Greece",
       {.savannah = 1}},
  });
}

// Here the first start roll often matters, so many scripts give it a range instead of kStart. For
// Russia against a neighbour it helps pick the place: 46 to 54 leads to region 127 for
// Czechoslovakia, 70 to region 16 for Hungary, and 80 to 100 to region 51 for Slovakia.
TEST_F(BattleLocation, RussiaEasternEuropeAndTheBalkans) {
  // Several cases repeat the same rolls on another date to show what the date alone changes. The
  // Czechoslovak script gives "Czechoslovakia (Villages)" in December 1984 and "Czech Republic
  // (Villages)" in January 1985; the U.S.M.C. script gives Cuba in November 1962 and Kamchatka,
  // with climate 2, in January 1963.
  Run({
      {"Georgia against Russia in August 2008: Kodori Gorge",
       93,
       11,
       8,
       108,
       {kStart, kStart, NotOver(40), NotOver(80), Over(90)},
       239,
       "Kodori Gorge Sector",
       {.settlement = 3}},
      {"Georgia against Russia in July 2008: no August rolls",
       93,
       11,
       7,
       108,
       {kStart, kStart, NotOver(40), Over(70), NotOver(90), Over(60)},
       44,
       "Georgia - Town",
       {.settlement = 5}},
      {"Georgia in August 2008: a city, then Tskhinvali",
       93,
       11,
       8,
       108,
       {kStart, kStart, NotOver(40), NotOver(80), NotOver(90), Over(70), Over(90), Over(60),
        Over(60)},
       43,
       "Tskhinvali, South Ossetia",
       {.settlement = 8}},
      {"Russia against Slovakia in 1990",
       11,
       51,
       6,
       90,
       {FromOne(100, 80, 100), kStart, NotUnder(20), Below(99, 0, 94), NotUnder(30)},
       51,
       "Slovakia",
       {}},
      {"Russia against Czechoslovakia in December 1984",
       11,
       37,
       12,
       84,
       {FromOne(100, 46, 54), kStart, NotUnder(20), Below(99, 0, 94), Under(30), Below(100, 0, 69),
        NotUnder(50)},
       127,
       "Czechoslovakia (Villages)",
       {.settlement = 4}},
      {"Russia against Czechoslovakia in January 1985: the Czech Republic",
       11,
       37,
       1,
       85,
       {FromOne(100, 46, 54), kStart, NotUnder(20), Below(99, 0, 94), Under(30), Below(100, 0, 69),
        NotUnder(50)},
       127,
       "Czech Republic (Villages)",
       {.settlement = 4}},
      {"Russia against Hungary with the first start roll 70: region 16",
       11,
       38,
       6,
       85,
       {FromOne(100, 70), kStart, NotUnder(20), Below(99, 0, 94), NotUnder(25), Under(40),
        Under(30), Under(30)},
       16,
       "Hungary",
       {.settlement = 3}},
      {"Russia against Poland: a city",
       2,
       11,
       6,
       85,
       {kStart, kStart, Under(20), Below(99, 95, 98), Below(4, 3)},
       19,
       "Poland (City)",
       {.settlement = 9, .feature = 90}},
      {"Russia against the Ukraine in January: the border, frozen rivers",
       11,
       79,
       1,
       95,
       {FromOne(100, 40, 49), kStart, NotUnder(20), Below(99, 0, 94), Under(30)},
       8,
       "Ukraine/Russia Border",
       {.settlement = 3, .frozen = 1}},
      {"Russia against the Ukraine: the second name of the ladder",
       79,
       11,
       6,
       95,
       {FromOne(100, 30, 39), kStart, NotUnder(20), Below(99, 0, 94), Below(100, 0, 39),
        NotUnder(30)},
       35,
       "Russia",
       {}},
      {"Russia against Russia: a Russian forest",
       11,
       11,
       6,
       85,
       {kStart, kStart, AnyR100(), AnyR100(), Below(99, 0, 89), Below(115, 95, 99), NotUnder(35),
        NotUnder(20)},
       127,
       "Russian Forest",
       {}},
      {"Red against Russia in 1980: a Balkan place",
       43,
       11,
       6,
       80,
       {kStart, kStart, NotUnder(10), FromOne(100, 11, 29), AnyR100(), NotOver(66), NotUnder(15)},
       18,
       "The Balkans (Villages)",
       {.settlement = 4}},
      {"Red against Russia in 1995: the former USSR",
       43,
       11,
       6,
       95,
       {kStart, kStart, NotUnder(10), FromOne(100, 11, 29), AnyR100(), NotOver(66), NotUnder(15)},
       18,
       "Former USSR (Villages)",
       {.settlement = 4}},
      {"Red against Russia in 2008: South Ossetia",
       43,
       11,
       5,
       108,
       {kStart, kStart, NotUnder(10), FromOne(100, 11, 29), AnyR100(), NotOver(66), NotUnder(15),
        Over(66), Over(50), NotOver(50), NotOver(66)},
       239,
       "South Osssetia",
       {.settlement = 2}},
      {"Red against Poland: the ladder leaves Byelorussia",
       43,
       2,
       6,
       95,
       {FromOne(100, 80, 100), kStart, NotUnder(10), NotUnder(15), Below(99, 0, 94), NotUnder(30)},
       19,
       "Byelorussia",
       {}},
      {"U.S.M.C. against Russia in November 1962: Cuba, no winter",
       13,
       11,
       11,
       62,
       {kStart, kStart, NotUnder(15), Over(50), NotOver(85)},
       65,
       "Cuba",
       {.jungle = 1}},
      {"U.S.M.C. against Russia in January 1963: Kamchatka in winter",
       13,
       11,
       1,
       63,
       {kStart, kStart, NotUnder(15), Over(50), NotOver(85)},
       8,
       "Kamchatka",
       {.climate = 2}},
      {"Chechnya: the villages of region 156",
       70,
       11,
       6,
       95,
       {kStart, kStart, NotOver(50), Over(50), NotOver(60), NotOver(60)},
       156,
       "Chechenya - Villages",
       {.settlement = 4}},
      {"Yugoslavia in December: Balkan mountains, no feature, winter",
       41,
       0,
       12,
       95,
       {kStart, kStart, FromOne(100, 31, 49), AnyR100(), NotOver(66), Over(70), Under(15)},
       239,
       "The Balkans",
       {.climate = 2}},
      {"the Ukraine in February: the ladder without second names",
       79,
       0,
       2,
       100,
       {kStart, kStart, NotUnder(20), Below(99, 0, 94), Below(99, 70, 74), Under(30),
        Below(100, 0, 69), NotUnder(50)},
       167,
       "Ukraine (Villages)",
       {.settlement = 4, .frozen = 1}},
      {"Poland against Hungary: Eastern Europe",
       2,
       38,
       6,
       95,
       {kStart, kStart, NotUnder(15), NotOver(70), Over(70), NotOver(80), Over(50), NotOver(70)},
       231,
       "Eastern Europe",
       {.settlement = 4}},
      {"Czechoslovakia against Russia in 1968",
       37,
       11,
       8,
       68,
       {FromOne(100, 80, 100), kStart, NotUnder(20), Below(99, 0, 94), NotUnder(30), NotOver(50),
        Over(50), NotOver(50), NotUnder(30), Under(30), Below(100, 0, 69), Below(100, 40, 99)},
       239,
       "Czechoslovakia (Villages)",
       {.settlement = 4}},
      {"United Nations against GB: a Balkan place",
       80,
       7,
       6,
       95,
       {kStart, kStart, Over(60), FromOne(100, 50, 100), AnyR100(), NotOver(66), Under(15)},
       18,
       "",
       {.feature = 90}},
  });
}

// Besides the places, these cases fix how far a call runs. Somalia against Eritrea stops before
// the Eritrean rule, while Kenya against Uganda goes through the southern-African rule first and
// then takes its place from a later one.
TEST_F(BattleLocation, AfricaSouthOfTheSahara) {
  // The six rolls that follow the start rolls in both Tanzanian cases and in Kenya against Uganda.
  // If the rule's opening rolls change, this list changes for all three.
  const std::vector<Draw> central_africa_open = {NotUnder(40), NotOver(50), NotOver(70),
                                                 NotOver(90),  NotOver(80), NotOver(50)};
  // The head is taken by value, so the append works on a copy and the shared list stays as it is
  // for the next case. Calls can be nested: start rolls, then the shared opening, then the rolls
  // of the case itself.
  auto with = [](std::vector<Draw> head, const std::vector<Draw>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // March 1979 makes 15 draws: 2 start rolls, the 6 shared ones and 7 more, the last five
  // beginning with the 50, 70 and 80 rolls of ChooseTanzaniaUgandaLocation. July makes 12 and
  // keeps the Central Africa name. In Ethiopia the third roll is made even when both region rolls
  // fail, and region -1 still comes with desert buildings.
  Run({
      {"Tanzania against Uganda in March 1979: Musaka",
       89,
       90,
       3,
       79,
       with(with({kStart, kStart}, central_africa_open),
            {NotOver(90), NotOver(60), Over(50), NotOver(70), NotOver(80), Over(66), Over(66)}),
       78,
       "Musaka, Uganda",
       {.settlement = 5, .savannah = 1, .road = 255, .jungle = 1}},
      {"Tanzania against Uganda in July 1979: the Central Africa names stand",
       89,
       90,
       7,
       79,
       with(with({kStart, kStart}, central_africa_open),
            {NotOver(90), Over(60), NotUnder(10), NotOver(70)}),
       77,
       "Central Africa - Villages",
       {.settlement = 4, .road = 255, .jungle = 1}},
      {"Angola against South Africa: the Namib hills on the South African roll",
       56,
       52,
       6,
       85,
       {kStart, kStart, NotOver(50), NotOver(70), NotOver(90), NotOver(60), NotOver(50),
        NotOver(70), NotOver(90), NotOver(55), NotOver(80), NotOver(60), NotOver(90), Over(70),
        Over(60), NotOver(50)},
       72,
       "Namibia (Hills)",
       {.climate = 96, .road = 255, .jungle = 1}},
      {"Rhodesia in June: arid southern Africa, a town",
       86,
       0,
       6,
       85,
       {kStart, kStart, Over(50), NotOver(70), NotOver(90), Over(60), NotUnder(10), Over(70),
        NotOver(70)},
       78,
       "Southern Africa - Town",
       {.settlement = 5, .climate = 96, .arid = 1, .road = 255, .jungle = 1}},
      {"Zimbabwe in January: savannah, the paddies roll",
       75,
       0,
       1,
       85,
       {kStart, kStart, NotOver(50), NotOver(70), Over(80), NotOver(90), NotOver(60)},
       200,
       "Southern Africa",
       {.climate = 96, .savannah = 1, .road = 255, .jungle = 1}},
      {"Mozambique: an urban place",
       81,
       0,
       6,
       85,
       {kStart, kStart, NotOver(50), NotOver(70), NotOver(90), Over(55), NotOver(80), Over(60),
        Under(10), Over(70), Over(70), Below(2, 1)},
       77,
       "Mozambique - Urban",
       {.settlement = 8, .climate = 96, .feature = 60, .arid = 1, .road = 255, .jungle = 1}},
      {"Somalia against Eritrea: ends before the Eritrean rule",
       88,
       78,
       6,
       85,
       {kStart, kStart, NotOver(70), Over(50), NotOver(70), Over(50), Over(90), NotOver(50)},
       161,
       "Somalia - Villages",
       {.settlement = 4, .desert = 1}},
      {"Somalia against Kenya: Mogadishu",
       69,
       88,
       6,
       85,
       {kStart, kStart, NotOver(70), NotOver(50), Over(70), Over(50), Below(3, 1)},
       192,
       "Mogadishu",
       {.settlement = 8, .desert = 1}},
      {"Kenya against Uganda: the southern-African rule, then the Ugandan border",
       69,
       90,
       6,
       85,
       with(with({kStart, kStart}, central_africa_open),
            {NotOver(90), NotOver(60), kAnyR99, kAnyR99, Over(20), Over(50), NotUnder(10),
             NotOver(90), NotOver(80), NotOver(80), NotOver(80)}),
       46,
       "Ugandan Border",
       {.climate = 96, .savannah = 1, .jungle = 1}},
      {"Ethiopia: region 72 on the 50 roll, villages",
       63,
       0,
       6,
       85,
       {kStart, kStart, Over(80), Over(50), Over(80)},
       72,
       "Ethiopia",
       {.settlement = 4, .desert = 1}},
      {"Ethiopia with both region rolls failing: no region",
       63,
       0,
       6,
       85,
       {kStart, kStart, NotOver(80), NotOver(50), NotOver(80)},
       -1,
       "",
       {.desert = 1}},
  });
}

// The choosers are called directly, without the chain around them. The scripts therefore have no
// start rolls, and nothing clears the modifiers first, so a value differing from SetUp's leftovers
// was written by the chooser itself.
TEST_F(BattleLocation, TheChoosersOnTheirOwn) {
  // Outside the war's months the Tanzanian chooser leaves "Tanzania" and settlement 1.
  Date(9, 78);
  // Only three rolls are made outside the war's months. The 80 roll succeeds and gives region 200;
  // in the April script below it fails and the region is 77.
  Script({NotOver(50), NotOver(70), Over(80)});
  EXPECT_EQ(ChooseTanzaniaUgandaLocation(), 200);
  EXPECT_STREQ(gLocationName, "Tanzania");
  // SetUp left 7 here, so the 1 comes from the chooser.
  EXPECT_EQ(gSettlementSize, 1);
  EXPECT_TRUE(Drawn());
  // April 1979: Entebbe.
  Date(4, 79);
  // The same three opening rolls as before, then two more that are made for April 1979: 50, which
  // fails, and 66, which succeeds and leads to Entebbe.
  Script({NotOver(50), NotOver(70), NotOver(80), NotOver(50), Over(66)});
  EXPECT_EQ(ChooseTanzaniaUgandaLocation(), 77);
  EXPECT_STREQ(gLocationName, "Entebbe, Uganda");
  EXPECT_EQ(gSettlementSize, 5);
  EXPECT_TRUE(Drawn());
  // The Balkan chooser with F exactly 10, 30 or 50 adds nothing to the first rolls.
  for (int f : {10, 30, 50}) {
    // Puts the old name and settlement 7 back for each value of f. The empty name and the 0
    // expected below then have to be written anew in each round, not carried over from the last
    // one.
    SetUp();
    // The three values lie just outside the open bands used in the tables: 11 to 29 gives a
    // villages name with settlement 4, but 10 and 30 give neither. The 66 roll that fails leads to
    // region 18, and the 15 roll is kept from succeeding because in that region it can bring
    // feature chance 90.
    Script({FromOne(100, f), AnyR100(), NotOver(66), NotUnder(15)});
    EXPECT_EQ(ChooseBalkansLocation(), 18) << f;
    EXPECT_STREQ(gLocationName, "") << f;
    EXPECT_EQ(gSettlementSize, 0) << f;
    EXPECT_TRUE(Drawn()) << f;
  }
  // The Russian chooser in January: frozen rivers, the two unused rolls, region 36 for x 103..114.
  SetUp();
  // The fourth roll runs from 0 to 114 and picks the region: 95 to 99 gives 127 and 100 to 102
  // gives 239 in the tables above, and 103 to 114 gives 36 here. The first two rolls are made
  // without affecting the result, yet must stay in the script to keep the rest in step.
  Script(
      {AnyR100(), AnyR100(), Below(99, 0, 89), Below(115, 103, 114), NotUnder(35), NotUnder(20)});
  EXPECT_EQ(ChooseRussiaLocation(95, 1, 11, 12), 36);
  // The name was "Old place" before the call, so the chooser empties it even when it has no name
  // to give for region 36.
  EXPECT_STREQ(gLocationName, "");
  EXPECT_EQ(gFrozenRivers, 1);
  EXPECT_TRUE(Drawn());
}

// Calls the rule by itself to show that it touches nothing when Cuba is side 0 and the other side
// is one of these three nations. All three are nations the rule could otherwise claim, which is
// why each is tried.
TEST_F(BattleLocation, TheSouthernAfricanRuleLeavesCubaItsPlace) {
  for (int nation : {86, 52, 75}) {
    LocationCall call;
    call.nation[0] = 49;
    call.nation[1] = nation;
    // Region and name are filled in as if an earlier rule had already chosen a place; an untouched
    // empty call could not show that the rule leaves an existing choice alone.
    call.result = 77;
    std::strcpy(gLocationName, "Southern Africa - Town");
    // Taken before the call and compared after it: an unchanged generator state proves that the
    // rule made no draw, so the rolls of the rules after it are not shifted.
    const std::uint64_t before = GetRandomState();
    // False lets the chain go on to the next rule, which is how Cuba against South Africa gets
    // past this one.
    EXPECT_FALSE(LocationRuleSouthernAfrica(call));
    EXPECT_EQ(call.result, 77) << nation;
    EXPECT_STREQ(gLocationName, "Southern Africa - Town") << nation;
    EXPECT_EQ(GetRandomState(), before) << nation;
  }
}

}  // namespace
