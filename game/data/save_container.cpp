#include "game/data/save_container.hpp"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include "game/data/data_services.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/pbem_security.hpp"
#include "game/data/turn_recorder.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"

DataServices gDataServices;

namespace {

// The largest file a load looks at: every row raw, both recorder channels full, all headers.
constexpr std::size_t kMaxSaveFileBytes = 64u * 1024u * 1024u;

template <typename T>
SaveBlockRow Row(std::int32_t id, T& global, const char* name) {
  SaveBlockRow row{};
  row.id = id;
  row.address = static_cast<void*>(&global);
  row.size = static_cast<std::int32_t>(sizeof(T));
  row.element_size = static_cast<std::int32_t>(sizeof(T));
  std::snprintf(row.name, sizeof row.name, "%s\n", name);
  return row;
}

SaveBlockRow RecorderRow(std::int32_t id, const char* name) {
  SaveBlockRow row{};
  row.id = id;
  row.size = kRowSizeNothing;
  row.element_size = 1;
  std::snprintf(row.name, sizeof row.name, "%s\n", name);
  return row;
}

BlockList MakeList(std::initializer_list<std::pair<int, int>> ranges) {
  BlockList list{};
  for (auto [first, last] : ranges) {
    for (int id = first; id <= last; ++id) AddBlockToList(id, list);
  }
  return list;
}

BlockList DefaultList() {
  return MakeList({{1, 43}, {51, 54}, {56, 57}, {59, 63}});
}

BlockList DefaultPlus(std::initializer_list<int> ids) {
  BlockList list = DefaultList();
  for (int id : ids) AddBlockToList(id, list);
  return list;
}

BlockList MapSaveList() {
  return MakeList({{2, 8}, {16, 16}, {20, 20}, {28, 29}, {38, 39}, {48, 48}, {54, 54}});
}

BlockList MapLoadList() {
  BlockList list = MapSaveList();
  AddBlockToList(17, list);
  return list;
}

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::int32_t GetInt32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return static_cast<std::int32_t>(v);
}

bool IsRecorderBlock(std::int32_t id) {
  return id == kBlockRecorder0 || id == kBlockRecorder1;
}

bool SideIsComputer(int side) {
  if (gDataServices.IsSideComputer != nullptr) return gDataServices.IsSideComputer(side);
  return (side == 0 ? gEmail.Player1Computer : gEmail.Player2Computer) != 0;
}

bool NeitherSideComputer() {
  return !SideIsComputer(0) && !SideIsComputer(1);
}

// A save refused under the PBEM rules. The message goes to the player, then false.
bool RefuseSave(std::string_view text) {
  msgbox::Show(msgbox::Kind::kWarning, "Save Game", text);
  return false;
}

std::filesystem::path ResolveSaveFile(const std::string& name) {
  return files::Resolve(name);
}

bool ReadFileBytes(std::string_view name, std::vector<std::uint8_t>& bytes) {
  files::ReadResult read = files::ReadWholeFile(files::Resolve(name), kMaxSaveFileBytes);
  if (!read.ok()) return false;
  bytes = std::move(read.bytes);
  return true;
}

// The most a load keeps of its staging buffers, and a save of its file buffer, for the next one.
constexpr std::size_t kKeptBufferBytes = 16u * 1024u * 1024u;

// Room for the expanded blocks of a load. The buffers are kept from one load to the next (up to
// kKeptBufferBytes in all), so a load neither fills fresh memory with zeros nor maps new pages
// for bytes that the file's blocks overwrite whole before anything reads them.
class StagingBuffers {
 public:
  // A buffer of at least `size` bytes, distinct from every other one taken since Start().
  std::uint8_t* Take(std::size_t size) {
    if (taken_ == buffers_.size()) buffers_.emplace_back();
    Buffer& buffer = buffers_[taken_++];
    if (buffer.capacity < size) {
      buffer.bytes.reset(new std::uint8_t[size]);
      buffer.capacity = size;
    }
    return buffer.bytes.get();
  }
  void Start() { taken_ = 0; }
  // Keeps buffers in the order they are taken while they fit the limit, and gives back the rest.
  void Trim() {
    std::size_t kept = 0;
    for (Buffer& buffer : buffers_) {
      if (kept + buffer.capacity > kKeptBufferBytes) {
        buffer.bytes.reset();
        buffer.capacity = 0;
      }
      kept += buffer.capacity;
    }
  }

 private:
  struct Buffer {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t capacity = 0;
  };
  std::vector<Buffer> buffers_;
  std::size_t taken_ = 0;
};

