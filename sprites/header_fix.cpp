/*
 * Shows one image with its raw decoded size, lets the user shift its frame, and writes the changed
 * header back to the file. VtFixShow fills VtFixFields, the move functions adjust them, and
 * VtFixWrite stores them through VtFixNewHeader. Nothing reaches the file before VtFixWrite.
 */
#include "sprites/header_fix.hpp"

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/files/files.hpp"
#include "sprites/editor_state.hpp"
#include "sprites/shp_edits.hpp"
#include "sprites/shp_reader.hpp"

namespace sprites {

namespace {

constexpr std::size_t kMaxShpFile = std::size_t{1} << 28;

// Negating INT32_MIN would overflow, so it gives INT32_MAX instead.
int Magnitude(std::int32_t v) {
  return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}

}  // namespace

// On failure the fields keep their earlier values, since they are filled only after the image has
// been decoded.
bool VtFixShow(int k, bool useFullPalette, VtFixFields& fields) {
  gImageBuffer.ResetCounters();
  files::ReadResult file = files::ReadWholeFile(gShpPath, kMaxShpFile);
  if (!file.ok()) {
    ShowSorryBox("Could not open file " + gShpPath);
    return false;
  }
  gImageBuffer.ClearImageBuffer();
  const Bytes bytes(file.bytes);
  const auto i = static_cast<std::size_t>(k - 1);
  ShpImageHeader header{};
  // The range test on k comes first and stops the evaluation, so a wrapped i for k = 0 does not
  // index the table.
  if (k < 1 || k > gImageCount || !ReadShpImageHeader(bytes, gRecordOffset[i], header) ||
      !ShpHeaderAccepted(header)) {
    AddMemoLine("No image #" + std::to_string(k));
    return false;
  }
  gCurHeader = header;
  if (header.left < 0 || header.top < 0)
    AddMemoLine(std::string("#").append(std::to_string(k)).append(" Vt Icon"));
  if (gPaletteOffset[i] <= 0 || useFullPalette) {
    gDisplayPalette = gStartupPalette;
  } else {
    ReadShpPalette(bytes, gPaletteOffset[i], gDisplayPalette);
  }
  // The raw decode is given the next record's offset as its stop, or -1 for the last image, which
  // has no next record.
  const std::int64_t stop = k < gImageCount ? gRecordOffset[i + 1] : -1;
  const ShpRawSize raw = DecodeShpImageRaw(bytes, gRecordOffset[i], stop, gImageBuffer);
  AddMemoLine("cols " + std::to_string(gImageBuffer.columnsWritten()) + ", lines " +
              std::to_string(gImageBuffer.rowsWritten()));

  fields.old = header;
  // newXSize carries the last row and newYSize the last column. VtFixNewHeader maps them back the
  // same way, so both places must change together.
  fields.newXSize = header.lastRow;
  fields.newYSize = header.lastColumn;
  fields.xOffs = header.xOffset;
  fields.yOffs = header.yOffset;
  fields.newLeft = header.left;
  fields.newTop = header.top;
  fields.rawWidth = raw.width;
  fields.rawHeight = raw.height;
  // The frame is made to span the raw width. With width 60 and left -20, right becomes 39: 20
  // columns before zero and 40 from zero on.
  fields.newRight = raw.width - Magnitude(header.left) - 1;
  fields.newBottom = raw.height - Magnitude(header.top) - 1;
  return true;
}

// Both edges move together, so the width stays the same. One direction stops when right reaches 0,
// the other when left reaches 0.
void VtFixMoveX(VtFixFields& fields, bool rightButton) {
  if (rightButton) {
    if (fields.newRight > 0) {
      --fields.newLeft;
      --fields.newRight;
    }
  } else if (fields.newLeft < 0) {
    ++fields.newLeft;
    ++fields.newRight;
  }
}

// Top and bottom move together by one, with no limit in either direction.
void VtFixMoveY(VtFixFields& fields, bool upButton) {
  const int step = upButton ? 1 : -1;
  fields.newTop += step;
  fields.newBottom += step;
}

ShpImageHeader VtFixNewHeader(const VtFixFields& fields) {
  ShpImageHeader h{};
  // The casts keep only the low 16 bits of the sizes and offsets.
  h.lastRow = static_cast<std::uint16_t>(fields.newXSize);
  h.lastColumn = static_cast<std::uint16_t>(fields.newYSize);
  h.xOffset = static_cast<std::uint16_t>(fields.xOffs);
  h.yOffset = static_cast<std::uint16_t>(fields.yOffs);
  h.left = fields.newLeft;
  h.top = fields.newTop;
  h.right = fields.newRight;
  h.bottom = fields.newBottom;
  return h;
}

bool VtFixWrite(int k, const VtFixFields& fields) {
  files::ReadResult file = files::ReadWholeFile(gShpPath, kMaxShpFile);
  ShpIndexResult index;
  if (file.ok()) index = ReadShpIndex(file.bytes, gShpIndexOrder, kMaxShpImages);
  // Each step runs only if the one before it succeeded, so the file is written only after the
  // header was patched in memory. Every failure shows the same message.
  if (!file.ok() || !index.ok() ||
      !PatchShpImageHeader(file.bytes, index.index, k - 1, VtFixNewHeader(fields)) ||
      !files::WriteFileAtomic(gShpPath, file.bytes).ok) {
    ShowSorryBox("Could not open file " + gShpPath);
    return false;
  }
  return true;
}

}  // namespace sprites
