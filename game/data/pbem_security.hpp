// PBEM games: the security counters (in memory, in every PBEM file as block 55 and in the hidden
// counter store "DxScreens.dll"), the checks made when a PBEM game is opened, the diagnostic
// "PBEMPaths.txt", and the position- and slot-dependent byte scramble of PBEM and tournament
// files. The store and the scrambled files are always rewritten through files::WriteFileAtomic,
// so a failed write keeps the previous file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)
// Save block 55, "PBEM BLOCK".
struct PbemBlockRec {
  std::int32_t Quits[2];     // per player
  std::int32_t SavePlayer2;  // the save counters are stored player 2 first
  std::int32_t SavePlayer1;
  std::int32_t Slot;  // the game's PBEM slot
  std::int32_t StartFlag;
  std::int32_t OobSum[2];  // per player
  char Folder1[256];       // game folder of player 1
  std::int32_t ReloadPlayer1;
  char Folder2[256];  // game folder of player 2
  std::int32_t ReloadPlayer2;
};
#pragma pack(pop)
static_assert(sizeof(PbemBlockRec) == 552);
static_assert(offsetof(PbemBlockRec, SavePlayer2) == 8);
static_assert(offsetof(PbemBlockRec, Slot) == 16);
static_assert(offsetof(PbemBlockRec, OobSum) == 24);
static_assert(offsetof(PbemBlockRec, Folder1) == 32);
static_assert(offsetof(PbemBlockRec, ReloadPlayer1) == 288);
static_assert(offsetof(PbemBlockRec, Folder2) == 292);
static_assert(offsetof(PbemBlockRec, ReloadPlayer2) == 548);

// The live counters (not saved as such; they travel in gPbemBlock).
struct PbemStateRec {
  std::int32_t Quits[2];    // turns ended by leaving the turn menu
  std::int32_t Saves[2];    // PBEM steps saved by the battle flow
  std::int32_t Reloads[2];  // openings that found the counters disagreeing with the store
  std::int32_t StartFlag;   // gPbemStartFlag of the battle flow
  std::int32_t OobSum[2];   // sums of the two players' nations' OOB files
  char Folder[2][256];      // game folders of the two players
};

inline constexpr int kCounterStoreWords = 394;
inline constexpr int kCounterStoreSlots = 250;
inline constexpr int kCounterStoreRecordBytes = kCounterStoreWords * 4;  // 1576
// Words of a store record that hold counters; every other word is filler.
inline constexpr int kStoreQuit1 = 0;
inline constexpr int kStoreSave1 = 2;
inline constexpr int kStoreQuit2 = 47;
inline constexpr int kStoreSave2 = 135;
inline constexpr int kStoreReload1 = 136;
inline constexpr int kStoreReload2 = 269;

struct CounterStoreRec {
  std::int32_t Word[kCounterStoreWords];
};
static_assert(sizeof(CounterStoreRec) == 1576);

inline constexpr char kCounterStoreName[] = "DxScreens.dll";
inline constexpr char kPbemPathsName[] = "PBEMPaths.txt";
inline constexpr int kBasicSecurityMode = 333;  // gPBEMMode value of basic security

extern PbemBlockRec gPbemBlock;
extern PbemStateRec gPbemState;
extern CounterStoreRec gCounterStoreRecord;
extern CounterStoreRec gCounterStoreTable[kCounterStoreSlots];

// Codes of OpenPbemGame.
enum PbemOpenCode : std::int32_t {
  kPbemOk = 0,
  kPbemCountersDisagree = 1,
  kPbemStoreUnreadable = 2,
  kPbemOob1Missing = 3,
  kPbemOob1Changed = 4,
  kPbemOob2Changed = 5,
  kPbemOob2Missing = 6,
  kPbemFolder1Changed = 7,
  kPbemFolder2Changed = 8,
  kPbemWrongSlot = 9,
  kPbemOpponentReloaded = 10,
  kPbemBasicOk = 998,
  kPbemBadSlot = 999,
};
// The text of a code ("Security - ...\n"); empty for 0, 998 and 999.
const char* PbemOpenCodeText(std::int32_t code);

// Compares the three sets of counters, the OOB files and the players' folders before a PBEM game
// goes on; writes "PBEMPaths.txt". See PbemOpenCode.
std::int32_t OpenPbemGame(std::int32_t slot);
// Adds to a player's counters, copies them into gPbemBlock and into the slot's store record.
void UpdatePbemCounters(std::int32_t slot, std::int32_t player, std::int32_t quits,
                        std::int32_t saves, std::int32_t unused = 0);
// gPbemBlock into gPbemState (not the slot field), when a password is set.
void RestorePbemCounters(std::int32_t slot);

// Sum of the bytes of "game data/OObs/obat%.3d.obf" minus 1 (the end-of-file value -1 is part of
// the sum, as the counter store and PBEM block hold it); `found` false when the file cannot be
// read.
std::int32_t ComputeOobSum(int nation, bool* found);

void InitCounterStore();
bool ReadCounterStoreRecord(std::int16_t slot);
bool WriteCounterStoreRecord(std::int16_t slot);
void FillCounterStoreNoise();
void StampCounterStoreDate();
// Empties "PBEMPaths.txt" (done at every start of the game).
void EmptyPbemPathsFile();

// The key byte XORed into header byte `position` (0..19) of a scrambled file; never 0 there.
std::uint8_t ScrambleHeaderKey(int position);
std::uint8_t ScrambleByte(std::uint8_t b, std::uint32_t position, std::int16_t slot);
// Scrambles (or, being its own inverse, unscrambles) bytes in memory.
void ScrambleBytes(std::vector<std::uint8_t>& bytes, std::int16_t slot);
// Rewrites "Tournaments/VtTScn%3.3d.dat" (tournament) or "PBEM Games/VtEml%.3d.dat" scrambled
// (or unscrambled). False, with the file unchanged, when it cannot be read or written.
bool ScrambleSlotFile(std::int16_t slot, std::int16_t tournament);
