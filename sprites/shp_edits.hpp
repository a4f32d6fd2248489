// Edits of whole SHP files held in memory: replacing an image's record, appending a record as a
// new last image, and rewriting an image header. Each returns the new file; the caller writes it
// (atomically) where it belongs. `index` must be the index read from `file`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sprites/shp_format.hpp"
#include "sprites/shp_reader.hpp"

namespace sprites {

struct ShpEditResult {
  bool ok = false;
  std::vector<std::uint8_t> bytes;     // the new file
  std::vector<ShpIndexEntry> entries;  // its index, record offset first
};

// Where the next record or palette block after `offset` starts; `fileSize` when none does.
std::int64_t NextShpStructureAfter(const ShpIndex& index, std::int64_t offset,
                                   std::int64_t fileSize);

// The first record offset after entry i (from entry i + 1 on) that is larger than entry i's;
// `fileSize` when there is none.
std::int64_t FindNextImageOffset(const ShpIndex& index, int i, std::int64_t fileSize);

// The bytes image i's record takes in `file`. The record ends at its own palette block when that
// follows it, else at the next larger record offset. When that rule gives nothing sensible (the
// block lies before the record, the last image has no block, the records are out of order) the
// record ends where the next record or palette block starts, or at the end of the file.
std::int64_t ShpRecordExtent(Bytes file, const ShpIndex& index, int i);

// Replaces image i's record by `newRecord`; with `useOldHeader` the old 24 header bytes are kept
// and only the rows of `newRecord` (from its byte 24) are taken. Every record and palette offset
// that lies after the old record moves by the change in length; the image keeps its palette
// offset. Fails when i is not an image of the file or its record lies outside the data.
ShpEditResult ReplaceShpImage(Bytes file, const ShpIndex& index, int i,
                              std::span<const std::uint8_t> newRecord, bool useOldHeader);

// Appends `newRecord` as image count + 1. The index grows by one entry, so every old offset
// above 0 moves by 8; the new image shares the palette block of the old last image (none when
// the file had no images).
ShpEditResult AppendShpImage(Bytes file, const ShpIndex& index,
                             std::span<const std::uint8_t> newRecord);

// Writes `header` over image i's 24 header bytes. False when they do not lie inside the file.
bool PatchShpImageHeader(std::vector<std::uint8_t>& file, const ShpIndex& index, int i,
                         const ShpImageHeader& header);

}  // namespace sprites
