// Helpers shared by the save container and PBEM tests: a game root in a fresh folder, battle
// tables filled with reproducible contents, snapshots of every saved global, and a reader that
// expands every block of a written container.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_dir.hpp"

namespace save_test {

// Fills every saved global with reproducible bytes that pack well in places and not at all in
// others. gEmail gets no password (and the password hashes none) and no computer side; the legacy
// purchase totals stay 0; gMaxX and gMaxY get a real map size.
void FillBattle(std::uint32_t seed);

// The bytes of every row of the save table that has a fixed address (recorder rows left out).
using Snapshot = std::map<std::int32_t, std::vector<std::uint8_t>>;
Snapshot TakeSnapshot();

// Ids whose bytes differ between two snapshots.
std::vector<std::int32_t> DifferingBlocks(const Snapshot& a, const Snapshot& b);

// One block of a container file, expanded.
struct FileBlock {
  std::int32_t id;
  std::uint8_t packed;
  std::vector<std::uint8_t> data;
};
// Parses a plain container (header 20 bytes); false when it does not parse.
bool ReadContainer(const std::vector<std::uint8_t>& bytes, std::vector<FileBlock>& blocks);

// Builds a container from raw blocks: the header (20 or 12 bytes long) and each block as given.
std::vector<std::uint8_t> BuildContainer(const std::vector<FileBlock>& blocks, int header = 20);

}  // namespace save_test
