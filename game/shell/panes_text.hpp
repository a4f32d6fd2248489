// Panes and text output of the screen toolkit.
//
// Every picture is drawn into the main drawing buffer through numbered panes (0 map area, 1 side
// panel, 2 middle text pane, 3 message bar, 4 top line, 5 whole screen, 6 picture, 7 overview
// box, 10 to 29 extra panes) and then presented. Text goes into the current pane with the current
// font at the text cursor, through one of six colour tables whose entry 9 is the ink.
#pragma once

#include <cstdint>

#include "game/data/text_output.hpp"
#include "platform/gfx8/buffers.hpp"
#include "platform/gfx8/font.hpp"

using PaneRec = gfx8::PaneRec;
using PaneHandle = gfx8::PaneHandle;
// A font file loaded whole; empty when none.
using FontHandle = gfx8::FontBytes;
using TextColourTable = const std::uint8_t*;

#pragma pack(push, 1)
// One screen rectangle, right and bottom exclusive.
struct ScreenAreaRec {
  std::int16_t x0, y0, x1, y1;
};
#pragma pack(pop)
static_assert(sizeof(ScreenAreaRec) == 8);

inline constexpr int kPaneCount = 30;
inline constexpr int kPaneMap = 0, kPaneSide = 1, kPaneMiddle = 2, kPaneMessage = 3,
                     kPaneTopLine = 4, kPaneScreen = 5, kPanePicture = 6, kPaneOverview = 7;

extern gfx8::BufferHandle gMainBuffer;
extern PaneHandle gPane[kPaneCount];
extern PaneRec gPaneRec[kPaneCount];
extern ScreenAreaRec gPaneRect[kPaneCount];

// The 640 x 480 design layout: panes 0 to 5, then pane 7 (x0, y0, x1, y1; right and bottom
// exclusive), and the screen's excess over it.
extern std::int32_t gLayoutRect[7][4];
extern std::int32_t gLayoutOffsetX;
extern std::int32_t gLayoutOffsetY;
// The layout rows of the design, before any offset.
extern const std::int32_t kDesignLayoutRect[7][4];
// Writes gLayoutRect from the design rows anchored by the offsets (the side panel and message
// bar keep to the right and bottom edges; the map area grows).
void AnchorLayoutRect();

// Text state.
extern std::int32_t gCurPane;
extern std::int16_t gTextCursorX;
extern std::int16_t gTextCursorY;
extern std::int16_t gLeftMargin;
extern std::uint8_t gFixedWidth;
extern std::int16_t gTextBackground;  // -1: none
extern FontHandle gCurFont;
// Button state 0 to 4 -> colour table (tables 1, 2, 4, 5, 3).
extern TextColourTable gButtonColours[5];
extern std::uint8_t gFrameHooksOn;

using TextDrawHook = void (*)(PaneHandle pane, int x, int y, TextColourTable colours,
                              const char* text);
using FrameHook = void (*)(int pane);
void SetTextDrawHook(TextDrawHook hook);
void SetFrameHook(FrameHook hook);
FrameHook CurrentFrameHook();

// The six tables with entry 0 = 0, entry 9 = ink and the background index of `backgroundFont`
// = 255, and the button table pointers.
void BuildTextColourTables(int backgroundIndex);
void SetDefaultTextColours();

PaneHandle DefinePane(int pane, int x0, int y0, int x1, int y1);
void DrawString(PaneHandle pane, int x, int y, TextColourTable colours, const char* text);
void DrawStringHere(int x, int y, TextColourTable colours, const char* text);
void DrawStringDefault(int x, int y, const char* text);
void PrintAt(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void PrintAtInColours(int x, int y, TextColourTable colours, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void PrintAtCursor(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintCentred(int x0, int y0, int x1, int y1, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
int SetTextCursor(int x, int y);
FontHandle SetFont(FontHandle font);
int MeasureText(const char* text);
int FontLineHeightOf(FontHandle font);
void ClearMessagePane();

// The text state a screen finds when it opens: the current pane, the font, fixed width, text
// cursor, left margin, background, the six colour tables, the button colour tables and the
// rectangles of the standard panes 0 to 7. A sheet that lays out its own panes or changes the
// font keeps one of these and puts everything back when it closes, so the screen under it draws
// as before.
class TextStateKeeper {
 public:
  TextStateKeeper();
  ~TextStateKeeper();
  TextStateKeeper(const TextStateKeeper&) = delete;
  TextStateKeeper& operator=(const TextStateKeeper&) = delete;

 private:
  std::int32_t pane_;
  std::int16_t cursorX_, cursorY_, leftMargin_, background_;
  std::uint8_t fixedWidth_;
  FontHandle font_;
  std::uint8_t colours_[6][256];
  TextColourTable buttonColours_[5];
  ScreenAreaRec rects_[8];
};

// Drops every pane and the text state (tests).
void ResetPanesAndText();