StagingBuffers& Staging() {
  static StagingBuffers staging;
  return staging;
}

// One block read from a file and checked, waiting to be copied into its global.
struct StagedBlock {
  int row;
  std::int32_t id;
  const std::uint8_t* data;  // the expanded bytes (the row's size; any size for recorder)
  std::size_t size;
};

// Reads and checks every block of a file whose header is `header` bytes long. False on the
// first fault; `staged` then holds nothing useful.
bool ParseBlocks(const std::vector<std::uint8_t>& bytes, std::size_t header, const BlockList& list,
                 std::vector<StagedBlock>& staged) {
  Staging().Start();
  std::size_t pos = header;
  for (int block = 0; block < kBlockListSize; ++block) {
    if (pos == bytes.size()) break;  // the end of the file ends the blocks
    if (bytes.size() - pos < static_cast<std::size_t>(kBlockRecordLength)) return false;
    const std::int32_t id = GetInt32(&bytes[pos]);
    std::int32_t stored = GetInt32(&bytes[pos + 4]);
    const std::uint8_t flag = bytes[pos + 8];
    pos += kBlockRecordLength;
    const int row = FindSaveBlockRow(id);
    if (row < 0) return false;
    if (stored == std::numeric_limits<std::int32_t>::min()) return false;
    if (stored < 0) stored = -stored;
    if (flag > 1) return false;
    if (bytes.size() - pos < static_cast<std::size_t>(stored)) return false;
    const std::uint8_t* data = bytes.data() + pos;
    pos += static_cast<std::size_t>(stored);
    if (IsRecorderBlock(id) && gRecorderAvailable == 0) return false;
    if (!IsBlockInList(id, list)) continue;

    StagedBlock out{row, id, nullptr, 0};
    if (IsRecorderBlock(id)) {
      if (flag == 0) {
        if (stored > kRecChannelSize) return false;
        std::uint8_t* into = Staging().Take(static_cast<std::size_t>(stored));
        if (stored > 0) std::memcpy(into, data, static_cast<std::size_t>(stored));
        out.data = into;
        out.size = static_cast<std::size_t>(stored);
      } else {
        std::uint8_t* into = Staging().Take(kRecChannelSize);
        std::int32_t used = 0;
        const std::int32_t made = UnpackBlock(data, stored, into, kRecChannelSize, &used);
        if (used != stored) return false;
        out.data = into;
        out.size = static_cast<std::size_t>(made);
      }
    } else {
      const std::int32_t size = GetSaveBlockRowSize(row);
      if (size <= 0) return false;
      std::uint8_t* into = Staging().Take(static_cast<std::size_t>(size));
      if (flag == 0) {
        // A listed block must hold exactly its global: a shorter or longer one is a foreign or
        // damaged file, never half a table.
        if (stored != size) return false;
        std::memcpy(into, data, static_cast<std::size_t>(stored));
      } else {
        std::int32_t used = 0;
        const std::int32_t made = UnpackBlock(data, stored, into, size, &used);
        if (made != size || used != stored) return false;
      }
      out.data = into;
      out.size = static_cast<std::size_t>(size);
    }
    // A later copy of the same block replaces an earlier one, as it would in the globals.
    bool replaced = false;
    for (StagedBlock& earlier : staged) {
      if (earlier.id == id) {
        earlier = out;
        replaced = true;
        break;
      }
    }
    if (!replaced) staged.push_back(out);
  }
  return true;
}

const StagedBlock* FindStaged(const std::vector<StagedBlock>& staged, std::int32_t id) {
  for (const StagedBlock& block : staged) {
    if (block.id == id) return &block;
  }
  return nullptr;
}

// A map size from a file must lie inside the hex tables; anything else is a damaged or hostile
// file (every per-hex loop runs to gMaxX and gMaxY).
bool StagedMapSizeFits(const std::vector<StagedBlock>& staged) {
  const struct {
    std::int32_t id;
    int low;
    int high;
  } sizes[] = {{kBlockMaxX, kMapWidthMin, kMapWidthMax},
               {kBlockMaxY, kMapHeightMin, kMapHeightMax}};
  for (const auto& size : sizes) {
    const StagedBlock* block = FindStaged(staged, size.id);
    if (block == nullptr) continue;
    std::int32_t value = 0;
    std::memcpy(&value, block->data, sizeof value);
    if (value < size.low || value > size.high) return false;
  }
  return true;
}

