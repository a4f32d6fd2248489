/*
 * Works out the size of the game's screen and where the panes lie in it, creates the buffers they
 * draw into and shows the main one. ComputeScreenLayout turns the configured size into the screen
 * size and layout offsets that the buffer and pane code reads, so it has to run before
 * CreateDrawingBuffers; SetDisplayMode keeps that order. Centred screens shift the pane
 * definitions without touching gLayoutRect, so DefineLayoutPanes can bring the anchored layout
 * back.
 */
#include "game/shell/screen_present.hpp"

#include "game/data/memory_pool.hpp"
#include "platform/gfx8/png_writer.hpp"
#include "platform/gfx8/shape_frames.hpp"
#include "platform/sal/sal.hpp"

std::int32_t gScreenWidth = 640;
std::int32_t gScreenHeight = 480;
// The requested size. It can differ from gScreenWidth and gScreenHeight once the layout has
// rounded or cut those, and desktop mode overwrites it with the desktop's size.
std::int32_t gConfiguredScreenWidth = 640;
std::int32_t gConfiguredScreenHeight = 480;
std::int16_t gScreenSizeMode = 0;
// While either desktop value is not positive, ComputeScreenLayout ignores gScreenSizeMode.
std::int32_t gDesktopWidth = -1;
std::int32_t gDesktopHeight = -1;
std::int32_t gFullScreenClientWidth = 1920;
std::int32_t gFullScreenClientHeight = 1080;
std::int32_t gFrameWidth = 0;
std::uint8_t gFullScreen = 0;

gfx8::BufferHandle gOverviewBuffer = 0;
PaneHandle gMainBufferPane = nullptr;
PaneHandle gOverviewPane = nullptr;

namespace {

int LayoutRow(int pane) {
  return pane == kPaneOverview ? 6 : pane;
}

void DefineLayoutPane(int pane, std::int32_t dx, std::int32_t dy) {
  const std::int32_t* r = gLayoutRect[LayoutRow(pane)];
  DefinePane(pane, r[0] + dx, r[1] + dy, r[2] + dx, r[3] + dy);
}

}  // namespace

void setScreenSizes(std::int32_t* width, std::int32_t* height, std::int32_t* offsetX,
                    std::int32_t* offsetY) {
  std::int32_t w = *width < 640 ? 640 : *width;
  std::int32_t h;
  switch (w) {
    case 640:
      h = 480;
      break;
    case 800:
      h = 600;
      break;
    case 1024:
      h = 768;
      break;
    case 1152:
      h = 864;
      break;
    case 1280:
      h = 1024;
      break;
    case 1600:
      h = 1280;
      break;
    default:
      h = w * 3 / 4;
      break;
  }
  if (h < 480) h = 480;
  *width = w;
  *height = h;
  *offsetX = w - 640;
  *offsetY = h - 480;
}

void ComputeScreenLayout(int) {
  gScreenWidth = gConfiguredScreenWidth;
  gScreenHeight = gConfiguredScreenHeight;
  // The height copied above is replaced here, since setScreenSizes derives it from the width
  // alone: 1024 gives 768, with offsets 384 and 288.
  setScreenSizes(&gScreenWidth, &gScreenHeight, &gLayoutOffsetX, &gLayoutOffsetY);
  if (gScreenSizeMode > 0 && gDesktopWidth > 0 && gDesktopHeight > 0) {
    gConfiguredScreenWidth = gScreenWidth = gDesktopWidth;
    gConfiguredScreenHeight = gScreenHeight = gDesktopHeight;
    // The configured width stays 1366 while the drawn width drops to 1360, so the offset below
    // becomes 720.
    if (gFullScreen == 0 && gDesktopWidth == 1366) gScreenWidth = 1360;
    gLayoutOffsetX = gScreenWidth - 640;
    gLayoutOffsetY = gScreenHeight - 480;
  }
  if (gFullScreen == 0) {
    // A window as large as the desktop's client area is cut to fit; the side panel and message
    // bar then stay inside it.
    if (gScreenWidth >= gFullScreenClientWidth) {
      // The frame is taken off on both sides: with a client width of 1920 and a frame of 8, cut is
      // 1904, and a configured width of 1920 lowers the offset from 1280 to 1264.
      std::int32_t cut = gFullScreenClientWidth - 2 * gFrameWidth;
      gLayoutOffsetX -= gConfiguredScreenWidth - cut;
      gScreenWidth = cut;
    }
    if (gScreenHeight >= gFullScreenClientHeight) {
      gLayoutOffsetY -= gConfiguredScreenHeight - gFullScreenClientHeight;
      gScreenHeight = gFullScreenClientHeight;
    }
  }
  AnchorLayoutRect();
  for (int pane : {0, 1, 2, 3, 4, 5, 7}) {
    const std::int32_t* r = gLayoutRect[LayoutRow(pane)];
    gPaneRect[pane] = {static_cast<std::int16_t>(r[0]), static_cast<std::int16_t>(r[1]),
                       static_cast<std::int16_t>(r[2]), static_cast<std::int16_t>(r[3])};
  }
  DefineLayoutPanes();
}

