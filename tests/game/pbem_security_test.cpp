#include "game/data/pbem_security.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sodium.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <string>

#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/save_container.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "tests/game/save_test_support.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::int16_t kSlot = 3;

const char* ShortName(int nation) {
  return nation == 5 ? "Nat5" : "Nat9";
}

class PbemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files::SetGameRoot(dir_.path());
    ResetGameGlobals();
    ClearPbemPasswords();
    std::memset(&gPbemBlock, 0, sizeof gPbemBlock);
    gPbemState = {};
    gPasswordHashCost = PasswordHashCost::kMinimum;
    gDataServices = {};
    gDataServices.NationShortName = ShortName;
    gScenario.SideNation[0] = 5;
    gScenario.SideNation[1] = 9;
    gMaxX = 100;  // a game is saved on a map
    gMaxY = 80;
    WriteOob(5, {1, 2, 3});
    WriteOob(9, {10, 20});
  }
  void TearDown() override {
    gDataServices = {};
    ClearPbemPasswords();
    files::SetGameRoot(std::filesystem::temp_directory_path());
  }

  void WriteOob(int nation, const Bytes& bytes) {
    char name[64];
    std::snprintf(name, sizeof name, "game data/OObs/obat%03d.obf", nation);
    const auto path = dir_ / name;
    std::filesystem::create_directories(path.parent_path());
    test_support::WriteBytes(path, bytes);
  }
  std::filesystem::path Store() const { return dir_ / kCounterStoreName; }
  std::filesystem::path PbemFile(int slot) const {
    char name[64];
    std::snprintf(name, sizeof name, "PBEM Games/VtEml%.3d.dat", slot);
    return dir_ / name;
  }

  // A two-player PBEM game of kSlot, started by player 1, saved and opened again for player 1.
  void StartGame() {
    InitCounterStore();
    ASSERT_TRUE(SetPbemPassword(0, "first"));
    ASSERT_TRUE(SetPbemPassword(1, "second"));
    gScenario.BattleFlowState = 6;
    UpdatePbemCounters(kSlot, 0, 0, 1);
    gScenario.BattleFlowState = 3;
    ASSERT_TRUE(SaveGameFile(kSavePbemGame, kSlot, 0, &gPbemBlockList));
    gPbemState = {};
    ASSERT_TRUE(LoadGameFile(kSavePbemGame, kSlot, 0, &gPbemBlockList));
  }

  test_support::TempDir dir_;
  msgbox::RecordingSink sink_;
  msgbox::ScopedSink scoped_{&sink_};
};

// Runs `body` while files may not grow past 4 KiB, so every larger write fails part way.
template <typename F>
auto WithSmallFileLimit(F body) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction old_action {};
  sigaction(SIGXFSZ, &ignore, &old_action);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  auto result = body();
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &old_action, nullptr);
  return result;
}

TEST_F(PbemTest, NewStoreHoldsTheSlotMarkers) {
  InitCounterStore();
  ASSERT_EQ(std::filesystem::file_size(Store()), 394000u);
  ASSERT_TRUE(ReadCounterStoreRecord(7));
  const std::int32_t* w = gCounterStoreRecord.Word;
  EXPECT_EQ(w[kStoreQuit1], 7);
  EXPECT_EQ(w[kStoreQuit2], 207);
  EXPECT_EQ(w[kStoreSave1], 107);
  EXPECT_EQ(w[kStoreSave2], 307);
  EXPECT_EQ(w[kStoreReload1], 507);
  EXPECT_EQ(w[kStoreReload2], 407);
  EXPECT_TRUE(w[1] == 199 || (w[1] >= 0 && w[1] <= 86));
  for (int i = 270; i < kCounterStoreWords; ++i) EXPECT_LT(w[i], 128);

  // The store keeps its fixed date, and an existing store is left as it is.
  struct stat st {};
  ASSERT_EQ(::stat(Store().c_str(), &st), 0);
  std::tm when{};
  when.tm_year = 105;
  when.tm_mon = 2;
  when.tm_mday = 9;
  when.tm_hour = 11;
  when.tm_min = 27;
  when.tm_sec = 20;
  when.tm_isdst = -1;
  EXPECT_EQ(st.st_mtime, std::mktime(&when));
  const Bytes before = test_support::ReadBytes(Store());
  InitCounterStore();
  EXPECT_EQ(test_support::ReadBytes(Store()), before);
}

