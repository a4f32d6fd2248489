#include "platform/gfx8/shape_frames.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/gfx8/gfx8_fixture.hpp"
#include "tests/gfx8/reference_blit.hpp"
#include "tests/sprites/shp_test_files.hpp"

namespace {

using gfx8::PaneRec;
using gfx8_test::Gfx8Test;
using sprites_test::Bytes;
using sprites_test::Header;
using sprites_test::Record;
using sprites_test::ShpFileOf;

// A 4 x 3 frame that looks different turned any way:
//   12..
//   3333
//   ...4
Bytes ArrowRecord() {
  return Record(Header(0, 0, 3, 2), {5, 1, 2, 0, 8, 3, 0, 1, 3, 3, 4, 0});
}

class ShapeFramesTest : public Gfx8Test {
 protected:
  void SetUp() override {
    MakeBuffer(20, 16);
    shape_ = ShpFileOf({{ArrowRecord(), std::nullopt}});
    gfx8::SelectTranslationTable(nullptr);
  }
  void TearDown() override {
    gfx8::SelectTranslationTable(nullptr);
    Gfx8Test::TearDown();
  }

  // The smallest box around every non-zero pixel, as rows of symbols.
  std::vector<std::string> DrawnBox() const {
    int left = width_, right = -1, top = height_, bottom = -1;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (Pixel(x, y) != 0) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) rows.push_back(Rows()[y].substr(left, right - left + 1));
    return rows;
  }

  bool Rotated(int x, int y, int angle, int xScale, int yScale, int translate = 0) {
    return gfx8::DrawFrameScaledRotated(&whole_, shape_, 0, x, y, work_, angle, xScale, yScale,
                                        translate);
  }

  Bytes shape_;
  std::vector<std::uint8_t> work_ = std::vector<std::uint8_t>(64);
};

using Picture = std::vector<std::string>;

TEST_F(ShapeFramesTest, PlainFramePutsColumnZeroRowZeroAtThePoint) {
  ASSERT_TRUE(gfx8::DrawFrame(&whole_, shape_, 0, 3, 2));
  EXPECT_EQ(Rows()[2].substr(3, 4), "12..");
  EXPECT_EQ(Rows()[3].substr(3, 4), "3333");
  EXPECT_EQ(Rows()[4].substr(3, 4), "...4");
  EXPECT_EQ(CountColour(0), width_ * height_ - 7);
  EXPECT_FALSE(gfx8::DrawFrame(&whole_, shape_, 1, 0, 0));
  EXPECT_FALSE(gfx8::DrawFrame(&whole_, shape_, -1, 0, 0));
}

TEST_F(ShapeFramesTest, TurnedMirroredAndScaledFrames) {
  struct Case {
    const char* what;
    int angle, xScale, yScale;
    Picture expected;
  };
  const Case cases[] = {
      {"as drawn", 0, 65536, 65536, {"12..", "3333", "...4"}},
      {"mirrored", 0, -65536, 65536, {"..21", "3333", "4..."}},
      {"upside down", 0, 65536, -65536, {"...4", "3333", "12.."}},
      {"quarter turn clockwise", 900, 65536, 65536, {".31", ".32", ".3.", "43."}},
      {"quarter turn back", -900, 65536, 65536, {".34", ".3.", "23.", "13."}},
      {"half turn", 1800, 65536, 65536, {"4...", "3333", "..21"}},
      {"mirrored and half turned", 1800, -65536, 65536, {"...4", "3333", "12.."}},
      {"double size",
       0,
       131072,
       131072,
       {"1122....", "1122....", "33333333", "33333333", "......44", "......44"}},
      {"half width: each pixel takes the one under its centre",
       0,
       32768,
       65536,
       {"2.", "33", ".4"}},
  };
  for (const Case& c : cases) {
    gfx8::PrepareBuffer(buffer_, 0, -1);
    ASSERT_TRUE(Rotated(9, 7, c.angle, c.xScale, c.yScale)) << c.what;
    EXPECT_EQ(DrawnBox(), c.expected) << c.what;
  }
}

