/*
 * Exercises the save container from its byte packing up to whole files of each save kind. The
 * fixture points the game root at a temporary folder, resets the game's globals and installs
 * counting callbacks, so a test can see both the data and the fix-up calls a load makes. The usual
 * path is to fill the globals with one battle, save, fill them with another, load, and compare
 * snapshots of the blocks taken before and after. Tests of damaged files take the stored blocks
 * apart, rebuild a container from them and expect the load to fail with the snapshot unchanged.
 * The packer is also held against a plain reference packer and must unpack to its input.
 */
#include "game/data/save_container.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <set>

#include "game/data/data_services.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "game/data/turn_recorder.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "tests/game/save_test_support.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using save_test::FileBlock;
using save_test::Snapshot;
using Bytes = std::vector<std::uint8_t>;

// Calls received by the callbacks below. They are globals because the callbacks are free functions
// without access to the fixture; SetUp puts them back to zero before each fixture test.
int g_rebuilds = 0;
int g_repairs = 0;
int g_uniforms = 0;
int g_opfire_resets = 0;

void CountRebuild() {
  ++g_rebuilds;
}
void CountRepair() {
  ++g_repairs;
}
void CountUniforms() {
  ++g_uniforms;
}
void CountOpFireReset() {
  ++g_opfire_resets;
}

// The game state lives in globals, so the fixture has to reset it around each test, or one test's
// passwords, recorder streams or callbacks would leak into the next. Message boxes go to sink_,
// where a test can count and read them.
class SaveContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // From here on save names resolve inside the temporary folder, so saves land there and a slot
    // that a test has not written is a missing file.
    files::SetGameRoot(dir_.path());
    ResetGameGlobals();
    ClearPbemPasswords();
    std::memset(&gPbemBlock, 0, sizeof gPbemBlock);
    gPbemState = {};
    // Password hashing is set to its lowest cost to keep the password tests quick.
    gPasswordHashCost = PasswordHashCost::kMinimum;
    gRecorderAvailable = 0;
    g_rebuilds = g_repairs = g_uniforms = g_opfire_resets = 0;
    // Emptied first, so that services other than the four set below do not survive from an earlier
    // test.
    gDataServices = {};
    gDataServices.RebuildUnitCaches = CountRebuild;
    gDataServices.RepairFormationsAndLeaders = CountRepair;
    gDataServices.AssignSideUniformSets = CountUniforms;
    gDataServices.ResetAllOpFireFilters = CountOpFireReset;
  }
  void TearDown() override {
    // The channels go before the pool, because their buffers are taken from it. The loop covers
    // channels that never had a stream too, so a test may stop at any point without freeing its
    // own.
    for (int channel = 0; channel < kRecChannelCount; ++channel) FreeRecorderChannel(channel);
    FreeMemoryPool();
    gRecorderAvailable = 0;
    gDataServices = {};
    ClearPbemPasswords();
    // dir_ is destroyed after TearDown has run, so the global root must stop pointing at it here.
    files::SetGameRoot(std::filesystem::temp_directory_path());
  }

  // Recorder on, with a stream in channels 0 and 1.
  void StartRecorder() {
    // An ASSERT in a helper leaves only the helper, not the test that called it, so a failure here
    // is reported while the test runs on without a recorder.
    ASSERT_TRUE(InitMemoryPool(20000000));
    gRecorderAvailable = 1;
    std::memset(gRecChannel, 0, sizeof gRecChannel);
    for (int channel = 0; channel < 2; ++channel) {
      // Only channel 0 gets true as the last argument; the round trip later expects its Recording
      // field to be 1 after a load.
      ASSERT_TRUE(CreateRecorderChannel(kRecChannelSize, channel, channel == 0));
      std::uint8_t* buffer = GetRecorderChannelBuffer(channel);
      // Channel 0 holds 5000 bytes and channel 1 holds 6000, so swapped streams would show by
      // their length as well as by their content.
      const std::int32_t length = 5000 + 1000 * channel;
      for (std::int32_t i = 0; i < length; ++i) {
        // The value changes once in seven bytes, which gives the packer runs to work on, and the
        // factor differs by channel. Byte 7 of channel 0 is (7 / 7) * 3 = 3, a value the
        // refused-buffers test looks up.
        buffer[i] = static_cast<std::uint8_t>((i / 7) * (channel + 3));
      }
      SetRecorderChannelPositions(channel, length, 10);
    }
  }

  Bytes FileBytes(std::int16_t kind, std::int16_t slot, std::int16_t second = 0) {
    std::string name;
    // EXPECT and not ASSERT, since ASSERT needs a function that returns void. The parameter second
    // matters for the campaign kinds, whose file names carry two numbers.
    EXPECT_TRUE(MakeSaveFileName(name, kind, slot, second));
    return test_support::ReadBytes(files::Resolve(name));
  }
  void PutFile(std::int16_t kind, std::int16_t slot, const Bytes& bytes) {
    std::string name;
    ASSERT_TRUE(MakeSaveFileName(name, kind, slot, 0));
    const auto path = files::Resolve(name);
    // No save need have run before, so the kind's folder may not exist yet.
    std::filesystem::create_directories(path.parent_path());
    test_support::WriteBytes(path, bytes);
  }

  test_support::TempDir dir_;
  // The order of these two members matters: scoped_ is given the address of sink_, so sink_ must
  // be built before it and destroyed after it.
  msgbox::RecordingSink sink_;
  msgbox::ScopedSink scoped_{&sink_};
};

// An id of 0 marks an unused entry of the list and is left out, so the size of the result is the
// number of distinct blocks named.
std::set<std::int32_t> ListIds(const BlockList& list) {
  std::set<std::int32_t> ids;
  for (std::int32_t id : list) {
    if (id != 0) ids.insert(id);
  }
  return ids;
}

// Blocks that changed between `before` and `after`, leaving out the ones named.
std::set<std::int32_t> Changed(const Snapshot& before, const Snapshot& after,
                               std::set<std::int32_t> ignore = {}) {
  // The result is a sorted set, so a test can compare it with the exact set of blocks it expects
  // to differ; a difference too few fails as surely as one too many.
  std::set<std::int32_t> changed;
  for (std::int32_t id : save_test::DifferingBlocks(before, after)) {
    if (ignore.count(id) == 0) changed.insert(id);
  }
  return changed;
}

// The blocks of a file in their stored form (a packed block packed again), so that a test can
// rebuild the file with some of them changed or left out.
std::vector<FileBlock> StoredBlocks(const Bytes& file) {
  std::vector<FileBlock> blocks;
  EXPECT_TRUE(save_test::ReadContainer(file, blocks));
  for (FileBlock& block : blocks) {
    // ReadContainer hands back the expanded bytes but keeps the packed flag. The data has to be
    // packed again to match that flag, or a rebuilt file would hold plain bytes marked as packed.
    if (block.packed) {
      Bytes packed;
      PackBlock(block.data.data(), static_cast<std::int32_t>(block.data.size()), packed);
      block.data = packed;
    }
  }
  return blocks;
}

// Indices into gPref that a saved game between two human players takes from its file. The first
// round trip below checks each preference against this table, and those not listed must keep their
// current value.
constexpr int kRealismEntries[] = {9,  10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24, 25,
                                   26, 27, 28, 29, 30, 31, 32, 33, 35, 38, 39, 41, 80, 81};

// --- Packing -------------------------------------------------------------------------------

struct PackCase {
  const char* name;
  Bytes input;
  Bytes packed;  // empty: stored raw
};