TEST_F(PbemTest, StoreRecordsOutsideTheSlotsOrWithoutAStoreAreRefused) {
  EXPECT_FALSE(ReadCounterStoreRecord(0));  // no store yet
  EXPECT_FALSE(std::filesystem::exists(Store()));
  InitCounterStore();
  EXPECT_FALSE(ReadCounterStoreRecord(-1));
  EXPECT_FALSE(ReadCounterStoreRecord(250));
  EXPECT_FALSE(WriteCounterStoreRecord(250));
  EXPECT_EQ(OpenPbemGame(-1), kPbemBadSlot);
  EXPECT_EQ(OpenPbemGame(250), kPbemBadSlot);
  std::filesystem::remove(Store());
  EXPECT_EQ(OpenPbemGame(0), kPbemBadSlot);
}

TEST_F(PbemTest, StoreRewriteKeepsOtherSlotsAndAFailedWriteKeepsTheFile) {
  InitCounterStore();
  ASSERT_TRUE(ReadCounterStoreRecord(4));
  gCounterStoreRecord.Word[kStoreQuit1] = 77;
  ASSERT_TRUE(WriteCounterStoreRecord(4));
  ASSERT_TRUE(ReadCounterStoreRecord(4));
  EXPECT_EQ(gCounterStoreRecord.Word[kStoreQuit1], 77);
  ASSERT_TRUE(ReadCounterStoreRecord(5));
  EXPECT_EQ(gCounterStoreRecord.Word[kStoreSave2], 305);

  const Bytes before = test_support::ReadBytes(Store());
  gCounterStoreRecord.Word[kStoreQuit1] = 99;
  EXPECT_FALSE(WithSmallFileLimit([] { return WriteCounterStoreRecord(5); }));
  EXPECT_EQ(test_support::ReadBytes(Store()), before);
}

// A store of any length: record n holds n + 1 in every word, and a cut record its first bytes.
Bytes StoreOfLength(std::size_t length) {
  Bytes bytes(length);
  for (std::size_t i = 0; i < length; ++i) {
    const std::size_t record = i / kCounterStoreRecordBytes;
    bytes[i] = i % 4 == 0 ? static_cast<std::uint8_t>(record + 1) : 0;
  }
  return bytes;
}