// A scenario is played on its own map: a scenario file (or a campaign battle or tournament made
// from one) that lacks a listed map-size block would keep the size of whatever was loaded before
// (nothing at all in a fresh program), and its next save would write a file no load accepts.
bool StagedScenarioHasItsMap(std::int16_t kind, const BlockList& list,
                             const std::vector<StagedBlock>& staged) {
  if (kind != kSaveScenario && kind != kSaveCampaignBattle && kind != kSaveTournament) return true;
  for (std::int32_t id : {kBlockMaxX, kBlockMaxY}) {
    if (IsBlockInList(id, list) && FindStaged(staged, id) == nullptr) return false;
  }
  return true;
}

bool EmailHasPassword(const EmailRec& email) {
  return email.Password[0][0] != 0 || email.Password[1][0] != 0;
}

// gPref entries a two-human saved game carries in its file (the realism rules).
constexpr int kFilePrefEntries[] = {9,  10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24, 25,
                                    26, 27, 28, 29, 30, 31, 32, 33, 35, 38, 39, 41, 80, 81};

void AdoptLegacyPurchaseTotals(std::int32_t id) {
  if (id == kBlockOldAllowed && OldgAllowed != 0) {
    gAllowed = OldgAllowed;
    OldgAllowed = 0;
  }
  if (id == kBlockOldSpent && OldgSpent != 0) {
    gSpent = OldgSpent;
    OldgSpent = 0;
  }
}

void Call(void (*service)()) {
  if (service != nullptr) service();
}

}  // namespace

// clang-format off
SaveBlockRow gSaveBlockTable[kSaveTableRows] = {
    Row(1, gUnit, "gUnit"),               Row(2, gTerrain, "gTerrain"),
    Row(3, gRiver, "gRiver"),             Row(4, gRoad, "gRoad"),
    Row(5, gPaved, "gPaved"),             Row(6, gField, "gField"),
    Row(7, gSmoke, "gSmoke"),             Row(8, gBlock, "gBlock"),
    Row(9, gMine, "gMine"),               Row(10, gMineBuy2, "gMineBuy2"),
    Row(11, gLosList, "gLosList"),        Row(12, gMineBuy, "gMineBuy"),
    Row(13, OldgAllowed, "OldgAllowed"),  Row(14, OldgSpent, "OldgSpent"),
    Row(15, gCamp, "gCamp"),              Row(16, gBeach, "gBeach"),
    Row(17, gLoc, "gLoc"),                Row(18, gWay, "gWay"),
    Row(19, gFormCon, "gFormCon"),        Row(20, gWideRiver, "gWideRiver"),
    Row(21, gCampNum, "gCampNum"),        Row(22, gMech, "gMech"),
    Row(23, gNameUsed, "gNameUsed"),      Row(24, gLeadExp, "gLeadExp"),
    Row(25, gUnitExp, "gUnitExp"),        Row(26, gMoney, "gMoney"),
    Row(27, gSpecialBattle, "gSpecialBattle"), Row(28, gEdge, "gEdge"),
    Row(29, gTerId, "gTerId"),            Row(30, gMapName, "gMapName"),
    Row(31, gScenName, "gScenName"),      Row(32, gScenNotes, "gScenNotes"),
    Row(33, gEmail, "gEmail"),            Row(34, gLeader, "gLeader"),
    Row(35, gForm, "gForm"),              Row(36, gHQ, "gHQ"),
    Row(37, gScenario, "gScenario"),      Row(38, gMaxX, "gMaxX"),
    Row(39, gMaxY, "gMaxY"),              Row(40, gPri, "gPri"),
    Row(41, gPref, "gPref"),              Row(42, gCompDeploy, "gCompDeploy"),
    Row(43, gCompBuy, "gCompBuy"),        Row(48, gRecChannel, "gRecChannel"),
    RecorderRow(49, "NULL"),              RecorderRow(50, "NULL-2"),
    Row(51, gAirControl, "gAirControl"),  Row(52, gDragon, "gDragon"),
    Row(53, gUsrCampNum, "gUsrCampNum"),  Row(54, gMapText, "gMapText"),
    Row(55, gPbemBlock, "PBEM BLOCK"),    Row(56, gWire, "gWire"),
    Row(57, gMineDetect, "gMineDetect"),  Row(58, gPBEMMode, "gPBEMMode"),
    Row(59, gExtraBlock, "gExtraBlock"),  Row(60, gMoney2, "gMoney2"),
    Row(61, gSpent, "gSpent"),            Row(62, gAllowed, "gAllowed"),
    Row(63, gPbemPasswordHash, "gPbemPasswordHash"),
    SaveBlockRow{},                       SaveBlockRow{},
};
// clang-format on

