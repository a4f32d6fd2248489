/*
 * Runs the preferences reader and writer against a real file in a temporary game root and checks
 * the result in gPref, the global table of 16-bit entries. A test either writes a file and reads
 * it into gPref, or sets entries, writes them out and inspects the text. Because gPref, the
 * passwords and the game root are shared globals, the fixture resets them before each of its
 * tests. The last test needs no file: it calls the text colour scheme functions and looks at
 * gTextColours.
 */
#include "game/data/preferences_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <sstream>

#include "game/data/globals.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/text_colour_schemes.hpp"
#include "game/data/text_output.hpp"
#include "platform/files/files.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

class PreferencesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The read and write functions take no path, so the game root is what points them at this
    // test's own directory.
    files::SetGameRoot(dir_.path());
    std::filesystem::create_directories(dir_ / "game data");
    ResetGameGlobals();
    // While a password is set ReadPreferencesFile changes nothing, so one left over from another
    // test would make the reads here do nothing.
    ClearPbemPasswords();
    gPasswordHashCost = PasswordHashCost::kMinimum;
  }
  void TearDown() override {
    ClearPbemPasswords();
    // Moves the global root off dir_ before that member is destroyed, so it does not go on naming
    // a finished test's directory.
    files::SetGameRoot(std::filesystem::temp_directory_path());
  }
  std::filesystem::path File() const { return dir_ / "game data" / "Game Preferences.ini"; }
  // Puts the section header in front, so keys holds only key=value lines, each ending in its own
  // newline.
  void WriteFile(const std::string& keys) {
    test_support::WriteText(File(), "[PREFERENCES]\n" + keys);
  }

  test_support::TempDir dir_;
};

// Point entries use the full unsigned range in a signed slot: 60000 is stored as -5536, and this
// cast turns it back into 60000.
std::uint16_t Unsigned(std::int16_t v) {
  return static_cast<std::uint16_t>(v);
}

TEST_F(PreferencesFileTest, MissingFileGivesEveryDefault) {
  // 77 is none of the defaults, so an entry that still holds it was not touched by the read, and
  // one that holds its default was really set.
  for (std::int16_t& v : gPref) v = 77;
  ReadPreferencesFile();
  const struct {
    int entry;
    int value;
  } defaults[] = {
      {0, 1},    {1, 1},    {2, 1},   {3, 0},   {4, 0},    {5, 1},    {6, 1},    {7, 1},
      {8, 1},    {9, 0},    {10, 1},  {11, 1},  {12, 1},   {13, 1},   {14, 1},   {15, 1},
      {16, 1},   {17, 2},   {18, 4},  {19, 0},  {20, 100}, {21, 100}, {22, 100}, {23, 100},
      {24, 100}, {25, 100}, {26, 70}, {27, 70}, {28, 100}, {29, 100}, {30, 100}, {31, 100},
      {32, 100}, {33, 100}, {34, 0},  {35, 1},  {38, -1},  {39, -1},  {40, 0},   {41, 80},
  };
  for (const auto& d : defaults) EXPECT_EQ(gPref[d.entry], d.value) << "entry " << d.entry;
  EXPECT_EQ(Unsigned(gPref[80]), 10000);
  EXPECT_EQ(gPref[81], 0);
  // Entries without a key are left alone.
  EXPECT_EQ(gPref[36], 77);
  EXPECT_EQ(gPref[99], 77);
}