TEST_F(PbemTest, StoresOfOtherLengthsReadWholeRecordsOnly) {
  constexpr std::size_t kRecord = kCounterStoreRecordBytes;
  struct Case {
    const char* name;
    std::size_t length;
    int first_zero;  // the first slot that reads as zeros
  };
  const Case cases[] = {
      {"empty", 0, 0},
      {"cut inside record 0", kRecord - 1, 0},
      {"cut at the end of record 9", 10 * kRecord, 10},
      {"cut inside record 9", 10 * kRecord - 4, 9},
      {"full", 250 * kRecord, 250},
      {"longer than its 250 records", 250 * kRecord + 3000, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::WriteBytes(Store(), StoreOfLength(c.length));
    for (int slot : {0, 8, 9, 10, 249}) {
      SCOPED_TRACE(slot);
      gCounterStoreRecord.Word[kStoreQuit1] = -1;
      ASSERT_TRUE(ReadCounterStoreRecord(static_cast<std::int16_t>(slot)));
      const std::int32_t expected = slot < c.first_zero ? slot + 1 : 0;
      EXPECT_EQ(gCounterStoreRecord.Word[kStoreQuit1], expected);
      EXPECT_EQ(gCounterStoreRecord.Word[kCounterStoreWords - 1], expected);
    }
    // A rewrite keeps the counters of the whole records and gives the rest zeros.
    std::fill(std::begin(gCounterStoreRecord.Word), std::end(gCounterStoreRecord.Word), 77);
    ASSERT_TRUE(WriteCounterStoreRecord(5));
    ASSERT_EQ(std::filesystem::file_size(Store()), 250 * kRecord);
    for (int slot : {0, 5, 8, 9, 10, 249}) {
      SCOPED_TRACE(slot);
      ASSERT_TRUE(ReadCounterStoreRecord(static_cast<std::int16_t>(slot)));
      const std::int32_t expected = slot == 5 ? 77 : slot < c.first_zero ? slot + 1 : 0;
      EXPECT_EQ(gCounterStoreRecord.Word[kStoreSave2], expected);
    }
  }
  // Something that is not a file in the store's place is refused, as a missing store is.
  std::filesystem::remove(Store());
  std::filesystem::create_directories(Store());
  EXPECT_FALSE(ReadCounterStoreRecord(0));
  EXPECT_FALSE(WriteCounterStoreRecord(0));
  EXPECT_TRUE(std::filesystem::is_directory(Store()));
}

TEST_F(PbemTest, OobSumIsTheByteSumLessOne) {
  bool found = false;
  EXPECT_EQ(ComputeOobSum(5, &found), 5);
  EXPECT_TRUE(found);
  EXPECT_EQ(ComputeOobSum(42, &found), 1);
  EXPECT_FALSE(found);
}

TEST_F(PbemTest, ScrambleTwiceGivesTheFileBack) {
  for (int tournament = 0; tournament < 2; ++tournament) {
    SCOPED_TRACE(tournament);
    char name[64];
    std::snprintf(name, sizeof name,
                  tournament ? "Tournaments/VtTScn%3.3d.dat" : "PBEM Games/VtEml%.3d.dat", 17);
    const auto path = dir_ / name;
    std::filesystem::create_directories(path.parent_path());
    Bytes original(5000);
    for (std::size_t i = 0; i < original.size(); ++i)
      original[i] = static_cast<std::uint8_t>(i % 7);
    std::memcpy(original.data(), kSaveMagic, sizeof kSaveMagic);
    test_support::WriteBytes(path, original);

    ASSERT_TRUE(ScrambleSlotFile(17, static_cast<std::int16_t>(tournament)));
    const Bytes scrambled = test_support::ReadBytes(path);
    EXPECT_NE(scrambled, original);
    EXPECT_TRUE(IsSaveFileScrambled(scrambled));
    EXPECT_FALSE(IsSaveFileScrambled(original));
    ASSERT_TRUE(ScrambleSlotFile(17, static_cast<std::int16_t>(tournament)));
    EXPECT_EQ(test_support::ReadBytes(path), original);
  }
  EXPECT_FALSE(ScrambleSlotFile(18, 0));  // no such file
  // Another slot scrambles differently.
  EXPECT_NE(ScrambleByte(0, 5001, 1), ScrambleByte(0, 5001, 2));
}

TEST_F(PbemTest, ScramblingAFileGivesEachByteItsOwnKey) {
  // Slots whose markers, windows and rows differ (a negative slot counts as 65535); sizes that end
  // inside the header, before the window, inside it, and far past it.
  for (const std::int16_t slot : std::initializer_list<std::int16_t>{0, 1, 17, 249, -1}) {
    for (const std::size_t size : {0, 7, 2000, 70001}) {
      SCOPED_TRACE(testing::Message() << "slot " << slot << ", " << size << " bytes");
      Bytes bytes(size);
      for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
      Bytes expected = bytes;
      for (std::size_t i = 0; i < size; ++i) {
        expected[i] = ScrambleByte(bytes[i], static_cast<std::uint32_t>(i), slot);
      }
      ScrambleBytes(bytes, slot);
      ASSERT_EQ(bytes, expected);
    }
  }
  // The keys of a few bytes of slot 17, as every scrambled file of that slot holds them: the
  // header, the row, markers (period 220), and the window from 1017 whose length is four times
  // the byte's own key (a marker inside it takes the window's key; a small row key ends it early).
  const std::pair<std::uint32_t, std::uint8_t> known[] = {{0, 0x5B},    {24, 0xA5},   {660, 0xA6},
                                                          {880, 0xA6},  {1017, 0x3C}, {1100, 0x3C},
                                                          {1320, 0x3C}, {1500, 0x0B}, {5001, 0xE7}};
  for (const auto& [position, key] : known) {
    EXPECT_EQ(ScrambleByte(0, position, 17), key) << position;
  }
}

TEST_F(PbemTest, FailedScrambleRewriteKeepsTheFile) {
  const auto path = PbemFile(20);
  std::filesystem::create_directories(path.parent_path());
  const Bytes original(10000, 0x41);
  test_support::WriteBytes(path, original);
  EXPECT_FALSE(WithSmallFileLimit([] { return ScrambleSlotFile(20, 0); }));
  EXPECT_EQ(test_support::ReadBytes(path), original);
}

TEST_F(PbemTest, BasicSecurityComparesOnlyTheOobFiles) {
  gPBEMMode = kBasicSecurityMode;
  ASSERT_TRUE(SetPbemPassword(0, "pw"));
  gScenario.BattleFlowState = 6;
  InitCounterStore();
  UpdatePbemCounters(kSlot, 0, 0, 0);
  std::filesystem::remove(Store());  // the store plays no part
  EXPECT_EQ(OpenPbemGame(kSlot), kPbemBasicOk);
  WriteOob(9, {10, 21});
  EXPECT_EQ(OpenPbemGame(kSlot), kPbemOob2Changed);
  std::filesystem::remove(dir_ / "game data/OObs/obat009.obf");
  EXPECT_EQ(OpenPbemGame(kSlot), kPbemOob2Missing);
  WriteOob(5, {1, 2, 4});
  EXPECT_EQ(OpenPbemGame(kSlot), kPbemOob1Changed);
  std::filesystem::remove(dir_ / "game data/OObs/obat005.obf");
  EXPECT_EQ(OpenPbemGame(kSlot), kPbemOob1Missing);
}

TEST_F(PbemTest, FullSecurityPassesAndWritesTheDiagnostic) {
  StartGame();
  EXPECT_EQ(gPbemState.OobSum[0], 5);
  EXPECT_EQ(gPbemState.OobSum[1], 29);
  gScenario.CurrentTurn = 4;
  EXPECT_EQ(OpenPbemGame(kSlot), kPbemOk);
  const std::string root = dir_.path().string();
  EXPECT_EQ(test_support::ReadText(dir_ / kPbemPathsName),
            "Game         save slot : 3\n"
            "Game         Turn      : 4\n"
            "Current Player         : Player 1\n"
            "Current Game directory : " +
                root +
                "\n"
                "Player 1     directory : " +
                root +
                "\n"
                "Player 2     directory : \n"
                "Player 1 nation        : 5 Nat5\n"
                "Player 2 nation        : 9 Nat9\n");
}

TEST_F(PbemTest, AFileOfAnotherSlotIsCaught) {
  StartGame();
  // The file moved to the next slot (and scrambled for it, as that slot's own file would be).
  Bytes bytes = test_support::ReadBytes(PbemFile(kSlot));
  ScrambleBytes(bytes, kSlot);
  ScrambleBytes(bytes, kSlot + 1);
  test_support::WriteBytes(PbemFile(kSlot + 1), bytes);
  ASSERT_TRUE(LoadGameFile(kSavePbemGame, kSlot + 1, 0, &gPbemBlockList));
  EXPECT_EQ(OpenPbemGame(kSlot + 1), kPbemWrongSlot);
}

TEST_F(PbemTest, CountersThatDisagreeRaiseTheReloadCounterAndSaveAgain) {
  StartGame();
  ASSERT_TRUE(ReadCounterStoreRecord(kSlot));
  const std::int32_t reload_before = gCounterStoreRecord.Word[kStoreReload1];
  gCounterStoreRecord.Word[kStoreQuit1] += 1;  // a turn this file does not know about
  ASSERT_TRUE(WriteCounterStoreRecord(kSlot));
  const Bytes file_before = test_support::ReadBytes(PbemFile(kSlot));

  EXPECT_EQ(OpenPbemGame(kSlot), kPbemCountersDisagree);
  ASSERT_TRUE(ReadCounterStoreRecord(kSlot));
  EXPECT_EQ(gCounterStoreRecord.Word[kStoreReload1], reload_before + 1);
  EXPECT_EQ(gPbemState.Reloads[0], reload_before + 1);
  EXPECT_EQ(gPbemBlock.ReloadPlayer1, reload_before + 1);
  EXPECT_NE(test_support::ReadBytes(PbemFile(kSlot)), file_before);
  // The game saved again agrees with the store from now on.
  ASSERT_TRUE(LoadGameFile(kSavePbemGame, kSlot, 0, &gPbemBlockList));
  EXPECT_EQ(OpenPbemGame(kSlot), kPbemOk);
}

TEST_F(PbemTest, FolderAndOpponentChecks) {
  StartGame();
  std::strcpy(gPbemBlock.Folder1, "/somewhere/else");
  EXPECT_EQ(OpenPbemGame(kSlot), kPbemFolder1Changed);
  std::strcpy(gPbemBlock.Folder1, dir_.path().string().c_str());
  EXPECT_EQ(OpenPbemGame(kSlot), kPbemOk);

  ASSERT_TRUE(ReadCounterStoreRecord(kSlot));
  gCounterStoreRecord.Word[kStoreReload2] += 1;  // the opponent reloaded on this machine
  ASSERT_TRUE(WriteCounterStoreRecord(kSlot));
  EXPECT_EQ(OpenPbemGame(kSlot), kPbemOpponentReloaded);

  gScenario.BattleFlowState = 4;  // player 2 to move, from a folder never recorded
  ASSERT_TRUE(ReadCounterStoreRecord(kSlot));
  gCounterStoreRecord.Word[kStoreQuit2] = gPbemState.Quits[1];
  gCounterStoreRecord.Word[kStoreSave2] = gPbemState.Saves[1];
  ASSERT_TRUE(WriteCounterStoreRecord(kSlot));
  EXPECT_EQ(OpenPbemGame(kSlot), kPbemFolder2Changed);
  EXPECT_STREQ(PbemOpenCodeText(kPbemFolder2Changed),
               "Security - Player 2 - Path to Game has Changed!\n");
}

// --- Passwords -----------------------------------------------------------------------------

TEST_F(PbemTest, PasswordsAreCheckedIgnoringCaseAgainstASaltedHash) {
  EXPECT_TRUE(CheckPbemPassword(0, ""));  // none set
  EXPECT_FALSE(CheckPbemPassword(0, "x"));
  ASSERT_TRUE(SetPbemPassword(0, "Tiger"));
  ASSERT_TRUE(SetPbemPassword(1, "Tiger"));
  EXPECT_TRUE(IsPbemPasswordSet(0));
  // The fields hold the marker and the game's identity, the same for both sides.
  EXPECT_EQ(gEmail.Password[0][0], kPasswordSetMarker[0]);
  EXPECT_EQ(std::memcmp(gEmail.Password[0], gEmail.Password[1], sizeof gEmail.Password[0]), 0);
  EXPECT_TRUE(CheckPbemPassword(0, "tIGER"));
  EXPECT_FALSE(CheckPbemPassword(0, "Tige"));
  EXPECT_FALSE(CheckPbemPassword(0, ""));
  EXPECT_STRNE(gPbemPasswordHash.Hash[0], gPbemPasswordHash.Hash[1]);  // salted
  EXPECT_NE(std::string(gPbemPasswordHash.Hash[0]).find("$argon2id$"), std::string::npos);
  ASSERT_TRUE(SetPbemPassword(1, ""));
  EXPECT_FALSE(IsPbemPasswordSet(1));
  EXPECT_FALSE(SetPbemPassword(2, "x"));

  // A field holding a password in clear text never opens its side, not even with that text.
  std::strcpy(gEmail.Password[1], "OldPw");
  EXPECT_FALSE(CheckPbemPassword(1, "OldPw"));
  EXPECT_FALSE(CheckPbemPassword(1, ""));

  // The game's own cost works the same way.
  gPasswordHashCost = PasswordHashCost::kInteractive;
  ASSERT_TRUE(SetPbemPassword(0, "Slow1"));
  EXPECT_TRUE(CheckPbemPassword(0, "slow1"));
}

// Every form a file could carry a password in: its bytes, its bytes unscrambled, and every block
// of a container expanded.
std::vector<Bytes> ReadableForms(const Bytes& bytes) {
  std::vector<Bytes> forms = {bytes};
  for (std::int16_t slot : {kSlot, std::int16_t{2}}) {
    Bytes plain = bytes;
    ScrambleBytes(plain, slot);
    forms.push_back(plain);
  }
  for (std::size_t i = 0, n = forms.size(); i < n; ++i) {
    std::vector<save_test::FileBlock> blocks;
    if (save_test::ReadContainer(forms[i], blocks)) {
      for (const auto& block : blocks) forms.push_back(block.data);
    }
  }
  return forms;
}

bool ContainsNoCase(const Bytes& haystack, const std::string& needle) {
  auto lower = [](std::uint8_t c) { return static_cast<char>(std::tolower(c)); };
  auto it = std::search(
      haystack.begin(), haystack.end(), needle.begin(), needle.end(),
      [&](std::uint8_t a, char b) { return lower(a) == lower(static_cast<std::uint8_t>(b)); });
  return it != haystack.end();
}

TEST_F(PbemTest, NoFileTheGameWritesHoldsAPassword) {
  StartGame();
  ASSERT_TRUE(SetPbemPassword(0, "Zebra77"));
  ASSERT_TRUE(SetPbemPassword(1, "Quokka9"));
  UpdatePbemCounters(kSlot, 0, 1, 1);
  ASSERT_TRUE(SaveGameFile(kSavePbemGame, kSlot, 0, &gPbemBlockList));
  ASSERT_TRUE(SaveGameFile(kSavePbemGame, 2, 0, &gPbemBlockList));
  OpenPbemGame(kSlot);
  WritePreferencesFile();
  ASSERT_TRUE(SetPbemPassword(0, ""));
  ASSERT_TRUE(SaveGameFile(kSaveTournament, 2, 0, nullptr));  // player 2's password only

  int files_seen = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
    if (!entry.is_regular_file()) continue;
    ++files_seen;
    for (const Bytes& form : ReadableForms(test_support::ReadBytes(entry.path()))) {
      EXPECT_FALSE(ContainsNoCase(form, "zebra77")) << entry.path();
      EXPECT_FALSE(ContainsNoCase(form, "quokka9")) << entry.path();
    }
  }
  EXPECT_GE(files_seen, 6);
  // And yet the passwords still work after a load.
  ClearPbemPasswords();
  ASSERT_TRUE(LoadGameFile(kSavePbemGame, kSlot, 0, &gPbemBlockList));
  EXPECT_TRUE(CheckPbemPassword(0, "ZEBRA77"));
  EXPECT_TRUE(CheckPbemPassword(1, "quokka9"));
  EXPECT_FALSE(CheckPbemPassword(1, "zebra77"));
}