const BlockList gDefaultBlockList = DefaultList();
const BlockList gRecorderBlockList = DefaultPlus({48, 49, 50});
const BlockList gPbemBlockList = DefaultPlus({48, 49, 50, 55, 58});
const BlockList gMapSaveBlockList = MapSaveList();
const BlockList gMapLoadBlockList = MapLoadList();
const BlockList gCampaignMapBlockList =
    MakeList({{2, 9}, {16, 17}, {20, 20}, {28, 29}, {38, 39}, {52, 52}});

bool AddBlockToList(std::int32_t id, BlockList& list) {
  if (id <= 0) return false;
  if (IsBlockInList(id, list)) return true;
  for (std::int32_t& entry : list) {
    if (entry == 0) {
      entry = id;
      return true;
    }
  }
  return false;
}

bool IsBlockInList(std::int32_t id, const BlockList& list) {
  if (id == 0) return false;
  for (std::int32_t entry : list) {
    if (entry == id) return true;
  }
  return false;
}

int FindSaveBlockRow(std::int32_t id) {
  if (id <= 0) return -1;
  for (int row = 0; row < kSaveTableRows; ++row) {
    if (gSaveBlockTable[row].id == id) return row;
  }
  return -1;
}

std::int32_t GetSaveBlockRowSize(int row) {
  if (row < 0 || row >= kSaveTableRows) return 0;
  const SaveBlockRow& r = gSaveBlockTable[row];
  std::int64_t size = r.size;
  if (r.size == kRowSizeCount32) {
    size = r.count32 != nullptr ? static_cast<std::int64_t>(*r.count32) * r.element_size : 0;
  } else if (r.size == kRowSizeCount16) {
    size = r.count16 != nullptr ? static_cast<std::int64_t>(*r.count16) * r.element_size : 0;
  }
  if (size <= 0 || size > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(size);
}

bool MakeSaveFileName(std::string& path, std::int16_t kind, std::int16_t slot,
                      std::int16_t second) {
  path.clear();
  if (slot < 0) return false;
  char name[64];
  switch (kind) {
    case kSaveGame:
      std::snprintf(name, sizeof name, "saved games/VtSv%3.3d.dat", slot);
      break;
    case kSaveScenario:
      std::snprintf(name, sizeof name, "scenarios/vtscn%3.3d.dat", slot);
      break;
    case kSaveMap:
      std::snprintf(name, sizeof name, "maps/vtmap%2.2d.dat", slot);
      break;
    case kSaveCampaignBattle:
    case kSaveCampaignMap:
      std::snprintf(name, sizeof name, "campaigns/C%.3ds%.3d.dat", slot, second);
      break;
    case kSavePbemGame:
      std::snprintf(name, sizeof name, "PBEM Games/VtEml%.3d.dat", slot);
      break;
    case kSaveTournament:
      std::snprintf(name, sizeof name, "Tournaments/VtTScn%3.3d.dat", slot);
      break;
    default:
      return false;
  }
  path = name;
  return true;
}

namespace {

// Eight bytes from `p` as one word, the first byte lowest.
std::uint64_t LoadWord(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The index of the first zero byte of `word` in memory order, or 8. Below the first zero byte no
// borrow crosses into a byte, so the lowest flagged byte is the first zero one.
std::size_t FirstZeroByte(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  const std::uint64_t flags = (word - kOnes) & ~word & kHighs;
  return flags == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(flags)) / 8;
}

// Moves `k` on over the bytes before `end` that equal d[0]; true when it stopped at one that does
// not.
bool PassEqualBytes(const std::uint8_t* d, std::size_t& k, std::size_t end) {
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint64_t pattern = 0x0101010101010101ull * d[0];
    for (; k + 8 <= end; k += 8) {
      const std::uint64_t differ = LoadWord(d + k) ^ pattern;
      if (differ != 0) {
        k += static_cast<std::size_t>(std::countr_zero(differ)) / 8;
        return true;
      }
    }
  }
  for (; k < end; ++k) {
    if (d[k] != d[0]) return true;
  }
  return false;
}

// How many of the `limit` bytes from `d` on equal d[0] without a break.
std::size_t RunLength(const std::uint8_t* d, std::size_t limit) {
  std::size_t k = 1;
  // Most runs end within a token's length; a longer one is passed a few KB a call, where every
  // byte equals the one before it, up to the stretch where it ends.
  if (PassEqualBytes(d, k, std::min<std::size_t>(limit, 128))) return k;
  while (k < limit) {
    const std::size_t chunk = std::min<std::size_t>(4096, limit - k);
    if (std::memcmp(d + k - 1, d + k, chunk) != 0) {
      PassEqualBytes(d, k, k + chunk);
      return k;
    }
    k += chunk;
  }
  return k;
}

// The first s in 1 .. limit-3 where d[s], d[s+1] and d[s+2] are equal, or `limit`.
std::size_t FirstTriple(const std::uint8_t* d, std::size_t limit) {
  std::size_t s = 1;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight starts at once: a zero byte in (x ^ y) | (y ^ z) marks three equal bytes.
    for (; s + 10 <= limit; s += 8) {
      const std::uint64_t x = LoadWord(d + s);
      const std::uint64_t y = LoadWord(d + s + 1);
      const std::uint64_t z = LoadWord(d + s + 2);
      const std::size_t first = FirstZeroByte((x ^ y) | (y ^ z));
      if (first < 8) return s + first;
    }
  }
  for (; s + 2 < limit; ++s) {
    if (d[s] == d[s + 1] && d[s + 1] == d[s + 2]) return s;
  }
  return limit;
}