// The value comes first and the count second, so Repeat(4, 20) is twenty bytes of 4. The
// parentheses in the return matter: braces would make a vector of two elements.
Bytes Repeat(std::uint8_t b, int n) {
  return Bytes(static_cast<std::size_t>(n), b);
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// A token of 1 to 127 is followed by that many literal bytes; a token of 128 + n is followed by
// one byte that stands for n copies. In the first case 7 9 9 5 and twenty 4s, 24 bytes, become the
// literal 4 7 9 9 5 and the run 148 4, 7 bytes in all.
TEST(PackBlockTest, TokensFollowTheRunLengthRules) {
  Bytes alternating;
  // The 130 bytes go 0, 1, 0, 1 and end in 1, so the fifty zeros appended in the literal case
  // start a run of exactly 50. The literal splits into 127 bytes and the remaining three: 1, 0, 1.
  for (int i = 0; i < 130; ++i) alternating.push_back(static_cast<std::uint8_t>(i & 1));
  const std::vector<PackCase> cases = {
      {"two equal bytes travel inside a literal",
       Cat({{7, 9, 9, 5}, Repeat(4, 20)}),
       {4, 7, 9, 9, 5, 128 + 20, 4}},
      {"three equal bytes make a run",
       Cat({{7}, Repeat(9, 3), {5}, Repeat(4, 20)}),
       {1, 7, 128 + 3, 9, 1, 5, 128 + 20, 4}},
      {"127 equal bytes are one token 255", Repeat(6, 127), {255, 6}},
      {"128 equal bytes are a run of 127 and a literal of 1", Repeat(6, 128), {255, 6, 1, 6}},
      {"a literal stops at 127 bytes", Cat({alternating, Repeat(0, 50)}),
       Cat({{127},
            Bytes(alternating.begin(), alternating.begin() + 127),
            {3, 1, 0, 1},
            {128 + 50, 0}})},
      {"a block that does not shrink is stored raw", {1, 2, 3, 4, 5, 6}, {}},
      {"two equal bytes alone are stored raw", {1, 1}, {}},
      {"three equal bytes alone shrink to a run", {1, 1, 1}, {128 + 3, 1}},
  };
  for (const PackCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes out;
    const bool packed = PackBlock(c.input.data(), static_cast<std::int32_t>(c.input.size()), out);
    // PackBlock returns false when the block does not shrink, and then leaves its output empty;
    // the empty packed field of a case stands for both.
    EXPECT_EQ(packed, !c.packed.empty());
    EXPECT_EQ(out, c.packed);
    if (packed) {
      // The destination is ten bytes too long on purpose: the unpacker has to stop when its input
      // ends and report the bytes it wrote, not fill whatever room it is given.
      Bytes back(c.input.size() + 10, 0xEE);
      std::int32_t used = 0;
      EXPECT_EQ(UnpackBlock(out.data(), static_cast<std::int32_t>(out.size()), back.data(),
                            static_cast<std::int32_t>(back.size()), &used),
                static_cast<std::int32_t>(c.input.size()));
      EXPECT_EQ(used, static_cast<std::int32_t>(out.size()));
      // Drops the ten spare bytes, so that what is left can be compared with the input as a whole.
      back.resize(c.input.size());
      EXPECT_EQ(back, c.input);
    }
  }
}

TEST(PackBlockTest, RandomRunsComeBackExactly) {
  // A fixed seed makes the rounds the same on each run, so a failure can be repeated.
  std::uint32_t state = 99;
  for (int round = 0; round < 50; ++round) {
    Bytes input;
    while (input.size() < 3000) {
      state = state * 1103515245u + 12345u;
      // A stretch is 1 to 300 bytes long, so some of them exceed the 127 bytes one token can
      // cover.
      const int length = 1 + static_cast<int>((state >> 16) % 300);
      const auto value = static_cast<std::uint8_t>(state >> 8);
      // The top two bits are non-zero in three of their four values, so about three stretches in
      // four are runs.
      const bool run = (state >> 30) != 0;
      for (int i = 0; i < length; ++i) {
        // Adding 31 for each step makes neighbouring bytes differ, so a stretch that is not a run
        // has to travel as literals.
        input.push_back(run ? value : static_cast<std::uint8_t>(value + i * 31));
      }
    }
    Bytes out;
    // An input that does not shrink has no packed form to unpack, so the round is passed over.
    if (!PackBlock(input.data(), static_cast<std::int32_t>(input.size()), out)) continue;
    // The buffer has exactly the input's size here, with no spare room, unlike in the table test
    // above.
    Bytes back(input.size());
    ASSERT_EQ(UnpackBlock(out.data(), static_cast<std::int32_t>(out.size()), back.data(),
                          static_cast<std::int32_t>(back.size())),
              static_cast<std::int32_t>(input.size()));
    ASSERT_EQ(back, input);
  }
}

// The packer written plainly, a byte at a time, as the token rules read.
bool ReferencePack(const Bytes& data, Bytes& out) {
  // Each turn of the outer loop writes one token for the bytes from p on: a run if at least three
  // equal bytes start at p, otherwise a literal up to the next such run, the 127-byte limit or the
  // end of the data.
  out.clear();
  const std::size_t n = data.size();
  std::size_t p = 0;
  while (p < n) {
    // No byte equals -1, so the first byte looked at always starts a new run.
    int run_byte = -1;
    std::size_t run_length = 0, run_start = p, q = p;
    while (q < n && q - p < 127) {
      if (run_byte == data[q]) {
        ++run_length;
      } else {
        // Reached when a different byte ends a run that began at p. A run that began later has
        // already left the loop below at its third byte.
        if (run_length >= 3) break;
        run_byte = data[q];
        run_length = 1;
        run_start = q;
      }
      ++q;
      // Three equal bytes after the start end the literal before them. With 7 9 9 9 5 the scan
      // stops at the third 9 with run_start at 1, so the 7 goes out as a literal of one and the
      // next turn starts on the 9s.
      if (run_length == 3 && run_start > p) break;
    }
    if (run_length >= 3 && run_start == p) {
      out.push_back(static_cast<std::uint8_t>(128 + run_length));
      out.push_back(data[p]);
      p += run_length;
    } else {
      // With fewer than three equal bytes at the end of the scan, the literal takes all that was
      // scanned, even one or two equal bytes whose run goes on past the 127-byte limit. Otherwise
      // it stops just before the run, which the next turn writes.
      const std::size_t covered = run_length < 3 ? q - p : run_start - p;
      out.push_back(static_cast<std::uint8_t>(covered));
      out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(p),
                 data.begin() + static_cast<std::ptrdiff_t>(p + covered));
      p += covered;
    }
  }
  // The result counts only if it is strictly smaller. Two equal bytes would become 2 1 1, three
  // bytes for two, so they stay raw; three equal bytes become 131 1 and are kept.
  if (out.size() < n) return true;
  out.clear();
  return false;
}

TEST(PackBlockTest, PacksExactlyAsTheByteByByteRulesDo) {
  // Short and long stretches of equal, alternating and mixed bytes, so that runs of 1 to 3 and
  // over 127 meet the 127-byte token limit and the end of the block in every way.
  std::uint32_t state = 7;
  // The low eight bits are dropped, because the low bits of a generator of this form repeat after
  // short periods and the callers take small remainders of the result.
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  for (int round = 0; round < 400; ++round) {
    Bytes input;
    // Blocks of 1 to 700 bytes, so the end of the data also falls inside short tokens and right
    // after a run.
    const std::size_t size = 1 + next() % 700;
    while (input.size() < size) {
      const std::uint32_t r = next();
      // One draw in four gives a long stretch of 1 to 297 bytes, the others one of 1 to 5 bytes,
      // around the length of three where a run begins to pay.
      const std::size_t length = 1 + (r % 4 == 0 ? r % 300 : r % 5);
      const auto value = static_cast<std::uint8_t>(r >> 12);
      for (std::size_t i = 0; i < length && input.size() < size; ++i) {
        // The mixed stretches add only 0, 1 or 2 to the value, so equal neighbours turn up by
        // chance and make short runs inside literals.
        input.push_back(r % 3 == 0 ? value : static_cast<std::uint8_t>(value + (next() % 3)));
      }
    }
    Bytes fast, slow;
    const bool packed = PackBlock(input.data(), static_cast<std::int32_t>(input.size()), fast);
    // The answer has to agree as well as the bytes: both packers must refuse the same blocks, and
    // a refused block must leave both outputs empty.
    ASSERT_EQ(packed, ReferencePack(input, slow)) << "round " << round;
    ASSERT_EQ(fast, slow) << "round " << round;
  }
}