// --- Files carried between the players ---------------------------------------------------

// Two players' computers, each an install folder of its own (its own counter store and its own
// remembered verifiers), and the PBEM file of kSlot carried between them.
class PbemPlayersTest : public PbemTest {
 protected:
  void SetUp() override {
    PbemTest::SetUp();
    files::SetGameRoot(dir_.path());
    InitCounterStore();
    files::SetGameRoot(other_.path());
    InitCounterStore();
  }

  // The player's computer starts afresh (nothing in memory but what a start leaves).
  void On(const test_support::TempDir& machine) {
    files::SetGameRoot(machine.path());
    ClearPbemPasswords();
    gScenario.CurrentTurn = 0;
    sink_.messages.clear();
  }
  static std::filesystem::path FileOn(const test_support::TempDir& machine) {
    char name[64];
    std::snprintf(name, sizeof name, "PBEM Games/VtEml%.3d.dat", kSlot);
    return machine / name;
  }
  // E-mails the file from one computer to the other.
  static void Send(const test_support::TempDir& from, const test_support::TempDir& to) {
    std::filesystem::create_directories(FileOn(to).parent_path());
    test_support::WriteBytes(FileOn(to), test_support::ReadBytes(FileOn(from)));
  }
  static Bytes Plain(const Bytes& bytes, std::int16_t slot) {
    Bytes plain = bytes;
    if (IsSaveFileScrambled(plain)) ScrambleBytes(plain, slot);
    return plain;
  }
  static void Save() { ASSERT_TRUE(SaveGameFile(kSavePbemGame, kSlot, 0, &gPbemBlockList)); }
  static bool Load() { return LoadGameFile(kSavePbemGame, kSlot, 0, &gPbemBlockList); }

