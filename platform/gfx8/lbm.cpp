/*
 * Turns IFF picture files into 8-bit pixels and a palette, and pictures back into such files.
 * Reading first splits the container into spans over the caller's bytes, then checks the header,
 * and only then takes memory and unpacks the body row by row through one reader that keeps its
 * place between calls. The palette query stops after the container walk, so it works on files
 * whose header or body would be refused. Drawing decodes the whole picture before it touches the
 * pane. Writing mirrors the reader: bit planes are packed separately, wrapped into chunks, and the
 * container's length is filled in last.
 */
#include "platform/gfx8/lbm.hpp"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/files/files.hpp"

namespace gfx8 {

namespace {

// Each high byte is widened to unsigned before its shift, because p[0] << 24 on a promoted int
// could run into the sign bit.
std::uint32_t GetBe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
int GetBe16(const std::uint8_t* p) {
  return p[0] << 8 | p[1];
}
void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
void PutBe16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// The spans point into the file bytes and own nothing, so those bytes must outlive this. An unset
// optional means the chunk is absent, which differs from a chunk of length 0.
struct Chunks {
  bool chunky = false;  // "PBM "
  std::optional<LbmBytes> bmhd, cmap, body;
};

// Walks the container's chunks; the first of each kind counts.
LbmStatus FindChunks(LbmBytes bytes, Chunks& chunks) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "FORM", 4) != 0) return LbmStatus::kNotIlbm;
  const bool ilbm = std::memcmp(bytes.data() + 8, "ILBM", 4) == 0;
  chunks.chunky = std::memcmp(bytes.data() + 8, "PBM ", 4) == 0;
  if (!ilbm && !chunks.chunky) return LbmStatus::kNotIlbm;
  // The stored length counts from byte 8 and so includes the four type bytes, hence the minimum of
  // 12. The sum is done in 64 bits because a length near 4 GiB would wrap in 32 and pass the
  // check.
  const std::uint64_t formEnd = 8 + static_cast<std::uint64_t>(GetBe32(bytes.data() + 4));
  if (formEnd > bytes.size() || formEnd < 12) return LbmStatus::kTruncated;
  std::uint64_t pos = 12;
  // Fewer than 8 bytes left over cannot hold a chunk header and end the walk without an error;
  // bytes after formEnd are not looked at.
  while (pos + 8 <= formEnd) {
    const std::uint8_t* id = bytes.data() + pos;
    const std::uint64_t length = GetBe32(id + 4);
    const std::uint64_t start = pos + 8;
    if (start + length > formEnd) return LbmStatus::kTruncated;
    const LbmBytes data =
        bytes.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    if (std::memcmp(id, "BMHD", 4) == 0 && !chunks.bmhd) chunks.bmhd = data;
    if (std::memcmp(id, "CMAP", 4) == 0 && !chunks.cmap) chunks.cmap = data;
    if (std::memcmp(id, "BODY", 4) == 0 && !chunks.body) chunks.body = data;
    // Chunks start at even offsets, and the pad byte is not counted in the length: a length of 5
    // moves pos on by 8 + 5 + 1 = 14. If the last pad byte is missing, pos merely passes formEnd
    // and the loop ends.
    pos = start + length + (length & 1);
  }
  return LbmStatus::kOk;
}

// A ByteRun1 stream read piece by piece; runs may go on from one row or plane into the next.
class ByteRun1Reader {
 public:
  ByteRun1Reader(LbmBytes data, bool compressed) : data_(data), compressed_(compressed) {}

  // Fills `out` with the next n bytes; false when the data ends first.
  bool Read(std::uint8_t* out, std::size_t n) {
    if (!compressed_) {
      if (data_.size() - pos_ < n) return false;
      std::memcpy(out, data_.data() + pos_, n);
      pos_ += n;
      return true;
    }
    std::size_t done = 0;
    while (done < n) {
      // What is left of a run stays in left_ for the next call: a run of 10 met by a request for 4
      // leaves 6 for the following row.
      if (left_ == 0 && !NextRun()) return false;
      const std::size_t take = std::min(n - done, left_);
      if (repeat_) {
        std::memset(out + done, value_, take);
      } else {
        std::memcpy(out + done, data_.data() + pos_, take);
        pos_ += take;
      }
      done += take;
      left_ -= take;
    }
    return true;
  }