TEST(PackBlockTest, UnpackNeverWritesPastEitherEnd) {
  // The filler 0xEE shows which bytes were written. The first call offers only 5 of the 8 bytes,
  // so the last three have to keep it.
  Bytes dest(8, 0xEE);
  // A run longer than the destination is cut at its end.
  const Bytes run = {128 + 100, 3};
  // The token asks for 100 copies and the destination takes 5: the return value is the number of
  // bytes written, not the number the token claimed.
  EXPECT_EQ(UnpackBlock(run.data(), 2, dest.data(), 5), 5);
  EXPECT_EQ(dest, (Bytes{3, 3, 3, 3, 3, 0xEE, 0xEE, 0xEE}));
  // A literal that claims more bytes than the input holds copies only what is there.
  const Bytes literal = {100, 1, 2};
  std::int32_t used = 0;
  EXPECT_EQ(UnpackBlock(literal.data(), 3, dest.data(), 8, &used), 2);
  // All three input bytes count as used, the token and the two literal bytes that were there.
  EXPECT_EQ(used, 3);
  // A run whose byte is missing writes nothing.
  const Bytes cut = {128 + 5};
  EXPECT_EQ(UnpackBlock(cut.data(), 1, dest.data(), 8), 0);
}

// --- Table, lists and names ----------------------------------------------------------------

TEST(SaveTableTest, RowsListsAndNames) {
  // A raw block has to match the size of its row exactly to load, so a change to one of these
  // sizes would make files already written unreadable.
  EXPECT_EQ(GetSaveBlockRowSize(FindSaveBlockRow(1)), 261000);
  EXPECT_EQ(GetSaveBlockRowSize(FindSaveBlockRow(24)), 8000);  // experience tables
  EXPECT_EQ(GetSaveBlockRowSize(FindSaveBlockRow(25)), 2000);
  EXPECT_EQ(GetSaveBlockRowSize(FindSaveBlockRow(37)), 594);
  EXPECT_EQ(GetSaveBlockRowSize(FindSaveBlockRow(55)), 552);
  EXPECT_EQ(GetSaveBlockRowSize(FindSaveBlockRow(59)), 986002);
  // An id without a row gives -1. Id 44 lies between ids that do have one, so a row cannot be
  // found by counting ids; 0 and negative ids have none either.
  EXPECT_EQ(FindSaveBlockRow(44), -1);
  EXPECT_EQ(FindSaveBlockRow(0), -1);
  EXPECT_EQ(FindSaveBlockRow(-3), -1);
  EXPECT_STREQ(gSaveBlockTable[FindSaveBlockRow(55)].name, "PBEM BLOCK\n");

  // The list for loading a map names one block more than the list for saving it, and the next two
  // lines show 17 in the first and not in the second. A map load therefore asks for a block its
  // file does not hold, and has to cope with that.
  EXPECT_EQ(ListIds(gMapLoadBlockList).size(), ListIds(gMapSaveBlockList).size() + 1);
  EXPECT_TRUE(IsBlockInList(17, gMapLoadBlockList));
  EXPECT_FALSE(IsBlockInList(17, gMapSaveBlockList));
  // 0 marks an unused entry, so it must not pass for a member of a list.
  EXPECT_FALSE(IsBlockInList(0, gDefaultBlockList));
  EXPECT_TRUE(IsBlockInList(50, gPbemBlockList));
  EXPECT_TRUE(IsBlockInList(58, gPbemBlockList));
  EXPECT_FALSE(IsBlockInList(48, gDefaultBlockList));

  BlockList list{};
  EXPECT_TRUE(AddBlockToList(7, list));
  EXPECT_TRUE(AddBlockToList(7, list));  // already there: unchanged
  // The first call filled entry 0; entry 1 is still unused, so the second call took no place for
  // the same id.
  EXPECT_EQ(list[1], 0);
  // These 60 ids and the 7 make 61 entries, after which the next new id is refused.
  for (int id = 100; id < 160; ++id) EXPECT_TRUE(AddBlockToList(id, list));
  EXPECT_FALSE(AddBlockToList(500, list));  // full

  // Names pad the slot with zeros to three digits, but to two for maps. Kinds 4 and 5 build names
  // of the same form, so the same pair of numbers leads both to the same file; a case further down
  // saves as one campaign kind and loads as the other.
  const struct {
    std::int16_t kind, slot, second;
    const char* name;
  } names[] = {
      {1, 7, 0, "saved games/VtSv007.dat"},   {2, 12, 0, "scenarios/vtscn012.dat"},
      {3, 5, 0, "maps/vtmap05.dat"},          {4, 3, 14, "campaigns/C003s014.dat"},
      {5, 3, 2, "campaigns/C003s002.dat"},    {6, 249, 0, "PBEM Games/VtEml249.dat"},
      {7, 1, 0, "Tournaments/VtTScn001.dat"},
  };
  for (const auto& n : names) {
    std::string path;
    EXPECT_TRUE(MakeSaveFileName(path, n.kind, n.slot, n.second));
    EXPECT_EQ(path, n.name);
  }
  std::string path;
  // Kinds run from 1 to 7; the values on either side get no name.
  EXPECT_FALSE(MakeSaveFileName(path, 8, 1, 0));
  EXPECT_FALSE(MakeSaveFileName(path, 0, 1, 0));
  // These calls run outside the fixture, so no temporary game root is set up for them. A bad kind
  // or a negative slot has to be refused.
  EXPECT_FALSE(SaveGameFile(8, 1, 0, nullptr));
  EXPECT_FALSE(SaveGameFile(1, -1, 0, nullptr));
  EXPECT_FALSE(LoadGameFile(9, 1, 0, nullptr));
}

// --- Round trips per kind ------------------------------------------------------------------

TEST_F(SaveContainerTest, SavedGameWithRecorderComesBackByteForByte) {
  save_test::FillBattle(1);
  StartRecorder();
  ASSERT_TRUE(SaveGameFile(kSaveGame, 4, 0, &gRecorderBlockList));
  const Snapshot saved = save_test::TakeSnapshot();
  // Copied now, because freeing the channels and loading the file both change the table.
  const RecChannelRec channel0 = gRecChannel[0];
  // The stream has to be copied out before its channel is freed two steps further on, since the
  // buffer goes with the channel.
  Bytes stream1(GetRecorderChannelBuffer(1), GetRecorderChannelBuffer(1) + gRecChannel[1].WritePos);
  for (int channel = 0; channel < 2; ++channel) FreeRecorderChannel(channel);

  // A second battle overwrites the globals, so a block the load failed to restore would differ
  // from the saved snapshot.
  save_test::FillBattle(2);
  // These are the second battle's preferences, standing for the player's own settings at the
  // moment of the load.
  std::int16_t current_pref[kPrefCount];
  std::memcpy(current_pref, gPref, sizeof current_pref);
  ASSERT_TRUE(LoadGameFile(kSaveGame, 4, 0, &gRecorderBlockList));

  const Snapshot loaded = save_test::TakeSnapshot();
  // Every listed block comes from the file (the PBEM blocks 55 and 58 are not in this list).
  EXPECT_EQ(Changed(saved, loaded, {kBlockPref, kBlockRecChannels}),
            (std::set<std::int32_t>{kBlockPbem, kBlockPbemMode}));
  // Two human players: the file's realism rules, the player's own other settings.
  std::set<int> realism(std::begin(kRealismEntries), std::end(kRealismEntries));
  std::int16_t file_pref[kPrefCount];
  std::memcpy(file_pref, saved.at(kBlockPref).data(), sizeof file_pref);
  for (int entry = 0; entry < kPrefCount; ++entry) {
    // An entry of the realism table must equal the file's value, any other the value from just
    // before the load.
    EXPECT_EQ(gPref[entry], realism.count(entry) ? file_pref[entry] : current_pref[entry])
        << "entry " << entry;
  }
  // The streams are back in fresh buffers; the file's buffer handles meant nothing.
  EXPECT_EQ(gRecChannel[0].WritePos, channel0.WritePos);
  EXPECT_EQ(gRecChannel[0].ReadPos, channel0.ReadPos);
  EXPECT_EQ(gRecChannel[0].Recording, 1);
  EXPECT_EQ(gRecChannel[0].Capacity, kRecChannelSize);
  ASSERT_NE(GetRecorderChannelBuffer(1), nullptr);
  EXPECT_EQ(Bytes(GetRecorderChannelBuffer(1), GetRecorderChannelBuffer(1) + stream1.size()),
            stream1);
  // Channel 2 never had a stream, so the load must not make it exist.
  EXPECT_EQ(gRecChannel[2].Exists, 0);
  EXPECT_EQ(g_rebuilds, 1);
  EXPECT_EQ(g_opfire_resets, 1);
}