  // Player 1 starts the game on his computer (dir_), player 2 sets his password on his (other_);
  // then each plays a turn. The file ends with player 1, who is to move.
  void PlayOpening() {
    On(dir_);
    ASSERT_TRUE(SetPbemPassword(0, "Alpha"));
    Save();
    Send(dir_, other_);
    On(other_);
    ASSERT_TRUE(Load());
    ASSERT_TRUE(SetPbemPassword(1, "Bravo"));
    Save();
    Send(other_, dir_);
  }

  test_support::TempDir other_;
};

TEST_F(PbemPlayersTest, AGamePlayedTurnByTurnOpensForBothPlayers) {
  PlayOpening();
  for (int turn = 1; turn <= 3; ++turn) {
    SCOPED_TRACE(turn);
    for (int side = 0; side < 2; ++side) {
      const test_support::TempDir& mine = side == 0 ? dir_ : other_;
      const test_support::TempDir& theirs = side == 0 ? other_ : dir_;
      On(mine);
      ASSERT_TRUE(Load()) << (sink_.messages.empty() ? "" : sink_.messages[0].text);
      EXPECT_EQ(gScenario.CurrentTurn, side == 0 ? turn - 1 : turn);
      EXPECT_TRUE(CheckPbemPassword(side, side == 0 ? "ALPHA" : "bravo"));
      EXPECT_FALSE(CheckPbemPassword(1 - side, side == 0 ? "alpha" : "bravo"));
      gScenario.CurrentTurn = static_cast<std::uint8_t>(turn);
      Save();
      // Saved and opened again on the same computer before it goes.
      On(mine);
      ASSERT_TRUE(Load());
      EXPECT_TRUE(CheckPbemPassword(side, side == 0 ? "alpha" : "BRAVO"));
      Save();
      Send(mine, theirs);
    }
  }
  EXPECT_TRUE(sink_.messages.empty());
  // Each computer remembers only its own player's verifier.
  const std::string first = test_support::ReadText(dir_ / "game data/PBEM Verifiers.ini");
  const std::string second = test_support::ReadText(other_ / "game data/PBEM Verifiers.ini");
  EXPECT_NE(first.find("Player1="), std::string::npos);
  EXPECT_EQ(first.find("Player2="), std::string::npos);
  EXPECT_NE(second.find("Player2="), std::string::npos);
  EXPECT_EQ(second.find("Player1="), std::string::npos);
}

