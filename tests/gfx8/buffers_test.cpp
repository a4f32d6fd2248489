/*
 * Draws into a small 8-bit buffer and reads the pixels back. Panes are rectangles with inclusive
 * corners in buffer coordinates, drawing positions are relative to the pane's top left corner, and
 * a call may change only pixels that lie in both the pane and its buffer. The fixture supplies the
 * buffer and a pane covering it; the copy tests add a second buffer whose values encode their
 * positions. Lines and ellipses are collected as point sets and checked against geometric rules,
 * not stored pictures.
 */
#include "platform/gfx8/buffers.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "tests/gfx8/gfx8_fixture.hpp"

namespace {

using gfx8::PaneRec;
using gfx8_test::Gfx8Test;
using Points = std::set<std::pair<int, int>>;

class BuffersTest : public Gfx8Test {
 protected:
  // Gathers the coordinates of one colour into a set, so two drawings compare equal whatever order
  // their pixels were drawn in.
  Points Drawn(int colour) const {
    Points points;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (Pixel(x, y) == colour) points.insert({x, y});
    return points;
  }
};

TEST_F(BuffersTest, CreatePaneKeepsTheRectangleInclusive) {
  gfx8::PaneHandle pane = gfx8::CreatePane(buffer_, 2, 3, 10, 8);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->buffer, buffer_);
  EXPECT_EQ(pane->x0, 2);
  EXPECT_EQ(pane->y0, 3);
  // The last two arguments are an exclusive end: 10 and 8 become the inclusive corner 9 and 7,
  // which makes the pane 8 wide and 5 high.
  EXPECT_EQ(pane->x1, 9);
  EXPECT_EQ(pane->y1, 7);
  gfx8::Fill(pane, 5);
  EXPECT_EQ(CountColour(5), 8 * 5);
  EXPECT_EQ(Pixel(2, 3), 5);
  EXPECT_EQ(Pixel(9, 7), 5);
  EXPECT_EQ(Pixel(10, 7), 0);
  EXPECT_EQ(Pixel(9, 8), 0);
  gfx8::DestroyPane(pane);
  EXPECT_EQ(gfx8::CreatePane(12345, 0, 0, 4, 4), nullptr);
}

// Every primitive drawn just outside each edge of a pane leaves the buffer alone, and just
// inside it draws.
TEST_F(BuffersTest, EveryPrimitiveClipsAtEveryPaneEdge) {
  PaneRec pane{buffer_, 4, 3, 9, 7};  // 6 x 5 pixels
  struct Case {
    const char* edge;
    int x, y;  // a pane-relative point just outside
  };
  // Pane x runs from 0 to 5 and y from 0 to 4. All four points still lie inside the 16 x 12
  // buffer, for example (6, 2) is buffer pixel (10, 5), so a missing pane clip would show up as a
  // drawn pixel.
  const Case outside[] = {{"left", -1, 2}, {"right", 6, 2}, {"top", 2, -1}, {"bottom", 2, 5}};
  for (const Case& c : outside) {
    gfx8::SetPixel(&pane, c.x, c.y, 7);
    gfx8::DrawLine(&pane, c.x, c.y, c.x, c.y, 0, 7);
    gfx8::DrawEllipse(&pane, c.x, c.y, 0, 0, 7);
    EXPECT_EQ(gfx8::GetPixel(&pane, c.x, c.y), -1) << c.edge;
    EXPECT_EQ(CountColour(7), 0) << c.edge;
  }
  // Lines and an ellipse far larger than the pane: only the pane's pixels change.
  gfx8::DrawLine(&pane, -50, 2, 50, 2, 0, 7);
  gfx8::DrawLine(&pane, 2, -50, 2, 50, 0, 7);
  // Around pane row 2 a vertical radius of 3 puts this wide curve on rows -1 and 5, just outside
  // the pane at top and bottom.
  gfx8::DrawEllipse(&pane, 2, 2, 40, 3, 8);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const bool inside = x >= 4 && x <= 9 && y >= 3 && y <= 7;
      if (!inside) {
        EXPECT_EQ(Pixel(x, y), 0) << x << "," << y;
      }
    }
  }
  // Pane row 2 is buffer row 5, and pane column 2 is buffer column 6.
  EXPECT_EQ(Pixel(4, 5), 7);  // the horizontal line's first and last pane pixels
  EXPECT_EQ(Pixel(9, 5), 7);
  EXPECT_EQ(Pixel(6, 3), 7);  // the vertical line's
  EXPECT_EQ(Pixel(6, 7), 7);
  EXPECT_EQ(gfx8::GetPixel(&pane, 0, 0), 0);
  EXPECT_EQ(gfx8::GetPixel(&pane, 5, 4), 0);
  gfx8::SetPixel(&pane, 5, 4, 9);
  EXPECT_EQ(Pixel(9, 7), 9);
}

