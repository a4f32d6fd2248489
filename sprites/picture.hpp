// In-memory pictures: 8-bit palette images (the pixels of one SHP image) and 24-bit RGB pictures
// (what BMP files hold). Both are row-major, top row first; a pixel outside reads as transparent.
#pragma once

#include <cstdint>
#include <vector>

#include "sprites/palette.hpp"
#include "sprites/shp_format.hpp"

namespace sprites {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width x height palette indices, 255 transparent

  IndexedImage() = default;
  IndexedImage(int w, int h, std::uint8_t fill = kTransparentIndex)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

  bool Inside(std::int64_t column, std::int64_t row) const {
    return column >= 0 && column < width && row >= 0 && row < height;
  }
  std::uint8_t At(std::int64_t column, std::int64_t row) const {
    return Inside(column, row) ? pixels[static_cast<std::size_t>(row * width + column)]
                               : kTransparentIndex;
  }
  void Set(int column, int row, std::uint8_t index) {
    if (Inside(column, row)) pixels[static_cast<std::size_t>(row) * width + column] = index;
  }
};

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // width x height colours

  RgbPicture() = default;
  RgbPicture(int w, int h, Rgb fill = kKeyColour)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

  bool Inside(std::int64_t column, std::int64_t row) const {
    return column >= 0 && column < width && row >= 0 && row < height;
  }
  Rgb At(std::int64_t column, std::int64_t row) const {
    return Inside(column, row) ? pixels[static_cast<std::size_t>(row * width + column)]
                               : kKeyColour;
  }
  void Set(int column, int row, Rgb colour) {
    if (Inside(column, row)) pixels[static_cast<std::size_t>(row) * width + column] = colour;
  }
};

}  // namespace sprites
