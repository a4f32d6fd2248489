#include "scenutil/scenario_slots.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "game/data/data_services.hpp"
#include "game/data/globals.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/save_container.hpp"
#include "game/forces/battle_preparation.hpp"
#include "platform/files/files.hpp"

namespace scenutil {

namespace {

constexpr std::size_t kCommentBytes = 200;

bool SlotInRange(int slot) {
  return slot >= 0 && slot < kSlotCount;
}

bool RemoveIfPresent(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return true;
  return std::filesystem::remove(path, error) && !error;
}

bool CopyOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return !error;
}

// One block of the last loaded scenario: its bytes as the file held them and as the preparation
// after the load left them.
struct BlockBase {
  std::int32_t id;
  std::vector<std::uint8_t> file;
  std::vector<std::uint8_t> prepared;
  std::vector<std::uint8_t> held;  // memory's bytes while a save writes the merged ones
};

// The blocks of the last loaded scenario are the first `count` entries; the entries after them
// keep their buffers for the next load, which then fills them without fresh memory.
struct LoadedBase {
  int slot = -1;
  std::vector<BlockBase> blocks;
  std::size_t count = 0;
};

LoadedBase& Base() {
  static LoadedBase base;
  return base;
}

std::int32_t ReadInt32(const std::uint8_t* p) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | p[i];
  return static_cast<std::int32_t>(value);
}

// The blocks of a container file unpacked to the sizes their rows have now (right after the file
// was loaded), into the base. A block that does not fit is left out: it is written as memory
// holds it.
void ReadFileBlocks(const std::vector<std::uint8_t>& bytes, LoadedBase& base) {
  base.count = 0;
  const int header = GetSaveHeaderLength(bytes);
  if (header < 0 || IsSaveFileScrambled(bytes)) return;
  std::size_t at = static_cast<std::size_t>(header);
  while (bytes.size() - at >= static_cast<std::size_t>(kBlockRecordLength)) {
    const std::int32_t id = ReadInt32(&bytes[at]);
    const std::int32_t stored = ReadInt32(&bytes[at + 4]);
    const bool packed = bytes[at + 8] == 1;
    at += kBlockRecordLength;
    if (stored < 0 || static_cast<std::size_t>(stored) > bytes.size() - at) break;
    const int row = FindSaveBlockRow(id);
    const std::int32_t size = row >= 0 ? GetSaveBlockRowSize(row) : 0;
    if (size > 0) {
      // Unpacked into the first unused entry; every byte is written before the block is kept.
      if (base.count == base.blocks.size()) base.blocks.emplace_back();
      BlockBase& block = base.blocks[base.count];
      block.id = id;
      block.file.resize(static_cast<std::size_t>(size));
      bool fits = false;
      if (packed) {
        fits = UnpackBlock(&bytes[at], stored, block.file.data(), size) == size;
      } else if (stored == size) {
        std::memcpy(block.file.data(), &bytes[at], block.file.size());
        fits = true;
      }
      // A later copy of a block replaces an earlier one, as it does in the load: the save must
      // merge against the bytes that were loaded, never a copy the load overrode.
      const auto first = base.blocks.begin();
      const auto end = first + static_cast<std::ptrdiff_t>(base.count);
      auto earlier = std::find_if(first, end, [id](const BlockBase& b) { return b.id == id; });
      if (fits && earlier != end) {
        std::swap(earlier->file, block.file);
      } else if (fits) {
        ++base.count;
      }
    }
    at += static_cast<std::size_t>(stored);
  }
}

