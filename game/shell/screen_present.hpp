// The drawing buffers, the screen layout, present and display mode.
//
// The game draws into the main drawing buffer and shows it by handing the whole buffer to the
// system layer (the unlock of a present). Menu and list screens centre the
// 640 x 480 design on larger screens; map screens keep the anchored layout.
#pragma once

#include <cstdint>
#include <string>

#include "game/shell/menus.hpp"
#include "game/shell/panes_text.hpp"

extern std::int32_t gScreenWidth;
extern std::int32_t gScreenHeight;
extern std::int32_t gConfiguredScreenWidth;
extern std::int32_t gConfiguredScreenHeight;
extern std::int16_t gScreenSizeMode;  // 2: the desktop's size
extern std::int32_t gDesktopWidth;
extern std::int32_t gDesktopHeight;
extern std::int32_t gFullScreenClientWidth;
extern std::int32_t gFullScreenClientHeight;
extern std::int32_t gFrameWidth;
extern std::uint8_t gFullScreen;

extern gfx8::BufferHandle gOverviewBuffer;
extern PaneHandle gMainBufferPane;
extern PaneHandle gOverviewPane;

// The screen size a configured width stands for, and the design's offsets inside it: 640 x 480
// (offsets 0), 800 x 600, 1024 x 768, 1152 x 864, 1280 x 1024, 1600 x 1280; another width gets
// a height of three quarters of it; nothing is smaller than 640 x 480.
void setScreenSizes(std::int32_t* width, std::int32_t* height, std::int32_t* offsetX,
                    std::int32_t* offsetY);

// Screen size, offsets, layout rows and panes 5, 4, 3, 2, 1 and 7.
void ComputeScreenLayout(int flag);
// Redefines panes 5, 4, 3, 2, 1 and 7 from gLayoutRect as it stands (the map screens' layout).
void DefineLayoutPanes();
// (Re)creates the three screen-sized buffers and panes 0 to 7.
void CreateDrawingBuffers();
void DestroyPanesAndBuffers();

// Presents the main buffer; a failing step ends the present quietly.
void PresentScreen();
void SetDisplayMode(int fullScreen);
void ClearMainPane(int colour);
void DrawTiledBackground(int colour);
void GetCentringOffsets(std::int32_t* x, std::int32_t* y);
// Writes the main drawing buffer through the current palette as a PNG picture (screen tests).
bool WriteScreenPng(const std::string& path, std::string* error = nullptr);
void LayOutCentredPanes(std::int32_t* x, std::int32_t* y);
