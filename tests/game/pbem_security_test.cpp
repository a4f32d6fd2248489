#include "game/data/pbem_security.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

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
  EXPECT_STREQ(gEmail.Password[0], kPasswordSetMarker);
  EXPECT_TRUE(CheckPbemPassword(0, "tIGER"));
  EXPECT_FALSE(CheckPbemPassword(0, "Tige"));
  EXPECT_FALSE(CheckPbemPassword(0, ""));
  EXPECT_STRNE(gPbemPasswordHash.Hash[0], gPbemPasswordHash.Hash[1]);  // salted
  EXPECT_NE(std::string(gPbemPasswordHash.Hash[0]).find("$argon2id$"), std::string::npos);
  ASSERT_TRUE(SetPbemPassword(1, ""));
  EXPECT_FALSE(IsPbemPasswordSet(1));
  EXPECT_FALSE(SetPbemPassword(2, "x"));

  // A field holding a clear password (an older file) is turned into a hash and the marker.
  std::strcpy(gEmail.Password[1], "OldPw");
  AdoptLegacyPasswords();
  EXPECT_STREQ(gEmail.Password[1], kPasswordSetMarker);
  EXPECT_TRUE(CheckPbemPassword(1, "OLDPW"));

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

}  // namespace
