/*
 * Assembles an SHP file in memory and, through WriteShpFile, puts it on disk. BuildShpFile
 * reserves the index first, then appends each record and optional palette block and fills in that
 * image's entry once its offsets are known. Images are checked one by one as they are reached, so
 * `bytes` is a whole file only when `ok` is true.
 */
#include "sprites/shp_writer.hpp"

#include <cstring>
#include <limits>

#include "platform/files/files.hpp"
#include "sprites/shp_encoder.hpp"

namespace sprites {

// `entries` must be 0..256, which BuildShpFile checks before calling. A full palette takes 4 + 4 *
// 256 = 1028 bytes.
std::vector<std::uint8_t> EncodeShpPaletteBlock(const Palette& palette, int entries) {
  std::vector<std::uint8_t> out(4 + 4 * static_cast<std::size_t>(entries));
  PutU32(out.data(), static_cast<std::uint32_t>(entries));
  for (int i = 0; i < entries; ++i) {
    std::uint8_t* p = out.data() + 4 + 4 * i;
    p[0] = static_cast<std::uint8_t>(i);
    // Integer division maps 0..255 to 0..63, so 252 to 255 all become 63.
    p[1] = static_cast<std::uint8_t>(palette[i].red / 4);
    p[2] = static_cast<std::uint8_t>(palette[i].green / 4);
    p[3] = static_cast<std::uint8_t>(palette[i].blue / 4);
  }
  return out;
}

ShpBuildResult BuildShpFile(const std::vector<ShpWriterImage>& images,
                            const ShpWriteOptions& options) {
  ShpBuildResult result;
  if (images.size() > static_cast<std::size_t>(kMaxShpImages)) {
    result.error = "more than 10000 images";
    return result;
  }
  const std::size_t count = images.size();
  std::vector<std::uint8_t>& out = result.bytes;
  // The index gets its full size now, so the offsets taken from out.size() below are final.
  out.resize(static_cast<std::size_t>(ShpIndexEnd(static_cast<std::int64_t>(count))));
  std::memcpy(out.data(), options.version, 4);
  PutU32(out.data() + 4, static_cast<std::uint32_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const ShpWriterImage& image = images[i];
    const int w = image.pixels.width;
    const int h = image.pixels.height;
    // The pixel count must match the size exactly, since the encoder is given width, height and
    // pixels together.
    if (w < 1 || h < 1 || w > 65536 || h > 65536 ||
        image.pixels.pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
      result.error = "image " + std::to_string(i) + " has a bad size";
      return result;
    }
    if (image.palette && (image.paletteEntries < 0 || image.paletteEntries > 256)) {
      result.error = "image " + std::to_string(i) + " has a bad palette entry count";
      return result;
    }
    // In this order the first index word is written as 0, which leaves no place for a palette
    // offset.
    if (image.palette && options.order == ShpIndexOrder::kRecordSecond) {
      result.error = "a file with swapped index words cannot hold palette blocks";
      return result;
    }
    const std::size_t recordOffset = out.size();
    std::vector<std::uint8_t> record = EncodeShpRecord(image.pixels, image.xOffset, image.yOffset);
    out.insert(out.end(), record.begin(), record.end());
    // An offset of 0 in the index stands for an image without a palette block.
    std::size_t paletteOffset = 0;
    if (image.palette) {
      paletteOffset = out.size();
      std::vector<std::uint8_t> block = EncodeShpPaletteBlock(*image.palette, image.paletteEntries);
      out.insert(out.end(), block.begin(), block.end());
    }
    // Checked after every image and before the casts to 32 bits, so no offset in the index can be
    // cut off.
    if (out.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      result.error = "the file would exceed 2 GB";
      out.clear();
      return result;
    }
    // Taken only after the inserts, because they can move the vector's storage and leave an
    // earlier pointer dangling.
    std::uint8_t* entry = out.data() + 8 + 8 * i;
    if (options.order == ShpIndexOrder::kRecordFirst) {
      PutU32(entry, static_cast<std::uint32_t>(recordOffset));
      PutU32(entry + 4, static_cast<std::uint32_t>(paletteOffset));
    } else {
      PutU32(entry, 0);
      PutU32(entry + 4, static_cast<std::uint32_t>(recordOffset));
    }
  }
  result.ok = true;
  return result;
}

// `error` is set only on failure and otherwise keeps what it held.
bool WriteShpFile(const std::filesystem::path& path, const std::vector<ShpWriterImage>& images,
                  std::string& error, const ShpWriteOptions& options) {
  ShpBuildResult built = BuildShpFile(images, options);
  if (!built.ok) {
    error = built.error;
    return false;
  }
  files::WriteResult written = files::WriteFileAtomic(path, built.bytes);
  if (!written.ok) {
    error = written.error;
    return false;
  }
  return true;
}

}  // namespace sprites
