/*
 * Pins down how INI text is parsed, edited and saved, byte for byte where text is written. Most
 * tests build a profile from a string, query or change it, and compare the resulting text, so
 * comments, spacing and line ends count as part of the contract. The file tests work in a
 * temporary folder and compare what is on disk after each save. Two integer rules are kept apart
 * throughout: a lenient one that takes leading digits and a strict one that wants the whole value
 * to be a number.
 */
#include "platform/profile/profile.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using profile::ProfileFile;
using test_support::ReadText;
using test_support::TempDir;
using test_support::WriteText;

// Reads a file in one call (the character-by-character helper is slow on megabytes).
std::string WholeFile(const std::filesystem::path& path) {
  // The 64 MiB cap leaves ample room for the file of just over 4 MiB compared below. A failed read
  // is not reported here; it would show up as a text mismatch in the caller.
  files::ReadResult read = files::ReadWholeFile(path, 64u * 1024u * 1024u);
  return std::string(read.bytes.begin(), read.bytes.end());
}

TEST(ProfileRead, MissingSectionOrKeyGivesTheDefault) {
  ProfileFile ini = ProfileFile::FromText("[game]\nScrollSpeed=250\n");
  EXPECT_EQ(ini.GetInt("game", "Missing", 77), 77);
  // ScrollSpeed does exist under [game], so this lookup can miss only through its section name.
  EXPECT_EQ(ini.GetInt("nosuch", "ScrollSpeed", 77), 77);
  EXPECT_EQ(ini.ReadInteger("game", "Missing", -3), -3);
  EXPECT_EQ(ini.GetString("game", "Missing", "dflt"), "dflt");
  EXPECT_FALSE(ini.Find("game", "Missing").has_value());
  EXPECT_TRUE(ini.ReadBool("game", "Missing", true));
  EXPECT_FALSE(ini.ReadBool("game", "Missing", false));
}

TEST(ProfileRead, SectionsAndKeysIgnoreLetterCase) {
  ProfileFile ini = ProfileFile::FromText("[Screen]\nScreenWidth=800\n[GAME]\nvtbplayer0=12\n");
  EXPECT_EQ(ini.GetInt("screen", "SCREENWIDTH", 0), 800);
  EXPECT_EQ(ini.GetInt("SCREEN", "screenwidth", 0), 800);
  EXPECT_EQ(ini.GetInt("game", "VTBPlayer0", 0), 12);
  EXPECT_TRUE(ini.HasSection("sCrEeN"));
  EXPECT_TRUE(ini.HasKey("Game", "VtbPlayer0"));
}

TEST(ProfileRead, FirstDuplicateKeyAndFirstDuplicateSectionWin) {
  // [GAME] names the same section as [game], so three lines compete for A and the topmost one,
  // A=1, is the answer. The search does not carry on into the later copy when the first lacks a
  // key, which is why B gives -1.
  ProfileFile ini = ProfileFile::FromText("[game]\nA=1\na=2\n[other]\nA=5\n[GAME]\nA=3\nB=4\n");
  EXPECT_EQ(ini.GetInt("game", "A", 0), 1);
  // Keys that only the second copy of a section holds are never found.
  EXPECT_EQ(ini.GetInt("game", "B", -1), -1);
  EXPECT_EQ(ini.GetInt("other", "A", 0), 5);
}

TEST(ProfileRead, ValuesAreTrimmedAndLoseOnePairOfQuotes) {
  // Quotes go only when a matching pair encloses the whole value: Half has no closing quote and
  // Inner starts with a letter, so both keep theirs. The line splits at its first equals sign,
  // which leaves a=b as the value of Eq.
  ProfileFile ini = ProfileFile::FromText(
      "[s]\n  Name  =  two words  \nQ=\"quoted\"\nS='single'\nHalf=\"open\nInner=a\"b\"\n"
      "Empty=\nEq=a=b\n");
  EXPECT_EQ(ini.GetString("s", "Name", ""), "two words");
  EXPECT_EQ(ini.GetString("s", "Q", ""), "quoted");
  EXPECT_EQ(ini.GetString("s", "S", ""), "single");
  EXPECT_EQ(ini.GetString("s", "Half", ""), "\"open");
  EXPECT_EQ(ini.GetString("s", "Inner", ""), "a\"b\"");
  EXPECT_EQ(ini.GetString("s", "Empty", "dflt"), "");  // present but empty is not missing
  EXPECT_EQ(ini.GetString("s", "Eq", ""), "a=b");
}

