// The 8-bit graphics library: drawing buffers, panes and the primitives that draw into them.
//
// Everything is plain memory. A buffer is a width x height block of palette indices, row after
// row, addressed by a 32-bit handle (0 is none) so that the handle fits the pane record's first
// field. A pane is a PaneRec: the buffer handle and an inclusive rectangle x0, y0, x1, y1 in
// buffer pixels. Every drawing call takes a pane and pane-relative coordinates (0, 0 is the
// pane's x0, y0) and touches only pixels that lie both inside the pane's rectangle and inside its
// buffer, whatever the coordinates or the rectangle: a pane may reach beyond its buffer, or be
// empty (x1 below x0), and nothing is ever written or read outside a buffer. A pane whose buffer
// has been destroyed draws nothing.
//
// One thread; the buffers, panes and the present hook are process-wide.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace gfx8 {

using BufferHandle = std::int32_t;

#pragma pack(push, 1)
struct PaneRec {
  std::int32_t buffer = 0;
  std::int32_t x0 = 0;  // all inclusive
  std::int32_t y0 = 0;
  std::int32_t x1 = -1;
  std::int32_t y1 = -1;
};
#pragma pack(pop)
static_assert(sizeof(PaneRec) == 20);

// A pane made by CreatePane, or any PaneRec of the caller's own.
using PaneHandle = PaneRec*;

// A view of a buffer's pixels: row y starts at pixels + y x width.
struct BufferView {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

inline constexpr int kMaxBufferSide = 16384;

// A new buffer of palette index 0; 0 when a side is below 1 or above kMaxBufferSide.
BufferHandle CreateBuffer(int width, int height);
// Fills the buffer's first `rows` rows (all of them when -1) with `colour`. False for an
// unknown buffer.
bool PrepareBuffer(BufferHandle buffer, int colour, int rows);
void DestroyBuffer(BufferHandle buffer);

// The buffer's pixels; an empty view for an unknown handle.
BufferView GetBufferView(BufferHandle buffer);

// Locking only counts: the memory never moves. Unlocking with `present` 1 hands the buffer to
// the present hook (the system layer shows it). Both are false for an unknown buffer; an unlock
// without a lock is false too.
bool LockBuffer(BufferHandle buffer, int mode);
bool UnlockBuffer(BufferHandle buffer, int present);
using PresentHook = std::function<void(const BufferView&)>;
void SetPresentHook(PresentHook hook);  // an empty function removes it

// A new pane on `buffer` covering x0..x1 - 1 and y0..y1 - 1 (the record holds x1 - 1, y1 - 1);
// null for an unknown buffer. DestroyPane frees a pane made here and ignores anything else.
PaneHandle CreatePane(BufferHandle buffer, int x0, int y0, int x1, int y1);
void DestroyPane(PaneHandle pane);

// Destroys every buffer and pane and removes the present hook (tests start from here).
void ResetBuffersAndPanes();

// The pane's drawable part in buffer pixels: its rectangle cut to its buffer. Empty (right below
// left) for a null pane, an unknown buffer or an empty rectangle.
struct ClipRect {
  BufferView view;
  std::int64_t left = 0, top = 0, right = -1, bottom = -1;  // inclusive, buffer pixels
  std::int64_t originX = 0, originY = 0;                    // the pane's x0, y0
  bool empty() const { return right < left || bottom < top; }
  bool Contains(std::int64_t bx, std::int64_t by) const {
    return bx >= left && bx <= right && by >= top && by <= bottom;
  }
  std::uint8_t* At(std::int64_t bx, std::int64_t by) const {
    return view.pixels + by * view.width + bx;
  }
};
ClipRect PaneClip(const PaneRec* pane);

// Copies the source pane's rectangle (its width by height) starting at sx, sy of the source pane
// to tx, ty of the target pane. A pixel is copied only when its source lies inside the source pane
// and its target inside the target pane, so negative or far source origins copy only the part
// that exists. `keyColour` 0..255 is not copied (a transparent colour); -1 copies every pixel.
// Overlapping source and target are copied as if through a separate picture.
void Copy(const PaneRec* source, int sx, int sy, PaneRec* target, int tx, int ty, int keyColour);

void Fill(PaneRec* pane, int colour);
// The colour at x, y; -1 outside the pane.
int GetPixel(const PaneRec* pane, int x, int y);
void SetPixel(PaneRec* pane, int x, int y, int colour);

// A line with both ends drawn. The same pixels are drawn whichever end comes first. `mode` is
// kept for the callers' argument lists: every mode draws a solid line.
void DrawLine(PaneRec* pane, int x0, int y0, int x1, int y1, int mode, int colour);

// The outline of an ellipse centred on cx, cy with radii rx, ry: (cx +- rx, cy) and
// (cx, cy +- ry) are on it. A zero radius gives a straight line; radii below 0 or above
// kMaxEllipseRadius draw nothing.
inline constexpr int kMaxEllipseRadius = 16383;
void DrawEllipse(PaneRec* pane, int cx, int cy, int rx, int ry, int colour);

}  // namespace gfx8
