/*
 * Manages the numbered panes over the main buffer and the text state for writing into them. A pane
 * needs DefinePane before text can go there. The Print functions format into one shared buffer and
 * hand it down to DrawString, which draws glyph by glyph in the current font and leaves the cursor
 * where the text ended. Pane, font, margin, background and colours are globals that every caller
 * changes for the next, which is why TextStateKeeper saves them on construction and restores them
 * on destruction.
 */
#include "game/shell/panes_text.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/data/turn_recorder.hpp"

gfx8::BufferHandle gMainBuffer = 0;
PaneHandle gPane[kPaneCount] = {};
PaneRec gPaneRec[kPaneCount] = {};
ScreenAreaRec gPaneRect[kPaneCount] = {};
std::int32_t gLayoutRect[7][4] = {};
std::int32_t gLayoutOffsetX = 160;
std::int32_t gLayoutOffsetY = 120;

const std::int32_t kDesignLayoutRect[7][4] = {
    {0, 18, 534, 438},    // 0 map area
    {534, 0, 640, 480},   // 1 side panel
    {300, 18, 532, 438},  // 2 middle
    {0, 438, 534, 480},   // 3 message bar
    {1, 2, 534, 16},      // 4 top line
    {0, 0, 640, 480},     // 5 whole screen
    {538, 399, 638, 479}  // 7 overview box
};

std::int32_t gCurPane = 0;
std::int16_t gTextCursorX = 0;
std::int16_t gTextCursorY = 0;
std::int16_t gLeftMargin = 0;
std::uint8_t gFixedWidth = 0;
std::int16_t gTextBackground = -1;
FontHandle gCurFont;
// These point into gTextColours and are null until BuildTextColourTables has run.
TextColourTable gButtonColours[5] = {};
std::uint8_t gFrameHooksOn = 1;

