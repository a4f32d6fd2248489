/*
 * Builds a PNG in memory from palette indices and saves a drawing buffer that way. Each index is
 * looked up in the palette to give RGB rows, these are wrapped in a zlib stream without
 * compression, and the stream goes into a chunk with its checksum. No compression library is
 * needed, at the price of files slightly larger than the raw RGB data.
 */
#include "platform/gfx8/png_writer.hpp"

#include <algorithm>
#include <array>

#include "platform/files/files.hpp"

namespace gfx8 {
namespace {

// Table-driven CRC-32 with the reflected polynomial PNG uses. Passing an earlier result as `crc`
// continues it, since the inversion on entry undoes the one on return.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers the type and data but not the
  // length.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::uint8_t* pixels, int width, int height,
                                    const Palette& palette) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  Chunk(out, "IHDR", header);

  // The rows: a filter byte 0, then red, green, blue for every pixel.
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 3 + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      const Rgb& c = palette[pixels[static_cast<std::size_t>(y) * width + x]];
      raw.insert(raw.end(), {c.red, c.green, c.blue});
    }
  }
  // A zlib stream of stored (uncompressed) blocks of at most 65535 bytes.
  std::vector<std::uint8_t> z = {0x78, 0x01};
  std::size_t at = 0;
  // The body runs at least once, so even empty data gets the final block the stream must end with.
  // 70000 bytes become blocks of 65535 and 4465.
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n & 0xFF));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    // A stored block repeats its length inverted, low byte first: 4465 is written as 71 11 8E EE
    // in hex.
    z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
    z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  // The Adler-32 that closes a zlib stream. It runs over the raw rows, not the block headers, and
  // is stored high byte first, unlike the block lengths.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

bool WriteBufferPng(const std::filesystem::path& path, BufferHandle buffer, std::string* error) {
  BufferView view = GetBufferView(buffer);
  if (view.pixels == nullptr) {
    if (error != nullptr) *error = "no such drawing buffer";
    return false;
  }
  files::WriteResult written = files::WriteFileAtomic(
      path, EncodePng(view.pixels, view.width, view.height, CurrentPalette()));
  if (!written.ok && error != nullptr) *error = written.error;
  return written.ok;
}

}  // namespace gfx8
