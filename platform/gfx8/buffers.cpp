/*
 * Holds 8-bit pixel buffers and panes in one process-wide registry and draws into them. A pane
 * stores a buffer handle, not a pointer, so each drawing call starts in PaneClip, which looks the
 * buffer up with FindBuffer and cuts the pane's rectangle to it. The primitives turn pane
 * coordinates into 64-bit buffer coordinates and write only inside that clip. A buffer must exist
 * before CreatePane accepts it, and once it is destroyed its panes clip to nothing.
 */
#include "platform/gfx8/buffers.hpp"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace gfx8 {

namespace {

// `pixels` is sized once in CreateBuffer and not resized afterwards, so pointers into it hold
// until the buffer is erased. `locks` counts unmatched LockBuffer calls and does not restrict
// drawing.
struct Buffer {
  int width = 0;
  int height = 0;
  int locks = 0;
  std::vector<std::uint8_t> pixels;
};

// Handles start at 1 because 0 means none. The panes are held by pointer so that a growing vector
// moves the pointers and not the records callers keep handles to.
struct Registry {
  std::map<BufferHandle, Buffer> buffers;
  BufferHandle nextHandle = 1;
  std::vector<std::unique_ptr<PaneRec>> panes;
  PresentHook presentHook;
  // The buffer found last (every draw looks its pane's buffer up); map entries stay where they
  // are until erased.
  BufferHandle lastHandle = 0;
  // Must be nulled before its map entry is erased, as DestroyBuffer and ResetBuffersAndPanes do.
  // `lastHandle` may then keep its old value, since FindBuffer tests both.
  Buffer* last = nullptr;
};

Registry& State() {
  static Registry registry;
  return registry;
}

// A failed lookup leaves the remembered buffer as it was, so one unknown handle does not cost the
// next valid draw its shortcut.
Buffer* FindBuffer(BufferHandle handle) {
  Registry& s = State();
  if (handle == s.lastHandle && s.last != nullptr) return s.last;
  auto it = s.buffers.find(handle);
  if (it == s.buffers.end()) return nullptr;
  s.lastHandle = handle;
  s.last = &it->second;
  return s.last;
}

// Keeps the low 8 bits: 256 becomes 0 and -1 becomes 255.
std::uint8_t Colour(int colour) {
  return static_cast<std::uint8_t>(colour);
}

// Line pixels along the major axis: for i = 0..length the minor coordinate is
// minor0 + round(i x delta / length), halves rounded up.
// Coordinates reach 2^32 and so do lengths: the product needs 128 bits.
__extension__ typedef __int128 Wide;
// Computes floor((2 x i x delta + length) / (2 x length)). `length` must be above 0, so DrawLine
// handles a single point itself.
std::int64_t MinorAt(std::int64_t i, std::int64_t delta, std::int64_t length) {
  const Wide num = Wide{2} * i * delta + length;
  const Wide den = Wide{2} * length;
  Wide q = num / den;
  // Division truncates toward zero, so negative results need the step down. With i = 1, delta =
  // -3, length = 4, num is -2 and den 8: q starts at 0 and becomes -1, the rounding of -0.75.
  if (num % den != 0 && num < 0) --q;  // floor; den is positive
  return static_cast<std::int64_t>(q);
}

void Plot(const ClipRect& clip, std::int64_t bx, std::int64_t by, std::uint8_t colour) {
  if (clip.Contains(bx, by)) *clip.At(bx, by) = colour;
}

}  // namespace

BufferHandle CreateBuffer(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxBufferSide || height > kMaxBufferSide) return 0;
  Registry& s = State();
  Buffer b;
  b.width = width;
  b.height = height;
  b.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  const BufferHandle handle = s.nextHandle++;
  s.buffers.emplace(handle, std::move(b));
  return handle;
}

// `rows` above the height is cut to it, any negative value means the whole buffer, and 0 changes
// nothing but still returns true.
bool PrepareBuffer(BufferHandle buffer, int colour, int rows) {
  Buffer* b = FindBuffer(buffer);
  if (!b) return false;
  const int n = rows < 0 ? b->height : std::min(rows, b->height);
  std::fill_n(b->pixels.begin(), static_cast<std::size_t>(n) * b->width, Colour(colour));
  return true;
}

