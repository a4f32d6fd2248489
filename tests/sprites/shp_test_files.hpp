// Hand-built SHP bytes for the sprite tests: records with chosen headers and raw row codes, put
// together in files laid out as the editor writes them (index, then each record followed by its
// palette block).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "sprites/picture.hpp"
#include "sprites/shp_format.hpp"
#include "sprites/shp_image_buffer.hpp"

namespace sprites_test {

using Bytes = std::vector<std::uint8_t>;

// A header with the given box; sizes default to the box's extent.
sprites::ShpImageHeader Header(int left, int top, int right, int bottom, int lastColumn = -1,
                               int lastRow = -1);

// The 24 header bytes followed by `rows`.
Bytes Record(const sprites::ShpImageHeader& header, const Bytes& rows);

struct TestImage {
  Bytes record;
  std::optional<Bytes> paletteBlock;  // placed right after the record
};

// A palette block: count, then (index, r, g, b) 6-bit entries.
Bytes PaletteBlock(const std::vector<std::array<std::uint8_t, 4>>& entries,
                   std::optional<std::uint32_t> storedCount = std::nullopt);

// A file of the images with version "1.10" (or `version`); entries point at each record and
// palette block, 0 for none.
Bytes ShpFileOf(const std::vector<TestImage>& images, const char* version = "1.10");

std::int32_t I32At(const Bytes& b, std::size_t offset);
void SetI32(Bytes& b, std::size_t offset, std::int32_t value);

// The buffer's pixels in columns 0..width-1 and rows 0..height-1 as an image.
sprites::IndexedImage BufferRegion(const sprites::ShpImageBuffer& buffer, int width, int height);

}  // namespace sprites_test
