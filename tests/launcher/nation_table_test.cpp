/*
 * Checks the nation table by what it hands back: adding returns the nation number or a range code,
 * and the list, entries and captions are then read from a fresh table in each test.
 */
#include "launcher/logic/nation_table.hpp"

#include <gtest/gtest.h>

namespace {

TEST(NationTable, AddsOnlyNationsOneToNinetyNine) {
  NationTable table;
  EXPECT_EQ(table.AddEntry(0, true, "Zero", 0), kNationBelowRange);
  EXPECT_EQ(table.AddEntry(-4, true, "Negative", -4), kNationBelowRange);
  EXPECT_EQ(table.AddEntry(100, true, "Hundred", 100), kNationAboveRange);
  EXPECT_TRUE(table.FillList().empty());
  EXPECT_EQ(table.AddEntry(99, true, "Last", 99), 99);
  EXPECT_EQ(table.AddEntry(1, true, "First", 1), 1);
  EXPECT_EQ(table.AddEntry(50, false, "Hidden", 50), 50);

  // Nation 50 is hidden and takes no list place, so 99 follows 1 at position 1 although it was
  // added first.
  std::vector<NationTable::ListItem> items = table.FillList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].caption, "First");
  EXPECT_EQ(items[1].nation, 99);
  EXPECT_EQ(table.GetEntry(99)->listPosition, 1);
  EXPECT_FALSE(table.GetEntry(50).has_value());
  EXPECT_FALSE(table.GetEntry(0).has_value());
}

TEST(NationTable, ButtonCaptionClampsTheLookupOnly) {
  NationTable table;
  table.AddEntry(1, true, "First", 1);
  table.AddEntry(94, true, "Ninety-four", 94);
  // A lookup below the range falls to nation 1, one above it to 94.
  EXPECT_EQ(table.ButtonCaption(0), "First");
  EXPECT_EQ(table.ButtonCaption(120), "Ninety-four");
  EXPECT_EQ(table.ButtonCaption(12), "");
}

}  // namespace