TEST_F(SaveContainerTest, SavedGameWithAComputerSideKeepsEveryCurrentPreference) {
  save_test::FillBattle(1);
  // One computer player is enough to change the rule: the realism entries then stay as they are in
  // memory, where the test above takes them from the file.
  gEmail.Player2Computer = 1;
  ASSERT_TRUE(SaveGameFile(kSaveGame, 0, 0, nullptr));
  save_test::FillBattle(2);
  const Snapshot before = save_test::TakeSnapshot();
  ASSERT_TRUE(LoadGameFile(kSaveGame, 0, 0, nullptr));
  EXPECT_EQ(save_test::TakeSnapshot().at(kBlockPref), before.at(kBlockPref));
}

// A null list stands for gDefaultBlockList. load_kind is separate from kind because a campaign
// battle's file can also be read as a campaign map, with that kind's own list and fix-ups.
struct KindCase {
  const char* name;
  std::int16_t kind;
  const BlockList* save_list;
  const BlockList* load_list;
  std::int16_t load_kind;
};

TEST_F(SaveContainerTest, EachKindRestoresItsBlocksWithItsFixUps) {
  const KindCase cases[] = {
      {"scenario", kSaveScenario, nullptr, nullptr, kSaveScenario},
      {"map", kSaveMap, &gMapSaveBlockList, &gMapLoadBlockList, kSaveMap},
      {"campaign battle", kSaveCampaignBattle, nullptr, nullptr, kSaveCampaignBattle},
      {"campaign map", kSaveCampaignBattle, nullptr, &gCampaignMapBlockList, kSaveCampaignMap},
      {"tournament", kSaveTournament, nullptr, nullptr, kSaveTournament},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so globals and counters are reset here for each of them; the
    // counts expected below are per case.
    ResetGameGlobals();
    g_rebuilds = g_repairs = g_uniforms = 0;
    save_test::FillBattle(10);
    // Set after FillBattle, which would overwrite it. Units 0, 3, 6 and so on are in play in the
    // file; before the load it is units 0, 2, 4 and so on, so a unit table from the wrong side
    // shows up.
    for (int u = 0; u < kMaxUnits; ++u) gUnit[u].InPlay = static_cast<std::uint8_t>(u % 3 == 0);
    // The second number, 9, is part of the file name for the campaign battle; the other kinds'
    // names leave it out.
    ASSERT_TRUE(SaveGameFile(c.kind, 3, 9, c.save_list));
    const Snapshot saved = save_test::TakeSnapshot();

    save_test::FillBattle(20);
    for (int u = 0; u < kMaxUnits; ++u) gUnit[u].InPlay = static_cast<std::uint8_t>(u % 2 == 0);
    const Snapshot before = save_test::TakeSnapshot();
    ASSERT_TRUE(LoadGameFile(c.load_kind, 3, 9, c.load_list));
    const Snapshot after = save_test::TakeSnapshot();

    // Blocks both written and read come back from the file; every other stays as it was.
    const std::set<std::int32_t> written = ListIds(c.save_list ? *c.save_list : gDefaultBlockList);
    const std::set<std::int32_t> read = ListIds(c.load_list ? *c.load_list : gDefaultBlockList);
    std::set<std::int32_t> fixed_up = {kBlockPref};
    if (c.load_kind == kSaveScenario || c.load_kind == kSaveCampaignBattle)
      fixed_up.insert(19);                             // gFormCon
    if (c.kind == kSaveScenario) fixed_up.insert(37);  // gScenario
    if (c.kind == kSaveMap) fixed_up.insert(17);       // gLoc
    if (c.kind == kSaveTournament) {
      fixed_up.insert(kBlockPbem);  // cleared before the file's blocks go in
      // The default list does not write this block, so a tournament load has to leave it zeroed
      // instead of keeping the one from memory.
      EXPECT_EQ(after.at(kBlockPbem), Bytes(sizeof(PbemBlockRec), 0));
    }
    if (c.kind == kSaveMap) {
      // With the recorder off the file's channel table stays whole but for its buffer handles.
      fixed_up.insert(kBlockRecChannels);
      RecChannelRec expected[kRecChannelCount];
      std::memcpy(expected, saved.at(kBlockRecChannels).data(), sizeof expected);
      // The handles name buffers of the game that saved the file and mean nothing in this one, so
      // the load has to zero them.
      for (RecChannelRec& rec : expected) rec.Buffer = 0;
      const auto* p = reinterpret_cast<const std::uint8_t*>(expected);
      EXPECT_EQ(after.at(kBlockRecChannels), Bytes(p, p + sizeof expected));
    }
    for (const auto& [id, bytes] : after) {
      if (fixed_up.count(id)) continue;
      const bool restored = written.count(id) && read.count(id);
      // The block either equals the saved one or is exactly what it was before the load; there is
      // no third outcome for blocks without a fix-up.
      EXPECT_EQ(bytes, restored ? saved.at(id) : before.at(id)) << "block " << id;
    }
    // Preferences: a tournament takes the file's, every other kind keeps the current ones.
    EXPECT_EQ(after.at(kBlockPref),
              c.kind == kSaveTournament ? saved.at(kBlockPref) : before.at(kBlockPref));
    if (c.kind == kSaveScenario) {
      EXPECT_EQ(gScenario.CurrentTurn, 0);
      EXPECT_EQ(gScenario.GameMode, 0);
      // The saved record with just the two fields zeroed is compared as a whole, so a load that
      // touched any other field of the scenario would fail.
      ScenarioRec expected;
      std::memcpy(&expected, saved.at(37).data(), sizeof expected);
      expected.CurrentTurn = 0;
      expected.GameMode = 0;
      EXPECT_EQ(std::memcmp(&expected, &gScenario, sizeof expected), 0);
      EXPECT_EQ(g_repairs, 1);
    }
    if (c.load_kind == kSaveScenario || c.load_kind == kSaveCampaignBattle) {
      // The formation block is zeroed after these loads, whatever the file held in it.
      EXPECT_EQ(after.at(19), Bytes(400, 0));
      EXPECT_EQ(g_rebuilds, 1);
    }
    // Exactly one call for a campaign battle, and none for the other kinds, the same file read as
    // a campaign map included.
    EXPECT_EQ(g_uniforms, c.load_kind == kSaveCampaignBattle ? 1 : 0);
    if (c.kind == kSaveMap) {
      // The map files carry no map objects: unit slots not in play leave the map.
      const Bytes& old_loc = before.at(17);
      for (int u = 0; u < kMaxUnits; ++u) {
        LocRec loc;
        std::memcpy(&loc, &gLoc[u], sizeof loc);
        if (gUnit[u].InPlay == 0) {
          EXPECT_EQ(loc.X, -1);
          EXPECT_EQ(loc.Y, -1);
        } else {
          EXPECT_EQ(std::memcmp(&loc, old_loc.data() + u * sizeof(LocRec), sizeof loc), 0);
        }
      }
      // The clean-up walks unit slots, so the entries from 1000 to the end of the table must come
      // through untouched.
      EXPECT_EQ(std::memcmp(&gLoc[1000], old_loc.data() + 1000 * sizeof(LocRec),
                            sizeof(LocRec) * (kMaxLocs - 1000)),
                0);
    }
  }
}

