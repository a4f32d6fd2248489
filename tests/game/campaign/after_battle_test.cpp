// The after-battle refresh of ranges, rally hexes and op-fire filters, and the two sheets that
// report promoted leaders and improved units, read back from what they printed.
#include "game/orders/after_battle.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/orders/leader_change_sheet.hpp"
#include "game/rules/op_fire_filter.hpp"
#include "game/shell/graphics_assets.hpp"
#include "game/shell/map_view.hpp"
#include "game/shell/waits.hpp"
#include "tests/shell/toolkit_fixture.hpp"

namespace {

// Checks what the after-battle code leaves in the game tables and what its two sheets show. A text
// hook set in SetUp collects each printed piece in g_printed, which the tests search afterwards,
// while the frame of a sheet is checked by reading single pixels back from the panes. The helpers
// write units, formations and leaders straight into the global tables, so SetUp resets the globals
// before a test fills them and TearDown resets them again. The hook stays set until TearDown
// removes it.
std::vector<std::string> g_printed;

// Joins the pieces with a bar between them, so a searched text without a bar must lie within one
// printed piece and cannot match across two.
std::string AllPrinted() {
  std::string all;
  for (const std::string& p : g_printed) all += p + "|";
  return all;
}

class AfterBattleTest : public toolkit_fixture::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ResetGameGlobals();
    ResetUnitCaches();
    // The switch is a global that outlives the fixture, so TearDown sets it back to 1.
    gDelaysEnabled = 0;
    gMaxX = 30;
    gMaxY = 30;
    g_printed.clear();
    SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
      // A null text is kept as an empty entry, because a std::string must not be built from a null
      // pointer.
      g_printed.emplace_back(text != nullptr ? text : "");
    });
  }
  void TearDown() override {
    SetTextDrawHook(nullptr);
    gDelaysEnabled = 1;
    ResetGameGlobals();
    ToolkitTest::TearDown();
  }
  // Overwrites the whole record, so changes a test wants on top must come after this call. The
  // leader gets the unit's own number, which is why MakeLeader(40) goes with Make(40, ...).
  static UnitRec& Make(int unit, int formation, int place) {
    UnitRec& u = gUnit[unit];
    u = UnitRec{};
    u.InPlay = 1;
    u.UnitClass = 1;
    u.FormationIndex = static_cast<std::int16_t>(formation);
    // The place is the digit in the printed unit name and the formation's designation is the
    // letter: designation 1 with place 3 prints as B3, designation 0 with place 2 as A2.
    u.FormationPlace = static_cast<std::uint8_t>(place);
    u.LeaderIndex = static_cast<std::int16_t>(unit);
    // A slot of -1 means no weapon; leaving 0 there would name a cache entry.
    for (int s = 0; s < 4; ++s) u.WeaponCacheIndex[s] = -1;
    std::snprintf(u.Name, sizeof u.Name, "Rifles %d", unit);
    // The count only grows, so units may be made in any order.
    gUnitCount = static_cast<std::int16_t>(std::max<int>(gUnitCount, unit + 1));
    return u;
  }
  static void MakeFormation(int f, int designation) {
    gForm[f] = FormRec{};
    gForm[f].FormationInUse = 1;
    gForm[f].Designation = static_cast<std::int16_t>(designation);
  }
  // The four ratings and the kills all differ, so one printed number cannot stand in for another
  // that is missing.
  static void MakeLeader(int leader) {
    LeaderRec& l = gLeader[leader];
    l = LeaderRec{};
    l.LeaderInUse = 1;
    std::snprintf(l.LeaderName, sizeof l.LeaderName, "Harlan");
    l.RallyRating = 7;
    l.InfantryCommand = 6;
    l.ArtilleryCommand = 5;
    l.ArmourCommand = 4;
    l.Kills = 12;
  }
};