TEST_F(BuffersTest, PanesReachingBeyondTheBufferOrEmptyOrOrphanedTouchNothingOutside) {
  PaneRec wide{buffer_, -5, -5, 1000, 1000};
  gfx8::Fill(&wide, 3);
  EXPECT_EQ(CountColour(3), width_ * height_);
  gfx8::SetPixel(&wide, 3, 3, 4);  // buffer pixel (-2, -2): outside
  EXPECT_EQ(CountColour(3), width_ * height_);
  EXPECT_EQ(gfx8::GetPixel(&wide, 5, 5), 3);  // buffer pixel (0, 0)
  EXPECT_EQ(gfx8::GetPixel(&wide, 4, 5), -1);

  // x1 is less than x0, so the pane has no columns although its rows run from 5 to 9.
  PaneRec empty{buffer_, 5, 5, 4, 9};
  gfx8::Fill(&empty, 6);
  gfx8::DrawLine(&empty, 0, 0, 3, 3, 0, 6);
  EXPECT_EQ(CountColour(6), 0);

  // The copied record keeps the handle after its buffer is destroyed. Calls through it must find
  // no buffer: drawing does nothing and reading gives -1.
  PaneRec orphan = whole_;
  gfx8::DestroyBuffer(buffer_);
  gfx8::Fill(&orphan, 6);
  gfx8::SetPixel(&orphan, 1, 1, 6);
  EXPECT_EQ(gfx8::GetPixel(&orphan, 1, 1), -1);
  gfx8::Fill(nullptr, 6);
  EXPECT_EQ(gfx8::GetPixel(nullptr, 0, 0), -1);
}

TEST_F(BuffersTest, PrepareFillsRowsAndRefusesUnknownBuffers) {
  // The arguments after the handle are the colour and the number of rows; -1 rows means the whole
  // buffer.
  EXPECT_TRUE(gfx8::PrepareBuffer(buffer_, 4, 2));
  EXPECT_EQ(CountColour(4), 2 * width_);
  EXPECT_TRUE(gfx8::PrepareBuffer(buffer_, 0, -1));
  EXPECT_EQ(CountColour(0), width_ * height_);
  EXPECT_FALSE(gfx8::PrepareBuffer(999, 0, -1));
  // 0 is the handle returned on failure, here for a zero side and for one above the limit.
  EXPECT_EQ(gfx8::CreateBuffer(0, 5), 0);
  EXPECT_EQ(gfx8::CreateBuffer(5, gfx8::kMaxBufferSide + 1), 0);
}

TEST_F(BuffersTest, UnlockWithPresentHandsTheBufferToTheHook) {
  int presented = 0;
  gfx8::SetPresentHook([&](const gfx8::BufferView& v) {
    ++presented;
    EXPECT_EQ(v.width, width_);
    EXPECT_EQ(v.height, height_);
  });
  EXPECT_FALSE(gfx8::UnlockBuffer(buffer_, 1));  // not locked
  ASSERT_TRUE(gfx8::LockBuffer(buffer_, 1));
  // The second argument of the unlock asks for the present, so 0 releases the lock without calling
  // the hook.
  EXPECT_TRUE(gfx8::UnlockBuffer(buffer_, 0));
  EXPECT_EQ(presented, 0);
  ASSERT_TRUE(gfx8::LockBuffer(buffer_, 1));
  EXPECT_TRUE(gfx8::UnlockBuffer(buffer_, 1));
  EXPECT_EQ(presented, 1);
  EXPECT_FALSE(gfx8::LockBuffer(777, 1));
}

class CopyTest : public BuffersTest {
 protected:
  void SetUp() override {
    // This replaces the fixture's own set-up, so the target buffer has to be made here. It must
    // come before source_ is created, because MakeBuffer resets the existing buffers.
    MakeBuffer(8, 6);
    source_ = gfx8::CreateBuffer(4, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) gfx8::GetBufferView(source_).pixels[y * 4 + x] = Code(x, y);
    sourcePane_ = {source_, 0, 0, 3, 2};
  }
  // Gives 10 to 13, 20 to 23 and 30 to 33 for the 4 x 3 source: each value names one pixel, and
  // none is the background 0.
  static std::uint8_t Code(int x, int y) { return static_cast<std::uint8_t>(10 + 10 * y + x); }

  gfx8::BufferHandle source_ = 0;
  PaneRec sourcePane_{};
};