TEST_F(SaveContainerTest, PbemGameIsScrambledOnDiskAndComesBack) {
  save_test::FillBattle(5);
  StartRecorder();
  gPBEMMode = 333;
  ASSERT_TRUE(SetPbemPassword(0, "Alpha"));
  ASSERT_TRUE(SetPbemPassword(1, "Bravo"));
  ASSERT_TRUE(SaveGameFile(kSavePbemGame, 12, 0, &gPbemBlockList));
  // The save itself sets this flag in the global record. The snapshot is taken after it for that
  // reason, so that it matches what the file holds.
  EXPECT_EQ(gScenario.SavedAsPbem, 1);
  const Snapshot saved = save_test::TakeSnapshot();
  const Bytes on_disk = FileBytes(kSavePbemGame, 12);
  EXPECT_TRUE(IsSaveFileScrambled(on_disk));
  // A scrambled file shows no header that can be recognised, so the answer is -1 until it has been
  // unscrambled.
  EXPECT_EQ(GetSaveHeaderLength(on_disk), -1);

  for (int channel = 0; channel < 2; ++channel) FreeRecorderChannel(channel);
  save_test::FillBattle(6);
  ASSERT_TRUE(LoadGameFile(kSavePbemGame, 12, 0, &gPbemBlockList));
  // The two ignored blocks have rules of their own: preferences stay partly the player's, and the
  // channel table holds new buffer handles. Nothing else may differ, the PBEM blocks included.
  EXPECT_EQ(Changed(saved, save_test::TakeSnapshot(), {kBlockPref, kBlockRecChannels}),
            std::set<std::int32_t>{});
  // The passwords were set as Alpha and Bravo, so a check ignores upper and lower case, and each
  // player index answers to its own password alone.
  EXPECT_TRUE(CheckPbemPassword(0, "ALPHA"));
  EXPECT_TRUE(CheckPbemPassword(1, "bravo"));
  EXPECT_FALSE(CheckPbemPassword(1, "alpha"));
  // The counters came back from the PBEM block; the file on disk is as it was.
  EXPECT_EQ(gPbemState.Quits[0], gPbemBlock.Quits[0]);
  // The load unscrambles what it read, not the file, which has to stay as the save left it.
  EXPECT_EQ(FileBytes(kSavePbemGame, 12), on_disk);
}

TEST_F(SaveContainerTest, PasswordBlockGoesOnlyIntoFilesWithAPassword) {
  // Lists the block ids of a file straight from its bytes, so it works only on files that are
  // stored plain. That it works for the PBEM game in slot 1 shows that one without a password is
  // not scrambled.
  auto ids_in = [&](std::int16_t kind, std::int16_t slot) {
    std::vector<FileBlock> blocks;
    EXPECT_TRUE(save_test::ReadContainer(FileBytes(kind, slot), blocks));
    std::set<std::int32_t> ids;
    for (const FileBlock& block : blocks) ids.insert(block.id);
    return ids;
  };
  save_test::FillBattle(5);
  ASSERT_TRUE(SaveGameFile(kSaveGame, 1, 0, nullptr));
  ASSERT_TRUE(SaveGameFile(kSaveScenario, 1, 0, nullptr));
  ASSERT_TRUE(SaveGameFile(kSavePbemGame, 1, 0, &gPbemBlockList));
  for (std::int16_t kind : {kSaveGame, kSaveScenario, kSavePbemGame}) {
    SCOPED_TRACE(kind);
    const std::set<std::int32_t> ids = ids_in(kind, 1);
    EXPECT_EQ(ids.count(kBlockPasswordHash), 0u);
    // Every block it does hold has a row of the container's own table (ids 1..62).
    EXPECT_LE(*ids.rbegin(), 62);
  }
  // Index 1 is the second player. A password there does not stop a tournament save, which is
  // refused only when the first player has one.
  ASSERT_TRUE(SetPbemPassword(1, "Bravo"));
  ASSERT_TRUE(SaveGameFile(kSavePbemGame, 2, 0, &gPbemBlockList));
  ASSERT_TRUE(SaveGameFile(kSaveTournament, 2, 0, nullptr));  // player 1 has no password
  // Scrambled on disk: make them plain to look inside.
  for (std::int16_t kind : {kSavePbemGame, kSaveTournament}) {
    SCOPED_TRACE(kind);
    Bytes plain = FileBytes(kind, 2);
    // Running ScrambleBytes over bytes that are already scrambled makes them plain again.
    if (IsSaveFileScrambled(plain)) ScrambleBytes(plain, 2);
    std::vector<FileBlock> blocks;
    ASSERT_TRUE(save_test::ReadContainer(plain, blocks));
    bool has_hash = false;
    for (const FileBlock& block : blocks) has_hash = has_hash || block.id == kBlockPasswordHash;
    EXPECT_TRUE(has_hash);
  }
  // A file without the block clears the hashes it loads over; one with it brings them back.
  ClearPbemPasswords();
  ASSERT_TRUE(LoadGameFile(kSavePbemGame, 2, 0, &gPbemBlockList));
  EXPECT_TRUE(CheckPbemPassword(1, "bravo"));
  // Slot 1 was written before any password was set and has no hash block. The hashes loaded from
  // slot 2 a moment ago must not carry over into it.
  ASSERT_TRUE(LoadGameFile(kSavePbemGame, 1, 0, &gPbemBlockList));
  EXPECT_FALSE(IsAnyPbemPasswordSet());
  EXPECT_EQ(gPbemPasswordHash.Hash[1][0], 0);
}

