/*
 * Works on the globals listed in gSaveBlockTable: fills them with seeded bytes, copies them out by
 * block id, and reads or writes the block stream of a container. FillBattle and TakeSnapshot skip
 * rows by the same test, so a snapshot covers what a fill wrote. ReadContainer and BuildContainer
 * share one block layout: a little-endian id, a little-endian stored size, a packed flag, then the
 * data.
 */
#include "tests/game/save_test_support.hpp"

#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/pbem_passwords.hpp"
#include "game/data/save_container.hpp"

namespace save_test {

// Each byte advances a linear congruential state, so one seed gives one result. About 40 in 256
// bytes are taken from the state; the others follow i / 300 + seed, so with seed 1 bytes 0 to 299
// hold 1 and bytes 300 to 599 hold 2.
void FillBattle(std::uint32_t seed) {
  std::uint32_t state = seed * 2654435761u + 1u;
  for (const SaveBlockRow& row : gSaveBlockTable) {
    if (row.id <= 0 || row.address == nullptr || row.size <= 0) continue;
    auto* bytes = static_cast<std::uint8_t*>(row.address);
    for (std::int32_t i = 0; i < row.size; ++i) {
      state = state * 1103515245u + 12345u;
      // Long stretches of one value with random bytes sprinkled in.
      bytes[i] = (state >> 24) < 40 ? static_cast<std::uint8_t>(state >> 16)
                                    : static_cast<std::uint8_t>((i / 300 + seed) & 0xFF);
    }
  }
  // Must follow the loop, which would otherwise overwrite those of these globals that the table
  // covers.
  std::memset(&gEmail, 0, sizeof gEmail);
  std::memset(&gPbemPasswordHash, 0, sizeof gPbemPasswordHash);  // no password, so no hash
  gEmail.ComputerSide = 2;
  OldgAllowed = 0;
  OldgSpent = 0;
  gMaxX = 100;
  gMaxY = 80;
}

Snapshot TakeSnapshot() {
  Snapshot snapshot;
  for (const SaveBlockRow& row : gSaveBlockTable) {
    if (row.id <= 0 || row.address == nullptr || row.size <= 0) continue;
    const auto* bytes = static_cast<const std::uint8_t*>(row.address);
    snapshot[row.id].assign(bytes, bytes + row.size);
  }
  return snapshot;
}

// Walks a alone: an id missing from b is reported, one found just in b is not. The map order makes
// the ids ascend.
std::vector<std::int32_t> DifferingBlocks(const Snapshot& a, const Snapshot& b) {
  std::vector<std::int32_t> ids;
  for (const auto& [id, bytes] : a) {
    auto it = b.find(id);
    if (it == b.end() || it->second != bytes) ids.push_back(id);
  }
  return ids;
}

namespace {
std::int32_t Get32(const std::uint8_t* p) {
  // Widening to unsigned first keeps a top byte of 0x80 or more from being shifted into the sign
  // bit of an int.
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}
void Put32(std::vector<std::uint8_t>& out, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}
}  // namespace

bool ReadContainer(const std::vector<std::uint8_t>& bytes, std::vector<FileBlock>& blocks) {
  blocks.clear();
  if (bytes.size() < 20) return false;
  std::size_t pos = 20;
  while (pos < bytes.size()) {
    // pos is below the size here, so the subtraction cannot wrap.
    if (bytes.size() - pos < 9) return false;
    FileBlock block{Get32(&bytes[pos]), bytes[pos + 8], {}};
    const std::int32_t stored = Get32(&bytes[pos + 4]);
    pos += 9;
    // The sign test comes first because a negative size would turn huge in the cast.
    if (stored < 0 || bytes.size() - pos < static_cast<std::size_t>(stored)) return false;
    const bool recorder = block.id == kBlockRecorder0 || block.id == kBlockRecorder1;
    // Recorder blocks take their expanded size from the pack buffer, the others from their table
    // row.
    const std::int32_t size =
        recorder ? kPackBufferSize : GetSaveBlockRowSize(FindSaveBlockRow(block.id));
    if (size <= 0) return false;
    if (block.packed != 0) {
      block.data.resize(static_cast<std::size_t>(size));
      const std::int32_t made = UnpackBlock(&bytes[pos], stored, block.data.data(), size, nullptr);
      block.data.resize(static_cast<std::size_t>(made));
    } else {
      block.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                        bytes.begin() + static_cast<std::ptrdiff_t>(pos) + stored);
    }
    pos += static_cast<std::size_t>(stored);
    blocks.push_back(std::move(block));
  }
  return true;
}

std::vector<std::uint8_t> BuildContainer(const std::vector<FileBlock>& blocks, int header) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(header), 0);
  // A 12-byte header gets 11 magic bytes and an X in the last place; a 20-byte one gets 15 and
  // stays zero after them.
  std::memcpy(out.data(), kSaveMagic, static_cast<std::size_t>(header < 16 ? 11 : 15));
  if (header == 12) out[11] = 'X';
  for (const FileBlock& block : blocks) {
    Put32(out, block.id);
    // The size is that of the data as given, so a block marked packed must already hold packed
    // bytes.
    Put32(out, static_cast<std::int32_t>(block.data.size()));
    out.push_back(block.packed);
    out.insert(out.end(), block.data.begin(), block.data.end());
  }
  return out;
}

}  // namespace save_test