// Signed values pass two steps: a clamp to -32768..32767, then the key's own rule. PREF_AIR0=65535
// becomes 32767 and then its ceiling 50; wrapping would have given -1, a legal value. The rules
// differ by key: PREF_DELAY is held to 0..4, PREF_SOUND_VOL has only a floor of 0 here, and a
// switch such as PREF_MUSIC turns 2 into 0 instead of its default 1. Text that is no number gives
// PREF_ARTY_EFFECT its floor of 1, not its default 100.
TEST_F(PreferencesFileTest, ValuesAreBoundedAsTheyAreRead) {
  const struct {
    const char* key;
    const char* value;
    int entry;
    int expected;
  } cases[] = {
      {"PREF_DELAY", "9", 19, 4},
      {"PREF_DELAY", "-2", 19, 0},
      {"PREF_MAP_WIDTH", "5", 33, 20},
      {"PREF_MAP_WIDTH", "999", 33, 160},
      {"PREF_MAP_HEIGHT", "500", 41, 200},
      {"PREF_MAP_HEIGHT", "150", 41, 150},
      {"PREF_MUSIC", "2", 0, 0},
      {"PREF_ID_TAG", "1", 3, 1},
      // Clamped into 16 bits before the rule, never wrapped.
      {"PREF_ID_TAG", "65537", 3, 0},
      {"PREF_MAP_WIDTH", "65556", 33, 160},
      {"PREF_MAP_HEIGHT", "-65516", 41, 20},
      {"PREF_DELAY", "65537", 19, 4},
      {"PREF_AIR0", "65535", 38, 50},
      {"PREF_HIT0", "98304", 22, 32767},
      {"PREF_SOUND_VOL", "70000", 17, 32767},
      {"PREF_ANIM_LEVEL", "-32769", 18, 0},
      {"PREF_SOUND_VOL", "-3", 17, 0},
      {"PREF_ANIM_LEVEL", "9", 18, 9},
      {"PREF_SPOT0", "0", 20, 1},
      {"PREF_HIT1", "-50", 23, 1},
      {"PREF_TROOP_QUAL1", "120", 27, 120},
      {"PREF_AIR0", "-5", 38, -1},
      {"PREF_AIR1", "99", 39, 50},
      {"PREF_ARTY_EFFECT", "abc", 32, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    WriteFile(std::string(c.key) + "=" + c.value + "\n");
    ReadPreferencesFile();
    EXPECT_EQ(gPref[c.entry], c.expected);
  }
  // Points follow an unsigned rule with a ceiling of 65000. The signed clamp would cut 40000 down
  // to 32767, so it must not be applied here, and -1 ends at the ceiling, not at 0.
  const struct {
    const char* value;
    unsigned expected;
  } points[] = {{"70000", 65000}, {"65000", 65000}, {"40000", 40000}, {"-1", 65000}, {"0", 0}};
  for (const auto& p : points) {
    SCOPED_TRACE(p.value);
    WriteFile(std::string("PREF_POINT0=") + p.value + "\n");
    ReadPreferencesFile();
    EXPECT_EQ(Unsigned(gPref[80]), p.expected);
  }
}

TEST_F(PreferencesFileTest, NothingIsReadWhileAPbemPasswordIsSet) {
  WriteFile("PREF_DELAY=3\n");
  // 1 is neither the file's 3 nor the default 0, so finding it afterwards shows that neither the
  // keys nor the defaults were applied.
  gPref[19] = 1;
  ASSERT_TRUE(SetPbemPassword(1, "pw"));
  ReadPreferencesFile();
  EXPECT_EQ(gPref[19], 1);
}

TEST_F(PreferencesFileTest, WriteKeepsTheKeyOrderAndReadsBack) {
  // With no file yet, this read fills the entries with defaults, so the write below starts from
  // known values.
  ReadPreferencesFile();
  gPref[19] = 3;
  gPref[80] = static_cast<std::int16_t>(static_cast<std::uint16_t>(60000));
  gPref[39] = -1;
  ASSERT_TRUE(WritePreferencesFile());
  const std::string text = test_support::ReadText(File());
  std::vector<std::string> keys;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The section header has no equals sign and is skipped, which leaves the key names in file
    // order.
    if (line.find('=') != std::string::npos) keys.push_back(line.substr(0, line.find('=')));
  }
  // The file order is not the entry order: PREF_POINT0 (entry 80) stands before PREF_AIR0 (entry
  // 38), and PREF_HIDDEN_FIRE comes before PREF_MUSIC, which is entry 0.
  const std::vector<std::string> expected = {
      "PREF_HIDDEN_FIRE", "PREF_MUSIC",       "PREF_OBJ_FLAGS",   "PREF_SOUND",
      "PREF_ID_TAG",      "PREF_HEX_SIDE",    "PREF_AUTO_RALLY",  "PREF_ANIMATION",
      "PREF_MOVE_RADIUS", "PREF_USER_PREF",   "PREF_BREAK",       "PREF_AMMO",
      "PREF_COMMAND",     "PREF_MORALE",      "PREF_SPOTTER",     "PREF_MOVE_SHOOT",
      "PREF_MINES",       "PREF_COUNTRY_EXP", "PREF_SOUND_VOL",   "PREF_ANIM_LEVEL",
      "PREF_DELAY",       "PREF_SPOT0",       "PREF_SPOT1",       "PREF_HIT0",
      "PREF_HIT1",        "PREF_ROUT0",       "PREF_ROUT1",       "PREF_TROOP_QUAL0",
      "PREF_TROOP_QUAL1", "PREF_TANK_TOUGH0", "PREF_TANK_TOUGH1", "PREF_INF_TOUGH0",
      "PREF_INF_TOUGH1",  "PREF_ARTY_EFFECT", "PREF_MAP_WIDTH",   "PREF_FAST_ART",
      "PREF_POINT0",      "PREF_POINT1",      "PREF_AIR0",        "PREF_AIR1",
      "PREF_AITKHVY",     "PREF_MAP_HEIGHT"};
  EXPECT_EQ(keys, expected);
  EXPECT_NE(text.find("PREF_POINT0=60000\n"), std::string::npos);  // unsigned
  EXPECT_NE(text.find("PREF_AIR1=-1\n"), std::string::npos);
  // rfind with position 0 can match only at the very start, so this is a starts-with check.
  EXPECT_EQ(text.rfind("[PREFERENCES]", 0), 0u);

  std::int16_t written[kPrefCount];
  std::memcpy(written, gPref, sizeof written);
  // 5 equals none of the entries compared below, so a match can only come from reading the file.
  for (std::int16_t& v : gPref) v = 5;
  ReadPreferencesFile();
  for (int entry : {0, 17, 19, 26, 33, 38, 39, 41, 80, 81}) {
    EXPECT_EQ(gPref[entry], written[entry]) << "entry " << entry;
  }
}