TEST_F(CopyTest, NegativeAndFarSourceOriginsCopyOnlyWhatExists) {
  struct Case {
    int sx, sy, tx, ty;
  };
  // With origin (-2, -1) only offsets from (2, 1) on have a source pixel, so source (0, 0) lands
  // on target (2, 1). With (-3, 0) the one existing column would land at x = 6 + 3 = 9, beyond the
  // 8 wide buffer. Origins (4, 0) and (0, -3) miss the source altogether.
  const Case cases[] = {{0, 0, 1, 1},  {-2, -1, 0, 0}, {2, 1, 3, 2},
                        {-3, 0, 6, 4}, {4, 0, 0, 0},   {0, -3, 0, 0}};
  for (const Case& c : cases) {
    gfx8::PrepareBuffer(buffer_, 0, -1);
    gfx8::Copy(&sourcePane_, c.sx, c.sy, &whole_, c.tx, c.ty, -1);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        // Target (x, y) is copy offset (x - tx, y - ty) of a 4 x 3 rectangle.
        const int i = x - c.tx, j = y - c.ty;
        const int sx = c.sx + i, sy = c.sy + j;
        const bool copied =
            i >= 0 && i < 4 && j >= 0 && j < 3 && sx >= 0 && sx < 4 && sy >= 0 && sy < 3;
        EXPECT_EQ(Pixel(x, y), copied ? Code(sx, sy) : 0)
            << c.sx << "," << c.sy << " -> " << x << "," << y;
      }
    }
  }
}

TEST_F(CopyTest, TargetPaneClipsAndKeyColourIsSkipped) {
  PaneRec target{buffer_, 2, 2, 3, 3};  // 2 x 2
  gfx8::PrepareBuffer(buffer_, 1, -1);
  // The shift by -1 drops source column 0 off the pane's left edge, so columns 1 and 2 of the
  // first two rows fill the four pane pixels.
  gfx8::Copy(&sourcePane_, 0, 0, &target, -1, 0, 10);  // (0,0) holds 10: the key
  EXPECT_EQ(Pixel(2, 2), Code(1, 0));
  EXPECT_EQ(Pixel(3, 2), Code(2, 0));
  EXPECT_EQ(Pixel(2, 3), Code(1, 1));
  EXPECT_EQ(Pixel(1, 2), 1);  // outside the target pane
  EXPECT_EQ(CountColour(1), width_ * height_ - 4);
  // Unshifted, the key value 10 falls on buffer pixel (2, 2), which keeps the 11 from the copy
  // before.
  gfx8::Copy(&sourcePane_, 0, 0, &target, 0, 0, 10);
  EXPECT_EQ(Pixel(2, 2), Code(1, 0));  // the key pixel left what was there
}

TEST_F(CopyTest, OverlappingCopyInOneBufferReadsTheOldPixels) {
  for (int x = 0; x < width_; ++x) gfx8::SetPixel(&whole_, x, 0, x + 1);
  PaneRec row{buffer_, 0, 0, 7, 0};
  // The row holds 12345678. Copying in place from left to right would spread the first 1 over the
  // whole row.
  gfx8::Copy(&row, 0, 0, &row, 1, 0, -1);
  EXPECT_EQ(Rows()[0], "11234567");
  // The opposite shift catches a copy that runs from right to left. Column 7 has no source pixel
  // and keeps its 7.
  gfx8::Copy(&row, 1, 0, &row, 0, 0, -1);
  EXPECT_EQ(Rows()[0], "12345677");
}

TEST_F(BuffersTest, LinesIncludeBothEndsAndAreTheSameDrawnEitherWay) {
  MakeBuffer(24, 20);
  struct Case {
    int x0, y0, x1, y1;
  };
  // Horizontal, vertical, shallow, steep, leftward, rising and diagonal lines, and one that is a
  // single point.
  const Case cases[] = {{0, 0, 9, 0},  {3, 1, 3, 15},  {1, 2, 11, 6}, {2, 1, 5, 17}, {20, 3, 4, 9},
                        {7, 18, 9, 0}, {0, 0, 12, 12}, {5, 5, 5, 5},  {1, 10, 12, 4}};
  for (const Case& c : cases) {
    gfx8::PrepareBuffer(buffer_, 0, -1);
    gfx8::DrawLine(&whole_, c.x0, c.y0, c.x1, c.y1, 0, 7);
    const Points forward = Drawn(7);
    gfx8::PrepareBuffer(buffer_, 0, -1);
    gfx8::DrawLine(&whole_, c.x1, c.y1, c.x0, c.y0, 0, 7);
    EXPECT_EQ(Drawn(7), forward) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
    const int dx = std::abs(c.x1 - c.x0), dy = std::abs(c.y1 - c.y0);
    // For (1, 2) to (11, 6), dx is 10 and dy is 4, which makes 11 pixels.
    EXPECT_EQ(forward.size(), static_cast<std::size_t>(std::max(dx, dy) + 1));
    EXPECT_TRUE(forward.count({c.x0, c.y0}));
    EXPECT_TRUE(forward.count({c.x1, c.y1}));
    // One pixel per step of the major axis, each within half a pixel of the true line.
    for (auto [x, y] : forward) {
      // The cross product divided by the major length is the pixel's distance from the true line,
      // measured along the minor axis. On the line (1, 2) to (11, 6), pixel (3, 3) gives 2 * 4 - 1
      // * 10 = -2, and 2 / 10 is 0.2. The 1e-9 absorbs floating-point rounding.
      const double cross =
          static_cast<double>((x - c.x0) * (c.y1 - c.y0) - (y - c.y0) * (c.x1 - c.x0));
      const double major = std::max(dx, dy);
      // The single-point case has a major length of 0, which must not be divided by.
      if (major > 0) {
        EXPECT_LE(std::abs(cross) / major, 0.5 + 1e-9) << x << "," << y;
      }
    }
  }
}

