/*
 * Checks panes, text drawing, text measuring and the layout rectangles by reading pixels and
 * cursor positions back. The fixture builds a tiny font with known widths and two panes on one
 * buffer: text goes to pane 2, whose corner is at 10,4, and is read through pane 5, which covers
 * the whole buffer. Expected positions are therefore pane position plus 10 and 4. The font, its
 * colour tables and the buffer have to exist before anything is drawn.
 */
#include "game/shell/panes_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/turn_recorder.hpp"

namespace {

constexpr int kLine = 5;
constexpr std::uint8_t kBg = 1;

// A glyph `width` wide whose first column is ink (pixel value 9) and the rest background.
gfx8::FontGlyph Glyph(int width, int advance) {
  gfx8::FontGlyph g;
  g.width = width;
  g.advance = advance;
  g.pixels.assign(static_cast<std::size_t>(width * kLine), kBg);
  // Marks the first pixel of each row. The test on width keeps a glyph without pixels from being
  // written to.
  for (int y = 0; y < kLine && width > 0; ++y) g.pixels[static_cast<std::size_t>(y * width)] = 9;
  return g;
}

class PanesTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx8::ResetBuffersAndPanes();
    ResetPanesAndText();
    gfx8::FontDesc desc;
    desc.lineHeight = kLine;
    desc.backgroundIndex = kBg;
    desc.firstCharacter = 32;
    // Covers characters 32 to 127, so byte 200 lies beyond the font. Characters not set below have
    // no pixels and no advance.
    desc.glyphs.resize(96);
    for (auto& g : desc.glyphs) g = Glyph(0, 0);
    desc.glyphs['A' - 32] = Glyph(3, 4);
    desc.glyphs['B' - 32] = Glyph(3, 4);
    desc.glyphs['W' - 32] = Glyph(5, 6);
    desc.glyphs['i' - 32] = Glyph(1, 2);
    desc.glyphs[' ' - 32] = Glyph(0, 3);
    font_ = gfx8::EncodeFont(desc);
    ASSERT_FALSE(font_.empty());
    SetFont(gfx8::FontBytes(font_));
    BuildTextColourTables(kBg);
    gMainBuffer = gfx8::CreateBuffer(64, 32);
    DefinePane(5, 0, 0, 64, 32);
    DefinePane(2, 10, 4, 60, 30);
    gCurPane = 2;
  }
  void TearDown() override {
    ResetPanesAndText();
    gfx8::ResetBuffersAndPanes();
  }
  // Pane 5 starts at 0,0, so x and y are buffer coordinates.
  int At(int x, int y) { return gfx8::GetPixel(gPane[5], x, y); }

  std::vector<std::uint8_t> font_;
};

TEST_F(PanesTextTest, DefinePaneKeepsExclusiveAreaAndInclusiveRecord) {
  // The pane was defined with 60 and 30 as its far edges. gPaneRect keeps 60, while gPaneRec and
  // the pane itself hold the last column and row inside, 59 and 29.
  EXPECT_EQ(gPaneRect[2].x1, 60);
  EXPECT_EQ(gPaneRec[2].x1, 59);
  EXPECT_EQ(gPane[2]->y1, 29);
  EXPECT_EQ(gPaneRec[2].buffer, gMainBuffer);
}

TEST_F(PanesTextTest, NewlineReturnsToTheMarginAndHighBytesAreSkipped) {
  gLeftMargin = 2;
  // The margin applies after a newline, not to the starting x: "A" is at 0 and "W" at 2. Ink
  // appears on screen as colour 10, although the glyph stores it as 9.
  PrintAt(0, 0, "A%cB\nW", 200);
  // "A" at pane x 0, "B" right after it (byte 200 neither drawn nor advanced), "W" on the next
  // line at the margin.
  EXPECT_EQ(At(10, 4), 10);
  EXPECT_EQ(At(14, 4), 10);
  EXPECT_EQ(At(11, 4), 0);  // background pixels are not drawn
  EXPECT_EQ(At(12, 4 + kLine), 10);
  // The margin of 2 plus the advance of "W", 6.
  EXPECT_EQ(gTextCursorX, 2 + 6);
  EXPECT_EQ(gTextCursorY, kLine);
}

TEST_F(PanesTextTest, FixedWidthCentresNarrowGlyphsInTheAdvanceOfW) {
  gFixedWidth = 1;
  // Each character takes the advance of "W": 2 x 6 = 12. Without the fixed width it is 2 x 2 = 4.
  EXPECT_EQ(MeasureText("ii"), 12);
  DrawStringDefault(0, 0, "i");
  // The narrow glyph is centred by its advance, not by its ink: (6 - 2) / 2 = 2, so buffer column
  // 12.
  EXPECT_EQ(At(10 + (6 - 2) / 2, 4), 10);
  EXPECT_EQ(gTextCursorX, 6);
  gFixedWidth = 0;
  EXPECT_EQ(MeasureText("ii"), 4);
  EXPECT_EQ(MeasureText(""), 0);
}

