// Byte layout of an SHP sprite file.
//
// An SHP file is a numbered list of 8-bit palette images. All numbers are little endian and
// every offset counts from the start of the file:
//
//   0        4 bytes   version text, four characters, no terminator ("1.10")
//   4        u32       image count N
//   8        8 x N     ShpIndexEntry, image 1 first
//   8 + 8N   rest      image records and palette blocks at the offsets the entries give
//
// An image record is a ShpImageHeader followed at once by its row data: one run list per row of
// the box, top row first, each ending with code 0:
//
//   0              end of row
//   1, n           n transparent pixels
//   odd 3..255     c >> 1 literal pixels follow, one palette index each
//   even 2..254, v c >> 1 pixels of palette index v
//
// A palette block is a u32 entry count followed by ShpPaletteEntry records with 6-bit
// components. Palette index 255 stands for transparent.
//
// The game's terrain zoom caches use the same records with the version text "01.1" and each
// index entry swapped: the first word is 0 and the second holds the record offset.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sprites {

inline constexpr int kMaxShpImages = 10000;  // the editor's index tables hold this many
inline constexpr int kBufferColumns = 839;   // the editor's image and picture buffers
inline constexpr int kBufferRows = 649;
inline constexpr std::uint8_t kTransparentIndex = 255;
inline constexpr char kShpVersion[4] = {'1', '.', '1', '0'};
inline constexpr char kZoomCacheVersion[4] = {'0', '1', '.', '1'};

// Which word of an index entry holds the record offset.
enum class ShpIndexOrder {
  kRecordFirst,   // record offset, palette offset (the sprite files)
  kRecordSecond,  // 0, record offset (the game's terrain zoom caches, version "01.1")
};

#pragma pack(push, 1)

struct ShpFile {
  char version[4];
  std::uint32_t imageCount;
  // ShpIndexEntry index[imageCount] follows.
};

struct ShpIndexEntry {
  std::int32_t recordOffset;
  std::int32_t paletteOffset;  // 0 or less: the image has no palette block
};

struct ShpImageHeader {
  std::uint16_t lastRow;     // frame height - 1
  std::uint16_t lastColumn;  // frame width - 1
  std::uint16_t xOffset;
  std::uint16_t yOffset;
  std::int32_t left;  // box of opaque pixels, inclusive bounds
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

struct ShpPalette {
  std::uint32_t entryCount;
  // ShpPaletteEntry entries[entryCount] follow.
};

struct ShpPaletteEntry {
  std::uint8_t index;
  std::uint8_t red;  // 0..63
  std::uint8_t green;
  std::uint8_t blue;
};

#pragma pack(pop)

static_assert(sizeof(ShpFile) == 8);
static_assert(offsetof(ShpFile, imageCount) == 4);
static_assert(sizeof(ShpIndexEntry) == 8);
static_assert(offsetof(ShpIndexEntry, paletteOffset) == 4);
static_assert(sizeof(ShpImageHeader) == 24);
static_assert(offsetof(ShpImageHeader, lastColumn) == 2);
static_assert(offsetof(ShpImageHeader, xOffset) == 4);
static_assert(offsetof(ShpImageHeader, yOffset) == 6);
static_assert(offsetof(ShpImageHeader, left) == 8);
static_assert(offsetof(ShpImageHeader, top) == 12);
static_assert(offsetof(ShpImageHeader, right) == 16);
static_assert(offsetof(ShpImageHeader, bottom) == 20);
static_assert(sizeof(ShpPalette) == 4);
static_assert(sizeof(ShpPaletteEntry) == 4);

inline constexpr std::size_t kShpHeaderSize = sizeof(ShpImageHeader);

// Offset of the first byte after the index of a file with `count` images.
constexpr std::int64_t ShpIndexEnd(std::int64_t count) {
  return 8 + 8 * count;
}

// Little-endian helpers over byte buffers; the caller makes sure the bytes exist.
inline std::uint16_t GetU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t GetU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int32_t GetI32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(GetU32(p));
}
inline void PutU16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutU32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

// Header <-> its 24 bytes in the file.
ShpImageHeader UnpackShpImageHeader(const std::uint8_t* bytes);
void PackShpImageHeader(const ShpImageHeader& header, std::uint8_t* bytes);

}  // namespace sprites
