/*
 * Builds SHP test files from the inside out: a header and row codes make a record, and records
 * with optional palette blocks are appended behind an index that is filled in as they are placed.
 * Values are written as given, without checks, which is how the tests get counts and boxes that
 * contradict the data.
 */
#include "tests/sprites/shp_test_files.hpp"

#include <cstring>

#include "sprites/shp_reader.hpp"

namespace sprites_test {

sprites::ShpImageHeader Header(int left, int top, int right, int bottom, int lastColumn,
                               int lastRow) {
  sprites::ShpImageHeader h{};
  // A negative size means the box's right or bottom edge is used. The fields are 16 bits wide, so
  // larger values keep only their low 16 bits.
  h.lastColumn = static_cast<std::uint16_t>(lastColumn >= 0 ? lastColumn : right);
  h.lastRow = static_cast<std::uint16_t>(lastRow >= 0 ? lastRow : bottom);
  h.left = left;
  h.top = top;
  h.right = right;
  h.bottom = bottom;
  return h;
}

Bytes Record(const sprites::ShpImageHeader& header, const Bytes& rows) {
  Bytes out(sprites::kShpHeaderSize);
  sprites::PackShpImageHeader(header, out.data());
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

Bytes PaletteBlock(const std::vector<std::array<std::uint8_t, 4>>& entries,
                   std::optional<std::uint32_t> storedCount) {
  Bytes out(4);
  // A stored count can differ from the number of entries appended, for blocks that claim more than
  // they hold.
  sprites::PutU32(out.data(), storedCount.value_or(static_cast<std::uint32_t>(entries.size())));
  for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
  return out;
}

Bytes ShpFileOf(const std::vector<TestImage>& images, const char* version) {
  // The index starts as zeros, so an image without a palette block keeps the offset 0.
  Bytes out(8 + 8 * images.size());
  std::memcpy(out.data(), version, 4);
  sprites::PutU32(out.data() + 4, static_cast<std::uint32_t>(images.size()));
  for (std::size_t i = 0; i < images.size(); ++i) {
    // The current size is where the next part will start, so it is stored before appending. With
    // one image the record starts at 16, and a 27-byte record puts its palette block at 43. The
    // data pointer is fetched anew each time because appending can move the bytes.
    sprites::PutU32(out.data() + 8 + 8 * i, static_cast<std::uint32_t>(out.size()));
    out.insert(out.end(), images[i].record.begin(), images[i].record.end());
    if (images[i].paletteBlock) {
      sprites::PutU32(out.data() + 12 + 8 * i, static_cast<std::uint32_t>(out.size()));
      out.insert(out.end(), images[i].paletteBlock->begin(), images[i].paletteBlock->end());
    }
  }
  return out;
}

// The offset is not checked; four bytes must exist there.
std::int32_t I32At(const Bytes& b, std::size_t offset) {
  return sprites::GetI32(b.data() + offset);
}

void SetI32(Bytes& b, std::size_t offset, std::int32_t value) {
  sprites::PutU32(b.data() + offset, static_cast<std::uint32_t>(value));
}

sprites::IndexedImage BufferRegion(const sprites::ShpImageBuffer& buffer, int width, int height) {
  sprites::IndexedImage image(width, height);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) image.Set(c, r, buffer.At(c, r));
  }
  return image;
}

}  // namespace sprites_test