// Widths of the fields of a unit record by offset (1 inside a field or for a byte field): a field
// the user changed is written whole, never half from the file.
const std::array<std::uint8_t, sizeof(UnitRec)>& UnitFieldWidths() {
  static const std::array<std::uint8_t, sizeof(UnitRec)> widths = [] {
    std::array<std::uint8_t, sizeof(UnitRec)> w{};
    w.fill(1);
    static constexpr std::size_t words[] = {
        offsetof(UnitRec, Icon),
        offsetof(UnitRec, FormationIndex),
        offsetof(UnitRec, WeaponCacheIndex) + 0,
        offsetof(UnitRec, WeaponCacheIndex) + 2,
        offsetof(UnitRec, WeaponCacheIndex) + 4,
        offsetof(UnitRec, WeaponCacheIndex) + 6,
        offsetof(UnitRec, Damage),
        offsetof(UnitRec, Target),
        offsetof(UnitRec, FirstPassenger),
        offsetof(UnitRec, Cost),
        offsetof(UnitRec, LeaderIndex),
        offsetof(UnitRec, Spotter),
        offsetof(UnitRec, PictureId),
        offsetof(UnitRec, Facing),
        offsetof(UnitRec, TurretFacing),
        offsetof(UnitRec, TransportPartner),
        offsetof(UnitRec, MoraleCounter),
        offsetof(UnitRec, OobType),
        offsetof(UnitRec, TypeCacheIndex),
        offsetof(UnitRec, ReservedSlotWord) + 0,
        offsetof(UnitRec, ReservedSlotWord) + 2,
        offsetof(UnitRec, ReservedSlotWord) + 4,
        offsetof(UnitRec, ReservedSlotWord) + 6,
        offsetof(UnitRec, CarriedBy),
        offsetof(UnitRec, CrewLink),
        offsetof(UnitRec, AltitudeMode),
        offsetof(UnitRec, CampaignPlacement),
        offsetof(UnitRec, SavedSprite),
        offsetof(UnitRec, SavedSecondSprite),
        offsetof(UnitRec, WinterIcon),
        offsetof(UnitRec, DesertIcon),
    };
    // The merge passes over whole records: no word may end past its record.
    static_assert(
        std::ranges::all_of(words, [](std::size_t at) { return at + 2 <= sizeof(UnitRec); }));
    for (std::size_t offset : words) w[offset] = 2;
    return w;
  }();
  return widths;
}

// The bytes to write into `out`: the user's value where memory (`now`) differs from the prepared
// tables, the file's value elsewhere.
void MergeBlock(const BlockBase& block, const std::uint8_t* now, bool units, std::uint8_t* out) {
  const std::size_t size = block.file.size();
  std::memcpy(out, block.file.data(), size);
  // Where memory still equals the prepared tables the file's bytes stand: such stretches are
  // passed a whole unit record (no field crosses one) or 256 bytes at a time.
  const std::size_t stride = units ? sizeof(UnitRec) : 256;
  for (std::size_t i = 0; i < size;) {
    if (i % stride == 0 && size - i >= stride &&
        std::memcmp(now + i, block.prepared.data() + i, stride) == 0) {
      i += stride;
      continue;
    }
    std::size_t width = units ? UnitFieldWidths()[i % sizeof(UnitRec)] : 1;
    if (i + width > size) width = size - i;
    if (std::memcmp(now + i, block.prepared.data() + i, width) != 0)
      std::memcpy(out + i, now + i, width);
    i += width;
  }
}

}  // namespace

std::filesystem::path SlotFile(int slot, std::string_view extension) {
  if (!SlotInRange(slot)) return {};
  char name[32];
  std::snprintf(name, sizeof name, "scenarios/vtscn%3.3d", slot);
  return files::Resolve(std::string(name) + std::string(extension));
}

std::string ReadSlotComment(int slot) {
  const std::filesystem::path path = SlotFile(slot, ".cmt");
  if (path.empty()) return {};
  const files::ReadResult read = files::ReadWholeFile(path, 1 << 20);
  if (!read.ok() || read.bytes.empty()) return {};
  std::string text;
  for (std::size_t i = 0; i < read.bytes.size() && i < kCommentBytes && read.bytes[i] != 0; ++i)
    text.push_back(static_cast<char>(read.bytes[i]));
  // The name ends at the first line break found from the second character on.
  const std::size_t cut = text.size() > 1 ? text.find_first_of("\r\n", 1) : std::string::npos;
  if (cut != std::string::npos) text.resize(cut);
  return text;
}

std::string SlotListName(int slot) {
  std::string name = ReadSlotComment(slot);
  if (name.empty()) name = std::to_string(slot) + std::string(kUnusedSuffix);
  return name;
}

bool WriteSlotComment(int slot, std::string_view text) {
  const std::filesystem::path path = SlotFile(slot, ".cmt");
  if (path.empty()) return false;
  char buffer[kCommentBytes] = {};
  std::memcpy(buffer, text.data(), std::min(text.size(), kCommentBytes - 1));
  return files::WriteFileAtomic(path, buffer, kCommentBytes).ok;
}

