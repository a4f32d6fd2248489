// A drawing buffer with a pane on it, fresh for each test, and helpers to read it back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/palette_entries.hpp"

namespace gfx8_test {

class Gfx8Test : public ::testing::Test {
 protected:
  void SetUp() override { MakeBuffer(16, 12); }
  void TearDown() override {
    gfx8::ResetBuffersAndPanes();
    gfx8::ResetPalette();
  }

  // A new buffer of colour 0 and a pane record covering it whole.
  void MakeBuffer(int width, int height) {
    gfx8::ResetBuffersAndPanes();
    buffer_ = gfx8::CreateBuffer(width, height);
    ASSERT_NE(buffer_, 0);
    width_ = width;
    height_ = height;
    whole_ = {buffer_, 0, 0, width - 1, height - 1};
  }

  int Pixel(int x, int y) const {
    const gfx8::BufferView v = gfx8::GetBufferView(buffer_);
    return v.pixels[y * v.width + x];
  }

  // The buffer as text rows, '.' for colour 0 and a letter or digit per other colour
  // (1..9 as digits, others as 'a' + colour % 26).
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int y = 0; y < height_; ++y) {
      std::string row;
      for (int x = 0; x < width_; ++x) row += Symbol(Pixel(x, y));
      rows.push_back(row);
    }
    return rows;
  }
  static char Symbol(int c) {
    if (c == 0) return '.';
    if (c < 10) return static_cast<char>('0' + c);
    return static_cast<char>('a' + c % 26);
  }

  int CountColour(int colour) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) n += Pixel(x, y) == colour;
    return n;
  }

  gfx8::BufferHandle buffer_ = 0;
  int width_ = 0;
  int height_ = 0;
  gfx8::PaneRec whole_{};
};

}  // namespace gfx8_test