// Panes on this buffer stay registered with their old handle; they need their own DestroyPane.
void DestroyBuffer(BufferHandle buffer) {
  Registry& s = State();
  if (buffer == s.lastHandle) s.last = nullptr;
  s.buffers.erase(buffer);
}

BufferView GetBufferView(BufferHandle buffer) {
  Buffer* b = FindBuffer(buffer);
  if (!b) return {};
  return {b->pixels.data(), b->width, b->height};
}

bool LockBuffer(BufferHandle buffer, int /*mode*/) {
  Buffer* b = FindBuffer(buffer);
  if (!b) return false;
  ++b->locks;
  return true;
}

// The hook runs on every successful unlock with `present` 1, even when other locks remain, and
// after the count has gone down.
bool UnlockBuffer(BufferHandle buffer, int present) {
  Buffer* b = FindBuffer(buffer);
  if (!b || b->locks == 0) return false;
  --b->locks;
  if (present == 1 && State().presentHook) {
    State().presentHook(BufferView{b->pixels.data(), b->width, b->height});
  }
  return true;
}

void SetPresentHook(PresentHook hook) {
  State().presentHook = std::move(hook);
}

// Turns exclusive ends into inclusive ones: x0 = 0, x1 = 640 is stored as 0..639. The rectangle is
// not checked here because PaneClip cuts it at each draw.
PaneHandle CreatePane(BufferHandle buffer, int x0, int y0, int x1, int y1) {
  if (!FindBuffer(buffer)) return nullptr;
  auto pane = std::make_unique<PaneRec>();
  pane->buffer = buffer;
  pane->x0 = x0;
  pane->y0 = y0;
  pane->x1 = x1 - 1;
  pane->y1 = y1 - 1;
  PaneHandle handle = pane.get();
  State().panes.push_back(std::move(pane));
  return handle;
}

// Compares addresses without reading through `pane`, so null or a caller's own record simply finds
// no match.
void DestroyPane(PaneHandle pane) {
  auto& panes = State().panes;
  auto it = std::find_if(panes.begin(), panes.end(),
                         [pane](const std::unique_ptr<PaneRec>& p) { return p.get() == pane; });
  if (it != panes.end()) panes.erase(it);
}

// `nextHandle` is kept, so a handle from before the reset does not name a buffer made after it.
void ResetBuffersAndPanes() {
  Registry& s = State();
  s.last = nullptr;
  s.buffers.clear();
  s.panes.clear();
  s.presentHook = nullptr;
}

// The origin stays uncut while the edges are cut. A pane with x0 = -5, x1 = 9 on a buffer 8 wide
// gets originX -5, left 0, right 7, so pane column 5 lands on buffer column 0.
ClipRect PaneClip(const PaneRec* pane) {
  ClipRect clip;
  if (!pane) return clip;
  Buffer* b = FindBuffer(pane->buffer);
  if (!b) return clip;
  clip.view = {b->pixels.data(), b->width, b->height};
  clip.originX = pane->x0;
  clip.originY = pane->y0;
  clip.left = std::max<std::int64_t>(pane->x0, 0);
  clip.top = std::max<std::int64_t>(pane->y0, 0);
  clip.right = std::min<std::int64_t>(pane->x1, b->width - 1);
  clip.bottom = std::min<std::int64_t>(pane->y1, b->height - 1);
  return clip;
}