TEST_F(BuffersTest, FarOffLinesDrawOnlyTheirVisiblePart) {
  gfx8::DrawLine(&whole_, -1000000000, -1000000000, 1000000000, 1000000000, 0, 7);
  Points expected;
  // The line runs along x = y, so the buffer's smaller side, its height of 12, limits what is
  // visible.
  for (int k = 0; k < height_; ++k) expected.insert({k, k});
  EXPECT_EQ(Drawn(7), expected);
  // This length is 4294967295, more than a 32-bit int can hold, and row 3 must still be filled
  // from edge to edge.
  gfx8::DrawLine(&whole_, 2147483647, 3, -2147483647 - 1, 3, 0, 8);
  EXPECT_EQ(Drawn(8).size(), static_cast<std::size_t>(width_));
}

TEST_F(BuffersTest, EllipsesTouchTheirAxesAndCloseAroundTheCentre) {
  MakeBuffer(30, 20);
  struct Case {
    int rx, ry;
  };
  const Case cases[] = {{6, 3}, {3, 6}, {10, 8}, {1, 1}, {12, 2}};
  const int cx = 14, cy = 9;
  for (const Case& c : cases) {
    gfx8::PrepareBuffer(buffer_, 0, -1);
    gfx8::DrawEllipse(&whole_, cx, cy, c.rx, c.ry, 7);
    const Points p = Drawn(7);
    for (auto pt : {std::pair{cx + c.rx, cy}, std::pair{cx - c.rx, cy}, std::pair{cx, cy + c.ry},
                    std::pair{cx, cy - c.ry}}) {
      EXPECT_TRUE(p.count(pt)) << c.rx << "x" << c.ry;
    }
    for (auto [x, y] : p) {
      EXPECT_TRUE(p.count({2 * cx - x, y}) && p.count({x, 2 * cy - y})) << "symmetric";
      const double u = static_cast<double>(x - cx) / c.rx, v = static_cast<double>(y - cy) / c.ry;
      // The true curve has the value 1. The tolerance is wide because rounding to whole pixels
      // weighs heavily at small radii, but it still rejects a corner pixel of the 1 x 1 case,
      // where the sum is 2.
      EXPECT_NEAR(u * u + v * v, 1.0, 0.6) << x << "," << y;
      int neighbours = 0;  // a closed curve: every pixel touches two others
      for (int ddx = -1; ddx <= 1; ++ddx)
        for (int ddy = -1; ddy <= 1; ++ddy)
          neighbours += (ddx || ddy) && p.count({x + ddx, y + ddy});
      EXPECT_GE(neighbours, 2) << x << "," << y;
    }
    // The centre stays at the background colour: the ellipse is an outline, not a filled shape.
    EXPECT_EQ(Pixel(cx, cy), 0);
  }
  gfx8::PrepareBuffer(buffer_, 0, -1);
  gfx8::DrawEllipse(&whole_, cx, cy, 0, 4, 7);
  // A horizontal radius of 0 flattens the ellipse into a vertical line from y = 5 to y = 13, 9
  // pixels.
  EXPECT_EQ(Drawn(7).size(), 9u);
  // A negative radius, or one above the limit, draws nothing at all.
  gfx8::DrawEllipse(&whole_, cx, cy, -1, 4, 8);
  gfx8::DrawEllipse(&whole_, cx, cy, gfx8::kMaxEllipseRadius + 1, 4, 8);
  EXPECT_EQ(Drawn(8).size(), 0u);
}

}  // namespace