bool LoadScenarioSlot(int slot) {
  if (!SlotInRange(slot)) return false;
  if (!LoadGameFile(kSaveScenario, static_cast<std::int16_t>(slot), 0, nullptr)) return false;
  // The game rebuilds the unit and weapon caches from the OOB files through its load service; the
  // utility runs without the game's services, and its fixer report reads the weapons there.
  if (gDataServices.RebuildUnitCaches == nullptr) RebuildUnitCaches(false);
  LoadedBase& base = Base();
  base.slot = -1;
  base.count = 0;
  const files::ReadResult read = files::ReadWholeFile(SlotFile(slot, ".dat"), kPackBufferSize);
  if (read.ok()) ReadFileBlocks(read.bytes, base);
  PrepareUnitsForBattle();
  for (std::size_t i = 0; i < base.count; ++i) {
    BlockBase& block = base.blocks[i];
    const int row = FindSaveBlockRow(block.id);
    const auto* at = static_cast<const std::uint8_t*>(gSaveBlockTable[row].address);
    block.prepared.assign(at, at + block.file.size());
  }
  base.slot = slot;
  return true;
}

bool SaveScenarioSlot(int slot) {
  if (!SlotInRange(slot)) return false;
  LoadedBase& base = Base();
  // Memory holds the merged bytes while the file is written, then its own again; the copies of
  // memory are kept with the blocks for the next save.
  std::size_t held = 0;
  if (base.slot == slot) {
    for (; held < base.count; ++held) {
      BlockBase& block = base.blocks[held];
      const int row = FindSaveBlockRow(block.id);
      if (row < 0 || GetSaveBlockRowSize(row) != static_cast<std::int32_t>(block.file.size())) {
        block.held.clear();
        continue;
      }
      auto* at = static_cast<std::uint8_t*>(gSaveBlockTable[row].address);
      block.held.assign(at, at + block.file.size());
      MergeBlock(block, block.held.data(), at == reinterpret_cast<std::uint8_t*>(gUnit), at);
    }
  }
  const bool saved = SaveGameFile(kSaveScenario, static_cast<std::int16_t>(slot), 0, nullptr);
  for (std::size_t i = 0; i < held; ++i) {
    const BlockBase& block = base.blocks[i];
    if (block.held.empty()) continue;
    const int row = FindSaveBlockRow(block.id);
    std::memcpy(gSaveBlockTable[row].address, block.held.data(), block.held.size());
  }
  return saved;
}

bool IsSlotUsed(int slot) {
  const std::filesystem::path path = SlotFile(slot, ".dat");
  return !path.empty() && files::FileExists(path);
}

bool DeleteScenarioSlotFiles(int slot) {
  if (!SlotInRange(slot)) return false;
  std::error_code error;
  if (!std::filesystem::remove(SlotFile(slot, ".dat"), error) || error) return false;
  RemoveIfPresent(SlotFile(slot, ".cmt"));
  RemoveIfPresent(SlotFile(slot, ".TXT"));
  return true;
}

bool MoveScenarioSlotFiles(int source, int target) {
  // Checked before anything moves: a slot moved onto itself would be deleted first.
  if (!SlotInRange(source) || !SlotInRange(target) || source == target) return false;
  if (!IsSlotUsed(source)) return false;
  if (IsSlotUsed(target) && !DeleteScenarioSlotFiles(target)) return false;
  // A target left with a comment or text but no scenario would give the moved files stale mates.
  RemoveIfPresent(SlotFile(target, ".cmt"));
  RemoveIfPresent(SlotFile(target, ".TXT"));
  if (!MoveOver(SlotFile(source, ".dat"), SlotFile(target, ".dat"))) return false;
  const std::filesystem::path comment = SlotFile(source, ".cmt");
  if (files::FileExists(comment) && !MoveOver(comment, SlotFile(target, ".cmt"))) return false;
  const std::filesystem::path text = SlotFile(source, ".TXT");
  if (files::FileExists(text) && !MoveOver(text, SlotFile(target, ".TXT"))) return false;
  return true;
}

bool CopyScenarioSlotFiles(int source, int target) {
  // A file copied onto itself would be emptied.
  if (!SlotInRange(source) || !SlotInRange(target) || source == target) return false;
  if (!IsSlotUsed(source)) return false;
  if (!CopyOver(SlotFile(source, ".dat"), SlotFile(target, ".dat"))) return false;
  const std::filesystem::path comment = SlotFile(source, ".cmt");
  if (files::FileExists(comment) && !CopyOver(comment, SlotFile(target, ".cmt"))) return false;
  const std::filesystem::path text = SlotFile(source, ".TXT");
  if (files::FileExists(text) && !CopyOver(text, SlotFile(target, ".TXT"))) return false;
  return true;
}

}  // namespace scenutil