void Copy(const PaneRec* source, int sx, int sy, PaneRec* target, int tx, int ty, int keyColour) {
  const ClipRect src = PaneClip(source);
  const ClipRect dst = PaneClip(target);
  if (src.empty() || dst.empty()) return;
  // The rectangle in source buffer pixels, then cut to what exists on both sides.
  const std::int64_t width = static_cast<std::int64_t>(source->x1) - source->x0 + 1;
  const std::int64_t height = static_cast<std::int64_t>(source->y1) - source->y0 + 1;
  const std::int64_t sLeft = src.originX + sx;  // source buffer pixel of copy offset 0
  const std::int64_t sTop = src.originY + sy;
  const std::int64_t dLeft = dst.originX + tx;
  const std::int64_t dTop = dst.originY + ty;
  // i and j are offsets shared by both sides, so one range serves source and target. With a source
  // pane 10 wide at buffer column 0 and sx = -3, sLeft is -3 and i0 becomes 3: target columns
  // before tx + 3 stay untouched.
  std::int64_t i0 = std::max({std::int64_t{0}, src.left - sLeft, dst.left - dLeft});
  std::int64_t j0 = std::max({std::int64_t{0}, src.top - sTop, dst.top - dTop});
  std::int64_t i1 = std::min({width - 1, src.right - sLeft, dst.right - dLeft});
  std::int64_t j1 = std::min({height - 1, src.bottom - sTop, dst.bottom - dTop});
  if (i1 < i0 || j1 < j0) return;
  const auto rowLength = static_cast<std::size_t>(i1 - i0 + 1);
  const bool sameBuffer = src.view.pixels == dst.view.pixels;
  std::vector<std::uint8_t> staged;
  // Panes on one buffer may overlap, so all source rows are read before any is written. Copying
  // directly could read pixels already replaced, and memcpy does not allow overlap.
  if (sameBuffer) {
    staged.resize(rowLength * static_cast<std::size_t>(j1 - j0 + 1));
    for (std::int64_t j = j0; j <= j1; ++j) {
      std::memcpy(staged.data() + static_cast<std::size_t>(j - j0) * rowLength,
                  src.At(sLeft + i0, sTop + j), rowLength);
    }
  }
  for (std::int64_t j = j0; j <= j1; ++j) {
    const std::uint8_t* from = sameBuffer
                                   ? staged.data() + static_cast<std::size_t>(j - j0) * rowLength
                                   : src.At(sLeft + i0, sTop + j);
    std::uint8_t* to = dst.At(dLeft + i0, dTop + j);
    // Any key outside 0..255, not just -1, copies whole rows.
    if (keyColour < 0 || keyColour > 255) {
      std::memcpy(to, from, rowLength);
    } else {
      const auto key = static_cast<std::uint8_t>(keyColour);
      for (std::size_t k = 0; k < rowLength; ++k) {
        if (from[k] != key) to[k] = from[k];
      }
    }
  }
}

void Fill(PaneRec* pane, int colour) {
  const ClipRect clip = PaneClip(pane);
  if (clip.empty()) return;
  const auto length = static_cast<std::size_t>(clip.right - clip.left + 1);
  for (std::int64_t by = clip.top; by <= clip.bottom; ++by) {
    std::memset(clip.At(clip.left, by), Colour(colour), length);
  }
}

// An unusable pane gives an empty clip that contains no point, so the -1 return comes before any
// pixel address is formed.
int GetPixel(const PaneRec* pane, int x, int y) {
  const ClipRect clip = PaneClip(pane);
  const std::int64_t bx = clip.originX + x;
  const std::int64_t by = clip.originY + y;
  if (!clip.Contains(bx, by)) return -1;
  return *clip.At(bx, by);
}

void SetPixel(PaneRec* pane, int x, int y, int colour) {
  const ClipRect clip = PaneClip(pane);
  Plot(clip, clip.originX + x, clip.originY + y, Colour(colour));
}

