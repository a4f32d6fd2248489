// The purchase-list files: which list a nation uses against an enemy at a date, the order of the
// entries in a list file, and damaged files refused with a message while the built-in list stands.
#include "game/ai/purchase_lists.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

class PurchaseLists : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_root_ = files::GameRoot();
    files::SetGameRoot(dir_.path());
    std::filesystem::create_directories(dir_.path() / "game data" / "picklists");
    ResetGameGlobals();
    gScenario.BattleMonth = 6;
    gScenario.BattleYear = 85;
  }
  void TearDown() override { files::SetGameRoot(previous_root_); }

  void Write(const std::string& name, const std::string& text) {
    test_support::WriteBytes(dir_.path() / "game data" / "picklists" / name,
                             std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  // A file of `lines` lines that each hold `value`.
  static std::string Lines(int lines, const char* value) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += std::string(value) + "\n";
    return text;
  }

  test_support::TempDir dir_;
  std::filesystem::path previous_root_;
  msgbox::RecordingSink sink_;
  msgbox::ScopedSink scoped_{&sink_};
};

TEST_F(PurchaseLists, WithoutFilesTheDefaultsApply) {
  EXPECT_EQ(ReadPicklistEnemyTable(12, 4), 0);
  EXPECT_EQ(ReadPicklistDateTable(12, 4), 1);
  PicklistRec list{};
  EXPECT_FALSE(BuildPurchaseList(list, 0, 12, 4, 1));
  const PicklistRec d = DefaultPurchaseList();
  for (int i = 0; i < kPicklistEntries; ++i) EXPECT_EQ(list.Entry[i], d.Entry[i]) << i;
  EXPECT_EQ(d.Entry[1], 6);
  EXPECT_EQ(d.Entry[3], 1600);
  EXPECT_EQ(d.Entry[109], 80);
  EXPECT_EQ(d.Entry[142], 42);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(PurchaseLists, EnemyAndDateTablesChooseTheList) {
  Write("PK201200.dat", "3\n7\n9\n");
  EXPECT_EQ(ReadPicklistEnemyTable(12, 2), 7);
  EXPECT_EQ(ReadPicklistEnemyTable(12, 40), 9);  // a shorter table gives its last number
  EXPECT_EQ(ReadPicklistEnemyTable(0, 2), 0);    // nations outside 1..99 open nothing
  EXPECT_EQ(ReadPicklistEnemyTable(12, 100), 0);
  // Set 7: the first line valid in June 1985 wins; fields a short line leaves out carry over.
  Write("PK012007.dat", "1 50 12 70 4\n1 80 12 90 5\n1 84 6 6\n");
  EXPECT_EQ(ReadPicklistDateTable(12, 2), 5);
  gScenario.BattleYear = 91;
  EXPECT_EQ(ReadPicklistDateTable(12, 2), 1);  // no line valid
  // A blank line ends the table.
  Write("PK012007.dat", "1 50 12 70 4\n\n1 46 12 125 8\n");
  EXPECT_EQ(ReadPicklistDateTable(12, 2), 1);
  // Only the first 300 lines are searched.
  std::string long_table;
  for (int i = 0; i < 300; ++i) long_table += "1 50 12 60 4\n";
  long_table += "1 46 12 125 9\n";
  Write("PK012007.dat", long_table);
  EXPECT_EQ(ReadPicklistDateTable(12, 2), 1);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(PurchaseLists, AListFileFillsTheEntriesInItsOwnOrder) {
  PicklistRec list = DefaultPurchaseList();
  // Entries after 53 in the file go to 56, 57, 58 and then 54, 55; formation numbers above 999
  // are refused, so this file is built from points entries only below.
  std::string text;
  for (int i = 0; i < 146; ++i) text += std::to_string(i < 54 ? 5 : i - 50) + "\n";
  Write("P0120005.dat", text);
  ASSERT_TRUE(LoadPurchaseList(list, 12, 5));
  EXPECT_EQ(list.Entry[53], 5);
  EXPECT_EQ(list.Entry[56], 4);
  EXPECT_EQ(list.Entry[57], 5);
  EXPECT_EQ(list.Entry[58], 6);
  EXPECT_EQ(list.Entry[54], 7);
  EXPECT_EQ(list.Entry[55], 8);
  EXPECT_EQ(list.Entry[59], 9);
  EXPECT_EQ(list.Entry[145], 95);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(PurchaseLists, ADamagedFileIsRefusedWithAMessageAndTheDefaultsStand) {
  const std::string good = Lines(146, "3");
  struct Case {
    const char* what;
    std::string text;
  };
  std::string word = good;
  word.replace(good.find("3\n", 20), 1, "x3");
  std::string huge = good;
  huge.replace(0, 1, "1234");  // entry 0 is a count: fine; entry 1 is a formation
  std::string big_formation = good;
  big_formation.replace(2, 1, "1000");
  std::string negative_chance = good;
  negative_chance.replace(8, 1, "-5");  // entry 4, a chance
  std::string overflow = good;
  overflow.replace(0, 1, "99999999999999999999");
  const Case cases[] = {
      {"short", std::string(good, 0, 2 * 145)},
      {"a word", word},
      {"two numbers on a line", "3 4\n" + std::string(good, 2)},
      {"formation above 999", big_formation},
      {"negative chance", negative_chance},
      {"overflowing number", overflow},
      {"too many lines", good + "7\n"},
      {"beach run beyond 999",
       [&] {
         std::string t = good;
         // File lines 57 and 58 hold entries 54 and 55.
         std::string out;
         int line = 0;
         for (char c : t) {
           if (c == '3' && line == 57)
             out += "990";
           else if (c == '3' && line == 58)
             out += "20";
           else
             out += c;
           if (c == '\n') ++line;
         }
         return out;
       }()},
  };
  for (const Case& c : cases) {
    sink_.messages.clear();
    Write("P0120001.dat", c.text);
    PicklistRec list{};
    BuildPurchaseList(list, 0, 12, 4, 1);
    const PicklistRec d = DefaultPurchaseList();
    for (int i = 0; i < kPicklistEntries; ++i) ASSERT_EQ(list.Entry[i], d.Entry[i]) << c.what;
    ASSERT_EQ(sink_.messages.size(), 1u) << c.what;
    EXPECT_NE(sink_.messages[0].text.find("P0120001.dat"), std::string::npos) << c.what;
    EXPECT_NE(sink_.messages[0].text.find("damaged"), std::string::npos) << c.what;
  }
  // The good file is taken whole, with a count above 999 where a count may be.
  sink_.messages.clear();
  Write("P0120001.dat", huge);
  PicklistRec list{};
  BuildPurchaseList(list, 0, 12, 4, 1);
  EXPECT_EQ(list.Entry[0], 1234);
  EXPECT_EQ(list.Entry[1], 3);
  EXPECT_TRUE(sink_.messages.empty());
  // Damaged tables: the enemy table gives set 0, the date table list 1, each with a message.
  Write("PK201200.dat", "3\nseven\n");
  EXPECT_EQ(ReadPicklistEnemyTable(12, 1), 0);
  Write("PK201200.dat", "3\n-7\n");
  EXPECT_EQ(ReadPicklistEnemyTable(12, 1), 0);
  Write("PK201200.dat", "3\n");
  Write("PK012003.dat", "1 50 12 99 -4\n");
  EXPECT_EQ(ReadPicklistDateTable(12, 1), 1);
  Write("PK012003.dat", "13 50 12 99 4\n");
  EXPECT_EQ(ReadPicklistDateTable(12, 1), 1);
  Write("PK012003.dat", "1 50 12 99 4 4 4\n");
  EXPECT_EQ(ReadPicklistDateTable(12, 1), 1);
  EXPECT_EQ(sink_.messages.size(), 5u);
}

TEST_F(PurchaseLists, BuiltInListsAndCorrectionsOverrideTheFile) {
  Write("P0400001.dat", Lines(146, "2"));
  // Nation 40 against nation 40, side 1, in 2011: the built-in list replaces everything.
  gScenario.BattleYear = 111;
  gScenario.BattleMonth = 5;
  PicklistRec list{};
  EXPECT_TRUE(BuildPurchaseList(list, 1, 40, 40, 1));
  EXPECT_EQ(list.Entry[1], 503);
  EXPECT_EQ(list.Entry[5], 0);
  EXPECT_EQ(list.Entry[139], 5);
  // Side 0 keeps the file's list.
  EXPECT_FALSE(BuildPurchaseList(list, 0, 40, 40, 1));
  EXPECT_EQ(list.Entry[1], 2);
  // Nation 40 otherwise between November 2011 and March 2013: a few corrections over the file.
  gScenario.BattleMonth = 12;
  EXPECT_FALSE(BuildPurchaseList(list, 0, 40, 5, 1));
  EXPECT_EQ(list.Entry[9], 520);
  EXPECT_EQ(list.Entry[14], 1750);
  EXPECT_EQ(list.Entry[1], 2);
  // Nation 93 has a built-in list of its own; a defending side draws once for entries 9 and 10.
  gScenario.BattleYear = 85;
  gScenario.SideMission[0] = 0;
  BuildPurchaseList(list, 0, 93, 5, 1);
  EXPECT_EQ(list.Entry[1], 13);
  EXPECT_EQ(list.Entry[9], 14);
  EXPECT_EQ(list.Entry[117], 4);
  gScenario.SideMission[0] = 3;
  SeedRandom(3);
  BuildPurchaseList(list, 0, 93, 5, 1);
  EXPECT_EQ(list.Entry[117], 39);
  EXPECT_TRUE(list.Entry[9] == 14 || (list.Entry[9] == 6 && list.Entry[10] == 6));
  // Nation 22 against nation 4 in 2015.
  gScenario.BattleYear = 115;
  BuildPurchaseList(list, 0, 22, 4, 1);
  EXPECT_EQ(list.Entry[1], 19);
  EXPECT_EQ(list.Entry[117], 130);
}

}  // namespace
