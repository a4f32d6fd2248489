/*
 * Builds edited SHP files in memory: one image record replaced, one appended, or one header
 * overwritten. Replacing and appending leave the input bytes alone, shift the offsets in a copy of
 * the index, then assemble a new file from the rewritten index, the old data and the new record.
 * PatchShpImageHeader works in the given buffer instead. Refusals come back as ok false or false,
 * without a message.
 */
#include "sprites/shp_edits.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace sprites {

namespace {

constexpr std::int64_t kMaxFileSize = std::numeric_limits<std::int32_t>::max();

void PutEntry(std::uint8_t* p, const ShpIndexEntry& entry, ShpIndexOrder order) {
  if (order == ShpIndexOrder::kRecordFirst) {
    PutU32(p, static_cast<std::uint32_t>(entry.recordOffset));
    PutU32(p + 4, static_cast<std::uint32_t>(entry.paletteOffset));
  } else {
    // This order has no room for a palette offset: the first word is 0 and entry.paletteOffset is
    // not written.
    PutU32(p, 0);
    PutU32(p + 4, static_cast<std::uint32_t>(entry.recordOffset));
  }
}

void Append(std::vector<std::uint8_t>& out, Bytes file, std::int64_t from, std::int64_t to) {
  if (to > from) out.insert(out.end(), file.begin() + from, file.begin() + to);
}

// Moves a 32-bit offset by `delta`; false (and `offset` unchanged) when the result would not fit.
bool MoveOffset(std::int32_t& offset, std::int64_t delta) {
  const std::int64_t moved = static_cast<std::int64_t>(offset) + delta;
  if (moved < std::numeric_limits<std::int32_t>::min() ||
      moved > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  offset = static_cast<std::int32_t>(moved);
  return true;
}

// True when the record starts behind the index and not past the file's end. ReplaceShpImage relies
// on it to copy the index and the bytes up to the record without running outside the file.
bool RecordInsideData(const ShpIndex& index, int i, std::int64_t fileSize) {
  if (i < 0 || i >= static_cast<int>(index.entries.size())) return false;
  const std::int64_t rec = index.entries[static_cast<std::size_t>(i)].recordOffset;
  return rec >= ShpIndexEnd(static_cast<std::int64_t>(index.entries.size())) && rec <= fileSize;
}

}  // namespace

// Finds the nearest record or palette start above offset, whatever the order of the entries. With
// records at 100 and 400, a palette at 250 and 1000 bytes, offset 100 gives 250 and offset 400
// gives 1000.
std::int64_t NextShpStructureAfter(const ShpIndex& index, std::int64_t offset,
                                   std::int64_t fileSize) {
  std::int64_t next = fileSize;
  for (const ShpIndexEntry& e : index.entries) {
    if (e.recordOffset > offset) next = std::min<std::int64_t>(next, e.recordOffset);
    if (e.paletteOffset > offset) next = std::min<std::int64_t>(next, e.paletteOffset);
  }
  // An offset past the file's end gives itself, so a distance taken from it is 0, not negative.
  return std::max(next, offset);
}

// Takes the first later entry with a higher offset, which need not be the nearest: for records at
// 100, 400 and 250, entry 0 gives 400. i must be a valid index.
std::int64_t FindNextImageOffset(const ShpIndex& index, int i, std::int64_t fileSize) {
  const std::int32_t rec = index.entries[static_cast<std::size_t>(i)].recordOffset;
  for (std::size_t j = static_cast<std::size_t>(i) + 1; j < index.entries.size(); ++j) {
    if (index.entries[j].recordOffset > rec) return index.entries[j].recordOffset;
  }
  return fileSize;
}

std::int64_t ShpRecordExtent(Bytes file, const ShpIndex& index, int i) {
  const auto size = static_cast<std::int64_t>(file.size());
  const auto n = static_cast<int>(index.entries.size());
  const ShpIndexEntry& e = index.entries[static_cast<std::size_t>(i)];
  std::int64_t extent;
  if (i == n - 1) {
    extent = static_cast<std::int64_t>(e.paletteOffset) - e.recordOffset;
  } else if (e.paletteOffset > 0 &&
             e.paletteOffset < index.entries[static_cast<std::size_t>(i) + 1].recordOffset) {
    extent = static_cast<std::int64_t>(e.paletteOffset) - e.recordOffset;
  } else {
    extent = FindNextImageOffset(index, i, size) - e.recordOffset;
  }
  const std::int64_t natural = NextShpStructureAfter(index, e.recordOffset, size) - e.recordOffset;
  // Caps the extent at the next structure, so replacing a record cannot swallow another one. A
  // last image at 400 with palette offset 0 gives -400, which becomes 600 in a 1000-byte file when
  // nothing else starts behind it.
  if (extent <= 0 || extent > natural) extent = natural;
  return extent;
}

ShpEditResult ReplaceShpImage(Bytes file, const ShpIndex& index, int i,
                              std::span<const std::uint8_t> newRecord, bool useOldHeader) {
  ShpEditResult result;
  const auto size = static_cast<std::int64_t>(file.size());
  if (!RecordInsideData(index, i, size)) return result;
  const std::int64_t rec = index.entries[static_cast<std::size_t>(i)].recordOffset;
  const std::int64_t extent = ShpRecordExtent(file, index, i);

  std::vector<std::uint8_t> record;
  // The old header stays and the new record's data follows it; if the old header does not fit in
  // the file, the new record is taken whole.
  if (useOldHeader && rec + static_cast<std::int64_t>(kShpHeaderSize) <= size) {
    record.assign(file.begin() + rec, file.begin() + rec + kShpHeaderSize);
    if (newRecord.size() > kShpHeaderSize) {
      record.insert(record.end(), newRecord.begin() + kShpHeaderSize, newRecord.end());
    }
  } else {
    record.assign(newRecord.begin(), newRecord.end());
  }
  // An extent of 300 replaced by 340 bytes gives 40: offsets above rec move by 40, while rec
  // itself and entries sharing it stay.
  const std::int64_t delta = static_cast<std::int64_t>(record.size()) - extent;
  if (size + delta > kMaxFileSize) return result;

  result.entries = index.entries;
  // An offset of a damaged index that would leave the 32-bit range refuses the edit.
  for (ShpIndexEntry& e : result.entries) {
    if ((e.recordOffset > rec && !MoveOffset(e.recordOffset, delta)) ||
        (e.paletteOffset > rec && !MoveOffset(e.paletteOffset, delta))) {
      return ShpEditResult{};
    }
  }
  const std::int64_t indexEnd = ShpIndexEnd(static_cast<std::int64_t>(index.entries.size()));
  std::vector<std::uint8_t>& out = result.bytes;
  out.reserve(static_cast<std::size_t>(size + delta));
  out.assign(file.begin(), file.begin() + indexEnd);
  for (std::size_t j = 0; j < result.entries.size(); ++j) {
    PutEntry(out.data() + 8 + 8 * j, result.entries[j], index.order);
  }
  Append(out, file, indexEnd, rec);
  out.insert(out.end(), record.begin(), record.end());
  Append(out, file, rec + extent, size);
  result.ok = true;
  return result;
}

ShpEditResult AppendShpImage(Bytes file, const ShpIndex& index,
                             std::span<const std::uint8_t> newRecord) {
  ShpEditResult result;
  const auto size = static_cast<std::int64_t>(file.size());
  const std::int64_t indexEnd = ShpIndexEnd(static_cast<std::int64_t>(index.entries.size()));
  if (indexEnd > size || size + 8 + static_cast<std::int64_t>(newRecord.size()) > kMaxFileSize) {
    return result;
  }
  // A file that already holds as many images as the editor can load would come out unreadable.
  if (static_cast<int>(index.entries.size()) >= kMaxShpImages) return result;
  result.entries = index.entries;
  // An offset of a damaged index that would leave the 32-bit range refuses the append.
  for (ShpIndexEntry& e : result.entries) {
    // The index grows by one 8-byte entry, which pushes the data behind it back by 8. Offsets of 0
    // or less stay, so a missing palette remains missing.
    if ((e.recordOffset > 0 && !MoveOffset(e.recordOffset, 8)) ||
        (e.paletteOffset > 0 && !MoveOffset(e.paletteOffset, 8))) {
      return ShpEditResult{};
    }
  }
  // In a 1000-byte file the new record starts at 1008, right behind the shifted data. It shares
  // the last image's palette, whose offset the loop has already moved.
  ShpIndexEntry added{static_cast<std::int32_t>(size + 8), 0};
  if (!result.entries.empty()) added.paletteOffset = result.entries.back().paletteOffset;
  result.entries.push_back(added);

  std::vector<std::uint8_t>& out = result.bytes;
  out.resize(static_cast<std::size_t>(indexEnd + 8));
  std::memcpy(out.data(), file.data(), 4);
  PutU32(out.data() + 4, static_cast<std::uint32_t>(result.entries.size()));
  for (std::size_t j = 0; j < result.entries.size(); ++j) {
    PutEntry(out.data() + 8 + 8 * j, result.entries[j], index.order);
  }
  Append(out, file, indexEnd, size);
  out.insert(out.end(), newRecord.begin(), newRecord.end());
  result.ok = true;
  return result;
}

// Overwrites the header in place, so the file keeps its length and the index needs no change.
bool PatchShpImageHeader(std::vector<std::uint8_t>& file, const ShpIndex& index, int i,
                         const ShpImageHeader& header) {
  if (i < 0 || i >= static_cast<int>(index.entries.size())) return false;
  const std::int64_t rec = index.entries[static_cast<std::size_t>(i)].recordOffset;
  if (rec < 0 ||
      rec + static_cast<std::int64_t>(kShpHeaderSize) > static_cast<std::int64_t>(file.size())) {
    return false;
  }
  PackShpImageHeader(header, file.data() + rec);
  return true;
}

}  // namespace sprites