// Appends the packed tokens of the block to `out` after its present bytes; false (and `out` as it
// was) when the tokens would not fit the pack buffer or would not be shorter than the block.
//
// A token covers at most 127 bytes. Three or more equal bytes at the token's start make a run
// token (128 + count, byte) that takes the whole run; otherwise a literal token (count, bytes)
// takes the bytes up to the first three equal bytes inside its 127, or all 127.
bool AppendPackedBlock(const std::uint8_t* data, std::int32_t length,
                       std::vector<std::uint8_t>& out) {
  if (data == nullptr || length <= 0) return false;
  const std::size_t base = out.size();
  const std::size_t n = static_cast<std::size_t>(length);
  const std::size_t cap = static_cast<std::size_t>(kPackBufferSize);
  std::size_t p = 0;
  // A run is measured whole once; its tokens then take 127 bytes of it at a time.
  std::size_t run_end = 0;
  while (p < n) {
    const std::size_t limit = std::min<std::size_t>(127, n - p);
    const std::uint8_t* d = data + p;
    bool run = p < run_end && run_end - p >= 3;
    if (!run && limit >= 3 && d[0] == d[1] && d[1] == d[2]) {
      run = true;
      run_end = p + RunLength(d, n - p);
    }
    const std::size_t covered = run ? std::min(limit, run_end - p) : FirstTriple(d, limit);
    const std::size_t token_size = run ? 2 : covered + 1;
    const std::size_t used = out.size() - base;
    if (used + token_size >= cap || used + token_size >= n) {
      // Over the pack buffer, or not shorter than the block: the block goes unpacked.
      out.resize(base);
      return false;
    }
    if (run) {
      out.push_back(static_cast<std::uint8_t>(128 + covered));
      out.push_back(d[0]);
    } else {
      out.push_back(static_cast<std::uint8_t>(covered));
      out.insert(out.end(), d, d + covered);
    }
    p += covered;
  }
  return true;
}

}  // namespace

bool PackBlock(const std::uint8_t* data, std::int32_t length, std::vector<std::uint8_t>& out) {
  out.clear();
  return AppendPackedBlock(data, length, out);
}

std::int32_t UnpackBlock(const std::uint8_t* packed, std::int32_t packed_length, std::uint8_t* dest,
                         std::int32_t dest_size, std::int32_t* consumed) {
  std::int32_t in = 0;
  std::int32_t made = 0;
  if (packed == nullptr || dest == nullptr || packed_length < 0 || dest_size < 0) {
    if (consumed != nullptr) *consumed = 0;
    return 0;
  }
  while (in < packed_length && made < dest_size) {
    const std::uint8_t token = packed[in++];
    if (token >= 128) {
      std::int32_t count = token - 128;
      if (in >= packed_length) break;  // the run's byte is missing: cut here
      const std::uint8_t b = packed[in++];
      if (count > dest_size - made) count = dest_size - made;
      std::memset(dest + made, b, static_cast<std::size_t>(count));
      made += count;
    } else {
      std::int32_t count = token;
      if (count > packed_length - in) count = packed_length - in;  // cut by the end of the input
      if (count > dest_size - made) count = dest_size - made;      // cut by the destination
      std::memcpy(dest + made, packed + in, static_cast<std::size_t>(count));
      made += count;
      in += count;
      if (count < token) break;
    }
  }
  if (consumed != nullptr) *consumed = in;
  return made;
}