TEST_F(SaveContainerTest, PbemAndTournamentLoadsStartFromAClearPbemBlock) {
  save_test::FillBattle(7);
  ASSERT_TRUE(SaveGameFile(kSaveTournament, 3, 0, nullptr));  // the default list has no block 55
  ASSERT_TRUE(SaveGameFile(kSaveGame, 3, 0, nullptr));
  // Saved with one list and loaded below with another: the load asks for block 55, the file does
  // not have it, and the block still has to end up zero.
  ASSERT_TRUE(SaveGameFile(kSavePbemGame, 3, 0, &gRecorderBlockList));  // no block 55 either
  const PbemBlockRec zero{};
  const struct {
    std::int16_t kind;
    bool clears;
  } cases[] = {{kSaveTournament, true}, {kSavePbemGame, true}, {kSaveGame, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // A pattern other than zero, so that a block that was cleared can be told from one that was
    // left alone.
    std::memset(&gPbemBlock, 0x5A, sizeof gPbemBlock);  // the slot of an earlier PBEM game
    const PbemBlockRec earlier = gPbemBlock;
    ASSERT_TRUE(LoadGameFile(c.kind, 3, 0, c.kind == kSavePbemGame ? &gPbemBlockList : nullptr));
    EXPECT_EQ(std::memcmp(&gPbemBlock, c.clears ? &zero : &earlier, sizeof gPbemBlock), 0);
  }
  // A load that fails leaves it alone.
  std::memset(&gPbemBlock, 0x5A, sizeof gPbemBlock);
  // Slot 44 was never written. The block may be cleared only once the file is known to load, or a
  // failed load would wipe the PBEM game in progress.
  EXPECT_FALSE(LoadGameFile(kSaveTournament, 44, 0, nullptr));
  EXPECT_EQ(gPbemBlock.Slot, 0x5A5A5A5A);
}

TEST_F(SaveContainerTest, TournamentIsScrambledAfterEverySaveAndStaysScrambled) {
  // No password is set here, and the tournament file is scrambled all the same, while a PBEM game
  // without a password is stored plain.
  save_test::FillBattle(7);
  ASSERT_TRUE(SaveGameFile(kSaveTournament, 2, 0, nullptr));
  const Bytes on_disk = FileBytes(kSaveTournament, 2);
  EXPECT_TRUE(IsSaveFileScrambled(on_disk));
  ASSERT_TRUE(LoadGameFile(kSaveTournament, 2, 0, nullptr));
  EXPECT_EQ(FileBytes(kSaveTournament, 2), on_disk);
}

TEST_F(SaveContainerTest, SaveRefusalsUnderPbemRules) {
  save_test::FillBattle(3);
  ASSERT_TRUE(SetPbemPassword(1, "pw"));
  // With any password set, a saved game or a scenario is refused with the e-mail slots text. A
  // tournament has its own rule and its own text, and goes through until the first player has a
  // password.
  EXPECT_FALSE(SaveGameFile(kSaveGame, 1, 0, nullptr));
  EXPECT_TRUE(SaveGameFile(kSaveTournament, 1, 0, nullptr));  // player 1 has no password
  ASSERT_TRUE(SetPbemPassword(0, "pw"));
  EXPECT_FALSE(SaveGameFile(kSaveTournament, 1, 0, nullptr));
  EXPECT_FALSE(SaveGameFile(kSaveScenario, 1, 0, nullptr));
  EXPECT_TRUE(SaveGameFile(kSavePbemGame, 1, 0, &gPbemBlockList));
  // Five saves were tried and three refused: only the refusals show a message, in the order they
  // were made.
  ASSERT_EQ(sink_.messages.size(), 3u);
  EXPECT_EQ(sink_.messages[0].text, kEmailSlotsText);
  EXPECT_EQ(sink_.messages[1].text, kSaveRefusedText);
  EXPECT_EQ(sink_.messages[2].text, kEmailSlotsText);
  // The saved game was refused before anything was written, so its file must not exist.
  EXPECT_FALSE(std::filesystem::exists(files::Resolve("saved games/VtSv001.dat")));
}

TEST_F(SaveContainerTest, ScenarioCarryingAPasswordIsRefusedAndChangesNothing) {
  save_test::FillBattle(3);
  ASSERT_TRUE(SaveGameFile(kSaveScenario, 5, 0, nullptr));
  // Give the file's gEmail a password the way an older game would have stored it.
  std::vector<FileBlock> blocks;
  ASSERT_TRUE(save_test::ReadContainer(FileBytes(kSaveScenario, 5), blocks));
  for (FileBlock& block : blocks) {
    if (block.id == kBlockEmail) {
      // ReadContainer has expanded the data, so the block goes back as a raw one of full size with
      // the password bytes written into it. The other packed blocks are packed again to match
      // their flag.
      block.packed = 0;
      std::memcpy(block.data.data() + 4, "secret", 6);
    } else if (block.packed) {
      Bytes packed;
      ASSERT_TRUE(
          PackBlock(block.data.data(), static_cast<std::int32_t>(block.data.size()), packed));
      block.data = packed;
    }
  }
  PutFile(kSaveScenario, 5, save_test::BuildContainer(blocks));
  save_test::FillBattle(4);
  const Snapshot before = save_test::TakeSnapshot();
  EXPECT_FALSE(LoadGameFile(kSaveScenario, 5, 0, nullptr));
  EXPECT_EQ(save_test::DifferingBlocks(before, save_test::TakeSnapshot()),
            std::vector<std::int32_t>{});
}

// --- Old headers and older fields ----------------------------------------------------------

TEST_F(SaveContainerTest, TwelveByteHeaderAndLegacyTotalsAreRead) {
  // Builds an unpacked block from the memory of one value, so its size is exactly that of the
  // value.
  auto raw = [](std::int32_t id, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    return FileBlock{id, 0, Bytes(p, p + size)};
  };
  const std::int32_t width = 120;
  // The old total is two bytes wide. The load has to move it into gAllowed and leave the old
  // variable at zero, as the last two checks show.
  const std::int16_t old_total = 4321;
  const Bytes file =
      save_test::BuildContainer({raw(38, &width, 4), raw(kBlockOldAllowed, &old_total, 2)}, 12);
  PutFile(kSaveGame, 8, file);
  EXPECT_EQ(GetSaveHeaderLength(file), 12);
  // The length can be asked for by file name as well as from bytes already read, and both must
  // agree.
  EXPECT_EQ(GetSaveHeaderLength(std::string_view("saved games/VtSv008.dat")), 12);
  // The file holds a width and no height. A saved game may be partial like this, where a scenario
  // would be refused.
  ASSERT_TRUE(LoadGameFile(kSaveGame, 8, 0, nullptr));
  EXPECT_EQ(gMaxX, 120);
  EXPECT_EQ(gAllowed, 4321);
  EXPECT_EQ(OldgAllowed, 0);
}

TEST_F(SaveContainerTest, BlocksOutsideTheListAndUnknownListIdsAreSkipped) {
  save_test::FillBattle(1);
  BlockList list{};
  AddBlockToList(38, list);
  // Adding the id works, because a list does not check for a row; it is the save that passes over
  // it, which leaves two blocks in the file, in list order.
  AddBlockToList(44, list);  // no row: nothing written for it
  AddBlockToList(39, list);
  ASSERT_TRUE(SaveGameFile(kSaveGame, 2, 0, &list));
  std::vector<FileBlock> blocks;
  ASSERT_TRUE(save_test::ReadContainer(FileBytes(kSaveGame, 2), blocks));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].id, 38);
  EXPECT_EQ(blocks[1].id, 39);

  BlockList only_width{};
  AddBlockToList(38, only_width);
  // Neither value is the one FillBattle gives. After the load the width is the file's 100, while
  // the height stays 31, although the file holds one, because the list does not ask for it.
  gMaxX = 30;
  gMaxY = 31;
  ASSERT_TRUE(LoadGameFile(kSaveGame, 2, 0, &only_width));
  EXPECT_EQ(gMaxX, 100);
  EXPECT_EQ(gMaxY, 31);
}

// --- Failures change nothing ---------------------------------------------------------------

TEST_F(SaveContainerTest, CorruptFilesFailAndLeaveEveryTableAsItWas) {
  // A few blocks of a battle, the units among them, keep the cases quick.
  BlockList list{};
  // The list has to hold the ids that the damaged cases replace, since with_block changes nothing
  // for an id the file does not have.
  for (std::int32_t id : {1, kBlockEmail, 37, 38, 39, kBlockPref}) AddBlockToList(id, list);
  save_test::FillBattle(1);
  ASSERT_TRUE(SaveGameFile(kSaveGame, 1, 0, &list));
  const Bytes good = FileBytes(kSaveGame, 1);
  // The file's blocks in their stored form, so one of them can be swapped for a damaged one.
  const std::vector<FileBlock> blocks = StoredBlocks(good);
  ASSERT_FALSE(blocks.empty());
  auto with_block = [&](std::int32_t id, FileBlock replacement) {
    std::vector<FileBlock> changed = blocks;
    for (FileBlock& block : changed) {
      if (block.id == id) block = replacement;
    }
    return save_test::BuildContainer(changed);
  };
  // Offsets count from the start of the file, where the header takes 20 bytes. Byte 20 is then the
  // low byte of the first block's id and byte 28 its packed flag, which is what two of the cases
  // change.
  auto set_byte = [&](std::size_t at, std::uint8_t value) {
    Bytes copy = good;
    copy[at] = value;
    return copy;
  };
  auto cut = [&](std::size_t length) {
    return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
  };
  auto padded = [&](std::size_t extra) {
    Bytes copy = good;
    copy.insert(copy.end(), extra, 0);
    return copy;
  };
  const std::int32_t four = 4;
  // Two packed cases show that the expanded size must match exactly. Block 1 needs 261000 bytes
  // and its token gives 100. Block 38 needs four, which the literal 1 2 3 4 fills, and the run of
  // five zeros behind it is then left over.
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty file", {}},
      {"foreign header", set_byte(3, 'x')},
      {"cut inside the header", cut(10)},
      {"cut inside a block record", cut(25)},
      {"cut inside block data", cut(good.size() - 3)},
      {"padded with a few bytes", padded(5)},
      {"padded with a whole record of zeros", padded(20)},
      {"packed flag neither 0 nor 1", set_byte(28, 2)},
      {"block id without a row", set_byte(20, 44)},
      {"raw block shorter than its global", with_block(38, FileBlock{38, 0, Bytes(2, 1)})},
      {"raw block longer than its global", with_block(39, FileBlock{39, 0, Bytes(8, 1)})},
      {"packed block that expands short", with_block(1, FileBlock{1, 1, {128 + 100, 0}})},
      {"packed block with trailing tokens",
       with_block(38, FileBlock{38, 1, {4, 1, 2, 3, 4, 128 + 5, 0}})},
      {"recorder block while the recorder is off",
       with_block(38, FileBlock{kBlockRecorder0, 0, Bytes(&four, &four + 1)})},
  };
  // The memory now differs from the file, so a load that wrote even one good block before it met
  // the damaged one would show in the comparison.
  save_test::FillBattle(2);
  const Snapshot before = save_test::TakeSnapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutFile(kSaveGame, 1, c.file);
    EXPECT_FALSE(LoadGameFile(kSaveGame, 1, 0, &list));
    EXPECT_EQ(save_test::DifferingBlocks(before, save_test::TakeSnapshot()),
              std::vector<std::int32_t>{});
  }
  // The callbacks belong to a finished load; a failed one must not run them over tables it did not
  // change.
  EXPECT_EQ(g_opfire_resets, 0);
  EXPECT_EQ(g_rebuilds, 0);
  EXPECT_FALSE(LoadGameFile(kSaveGame, 77, 0, nullptr));  // missing file
}