TEST_F(ShapeFramesTest, UnturnedFullSizeFrameSitsExactlyWhereThePlainDrawPutsIt) {
  ASSERT_TRUE(Rotated(9, 7, 0, 65536, 65536));
  const Picture turned = Rows();
  gfx8::PrepareBuffer(buffer_, 0, -1);
  gfx8::DrawFrame(&whole_, shape_, 0, 9 - 4 / 2, 7 - 3 / 2);
  EXPECT_EQ(Rows(), turned);
  // A whole turn and the mirror of a mirror come back to the same pixels.
  gfx8::PrepareBuffer(buffer_, 0, -1);
  ASSERT_TRUE(Rotated(9, 7, 3600, 65536, 65536));
  EXPECT_EQ(Rows(), turned);
  gfx8::PrepareBuffer(buffer_, 0, -1);
  ASSERT_TRUE(Rotated(9, 7, 1800, -65536, -65536));
  EXPECT_EQ(Rows(), turned);
}

TEST_F(ShapeFramesTest, ScaledRotatedNeedsAWorkBufferOfTheExtent) {
  work_.resize(11);
  EXPECT_FALSE(Rotated(9, 7, 0, 65536, 65536));
  work_.resize(12);
  EXPECT_TRUE(Rotated(9, 7, 0, 65536, 65536));
  gfx8::PrepareBuffer(buffer_, 0, -1);
  EXPECT_TRUE(Rotated(9, 7, 450, 0, 65536));  // zero scale: nothing to draw
  EXPECT_EQ(CountColour(0), width_ * height_);
}

TEST_F(ShapeFramesTest, TranslatedDrawsPassPixelsThroughTheSelectedTable) {
  std::uint8_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
  table[3] = 20;
  table[4] = 255;  // turned into transparent
  gfx8::PrepareBuffer(buffer_, 9, -1);
  gfx8::SelectTranslationTable(table);
  table[1] = 7;  // the library copied the table when it was selected
  ASSERT_TRUE(gfx8::DrawFrameTranslated(&whole_, shape_, 0, 0, 0));
  EXPECT_EQ(Rows()[0].substr(0, 4), "1299");
  EXPECT_EQ(Rows()[1].substr(0, 4), "uuuu");  // 20
  EXPECT_EQ(Rows()[2].substr(0, 4), "9999");
  // The scaled draw translates only with its flag.
  gfx8::PrepareBuffer(buffer_, 0, -1);
  ASSERT_TRUE(Rotated(2, 1, 0, 65536, 65536, 0));
  EXPECT_EQ(Rows()[1].substr(0, 4), "3333");
  ASSERT_TRUE(Rotated(2, 1, 0, 65536, 65536, 1));
  EXPECT_EQ(Rows()[1].substr(0, 4), "uuuu");
  EXPECT_EQ(Rows()[2].substr(0, 4), "...4");  // 4 -> 255 left the old pixel
  gfx8::SelectTranslationTable(nullptr);
  gfx8::PrepareBuffer(buffer_, 0, -1);
  ASSERT_TRUE(gfx8::DrawFrameTranslated(&whole_, shape_, 0, 0, 0));
  EXPECT_EQ(Rows()[1].substr(0, 4), "3333");
}

