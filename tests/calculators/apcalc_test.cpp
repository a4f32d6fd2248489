// The armour-penetration trials on the battle rules' own roll.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calculators/ap_calculator.hpp"
#include "game/data/nation_service.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/random.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "tests/calculators/image_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using apcalc::ApCalculator;
using calc_test::Image;

// Checks the lists, the result grid and the HEATDUMP.DAT text that the armour-penetration
// calculator produces for five hand-made weapons. Before each test a nation 1 OOB file is written
// under a temporary game root. The tests call FormCreate first to fill the lists, then run the
// trials for one weapon slot, which refill the grid and rewrite the dump. The rolls come from the
// global random generator, so results repeat when the seed is set again just before a run. Game
// root and unit caches are global too, so TearDown resets both.
class ApCalcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = files::GameRoot();
    files::SetGameRoot(dir_.path());
    std::filesystem::create_directories(dir_ / "game data" / "oobs");
    Image img;
    img.AddWeapon(1, {.name = "Gun",
                      .cls = 1,
                      .warhead = 3,
                      .hePen = 5,
                      .apPen = 20,
                      .accuracy = 10,
                      .range = 10,
                      .heatPen = 15});
    img.AddWeapon(
        2, {.name = "Rocket", .cls = 2, .warhead = 3, .apPen = 222, .range = 30, .heatPen = 30});
    // Slots 3 and 4 carry the same figures and differ in name and class alone, so a difference
    // between their tables could come from nothing but the class.
    img.AddWeapon(3, {.name = "Guided",
                      .cls = 27,
                      .warhead = 4,
                      .hePen = 12,
                      .apPen = 0,
                      .range = 40,
                      .heatPen = 25});
    img.AddWeapon(4, {.name = "Plain",
                      .cls = 0,
                      .warhead = 4,
                      .hePen = 12,
                      .apPen = 0,
                      .range = 40,
                      .heatPen = 25});
    img.AddWeapon(5, {.name = "Sabot gun",
                      .cls = 1,
                      .warhead = 3,
                      .apPen = 20,
                      .range = 30,
                      .sabotRange = 20,
                      .sabotPen = 30});
    test_support::WriteBytes(dir_ / "game data" / "oobs" / "obat001.obf", img.bytes);
    // The caches outlive a single test, so they are cleared once the new root and file are in
    // place.
    ResetUnitCaches();
    calc_.heatDumpPath = dir_ / "HEATDUMP.DAT";
  }
  void TearDown() override {
    ResetUnitCaches();
    files::SetGameRoot(previousRoot_);
  }

  // Column 0 holds the row label, so the bands start at column 1.
  std::vector<std::string> Row(int row) {
    std::vector<std::string> cells;
    for (int c = 1; c <= apcalc::kBandCount; ++c) cells.push_back(calc_.grid.Cell(row, c));
    return cells;
  }
  // Row 0 holds the band distances, which do not depend on the rolls, so it is left out.
  std::vector<std::string> Table() {
    std::vector<std::string> all;
    for (int r = 1; r <= 8; ++r) {
      for (const std::string& cell : Row(r)) all.push_back(cell);
    }
    return all;
  }
  int DumpLines() {
    const std::string text = test_support::ReadText(dir_ / "HEATDUMP.DAT");
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }

  test_support::TempDir dir_;
  std::filesystem::path previousRoot_;
  // The sink must be declared before scoped_, which takes its address; members are destroyed in
  // reverse order, so the sink also outlives it.
  msgbox::RecordingSink sink_;
  msgbox::ScopedSink scoped_{&sink_};
  ApCalculator calc_{false};
};

TEST_F(ApCalcTest, ListsAndFixedTexts) {
  calc_.FormCreate();
  // The list is zero-based while nations count from 1: item 97 is nation 98.
  ASSERT_EQ(calc_.nationItems.size(), 99u);
  EXPECT_EQ(calc_.nationItems[97], "98 98");
  // A nation of the flag grid shows its short name.
  EXPECT_EQ(calc_.nationItems[11], std::string("12 ") + NationShortName(12));
  EXPECT_GT(calc_.nationItems[11].size(), 3u);
  EXPECT_EQ(calc_.currentNation, 1);
  ASSERT_EQ(calc_.weaponItems.size(), 250u);
  EXPECT_EQ(calc_.weaponItems[0], "00 -----");
  EXPECT_EQ(calc_.weaponItems[2], "02 Rocket");
  EXPECT_EQ(calc_.weaponItems[120], "120 -----");
  EXPECT_EQ(calc_.grid.Cell(0, 1), "50");
  // The bands are not evenly spaced: 41 steps of 50 would give 2050, not 2250.
  EXPECT_EQ(calc_.grid.Cell(0, 41), "2250");
  EXPECT_EQ(calc_.grid.Cell(0, 62), "10000");
  EXPECT_EQ(calc_.grid.Cell(4, 0), "best Sabot");
}