void DefineLayoutPanes() {
  for (int pane : {5, 4, 3, 2, 1, 7}) DefineLayoutPane(pane, 0, 0);
}

namespace {

void DestroyPanes() {
  for (PaneHandle& p : gPane) {
    gfx8::DestroyPane(p);
    p = nullptr;
  }
  for (PaneHandle* p : {&gOverviewPane, &gMainBufferPane}) {
    gfx8::DestroyPane(*p);
    *p = nullptr;
  }
}

bool IsScreenSized(gfx8::BufferHandle buffer) {
  const gfx8::BufferView view = gfx8::GetBufferView(buffer);
  return view.pixels != nullptr && view.width == gScreenWidth && view.height == gScreenHeight;
}

}  // namespace

void DestroyPanesAndBuffers() {
  // Panes go before the buffers they draw into, and the handles are cleared so that no stale one
  // is used later.
  DestroyPanes();
  for (gfx8::BufferHandle* b : {&gOverviewBuffer, &gMainBuffer}) {
    if (*b != 0) gfx8::DestroyBuffer(*b);
    *b = 0;
  }
}

void CreateDrawingBuffers() {
  // Buffers that already have the screen's size are cleared and kept (the start-up asks twice):
  // memory used for the first time is costly to touch.
  if (IsScreenSized(gMainBuffer) && IsScreenSized(gOverviewBuffer)) {
    // The panes go even when the buffers stay, because they are created or defined anew below.
    DestroyPanes();
    gfx8::PrepareBuffer(gOverviewBuffer, 0, -1);
  } else {
    DestroyPanesAndBuffers();
    gMainBuffer = gfx8::CreateBuffer(gScreenWidth, gScreenHeight);
    gOverviewBuffer = gfx8::CreateBuffer(gScreenWidth, gScreenHeight);
  }
  gMainBufferPane = gfx8::CreatePane(gMainBuffer, 0, 0, gScreenWidth, gScreenHeight);
  gfx8::PrepareBuffer(gMainBuffer, 0, -1);
  gOverviewPane = gfx8::CreatePane(gOverviewBuffer, 0, 0, 160, 200);
  for (int pane = 0; pane <= 5; ++pane) DefineLayoutPane(pane, 0, 0);
  DefinePane(kPanePicture, 0, 0, 64, 480);
  DefineLayoutPane(kPaneOverview, 0, 0);
}

void PresentScreen() {
  // The main buffer is handed to the system layer as it is (the system layer keeps its own copy
  // of what it shows): no second screen-sized buffer is needed to present it.
  if (!gfx8::LockBuffer(gMainBuffer, 0)) return;
  gfx8::UnlockBuffer(gMainBuffer, 1);
}

void SetDisplayMode(int fullScreen) {
  gFullScreen = fullScreen != 0 ? 1 : 0;
  ComputeScreenLayout(0);
  CreateDrawingBuffers();
  sal::SalSetDisplayMode(gScreenWidth, gScreenHeight, gFullScreen != 0);
}

void ClearMainPane(int colour) {
  gfx8::Fill(gMainBufferPane, colour);
}

void DrawTiledBackground(int colour) {
  std::int32_t size = 0;
  void* shape = LoadGraphicsFile("Background.shp", &size);
  ClearMainPane(colour);
  if (shape == nullptr) return;
  gfx8::ShapeBytes bytes(static_cast<const std::uint8_t*>(shape), static_cast<std::size_t>(size));
  const std::uint32_t frame = gfx8::FrameSize(bytes, 0);
  // The width is in the upper 16 bits and the height in the lower: 0x00400020 means 64 x 32. A
  // zero in either would keep the loops below from advancing, hence the check.
  const int w = static_cast<int>(frame >> 16), h = static_cast<int>(frame & 0xFFFF);
  if (w > 0 && h > 0) {
    for (int y = 0; y <= gScreenHeight; y += h) {
      for (int x = 0; x < gScreenWidth; x += w) gfx8::DrawFrame(gMainBufferPane, bytes, 0, x, y);
    }
  }
  // The shape bytes are a view into this block, so it is released after the last frame is drawn.
  PoolFree(shape);
}

// Half of the room beyond the 640 x 480 design on each axis: a 1024 x 768 screen gives 192 and
// 144.
void GetCentringOffsets(std::int32_t* x, std::int32_t* y) {
  *x = (gScreenWidth - 640) / 2;
  *y = (gScreenHeight - 480) / 2;
}

void LayOutCentredPanes(std::int32_t* x, std::int32_t* y) {
  GetCentringOffsets(x, y);
  for (int pane : {5, 4, 3, 2, 1, 7}) DefineLayoutPane(pane, *x, *y);
}

bool WriteScreenPng(const std::string& path, std::string* error) {
  return gfx8::WriteBufferPng(path, gMainBuffer, error);
}
