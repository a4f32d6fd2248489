// The save container: every file that holds game state (saved games, scenarios, maps, campaign
// battles and maps, PBEM games, tournament scenarios) is a 20-byte header and a sequence of blocks,
// each the raw bytes of one saved global, identified by its block id and packed with a byte
// run-length code when that makes it shorter.
//
// File layout (little-endian): "VTBTS_SAVE_V100" padded with NULs to 20 bytes (old files: a
// 12-byte header whose first 11 bytes match), then per block an int32 id, an int32 stored length,
// a uint8 packed flag (1 packed, 0 raw) and the stored bytes. No count and no end marker.
//
// Packed tokens: a byte c >= 128 and a byte b stand for c - 128 copies of b (runs of 3..127); a
// byte c < 128 is followed by c literal bytes (1..127).
//
// A load reads and checks the whole file before it replaces any global: a missing or foreign
// file, a short record, a block id without a row, a listed block whose length differs from its
// row, or recorder blocks while the recorder is off all fail it with every table unchanged. A save
// builds the file in memory and writes it through files::WriteFileAtomic, so a failed save keeps
// the previous file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum SaveKind : std::int16_t {
  kSaveGame = 1,
  kSaveScenario = 2,
  kSaveMap = 3,
  kSaveCampaignBattle = 4,
  kSaveCampaignMap = 5,
  kSavePbemGame = 6,
  kSaveTournament = 7,
};

inline constexpr int kSaveTableRows = 61;
inline constexpr int kBlockListSize = 61;
inline constexpr int kSaveHeaderLength = 20;
inline constexpr int kLegacySaveHeaderLength = 12;
inline constexpr int kSaveMagicPrefixLength = 11;  // "VTBTS_SAVE_", all an old header must match
inline constexpr char kSaveMagic[] = "VTBTS_SAVE_V100";
inline constexpr int kBlockRecordLength = 9;
inline constexpr std::int32_t kPackBufferSize = 6000000;

// Block ids the container treats specially.
inline constexpr std::int32_t kBlockOldAllowed = 13;
inline constexpr std::int32_t kBlockOldSpent = 14;
inline constexpr std::int32_t kBlockEmail = 33;
inline constexpr std::int32_t kBlockMaxX = 38;
inline constexpr std::int32_t kBlockMaxY = 39;
inline constexpr std::int32_t kBlockPref = 41;
inline constexpr std::int32_t kBlockRecChannels = 48;
inline constexpr std::int32_t kBlockRecorder0 = 49;
inline constexpr std::int32_t kBlockRecorder1 = 50;
inline constexpr std::int32_t kBlockPbem = 55;
inline constexpr std::int32_t kBlockPbemMode = 58;
// Our own block: the salted hashes of the two PBEM passwords (pbem_passwords.hpp). It is written
// only into a file that carries a password, so a file without one holds only the table's blocks.
inline constexpr std::int32_t kBlockPasswordHash = 63;

// Size codes of a row.
inline constexpr std::int32_t kRowSizeNothing = -2;  // nothing to write
inline constexpr std::int32_t kRowSizeCount32 = -1;  // element size x *count32
inline constexpr std::int32_t kRowSizeCount16 = 0;   // element size x *count16

// One row of gSaveBlockTable.
struct SaveBlockRow {
  std::int32_t id;  // 0 = free row
  void* address;
  std::int32_t size;  // bytes, or one of the size codes above
  std::int16_t* count16;
  std::int32_t* count32;
  std::int32_t element_size;
  char name[32];  // the global's name followed by a line feed
};

extern SaveBlockRow gSaveBlockTable[kSaveTableRows];

// Block ids in file order; 0 marks a free entry.
using BlockList = std::array<std::int32_t, kBlockListSize>;