int GetSaveHeaderLength(const std::vector<std::uint8_t>& bytes) {
  char magic[kSaveHeaderLength] = {};
  std::memcpy(magic, kSaveMagic, sizeof kSaveMagic);
  if (bytes.size() >= static_cast<std::size_t>(kSaveHeaderLength) &&
      std::memcmp(bytes.data(), magic, kSaveHeaderLength) == 0) {
    return kSaveHeaderLength;
  }
  if (bytes.size() >= static_cast<std::size_t>(kLegacySaveHeaderLength) &&
      std::memcmp(bytes.data(), magic, kSaveMagicPrefixLength) == 0) {
    return kLegacySaveHeaderLength;
  }
  return -1;
}

int GetSaveHeaderLength(std::string_view path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) return -1;
  return GetSaveHeaderLength(bytes);
}

bool IsSaveFileScrambled(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < static_cast<std::size_t>(kSaveMagicPrefixLength)) return false;
  for (int i = 0; i < kSaveMagicPrefixLength; ++i) {
    if (static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)] ^ ScrambleHeaderKey(i)) !=
        static_cast<std::uint8_t>(kSaveMagic[i])) {
      return false;
    }
  }
  return true;
}

bool IsSaveFileScrambled(std::string_view path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  return IsSaveFileScrambled(bytes);
}

void PrepareRecorderBlocks() {
  for (int channel = 0; channel < 2; ++channel) {
    const int row = FindSaveBlockRow(channel == 0 ? kBlockRecorder0 : kBlockRecorder1);
    if (row < 0) continue;
    SaveBlockRow& r = gSaveBlockTable[row];
    RecChannelRec& rec = gRecChannel[channel];
    std::uint8_t* buffer = GetRecorderChannelBuffer(channel);
    if (buffer == nullptr) rec.WritePos = 0;
    r.address = nullptr;
    r.size = kRowSizeNothing;
    if (buffer != nullptr && rec.WritePos > 0 && rec.Exists != 0) {
      r.address = buffer;
      r.size = rec.WritePos < rec.Capacity ? rec.WritePos : rec.Capacity;
    }
  }
}

void DropRecorderForLoad() {
  if (gRecorderAvailable == 0) return;
  for (int channel = 0; channel < kRecChannelCount; ++channel) FreeRecorderChannel(channel);
}