TEST(ProfileRead, JunkLinesCommentsAndKeysBeforeAnySectionAreIgnored) {
  ProfileFile ini = ProfileFile::FromText(
      "Stray=1\nno equals sign here\n[broken header\n;Key=9\n# Key=8\n[s]\n"
      "junk line\n  ; Key=7\nKey=6\n[also broken\nAfter=5\n");
  EXPECT_EQ(ini.GetInt("s", "Key", 0), 6);
  EXPECT_FALSE(ini.HasKey("", "Stray"));
  // A line starting with '[' but without ']' does not open a section.
  EXPECT_FALSE(ini.HasSection("broken header"));
  // The malformed header does not end the section before it either, so After still belongs to [s].
  EXPECT_EQ(ini.GetInt("s", "After", 0), 5);

  ProfileFile no_sections = ProfileFile::FromText("just some text\nA=1\n\x01\x02\xff\n");
  EXPECT_EQ(no_sections.GetInt("A", "A", -1), -1);
  // Lines that mean nothing to the parser, even ones with control or non-ASCII bytes, are kept and
  // written back unchanged.
  EXPECT_EQ(no_sections.ToText(), "just some text\nA=1\n\x01\x02\xff\n");
}

TEST(ProfileRead, SectionHeadersAreTrimmedAndALeadingByteOrderMarkIsSkipped) {
  // Without the skip, the three mark bytes would stand before the bracket and the first section
  // would be lost. Text after the closing bracket is ignored.
  ProfileFile ini = ProfileFile::FromText("\xEF\xBB\xBF[Screen]\nA=1\n  [ game ]  trailing\nB=2\n");
  EXPECT_EQ(ini.GetInt("screen", "A", 0), 1);
  EXPECT_EQ(ini.GetInt("game", "B", 0), 2);
}

// One row of the integer tables. Both tables parse with a default of 99, so an expected 99 means
// that the default was returned.
struct IntCase {
  const char* text;
  std::int32_t expected;
};

TEST(ProfileParse, ProfileIntegerRule) {
  // Digits are read up to the first character that does not fit the base, so 0b102 stops after 10
  // in binary and gives 2. Large numbers wrap modulo 2^32 and are then taken as signed: 4294967295
  // becomes -1. The lowest value is spelled -2147483647 - 1 because 2147483648 does not fit a
  // 32-bit int before the minus is applied.
  const IntCase cases[] = {
      {"12", 12},
      {" 12", 12},
      {"\t12 ", 12},
      {"12abc", 12},
      {"12 34", 12},
      {"abc", 0},  // no digits reads as 0, not as the default
      {"", 99},    // empty reads as the default
      {"   ", 99},
      {"-5", -5},
      {"+7", 7},
      {"-", 0},
      {"0x10", 16},
      {"0x1g", 1},
      {"0xFFFFFFFF", -1},
      {"0X10", 0},  // only the lower-case prefix is a prefix
      {"0o17", 15},
      {"0b101", 5},
      {"0b102", 2},
      {"010", 10},  // a leading zero is not octal
      {"2147483647", 2147483647},
      {"2147483648", -2147483647 - 1},
      {"4294967295", -1},
      {"4294967296", 0},
      {"4294967297", 1},
      {"-4294967297", -1},
      {"99999999999999999999", 1661992959},  // 10^20 modulo 2^32
      {"\"42\"", 42},
      {"5 ; comment", 5},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(profile::ParseProfileInt(c.text, 99), c.expected) << "text: \"" << c.text << "\"";
  }
}