// Steps one pixel at a time along the longer axis and lets MinorAt place the other coordinate;
// equal extents count as not steep. From (0, 0) to (2, 1) it plots (0, 0), (1, 1), (2, 1).
void DrawLine(PaneRec* pane, int x0, int y0, int x1, int y1, int /*mode*/, int colour) {
  const ClipRect clip = PaneClip(pane);
  if (clip.empty()) return;
  const std::uint8_t c = Colour(colour);
  std::int64_t ax = clip.originX + x0, ay = clip.originY + y0;
  std::int64_t bx = clip.originX + x1, by = clip.originY + y1;
  const bool steep = (by > ay ? by - ay : ay - by) > (bx > ax ? bx - ax : ax - bx);
  // Walk the major axis from its smaller end, so both directions give the same pixels, and only
  // over the part of it that lies in the clip rectangle.
  if (steep) {
    // Both coordinates swap together, which keeps the same line and makes `length` positive, as
    // MinorAt needs.
    if (by < ay) std::swap(ax, bx), std::swap(ay, by);
    const std::int64_t length = by - ay;
    // Limits the loop to the clip's height even for very distant ends: with ay = -1000 and
    // clip.top = 10 it starts at i = 1010. The minor coordinate is still tested in Plot.
    const std::int64_t from = std::max<std::int64_t>(0, clip.top - ay);
    const std::int64_t to = std::min<std::int64_t>(length, clip.bottom - ay);
    for (std::int64_t i = from; i <= to; ++i) {
      Plot(clip, length == 0 ? ax : ax + MinorAt(i, bx - ax, length), ay + i, c);
    }
  } else {
    if (bx < ax) std::swap(ax, bx), std::swap(ay, by);
    const std::int64_t length = bx - ax;
    const std::int64_t from = std::max<std::int64_t>(0, clip.left - ax);
    const std::int64_t to = std::min<std::int64_t>(length, clip.right - ax);
    for (std::int64_t i = from; i <= to; ++i) {
      // Length 0 here means both ends coincide: one pixel is drawn and the division by zero in
      // MinorAt is avoided.
      Plot(clip, ax + i, length == 0 ? ay : ay + MinorAt(i, by - ay, length), c);
    }
  }
}

// Walks one quadrant from the top (0, ry) and mirrors each point into the other three. The radius
// limit keeps the products within 64 bits: 4 x a2 x b2 stays below 2^58.
void DrawEllipse(PaneRec* pane, int cx, int cy, int rx, int ry, int colour) {
  if (rx < 0 || ry < 0 || rx > kMaxEllipseRadius || ry > kMaxEllipseRadius) return;
  const ClipRect clip = PaneClip(pane);
  if (clip.empty()) return;
  const std::uint8_t c = Colour(colour);
  const std::int64_t ox = clip.originX + cx, oy = clip.originY + cy;
  auto plot4 = [&](std::int64_t x, std::int64_t y) {
    Plot(clip, ox + x, oy + y, c);
    Plot(clip, ox - x, oy + y, c);
    Plot(clip, ox + x, oy - y, c);
    Plot(clip, ox - x, oy - y, c);
  };
  if (rx == 0 || ry == 0) {
    DrawLine(pane, cx - rx, cy - ry, cx + rx, cy + ry, 0, colour);
    return;
  }
  // Midpoint ellipse in two regions; decision values are scaled by 4 to stay integral.
  const std::int64_t a2 = static_cast<std::int64_t>(rx) * rx;
  const std::int64_t b2 = static_cast<std::int64_t>(ry) * ry;
  std::int64_t x = 0, y = ry;
  // Four times the ellipse equation at the midpoint (1, ry - 1/2). For rx = ry = 2 it is 16 - 32 +
  // 4 = -12: the midpoint is inside, so the next point keeps y and is (1, 2).
  std::int64_t d = 4 * b2 - 4 * a2 * ry + a2;
  while (b2 * x <= a2 * y) {  // slope above -1
    plot4(x, y);
    if (d < 0) {
      d += 4 * b2 * (2 * x + 3);
    } else {
      d += 4 * b2 * (2 * x + 3) + 8 * a2 * (1 - y);
      --y;
    }
    ++x;
  }
  // Region 2, from the point where the slope passed -1 down to y = 0.
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  // Here y drops on each step and the sign of `d` at (x + 1/2, y - 1) decides whether x grows;
  // above 0 the midpoint is outside and x stays. Radii 2, 2 enter with x = 2, y = 1, d = 36 and
  // plot (2, 1), then (2, 0).
  while (y >= 0) {
    plot4(x, y);
    if (d > 0) {
      d += 4 * a2 * (3 - 2 * y);
    } else {
      d += 4 * b2 * (2 * x + 2) + 4 * a2 * (3 - 2 * y);
      ++x;
    }
    --y;
  }
}

}  // namespace gfx8
