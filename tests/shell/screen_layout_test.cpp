/*
 * Checks how the screen size, pane rectangles and drawing buffers follow from the configuration
 * globals. The order is fixed: the globals are set, ComputeScreenLayout derives gScreenWidth and
 * gScreenHeight, and CreateDrawingBuffers then makes buffers of that size for PresentScreen to
 * show. As this state is global, the tests that build a layout reset the buffers and panes before
 * and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/shell/screen_present.hpp"
#include "platform/gfx8/buffers.hpp"

namespace {

// One configuration with the layout expected from it. The expected offsets are the whole excess
// over 640 x 480, so 800 x 600 gives 160 and 120.
struct LayoutCase {
  const char* what;
  int configuredWidth;
  bool fullScreen;
  int sizeMode;
  int desktopWidth, desktopHeight;
  int clientWidth, clientHeight;
  int width, height, offsetX, offsetY;
};

TEST(ScreenLayout, SizesAndOffsetsFollowTheConfigurationAndTheDesktop) {
  // The unlisted width 700 gets height 525, which keeps the 4:3 shape. A desktop width of 1366
  // comes down to 1360, and a configured 1600 is cut to the 1280 x 1000 client area.
  const LayoutCase cases[] = {
      {"640 x 480", 640, true, 0, -1, -1, 1920, 1080, 640, 480, 0, 0},
      {"800 x 600", 800, true, 0, -1, -1, 1920, 1080, 800, 600, 160, 120},
      {"unlisted width", 700, true, 0, -1, -1, 1920, 1080, 700, 525, 60, 45},
      {"desktop size", 9999, true, 2, 1920, 1080, 1920, 1080, 1920, 1080, 1280, 600},
      {"desktop 1366 windowed", 9999, false, 2, 1366, 768, 1400, 800, 1360, 768, 720, 288},
      {"window larger than the desktop", 1600, false, 0, -1, -1, 1280, 1000, 1280, 1000, 640, 520},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    gfx8::ResetBuffersAndPanes();
    gConfiguredScreenWidth = c.configuredWidth;
    gConfiguredScreenHeight = 480;
    gFullScreen = c.fullScreen ? 1 : 0;
    gScreenSizeMode = static_cast<std::int16_t>(c.sizeMode);
    gDesktopWidth = c.desktopWidth;
    gDesktopHeight = c.desktopHeight;
    gFullScreenClientWidth = c.clientWidth;
    gFullScreenClientHeight = c.clientHeight;
    gFrameWidth = 0;
    // The configured height is what setScreenSizes gives for the width.
    std::int32_t w = c.configuredWidth, h = 480, ox = 0, oy = 0;
    // The sizes go in and come back through the same pointers. ox and oy are not used afterwards;
    // the offsets checked below are the globals after ComputeScreenLayout.
    setScreenSizes(&w, &h, &ox, &oy);
    gConfiguredScreenWidth = w;
    gConfiguredScreenHeight = h;
    ComputeScreenLayout(0);
    EXPECT_EQ(gScreenWidth, c.width);
    EXPECT_EQ(gScreenHeight, c.height);
    EXPECT_EQ(gLayoutOffsetX, c.offsetX);
    EXPECT_EQ(gLayoutOffsetY, c.offsetY);
    // The side panel keeps to the right edge and the message bar to the bottom.
    EXPECT_EQ(gPaneRect[kPaneSide].x1, c.width);
    EXPECT_EQ(gPaneRect[kPaneMessage].y1, c.height);
  }
  gfx8::ResetBuffersAndPanes();
}

TEST(ScreenLayout, PresentShowsExactlyWhatWasDrawnInTheMainPane) {
  gfx8::ResetBuffersAndPanes();
  gConfiguredScreenWidth = 800;
  gConfiguredScreenHeight = 600;
  gFullScreen = 1;
  gScreenSizeMode = 0;
  ComputeScreenLayout(0);
  CreateDrawingBuffers();
  const gfx8::BufferView main = gfx8::GetBufferView(gMainBuffer);
  for (int i = 0; i < main.width * main.height; ++i) {
    // Neighbouring pixels differ by 31 and, at width 800, a pixel differs from the one above it by
    // 225 (modulo 256), so a picture shifted by one column or row fails the comparison.
    main.pixels[i] = static_cast<std::uint8_t>(i * 31 + i / main.width);
  }
  std::vector<std::uint8_t> shown;
  int presents = 0;
  int width = 0;
  int height = 0;
  gfx8::SetPresentHook([&](const gfx8::BufferView& view) {
    ++presents;
    width = view.width;
    height = view.height;
    shown.assign(view.pixels, view.pixels + view.width * view.height);
  });
  PresentScreen();
  // The hook holds references to this test's locals, so it must be gone before they are.
  gfx8::SetPresentHook({});
  EXPECT_EQ(presents, 1);
  // The size is asserted first because memcmp reads as many bytes from the main buffer as the hook
  // copied.
  ASSERT_EQ(width, 800);
  ASSERT_EQ(height, 600);
  EXPECT_EQ(std::memcmp(shown.data(), main.pixels, shown.size()), 0);
  gfx8::ResetBuffersAndPanes();
}

// The drawing buffers are made again whenever the display mode is set: each time blank, at the
// screen's size, with the main pane over the whole of the main buffer, whether the size changed
// or not.
TEST(ScreenLayout, DrawingBuffersMadeAgainAreBlankAtTheScreensSize) {
  gfx8::ResetBuffersAndPanes();
  gFullScreen = 1;
  gScreenSizeMode = 0;
  gConfiguredScreenHeight = 600;
  // 800 comes twice to cover a rebuild at an unchanged size; 640 then covers a change.
  for (const int width : {800, 800, 640}) {
    SCOPED_TRACE(width);
    gConfiguredScreenWidth = width;
    ComputeScreenLayout(0);
    CreateDrawingBuffers();
    for (gfx8::BufferHandle buffer : {gMainBuffer, gOverviewBuffer}) {
      const gfx8::BufferView view = gfx8::GetBufferView(buffer);
      ASSERT_NE(view.pixels, nullptr);
      EXPECT_EQ(view.width, gScreenWidth);
      EXPECT_EQ(view.height, gScreenHeight);
      const std::vector<std::uint8_t> pixels(view.pixels, view.pixels + view.width * view.height);
      EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), view.width * view.height);
      std::memset(view.pixels, 7, pixels.size());  // left for the next round to clear
    }
    ASSERT_NE(gMainBufferPane, nullptr);
    EXPECT_EQ(gMainBufferPane->buffer, gMainBuffer);
    EXPECT_EQ(gMainBufferPane->x1, gScreenWidth - 1);
    EXPECT_EQ(gMainBufferPane->y1, gScreenHeight - 1);
  }
  gfx8::ResetBuffersAndPanes();
}

TEST(ScreenLayout, CentringOffsets) {
  gScreenWidth = 800;
  gScreenHeight = 600;
  std::int32_t x = -1, y = -1;
  GetCentringOffsets(&x, &y);
  // Centring takes half the excess over 640 x 480: (800 - 640) / 2 is 80 and (600 - 480) / 2 is
  // 60.
  EXPECT_EQ(x, 80);
  EXPECT_EQ(y, 60);
  gScreenWidth = 641;
  gScreenHeight = 481;
  GetCentringOffsets(&x, &y);
  // One spare pixel halves to 0, as the division rounds down.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

}  // namespace