// Unit 0 takes the 22 of cache entry 3 in place of its 4, while units 1 and 2 have no usable
// weapon and fall to 1.
TEST_F(AfterBattleTest, RefreshSetsRangesFromTheFirstWeaponAndClearsFlagsAndFilters) {
  gWeaponCache[3].InUse = 1;
  gWeaponCache[3].Range = 22;
  UnitRec& armed = Make(0, 0, 0);
  armed.WeaponCacheIndex[0] = 3;
  armed.WeaponCacheIndex[1] = -1;
  armed.FireRange = 4;
  UnitRec& unarmed = Make(1, 0, 1);
  unarmed.FireRange = 9;
  // A slot-0 index past the cache is no weapon either.
  UnitRec& bad_index = Make(2, 0, 2);
  bad_index.WeaponCacheIndex[0] = 700;
  // This unit names the valid entry 3 as well, so keeping its 17 shows that units out of play are
  // passed over, not that a weapon was lacking.
  UnitRec& out_of_play = Make(3, 0, 3);
  out_of_play.InPlay = 0;
  out_of_play.FireRange = 17;
  out_of_play.WeaponCacheIndex[0] = 3;
  MakeFormation(0, 0);
  gForm[0].RallyX = 12;
  gForm[0].RallyY = 14;
  gForm[5].RallyX = 8;  // not in use: left alone
  OpFireFilter filter{};
  filter.Filtered = 1;
  filter.InfantryRange = 7;
  filter.OverwatchX = 4;
  filter.OverwatchY = 5;
  // Only units 0 to 3 are made, so a clearing that stopped at the last unit made would miss the
  // filter at 999.
  StoreOpFireFilter(999, filter);

  RefreshUnitRangesAndFlags();

  EXPECT_EQ(gUnit[0].FireRange, 22);
  EXPECT_EQ(gUnit[1].FireRange, 1);
  EXPECT_EQ(gUnit[2].FireRange, 1);
  EXPECT_EQ(gUnit[3].FireRange, 17);
  EXPECT_EQ(gForm[0].RallyX, 0);
  EXPECT_EQ(gForm[0].RallyY, 0);
  EXPECT_EQ(gForm[5].RallyX, 8);
  OpFireFilter after{};
  // The checks below read what this load fills in, so the test stops here if it fails.
  ASSERT_TRUE(LoadOpFireFilter(999, &after));
  EXPECT_EQ(after.Filtered, 0);
  EXPECT_EQ(after.InfantryRange, 0);
  EXPECT_EQ(static_cast<int>(after.OverwatchX), -1);
  EXPECT_EQ(static_cast<int>(after.OverwatchY), -1);
}

// Designation 1 and place 3 must come out as "Unit B3". The numbers are searched for on their own,
// so their place next to the right label is not checked.
TEST_F(AfterBattleTest, ThePromotionSheetListsTheLeadersRatingsAndUnit) {
  MakeFormation(2, 1);
  Make(40, 2, 3);
  MakeLeader(40);
  ShowLeaderChangeSheet(40, 2, 40, 1);
  const std::string all = AllPrinted();
  for (const char* text :
       {"LEADER PROMOTED\n", "Leader 40\n", "Harlan\n\n", "Rally", " 7\n", "Inf Command", " 6\n",
        "Art Command", " 5\n", "Arm Command", " 4\n", "Kills", " 12\n\n", "Unit B3"}) {
    EXPECT_NE(all.find(text), std::string::npos) << text << " in " << all;
  }
  // The box is framed in colour 14 on the map pane.
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneMap], 200, 30), 14);
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneMap], 340, 190), 14);
}

// The number is the only reason for the other wording: unit 250 of the formation with designation
// 2 gives "Formation C" instead of a letter and a place.
TEST_F(AfterBattleTest, AUnitNumberOf200OrMoreNamesTheFormation) {
  MakeFormation(2, 2);
  Make(250, 2, 0);
  MakeLeader(250);
  ShowLeaderChangeSheet(250, 2, 250, 1);
  EXPECT_NE(AllPrinted().find("Formation C"), std::string::npos) << AllPrinted();
}