TEST_F(PanesTextTest, BackgroundStripsAreAsWideAsEachAdvance) {
  gTextBackground = 7;
  DrawStringDefault(0, 0, "A");
  EXPECT_EQ(At(10, 4), 10);  // the glyph is drawn over its strip
  // The strip is 4 wide, the advance of "A", although the glyph itself has 3 columns. It reaches
  // down to the last row of the line.
  for (int x = 1; x < 4; ++x) EXPECT_EQ(At(10 + x, 4 + kLine - 1), 7) << x;
  EXPECT_EQ(At(14, 4), 0);
  gTextBackground = -1;
}

TEST_F(PanesTextTest, PrintCentredTakesANegativeOriginAsIs) {
  // A negative x is no centring request: -20 means start at 20, and the 999 has no effect. The
  // height still centres the text, (20 - 5) / 2 = 7 rows down.
  PrintCentred(-20, 0, 999, 20, "A");
  EXPECT_EQ(At(10 + 20, 4 + (20 - kLine) / 2), 10);
}

std::vector<std::string> g_hooked;
TEST_F(PanesTextTest, TheTextHookSeesEveryDrawEvenANullText) {
  g_hooked.clear();
  SetTextDrawHook([](PaneHandle, int, int, TextColourTable, const char* text) {
    // A std::string cannot be built from a null pointer, so null gets a text of its own.
    g_hooked.push_back(text != nullptr ? text : "(null)");
  });
  DrawStringDefault(0, 0, "AB");
  DrawStringDefault(0, 0, nullptr);
  SetTextDrawHook(nullptr);
  EXPECT_EQ(g_hooked, (std::vector<std::string>{"AB", "(null)"}));
}

TEST_F(PanesTextTest, ClearingTheMessagePaneFillsItAndIsRecorded) {
  DefinePane(kPaneMessage, 0, 20, 64, 32);
  gfx8::Fill(gPane[5], 7);
  gTextBackground = 3;
  ASSERT_TRUE(InitMemoryPool(1000000));
  gRecorderAvailable = 1;
  ASSERT_TRUE(CreateRecorderChannel(4096, 0, true));
  HookRecorderToDrawing(true);
  // The fill event is measured from here, so anything already in the channel does not count.
  const std::int32_t before = gRecChannel[0].WritePos;

  ClearMessagePane();

  HookRecorderToDrawing(false);
  EXPECT_EQ(gCurPane, kPaneMessage);
  EXPECT_EQ(gTextBackground, -1);
  EXPECT_EQ(At(0, 20), 0);
  EXPECT_EQ(At(63, 31), 0);
  EXPECT_EQ(At(0, 19), 7);  // only the message pane
  // One fill event: type 9, pane 3, colour 0.
  const std::uint8_t* buffer = GetRecorderChannelBuffer(0);
  ASSERT_NE(buffer, nullptr);
  ASSERT_EQ(gRecChannel[0].WritePos - before, 8);
  const std::vector<std::uint8_t> event(buffer + before, buffer + before + 8);
  EXPECT_EQ(event, (std::vector<std::uint8_t>{9, 0, 0, 0, 3, 0, 0, 0}));
  FreeRecorderChannel(0);
  gRecorderAvailable = 0;
  FreeMemoryPool();
}

TEST(LayoutRect, AnchorsTheSidePanelAndMessageBarToTheFarEdges) {
  // The offsets are added to the design positions: 534 + 160 = 694 and 438 + 120 = 558.
  gLayoutOffsetX = 160;
  gLayoutOffsetY = 120;
  AnchorLayoutRect();
  EXPECT_EQ(gLayoutRect[0][2], 694);  // map area grows
  EXPECT_EQ(gLayoutRect[1][0], 694);  // side panel at the right
  EXPECT_EQ(gLayoutRect[3][1], 558);  // message bar at the bottom
  EXPECT_EQ(gLayoutRect[6][0], 698);
  EXPECT_EQ(gLayoutRect[6][3], 599);
  // Going back to zero must give the design table exactly, so the rectangles are worked out from
  // it and not from their last values. It also leaves the shared layout as other tests expect it.
  gLayoutOffsetX = gLayoutOffsetY = 0;
  AnchorLayoutRect();
  for (int r = 0; r < 7; ++r) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(gLayoutRect[r][i], kDesignLayoutRect[r][i]);
  }
}

}  // namespace
