/*
 * Checks, when a PBEM game is opened, for signs that a player went back to an earlier save, moved
 * the game or changed an OOB file, and scrambles save files. The running counts live in
 * gPbemState; an update copies them into gPbemBlock and into the slot's record of a store file,
 * and opening restores them from the block and compares them with the store. Reads of the store
 * overwrite the shared gCounterStoreRecord and writes take their data from it, so values needed
 * later must be copied out first. The scrambling stands apart and depends only on byte position
 * and slot.
 */
#include "game/data/pbem_security.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/random.hpp"
#include "game/data/save_container.hpp"
#include "platform/files/files.hpp"

PbemBlockRec gPbemBlock;
// The working counts: updates change these first and then copy them out, while a restore
// overwrites them from gPbemBlock.
PbemStateRec gPbemState;
CounterStoreRec gCounterStoreRecord;
// Image of the whole store file. A write of one record refills it from disk first, so it is not a
// cache to read from.
CounterStoreRec gCounterStoreTable[kCounterStoreSlots];

namespace {

// Even if every byte were 255, a file of this size would sum to 4278190080, which still fits the
// unsigned 32-bit total of ComputeOobSum.
constexpr std::size_t kMaxOobBytes = 16u * 1024u * 1024u;

// Scramble constants (a file format, not a secret).
constexpr std::uint8_t kScrambleKey[5][5] = {
    {0x5A, 0xC3, 0x17, 0x8E, 0x29}, {0xB4, 0x61, 0xD8, 0x3F, 0x92}, {0x0B, 0xE7, 0x46, 0x7D, 0xA5},
    {0x6C, 0x1E, 0xF3, 0x88, 0x37}, {0xD1, 0x54, 0x2B, 0xC9, 0x7A},
};
constexpr std::uint8_t kMarkerKeyEven = 0xA6;
constexpr std::uint8_t kMarkerKeyOdd = 0x59;
constexpr std::uint8_t kDefaultKey = 0x3C;
constexpr std::uint32_t kPeriodFactor = 7;
constexpr std::uint32_t kPeriodOffset = 101;
constexpr std::uint32_t kWindowStart = 1000;  // after the slot number
constexpr std::uint32_t kWindowPerKey = 4;    // window length per unit of the key byte
constexpr int kHeaderFactor = 37;
constexpr int kHeaderOffset = 91;

bool IsSlot(std::int32_t slot) {
  return slot >= 0 && slot < kCounterStoreSlots;
}

std::filesystem::path StorePath() {
  return files::Resolve(kCounterStoreName);
}

std::string CurrentFolder() {
  return files::GameRoot().string();
}

// Clearing first and copying at most 255 characters leaves a terminating NUL, and no remains of a
// longer earlier path end up in the saved block.
void CopyFolder(char (&out)[256], const std::string& folder) {
  std::memset(out, 0, sizeof out);
  std::memcpy(out, folder.data(), folder.size() < sizeof out - 1 ? folder.size() : sizeof out - 1);
}

// The bounded length stops at the end of the array even when the field holds no NUL.
std::string FolderText(const char (&folder)[256]) {
  return std::string(folder, strnlen(folder, sizeof folder));
}

// Reads `size` bytes of the store from `offset` on into `out`, as far as the file goes: the count
// read, or -1 when the store cannot be read (missing, not a regular file, a read error). A store
// longer than its 250 records still holds them at the front. Only the bytes asked for are read.
long ReadStoreRange(std::size_t offset, void* out, std::size_t size) {
  // O_NONBLOCK: a FIFO or device put in the store's place must not hang the open.
  const int fd = ::open(StorePath().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  long got = 0;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) got = -1;
  auto* into = static_cast<std::uint8_t*>(out);
  // pread may deliver less than asked, so the loop continues from what it has. The end of the file
  // leaves the short count standing, an interrupted call is retried, and a real error discards the
  // partial count by making it -1.
  while (got >= 0 && static_cast<std::size_t>(got) < size) {
    const ::ssize_t n = ::pread(fd, into + got, size - static_cast<std::size_t>(got),
                                static_cast<::off_t>(offset + static_cast<std::size_t>(got)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) got = -1;
    if (n <= 0) break;
    got += n;
  }
  ::close(fd);
  return got;
}

// Reads the records of the store from `first` on into `records` (`count` of them); a record cut
// short by the end of the file, and every one after it, reads as zeros. False when the store
// cannot be read (then all of them are zeros).
bool ReadStoreRecords(int first, CounterStoreRec* records, int count) {
  const auto bytes = static_cast<std::size_t>(count) * sizeof(CounterStoreRec);
  const long got =
      ReadStoreRange(static_cast<std::size_t>(first) * kCounterStoreRecordBytes, records, bytes);
  // The division drops a record that was only partly read. If three were asked for and the file
  // ends inside the second, whole is 1 and the memset clears the second and third, including the
  // bytes already read into them.
  const std::size_t whole = got < 0 ? 0 : static_cast<std::size_t>(got) / sizeof(CounterStoreRec);
  std::memset(static_cast<void*>(records + whole), 0, bytes - whole * sizeof(CounterStoreRec));
  return got >= 0;
}

// Replaces the whole file, so gCounterStoreTable must hold every slot's record before the call.
bool WriteStoreTable() {
  return files::WriteFileAtomic(StorePath(), gCounterStoreTable, sizeof gCounterStoreTable).ok;
}

// Overwrites nearly all of the leading words but steps over some, such as 2, 47 and 269. Records
// already in use pass through here on every store write, so a word that must keep its value has to
// lie in one of the gaps; widening a range could destroy counters.
void FillNoise(CounterStoreRec& rec) {
  std::int32_t* w = rec.Word;
  w[1] = RandomBelow(99) < 21 ? 199 : RandomBelow(87);
  for (int i = 3; i <= 45; ++i) w[i] = RandomBelow(1000);
  w[46] = RandomBelow(8);
  for (int i = 48; i <= 134; ++i) w[i] = RandomBelow(255);
  for (int i = 137; i <= 268; ++i) w[i] = RandomBelow(127);
  for (int i = 270; i <= 393; ++i) w[i] = RandomBelow(128);
}

void AppendLine(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A line is cut at 599 characters rather than overrunning the buffer. A stored folder of at most
// 255 characters fits with its label and line end.
void AppendLine(std::string& text, const char* format, ...) {
  char line[600];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  text += line;
}

// Both the service and its answer may be null; an empty text keeps the %s in the caller's format
// valid.
const char* NationName(int nation) {
  if (gDataServices.NationShortName == nullptr) return "";
  const char* name = gDataServices.NationShortName(nation);
  return name != nullptr ? name : "";
}

// Codes 3..6: both players' OOB files against the recorded sums; 0 when they agree.
std::int32_t CompareOobSums() {
  // A missing file is told by this flag and not by the sum, because ComputeOobSum returns 1 for an
  // unreadable file and a readable one can also yield 1. Player 1's file is judged first, and the
  // first disagreement decides the code.
  bool found = false;
  const std::int32_t sum1 = ComputeOobSum(gScenario.SideNation[0], &found);
  if (!found) return kPbemOob1Missing;
  if (sum1 != gPbemState.OobSum[0]) return kPbemOob1Changed;
  const std::int32_t sum2 = ComputeOobSum(gScenario.SideNation[1], &found);
  if (!found) return kPbemOob2Missing;
  if (sum2 != gPbemState.OobSum[1]) return kPbemOob2Changed;
  return 0;
}

void WritePbemPaths(std::int32_t slot) {
  const int flow = gScenario.BattleFlowState;
  std::string text;
  AppendLine(text, "Game         save slot : %d\n", slot);
  AppendLine(text, "Game         Turn      : %d\n", gScenario.CurrentTurn);
  // Only flow 4 is reported as player 2; any other state is written as player 1.
  text += flow == 4 ? "Current Player         : Player 2\n" : "Current Player         : Player 1\n";
  AppendLine(text, "Current Game directory : %s\n", CurrentFolder().c_str());
  AppendLine(text, "Player 1     directory : %s\n", FolderText(gPbemState.Folder[0]).c_str());
  AppendLine(text, "Player 2     directory : %s\n", FolderText(gPbemState.Folder[1]).c_str());
  AppendLine(text, "Player 1 nation        : %d %s\n", gScenario.SideNation[0],
             NationName(gScenario.SideNation[0]));
  AppendLine(text, "Player 2 nation        : %d %s\n", gScenario.SideNation[1],
             NationName(gScenario.SideNation[1]));
  files::WriteFileAtomic(files::Resolve(kPbemPathsName), text);
}

// Reseeds the generator and passes the code through. OpenPbemGame leaves this way from every exit
// after the counters are restored; the earlier exits and basic mode do not reseed here.
std::int32_t Reseeded(std::int32_t code) {
  SeedRandomFromClock();
  return code;
}

}  // namespace

// Codes without a message of their own, such as success or a bad slot, give an empty text and
// never null, so the result can be printed without a test.
const char* PbemOpenCodeText(std::int32_t code) {
  switch (code) {
    case kPbemCountersDisagree:
      return "Security - Quits and Saves do not agree!\n";
    case kPbemStoreUnreadable:
      return "Security - Executable corrupt - Reinstall Game\n";
    case kPbemOob1Missing:
      return "Security - Player 1 Obat file not found\n";
    case kPbemOob1Changed:
      return "Security - Player 1 Obat file different or corrupt\n";
    case kPbemOob2Changed:
      return "Security - Player 2 Obat file different or corrupt\n";
    case kPbemOob2Missing:
      return "Security - Player 2 Obat file not found\n";
    case kPbemFolder1Changed:
      return "Security - Player 1 - Path to Game has Changed!\n";
    case kPbemFolder2Changed:
      return "Security - Player 2 - Path to Game has Changed!\n";
    case kPbemWrongSlot:
      return "Security - Wrong Savegame Slot!\n";
    case kPbemOpponentReloaded:
      return "Security - Has opponent reloaded?\n";
    default:
      return "";
  }
}

// Adds up all bytes and subtracts 1: bytes 10, 20 and 30 give 59, and an empty file gives -1
// through unsigned wrap-around. Nation 7 reads obat007.obf. The found pointer may be null when the
// caller does not need to tell a missing file from a real sum.
std::int32_t ComputeOobSum(int nation, bool* found) {
  char name[64];
  std::snprintf(name, sizeof name, "game data/OObs/obat%.3d.obf", nation);
  files::ReadResult read = files::ReadWholeFile(files::Resolve(name), kMaxOobBytes);
  if (found != nullptr) *found = read.ok();
  if (!read.ok()) return 1;
  std::uint32_t sum = 0;
  for (std::uint8_t b : read.bytes) sum += b;
  return static_cast<std::int32_t>(sum - 1u);
}

// Adds to one player's counts, then copies the whole state to the block and the store. Zero
// counts, or a player other than 0 and 1, add nothing but still do the copying, which OpenPbemGame
// relies on. Without any password set nothing happens at all.
void UpdatePbemCounters(std::int32_t slot, std::int32_t player, std::int32_t quits,
                        std::int32_t saves, std::int32_t /*unused*/) {
  if (!IsAnyPbemPasswordSet() || !IsSlot(slot)) return;
  if (player == 0 || player == 1) {
    gPbemState.Quits[player] += quits;
    gPbemState.Saves[player] += saves;
  }
  const int flow = gScenario.BattleFlowState;
  // These two states set the reference values that later openings are compared with: slot, OOB
  // sums and player 1's folder. Player 2's folder is emptied here and filled in by an update in
  // state 1.
  if (flow == 6 || flow == 11) {
    gPbemBlock.Slot = slot;
    for (int p = 0; p < 2; ++p)
      gPbemState.OobSum[p] = ComputeOobSum(gScenario.SideNation[p], nullptr);
    CopyFolder(gPbemState.Folder[0], CurrentFolder());
    std::memset(gPbemState.Folder[1], 0, sizeof gPbemState.Folder[1]);
  } else if (flow == 1) {
    CopyFolder(gPbemState.Folder[1], CurrentFolder());
  }
  gPbemBlock.Quits[0] = gPbemState.Quits[0];
  gPbemBlock.Quits[1] = gPbemState.Quits[1];
  gPbemBlock.SavePlayer1 = gPbemState.Saves[0];
  gPbemBlock.SavePlayer2 = gPbemState.Saves[1];
  gPbemBlock.StartFlag = gPbemState.StartFlag;
  gPbemBlock.OobSum[0] = gPbemState.OobSum[0];
  gPbemBlock.OobSum[1] = gPbemState.OobSum[1];
  std::memcpy(gPbemBlock.Folder1, gPbemState.Folder[0], sizeof gPbemBlock.Folder1);
  std::memcpy(gPbemBlock.Folder2, gPbemState.Folder[1], sizeof gPbemBlock.Folder2);
  gPbemBlock.ReloadPlayer1 = gPbemState.Reloads[0];
  gPbemBlock.ReloadPlayer2 = gPbemState.Reloads[1];

  // The record is read before its six counters are replaced so that its other words are carried
  // along. When the store cannot be read the record comes back as zeros, and the counters are set
  // on top of those.
  ReadCounterStoreRecord(static_cast<std::int16_t>(slot));
  std::int32_t* w = gCounterStoreRecord.Word;
  w[kStoreQuit1] = gPbemState.Quits[0];
  w[kStoreSave1] = gPbemState.Saves[0];
  w[kStoreQuit2] = gPbemState.Quits[1];
  w[kStoreSave2] = gPbemState.Saves[1];
  w[kStoreReload1] = gPbemState.Reloads[0];
  w[kStoreReload2] = gPbemState.Reloads[1];
  WriteCounterStoreRecord(static_cast<std::int16_t>(slot));
  StampCounterStoreDate();
}

// The reverse of the copying in UpdatePbemCounters, under the same conditions. A field added to
// one must be added to the other, or it will be lost between saving and opening.
void RestorePbemCounters(std::int32_t slot) {
  if (!IsAnyPbemPasswordSet() || !IsSlot(slot)) return;
  gPbemState.Quits[0] = gPbemBlock.Quits[0];
  gPbemState.Quits[1] = gPbemBlock.Quits[1];
  gPbemState.Saves[0] = gPbemBlock.SavePlayer1;
  gPbemState.Saves[1] = gPbemBlock.SavePlayer2;
  gPbemState.StartFlag = gPbemBlock.StartFlag;
  gPbemState.OobSum[0] = gPbemBlock.OobSum[0];
  gPbemState.OobSum[1] = gPbemBlock.OobSum[1];
  std::memcpy(gPbemState.Folder[0], gPbemBlock.Folder1, sizeof gPbemBlock.Folder1);
  std::memcpy(gPbemState.Folder[1], gPbemBlock.Folder2, sizeof gPbemBlock.Folder2);
  // The block's folders may come without a terminator, so the last byte is forced to NUL.
  gPbemState.Folder[0][255] = 0;
  gPbemState.Folder[1][255] = 0;
  gPbemState.Reloads[0] = gPbemBlock.ReloadPlayer1;
  gPbemState.Reloads[1] = gPbemBlock.ReloadPlayer2;
}

// Checks run in a fixed order and the first failure decides the code: store, slot, the current
// player's counters, OOB files, folder, and last the opponent's reloads. Although it is a check,
// it changes state: it overwrites gPbemState, and a counter mismatch also rewrites the store and
// saves the game.
std::int32_t OpenPbemGame(std::int32_t slot) {
  if (!IsSlot(slot)) return kPbemBadSlot;
  const auto store_slot = static_cast<std::int16_t>(slot);
  // Basic mode compares only the OOB sums, against what gPbemState already holds; counters, slot
  // and folders are left alone.
  if (gPBEMMode == kBasicSecurityMode) {
    const std::int32_t code = CompareOobSums();
    return code != 0 ? code : kPbemBasicOk;
  }
  if (!ReadCounterStoreRecord(store_slot)) return kPbemBadSlot;
  // Copied out now because later reads overwrite the shared record. The last check compares the
  // store with these values, so a reload count that changes during opening is noticed too.
  const std::int32_t first_reload[2] = {gCounterStoreRecord.Word[kStoreReload1],
                                        gCounterStoreRecord.Word[kStoreReload2]};
  RestorePbemCounters(slot);
  // The block carries the slot recorded by UpdatePbemCounters, so a file recorded for slot 3 and
  // opened as slot 5 stops here.
  if (gPbemBlock.Slot != slot) return Reseeded(kPbemWrongSlot);
  if (!ReadCounterStoreRecord(store_slot)) return Reseeded(kPbemStoreUnreadable);

  const int flow = gScenario.BattleFlowState;
  // State 3 is player 1's turn and state 4 player 2's. Only the player about to move has their
  // counts compared with the store.
  if (flow == 3 || flow == 4) {
    const int p = flow == 3 ? 0 : 1;
    std::int32_t* w = gCounterStoreRecord.Word;
    const int quit_word = p == 0 ? kStoreQuit1 : kStoreQuit2;
    const int save_word = p == 0 ? kStoreSave1 : kStoreSave2;
    const int reload_word = p == 0 ? kStoreReload1 : kStoreReload2;
    // An older file carries older counts. If the store has 105 saves for the player and the file
    // brings 104, the reload count goes up by one and the open is refused.
    if (w[quit_word] != gPbemState.Quits[p] || w[save_word] != gPbemState.Saves[p]) {
      w[reload_word] += 1;
      gPbemState.Reloads[p] = w[reload_word];
      WriteCounterStoreRecord(store_slot);
      // The state takes over the store's counts so that the two agree at the next opening. This
      // must happen before the updates below, because w points into gCounterStoreRecord, which
      // they read again and refill from the state.
      gPbemState.Quits[0] = w[kStoreQuit1];
      gPbemState.Saves[0] = w[kStoreSave1];
      gPbemState.Quits[1] = w[kStoreQuit2];
      gPbemState.Saves[1] = w[kStoreSave2];
      // With nothing to add, these calls only carry the corrected state into the block and the
      // store, which has to be done before the game is saved.
      UpdatePbemCounters(slot, 0, 0, 0);
      UpdatePbemCounters(slot, 1, 0, 0);
      SaveGameFile(kSavePbemGame, store_slot, 0, &gPbemBlockList);
      return Reseeded(kPbemCountersDisagree);
    }
  }
  const std::int32_t oob_code = CompareOobSums();
  if (oob_code != 0) return Reseeded(oob_code);

  WritePbemPaths(slot);
  const std::string here = CurrentFolder();
  // Each player is compared with their own recorded folder, ignoring letter case.
  if (flow == 3 && !files::NamesEqualNoCase(FolderText(gPbemState.Folder[0]), here)) {
    return Reseeded(kPbemFolder1Changed);
  }
  if (flow == 4 && !files::NamesEqualNoCase(FolderText(gPbemState.Folder[1]), here)) {
    return Reseeded(kPbemFolder2Changed);
  }
  if ((flow == 3 || flow == 4) && ReadCounterStoreRecord(store_slot)) {
    const int opponent = flow == 3 ? 1 : 0;
    // In state 3 the opponent is player 2. If the store holds 403 reloads for them and the
    // restored block says 404, the counts differ and the game is reported as reloaded by the
    // opponent.
    const std::int32_t in_store =
        gCounterStoreRecord.Word[opponent == 0 ? kStoreReload1 : kStoreReload2];
    if (in_store != gPbemState.Reloads[opponent] || in_store != first_reload[opponent]) {
      return Reseeded(kPbemOpponentReloaded);
    }
  }
  return Reseeded(kPbemOk);
}

void InitCounterStore() {
  for (int n = 0; n < kCounterStoreSlots; ++n) {
    CounterStoreRec& rec = gCounterStoreTable[n];
    std::memset(&rec, 0, sizeof rec);
    FillNoise(rec);
    // Starting counts are set after the noise and differ by slot: slot 3 begins with quits 3 and
    // 203, saves 103 and 303, and reloads 503 and 403.
    rec.Word[kStoreQuit1] = n;
    rec.Word[kStoreSave1] = n + 100;
    rec.Word[kStoreQuit2] = n + 200;
    rec.Word[kStoreSave2] = n + 300;
    rec.Word[kStoreReload1] = n + 500;
    rec.Word[kStoreReload2] = n + 400;
  }
  // A read of zero bytes only tests whether the store opens as a regular file. An existing store
  // is kept, since writing the fresh table would wipe the counters of games in progress.
  if (ReadStoreRange(0, nullptr, 0) < 0) WriteStoreTable();
  StampCounterStoreDate();
}

// Delivers the record in gCounterStoreRecord. A bad slot leaves the old contents there, while an
// unreadable store leaves zeros; both return false.
bool ReadCounterStoreRecord(std::int16_t slot) {
  if (!IsSlot(slot)) return false;
  if (!ReadStoreRecords(slot, &gCounterStoreRecord, 1)) return false;
  StampCounterStoreDate();
  return true;
}

bool WriteCounterStoreRecord(std::int16_t slot) {
  if (!IsSlot(slot)) return false;
  const CounterStoreRec kept = gCounterStoreRecord;
  // Rereading the file brings in the other slots' current records, which would otherwise be
  // replaced by whatever the table last held.
  ReadStoreRecords(0, gCounterStoreTable, kCounterStoreSlots);  // all zeros when unreadable
  gCounterStoreTable[slot] = kept;
  // Renews the noise in every record, not just the changed one, so a rewrite alters words
  // throughout the file.
  FillCounterStoreNoise();
  const bool ok = WriteStoreTable();
  StampCounterStoreDate();
  return ok;
}

void FillCounterStoreNoise() {
  for (CounterStoreRec& rec : gCounterStoreTable) {
    SeedRandomFromClock();
    FillNoise(rec);
  }
}

// Sets access and modification time to one fixed moment after the store is read or written, so its
// times do not show when it was last used.
void StampCounterStoreDate() {
  // A missing store is not created here: an empty store would read as a store of zeros.
  const std::filesystem::path path = StorePath();
  if (!files::FileExists(path)) return;
  std::tm when{};
  // tm_mon counts from 0, so 2 is the third month. The negative tm_isdst below lets mktime work
  // out daylight saving for the local zone.
  when.tm_year = 2005 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 9;
  when.tm_hour = 11;
  when.tm_min = 27;
  when.tm_sec = 20;
  when.tm_isdst = -1;
  const std::time_t stamp = std::mktime(&when);
  if (stamp == static_cast<std::time_t>(-1)) return;
  utimbuf times{stamp, stamp};
  ::utime(path.c_str(), &times);
}

void EmptyPbemPathsFile() {
  files::WriteFileAtomic(files::Resolve(kPbemPathsName), std::string_view());
}

// Depends on the position alone, so a header can be read without knowing the slot. Position 10
// gives 370 + 91 = 461, cut to eight bits as 205.
std::uint8_t ScrambleHeaderKey(int position) {
  return static_cast<std::uint8_t>((position * kHeaderFactor + kHeaderOffset) & 0xFF);
}

namespace {

// The key of a byte past the header, before the window: the slot's row of five, or a marker at
// every period.
std::uint8_t BodyKey(std::uint32_t position, std::uint32_t s) {
  // Slot 3 gives 7 * 3 + 101 = 122, so markers fall on multiples of 122. The offset keeps the
  // period above zero, which the remainder below needs.
  const std::uint32_t period = kPeriodFactor * s + kPeriodOffset;
  if (position % period == 0) return (position % 2 == 0) ? kMarkerKeyEven : kMarkerKeyOdd;
  return kScrambleKey[s % 5][position % 5];
}

// Whether a byte with the body key `key` falls in the slot's window, which takes the default key.
bool InWindow(std::uint32_t position, std::uint32_t s, std::uint8_t key) {
  const std::uint32_t window_start = s + kWindowStart;
  // The window's length follows from each byte's own key, so its far end is ragged. In slot 3 it
  // starts at 1003; a byte with key 30 is inside up to 1122, one with key 108 up to 1434.
  const std::uint32_t window_end = window_start + kWindowPerKey * key;
  return position >= window_start && position < window_end;
}

}  // namespace

// XOR undoes itself, so a second call with the same position and slot gives the original byte
// back. This form is the plain statement of the key rules; ScrambleBytes must produce the same
// result.
std::uint8_t ScrambleByte(std::uint8_t b, std::uint32_t position, std::int16_t slot) {
  if (position < static_cast<std::uint32_t>(kSaveHeaderLength)) {
    return static_cast<std::uint8_t>(b ^ ScrambleHeaderKey(static_cast<int>(position)));
  }
  // Going through 16 bits turns slot -1 into 65535 instead of a full 32-bit value; ScrambleBytes
  // must convert the same way to get the same keys.
  const std::uint32_t s = static_cast<std::uint16_t>(slot);
  std::uint8_t key = BodyKey(position, s);
  if (InWindow(position, s, key)) key = kDefaultKey;
  return static_cast<std::uint8_t>(b ^ key);
}

// The same keys as ScrambleByte gives each byte, laid on in three passes: the row of five over the
// whole body forty bytes at a time, then the markers, then the window.
void ScrambleBytes(std::vector<std::uint8_t>& bytes, std::int16_t slot) {
  const std::size_t size = bytes.size();
  const std::size_t header = std::min<std::size_t>(size, kSaveHeaderLength);
  for (std::size_t i = 0; i < header; ++i) {
    bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ ScrambleHeaderKey(static_cast<int>(i)));
  }
  const std::uint32_t s = static_cast<std::uint16_t>(slot);
  const std::uint8_t* row = kScrambleKey[s % 5];
  // 40 is a multiple of both the row's 5 bytes and the 8-byte word, so one pattern fits every span
  // without shifting. It starts at the header's end, which sets its phase.
  constexpr std::size_t kSpan = 40;  // five words of the row's pattern
  std::uint8_t pattern[kSpan];
  for (std::size_t j = 0; j < kSpan; ++j) pattern[j] = row[(header + j) % 5];
  std::uint8_t* const data = bytes.data();
  std::size_t i = header;
  for (; i + kSpan <= size; i += kSpan) {
    for (std::size_t w = 0; w < kSpan; w += 8) {
      std::uint64_t word, key;
      // memcpy allows data at any alignment, and since both operands are loaded alike, byte order
      // does not affect the result.
      std::memcpy(&word, data + i + w, 8);
      std::memcpy(&key, pattern + w, 8);
      word ^= key;
      std::memcpy(data + i + w, &word, 8);
    }
  }
  for (; i < size; ++i) data[i] = static_cast<std::uint8_t>(data[i] ^ row[i % 5]);
  const std::size_t period = kPeriodFactor * s + kPeriodOffset;
  // Starts at the first multiple of the period at or past the header by rounding up: with a period
  // of 122, a header end of 200 would give 244.
  for (std::size_t at = (header + period - 1) / period * period; at < size; at += period) {
    const auto position = static_cast<std::uint32_t>(at);
    // The second XOR with the row cancels the first pass at this byte, leaving just the marker
    // key.
    data[at] = static_cast<std::uint8_t>(data[at] ^ row[at % 5] ^ BodyKey(position, s));
  }
  const std::size_t window_start = std::max<std::size_t>(header, s + kWindowStart);
  // 256 exceeds any key byte, so this bound covers the longest possible window; InWindow then
  // decides for each byte. For slot 3 the scan runs from 1003 to 2026.
  const std::size_t window_end =
      std::min<std::size_t>(size, s + kWindowStart + kWindowPerKey * 256);
  for (std::size_t at = window_start; at < window_end; ++at) {
    const auto position = static_cast<std::uint32_t>(at);
    const std::uint8_t key = BodyKey(position, s);
    // Takes off the key already laid on and puts the default in its place. It must follow the
    // marker pass, because BodyKey returns the marker at those positions.
    if (InWindow(position, s, key))
      data[at] = static_cast<std::uint8_t>(data[at] ^ key ^ kDefaultKey);
  }
}

// Rewrites the file in place, and a second call restores it, so the caller must know which form
// the file is in. Slot 7 names VtEml007.dat, or VtTScn007.dat for a tournament. False means a
// negative slot or a failed read or write.
bool ScrambleSlotFile(std::int16_t slot, std::int16_t tournament) {
  if (slot < 0) return false;
  char name[64];
  if (tournament != 0) {
    std::snprintf(name, sizeof name, "Tournaments/VtTScn%3.3d.dat", slot);
  } else {
    std::snprintf(name, sizeof name, "PBEM Games/VtEml%.3d.dat", slot);
  }
  const std::filesystem::path path = files::Resolve(name);
  files::ReadResult read = files::ReadWholeFile(path, 64u * 1024u * 1024u);
  if (!read.ok()) return false;
  ScrambleBytes(read.bytes, slot);
  return files::WriteFileAtomic(path, read.bytes).ok;
}
