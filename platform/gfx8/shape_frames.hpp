// Shape frames: the images of an SHP file (or of the game's terrain zoom-cache files) held whole
// in memory, drawn into panes.
//
// A shape is the file's bytes. Frame n is image n of the file (from 0); the record offset is taken
// from the index entry's first word, or from its second word in files whose version text is
// "01.1" (the zoom caches). Rows are read by the sprite library's rules (ShpRowReader and
// ShpDecodedRows): rows from the box's top (row 0 when the top is negative), columns from its left
// (column 0 when negative), index 255 transparent.
//
// A frame's size is its header's frame: last column + 1 by last row + 1. Its extent is the area
// its pixels may cover when drawn at 0, 0: the frame together with the decoded box of opaque
// pixels (the two are the same for every well-formed frame). Each side is at most kMaxFrameSide;
// a frame draws only inside its extent, whatever its row data says.
//
// Nothing here reads outside the shape's bytes: a frame number past the count, an index that runs
// past the end or a record whose header is not inside the file draws nothing, and row data cut
// short ends its rows early.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/gfx8/buffers.hpp"

namespace gfx8 {

using ShapeBytes = std::span<const std::uint8_t>;

inline constexpr std::int64_t kMaxFrameSide = 65535;

// The number of frames; 0 when the file is shorter than its index.
int FrameCount(ShapeBytes shape);

// Width in the high 16 bits, height in the low 16 bits; 0 for a frame that does not exist.
std::uint32_t FrameSize(ShapeBytes shape, int frame);
std::uint32_t FrameExtent(ShapeBytes shape, int frame);

// Draws the frame with its column 0, row 0 at x, y of the pane. False when the frame does not
// exist. Frames of up to 16384 pixels are kept decoded between draws (from one thread), each for
// as long as the shape holds the same bytes at the same place.
bool DrawFrame(PaneRec* pane, ShapeBytes shape, int frame, int x, int y);

// The 256-byte table the translated draws pass pixels through; it is copied. Null selects no
// translation. A pixel that translates to 255 is not drawn.
void SelectTranslationTable(const std::uint8_t* table);
bool DrawFrameTranslated(PaneRec* pane, ShapeBytes shape, int frame, int x, int y);

// Draws the frame scaled and rotated with the centre of its extent at x, y: at angle 0 and full
// size it covers the same pixels as DrawFrame at x - width / 2, y - height / 2. Scales are 16.16
// fixed point (65536 = full size); a negative x scale mirrors left to right, a negative y scale
// top to bottom; a zero scale draws nothing. The angle is in tenths of a degree, clockwise on the
// screen (y grows downward), so 900 turns a picture facing right to face down. Each target pixel
// takes the frame pixel under its centre. `work` must hold the frame's extent (width x height
// bytes; a frame not kept decoded is laid out in it). With `translate` 1 pixels pass through the
// selected table. False when the frame does not exist or `work` is too small (nothing is drawn
// then).
bool DrawFrameScaledRotated(PaneRec* pane, ShapeBytes shape, int frame, int x, int y,
                            std::span<std::uint8_t> work, int angle, std::int32_t xScale,
                            std::int32_t yScale, int translate);

// Builds the record of a frame from the pane's `width` by `height` pixels at its origin (1..65536
// each): header with that frame size, zero x and y offsets and the box of opaque pixels, then its
// rows coded as the sprite encoder codes them. Pixels of colour `transparent`, pixels of 255 and
// pixels outside the pane are transparent. Returns the record's size in bytes (0 for a size out
// of range); writes the record to `target` when `target` is not empty, and returns -1 without
// writing when it is too small.
std::int32_t MakeFrameFromPane(const PaneRec* pane, int transparent, int width, int height,
                               std::span<std::uint8_t> target);

}  // namespace gfx8