// Section and key names match without regard to case, and the spelling already in the file is
// kept. Comments, unknown keys and other sections must survive the write.
TEST_F(PreferencesFileTest, WriteReplacesKeysInPlaceAndKeepsTheRest) {
  test_support::WriteText(File(),
                          "; my settings\n[preferences]\npref_delay=1\nOTHER=keep\n[Extra]\nA=1\n");
  gPref[19] = 4;
  ASSERT_TRUE(WritePreferencesFile());
  const std::string text = test_support::ReadText(File());
  EXPECT_EQ(text.rfind("; my settings\n[preferences]\npref_delay=4\nOTHER=keep\n", 0), 0u);
  EXPECT_NE(text.find("[Extra]\nA=1\n"), std::string::npos);
  // An upper-case key here would mean that a second entry had been added beside pref_delay.
  EXPECT_EQ(text.find("PREF_DELAY"), std::string::npos);
}

// The start-up writes the preferences back each time: a file that already holds them keeps its
// bytes and is not replaced (no new file, no flush), and a changed value is still written.
TEST_F(PreferencesFileTest, AFileThatAlreadyHoldsThePreferencesIsNotWrittenAgain) {
  ReadPreferencesFile();
  ASSERT_TRUE(WritePreferencesFile());  // missing: made
  const std::string made = test_support::ReadText(File());
  ASSERT_NE(made.find("PREF_DELAY="), std::string::npos) << made;
  // Equal bytes cannot show whether the file was replaced by an identical one, but a replacement
  // gets another inode number. A failed stat gives 0.
  const auto inode = [&] {
    struct stat st {};
    return ::stat(File().c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const auto first = inode();
  ReadPreferencesFile();
  ASSERT_TRUE(WritePreferencesFile());
  EXPECT_EQ(inode(), first);  // a replacement would be a new file
  EXPECT_EQ(test_support::ReadText(File()), made);

  // Picks a value that differs from the current one and lies within 0..4, so the write has a real
  // change to store.
  gPref[19] = static_cast<std::int16_t>(gPref[19] == 3 ? 1 : 3);
  ASSERT_TRUE(WritePreferencesFile());
  EXPECT_NE(test_support::ReadText(File()).find("PREF_DELAY=" + std::to_string(gPref[19])),
            std::string::npos);
}

TEST(TextColourSchemesTest, EachSchemeSetsTheSixInks) {
  void (*const schemes[])() = {UseTextColourScheme1, UseTextColourScheme2, UseTextColourScheme3,
                               UseTextColourScheme4, UseTextColourScheme5, UseTextColourScheme6,
                               UseTextColourScheme7, UseTextColourScheme8};
  // Row s belongs to scheme s + 1, and its six columns are the ink for each of the six colour
  // tables.
  const int inks[8][6] = {
      {11, 10, 14, 15, 13, 118},     {13, 13, 14, 15, 11, 118},     {243, 242, 241, 0, 118, 15},
      {11, 11, 14, 15, 13, 118},     {99, 99, 40, 118, 241, 14},    {40, 40, 99, 118, 241, 14},
      {118, 118, 240, 125, 241, 14}, {240, 240, 241, 243, 118, 15},
  };
  for (int s = 0; s < 8; ++s) {
    SCOPED_TRACE(s + 1);
    // 7 is no ink in the list, and refilling before each scheme keeps the previous scheme's inks
    // from hiding a missing assignment.
    std::memset(gTextColours, 7, sizeof gTextColours);
    schemes[s]();
    for (int table = 0; table < 6; ++table) {
      EXPECT_EQ(gTextColours[table][kTextInkEntry], inks[s][table]);
      EXPECT_EQ(gTextColours[table][kTextInkEntry + 1], 7);  // only the ink changes
    }
  }
}

}  // namespace