namespace {

TextDrawHook g_textHook = nullptr;
FrameHook g_frameHook = nullptr;
// Long enough for the longest message any screen prints in one call.
char g_textBuffer[4096];

constexpr std::uint8_t kDefaultInks[6] = {10, 11, 14, 15, 13, 118};

int ValidPane(int pane) {
  return pane >= 0 && pane < kPaneCount;
}

// Saturates instead of wrapping, so 40000 becomes 32767 and not a negative coordinate.
std::int16_t Short(int v) {
  return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

}  // namespace

void AnchorLayoutRect() {
  const std::int32_t dx = gLayoutOffsetX, dy = gLayoutOffsetY;
  // Starting from the design rows each time keeps repeated calls from adding the offsets twice.
  // With offsets 160 and 120 the message bar 0, 438, 534, 480 becomes 0, 558, 694, 600.
  std::memcpy(gLayoutRect, kDesignLayoutRect, sizeof gLayoutRect);
  auto& r = gLayoutRect;
  r[0][2] += dx, r[0][3] += dy;                                   // map area grows
  r[1][0] += dx, r[1][2] += dx, r[1][3] += dy;                    // side panel keeps to the right
  r[2][0] += dx, r[2][2] += dx, r[2][3] += dy;                    // middle pane
  r[3][2] += dx, r[3][1] += dy, r[3][3] += dy;                    // message bar keeps to the bottom
  r[4][2] += dx;                                                  // top line
  r[5][2] += dx, r[5][3] += dy;                                   // whole screen
  for (int i = 0; i < 4; ++i) r[6][i] += (i % 2 == 0) ? dx : dy;  // overview box
}

TextStateKeeper::TextStateKeeper()
    : pane_(gCurPane),
      cursorX_(gTextCursorX),
      cursorY_(gTextCursorY),
      leftMargin_(gLeftMargin),
      background_(gTextBackground),
      fixedWidth_(gFixedWidth),
      font_(gCurFont) {
  std::memcpy(colours_, gTextColours, sizeof colours_);
  std::memcpy(buttonColours_, gButtonColours, sizeof buttonColours_);
  std::memcpy(rects_, gPaneRect, sizeof rects_);
}

// Only panes that exist and whose rectangle changed are defined again. That replaces their
// handles, so one fetched while the keeper lived must be read anew from gPane. Nested keepers have
// to end in reverse order, as scopes do, for the outer state to come back.
TextStateKeeper::~TextStateKeeper() {
  for (int pane = 0; pane < 8; ++pane) {
    const ScreenAreaRec& was = rects_[pane];
    const ScreenAreaRec& now = gPaneRect[pane];
    if (gPane[pane] == nullptr || std::memcmp(&was, &now, sizeof was) == 0) continue;
    DefinePane(pane, was.x0, was.y0, was.x1, was.y1);
  }
  gCurPane = pane_;
  gTextCursorX = cursorX_;
  gTextCursorY = cursorY_;
  gLeftMargin = leftMargin_;
  gTextBackground = background_;
  gFixedWidth = fixedWidth_;
  gCurFont = font_;
  std::memcpy(gTextColours, colours_, sizeof colours_);
  std::memcpy(gButtonColours, buttonColours_, sizeof buttonColours_);
}

void SetTextDrawHook(TextDrawHook hook) {
  g_textHook = hook;
}
void SetFrameHook(FrameHook hook) {
  g_frameHook = hook;
}
FrameHook CurrentFrameHook() {
  return g_frameHook;
}

void BuildTextColourTables(int backgroundIndex) {
  std::memset(gTextColours, 0, sizeof gTextColours);
  for (int t = 0; t < 6; ++t) {
    // Entry 0 and the ink are written after this, so they win if the background index is one of
    // them. An index outside 0 to 255, such as -1, marks no background entry.
    if (backgroundIndex >= 0 && backgroundIndex < 256) gTextColours[t][backgroundIndex] = 255;
    gTextColours[t][0] = 0;
    gTextColours[t][kTextInkEntry] = kDefaultInks[t];
  }
  // Button state 3 takes table 5 and state 4 takes table 3. Since pointers are stored, a later ink
  // change in a table reaches the buttons without a rebuild.
  const int order[5] = {1, 2, 4, 5, 3};
  for (int s = 0; s < 5; ++s) gButtonColours[s] = gTextColours[order[s]];
}

// Resets the ink entries alone; the background marks stay as built.
void SetDefaultTextColours() {
  for (int t = 0; t < 6; ++t) gTextColours[t][kTextInkEntry] = kDefaultInks[t];
}

// Replaces the pane, so callers should take its handle from gPane again afterwards. The rectangle
// is kept in two forms: gPaneRect has exclusive right and bottom edges, gPaneRec inclusive ones,
// so an x1 of 640 is stored there as 639. A number outside the table changes nothing and returns
// null.
PaneHandle DefinePane(int pane, int x0, int y0, int x1, int y1) {
  if (!ValidPane(pane)) return nullptr;
  gPaneRect[pane] = {Short(x0), Short(y0), Short(x1), Short(y1)};
  gPaneRec[pane] = {gMainBuffer, x0, y0, x1 - 1, y1 - 1};
  gfx8::DestroyPane(gPane[pane]);
  gPane[pane] = gfx8::CreatePane(gMainBuffer, x0, y0, x1, y1);
  return gPane[pane];
}

int FontLineHeightOf(FontHandle font) {
  return gfx8::FontLineHeight(font);
}

FontHandle SetFont(FontHandle font) {
  gCurFont = font;
  return font;
}

int SetTextCursor(int x, int y) {
  gTextCursorX = Short(x);
  gTextCursorY = Short(y);
  return x;
}

int MeasureText(const char* text) {
  if (text == nullptr) return 0;
  std::size_t length = std::strlen(text);
  // In fixed width a character counts as one 'W', the same step DrawString takes for each glyph.
  if (gFixedWidth != 0) return static_cast<int>(length) * gfx8::GlyphAdvance(gCurFont, 'W');
  int width = 0;
  for (std::size_t i = 0; i < length; ++i) {
    width += gfx8::GlyphAdvance(gCurFont, static_cast<std::uint8_t>(text[i]));
  }
  return width;
}

void DrawString(PaneHandle pane, int x, int y, TextColourTable colours, const char* text) {
  // The hook runs before the null test, so it must cope with null text.
  if (g_textHook != nullptr) g_textHook(pane, x, y, colours, text);
  gTextCursorY = Short(y);
  if (text == nullptr) return;
  const int lineHeight = gfx8::FontLineHeight(gCurFont);
  const int wide = gfx8::GlyphAdvance(gCurFont, 'W');
  for (const char* p = text; *p != 0; ++p) {
    // As signed values, bytes 128 to 255 turn negative, so the one test against 32 drops them
    // along with the control characters.
    const auto c = static_cast<signed char>(*p);
    if (c >= 32) {
      const auto u = static_cast<std::uint8_t>(c);
      const int advance = gfx8::GlyphAdvance(gCurFont, u);
      // A narrow glyph is centred in its fixed cell: advance 4 in a cell of 9 shifts by 2.
      const int shift = (gFixedWidth != 0 && advance < wide) ? (wide - advance) / 2 : 0;
      // The background has to go down before the glyph, or it would cover it.
      if (gTextBackground >= 0) {
        for (int j = 0; j < lineHeight; ++j) {
          gfx8::DrawLine(pane, x, y + j, x + advance - 1, y + j, 0, gTextBackground);
        }
      }
      gfx8::DrawGlyph(pane, x + shift, y, gCurFont, u, colours);
      x += gFixedWidth != 0 ? wide : advance;
    } else if (c == '\n') {
      // The cursor holds the current line's y, so each newline steps down from there; x returns to
      // gLeftMargin, not to the x passed in.
      gTextCursorY = Short(gTextCursorY + lineHeight);
      x = gLeftMargin;
      gTextCursorX = gLeftMargin;
      y = gTextCursorY;
    }
    // Other control characters and bytes 128 to 255 are neither drawn nor advanced.
  }
  // Lets PrintAtCursor carry on right after this text.
  gTextCursorX = Short(x);
}

void DrawStringHere(int x, int y, TextColourTable colours, const char* text) {
  // A pane number out of range passes a null pane on instead of reading beyond the table.
  DrawString(ValidPane(gCurPane) ? gPane[gCurPane] : nullptr, x, y, colours, text);
}

void DrawStringDefault(int x, int y, const char* text) {
  DrawStringHere(x, y, gTextColours[0], text);
}

void PrintAt(int x, int y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Text longer than 4095 characters is cut. The buffer is shared by the Print functions, so its
  // contents last only until the next call.
  std::vsnprintf(g_textBuffer, sizeof g_textBuffer, format, args);
  va_end(args);
  DrawStringDefault(x, y, g_textBuffer);
}

void PrintAtInColours(int x, int y, TextColourTable colours, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_textBuffer, sizeof g_textBuffer, format, args);
  va_end(args);
  DrawStringHere(x, y, colours, g_textBuffer);
}