// What each computer makes of a file edited by player 1, who holds it, to take over player 2's
// side; or of a file in an older form.
TEST_F(PbemPlayersTest, FilesEditedToTakeOverASideAreRefused) {
  PlayOpening();
  On(dir_);
  ASSERT_TRUE(Load());
  ASSERT_TRUE(CheckPbemPassword(0, "alpha"));
  Save();  // player 1's computer now remembers his verifier too
  const Bytes game = Plain(test_support::ReadBytes(FileOn(dir_)), kSlot);

  // Player 1's own game in another slot, where he knows both passwords.
  On(dir_);
  ASSERT_TRUE(SetPbemPassword(0, "alpha"));
  ASSERT_TRUE(SetPbemPassword(1, "mine"));
  ASSERT_TRUE(SaveGameFile(kSavePbemGame, 4, 0, &gPbemBlockList));
  const PbemPasswordHashRec own_game = gPbemPasswordHash;
  // A verifier of "mine" made offline for this very game and player 2's side.
  On(dir_);
  ASSERT_TRUE(Load());
  ASSERT_TRUE(SetPbemPassword(1, "mine"));
  const PbemPasswordHashRec offline_bound = gPbemPasswordHash;
  // A verifier of "mine" in the standard form with a salt of its own.
  char offline_any[crypto_pwhash_STRBYTES] = {};
  ASSERT_EQ(crypto_pwhash_str(offline_any, "mine", 4, crypto_pwhash_OPSLIMIT_MIN,
                              crypto_pwhash_MEMLIMIT_MIN),
            0);

  using Blocks = std::vector<save_test::FileBlock>;
  auto block = [](Blocks& blocks, std::int32_t id) -> std::vector<std::uint8_t>& {
    for (auto& b : blocks) {
      if (b.id == id) return b.data;
    }
    ADD_FAILURE() << "no block " << id;
    static std::vector<std::uint8_t> none;
    return none;
  };
  auto email = [&](Blocks& blocks) {
    return reinterpret_cast<EmailRec*>(block(blocks, kBlockEmail).data());
  };
  auto hashes = [&](Blocks& blocks) {
    return reinterpret_cast<PbemPasswordHashRec*>(block(blocks, kBlockPasswordHash).data());
  };
  auto remove = [](Blocks& blocks, std::int32_t id) {
    std::erase_if(blocks, [id](const save_test::FileBlock& b) { return b.id == id; });
  };

  using V = PasswordFileVerdict;
  const struct {
    const char* edit;
    std::function<void(Blocks&)> apply;
    V on_attacker;  // player 1's computer
    V on_victim;    // player 2's computer
  } cases[] = {
      {"block 63 copied from the attacker's own game", [&](Blocks& b) { *hashes(b) = own_game; },
       V::kTampered, V::kTampered},
      {"player 2's hash made offline in the standard form",
       [&](Blocks& b) { std::strcpy(hashes(b)->Hash[1], offline_any); }, V::kTampered,
       V::kTampered},
      {"player 2's hash made offline for this game and side",
       [&](Blocks& b) { std::memcpy(hashes(b)->Hash[1], offline_bound.Hash[1], 128); }, V::kOk,
       V::kOwnSideReplaced},
      {"player 1's hash put in player 2's place",
       [&](Blocks& b) { std::memcpy(hashes(b)->Hash[1], hashes(b)->Hash[0], 128); }, V::kTampered,
       V::kTampered},
      {"player 2's password field zeroed",
       [&](Blocks& b) { std::memset(email(b)->Password[1], 0, 10); }, V::kTampered, V::kTampered},
      {"player 2's password field and hash zeroed",
       [&](Blocks& b) {
         std::memset(email(b)->Password[1], 0, 10);
         std::memset(hashes(b)->Hash[1], 0, 128);
       },
       V::kOk, V::kOwnSideReplaced},
      {"clear text in player 2's password field",
       [&](Blocks& b) {
         std::memset(email(b)->Password[1], 0, 10);
         std::strcpy(email(b)->Password[1], "mine");
       },
       V::kTampered, V::kTampered},
      {"player 2's field taken from another game",
       [&](Blocks& b) { email(b)->Password[1][5] = static_cast<char>(0xA5); }, V::kTampered,
       V::kTampered},
      {"block 63 zeroed", [&](Blocks& b) { std::memset(hashes(b), 0, 256); }, V::kTampered,
       V::kTampered},
      {"block 63 removed", [&](Blocks& b) { remove(b, kBlockPasswordHash); }, V::kTampered,
       V::kTampered},
      {"block 33 removed", [&](Blocks& b) { remove(b, kBlockEmail); }, V::kTampered, V::kTampered},
      {"clear text in both fields and block 63 removed (the oldest form)",
       [&](Blocks& b) {
         std::memset(email(b)->Password, 0, sizeof email(b)->Password);
         std::strcpy(email(b)->Password[0], "alpha");
         std::strcpy(email(b)->Password[1], "mine");
         remove(b, kBlockPasswordHash);
       },
       V::kOlderForm, V::kOlderForm},
      {"bare markers and hashes of any salt (the form of earlier builds)",
       [&](Blocks& b) {
         std::memset(email(b)->Password, 0, sizeof email(b)->Password);
         email(b)->Password[0][0] = email(b)->Password[1][0] = 1;
         std::memset(hashes(b), 0, 256);
         std::strcpy(hashes(b)->Hash[0], offline_any);
         std::strcpy(hashes(b)->Hash[1], offline_any);
       },
       V::kOlderForm, V::kOlderForm},
  };
  const char* const said[] = {"", "has been tampered with", "in an older form",
                              "Player 2's password is not the one this computer saved for this "
                              "game"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    Blocks blocks;
    ASSERT_TRUE(save_test::ReadContainer(game, blocks));
    for (auto& b : blocks) b.packed = 0;
    c.apply(blocks);
    Bytes edited = save_test::BuildContainer(blocks);
    ScrambleBytes(edited, kSlot);
    for (const test_support::TempDir* machine : {&dir_, &other_}) {
      const V expected = machine == &dir_ ? c.on_attacker : c.on_victim;
      SCOPED_TRACE(machine == &dir_ ? "player 1's computer" : "player 2's computer");
      test_support::WriteBytes(FileOn(*machine), edited);
      On(*machine);
      gScenario.CurrentTurn = 55;
      const bool loaded = Load();
      EXPECT_EQ(loaded, expected == V::kOk);
      if (expected == V::kOk) {
        EXPECT_TRUE(sink_.messages.empty());
        continue;
      }
      ASSERT_EQ(sink_.messages.size(), 1u);
      const std::string& text = sink_.messages[0].text;
      EXPECT_NE(text.find(said[static_cast<int>(expected)]), std::string::npos) << text;
      EXPECT_NE(text.find("cannot be opened"), std::string::npos) << text;
      // The refused file changed nothing: no password of it is in force.
      EXPECT_EQ(gScenario.CurrentTurn, 55);
      EXPECT_FALSE(IsAnyPbemPasswordSet());
      EXPECT_FALSE(CheckPbemPassword(1, "mine"));
    }
  }
  // The untouched file still opens for both.
  for (const test_support::TempDir* machine : {&dir_, &other_}) {
    test_support::WriteBytes(FileOn(*machine), [&] {
      Bytes scrambled = game;
      ScrambleBytes(scrambled, kSlot);
      return scrambled;
    }());
    On(*machine);
    EXPECT_TRUE(Load());
  }
}