 private:
  bool NextRun() {
    while (pos_ < data_.size()) {
      // The control byte is signed. 0..127 announces n + 1 literal bytes, and -1..-127 repeats the
      // next byte 1 - n times, so 0xFE (-2) gives 3 copies.
      const auto n = static_cast<std::int8_t>(data_[pos_++]);
      if (n == -128) continue;  // no operation
      if (n >= 0) {
        left_ = static_cast<std::size_t>(n) + 1;
        repeat_ = false;
        // The literal run is checked whole here, which is why Read can copy from data_ without a
        // check of its own.
        if (data_.size() - pos_ < left_) return false;
      } else {
        if (pos_ >= data_.size()) return false;
        left_ = static_cast<std::size_t>(1 - n);
        repeat_ = true;
        value_ = data_[pos_++];
      }
      return true;
    }
    return false;
  }

  LbmBytes data_;
  bool compressed_;
  std::size_t pos_ = 0;
  std::size_t left_ = 0;
  bool repeat_ = false;
  std::uint8_t value_ = 0;
};

void ReadPalette(LbmBytes cmap, Palette& palette, int& entries) {
  // Bytes that do not make up a whole triple are dropped, and so are colours past 256; entries the
  // chunk does not reach keep what the caller put there.
  entries = static_cast<int>(std::min<std::size_t>(cmap.size() / 3, 256));
  for (int i = 0; i < entries; ++i) {
    const std::uint8_t* c = cmap.data() + 3 * i;
    palette[static_cast<std::size_t>(i)] = Rgb{c[0], c[1], c[2]};
  }
}

// Appends one row coded with ByteRun1: repeats of three or more, literals otherwise.
void PackRow(const std::uint8_t* src, std::size_t n, std::vector<std::uint8_t>& out) {
  std::size_t i = 0;
  while (i < n) {
    std::size_t run = 1;
    while (i + run < n && run < 128 && src[i + run] == src[i]) ++run;
    if (run >= 3) {
      // This inverts the reader's 1 - n: a run of 3 gives 254 (-2) and the longest, 128, gives 129
      // (-127). The no-operation code 128 cannot come out.
      out.push_back(static_cast<std::uint8_t>(257 - run));
      out.push_back(src[i]);
      i += run;
      continue;
    }
    const std::size_t start = i;
    while (i < n && i - start < 128) {
      // This cannot break on the first pass, because a repeat of three at i was already taken
      // above. At least one literal is therefore gathered and the count byte below does not go
      // negative.
      if (i + 2 < n && src[i] == src[i + 1] && src[i] == src[i + 2]) break;
      ++i;
    }
    out.push_back(static_cast<std::uint8_t>(i - start - 1));
    out.insert(out.end(), src + start, src + i);
  }
}

// The length leaves out the pad byte, matching the step FindChunks takes. `id` must have four
// characters.
void PutChunk(std::vector<std::uint8_t>& out, const char* id,
              const std::vector<std::uint8_t>& data) {
  out.insert(out.end(), id, id + 4);
  PutBe32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() & 1) out.push_back(0);
}

}  // namespace

