#include "platform/gfx8/shape_frames.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "sprites/shp_encoder.hpp"
#include "sprites/shp_reader.hpp"
#include "sprites/shp_rows.hpp"

namespace gfx8 {

namespace {

using sprites::kTransparentIndex;
using sprites::ShpImageHeader;
using sprites::ShpRun;

struct Frame {
  ShpImageHeader header{};
  std::int64_t recordOffset = 0;
  std::int64_t width = 0;  // the header's frame
  std::int64_t height = 0;
  std::int64_t extentWidth = 0;
  std::int64_t extentHeight = 0;
  sprites::ShpRowRange rows;
  std::int64_t startColumn = 0;
};

struct Translation {
  bool selected = false;
  std::array<std::uint8_t, 256> table{};
};

Translation& SelectedTable() {
  static Translation translation;
  return translation;
}

std::optional<Frame> FindFrame(ShapeBytes shape, int frame) {
  const int count = FrameCount(shape);
  if (frame < 0 || frame >= count) return std::nullopt;
  const std::uint8_t* entry = shape.data() + 8 + 8 * static_cast<std::size_t>(frame);
  const bool recordSecond =
      sprites::DetectShpIndexOrder(shape) == sprites::ShpIndexOrder::kRecordSecond;
  Frame f;
  f.recordOffset = sprites::GetI32(recordSecond ? entry + 4 : entry);
  if (!sprites::ReadShpImageHeader(shape, f.recordOffset, f.header)) return std::nullopt;
  const ShpImageHeader& h = f.header;
  f.width = std::min<std::int64_t>(std::int64_t{h.lastColumn} + 1, kMaxFrameSide);
  f.height = std::min<std::int64_t>(std::int64_t{h.lastRow} + 1, kMaxFrameSide);
  f.rows = sprites::ShpDecodedRows(h);
  f.startColumn = std::max<std::int64_t>(h.left, 0);
  f.extentWidth = f.width;
  f.extentHeight = f.height;
  if (h.right >= h.left && f.rows.count() > 0) {
    const std::int64_t lastColumn =
        f.startColumn + static_cast<std::int64_t>(h.right) - static_cast<std::int64_t>(h.left);
    f.extentWidth = std::clamp<std::int64_t>(lastColumn + 1, f.width, kMaxFrameSide);
    f.extentHeight = std::clamp<std::int64_t>(f.rows.last + 1, f.height, kMaxFrameSide);
  }
  return f;
}

std::uint32_t PackSize(std::int64_t width, std::int64_t height) {
  return static_cast<std::uint32_t>(width) << 16 | static_cast<std::uint32_t>(height);
}

// Calls visit(row, column, run) for every run of the frame that starts inside its extent, with
// row and column in frame pixels.
template <typename Visit>
void ForEachRun(ShapeBytes shape, const Frame& f, Visit&& visit) {
  sprites::ShpRowReader in(shape,
                           f.recordOffset + static_cast<std::int64_t>(sprites::kShpHeaderSize));
  const std::int64_t lastRow = std::min(f.rows.last, f.extentHeight - 1);
  for (std::int64_t row = f.rows.first; row <= lastRow && !in.AtEnd(); ++row) {
    std::int64_t column = f.startColumn;
    for (ShpRun run = in.Next(); run.kind != ShpRun::Kind::kEndOfRow; run = in.Next()) {
      if (run.kind != ShpRun::Kind::kTransparent && column < f.extentWidth) {
        visit(row, column, run);
      }
      column += run.count;
    }
  }
}

// A frame decoded once into pixels (kTransparentIndex where nothing is drawn): its rows first ..
// first + rows - 1, columns 0 .. width - 1 of its extent. Drawing it again costs a copy of the
// rows instead of walking every run. It stands for the frame as long as the shape still holds,
// at the same place, the same bytes the decode read (the index entry is looked up anew on every
// draw).
struct DecodedFrame {
  std::int64_t recordOffset = 0;
  std::vector<std::uint8_t> record;  // header and row codes as read
  std::int64_t firstRow = 0;
  std::int64_t rows = 0;
  std::int64_t width = 0;
  std::int64_t extentHeight = 0;
  std::vector<std::uint8_t> pixels;
  // Per row, the first and last column that is not transparent (first > last: none), and
  // whether every pixel between them is drawn.
  struct OpaqueSpan {
    std::int32_t first;
    std::int32_t last;
    bool solid;
  };
  std::vector<OpaqueSpan> opaque;
};

struct DecodedKey {
  const std::uint8_t* data;
  int frame;
  bool operator==(const DecodedKey&) const = default;
};

struct DecodedKeyHash {
  std::size_t operator()(const DecodedKey& k) const {
    return std::hash<const void*>()(k.data) ^
           (static_cast<std::size_t>(k.frame) * 0x9E3779B97F4A7C15u);
  }
};

// Frames larger than this, and frames whose row codes run to the end of the shape, are drawn
// straight from their runs every time.
constexpr std::int64_t kMaxDecodedPixels = 16384;
// What the decoded frames may hold together (pixels and copied codes); past it they are all
// dropped and decoded again as they are drawn.
constexpr std::size_t kMaxDecodedBytes = std::size_t{32} << 20;

// The frames found last, by a hash of their key, in front of the map (which hashes through a
// division): an entry stands while the store's generation is the one it was made in, and the
// store moves to a new generation whenever it drops a frame.
struct RecentFrame {
  const std::uint8_t* data = nullptr;
  int frame = -1;
  std::uint64_t generation = 0;
  const DecodedFrame* decoded = nullptr;
};
constexpr std::size_t kRecentFrames = 4096;

struct DecodedStore {
  std::unordered_map<DecodedKey, DecodedFrame, DecodedKeyHash> frames;
  std::size_t bytes = 0;
  std::uint64_t generation = 1;
  std::array<RecentFrame, kRecentFrames> recent{};
};

RecentFrame& RecentSlot(DecodedStore& store, const std::uint8_t* data, int frame) {
  const auto key = reinterpret_cast<std::uintptr_t>(data) ^
                   (static_cast<std::uintptr_t>(static_cast<unsigned>(frame)) << 4);
  const std::uint64_t mixed = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
  return store.recent[static_cast<std::size_t>(mixed >> 52) & (kRecentFrames - 1)];
}

DecodedStore& Decoded() {
  static DecodedStore store;
  return store;
}

std::size_t BytesOf(const DecodedFrame& d) {
  return d.pixels.size() + d.record.size() + d.opaque.size() * sizeof d.opaque[0];
}

// Decodes every row of the frame by the blit's rules; false when the frame is too large or its
// codes are cut short by the end of the shape.
bool DecodeFrame(ShapeBytes shape, const Frame& f, DecodedFrame& out) {
  const std::uint8_t* const data = shape.data();
  const auto size = static_cast<std::int64_t>(shape.size());
  const std::int64_t start = f.recordOffset + static_cast<std::int64_t>(sprites::kShpHeaderSize);
  if (f.recordOffset < 0 || start > size) return false;
  const std::int64_t lastRow = std::min(f.rows.last, f.extentHeight - 1);
  const std::int64_t rows = std::max<std::int64_t>(0, lastRow - f.rows.first + 1);
  if (rows * f.extentWidth > kMaxDecodedPixels) return false;
  out.recordOffset = f.recordOffset;
  out.firstRow = f.rows.first;
  out.rows = rows;
  out.width = f.extentWidth;
  out.extentHeight = f.extentHeight;
  out.pixels.assign(static_cast<std::size_t>(rows * f.extentWidth), kTransparentIndex);
  std::int64_t pos = start;
  for (std::int64_t r = 0; r < rows; ++r) {
    std::uint8_t* line = out.pixels.data() + r * f.extentWidth;
    std::int64_t column = f.startColumn;
    for (;;) {
      if (pos >= size) return false;
      const int code = data[pos++];
      if (code == 0) break;
      if (pos >= size) return false;  // every code but the row's end is followed by a byte
      if (code == 1) {
        column += data[pos++];
        continue;
      }
      const std::int64_t count = code >> 1;
      const std::int64_t to = std::min(column + count, f.extentWidth);
      if (code & 1) {
        if (count > size - pos) return false;
        for (std::int64_t c = column; c < to; ++c) line[c] = data[pos + (c - column)];
        pos += count;
      } else {
        const std::uint8_t value = data[pos++];
        for (std::int64_t c = column; c < to; ++c) line[c] = value;
      }
      column += count;
    }
  }
  out.opaque.assign(static_cast<std::size_t>(rows), {0, -1, false});
  for (std::int64_t r = 0; r < rows; ++r) {
    const std::uint8_t* line = out.pixels.data() + r * f.extentWidth;
    std::int64_t lo = 0;
    std::int64_t hi = f.extentWidth - 1;
    while (lo <= hi && line[lo] == kTransparentIndex) ++lo;
    while (hi >= lo && line[hi] == kTransparentIndex) --hi;
    const bool solid = std::find(line + lo, line + hi + 1, kTransparentIndex) == line + hi + 1;
    out.opaque[static_cast<std::size_t>(r)] = {static_cast<std::int32_t>(lo),
                                               static_cast<std::int32_t>(hi), solid};
  }
  out.record.assign(data + f.recordOffset, data + pos);
  return true;
}

// Puts the eight frame pixels at `src` on `dst`, keeping the target's bytes where the frame's are
// transparent.
void Blend8(const std::uint8_t* src, std::uint8_t* dst) {
  std::uint64_t from = 0;
  std::uint64_t to = 0;
  std::memcpy(&from, src, 8);
  std::memcpy(&to, dst, 8);
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t inverse = ~from;  // zero bytes where the frame is transparent
  const std::uint64_t nonzero = ((inverse & kLow7) + kLow7) | inverse;
  const std::uint64_t keep = ((~(nonzero | kLow7)) >> 7) * 0xFF;
  const std::uint64_t out = (to & keep) | (from & ~keep);
  std::memcpy(dst, &out, 8);
}

// Blend8 for sixteen pixels.
void Blend16(const std::uint8_t* src, std::uint8_t* dst) {
#if defined(__SSE2__)
  const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  const __m128i keep = _mm_cmpeq_epi8(from, _mm_set1_epi8(static_cast<char>(kTransparentIndex)));
  const __m128i out = _mm_or_si128(_mm_and_si128(keep, to), _mm_andnot_si128(keep, from));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
#else
  Blend8(src, dst);
  Blend8(src + 8, dst + 8);
#endif
}

// Copies n (at least 1) pixels that hold no transparent one, in overlapping blocks.
void CopySpan(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
  const auto block = [&](std::int64_t at, auto bytes) {
    decltype(bytes) v;
    std::memcpy(&v, src + at, sizeof v);
    std::memcpy(dst + at, &v, sizeof v);
  };
  struct Bytes16 {
    std::uint64_t a, b;
  };
  if (n >= 16) {
    for (std::int64_t i = 0; i + 16 < n; i += 16) block(i, Bytes16{});
    block(n - 16, Bytes16{});
  } else if (n >= 8) {
    block(0, std::uint64_t{});
    block(n - 8, std::uint64_t{});
  } else if (n >= 4) {
    block(0, std::uint32_t{});
    block(n - 4, std::uint32_t{});
  } else {
    for (std::int64_t i = 0; i < n; ++i) dst[i] = src[i];
  }
}

// The decoded frame, decoded now if need be; null when the frame is drawn from its runs.
const DecodedFrame* FindDecoded(ShapeBytes shape, int frame, const Frame& f) {
  DecodedStore& store = Decoded();
  auto& frames = store.frames;
  const DecodedKey key{shape.data(), frame};
  const auto it = frames.find(key);
  if (it != frames.end()) {
    const DecodedFrame& d = it->second;
    const auto end = d.recordOffset + static_cast<std::int64_t>(d.record.size());
    if (d.recordOffset == f.recordOffset && end <= static_cast<std::int64_t>(shape.size()) &&
        std::memcmp(shape.data() + d.recordOffset, d.record.data(), d.record.size()) == 0) {
      return &d;
    }
    store.bytes -= BytesOf(d);
    frames.erase(it);
    ++store.generation;
  }
  DecodedFrame d;
  if (!DecodeFrame(shape, f, d)) return nullptr;
  if (store.bytes + BytesOf(d) > kMaxDecodedBytes) {
    frames.clear();
    store.bytes = 0;
    ++store.generation;
  }
  store.bytes += BytesOf(d);
  return &frames.emplace(key, std::move(d)).first->second;
}

// The decoded frame when it was drawn lately and the shape still holds its index entry and its
// bytes (so that FindFrame would find the frame it was decoded from); null otherwise.
const DecodedFrame* FindRecentDecoded(ShapeBytes shape, int frame) {
  DecodedStore& store = Decoded();
  const RecentFrame& r = RecentSlot(store, shape.data(), frame);
  if (r.data != shape.data() || r.frame != frame || r.generation != store.generation) {
    return nullptr;
  }
  if (frame < 0 || frame >= FrameCount(shape)) return nullptr;
  const DecodedFrame& d = *r.decoded;
  const std::uint8_t* entry = shape.data() + 8 + 8 * static_cast<std::size_t>(frame);
  const bool recordSecond =
      sprites::DetectShpIndexOrder(shape) == sprites::ShpIndexOrder::kRecordSecond;
  if (sprites::GetI32(recordSecond ? entry + 4 : entry) != d.recordOffset) return nullptr;
  const auto end = d.recordOffset + static_cast<std::int64_t>(d.record.size());
  if (end > static_cast<std::int64_t>(shape.size()) ||
      std::memcmp(shape.data() + d.recordOffset, d.record.data(), d.record.size()) != 0) {
    return nullptr;
  }
  return &d;
}

void RememberDecoded(ShapeBytes shape, int frame, const DecodedFrame* d) {
  DecodedStore& store = Decoded();
  RecentSlot(store, shape.data(), frame) = RecentFrame{shape.data(), frame, store.generation, d};
}

// Draws the rows of a decoded frame inside the clip.
void DrawDecoded(const ClipRect& clip, const DecodedFrame* d, std::int64_t ox, std::int64_t oy,
                 const std::uint8_t* table) {
  // Columns of the frame that may be written: inside the extent and the clip.
  const std::int64_t firstCol = std::max<std::int64_t>(0, clip.left - ox);
  const std::int64_t lastCol = std::min<std::int64_t>(d->width - 1, clip.right - ox);
  if (lastCol < firstCol) return;
  const std::int64_t first = std::max(d->firstRow, clip.top - oy);
  const std::int64_t last = std::min(d->firstRow + d->rows - 1, clip.bottom - oy);
  for (std::int64_t row = first; row <= last; ++row) {
    const DecodedFrame::OpaqueSpan span = d->opaque[static_cast<std::size_t>(row - d->firstRow)];
    const std::int64_t from = std::max<std::int64_t>(firstCol, span.first);
    const std::int64_t n = std::min<std::int64_t>(lastCol, span.last) - from + 1;
    if (n <= 0) continue;
    const std::uint8_t* src = d->pixels.data() + (row - d->firstRow) * d->width + from;
    std::uint8_t* dst = clip.At(ox + from, oy + row);
    if (!table && span.solid) {
      CopySpan(src, dst, n);
    } else if (table) {
      for (std::int64_t i = 0; i < n; ++i) {
        const std::uint8_t p = src[i];
        if (p == kTransparentIndex) continue;
        const std::uint8_t t = table[p];
        if (t != kTransparentIndex) dst[i] = t;
      }
    } else if (n >= 16) {
      // Sixteen pixels at once, the last sixteen overlapping the ones before: putting a pixel
      // twice puts the same.
      for (std::int64_t i = 0; i + 16 < n; i += 16) Blend16(src + i, dst + i);
      Blend16(src + n - 16, dst + n - 16);
    } else if (n >= 8) {
      Blend8(src, dst);
      Blend8(src + n - 8, dst + n - 8);
    } else {
      for (std::int64_t i = 0; i < n; ++i) {
        const std::uint8_t p = src[i];
        if (p != kTransparentIndex) dst[i] = p;
      }
    }
  }
}

// The plain and translated blit. Runs are decoded here rather than through ShpRowReader (same
// code rules, same reads at the end of the file), so that a literal run is copied as a span and a
// repeat run filled at once; rows below the clip are not decoded at all, rows above it are only
// stepped over.
bool DrawFramePlain(PaneRec* pane, ShapeBytes shape, int frame, int x, int y,
                    const std::uint8_t* table) {
  if (const DecodedFrame* d = FindRecentDecoded(shape, frame)) {
    const ClipRect clip = PaneClip(pane);
    if (!clip.empty()) DrawDecoded(clip, d, clip.originX + x, clip.originY + y, table);
    return true;
  }
  const std::optional<Frame> f = FindFrame(shape, frame);
  if (!f) return false;
  const ClipRect clip = PaneClip(pane);
  if (clip.empty()) return true;
  const std::int64_t ox = clip.originX + x;
  const std::int64_t oy = clip.originY + y;
  const std::uint8_t* const data = shape.data();
  const auto size = static_cast<std::int64_t>(shape.size());
  std::int64_t pos = f->recordOffset + static_cast<std::int64_t>(sprites::kShpHeaderSize);
  if (pos < 0 || pos > size) pos = size;
  const std::int64_t lastRow = std::min({f->rows.last, f->extentHeight - 1, clip.bottom - oy});
  // Columns of the frame that may be written: inside the extent and the clip.
  const std::int64_t firstCol = std::max<std::int64_t>(0, clip.left - ox);
  const std::int64_t lastCol = std::min<std::int64_t>(f->extentWidth - 1, clip.right - ox);
  if (lastCol < firstCol) return true;
  if (const DecodedFrame* d = FindDecoded(shape, frame, *f)) {
    RememberDecoded(shape, frame, d);
    DrawDecoded(clip, d, ox, oy, table);
    return true;
  }
  for (std::int64_t row = f->rows.first; row <= lastRow && pos < size; ++row) {
    const std::int64_t by = oy + row;
    if (by < clip.top) {
      // Step over the row's codes.
      while (pos < size) {
        const int code = data[pos++];
        if (code == 0) break;
        if (code == 1 || !(code & 1)) {
          ++pos;
        } else {
          pos += code >> 1;
        }
      }
      if (pos > size) pos = size;
      continue;
    }
    std::int64_t column = f->startColumn;
    while (pos < size) {
      const int code = data[pos++];
      if (code == 0) break;
      if (code == 1) {
        column += pos < size ? data[pos++] : 0;
        continue;
      }
      const std::int64_t count = code >> 1;
      const std::int64_t from = std::max(column, firstCol);
      if (code & 1) {
        const std::int64_t available = std::min(count, size - pos);
        const std::int64_t to = std::min({column + count - 1, column + available - 1, lastCol});
        if (from <= to) {
          const std::uint8_t* src = data + pos + (from - column);
          std::uint8_t* dst = clip.At(ox + from, by);
          const std::int64_t n = to - from + 1;
          if (table) {
            for (std::int64_t i = 0; i < n; ++i) {
              const std::uint8_t p = src[i];
              if (p == kTransparentIndex) continue;
              const std::uint8_t t = table[p];
              if (t != kTransparentIndex) dst[i] = t;
            }
          } else {
            for (std::int64_t i = 0; i < n; ++i) {
              const std::uint8_t p = src[i];
              if (p != kTransparentIndex) dst[i] = p;
            }
          }
        }
        pos += available;
      } else {
        std::uint8_t value = pos < size ? data[pos++] : kTransparentIndex;
        if (table && value != kTransparentIndex) value = table[value];
        const std::int64_t to = std::min(column + count - 1, lastCol);
        if (value != kTransparentIndex && from <= to) {
          std::uint8_t* dst = clip.At(ox + from, by);
          const std::int64_t n = to - from + 1;
          if (n <= 16) {
            for (std::int64_t i = 0; i < n; ++i) dst[i] = value;  // short runs: no call
          } else {
            std::memset(dst, value, static_cast<std::size_t>(n));
          }
        }
      }
      column += count;
    }
  }
  return true;
}

// sin and cos of an angle in tenths of a degree, exact at the quarter turns.
void SinCos(int angle, double& s, double& c) {
  const int a = ((angle % 3600) + 3600) % 3600;
  switch (a) {
    case 0:
      s = 0, c = 1;
      return;
    case 900:
      s = 1, c = 0;
      return;
    case 1800:
      s = 0, c = -1;
      return;
    case 2700:
      s = -1, c = 0;
      return;
    default:
      break;
  }
  const double r = a * (3.14159265358979323846 / 1800.0);
  s = std::sin(r);
  c = std::cos(r);
}

}  // namespace

int FrameCount(ShapeBytes shape) {
  if (shape.size() < 8) return 0;
  const std::int64_t count = sprites::GetU32(shape.data() + 4);
  if (count > std::numeric_limits<int>::max() ||
      sprites::ShpIndexEnd(count) > static_cast<std::int64_t>(shape.size())) {
    return 0;
  }
  return static_cast<int>(count);
}

std::uint32_t FrameSize(ShapeBytes shape, int frame) {
  const std::optional<Frame> f = FindFrame(shape, frame);
  return f ? PackSize(f->width, f->height) : 0;
}

std::uint32_t FrameExtent(ShapeBytes shape, int frame) {
  const std::optional<Frame> f = FindFrame(shape, frame);
  return f ? PackSize(f->extentWidth, f->extentHeight) : 0;
}

bool DrawFrame(PaneRec* pane, ShapeBytes shape, int frame, int x, int y) {
  return DrawFramePlain(pane, shape, frame, x, y, nullptr);
}

void SelectTranslationTable(const std::uint8_t* table) {
  Translation& t = SelectedTable();
  t.selected = table != nullptr;
  if (table) std::memcpy(t.table.data(), table, t.table.size());
}

bool DrawFrameTranslated(PaneRec* pane, ShapeBytes shape, int frame, int x, int y) {
  const Translation& t = SelectedTable();
  return DrawFramePlain(pane, shape, frame, x, y, t.selected ? t.table.data() : nullptr);
}

bool DrawFrameScaledRotated(PaneRec* pane, ShapeBytes shape, int frame, int x, int y,
                            std::span<std::uint8_t> work, int angle, std::int32_t xScale,
                            std::int32_t yScale, int translate) {
  const DecodedFrame* const recent = FindRecentDecoded(shape, frame);
  std::optional<Frame> f;
  if (!recent) {
    f = FindFrame(shape, frame);
    if (!f) return false;
  }
  const std::int64_t w = recent ? recent->width : f->extentWidth;
  const std::int64_t h = recent ? recent->extentHeight : f->extentHeight;
  if (static_cast<std::int64_t>(work.size()) < w * h) return false;
  const auto wd = static_cast<double>(w), hd = static_cast<double>(h);
  if (xScale == 0 || yScale == 0) return true;
  const ClipRect clip = PaneClip(pane);
  if (clip.empty()) return true;

  const DecodedFrame* d = recent;
  if (!d) {
    d = FindDecoded(shape, frame, *f);
    if (d) RememberDecoded(shape, frame, d);
  }
  // The frame's rows first .. first + rows - 1, as wide as the extent; the rows around them are
  // transparent. A decoded frame is read where it is kept, any other one is laid out in `work`.
  const std::uint8_t* pixels = nullptr;
  std::int64_t first = 0, rows = 0;
  if (d) {
    pixels = d->pixels.data();
    first = d->firstRow;
    rows = d->rows;
  } else {
    std::fill_n(work.begin(), w * h, kTransparentIndex);
    ForEachRun(shape, *f, [&](std::int64_t row, std::int64_t column, const ShpRun& run) {
      const std::int64_t end = std::min<std::int64_t>(run.count, w - column);
      std::uint8_t* out = work.data() + row * w + column;
      for (std::int64_t i = 0; i < end; ++i) out[i] = run.Pixel(static_cast<int>(i));
    });
    pixels = work.data();
    rows = h;
  }

  const Translation& t = SelectedTable();
  const std::uint8_t* table = translate == 1 && t.selected ? t.table.data() : nullptr;
  double s = 0, c = 1;
  SinCos(angle, s, c);
  const double sx = xScale / 65536.0, sy = yScale / 65536.0;
  // The anchor: where the centre of the extent lands, so that an unturned full-size frame sits
  // on whole pixels at x - w / 2, y - h / 2.
  const double ax = static_cast<double>(clip.originX + x - w / 2) + wd / 2;
  const double ay = static_cast<double>(clip.originY + y - h / 2) + hd / 2;
  // Bounding box of the turned frame, cut to the pane.
  double minX = ax, maxX = ax, minY = ay, maxY = ay;
  for (double u : {-wd / 2, wd / 2}) {
    for (double v : {-hd / 2, hd / 2}) {
      const double px = ax + c * (sx * u) - s * (sy * v);
      const double py = ay + s * (sx * u) + c * (sy * v);
      minX = std::min(minX, px), maxX = std::max(maxX, px);
      minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
  }
  const std::int64_t left = std::max<std::int64_t>(
      clip.left, static_cast<std::int64_t>(std::max(std::floor(minX), -1e15)));
  const std::int64_t right = std::min<std::int64_t>(
      clip.right, static_cast<std::int64_t>(std::min(std::ceil(maxX), 1e15)));
  const std::int64_t top = std::max<std::int64_t>(
      clip.top, static_cast<std::int64_t>(std::max(std::floor(minY), -1e15)));
  const std::int64_t bottom = std::min<std::int64_t>(
      clip.bottom, static_cast<std::int64_t>(std::min(std::ceil(maxY), 1e15)));
  // Target pixel centre -> frame position: turn back, then undo the scales.
  const double du = c / sx, dv = -s / sy;  // per target column
  for (std::int64_t by = top; by <= bottom; ++by) {
    const double dx0 = static_cast<double>(left) + 0.5 - ax;
    const double dy = static_cast<double>(by) + 0.5 - ay;
    double u = wd / 2 + (c * dx0 + s * dy) / sx;
    double v = hd / 2 + (-s * dx0 + c * dy) / sy;
    std::uint8_t* out = clip.At(left, by);
    for (std::int64_t bx = left; bx <= right; ++bx, u += du, v += dv, ++out) {
      if (!(u >= 0 && v >= 0 && u < wd && v < hd)) {
        continue;
      }
      const std::int64_t row = static_cast<std::int64_t>(v) - first;
      if (row < 0 || row >= rows) continue;  // a transparent row
      std::uint8_t p = pixels[static_cast<std::size_t>(row * w + static_cast<std::int64_t>(u))];
      if (p == kTransparentIndex) continue;
      if (table) p = table[p];
      if (p != kTransparentIndex) *out = p;
    }
  }
  return true;
}

std::int32_t MakeFrameFromPane(const PaneRec* pane, int transparent, int width, int height,
                               std::span<std::uint8_t> target) {
  if (width < 1 || height < 1 || width > 65536 || height > 65536) return 0;
  const ClipRect clip = PaneClip(pane);
  const auto key = static_cast<std::uint8_t>(transparent);
  // Frame columns and rows that show pane pixels; everything else is transparent.
  const std::int64_t c0 = std::max<std::int64_t>(0, clip.left - clip.originX);
  const std::int64_t c1 = std::min<std::int64_t>(width - 1, clip.right - clip.originX);
  const std::int64_t r0 = std::max<std::int64_t>(0, clip.top - clip.originY);
  const std::int64_t r1 = std::min<std::int64_t>(height - 1, clip.bottom - clip.originY);
  auto pixel = [&](std::int64_t col, std::int64_t row) -> std::uint8_t {
    if (clip.empty() || col < c0 || col > c1 || row < r0 || row > r1) return kTransparentIndex;
    const std::uint8_t p = *clip.At(clip.originX + col, clip.originY + row);
    return p == key ? kTransparentIndex : p;
  };
  std::int64_t left = c1 + 1, right = c0 - 1, top = r1 + 1, bottom = r0 - 1;
  for (std::int64_t row = r0; row <= r1 && !clip.empty(); ++row) {
    for (std::int64_t col = c0; col <= c1; ++col) {
      if (pixel(col, row) == kTransparentIndex) continue;
      left = std::min(left, col), right = std::max(right, col);
      top = std::min(top, row), bottom = std::max(bottom, row);
    }
  }
  ShpImageHeader header{};
  header.lastRow = static_cast<std::uint16_t>(height - 1);
  header.lastColumn = static_cast<std::uint16_t>(width - 1);
  std::vector<std::uint8_t> record(sprites::kShpHeaderSize);
  if (right < left) {
    header.left = 0, header.top = 0, header.right = -1, header.bottom = -1;
  } else {
    header.left = static_cast<std::int32_t>(left);
    header.top = static_cast<std::int32_t>(top);
    header.right = static_cast<std::int32_t>(right);
    header.bottom = static_cast<std::int32_t>(bottom);
    std::vector<std::uint8_t> rowPixels(static_cast<std::size_t>(right + 1), kTransparentIndex);
    for (std::int64_t row = top; row <= bottom; ++row) {
      for (std::int64_t col = left; col <= right; ++col) {
        rowPixels[static_cast<std::size_t>(col)] = pixel(col, row);
      }
      sprites::EncodeShpRow(rowPixels, static_cast<int>(left), static_cast<int>(right), record);
    }
  }
  sprites::PackShpImageHeader(header, record.data());
  const auto size = static_cast<std::int32_t>(record.size());
  if (!target.empty()) {
    if (target.size() < record.size()) return -1;
    std::memcpy(target.data(), record.data(), record.size());
  }
  return size;
}

}  // namespace gfx8