extern const BlockList gDefaultBlockList;      // 1-43, 51-54, 56, 57, 59-63
extern const BlockList gRecorderBlockList;     // default, then 48, 49, 50
extern const BlockList gPbemBlockList;         // default, then 48, 49, 50, 55, 58
extern const BlockList gMapSaveBlockList;      // 2-8, 16, 20, 28, 29, 38, 39, 48, 54
extern const BlockList gMapLoadBlockList;      // the map save list plus 17
extern const BlockList gCampaignMapBlockList;  // 2-9, 16, 17, 20, 28, 29, 38, 39, 52

// Puts the id into the first free entry unless it is there already; true when the id is in the
// list afterwards, false when the list is full (or the id is 0 or below).
bool AddBlockToList(std::int32_t id, BlockList& list);
bool IsBlockInList(std::int32_t id, const BlockList& list);
// Row index of the id, -1 when none (ids of 0 or below never match).
int FindSaveBlockRow(std::int32_t id);
// Bytes the row writes now (0 when it writes nothing).
std::int32_t GetSaveBlockRowSize(int row);

// The file name of a kind ("saved games/VtSv001.dat" ...); false (and empty) for kinds outside
// 1..7 or a negative slot.
bool MakeSaveFileName(std::string& path, std::int16_t kind, std::int16_t slot, std::int16_t second);

// Packs `length` bytes. Returns true with the packed bytes in `out` when they are shorter than the
// data; false with `out` empty when the block is to be stored raw.
bool PackBlock(const std::uint8_t* data, std::int32_t length, std::vector<std::uint8_t>& out);
// Expands packed data into at most `dest_size` bytes; returns the bytes produced. `consumed`
// receives the input bytes used (a token cut short by the end of the input counts what it had).
std::int32_t UnpackBlock(const std::uint8_t* packed, std::int32_t packed_length, std::uint8_t* dest,
                         std::int32_t dest_size, std::int32_t* consumed = nullptr);

// 20 for a current header, 12 for an old one, -1 otherwise (also for a missing file).
int GetSaveHeaderLength(std::string_view path);
int GetSaveHeaderLength(const std::vector<std::uint8_t>& bytes);
// True when the file's header is in its scrambled form (PBEM and tournament files on disk).
bool IsSaveFileScrambled(std::string_view path);
bool IsSaveFileScrambled(const std::vector<std::uint8_t>& bytes);

// Points the rows of blocks 49 and 50 at recorder channels 0 and 1 (their written part), or marks
// them as nothing to write.
void PrepareRecorderBlocks();
// Frees recorder channels 0..3 when the recorder is available.
void DropRecorderForLoad();

// Writes the kind's file. A null list means gDefaultBlockList. False when refused (PBEM rules,
// with the refusal shown), for a bad kind or slot, or when the file could not be written (the
// previous file is kept and the failure shown).
bool SaveGameFile(std::int16_t kind, std::int16_t slot, std::int16_t second, const BlockList* list);
// Reads the kind's file and restores its listed blocks, then applies the kind's fix-ups. False,
// with every global as it was (the recording included), when the file is missing, foreign, short
// or corrupt, when its map size lies outside 20..160 x 20..200 (or, for a scenario, campaign
// battle or tournament, a listed map-size block is missing), or when the pool refuses the
// recorder buffers. Kinds 6 and 7 clear the PBEM block before the file's blocks go in. With the
// recorder off, a loaded channel table keeps everything but its buffer handles.
bool LoadGameFile(std::int16_t kind, std::int16_t slot, std::int16_t second, const BlockList* list);

// Shown when a scenario, campaign battle or tournament file holds no map size.
inline constexpr std::string_view kNoMapSizeText =
    "This scenario file holds no map size: it is damaged or not a scenario. Nothing was loaded.";

// Refusal texts of a save while a PBEM password is set.
inline constexpr std::string_view kSaveRefusedText =
    "File save failed!.  Press any key to continue ...";
inline constexpr std::string_view kEmailSlotsText =
    "Email Games may only be saved in first 5 slots.  Press any key to continue playing...";