TEST_F(SaveContainerTest, RecorderBlocksFailTheLoadWhileTheRecorderIsOff) {
  save_test::FillBattle(1);
  StartRecorder();
  ASSERT_TRUE(SaveGameFile(kSaveGame, 3, 0, &gRecorderBlockList));
  for (int channel = 0; channel < 2; ++channel) FreeRecorderChannel(channel);
  // The streams are in the file, but the recorder is now off. The load has to fail as a whole, not
  // drop the recording without a word.
  gRecorderAvailable = 0;
  save_test::FillBattle(2);
  const Snapshot before = save_test::TakeSnapshot();
  EXPECT_FALSE(LoadGameFile(kSaveGame, 3, 0, nullptr));  // even with the default list
  EXPECT_EQ(save_test::DifferingBlocks(before, save_test::TakeSnapshot()),
            std::vector<std::int32_t>{});
}

TEST_F(SaveContainerTest, MapSizeOutsideTheHexTablesIsRefused) {
  BlockList list{};
  for (std::int32_t id : {1, 37, kBlockMaxX, kBlockMaxY}) AddBlockToList(id, list);
  // The accepted sizes are 20 to 160 wide and 20 to 200 high, both ends included. The cases stand
  // on each limit and one step outside it, with zero, negative and very large values besides.
  const struct {
    std::int32_t x;
    std::int32_t y;
    bool loads;
  } cases[] = {
      {20, 20, true},     {160, 200, true},  {19, 80, false},         {161, 80, false},
      {100, 19, false},   {100, 201, false}, {0, 0, false},           {-1, 80, false},
      {100, -200, false}, {160, 201, false}, {0x7FFFFFFF, 80, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " x " << c.y);
    save_test::FillBattle(1);
    gMaxX = c.x;
    gMaxY = c.y;
    // The save writes the size as it is; it is the load that checks the limits.
    ASSERT_TRUE(SaveGameFile(kSaveGame, 1, 0, &list));
    save_test::FillBattle(2);
    const Snapshot before = save_test::TakeSnapshot();
    EXPECT_EQ(LoadGameFile(kSaveGame, 1, 0, &list), c.loads);
    if (c.loads) {
      EXPECT_EQ(gMaxX, c.x);
      EXPECT_EQ(gMaxY, c.y);
    } else {
      EXPECT_EQ(save_test::DifferingBlocks(before, save_test::TakeSnapshot()),
                std::vector<std::int32_t>{});
    }
  }
  // A map file (its own block list) is held to the same sizes.
  save_test::FillBattle(3);
  // Only the height is out of range here, so it alone has to get the map refused. The 80 checked
  // at the end is the height from FillBattle, still in memory after the refusal.
  gMaxY = 250;
  ASSERT_TRUE(SaveGameFile(kSaveMap, 1, 0, &gMapSaveBlockList));
  save_test::FillBattle(4);
  EXPECT_FALSE(LoadGameFile(kSaveMap, 1, 0, &gMapLoadBlockList));
  EXPECT_EQ(gMaxY, 80);
}