TEST_F(ApCalcTest, SameSeedSameTable) {
  calc_.FormCreate();
  SeedRandom(1234);
  ASSERT_TRUE(calc_.RunPenetrationTrials(1));
  const auto first = Table();
  const std::string dump = test_support::ReadText(dir_ / "HEATDUMP.DAT");
  SeedRandom(1234);
  ASSERT_TRUE(calc_.RunPenetrationTrials(1));
  EXPECT_EQ(Table(), first);
  EXPECT_EQ(test_support::ReadText(dir_ / "HEATDUMP.DAT"), dump);
  // A run of this weapon writes one line per trial, and the second run replaces the first dump
  // rather than adding to it.
  EXPECT_EQ(DumpLines(), apcalc::kTrials);
  // A different seed draws other numbers.
  SeedRandom(99);
  ASSERT_TRUE(calc_.RunPenetrationTrials(1));
  EXPECT_NE(test_support::ReadText(dir_ / "HEATDUMP.DAT"), dump);
}

TEST_F(ApCalcTest, RangeAndAmmunitionLimits) {
  calc_.FormCreate();
  SeedRandom(5);
  ASSERT_TRUE(calc_.RunPenetrationTrials(1));  // range 10, no sabot
  for (int b = 1; b <= 10; ++b) EXPECT_GT(std::stoi(calc_.grid.Cell(2, b)), 0) << b;
  // Past the weapon's range of 10, row 1 shows -1 and row 2 shows 0, so code reading the grid must
  // expect both marks.
  for (int b = 11; b <= apcalc::kBandCount; ++b) {
    EXPECT_EQ(calc_.grid.Cell(1, b), "-1") << b;
    EXPECT_EQ(calc_.grid.Cell(2, b), "0") << b;
  }
  for (int b = 1; b <= apcalc::kBandCount; ++b) EXPECT_EQ(calc_.grid.Cell(3, b), "-1");
  EXPECT_GT(std::stoi(calc_.grid.Cell(6, 1)), 0);
  EXPECT_EQ(calc_.grid.Cell(5, 2), "");

  ASSERT_TRUE(calc_.RunPenetrationTrials(2));  // AP 222: a HEAT weapon
  // The AP row stays at -1 even inside the weapon's range of 30, because 222 is a marker and not a
  // penetration figure.
  for (int b = 1; b <= apcalc::kBandCount; ++b) EXPECT_EQ(calc_.grid.Cell(1, b), "-1");
  EXPECT_EQ(calc_.grid.Cell(7, 1), "0");  // no HE penetration
  EXPECT_EQ(calc_.grid.Cell(8, 1), "0");

  ASSERT_TRUE(calc_.RunPenetrationTrials(5));  // sabot to range 20
  EXPECT_NE(calc_.grid.Cell(3, 20), "-1");
  EXPECT_EQ(calc_.grid.Cell(3, 21), "-1");
  // Weapon 5 has no HEAT penetration, so its run leaves an empty dump in place of the earlier one.
  EXPECT_EQ(DumpLines(), 0);

  // An empty slot is no failure: the run returns true and fills the table with its no-result
  // values.
  ASSERT_TRUE(calc_.RunPenetrationTrials(0));  // slot 0 never holds a weapon
  EXPECT_EQ(Row(1), std::vector<std::string>(apcalc::kBandCount, "-1"));
  EXPECT_EQ(Row(4), std::vector<std::string>(apcalc::kBandCount, "0"));
  EXPECT_EQ(calc_.grid.Cell(5, 1), "0");
  EXPECT_EQ(DumpLines(), 0);
}

TEST_F(ApCalcTest, ClassTwentySevenRollsAsAPlainWeapon) {
  calc_.FormCreate();
  SeedRandom(77);
  ASSERT_TRUE(calc_.RunPenetrationTrials(3));
  const auto guided = Table();
  const std::string dump = test_support::ReadText(dir_ / "HEATDUMP.DAT");
  // Both runs must start from the same seed, otherwise they would differ by their rolls and say
  // nothing about the class.
  SeedRandom(77);
  ASSERT_TRUE(calc_.RunPenetrationTrials(4));
  EXPECT_EQ(Table(), guided);
  EXPECT_EQ(test_support::ReadText(dir_ / "HEATDUMP.DAT"), dump);
}

TEST_F(ApCalcTest, MissingFileListsNothingAndTestsNothing) {
  calc_.FormCreate();
  ASSERT_FALSE(calc_.weaponItems.empty());
  calc_.ComboBoxOOBChange(1);  // nation 2 has no file
  EXPECT_EQ(calc_.currentNation, 2);
  EXPECT_TRUE(calc_.weaponItems.empty());
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0].text, "Could not load the OOB file of nation 02");
  // Weapon 1 was listed for nation 1, but the failed change of nation dropped it, so the trials
  // refuse to run.
  EXPECT_FALSE(calc_.RunPenetrationTrials(1));
}

}  // namespace
