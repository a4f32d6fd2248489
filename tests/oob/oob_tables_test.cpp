/*
 * Tests the editor's number-text clamping, its code-to-name lookups, the names read from an ini
 * file, and the search for a unit among formation members. The ini names and the formation data
 * are global state, so those tests set it up before they ask. Texts are compared exactly, trailing
 * spaces included.
 */
#include "oob/oob_tables.hpp"

#include <gtest/gtest.h>

#include <string>

#include "oob/oob_file.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(ClampNumberText, FiltersConvertsAndClamps) {
  struct Case {
    std::int32_t low, high;
    const char* text;
    const char* want;
  };
  // Characters other than digits and minus signs drop out first, so "1e5" becomes 15. An empty
  // remainder counts as 0 and is then clamped, which gives 1 for the range 1 to 12.
  const Case cases[] = {
      {0, 255, "12a3", "123"},
      {0, 255, "abc", "0"},
      {0, 255, "300", "255"},
      {1, 12, "", "1"},
      {-25, 25, "-30", "-25"},
      {-25, 25, "x-7y", "-7"},
      {0, 249, "  249 ", "249"},
      {0, 999, "007", "7"},
      {0, 99999, "1e5", "15"},
      {0, 255, "-0", "0"},
      {0, 125, "-5", "0"},
      {0, 1999, "2147483647", "1999"},
      {-25, 25, "-2147483648", "-25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text '") + c.text + "'");
    auto got = ClampNumberText(c.low, c.high, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.want);
  }
}

TEST(ClampNumberText, TextThatIsNoIntegerIsRefusedWithTheConversionMessage) {
  // 2147483648 is one past the 32-bit maximum, so it is refused and not clamped to 255.
  for (const char* text : {"1-2", "--5", "-", "5-", "2147483648", "99999999999", "a-b-c"}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(ClampNumberText(0, 255, text, &error).has_value());
    std::string expected = "'";
    // The message quotes the filtered text: "a-b-c" is reported as '--'.
    expected += KeepNumericChars(text);
    expected += "' is not a valid integer value";
    EXPECT_EQ(error, expected);
  }
}

TEST(OobCodeTables, KnownCodesHaveTheirTextsAndOthersTheFallback) {
  EXPECT_EQ(GetWeaponClassName(1), "Primary Inf Weapon (Rifles, SMGs etc)");
  EXPECT_EQ(GetWeaponClassName(24), "Top Attack HEAT-Inertial Guidance ");
  EXPECT_EQ(GetWeaponClassName(27), "NLOS ATGM ");
  EXPECT_EQ(GetWeaponClassName(0), "Unknown Class");
  EXPECT_EQ(GetWeaponClassName(28), "Unknown Class");
  EXPECT_EQ(GetMoveClassName(4), "Track");
  EXPECT_EQ(GetMoveClassName(8), "Snowmobile");
  EXPECT_EQ(GetMoveClassName(6), "UNUSED");
  EXPECT_EQ(GetMoveClassName(9), "UNUSED");
  EXPECT_EQ(GetBuyPageName(10), "Battalion HQ.");
  EXPECT_EQ(GetBuyPageName(5), "Air Transport + Troops");
  EXPECT_EQ(GetBuyPageName(6), "Unknown");
  EXPECT_EQ(GetFormationTypeName(5), "Bn HQ");
  EXPECT_EQ(GetFormationTypeName(6), "Unknown");
}

TEST(OobCodeTables, NamesComeFromTheEditorIniWithItsDefault) {
  test_support::TempDir dir;
  test_support::WriteText(dir / "VnQor.ini",
                          "[NationNames]\r\nobat1=Arvelia\r\nobat99=Last Nation\r\n"
                          "[UnitClassNames]\r\nUnitClass0=Infantry\r\nUnitClass255=Spare\r\n");
  LoadOobIniNames(dir / "VnQor.ini");
  EXPECT_EQ(GetIniNationName(1), "Arvelia");
  EXPECT_EQ(GetIniNationName(99), "Last Nation");
  EXPECT_EQ(GetIniNationName(2), "*NO INI FILE!*");
  // 0 and 100 lie outside the nation range, which gives a different text from a nation in range
  // that the ini omits.
  EXPECT_EQ(GetIniNationName(0), "Unknown");
  EXPECT_EQ(GetIniNationName(100), "Unknown");
  EXPECT_EQ(GetIniUnitClassName(0), "Infantry");
  EXPECT_EQ(GetIniUnitClassName(255), "Spare");
  EXPECT_EQ(GetIniUnitClassName(13), "*NO INI FILE!*");

  // A load replaces the earlier names even when the file does not exist.
  LoadOobIniNames(dir / "missing.ini");
  EXPECT_EQ(GetIniNationName(1), "*NO INI FILE!*");
}

TEST(IsUnitInAnyFormation, MatchesUnitMembersOnly) {
  ResetOobState();
  gOobData.formations[999].members[9] = 5;
  EXPECT_TRUE(IsUnitInAnyFormation(5));
  // 1005 is a member value of its own and must not be taken for unit 5.
  gOobData.formations[999].members[9] = 1005;
  EXPECT_FALSE(IsUnitInAnyFormation(5));
  gOobData.formations[1].members[0] = 17;
  EXPECT_TRUE(IsUnitInAnyFormation(17));
  // Slot 0 is no unit, even though empty members hold 0.
  EXPECT_FALSE(IsUnitInAnyFormation(0));
  ResetOobState();
}

}  // namespace
