/*
 * Draws the loaded file's images side by side until the picture is full. DrawCollage decodes each
 * image into the shared gImageBuffer, asks CollageLayout for a slot and calls paint. The next
 * image overwrites that buffer, so paint must use its contents before returning.
 */
#include "sprites/collage.hpp"

#include <algorithm>
#include <string>

#include "platform/files/files.hpp"
#include "sprites/editor_state.hpp"
#include "sprites/shp_reader.hpp"

namespace sprites {

namespace {

constexpr std::size_t kMaxShpFile = std::size_t{1} << 28;

}  // namespace

// Images with last column 99 and last row 49 advance x by 101. The ninth would reach 909, so it
// opens a line at y = 51 and sets bottom_ to 101. bottom_ changes only when a line opens, so
// taller images later in that line do not make the collage full.
CollageSlot CollageLayout::Place(int lastColumn, int lastRow) {
  int nextX = x_ + lastColumn + 2;
  if (nextX >= kBufferColumns) {
    // The line is full: the image opens the next one. The line's height counts only its own
    // images, so the next line never overlaps a tall image of this one.
    y_ += rowHeight_ + 1;
    bottom_ = y_ + lastRow + 1;
    x_ = 0;
    nextX = lastColumn + 2;
    rowHeight_ = 0;
  }
  rowHeight_ = std::max(rowHeight_, lastRow + 1);
  const CollageSlot slot{x_, y_, bottom_ < kBufferRows};
  x_ = nextX;
  return slot;
}

int DrawCollage(int k, bool useFullPalette, const std::function<void(const CollageSlot&)>& paint,
                const std::function<void()>& pump) {
  gCancel = false;
  gImageBuffer.ClearImageBuffer();
  files::ReadResult file = files::ReadWholeFile(gShpPath, kMaxShpFile);
  if (!file.ok()) {
    ShowSorryBox("Could not open file " + gShpPath);
    return -1;
  }
  const Bytes bytes(file.bytes);
  CollageLayout layout;
  int lastDrawn = 0;
  // A k below 1 starts at the first image.
  for (int i = std::max(k - 1, 0); i < gImageCount && !layout.Full(); ++i) {
    const auto n = static_cast<std::size_t>(i);
    gImageBuffer.ClearImageBuffer();
    gImageBuffer.ResetCounters();
    ShpImageHeader header{};
    if (!ReadShpImageHeader(bytes, gRecordOffset[n], header) || !ShpHeaderAccepted(header)) {
      AddMemoLine("No image #" + std::to_string(i + 1));
      continue;
    }
    gCurHeader = header;
    if (gPaletteOffset[n] > 0 && !useFullPalette) {
      ReadShpPalette(bytes, gPaletteOffset[n], gDisplayPalette);
    } else if (layout.AtOrigin()) {
      gDisplayPalette = gStartupPalette;
    }
    DecodeShpImage(bytes, gRecordOffset[n], header, gImageBuffer);
    if (pump) pump();
    // Checked before Place, so the image just decoded is not painted or counted.
    if (gCancel) return lastDrawn;
    const CollageSlot slot = layout.Place(header.lastColumn, header.lastRow);
    if (slot.drawn) {
      paint(slot);
      lastDrawn = i + 1;
    }
  }
  AddMemoLine("Last #" + std::to_string(lastDrawn));
  return lastDrawn;
}

}  // namespace sprites