LbmReadResult ReadLbm(LbmBytes bytes) {
  LbmReadResult result;
  Chunks chunks;
  result.status = FindChunks(bytes, chunks);
  if (result.status != LbmStatus::kOk) return result;
  if (!chunks.bmhd || chunks.bmhd->size() < 20) {
    result.status = LbmStatus::kNoHeader;
    return result;
  }
  const std::uint8_t* h = chunks.bmhd->data();
  const int width = GetBe16(h), height = GetBe16(h + 2);
  const int planes = h[8], masking = h[9], compression = h[10];
  const bool planesOk = chunks.chunky ? planes == 8 : planes >= 1 && planes <= 8;
  // A mask plane is refused for the chunky form because its row size, computed below, has no room
  // for one.
  if (width < 1 || height < 1 || width > kMaxLbmSide || height > kMaxLbmSide || !planesOk ||
      masking > 3 || compression > 1 || (chunks.chunky && masking == 1)) {
    result.status = LbmStatus::kBadHeader;
    return result;
  }
  if (!chunks.body) {
    result.status = LbmStatus::kNoBody;
    return result;
  }
  // Bytes of one row in the body: planes (and the mask plane) of whole 16-bit words, or one
  // byte a pixel padded to even for the chunky form.
  const std::size_t planeBytes = static_cast<std::size_t>((width + 15) / 16) * 2;
  // With width 20 a plane row takes 4 bytes, so 5 planes need 20 bytes, or 24 with a mask plane. A
  // chunky row of width 5 takes 6.
  const std::size_t rowBytes =
      chunks.chunky ? static_cast<std::size_t>(width + (width & 1))
                    : planeBytes * static_cast<std::size_t>(planes + (masking == 1 ? 1 : 0));
  // A body can hold at most this many rows: refuse before taking memory for the picture.
  const std::size_t bodySize = chunks.body->size();
  // The densest code is two bytes for 128 pixels' worth of data, that is 64 bytes out for each
  // byte in; the 128 on top is slack. This only bounds the size, and the reads below still find a
  // body that ends early.
  const std::size_t most = compression == 1 ? 64 * bodySize + 128 : bodySize;
  if (rowBytes * static_cast<std::size_t>(height) > most) {
    result.status = LbmStatus::kBadBody;
    return result;
  }
  LbmPicture& picture = result.picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  std::vector<std::uint8_t> row(rowBytes);
  // One reader serves all rows, since a run may continue into the next row; a new reader per row
  // would lose the rest of it.
  ByteRun1Reader body(*chunks.body, compression == 1);
  for (int y = 0; y < height; ++y) {
    if (!body.Read(row.data(), rowBytes)) {
      result.status = LbmStatus::kBadBody;
      result.picture = LbmPicture{};
      return result;
    }
    std::uint8_t* out = picture.pixels.data() + static_cast<std::size_t>(y) * width;
    if (chunks.chunky) {
      std::memcpy(out, row.data(), static_cast<std::size_t>(width));
      continue;
    }
    // Plane p supplies bit p of each pixel, leftmost pixel in the top bit: x = 10 is byte 1,
    // shifted right by 5. The mask plane comes after these in the row, so it is consumed by the
    // read but not used.
    for (int p = 0; p < planes; ++p) {
      const std::uint8_t* plane = row.data() + static_cast<std::size_t>(p) * planeBytes;
      for (int x = 0; x < width; ++x) {
        const int bit = (plane[x >> 3] >> (7 - (x & 7))) & 1;
        out[x] = static_cast<std::uint8_t>(out[x] | (bit << p));
      }
    }
  }
  // A picture without a CMAP is still accepted, with a black palette and paletteEntries 0.
  if (chunks.cmap) ReadPalette(*chunks.cmap, picture.palette, picture.paletteEntries);
  result.status = LbmStatus::kOk;
  return result;
}

bool GetLbmPalette(LbmBytes bytes, std::uint8_t* rgb) {
  Chunks chunks;
  if (!rgb || FindChunks(bytes, chunks) != LbmStatus::kOk || !chunks.cmap) return false;
  Palette palette{};
  int entries = 0;
  ReadPalette(*chunks.cmap, palette, entries);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    rgb[3 * i] = palette[i].red;
    rgb[3 * i + 1] = palette[i].green;
    rgb[3 * i + 2] = palette[i].blue;
  }
  return true;
}

