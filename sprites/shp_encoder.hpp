// Turning pictures into SHP image records.
//
// A record is the 24-byte ShpImageHeader followed by the run-coded rows of the box of opaque
// pixels. Rows are coded by these rules, from column left to column right:
//   - transparent pixels: code 1 and a count (at most 255); a transparent run that reaches the
//     right column is dropped unless it is the row's only run;
//   - a pixel equal to the next two: a repeat run (code 2 x length, then the value), at most 127;
//   - otherwise a literal run (code 2 x length + 1, then the pixels), at most 127, ending before
//     a transparent pixel or a pixel that starts a repeat.
// Every row ends with code 0. Index 255 is never stored in a literal or repeat run.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sprites/palette.hpp"
#include "sprites/picture.hpp"
#include "sprites/shp_format.hpp"

namespace sprites {

// The box of non-transparent pixels; nullopt for a fully transparent image.
struct ShpBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
std::optional<ShpBox> FindOpaqueBox(const IndexedImage& image);

// Appends the codes of one row: `row` holds the row's pixels from column 0; columns past its end
// are transparent. Ends with code 0.
void EncodeShpRow(std::span<const std::uint8_t> row, int left, int right,
                  std::vector<std::uint8_t>& out);

// A whole record: header (sizes from the image, the given offsets, the opaque box) and rows.
// A fully transparent image gets the empty box left 0, top 0, right -1, bottom -1 and no rows.
std::vector<std::uint8_t> EncodeShpRecord(const IndexedImage& image, std::uint16_t xOffset = 0,
                                          std::uint16_t yOffset = 0);

// The converter: picture colours matched to `palette` (key colour -> 255), the box found, the
// record coded with zero x and y offsets. nullopt when the picture has no opaque pixel.
struct ConvertedPicture {
  ShpImageHeader header{};
  IndexedImage indices;  // the matched picture, 255 outside the box and for the key colour
  std::vector<std::uint8_t> record;
};
std::optional<ConvertedPicture> ConvertPictureToShp(const RgbPicture& picture,
                                                    const Palette& palette, bool noFlash);

// The one-image file "New_shp.shp": version "1.10", one entry (16, 16 + record size), the record,
// then a palette block of 240 entries: index i, then the palette's colour i divided by 4.
std::vector<std::uint8_t> BuildOneImageShpFile(std::span<const std::uint8_t> record,
                                               const Palette& palette);

}  // namespace sprites