TEST(ProfileParse, StrictIntegerRule) {
  // After trimming and unquoting, the whole text must be a number, otherwise the default comes
  // back. Decimals must fit the signed 32-bit range, while hex may fill all 32 bits: $FFFFFFFF is
  // -1, but $100000000 needs a 33rd bit and is refused. A sign goes before the hex prefix.
  const IntCase cases[] = {
      {"12", 12},
      {" 12 ", 12},
      {"-5", -5},
      {"+5", 5},
      {"0", 0},
      {"007", 7},
      {"$10", 16},
      {"$ff", 255},
      {"0x10", 16},
      {"0X1F", 31},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$100000000", 99},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 99},
      {"-2147483649", 99},
      {"12abc", 99},
      {"12 34", 99},
      {"abc", 99},
      {"", 99},
      {"-", 99},
      {"$", 99},
      {"0x", 99},
      {"1.5", 99},
      {"0b101", 99},
      {"\"42\"", 42},
      {"5 ; comment", 99},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(profile::ParseStrictInt(c.text, 99), c.expected) << "text: \"" << c.text << "\"";
  }
}

TEST(ProfileRead, IntegerReadersUseTheirOwnRule) {
  // A and B separate the two rules: 12abc is 12 to GetInt but the default to ReadInteger, and abc
  // is 0 to one and the default to the other. An empty value gives the default under both.
  ProfileFile ini = ProfileFile::FromText("[s]\nA=12abc\nB=abc\nC=\nD=0x20\nE=2\n");
  EXPECT_EQ(ini.GetInt("s", "A", 7), 12);
  EXPECT_EQ(ini.ReadInteger("s", "A", 7), 7);
  EXPECT_EQ(ini.GetInt("s", "B", 7), 0);
  EXPECT_EQ(ini.ReadInteger("s", "B", 7), 7);
  EXPECT_EQ(ini.GetInt("s", "C", 7), 7);
  EXPECT_EQ(ini.ReadInteger("s", "C", 7), 7);
  EXPECT_EQ(ini.GetInt("s", "D", 7), 32);
  EXPECT_EQ(ini.ReadInteger("s", "D", 7), 32);
  EXPECT_TRUE(ini.ReadBool("s", "E", false));  // any non-zero number
  EXPECT_TRUE(ini.ReadBool("s", "B", true));   // not a number: the default
  EXPECT_FALSE(ini.ReadBool("s", "B", false));
}

TEST(ProfileWrite, ExistingKeyIsReplacedInPlace) {
  const std::string before =
      "; settings\n[Screen]\n  screenWIDTH = 640   \n; keep me\nShowIntro=1\n\n[game]\nX=1\n";
  ProfileFile ini = ProfileFile::FromText(before);
  // Only the value is exchanged. The key keeps the file's spelling, its indent and the spaces
  // around the equals sign, while the blanks after the old value go.
  ini.SetInt("screen", "ScreenWidth", 1024);
  ini.SetString("GAME", "x", "two");
  EXPECT_EQ(
      ini.ToText(),
      "; settings\n[Screen]\n  screenWIDTH = 1024\n; keep me\nShowIntro=1\n\n[game]\nX=two\n");
  EXPECT_EQ(ini.GetInt("Screen", "ScreenWidth", 0), 1024);
}

TEST(ProfileWrite, WritingTheFirstDuplicateLeavesTheOthers) {
  ProfileFile ini = ProfileFile::FromText("[s]\nA=1\nA=2\n[S]\nA=3\n");
  // The write must hit the same line that a read finds; changing a later copy would leave reads
  // returning the old value.
  ini.SetInt("s", "a", 9);
  EXPECT_EQ(ini.ToText(), "[s]\nA=9\nA=2\n[S]\nA=3\n");
}

TEST(ProfileWrite, MissingKeyGoesAfterTheLastKeyLineOfItsSection) {
  ProfileFile ini =
      ProfileFile::FromText("[Screen]\nA=1\n; comment after the keys\n\n[game]\nB=2\n");
  // The new line goes directly below A=1 rather than at the section's end, so the comment and the
  // blank line stay between the sections.
  ini.SetInt("screen", "New", 5);
  ini.SetInt("game", "Other", 6);
  EXPECT_EQ(ini.ToText(),
            "[Screen]\nA=1\nNew=5\n; comment after the keys\n\n[game]\nB=2\nOther=6\n");

  ProfileFile empty_section = ProfileFile::FromText("[a]\n; only a comment\n[b]\nX=1\n");
  // With no key line to follow, the new key goes right under the header.
  empty_section.SetInt("A", "K", 1);
  EXPECT_EQ(empty_section.ToText(), "[a]\nK=1\n; only a comment\n[b]\nX=1\n");
}

