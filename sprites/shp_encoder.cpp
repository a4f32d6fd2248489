/*
 * Turns palette images into run-coded records and wraps a finished record into a one-image file.
 * ConvertPictureToShp matches picture colours to palette indices and passes the result to
 * EncodeShpRecord, which finds the opaque box, writes it into the header and has EncodeShpRow code
 * each row of that box. BuildOneImageShpFile then places such a record between an index and a
 * palette block.
 */
#include "sprites/shp_encoder.hpp"

#include <algorithm>
#include <cstring>

namespace sprites {

namespace {

class RowPixels {
 public:
  explicit RowPixels(std::span<const std::uint8_t> row) : row_(row) {}
  std::uint8_t operator()(std::int64_t c) const {
    return (c >= 0 && c < static_cast<std::int64_t>(row_.size()))
               ? row_[static_cast<std::size_t>(c)]
               : kTransparentIndex;
  }
  // Columns beyond the row read as 255, so an opaque pixel in its last two columns cannot start a
  // repeat. Three transparent pixels would also match, which is why EncodeShpRow tests for
  // transparency first.
  bool StartsRepeat(std::int64_t c) const {
    std::uint8_t v = (*this)(c);
    return v == (*this)(c + 1) && v == (*this)(c + 2);
  }

 private:
  std::span<const std::uint8_t> row_;
};

void AppendHeader(const ShpImageHeader& header, std::vector<std::uint8_t>& out) {
  std::uint8_t bytes[kShpHeaderSize];
  PackShpImageHeader(header, bytes);
  out.insert(out.end(), bytes, bytes + kShpHeaderSize);
}

}  // namespace

std::optional<ShpBox> FindOpaqueBox(const IndexedImage& image) {
  std::optional<ShpBox> box;
  for (int r = 0; r < image.height; ++r) {
    for (int c = 0; c < image.width; ++c) {
      if (image.At(c, r) == kTransparentIndex) continue;
      if (!box) {
        // Rows are scanned from the top, so the first opaque pixel fixes `top` for good and
        // `bottom` just follows the current row. Columns have no such order across rows and need
        // min and max.
        box = ShpBox{c, r, c, r};
      } else {
        box->left = std::min(box->left, c);
        box->right = std::max(box->right, c);
        box->bottom = r;
      }
    }
  }
  return box;
}

void EncodeShpRow(std::span<const std::uint8_t> row, int left, int right,
                  std::vector<std::uint8_t>& out) {
  const RowPixels px(row);
  const std::size_t rowStart = out.size();
  std::int64_t c = left;
  while (c <= right) {
    const std::uint8_t v = px(c);
    if (v == kTransparentIndex) {
      const std::size_t runStart = out.size();
      int count = 0;
      // The count is one byte, so a longer gap is split: 300 transparent pixels between opaque
      // ones become 1, 255, 1, 45.
      while (c <= right && count < 255 && px(c) == kTransparentIndex) {
        ++count;
        ++c;
      }
      // A trailing transparent run is not stored, unless it is all the row holds.
      if (c > right && runStart > rowStart) break;
      out.push_back(1);
      out.push_back(static_cast<std::uint8_t>(count));
    } else if (px.StartsRepeat(c)) {
      int code = 2;
      ++c;
      // The code grows by 2 per pixel and stops at 254, the largest even byte. Five pixels of
      // index 7 give 10, 7; 200 of them give 254, 7, 146, 7.
      while (c <= right && code < 254 && px(c) == v) {
        code += 2;
        ++c;
      }
      out.push_back(static_cast<std::uint8_t>(code));
      out.push_back(v);
    } else {
      // The length is known only after the run, so a placeholder is pushed and patched later. It
      // is kept as an index because push_back may move the bytes.
      const std::size_t codeAt = out.size();
      int code = 1;
      out.push_back(0);
      // The first pixel is already known to be a literal, so the code is at least 3 and cannot be
      // mistaken for the transparent code 1. Pixels 4, 9 give 5, 4, 9.
      do {
        out.push_back(px(c));
        code += 2;
        ++c;
      } while (c <= right && code < 255 && px(c) != kTransparentIndex && !px.StartsRepeat(c));
      out[codeAt] = static_cast<std::uint8_t>(code);
    }
  }
  out.push_back(0);
}

std::vector<std::uint8_t> EncodeShpRecord(const IndexedImage& image, std::uint16_t xOffset,
                                          std::uint16_t yOffset) {
  ShpImageHeader header{};
  header.lastRow = static_cast<std::uint16_t>(image.height - 1);
  header.lastColumn = static_cast<std::uint16_t>(image.width - 1);
  header.xOffset = xOffset;
  header.yOffset = yOffset;
  const std::optional<ShpBox> box = FindOpaqueBox(image);
  if (box) {
    header.left = box->left;
    header.top = box->top;
    header.right = box->right;
    header.bottom = box->bottom;
  } else {
    // With bottom below top, ShpDecodedRows counts 0 rows, so readers expect nothing after the 24
    // header bytes.
    header.left = 0;
    header.top = 0;
    header.right = -1;
    header.bottom = -1;
  }
  std::vector<std::uint8_t> out;
  AppendHeader(header, out);
  if (!box) return out;
  for (int r = box->top; r <= box->bottom; ++r) {
    std::span<const std::uint8_t> row(
        image.pixels.data() + static_cast<std::size_t>(r) * image.width,
        static_cast<std::size_t>(image.width));
    EncodeShpRow(row, box->left, box->right, out);
  }
  return out;
}

std::optional<ConvertedPicture> ConvertPictureToShp(const RgbPicture& picture,
                                                    const Palette& palette, bool noFlash) {
  ConvertedPicture result;
  result.indices = IndexedImage(picture.width, picture.height);
  const std::uint32_t key = PackColour(kKeyColour.red, kKeyColour.green, kKeyColour.blue);
  bool anyOpaque = false;
  for (int r = 0; r < picture.height; ++r) {
    for (int c = 0; c < picture.width; ++c) {
      const Rgb p = picture.At(c, r);
      // Key pixels are skipped and keep the value the new IndexedImage started with.
      if (PackColour(p.red, p.green, p.blue) == key) continue;
      anyOpaque = true;
      result.indices.Set(c, r, MatchPaletteColour(palette, p.red, p.green, p.blue, noFlash));
    }
  }
  if (!anyOpaque) return std::nullopt;
  result.record = EncodeShpRecord(result.indices);
  result.header = UnpackShpImageHeader(result.record.data());
  return result;
}

std::vector<std::uint8_t> BuildOneImageShpFile(std::span<const std::uint8_t> record,
                                               const Palette& palette) {
  constexpr std::uint32_t kEntries = 240;
  const auto size = static_cast<std::uint32_t>(record.size());
  // The 16 bytes are the file head and one index entry. A 100-byte record puts the palette block
  // at 116 and makes a file of 1080 bytes.
  std::vector<std::uint8_t> out(16 + record.size() + 4 + 4 * kEntries);
  std::memcpy(out.data(), kShpVersion, 4);
  PutU32(out.data() + 4, 1);
  PutU32(out.data() + 8, 16);
  PutU32(out.data() + 12, 16 + size);
  std::copy(record.begin(), record.end(), out.begin() + 16);
  std::uint8_t* p = out.data() + 16 + size;
  PutU32(p, kEntries);
  p += 4;
  for (std::uint32_t i = 0; i < kEntries; ++i, p += 4) {
    p[0] = static_cast<std::uint8_t>(i);
    // Components shrink to 0..63, and ReadShpPalette multiplies them back, so the low two bits are
    // lost: 255 is stored as 63 and read as 252.
    p[1] = static_cast<std::uint8_t>(palette[i].red / 4);
    p[2] = static_cast<std::uint8_t>(palette[i].green / 4);
    p[3] = static_cast<std::uint8_t>(palette[i].blue / 4);
  }
  return out;
}

}  // namespace sprites
