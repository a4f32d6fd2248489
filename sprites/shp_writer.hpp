// Building whole SHP files from lists of images: what every sprite file of the data kit is made
// with.
//
// Layout written: version text, count, index, then image by image its record, followed by its
// palette block when it has one. Records are coded by EncodeShpRecord, so every file written here
// decodes back to its images.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sprites/palette.hpp"
#include "sprites/picture.hpp"
#include "sprites/shp_format.hpp"

namespace sprites {

struct ShpWriterImage {
  IndexedImage pixels;  // 1..65536 columns and rows; index 255 is transparent
  std::uint16_t xOffset = 0;
  std::uint16_t yOffset = 0;
  std::optional<Palette> palette;  // a palette block right after the record
  int paletteEntries = 256;        // entries 0..paletteEntries - 1 of `palette`
};

struct ShpWriteOptions {
  char version[4] = {'1', '.', '1', '0'};
  ShpIndexOrder order = ShpIndexOrder::kRecordFirst;  // kRecordSecond cannot carry palettes
};

struct ShpBuildResult {
  bool ok = false;
  std::string error;
  std::vector<std::uint8_t> bytes;
};

// A palette block: the count, then for each entry its index and the colour divided by 4.
std::vector<std::uint8_t> EncodeShpPaletteBlock(const Palette& palette, int entries);

ShpBuildResult BuildShpFile(const std::vector<ShpWriterImage>& images,
                            const ShpWriteOptions& options = {});

// BuildShpFile, then files::WriteFileAtomic. False with the reason in `error` on failure.
bool WriteShpFile(const std::filesystem::path& path, const std::vector<ShpWriterImage>& images,
                  std::string& error, const ShpWriteOptions& options = {});

}  // namespace sprites