TEST(ProfileWrite, MissingSectionIsAppendedAtTheEndWithTheGivenSpelling) {
  // The text lacks a final line break, so the last line has to be ended before anything is
  // appended; otherwise the new section would run into B=2. A blank line then separates the
  // sections.
  ProfileFile ini = ProfileFile::FromText("[game]\nB=2");
  ini.SetInt("Screen", "Windows8", 0);
  // Finds the section added by the call above despite the different case, so no second header
  // appears.
  ini.SetInt("screen", "CheckForTaskbar", 1);
  EXPECT_EQ(ini.ToText(), "[game]\nB=2\n\n[Screen]\nWindows8=0\nCheckForTaskbar=1\n");

  // An empty profile gets no separating blank line before its first section.
  ProfileFile fresh;
  fresh.SetInt("game", "A", 1);
  EXPECT_EQ(fresh.ToText(), "[game]\nA=1\n");
}

TEST(ProfileWrite, ValuesWithLineBreaksCannotSplitTheLine) {
  ProfileFile ini;
  // Line break characters are removed from the value and the rest is joined. Written as they are,
  // they would create a real [evil] section on the next load.
  ini.SetString("s", "K", "one\r\n[evil]\nX=1");
  EXPECT_EQ(ini.ToText(), "[s]\nK=one[evil]X=1\n");
  EXPECT_FALSE(ini.HasSection("evil"));
  // Names that would not read back as themselves are refused.
  for (const char* key : {"", "a=b", "[x]", ";c", "#d", "  "}) ini.SetString("s", key, "v");
  ini.SetString("", "K2", "v");
  EXPECT_EQ(ini.ToText(), "[s]\nK=one[evil]X=1\n");
}

TEST(ProfileWrite, CrLfFilesStayCrLf) {
  ProfileFile ini = ProfileFile::FromText("[game]\r\nA=1\r\n\r\n[graphics]\r\nB=2\r\n");
  EXPECT_EQ(ini.GetInt("game", "A", 0), 1);
  // Replaced, inserted and appended lines, and the blank line before a new section, all take the
  // line end found in the text.
  ini.SetInt("game", "A", 3);
  ini.SetInt("game", "C", 4);
  ini.SetInt("debug", "D", 5);
  EXPECT_EQ(ini.ToText(),
            "[game]\r\nA=3\r\nC=4\r\n\r\n[graphics]\r\nB=2\r\n\r\n[debug]\r\nD=5\r\n");

  // The first line end decides; stray carriage returns at line ends are dropped, so the text
  // written reads back the same.
  ProfileFile mixed = ProfileFile::FromText("[s]\nA=1\r\r\nB=2\r\n");
  EXPECT_EQ(mixed.GetString("s", "A", ""), "1");
  EXPECT_EQ(mixed.ToText(), "[s]\nA=1\nB=2\n");
  EXPECT_EQ(ProfileFile::FromText(mixed.ToText()).ToText(), mixed.ToText());
}

TEST(ProfileFileIo, LoadWriteAndReloadRoundTrip) {
  TempDir dir;
  const auto path = dir / "Test.ini";
  WriteText(path, "; top\r\n[Screen]\r\nShowIntro=0\r\n");
  ProfileFile ini = ProfileFile::Load(path);
  ASSERT_TRUE(ini.load_error().empty());
  std::string error;
  ASSERT_TRUE(ini.WriteInteger("screen", "ShowIntro", 1, &error)) << error;
  ASSERT_TRUE(ini.WriteBool("Screen", "UseLargeFont", true, &error)) << error;
  EXPECT_EQ(ReadText(path), "; top\r\n[Screen]\r\nShowIntro=1\r\nUseLargeFont=1\r\n");
  // These calls are given the path instead of the loaded object, so they check the saved file and
  // not the memory of ini.
  EXPECT_EQ(profile::GetProfileInt(path, "SCREEN", "uselargefont", 0), 1);
  EXPECT_EQ(profile::GetProfileString(path, "screen", "missing", "d"), "d");
}