// Drawn through a small pane at points that cross each of its edges, a frame leaves exactly
// the pixels the whole-buffer draw leaves inside the pane, and nothing outside.
TEST_F(ShapeFramesTest, FramesClipAtEveryPaneEdge) {
  PaneRec pane{buffer_, 6, 5, 12, 10};  // 7 x 6
  struct Case {
    const char* edge;
    int x, y;  // pane-relative
  };
  const Case cases[] = {{"left", -2, 1},
                        {"right", 5, 2},
                        {"top", 2, -2},
                        {"bottom", 1, 4},
                        {"top-left corner", -3, -2},
                        {"bottom-right corner", 6, 5},
                        {"all outside", -10, 20}};
  for (int mode = 0; mode < 3; ++mode) {
    for (const Case& c : cases) {
      auto draw = [&](PaneRec* p, int x, int y) {
        if (mode == 0) return gfx8::DrawFrame(p, shape_, 0, x, y);
        if (mode == 1) return gfx8::DrawFrameTranslated(p, shape_, 0, x, y);
        return gfx8::DrawFrameScaledRotated(p, shape_, 0, x, y, work_, 900, -65536, 65536, 0);
      };
      gfx8::PrepareBuffer(buffer_, 0, -1);
      ASSERT_TRUE(draw(&whole_, c.x + 6, c.y + 5));
      const Picture reference = Rows();
      gfx8::PrepareBuffer(buffer_, 0, -1);
      ASSERT_TRUE(draw(&pane, c.x, c.y));
      for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
          const bool inside = x >= 6 && x <= 12 && y >= 5 && y <= 10;
          EXPECT_EQ(Pixel(x, y), inside ? reference[y][x] == '.' ? 0 : reference[y][x] - '0' : 0)
              << c.edge << " mode " << mode << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(ShapeFramesTest, CountsSizesAndExtentsInBothIndexOrders) {
  // Frame 1's box starts two columns left of its frame and runs a row below it.
  const Bytes wide = Record(Header(-2, 0, 3, 3, 3, 2), {9, 5, 5, 5, 5, 0, 0, 0, 3, 6, 0});
  Bytes file = ShpFileOf({{ArrowRecord(), std::nullopt}, {wide, std::nullopt}});
  Bytes cache = file;
  std::memcpy(cache.data(), "01.1", 4);
  for (int i = 0; i < 2; ++i) {  // (0, record offset)
    sprites_test::SetI32(cache, 12 + 8 * i, sprites_test::I32At(file, 8 + 8 * i));
    sprites_test::SetI32(cache, 8 + 8 * i, 0);
  }
  for (const Bytes* f : {&file, &cache}) {
    EXPECT_EQ(gfx8::FrameCount(*f), 2);
    EXPECT_EQ(gfx8::FrameSize(*f, 0), (4u << 16) | 3u);
    EXPECT_EQ(gfx8::FrameExtent(*f, 0), (4u << 16) | 3u);
    EXPECT_EQ(gfx8::FrameSize(*f, 1), (4u << 16) | 3u);
    EXPECT_EQ(gfx8::FrameExtent(*f, 1), (6u << 16) | 4u);
    EXPECT_EQ(gfx8::FrameSize(*f, 2), 0u);
    gfx8::PrepareBuffer(buffer_, 0, -1);
    ASSERT_TRUE(gfx8::DrawFrame(&whole_, *f, 1, 0, 0));
    EXPECT_EQ(Rows()[0].substr(0, 7), "5555...");
    EXPECT_EQ(Rows()[3].substr(0, 7), "6......");
  }
  // An index that runs past the end has no frames; a record past the end is not a frame.
  Bytes cut(file.begin(), file.begin() + 20);
  EXPECT_EQ(gfx8::FrameCount(cut), 0);
  Bytes stray = file;
  sprites_test::SetI32(stray, 16, static_cast<std::int32_t>(stray.size()) - 10);
  EXPECT_EQ(gfx8::FrameCount(stray), 2);
  EXPECT_EQ(gfx8::FrameSize(stray, 1), 0u);
  EXPECT_FALSE(gfx8::DrawFrame(&whole_, stray, 1, 0, 0));
  EXPECT_EQ(gfx8::FrameCount({}), 0);
}

TEST_F(ShapeFramesTest, RowDataNeverDrawsOutsideTheExtentNorPastItsBytes) {
  // A 2 x 2 frame whose first row codes eight pixels and whose data ends inside the second row.
  Bytes bad = ShpFileOf(
      {{Record(Header(0, 0, 1, 1), {17, 1, 1, 1, 1, 1, 1, 1, 1, 0, 7, 2}), std::nullopt}});
  gfx8::DrawFrame(&whole_, bad, 0, 0, 0);
  EXPECT_EQ(CountColour(1), 2);
  EXPECT_EQ(Pixel(0, 1), 2);
  EXPECT_EQ(Pixel(1, 1), 0);  // the cut literal's missing byte is transparent
  bad.pop_back();
  std::vector<std::uint8_t> work(4);
  EXPECT_TRUE(gfx8::DrawFrameScaledRotated(&whole_, bad, 0, 10, 10, work, 300, 70000, 70000, 0));
}

TEST_F(ShapeFramesTest, MakeFrameRecordsThePanePixelsAndDrawsBackTheSame) {
  PaneRec source{buffer_, 2, 3, 8, 7};  // 7 x 5
  const Picture pattern = {"aa.bb..", ".cccc.d", "4444444", "...9...", "......."};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      const char ch = pattern[y][x];
      gfx8::SetPixel(&source, x, y, ch == '.' ? 255 : ch >= 'a' ? ch - 'a' + 40 : ch - '0');
    }
  gfx8::SetPixel(&source, 6, 4, 77);  // the transparent colour asked for
  const std::int32_t size = gfx8::MakeFrameFromPane(&source, 77, 7, 5, {});
  ASSERT_GT(size, 24);
  std::vector<std::uint8_t> record(static_cast<std::size_t>(size));
  std::vector<std::uint8_t> small(static_cast<std::size_t>(size - 1));
  EXPECT_EQ(gfx8::MakeFrameFromPane(&source, 77, 7, 5, small), -1);
  EXPECT_EQ(gfx8::MakeFrameFromPane(&source, 77, 7, 5, record), size);
  const sprites::ShpImageHeader h = sprites::UnpackShpImageHeader(record.data());
  EXPECT_EQ(h.lastColumn, 6);
  EXPECT_EQ(h.lastRow, 4);
  EXPECT_EQ(h.left, 0);
  EXPECT_EQ(h.top, 0);
  EXPECT_EQ(h.right, 6);
  EXPECT_EQ(h.bottom, 3);
  const Bytes file = ShpFileOf({{record, std::nullopt}});
  EXPECT_EQ(gfx8::FrameSize(file, 0), (7u << 16) | 5u);

  MakeBuffer(10, 8);
  ASSERT_TRUE(gfx8::DrawFrame(&whole_, file, 0, 1, 1));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      const char ch = pattern[y][x];
      EXPECT_EQ(Pixel(x + 1, y + 1), ch == '.' ? 0 : ch >= 'a' ? ch - 'a' + 40 : ch - '0');
    }
  EXPECT_EQ(gfx8::MakeFrameFromPane(&whole_, 255, 0, 5, {}), 0);
}

TEST_F(ShapeFramesTest, MakeFrameTakesOnlyPixelsInsideThePaneAndItsBuffer) {
  gfx8::PrepareBuffer(buffer_, 5, -1);
  PaneRec pane{buffer_, 18, 14, 40, 40};  // only 2 x 2 of it lies in the buffer
  const std::int32_t size = gfx8::MakeFrameFromPane(&pane, 255, 6, 6, {});
  std::vector<std::uint8_t> record(static_cast<std::size_t>(size));
  gfx8::MakeFrameFromPane(&pane, 255, 6, 6, record);
  const sprites::ShpImageHeader h = sprites::UnpackShpImageHeader(record.data());
  EXPECT_EQ(h.lastColumn, 5);
  EXPECT_EQ(h.right, 1);
  EXPECT_EQ(h.bottom, 1);
  PaneRec gone{buffer_ + 100, 0, 0, 5, 5};
  const std::int32_t empty = gfx8::MakeFrameFromPane(&gone, 255, 3, 3, {});
  EXPECT_EQ(empty, 24);  // a header with the empty box, no rows
}

}  // namespace