// The verifier is bound to the game's identity and the side in its salt, and is still the
// standard Argon2id form that any libsodium verifies.
TEST_F(PbemTest, VerifiersAreBoundToTheGameAndTheSide) {
  ASSERT_TRUE(SetPbemPassword(0, "same"));
  ASSERT_TRUE(SetPbemPassword(1, "same"));
  const PbemPasswordHashRec first = gPbemPasswordHash;
  const EmailRec first_email = gEmail;
  EXPECT_EQ(crypto_pwhash_str_verify(first.Hash[0], "same", 4), 0);
  EXPECT_EQ(crypto_pwhash_str_verify(first.Hash[1], "same", 4), 0);
  EXPECT_STRNE(first.Hash[0], first.Hash[1]);  // the side is in the salt
  for (int i = 1; i < 10; ++i) EXPECT_GE(static_cast<std::uint8_t>(gEmail.Password[0][i]), 0x80);
  // A new game draws a new identity; a password set again within the game keeps it.
  ClearPbemPasswords();
  ASSERT_TRUE(SetPbemPassword(0, "same"));
  EXPECT_NE(std::memcmp(gEmail.Password[0], first_email.Password[0], 10), 0);
  EXPECT_STRNE(gPbemPasswordHash.Hash[0], first.Hash[0]);
  ASSERT_TRUE(SetPbemPassword(1, "other"));
  ASSERT_TRUE(SetPbemPassword(0, "new"));
  EXPECT_EQ(std::memcmp(gEmail.Password[0], gEmail.Password[1], 10), 0);
  // The check of a file's blocks, without any file.
  EXPECT_EQ(CheckFilePasswords(first_email, first).verdict, PasswordFileVerdict::kOk);
  EXPECT_EQ(CheckFilePasswords(gEmail, first).verdict, PasswordFileVerdict::kTampered);
  EXPECT_EQ(CheckFilePasswords(EmailRec{}, PbemPasswordHashRec{}).verdict,
            PasswordFileVerdict::kOk);
  // A hash without its terminating NUL is no verifier.
  PbemPasswordHashRec unterminated = first;
  std::memset(unterminated.Hash[1], 'A', 128);
  EXPECT_EQ(CheckFilePasswords(first_email, unterminated).verdict, PasswordFileVerdict::kTampered);
}

}  // namespace