// A scenario without its map size would keep the size loaded before (none in a fresh program) and
// its next save would write a file no load takes: it is refused, says why, and changes nothing.
// Files a save writes still load, and kinds that are not scenarios keep their partial files.
TEST_F(SaveContainerTest, AScenarioWithoutItsMapSizeIsRefusedAndChangesNothing) {
  save_test::FillBattle(5);
  ASSERT_TRUE(SaveGameFile(kSaveScenario, 2, 0, nullptr));
  // The blocks as stored, so that a file can be rebuilt with some of them left out.
  const std::vector<FileBlock> blocks = StoredBlocks(FileBytes(kSaveScenario, 2));
  ASSERT_FALSE(blocks.empty());
  // Keeps the stored blocks except those named, and can write the older header, so that the rule
  // is tested with both header lengths.
  auto without = [&](std::set<std::int32_t> ids, int header = kSaveHeaderLength) {
    std::vector<FileBlock> kept;
    for (const FileBlock& block : blocks) {
      if (ids.count(block.id) == 0) kept.push_back(block);
    }
    return save_test::BuildContainer(kept, header);
  };
  // The opposite of the helper above: keeps just the blocks named.
  auto only = [&](std::set<std::int32_t> ids) {
    std::vector<FileBlock> kept;
    for (const FileBlock& block : blocks) {
      if (ids.count(block.id) != 0) kept.push_back(block);
    }
    return save_test::BuildContainer(kept);
  };
  const struct {
    const char* name;
    std::int16_t kind;
    Bytes file;
  } cases[] = {
      {"the header alone", kSaveScenario, save_test::BuildContainer({})},
      {"an old header alone", kSaveScenario, save_test::BuildContainer({}, 12)},
      {"units and scenario, no map size", kSaveScenario, only({1, 37})},
      {"width without height", kSaveScenario, only({1, kBlockMaxX})},
      {"height without width", kSaveScenario, only({kBlockMaxY})},
      {"every block but the width", kSaveScenario, without({kBlockMaxX})},
      {"every block but the height, old header", kSaveScenario, without({kBlockMaxY}, 12)},
      {"a tournament without its map size", kSaveTournament, without({kBlockMaxX, kBlockMaxY})},
      {"a campaign battle without its map size", kSaveCampaignBattle, only({1, 37})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    save_test::FillBattle(6);
    const Snapshot before = save_test::TakeSnapshot();
    // Emptied for each case, so that the one message expected below belongs to this load.
    sink_.messages.clear();
    PutFile(c.kind, 4, c.file);
    EXPECT_FALSE(LoadGameFile(c.kind, 4, 0, nullptr));
    EXPECT_EQ(save_test::DifferingBlocks(before, save_test::TakeSnapshot()),
              std::vector<std::int32_t>{});
    ASSERT_EQ(sink_.messages.size(), 1u);
    EXPECT_EQ(sink_.messages[0].text, kNoMapSizeText);
    // Nor does a fresh program take it.
    ResetGameGlobals();  // no map size in memory
    const Snapshot fresh = save_test::TakeSnapshot();
    EXPECT_FALSE(LoadGameFile(c.kind, 4, 0, nullptr));
    EXPECT_EQ(save_test::DifferingBlocks(fresh, save_test::TakeSnapshot()),
              std::vector<std::int32_t>{});
  }
  EXPECT_EQ(g_rebuilds, 0);
  EXPECT_EQ(g_repairs, 0);

  // A saved scenario loads into a fresh program, and a load whose list leaves the map size out
  // needs none; a saved game with only a width loads as before.
  ResetGameGlobals();
  ASSERT_TRUE(LoadGameFile(kSaveScenario, 2, 0, nullptr));
  EXPECT_EQ(gMaxX, 100);
  BlockList units_only{};
  // Block 1 alone is asked for. The rule about the map size applies to loads whose list names it,
  // so this file without one is accepted.
  AddBlockToList(1, units_only);
  PutFile(kSaveScenario, 4, only({1}));
  EXPECT_TRUE(LoadGameFile(kSaveScenario, 4, 0, &units_only));
  PutFile(kSaveGame, 4, only({kBlockMaxX}));
  EXPECT_TRUE(LoadGameFile(kSaveGame, 4, 0, nullptr));
}

TEST_F(SaveContainerTest, RefusedRecorderBuffersLeaveTheRecordingAsItWas) {
  save_test::FillBattle(1);
  StartRecorder();
  ASSERT_TRUE(SaveGameFile(kSaveGame, 5, 0, &gRecorderBlockList));
  // Only channel 0 records now, and the pool is nearly full: the file's two streams cannot both
  // have a buffer, even once channel 0 were given back.
  FreeRecorderChannel(1);
  // The filler leaves about half a channel's room. With channel 0 given back that would be one and
  // a half channels, still short of the two the file's streams need.
  const std::int32_t spare = GetPoolFreeTotal() - kRecChannelSize / 2;
  void* filler = PoolAlloc(spare);
  ASSERT_NE(filler, nullptr);
  save_test::FillBattle(2);
  const Snapshot before = save_test::TakeSnapshot();
  const RecChannelRec channels[2] = {gRecChannel[0], gRecChannel[1]};
  // The addresses are kept as well as the records, because a load that freed channel 0 and took it
  // again could restore the same bytes in another place.
  std::uint8_t* buffers[2] = {GetRecorderChannelBuffer(0), GetRecorderChannelBuffer(1)};
  ASSERT_NE(buffers[0], nullptr);
  const std::int32_t free_before = GetPoolFreeTotal();

  EXPECT_FALSE(LoadGameFile(kSaveGame, 5, 0, &gRecorderBlockList));
  EXPECT_EQ(save_test::DifferingBlocks(before, save_test::TakeSnapshot()),
            std::vector<std::int32_t>{});
  for (int channel = 0; channel < 2; ++channel) {
    SCOPED_TRACE(channel);
    EXPECT_EQ(GetRecorderChannelBuffer(channel), buffers[channel]);
    EXPECT_EQ(std::memcmp(&gRecChannel[channel], &channels[channel], sizeof(RecChannelRec)), 0);
  }
  EXPECT_EQ(buffers[0][7], 3);                 // the stream itself is untouched
  EXPECT_EQ(GetPoolFreeTotal(), free_before);  // nothing taken is kept
  PoolFree(filler);
  // With room again the same file loads.
  EXPECT_TRUE(LoadGameFile(kSaveGame, 5, 0, &gRecorderBlockList));
}

TEST_F(SaveContainerTest, ALoadedGameKeepsNothingOfTheShotsOfTheGameBeforeIt) {
  // What the last shot left in the fire flags is in no file: a loaded game starts without it,
  // as a game loaded by a program just started does. The set-up's free-ammunition option stays.
  save_test::FillBattle(1);
  ASSERT_TRUE(SaveGameFile(kSaveGame, 7, 0, nullptr));
  // Each flag gets a value other than the one expected after a load, so a flag that was not reset
  // shows.
  auto leave_a_shot = [] {
    gShotAmmo = 1;
    gLastAmmoKind = 3;
    gShotFired = 1;
    gIndirectShell = 1;
    gAttackRunMode = 1;
    gFiringUnit = 12;
    gLastShotRange = 9;
    gFreeAmmoMode = 1;
  };
  leave_a_shot();
  // A load that fails changes nothing, these flags included.
  EXPECT_FALSE(LoadGameFile(kSaveGame, 8, 0, nullptr));
  EXPECT_EQ(gShotAmmo, 1);
  EXPECT_EQ(gLastAmmoKind, 3);
  ASSERT_TRUE(LoadGameFile(kSaveGame, 7, 0, nullptr));
  EXPECT_EQ(gShotAmmo, 0);
  EXPECT_EQ(gLastAmmoKind, 0);
  EXPECT_EQ(gShotFired, 0);
  EXPECT_EQ(gIndirectShell, 0);
  EXPECT_EQ(gAttackRunMode, 0);
  // Cleared to -1 and not to 0, because 0 is the index of a unit.
  EXPECT_EQ(gFiringUnit, -1);
  EXPECT_EQ(gLastShotRange, 0);
  EXPECT_EQ(gFreeAmmoMode, 1);
}

TEST_F(SaveContainerTest, FailedSaveKeepsThePreviousFileAndSaysSo) {
  save_test::FillBattle(1);
  ASSERT_TRUE(SaveGameFile(kSaveGame, 6, 0, nullptr));
  const Bytes previous = FileBytes(kSaveGame, 6);
  const Snapshot first = save_test::TakeSnapshot();

  // Files may not grow past 4 KiB: the write of the new file fails part way.
  save_test::FillBattle(2);
  // Going over the file size limit raises SIGXFSZ, which by default ends the process. With the
  // signal ignored the write fails with EFBIG instead, and the save can report it.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction old_action {};
  sigaction(SIGXFSZ, &ignore, &old_action);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  // Only the soft limit is lowered; the hard one stays, so the old value can be put back without
  // special rights.
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  // The result is kept in a variable so that the limit and the signal handler are restored before
  // any check can write output or leave the test.
  const bool saved = SaveGameFile(kSaveGame, 6, 0, nullptr);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &old_action, nullptr);

  EXPECT_FALSE(saved);
  ASSERT_EQ(sink_.messages.size(), 1u);
  // The message names the file and the system's reason, unlike a refusal by the PBEM rules.
  const std::string& text = sink_.messages[0].text;
  std::string name;
  ASSERT_TRUE(MakeSaveFileName(name, kSaveGame, 6, 0));
  // A position of 0 means that the message begins with this text.
  EXPECT_EQ(text.rfind("Unable to save " + files::Resolve(name).string() + ": ", 0), 0u) << text;
  EXPECT_NE(text.find(std::strerror(EFBIG)), std::string::npos) << text;
  EXPECT_EQ(FileBytes(kSaveGame, 6), previous);
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(files::Resolve("saved games"))) {
    (void)entry;
    ++entries;
  }
  // The one entry is the previous file, whose bytes were compared just above.
  EXPECT_EQ(entries, 1u);  // no temporary file left behind
  // The previous file still loads whole.
  ASSERT_TRUE(LoadGameFile(kSaveGame, 6, 0, nullptr));
  // The three blocks are not in the default list, so they still hold the second battle's values.
  // The others have to match the first battle, which proves that the old file is complete.
  EXPECT_EQ(Changed(first, save_test::TakeSnapshot(), {kBlockPref}),
            (std::set<std::int32_t>{kBlockRecChannels, kBlockPbem, kBlockPbemMode}));  // not listed
}

TEST_F(SaveContainerTest, SaveIntoAFolderThatCannotBeMadeSaysWhy) {
  save_test::FillBattle(1);
  // The folder of the saved games is a link to a drive that is gone; that of the maps is taken
  // by a file. Neither can be made; the message gives the folder's own reason, never the "No
  // such file or directory" of the file that could not be opened in it afterwards.
  std::filesystem::create_symlink(dir_ / "unplugged drive" / "saves", dir_ / "saved games");
  test_support::WriteText(dir_ / "maps", "not a folder");
  for (std::int16_t kind : {kSaveGame, kSaveMap}) {
    SCOPED_TRACE(kind);
    sink_.messages.clear();
    std::string name;
    ASSERT_TRUE(MakeSaveFileName(name, kind, 1, 0));
    const std::filesystem::path folder = files::Resolve(name).parent_path();
    std::error_code why;
    // Makes the same folder here to learn the system's own reason, so the expected text does not
    // depend on the platform's wording. The form with an error code does not throw.
    std::filesystem::create_directories(folder, why);
    // If the folder could be made after all, the rest of the test would prove nothing.
    ASSERT_TRUE(why);

    EXPECT_FALSE(SaveGameFile(kind, 1, 0, nullptr));
    ASSERT_EQ(sink_.messages.size(), 1u);
    const std::string& text = sink_.messages[0].text;
    EXPECT_NE(text.find("cannot create the folder " + folder.string() + ": " + why.message()),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("No such file or directory"), std::string::npos) << text;
  }
}

}  // namespace