void PrintAtCursor(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_textBuffer, sizeof g_textBuffer, format, args);
  va_end(args);
  DrawStringDefault(gTextCursorX, gTextCursorY, g_textBuffer);
}

void PrintCentred(int x0, int y0, int x1, int y1, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_textBuffer, sizeof g_textBuffer, format, args);
  va_end(args);
  // A negative x0 or y0 is a fixed position, not a bound: -25 prints at 25. Otherwise the text is
  // centred, so bounds 250 and 390 with a text 60 wide give x 290.
  const int x = x0 < 0 ? -x0 : (x0 + x1 - MeasureText(g_textBuffer)) / 2;
  const int y = y0 < 0 ? -y0 : (y0 + y1 - gfx8::FontLineHeight(gCurFont)) / 2;
  DrawStringDefault(x, y, g_textBuffer);
}

namespace {

// The recorder's fills, recorded and played back, reach the panes through the toolkit.
void FillPaneByNumber(int pane, int colour) {
  // A fill for a pane that is out of range or not defined is ignored.
  if (pane >= 0 && pane < kPaneCount && gPane[pane] != nullptr) gfx8::Fill(gPane[pane], colour);
}

// Installed before any code runs (the recorder's service table is constant-initialised), so the
// fill works wherever the toolkit is linked, the tests included.
const bool g_fillInstalled = [] {
  // A fill installed earlier is kept.
  if (gRecorderPlayback.FillPane == nullptr) gRecorderPlayback.FillPane = FillPaneByNumber;
  return true;
}();

}  // namespace

// Leaves the message pane current, so the caller's next PrintAt lands there.
void ClearMessagePane() {
  gTextBackground = -1;
  FillPaneRecorded(kPaneMessage, 0);
  gCurPane = kPaneMessage;
}

void ResetPanesAndText() {
  for (PaneHandle& p : gPane) {
    gfx8::DestroyPane(p);
    // Clearing the handle keeps a later DefinePane or reset from destroying the same pane twice.
    p = nullptr;
  }
  for (PaneRec& r : gPaneRec) r = PaneRec{};
  std::memset(gPaneRect, 0, sizeof gPaneRect);
  gMainBuffer = 0;
  gCurPane = 0;
  gTextCursorX = gTextCursorY = gLeftMargin = 0;
  gFixedWidth = 0;
  gTextBackground = -1;
  gCurFont = {};
  g_textHook = nullptr;
  g_frameHook = nullptr;
  gFrameHooksOn = 1;
  // Also points the button tables at the rebuilt colours. The layout rectangles and offsets are
  // not reset.
  BuildTextColourTables(-1);
}