// The result tells whether the file was accepted, so a picture clipped away entirely still returns
// true. Every pixel value is copied, none is treated as transparent, and the picture's palette is
// not installed.
bool DrawLbmPicture(PaneRec* pane, LbmBytes bytes) {
  const LbmReadResult read = ReadLbm(bytes);
  if (!read.ok()) return false;
  const ClipRect clip = PaneClip(pane);
  if (clip.empty()) return true;
  const LbmPicture& p = read.picture;
  const std::int64_t left = std::max(clip.left, clip.originX);
  const std::int64_t right = std::min(clip.right, clip.originX + p.width - 1);
  if (right < left) return true;
  for (std::int64_t by = std::max(clip.top, clip.originY);
       by <= std::min(clip.bottom, clip.originY + p.height - 1); ++by) {
    // Skips the rows and columns cut off by the clip: with originX 10 and clip.left 14, copying
    // starts at picture column 4. The clip's right and bottom edges are inclusive.
    const std::uint8_t* src = p.pixels.data() +
                              static_cast<std::size_t>(by - clip.originY) * p.width +
                              static_cast<std::size_t>(left - clip.originX);
    std::memcpy(clip.At(left, by), src, static_cast<std::size_t>(right - left + 1));
  }
  return true;
}

std::vector<std::uint8_t> EncodeLbm(const LbmPicture& picture) {
  const int w = picture.width, h = picture.height;
  if (w < 1 || h < 1 || w > kMaxLbmSide || h > kMaxLbmSide ||
      picture.pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    return {};
  }
  std::vector<std::uint8_t> bmhd;
  PutBe16(bmhd, w);
  PutBe16(bmhd, h);
  PutBe16(bmhd, 0);  // x, y
  PutBe16(bmhd, 0);
  bmhd.insert(bmhd.end(), {8, 0, 1, 0});  // planes, no mask, ByteRun1, pad
  PutBe16(bmhd, 0);                       // transparent colour
  bmhd.insert(bmhd.end(), {1, 1});        // pixel aspect
  PutBe16(bmhd, w);                       // page size
  PutBe16(bmhd, h);

  std::vector<std::uint8_t> cmap;
  for (const Rgb& c : picture.palette) cmap.insert(cmap.end(), {c.red, c.green, c.blue});

  const std::size_t planeBytes = static_cast<std::size_t>((w + 15) / 16) * 2;
  std::vector<std::uint8_t> plane(planeBytes);
  std::vector<std::uint8_t> body;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* src = picture.pixels.data() + static_cast<std::size_t>(y) * w;
    for (int p = 0; p < 8; ++p) {
      // The buffer is reused and bits are only ORed in, so the previous plane's bits must be
      // cleared first.
      std::fill(plane.begin(), plane.end(), 0);
      for (int x = 0; x < w; ++x) {
        if ((src[x] >> p) & 1) plane[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
      }
      PackRow(plane.data(), planeBytes, body);
    }
  }

  std::vector<std::uint8_t> out = {'F', 'O', 'R', 'M', 0, 0, 0, 0, 'I', 'L', 'B', 'M'};
  PutChunk(out, "BMHD", bmhd);
  PutChunk(out, "CMAP", cmap);
  PutChunk(out, "BODY", body);
  // Known only once all chunks are in place; the 8 bytes of "FORM" and the length field itself are
  // not counted.
  const auto formSize = static_cast<std::uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i)
    out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(formSize >> (24 - 8 * i));
  return out;
}

bool WriteLbmFile(const std::filesystem::path& path, const LbmPicture& picture,
                  std::string& error) {
  const std::vector<std::uint8_t> bytes = EncodeLbm(picture);
  if (bytes.empty()) {
    error = "picture size out of range";
    return false;
  }
  const files::WriteResult written = files::WriteFileAtomic(path, bytes);
  if (!written.ok) error = written.error;
  return written.ok;
}

}  // namespace gfx8