TEST(ProfileFileIo, MissingFileIsCreatedByTheFirstWrite) {
  TempDir dir;
  const auto path = dir / "new.ini";
  ProfileFile ini = ProfileFile::Load(path);
  EXPECT_TRUE(ini.load_error().empty());
  EXPECT_EQ(ini.GetInt("game", "A", 5), 5);
  ASSERT_TRUE(ini.WriteString("game", "A", "6"));
  EXPECT_EQ(ReadText(path), "[game]\nA=6\n");
  // Works from the path alone and must keep the A=6 saved before it, adding to the file instead of
  // replacing it.
  ASSERT_TRUE(profile::WriteProfileString(path, "game", "B", "7"));
  EXPECT_EQ(ReadText(path), "[game]\nA=6\nB=7\n");
}

TEST(ProfileFileIo, FailedSaveReportsAndKeepsNothingHalfWritten) {
  TempDir dir;
  // A parent that is a regular file fails even for root, which permission bits do not stop.
  WriteText(dir / "blocker", "not a folder");
  const auto path = dir / "blocker" / "x.ini";
  ProfileFile ini = ProfileFile::Load(path);
  EXPECT_TRUE(ini.load_error().empty());  // a missing file is not an error
  std::string error;
  EXPECT_FALSE(ini.WriteInteger("s", "K", 1, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadText(dir / "blocker"), "not a folder");
  EXPECT_EQ(ini.GetInt("s", "K", 0), 1);  // the change stays in memory

  // A profile made from text has no file behind it, so there is nowhere to save.
  ProfileFile from_text = ProfileFile::FromText("[s]\n");
  EXPECT_FALSE(from_text.Save(&error));
}

TEST(ProfileFileIo, UnreadableOrTooLargeFileIsNeverOverwritten) {
  TempDir dir;
  const auto big = dir / "big.ini";
  // The head is 11 bytes, which puts the file 11 bytes over 4 MiB. The filler is one long comment
  // line, so size is the only reason to refuse it.
  std::string text = "[game]\nA=1\n" + std::string(4 * 1024 * 1024, ';');
  WriteText(big, text);
  ProfileFile too_large = ProfileFile::Load(big);
  EXPECT_FALSE(too_large.load_error().empty());
  // A refused load keeps none of the content, so even a key that is in the file reads as the
  // default.
  EXPECT_EQ(too_large.GetInt("game", "A", 42), 42);
  std::string error;
  // The profile in memory is empty after the failed load; saving it would replace the user's whole
  // file with this single key.
  EXPECT_FALSE(too_large.WriteInteger("game", "A", 2, &error));
  EXPECT_NE(error.find("could not be read"), std::string::npos) << error;
  EXPECT_EQ(WholeFile(big), text);
  EXPECT_FALSE(profile::WriteProfileString(big, "game", "A", "3"));
  EXPECT_EQ(WholeFile(big), text);

  // A folder where the file should be cannot be read either.
  std::filesystem::create_directory(dir / "folder.ini");
  ProfileFile folder = ProfileFile::Load(dir / "folder.ini");
  EXPECT_FALSE(folder.load_error().empty());
  EXPECT_FALSE(folder.WriteInteger("game", "A", 2));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.ini"));
}

TEST(ProfileFileIo, FileOfExactlyTheLimitLoads) {
  TempDir dir;
  const auto path = dir / "limit.ini";
  std::string head = "[game]\nA=1\n";
  // The filler makes up the rest: 4194304 - 11 = 4194293 semicolons, so the limit itself is still
  // accepted.
  WriteText(path, head + std::string(4 * 1024 * 1024 - head.size(), ';'));
  ProfileFile ini = ProfileFile::Load(path);
  EXPECT_TRUE(ini.load_error().empty());
  EXPECT_EQ(ini.GetInt("game", "A", 0), 1);
}

}  // namespace