namespace {

// Row codes of a random frame: runs of every kind, with literal pixels that may hold the
// transparent index, rows that overrun the frame, and (when `cut`) data that ends mid-run.
Bytes RandomRows(std::mt19937& rng, int rows, bool cut) {
  Bytes out;
  std::uniform_int_distribution<int> kind(0, 3), small(1, 40), colour(0, 255);
  for (int r = 0; r < rows; ++r) {
    const int runs = small(rng) % 8;
    for (int i = 0; i < runs; ++i) {
      switch (kind(rng)) {
        case 0:
          out.push_back(1), out.push_back(static_cast<std::uint8_t>(small(rng)));
          break;
        case 1: {
          const int n = small(rng);
          out.push_back(static_cast<std::uint8_t>(n * 2 + 1));
          for (int k = 0; k < n; ++k) out.push_back(static_cast<std::uint8_t>(colour(rng)));
          break;
        }
        default:
          out.push_back(static_cast<std::uint8_t>(small(rng) * 2));
          out.push_back(static_cast<std::uint8_t>(colour(rng)));
          break;
      }
    }
    out.push_back(0);
  }
  if (cut && !out.empty()) out.resize(out.size() - 1 - rng() % out.size());
  return out;
}

}  // namespace

TEST_F(ShapeFramesTest, BlitPutsExactlyThePixelsOfARunByRunDraw) {
  // Random frames (some with negative box corners, some cut short) drawn at random places of a
  // pane that sits inside a larger buffer, plainly and through a table that hides some colours.
  std::mt19937 rng(7);
  std::uint8_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i % 7 == 0 ? 255 : 255 - i);
  std::uniform_int_distribution<int> box(-6, 30), place(-40, 60);
  MakeBuffer(64, 48);
  const gfx8::BufferHandle second = gfx8::CreateBuffer(64, 48);
  ASSERT_NE(second, 0);
  for (int round = 0; round < 400; ++round) {
    const int left = box(rng), top = box(rng);
    const int right = left + static_cast<int>(rng() % 30),
              bottom = top + static_cast<int>(rng() % 30);
    Bytes shape = ShpFileOf({{Record(Header(left, top, right, bottom, static_cast<int>(rng() % 40),
                                            static_cast<int>(rng() % 40)),
                                     RandomRows(rng, bottom - top + 2, round % 3 == 0)),
                              std::nullopt}},
                            round % 2 ? "1.10" : "01.1");
    if (round % 2 == 0) {  // the zoom caches' order: the record in the entry's second word
      const std::int32_t offset = sprites_test::I32At(shape, 8);
      sprites_test::SetI32(shape, 12, offset);
      sprites_test::SetI32(shape, 8, 0);
    }
    const int x0 = static_cast<int>(rng() % 20), y0 = static_cast<int>(rng() % 20);
    PaneRec fast{buffer_, x0, y0, x0 + 10 + static_cast<int>(rng() % 30),
                 y0 + 8 + static_cast<int>(rng() % 20)};
    PaneRec slow{second, fast.x0, fast.y0, fast.x1, fast.y1};
    gfx8::Fill(&whole_, 0);
    PaneRec secondWhole{second, 0, 0, 63, 47};
    gfx8::Fill(&secondWhole, 0);
    const bool translate = round % 4 == 1;
    gfx8::SelectTranslationTable(translate ? table : nullptr);
    // Each frame is drawn three times: the blit may keep what it decoded the first time, so the
    // later draws (elsewhere, the other way, and once more after its bytes changed in place) must
    // still put the reference's pixels.
    for (int draw = 0; draw < 3; ++draw) {
      const bool translated = translate != (draw == 1);
      gfx8::SelectTranslationTable(translated ? table : nullptr);
      if (draw == 2 && shape.size() > 60)
        shape[shape.size() / 3 + rng() % (shape.size() / 3)] ^= 0x5A;
      const int x = place(rng), y = place(rng);
      if (translated) {
        gfx8::DrawFrameTranslated(&fast, shape, 0, x, y);
      } else {
        gfx8::DrawFrame(&fast, shape, 0, x, y);
      }
      gfx8_test::ReferenceDrawFrame(&slow, shape, 0, x, y, translated ? table : nullptr);
      const gfx8::BufferView a = gfx8::GetBufferView(buffer_), b = gfx8::GetBufferView(second);
      ASSERT_EQ(std::memcmp(a.pixels, b.pixels, 64 * 48), 0)
          << "round " << round << " draw " << draw;
    }
  }
}