bool SaveGameFile(std::int16_t kind, std::int16_t slot, std::int16_t second,
                  const BlockList* list) {
  if (IsAnyPbemPasswordSet()) {
    if (kind == kSaveTournament) {
      if (IsPbemPasswordSet(0)) return RefuseSave(kSaveRefusedText);
    } else if (kind != kSavePbemGame) {
      return RefuseSave(kEmailSlotsText);
    }
  }
  if (slot < 0) return false;
  std::string name;
  if (!MakeSaveFileName(name, kind, slot, second)) return false;
  PrepareRecorderBlocks();

  const bool scrambled_pbem =
      kind == kSavePbemGame && NeitherSideComputer() && IsPbemPasswordSet(0);
  gScenario.SavedAsPbem = scrambled_pbem ? 1 : 0;

  // The password block goes only into a file that carries a password.
  const bool carries_password = IsAnyPbemPasswordSet();
  const BlockList blocks = list != nullptr ? *list : gDefaultBlockList;
  // The file is built in one buffer, sized once for the whole battle and kept for the next save
  // (up to the staging's limit), so a save neither maps nor faults in fresh memory each time.
  static std::vector<std::uint8_t> kept;
  std::vector<std::uint8_t>& file = kept;
  struct TrimKept {
    ~TrimKept() {
      if (kept.capacity() > kKeptBufferBytes) std::vector<std::uint8_t>().swap(kept);
    }
  } trim_kept;
  file.clear();
  std::size_t most = kSaveHeaderLength;
  for (std::int32_t id : blocks) {
    const int row = FindSaveBlockRow(id);
    if (row >= 0) most += 9 + static_cast<std::size_t>(std::max(GetSaveBlockRowSize(row), 0));
  }
  file.reserve(most + most / 127 + 16);
  file.resize(kSaveHeaderLength, 0);
  std::memcpy(file.data(), kSaveMagic, sizeof kSaveMagic);
  for (std::int32_t id : blocks) {
    if (id == kBlockPasswordHash && !carries_password) continue;
    const int row = FindSaveBlockRow(id);
    if (row < 0) continue;
    const std::int32_t size = GetSaveBlockRowSize(row);
    const auto* data = static_cast<const std::uint8_t*>(gSaveBlockTable[row].address);
    if (size <= 0 || data == nullptr) continue;
    PutInt32(file, id);
    const std::size_t length_at = file.size();
    PutInt32(file, size);
    file.push_back(0);
    if (AppendPackedBlock(data, size, file)) {
      const auto packed = static_cast<std::int32_t>(file.size() - length_at - 5);
      for (int i = 0; i < 4; ++i)
        file[length_at + i] = static_cast<std::uint8_t>(packed >> (8 * i));
      file[length_at + 4] = 1;
    } else {
      file.insert(file.end(), data, data + size);
    }
  }
  // The recorder rows point into channel buffers only while the file is built.
  for (std::int32_t id : {kBlockRecorder0, kBlockRecorder1}) {
    SaveBlockRow& r = gSaveBlockTable[FindSaveBlockRow(id)];
    r.address = nullptr;
    r.size = kRowSizeNothing;
  }
  if (scrambled_pbem) ScrambleBytes(file, slot);
  if (kind == kSaveTournament) ScrambleBytes(file, slot);

  const std::filesystem::path target = ResolveSaveFile(name);
  // Unlike a refusal by the PBEM rules, a failed write says where and why.
  auto fail = [&target](const std::string& why) {
    msgbox::Show(msgbox::Kind::kError, "Save Game",
                 "Unable to save " + target.string() + ": " + why);
    return false;
  };
  if (target.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) {
      return fail("cannot create the folder " + target.parent_path().string() + ": " +
                  ec.message());
    }
  }
  const files::WriteResult written = files::WriteFileAtomic(target, file);
  if (!written.ok) return fail(written.error);
  // This computer remembers the verifiers of the sides played on it, for the next load.
  if (carries_password) RememberPlayedVerifiers();
  return true;
}