// Each case departs in one point from the call with leader 40, unit 40 and kind 1 that prints a
// full sheet in the promotion test, so the silence can be put down to that point.
TEST_F(AfterBattleTest, ThePromotionSheetShowsNothingWhenItMayNot) {
  struct Case {
    const char* name;
    void (*arrange)();
    std::int16_t leader, unit;
    int kind;
  };
  const Case cases[] = {
      {"a replacement (kind 2)", [] {}, 40, 40, 2},
      {"an auxiliary unit", [] { gUnit[40].AuxStatus = 1; }, 40, 40, 1},
      {"a unit out of play", [] { gUnit[40].InPlay = 0; }, 40, 40, 1},
      {"a PBEM password set", [] { gEmail.Password[1][0] = kPasswordSetMarker[0]; }, 40, 40, 1},
      {"unit -1", [] {}, 40, -1, 1},
      {"unit 1000", [] {}, 40, 1000, 1},
      {"leader -1", [] {}, -1, 40, 1},
      {"leader 1000", [] {}, 1000, 40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh fixture, so a password or a flag set by one case does not reach the
    // next.
    SetUp();
    MakeFormation(2, 1);
    Make(40, 2, 3);
    MakeLeader(40);
    // Must follow the Make calls, which would wipe the changed unit fields.
    c.arrange();
    ShowLeaderChangeSheet(c.leader, 2, c.unit, c.kind);
    EXPECT_TRUE(g_printed.empty()) << AllPrinted();
    // The promotion test finds the frame colour 14 at this same pixel, so 0 means that not even
    // the box was drawn.
    EXPECT_EQ(gfx8::GetPixel(gPane[kPaneMap], 200, 30), 0);
    TearDown();
  }
  // The last round has already torn the fixture down, so it is set up once more for the TearDown
  // that the test framework runs itself.
  SetUp();
}

// The cases take both ends of each grade: 0 to 49 green, 50 to 79 average, 80 to 99 veteran, and
// 100 up to 255, the largest value the byte can hold.
TEST_F(AfterBattleTest, TheImprovesSheetGradesTheUnitByItsExperience) {
  struct Case {
    int experience;
    const char* grade;
  };
  const Case cases[] = {{0, "and is a green unit\n"},     {49, "and is a green unit\n"},
                        {50, "and is an average unit\n"}, {79, "and is an average unit\n"},
                        {80, "and is veteran unit\n"},    {99, "and is veteran unit\n"},
                        {100, "and is an elite unit\n"},  {255, "and is an elite unit\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.experience);
    // Without this, experience 49 would pass on the "green unit" text left by experience 0.
    g_printed.clear();
    MakeFormation(1, 0);
    UnitRec& u = Make(7, 1, 2);
    u.Experience = static_cast<std::uint8_t>(c.experience);
    u.OffMapUnit = 1;  // no picture to draw
    ShowUnitImprovesSheet(7);
    const std::string all = AllPrinted();
    EXPECT_NE(all.find("A2> Rifles 7 improves\n\n"), std::string::npos) << all;
    EXPECT_NE(all.find(c.grade), std::string::npos) << all;
    EXPECT_NE(all.find("\nExperience : " + std::to_string(c.experience) + "\n\n"),
              std::string::npos)
        << all;
  }
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneMap], 160, 30), 14);
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneMap], 450, 190), 14);
}

// The numbers lie just outside the range 0 to 999. The screen pane is filled with colour 3 first,
// so that drawing over the sampled pixel would show.
TEST_F(AfterBattleTest, TheImprovesSheetOfABadUnitNumberDrawsNothing) {
  gfx8::Fill(gPane[kPaneScreen], 3);
  for (std::int16_t unit : {static_cast<std::int16_t>(-1), static_cast<std::int16_t>(1000)}) {
    ShowUnitImprovesSheet(unit);
  }
  EXPECT_TRUE(g_printed.empty());
  EXPECT_EQ(gfx8::GetPixel(gPane[kPaneScreen], 10, 10), 3);
}

}  // namespace