bool LoadGameFile(std::int16_t kind, std::int16_t slot, std::int16_t second,
                  const BlockList* list) {
  if (slot < 0) return false;
  std::string name;
  if (!MakeSaveFileName(name, kind, slot, second)) return false;
  const BlockList blocks = list != nullptr ? *list : gDefaultBlockList;

  // Read and check the whole file before any global changes.
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(name, bytes)) return false;
  if ((kind == kSavePbemGame || kind == kSaveTournament) && IsSaveFileScrambled(bytes)) {
    ScrambleBytes(bytes, slot);  // the file on disk stays as it is
  }
  const int header = GetSaveHeaderLength(bytes);
  if (header < 0) return false;
  std::vector<StagedBlock> staged;
  // However the load ends, the staging keeps no more than its limit.
  struct TrimStaging {
    ~TrimStaging() { Staging().Trim(); }
  } trim_staging;
  if (!ParseBlocks(bytes, static_cast<std::size_t>(header), blocks, staged)) return false;
  if (!StagedMapSizeFits(staged)) return false;
  if (!StagedScenarioHasItsMap(kind, blocks, staged)) {
    msgbox::Show(msgbox::Kind::kError, "Load Game", kNoMapSizeText);
    return false;
  }

  const StagedBlock* email_block = FindStaged(staged, kBlockEmail);
  EmailRec email = gEmail;
  if (email_block != nullptr) std::memcpy(&email, email_block->data, sizeof email);
  if (kind == kSaveScenario && EmailHasPassword(email)) return false;

  // The passwords the load leaves: the file's blocks, or what stays in memory where it has none
  // (a file with the e-mail block but no password block has no verifiers). They must agree.
  const StagedBlock* hash_block = FindStaged(staged, kBlockPasswordHash);
  PbemPasswordHashRec hashes = gPbemPasswordHash;
  if (hash_block != nullptr) {
    std::memcpy(&hashes, hash_block->data, sizeof hashes);
  } else if (email_block != nullptr) {
    std::memset(&hashes, 0, sizeof hashes);
  }
  const bool passwords_replaced = email_block != nullptr || hash_block != nullptr;
  if (passwords_replaced) {
    const PasswordFileCheck check = CheckFilePasswords(email, hashes);
    if (check.verdict != PasswordFileVerdict::kOk) {
      msgbox::Show(msgbox::Kind::kError, "Load Game", check.message);
      return false;
    }
  }

  // The recorder streams need pool buffers; take them before anything is replaced, so that a
  // refused buffer leaves the current recording as it is.
  std::uint8_t* channel_buffer[2] = {nullptr, nullptr};
  std::int32_t channel_length[2] = {0, 0};
  for (const StagedBlock& block : staged) {
    if (!IsRecorderBlock(block.id)) continue;
    const int channel = block.id == kBlockRecorder0 ? 0 : 1;
    auto* buffer = static_cast<std::uint8_t*>(PoolCalloc(1, kRecChannelSize));
    if (buffer == nullptr) {
      for (std::uint8_t*& taken : channel_buffer)
        taken = static_cast<std::uint8_t*>(PoolFree(taken));
      return false;
    }
    if (block.size > 0) std::memcpy(buffer, block.data, block.size);
    PoolFree(channel_buffer[channel]);
    channel_buffer[channel] = buffer;
    channel_length[channel] = static_cast<std::int32_t>(block.size);
  }

  // Commit. Every load drops the current recording; it happens only once the file has passed
  // its checks and its buffers are held.
  DropRecorderForLoad();
  if (kind == kSavePbemGame || kind == kSaveTournament) {
    std::memset(&gPbemBlock, 0, sizeof gPbemBlock);  // no slot of an earlier PBEM game stays
  }
  std::int16_t current_pref[kPrefCount];
  std::memcpy(current_pref, gPref, sizeof current_pref);
  Call(gDataServices.ResetAllOpFireFilters);
  for (const StagedBlock& block : staged) {
    if (IsRecorderBlock(block.id)) continue;
    std::memcpy(gSaveBlockTable[block.row].address, block.data, block.size);
    if (block.id == kBlockRecChannels) {
      for (RecChannelRec& rec : gRecChannel) rec.Buffer = 0;  // the file's handles mean nothing
    }
    AdoptLegacyPurchaseTotals(block.id);
  }
  if (gRecorderAvailable != 0) {
    for (int channel = 0; channel < kRecChannelCount; ++channel) {
      if (channel < 2 && channel_buffer[channel] != nullptr) {
        AdoptRecorderChannelBuffer(channel, channel_buffer[channel], channel_length[channel]);
      } else if (GetRecorderChannelBuffer(channel) == nullptr) {
        std::memset(&gRecChannel[channel], 0, sizeof gRecChannel[channel]);
      }
    }
  }
  if (passwords_replaced) {
    gPbemPasswordHash = hashes;
    ForgetPlayedSides();
  }

  // The loaded game starts without the shot state of the game played before it.
  ResetShotContext();

  // Fix-ups of the kind.
  switch (kind) {
    case kSaveGame:
    case kSavePbemGame: {
      std::int16_t file_pref[kPrefCount];
      std::memcpy(file_pref, gPref, sizeof file_pref);
      std::memcpy(gPref, current_pref, sizeof gPref);
      if (gEmail.Player1Computer == 0 && gEmail.Player2Computer == 0) {
        for (int entry : kFilePrefEntries) gPref[entry] = file_pref[entry];
      }
      Call(gDataServices.RebuildUnitCaches);
      break;
    }
    case kSaveScenario:
      std::memcpy(gPref, current_pref, sizeof gPref);
      Call(gDataServices.RebuildUnitCaches);
      Call(gDataServices.RepairFormationsAndLeaders);
      std::memset(gFormCon, 0, sizeof gFormCon);
      gScenario.CurrentTurn = 0;
      gScenario.GameMode = 0;
      break;
    case kSaveMap:
      std::memcpy(gPref, current_pref, sizeof gPref);
      for (int unit = 0; unit < kMaxUnits; ++unit) {
        if (gUnit[unit].InPlay == 0) {
          gLoc[unit].X = -1;
          gLoc[unit].Y = -1;
        }
      }
      break;
    case kSaveCampaignBattle:
      std::memcpy(gPref, current_pref, sizeof gPref);
      Call(gDataServices.RebuildUnitCaches);
      Call(gDataServices.AssignSideUniformSets);
      std::memset(gFormCon, 0, sizeof gFormCon);
      break;
    case kSaveCampaignMap:
      std::memcpy(gPref, current_pref, sizeof gPref);
      break;
    case kSaveTournament:
      break;  // the file's preferences stand
    default:
      break;
  }
  if (kind == kSavePbemGame && IsAnyPbemPasswordSet()) RestorePbemCounters(slot);
  return true;
}
